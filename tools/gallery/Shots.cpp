/*
 * Holds the gallery's ordered list of shots and the helpers behind them. A shot usually seeds the
 * demo database with what its window needs (payroll months, attendance and absence months, memos,
 * contacts, meetings, custom items, saved queries), builds or opens the window, sets a selection
 * or typed values, and hands it to picture, modal or preview, sometimes replacing the caption.
 * Order matters: the login shot comes first because mainWindow() logs in. The seeding helpers
 * payrollYear, absenceCategories, absenceNovember and absenceAutumn first check for their data, so
 * later shots reuse what earlier ones wrote.
 */
#include "Gallery.h"

#include "admin/BackupDialog.h"
#include "admin/SystemSettingsDialog.h"
#include "admin/UsersDialog.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramLogDialog.h"
#include "app/Shell.h"
#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceCategoriesDialog.h"
#include "attendance/AbsenceDialog.h"
#include "attendance/AbsenceList.h"
#include "attendance/AbsenceQueryDialog.h"
#include "attendance/AbsenceRegistrationDialog.h"
#include "attendance/AbsenceRegistrations.h"
#include "attendance/AbsenceStatisticsDialog.h"
#include "attendance/AbsenceSummary.h"
#include "attendance/AbsenceYearReportDialog.h"
#include "attendance/AddAttendanceEmployeesDialog.h"
#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceItemsDialog.h"
#include "attendance/AttendanceQueryDialog.h"
#include "attendance/AttendanceRegister.h"
#include "attendance/AttendanceSummaryDialog.h"
#include "attendance/AttendanceYearReportDialog.h"
#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "employees/ContractsDialog.h"
#include "employees/DepartureSlip.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeListPage.h"
#include "employees/EmployeeSelection.h"
#include "employees/EmployeeSelectionDialog.h"
#include "employees/PhotoBrowserWindow.h"
#include "employees/PhotoCards.h"
#include "employees/PictureViewerWindow.h"
#include "employees/SubRecordDialog.h"
#include "exchange/EmployeeImportDialog.h"
#include "exchange/FullExchange.h"
#include "exchange/FullExchangeWindow.h"
#include "office/AddressBookDialog.h"
#include "office/ContactEditorDialog.h"
#include "office/Contacts.h"
#include "office/MeetingRecordsDialog.h"
#include "office/MeetingSearchDialog.h"
#include "office/Meetings.h"
#include "office/Memos.h"
#include "office/MemosDialog.h"
#include "office/SendMailDialog.h"
#include "organization/CustomItems.h"
#include "organization/CustomItemsDialog.h"
#include "payroll/DepartmentMonthlyReportDialog.h"
#include "payroll/DepartmentYearlyReportDialog.h"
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
#include "platform/office/WorkbookWriter.h"
#include "platform/print/Sheet.h"
#include "queries/AgeRangeDialog.h"
#include "queries/ChartStatistics.h"
#include "queries/ChartStatisticsDialog.h"
#include "queries/CustomQueryDialog.h"
#include "queries/EmployeeListTarget.h"
#include "queries/ImportConditionsDialog.h"
#include "queries/ReminderPanel.h"
#include "queries/SavedConditions.h"
#include "queries/StartDateRangeDialog.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/PictureBox.h"
#include "ui/SearchPicker.h"

#include <QBuffer>
#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>

