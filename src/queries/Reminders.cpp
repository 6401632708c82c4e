/*
 * Defines the fixed table of reminders and turns each into SQL on the main database. Each query
 * gets a from clause, an optional fixed condition and date parts derived from today's date.
 * countReminder and readReminder share fromAndWhere, so a count and its list use the same where
 * clause for the same day. A reminder's columns give the selected expressions, the grid headings
 * and the widths, and readReminder renders every field as display text.
 */
#include "queries/Reminders.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

using Group = Reminder::Group;
using Date = ReminderDate;

QList<ReminderColumn> birthdayColumns()
{
    // Each column is a field, a heading and a width; both birthday reminders share these four.
    return {{u"姓名"_s, u"姓名"_s, 80}, {u"编号"_s, u"编号"_s, 80}, {u"部门名称"_s, u"部门名称"_s, 100},
            {u"出生年月"_s, u"出生年月"_s, 100}};
}

// The start and end columns serve as both field and heading.
QList<ReminderColumn> periodColumns(const QString& start, const QString& end)
{
    return {{u"姓名"_s, u"姓名"_s, 80}, {u"编号"_s, u"编号"_s, 80}, {u"部门名称"_s, u"部门名称"_s, 100},
            {start, start, 100}, {end, end, 100}};
}

QList<ReminderColumn> memoColumns()
{
    return {{u"类型"_s, u"类型"_s, 80}, {u"日期"_s, u"日期"_s, 100}, {u"标题"_s, u"标题"_s, 100},
            {u"是否执行"_s, u"是否执行"_s, 80}};
}

QList<ReminderColumn> staffColumns()
{
    return {{u"姓名"_s, u"姓名"_s, 80}, {u"编号"_s, u"编号"_s, 100}, {u"部门名称"_s, u"部门名称"_s, 100},
            {u"参加工作时间"_s, u"参加工作时间"_s, 100}, {u"入本单位时间"_s, u"入本单位时间"_s, 100}};
}

// The stored empty date (1900-01-01) is no birthday: it would count everybody without one on
// 1 January.
const QString kBorn = data::givenDateCondition(u"出生年月"_s);
// Only employees still on probation have a probation end to be reminded of.
const QString kOnProbation = u"是否试用=true"_s;

// Dates go through displayDate and yes/no fields become 是 or 否. Any other text that reads as the
// empty date is blanked.
QString fieldText(const data::Field& field)
{
    switch (field.type()) {
    case data::Field::Type::DateTime:
        return data::displayDate(field);
    case data::Field::Type::YesNo:
        return field.toBool() ? u"是"_s : u"否"_s;
    default: {
        const QString text = field.toText();
        return data::isEmptyDateText(text) ? QString() : text;
    }
    }
}

}  // namespace

const std::vector<Reminder>& reminders()
{
    const QString employees = u"员工列表"_s;
    const QString memos = u"备忘录"_s;
    // Every employee not in service: the status leads, as the count takes every status but 在职.
    QList<ReminderColumn> departed = staffColumns();
    departed.prepend({u"状态"_s, u"状态"_s, 80});
    // Built on the first call and kept for the program's life. Tags run from 100 to 1200 in steps
    // of 100, each appearing once, which reminderOfTag relies on.
    static const std::vector<Reminder> all = {
        {100, Group::Events, u"本日过生日员工："_s, u"人"_s, employees, kBorn, u"出生年月"_s, Date::DayOfYear,
         u"本日过生日员工"_s, birthdayColumns()},
        {200, Group::Events, u"本月过生日员工："_s, u"人"_s, employees, kBorn, u"出生年月"_s, Date::MonthOfYear,
         u"本月过生日员工"_s, birthdayColumns()},
        {300, Group::Events, u"本日合同到期："_s, u"人"_s, employees, {}, u"合同终止日"_s, Date::Day,
         u"本日合同到期员工"_s, periodColumns(u"合同起始日"_s, u"合同终止日"_s)},
        {400, Group::Events, u"本月合同到期："_s, u"人"_s, employees, {}, u"合同终止日"_s, Date::Month,
         u"本月合同到期员工"_s, periodColumns(u"合同起始日"_s, u"合同终止日"_s)},
        {500, Group::Events, u"本日试用到期："_s, u"人"_s, employees, kOnProbation, u"试用终止日"_s, Date::Day,
         u"本日试用到期"_s, periodColumns(u"试用起始日"_s, u"试用终止日"_s)},
        {600, Group::Events, u"本月试用到期："_s, u"人"_s, employees, kOnProbation, u"试用终止日"_s, Date::Month,
         u"本月试用到期"_s, periodColumns(u"试用起始日"_s, u"试用终止日"_s)},
        {700, Group::Events, u"本日执行备忘录："_s, u"条"_s, memos, {}, u"日期"_s, Date::Day, u"本日执行备忘录"_s,
         memoColumns()},
        {800, Group::Events, u"本月执行备忘录："_s, u"条"_s, memos, {}, u"日期"_s, Date::Month, u"本月执行备忘录"_s,
         memoColumns()},
        {900, Group::Staff, u"在职员工总人数："_s, u"人"_s, employees, u"状态='在职'"_s, {}, Date::None,
         u"全部在职员工"_s, staffColumns()},
        {1000, Group::Staff, u"离职员工总人数："_s, u"人"_s, employees, u"状态<>'在职'"_s, {}, Date::None,
         u"全部离职员工"_s, departed},
        {1100, Group::Staff, u"今年新进人员："_s, u"人"_s, employees, {}, u"入本单位时间"_s, Date::Year,
         u"今年新进员工"_s, staffColumns()},
        // Counted over the same join as listed, so a departure whose employee was deleted since is
        // neither counted nor listed.
        {1200, Group::Staff, u"今年新离职人员："_s, u"人"_s, u"员工离职 l,员工列表 y"_s, u"l.员工编号=y.编号"_s,
         u"l.离职日期"_s, Date::Year, u"今年离职员工"_s,
         {{u"l.离职性质"_s, u"性质"_s, 80}, {u"y.姓名"_s, u"姓名"_s, 80}, {u"y.编号"_s, u"编号"_s, 100},
          {u"y.部门名称"_s, u"部门名称"_s, 100}, {u"l.离职日期"_s, u"离职时间"_s, 100},
          {u"l.停薪日期"_s, u"停薪时间"_s, 100}}},
    };
    return all;
}

