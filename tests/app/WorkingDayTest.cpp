// A personnel officer's working day on a fresh program directory, from the login to a restored
// backup, through the main window's commands and the windows they open, as the user works them.
// Each step builds on the ones before; the day stops at the first step that does not hold.

#include "PrintCapture.h"
#include "Python.h"
#include "ProgramDirFixture.h"
#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceDialog.h"
#include "attendance/AttendanceGrid.h"
#include "data/Clock.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/EmployeeList.h"
#include "payroll/SalaryGrid.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using drive::click;
using drive::control;
using ui::Messages;

namespace {

// data::setToday in SetUp makes this the program's today. The dates the day expects come from it:
// the job change dated 2024年5月20日, the backup's proposed file name, pay month 5 and the 31 days of
// May.
const QDate kToday(2024, 5, 20);
// Typed as the unit's name; it must come back in the title, the status bar and the printed pay
// sheet heading.
const QString kUnit = u"朔州市第一中学"_s;

// The staff the day starts with. 办公室 is a top-level department, 人事科 lies below it.
struct Person {
    // field is the text the editor's department box shows, code then ">>" then name; basePay is
    // what gets typed into the fixed-pay grid.
    QString number, name, sex, department, field, wageClass, basePay;
};
// The order matters: the editor proposes the numbers E0001, E0002, E0003 in turn, and the lists
// are expected in this order.
const Person kStaff[] = {
    {u"E0001"_s, u"张三"_s, u"男"_s, u"办公室"_s, u"01>>办公室"_s, u"管理人员"_s, u"3000"_s},
    {u"E0002"_s, u"李四"_s, u"女"_s, u"人事科"_s, u"0101>>人事科"_s, u"技术人员"_s, u"4000"_s},
    {u"E0003"_s, u"王五"_s, u"男"_s, u"人事科"_s, u"0101>>人事科"_s, u"管理人员"_s, u"5000"_s},
};
// 李四's month: 4000 base, 8% pension (the formula), a 500 bonus.
const QString kBonus = u"500"_s;
// The name the query is saved under in the custom query window, and looked up again in the import
// window after the restore.
const QString kQueryName = u"人事科员工"_s;

// The rows of a workbook's sheet as openpyxl reads them, every cell as text.
const char* const kSheetDump = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book[sys.argv[2]]
rows = [["" if v is None else str(v) for v in row] for row in sheet.iter_rows(values_only=True)]
print(json.dumps(rows, ensure_ascii=False))
)";

// Requires exactly one node with the text, so a name that appears twice fails here. When there is
// no match, value(0) returns nullptr, which callers check or pass on.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << "nodes named " << text.toStdString();
    return found.value(0);
}

// The first data row of a grid whose cell in `column` reads `text`; -1 when none does.
int rowWith(const ui::Grid* grid, int column, const QString& text)
{
    // Row 0 is the heading, so data rows start at 1.
    for (int row = 1; row < grid->rowCount(); ++row)
        if (grid->text(row, column) == text)
            return row;
    return -1;
}

// Clicks a cell where the user sees it.
void clickCell(ui::Grid* grid, int row, int column)
{
    // The click lands on the centre of the cell's visual rectangle, so it goes through the view's
    // mouse handling as a user's click would, not through setCurrentCell.
    QTableView* view = grid->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
}

class WorkingDay : public testsupport::ShellFixture {
protected:
    // The workbook opener is replaced by one that only records the path; exportTheList checks that
    // exactly the exported file was handed to it.
    void SetUp() override
    {
        ShellFixture::SetUp();
        // m_files holds the photo file and the backup folder for the whole day.
        ASSERT_TRUE(m_files.isValid());
        data::setToday(kToday);
        ui::exporting::setWorkbookOpener([this](const QString& path) { m_openedWorkbooks << path; });
    }

    // Runs one step of the day; false once anything in it failed, so the test stops there.
    bool step(const char* name, const std::function<void()>& work)
    {
        // An ASSERT inside work only returns from the function it is in, so HasFailure() is what
        // tells the caller to stop the day.
        SCOPED_TRACE(name);
        work();
        return !HasFailure();
    }

