// The list page's loads and filters, on a small organisation in a real database.

#include "Application.h"
#include "Builders.h"
#include "ListHost.h"
#include "ProgramDirFixture.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/WorkstationSettings.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListExport.h"
#include "employees/EmployeeListPage.h"
#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"
#include "organization/Departments.h"
#include "platform/office/WorkbookReader.h"
#include "platform/print/Sheet.h"
#include "ui/ExportGrid.h"
#include "ui/ReportDataSource.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Builds a small organisation of three departments and five employees in the fixture's program
// directory, then drives the employee list page through its host widgets. After each load, filter,
// sort or edit, the tests check which employee numbers the grid lists and what the head count
// label says. SetUp inserts the departments, employees, certificates, settings and one family
// record before it calls the page's setUp, because the host is built with its setup deferred. In
// every grid, row 0 is the heading and data rows start at 1. Several tests also check that the
// cards, the export and the prints read the same rows through the page's selection.
class EmployeeList : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // Makes sure an application object exists before the fixture's SetUp runs and before the
        // host's widgets are used.
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        // Settings are read from the fixture's home, and the first test shows the page starting on
        // status 在职 from them.
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        // 0101 sits below 01, so clicking 办公室 later lists the employees of 文书科 too.
        testsupport::DepartmentBuilder()
            .add(u"01"_qs, u"办公室"_qs)
            .add(u"0101"_qs, u"文书科"_qs)
            .add(u"02"_qs, u"教务处"_qs)
            .insert();
        struct Person {
            const char *status, *number, *name, *code, *sex, *dept, *post, *married;
            bool probation;
        };
        // E0001 is the only employee on probation and E0003 the only departed one. The probation
        // dates below are set for every employee, but the list shows them only for those on
        // probation.
        const Person people[] = {
            {"在职", "E0001", "张三", "ZS", "男", "01", "科长", "已婚", true},
            {"在职", "E0002", "李四", "LS", "女", "0101", "科员", "未婚", false},
            {"离职", "E0003", "王五", "WW", "男", "0101", "科长助理", "已婚", false},
            {"在职", "E0004", "赵六", "ZL", "女", "02", "副科长", "未婚", false},
            {"在职", "E0005", "Zoe", "ZOE", "女", "02", "科员", "未婚", false},
        };
        for (const Person& p : people) {
            testsupport::EmployeeBuilder()
                .status(QString::fromUtf8(p.status))
                .number(QString::fromUtf8(p.number))
                .name(QString::fromUtf8(p.name))
                .shortCode(QString::fromUtf8(p.code))
                .set(u"性别", QString::fromUtf8(p.sex))
                .department(QString::fromUtf8(p.dept))
                .set(u"职务", QString::fromUtf8(p.post))
                .set(u"婚姻", QString::fromUtf8(p.married))
                .probation(p.probation)
                .set(u"试用起始日", u"2006-1-1"_qs)
                .set(u"试用终止日", u"2006-3-31"_qs)
                .set(u"出生年月", u"1980-3-15"_qs)
                .set(u"民族", u"汉族"_qs)
                .insert();
        }
        // E0001 gets two certificates of the same name, so the certificate filter, which joins on
        // them, lists E0001 twice.
        for (const char* number : {"E0001", "E0001", "E0004"})
            exec(u"insert into 证件资料(员工编号,证件名称,证件号) values('" + QString::fromUtf8(number) + u"','教师资格证','x')");
        // Registers 教师资格证 under 证件资料 and 科长 under 职务, the two category values the filter test
        // clicks.
        exec(u"insert into 基本设置(类别,名称) values('证件资料','教师资格证')"_qs);
        exec(u"insert into 基本设置(类别,名称) values('职务','科长')"_qs);
        // One family record for E0001 only, so the family tab shows one row for it and none for
        // E0002.
        exec(u"insert into 家庭成员(员工编号,姓名,关系,出生日期) values('E0001','张小三','儿子','2001-6-1')"_qs);

        // Runs last, after every row is inserted, since the host was built with SetUp::Later. The
        // page's first load and head count therefore reflect the data above.
        m_page->setUp();
    }

    QStringList numbers() const { return m_host.numbers(); }
    void clickDepartment(const QString& name) { m_host.clickDepartment(name); }
    void clickCategory(const QString& category, const QString& value) { m_host.clickCategory(category, value); }

    // Declared before the references below, so the host and its widgets exist when those
    // references bind. The page itself is set up only in SetUp.
    testsupport::ListHost m_host{testsupport::ListHost::SetUp::Later};
    ui::Grid& m_grid = m_host.grid;
    QTextEdit& m_detail = m_host.detail;
    QTabWidget& m_tabs = m_host.tabs;
    QLabel& m_headCount = m_host.headCount;
    QTreeWidget& m_categories = m_host.categories;
    QTreeWidget& m_departments = m_host.departments;
    QComboBox& m_status = m_host.status;
    QLineEdit& m_search = m_host.search;
    QLineEdit& m_search1 = m_host.search1;
    QToolButton& m_searchButton = m_host.searchButton;
    QToolButton& m_searchButton1 = m_host.searchButton1;
    employees::EmployeeListPage* m_page = &m_host.page();
};

