// "工资管理" driven offscreen on a real database: the month's rows come in by 刷新显示, 工资生成 and
// 员工查询, the export writes what the grid shows, and the employee editor's 工资调整 page shows
// the employee's latest month.

#include "payroll/PayrollHubDialog.h"
#include "payroll/SalaryEntryDialog.h"
#include "payroll/SalaryGrid.h"

#include "Builders.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;
using drive::click;
using testsupport::EmployeeBuilder;
using ui::Messages;

namespace {

const QDate kMay(2024, 5, 1);

class PayrollHub : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // The template's a02 of 300 is the part of the net pay that does not come from 固定工资: 1000
        // fixed plus 300 gives the 1300.00 checked after generation.
        exec(u"update 工资模板 set a02=300 where 名称='管理人员'"_s);
        // 0101 文书科 sits under 01 by its code, so the 部门 query on 01>>办公室 is expected to return E02
        // as well as E01.
        exec(u"insert into 部门(编号,名称) values('01','办公室'),('0101','文书科'),('02','车间')"_s);
        // The apostrophe in 甲'一 makes both the name query and the export handle a quote inside a
        // value.
        employee(u"E01"_s, u"甲'一"_s, u"01"_s, u"办公室"_s);
        employee(u"E02"_s, u"乙二"_s, u"0101"_s, u"文书科"_s);
        employee(u"E03"_s, u"丙三"_s, u"02"_s, u"车间"_s);
        // Left out: no fixed row.
        ASSERT_NE(EmployeeBuilder().number(u"E04"_s).name(u"丁四"_s).status(u"在职"_s).department(u"02"_s, u"车间"_s)
                      .set(u"工资类别", u"管理人员"_s).insert(),
                  0);
        hub = std::make_unique<PayrollHubDialog>();
        // Day 17 is passed on purpose: loadedMonth() is expected to give back the date as set, not
        // the first of the month.
        hub->setMonth(QDate(2024, 5, 17));
        hub->show();
        drive::settle();
        // The workbook opener records each exported path instead of opening it; TearDown clears it
        // because the lambda captures this, which would dangle once the fixture is gone.
        ui::exporting::setWorkbookOpener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        ui::exporting::setWorkbookOpener({});
        // The dialog is destroyed before the base fixture's teardown runs.
        hub.reset();
        ProgramDirFixture::TearDown();
    }

    void employee(const QString& number, const QString& name, const QString& code, const QString& department)
    {
        ASSERT_NE(EmployeeBuilder()
                      .number(number)
                      .name(name)
                      .status(u"在职"_s)
                      .department(code, department)
                      .set(u"工资类别", u"管理人员"_s)
                      .insert(),
                  0);
        // The number is spliced into the SQL text, so it must not contain a quote; each of E01 to
        // E03 gets a01 of 1000, while E04 gets no row and is the one employee generation leaves
        // out.
        exec(u"insert into 固定工资(员工编号,a01,a04) values('"_s + number + u"',1000,'一档')"_s);
    }

    // Takes column 1 of every data row: it starts after the kSalaryHeaderRows heading rows and
    // stops one short of the end, which is the 合计 row.
    QStringList shownNumbers() const
    {
        QStringList numbers;
        for (int row = kSalaryHeaderRows; row < hub->grid().rowCount() - 1; ++row)
            numbers << hub->grid().text(row, 1);
        return numbers;
    }

    testsupport::ScriptedMessages messages;
    testsupport::ScriptedModal modals;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<PayrollHubDialog> hub;
    QStringList opened;
};

