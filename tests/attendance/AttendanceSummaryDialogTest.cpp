// "考勤汇总" driven offscreen over two months in which 李四 changed department: the sums, the search,
// the printout and the export with its log.

#include "AttendanceFixture.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceGrid.h"
#include "attendance/AttendanceSummaryDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <memory>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The window is opened on May with the range April to May. It is dropped before the fixture tears
// down.
class SummaryWindow : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        twoMonthsWithATransfer();
        window = std::make_unique<AttendanceSummaryDialog>(may);
        window->setRange(april, may);
        window->show();
        drive::settle();
    }
    void TearDown() override
    {
        window.reset();
        AttendanceFixture::TearDown();
    }
    ui::Grid& grid() { return window->grid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    // The grid's rows as "姓名@部门code", the 合计 row as "合计".
    QStringList names()
    {
        QStringList out;
        for (int row = 1; row < grid().rowCount(); ++row) {
            const QString name = grid().text(row, NameColumn);
            out << (name.isEmpty() ? grid().text(row, NumberColumn)
                                   : name + u'@' + grid().text(row, DepartmentColumn).section(u">>"_s, 0, 0));
        }
        return out;
    }
    int logged(const QString& text)
    {
        // The text is matched exactly and quoted as it stands, so it must hold no single quote.
        return scalar(u"select count(*) from 程序日志 where 内容="_s + u'\'' + text + u'\'').toInt();
    }

    // These record the boxes shown, answer the file dialogs and run the modal summary.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    std::unique_ptr<AttendanceSummaryDialog> window;
};

