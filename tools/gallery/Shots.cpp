#include "Gallery.h"

#include "admin/BackupDialog.h"
#include "admin/SystemSettingsDialog.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramLogDialog.h"
#include "attendance/AddAttendanceEmployeesDialog.h"
#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceItemsDialog.h"
#include "attendance/AttendanceQueryDialog.h"
#include "attendance/AttendanceRegister.h"
#include "attendance/AttendanceSummaryDialog.h"
#include "attendance/AttendanceYearReportDialog.h"
#include "app/Shell.h"
#include "data/AppSession.h"
#include "data/MainDb.h"
#include "employees/ContractsDialog.h"
#include "employees/DepartureSlip.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeListPage.h"
#include "employees/SubRecordDialog.h"
#include "payroll/DepartmentMonthlyReportDialog.h"
#include "payroll/DepartmentYearlyReportDialog.h"
#include "payroll/EmployeeSelectionDialog.h"
#include "payroll/EmployeeYearlyReportDialog.h"
#include "payroll/PaySheet.h"
#include "payroll/PaySheetSettingsDialog.h"
#include "payroll/PayrollHubDialog.h"
#include "payroll/PayrollRun.h"
#include "payroll/SalaryBaseDialog.h"
#include "payroll/SalaryCardDialog.h"
#include "payroll/SalaryEntryDialog.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalaryQueryDialog.h"
#include "payroll/SalarySlots.h"
#include "payroll/TaxCalculatorDialog.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace gallery {
namespace {

// A drawn head-and-shoulders picture standing in for an employee's photo.
QByteArray portrait()
{
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(214, 228, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 62, 96));
    painter.drawEllipse(QRectF(30, 190, 180, 180));
    painter.setBrush(QColor(240, 204, 170));
    painter.drawEllipse(QRectF(75, 60, 90, 110));
    painter.setBrush(QColor(30, 30, 30));
    painter.drawChord(QRectF(70, 50, 100, 80), 0, 180 * 16);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The first employee of the register in the editor, being edited, with a photo.
Picture employeeEditor(GalleryContext& c)
{
    app::MainWindow& main = c.mainWindow();
    data::RecordSet rs = data::mainDb().query(u"select ID,编号 from 员工列表 order by ID"_qs);
    rs.first();
    const qint64 id = rs.field(1).toInt();
    const QString number = rs.field(2).toText();
    rs.close();
    std::unique_ptr<employees::EmployeeEditorDialog> editor(employees::EmployeeEditorDialog::forEditing(id, number, &main));
    editor->edit();
    if (auto* photo = editor->findChild<ui::PictureBox*>(u"照片"_qs))
        photo->setBytes(portrait());
    Picture shot = c.picture(editor.get());
    shot.caption = u"员工编辑"_qs;
    return shot;
}

// The record window of family members for the first employee who has some.
Picture subRecordWindow(GalleryContext& c)
{
    app::MainWindow& main = c.mainWindow();
    data::RecordSet rs = data::mainDb().query(
        u"select ID,编号 from 员工列表 where 编号 in (select 员工编号 from 家庭成员) order by ID"_qs);
    rs.first();
    const qint64 id = rs.field(1).toInt();
    const QString number = rs.field(2).toText();
    rs.close();
    employees::SubRecordDialog window(1, number, id, &main);
    window.chooseRow(1);
    Picture shot = c.picture(&window);
    shot.caption = u"家庭成员"_qs;
    return shot;
}

// The form of the selected employee, filled as a departure or a reinstatement fills it.
Picture slipPreview(GalleryContext& c, bool reinstatement)
{
    app::MainWindow& main = c.mainWindow();
    const employees::ListedEmployee e = c.shell().listPage()->currentEmployee();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_qs);
    employees::DepartureSlip slip;
    slip.reinstatement = reinstatement;
    slip.number = e.number;
    slip.name = e.name;
    slip.category = e.category;
    slip.post = e.post;
    slip.department = e.department();
    slip.leaveDate = today;
    slip.payStopDate = today;
    slip.newPost = e.post;
    slip.newDepartment = e.department();
    slip.reinstatementDate = today;
    slip.reason = reinstatement ? u"停薪留职期满，回原岗位工作"_qs : u"另谋高就"_qs;
    slip.operatorName = data::appSession().userName;
    slip.today = QDate::currentDate();
    return c.preview([&] { employees::printDepartureSlip(slip, c.root(), &main); });
}

// The contract window with every employed employee listed and the first one chosen.
Picture contractsWindow(GalleryContext& c)
{
    employees::ContractsDialog window(&c.mainWindow());
    window.showAll();
    // Chosen once the window has its size, so that the list need not scroll to show the cell.
    window.show();
    QCoreApplication::processEvents();
    window.grid()->setCurrentCell(1, 2);
    Picture shot = c.picture(&window);
    shot.caption = u"合同管理"_qs;
    return shot;
}

