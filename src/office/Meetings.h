#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace officedesk {

// The meeting records 会议记录. A meeting is found by its number 编号 (eight digits, given in order);
// every value reaches SQL as a bound value.

struct Meeting {
    QString number;      // 编号
    QString date;        // 时间 as typed: a date text, or empty for no date
    QString place;       // 地点
    QString attendees;   // 参会人
    QString absentees;   // 缺会人
    QString chair;       // 主持人
    QString recorder;    // 记录人
    QString copyTo;      // 抄送
    QString reportTo;    // 报送
    QString subject;     // 议题
    QString signature;   // 签署
    QString content;     // 内容, the minutes text
};

// A line of the list: number, date (the standard date text, empty for no date) and subject.
struct MeetingRow {
    QString number;
    QString date;
    QString subject;
    bool operator==(const MeetingRow&) const = default;
};

// The conditions of 会议记录查询: the meetings held from one day to another whose subject and
// chair begin with the texts given (an empty text matches every one).
struct MeetingSearch {
    QDate from;
    QDate to;
    QString subject;
    QString chair;
};

// The meetings of the month of `day`, in the order they were recorded.
QList<MeetingRow> meetingsOfMonth(const QDate& day);
QList<MeetingRow> findMeetings(const MeetingSearch& search);
// Every value of the meeting with this number; nullopt when there is none or it cannot be read.
std::optional<Meeting> readMeeting(const QString& number);
// The number a new meeting takes: the highest one plus one, eight digits, 00000001 for the first.
QString nextMeetingNumber();

struct MeetingWrite {
    enum class Step {
        Written,
        BadDate,       // the date is no date; nothing ran
        WriteFailed,   // the statement failed, or no meeting has the number (a change, a deletion)
    };
    Step step = Step::WriteFailed;
    MeetingRow row;   // the meeting's line in the list, as stored
};

MeetingWrite addMeeting(const Meeting& meeting);
// Stores every value but the number of the meeting with the meeting's number.
MeetingWrite changeMeeting(const Meeting& meeting);
// False when it failed or no meeting has the number.
bool deleteMeeting(const QString& number);

// The date of a meeting as the document and the list show it: the standard date text, empty when
// the text is empty or no date.
QString meetingDateText(const QString& typed);

}  // namespace officedesk
