#include "admin/DatabaseTools.h"

#include "admin/Permissions.h"
#include "admin/SystemSettings.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/Maintenance.h"
#include "data/ProgramDirectory.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;

namespace admin {
namespace {

// The lowest ID of the rows of `table` that match `condition`, or nullopt for none (or a failed read).
std::optional<qint64> firstId(const QString& table, const QString& condition)
{
    data::RecordSet rs = data::mainDb().query(u"select ID from "_s + table + u" where "_s + condition + u" order by ID"_s);
    rs.first();
    std::optional<qint64> id;
    if (!rs.atEnd())
        id = rs.field(1).toInt();
    rs.close();
    return id;
}

// Reduces `table` to its first row meeting `seedCondition`, or to a new seed row when none does.
bool keepOnlySeedRow(const QString& table, const QString& seedCondition, const QString& seedInsert)
{
    data::MainDb& db = data::mainDb();
    const std::optional<qint64> kept = firstId(table, seedCondition);
    if (!kept)
        return db.execute(u"delete from "_s + table) && db.execute(seedInsert);
    return db.execute(u"delete from "_s + table + u" where ID<>"_s + QString::number(*kept));
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString databaseInUseText()
{
    return u"数据库正被其他程序使用，请关闭后再试。"_s;
}

Compaction compactNow()
{
    bool compacted = false;
    const data::ClosedWork work = data::withDatabaseClosed(
        [&](data::HeldDatabase& file) { compacted = file.compact() == data::CompactOk; });
    if (work == data::ClosedWork::ReopenFailed)
        return Compaction::ReopenFailed;
    if (work == data::ClosedWork::InUse)
        return Compaction::InUse;
    if (!compacted)
        return Compaction::NotCompacted;
    data::logAction(u"压缩数据库成功！"_s);
    return Compaction::Compacted;
}

Backup backUp(const data::ProgramDirectory& home, const QString& folder, const QString& name)
{
    Backup backup;
    const QString fileName = name.trimmed();
    if (folder.trimmed().isEmpty() || fileName.isEmpty()) {
        backup.step = BackupStep::Empty;
        return backup;
    }
    if (fileName.contains(u'/') || fileName.contains(u'\\')) {
        backup.step = BackupStep::NameHasSeparator;
        return backup;
    }
    const QDir target(backupFolderIn(home, folder));
    backup.file = target.filePath(fileName + u".mdb"_s);
    backup.step = BackupStep::CopyFailed;
    if (!target.mkpath(u"."_s) || !data::copyFile(data::mainDb().path(), backup.file))
        return backup;
    backup.step = BackupStep::BackedUp;
    data::logAction(u"备份数据库为："_s + target.filePath(fileName) + u"成功。"_s);
    return backup;
}

QString backupNameRefusalText()
{
    return u"文件名不能包含“/”或“\\”。"_s;
}

Restore restoreFrom(const data::ProgramDirectory& home, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return Restore::NoFile;
    const QString file = QDir::cleanPath(QDir(home.root()).filePath(typed.trimmed()));
    // Checked where it lies, read-only, before anything of the live file is touched.
    if (!data::isSoundDatabase(file) || !data::holdsProgramTables(file))
        return Restore::Refused;

    data::MainDb& db = data::mainDb();
    const QString live = db.path();
    if (sameFile(file, live))
        return Restore::Refused;
    // The safety copy may itself be what is restored: then it is only read, and the live file is
    // kept aside under a name of its own.
    const QString safety = live + u".恢复前"_s;
    const bool fromSafety = sameFile(file, safety);
    const QString aside = fromSafety ? data::temporaryCopyName(live) : safety;
    bool keptAside = false;
    bool replaced = false;
    const data::ClosedWork work = data::withDatabaseClosed([&](data::HeldDatabase& held) {
        keptAside = !aside.isEmpty() && held.copyTo(aside);
        replaced = keptAside && held.replaceWith(file);
    });
    if (fromSafety && !keptAside)
        QFile::remove(aside);   // the name was taken, empty
    if (work == data::ClosedWork::InUse)
        return Restore::InUse;
    if (work == data::ClosedWork::Done) {
        if (keptAside)
            QFile::remove(aside);
        if (!replaced)
            return Restore::Refused;
        // A copy made by an earlier version gets what this one's files have.
        if (QString why; !data::upgradeOlderFile(db.handle(), &why))
            db.noteFailure(why);
        data::logAction(u"从"_s + file + u"恢复数据库成功。"_s);
        return Restore::Restored;
    }
    if (!replaced)
        return Restore::ReopenFailed;
    // The restored file would not open: the one before it comes back.
    bool putBack = false;
    const data::ClosedWork back =
        data::withDatabaseClosed([&](data::HeldDatabase& held) { putBack = held.replaceWith(aside); });
    if (back != data::ClosedWork::Done || !putBack)
        return Restore::ReopenFailed;
    QFile::remove(aside);
    return Restore::Refused;
}

QString Initialisation::failureText() const
{
    if (failedTable.isEmpty())
        return u"初始化系统失败，请查找原因。"_s;
    return u"初始"_s + failedTable + u"表失败。"_s;
}

Initialisation initialise()
{
    // The product's order; 证件资料 goes with the other records of an employee, so that a new
    // employee who gets a former number does not inherit the former one's documents.
    static const QStringList emptied = {
        u"员工列表"_s, u"家庭成员"_s, u"教育培训"_s, u"奖惩记录"_s, u"岗位调动"_s, u"职务变动"_s, u"考评"_s,
        u"图片"_s, u"工作经历"_s, u"其他技能"_s, u"证件资料"_s, u"自定义数据"_s, u"员工离职"_s, u"员工复职"_s,
        u"查询条件"_s, u"考勤记录"_s, u"备忘录"_s, u"通讯录"_s, u"程序日志"_s, u"工资模板"_s, u"固定工资"_s,
        u"员工工资"_s, u"项目计算"_s, u"会议记录"_s,
    };
    Initialisation result;
    data::MainDb& db = data::mainDb();
    // Nobody else may read the file from here until it has been compacted and replaced.
    if (!db.takeExclusive()) {
        result.step = Initialisation::Step::InUse;
        return result;
    }
    data::Transaction transaction(db);
    if (!transaction.isOpen()) {
        db.releaseExclusive();
        return result;
    }
    auto fail = [&](const QString& table) {
        transaction.rollBack();
        db.releaseExclusive();
        result.failedTable = table;
        return result;
    };
    // The bank names come with the database and no window enters them again.
    if (!db.execute(u"delete from 基本设置 where 类别 is null or 类别<>'银行名称'"_s))
        return fail(u"基本设置"_s);
    for (const QString& table : emptied) {
        if (!db.execute(u"delete from "_s + table))
            return fail(table);
    }
    if (!keepOnlySeedRow(u"部门"_s, u"编号='0' and 名称='<所有部门>'"_s,
                         u"insert into 部门(编号,名称,父索引,图片索引) values('0','<所有部门>',-1,0)"_s))
        return fail(u"部门"_s);
    // 管理员 as a new database has him: an empty password, which the login accepts for an empty
    // entry (and then stores hashed), and every right. One kept keeps his password but gets every
    // right back: he is the only user left, and without 用户管理 nobody could give rights again.
    const QString everyRight = data::sqlQuote(QString(kPermissionNodes, u'1'));
    if (!keepOnlySeedRow(u"用户管理"_s, u"编号='001' and 名称='管理员'"_s,
                         u"insert into 用户管理(编号,名称,密码,权限) values('001','管理员','',"_s + everyRight + u")"_s)
        || !db.execute(u"update 用户管理 set 权限="_s + everyRight))
        return fail(u"用户管理"_s);
    // The emptied log's first entry, stored with the rest or not at all.
    if (!data::logActionStep(u"初始化系统成功！"_s))
        return fail(u"程序日志"_s);
    if (!transaction.commit()) {
        db.releaseExclusive();
        return result;
    }
    // The compaction's own result does not matter: the data is initialised either way.
    if (data::withDatabaseClosed([](data::HeldDatabase& file) { file.compact(); }) == data::ClosedWork::ReopenFailed) {
        result.step = Initialisation::Step::ReopenFailed;
        return result;
    }
    result.step = Initialisation::Step::Initialised;
    return result;
}

}  // namespace admin