namespace gallery {
namespace {

// The employee with the smallest ID, whose card the gallery shows.
employees::EmployeeSelection firstEmployee()
{
    // Record-set fields are numbered from 1, as in every query of this file.
    employees::EmployeeSelection first;
    data::RecordSet rs = data::mainDb().query(u"select min(ID) from 员工列表"_qs);
    // With an empty 员工列表, first() is false and the selection holds ID 0.
    first.ids = QList<qint64>{rs.first() ? rs.field(1).toInt() : 0};
    rs.close();
    return first;
}

// A list the custom query's shot acts on: the shot only looks at the window.
class NoList : public queries::EmployeeListTarget {
public:
    // Every member does nothing, so running the query window cannot change the main window's list.
    employees::EmployeeSelection listed() const override { return {}; }
    void list(const employees::EmployeeSelection&) override {}
    void listEverybody() override {}
};

// Conditions as a user puts them together.
const QList<queries::ConditionRow> kQueryRows = {
    {u"性别"_qs, u"等于"_qs, u"女"_qs, u"并且"_qs},
    {u"出生年月"_qs, u"大于或等于"_qs, u"1980-01-01"_qs, u"并且"_qs},
    {u"部门编号"_qs, u"近似于"_qs, u"01>>总经理办公室"_qs, u"或者"_qs},
    {u"出生月"_qs, u"等于"_qs, u"3"_qs, {}},
};

// A drawn head-and-shoulders picture standing in for an employee's photo.
QByteArray portrait()
{
    // A 240 × 300 portrait-shaped image on a light blue background.
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(214, 228, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 62, 96));
    // The 180-pixel circle starts at y 190 and runs past the 300-pixel bottom edge, so only its
    // upper arc shows, as the shoulders.
    painter.drawEllipse(QRectF(30, 190, 180, 180));
    painter.setBrush(QColor(240, 204, 170));
    painter.drawEllipse(QRectF(75, 60, 90, 110));
    painter.setBrush(QColor(30, 30, 30));
    // Qt angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the 100 × 80
    // ellipse: the hair over the face.
    painter.drawChord(QRectF(70, 50, 100, 80), 0, 180 * 16);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as JPEG in memory, so the photo reaches the picture box as bytes rather than as a
    // file.
    image.save(&buffer, "JPG");
    return bytes;
}

// The import window with a staff list of the office's own opened, its titles read and mapped.
Picture employeeImport(GalleryContext& c)
{
    // Writes the workbook into the demo directory's excel folder. The sheet 花名册 gets six titles in
    // row 0 and one person in row 1, and a second sheet 说明 is left empty.
    const QString file = c.root() + u"/excel/新员工.xlsx"_qs;
    office::WorkbookWriter writer(file);
    const int sheet = writer.addSheet(u"花名册"_qs);
    writer.addSheet(u"说明"_qs);
    const QStringList titles = {u"工号"_qs, u"姓名"_qs, u"性别"_qs, u"身份证号"_qs, u"出生日期"_qs, u"手机"_qs};
    for (int col = 0; col < titles.size(); ++col)
        writer.writeText(sheet, 0, col, titles[col]);
    writer.writeText(sheet, 1, 0, u"X0001"_qs);
    writer.writeText(sheet, 1, 1, u"林晓"_qs);
    // A workbook that cannot be written gives an empty Picture, with a null image and no caption,
    // rather than an exception.
    if (!writer.close())
        return {};
    // The department chooser answers 01 总经理办公室 straight away, without showing a window.
    exchange::EmployeeImportDialog window([](QWidget*) { return ui::DepartmentChoice{u"01"_qs, u"总经理办公室"_qs}; },
                                          &c.mainWindow());
    // Any file request is answered with the workbook's path, so openWorkbook opens it without a
    // dialog. The handler is cleared right after, so no later request gets this answer.
    ui::Dialogs::setHandler([&](const ui::Dialogs::Request&) { return ui::Dialogs::Result{file, {}, {}}; });
    window.openWorkbook();
    ui::Dialogs::setHandler({});
    window.readTitles();
    window.pickDepartment();
    auto* list = window.findChild<QListWidget*>(u"标题列表框"_qs);
    auto* grid = window.findChild<ui::Grid*>(u"高级表格_对应列"_qs);
    // Each pair is a program column and a workbook title. For each pair, the grid row whose first
    // cell holds the column becomes current (rows from 1, the last match winning), the title is
    // selected in the list, and mapColumn links the two. A title that is not in the list selects
    // nothing.
    const QList<std::pair<QString, QString>> mapping = {
        {u"编号"_qs, u"工号"_qs}, {u"姓名"_qs, u"姓名"_qs}, {u"性别"_qs, u"性别"_qs}, {u"身份证"_qs, u"身份证号"_qs}};
    for (const auto& [column, title] : mapping) {
        for (int row = 1; row < grid->rowCount(); ++row)
            if (grid->text(row, 0) == column)
                grid->setCurrentCell(row, 0);
        list->setCurrentItem(list->findItems(title, Qt::MatchExactly).value(0));
        window.mapColumn();
    }
    // Leaves the fifth entry of the title list selected in the shot.
    list->setCurrentRow(4);
    return c.picture(&window);
}

// The first employee of the register in the editor, being edited, with a photo.
Picture employeeEditor(GalleryContext& c)
{
    app::MainWindow& main = c.mainWindow();
    // The employee with the smallest ID: field 1 is its ID and field 2 its 编号.
    data::RecordSet rs = data::mainDb().query(u"select ID,编号 from 员工列表 order by ID"_qs);
    rs.first();
    const qint64 id = rs.field(1).toInt();
    const QString number = rs.field(2).toText();
    rs.close();
    // forEditing hands over the dialog, and the unique_ptr deletes it when the shot returns.
    std::unique_ptr<employees::EmployeeEditorDialog> editor(employees::EmployeeEditorDialog::forEditing(id, number, &main));
    editor->edit();
    // The photo is set after edit(), and only if a picture box named 照片 exists. Without it, the
    // shot has no photo.
    if (auto* photo = editor->findChild<ui::PictureBox*>(u"照片"_qs))
        photo->setBytes(portrait());
    Picture shot = c.picture(editor.get());
    shot.caption = u"员工编辑"_qs;
    return shot;
}

// "自定义项编辑" for the first employee, with three items defined and valued, on one page.
Picture customItemsWindow(GalleryContext& c, int page)
{
    // The first three stored item slots are overwritten as used items with the names, types,
    // widths and decimals below. The shot saves these into the demo database.
    const std::vector<organization::CustomItem> items = organization::readCustomItems();
    const struct {
        const char16_t* name;
        organization::CustomItemType type;
        int width;
        int decimals;
    } defined[] = {{u"血型", organization::CustomItemType::Text, 80, 0},
                   {u"身高(米)", organization::CustomItemType::Number, 80, 2},
                   {u"体检日期", organization::CustomItemType::Date, 140, 0}};
    // Stops at the number of slots that exist: with only two stored items, only 血型 and 身高(米) are
    // defined.
    for (size_t i = 0; i < std::size(defined) && i < items.size(); ++i) {
        organization::CustomItem item = items[i];
        item.used = true;
        item.name = QString::fromUtf16(defined[i].name);
        item.type = defined[i].type;
        item.width = defined[i].width;
        item.decimals = defined[i].decimals;
        organization::saveCustomItem(item);
    }
    data::RecordSet rs = data::mainDb().query(u"select 编号 from 员工列表 order by ID"_qs);
    rs.first();
    const QString number = rs.field(1).toText();
    rs.close();
    // The values follow the item order: 血型 "A", 身高 "1.72" and the 体检日期 text.
    organization::saveCustomValues(number, {u"A"_qs, u"1.72"_qs, u"2026年3月2日"_qs});
    organization::CustomItemsDialog window(number, &c.mainWindow());
    window.tabs()->setCurrentIndex(page);
    window.show();
    Picture shot = c.picture(&window);
    // The input page keeps the window's own title. Any other page gets the title, " - " and that
    // tab's text.
    if (page != organization::CustomItemsDialog::InputPage)
        shot.caption = window.windowTitle() + u" - "_qs + window.tabs()->tabText(page);
    return shot;
}

// The record window of family members for the first employee who has some.
Picture subRecordWindow(GalleryContext& c)
{
    app::MainWindow& main = c.mainWindow();
    // Only employees who have at least one 家庭成员 row are considered, and the one with the smallest
    // ID is used.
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
    // Uses whatever row is current in the main list. The 员工复职 shot that precedes these previews
    // may have moved it onto a departed employee.
    const employees::ListedEmployee e = c.shell().listPage()->currentEmployee();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_qs);
    employees::DepartureSlip slip;
    slip.reinstatement = reinstatement;
    slip.number = e.number;
    slip.name = e.name;
    slip.category = e.category;
    slip.post = e.post;
    slip.department = e.department();
    // Every date on the form is today, so the slip shows one consistent day.
    slip.leaveDate = today;
    slip.payStopDate = today;
    slip.newPost = e.post;
    slip.newDepartment = e.department();
    slip.reinstatementDate = today;
    // The reason depends on the kind of slip: the end of unpaid leave for a reinstatement, leaving
    // for another job for a departure.
    slip.reason = reinstatement ? u"停薪留职期满，回原岗位工作"_qs : u"另谋高就"_qs;
    slip.operatorName = data::appSession().userName;
    slip.today = QDate::currentDate();
    // printDepartureSlip must end in print::showPreview for preview() to get the page.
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
    // Row 1 is the first row under the grid's title row, as in the other grids of this file, and
    // column 2 its third column.
    window.grid()->setCurrentCell(1, 2);
    Picture shot = c.picture(&window);
    shot.caption = u"合同管理"_qs;
    return shot;
}

