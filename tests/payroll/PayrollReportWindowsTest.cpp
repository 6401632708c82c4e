// The report windows captioned "部门工资按月统计" and the employee selection driven offscreen: what
// their grids show, their printouts read back from PDF, their exports read back from the workbook,
// and the employee selection as the employee yearly report uses it.

#include "Builders.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/AppSession.h"
#include "data/SqlText.h"
#include "payroll/DepartmentMonthlyReportDialog.h"
#include "payroll/DepartmentYearlyReportDialog.h"
#include "payroll/EmployeeYearlyReportDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QLabel>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using drive::click;
using testsupport::EmployeeBuilder;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;

namespace {

// The unit name is put into the session so that every report title is expected to start with it.
const QString kUnit = u"朔岚学校"_s;

class ReportWindows : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        data::appSession().unitName = kUnit;
        // 1001 出纳组 sits under 10 财务处 by its code, so clicking 财务处 in the selection lists both E01
        // and E02.
        testsupport::DepartmentBuilder()
            .add(u"10"_s, u"财务处"_s)
            .add(u"1001"_s, u"出纳组"_s)
            .add(u"11"_s, u"教务处"_s)
            .insert();
        // E03 has left (离职) but is still expected in the root listing, and E04's name holds a
        // quote.
        ids << EmployeeBuilder().number(u"E01"_s).name(u"甲一"_s).department(u"10"_s).insert()
            << EmployeeBuilder().number(u"E02"_s).name(u"乙二"_s).department(u"1001"_s).insert()
            << EmployeeBuilder().number(u"E03"_s).name(u"丙三"_s).department(u"11"_s).status(u"离职"_s).insert()
            << EmployeeBuilder().number(u"E04"_s).name(u"O'Neil"_s).department(u"11"_s).insert();
        // The January rows give the monthly report's a01 total, 1234.56 + 3000.10 + 2000 =
        // 6234.66, and its net total, 1234.56 + 3000.10 + 2000.55 = 6235.21.
        pay(u"2024-01-01", u"E01", u"10>>财务处", 3000.10, 3000.10);
        pay(u"2024-01-01", u"E02", u"1001>>出纳组", 1234.56, 1234.56);
        pay(u"2024-01-01", u"E03", u"11>>教务处", 2000, 2000.55);
        // The February row keeps the department's old name, so the yearly report shows 财务部 as a
        // row of its own, next to 财务处.
        pay(u"2024-02-01", u"E01", u"10>>财务部", 3000.10, 3000.10);   // the name before a rename
        // A December 2023 row under a department text with no code lies outside every 2024 report.
        pay(u"2023-12-01", u"E04", u"无码部门", 500, 500);
        ui::exporting::setWorkbookOpener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        ui::exporting::setWorkbookOpener({});
        ProgramDirFixture::TearDown();
    }

    void pay(QStringView month, QStringView number, QStringView department, double a01, double net)
    {
        // Values are bound as parameters, so quotes in them need no escaping; the name is always
        // 某人.
        ASSERT_TRUE(db().execute(u"insert into 员工工资(月份,编号,姓名,部门,a01,实发工资) values(?,?,?,?,?,?)"_s,
                                 QVariantList{month.toString(), number.toString(), u"某人"_s,
                                              department.toString(), a01, net}))
            << db().lastError().toStdString();
    }

    // Rows run from the first non-fixed row to the end, so the 合计 row is included.
    static QStringList column(const ui::Grid& grid, int col)
    {
        QStringList texts;
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
            texts << grid.text(row, col);
        return texts;
    }
    // Returns an empty string when the window has no 标题标签 label.
    static QString label(QWidget* window)
    {
        auto* title = drive::control<QLabel>(window, u"标题标签"_s);
        return title ? title->text() : QString();
    }
    // Expects exactly one tree item with that text; the ASSERT returns from the helper early when
    // none or several match.
    static void clickDepartment(QWidget* window, const QString& name)
    {
        auto* tree = drive::control<QTreeWidget>(window, u"部门树"_s);
        ASSERT_NE(tree, nullptr);
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        drive::clickItem(tree, found.first());
    }
    // Ticks or unticks a row's 选择 box as the user does: the cell made current, then Space.
    static void toggle(ui::Grid* grid, int row)
    {
        grid->setCurrentCell(row, 3);
        QTest::keyClick(grid->view(), Qt::Key_Space, Qt::NoModifier);
        drive::settle();
    }
    // Counts log entries equal to the text, which is quoted with sqlQuote so a quote in a title
    // cannot break the SQL.
    int logged(const QString& text)
    {
        return scalar(u"select count(*) from 程序日志 where 内容="_s + data::sqlQuote(text)).toInt();
    }
    // The rows of the only sheet of a written workbook, each cell as text (numbers as written).
    QList<QStringList> workbook(const QString& file, const QString& sheet)
    {
        office::WorkbookReader reader;
        EXPECT_TRUE(reader.open(file));
        // The workbook must hold exactly one sheet, of the given name.
        EXPECT_EQ(reader.sheetNames(), QStringList{sheet});
        QList<QStringList> result;
        for (const auto& row : reader.rows(sheet)) {
            QStringList cells;
            for (const auto& cell : row)
                cells << (cell.type == office::Cell::Type::Number ? QString::number(cell.number, 'f', 2) : cell.text);
            result << cells;
        }
        return result;
    }
    QString pdfText(const std::function<void()>& print, QString* title = nullptr)
    {
        // The pages are joined with form feeds so one contains() check covers the whole printout.
        return testsupport::printedPages(print, title).join(u'\f');
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    QList<qint64> ids;
    QStringList opened;
};

