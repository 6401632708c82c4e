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

    static const QStringList& folders();

private:
    QString m_root;
};

}  // namespace data