// One tab of 工资基础维护; the fixed amounts of every department.
Picture salaryBaseTab(GalleryContext& c, int tab)
{
    payroll::SalaryBaseDialog window(&c.mainWindow());
    window.showDepartment(u"0"_qs);
    auto* tabs = window.findChild<QTabWidget*>(u"选择夹"_qs);
    tabs->setCurrentIndex(tab);
    window.show();
    QCoreApplication::processEvents();
    Picture shot = c.picture(&window);
    shot.caption = window.windowTitle() + u" - "_qs + tabs->tabText(tab);
    return shot;
}

// The months of this year up to this one, generated from the demo register when the database has
// none yet (the salary templates that are all zero, as a new database has them, given some amounts
// first, and some months given a bonus), so that the windows and reports have something to show.
int payrollYear()
{
    const QDate today = QDate::currentDate();
    data::MainDb& db = data::mainDb();
    data::RecordSet count = db.query(u"select count(*) from 员工工资"_qs);
    count.first();
    const bool empty = count.field(1).toInt() == 0;
    count.close();
    if (!empty)
        return today.year();
    db.execute(u"update 工资模板 set a02=800+ID*100,a06=300,a07=150,a08=100,a09=200"
               " where a02=0 and a06=0 and a07=0 and a08=0 and a09=0"_qs);
    for (int month = 1; month <= today.month(); ++month) {
        const QDate first(today.year(), month, 1);
        payroll::generatePayroll(first, [](const QDate&) { return false; });
        db.execute(u"update 员工工资 set a10=300.25 where (ID+"_qs + QString::number(month) + u") Mod 4=0 and 月份=#"_qs
                   + payroll::payrollMonthKey(first) + u"#"_qs);
        payroll::calculatePayroll(first);
    }
    return today.year();
}

// This month of 员工工资, generated with the year.
QDate salaryMonth()
{
    return QDate(payrollYear(), QDate::currentDate().month(), 1);
}

// 工资录入 showing the rows of the first top-level department that has any.
std::unique_ptr<payroll::SalaryEntryDialog> salaryEntryWindow(GalleryContext& c)
{
    auto window = std::make_unique<payroll::SalaryEntryDialog>(salaryMonth(), &c.mainWindow());
    QTreeWidget* tree = window->tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        tree->setCurrentItem(root->child(i));
        window->showDepartment(root->child(i));
        if (window->grid()->rowCount() > payroll::kSalaryHeaderRows + 1)
            break;
    }
    window->show();
    QCoreApplication::processEvents();
    window->grid()->setCurrentCell(payroll::kSalaryHeaderRows, payroll::slotColumn(10));
    return window;
}

// The payroll hub over the generated month.
Picture payrollHub(GalleryContext& c)
{
    payroll::PayrollHubDialog window(&c.mainWindow());
    window.setMonth(salaryMonth());
    window.refresh();
    return c.picture(&window);
}

// The selection window with the first top-level department listed and its employees ticked.
void chooseFirstDepartment(payroll::EmployeeSelectionDialog& window)
{
    auto* tree = window.findChild<QTreeWidget*>(u"部门树"_qs);
    QTreeWidgetItem* root = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    QTreeWidgetItem* department = root && root->childCount() > 0 ? root->child(0) : root;
    if (department) {
        tree->setCurrentItem(department);
        window.showDepartment(department);
    }
    window.tickAll(true);
}

// A generated month in the hub's grid, printed as the pay sheet or the pay slips with the default
// settings (the scaling notice is left out: the preview is what is pictured).
Picture payPreview(GalleryContext& c, bool slips)
{
    const QDate month = salaryMonth();
    ui::Grid grid;
    payroll::buildSalaryGridHeader(grid);
    payroll::loadMonthlySalaryGrid(grid, month);
    const payroll::PaySheetSettings settings = payroll::readPaySheetSettings();
    std::unique_ptr<print::Sheet> sheet = slips ? payroll::buildPaySlips(grid, settings, c.root())
                                                : payroll::buildPaySheet(grid, month, settings, c.root());
    return c.preview([&] { print::showPreview(*sheet, &c.mainWindow(), slips ? u"打印工资条"_qs : sheet->documentTitle()); });
}

// The attendance register over an initialised month of the demo organisation, with some days typed.
Picture attendanceRegister(GalleryContext& c)
{
    const QDate month(2026, 11, 1);
    attendance::initialiseMonth(month, 4);
    if (auto rows = attendance::loadRegister(month)) {
        for (int i = 0; i < rows->size() && i < 12; i += 3) {
            attendance::RegisterRow row = rows->at(i);
            row.items[size_t(1 + i % 4)] = 1 + (i % 2) * 0.5;
            row.items[8] = i % 5 == 0 ? 1 : 0;
            attendance::storeRowEdit(month, row);
        }
    }
    attendance::AttendanceDialog window(&c.mainWindow());
    window.setMonth(month);
    window.refresh();
    return c.picture(&window);
}