    // Chooses a command in the main window; `drive` works the window it opens.
    void command(const QString& name, testsupport::ScriptedModal::Handler drive)
    {
        // The count of windows already opened is taken first. After the command runs, no handler
        // may be left waiting and the count must have grown, which proves the command opened a
        // window and the handler worked it.
        const qsizetype opened = m_modal.opened().size();
        m_modal.onDialog(std::move(drive));
        ASSERT_TRUE(main()->run(name)) << name.toStdString() << " did not run";
        ASSERT_EQ(m_modal.pendingHandlers(), 0) << name.toStdString() << " opened no window";
        ASSERT_GT(m_modal.opened().size(), opened);
    }
    // Clicks a button of a window; `drive` works the window the click opens.
    void clickOpening(QWidget* window, const QString& button, testsupport::ScriptedModal::Handler drive)
    {
        // The handler must be queued before the click because the window it opens is modal and the
        // click returns only after the window has closed.
        m_modal.onDialog(std::move(drive));
        click(window, button);
        EXPECT_EQ(m_modal.pendingHandlers(), 0) << button.toStdString() << " opened no window";
    }

    ui::Grid* list() const { return main()->employeeGrid(); }
    // The texts of one field's column, data rows only, in the order the main list shows them.
    QStringList listColumn(const QString& field) const
    {
        QStringList texts;
        for (int row = 1; row < list()->rowCount(); ++row)
            texts << list()->text(row, employees::listColumn(field));
        return texts;
    }
    // Makes the employee's row of the main list the current one, as a click on it does.
    void selectInList(const QString& number)
    {
        const int row = rowWith(list(), employees::listColumn(u"编号"_s), number);
        ASSERT_GT(row, 0) << number.toStdString() << " is not listed";
        // The current cell is put on the 姓名 column of that employee's row; commands such as 员工调职
        // and 修改员工 act on this row.
        list()->setCurrentCell(row, employees::listColumn(u"姓名"_s));
    }
    QStringList rows(const QString& sql)
    {
        // Each result row comes back as its fields joined by '|', as in "E0001|3000".
        return testsupport::rowsOf(data::mainDb(), sql);
    }
    QString employeeId(const QString& number)
    {
        // Returns an empty string when no employee has the number, since value(0) of an empty list
        // is empty.
        return rows(u"select ID from 员工列表 where 编号="_s + data::sqlQuote(number)).value(0);
    }

    // ---- the steps -----------------------------------------------------------------------------

    void logInAsAdministrator()
    {
        startShell();
        ASSERT_NE(m_shell->loginDialog(), nullptr);
        logIn(u"管理员"_s);
        ASSERT_TRUE(main()->isVisible());
        // Status bar field 0 shows the logged-in user; field 1 shows the unit, as checked in
        // nameTheUnit.
        EXPECT_EQ(main()->statusText(0), u"登录用户：管理员");
    }

    // The unit's name reaches the title and the status bar at the next login.
    void nameTheUnit()
    {
        // First the unit name is saved in 系统设置. Then 暂时离开 hides the main window and opens the
        // login dialog, and the handler logs in again, after which the title and status bar must
        // show the unit.
        command(u"系统设置"_s, [](QDialog* d) {
            drive::typeInto(d, u"名称编辑框"_s, kUnit);
            click(d, u"保存按钮"_s);
            return d->result();
        });
        EXPECT_EQ(rows(u"select 单位名称 from 系统设置"_s), QStringList{kUnit});
        command(u"暂时离开"_s, [this](QDialog* d) {
            // While the login dialog is open the main window must be hidden.
            EXPECT_FALSE(main()->isVisible());
            auto* login = qobject_cast<app::LoginDialog*>(d);
            EXPECT_NE(login, nullptr);
            if (login)
                typeLogin(login, u"管理员"_s);
            return d->result();
        });
        ASSERT_TRUE(main()->isVisible());
        EXPECT_EQ(main()->statusText(1), u"使用单位："_s + kUnit);
        EXPECT_EQ(main()->windowTitle(), u"朔岚人事管理系统 - "_s + kUnit);
    }

    void addDepartments()
    {
        // 下级 adds a child of the selected node and 同级 a sibling. Codes grow by two digits per
        // level: 办公室 under the root becomes 01, its sibling 教务处 becomes 02, and 人事科 below 办公室
        // becomes 0101.
        command(u"部门设置"_s, [](QDialog* d) {
            auto* tree = control<QTreeWidget>(d, u"树型框"_s);
            if (!tree)
                return int(QDialog::Rejected);
            const struct {
                QString under, name, button;
            } additions[] = {
                {u"<所有部门>"_s, u"办公室"_s, u"下级按钮"_s},
                {u"办公室"_s, u"教务处"_s, u"同级按钮"_s},
                {u"办公室"_s, u"人事科"_s, u"下级按钮"_s},
            };
            for (const auto& a : additions) {
                drive::clickItem(tree, node(tree, a.under));
                drive::typeInto(d, u"名称编辑框"_s, a.name);
                click(d, a.button);
            }
            click(d, u"返回按钮"_s);
            return d->result();
        });
        // The root, with 编号 '0', is left out of the check.
        EXPECT_EQ(rows(u"select 编号,名称 from 部门 where 编号<>'0' order by 编号"_s),
                  (QStringList{u"01|办公室"_s, u"0101|人事科"_s, u"02|教务处"_s}));
        // The main window's tree must show the new departments after the window closes, with only
        // 人事科 below 办公室, since 教务处 was added beside it.
        QTreeWidgetItem* office = node(main()->departmentTree(), u"办公室"_s);
        ASSERT_NE(office, nullptr);
        ASSERT_EQ(office->childCount(), 1);
        EXPECT_EQ(office->child(0)->text(0), u"人事科");
    }

