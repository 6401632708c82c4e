// "员工考勤年报" driven offscreen: an employee's months with the missing ones empty, the totals, a
// change of year, the search, the printout and the export.

#include "AttendanceFixture.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceYearReportDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QBrush>
#include <QTableView>
#include <memory>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// Row 13 of the year grid is the totals row: row 0 is the header and rows 1 to 12 are the months,
// 14 rows in all.
constexpr int kTotals = 13;
// Column 15 holds 本月结余, after the item columns; column 14 is 探亲假, which this data shows 0 wide.
constexpr int kBalance = 15;

// Each test starts from the fixture's two months with a transfer and a report window opened on the
// fixture's may, whose year the month rows carry (2024年1月 onwards).
class YearReport : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        twoMonthsWithATransfer();
        window = std::make_unique<AttendanceYearReportDialog>(may);
        window->show();
        // Lets queued events run so both grids are filled before the first check reads them.
        drive::settle();
    }
    void TearDown() override
    {
        // The dialog is destroyed before the fixture's own teardown runs.
        window.reset();
        AttendanceFixture::TearDown();
    }
    ui::Grid& employees() { return window->employeeGrid(); }
    ui::Grid& year() { return window->yearGrid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    // The cursor enters the employee's row, as a click or an arrow key moves it.
    void choose(const QString& name)
    {
        // Row 0 is the header, so the search starts at 1; column 2 holds the name.
        for (int row = 1; row < employees().rowCount(); ++row) {
            if (employees().text(row, 2) == name) {
                // Moving the current cell is enough to load the employee's year; a later test
                // shows that once the row is current, only a click on it reloads the months.
                employees().setCurrentCell(row, 2);
                drive::settle();
                return;
            }
        }
        // The test goes on, so the checks on that employee's months fail after this message.
        ADD_FAILURE() << "no row of " << name.toStdString();
    }
    QStringList listed()
    {
        QStringList out;
        for (int row = 1; row < employees().rowCount(); ++row)
            out << employees().text(row, 2);
        return out;
    }
    // A year row as "月份|a|b|c|本月结余", the cells as shown.
    QString shown(int row)
    {
        // Columns 0 to 3 and kBalance give the month, the first three items and the balance as
        // displayed, so counts read "31.0" and a month without a row reads "2024年1月||||".
        QStringList cells;
        for (int col : {0, 1, 2, 3, kBalance})
            cells << year().text(row, col);
        return cells.join(u'|');
    }
    QColor colour(int row, int col, Qt::ItemDataRole role)
    {
        // Reads the brush the model gives for a role, to check the totals row's colours.
        return year().view()->model()->index(row, col).data(role).value<QBrush>().color();
    }

    // Made fresh for each test, these record message boxes and answer file and modal dialogs, so
    // nothing waits for a user offscreen.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    std::unique_ptr<AttendanceYearReportDialog> window;
};

