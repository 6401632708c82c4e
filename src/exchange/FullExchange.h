#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace exchange {

// The complete personnel file of chosen employees — the employee row and every record that hangs on
// his number — copied into a separate exchange file and read back from one. The rows are copied by
// the engine, one statement per table for all chosen employees, inside one transaction.

// Marks a database file as an exchange file of this program (the file header's application id:
// "SHRX").
inline constexpr qint32 kExchangeFileId = 0x53485258;

// The fifteen tables of an exchange file, in the order they are copied: 员工列表 first.
const QStringList& exchangeTables();

// What a chosen file is to the exchange.
enum class FileKind {
    Exchange,       // an exchange file: it may be read and written
    Missing,        // no file of that name yet: an export makes one
    LiveDatabase,   // the program's own database
    Unusable,       // anything else (another database, a text file, a damaged file), or a name that
                    // cannot name a table's file ('[', ']' or ';' in it, or not an absolute path)
};
FileKind classifyFile(const QString& path);

// The file an export writes to: an exchange file as it is, or, when there is none of that name,
// a new, empty one. Exchange (or Missing when the new file could not be made) and the other kinds
// as classifyFile gives them.
FileKind prepareExportFile(const QString& path);

// One row of the windows' lists.
struct ListedEmployee {
    QString status;       // 状态
    QString number;       // 编号
    QString name;         // 姓名
    QString department;   // 部门名称
};

// The employees of a department and its sub-departments, in ID order (any status); nullopt when
// they cannot be read.
std::optional<QList<ListedEmployee>> departmentEmployees(const QString& departmentCode);
// Every employee of an exchange file, in its ID order; nullopt when the file is no exchange file or
// cannot be read.
std::optional<QList<ListedEmployee>> fileEmployees(const QString& file);

// How a run ended. Anything but Done leaves both files as they were.
struct ExchangeRun {
    enum class Step {
        Done,
        Stopped,          // the user stopped it
        NotExchangeFile,  // the file is no exchange file (or is the program's database)
        BadNumbers,       // import: an employee of the file has an empty 编号, or two share one
        BeginFailed,      // the transaction or the chosen numbers could not be set up
        CheckFailed,      // import: the file's numbers could not be read
        CopyFailed,       // a table's rows could not be removed or copied (`table` says which)
        CommitFailed,
    };
    Step step = Step::BeginFailed;
    QString table;   // CopyFailed: the table
    QString error;   // the engine's message, for the diagnostic log
    bool ok() const { return step == Step::Done; }
};

// How far a run is: `done` of `total` tables (what ui::LongWork::reporter() takes).
using Progress = std::function<void(int done, int total)>;

// Asked after each table, once its progress is told; true stops the run and rolls it back.
using StopCheck = std::function<bool()>;

// Copies the employees with these numbers, every row of theirs in the fifteen tables, into the
// exchange file. Their rows already in the file are replaced, so that the file never holds an
// employee twice. Progress counts tables.
ExchangeRun exportEmployees(const QString& file, const QStringList& numbers, const Progress& progress = {},
                            const StopCheck& stop = {});

// Reads every employee of the exchange file into the register, each with all his rows, into the
// chosen department. An employee whose number the register has is replaced in place: he keeps his
// ID (so his attendance, absence and payroll rows stay his), his rows in the other fourteen tables
// are those of the file. A file with an empty or repeated 编号 is refused with nothing changed.
ExchangeRun importEmployees(const QString& file, const QString& departmentCode, const QString& departmentName,
                            const Progress& progress = {}, const StopCheck& stop = {});

}  // namespace exchange
