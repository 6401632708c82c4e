/*
 * Reads and writes the absence categories and keeps the summary table's columns in step with them.
 * Every read goes through readWhere and every count through countOf, and each gives nullopt when
 * its statement or its reading fails, so callers can tell a failed read from an empty list or a
 * zero count. The three writers run their checks in a fixed order before they open a transaction:
 * the name against other rows, then emptiness, then the code or the category's use. Only then do
 * they run the row statement, the column statements and the log entry, and any failure returns
 * before the commit.
 */
#include "attendance/AbsenceCategories.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QVariantList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

const QString kCategories = u"缺勤类别"_s;
const QString kSummary = u"考勤汇总"_s;
// Every category code starts with this prefix, and isCategoryCode and nextCategoryCode both
// measure the digits from its length of 3.
const QString kPrefix = u"KQ_"_s;
// The highest number three digits can carry, so KQ_999 is the last code nextCategoryCode hands
// out.
constexpr int kLastNumber = 999;

data::MainDb& db()
{
    return data::mainDb();
}

// `where` is pasted straight after the table name, so it must start with a space, as " where
// ID=7"; an empty one reads every row. Field numbers count the select's columns from 1, so
// field(1) is ID and field(5) is 是否扣薪.
std::optional<QList<AbsenceCategory>> readWhere(const QString& where)
{
    const QString sql = u"select ID,编号,名称,计时单位,是否扣薪 from 缺勤类别"_s + where + u" order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<AbsenceCategory> categories;
    for (; !rs.atEnd(); rs.next())
        categories << AbsenceCategory{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(),
                                      rs.field(4).toText(), rs.field(5).toBool()};
    // Checked after the loop, so a read that breaks off midway gives nullopt rather than a short
    // list.
    if (rs.failed())
        return std::nullopt;
    return categories;
}

// Exactly one row counts. No row, or two rows that share a name, gives nullopt just as a failed
// read does.
std::optional<AbsenceCategory> single(const std::optional<QList<AbsenceCategory>>& categories)
{
    if (!categories || categories->size() != 1)
        return std::nullopt;
    return categories->front();
}

// How many rows of `table` hold `value` in `column`; nullopt when it cannot be counted.
std::optional<qint64> countOf(const QString& table, const QString& column, const QString& value,
                              const QString& except = {})
{
    // Only `value` is quoted. `table`, `column` and `except` are pasted as they come, so callers
    // pass fixed names and an `except` that starts with a space.
    data::RecordSet rs = db().query(u"select count(*) from "_s + table + u" where "_s + column + u'='
                                    + data::sqlQuote(value) + except);
    // An empty result is treated as a failure, not as a count of zero.
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return rs.field(1).toInt();
}

// Both summary columns of a code, or neither may be named.
bool hasSummaryColumns(const QString& code)
{
    // The form check runs first, so a code of another shape is never looked up as a column name.
    return isCategoryCode(code) && db().hasColumn(kSummary, code) && db().hasColumn(kSummary, countColumn(code));
}

// Another category than `id` (0 for none) has the name; nullopt when it cannot be told.
std::optional<bool> nameTaken(const QString& name, qint64 id)
{
    // For a change to category 5 the query gains " and ID<>5", so the category's own row does not
    // count against a name it keeps.
    const auto count = countOf(kCategories, u"名称"_s, name, id ? u" and ID<>"_s + QString::number(id) : QString());
    if (!count)
        return std::nullopt;
    return *count > 0;
}

}  // namespace

QString unitText(AbsenceUnit unit)
{
    switch (unit) {
    case AbsenceUnit::Day:
        return u"天"_s;
    case AbsenceUnit::Hour:
        return u"小时"_s;
    case AbsenceUnit::Minute:
        return u"分钟"_s;
    }
    // Reached only for a value outside the enum, and gives an empty text.
    return {};
}

std::optional<AbsenceUnit> unitFromText(const QString& text)
{
    // Works as the inverse of unitText by comparing texts: "小时" gives Hour, while "周" or an empty
    // box gives nullopt.
    for (AbsenceUnit unit : {AbsenceUnit::Day, AbsenceUnit::Hour, AbsenceUnit::Minute})
        if (text == unitText(unit))
            return unit;
    return std::nullopt;
}