// The photo browser (a window without a caption) with the employees' photos, the second card chosen.
Picture photoBrowserWindow(GalleryContext& c)
{
    employees::PhotoBrowserWindow window(c.root(), &c.mainWindow());
    window.show();
    // Shown and given one round of events before the entry and row are chosen, so the choice is
    // made on the laid-out window.
    QCoreApplication::processEvents();
    window.showEntry(5);
    window.rowClicked(10);
    Picture shot = c.picture(&window);
    shot.caption = u"证卡图片"_qs;
    return shot;
}

// "图片浏览" on the first picture of the demo that has an employee.
Picture pictureViewerWindow(GalleryContext& c)
{
    // Logs in on first use before viewerIdRange reads the database.
    c.mainWindow();
    const employees::ViewerIdRange range = employees::viewerIdRange(employees::CardKind::Pictures);
    // Opens on the lowest ID of the pictures' range. showNext then moves from there.
    employees::PictureViewerWindow window(employees::CardKind::Pictures, range.lowest, &c.mainWindow());
    window.showNext();
    return c.picture(&window);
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
    // The caption is the window title, " - " and the tab's text, one name for each of the four
    // tabs.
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
    // Any row in 员工工资 means payroll was already generated, by an earlier shot or by the data.
    // Every caller runs this, but only the first one on an empty table does the work.
    data::RecordSet count = db.query(u"select count(*) from 员工工资"_qs);
    count.first();
    const bool empty = count.field(1).toInt() == 0;
    count.close();
    if (!empty)
        return today.year();
    // Only templates whose five amounts are all zero are touched. They get a02 = 800 + ID × 100
    // (ID 3 gives 1100) and fixed a06 to a09. A template with any non-zero amount keeps its
    // values.
    db.execute(u"update 工资模板 set a02=800+ID*100,a06=300,a07=150,a08=100,a09=200"
               " where a02=0 and a06=0 and a07=0 and a08=0 and a09=0"_qs);
    // January up to and including the current month: in May, five months are generated.
    for (int month = 1; month <= today.month(); ++month) {
        const QDate first(today.year(), month, 1);
        // The callback answers false for whatever date it is asked about.
        payroll::generatePayroll(first, [](const QDate&) { return false; });
        // Rows where (ID + month) mod 4 is 0 get a10 = 300.25. In March (3), that is IDs 1, 5, 9
        // and so on, a different quarter of the staff each month. The month is matched with the
        // date literal syntax #…#.
        db.execute(u"update 员工工资 set a10=300.25 where (ID+"_qs + QString::number(month) + u") Mod 4=0 and 月份=#"_qs
                   + payroll::payrollMonthKey(first) + u"#"_qs);
        // Runs after the bonus is written, so the calculation sees it.
        payroll::calculatePayroll(first);
    }
    return today.year();
}

// This month of 员工工资, generated with the year.
QDate salaryMonth()
{
    // Calling payrollYear ensures the months exist before the first day of this month is returned.
    return QDate(payrollYear(), QDate::currentDate().month(), 1);
}

// 工资录入 showing the rows of the first top-level department that has any.
std::unique_ptr<payroll::SalaryEntryDialog> salaryEntryWindow(GalleryContext& c)
{
    // Returned as a unique_ptr because two shots use it, and the card window of one of them is
    // parented to it.
    auto window = std::make_unique<payroll::SalaryEntryDialog>(salaryMonth(), &c.mainWindow());
    QTreeWidget* tree = window->tree();
    // Walks the children of the tree's first top-level item and shows each in turn. It stops at
    // the first whose grid has more than kSalaryHeaderRows + 1 rows. If none qualifies, the last
    // child stays shown, and with no top-level item nothing is shown.
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        tree->setCurrentItem(root->child(i));
        window->showDepartment(root->child(i));
        if (window->grid()->rowCount() > payroll::kSalaryHeaderRows + 1)
            break;
    }
    window->show();
    QCoreApplication::processEvents();
    // Set after show and one round of events. The current cell is the first row below the header
    // rows, in the column slotColumn gives for slot 10.
    window->grid()->setCurrentCell(payroll::kSalaryHeaderRows, payroll::slotColumn(10));
    return window;
}

// The payroll hub over the generated month.
Picture payrollHub(GalleryContext& c)
{
    payroll::PayrollHubDialog window(&c.mainWindow());
    // salaryMonth generates the payroll first if the table is empty, so the hub has a month to
    // show.
    window.setMonth(salaryMonth());
    window.refresh();
    return c.picture(&window);
}

// The selection window with the first top-level department listed and its employees ticked.
void chooseFirstDepartment(employees::EmployeeSelectionDialog& window)
{
    auto* tree = window.findChild<QTreeWidget*>(u"部门树"_qs);
    // The first child of the root item is used. With no children the root itself is used, and with
    // an empty tree no department.
    QTreeWidgetItem* root = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    QTreeWidgetItem* department = root && root->childCount() > 0 ? root->child(0) : root;
    if (department) {
        tree->setCurrentItem(department);
        window.showDepartment(department);
    }
    // tickAll runs even when no department could be shown.
    window.tickAll(true);
}

