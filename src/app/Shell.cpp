#include "app/Shell.h"

#include "app/AboutDialog.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramLogDialog.h"
#include "data/AppSession.h"
#include "employees/ChangeRegisterDialog.h"
#include "employees/ContractsDialog.h"
#include "employees/DepartureDialog.h"
#include "employees/EmployeeDeletion.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListExport.h"
#include "employees/EmployeeListPage.h"
#include "organization/BasicSettingsDialog.h"
#include "organization/DepartmentMergeDialog.h"
#include "organization/DepartmentSettingsDialog.h"
#include "organization/NumberingDialog.h"
#include "data/DataHelpers.h"
#include "data/Maintenance.h"
#include "data/MainDb.h"
#include "data/Passwords.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "platform/desktop/Desktop.h"
#include "platform/print/Preview.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/ReportDataSource.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QDate>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <optional>

namespace app {
namespace {

using ui::Messages;

const QString kTitle = u"朔岚人事管理系统"_qs;

QString weekdayName(const QDate& date)
{
    static const char16_t* names[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

void logNow(const QString& text)
{
    data::writeLog(data::nowText(), text);
}

}  // namespace

Shell::Shell(const data::ProgramDirectory& home, QObject* parent) : QObject(parent), m_home(home) {}

Shell::~Shell()
{
    data::setFailureReporter({});
    delete m_login;
    data::mainDb().close();
}

bool Shell::start()
{
    data::MainDb& db = data::mainDb();
    QString error;
    if (!m_home.layOut(&error) || !db.open(m_home.databasePath())) {
        failDatabase();
        return false;
    }
    db.setDiagnosticLog(m_home.diagnosticLogPath());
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
    m_main = std::make_unique<MainWindow>(m_home.root());
    ui::applyGridColours(*m_main->employeeGrid());
    setUpListPage();
    wireCommands();
    connect(m_main.get(), &MainWindow::closeRequested, this, &Shell::closeFromWindow);
    m_login = createLogin();
    m_login->show();
    return true;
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
    data::RecordSet rs = data::mainDb().query(u"select 名称,密码,权限 from 用户管理 where 名称=" + data::sqlQuote(name));
    rs.first();
    const bool found = !rs.atEnd();
    const QString stored = rs.field(2).toText();
    const QString rights = rs.field(3).toText();
    rs.close();
    if (!found || !data::passwordMatches(stored, m_login->password())) {
        Messages::information(m_login, u"你输入的密码不对,请重新输入。"_qs, u"密码提示"_qs);
        return;
    }
    // An old plain-text password is replaced by its hash at its first successful use.
    if (!data::isPasswordHash(stored)) {
        data::mainDb().execute(u"update 用户管理 set 密码=" + data::sqlQuote(data::hashPassword(m_login->password()))
                               + u" where 名称=" + data::sqlQuote(name));
    }
    data::AppSession& session = data::appSession();
    session.userName = name;
    session.rights = rights;
    logNow(session.userName + u"登录系统！");
    loggedIn();
}

void Shell::loggedIn()
{
    LoginDialog* login = m_login;
    login->setProperty("closing", true);
    login->accept();
    m_main->showMaximized();
    m_main->applyRights(data::appSession().rights);
    refreshStatusBar();
    setMainTitle();
    // The reminder panel opens here once it exists; then the login window goes.
    m_main->run(u"事件提醒"_qs);
    login->deleteLater();
    m_login = nullptr;
}

void Shell::cancelLogin()
{
    logNow(data::appSession().userName + u"取消登录系统！");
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
    data::RecordSet rs = data::mainDb().query(u"select 单位名称 from 系统设置"_qs);
    rs.first();
    data::appSession().unitName = rs.field(1).toText();
    rs.close();
    const QDate today = QDate::currentDate();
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
    logNow(data::appSession().userName + u"退出系统！");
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
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(u"select 是否自动压缩,是否自动备份,默认备份路径 from 系统设置"_qs);
    rs.first();
    const bool compact = rs.field(1).toBool();
    const bool backup = rs.field(2).toBool();
    QString folder = rs.field(3).toText().trimmed();
    rs.close();

    bool compacted = false;
    if (compact) {
        db.closeAllRecordSets();
        db.close();
        compacted = data::compactDatabase(m_home.databasePath()) == data::CompactOk;
        if (!db.open(m_home.databasePath())) {
            failDatabase();
            return;
        }
        db.setDiagnosticLog(m_home.diagnosticLogPath());
    }
    bool backedUp = false;
    if (backup) {
        // An empty path would put the copy at the root of the file system; the backup folder is meant.
        if (folder.isEmpty())
            folder = m_home.path(u"databak"_qs);
        backedUp = data::copyFile(m_home.databasePath(), QDir(folder).filePath(data::nowText() + u".mdb"_qs));
    }
    const QString user = data::appSession().userName;
    if (compacted && backedUp) {
        logNow(user + u"退出系统时，数据库自动压缩备份成功！");
        Messages::succeeded(m_main.get(), u"数据库自动压缩备份成功。"_qs);
    } else if (compacted) {
        logNow(user + u"退出系统时，数据库自动压缩成功！");
        Messages::succeeded(m_main.get(), u"数据库自动压缩成功。"_qs);
    } else if (backedUp) {
        logNow(user + u"退出系统时，数据库自动备份成功！");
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
    data::MainDb& db = data::mainDb();
    db.closeAllRecordSets();
    db.close();
    if (m_main) {
        m_main->setProperty("closing", true);
        m_main->close();
    }
    Q_EMIT finished(exitCode);
}

void Shell::openManual()
{
    // Our manual ships inside the program and is laid out beside the database when first asked for.
    const QString path = m_home.path(u"使用手册.html"_qs);
    if (!QFile::exists(path))
        QFile::copy(u":/manual/使用手册.html"_qs, path);
    desktop::openWithDefaultProgram(path);
}

void Shell::setUpListPage()
{
    MainWindow* w = m_main.get();
    employees::EmployeeListPage::Widgets parts;
    parts.grid = w->employeeGrid();
    parts.detail = w->detailText();
    parts.detailTabs = w->detailTabs();
    parts.headCount = w->headCountLabel();
    parts.categoryTree = w->categoryTree();
    parts.departmentTree = w->departmentTree();
    parts.statusFilter = w->statusFilter();
    parts.categorySearch = w->searchBox(0);
    parts.categorySearchButton = w->searchButton(0);
    parts.departmentSearch = w->searchBox(1);
    parts.departmentSearchButton = w->searchButton(1);
    parts.showListPage = [w] { w->showListPage(); };
    parts.updateStatusMenus = [w](const QString& status) { w->updateStatusMenus(status); };
    parts.popupMenu = [w](const QPoint& at) { w->popUpOperationsMenu(at, data::appSession().rights); };
    parts.editEmployee = [w] { w->run(u"修改员工"_qs); };
    m_list = new employees::EmployeeListPage(parts, this);
    m_list->setUp();

    w->setHandler(u"部门设置"_qs, [w] {
        organization::DepartmentSettingsDialog dialog(w->departmentTree(), w);
        ui::openModal(&dialog);
    });
    w->setHandler(u"部门合并"_qs, [w] {
        organization::DepartmentMergeDialog dialog(w->departmentTree(), w);
        ui::openModal(&dialog);
    });
    w->setHandler(u"基本设置"_qs, [this, w] {
        organization::BasicSettingsDialog dialog(w);
        ui::openModal(&dialog);
        m_list->buildCategoryTree();
    });
    w->setHandler(u"员工编号设置"_qs, [w] {
        organization::NumberingDialog dialog(w);
        ui::openModal(&dialog);
    });
    w->setHandler(u"添加员工"_qs, [w] {
        std::unique_ptr<employees::EmployeeEditorDialog> editor(employees::EmployeeEditorDialog::forAdding(w));
        ui::openModal(editor.get());
    });
    w->setHandler(u"修改员工"_qs, [this, w] {
        const qint64 id = m_list->currentId();
        if (id <= 0) {
            Messages::hint(w, u"请选择要进行修改的员工。"_qs);
            return;
        }
        std::unique_ptr<employees::EmployeeEditorDialog> editor(
            employees::EmployeeEditorDialog::forEditing(id, m_list->currentNumber(), w));
        ui::openModal(editor.get());
    });
    w->setHandler(u"删除员工"_qs, [this, w] {
        if (const auto employee = selectedEmployee(u"请选择要删除的员工。"_qs))
            employees::confirmAndDeleteEmployee(w, *employee);
    });
    const QString root = m_home.root();
    const auto status = [w](const QString& text) { w->statusBar()->showMessage(text); };
    w->setHandler(u"易表打印"_qs, [w, root, status] {
        employees::printEmployeeCards(w, employees::currentListCondition(), root, status);
    });
    w->setHandler(u"GRID表打印"_qs,
                  [w, root] { employees::printEmployeeReport(w, employees::currentListCondition(), root); });
    employees::EmployeeEditorDialog::Actions editorActions;
    editorActions.printCard = [root](employees::EmployeeEditorDialog& editor) {
        employees::printEmployeeCards(&editor, u"where ID=" + QString::number(editor.currentId()), root);
    };
    employees::EmployeeEditorDialog::setActions(editorActions);
    w->setHandler(u"全部员工"_qs, [this] { m_list->loadAll(); });
    w->setHandler(u"在职员工"_qs, [this] { m_list->loadStatus(u"在职"_qs); });
    w->setHandler(u"离职员工"_qs, [this] { m_list->loadStatus(u"离职"_qs); });
    w->setHandler(u"试用期职工"_qs, [this] { m_list->loadProbation(); });
    w->setHandler(u"本年度加入职工"_qs, [this] { m_list->loadJoinedThisYear(); });
    w->setHandler(u"本月加入职工"_qs, [this] { m_list->loadJoinedThisMonth(); });
    w->setHandler(u"取消排序"_qs, [this] { m_list->cancelSort(); });
    wirePositionChanges();
    wireExports();
}

std::optional<employees::ListedEmployee> Shell::selectedEmployee(const QString& noneText)
{
    // The list page comes forward with its first row selected; an empty list is refused with the
    // command's own text.
    MainWindow* w = m_main.get();
    if (!w->isListPageShown()) {
        w->showListPage();
        if (w->employeeGrid()->rowCount() > 1)
            w->employeeGrid()->setCurrentCell(1, 1);
    }
    if (w->employeeGrid()->rowCount() <= 1) {
        Messages::hint(w, noneText);
        return std::nullopt;
    }
    if (m_list->currentRow() < 1)
        w->employeeGrid()->setCurrentCell(1, 1);
    return m_list->currentEmployee();
}

void Shell::wirePositionChanges()
{
    MainWindow* w = m_main.get();
    auto selected = [this](const QString& noneText) { return selectedEmployee(noneText); };
    auto change = [w, selected](employees::PositionChangeKind kind, const QString& noneText) {
        if (auto employee = selected(noneText)) {
            employees::ChangeRegisterDialog dialog(kind, *employee, w);
            ui::openModal(&dialog);
        }
    };
    auto move = [this, w, selected](employees::DepartureDialog::Action action, const QString& noneText) {
        auto employee = selected(noneText);
        if (!employee)
            return;
        if (action == employees::DepartureDialog::Action::Reinstatement && employee->status == u"在职") {
            Messages::hint(w, u"该员工状态为在职，不需要进行复职操作。"_qs);
            return;
        }
        employees::DepartureDialog dialog(action, *employee, m_home.root(), w);
        ui::openModal(&dialog);
    };
    w->setHandler(u"员工调职"_qs,
                  [change] { change(employees::PositionChangeKind::Job, u"请选择要调整职务的员工。"_qs); });
    w->setHandler(u"员工调岗"_qs,
                  [change] { change(employees::PositionChangeKind::Post, u"请选择要调整岗位的员工。"_qs); });
    w->setHandler(u"员工离职"_qs,
                  [move] { move(employees::DepartureDialog::Action::Departure, u"请选择要离职的员工。"_qs); });
    w->setHandler(u"员工复职"_qs,
                  [move] { move(employees::DepartureDialog::Action::Reinstatement, u"请选择要复职的员工。"_qs); });
}

// The employee list's export, and the contract window with its own list export.
void Shell::wireExports()
{
    MainWindow* w = m_main.get();
    w->setHandler(u"导出员工资料"_qs, [this, w] {
        if (!w->isListPageShown()) {
            w->showListPage();
            m_list->loadWithStartupStatus();
        }
        if (employees::exportEmployeeList(w, *w->employeeGrid(), u"职员列表"_qs))
            logNow(data::appSession().userName + u"成功导出员工列表到EXCEL！");
    });
    w->setHandler(u"合同管理"_qs, [w] {
        employees::ContractsDialog contracts(w);
        ui::openModal(&contracts);
    });
}

void Shell::wireCommands()
{
    MainWindow* w = m_main.get();
    w->setHandler(u"暂时离开"_qs, [this] { lock(); });
    w->setHandler(u"退出"_qs, [this] { exitFromMenu(); });
    w->setHandler(u"关于系统"_qs, [w] {
        AboutDialog about(w);
        ui::openModal(&about);
    });
    w->setHandler(u"使用手册"_qs, [this] { openManual(); });
    w->setHandler(u"程序日志"_qs, [this, w] {
        ProgramLogDialog log(m_home.root(), w);
        ui::openModal(&log);
        logNow(data::appSession().userName + u"查看程序日志！");
    });
    // A missing editor or calculator is not reported.
    w->setHandler(u"记事本"_qs, [] { desktop::startFirstAvailable(desktop::textEditors()); });
    w->setHandler(u"计算器"_qs, [] { desktop::startFirstAvailable(desktop::calculators()); });
}

}  // namespace app