bool isCategoryCode(const QString& code)
{
    // Six characters in all: "KQ_012" passes, "KQ_12" and "KQ_0123" fail on length, and "KQ_0a1"
    // fails on the digit check below.
    if (code.size() != kPrefix.size() + 3 || !code.startsWith(kPrefix))
        return false;
    for (qsizetype i = kPrefix.size(); i < code.size(); ++i)
        if (code.at(i) < u'0' || code.at(i) > u'9')
            return false;
    return true;
}

QString countColumn(const QString& code)
{
    return code + u"cs"_s;
}

std::optional<QList<AbsenceCategory>> readCategories()
{
    return readWhere({});
}

std::optional<AbsenceCategory> categoryById(qint64 id)
{
    return single(readWhere(u" where ID="_s + QString::number(id)));
}

std::optional<AbsenceCategory> categoryByName(const QString& name)
{
    return single(readWhere(u" where 名称="_s + data::sqlQuote(name)));
}

std::optional<QStringList> summaryCodes()
{
    const auto categories = readCategories();
    if (!categories)
        return std::nullopt;
    QStringList codes;
    for (const AbsenceCategory& category : *categories)
        if (hasSummaryColumns(category.code))
            codes << category.code;
    // Every code kept here has three digits after the same prefix, so sorting the text also orders
    // the codes by number.
    codes.sort();
    return codes;
}

NextCode nextCategoryCode()
{
    // Starts as ReadFailed, which is what is returned when the list cannot be read.
    NextCode result;
    const auto categories = readCategories();
    if (!categories)
        return result;
    int highest = 0;
    // Gaps are not filled. With KQ_001, KQ_007 and X1 stored, X1 is passed over, highest is 7 and
    // the next code is KQ_008.
    for (const AbsenceCategory& category : *categories)
        if (isCategoryCode(category.code))
            highest = std::max(highest, category.code.mid(kPrefix.size()).toInt());
    // Once KQ_999 exists, highest reaches 999, and 1000 would no longer fit in three digits.
    if (highest >= kLastNumber) {
        result.step = NextCode::Step::Exhausted;
        return result;
    }
    result.step = NextCode::Step::Made;
    // Pads the number to three digits, so 8 becomes "008".
    result.code = kPrefix + QString::number(highest + 1).rightJustified(3, u'0');
    return result;
}

CategoryAddition addCategory(const NewCategory& category)
{
    CategoryAddition result;
    // The checks stop at the first that fails: a taken name, then an empty name, then the code's
    // form and use. A count that cannot be read leaves the step at ReadFailed.
    const auto taken = nameTaken(category.name, 0);
    if (!taken)
        return result;
    if (*taken) {
        result.step = CategoryAddition::Step::NameTaken;
        return result;
    }
    if (category.name.isEmpty()) {
        result.step = CategoryAddition::Step::NameEmpty;
        return result;
    }
    const auto codeUsed = countOf(kCategories, u"编号"_s, category.code);
    if (!codeUsed)
        return result;
    if (!isCategoryCode(category.code) || *codeUsed > 0) {
        result.step = CategoryAddition::Step::BadCode;
        return result;
    }

    // Every failure after the transaction opens returns through here. It clears any ID taken from
    // the insert and returns before the commit.
    auto fail = [&](CategoryAddition::Step step) {
        result.step = step;
        result.id = 0;
        return result;
    };
    data::Transaction transaction;
    if (!transaction.isOpen())
        return fail(CategoryAddition::Step::InsertFailed);
    if (!db().execute(u"insert into 缺勤类别(编号,名称,计时单位,是否扣薪) values(?,?,?,?)"_s,
                      QVariantList{category.code, category.name, unitText(category.unit), category.deductsPay}))
        return fail(CategoryAddition::Step::InsertFailed);
    // Taken straight after the insert, before the alter statements run.
    result.id = data::lastInsertId();
    // The code passed the form check above, so it may name the columns.
    if (!db().execute(u"alter table 考勤汇总 add "_s + category.code + u" numeric"_s))
        return fail(CategoryAddition::Step::AmountColumnFailed);
    if (!db().execute(u"alter table 考勤汇总 add "_s + countColumn(category.code) + u" int"_s))
        return fail(CategoryAddition::Step::CountColumnFailed);
    if (!data::logActionStep(u"添加"_s + category.name + u"缺勤类别成功！"_s))
        return fail(CategoryAddition::Step::LogFailed);
    if (!transaction.commit())
        return fail(CategoryAddition::Step::CountColumnFailed);
    result.step = CategoryAddition::Step::Added;
    return result;
}

