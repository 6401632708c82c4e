#pragma once

// The whole program on a program directory in a temporary folder: the shell started on it, its
// login window driven as a user drives it, message boxes and modal windows scripted. Header-only,
// as only the tests of the shell link the application layer.

#include "Application.h"
#include "ScriptedUi.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { m_shell.reset(); }

    // Statements on the database file while the shell does not hold it; lays the directory out first.
    void onDatabase(const QStringList& statements)
    {
        ASSERT_TRUE(m_home.layOut());
        data::MainDb db;
        ASSERT_TRUE(db.open(m_home.databasePath()));
        for (const QString& sql : statements)
            ASSERT_TRUE(db.execute(sql)) << sql.toStdString() << ": " << db.lastError().toStdString();
    }
    // Starts the program; its login window is up afterwards.
    void startShell()
    {
        ASSERT_TRUE(m_home.layOut());
        m_shell = std::make_unique<app::Shell>(m_home);
        ASSERT_TRUE(m_shell->start());
    }
    // Chooses the user in the login window, types the password and confirms.
    static void typeLogin(app::LoginDialog* login, const QString& user, const QString& password = {})
    {
        auto* users = login->findChild<QComboBox*>(QStringLiteral("用户组合框"));
        auto* box = login->findChild<QLineEdit*>(QStringLiteral("密码编辑框"));
        ASSERT_TRUE(users && box);
        users->setCurrentIndex(users->findText(user));
        box->setText(password);
        login->findChild<QPushButton*>(QStringLiteral("确认按钮"))->click();
    }
    // Every login opens the reminder panel, which the default closes at once; it is forgotten, so a
    // test sees the windows it opens itself.
    void logIn(const QString& user, const QString& password = {})
    {
        typeLogin(m_shell->loginDialog(), user, password);
        m_modal.forget();
    }
    app::MainWindow* main() const { return m_shell->mainWindow(); }

    QTemporaryDir m_dir;
    data::ProgramDirectory m_home{m_dir.path()};
    ScriptedMessages m_messages;
    ScriptedModal m_modal;
    std::unique_ptr<app::Shell> m_shell;
};

}  // namespace testsupport