TEST_F(ReportWindows, MonthlyReportComputesOnRequestPrintsNamesAndExportsBothHeadingRows)
{
    // January is taken from the date 2024-01-20, so the report covers the three January rows.
    payroll::DepartmentMonthlyReportDialog window(QDate(2024, 1, 20));
    window.show();
    drive::settle();
    EXPECT_EQ(window.windowTitle(), u"部门工资按月统计");
    EXPECT_LE(window.grid()->rowCount(), window.grid()->fixedRows());   // no rows until 工资统计
    click(&window, u"工资统计按钮"_s);

    const QString title = kUnit + u"2024年1份部门工资月报表"_s;
    EXPECT_EQ(label(&window), title);
    ui::Grid& grid = *window.grid();
    // 12 earnings and 8 deductions of the seed are in use (a04 left out), then 实发工资.
    ASSERT_EQ(grid.columnCount(), 22);
    EXPECT_EQ(grid.text(0, 0), u"部门名称");
    EXPECT_EQ(grid.text(0, 1), u"应发项目");
    EXPECT_EQ(grid.text(0, 13), u"应扣项目");
    EXPECT_EQ(grid.text(0, 21), u"实发工资");
    EXPECT_EQ(grid.text(1, 1), u"基本工资");
    EXPECT_EQ(grid.text(1, 4), u"工龄工资");
    EXPECT_EQ(column(grid, 0), (QStringList{u"1001>>出纳组"_s, u"10>>财务处"_s, u"11>>教务处"_s, u"合计"_s}));
    EXPECT_EQ(column(grid, 1), (QStringList{u"1234.56"_s, u"3000.10"_s, u"2000.00"_s, u"6234.66"_s}));
    EXPECT_EQ(column(grid, 21), (QStringList{u"1234.56"_s, u"3000.10"_s, u"2000.55"_s, u"6235.21"_s}));
    // Data cells are read-only.
    EXPECT_TRUE(grid.isReadOnly(2, 1));

    QString previewTitle;
    const QString printed = pdfText([&] { click(&window, u"打印按钮"_s); }, &previewTitle);
    EXPECT_EQ(previewTitle, title);
    EXPECT_TRUE(printed.contains(title)) << printed.toStdString();
    for (const QString& text : QStringList{u"部门名称"_s, u"应发项目"_s, u"应扣项目"_s, u"基本工资"_s, u"出纳组"_s, u"教务处"_s,
                                u"6234.66"_s, u"6235.21"_s, u"合计"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString();
    // The printout shows department names only, without the "code>>" prefix the grid shows.
    EXPECT_FALSE(printed.contains(u">>"_s));
    EXPECT_EQ(logged(u"管理员打印"_s + title + u"成功！"_s), 1);

    const QString file = home().path(u"execl/部门月报.xlsx"_s);
    dialogs.setNextFileName(file);
    click(&window, u"导出EXCEL按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    const QList<QStringList> rows = workbook(file, u"sheet1"_s);
    // Six rows: two heading rows, three departments and 合计.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].value(0), u"部门名称");
    EXPECT_EQ(rows[0].value(1), u"应发项目");
    EXPECT_EQ(rows[1].value(1), u"基本工资");
    // The 财务处 row holds a01 3000.10, then 19 zero slots, then net pay 3000.10, which makes 22
    // cells.
    EXPECT_EQ(rows[3], (QStringList{u"10>>财务处"_s, u"3000.10"_s, u"0.00"_s}) + QStringList(18, u"0.00"_s)
                           + QStringList{u"3000.10"_s});
    EXPECT_EQ(rows[5].value(0), u"合计");
    EXPECT_EQ(rows[5].value(21), u"6235.21");
}

TEST_F(ReportWindows, DepartmentYearlyReportShowsNamesAndCutSumsAndLogsPrintAndExport)
{
    payroll::DepartmentYearlyReportDialog window(2024);
    window.show();
    drive::settle();
    EXPECT_EQ(window.windowTitle(), u"部门工资按月统计");
    const QString title = kUnit + u"2024年部门工资年报表"_s;
    EXPECT_EQ(label(&window), title);
    const ui::Grid& grid = *window.grid();
    EXPECT_EQ(grid.text(0, 0), u"部门名称");
    EXPECT_EQ(grid.text(0, 12), u"十二月");
    EXPECT_EQ(grid.text(0, 13), u"合计");
    // The test expects sums with the fractions cut off, e.g. 1234.56 shown as 1234.00; the 13th
    // column adds the months, so the grand total is January's 6234 plus February's 3000, or 9234.
    EXPECT_EQ(column(grid, 0),
              (QStringList{u"出纳组"_s, u"财务处"_s, u"财务部"_s, u"教务处"_s, u"未知"_s, u"合计"_s}));
    EXPECT_EQ(column(grid, 1), (QStringList{u"1234.00"_s, u"3000.00"_s, u"0.00"_s, u"2000.00"_s, u"0.00"_s,
                                           u"6234.00"_s}));
    EXPECT_EQ(column(grid, 2), (QStringList{u"0.00"_s, u"0.00"_s, u"3000.00"_s, u"0.00"_s, u"0.00"_s, u"3000.00"_s}));
    EXPECT_EQ(column(grid, 13), (QStringList{u"1234.00"_s, u"3000.00"_s, u"3000.00"_s, u"2000.00"_s, u"0.00"_s,
                                            u"9234.00"_s}));

    const QString printed = pdfText([&] { click(&window, u"打印按钮"_s); });
    for (const QString& text : QStringList{title, u"部门名称"_s, u"十二月"_s, u"出纳组"_s, u"未知"_s, u"9234.00"_s, u"制表人:"_s,
                                u"审核:"_s, u"打印日期:"_s + data::standardDateText(QDate::currentDate())})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << '\n' << printed.toStdString();
    EXPECT_EQ(logged(u"管理员打印"_s + title + u"成功！"_s), 1);

    const QString file = home().path(u"execl/部门年报.xlsx"_s);
    dialogs.setNextFileName(file);
    click(&window, u"导出EXCEL按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    const QList<QStringList> rows = workbook(file, u"部门工资年报表"_s);
    // Seven rows: one heading row, five departments and 合计.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].value(0), u"部门名称");
    EXPECT_EQ(rows[0].value(13), u"合计");
    EXPECT_EQ(rows[1].value(0), u"出纳组");
    EXPECT_EQ(rows[1].value(1), u"1234.00");
    EXPECT_EQ(rows[6].value(0), u"合计");
    EXPECT_EQ(rows[6].value(13), u"9234.00");
    // Both printing and exporting are expected to log one entry naming the report title.
    EXPECT_EQ(logged(u"管理员导出"_s + title + u"到EXCEL成功！"_s), 1);
}

TEST_F(ReportWindows, EmployeeReportOpensAfterTheSelectionWithTheChosenEmployeesAndYear)
{
    ScriptedModal modal;
    modal.onDialog([&](QDialog* selection) {
        EXPECT_EQ(selection->windowTitle(), u"工资统计员工选择");
        auto* grid = drive::control<ui::Grid>(selection, u"员工网格"_s);
        auto* year = drive::control<ui::DateField>(selection, u"年份框"_s);
        EXPECT_FALSE(year->isHidden());
        // Before a department is clicked the grid holds only its heading row.
        EXPECT_EQ(grid->rowCount(), 1);   // nobody until a department is clicked
        clickDepartment(selection, u"财务处"_s);
        EXPECT_EQ(column(*grid, 1), (QStringList{u"E01"_s, u"E02"_s}));
        // The root lists every department's employees, the departed too.
        clickDepartment(selection, u"<所有部门>"_s);
        EXPECT_EQ(column(*grid, 1), (QStringList{u"E01"_s, u"E02"_s, u"E03"_s, u"E04"_s}));
        click(selection, u"全部选中按钮"_s);
        EXPECT_EQ(column(*grid, 3), QStringList(4, u"真"_s));
        // Row 2 is E02, the second data row after the heading row, so E01, E03 and E04 stay
        // ticked.
        toggle(grid, 2);   // E02 left out
        // June 2024 is picked here and overrides the 2023 passed to openEmployeeYearlyReport, so
        // the report is titled 2024.
        year->pickDate(QDate(2024, 6, 1));
        click(selection, u"确定汇总按钮"_s);
        return selection->result();
    });
    modal.onDialog([&](QDialog* dialog) {
        auto* report = qobject_cast<payroll::EmployeeYearlyReportDialog*>(dialog);
        EXPECT_NE(report, nullptr);
        if (!report)
            return int(QDialog::Rejected);
        EXPECT_EQ(report->windowTitle(), u"部门工资按月统计");
        const QString title = kUnit + u"2024年员工工资年报表"_s;
        EXPECT_EQ(label(report), title);
        const ui::Grid& grid = *report->grid();
        // The report holds only the ticked employees.
        EXPECT_EQ(column(grid, 0), (QStringList{u"E01"_s, u"E03"_s, u"E04"_s, u"合计"_s}));
        EXPECT_EQ(column(grid, 1), (QStringList{u"甲一"_s, u"丙三"_s, u"O'Neil"_s, QString()}));
        // E04's only pay row is in 2023, so its 2024 months are zero; January's total is 3000 +
        // 2000 = 5000, and column 14 sums E01's two months to 6000 and the year to 8000.
        EXPECT_EQ(column(grid, 2), (QStringList{u"3000.00"_s, u"2000.00"_s, u"0.00"_s, u"5000.00"_s}));
        EXPECT_EQ(column(grid, 3), (QStringList{u"3000.00"_s, u"0.00"_s, u"0.00"_s, u"3000.00"_s}));
        EXPECT_EQ(column(grid, 14), (QStringList{u"6000.00"_s, u"2000.00"_s, u"0.00"_s, u"8000.00"_s}));
        EXPECT_TRUE(grid.isReadOnly(1, 2));

        const QString printed = pdfText([&] { click(report, u"打印按钮"_s); });
        for (const QString& text : QStringList{title, u"编号"_s, u"姓名"_s, u"O'Neil"_s, u"8000.00"_s, u"打印日期:"_s})
            EXPECT_TRUE(printed.contains(text)) << text.toStdString();

        const QString file = home().path(u"execl/员工年报.xlsx"_s);
        dialogs.setNextFileName(file);
        click(report, u"导出EXCEL按钮"_s);
        const QList<QStringList> rows = workbook(file, u"员工工资年报表"_s);
        // Five rows: one heading row, three employees and 合计.
        EXPECT_EQ(rows.size(), 5);
        EXPECT_EQ(rows.value(0).value(1), u"姓名");
        EXPECT_EQ(rows.value(3).value(1), u"O'Neil");
        EXPECT_EQ(rows.value(4).value(14), u"8000.00");
        return int(QDialog::Accepted);
    });
    // The call is expected to show the selection and then the report as modals, each served by one
    // of the handlers above.
    payroll::openEmployeeYearlyReport(nullptr, 2023);
    // Both handlers were used, and the windows opened in the order listed.
    EXPECT_EQ(modal.pendingHandlers(), 0);
    EXPECT_EQ(modal.opened(), (QStringList{u"工资统计员工选择"_s, u"部门工资按月统计"_s}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ReportWindows, CancelInTheSelectionClosesBothWindows)
{
    ScriptedModal modal;
    modal.onDialog([&](QDialog* selection) {
        // Cancelling the selection means the report window is never opened.
        click(selection, u"取消按钮"_s);
        return selection->result();
    });
    payroll::openEmployeeYearlyReport(nullptr, 2024);
    EXPECT_EQ(modal.opened(), QStringList{u"工资统计员工选择"_s});
}

}  // namespace