// A generated month in the hub's grid, printed as the pay sheet or the pay slips with the default
// settings (the scaling notice is left out: the preview is what is pictured).
Picture payPreview(GalleryContext& c, bool slips)
{
    const QDate month = salaryMonth();
    // The grid is built off-screen, headers first, then the month's rows, and is printed with the
    // settings as saved.
    ui::Grid grid;
    payroll::buildSalaryGridHeader(grid);
    payroll::loadMonthlySalaryGrid(grid, month);
    const payroll::PaySheetSettings settings = payroll::readPaySheetSettings();
    // Slips are built from the grid and settings alone. The sheet also takes the month.
    std::unique_ptr<print::Sheet> sheet = slips ? payroll::buildPaySlips(grid, settings, c.root())
                                                : payroll::buildPaySheet(grid, month, settings, c.root());
    // The slips' preview is titled 打印工资条, and the sheet's preview keeps its own document title.
    return c.preview([&] { print::showPreview(*sheet, &c.mainWindow(), slips ? u"打印工资条"_qs : sheet->documentTitle()); });
}

// The attendance register over an initialised month of the demo organisation, with some days typed.
Picture attendanceRegister(GalleryContext& c)
{
    // A fixed month, not the current one, so the register shows the same month on any day.
    const QDate month(2026, 11, 1);
    attendance::initialiseMonth(month, 4);
    if (auto rows = attendance::loadRegister(month)) {
        // Rows 0, 3, 6 and 9 of the first twelve are changed. Item 1 + i mod 4 gets 1 + (i mod 2)
        // × 0.5, so row 0 gets item 1 = 1, row 3 item 4 = 1.5, row 6 item 3 = 1 and row 9 item 2 =
        // 1.5. Item 8 is 1 only where i mod 5 is 0, which here is row 0 alone.
        for (int i = 0; i < rows->size() && i < 12; i += 3) {
            attendance::RegisterRow row = rows->at(i);
            row.items[size_t(1 + i % 4)] = 1 + (i % 2) * 0.5;
            row.items[8] = i % 5 == 0 ? 1 : 0;
            // Each edit is stored through the program's own function, so the dialog loads it like
            // one a user typed.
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
    // A month whose register cannot be loaded is skipped. The other month is still filled.
    for (const QDate month : {QDate(2026, 9, 1), QDate(2026, 10, 1)}) {
        attendance::initialiseMonth(month, 2);
        const auto rows = attendance::loadRegister(month);
        if (!rows)
            continue;
        // Even rows 0 to 18 of the first twenty are changed. In September (9), row 0 gets item 1 +
        // 9 mod 4 = 2 set to 1, then, since 0 mod 4 is 0, item 2 raised to 2. Row 2 gets item 1 +
        // 11 mod 4 = 4 set to 1 + 2 × 0.5 = 2.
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
    // Opened on October, then given the range September to October, both filled by
    // attendanceAutumn just before.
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
    // The employee grid's cell is chosen after show, in the first row under its titles.
    window.employeeGrid().setCurrentCell(1, 2);
    return c.picture(&window);
}

// A few absence categories of the usual kinds, added once through the program's own store.
void absenceCategories()
{
    // Six categories are added only when the read succeeds and finds none. A failed read or any
    // existing category leaves the store alone, so repeated calls add nothing.
    const auto existing = attendance::readCategories();
    if (!existing || !existing->isEmpty())
        return;
    const struct {
        const char16_t* name;
        attendance::AbsenceUnit unit;
        bool deductsPay;
    } categories[] = {
        {u"事假", attendance::AbsenceUnit::Day, true},     {u"病假", attendance::AbsenceUnit::Day, false},
        {u"年休假", attendance::AbsenceUnit::Day, false},  {u"旷工", attendance::AbsenceUnit::Day, true},
        {u"迟到", attendance::AbsenceUnit::Minute, true},  {u"加班", attendance::AbsenceUnit::Hour, false},
    };
    // nextCategoryCode is asked before each add, so the six get successive codes in the order
    // listed.
    for (const auto& category : categories)
        attendance::addCategory({attendance::nextCategoryCode().code, QString::fromUtf16(category.name), category.unit,
                                 category.deductsPay});
}

// The usual categories and some registrations of November 2026.
void absenceNovember()
{
    absenceCategories();
    // Any registration already listed for November 2026 means an earlier shot has added them, so
    // the four shots that call this seed the month only once.
    const auto listed = attendance::loadAbsenceList({.startMonth = QDate(2026, 11, 1)});
    if (listed && !listed->isEmpty())
        return;
    // Up to eight employed employees, taken in ID order.
    data::RecordSet rs = data::mainDb().query(u"select top 8 ID from 员工列表 where 状态='在职' order by ID"_qs);
    QList<qint64> ids;
    for (; !rs.atEnd(); rs.next())
        ids << rs.field(1).toInt();
    rs.close();
    const struct {
        const char16_t* code;
        double amount;
        int day;
        const char16_t* note;
    } entries[] = {
        {u"KQ_001", 1.5, 3, u"家中有事"}, {u"KQ_005", 20, 4, u""},       {u"KQ_002", 3, 9, u"感冒发烧"},
        {u"KQ_001", 0.5, 12, u""},        {u"KQ_005", 15, 16, u"交通堵塞"}, {u"KQ_002", 2, 20, u""},
        {u"KQ_001", 1, 24, u"办理证件"},   {u"KQ_005", 30, 27, u""},
    };
    // The i-th employee gets the i-th entry. With fewer than eight employees, the later entries
    // are left out.
    for (int i = 0; i < ids.size() && i < int(std::size(entries)); ++i)
        attendance::addRegistration(ids[i], {QString::fromUtf16(entries[i].code), entries[i].amount,
                                             QDate(2026, 11, entries[i].day), QString::fromUtf16(entries[i].note)});
}

Picture absenceList(GalleryContext& c)
{
    absenceNovember();
    attendance::AbsenceDialog window(&c.mainWindow());
    window.setMonth(QDate(2026, 11, 1));
    window.showMonth();
    return c.picture(&window);
}

Picture absenceRegistration(GalleryContext& c)
{
    absenceNovember();
    attendance::AbsenceRegistrationDialog window(&c.mainWindow());
    window.show();
    // Each control is looked up by name and skipped if missing. The picker gets the 简码 of the
    // first employed employee, then its first result row is picked.
    if (auto* picker = window.findChild<ui::SearchPicker*>(u"查询框"_qs)) {
        data::RecordSet rs = data::mainDb().query(u"select top 1 简码 from 员工列表 where 状态='在职' order by ID"_qs);
        if (!rs.atEnd())
            picker->setText(rs.field(1).toText());
        rs.close();
        picker->pickRow(0);
    }
    if (auto* category = window.findChild<QComboBox*>(u"缺勤类别组合框"_qs))
        category->setCurrentIndex(0);
    if (auto* amount = window.findChild<QLineEdit*>(u"缺勤时间框"_qs))
        amount->setText(u"1.5"_qs);
    if (auto* note = window.findChild<QLineEdit*>(u"备注框"_qs))
        note->setText(u"家中有事"_qs);
    return c.picture(&window);
}

Picture absenceCategoriesWindow(GalleryContext& c)
{
    absenceCategories();
    attendance::AbsenceCategoriesDialog window(&c.mainWindow());
    window.show();
    return c.picture(&window);
}

Picture absenceQueryWindow(GalleryContext& c)
{
    absenceCategories();
    // The filter callback ignores whatever the window would ask for, so nothing is queried.
    attendance::AbsenceQueryDialog window([](const attendance::AbsenceListFilter&) {}, &c.mainWindow());
    window.show();
    return c.picture(&window);
}

// The usual categories and some absences of October and November
// 2026, both months summarised.
void absenceAutumn()
{
    absenceCategories();
    // A failed read counts as no categories. With fewer than three, nothing is added.
    const auto categories = attendance::readCategories().value_or(QList<attendance::AbsenceCategory>{});
    if (categories.size() < 3)
        return;
    QList<qint64> ids;
    // Up to 40 employed employees, ordered by department and then ID.
    data::RecordSet rs = data::mainDb().query(u"select ID from 员工列表 where 状态='在职' order by 部门编号,ID"_qs);
    for (; !rs.atEnd() && ids.size() < 40; rs.next())
        ids << rs.field(1).toInt();
    rs.close();
    for (const QDate month : {QDate(2026, 10, 1), QDate(2026, 11, 1)}) {
        // A month that is already summarised is skipped, so the two shots that call this add its
        // registrations only once.
        if (attendance::isAbsenceMonthSummarised(month).value_or(false))
            continue;
        for (int i = 0; i < ids.size(); i += 2) {
            // Every other employee is used, 20 of the 40. The category is (i / 2 + month) mod 3:
            // in October (10), i = 0 takes the second category, i = 2 the third and i = 4 the
            // first.
            const attendance::AbsenceCategory& category = categories[(i / 2 + month.month()) % 3];
            // A category counted in hours gets 2 + i mod 5 hours. Others get 0.5 × (1 + i mod 4):
            // i = 0 gives 0.5 and i = 2 gives 1.5.
            const double amount = category.unitName == u"小时"_qs ? 2 + i % 5 : 0.5 * (1 + i % 4);
            // The date is 3 + i mod 20 days after the first: i = 0 falls on the 4th, i = 18 on the
            // 22nd, and i = 20 on the 4th again.
            attendance::addRegistration(ids[i], {category.code, amount, month.addDays(3 + i % 20), {}});
        }
        // The month is summarised with a callback that answers true.
        attendance::summariseAbsenceMonth(month, [] { return true; });
    }
}

Picture systemSettingsTab(GalleryContext& c, int tab)
{
    admin::SystemSettingsDialog window(&c.mainWindow());
    window.tabs()->setCurrentIndex(tab);
    window.show();
    QCoreApplication::processEvents();
    Picture shot = c.picture(&window);
    // The caption is the title, " - " and the chosen tab's text, as in salaryBaseTab.
    shot.caption = window.windowTitle() + u" - "_qs + window.tabs()->tabText(tab);
    return shot;
}

// Serves the windows that need only their parent and show(): three attendance dialogs in shots().
template <typename Window>
Picture attendanceWindow(GalleryContext& c)
{
    Window window(&c.mainWindow());
    window.show();
    return c.picture(&window);
}

// "图形统計" on one page and attribute of the demo staff, with or without depth.
Picture chartStatistics(GalleryContext& c, int page, const QString& attribute, bool threeD, const QString& suffix)
{
    // Logs in on first use before the dialog reads the staff.
    c.mainWindow();
    queries::ChartStatisticsDialog window(c.root(), &c.mainWindow());
    const auto& attributes = queries::chartAttributes();
    // The attribute is matched by its exact text. Its index goes to attributeChosen, and with no
    // match the dialog keeps its own choice.
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].text == attribute)
            window.attributeChosen(int(i));
    window.setThreeD(threeD);
    window.pages()->setCurrentIndex(page);
    window.show();
    QCoreApplication::processEvents();
    Picture shot = c.picture(&window);
    // An empty suffix keeps the window's title. The flat pie shot relies on that.
    if (!suffix.isEmpty())
        shot.caption = window.windowTitle() + u" - "_qs + suffix;
    return shot;
}

// A few memos of this month up to today, the last one chosen in the shot.
void officeMemos()
{
    const officedesk::DateRange month = officedesk::monthToDate();
    const struct {
        const char16_t* type;
        int day;
        const char16_t* title;
        bool done;
    } memos[] = {
        {u"会议", 1, u"月度人事例会", true},
        {u"计划", 3, u"整理新员工入职资料", true},
        {u"约会", 5, u"与培训机构洽谈内训课程", false},
        {u"其他", 8, u"核对社保缴费基数", false},
    };
    for (const auto& m : memos) {
        // A day beyond the range is clamped to its last day. On the 3rd the range spans 2 days, so
        // the memo of day 5 gets the 1st + 2 = the 3rd.
        const QDate date = month.from.addDays(std::min(m.day - 1, int(month.from.daysTo(month.to))));
        officedesk::addMemo({0, QString::fromUtf16(m.type), date, QString::fromUtf16(m.title), m.done,
                             u"详见部门共享文件夹。"_qs});
    }
}

void officeContacts()
{
    const officedesk::Contact contacts[] = {
        {0, u"同事"_qs, u"王建国"_qs, u"男"_qs, u"010-62345678"_qs, u""_qs, u"13901234567"_qs, u"wangjg@example.cn"_qs,
         u"朔岚科技"_qs, u"北京市海淀区学院路8号"_qs, u"100083"_qs},
        {0, u"客户"_qs, u"李晓梅"_qs, u"女"_qs, u"021-58761234"_qs, u"021-58760000"_qs, u"13812345678"_qs,
         u"lixm@example.cn"_qs, u"东方贸易公司"_qs, u"上海市浦东新区世纪大道100号"_qs, u"200120"_qs},
        {0, u"朋友"_qs, u"O'Neil"_qs, u"男"_qs, u""_qs, u"0755-26543210"_qs, u"13698765432"_qs, u"oneil@example.com"_qs,
         u"Neil's Studio"_qs, u"深圳市南山区科技园"_qs, u"518057"_qs},
        {0, u"家人"_qs, u"张丽"_qs, u"女"_qs, u""_qs, u"010-81234567"_qs, u"15001234567"_qs, u""_qs, u""_qs,
         u"北京市朝阳区望京西路"_qs, u"100102"_qs},
    };
    // Adds the four contacts each time it is called. Only the 通讯录 shot calls it.
    for (const officedesk::Contact& contact : contacts)
        officedesk::addContact(contact);
}

// "完整数据导出" for export, the demo's first department listed and every other employee ticked, and
// for import, a file of that department's employees listed.
Picture fullExchange(GalleryContext& c, bool importing)
{
    c.mainWindow();
    // The first department by ID whose code is not '0'. Field 1 is its code and field 2 its name.
    data::RecordSet first = data::mainDb().query(u"select top 1 编号,名称 from 部门 where 编号<>'0' order by ID"_qs);
    const ui::DepartmentChoice department{first.field(1).toText(), first.field(2).toText()};
    first.close();
    // The chooser answers that department without a window, for both export and import.
    const exchange::DepartmentChooser chooser = [department](QWidget*) { return std::optional(department); };
    if (!importing) {
        exchange::FullExportWindow window(chooser, &c.mainWindow());
        window.chooseDepartment();
        // Rows 1, 3, 5 and so on are ticked in column 0: every other employee, starting with the
        // first.
        for (int row = 1; row < window.grid().rowCount(); row += 2)
            window.grid().setChecked(row, 0, true);
        window.show();
        return c.picture(&window);
    }
    // For the import side, the department's employees are first exported into 完整导出.mdb in the
    // temporary folder. A file of the wrong kind or a failed export stops the shot with an
    // exception.
    const QString file = QDir(c.root()).filePath(u"完整导出.mdb"_qs);
    QStringList numbers;
    for (const exchange::ListedEmployee& employee : exchange::departmentEmployees(department.code).value_or(QList<exchange::ListedEmployee>{}))
        numbers << employee.number;
    if (exchange::prepareExportFile(file) != exchange::FileKind::Exchange || !exchange::exportEmployees(file, numbers).ok())
        throw std::runtime_error("the exchange file could not be written");
    exchange::FullImportWindow window(chooser, &c.mainWindow());
    // File requests are answered with that file until chooseFile returns, and then cleared.
    ui::Dialogs::setHandler([file](const ui::Dialogs::Request&) { return ui::Dialogs::Result{file, {}, {}}; });
    window.chooseFile();
    ui::Dialogs::setHandler({});
    window.chooseDepartment();
    window.show();
    Picture shot = c.picture(&window);
    // Export and import share a window title, so the import shot adds " - 导入".
    shot.caption = window.windowTitle() + u" - 导入"_qs;
    return shot;
}

}  // namespace

