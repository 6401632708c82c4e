// 年龄统计 and 工龄统计, opened by their commands over the main list as the frame's host lends it, with
// their range windows and the custom query opened from them; driven offscreen as the user drives
// them, on a day fixed by the program's clock.

#include "Application.h"
#include "Builders.h"
#include "ListHost.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/Clock.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeSelection.h"
#include "platform/office/WorkbookReader.h"
#include "queries/QueryCommands.h"
#include "queries/Seniority.h"
#include "queries/StatisticsWindow.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Box = ui::Messages::Box;
using Icon = ui::Messages::Icon;
using Buttons = ui::Messages::Buttons;

// A click on a heading of the list, as the user gives it.
void clickHeading(ui::Grid* grid, int column)
{
    // The header cell needs its geometry before visualRect gives a usable point.
    drive::settle();   // the window laid out
    QTableView* view = grid->headerView();
    const QPoint at = view->visualRect(view->model()->index(0, column)).center();
    // The press and the release go straight to the viewport with sendEvent, so the click is
    // handled before this returns.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A press reports the left button as held; a release reports no button held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

// Setup runs in this order: application, base fixture, workstation settings under home(), a fixed
// today, departments (文书科 under 办公室), the five employees, and finally the list host with the query
// commands installed. TearDown drops the host before the base fixture tears down.
class StatisticsWindows : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        // Every expected age and seniority below depends on this fixed day. The listed ages equal
        // the current year minus the birth year plus one; for E1 that is 2008 − 1980 + 1 = 29.
        data::setToday(QDate(2008, 3, 5));
        testsupport::DepartmentBuilder()
            .add(u"01"_qs, u"办公室"_qs)
            .add(u"0101"_qs, u"文书科"_qs)
            .add(u"02"_qs, u"教务处"_qs)
            .insert();
        struct Person {
            const char16_t* number;
            const char16_t* status;
            const char16_t* sex;
            const char16_t* department;   // empty: none given
            const char16_t* born;
            const char16_t* startedWork;
            const char16_t* joined;
        };
        // Ages on 2008-03-05: 29, 19, none, 39, 21. Seniority since starting work: 10年1个月24天,
        // 9年1个月4天, none, 1年0个月0天, 1年8个月4天; since joining: 2年11个月14天, 7年2个月5天, none
        // (joins next month), 1年0个月0天, 1年8个月4天.
        const Person people[] = {
            {u"E1", u"在职", u"男", u"01", u"1980-12-31", u"1998-01-10", u"2005-03-20"},
            {u"E2", u"在职", u"女", u"0101", u"1990-05-01", u"1999-02-01", u"2000-12-31"},
            {u"E3", u"在职", u"女", u"", u"1900-01-01", u"1900-01-01", u"2008-04-01"},
            {u"E4", u"在职", u"男", u"02", u"1970-03-01", u"2007-03-05", u"2007-03-05"},
            {u"E5", u"离职", u"女", u"01", u"1988-11-11", u"2006-07-01", u"2006-07-01"},
        };
        for (const Person& p : people) {
            testsupport::EmployeeBuilder employee;
            employee.number(QString::fromUtf16(p.number))
                .name(u"职员"_qs + QString::fromUtf16(p.number))
                .status(QString::fromUtf16(p.status))
                .set(u"性别", QString::fromUtf16(p.sex))
                .set(u"出生年月", QString::fromUtf16(p.born))
                .set(u"参加工作时间", QString::fromUtf16(p.startedWork))
                .set(u"入本单位时间", QString::fromUtf16(p.joined));
            // An empty department string leaves the employee without a department, which is what
            // E3 tests.
            if (*p.department)
                employee.department(QString::fromUtf16(p.department));
            // ASSERT in SetUp stops the setup at the first employee that fails to insert.
            ASSERT_GT(employee.insert(), 0);
        }
        m_host = std::make_unique<testsupport::ListHost>();
        // Registers the commands that open() runs by name through the host.
        queries::installCommands(*m_host);
    }
    void TearDown() override
    {
        m_host.reset();
        ProgramDirFixture::TearDown();
    }

    // Opens a window by its command; `drive` works it.
    void open(const QString& command, const QString& title,
              const std::function<void(queries::StatisticsWindow*)>& drive)
    {
        // The count taken before the command lets the window it opens be found at that index.
        const qsizetype opened = m_modal.opened().size();
        // The handler runs while the window is modal: it drives the window, then closes it as
        // Accepted.
        m_modal.onDialog([&](QDialog* dialog) {
            auto* window = qobject_cast<queries::StatisticsWindow*>(dialog);
            EXPECT_NE(window, nullptr);
            if (window)
                drive(window);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(m_host->run(command));
        ASSERT_GT(m_modal.opened().size(), opened);
        EXPECT_EQ(m_modal.opened()[opened], title);
        // Every handler queued while driving must have been used, so a range or query dialog that
        // never opened fails the test.
        EXPECT_EQ(m_modal.pendingHandlers(), 0);
    }
    void openAges(const std::function<void(queries::StatisticsWindow*)>& drive)
    {
        open(u"按年龄统计"_qs, u"年龄统计"_qs, drive);
    }
    void openSeniority(const std::function<void(queries::StatisticsWindow*)>& drive)
    {
        open(u"按工龄统计"_qs, u"工龄统计"_qs, drive);
    }

    // A column of the window's list by its heading, from the first row on.
    static QStringList column(queries::StatisticsWindow* w, const QString& heading)
    {
        // The grid keeps its headings in row 0. The heading found there gives the column, and data
        // is read from row 1 on; if no heading matches, the list is empty and the expectation
        // fails.
        ui::Grid* grid = w->grid();
        int found = -1;
        for (int c = 0; c < grid->columnCount() && found < 0; ++c)
            if (grid->text(0, c) == heading)
                found = c;
        EXPECT_GE(found, 0) << "no column " << heading.toStdString();
        QStringList texts;
        for (int row = 1; found >= 0 && row < grid->rowCount(); ++row)
            texts << grid->text(row, found);
        return texts;
    }
    static QStringList numbers(queries::StatisticsWindow* w) { return column(w, u"编号"_qs); }

    static void trigger(QWidget* w, const QString& entry)
    {
        // Menu entries are found by object name.
        auto* action = w->findChild<QAction*>(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        action->trigger();
    }
    static void press(QWidget* w, const QString& button)
    {
        // Clicks the tool button with that name when one is found.
        auto* tool = drive::control<QToolButton>(w, button);
        if (tool)
            tool->click();
    }
    static void clickDepartment(queries::StatisticsWindow* w, const QString& name)
    {
        auto* tree = drive::control<QTreeWidget>(w, u"部门树"_qs);
        // The search is recursive, so a department under another one is found too.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        drive::clickItem(tree, found.first());
    }
    static void ageQuery(queries::StatisticsWindow* w, const QString& comparison, const QString& age)
    {
        drive::choose(w, u"运算组合框"_qs, comparison);
        drive::typeInto(w, u"年龄编辑框"_qs, age);
        press(w, u"查询按钮"_qs);
    }
    static QString count(int n) { return u"当前列表共"_qs + QString::number(n) + u"人"_qs; }
    static Box hint(const QString& text) { return {text, u"温馨提示"_qs, Icon::Information, Buttons::Ok}; }

    std::unique_ptr<testsupport::ListHost> m_host;
    testsupport::ScriptedMessages m_messages;
    testsupport::ScriptedDialogs m_dialogs;
    testsupport::ScriptedModal m_modal;
};

TEST_F(StatisticsWindows, TheAgeListShowsEveryoneWithTheAgeAndNarrowsByAge)
{
    openAges([this](queries::StatisticsWindow* w) {
        EXPECT_EQ(w->size(), QSize(720, 540));
        EXPECT_EQ(w->grid()->text(0, 0), u"年龄"_qs);
        EXPECT_EQ(w->grid()->columnWidth(0), 50);
        EXPECT_EQ(w->grid()->text(0, 1), u"状态"_qs);
        EXPECT_EQ(drive::control<QComboBox>(w, u"运算组合框"_qs)->currentText(), u"大于等于"_qs);
        EXPECT_EQ(drive::boxText(w, u"年龄编辑框"_qs), u"16"_qs);
        // Every status; no birth date, no age.
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E2"_qs, u"E3"_qs, u"E4"_qs, u"E5"_qs}));
        // E3's 1900-01-01 birth date shows as an empty age.
        EXPECT_EQ(column(w, u"年龄"_qs), (QStringList{u"29"_qs, u"19"_qs, {}, u"39"_qs, u"21"_qs}));
        EXPECT_EQ(column(w, u"出生日期"_qs)[2], QString());
        EXPECT_EQ(w->statusText(), count(5));

        // The employee without an age matches no age condition, whichever the comparison.
        struct Case {
            QString comparison;
            QString age;
            QStringList listed;
        };
        // With ages 29, 19, none, 39 and 21, "≥ 20" keeps E1, E4 and E5, and "≠ 29" keeps E2, E4
        // and E5 but not E3. The spaces around " 19 " are accepted.
        const Case cases[] = {
            {u"大于等于"_qs, u"20"_qs, {u"E1"_qs, u"E4"_qs, u"E5"_qs}},
            {u"小于"_qs, u"30"_qs, {u"E1"_qs, u"E2"_qs, u"E5"_qs}},
            {u"不等于"_qs, u"29"_qs, {u"E2"_qs, u"E4"_qs, u"E5"_qs}},
            {u"等于"_qs, u"39"_qs, {u"E4"_qs}},
            {u"小于等于"_qs, u" 19 "_qs, {u"E2"_qs}},
            {u"大于"_qs, u"39"_qs, {}},
        };
        for (const Case& c : cases) {
            ageQuery(w, c.comparison, c.age);
            EXPECT_EQ(numbers(w), c.listed) << c.comparison.toStdString() << ' ' << c.age.toStdString();
            EXPECT_EQ(w->statusText(), count(int(c.listed.size())));
        }

        // 按年龄范围查询: both ends included.
        m_modal.onDialog([](QDialog* range) {
            // The range 21 to 29 keeps E1 (29) and E5 (21), so both ends are inclusive.
            EXPECT_EQ(range->windowTitle(), u"按年龄范围查询"_qs);
            EXPECT_EQ(range->size(), QSize(236, 138));
            EXPECT_EQ(drive::boxText(range, u"起始年龄编辑框"_qs), u"16"_qs);
            EXPECT_EQ(drive::boxText(range, u"终止年龄编辑框"_qs), u"16"_qs);
            drive::typeInto(range, u"起始年龄编辑框"_qs, u"21"_qs);
            drive::typeInto(range, u"终止年龄编辑框"_qs, u"29"_qs);
            drive::click(range, u"确定按钮"_qs);
            // Returning the dialog's own result lets the runner report what the click did.
            return range->result();
        });
        trigger(w, u"范围查询菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E5"_qs}));
        EXPECT_TRUE(m_messages.shown().isEmpty());
    });
}

