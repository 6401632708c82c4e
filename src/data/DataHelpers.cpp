/*
 * Runs shared look-ups and log writes against the main database: counts that test whether a value
 * is taken, the next running code of a column, drop-down values and program log entries. Table and
 * column names pass hasColumn before they enter a statement, values are quoted, and dates are
 * reparsed into Jet's #…# form. Failures go through one replaceable reporter that falls back to
 * standard error.
 */
#include "data/DataHelpers.h"

#include "data/AppSession.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "platform/jet/JetConvert.h"

#include <cstdio>

namespace data {
namespace {

FailureReporter& reporter()
{
    // Empty until setFailureReporter installs one; reportFailure tests it on every call.
    static FailureReporter r;
    return r;
}

// count(column) of the rows whose column equals the value; -1 when the names are not the
// database's or the value is not a date where a date is wanted.
qint64 countOf(const QString& table, const QString& column, const QString& counted, const QString& value, bool isDate)
{
    MainDb& db = mainDb();
    // An unknown name gives -1, which every caller here reads as no match.
    if (!db.hasColumn(table, column))
        return -1;
    QString condition;
    if (isDate) {
        const auto date = jet::parseDate(value);
        // A text that does not parse as a date gives -1, so nothing is compared.
        if (!date)
            return -1;
        // The parsed date enters the statement as jet::storedText between # signs, not as the
        // caller's text.
        condition = u"=#" + jet::storedText(*date) + u'#';
    } else {
        condition = u'=' + sqlQuote(value);
    }
    RecordSet rs = db.query(u"select count(" + counted + u") as 记录数 from " + table + u" where " + column + condition);
    rs.first();
    const qint64 count = rs.isValid() ? rs.field(1).toInt() : -1;
    rs.close();
    return count;
}

}  // namespace

bool recordExists(const QString& table, const QString& column, const QString& value, bool isDate)
{
    return countOf(table, column, column, value, isDate) > 0;
}

bool duplicateOnEdit(const QString& table, const QString& column, const QString& newValue,
                     const QString& oldValue, bool isDate)
{
    // The existence check runs first: keeping the value 甲 while editing finds 甲's own row, but the
    // equal values make it no duplicate.
    return recordExists(table, column, newValue, isDate) && newValue != oldValue;
}

bool countMatches(const QString& table, const QString& column, const QString& value)
{
    return countOf(table, column, QStringLiteral("*"), value, false) > 0;
}

bool basicSettingExists(const QString& name, const QString& category)
{
    RecordSet rs = mainDb().query(u"select count(名称) as 记录数 from 基本设置 where 名称=" + sqlQuote(name)
                                  + u" and 类别=" + sqlQuote(category));
    rs.first();
    const bool exists = rs.isValid() && rs.field(1).toInt() > 0;
    rs.close();
    return exists;
}

bool basicSettingDuplicateOnEdit(const QString& newName, const QString& oldName, const QString& category)
{
    return basicSettingExists(newName, category) && newName != oldName;
}

qint64 lastInsertId()
{
    RecordSet rs = mainDb().query(QStringLiteral("SELECT @@IDENTITY"));
    rs.first();
    const qint64 id = rs.field(1).toInt();
    rs.close();
    return id;
}

QString nextSequentialCode(const QString& table, const QString& column, const QString& pattern)
{
    MainDb& db = mainDb();
    // The names come from the program; one the database does not have reads as a failed query.
    RecordSet rs;
    if (db.hasColumn(table, column))
        rs = db.query(u"select " + column + u" from " + table + u" order by " + column);
    // rs stays default-constructed when the name check fails, so an unknown name and a failed
    // query both land here.
    if (!rs.isValid()) {
        reportFailure(u"读取[" + table + u"]编号失败。", QStringLiteral("温馨提示"));
        return QString::fromUtf16(kCodeError);
    }
    QString last;
    // Ordered by the column, the last row holds the greatest code in text order; an empty table
    // leaves last empty.
    if (rs.first() && !rs.atEnd() && rs.last())
        last = rs.field(1).toText().trimmed();
    rs.close();
    if (last.isEmpty())
        return pattern;
    // The number the code starts with, as Val reads it; a code without one counts as 0.
    qsizetype digits = 0;
    // Only ASCII digits count, since QChar::isDigit also accepts other scripts' digits, and at
    // most 18 are read, so toLongLong cannot overflow.
    while (digits < last.size() && digits < 18 && last.at(digits).isDigit() && last.at(digits).unicode() < 128)
        ++digits;
    const qlonglong number = digits == 0 ? 0 : last.left(digits).toLongLong();
    const qsizetype width = pattern.size();
    // With pattern "00000001" and last code "00000041": width 8, number 41, padded "0000000042",
    // and "00000042" is kept. A last code "A7" has no leading digit and gives "00000001".
    const QString padded = QString(width, u'0') + QString::number(number + 1);
    return padded.right(width);
}

QStringList firstFieldValues(const QString& table, const QString& column, const QString& where)
{
    QString sql = QStringLiteral("select ") + column + QStringLiteral(" from ") + table;
    // `where` enters the statement unchanged.
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    QStringList values;
    RecordSet rs = mainDb().query(sql);
    for (rs.first(); !rs.atEnd(); rs.next())
        values << rs.field(1).toText();
    return values;
}

namespace {

bool insertLog(const QString& dateText, const QString& content)
{
    // Date and content are quoted as texts; the operator is the session's user name at the time of
    // writing.
    return mainDb().execute(u"insert into 程序日志(日期,内容,操作员) values(" + sqlQuote(dateText) + u','
                            + sqlQuote(content) + u',' + sqlQuote(appSession().userName) + u')');
}

}  // namespace

bool writeLog(const QString& dateText, const QString& content)
{
    const bool ok = insertLog(dateText, content);
    if (!ok)
        reportFailure(QStringLiteral("写程序日志失败。"), QStringLiteral("失败"));
    return ok;
}

bool logAction(const QString& action)
{
    // The name is prefixed with no separator: user admin and action 登录 give the entry admin登录.
    return writeLog(nowText(), appSession().userName + action);
}

bool logActionStep(const QString& action)
{
    return insertLog(nowText(), appSession().userName + action);
}

void setFailureReporter(FailureReporter r)
{
    reporter() = std::move(r);
}

void reportFailure(const QString& text, const QString& title)
{
    // An installed reporter takes over completely, and nothing goes to standard error then.
    if (reporter()) {
        reporter()(text, title);
        return;
    }
    // Written as "title: text" in the local 8-bit encoding.
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}

}  // namespace data
