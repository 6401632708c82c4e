/*
 * Reads and writes the table 会议记录 of the main database, where each meeting is found by its 编号
 * text. List queries share one select, differ only in the where clause appended, and are ordered
 * by ID. A full read maps the twelve selected columns onto Meeting in select order. Adds and
 * changes go through writeMeeting, which first converts the typed date to its stored form and
 * refuses the write when it cannot. A write or a delete counts only when the database reports a
 * changed row.
 */
#include "office/Meetings.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"

#include <QVariantList>
#include <functional>
#include <iterator>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

const QString kListSelect = u"select 编号,时间,议题 from 会议记录"_s;

data::MainDb& db()
{
    return data::mainDb();
}

QList<MeetingRow> listOf(const QString& condition)
{
    QList<MeetingRow> rows;
    // The condition must begin with a space. Fields are numbered from 1, so 1 is 编号, 2 is 时间 and 3
    // is 议题.
    data::RecordSet rs = db().query(kListSelect + condition + u" order by ID"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        rows.append({rs.field(1).toText(), data::displayDate(rs.field(2)), rs.field(3).toText()});
    rs.close();
    return rows;
}

// Everything but the number, in the order the statements name the columns.
QVariantList valuesOf(const Meeting& meeting, const QString& storedDate)
{
    // The order must match the columns of both statements: after 编号 in the insert, and before the
    // where in the update.
    return {storedDate,       meeting.place,    meeting.attendees, meeting.absentees, meeting.chair,  meeting.recorder,
            meeting.copyTo,   meeting.reportTo, meeting.subject,   meeting.signature, meeting.content};
}

// Runs the statement with the values made for the stored date. A statement that wrote no row (a
// change of a meeting deleted meanwhile) stored nothing.
MeetingWrite writeMeeting(const Meeting& meeting, const QString& sql,
                          const std::function<QVariantList(const QString& storedDate)>& values)
{
    // A date that storedDateText rejects ends with BadDate before any SQL runs. The returned row
    // is built from the input, with the date in display form, whether or not the write succeeded.
    MeetingWrite result;
    const std::optional<QString> stored = data::storedDateText(meeting.date);
    if (!stored) {
        result.step = MeetingWrite::Step::BadDate;
        return result;
    }
    const bool written = db().execute(sql, values(*stored)) && db().changes() > 0;
    result.step = written ? MeetingWrite::Step::Written : MeetingWrite::Step::WriteFailed;
    result.row = {meeting.number, meetingDateText(meeting.date), meeting.subject};
    return result;
}

}  // namespace

// Empty when the text does not parse, or when it gives what isEmptyDateText treats as empty.
// Otherwise it is the standard form of the day, with any time dropped.
QString meetingDateText(const QString& typed)
{
    const QDateTime date = data::parseDateText(typed.trimmed());
    if (!date.isValid())
        return {};
    const QString text = data::standardDateText(date.date());
    return data::isEmptyDateText(text) ? QString() : text;
}

QList<MeetingRow> meetingsOfMonth(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    const QDate last(day.year(), day.month(), day.daysInMonth());
    // between includes both ends, so meetings on the first and the last day of the month are
    // listed.
    return listOf(u" where 时间 between "_s + data::sqlDateLiteral(first) + u" and "_s + data::sqlDateLiteral(last));
}

// Subject and chair are prefix matches: the typed text plus %, quoted, so an empty box matches any
// value. Both dates are included.
QList<MeetingRow> findMeetings(const MeetingSearch& search)
{
    return listOf(u" where (时间 between "_s + data::sqlDateLiteral(search.from) + u" and "_s
                  + data::sqlDateLiteral(search.to) + u") and (议题 like "_s + data::sqlQuote(search.subject + u'%')
                  + u") and 主持人 like "_s + data::sqlQuote(search.chair + u'%'));
}

// nullopt when no row has the number, and only the first row is used. The date is read again
// through displayDate so the box shows it in the same form as the list.
std::optional<Meeting> readMeeting(const QString& number)
{
    data::RecordSet rs = db().query(u"select 编号,时间,地点,参会人,缺会人,主持人,记录人,抄送,报送,议题,签署,内容 "
                                    u"from 会议记录 where 编号="_s
                                    + data::sqlQuote(number));
    if (!rs.first() || rs.atEnd()) {
        rs.close();
        return std::nullopt;
    }
    Meeting meeting;
    QString* const fields[] = {&meeting.number,   &meeting.date,   &meeting.place,    &meeting.attendees,
                               &meeting.absentees, &meeting.chair,  &meeting.recorder, &meeting.copyTo,
                               &meeting.reportTo,  &meeting.subject, &meeting.signature, &meeting.content};
    for (int k = 0; k < int(std::size(fields)); ++k)
        *fields[k] = rs.field(k + 1).toText();
    meeting.date = data::displayDate(rs.field(2));
    rs.close();
    return meeting;
}

QString nextMeetingNumber()
{
    // The first meeting gets 00000001. The dialog treats a result equal to data::kCodeError as
    // failure.
    return data::nextSequentialCode(u"会议记录"_s, u"编号"_s, u"00000001"_s);
}

MeetingWrite addMeeting(const Meeting& meeting)
{
    return writeMeeting(meeting, u"insert into 会议记录(编号,时间,地点,参会人,缺会人,主持人,记录人,抄送,报送,议题,签署,内容) "
                                 u"values(?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                        [&](const QString& date) { return QVariantList{meeting.number} + valuesOf(meeting, date); });
}

MeetingWrite changeMeeting(const Meeting& meeting)
{
    return writeMeeting(meeting, u"update 会议记录 set 时间=?,地点=?,参会人=?,缺会人=?,主持人=?,记录人=?,抄送=?,"
                                 u"报送=?,议题=?,签署=?,内容=? where 编号=?"_s,
                        [&](const QString& date) { return valuesOf(meeting, date) + QVariantList{meeting.number}; });
}

bool deleteMeeting(const QString& number)
{
    // False both on an SQL error and when no row had the number.
    return db().execute(u"delete from 会议记录 where 编号=?"_s, QVariantList{number}) && db().changes() > 0;
}

}  // namespace officedesk