// September and October 2026 of the register, with some days typed, for its summary and report.
void attendanceAutumn()
{
    for (const QDate month : {QDate(2026, 9, 1), QDate(2026, 10, 1)}) {
        attendance::initialiseMonth(month, 2);
        const auto rows = attendance::loadRegister(month);
        if (!rows)
            continue;
        for (int i = 0; i < rows->size() && i < 20; i += 2) {
            attendance::RegisterRow row = rows->at(i);
            row.items[size_t(1 + (i + month.month()) % 4)] = 1 + (i % 3) * 0.5;
            row.items[2] += i % 4 == 0 ? 1 : 0;
            attendance::storeRowEdit(month, row);
        }
    }
}

Picture attendanceSummary(GalleryContext& c)
{
    attendanceAutumn();
    attendance::AttendanceSummaryDialog window(QDate(2026, 10, 1), &c.mainWindow());
    window.setRange(QDate(2026, 9, 1), QDate(2026, 10, 1));
    window.summarise();
    return c.picture(&window);
}

Picture attendanceYearReport(GalleryContext& c)
{
    attendanceAutumn();
    attendance::AttendanceYearReportDialog window(QDate(2026, 10, 1), &c.mainWindow());
    window.show();
    window.employeeGrid().setCurrentCell(1, 2);
    return c.picture(&window);
}

Picture systemSettingsTab(GalleryContext& c, int tab)
{
    admin::SystemSettingsDialog window(&c.mainWindow());
    window.tabs()->setCurrentIndex(tab);
    window.show();
    QCoreApplication::processEvents();
    Picture shot = c.picture(&window);
    shot.caption = window.windowTitle() + u" - "_qs + window.tabs()->tabText(tab);
    return shot;
}

template <typename Window>
Picture attendanceWindow(GalleryContext& c)
{
    Window window(&c.mainWindow());
    window.show();
    return c.picture(&window);
}

}  // namespace

