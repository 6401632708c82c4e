// The employee selection that other subsystems open: the employees of a department and those below
// it, and the window driven offscreen as its callers configure it — with or without the year box,
// handing back the ticked employees or letting the caller's work on them keep the window open.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "WindowDriver.h"

#include "employees/DepartmentEmployees.h"
#include "employees/EmployeeSelectionDialog.h"
#include "ui/DateField.h"
#include "ui/Grid.h"

#include <QLabel>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using drive::click;
using employees::ChosenEmployee;
using employees::EmployeeChoice;
using employees::EmployeeSelectionDialog;
using testsupport::EmployeeBuilder;

namespace {

// Builds departments 10, 1001 below it and 11, with four employees. One employee is departed, and
// one has quotes in both number and name. Their IDs are kept in insertion order. The helpers click
// a department in the 部门树 tree by exact name, read a grid column from below its fixed heading
// rows, and tick or untick a row with Space. The tests call employeesOfDepartment directly and
// drive EmployeeSelectionDialog, which either stores the ticked employees in chosen() or first
// passes them to the caller's confirm function.
class EmployeeSelectionWindow : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::DepartmentBuilder()
            .add(u"10"_s, u"财务处"_s)
            .add(u"1001"_s, u"出纳组"_s)
            .add(u"11"_s, u"教务处"_s)
            .insert();
        ids << EmployeeBuilder().number(u"E01"_s).name(u"甲一"_s).department(u"10"_s).insert()
            << EmployeeBuilder().number(u"E02"_s).name(u"乙二"_s).department(u"1001"_s).insert()
            << EmployeeBuilder().number(u"E03"_s).name(u"丙三"_s).department(u"11"_s).status(u"离职"_s).insert()
            << EmployeeBuilder().number(u"E'04"_s).name(u"O'Neil"_s).department(u"11"_s).insert();
    }

    static QStringList numbers(const QList<ChosenEmployee>& list)
    {
        QStringList result;
        for (const ChosenEmployee& e : list)
            result << e.number;
        return result;
    }
    static QStringList column(const ui::Grid& grid, int col)
    {
        QStringList texts;
        // Starts below the fixed heading rows.
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
            texts << grid.text(row, col);
        return texts;
    }
    static void clickDepartment(QWidget* window, const QString& name)
    {
        auto* tree = drive::control<QTreeWidget>(window, u"部门树"_s);
        ASSERT_NE(tree, nullptr);
        // The name must match exactly one item anywhere in the tree.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        drive::clickItem(tree, found.first());
    }
    // Ticks or unticks a row's 选择 box as the user does: the cell made current, then Space.
    static void toggle(ui::Grid* grid, int row)
    {
        // Column 3 holds the 选择 box.
        grid->setCurrentCell(row, 3);
        QTest::keyClick(grid->view(), Qt::Key_Space, Qt::NoModifier);
        drive::settle();
    }

    // IDs in insertion order, so ids[3] is O'Neil.
    QList<qint64> ids;
};