    // Three employees typed into one editor, 新增 between them; the first with a photo.
    void addEmployees()
    {
        {
            // The photo is encoded as PNG into m_photo and written to a file. The file is what the
            // editor loads, and m_photo is compared byte for byte after the restore.
            QImage image(24, 32, QImage::Format_RGB32);
            image.fill(QColor(200, 60, 40));
            QBuffer buffer(&m_photo);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
            ASSERT_TRUE(image.save(&buffer, "PNG"));
            QFile file(m_files.filePath(u"photo.png"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(m_photo);
        }
        command(u"添加员工"_s, [this](QDialog* editor) {
            // 新增 is clicked only between employees, and only the first one gets the photo.
            bool first = true;
            for (const Person& p : kStaff) {
                SCOPED_TRACE(p.name.toStdString());
                if (!first)
                    click(editor, u"新增按钮"_s);
                // The editor proposes the next number itself, and it must match the staff table's
                // order.
                EXPECT_EQ(drive::boxText(editor, u"编号"_s), p.number);
                drive::typeInto(editor, u"姓名"_s, p.name);
                drive::choose(editor, u"性别"_s, p.sex);
                drive::choose(editor, u"工资类别"_s, p.wageClass);
                drive::choose(editor, u"职务"_s, u"职员"_s);
                // The department picker is modal, so its handler is queued before the button that
                // opens it is clicked; it chooses the department and confirms with Ok.
                m_modal.onDialog([&p](QDialog* picker) {
                    auto* tree = control<QTreeWidget>(picker, u"部门树"_s);
                    if (tree)
                        drive::clickItem(tree, node(tree, p.department));
                    auto* buttons = picker->findChild<QDialogButtonBox*>();
                    EXPECT_NE(buttons, nullptr);
                    if (buttons)
                        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                    return picker->result();
                });
                control<QToolButton>(editor, u"选择部门按钮"_s)->click();
                EXPECT_EQ(m_modal.pendingHandlers(), 0) << "no department picker opened";
                // The department box then shows the chosen code and name, for example "0101>>人事科".
                EXPECT_EQ(drive::boxText(editor, u"部门"_s), p.field);
                if (first) {
                    // The scripted file dialog hands this path to the next file request, the one
                    // loadFromFile makes.
                    m_dialogs.setNextFileName(m_files.filePath(u"photo.png"_s));
                    control<ui::PictureBox>(editor, u"照片"_s)->loadFromFile();
                }
                click(editor, u"保存按钮"_s);
                EXPECT_EQ(m_messages.last().text, u"员工【"_s + p.name + u"】添加成功,可以继续填写其他相关资料。"_s);
                first = false;
            }
            click(editor, u"退出按钮"_s);
            return editor->result();
        });
        // 状态 is not set in the editor; every new employee is expected to come out as 在职, with the
        // department code taken from the picker.
        EXPECT_EQ(rows(u"select 编号,姓名,性别,部门编号,部门名称,工资类别,职务,状态 from 员工列表 order by ID"_s),
                  (QStringList{u"E0001|张三|男|01|办公室|管理人员|职员|在职"_s,
                               u"E0002|李四|女|0101|人事科|技术人员|职员|在职"_s,
                               u"E0003|王五|男|0101|人事科|管理人员|职员|在职"_s}));
        // Saving an employee must also give them a 固定工资 row, which the payroll step fills in
        // later.
        EXPECT_EQ(rows(u"select 员工编号 from 固定工资 order by 员工编号"_s),
                  (QStringList{u"E0001"_s, u"E0002"_s, u"E0003"_s}));
        // 全部员工 reloads the main list so the three new employees appear.
        ASSERT_TRUE(main()->run(u"全部员工"_s));
        EXPECT_EQ(listColumn(u"姓名"_s), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
    }

    void changeAJob()
    {
        selectInList(u"E0002"_s);
        // 变前 must show the selected employee's current job, 职员. The change is recorded with
        // today's date, 2024年5月20日.
        command(u"员工调职"_s, [](QDialog* d) {
            EXPECT_EQ(control<QComboBox>(d, u"变前组合框"_s)->currentText(), u"职员");
            drive::typeInto(d, u"变动原因编辑框"_s, u"工作需要"_s);
            drive::choose(d, u"变后组合框"_s, u"部门经理"_s);
            click(d, u"确定按钮"_s);
            return d->result();
        });
        EXPECT_EQ(m_messages.last().text, u"职务变动添加成功。");
        // Only 李四's row changes in the main list.
        EXPECT_EQ(listColumn(u"职务"_s), (QStringList{u"职员"_s, u"部门经理"_s, u"职员"_s}));
        EXPECT_EQ(rows(u"select 员工编号,变前职务,变后职务,变动原因,变动时间 from 职务变动"_s),
                  QStringList{u"E0002|职员|部门经理|工作需要|2024年5月20日"_s});
    }

    // Base pay typed into the fixed items, a pension formula put before the net pay, the month
    // generated, a bonus entered and the month calculated, the pay sheet printed.
    void runPayroll()
    {
        // The order follows what each part needs: base pay and the pension formula are set first,
        // then the month is generated, then the bonus is entered and the month calculated, and
        // only then are the pay grid and the printout checked. The hub's date starts in May
        // because of kToday.
        command(u"工资管理"_s, [this](QDialog* hub) {
            EXPECT_EQ(control<QDateEdit>(hub, u"日期框1"_s)->date().month(), 5);
            clickOpening(hub, u"工资基础维护按钮"_s, [this](QDialog* base) {
                setFixedPayAndFormula(base);
                click(base, u"退出按钮"_s);
                return base->result();
            });
            click(hub, u"工资生成按钮"_s);
            clickOpening(hub, u"工资录入按钮"_s, [](QDialog* entry) {
                auto* tree = control<QTreeWidget>(entry, u"部门树"_s);
                auto* grid = control<ui::Grid>(entry, u"工资录入网格"_s);
                if (!tree || !grid)
                    return int(QDialog::Rejected);
                // The entry grid shows the chosen department's employees; slot column 10 is the
                // item the database check reads as a10, the bonus.
                drive::clickItem(tree, node(tree, u"人事科"_s));
                const int row = rowWith(grid, 1, u"E0002"_s);
                EXPECT_GT(row, 0);
                if (row > 0)
                    drive::typeIntoCell(grid, row, payroll::slotColumn(10), kBonus);
                click(entry, u"工资计算按钮"_s);
                click(entry, u"退出按钮"_s);
                // Queued events run before the window's result is read.
                drive::settle();
                return entry->result();
            });
            checkPayGrid(control<ui::Grid>(hub, u"工资网格"_s));
            // The printed pages are captured as text and joined with form feeds so they can be
            // searched as one string.
            const QStringList pages = testsupport::printedPages([hub] { click(hub, u"打印工资单按钮"_s); });
            EXPECT_FALSE(pages.isEmpty()) << "no pay sheet was printed";
            // With the pension at 8 % of base pay: 3000 gives 240, 4000 gives 320, 5000 gives 400.
            // Base plus bonus less pension gives net pays of 2760, 4180 and 4600, which add up to
            // 11540.
            const QString text = pages.join(u'\f');
            EXPECT_TRUE(text.contains(kUnit + u"2024年5份职工工资表"_s)) << text.toStdString();
            // Each employee's line carries his base pay and net pay.
            const QStringList expected[] = {{u"张三"_s, u"3000.00"_s, u"240.00"_s, u"2760.00"_s},
                                            {u"李四"_s, u"4000.00"_s, u"500.00"_s, u"320.00"_s, u"4180.00"_s},
                                            {u"王五"_s, u"5000.00"_s, u"400.00"_s, u"4600.00"_s}};
            for (const QStringList& texts : expected) {
                QString line;
                // The line kept is the last one containing the employee's name; each expected
                // amount must then be on that line.
                for (const QString& candidate : text.split(u'\n'))
                    if (candidate.contains(texts.first()))
                        line = candidate;
                for (const QString& t : texts)
                    EXPECT_TRUE(line.contains(t)) << t.toStdString() << " not on the line: " << line.toStdString();
            }
            EXPECT_TRUE(text.contains(u"11540.00"_s)) << "the total net pay";
            click(hub, u"退出按钮"_s);
            return hub->result();
        });
        // The month is stored as its first day, and employees without a bonus keep a10 at 0.
        EXPECT_EQ(rows(u"select 编号,a01,a10,a31,实发工资 from 员工工资 where 月份=#2024-05-01# order by 编号"_s),
                  (QStringList{u"E0001|3000|0|240|2760"_s, u"E0002|4000|500|320|4180"_s, u"E0003|5000|0|400|4600"_s}));
    }
    void setFixedPayAndFormula(QDialog* base)
    {
        auto* tabs = control<QTabWidget>(base, u"选择夹"_s);
        auto* fixed = control<ui::Grid>(base, u"固定工资网格"_s);
        auto* formulas = control<ui::Grid>(base, u"计算网格"_s);
        ASSERT_TRUE(tabs && fixed && formulas);
        // The tab holding the grid is made current first, so the grid is shown while it is edited.
        tabs->setCurrentIndex(tabs->indexOf(fixed->parentWidget()));
        auto* tree = control<QTreeWidget>(base, u"部门树"_s);
        ASSERT_NE(tree, nullptr);
        // The top-level department node lists every employee, so all three rows can be found in
        // the grid.
        drive::clickItem(tree, tree->topLevelItem(0));
        // 编辑 puts the window into editing; 保存 then writes what was typed.
        click(base, u"编辑按钮"_s);
        for (const Person& p : kStaff) {
            const int row = rowWith(fixed, 1, p.number);
            ASSERT_GT(row, 0) << p.number.toStdString();
            drive::typeIntoCell(fixed, row, payroll::slotColumn(1), p.basePay);
        }
        click(base, u"保存按钮"_s);
        EXPECT_EQ(rows(u"select 员工编号,a01 from 固定工资 order by 员工编号"_s),
                  (QStringList{u"E0001|3000"_s, u"E0002|4000"_s, u"E0003|5000"_s}));

        // The net pay must come after the pension it subtracts: a row goes in after it, the net pay
        // moves down into it and the pension takes the first row.
        tabs->setCurrentIndex(tabs->indexOf(formulas->parentWidget()));
        // Before editing, the grid holds the heading and one formula row: column 2 is the field
        // and column 3 the expression of the net pay. Row 1 is selected and a row inserted, then
        // the net pay is retyped into row 2 and row 1 becomes a31 = a01*0.08, so the saved order
        // by 序号 puts the pension first.
        ASSERT_EQ(formulas->rowCount(), 2);
        const QString netPay = formulas->text(1, 3);
        click(base, u"编辑按钮"_s);
        formulas->setCurrentCell(1, 3);
        click(base, u"插入行按钮"_s);
        ASSERT_EQ(formulas->rowCount(), 3);
        drive::typeIntoCell(formulas, 2, 2, u"实发工资"_s);
        drive::typeIntoCell(formulas, 2, 3, netPay);
        drive::typeIntoCell(formulas, 1, 2, u"a31"_s);
        drive::typeIntoCell(formulas, 1, 3, u"a01*0.08"_s);
        click(base, u"保存按钮"_s);
        EXPECT_EQ(m_messages.last().text, u"项目自定义计算更新成功。");
        EXPECT_EQ(rows(u"select 字段名,表达式 from 项目计算 order by 序号"_s),
                  (QStringList{u"a31|a01*0.08"_s, u"实发工资|"_s + netPay}));
    }
    void checkPayGrid(const ui::Grid* grid)
    {
        ASSERT_NE(grid, nullptr);
        // The same figures are checked right after the calculation and again after the restore.
        const struct {
            QString number, bonus, pension, net;
        } expected[] = {{u"E0001"_s, u"0.00"_s, u"240.00"_s, u"2760.00"_s},
                        {u"E0002"_s, u"500.00"_s, u"320.00"_s, u"4180.00"_s},
                        {u"E0003"_s, u"0.00"_s, u"400.00"_s, u"4600.00"_s}};
        for (const auto& e : expected) {
            const int row = rowWith(grid, 1, e.number);
            ASSERT_GT(row, 0) << e.number.toStdString() << " has no pay row";
            EXPECT_EQ(grid->text(row, payroll::slotColumn(10)), e.bonus) << e.number.toStdString();
            EXPECT_EQ(grid->text(row, payroll::slotColumn(31)), e.pension) << e.number.toStdString();
            EXPECT_EQ(grid->text(row, payroll::kNetPayColumn), e.net) << e.number.toStdString();
        }
    }

    // The month's register made, a day's leave registered and the month's absences summed up.
    void keepAttendance()
    {
        command(u"按月登记"_s, [this](QDialog* d) {
            // The scripted dialog answers "0" to the input that initialising the month's register
            // asks for.
            m_dialogs.setNextInput(u"0"_s);
            click(d, u"初始本月记录按钮"_s);
            auto* grid = control<ui::Grid>(d, u"高级表格_考勤管理"_s);
            if (grid) {
                QStringList names;
                for (int row = 1; row < grid->rowCount(); ++row)
                    names << grid->text(row, attendance::NameColumn);
                // The register grid ends with an empty row after the three employees.
                EXPECT_EQ(names, (QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u""_s}));
            }
            click(d, u"退出按钮"_s);
            return d->result();
        });
        EXPECT_EQ(rows(u"select 姓名,本月天数 from 考勤记录 where 月份=#2024-05-01# order by 员工ID"_s),
                  (QStringList{u"张三|31"_s, u"李四|31"_s, u"王五|31"_s}));

        command(u"按日登记"_s, [this](QDialog* d) {
            // The absence category 事假 is created with days as its unit; the database check expects
            // it under the code KQ_001.
            clickOpening(d, u"缺勤设置按钮"_s, [](QDialog* categories) {
                drive::typeInto(categories, u"名称编辑框"_s, u"事假"_s);
                drive::choose(categories, u"计时单位组合框"_s, u"天"_s);
                click(categories, u"添加按钮"_s);
                click(categories, u"退出按钮"_s);
                return categories->result();
            });
            clickOpening(d, u"缺勤登记按钮"_s, [](QDialog* registration) {
                drive::choose(registration, u"缺勤类别组合框"_s, u"事假"_s);
                // Leave from 13 May for 2 days; the expected end date is 14 May. The name field is
                // filled in from the employee number.
                control<QDateEdit>(registration, u"起始时间框"_s)->setDate(QDate(2024, 5, 13));
                drive::typeInto(registration, u"员工编号框"_s, u"E0002"_s);
                drive::typeInto(registration, u"缺勤时间框"_s, u"2"_s);
                EXPECT_EQ(drive::boxText(registration, u"员工姓名框"_s), u"李四");
                click(registration, u"保存按钮"_s);
                click(registration, u"退出按钮"_s);
                return registration->result();
            });
            auto* grid = control<ui::Grid>(d, u"高级表格_缺勤管理"_s);
            if (grid) {
                // Two rows: the heading and the one registration.
                EXPECT_EQ(grid->rowCount(), 2);
                EXPECT_EQ(grid->text(1, attendance::AbsenceDialog::NameColumn), u"李四");
                EXPECT_EQ(grid->text(1, attendance::AbsenceDialog::EndColumn), u"2024年5月14日");
            }
            // Initialising the statistics sums the month's absences into 考勤汇总.
            clickOpening(d, u"缺勤统计按钮"_s, [](QDialog* statistics) {
                click(statistics, u"初始本月记录按钮"_s);
                click(statistics, u"退出按钮"_s);
                return statistics->result();
            });
            click(d, u"退出按钮"_s);
            return d->result();
        });
        EXPECT_EQ(rows(u"select 编号,名称,计时单位 from 缺勤类别"_s), QStringList{u"KQ_001|事假|天"_s});
        EXPECT_EQ(rows(u"select 员工ID,缺勤类别,缺勤时间,登记时间,终止时间 from 缺勤登记"_s),
                  QStringList{employeeId(u"E0002"_s) + u"|KQ_001|2|2024年5月13日|2024年5月14日"_s});
        // 当月天数|出勤天数|事假|事假次数: the leave comes off 李四's days present.
        EXPECT_EQ(rows(u"select 员工ID,当月天数,出勤天数,KQ_001,"_s + attendance::countColumn(u"KQ_001"_s)
                       + u" from 考勤汇总 where 考勤月=#2024-05-01# order by 员工ID"_s),
                  (QStringList{employeeId(u"E0001"_s) + u"|31|31|0|0"_s, employeeId(u"E0002"_s) + u"|31|29|2|1"_s,
                               employeeId(u"E0003"_s) + u"|31|31|0|0"_s}));
    }

    // A condition saved under a name and run over the main list.
    void saveAndRunAQuery()
    {
        // One condition, 部门编号 equal to "0101>>人事科", is added with 新增. 保存条件 asks for a name, which
        // m_dialogs supplies, and 查询 applies the condition to the main list.
        command(u"自定义查询"_s, [this](QDialog* d) {
            drive::choose(d, u"项目名称"_s, u"部门编号"_s);
            drive::choose(d, u"比较符"_s, u"等于"_s);
            drive::choose(d, u"比较值"_s, u"0101>>人事科"_s);
            click(d, u"新增按钮"_s);
            m_dialogs.setNextInput(kQueryName);
            click(d, u"保存条件按钮"_s);
            EXPECT_EQ(m_messages.last().text, u"【"_s + kQueryName + u"】查询保存成功。"_s);
            click(d, u"查询按钮"_s);
            return d->result();
        });
        EXPECT_EQ(rows(u"select 名称,字段,比较符,值 from 查询条件"_s).size(), 1);
        EXPECT_EQ(listColumn(u"编号"_s), (QStringList{u"E0002"_s, u"E0003"_s}));
    }

    // The list exported as it stands, every employee listed first; openpyxl reads the workbook.
    void exportTheList()
    {
        // The workbook is read back by running a Python script that needs openpyxl.
        ASSERT_TRUE(testsupport::pythonHas(u"openpyxl"_s)) << "/usr/bin/python3 with openpyxl is needed";
        // 全部员工 first, so the export holds every employee and not just the two left by the query.
        ASSERT_TRUE(main()->run(u"全部员工"_s));
        const QString file = m_home.path(u"execl/员工信息列表.xlsx"_s);
        m_dialogs.setNextFileName(file);
        ASSERT_TRUE(main()->run(u"导出员工资料"_s));
        ASSERT_EQ(m_openedWorkbooks, QStringList{file});
        // The sheet 职员列表 comes back as a JSON array of rows: the heading and then the three
        // employees.
        const QJsonArray sheet = QJsonDocument::fromJson(testsupport::runPython(kSheetDump, {file, u"职员列表"_s})).array();
        ASSERT_EQ(sheet.size(), 4);
        const QStringList heading = QVariant(sheet[0].toArray().toVariantList()).toStringList();
        QStringList table;
        for (int r = 1; r < sheet.size(); ++r) {
            const QStringList cells = QVariant(sheet[r].toArray().toVariantList()).toStringList();
            QStringList picked;
            // Columns are found by their heading text, so the check does not depend on the order
            // of the columns.
            for (const QString& column : {u"编号"_s, u"姓名"_s, u"部门名称"_s, u"职务"_s}) {
                EXPECT_TRUE(heading.contains(column)) << "no column " << column.toStdString();
                picked << cells.value(heading.indexOf(column));
            }
            table << picked.join(u'|');
        }
        EXPECT_EQ(table, (QStringList{u"E0001|张三|办公室|职员"_s, u"E0002|李四|人事科|部门经理"_s,
                                      u"E0003|王五|人事科|职员"_s}));
    }

    void backUp()
    {
        // The backup window proposes today's date as the file name; the backup must then exist as
        // that name plus .mdb in the chosen folder.
        command(u"备份"_s, [this](QDialog* d) {
            drive::typeInto(d, u"备份路径编辑框"_s, m_files.filePath(u"backup"_s));
            EXPECT_EQ(drive::boxText(d, u"文件名编辑框"_s), u"2024年5月20日");
            click(d, u"开始备份按钮"_s);
            EXPECT_EQ(m_messages.last().text, u"数据库备份成功。");
            click(d, u"退出按钮"_s);
            return d->result();
        });
        m_backup = QDir(m_files.filePath(u"backup"_s)).filePath(u"2024年5月20日.mdb"_s);
        ASSERT_TRUE(QFile::exists(m_backup));
    }

    void initialise()
    {
        // Ok answers the confirmation that 初始化 asks before clearing the data.
        m_messages.setNextAnswer(Messages::Answer::Ok);
        ASSERT_TRUE(main()->run(u"初始化"_s));
        EXPECT_EQ(m_messages.last().text, u"系统初始化成功，感谢使用本系统！");
        EXPECT_EQ(list()->rowCount(), 1) << "the list keeps only its header row";
        // The absence registrations and summaries stay, as the initialisation keeps them.
        for (const QString& table : {u"员工列表"_s, u"固定工资"_s, u"职务变动"_s, u"员工工资"_s, u"项目计算"_s,
                                     u"考勤记录"_s, u"查询条件"_s})
            EXPECT_EQ(rows(u"select count(*) from "_s + table), QStringList{u"0"_s}) << table.toStdString();
        // Only the root department is left after initialisation.
        EXPECT_EQ(rows(u"select 名称 from 部门"_s), QStringList{u"<所有部门>"_s});
    }

    void restore()
    {
        // The scripted file dialog picks the backup made earlier, and 确定 confirms the restore.
        command(u"恢复"_s, [this](QDialog* d) {
            m_dialogs.setNextFileName(m_backup);
            click(d, u"恢复按钮"_s);
            click(d, u"确定按钮"_s);
            return d->result();
        });
        EXPECT_EQ(m_messages.last().text, u"恢复数据库成功。");
        ASSERT_TRUE(main()->isVisible());
    }

    // What the day made, found again through the windows that show it.
    void findEverythingAgain()
    {
        // Everything checked after the restore was wiped by 初始化, so finding it again shows that it
        // came back from the backup: the list, the job change, the photo, the pay, the absence and
        // the saved query.
        ASSERT_TRUE(main()->run(u"全部员工"_s));
        EXPECT_EQ(listColumn(u"姓名"_s), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
        EXPECT_EQ(listColumn(u"职务"_s), (QStringList{u"职员"_s, u"部门经理"_s, u"职员"_s}));
        EXPECT_EQ(rows(u"select 员工编号,变后职务 from 职务变动"_s), QStringList{u"E0002|部门经理"_s});

        selectInList(u"E0001"_s);
        command(u"修改员工"_s, [this](QDialog* editor) {
            // The photo must come back byte for byte as the PNG that was saved.
            EXPECT_EQ(control<ui::PictureBox>(editor, u"照片"_s)->bytes(), m_photo);
            click(editor, u"退出按钮"_s);
            return editor->result();
        });

        command(u"工资管理"_s, [this](QDialog* hub) {
            // 刷新显示 reads the pay grid again before the same figures as before are checked.
            click(hub, u"刷新显示按钮"_s);
            checkPayGrid(control<ui::Grid>(hub, u"工资网格"_s));
            click(hub, u"退出按钮"_s);
            return hub->result();
        });

        command(u"按日登记"_s, [](QDialog* d) {
            auto* grid = control<ui::Grid>(d, u"高级表格_缺勤管理"_s);
            if (grid) {
                EXPECT_EQ(grid->rowCount(), 2);
                EXPECT_EQ(grid->text(1, attendance::AbsenceDialog::NameColumn), u"李四");
                EXPECT_EQ(grid->text(1, attendance::AbsenceDialog::CategoryColumn), u"事假");
            }
            click(d, u"退出按钮"_s);
            return d->result();
        });

        command(u"自定义查询"_s, [this](QDialog* d) {
            // The import window lists saved queries by name in column 0; the query is chosen with
            // a click on its cell and then confirmed.
            clickOpening(d, u"导入条件按钮"_s, [](QDialog* import) {
                auto* saved = control<ui::Grid>(import, u"查询列表"_s);
                const int row = saved ? rowWith(saved, 0, kQueryName) : -1;
                EXPECT_GT(row, 0) << "the saved query is not offered";
                if (row > 0)
                    clickCell(saved, row, 0);
                click(import, u"确认按钮"_s);
                return import->result();
            });
            click(d, u"查询按钮"_s);
            return d->result();
        });
        EXPECT_EQ(listColumn(u"编号"_s), (QStringList{u"E0002"_s, u"E0003"_s}));
    }

    QTemporaryDir m_files;
    // Supplies the scripted answers to file dialogs and input prompts: the photo path, the
    // initialisation input, the query name, the export path and the backup file.
    testsupport::ScriptedDialogs m_dialogs;
    // Paths the export passed to the workbook opener.
    QStringList m_openedWorkbooks;
    // PNG bytes of the photo, set in addEmployees and compared in findEverythingAgain.
    QByteArray m_photo;
    // Set by backUp and used by restore; it stays empty until backUp succeeds.
    QString m_backup;
};

// The steps must run in this order. Each one relies on what the earlier ones made: the payroll
// needs the employees, the restore needs m_backup, and the last check looks for data that 初始化
// removed. So the day stops at the first step that fails.
TEST_F(WorkingDay, FromTheLoginToARestoredBackup)
{
    ASSERT_TRUE(step("登录", [&] { logInAsAdministrator(); }));
    ASSERT_TRUE(step("单位名称", [&] { nameTheUnit(); }));
    ASSERT_TRUE(step("部门设置", [&] { addDepartments(); }));
    ASSERT_TRUE(step("录入员工", [&] { addEmployees(); }));
    ASSERT_TRUE(step("员工调职", [&] { changeAJob(); }));
    ASSERT_TRUE(step("工资管理", [&] { runPayroll(); }));
    ASSERT_TRUE(step("考勤", [&] { keepAttendance(); }));
    ASSERT_TRUE(step("自定义查询", [&] { saveAndRunAQuery(); }));
    ASSERT_TRUE(step("导出员工资料", [&] { exportTheList(); }));
    ASSERT_TRUE(step("备份", [&] { backUp(); }));
    ASSERT_TRUE(step("初始化", [&] { initialise(); }));
    ASSERT_TRUE(step("恢复", [&] { restore(); }));
    ASSERT_TRUE(step("恢复后核对", [&] { findEverythingAgain(); }));
}

}  // namespace
