/*
 * Reads the employee list from the main database in two steps. readListIds gets the selection's
 * IDs in order through one raw sqlite statement. readListRows then fetches the shown fields in
 * batches of 64 IDs through a fixed select built once. The column set is the first 49 employee
 * list columns, and listFieldNames, listColumnKinds and listSelect all derive from it on first
 * use. Column settings and export columns come from 自定义字段, and writeEmployeeList hands the export
 * select to the workbook writer inside a transaction.
 */
#include "employees/EmployeeListStore.h"

#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "data/WorkbookExport.h"
#include "employees/EmployeeSelection.h"
#include "organization/CustomFields.h"
#include "platform/jet/JetTranslator.h"

#include <algorithm>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

const QList<const data::EmployeeColumn*>& listedColumns()
{
    // kListColumns counts the ID column too, so 49 fields are taken.
    static const QList<const data::EmployeeColumn*> columns =
        data::employeeListColumns().mid(0, kListColumns - 1);
    return columns;
}

Qt::Alignment alignmentOf(organization::FieldAlignment alignment)
{
    switch (alignment) {
    case organization::FieldAlignment::Centre:
        return Qt::AlignCenter;
    case organization::FieldAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case organization::FieldAlignment::Left:
        break;
    }
    // FieldAlignment::Left, and any value not handled above, ends here.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The text a list cell shows for a field of the query.
QString cellText(data::ColumnKind kind, const data::Field& value)
{
    switch (kind) {
    case data::ColumnKind::YesNo:
        return value.toBool() ? u"是"_s : u"否"_s;
    case data::ColumnKind::Date:
        return data::displayDate(value);
    default:
        return value.toText();
    }
}

constexpr int kIdsPerRead = 64;

// The list's fields of up to kIdsPerRead employees, by ID (:k0, :k1, …; an unbound one is Null).
// One statement text for every read, so that it is translated once.
const QString& rowsSelect()
{
    // Built once. A batch of fewer than 64 IDs leaves the remaining keys unbound, and a Null key
    // in the IN list matches no row.
    static const QString text = []() -> QString {
        QStringList keys;
        for (int i = 0; i < kIdsPerRead; ++i)
            keys << u":k"_s + QString::number(i);
        return listSelect() + u"where ID in (" + keys.join(u',') + u')';
    }();
    return text;
}

// The IDs a statement gives, in its order. A list of 100,000 employees is read for each load and
// each heading sort: one prepared statement, stepped without making a field of each value.
bool readIdsInto(const QString& sql, std::vector<qint64>& ids)
{
    data::MainDb& db = data::mainDb();
    // The statement text is translated by the database before sqlite3 prepares it. A failed
    // translation is noted and gives false.
    const jet::Translation translation = db.translation(sql);
    if (!translation.ok()) {
        db.noteFailure(translation.error);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = translation.sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        db.noteFailure(QString::fromUtf8(sqlite3_errmsg(db.handle())));
        return false;
    }
    // IDs are appended to the caller's vector. After a failed step, the IDs read so far stay in it
    // while false is returned.
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement, 0));
    if (rc != SQLITE_DONE)
        db.noteFailure(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    // The statement is finalized on both outcomes. A failed prepare leaves nothing to finalize.
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

}  // namespace

const QStringList& listFieldNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const data::EmployeeColumn* column : listedColumns())
            all << column->nameText();
        return all;
    }();
    return names;
}

const QList<data::ColumnKind>& listColumnKinds()
{
    static const QList<data::ColumnKind> kinds = [] {
        // Index 0 holds the ID's kind, so kinds[f] lines up with list column f.
        QList<data::ColumnKind> all{data::ColumnKind::Number};
        for (const data::EmployeeColumn* column : listedColumns())
            all << column->kind;
        return all;
    }();
    return kinds;
}

const QString& listSelect()
{
    static const QString text = []() -> QString {
        QStringList fields{u"ID"_s};
        for (const QString& name : listFieldNames()) {
            // The trial start and end dates come out only when 是否试用 is true; when it is false they
            // are null.
            if (name == u"试用起始日" || name == u"试用终止日")
                fields << u"switch(是否试用=true, " + name + u",是否试用=false,null)";
            else
                fields << name;
        }
        return u"select " + fields.join(u',') + u" from 员工列表 ";
    }();
    return text;
}

