#pragma once

#include "app/LoginDialog.h"
#include "data/ProgramDirectory.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace employees {
class EmployeeListPage;
}

namespace app {


class MainCommandHost;
class MainWindow;

// The program's life: start-up, login and the user session, locking, the exit paths with their
// automatic compaction and backup. The subsystems install the main window's other commands.
class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(const data::ProgramDirectory& home, QObject* parent = nullptr);
    ~Shell() override;

    // Claims the program directory, opens the database and shows the login window; the main window
    // is built hidden once the login window is on screen. False when the program ends at once
    // (another program runs on the directory, or the database could not be opened): finished()
    // has been emitted.
    bool start();

    // Built on first use, if the login window has not had it built yet.
    MainWindow* mainWindow();
    employees::EmployeeListPage* listPage();
    LoginDialog* loginDialog() const { return m_login; }
    const data::ProgramDirectory& home() const { return m_home; }

    void refreshStatusBar();
    void setMainTitle();
    // 暂时离开: hide the main window and ask for a login again, modal.
    void lock();
    // The menu's 退出.
    void exitFromMenu();
    // The main window's close box.
    void closeFromWindow();
    void autoMaintainOnExit();

Q_SIGNALS:
    // The program ends with this exit code.
    void finished(int exitCode);

private:
    void buildMainWindow();
    LoginDialog* createLogin();
    void confirmLogin();
    void cancelLogin();
    void loggedIn();
    // After a file replaced the database: the session's user is found again by name; when he is
    // gone or his rights changed, the login window comes up before anything else.
    void findUserAgain();
    bool confirmExit();
    void end(int exitCode);
    void failDatabase();

    data::ProgramDirectory m_home;
    // Held from the start to the end of the run (the object's life).
    std::unique_ptr<data::ProgramLock> m_lock;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<MainCommandHost> m_commands;
    QPointer<LoginDialog> m_login;
    bool m_ended = false;
    bool m_listLoaded = false;
    bool m_userToFindAgain = false;   // a command replaced the database; checked when it ends
};

}  // namespace app