TEST_F(EmployeeList, StartsWithTheWorkstationStatusAndFiftyConfiguredColumns)
{
    // E0003 is missing because the page starts on the workstation status 在职.
    EXPECT_EQ(numbers(), (QStringList{u"E0001"_qs, u"E0002"_qs, u"E0004"_qs, u"E0005"_qs}));
    EXPECT_EQ(m_headCount.text(), u"当前职员：4人");
    EXPECT_EQ(m_page->selection().status, std::optional<QString>(u"在职"_qs));
    EXPECT_EQ(m_grid.columnCount(), 50);
    // Column 0 is in the grid but has no width.
    EXPECT_EQ(m_grid.columnWidth(0), 0);
    // Heading texts come from the display names configured in 自定义字段.
    EXPECT_EQ(m_grid.text(0, 3), scalar(u"select 显示名称 from 自定义字段 where 字段名='姓名'"_qs));
    // Row 1 is E0001, on probation, and row 2 is E0002, not on probation. Column 34 shows that
    // flag as 是 or 否, and column 35 shows the probation start date in 年月日 form.
    EXPECT_EQ(m_grid.text(1, 34), u"是");
    EXPECT_EQ(m_grid.text(2, 34), u"否");
    EXPECT_EQ(m_grid.text(1, 35), u"2006年1月1日");
    EXPECT_EQ(m_grid.text(2, 35), u"");   // probation dates only while on probation
    // The export's column list starts with status, number and name, and it holds no empty column
    // name.
    const QStringList exported = employees::readExportColumns();
    EXPECT_EQ(exported.mid(0, 3), (QStringList{u"状态"_qs, u"编号"_qs, u"姓名"_qs}));
    EXPECT_FALSE(exported.contains(QString()));
}

TEST_F(EmployeeList, FiltersListTheRightEmployees)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    // The cases run in order on one page, so each starts from the filters the previous case left.
    // For example, the departed status chosen in the third case is why 文书科 yields only E0003 in
    // the fourth. Every probation in SetUp ended in 2006, so the probation case lists nobody.
    const std::vector<Case> cases = {
        {"department with its sub-departments, status from the settings", [&] { clickDepartment(u"办公室"_qs); },
         {u"E0001"_qs, u"E0002"_qs}},
        {"all statuses in the drop-down, same department", [&] { m_status.setCurrentIndex(0); Q_EMIT m_status.activated(0); },
         {u"E0001"_qs, u"E0002"_qs, u"E0003"_qs}},
        {"departed only", [&] { m_status.setCurrentIndex(2); Q_EMIT m_status.activated(2); }, {u"E0003"_qs}},
        {"a sub-department", [&] { clickDepartment(u"文书科"_qs); }, {u"E0003"_qs}},
        {"the root lists every department", [&] {
             // The status is reset to all before the root click, so every status and every
             // department shows.
             m_status.setCurrentIndex(0);
             clickDepartment(u"<所有部门>"_qs);
         },
         {u"E0001"_qs, u"E0002"_qs, u"E0003"_qs, u"E0004"_qs, u"E0005"_qs}},
        {"a category value is a prefix match", [&] { clickCategory(u"职务"_qs, u"科长"_qs); }, {u"E0001"_qs}},
        {"a category heading does nothing", [&] { clickCategory(u"职务"_qs, {}); }, {u"E0001"_qs}},
        {"the certificate join lists one row per certificate", [&] { clickCategory(u"证件资料"_qs, u"教师资格证"_qs); },
         {u"E0001"_qs, u"E0001"_qs, u"E0004"_qs}},
        {"quick search by short code and name", [&] {
             // Z matches the short codes ZS, ZL and ZOE, while E0002 (LS) and E0003 (WW) stay out.
             m_search.setText(u"Z"_qs);
             m_searchButton.click();
         },
         {u"E0001"_qs, u"E0004"_qs, u"E0005"_qs}},
        {"every employee", [&] { m_page->loadAll(); },
         {u"E0001"_qs, u"E0002"_qs, u"E0003"_qs, u"E0004"_qs, u"E0005"_qs}},
        // 取消排序 after 全部员工 returns to the last tree or search filter.
        {"cancel sort", [&] { m_page->cancelSort(); }, {u"E0001"_qs, u"E0004"_qs, u"E0005"_qs}},
        {"probation today", [&] { m_page->loadProbation(); }, {}},
        {"a search text with a quote", [&] { m_page->search(u"x' or '1'='1"_qs); }, {}},
    };
    // Each case checks the listed numbers, duplicates included, and that the head count equals
    // their count. The certificate case therefore expects 当前职员：3人, and the quoted search text
    // lists nobody because the quote is matched as text.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(numbers(), c.expected) << c.what;
        EXPECT_EQ(m_headCount.text(), u"当前职员：" + QString::number(c.expected.size()) + u"人") << c.what;
    }
}

