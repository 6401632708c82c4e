#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The folder that holds the database, the settings file and everything the program writes.
class ProgramDirectory {
public:
    // --home DIR (or --home=DIR) among the arguments, else $SHUOLAN_HOME, else ~/.local/share/shuolan-hr.
    static QString resolve(const QStringList& arguments);

    explicit ProgramDirectory(QString root);

    QString root() const { return m_root; }
    QString path(const QString& relative) const;
    QString databasePath() const { return path(QStringLiteral("data/zuvi.mdb")); }
    QString settingsPath() const { return path(QStringLiteral("系统设置.ini")); }
    QString diagnosticLogPath() const { return path(QStringLiteral("data/diagnostic.log")); }

    // Creates the folders and, when it is missing, the database with its tables and seed rows.
    bool layOut(QString* error = nullptr) const;

    // Removes the temporary copies of the database (zuvi.mdb.XXXXXX.tmp) that a run ended during a
    // compaction, a restore or an initialisation left behind. Only for the holder of the
    // ProgramLock: another program's copies may still be in the making.
    void removeLeftoverCopies() const;

    static const QStringList& folders();

private:
    QString m_root;
};

// The program directory of the open session, the one source of it for everything that keeps files
// of its own there (exports, print templates, reports): set when the shell or the console opens the
// database of a ProgramDirectory, empty before. Without one there is no folder of the program to
// offer; the current directory never stands in for it.
QString programDirectory();
void setProgramDirectory(const QString& root);

// The program's claim on its program directory, held for the whole run, so that a second program
// on the same directory is refused. The operating system lets go of it when the process ends,
// however it ends. The administrators' console takes none: it works beside a running program.
class ProgramLock {
public:
    enum class State {
        Held,
        InUse,         // another program holds the directory
        Unavailable,   // the lock file could not be made
    };
    explicit ProgramLock(const ProgramDirectory& home);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    State state() const { return m_state; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    State m_state = State::Unavailable;
};

}  // namespace data