// Three meetings of this month, the second one chosen.
Picture meetingRecords(GalleryContext& c)
{
    c.mainWindow();
    // The meetings are dated within the program's current month, which data::today gives.
    const QDate today = data::today();
    const struct {
        int day;
        const char16_t* subject;
        const char16_t* chair;
        const char16_t* content;
    } meetings[] = {
        {1, u"年终总结工作安排", u"王建国", u"一、各部门于月底前提交年度总结。\n二、人事部汇总考勤与绩效。"},
        {8, u"人事制度修订", u"李明", u"一、修订请假制度，事假按小时登记。\n二、新制度自下月一日起试行。\n三、试行期间意见报人事部。"},
        {12, u"新员工入职培训", u"张丽", u"一、培训为期三天。\n二、由各部门负责人讲解岗位职责。"},
    };
    for (const auto& m : meetings) {
        officedesk::Meeting meeting;
        // Each meeting asks for the next number just before it is added, so the three get
        // successive numbers.
        meeting.number = officedesk::nextMeetingNumber();
        meeting.date = data::standardDateText(QDate(today.year(), today.month(), std::min(m.day, today.daysInMonth())));
        meeting.place = u"三楼会议室"_qs;
        meeting.attendees = u"王建国、李明、张丽、赵强、陈静"_qs;
        meeting.absentees = u"刘洋（出差）"_qs;
        meeting.chair = QString::fromUtf16(m.chair);
        meeting.recorder = u"陈静"_qs;
        meeting.copyTo = u"各部门"_qs;
        meeting.reportTo = u"总经理办公室"_qs;
        meeting.subject = QString::fromUtf16(m.subject);
        meeting.signature = QString::fromUtf16(m.chair);
        meeting.content = QString::fromUtf16(m.content);
        officedesk::addMeeting(meeting);
    }
    officedesk::MeetingRecordsDialog window(&c.mainWindow());
    window.show();
    QCoreApplication::processEvents();
    // Row 2 is the second meeting under the list's title row.
    window.list().setCurrentCell(2, 0);
    return c.picture(&window);
}