TEST_F(EmployeeList, TheProbationListHoldsOnlyEmployeesOnProbation)
{
    const QDate today = QDate::currentDate();
    auto add = [](const char* number, bool probation, const QDate& from, const QDate& to) {
        testsupport::EmployeeBuilder()
            .status(u"在职"_qs)
            .number(QString::fromUtf8(number))
            .name(QString::fromUtf8(number))
            .probation(probation)
            .set(u"试用起始日", from.toString(u"yyyy-MM-dd"_qs))
            .set(u"试用终止日", to.toString(u"yyyy-MM-dd"_qs))
            .insert();
    };
    // P1 runs from ten days ago to ten days ahead, so it is on probation today.
    add("P1", true, today.addDays(-10), today.addDays(10));
    add("P2", false, today.addDays(-10), today.addDays(10));   // dates kept after the probation was ended
    // P3 ended yesterday and is left out.
    add("P3", true, today.addDays(-90), today.addDays(-1));
    // P4 starts and ends today and is listed, so both ends of the range count as on probation.
    add("P4", true, today, today);
    m_page->loadProbation();
    // E0001's probation from SetUp ended in 2006, so only P1 and P4 remain.
    EXPECT_EQ(numbers(), (QStringList{u"P1"_qs, u"P4"_qs}));
    EXPECT_EQ(m_headCount.text(), u"当前职员：2人");
}

