#include "exchange/FullExchange.h"

#include "data/Maintenance.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/TemporaryKeys.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace exchange {
namespace {

using Step = ExchangeRun::Step;

// The key that ties a table's rows to the employee: his own row by 编号, his records by 员工编号.
QString keyColumn(const QString& table)
{
    return table == u"员工列表" ? u"编号"_s : u"员工编号"_s;
}

// The columns copied, the same on both sides: every column but the row's own ID and the register's
// employee ID of 固定工资, which each side numbers for itself.
QStringList copiedColumns(const QString& table)
{
    QStringList columns;
    for (const jet::Column& column : data::mainDb().columns(table)) {
        if (column.name.compare(u"ID", Qt::CaseInsensitive) != 0 && column.name != u"员工ID")
            columns << column.name;
    }
    return columns;
}

QString prefixed(const QString& prefix, const QStringList& columns)
{
    QStringList out;
    out.reserve(columns.size());
    for (const QString& column : columns)
        out << prefix + column;
    return out.join(u',');
}

// A path inside the brackets of "[path].table": nothing in it may end the brackets or be read as a
// further connection setting.
bool nameableInBrackets(const QString& path)
{
    return QFileInfo(path).isAbsolute() && !path.contains(u'[') && !path.contains(u']') && !path.contains(u';');
}

QString external(const QString& file, const QString& table)
{
    return u'[' + file + u"]."_s + table;
}

bool isLiveDatabase(const QString& path)
{
    const QString live = QFileInfo(data::mainDb().path()).canonicalFilePath();
    return !live.isEmpty() && QFileInfo(path).canonicalFilePath() == live;
}

std::optional<QList<ListedEmployee>> listEmployees(const QString& sql)
{
    data::MainDb& db = data::mainDb();
    data::RecordSet rows = db.query(sql);
    if (!rows.isValid())
        return std::nullopt;
    QList<ListedEmployee> out;
    for (rows.first(); !rows.atEnd(); rows.next())
        out << ListedEmployee{rows.field(1).toText(), rows.field(2).toText(), rows.field(3).toText(),
                              rows.field(4).toText()};
    if (rows.failed())
        return std::nullopt;
    return out;
}

ExchangeRun failed(Step step, const QString& table = {})
{
    return ExchangeRun{step, table, data::mainDb().lastError()};
}

// Tells the progress that a table is copied; true when the user asked to stop.
bool tableDone(int done, int total, const Progress& progress, const StopCheck& stop)
{
    if (progress)
        progress(done, total);
    return stop && stop();
}

}  // namespace

const QStringList& exchangeTables()
{
    static const QStringList tables = {
        u"员工列表"_s, u"家庭成员"_s, u"教育培训"_s, u"奖惩记录"_s, u"职务变动"_s, u"岗位调动"_s, u"考评"_s, u"固定工资"_s,
        u"图片"_s,     u"工作经历"_s, u"其他技能"_s, u"证件资料"_s, u"自定义数据"_s, u"员工离职"_s, u"员工复职"_s,
    };
    return tables;
}

FileKind classifyFile(const QString& path)
{
    if (path.isEmpty() || !nameableInBrackets(path))
        return FileKind::Unusable;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return FileKind::Missing;
    if (isLiveDatabase(path))
        return FileKind::LiveDatabase;
    if (info.isFile() && data::isSoundDatabase(path) && data::holdsOnlyTables(path, exchangeTables(), kExchangeFileId))
        return FileKind::Exchange;
    return FileKind::Unusable;
}

FileKind prepareExportFile(const QString& path)
{
    const FileKind kind = classifyFile(path);
    if (kind != FileKind::Missing)
        return kind;
    QString why;
    if (!data::createTablesFile(path, exchangeTables(), kExchangeFileId, &why)) {
        data::mainDb().noteFailure(u"the exchange file "_s + path + u" could not be made: "_s + why);
        return FileKind::Missing;
    }
    return FileKind::Exchange;
}

std::optional<QList<ListedEmployee>> departmentEmployees(const QString& departmentCode)
{
    return listEmployees(u"select 状态,编号,姓名,部门名称 from 员工列表 where 部门编号 like "_s
                         + data::sqlQuote(departmentCode + u'%') + u" order by ID"_s);
}

std::optional<QList<ListedEmployee>> fileEmployees(const QString& file)
{
    if (classifyFile(file) != FileKind::Exchange)
        return std::nullopt;
    return listEmployees(u"select 状态,编号,姓名,部门名称 from "_s + external(file, u"员工列表"_s) + u" order by ID"_s);
}

