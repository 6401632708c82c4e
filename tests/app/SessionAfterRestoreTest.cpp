// The logged-in user after 恢复 has put another file in place: found again by name, or asked to log
// in again before anything else when the file has no such user or gives him other rights.

#include "ShellFixture.h"
#include "WindowDriver.h"

#include "admin/DatabaseTools.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/AppSession.h"
#include "data/MainDb.h"
#include "data/SqlText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;
using ui::Messages;

namespace {

// Every one of its 53 characters is '1', the same full-rights string ShellTest calls "everything",
// so 王五 starts with every right in the live file.
const QString kAll(53, u'1');

// Each case edits only the backup copy, then restores it over the live file while 王五 is logged in;
// asksForLogin says whether the program must then ask for a login before anything else.
struct RestoreCase {
    const char* what;
    QStringList onBackup;   // statements that make the backup differ from the live file
    bool asksForLogin;
};

class SessionAfterRestore : public testsupport::ShellFixture {
protected:
    // Reads field 1 of the first row as text and closes the record set before returning, so no
    // cursor stays open on the backup when it is closed.
    QString scalar(data::MainDb& db, const QString& sql)
    {
        data::RecordSet rs = db.query(sql);
        rs.first();
        const QString value = rs.field(1).toText();
        rs.close();
        return value;
    }

    // The backup goes outside the program directory, because m_dir is removed and rebuilt at the
    // start of every case.
    QTemporaryDir m_outside;
    ScriptedDialogs m_dialogs;
};

TEST_F(SessionAfterRestore, TheUserIsFoundAgainByNameOrMustLogInAgain)
{
    const RestoreCase cases[] = {
        {"the user is not in the file", {u"delete from 用户管理 where 名称='王五'"_qs}, true},
        {"his rights changed", {u"update 用户管理 set 权限='1' where 名称='王五'"_qs}, true},
        // His row's ID now belongs to another: found by name, not by ID.
        {"his ID belongs to another", {u"update 用户管理 set 名称='赵六' where 名称='王五'"_qs,
                                       u"insert into 用户管理(编号,名称,密码,权限) values('003','王五','','"_qs + kAll + u"')"_qs},
         false},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The shell is dropped and the program directory wiped first, so a file restored by the
        // previous case cannot carry into this one.
        m_shell.reset();
        ASSERT_TRUE(m_dir.remove());
        ASSERT_TRUE(QDir().mkpath(m_dir.path()));
        // The live file gets 王五 with 编号 002 and full rights; the backup taken below starts out
        // identical to it.
        onDatabase({u"insert into 用户管理(编号,名称,密码,权限) values('002','王五','','"_qs + kAll + u"')"_qs});
        startShell();
        logIn(u"王五"_qs);
        ASSERT_TRUE(main()->isVisible());

        const admin::Backup backup = admin::backUp(m_home, m_outside.path(), QString::fromUtf8(c.what));
        ASSERT_EQ(backup.step, admin::BackupStep::BackedUp);
        QString idInBackup;
        {
            // A separate connection edits the backup, so the live file stays as it was, and it is
            // closed before the restore reads that file.
            data::MainDb other;
            ASSERT_TRUE(other.open(backup.file));
            for (const QString& sql : c.onBackup)
                ASSERT_TRUE(other.execute(sql)) << sql.toStdString();
            // Only compared in the case where he is found again, so it does not matter what this
            // returns when the backup has no 王五.
            idInBackup = scalar(other, u"select ID from 用户管理 where 名称='王五'"_qs);
            other.close();
        }

        // The file name is queued before 恢复 is clicked, so the file dialog that button opens picks
        // the edited backup.
        m_modal.onDialog([&](QDialog* d) {
            m_dialogs.setNextFileName(backup.file);
            drive::click(d, u"恢复按钮"_qs);
            drive::click(d, u"确定按钮"_qs);
            return d->result();
        });
        // The login handler is only queued when a login is expected, and it records whether the
        // main window was hidden while the login was asked.
        bool mainHiddenAtLogin = false;
        if (c.asksForLogin) {
            m_modal.onDialog([&](QDialog* d) {
                mainHiddenAtLogin = !main()->isVisible();
                auto* login = qobject_cast<app::LoginDialog*>(d);
                EXPECT_NE(login, nullptr);
                if (login)
                    typeLogin(login, u"管理员"_qs);
                return d->result();
            });
        }
        m_messages.clear();
        // Windows opened before the restore are counted here, so the comparison below sees only
        // those that 恢复 opened.
        const qsizetype openedBefore = m_modal.openedNames().size();
        main()->run(u"恢复"_qs);
        EXPECT_EQ(m_messages.shown().value(0).text, u"恢复数据库成功。");
        EXPECT_EQ(m_modal.pendingHandlers(), 0);

        const QStringList expected = c.asksForLogin ? QStringList{u"数据库恢复"_qs, u"LoginDialog"_qs, u"ReminderPanel"_qs}
                                                    : QStringList{u"数据库恢复"_qs};
        EXPECT_EQ(m_modal.openedNames().mid(openedBefore), expected);
        EXPECT_TRUE(main()->isVisible());
        const data::AppSession& session = data::appSession();
        if (c.asksForLogin) {
            EXPECT_TRUE(mainHiddenAtLogin);
            EXPECT_EQ(session.userName, u"管理员");
            EXPECT_EQ(main()->statusText(0), u"登录用户：管理员");
        } else {
            EXPECT_EQ(session.userName, u"王五");
            // The session's ID has to match 王五's row in the backup, not the 002 row he logged in
            // with, which shows he was found by name.
            EXPECT_EQ(QString::number(session.userId), idInBackup);
            EXPECT_EQ(session.rights, kAll);
        }
    }
}

}  // namespace