const std::vector<Shot>& shots()
{
    // Built once on first call. The list's order is the order the shots run in on one session, and
    // an empty file name means the window's caption is used.
    static const std::vector<Shot> list = {
        {u"登录"_qs, [](GalleryContext& c) { return c.picture(&c.loginWindow()); }},
        {{}, [](GalleryContext& c) {
             // The list page is shown before the main window is pictured.
             app::MainWindow& main = c.mainWindow();
             main.showListPage();
             return c.picture(&main);
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"关于系统"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"程序日志"_qs); }); }},
        {u"打印预览 - 程序日志"_qs, [](GalleryContext& c) {
             // The log window outlives preview(), so printLog runs on a live object.
             app::ProgramLogDialog log(c.root(), &c.mainWindow());
             return c.preview([&] { log.printLog(); });
         }},
        {u"用户管理"_qs, [](GalleryContext& c) {
             // The first user chosen, so that the tree shows his rights.
             admin::UsersDialog window(&c.mainWindow());
             window.show();
             QCoreApplication::processEvents();
             // Set after show and one round of events, as in the other list windows.
             window.grid().setCurrentCell(1, 2);
             return c.picture(&window);
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"更改口令"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"部门合并"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"基本设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工编号设置"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"自定义字段"_qs); }); }},
        {u"自定义项编辑"_qs, [](GalleryContext& c) { return customItemsWindow(c, organization::CustomItemsDialog::InputPage); }},
        {u"自定义项编辑 - 自定义项设置"_qs,
         [](GalleryContext& c) { return customItemsWindow(c, organization::CustomItemsDialog::SettingsPage); }},
        {u"员工编辑"_qs, employeeEditor},
        {u"家庭成员"_qs, subRecordWindow},
        {u"打印预览 - 员工卡"_qs, [](GalleryContext& c) {
             return c.preview([&] {
                 // firstEmployee is queried inside the open function, after the session is logged
                 // in.
                 employees::printEmployeeCards(&c.mainWindow(), firstEmployee(), c.root());
             });
         }},
        {u"打印预览 - 员工卡片"_qs, [](GalleryContext& c) {
             return c.preview([&] {
                 employees::printEmployeeReport(&c.mainWindow(), firstEmployee(), c.root());
             });
         }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调职"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工调岗"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"员工离职"_qs); }); }},
        {{}, [](GalleryContext& c) {
             // A departed employee of the whole list.
             app::MainWindow& main = c.mainWindow();
             // Loads the whole list, departed employees included. The first row whose column 1
             // reads 离职 becomes current, and with none the current row stays as it was.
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
        {u"EXCEL导入"_qs, employeeImport},
        {u"证卡图片"_qs, photoBrowserWindow},
        {{}, pictureViewerWindow},
        {u"打印预览 - 证卡图片"_qs, [](GalleryContext& c) {
             // The pictures of the first employee who has some: a page, not the demo's thousands.
             employees::PhotoBrowserWindow window(c.root(), &c.mainWindow());
             // The first entry's first card gives the name. With no cards the name is empty. The
             // condition at index 0 and that name then narrow the browser's list before printing.
             window.showEntry(0);
             const QString name = window.cards() && !window.cards()->cards.empty() ? window.cards()->cards[0].name : QString();
             window.findChild<QComboBox*>(u"条件组合框"_qs)->setCurrentIndex(0);
             window.findChild<QComboBox*>(u"值组合框"_qs)->setEditText(name);
             window.quickQuery();
             return c.preview([&] { window.printCards(); });
         }},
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
        {u"缺勤管理"_qs, absenceList},
        {u"缺勤登记"_qs, absenceRegistration},
        {u"缺勤设置"_qs, absenceCategoriesWindow},
        {u"缺勤查询"_qs, absenceQueryWindow},
        {u"缺勤统计"_qs, [](GalleryContext& c) {
             absenceAutumn();
             attendance::AbsenceStatisticsDialog window(QDate(2026, 11, 1), &c.mainWindow());
             window.show();
             window.refresh();
             return c.picture(&window);
         }},
        {u"员工考勤年报 - 按日登记"_qs, [](GalleryContext& c) {
             absenceAutumn();
             QList<qint64> ids;
             data::RecordSet rs = data::mainDb().query(u"select 员工ID from 考勤汇总 where 考勤月=#2026-11-01# order by 员工ID"_qs);
             for (; !rs.atEnd() && ids.size() < 3; rs.next())
                 ids << rs.field(1).toInt();
             rs.close();
             attendance::AbsenceYearReportDialog window(2026, &c.mainWindow());
             window.show();
             window.showEmployees(ids);
             return c.picture(&window);
         }},
        {u"个人所得税计算器"_qs, [](GalleryContext& c) {
             payroll::TaxCalculatorDialog window(&c.mainWindow());
             // The income is typed before show, so the window opens with 5000 already entered.
             window.findChild<QLineEdit*>(u"收入框"_qs)->setText(u"5000"_qs);
             window.show();
             return c.picture(&window);
         }},
        {u"工资录入"_qs, [](GalleryContext& c) {
             auto window = salaryEntryWindow(c);
             Picture shot = c.picture(window.get());
             // The caption is taken from the window's title, which includes the shown month.
             shot.caption = window->windowTitle();
             return shot;
         }},
        {u"卡片式录入"_qs, [](GalleryContext& c) {
             auto window = salaryEntryWindow(c);
             ui::Grid* grid = window->grid();
             // rows is the number of grid rows below the headers, less one. The card opens on the
             // row after the headers plus min(rows - 1, 1): the second such row when rows is at
             // least 2, otherwise the first.
             const int rows = grid->rowCount() - payroll::kSalaryHeaderRows - 1;
             payroll::SalaryCardDialog card(grid, window->month(), payroll::kSalaryHeaderRows + std::min(rows - 1, 1),
                                            rows, window.get());
             return c.picture(&card);
         }},
        {u"部门工资按月统计 - 部门月报"_qs, [](GalleryContext& c) {
             // payrollYear makes sure the year's payroll exists before the report computes.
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
             payroll::EmployeeYearlyReport report;
             // The report object is handed to the choice before the selection is confirmed, and it
             // is shown after the confirmation.
             employees::EmployeeSelectionDialog selection(payroll::employeeYearlyChoice(year, report), &window);
             chooseFirstDepartment(selection);
             selection.confirm();
             window.showReport(report);
             return c.picture(&window);
         }},
        {u"工资管理 - 员工查询"_qs, [](GalleryContext& c) {
             // The hub's query window has no caption of its own.
             payroll::SalaryQueryDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
        {u"自定义查询"_qs, [](GalleryContext& c) {
             NoList list;
             queries::CustomQueryDialog window(list, &c.mainWindow());
             window.setRows(kQueryRows);
             return c.picture(&window);
         }},
        {u"导入查询条件"_qs, [](GalleryContext& c) {
             c.mainWindow();
             // Two saved queries with fixed times: the first condition row alone, and the
             // remaining three rows.
             queries::saveQuery(u"女职工"_qs, kQueryRows.mid(0, 1), QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
             queries::saveQuery(u"八零后三月生日"_qs, kQueryRows.mid(1), QDateTime(QDate(2026, 4, 18), QTime(16, 40)));
             queries::ImportConditionsDialog window(&c.mainWindow());
             // The second query clicked: its name and time in the boxes.
             auto* list = window.findChild<ui::Grid*>(u"查询列表"_qs);
             list->setCurrentCell(2, 0);
             // The click signal is emitted by hand after the cell is made current, as a user's
             // click would be.
             Q_EMIT list->cellClicked(2, 0);
             return c.picture(&window);
         }},
        {u"信息栏"_qs, [](GalleryContext& c) {
             queries::ReminderPanel window(&c.mainWindow());
             // This month's birthdays listed, their count marked.
             window.showList(200);
             return c.picture(&window);
         }},
        {u"考勤年报员工选择"_qs, [](GalleryContext& c) {
             // The current year, with its payroll generated first if the table was empty.
             employees::EmployeeSelectionDialog window(attendance::absenceYearChoice(payrollYear()), &c.mainWindow());
             chooseFirstDepartment(window);
             return c.picture(&window);
         }},
        {u"工资统计员工选择"_qs, [](GalleryContext& c) {
             payroll::EmployeeYearlyReport report;
             employees::EmployeeSelectionDialog window(payroll::employeeYearlyChoice(payrollYear(), report), &c.mainWindow());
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
        {u"发送邮件"_qs, [](GalleryContext& c) {
             // A mail being written, with the server panel open.
             officedesk::SendMailDialog window(&c.mainWindow());
             // Finds a line edit by object name and sets its text.
             const auto put = [&](const char16_t* box, const char16_t* text) {
                 window.findChild<QLineEdit*>(QString::fromUtf16(box))->setText(QString::fromUtf16(text));
             };
             put(u"收件人编辑框", u"zhangsan@example.com");
             put(u"抄送编辑框", u"lisi@example.com");
             put(u"回复人编辑框", u"hr@example.com");
             put(u"主题编辑框", u"十二月份工资单");
             put(u"附件编辑框", u"附件1;附件2;");
             put(u"SMTP地址编辑框", u"smtp.example.com");
             put(u"用户名编辑框", u"hr");
             window.findChild<QPlainTextEdit*>(u"正文编辑框"_qs)->setPlainText(u"各位同事：\n\n十二月份工资单见附件，请查收。\n\n人事部"_qs);
             window.showServerPanel();
             return c.picture(&window);
         }},
        {u"完整数据导出"_qs, [](GalleryContext& c) { return fullExchange(c, false); }},
        {u"完整数据导出 - 导入"_qs, [](GalleryContext& c) { return fullExchange(c, true); }},
        {u"打印预览 - 工资单"_qs, [](GalleryContext& c) { return payPreview(c, false); }},
        {u"打印预览 - 工资条"_qs, [](GalleryContext& c) { return payPreview(c, true); }},
        // Opens on 教育培训 with every record of the demo data.
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"分类信息"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"多条件排序"_qs); }); }},
        // 图形统计: the flat pie, the pie in depth, the bars in depth and the table of the demo staff.
        {{}, [](GalleryContext& c) { return chartStatistics(c, queries::ChartStatisticsDialog::PiePage, u"学历"_qs, false, {}); }},
        {u"图形统计 - 三维饼图"_qs, [](GalleryContext& c) {
             return chartStatistics(c, queries::ChartStatisticsDialog::PiePage, u"学历"_qs, true, u"三维饼图"_qs);
         }},
        {u"图形统计 - 柱状图"_qs, [](GalleryContext& c) {
             return chartStatistics(c, queries::ChartStatisticsDialog::BarPage, u"年龄"_qs, true, u"柱状图"_qs);
         }},
        {u"图形统计 - 数据表"_qs, [](GalleryContext& c) {
             return chartStatistics(c, queries::ChartStatisticsDialog::TablePage, u"部门名称"_qs, true, u"数据表"_qs);
         }},
        // Every employee of the demo data with the age, and with the seniority, in front.
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"按年龄统计"_qs); }); }},
        {{}, [](GalleryContext& c) { return c.modal([&] { c.mainWindow().run(u"按工龄统计"_qs); }); }},
        {u"按年龄范围查询"_qs, [](GalleryContext& c) {
             queries::AgeRangeDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
        {u"工龄按时间范围查询"_qs, [](GalleryContext& c) {
             queries::StartDateRangeDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
        {u"备忘录"_qs, [](GalleryContext& c) {
             c.mainWindow();
             officeMemos();
             officedesk::MemosDialog window(&c.mainWindow());
             window.show();
             QCoreApplication::processEvents();
             // Chooses the last row in column 3, after show and one round of events.
             window.grid().setCurrentCell(window.grid().rowCount() - 1, 3);
             return c.picture(&window);
         }},
        {u"通讯录"_qs, [](GalleryContext& c) {
             c.mainWindow();
             officeContacts();
             officedesk::AddressBookDialog window(&c.mainWindow());
             window.showAll();
             window.show();
             QCoreApplication::processEvents();
             window.grid().setCurrentCell(1, 2);
             return c.picture(&window);
         }},
        {u"通讯录编辑"_qs, [](GalleryContext& c) {
             c.mainWindow();
             // The editor opens on a contact carrying ID 1, filled with the same fields as one of
             // the added contacts.
             officedesk::ContactEditorDialog window(
                 officedesk::Contact{1, u"客户"_qs, u"李晓梅"_qs, u"女"_qs, u"021-58761234"_qs, u"021-58760000"_qs,
                                     u"13812345678"_qs, u"lixm@example.cn"_qs, u"东方贸易公司"_qs,
                                     u"上海市浦东新区世纪大道100号"_qs, u"200120"_qs},
                 &c.mainWindow());
             return c.picture(&window);
         }},
        {u"会议记录"_qs, meetingRecords},
        {u"会议记录查询"_qs, [](GalleryContext& c) {
             officedesk::MeetingSearchDialog window(&c.mainWindow());
             return c.picture(&window);
         }},
    };
    return list;
}

}  // namespace gallery