TEST_F(SummaryWindow, SumsEachEmployeesMonthsOncePerDepartmentWithATotalsRow)
{
    EXPECT_EQ(grid().rowCount(), 1) << "empty until 统计";
    EXPECT_EQ(grid().text(0, BalanceColumn), u"结余合计");
    // The days column is hidden, with a width of 0. Column 8 is b (事假) and column 9 is c.
    EXPECT_EQ(grid().columnWidth(DaysColumn), 0);
    EXPECT_EQ(grid().text(0, 8), u"事假");

    click(u"统计按钮"_s);
    // 李四 appears once per department: 0101 for April and 02 for May, after his transfer.
    EXPECT_EQ(names(), (QStringList{u"张三@01"_s, u"李四@0101"_s, u"李四@02"_s, u"O'Neil@02"_s, u"合计"_s}));
    const int lisiMay = 3;
    EXPECT_EQ(grid().text(lisiMay, IdColumn), u"ID");
    EXPECT_EQ(grid().text(lisiMay, EmployeeIdColumn), u"2");
    EXPECT_EQ(grid().number(lisiMay, 8), 0.5);
    EXPECT_EQ(grid().number(lisiMay, 9), 2);
    // 张三's balance is 1.5 in April plus 3 in May.
    EXPECT_EQ(grid().number(1, BalanceColumn), 4.5) << "张三's balances of April and May";
    EXPECT_EQ(grid().text(1, BalanceColumn), u"4.5");
    const int totals = grid().rowCount() - 1;
    // Days total 30 × 3 in April plus 31 × 3 in May, which is 183.
    EXPECT_EQ(grid().number(totals, DaysColumn), 183) << "summed though hidden";
    EXPECT_EQ(grid().text(totals, 8), u"3.5");
    EXPECT_EQ(grid().number(totals, 9), 3.5);
    // The balances are 4.5 for 张三, 1 + 1 for 李四 and 2 + 3 for the untouched O'Neil, so 11.5. The
    // initial balances are 2 × 3 + 3 × 3 = 15.
    EXPECT_EQ(grid().number(totals, BalanceColumn), 11.5);
    EXPECT_EQ(grid().number(totals, InitialBalanceColumn), 15);

    // Nothing typed here could be stored: every cell is read-only, the item columns too.
    for (int row = 1; row < grid().rowCount(); ++row)
        for (int col = 0; col < kRegisterColumns; ++col)
            ASSERT_TRUE(grid().isReadOnly(row, col)) << row << ',' << col;

    // A range without rows shows only the 合计 row.
    window->setRange(QDate(2023, 1, 1), QDate(2023, 6, 1));
    click(u"统计按钮"_s);
    EXPECT_EQ(names(), QStringList{u"合计"_s});
    EXPECT_EQ(grid().number(1, BalanceColumn), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SummaryWindow, TheSearchNarrowsByNameOrDepartmentAndRefusesAnEmptyValue)
{
    const Messages::Box refused{u"请填写完整查询条件。"_s, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
    EXPECT_EQ(drive::control<QComboBox>(window.get(), u"条件组合框"_s)->currentText(), u"按部门");

    drive::choose(window.get(), u"条件组合框"_s, u"按姓名"_s);
    click(u"查询按钮"_s);
    // Searching 按姓名 with an empty value refuses and leaves the grid without rows.
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{refused});
    EXPECT_EQ(grid().rowCount(), 1);

    drive::choose(window.get(), u"值组合框"_s, u"李"_s);
    click(u"查询按钮"_s);
    EXPECT_EQ(names(), (QStringList{u"李四@0101"_s, u"李四@02"_s, u"合计"_s}));
    drive::choose(window.get(), u"值组合框"_s, u"O'"_s);
    click(u"查询按钮"_s);
    EXPECT_EQ(names(), (QStringList{u"O'Neil@02"_s, u"合计"_s}));

    // 按部门 offers the departments; a department takes those below it.
    drive::choose(window.get(), u"条件组合框"_s, u"按部门"_s);
    auto* value = drive::control<QComboBox>(window.get(), u"值组合框"_s);
    EXPECT_GE(value->findText(u"0101>>文书科"_s), 0);
    drive::choose(window.get(), u"值组合框"_s, u"01>>办公室"_s);
    click(u"查询按钮"_s);
    // 李四's May row sits under 02 and is left out. The c total is 张三's 0.5 plus 李四's April 1.
    EXPECT_EQ(names(), (QStringList{u"张三@01"_s, u"李四@0101"_s, u"合计"_s}));
    EXPECT_EQ(grid().number(grid().rowCount() - 1, 9), 1.5);
    // Only the first, empty search raised a box.
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(SummaryWindow, PrintsTheRangeInItsTitleWithTheRegistersHeadings)
{
    click(u"统计按钮"_s);
    // The boxes moved on after the count: the title still names the months the grid adds up.
    window->setRange(QDate(2024, 1, 1), QDate(2024, 9, 1));
    QString title;
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_FALSE(pages.isEmpty());
    const QString page = pages.join(u'\n');
    EXPECT_TRUE(page.contains(u"2024年4月至2024年5月职工考勤汇总"_s)) << page.toStdString();
    // The printout uses the register's 本月结余 heading rather than 结余合计, and it includes the hidden
    // days column.
    EXPECT_TRUE(page.contains(u"本月结余"_s));
    EXPECT_FALSE(page.contains(u"结余合计"_s));
    EXPECT_TRUE(page.contains(u"本月天数"_s)) << "printed with the register's widths";
    EXPECT_TRUE(page.contains(u"O'Neil"_s));
    EXPECT_TRUE(page.contains(u"0101>>文书科"_s));
}

TEST_F(SummaryWindow, TheExportIsLoggedOnlyWhenTheWorkbookWasWritten)
{
    const QString done = u"管理员导出2024年4月1日到2024年5月1日员工考勤汇总到EXCEL成功！"_s;
    QStringList opened;
    // The opener records the paths instead of opening the workbook. It is reset after the export
    // so later tests do not inherit it.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    click(u"统计按钮"_s);

    // Cancelled at the file dialog, or the file cannot be put in place: no log.
    dialogs.setNextCancel();
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(messages.last().text, u"已取消导出到EXCEL");
    dialogs.setNextFileName(home().path(u"无此文件夹/汇总.xlsx"_s));
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(messages.last().title, u"失败");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%员工考勤汇总%'"_s), u"0");
    EXPECT_TRUE(opened.isEmpty());

    messages.clear();
    const QString file = home().path(u"execl/汇总.xlsx"_s);
    dialogs.setNextFileName(file);
    click(u"导出EXCEL按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(logged(done), 1);

    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工考勤汇总"_s});
    const auto rows = reader.rows(u"员工考勤汇总"_s);
    // The sheet has the heading, the four summed rows and 合计. Row 3 is 李四's May row under 02.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][BalanceColumn].text, u"结余合计");
    EXPECT_EQ(rows[3][NameColumn].text, u"李四");
    EXPECT_EQ(rows[3][DepartmentColumn].text, u"02>>教务处");
    EXPECT_EQ(rows[5][NumberColumn].text, u"合计");
    EXPECT_EQ(rows[5][BalanceColumn].number, 11.5);
}

// 考勤汇总 of the register opens the summary on its month's year, modal.
TEST_F(SummaryWindow, OpensFromTheRegister)
{
    AttendanceDialog attendance;
    attendance.setMonth(may);
    modal.onDialog([&](QDialog* dialog) {
        auto* summary = qobject_cast<AttendanceSummaryDialog*>(dialog);
        EXPECT_NE(summary, nullptr);
        if (summary) {
            // The range runs from January of the register's year to its month.
            EXPECT_EQ(summary->from(), QDate(2024, 1, 1));
            EXPECT_EQ(summary->to(), may);
            drive::click(dialog, u"统计按钮"_s);
            // The range now takes in March. 李四 was already in 02 when March was initialised, so
            // March joins his May row.
            EXPECT_EQ(summary->grid().rowCount(), 6) << "four summed rows from March to May, 合计";
        }
        drive::click(dialog, u"退出按钮"_s);
        // Closing through 退出 gives the dialog's result back to the scripted modal.
        return dialog->result();
    });
    drive::click(&attendance, u"考勤汇总按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{u"考勤汇总"_s});
}

}  // namespace