// A click on the heading of a list column, as the user gives it.
void clickHeading(ui::Grid& grid, int column)
{
    // Targets the centre of the given column's cell in row 0 of the header view.
    QTableView* view = grid.headerView();
    const QPoint at = view->visualRect(view->model()->index(0, column)).center();
    // Sends a press with the left button held, then a release with no button held, both straight
    // to the viewport, which makes one click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

TEST_F(EmployeeList, HeadingClicksSortTheWholeListAsExportsSeeIt)
{
    // 阿七 is added so that a name starting with a sorts first in pinyin.
    testsupport::EmployeeBuilder()
        .status(u"在职"_qs)
        .number(u"E0006"_qs)
        .name(u"阿七"_qs)
        .set(u"出生年月", u"1975-1-1"_qs)
        .insert();
    // Birth dates whose texts sort otherwise than the dates (1980年12月 before 1980年3月 as text).
    exec(u"update 员工列表 set 出生年月=#1980-12-1# where 编号='E0002'"_qs);
    exec(u"update 员工列表 set 出生年月=#1979-5-5# where 编号='E0003'"_qs);
    exec(u"update 员工列表 set 出生年月=#2001-1-2# where 编号='E0004'"_qs);
    exec(u"update 员工列表 set 出生年月=#1985-6-6# where 编号='E0005'"_qs);
    // The grid is sized, shown and settled so the heading clicks land on visible headings.
    m_grid.resize(1200, 400);
    m_grid.show();
    drive::settle();
    // loadAll lists every status, so the departed E0003 takes part in the sort.
    m_page->loadAll();

    // Columns are looked up by field name rather than by fixed position.
    const int name = employees::listColumn(u"姓名"_qs);
    const int born = employees::listColumn(u"出生年月"_qs);
    struct Case {
        const char* what;
        int column;
        QStringList expected;
    };
    // A second click on the same heading reverses the order: 阿七, 李四, 王五, 张三, 赵六, Zoe ascending,
    // then the reverse. Birth dates order as 1975, 1979, 1980-3-15, 1980-12-1, 1985, 2001.
    const Case cases[] = {
        {"names in pinyin order", name,
         {u"E0006"_qs, u"E0002"_qs, u"E0003"_qs, u"E0001"_qs, u"E0004"_qs, u"E0005"_qs}},
        {"names again: descending", name,
         {u"E0005"_qs, u"E0004"_qs, u"E0001"_qs, u"E0003"_qs, u"E0002"_qs, u"E0006"_qs}},
        {"birth dates as dates", born,
         {u"E0006"_qs, u"E0003"_qs, u"E0001"_qs, u"E0002"_qs, u"E0005"_qs, u"E0004"_qs}},
    };
    for (const Case& c : cases) {
        clickHeading(m_grid, c.column);
        EXPECT_EQ(numbers(), c.expected) << c.what;
        // The export and the cards read the list's rows through the page's selection.
        EXPECT_EQ(rows(u"select 编号 from 员工列表 " + employees::selectionSql(m_page->selection()).whereAndOrder()),
                  c.expected)
            << c.what;
        // After each sort the first data row is current, and the detail text shows its number.
        EXPECT_EQ(m_page->currentNumber(), c.expected.first()) << c.what;
        EXPECT_TRUE(m_detail.toPlainText().contains(u"【编    号】" + c.expected.first())) << c.what;
    }
    // After the birth-date sort, row 1 holds E0006, whose name 阿七 is read back from the grid.
    EXPECT_EQ(m_grid.text(1, name), u"阿七");

    // A filtered list sorts within its filter.
    clickDepartment(u"文书科"_qs);
    // Only E0002 is listed: E0003 is also in 文书科 but is departed, so this click filters by status
    // as well as by department.
    clickHeading(m_grid, name);
    EXPECT_EQ(numbers(), (QStringList{u"E0002"_qs}));
}

TEST_F(EmployeeList, TheCardsTheExportAndThePrintsFollowTheList)
{
    // Message boxes and file dialogs are answered by script instead of by a user. The export's
    // file name is set before each case.
    testsupport::ScriptedMessages messages;
    testsupport::ScriptedDialogs dialogs;
    ui::ReportDataSource::install();
    // A no-op workbook opener keeps the export from opening the written file; it is cleared at the
    // end of the test.
    ui::exporting::setWorkbookOpener([](const QString&) {});
    const QString workbook = home().path(u"execl/员工信息列表.xlsx"_qs);
    m_grid.resize(1200, 400);
    m_grid.show();
    drive::settle();
    const int name = employees::listColumn(u"姓名"_qs);
    const int number = employees::listColumn(u"编号"_qs);

    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    const Case cases[] = {
        {"a department, by name in pinyin order", [&] {
             clickDepartment(u"办公室"_qs);
             // 办公室 with its sub-department lists E0001 and E0002, and sorting by name puts 李四
             // before 张三.
             clickHeading(m_grid, name);
         },
         {u"E0002"_qs, u"E0001"_qs}},
        {"a search, by number descending", [&] {
             m_page->search(u"Z"_qs);
             // Two clicks on the number heading sort the list descending.
             clickHeading(m_grid, number);
             clickHeading(m_grid, number);
         },
         {u"E0005"_qs, u"E0004"_qs, u"E0001"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        ASSERT_EQ(numbers(), c.expected);
        QStringList names;
        // Names of every data row in grid order, used below to check the order of the prints.
        for (int row = 1; row < m_grid.rowCount(); ++row)
            names << m_grid.text(row, name);

        print::Sheet sheet;
        ASSERT_TRUE(employees::fillEmployeeCards(sheet, m_page->selection(), home().root()));
        QStringList cards;
        // Each card takes 18 sheet rows, with the number in row 4, column 2 of its block, so the
        // cards are read in sheet order.
        for (int base = 0; base < sheet.rowCount(); base += 18)
            cards << sheet.text(base + 4, 2);   // 编号
        EXPECT_EQ(cards, c.expected) << "the table cards";

        dialogs.setNextFileName(workbook);
        ASSERT_TRUE(employees::exportEmployeeList(nullptr, m_grid, m_page->selection(), u"职员列表"_qs));
        office::WorkbookReader reader;
        ASSERT_TRUE(reader.open(workbook));
        const auto rows = reader.rows(u"职员列表"_qs);
        ASSERT_FALSE(rows.empty());
        // Finds the 编号 column by its heading text in the first workbook row; the data start at the
        // second row.
        size_t numberColumn = 0;
        while (numberColumn < rows[0].size() && rows[0][numberColumn].toText() != u"编号")
            ++numberColumn;
        QStringList exported;
        for (size_t r = 1; r < rows.size(); ++r)
            exported << rows[r].at(numberColumn).toText();
        EXPECT_EQ(exported, c.expected) << "the workbook";

        // On paper: the table cards a page each, the report cards one after another.
        const QString pdf = home().path(u"cards.pdf"_qs);
        ASSERT_TRUE(testsupport::printToPdf(
            [&] { employees::printEmployeeCards(nullptr, m_page->selection(), home().root()); }, pdf));
        const QStringList pages = pdfprobe::pageTexts(pdf);
        // One page per table card, and each page holds the name from the same position in the
        // list.
        ASSERT_EQ(pages.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_TRUE(pages[i].contains(names[i])) << "table card " << i;
        ASSERT_TRUE(testsupport::printToPdf(
            [&] { employees::printEmployeeReport(nullptr, m_page->selection(), home().root()); }, pdf));
        // The pages are joined with form feeds so the report can be searched as one text.
        const QString report = pdfprobe::pageTexts(pdf).join(u'\f');
        qsizetype at = -1;
        // Each name must appear after the previous one, which puts the report cards in list order.
        // Since at starts at -1, the first name may be anywhere.
        for (const QString& n : names) {
            const qsizetype next = report.indexOf(n);
            EXPECT_GT(next, at) << "report card of " << n.toStdString();
            at = next;
        }
    }
    // Clears the opener set at the start of the test.
    ui::exporting::setWorkbookOpener({});
}

TEST_F(EmployeeList, ALongListServesEveryRowItHoldsNotOnlyThoseShown)
{
    // Wraps the 300 inserts in one transaction. The L numbers are padded to four digits, and L0000
    // lands on row 6, after the five E rows.
    db().beginTransaction();
    for (int i = 0; i < 300; ++i)
        testsupport::EmployeeBuilder()
            .status(u"在职"_qs)
            .number(u"L" + QString::number(i).rightJustified(4, u'0'))
            .name(u"员工" + QString::number(i))
            .insert();
    db().commit();
    m_grid.resize(1200, 400);
    m_grid.show();
    drive::settle();
    m_page->loadAll();
    // The 306 rows are one heading, five E employees and 300 L employees, and the head count
    // leaves out the heading.
    ASSERT_EQ(m_grid.rowCount(), 306);
    EXPECT_EQ(m_headCount.text(), u"当前职员：305人");

    // The employee a command works on, far below the first screen.
    m_grid.setCurrentCell(290, 1);
    // Row 290 minus the heading and the five E rows leaves 284, so the current employee is L0284.
    EXPECT_EQ(m_page->currentNumber(), u"L0284");
    EXPECT_EQ(m_page->currentId(), scalar(u"select ID from 员工列表 where 编号='L0284'"_qs).toLongLong());
    EXPECT_EQ(m_page->currentEmployee().name, u"员工284");

    // Rows changed and removed by ID, whether shown yet or not.
    const QString far = scalar(u"select ID from 员工列表 where 编号='L0250'"_qs);
    // L0250 sits on row 256 (6 + 250). The change is made by ID and shows in that row.
    m_page->setField(far, u"职务"_qs, u"处长"_qs);
    EXPECT_EQ(m_grid.text(256, employees::listColumn(u"职务"_qs)), u"处长");
    // Removing L0100 takes row 106 out of the grid, so L0101 moves up to row 106 and the changed
    // L0250 to row 255.
    m_page->removeRow(scalar(u"select ID from 员工列表 where 编号='L0100'"_qs));
    EXPECT_EQ(m_grid.rowCount(), 305);
    EXPECT_EQ(m_headCount.text(), u"当前职员：304人");
    EXPECT_FALSE(numbers().contains(u"L0100"_qs));
    EXPECT_EQ(m_grid.text(106, 2), u"L0101");
    EXPECT_EQ(m_grid.text(255, employees::listColumn(u"职务"_qs)), u"处长") << "the change moved up with its row";

    // A heading sort orders the whole result, not only the rows read so far.
    clickHeading(m_grid, employees::listColumn(u"编号"_qs));
    clickHeading(m_grid, employees::listColumn(u"编号"_qs));
    // Sorting descending by number puts L0299 first and E0001 last, across all 305 employees.
    EXPECT_EQ(m_grid.text(1, 2), u"L0299");
    EXPECT_EQ(m_grid.text(m_grid.rowCount() - 1, 2), u"E0001");
    EXPECT_EQ(m_grid.rowCount(), 306) << "the list is read again: the removed row was only taken out of the grid";
}

TEST_F(EmployeeList, TheDetailTextLaysOutItsFieldsByBytes)
{
    // Row 1 is E0001, who is on probation.
    m_grid.setCurrentCell(1, 1);
    m_page->showDetail();
    const QString text = m_detail.toPlainText();
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 11);
    // Pads a field's text with blanks. Each field fills 30 bytes, with a CJK character counting as
    // two: 【编    号】 is 12 bytes, E0001 adds 5, and 13 blanks make 30.
    auto field = [](const QString& s, int pad) -> QString { return s + QString(pad, u' '); };
    EXPECT_EQ(lines[1], QString(field(u"【编    号】E0001"_qs, 13) + field(u"【姓    名】张三"_qs, 14)
                                + field(u"【性    别】男"_qs, 16) + field(u"【婚    姻】已婚"_qs, 14)
                                + field(u"【部    门】办公室"_qs, 12)))
        << lines[1].toStdString() << "|" << lines[1].size();
    // The probation field is 40 bytes wide: 38 of text and two blanks.
    EXPECT_TRUE(lines[7].endsWith(u"【合同终止】"_qs + QString(18, u' ') + u"【试 用 期】2006年1月1日-2006年3月31日  "_qs))
        << lines[7].toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
    m_grid.setCurrentCell(2, 1);
    m_page->showDetail();
    // E0002 is not on probation, so the 12-byte label is followed by 28 blanks, filling the same
    // 40 bytes.
    EXPECT_TRUE(m_detail.toPlainText().split(u'\n')[7].endsWith(u"【试 用 期】"_qs + QString(28, u' ')));

    // The label takes 12 bytes and nine characters take 18 more, so 30 bytes hold 一 to 九 and drop
    // 十.
    EXPECT_EQ(employees::fitToBytes(u"【编    号】一二三四五六七八九十"_qs, 30), u"【编    号】一二三四五六七八九");
    // ab takes 2 bytes. 张 needs 2 but only 1 is left, so a blank fills it.
    EXPECT_EQ(employees::fitToBytes(u"ab张"_qs, 3), u"ab ");
}

TEST_F(EmployeeList, TheSubRecordTabsShowTheSelectedEmployeesRecords)
{
    m_grid.setCurrentCell(1, 1);
    // Tab 2 holds the family records grid.
    m_tabs.setCurrentIndex(2);
    auto* family = qobject_cast<ui::Grid*>(m_tabs.widget(2));
    // The heading row plus E0001's one family member.
    ASSERT_EQ(family->rowCount(), 2);
    EXPECT_EQ(family->text(1, 1), u"张小三");
    EXPECT_EQ(family->text(1, 3), u"2001年6月1日");
    m_grid.setCurrentCell(2, 1);
    m_tabs.setCurrentIndex(0);
    // The test switches to another tab and back before checking E0002's records, which leave only
    // the heading.
    m_tabs.setCurrentIndex(2);
    EXPECT_EQ(family->rowCount(), 1);
}

}  // namespace