TEST_F(PayrollHub, GenerationFillsTheGridAndTellsWhoWasLeftOut)
{
    // Before any button is pressed the grid holds only its heading rows.
    EXPECT_EQ(hub->grid().rowCount(), kSalaryHeaderRows);
    click(hub.get(), u"刷新显示按钮"_s);
    // Refreshing an ungenerated month adds just the 合计 row.
    EXPECT_EQ(hub->grid().rowCount(), kSalaryHeaderRows + 1);
    EXPECT_EQ(hub->grid().text(kSalaryHeaderRows, 2), u"合计"_s);

    click(hub.get(), u"工资生成按钮"_s);
    EXPECT_EQ(shownNumbers(), (QStringList{u"E01"_s, u"E02"_s, u"E03"_s}));
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"有1名在职员工没有固定工资记录或没有对应的工资模板，未列入本月工资。"_s, u"温馨提示"_s,
                             Messages::Icon::Information, Messages::Buttons::Ok}));
    EXPECT_EQ(hub->loadedMonth(), QDate(2024, 5, 17));
    // The seed formula made the net pay: 1000 fixed + 300 from the template.
    EXPECT_EQ(hub->grid().text(kSalaryHeaderRows, kNetPayColumn), u"1300.00"_s);

    // Asked again, No keeps the month.
    exec(u"update 员工工资 set a10=5"_s);
    // Generation asks again because the month already has rows; answering No leaves the three
    // rows' a10 of 5 as they were, so the sum stays 3 × 5 = 15.
    messages.setNextAnswer(Messages::Answer::No);
    click(hub.get(), u"工资生成按钮"_s);
    EXPECT_EQ(messages.last().title, u"重要提示"_s);
    EXPECT_EQ(scalar(u"select sum(a10) from 员工工资"_s), u"15"_s);
}

TEST_F(PayrollHub, AQueryChoosesTheRowsAndAnEmptyValueIsRefused)
{
    click(hub.get(), u"工资生成按钮"_s);
    // The first handler checks two things: an empty value with 编号 is refused while the dialog
    // stays open, and a department value then passes.
    modals.onDialog([this](QDialog* dialog) {
        auto* field = drive::control<QComboBox>(dialog, u"条件组合框"_s);
        auto* value = drive::control<QComboBox>(dialog, u"值组合框"_s);
        field->setCurrentIndex(0);   // 编号
        click(dialog, u"确定按钮"_s);
        EXPECT_EQ(messages.last().text, u"请输入或选择查询条件。."_s);
        EXPECT_TRUE(dialog->isVisible());
        field->setCurrentIndex(2);   // 部门
        value->setCurrentIndex(value->findText(u"01>>办公室"_s));
        click(dialog, u"确定按钮"_s);
        return dialog->result();
    });
    click(hub.get(), u"员工查询按钮"_s);
    EXPECT_EQ(shownNumbers(), (QStringList{u"E01"_s, u"E02"_s}));

    // A typed value: a name with a quote, and a number in lower case, which like finds all the same.
    const struct {
        int field;   // 1 姓名, 0 编号
        QString value;
        QStringList shown;
    } typed[] = {
        {1, u"甲'"_s, {u"E01"_s}},
        {0, u"e02"_s, {u"E02"_s}},
    };
    // Each handler captures t by reference, which holds because the handler runs during the click
    // in the same loop pass.
    for (const auto& t : typed) {
        modals.onDialog([&t](QDialog* dialog) {
            drive::control<QComboBox>(dialog, u"条件组合框"_s)->setCurrentIndex(t.field);
            drive::control<QComboBox>(dialog, u"值组合框"_s)->setEditText(t.value);
            click(dialog, u"确定按钮"_s);
            return dialog->result();
        });
        click(hub.get(), u"员工查询按钮"_s);
        // The typed value is streamed so a failure names the row of the table.
        EXPECT_EQ(shownNumbers(), t.shown) << t.value.toStdString();
    }
}

TEST_F(PayrollHub, TheExportWritesTheShownRowsWithTheSlotsInUse)
{
    click(hub.get(), u"工资生成按钮"_s);
    const QString file = home().path(u"execl/工资表.xlsx"_s);
    dialogs.setNextFileName(file);
    click(hub.get(), u"导出EXCEL按钮"_s);
    // The export hands exactly one path, the chosen file, to the opener.
    ASSERT_EQ(opened, QStringList{file});

    office::WorkbookReader reader;
    QString error;
    ASSERT_TRUE(reader.open(file, &error)) << error.toStdString();
    const auto rows = reader.rows(u"工资表"_s);
    // Two heading rows, three employees, 合计.
    ASSERT_EQ(rows.size(), 6u);
    // Counts the slot columns from slot 1 through net pay that have a nonzero width in the grid;
    // the exported data rows are expected to have 10 leading columns plus that many, so hidden
    // slots are not written.
    int slotsInUse = 0;
    for (int col = slotColumn(1); col <= kNetPayColumn; ++col)
        slotsInUse += hub->grid().columnWidth(col) > 0 ? 1 : 0;
    ASSERT_EQ(rows[2].size(), size_t(10 + slotsInUse));
    EXPECT_EQ(rows[2][0].text, u"E01"_s);
    EXPECT_EQ(rows[2][1].text, u"甲'一"_s);
    // The second heading row names the first slot, so column 10 is 基本工资 and holds a01.
    EXPECT_EQ(rows[1][10].text, u"基本工资"_s);
    EXPECT_DOUBLE_EQ(rows[2][10].number, 1000);
    // The 合计 row's last cell is the net pay total: 3 × 1300 = 3900.
    EXPECT_DOUBLE_EQ(rows[5].back().number, 3900);
}

