#include "app/Shell.h"

#include "admin/DatabaseTools.h"
#include "admin/SystemSettings.h"
#include "app/LoginDialog.h"
#include "app/MainCommandHost.h"
#include "app/MainWindow.h"
#include "app/SessionStore.h"
#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/Maintenance.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeListPage.h"
#include "platform/print/Preview.h"
#include "ui/Dialogs.h"
#include "ui/GridHelpers.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/ReportDataSource.h"

#include <QApplication>
#include <QDate>
#include <QDir>

#include <utility>

namespace app {
namespace {

using ui::Messages;

const QString kTitle = u"朔岚人事管理系统"_qs;

QString weekdayName(const QDate& date)
{
    static const char16_t* names[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

}  // namespace

Shell::Shell(const data::ProgramDirectory& home, QObject* parent) : QObject(parent), m_home(home) {}

MainWindow* Shell::mainWindow()
{
    buildMainWindow();
    return m_main.get();
}

employees::EmployeeListPage* Shell::listPage()
{
    buildMainWindow();
    return m_commands ? &m_commands->listPage() : nullptr;
}

Shell::~Shell()
{
    delete m_login;
    // A shell refused the program directory never had the session nor set the reporter.
    if (!m_lock || m_lock->state() == data::ProgramLock::State::Held) {
        data::setFailureReporter({});
        closeSession();
    }
}

bool Shell::start()
{
    // One program per program directory: a second one would have the database replaced under it.
    m_lock = std::make_unique<data::ProgramLock>(m_home);
    if (m_lock->state() == data::ProgramLock::State::InUse) {
        Messages::hint(nullptr, u"本系统已经在使用这个程序目录，不能重复启动。"_qs);
        // The session and the windows are the other program's business: nothing to close.
        m_ended = true;
        Q_EMIT finished(0);
        return false;
    }
    if (!openSession(m_home, *m_lock)) {
        failDatabase();
        return false;
    }
    data::appSession() = data::AppSession{};
    data::WorkstationSettings::setCurrentPath(m_home.settingsPath());
    // The data layer's own reports (a log entry not written, a running code not read) come up
    // over the window in front: a failed statement with the error icon, a notice without one.
    data::setFailureReporter([this](const QString& text, const QString& title) {
        QWidget* front = QApplication::activeModalWidget();
        QWidget* over = front ? front : m_main.get();
        if (title == u"失败")
            Messages::error(over, text, title);
        else
            Messages::plain(over, text, title);
    });
    ui::ReportDataSource::install();
    print::setPdfFileChooser([](QWidget* parent) {
        return ui::Dialogs::saveFile(parent, u"导出PDF"_qs, u"PDF文件|*.pdf"_qs);
    });
    m_login = createLogin();
    // The main window takes longer to build than the login window; it is built while the user
    // types, so the login window comes up at once.
    connect(m_login, &LoginDialog::firstPainted, this, [this] {
        if (!m_ended)
            buildMainWindow();
    });
    ui::setUpKeyboard(m_login);
    m_login->show();
    return true;
}

void Shell::buildMainWindow()
{
    if (m_main)
        return;
    m_main = std::make_unique<MainWindow>(m_home.root());
    ui::applyGridColours(*m_main->employeeGrid());
    m_commands = std::make_unique<MainCommandHost>(*m_main);
    m_commands->setDatabaseLostHandler([this] { failDatabase(); });
    // The command that replaced the file ends first (its message shown, its window closed).
    m_commands->setDatabaseReplacedHandler([this] { m_userToFindAgain = true; });
    connect(m_main.get(), &MainWindow::commandEnded, this, [this] {
        if (std::exchange(m_userToFindAgain, false))
            findUserAgain();
    });
    installSubsystemCommands(*m_commands);
    m_main->setHandler(u"暂时离开"_qs, [this] { lock(); });
    m_main->setHandler(u"退出"_qs, [this] { exitFromMenu(); });
    connect(m_main.get(), &MainWindow::closeRequested, this, &Shell::closeFromWindow);
}

LoginDialog* Shell::createLogin()
{
    auto* login = new LoginDialog;
    connect(login, &LoginDialog::confirmRequested, this, &Shell::confirmLogin);
    connect(login, &LoginDialog::cancelRequested, this, &Shell::cancelLogin);
    login->loadUsers();
    return login;
}

void Shell::confirmLogin()
{
    const QString name = m_login->userName();
    const std::optional<LoginUser> user = checkLogin(name, m_login->password());
    if (!user) {
        Messages::information(m_login, u"你输入的密码不对,请重新输入。"_qs, u"密码提示"_qs);
        return;
    }
    data::AppSession& session = data::appSession();
    session.userName = name;
    session.userId = user->id;
    session.rights = user->rights;
    data::logAction(u"登录系统！"_qs);
    loggedIn();
}

void Shell::loggedIn()
{
    buildMainWindow();
    LoginDialog* login = m_login;
    login->setProperty("closing", true);
    login->accept();
    // The list is read once the user is known, so the login window comes up at once whatever the
    // size of the register; a later login after 暂时离开 finds it as it was left.
    if (!m_listLoaded) {
        m_commands->listPage().setUp();
        m_listLoaded = true;
    }
    m_main->showMaximized();
    m_main->applyRights(data::appSession().rights);
    refreshStatusBar();
    setMainTitle();
    // The reminder panel after every login, as the main window's 事件提醒 opens it; then the login
    // window goes.
    m_main->openReminders();
    login->deleteLater();
    m_login = nullptr;
}

void Shell::findUserAgain()
{
    if (m_ended)
        return;
    data::AppSession& session = data::appSession();
    const std::optional<LoginUser> user = userNamed(session.userName);
    if (user && user->rights == session.rights) {
        // The same name may sit on another row of the new file.
        session.userId = user->id;
        return;
    }
    lock();
}

void Shell::cancelLogin()
{
    data::logAction(u"取消登录系统！"_qs);
    if (m_login) {
        m_login->setProperty("closing", true);
        m_login->reject();
    }
    end(0);
}

void Shell::lock()
{
    m_main->hide();
    m_login = createLogin();
    ui::openModal(m_login);
}

void Shell::refreshStatusBar()
{
    data::appSession().unitName = unitName();
    const QDate today = data::today();
    m_main->setStatusTexts(u"登录用户："_qs + data::appSession().userName,
                           u"使用单位："_qs + data::appSession().unitName,
                           u"当前日期："_qs + data::standardDateText(today) + u"    "_qs + weekdayName(today));
}

void Shell::setMainTitle()
{
    m_main->setWindowTitle(kTitle + u" - "_qs + data::appSession().unitName);
}

bool Shell::confirmExit()
{
    return Messages::okCancel(m_main.get(), u"确认真的退出系统吗？"_qs, u"退出系统"_qs, Messages::Icon::Question);
}

void Shell::exitFromMenu()
{
    if (!confirmExit())
        return;
    data::logAction(u"退出系统！"_qs);
    autoMaintainOnExit();
    end(0);
}

void Shell::closeFromWindow()
{
    if (!confirmExit())
        return;
    autoMaintainOnExit();
    end(0);
}

void Shell::autoMaintainOnExit()
{
    const admin::MaintenanceSettings settings = admin::maintenanceSettings();
    bool compacted = false;
    if (settings.compactOnExit) {
        const data::ClosedWork work = data::withDatabaseClosed(
            [&](data::HeldDatabase& file) { compacted = file.compact() == data::CompactOk; });
        if (work == data::ClosedWork::ReopenFailed) {
            failDatabase();
            return;
        }
        if (work == data::ClosedWork::InUse)
            Messages::hint(m_main.get(), admin::databaseInUseText());
    }
    bool backedUp = false;
    if (settings.backupOnExit) {
        // An empty path would put the copy at the root of the file system; the backup folder is meant.
        const QString folder = admin::backupFolderIn(m_home, settings.backupFolder);
        backedUp = data::copyFile(m_home.databasePath(), QDir(folder).filePath(data::nowText() + u".mdb"_qs));
    }
    if (compacted && backedUp) {
        data::logAction(u"退出系统时，数据库自动压缩备份成功！"_qs);
        Messages::succeeded(m_main.get(), u"数据库自动压缩备份成功。"_qs);
    } else if (compacted) {
        data::logAction(u"退出系统时，数据库自动压缩成功！"_qs);
        Messages::succeeded(m_main.get(), u"数据库自动压缩成功。"_qs);
    } else if (backedUp) {
        data::logAction(u"退出系统时，数据库自动备份成功！"_qs);
        Messages::succeeded(m_main.get(), u"数据库自动备份成功。"_qs);
    }
}

void Shell::failDatabase()
{
    Messages::information(m_main.get(), u"连接数据库失败,请检查原因。"_qs, u"连接失败"_qs);
    end(0);
}

void Shell::end(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    closeSession();
    if (m_main) {
        m_main->setProperty("closing", true);
        m_main->close();
    }
    Q_EMIT finished(exitCode);
}

}  // namespace app