TEST_F(StatisticsWindows, WhatIsNoAgeIsRefusedAndTheListStaysAsItWas)
{
    openAges([this](queries::StatisticsWindow* w) {
        // Only E4 is 30 or older, since E1 is 29.
        ageQuery(w, u"大于等于"_qs, u"30"_qs);
        ASSERT_EQ(numbers(w), QStringList{u"E4"_qs});
        const queries::StatisticsFilter before = w->filter();

        // Injected SQL, letters, an empty box and a negative number are each refused with the same
        // hint, and both the list and the stored age condition stay as they were.
        for (const QString& text : {u"16 or 1=1"_qs, u"16'; drop table 员工列表; --"_qs, u"abc"_qs, u""_qs, u"-1"_qs}) {
            m_messages.clear();
            ageQuery(w, u"小于"_qs, text);
            EXPECT_EQ(m_messages.shown(), QList<Box>{hint(queries::notAnAgeMessage())}) << text.toStdString();
            EXPECT_EQ(numbers(w), QStringList{u"E4"_qs});
            EXPECT_EQ(w->statusText(), count(1));
            ASSERT_TRUE(w->filter().age);
            EXPECT_EQ(*w->filter().age, *before.age);
        }

        // The range window refuses it too and stays open until cancelled.
        m_messages.clear();
        m_modal.onDialog([this](QDialog* range) {
            drive::typeInto(range, u"终止年龄编辑框"_qs, u"30 or 1=1"_qs);
            drive::click(range, u"确定按钮"_qs);
            EXPECT_EQ(m_messages.shown(), QList<Box>{hint(queries::notAnAgeMessage())});
            // The range dialog is still visible after the refusal, and only the cancel button
            // closes it.
            EXPECT_TRUE(range->isVisible());
            drive::click(range, u"取消按钮"_qs);
            return range->result();
        });
        trigger(w, u"范围查询菜单项"_qs);
        EXPECT_EQ(numbers(w), QStringList{u"E4"_qs});
    });
    // The table still has all five employees after the refused inputs.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"5"_qs);
}