CategoryChange changeCategory(qint64 id, const QString& name, AbsenceUnit unit, bool deductsPay)
{
    CategoryChange result;
    const auto taken = nameTaken(name, id);
    if (!taken)
        return result;
    if (*taken) {
        result.step = CategoryChange::Step::NameTaken;
        return result;
    }
    if (name.isEmpty()) {
        result.step = CategoryChange::Step::NameEmpty;
        return result;
    }
    // Read for its stored unit and its code, and for its old name in the log entry. A category
    // removed since the list was shown gives ReadFailed.
    const auto stored = categoryById(id);
    if (!stored)
        return result;
    // A stored unit text that names no unit gives nullopt, which differs from any chosen unit, so
    // such a category is checked for use as well.
    if (unitFromText(stored->unitName) != unit) {
        const auto used = countOf(u"缺勤登记"_s, u"缺勤类别"_s, stored->code);
        if (!used)
            return result;
        if (*used > 0) {
            result.step = CategoryChange::Step::UnitInUse;
            return result;
        }
    }
    data::Transaction transaction;
    // changes() must be exactly 1, so an ID removed in the meantime updates nothing and ends as
    // UpdateFailed.
    const bool written = transaction.isOpen()
        && db().execute(u"update 缺勤类别 set 名称=?,计时单位=?,是否扣薪=? where ID=?"_s,
                        QVariantList{name, unitText(unit), deductsPay, id})
        && db().changes() == 1;
    if (!written) {
        result.step = CategoryChange::Step::UpdateFailed;
        return result;
    }
    if (!data::logActionStep(u"修改"_s + stored->name + u"为"_s + name + u"缺勤类别成功！"_s)) {
        result.step = CategoryChange::Step::LogFailed;
        return result;
    }
    result.step = transaction.commit() ? CategoryChange::Step::Changed : CategoryChange::Step::UpdateFailed;
    return result;
}

std::optional<bool> categoryInUse(const QString& code)
{
    // Registrations store the category's code in their 缺勤类别 column, so the count is taken by code,
    // not by ID.
    const auto used = countOf(u"缺勤登记"_s, u"缺勤类别"_s, code);
    if (!used)
        return std::nullopt;
    return *used > 0;
}

CategoryDeletion deleteCategory(qint64 id)
{
    CategoryDeletion result;
    const auto category = categoryById(id);
    if (!category)
        return result;
    // Filled as soon as the category is read, so callers can name its columns in failure messages.
    result.code = category->code;
    const auto used = countOf(u"缺勤登记"_s, u"缺勤类别"_s, category->code);
    if (!used)
        return result;
    if (*used > 0) {
        result.step = CategoryDeletion::Step::InUse;
        return result;
    }

    auto fail = [&](CategoryDeletion::Step step) {
        result.step = step;
        return result;
    };
    // The code comes from the data: it names a column only when it has the form and the column is there.
    const QString amount = category->code;
    const QString count = countColumn(category->code);
    data::Transaction transaction;
    if (!transaction.isOpen())
        return fail(CategoryDeletion::Step::DeleteFailed);
    if (!db().execute(u"delete from 缺勤类别 where ID="_s + QString::number(id)) || db().changes() != 1)
        return fail(CategoryDeletion::Step::DeleteFailed);
    // A column is dropped only when the code has the form and the column exists. Otherwise the
    // deletion stops here, before the commit.
    if (!isCategoryCode(amount) || !db().hasColumn(kSummary, amount)
        || !db().execute(u"alter table 考勤汇总 drop column "_s + amount))
        return fail(CategoryDeletion::Step::AmountColumnFailed);
    // The count column is looked up the same way; its name is the checked code followed by "cs".
    if (!db().hasColumn(kSummary, count) || !db().execute(u"alter table 考勤汇总 drop column "_s + count))
        return fail(CategoryDeletion::Step::CountColumnFailed);
    if (!data::logActionStep(u"删除"_s + category->name + u"缺勤类别成功！"_s))
        return fail(CategoryDeletion::Step::LogFailed);
    if (!transaction.commit())
        return fail(CategoryDeletion::Step::CountColumnFailed);
    result.step = CategoryDeletion::Step::Deleted;
    return result;
}

}  // namespace attendance