TEST_F(YearReport, ShowsTheChosenEmployeesMonthsWithTheMissingOnesEmpty)
{
    EXPECT_EQ(listed(), (QStringList{u"张三"_s, u"李四"_s, u"O'Neil"_s})) << "active employees only";
    // Column 3 of the employee list is hidden, 0 wide.
    EXPECT_EQ(employees().columnWidth(3), 0);
    EXPECT_TRUE(employees().isReadOnly(1, 2));
    ASSERT_EQ(year().rowCount(), 14);
    EXPECT_EQ(year().text(0, 2), u"事假");
    EXPECT_EQ(year().columnWidth(14), 0) << "探亲假 is not in use";
    EXPECT_EQ(shown(1), u"2024年1月||||");
    // Before anyone is chosen the totals read 0.0, not empty like the months.
    EXPECT_EQ(shown(kTotals), u"合计|0.0|0.0|0.0|0.0");
    EXPECT_EQ(colour(kTotals, 2, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(colour(kTotals, 2, Qt::BackgroundRole), QColor(Qt::yellow));

    choose(u"张三"_s);
    const QStringList months{
        u"2024年1月||||"_s,        u"2024年2月||||"_s,         u"2024年3月|31.0|9.0|9.0|5.0"_s,
        u"2024年4月|30.0|1.0|0.5|1.5"_s, u"2024年5月|31.0|2.0|0.0|3.0"_s, u"2024年6月|30.0|9.0|9.0|7.0"_s,
        u"2024年7月||||"_s,        u"2024年8月||||"_s,         u"2024年9月||||"_s,
        u"2024年10月||||"_s,       u"2024年11月||||"_s,        u"2024年12月||||"_s,
    };
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(shown(m), months[m - 1]);
    // Totals add the four months with rows: 31+30+31+30 = 122.0, 9+1+2+9 = 21.0, 9+0.5+0+9 = 18.5,
    // and the balances too, 5+1.5+3+7 = 16.5.
    EXPECT_EQ(shown(kTotals), u"合计|122.0|21.0|18.5|16.5");
    EXPECT_EQ(window->labelTexts(),
              (QStringList{u"员工编号：E01"_s, u"员工姓名：张三"_s, u"员工类型：干部"_s, u"工作部门：办公室"_s}));
    for (int row = 1; row <= kTotals; ++row)
        EXPECT_TRUE(year().isReadOnly(row, 2)) << row;

    // Another employee replaces every month, those he has no row for emptied.
    exec(u"delete from 考勤记录 where 姓名='李四' and 月份=#2024-06-01#"_s);
    // With his June row deleted, June shows empty while March to May stay.
    choose(u"李四"_s);
    EXPECT_EQ(shown(3), u"2024年3月|31.0|9.0|9.0|5.0");
    EXPECT_EQ(shown(5), u"2024年5月|31.0|0.5|2.0|1.0");
    EXPECT_EQ(shown(6), u"2024年6月||||");
    // Only March to May count: 31+30+31 = 92.0, 9+0+0.5 = 9.5, 9+1+2 = 12.0, balances 5+1+1 = 7.0.
    EXPECT_EQ(shown(kTotals), u"合计|92.0|9.5|12.0|7.0");
    // The label shows 教务处, his May department, not 文书科 of April.
    EXPECT_EQ(window->labelTexts().at(3), u"工作部门：教务处");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(YearReport, AnotherYearEmptiesTheMonthsUntilAnEmployeeIsChosenAgain)
{
    // Gives 2023 a December row, balance 8, so the year switch has something to show once 张三 is
    // chosen again.
    ASSERT_EQ(initialiseMonth(QDate(2023, 12, 1), 8).step, Initialisation::Step::Done);
    choose(u"张三"_s);
    ASSERT_EQ(year().text(4, 2), u"1.0");

    // The months are relabelled and emptied although 张三 stays the current row.
    window->setYear(2023);
    drive::settle();
    EXPECT_EQ(shown(1), u"2023年1月||||");
    EXPECT_EQ(shown(12), u"2023年12月||||");
    EXPECT_EQ(shown(kTotals), u"合计|0.0|0.0|0.0|0.0");
    EXPECT_EQ(colour(kTotals, 0, Qt::BackgroundRole), QColor(Qt::yellow));
    // The labels name nobody either, on screen and on the printout of the empty year.
    EXPECT_EQ(window->labelTexts(), (QStringList{u"员工编号："_s, u"员工姓名："_s, u"员工类型："_s, u"所在部门："_s}));
    // The printout of the empty year still lists the months.
    const QString printed = testsupport::printedPages([&] { click(u"打印按钮"_s); }).join(u'\n');
    EXPECT_TRUE(printed.contains(u"2023年12月"_s)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"张三"_s) || printed.contains(u"办公室"_s)) << printed.toStdString();

    // A click on the same row shows his months of the new year.
    const int row = employees().currentRow();
    QTableView* view = employees().view();
    // A real click on the name cell of the row that is already current; only this reloads the
    // months for the new year.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 2)).center());
    drive::settle();
    // December 2023 has 31 days and the balance 8 given to initialiseMonth.
    EXPECT_EQ(shown(12), u"2023年12月|31.0|0.0|0.0|8.0");
    EXPECT_EQ(shown(kTotals), u"合计|31.0|0.0|0.0|8.0");
    EXPECT_EQ(window->labelTexts().at(1), u"员工姓名：张三");
}

TEST_F(YearReport, TheSearchTakesAShortCodeOrNameAndRefusesAnEmptyOne)
{
    // An empty search is refused with one information box and the list keeps its three employees.
    click(u"查询按钮"_s);
    const Messages::Box refused{u"请输入查询条件。"_s, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{refused});
    EXPECT_EQ(listed().size(), 3);
    drive::typeInto(window.get(), u"姓名编辑框"_s, u"l"_s);
    // "l" matches 李四 by short code, not by name.
    click(u"查询按钮"_s);
    EXPECT_EQ(listed(), QStringList{u"李四"_s});
    drive::typeInto(window.get(), u"姓名编辑框"_s, u"O'"_s);
    click(u"查询按钮"_s);
    EXPECT_EQ(listed(), QStringList{u"O'Neil"_s});
    drive::typeInto(window.get(), u"姓名编辑框"_s, u"赵"_s);
    click(u"查询按钮"_s);
    // 赵离 is in the data but has left, and only active employees are listed.
    EXPECT_EQ(listed(), QStringList{}) << "赵离 has left";
    // Of all the searches, only the empty one showed a box.
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(YearReport, PrintsAndExportsTheYear)
{
    choose(u"张三"_s);
    QString title;
    // printedPages captures the pages printed while the click runs.
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_FALSE(pages.isEmpty());
    const QString page = pages.join(u'\n');
    EXPECT_TRUE(page.contains(u"职工考勤年报"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"员工姓名：张三"_s));
    EXPECT_TRUE(page.contains(u"工作部门：办公室"_s));
    EXPECT_TRUE(page.contains(u"2024年12月"_s));
    EXPECT_TRUE(page.contains(u"事假"_s));
    EXPECT_FALSE(page.contains(u"探亲假"_s)) << "an item not in use prints 0 wide";

    QStringList opened;
    // The opener is replaced so the export does not open the workbook in another program; it is
    // reset right after so later tests get the default.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/年报.xlsx"_s);
    // The next save dialog is answered with this path.
    dialogs.setNextFileName(file);
    click(u"导出EXCEL按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工考勤年报"_s});
    const auto rows = reader.rows(u"员工考勤年报"_s);
    // The sheet has the grid's 14 rows: header, twelve months, totals.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0][kBalance].text, u"本月结余");
    EXPECT_EQ(rows[4][0].text, u"2024年4月");
    // April's third item arrives as the number 0.5, not as text.
    EXPECT_EQ(rows[4][3].number, 0.5);
    EXPECT_EQ(rows[13][0].text, u"合计");
    EXPECT_EQ(rows[13][kBalance].number, 16.5);
}

TEST_F(YearReport, OpensFromTheRegisterOnItsYear)
{
    AttendanceDialog attendance;
    // The register is set to July 2023, so the report it opens must show 2023.
    attendance.setMonth(QDate(2023, 7, 1));
    // Runs when the report is shown modally: it checks the first month row, leaves with 退出按钮 and
    // returns the dialog's result.
    modal.onDialog([&](QDialog* dialog) {
        auto* report = qobject_cast<AttendanceYearReportDialog*>(dialog);
        EXPECT_NE(report, nullptr);
        if (report)
            EXPECT_EQ(report->yearGrid().text(1, 0), u"2023年1月");
        drive::click(dialog, u"退出按钮"_s);
        return dialog->result();
    });
    drive::click(&attendance, u"员工年报按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{u"员工考勤年报"_s});
}

}  // namespace
