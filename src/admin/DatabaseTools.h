#pragma once

#include <QString>

namespace data {
class ProgramDirectory;
}

namespace admin {

// The database tools of 数据维护 and "数据库工具": compaction by hand, backup, restore and the
// initialisation. Compaction, restore and initialisation work on the closed file through
// data::withDatabaseClosed; when the file cannot be opened again the program cannot go on, and the
// caller ends it as at start-up ("连接数据库失败,请检查原因。"). They replace the file only when no
// other connection has it open (the administrators' console, say); otherwise they change nothing
// and the caller shows databaseInUseText().

// "数据库正被其他程序使用，请关闭后再试。" (information icon, title 温馨提示)
QString databaseInUseText();

// ---- compaction ----------------------------------------------------------------------------------

enum class Compaction {
    Compacted,      // "数据库压缩成功。" (information, title 压缩成功); log "压缩数据库成功！" written
    NotCompacted,   // the file is as it was and open again; nothing is shown
    InUse,          // databaseInUseText(); the file is as it was and open again
    ReopenFailed,
};
Compaction compactNow();

// ---- backup --------------------------------------------------------------------------------------

enum class BackupStep {
    BackedUp,            // log "备份数据库为：" + folder + name + "成功。"; "数据库备份成功。" (information, 成功)
    Empty,               // "备份的路径和文件名均不能为空。" (no icon, title 温馨提示)
    NameHasSeparator,    // backupNameRefusalText() (information icon, title 温馨提示)
    CopyFailed,          // "数据库备份失败，请查找原因。" (error icon, title 失败)
};
struct Backup {
    BackupStep step = BackupStep::CopyFailed;
    QString file;   // the copy: folder/name.mdb
};

// Copies the open database to `name` + ".mdb" in `folder` (a relative folder lies in the program
// directory). The copy is consistent while the program writes; the folder is made when missing.
Backup backUp(const data::ProgramDirectory& home, const QString& folder, const QString& name);
// "文件名不能包含“/”或“\”。" — the folder goes in the path box.
QString backupNameRefusalText();

// ---- restore -------------------------------------------------------------------------------------

enum class Restore {
    Restored,       // log "从" + file + "恢复数据库成功。"; "恢复数据库成功。" (information, 恢复成功)
    NoFile,         // "请选择要恢复的文件。" (information icon, title 温馨提示)
    Refused,        // "恢复数据库失败，请查找原因。" (error icon, title 恢复失败); nothing was touched
    InUse,          // databaseInUseText(); nothing was touched
    ReopenFailed,   // neither the restored file nor the one before it could be opened
};

// Replaces the database with `file` (a relative name lies in the program directory) when it is a
// sound database of this program (integrity check, every table of this version with all its
// columns, nothing but its tables and indexes); anything else leaves the live file as it was and
// the session open. The live file is kept aside (zuvi.mdb.恢复前) until the restored one has been
// opened; if it cannot be, the kept file comes back (and the result is Refused). The chosen file is
// only read, even when it is that safety copy itself. On success the caller rebuilds whatever it
// shows from the new data.
Restore restoreFrom(const data::ProgramDirectory& home, const QString& file);

// ---- initialisation ------------------------------------------------------------------------------

struct Initialisation {
    enum class Step {
        Initialised,    // log "初始化系统成功！" written (the log's only entry); "系统初始化成功，感谢使用本系统！"
        TableFailed,    // failureText() (error icon, title 失败); rolled back, nothing changed
        InUse,          // databaseInUseText(); nothing changed
        ReopenFailed,   // stored, but the file could not be opened again after its compaction
    };
    Step step = Step::TableFailed;
    QString failedTable;   // the table whose statement failed; empty when the transaction itself failed
    // "初始" + table + "表失败。", or "初始化系统失败，请查找原因。" when the transaction could
    // not begin or commit.
    QString failureText() const;
};

// Empties the registers, the log and the lists in one transaction: the lists of 基本设置 but the
// bank names (银行名称, which no window enters), every employee's records including 证件资料,
// the departments but the root, and every user but 001 管理员 — who gets every right back, so that
// 用户管理 stays within reach, and is added again, with an empty password, when he had been renamed
// or deleted. Then the file is compacted and opened again. Nothing is done while another
// connection has the file open. On success the caller rebuilds its trees and lists from the
// emptied data.
Initialisation initialise();

}  // namespace admin