QList<ListColumnSetting> readListColumnSettings()
{
    QList<ListColumnSetting> settings;
    // A failed read of 自定义字段 gives no settings at all.
    for (const organization::CustomField& field : organization::readCustomFields().value_or(QList<organization::CustomField>())) {
        // The count is capped at 49, the number of list field columns. Rows of 自定义字段 beyond that
        // serve the export only.
        if (settings.size() >= kListColumns - 1)
            break;
        settings.append({field.heading, field.shown ? field.width : 0, alignmentOf(field.alignment)});
    }
    return settings;
}

QStringList readExportColumns()
{
    QStringList exported;
    // Unlike the column settings, this has no cap, so the fiftieth row can name an export column.
    for (const organization::CustomField& field : organization::readCustomFields().value_or(QList<organization::CustomField>()))
        if (field.exported)
            exported << field.fieldName;
    return exported;
}

std::optional<std::vector<qint64>> readListIds(const EmployeeSelection& selection)
{
    std::vector<qint64> ids;
    if (!readIdsInto(u"select ID from 员工列表 " + selectionSql(selection).whereAndOrder(), ids))
        return std::nullopt;
    if (selection.certificateKind.isEmpty())
        return ids;
    // A row per certificate: each ID as often as its employee holds one of the kind.
    std::vector<qint64> perCertificate;
    if (!readIdsInto(u"select y.ID from 员工列表 y,证件资料 z where y.编号=z.员工编号 and z.证件名称="
                         + data::sqlQuote(selection.certificateKind),
                     perCertificate))
        return std::nullopt;
    // Certificates are counted per ID. An employee holding 2 certificates of the kind appears
    // twice, in his place in the selection's order. One holding none still appears once because of
    // std::max.
    QHash<qint64, int> certificates;
    for (qint64 id : perCertificate)
        ++certificates[id];
    std::vector<qint64> rows;
    rows.reserve(perCertificate.size());
    for (qint64 id : ids)
        rows.insert(rows.end(), size_t(std::max(certificates.value(id), 1)), id);
    return rows;
}

QHash<qint64, QStringList> readListRows(std::span<const qint64> ids)
{
    QHash<qint64, QStringList> rows;
    const QList<data::ColumnKind>& kinds = listColumnKinds();
    const int fields = int(listFieldNames().size());
    for (size_t from = 0; from < ids.size(); from += kIdsPerRead) {
        QVariantMap values;
        // Each batch binds k0 up to k63. For example, 130 IDs are read as batches of 64, 64 and 2.
        for (size_t i = 0; i < kIdsPerRead && from + i < ids.size(); ++i)
            values.insert(u"k"_s + QString::number(i), ids[from + i]);
        data::RecordSet rs = data::mainDb().query(rowsSelect(), values);
        for (rs.first(); !rs.atEnd(); rs.next()) {
            QStringList texts;
            texts.reserve(fields);
            // Record field 1 is the ID, so list field f is record field f + 1.
            for (int f = 1; f <= fields; ++f)
                texts << cellText(kinds[f], rs.field(f + 1));
            // Rows are keyed by ID, so an ID missing from the table produces no entry.
            rows.insert(rs.field(1).toInt(), texts);
        }
        rs.close();
    }
    return rows;
}

bool writeEmployeeList(const EmployeeSelection& selection, const QString& sheet, const QString& file,
                       const std::function<void(int done, int total)>& progress)
{
    data::MainDb& db = data::mainDb();
    QStringList selected;
    // Every export name, after trimming, must be a column of 员工列表. A single unknown name stops the
    // export before the file is touched.
    for (const QString& name : readExportColumns()) {
        const QString column = name.trimmed();
        if (!db.hasColumn(u"员工列表"_s, column))
            return false;
        selected << u'[' + column + u']';
    }
    if (selected.isEmpty())
        return false;
    // The workbook is written inside a transaction, and the result of commit is the function's
    // result.
    data::Transaction transaction(db);
    if (!data::selectIntoWorkbook(selected.join(u','), sheet, u"FROM 员工列表 " + selectionSql(selection).whereAndOrder(),
                                  file, nullptr, progress))
        return false;
    return transaction.commit();
}

}  // namespace employees
