/*
 * Gives each test a laid-out program directory in a temporary folder, with its database opened as
 * the program's main database and a fresh administrator session, plus helpers that run SQL and
 * return results as text. refuse and stopRefusing install and drop SQLite triggers that abort
 * chosen writes, one trigger per event name.
 */
#include "ProgramDirFixture.h"

#include "Application.h"

#include "data/AppSession.h"

#include <sqlite3.h>

namespace testsupport {

// Windows may be members of a derived fixture, built before SetUp runs.
ProgramDirFixture::ProgramDirFixture()
{
    ensureApplication();
}

void ProgramDirFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // The directory must be laid out before its database path can be opened; a failed ASSERT ends
    // SetUp at that point and skips the remaining steps.
    m_home = std::make_unique<data::ProgramDirectory>(m_dir.path());
    QString error;
    ASSERT_TRUE(m_home->layOut(&error)) << error.toStdString();
    ASSERT_TRUE(db().open(m_home->databasePath())) << db().lastError().toStdString();
    db().setDiagnosticLog(m_home->diagnosticLogPath());
    data::setProgramDirectory(m_home->root());
    // Reset to a default session first so nothing from an earlier test remains.
    data::appSession() = data::AppSession{};
    data::appSession().userName = QStringLiteral("管理员");
    // The seed's 管理员 holds every right.
    data::appSession().rights = QString(53, u'1');
}

void ProgramDirFixture::TearDown()
{
    db().close();
    db().setDiagnosticLog({});
}

void ProgramDirFixture::exec(const QString& sql)
{
    EXPECT_TRUE(db().execute(sql)) << sql.toStdString() << "\n  " << db().lastError().toStdString();
}

QString ProgramDirFixture::scalar(const QString& sql)
{
    data::RecordSet rs = db().query(sql);
    EXPECT_TRUE(rs.isValid()) << sql.toStdString() << "\n  " << db().lastError().toStdString();
    rs.first();
    // Fields are numbered from 1, as in rowsOf.
    const QString value = rs.field(1).toText();
    rs.close();
    return value;
}

QStringList ProgramDirFixture::rows(const QString& sql)
{
    return rowsOf(db(), sql);
}

QStringList rowsOf(data::MainDb& db, const QString& sql)
{
    QStringList result;
    data::RecordSet rs = db.query(sql);
    EXPECT_TRUE(rs.isValid()) << sql.toStdString() << "\n  " << db.lastError().toStdString();
    for (rs.first(); !rs.atEnd(); rs.next()) {
        QStringList cells;
        for (int c = 1; c <= rs.columnCount(); ++c)
            cells << rs.field(c).toText();
        // A row holding 1 and 'a' becomes "1|a".
        result << cells.join(u'|');
    }
    rs.close();
    return result;
}

void ProgramDirFixture::refuse(const char* event, const char* table, const char* condition)
{
    // The trigger is named after the event, so a second refuse for the same event fails the
    // CREATE, while refusals of different events can stand together.
    const QByteArray sql = QByteArray("CREATE TRIGGER 测试拒绝_") + event + " BEFORE " + event + " ON " + table + " WHEN "
        + condition + " BEGIN SELECT RAISE(ABORT, '测试拒绝'); END";
    ASSERT_EQ(sqlite3_exec(db().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db().handle());
}

void ProgramDirFixture::stopRefusing()
{
    // IF EXISTS lets this run when nothing was refused.
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        const QByteArray sql = QByteArray("DROP TRIGGER IF EXISTS 测试拒绝_") + event;
        ASSERT_EQ(sqlite3_exec(db().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db().handle());
    }
}

}  // namespace testsupport