const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list = {
        {u"登录"_qs, [](GalleryContext& c) { return c.picture(&c.loginWindow()); }},
        {{}, [](GalleryContext& c) {
             app::MainWindow& main = c.mainWindow();
             main.showListPage();
             return c.picture(&main);
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"关于系统"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"程序日志"_qs); }); }},
        {u"打印预览 - 程序日志"_qs, [](GalleryContext& c) {
             app::ProgramLogDialog log(c.root(), &c.mainWindow());
             return c.preview([&] { log.printLog(); });
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门合并"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"基本设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工编号设置"_qs); }); }},
        {u"员工编辑"_qs, employeeEditor},
        {u"家庭成员"_qs, subRecordWindow},
        {u"打印预览 - 员工卡"_qs, [](GalleryContext& c) {
             return c.preview([&] {
                 employees::printEmployeeCards(&c.mainWindow(), u"where ID in (select min(ID) from 员工列表)"_qs, c.root());
             });
         }},
        {u"打印预览 - 员工卡片"_qs, [](GalleryContext& c) {
             return c.preview([&] {
                 employees::printEmployeeReport(&c.mainWindow(), u"where ID in (select min(ID) from 员工列表)"_qs, c.root());
             });
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调职"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调岗"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工离职"_qs); }); }},
        {{}, [](GalleryContext& c) {
             // A departed employee of the whole list.
             app::MainWindow& main = c.mainWindow();
             c.shell().listPage()->loadAll();
             ui::Grid* grid = main.employeeGrid();
             for (int row = 1; row < grid->rowCount(); ++row) {
                 if (grid->text(row, 1) == u"离职") {
                     grid->setCurrentCell(row, 1);
                     break;
                 }
             }
             return c.modal([&] { main.run(u"员工复职"_qs); });
         }},
        {u"打印预览 - 离职单"_qs, [](GalleryContext& c) { return slipPreview(c, false); }},
        {u"打印预览 - 复职单"_qs, [](GalleryContext& c) { return slipPreview(c, true); }},
        {u"合同管理"_qs, contractsWindow},
        {u"工资基础维护 - 工资项目设置"_qs, [](GalleryContext& c) { return salaryBaseTab(c, 0); }},
        {u"工资基础维护 - 个人固定项目"_qs, [](GalleryContext& c) { return salaryBaseTab(c, 1); }},
        {u"工资基础维护 - 工资模板项目"_qs, [](GalleryContext& c) { return salaryBaseTab(c, 2); }},
        {u"工资基础维护 - 工资计算项目"_qs, [](GalleryContext& c) { return salaryBaseTab(c, 3); }},
        {u"工资管理"_qs, payrollHub},
        {u"考勤管理"_qs, attendanceRegister},
        {u"增加考勤员工"_qs, [](GalleryContext& c) {
             attendance::AddAttendanceEmployeesDialog window(QDate(2026, 11, 1), &c.mainWindow());
             window.show();
             return c.picture(&window);
         }},
        {u"考勤基础维护"_qs, attendanceWindow<attendance::AttendanceItemsDialog>},
        {u"自动计算公式设置"_qs, attendanceWindow<attendance::AttendanceFormulaDialog>},
        {u"员工考勤查询"_qs, attendanceWindow<attendance::AttendanceQueryDialog>},
        {u"考勤汇总"_qs, attendanceSummary},
        {u"员工考勤年报"_qs, attendanceYearReport},
        {u"个人所得税计算器"_qs, [](GalleryContext& c) {
             payroll::TaxCalculatorDialog window(&c.mainWindow());
             window.findChild<QLineEdit*>(u"收入框"_qs)->setText(u"5000"_qs);
             window.show();
             return c.picture(&window);
         }},
        {u"工资录入"_qs, [](GalleryContext& c) {
             auto window = salaryEntryWindow(c);
             Picture shot = c.picture(window.get());
             shot.caption = window->windowTitle();
             return shot;
         }},
        {u"卡片式录入"_qs, [](GalleryContext& c) {
             auto window = salaryEntryWindow(c);
             ui::Grid* grid = window->grid();
             const int rows = grid->rowCount() - payroll::kSalaryHeaderRows - 1;
             payroll::SalaryCardDialog card(grid, window->month(), payroll::kSalaryHeaderRows + std::min(rows - 1, 1),
                                            rows, window.get());
             return c.picture(&card);
         }},
        {u"部门工资按月统计 - 部门月报"_qs, [](GalleryContext& c) {
             const int year = payrollYear();
             payroll::DepartmentMonthlyReportDialog window(QDate(year, QDate::currentDate().month(), 1), &c.mainWindow());
             window.compute();
             return c.picture(&window);
         }},
        {u"部门工资按月统计 - 部门年报"_qs, [](GalleryContext& c) {
             payroll::DepartmentYearlyReportDialog window(payrollYear(), &c.mainWindow());
             return c.picture(&window);
         }},
        {u"部门工资按月统计 - 员工年报"_qs, [](GalleryContext& c) {
             const int year = payrollYear();
             payroll::EmployeeYearlyReportDialog window(&c.mainWindow());
             payroll::EmployeeSelectionDialog selection(payroll::EmployeeSelectionDialog::Mode::SalaryYearlyReport, year,
                                                        &window);
             chooseFirstDepartment(selection);
             selection.confirm();
             window.showReport(selection.report());
             return c.picture(&window);
         }},
        {u"工资管理 - 员工查询"_qs, [](GalleryContext& c) {
             // The hub's query window has no caption of its own.
             payroll::SalaryQueryDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
        {u"考勤年报员工选择"_qs, [](GalleryContext& c) {
             payroll::EmployeeSelectionDialog window(payroll::EmployeeSelectionDialog::Mode::AbsenceYearlyReport,
                                                     payrollYear(), &c.mainWindow());
             chooseFirstDepartment(window);
             return c.picture(&window);
         }},
        {u"工资统计员工选择"_qs, [](GalleryContext& c) {
             payroll::EmployeeSelectionDialog window(payroll::EmployeeSelectionDialog::Mode::SalaryYearlyReport,
                                                     payrollYear(), &c.mainWindow());
             chooseFirstDepartment(window);
             return c.picture(&window);
         }},
        {u"工资单打印设置"_qs, [](GalleryContext& c) {
             payroll::PaySheetSettingsDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
        {u"系统设置 - 单位信息"_qs, [](GalleryContext& c) { return systemSettingsTab(c, 0); }},
        {u"系统设置 - 列表视图"_qs, [](GalleryContext& c) { return systemSettingsTab(c, 1); }},
        {u"系统设置 - 数据选项"_qs, [](GalleryContext& c) { return systemSettingsTab(c, 2); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"数据库工具"_qs); }); }},
        {u"数据备份"_qs, [](GalleryContext& c) {
             // The backup window has no caption of its own.
             admin::BackupDialog window(c.root(), &c.mainWindow());
             window.show();
             Picture shot = c.picture(&window);
             shot.caption = u"数据备份"_qs;
             return shot;
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"恢复"_qs); }); }},
        {u"打印预览 - 工资单"_qs, [](GalleryContext& c) { return payPreview(c, false); }},
        {u"打印预览 - 工资条"_qs, [](GalleryContext& c) { return payPreview(c, true); }},
    };
    return list;
}

}  // namespace gallery
