#include "data/ProgramDirectory.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace data {

QString ProgramDirectory::resolve(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--home" && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        if (a.startsWith(u"--home="))
            return QDir(a.mid(7)).absolutePath();
    }
    const QString env = qEnvironmentVariable("SHUOLAN_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/shuolan-hr");
}

ProgramDirectory::ProgramDirectory(QString root) : m_root(std::move(root)) {}

QString ProgramDirectory::path(const QString& relative) const
{
    return QDir(m_root).filePath(relative);
}

const QStringList& ProgramDirectory::folders()
{
    static const QStringList names = {u"data"_qs, u"GRD"_qs, u"execl"_qs, u"excel"_qs, u"WORD"_qs, u"databak"_qs};
    return names;
}

bool ProgramDirectory::layOut(QString* error) const
{
    QDir root(m_root);
    for (const QString& folder : folders()) {
        if (!root.mkpath(folder)) {
            if (error)
                *error = QStringLiteral("cannot create ") + path(folder);
            return false;
        }
    }
    if (QFileInfo::exists(databasePath()))
        return true;
    return createDatabase(databasePath(), error);
}

void ProgramDirectory::removeLeftoverCopies() const
{
    const QFileInfo database(databasePath());
    // The names QTemporaryFile makes of "<file>.XXXXXX.tmp" (six letters or digits), beside the
    // database or beside a copy of it (zuvi.mdb.恢复前).
    static const QRegularExpression copy(u"^(\\.[^.]+)?\\.[A-Za-z0-9]{6}\\.tmp$"_qs);
    const QDir folder = database.absoluteDir();
    for (const QString& name : folder.entryList({database.fileName() + u".*.tmp"_qs}, QDir::Files | QDir::Hidden)) {
        if (copy.match(name.mid(database.fileName().size())).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

namespace {

QString& sessionDirectory()
{
    static QString root;
    return root;
}

}  // namespace

QString programDirectory()
{
    return sessionDirectory();
}

void setProgramDirectory(const QString& root)
{
    sessionDirectory() = root.isEmpty() ? QString() : QDir(root).absolutePath();
}

ProgramLock::ProgramLock(const ProgramDirectory& home) : m_path(home.path(u"shuolan-hr.lock"_qs))
{
    if (!QDir().mkpath(home.root()))
        return;
    // Not inherited by the programs this one starts: they must not keep the directory after it ends.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    ::close(m_fd);
    m_fd = -1;
}

ProgramLock::~ProgramLock()
{
    // The file stays: removing it could let a third program lock a new file while a second one
    // still waits on the old.
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace data
