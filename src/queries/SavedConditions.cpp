/*
 * Saves named custom queries into the 查询条件 table, lists them and reads them back as condition
 * rows. A save deletes the rows of the name and inserts one row per condition inside one
 * transaction. Loading reads the rows in ID order and checks each one through readRow, which
 * rejects the whole query at the first problem. Quotes in the value cell are stored as |, and they
 * are turned back into quotes on loading.
 */
#include "queries/SavedConditions.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The table every function here reads or writes.
const QString kTable = u"查询条件"_s;

// The stored form writes every ' of the 比较值 cell as |, as saved queries always have.
QString storedValue(const ConditionRow& row)
{
    // The stored text comes from valueCell, the grid's text of the value, and not from the row's
    // value itself; for example a'b is stored as a|b.
    return valueCell(row).replace(u'\'', u'|');
}

// A row as stored: the cells of the grid, the value with its quotes written as |.
struct StoredRow {
    QString heading;
    QString comparison;
    QString value;
    QString connector;
};

// The condition row of a stored one, or the problem that keeps it from being read.
std::optional<QString> readRow(const StoredRow& stored, int number, bool last, ConditionRow* row)
{
    const std::optional<FieldKind> kind = fieldKind(stored.heading);
    // A heading of the MonthNumber kind comes back as the birth-month field; any other heading is
    // kept as it stands.
    row->field = kind == FieldKind::MonthNumber ? QString::fromUtf16(kBirthMonth) : stored.heading;
    row->comparison = stored.comparison;
    row->connector = stored.connector;
    const QString cell = QString(stored.value).replace(u'|', u'\'');
    // A heading with no field kind keeps an empty value, and rowProblem then judges the row.
    const std::optional<QString> value = kind ? valueOfCell(stored.heading, stored.comparison, cell) : QString();
    // The message names the value as the grid showed it, with its quotes restored.
    if (!value)
        return u"第" + QString::number(number) + u"行条件：比较值“" + cell + u"”不是保存的比较值。";
    row->value = *value;
    // The return is nullopt when the row is readable, so the caller treats any text as a refusal.
    return rowProblem(*row, number, last);
}

}  // namespace

QList<SavedQuery> savedQueries()
{
    QList<SavedQuery> queries;
    // The fields count from 1 (1 is 名称, 2 is 日期). Grouping gives each query once, and min(ID)
    // orders the queries by their first stored row.
    data::RecordSet rs =
        data::mainDb().query(u"select 名称,日期 from 查询条件 group by 名称,日期 order by min(ID)"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        queries << SavedQuery{rs.field(1).toText(), rs.field(2).toText()};
    rs.close();
    return queries;
}

bool isQueryNameUsed(const QString& name)
{
    // The result is true on any nonzero count of rows with this 名称.
    return data::countMatches(kTable, u"名称"_s, name);
}

QString SaveResult::message() const
{
    switch (failed) {
    case Step::None:
        return {};
    case Step::Remove:
        return u"覆盖现有查询条件失败,此次操作将被取消。"_s;
    case Step::Row:
        return u"添加第" + QString::number(row) + u"行条件失败。";
    case Step::Begin:
    // Begin and Commit share the general failure message below.
    case Step::Commit:
        break;
    }
    return u"保存查询条件失败，此次操作将被取消。"_s;
}

SaveResult saveQuery(const QString& name, const QList<ConditionRow>& rows, const QDateTime& savedAt)
{
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return {SaveResult::Step::Begin};
    // The old rows go only together with the new ones coming in.
    if (!db.execute(u"delete from 查询条件 where 名称=?"_s, QVariant(name)))
        return {SaveResult::Step::Remove};
    // The text is computed once, so every row of this save carries the same 日期.
    const QString at = data::standardDateText(savedAt);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        const QVariantList values = {name, fieldHeading(row.field), row.comparison, storedValue(row), row.connector, at};
        if (!db.execute(u"insert into 查询条件(名称,字段,比较符,值,连接符,日期) values(?,?,?,?,?,?)"_s, values))
            return {SaveResult::Step::Row, int(i) + 1};
    }
    if (!transaction.commit())
        return {SaveResult::Step::Commit};
    return {};
}

LoadedQuery loadQuery(const QString& name)
{
    QList<StoredRow> stored;
    data::RecordSet rs = data::mainDb().query(u"select 字段,比较符,值,连接符 from 查询条件 where 名称="
                                              + data::sqlQuote(name) + u" order by ID");
    for (rs.first(); !rs.atEnd(); rs.next())
        stored << StoredRow{rs.field(1).toText(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toText()};
    rs.close();

    LoadedQuery loaded;
    // A name with no stored rows is refused rather than loaded as an empty query.
    if (stored.isEmpty()) {
        loaded.error = u"查询【" + name + u"】没有条件，不能导入。";
        return loaded;
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        ConditionRow row;
        // The last row is flagged so that rowProblem can judge its connector apart from the
        // others.
        if (const auto problem = readRow(stored[i], int(i) + 1, i == stored.size() - 1, &row)) {
            // The rows already read are dropped, so a refused load carries no rows, only the
            // error.
            loaded.rows.clear();
            loaded.error = u"查询【" + name + u"】不能导入，" + *problem;
            return loaded;
        }
        loaded.rows << row;
    }
    return loaded;
}

QString savedMessage(const QString& name)
{
    return u"【" + name + u"】查询保存成功。";
}

std::optional<QString> unsavableRow(const QList<ConditionRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // This checks the row's value and not its grid text. For example a value a|b would be read
        // back as a'b.
        if (rows[i].value.contains(u'|'))
            return u"第" + QString::number(i + 1) + u"行条件的比较值含有“|”，不能保存。";
    }
    return std::nullopt;
}

}  // namespace queries
