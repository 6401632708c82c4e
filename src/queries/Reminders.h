#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace queries {

// The daily reminders: today's and this month's birthdays, contract and probation ends and memos,
// and the organisation's head counts. Each is counted by one statement and lists the rows behind its
// count on demand. It only reads.

// A column of a reminder's list: what is selected, its heading and its width.
struct ReminderColumn {
    QString field;
    QString heading;
    int width = 100;
};

// Which part of today a reminder's date column must match.
enum class ReminderDate {
    None,        // no date condition
    DayOfYear,   // month and day, any year (birthdays)
    MonthOfYear, // month, any year
    Day,         // year, month and day
    Month,       // year and month
    Year,        // year
};

struct Reminder {
    enum class Group { Events, Staff };   // 事件提醒栏 or 人事提醒栏

    int tag = 0;
    Group group = Group::Events;
    QString caption;          // the label's text before the count, e.g. 本日过生日员工：
    QString unit;             // after the count: 人 or 条
    QString from;             // the tables read, with their aliases
    QString condition;        // the fixed part of the condition; may be empty
    QString dateColumn;       // compared with today as `date` says
    ReminderDate date = ReminderDate::None;
    QString title;            // the list's title, also the printed page's
    QList<ReminderColumn> columns;
};

// The twelve in the order of their tags (100 to 1200): the eight of 事件提醒栏 first.
const std::vector<Reminder>& reminders();
// The reminder of a tag; null when no reminder has it.
const Reminder* reminderOfTag(int tag);

// The condition of a reminder on this day (fixed part and date part joined).
QString reminderCondition(const Reminder& reminder, const QDate& today);

// How many rows the reminder's list has on this day, by one count statement; nullopt when the
// statement failed.
std::optional<int> countReminder(const Reminder& reminder, const QDate& today);

// The label's text: caption, count and unit ("本日过生日员工：3人").
QString reminderText(const Reminder& reminder, int count);

struct ReminderRows {
    bool ok = true;              // false when the statement failed (then no rows)
    QList<QStringList> rows;     // one text per column: dates as date texts, the empty date empty,
                                 // yes/no as 是 or 否
};

// The rows behind the count on this day.
ReminderRows readReminder(const Reminder& reminder, const QDate& today);

}  // namespace queries