TEST_F(StatisticsWindows, ASortKeepsTheConditionAndAConditionKeepsTheSort)
{
    openAges([](queries::StatisticsWindow* w) {
        // A department with the one under it, of every status.
        clickDepartment(w, u"办公室"_qs);
        // 办公室 includes its child 文书科 (E2) and an employee of any status (E5, 离职).
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E2"_qs, u"E5"_qs}));
        // Descending by age gives E1 29, E5 21, E2 19; ascending reverses that, and no sort
        // returns to number order.
        trigger(w, u"降序菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E5"_qs, u"E2"_qs}));
        EXPECT_EQ(w->statusText(), count(3));
        trigger(w, u"升序菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E2"_qs, u"E5"_qs, u"E1"_qs}));
        trigger(w, u"不排序菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E2"_qs, u"E5"_qs}));

        // After 全部显示 a sort lists everybody, the one without an age last.
        trigger(w, u"全部显示菜单项"_qs);
        // E3 has no age, so it comes last after everyone else, 39 down to 19.
        trigger(w, u"降序菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E1"_qs, u"E5"_qs, u"E2"_qs, u"E3"_qs}));
        // The order stays for the next condition.
        clickDepartment(w, u"办公室"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E5"_qs, u"E2"_qs}));
        // The root is every department, the employee without one included.
        clickDepartment(w, u"<所有部门>"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E1"_qs, u"E5"_qs, u"E2"_qs, u"E3"_qs}));

        // The age heading sorts by the birth dates, youngest first, then the other way round.
        trigger(w, u"不排序菜单项"_qs);
        // The first click sorts by birth date, latest first: E2 1990, E5 1988, E1 1980, E4 1970.
        // E3 stays last after both clicks.
        clickHeading(w->grid(), 0);
        EXPECT_EQ(numbers(w), (QStringList{u"E2"_qs, u"E5"_qs, u"E1"_qs, u"E4"_qs, u"E3"_qs}));
        clickHeading(w->grid(), 0);
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E1"_qs, u"E5"_qs, u"E2"_qs, u"E3"_qs}));
        // Any other heading sorts by its field, and that order too stays for the next condition.
        clickHeading(w->grid(), 2);
        // The second click on the third heading leaves the list from E5 down to E1, and 办公室 later
        // keeps that order for its three employees.
        clickHeading(w->grid(), 2);
        EXPECT_EQ(numbers(w), (QStringList{u"E5"_qs, u"E4"_qs, u"E3"_qs, u"E2"_qs, u"E1"_qs}));
        clickDepartment(w, u"办公室"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E5"_qs, u"E2"_qs, u"E1"_qs}));
    });
}

