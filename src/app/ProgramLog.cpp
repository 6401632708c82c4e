/*
 * Reads and prunes the 程序日志 table of the main database and lists the names in 用户管理. whereAndOrder
 * turns a LogFilter into the SQL tail that loadLogEntries appends to its select; the delete
 * functions act on the same table by ID or by age. Every function goes through data::mainDb(), so
 * the session must already be open.
 */
#include "app/ProgramLog.h"

#include "data/MainDb.h"
#include "data/SqlText.h"

using namespace Qt::StringLiterals;

namespace app {
namespace {

// The day of an entry, from its date-time text.
const QString kEntryDay = u"Cdate(str(year(Cdate(日期)))+'-'+str(month(Cdate(日期)))+'-'+str(day(Cdate(日期))))"_s;

// A day range wins over content: when both are set, the content text is ignored. The operator test
// is a prefix match that is kept in every other case and dropped only when no name is given; with
// an empty name its pattern is just '%'.
QString whereAndOrder(const LogFilter& filter)
{
    const QString byOperator = u" where (操作员 like " + data::sqlQuote(filter.operatorName + u'%') + u')';
    if (filter.days) {
        return byOperator + u" and (" + kEntryDay + u" between " + data::sqlDateLiteral(filter.days->first) + u" and "
            + data::sqlDateLiteral(filter.days->second) + u") order by " + kEntryDay;
    }
    // The entries' date texts do not sort as dates ("12月11日" before "12月9日"); their IDs do.
    if (filter.content)
        return byOperator + u" and 内容 like " + data::sqlQuote(u'%' + *filter.content + u'%') + u" order by ID";
    if (!filter.operatorName.isEmpty())
        return byOperator + u" order by ID";
    return u" order by ID"_s;
}

}  // namespace

bool loadLogEntries(const LogFilter& filter, std::vector<LogEntry>* entries)
{
    entries->clear();
    data::RecordSet rs = data::mainDb().query(u"select ID,内容,日期 from 程序日志"_s + whereAndOrder(filter));
    if (!rs.isValid())
        return false;
    for (rs.first(); !rs.atEnd(); rs.next())
        entries->push_back({rs.field(1).toInt(), rs.field(3).toText(), rs.field(2).toText()});
    rs.close();
    return true;
}

bool deleteLogEntry(qint64 id)
{
    return data::mainDb().execute(u"delete from 程序日志 where ID="_s + QString::number(id));
}

bool deleteLogEntriesOlderThan(int days)
{
    // DateDiff counts whole days up to now, so with days = 120 an entry 121 days old is deleted
    // and one 120 days old stays.
    return data::mainDb().execute(u"delete from 程序日志 where DateDiff('d',日期,now())>"_s + QString::number(days));
}

QStringList userNames()
{
    QStringList names;
    data::RecordSet rs = data::mainDb().query(u"select 名称 from 用户管理 order by ID"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        names << rs.field(1).toText();
    rs.close();
    return names;
}

}  // namespace app