// The returned pointer points into the static table, so it stays valid after the call.
const Reminder* reminderOfTag(int tag)
{
    for (const Reminder& reminder : reminders())
        if (reminder.tag == tag)
            return &reminder;
    return nullptr;
}

QString reminderCondition(const Reminder& reminder, const QDate& today)
{
    QStringList parts;
    if (!reminder.condition.isEmpty())
        parts << reminder.condition;
    const QString& column = reminder.dateColumn;
    // All three parts are built, and the date kind picks which are used. On day 5 of month 3,
    // reminder 500 gives 是否试用=true and year(试用终止日)=Y and month(试用终止日)=3 and day(试用终止日)=5, where Y
    // is the current year.
    const QString year = u"year("_s + column + u")="_s + QString::number(today.year());
    const QString month = u"month("_s + column + u")="_s + QString::number(today.month());
    const QString day = u"day("_s + column + u")="_s + QString::number(today.day());
    switch (reminder.date) {
    // Only the fixed condition applies; when there is none, the result is empty.
    case Date::None:
        break;
    // The year is left out, so a birth date in any year matches today's month and day.
    case Date::DayOfYear:
        parts << month << day;
        break;
    case Date::MonthOfYear:
        parts << month;
        break;
    case Date::Day:
        parts << year << month << day;
        break;
    case Date::Month:
        parts << year << month;
        break;
    case Date::Year:
        parts << year;
        break;
    }
    return parts.join(u" and "_s);
}

namespace {

QString fromAndWhere(const Reminder& reminder, const QDate& today)
{
    const QString condition = reminderCondition(reminder, today);
    // An empty condition leaves out the where clause, so every row of the from clause is taken.
    return u" from "_s + reminder.from + (condition.isEmpty() ? QString() : u" where "_s + condition);
}

}  // namespace

std::optional<int> countReminder(const Reminder& reminder, const QDate& today)
{
    // count(*) yields one row, read as field 1 because fields are numbered from 1. An invalid
    // record set or no row gives nullopt.
    data::RecordSet rs = data::mainDb().query(u"select count(*)"_s + fromAndWhere(reminder, today));
    if (!rs.isValid())
        return std::nullopt;
    rs.first();
    const std::optional<int> count = rs.atEnd() ? std::nullopt : std::optional<int>(int(rs.field(1).toInt()));
    rs.close();
    return count;
}

QString reminderText(const Reminder& reminder, int count)
{
    return reminder.caption + QString::number(count) + reminder.unit;
}

ReminderRows readReminder(const Reminder& reminder, const QDate& today)
{
    QStringList fields;
    for (const ReminderColumn& column : reminder.columns)
        fields << column.field;
    // Fields are selected in column order, so each row's texts line up with the headings.
    data::RecordSet rs = data::mainDb().query(u"select "_s + fields.join(u',') + fromAndWhere(reminder, today));
    ReminderRows result;
    // ok records only whether the query could run; the rows come from the loop below.
    result.ok = rs.isValid();
    for (rs.first(); !rs.atEnd(); rs.next()) {
        QStringList texts;
        for (int f = 1; f <= rs.columnCount(); ++f)
            texts << fieldText(rs.field(f));
        result.rows << texts;
    }
    rs.close();
    return result;
}

}  // namespace queries