TEST_F(EmployeeSelectionWindow, ADepartmentListsItsOwnAndThoseBelowItTheDepartedToo)
{
    // The code 0 and an empty code both list everyone. 10 includes 1001's E02, and 12 has no
    // employees, giving an empty list.
    const std::pair<QString, QStringList> cases[] = {
        {u"0"_s, {u"E01"_s, u"E02"_s, u"E03"_s, u"E'04"_s}},   // the root stands for every department
        {QString(), {u"E01"_s, u"E02"_s, u"E03"_s, u"E'04"_s}},
        {u"10"_s, {u"E01"_s, u"E02"_s}},
        {u"11"_s, {u"E03"_s, u"E'04"_s}},
        {u"1001"_s, {u"E02"_s}},
        {u"12"_s, {}},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(numbers(employees::employeesOfDepartment(code)), expected) << code.toStdString();
    const QList<ChosenEmployee> teaching = employees::employeesOfDepartment(u"11"_s);
    ASSERT_EQ(teaching.size(), 2);
    // The quoted name comes back intact, with its ID.
    EXPECT_EQ(teaching[1].id, ids[3]);
    EXPECT_EQ(teaching[1].name, u"O'Neil");
}

TEST_F(EmployeeSelectionWindow, WithoutTheYearBoxItHandsBackTheTickedEmployeesInListOrder)
{
    // false hides the year box, but 2024 is still handed back as the year.
    EmployeeSelectionDialog selection({u"考勤年报员工选择"_s, false, 2024, {}});
    selection.show();
    drive::settle();
    EXPECT_EQ(selection.windowTitle(), u"考勤年报员工选择");
    EXPECT_TRUE(drive::control<ui::DateField>(&selection, u"年份框"_s)->isHidden());
    EXPECT_TRUE(drive::control<QLabel>(&selection, u"年份标签"_s)->isHidden());
    // Only the heading row until a department is clicked.
    EXPECT_EQ(selection.grid()->rowCount(), 1);   // nobody until a department is clicked

    clickDepartment(&selection, u"<所有部门>"_s);
    ui::Grid* grid = selection.grid();
    EXPECT_EQ(column(*grid, 2), (QStringList{u"甲一"_s, u"乙二"_s, u"丙三"_s, u"O'Neil"_s}));
    // Rows 4 and 1 are ticked and row 3 is ticked then unticked. The result is E01 and E'04, in
    // list order rather than tick order.
    toggle(grid, 4);
    toggle(grid, 1);
    toggle(grid, 3);
    toggle(grid, 3);   // ticked and unticked again
    click(&selection, u"确定汇总按钮"_s);
    EXPECT_EQ(selection.result(), QDialog::Accepted);
    EXPECT_EQ(selection.chosen().ids(), (QList<qint64>{ids[0], ids[3]}));
    EXPECT_EQ(numbers(selection.chosen().employees), (QStringList{u"E01"_s, u"E'04"_s}));
    EXPECT_EQ(selection.chosen().year, 2024);

    // 全部取消 leaves nothing to hand back.
    EmployeeSelectionDialog again({u"考勤年报员工选择"_s, false, 2024, {}});
    again.show();
    drive::settle();
    clickDepartment(&again, u"教务处"_s);
    click(&again, u"全部选中按钮"_s);
    click(&again, u"全部取消按钮"_s);
    // Confirming with nothing ticked still accepts the dialog.
    click(&again, u"确定汇总按钮"_s);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_TRUE(again.chosen().employees.isEmpty());
}

TEST_F(EmployeeSelectionWindow, TheCallersWorkOnTheChoiceSeesTheYearBoxAndCanKeepTheWindowOpen)
{
    QList<EmployeeChoice::Confirmed> told;
    bool succeed = false;
    EmployeeChoice choice{u"工资统计员工选择"_s, true, 2023, {}};
    // The confirm function records each call and returns succeed, which decides whether the dialog
    // closes.
    choice.confirm = [&](const EmployeeChoice::Confirmed& confirmed) {
        told << confirmed;
        return succeed;
    };
    EmployeeSelectionDialog selection(choice);
    selection.show();
    drive::settle();
    auto* year = drive::control<ui::DateField>(&selection, u"年份框"_s);
    EXPECT_FALSE(year->isHidden());
    clickDepartment(&selection, u"财务处"_s);
    EXPECT_EQ(column(*selection.grid(), 1), (QStringList{u"E01"_s, u"E02"_s}));
    click(&selection, u"全部选中按钮"_s);
    // The year picked in the box, 2024, replaces the 2023 the caller gave.
    year->pickDate(QDate(2024, 6, 1));

    // The work failed: the window stays open with nothing chosen.
    click(&selection, u"确定汇总按钮"_s);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].window, &selection);
    EXPECT_EQ(told[0].status, selection.statusLabel());
    EXPECT_EQ(numbers(told[0].employees), (QStringList{u"E01"_s, u"E02"_s}));
    EXPECT_EQ(told[0].year, 2024);
    EXPECT_TRUE(selection.isVisible());
    // A false return from confirm keeps the window open and leaves chosen() empty.
    EXPECT_TRUE(selection.chosen().employees.isEmpty());

    succeed = true;
    click(&selection, u"确定汇总按钮"_s);
    // The second confirm is called too, and because it returns true the dialog is accepted with
    // E01 and E02.
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(selection.result(), QDialog::Accepted);
    EXPECT_EQ(selection.chosen().ids(), (QList<qint64>{ids[0], ids[1]}));
    EXPECT_EQ(selection.chosen().year, 2024);
}

}  // namespace
