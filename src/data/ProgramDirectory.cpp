#include "data/ProgramDirectory.h"

#include "data/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

}  // namespace data