ExchangeRun exportEmployees(const QString& file, const QStringList& numbers, const Progress& progress,
                            const StopCheck& stop)
{
    if (classifyFile(file) != FileKind::Exchange)
        return {Step::NotExchangeFile, {}, {}};
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return failed(Step::BeginFailed);
    // The chosen numbers as a table, so that one statement per table copies every employee's rows.
    const data::TemporaryKeys chosen(db, u"full_export_numbers"_s, numbers);
    if (!chosen.ok())
        return failed(Step::BeginFailed);
    const QString keys = u" in (select 键 from "_s + chosen.name() + u')';
    const QStringList& tables = exchangeTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i];
        const QString columns = copiedColumns(table).join(u',');
        const QString where = u" where "_s + keyColumn(table) + keys;
        // The employee's rows already in the file give way to the ones copied now.
        if (!db.execute(u"delete from "_s + external(file, table) + where)
            || !db.execute(u"insert into "_s + external(file, table) + u" ("_s + columns + u") select "_s + columns
                           + u" from "_s + table + where + u" order by ID"_s))
            return failed(Step::CopyFailed, table);
        if (tableDone(int(i + 1), int(tables.size()), progress, stop))
            return {Step::Stopped, {}, {}};
    }
    return transaction.commit() ? ExchangeRun{Step::Done, {}, {}} : failed(Step::CommitFailed);
}

ExchangeRun importEmployees(const QString& file, const QString& departmentCode, const QString& departmentName,
                            const Progress& progress, const StopCheck& stop)
{
    if (classifyFile(file) != FileKind::Exchange)
        return {Step::NotExchangeFile, {}, {}};
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return failed(Step::BeginFailed);

    const QString fileEmployees = external(file, u"员工列表"_s);
    // Every employee must be told apart by his number, or his records would go to another.
    {
        data::RecordSet empty = db.query(u"select count(*) from "_s + fileEmployees
                                         + u" where 编号 is null or trim(编号)=''"_s);
        if (!empty.isValid() || empty.atEnd())
            return failed(Step::CheckFailed);
        if (empty.field(1).toNumber() > 0)
            return {Step::BadNumbers, {}, {}};
        data::RecordSet twice = db.query(u"select top 1 编号 from "_s + fileEmployees
                                         + u" group by 编号 having count(*)>1"_s);
        if (!twice.isValid())
            return failed(Step::CheckFailed);
        if (!twice.atEnd())
            return {Step::BadNumbers, {}, {}};
    }

    const QString inFile = u" in (select 编号 from "_s + fileEmployees + u')';
    const QStringList& tables = exchangeTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i];
        const QStringList columns = copiedColumns(table);
        bool ok = true;
        if (table == u"员工列表") {
            // Everything from the file but the department, which is the one chosen.
            QStringList assignments, values;
            for (const QString& column : columns) {
                QString value = u"f."_s + column;
                if (column == u"部门编号")
                    value = data::sqlQuote(departmentCode);
                else if (column == u"部门名称")
                    value = data::sqlQuote(departmentName);
                assignments << u"e."_s + column + u'=' + value;
                values << value;
            }
            // An employee the register has is changed in place and keeps his ID, which his
            // attendance, absence and payroll rows refer to; the others are added.
            ok = db.execute(u"update 员工列表 e, "_s + fileEmployees + u" f set "_s + assignments.join(u',')
                            + u" where e.编号=f.编号"_s)
                && db.execute(u"insert into 员工列表 ("_s + columns.join(u',') + u") select "_s + values.join(u',')
                              + u" from "_s + fileEmployees
                              + u" f where f.编号 not in (select 编号 from 员工列表 where 编号 is not null) order by f.ID"_s);
        } else {
            QString select = prefixed(u"f."_s, columns);
            QString target = columns.join(u',');
            if (table == u"固定工资") {
                // The register ties a fixed salary to the employee's ID as well.
                target = u"员工ID,"_s + target;
                select = u"(select max(e.ID) from 员工列表 e where e.编号=f.员工编号),"_s + select;
            }
            ok = db.execute(u"delete from "_s + table + u" where 员工编号"_s + inFile)
                && db.execute(u"insert into "_s + table + u" ("_s + target + u") select "_s + select + u" from "_s
                              + external(file, table) + u" f where f.员工编号"_s + inFile + u" order by f.ID"_s);
        }
        if (!ok)
            return failed(Step::CopyFailed, table);
        if (tableDone(int(i + 1), int(tables.size()), progress, stop))
            return {Step::Stopped, {}, {}};
    }
    return transaction.commit() ? ExchangeRun{Step::Done, {}, {}} : failed(Step::CommitFailed);
}

}  // namespace exchange