TEST_F(StatisticsWindows, SeniorityHeadingsSortByTheStartDatesNotByTheText)
{
    openSeniority([](queries::StatisticsWindow* w) {
        EXPECT_EQ(w->size(), QSize(720, 540));
        EXPECT_EQ(w->grid()->text(0, 0), u"工作时间工龄"_qs);
        EXPECT_EQ(w->grid()->text(0, 1), u"入本单位工龄"_qs);
        EXPECT_EQ(w->grid()->columnWidth(0), 100);
        EXPECT_EQ(w->grid()->columnWidth(1), 100);
        // Opened on the first column, the computed ones in sight.
        drive::settle();
        // The scroll bar at 0 means the two computed columns on the left are in view when the
        // window opens.
        EXPECT_EQ(w->grid()->view()->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(drive::control<QComboBox>(w, u"日期字段组合框"_qs)->currentText(), u"入本单位时间"_qs);
        EXPECT_EQ(drive::control<QComboBox>(w, u"运算组合框"_qs)->currentText(), u"大于等于"_qs);
        EXPECT_EQ(column(w, u"工作时间工龄"_qs),
                  (QStringList{u"10年1个月24天"_qs, u"9年1个月4天"_qs, {}, u"1年0个月0天"_qs, u"1年8个月4天"_qs}));
        EXPECT_EQ(column(w, u"入本单位工龄"_qs),
                  (QStringList{u"2年11个月14天"_qs, u"7年2个月5天"_qs, {}, u"1年0个月0天"_qs, u"1年8个月4天"_qs}));

        // The shortest service first: 9 years before 10; the empty seniority last either way.
        clickHeading(w->grid(), 0);
        // Sorting the text would put "10年…" before "1年…" because '0' comes before '年'. Sorting by
        // start date gives E4 1年, E5 1年8个月, E2 9年, E1 10年, with E3 last.
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E5"_qs, u"E2"_qs, u"E1"_qs, u"E3"_qs}));
        clickHeading(w->grid(), 0);
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E2"_qs, u"E5"_qs, u"E4"_qs, u"E3"_qs}));
        // Joining next month is no seniority yet.
        clickHeading(w->grid(), 1);
        // By joining date: E4 1年, E5 1年8个月, E1 2年11个月, E2 7年2个月. E3, who joins on 2008-04-01,
        // shows no seniority and comes last.
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E5"_qs, u"E1"_qs, u"E2"_qs, u"E3"_qs}));
        clickDepartment(w, u"办公室"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E5"_qs, u"E1"_qs, u"E2"_qs}));

        // The menus sort by the dates themselves.
        trigger(w, u"参加工作时间降菜单项"_qs);
        // 参加工作时间 descending gives E5 2006-07-01, E2 1999-02-01, E1 1998-01-10; 入本单位时间 ascending
        // gives E2 2000, E1 2005, E5 2006.
        EXPECT_EQ(numbers(w), (QStringList{u"E5"_qs, u"E2"_qs, u"E1"_qs}));
        trigger(w, u"入本单位时间升菜单项"_qs);
        EXPECT_EQ(numbers(w), (QStringList{u"E2"_qs, u"E1"_qs, u"E5"_qs}));
    });
}

TEST_F(StatisticsWindows, SeniorityConditionsCompareTheStartDates)
{
    openSeniority([this](queries::StatisticsWindow* w) {
        // An earlier start is longer service; an empty start date matches nothing.
        drive::choose(w, u"日期字段组合框"_qs, u"参加工作时间"_qs);
        drive::choose(w, u"运算组合框"_qs, u"小于等于"_qs);
        drive::typeInto(w, u"日期框"_qs, u"2000-01-01"_qs);
        press(w, u"查询按钮"_qs);
        // E1 (1998) and E2 (1999) are on or before 2000-01-01. E3's 1900-01-01 date shows as empty
        // and is not listed.
        EXPECT_EQ(numbers(w), (QStringList{u"E1"_qs, u"E2"_qs}));

        drive::choose(w, u"日期字段组合框"_qs, u"入本单位时间"_qs);
        drive::choose(w, u"运算组合框"_qs, u"大于"_qs);
        drive::typeInto(w, u"日期框"_qs, u"2007-03-05"_qs);
        press(w, u"查询按钮"_qs);
        // The comparison is strict, so E4, who joined on 2007-03-05 itself, is left out and only
        // E3 (2008-04-01) is kept.
        EXPECT_EQ(numbers(w), QStringList{u"E3"_qs});

        drive::typeInto(w, u"日期框"_qs, u"2007-02-30"_qs);
        // 2007-02-30 is not a real date, so the query is refused with a hint and the list keeps
        // E3.
        press(w, u"查询按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"查询日期不是有效的日期。"_qs));
        EXPECT_EQ(numbers(w), QStringList{u"E3"_qs});

        // 时间范围查询, on 参加工作时间 unless another is chosen.
        m_modal.onDialog([](QDialog* range) {
            EXPECT_EQ(range->windowTitle(), u"工龄按时间范围查询"_qs);
            EXPECT_EQ(range->size(), QSize(380, 126));
            EXPECT_EQ(drive::control<QComboBox>(range, u"日期字段组合框"_qs)->currentText(), u"参加工作时间"_qs);
            drive::typeInto(range, u"起始日期框"_qs, u"2006-07-01"_qs);
            drive::typeInto(range, u"终止日期框"_qs, u"2007-03-05"_qs);
            drive::click(range, u"确定按钮"_qs);
            return range->result();
        });
        trigger(w, u"范围查询菜单项"_qs);
        // 2006-07-01 to 2007-03-05 includes both E5 and E4, whose start dates fall exactly on the
        // ends.
        EXPECT_EQ(numbers(w), (QStringList{u"E4"_qs, u"E5"_qs}));
        EXPECT_EQ(w->statusText(), count(2));
    });
}

TEST_F(StatisticsWindows, TheCustomQueryActsOnTheWindowAndLeavesTheMainListAlone)
{
    m_host->clickDepartment(u"教务处"_qs);
    const QStringList mainListed = m_host->numbers();
    // The main list's WHERE and ORDER text is kept so it can be compared once the window has
    // closed.
    const QString mainFilter = employees::selectionSql(m_host->listedEmployees()).whereAndOrder();
    ASSERT_EQ(mainListed, QStringList{u"E4"_qs});

    auto customQuery = [this](queries::StatisticsWindow* w, const std::function<void(QDialog*)>& work) {
        // The handler captures `work` by reference; it runs during trigger, while `work` is still
        // alive.
        m_modal.onDialog([&](QDialog* query) {
            EXPECT_EQ(query->windowTitle(), u"自定义查询"_qs);
            work(query);
            return query->result();
        });
        trigger(w, u"自定义查询菜单项"_qs);
    };
    openAges([&](queries::StatisticsWindow* w) {
        customQuery(w, [](QDialog* query) {
            drive::choose(query, u"项目名称"_qs, u"性别"_qs);
            drive::choose(query, u"比较符"_qs, u"等于"_qs);
            drive::choose(query, u"比较值"_qs, u"女"_qs);
            drive::click(query, u"新增按钮"_qs);
            drive::click(query, u"查询按钮"_qs);
        });
        // 性别 等于 女 keeps E2, E3 and E5, whatever their status.
        EXPECT_EQ(numbers(w), (QStringList{u"E2"_qs, u"E3"_qs, u"E5"_qs}));
        EXPECT_TRUE(w->listed().condition());
        // The condition stays through a sort.
        trigger(w, u"升序菜单项"_qs);
        // Ascending age keeps the 女 condition: E2 19, E5 21, then E3, who has no age.
        EXPECT_EQ(numbers(w), (QStringList{u"E2"_qs, u"E5"_qs, u"E3"_qs}));
        EXPECT_EQ(m_host->numbers(), mainListed);

        // 全部按钮 drops the condition, so all five are listed again.
        customQuery(w, [](QDialog* query) { drive::click(query, u"全部按钮"_qs); });
        EXPECT_EQ(numbers(w).size(), 5);
        EXPECT_FALSE(w->listed().condition());
    });
    EXPECT_EQ(m_host->numbers(), mainListed);
    EXPECT_EQ(employees::selectionSql(m_host->listedEmployees()).whereAndOrder(), mainFilter);
}

TEST_F(StatisticsWindows, TheExportsCarryTheListAsShown)
{
    QStringList opened;
    // The opener records each path instead of opening the workbook; it is reset once both exports
    // are done.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString ages = home().path(u"execl/年龄.xlsx"_qs);
    const QString seniority = home().path(u"execl/工龄.xlsx"_qs);
    openAges([&](queries::StatisticsWindow* w) {
        trigger(w, u"降序菜单项"_qs);
        m_dialogs.setNextFileName(ages);
        press(w, u"导出EXCEL按钮"_qs);
    });
    openSeniority([&](queries::StatisticsWindow* w) {
        m_dialogs.setNextFileName(seniority);
        press(w, u"导出EXCEL按钮"_qs);
    });
    ui::exporting::setWorkbookOpener({});
    EXPECT_EQ(opened, (QStringList{ages, seniority}));

    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(ages));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工年龄统计"_qs});
    auto rows = reader.rows(u"员工年龄统计"_qs);
    // A heading row plus the five employees.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0].text, u"年龄"_qs);
    // The descending ages are written as number cells. E3's age cell is empty and E3 comes last,
    // with its 编号 in the third column.
    const double expected[] = {39, 29, 21, 19};
    for (size_t row = 1; row <= 4; ++row) {
        EXPECT_EQ(rows[row][0].type, office::Cell::Type::Number);
        EXPECT_EQ(rows[row][0].number, expected[row - 1]);
    }
    EXPECT_EQ(rows[5][0].type, office::Cell::Type::Empty);
    EXPECT_EQ(rows[5][2].text, u"E3"_qs);

    ASSERT_TRUE(reader.open(seniority));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工工龄统计"_qs});
    rows = reader.rows(u"员工工龄统计"_qs);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0].text, u"工作时间工龄"_qs);
    EXPECT_EQ(rows[0][1].text, u"入本单位工龄"_qs);
    EXPECT_EQ(rows[1][0].text, u"10年1个月24天"_qs);
    // In the seniority sheet 编号 is the fourth column, after the two seniority columns and one
    // more. E1 is first because this window was not sorted.
    EXPECT_EQ(rows[1][3].text, u"E1"_qs);
}

TEST_F(StatisticsWindows, PrintingTheListShowsItAsShownUnderItsTitle)
{
    QString title;
    QStringList pages;
    openAges([&](queries::StatisticsWindow* w) {
        trigger(w, u"降序菜单项"_qs);
        // Collects the pages printed while the button is pressed, and the job title.
        pages = testsupport::printedPages([&] { press(w, u"打印按钮"_qs); }, &title);
    });
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(title, u"员工年龄统计"_qs);
    const QString all = pdfprobe::lines(pages[0]).join(u'\n');
    EXPECT_TRUE(all.contains(u"员工年龄统计"_qs)) << all.toStdString();
    // E3 appearing on the first page shows that the employee without an age is printed as well.
    EXPECT_TRUE(all.contains(u"E3"_qs)) << all.toStdString();
}

}  // namespace