TEST_F(PayrollHub, TheEditorsSalaryPageShowsTheLatestMonth)
{
    click(hub.get(), u"工资生成按钮"_s);
    // May is generated and then June, and E02's June a01 is changed to 1234, so the page can show
    // 1234.00 only if it takes the latest month.
    hub->setMonth(QDate(2024, 6, 1));
    click(hub.get(), u"工资生成按钮"_s);
    exec(u"update 员工工资 set a01=1234 where 月份=#2024-06-01# and 编号='E02'"_s);

    ui::Grid page;
    // The return value is the number of rows loaded: one for E02's latest month.
    EXPECT_EQ(loadEmployeeSalaryPage(page, u"E02"_s), 1);
    EXPECT_EQ(page.text(kSalaryHeaderRows, 1), u"E02"_s);
    EXPECT_EQ(page.text(kSalaryHeaderRows, slotColumn(1)), u"1234.00"_s);
    // E04 has no salary rows, so the call returns 0 and leaves only the heading rows.
    EXPECT_EQ(loadEmployeeSalaryPage(page, u"E04"_s), 0);
    EXPECT_EQ(page.rowCount(), kSalaryHeaderRows);
}

TEST_F(PayrollHub, EntryClosedAfterTypingLeavesTheHubShowingTheRecalculatedMonth)
{
    click(hub.get(), u"工资生成按钮"_s);
    modals.onDialog([](QDialog* dialog) {
        auto* entry = qobject_cast<SalaryEntryDialog*>(dialog);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return 0;
        // The department must appear exactly once in the entry tree; otherwise the handler returns
        // 0 instead of clicking.
        const QList<QTreeWidgetItem*> office = entry->tree()->findItems(u"办公室"_s, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(office.size(), 1);
        if (office.isEmpty())
            return 0;
        drive::clickItem(entry->tree(), office.front());
        ui::Grid* grid = entry->grid();
        EXPECT_EQ(grid->text(kSalaryHeaderRows, 1), u"E01"_s);
        // 100 typed into slot 10 is expected to raise E01's net pay from 1300.00 to 1400.00 once
        // the hub reloads.
        drive::typeIntoCell(grid, kSalaryHeaderRows, slotColumn(10), u"100"_s);   // 绩效奖金
        // The dialog is closed directly, not through a button, so the test checks that closing
        // still recalculates and writes one log line.
        entry->close();
        drive::settle();
        return entry->result();
    });
    click(hub.get(), u"工资录入按钮"_s);
    EXPECT_EQ(hub->grid().text(kSalaryHeaderRows, kNetPayColumn), u"1400.00"_s);
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%完成工资录入退出！'"_s), u"1"_s);
}

TEST_F(PayrollHub, ThePaySheetIsTitledByTheMonthItsRowsBelongTo)
{
    click(hub.get(), u"工资生成按钮"_s);
    // The month is moved to July after May was generated, and the pay sheet is expected to keep
    // the title of May, the month its rows came from.
    hub->setMonth(QDate(2024, 7, 1));
    const QStringList pages = testsupport::printedPages([this] { click(hub.get(), u"打印工资单按钮"_s); });
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.front().contains(u"2024年5份职工工资表"_s)) << pages.front().toStdString();
    EXPECT_FALSE(pages.front().contains(u"2024年7份"_s));
}

}  // namespace
