// "缺勤统计" and the absence "员工考勤年报" driven offscreen over a real database: the monthly and
// yearly reports shown inside the windows, previewed, exported and read back; the month that was
// never summarised; the summary run from the window; and a fresh database without categories.

#include "AttendanceFixture.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceRegistrations.h"
#include "attendance/AbsenceReports.h"
#include "attendance/AbsenceStatisticsDialog.h"
#include "attendance/AbsenceSummary.h"
#include "attendance/AbsenceYearReportDialog.h"
#include "ui/SearchPicker.h"
#include "employees/EmployeeSelectionDialog.h"
#include "platform/office/WorkbookReader.h"
#include "platform/report/ReportView.h"
#include "ui/ExportGrid.h"
#include "ui/ReportDataSource.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The report's rows as "姓名|当月天数|出勤天数|category columns…" (monthly) or
// "姓名|考勤年月|category columns…" (yearly), numbers written shortest.
QStringList reportRows(const report::Report& r, const QStringList& fields)
{
    // Looks up each field's column by name. A missing field fails the expectation but still yields
    // an empty cell.
    QStringList out;
    const report::Table& table = r.data();
    for (const QVariantList& row : table.rows) {
        QStringList cells;
        for (const QString& field : fields) {
            const int column = table.column(field);
            EXPECT_GE(column, 0) << field.toStdString();
            const QVariant value = row.value(column);
            // Doubles are written shortest by QString::number, so 28.5 stays "28.5" and 30.0
            // becomes "30".
            cells << (value.typeId() == QMetaType::Double ? QString::number(value.toDouble()) : value.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// Reads the first sheet's cells as text. A file with no sheets gives an empty list.
QList<QStringList> workbookRows(const QString& file)
{
    office::WorkbookReader reader;
    QString error;
    EXPECT_TRUE(reader.open(file, &error)) << error.toStdString();
    QList<QStringList> out;
    if (reader.sheetNames().isEmpty())
        return out;
    for (const auto& row : reader.rows(0)) {
        QStringList cells;
        for (const office::Cell& cell : row)
            cells << cell.toText();
        out << cells;
    }
    return out;
}

class AbsenceReports : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        // The workbook opener only records the path, so each export can be checked without opening
        // anything.
        ui::ReportDataSource::install();
        ui::exporting::setWorkbookOpener([this](const QString& path) { opened << path; });
        // 张三's post is set here so the printout can be checked for hiding it and the yearly header
        // for showing it.
        exec(u"update 员工列表 set 职务='科长' where 编号='E01'"_s);
    }

    // 事假 in days (KQ_001) and 加班 in hours (KQ_002).
    void addCategories()
    {
        ASSERT_EQ(addCategory({u"KQ_001"_s, u"事假"_s, AbsenceUnit::Day, true}).step, CategoryAddition::Step::Added);
        ASSERT_EQ(addCategory({u"KQ_002"_s, u"加班"_s, AbsenceUnit::Hour, false}).step, CategoryAddition::Step::Added);
    }
    void registerAbsence(qint64 employee, const char16_t* code, double amount, const QDate& start)
    {
        ASSERT_EQ(addRegistration(employee, {QString::fromUtf16(code), amount, start, {}}).step,
                  RegistrationWrite::Step::Written);
    }
    // April: 张三 two days off and three hours over, 李四 a day and a half from the 29th (into May);
    // May: 张三 one day off. O'Neil has none; 赵离 has left and has one that counts nowhere.
    void aprilAndMay()
    {
        addCategories();
        registerAbsence(1, u"KQ_001", 2, QDate(2024, 4, 8));
        registerAbsence(1, u"KQ_002", 3, QDate(2024, 4, 10));
        // 李四's day and a half runs from April 29 into May, yet it counts entirely in April: 30
        // minus 1.5 gives 28.5 attended. Employee 4, who has left, appears in no report.
        registerAbsence(2, u"KQ_001", 1.5, QDate(2024, 4, 29));
        registerAbsence(4, u"KQ_001", 4, QDate(2024, 4, 15));
        registerAbsence(1, u"KQ_001", 1, QDate(2024, 5, 6));
        summarise(april);
        summarise(may);
    }
    void summarise(const QDate& month)
    {
        // The callback answers true whenever the summary asks, so a run never stops on a question
        // here.
        ASSERT_EQ(summariseAbsenceMonth(month, [] { return true; }).step, AbsenceSummaryRun::Step::Summarised);
    }

    // Workbooks are written under the program directory's excel folder, named after the report
    // title.
    QString excelFile(const char16_t* title) const { return home().path(u"excel/"_s + QString::fromUtf16(title) + u".xlsx"_s); }

    ScriptedMessages messages;
    ScriptedModal modal;
    QStringList opened;
};

const QStringList kMonthlyFields{u"姓名"_s, u"当月天数"_s, u"出勤天数"_s, u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_002"_s, u"KQ_002cs"_s};
// Attended days are the month's days less day-unit amounts only. 张三 has 30 − 2 = 28; his 3 hours
// of KQ_002 show in their own columns without reducing attendance.
const QStringList kAllOfApril{u"张三|30|28|2|1|3|1"_s, u"李四|30|28.5|1.5|1|0|0"_s, u"O'Neil|30|30|0|0|0|0"_s};

class StatisticsWindow : public AbsenceReports {
protected:
    void open(const QDate& month)
    {
        window = std::make_unique<AbsenceStatisticsDialog>(month);
        window->show();
        drive::settle();
    }
    void TearDown() override
    {
        window.reset();
        AbsenceReports::TearDown();
    }
    void click(const QString& button) { drive::click(window.get(), button); }
    void clickDepartment(const QString& name)
    {
        // The department name must match exactly one item anywhere in the tree.
        const auto found = window->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        drive::clickItem(window->tree(), found.first());
        drive::settle();
    }
    QStringList shown() { return reportRows(window->monthlyReport(), kMonthlyFields); }

    std::unique_ptr<AbsenceStatisticsDialog> window;
};

TEST_F(StatisticsWindow, ShowsTheMonthForEveryoneADepartmentOrThePickedEmployee)
{
    aprilAndMay();
    open(april);
    EXPECT_EQ(window->windowTitle(), u"缺勤统计");
    EXPECT_EQ(window->size(), QSize(800, 600));
    // Opening alone loads no report.
    EXPECT_TRUE(window->monthlyReport().data().rows.empty()) << "nothing before a command";

    click(u"刷新按钮"_s);
    EXPECT_EQ(shown(), kAllOfApril);
    EXPECT_EQ(window->reportView()->pageCount(), 1);

    struct Case {
        const char16_t* department;
        QStringList rows;
    };
    const Case cases[] = {
        {u"办公室", {kAllOfApril[0], kAllOfApril[1]}},   // with 文书科 below it
        {u"文书科", {kAllOfApril[1]}},
        {u"教务处", {kAllOfApril[2]}},
        {u"<所有部门>", kAllOfApril},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.department).toStdString());
        clickDepartment(QString::fromUtf16(c.department));
        EXPECT_EQ(shown(), c.rows);
    }

    // May: the search box finds by number too and shows the pick as 姓名[编号].
    window->setMonth(may);
    ui::SearchPicker* picker = drive::control<ui::SearchPicker>(window.get(), u"员工查询框"_s);
    drive::typeText(picker, u"E0"_s);
    // The prefix matches four employees, one more than the three rows the report lists.
    ASSERT_EQ(picker->dropList()->count(), 4);
    ASSERT_TRUE(picker->pickRow(0));
    EXPECT_EQ(picker->text(), u"张三[E01]");
    click(u"员工查询按钮"_s);
    // May has 31 days and 张三 one day off, so 30 attended.
    EXPECT_EQ(shown(), QStringList{u"张三|31|30|1|1|0|0"_s});

    // A text typed since the pick, or an empty box, stands for everyone.
    QTest::keyClick(picker, Qt::Key_Backspace);
    click(u"员工查询按钮"_s);
    EXPECT_EQ(shown().size(), 3);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(StatisticsWindow, PrintsAndExportsTheReportAsShown)
{
    aprilAndMay();
    open(april);
    click(u"刷新按钮"_s);

    QString title;
    // The print goes through the capture, which returns each page's text and the job's title.
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(title, u"2024年4月员工考勤月报表");
    const QStringList lines = pdfprobe::lines(pages[0]);
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(u"2024年4月员工考勤月报表"_s)) << all.toStdString();
    // The categories' names over their unit and count columns.
    EXPECT_TRUE(all.contains(u"事假"_s) && all.contains(u"加班"_s)) << all.toStdString();
    // Each category name spans a unit column and a 次数 column.
    EXPECT_TRUE(all.contains(u"天 次数 小时 次数"_s)) << all.toStdString();
    for (const QString& row : {u"E01 张三 办公室 30.0 28.0 2.0 1.0 3.0 1.0"_s, u"E02 李四 文书科 30.0 28.5 1.5 1.0 0.0 0.0"_s,
                               u"E03 O'Neil 教务处 30.0 30.0 0.0 0.0 0.0 0.0"_s})
        EXPECT_TRUE(lines.contains(row)) << row.toStdString() << "\n" << all.toStdString();
    // Hidden: the ID and the post.
    EXPECT_FALSE(all.contains(u"科长"_s));
    // The total row: 90 = 3 × 30 days, 86.5 = 28 + 28.5 + 30 attended, and 3.5 = 2 + 1.5 days off.
    EXPECT_TRUE(lines.filter(u"合"_s).value(0).endsWith(u"90.0 86.5 3.5 2.0 3.0 1.0"_s)) << all.toStdString();

    // The workbook under the program directory's excel folder, made again when it is gone, wherever
    // the program runs.
    QDir(home().path(u"excel"_s)).removeRecursively();
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(elsewhere.isValid() && QDir::setCurrent(elsewhere.path()));
    click(u"导出EXCEL按钮"_s);
    QDir::setCurrent(started);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    const QString file = excelFile(kMonthlyReportTitle);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(opened, QStringList{file});
    const QList<QStringList> rows = workbookRows(file);
    // Six rows: two header rows, three employees and the total.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (QStringList{u"编号"_s, u"姓名"_s, u"部门名称"_s, u"当月天数"_s, u"出勤天数"_s, u"事假"_s, {}, u"加班"_s}));
    // The second header row holds the units and "次数 " with a trailing space, under blank cells for
    // the fixed columns.
    EXPECT_EQ(rows[1], (QStringList{{}, {}, {}, {}, {}, u"天"_s, u"次数 "_s, u"小时"_s, u"次数 "_s}));
    EXPECT_EQ(rows[2], (QStringList{u"E01"_s, u"张三"_s, u"办公室"_s, u"30"_s, u"28"_s, u"2"_s, u"1"_s, u"3"_s, u"1"_s}));
    EXPECT_EQ(rows[3], (QStringList{u"E02"_s, u"李四"_s, u"文书科"_s, u"30"_s, u"28.5"_s, u"1.5"_s, u"1"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(rows[5], (QStringList{u"合  计"_s, {}, {}, u"90"_s, u"86.5"_s, u"3.5"_s, u"2"_s, u"3"_s, u"1"_s}));

    // The export writes the rows the window shows.
    clickDepartment(u"教务处"_s);
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(workbookRows(file).size(), 4);
    EXPECT_TRUE(messages.shown().isEmpty());
}

Messages::Box notSummarised(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

TEST_F(StatisticsWindow, AMonthNotSummarisedIsRefusedByEveryCommand)
{
    aprilAndMay();
    // Opening on June 15, a month never summarised, makes each message name the first of the
    // month.
    open(QDate(2024, 6, 15));
    const Messages::Box refusal = notSummarised(u"2024-06-01的考勤没有汇总,不能查询。"_s);
    struct Case {
        std::function<void()> command;
        Messages::Box said;
    };
    const Case cases[] = {
        {[&] { click(u"刷新按钮"_s); }, refusal},
        {[&] { clickDepartment(u"办公室"_s); }, refusal},
        {[&] { click(u"员工查询按钮"_s); }, refusal},
        {[&] { click(u"导出EXCEL按钮"_s); }, notSummarised(u"2024-06-01的考勤没有汇总,不能导出。"_s)},
    };
    // Each command shows exactly one refusal and leaves the report empty. Export uses its own
    // wording.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        messages.clear();
        cases[i].command();
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{cases[i].said});
        EXPECT_TRUE(window->monthlyReport().data().rows.empty());
    }
    EXPECT_FALSE(QFile::exists(excelFile(kMonthlyReportTitle)));
    EXPECT_TRUE(opened.isEmpty());
    messages.clear();
    // Print refuses before any preview, again with its own wording.
    EXPECT_TRUE(testsupport::printedPages([&] { click(u"打印按钮"_s); }).isEmpty()) << "no preview";
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{notSummarised(u"2024-06-01的考勤没有汇总,不能打印。"_s)});

    // A report shown stays when the next month asked for was never summarised.
    window->setMonth(april);
    click(u"刷新按钮"_s);
    window->setMonth(QDate(2024, 6, 1));
    click(u"刷新按钮"_s);
    EXPECT_EQ(shown(), kAllOfApril);
}

TEST_F(StatisticsWindow, PrintsAndExportsTheMonthOfTheBoxNeverTheOneShownBefore)
{
    aprilAndMay();
    open(april);
    clickDepartment(u"教务处"_s);
    ASSERT_EQ(shown(), QStringList{kAllOfApril[2]});
    const QString file = excelFile(kMonthlyReportTitle);
    const auto sheetOf = [](const QString& path) {
        office::WorkbookReader reader;
        return reader.open(path) ? reader.sheetNames().value(0) : QString();
    };

    // May in the box: the printout and the workbook are May's, of the department chosen, and say so.
    window->setMonth(may);
    QString title;
    QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(title, u"2024年5月员工考勤月报表");
    QStringList lines = pdfprobe::lines(pages[0]);
    EXPECT_TRUE(lines.contains(u"2024年5月员工考勤月报表"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"E03 O'Neil 教务处 31.0 31.0 0.0 0.0 0.0 0.0"_s)) << lines.join(u'\n').toStdString();
    // May's report has 31 in every day column, so any "30.0" would be a leftover from April.
    EXPECT_FALSE(lines.join(u'\n').contains(u"30.0"_s)) << "nothing of April";
    EXPECT_EQ(shown(), QStringList{u"O'Neil|31|31|0|0|0|0"_s}) << "the window shows what was printed";
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(sheetOf(file), u"2024年5月员工考勤月报表");
    QList<QStringList> rows = workbookRows(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], (QStringList{u"E03"_s, u"O'Neil"_s, u"教务处"_s, u"31"_s, u"31"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    // June, never summarised: both refused, May's report and workbook left as they were.
    window->setMonth(QDate(2024, 6, 1));
    messages.clear();
    EXPECT_TRUE(testsupport::printedPages([&] { click(u"打印按钮"_s); }).isEmpty());
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{notSummarised(u"2024-06-01的考勤没有汇总,不能打印。"_s),
                                                     notSummarised(u"2024-06-01的考勤没有汇总,不能导出。"_s)}));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(sheetOf(file), u"2024年5月员工考勤月报表");
    EXPECT_EQ(window->monthlyReport().title(), u"2024年5月员工考勤月报表");

    // Once June is summarised, June it is.
    registerAbsence(3, u"KQ_001", 2, QDate(2024, 6, 10));
    summarise(QDate(2024, 6, 1));
    pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(title, u"2024年6月员工考勤月报表");
    lines = pdfprobe::lines(pages[0]);
    EXPECT_TRUE(lines.contains(u"E03 O'Neil 教务处 30.0 28.0 2.0 1.0 0.0 0.0"_s)) << lines.join(u'\n').toStdString();
    click(u"导出EXCEL按钮"_s);
    EXPECT_EQ(sheetOf(file), u"2024年6月员工考勤月报表");
    rows = workbookRows(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], (QStringList{u"E03"_s, u"O'Neil"_s, u"教务处"_s, u"30"_s, u"28"_s, u"2"_s, u"1"_s, u"0"_s, u"0"_s}));
}

TEST_F(StatisticsWindow, SummarisesTheMonthAskingBeforeOverwritingWithTheWindowAtRest)
{
    addCategories();
    registerAbsence(1, u"KQ_001", 2, QDate(2024, 4, 8));
    open(april);
    // On a month not yet summarised the run asks nothing and then shows its result. The progress
    // label is hidden again when it ends.
    click(u"初始本月记录按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(shown(), (QStringList{u"张三|30|28|2|1|0|0"_s, u"李四|30|30|0|0|0|0"_s, u"O'Neil|30|30|0|0|0|0"_s}));
    EXPECT_TRUE(window->findChild<QLabel*>(u"进度标签"_s)->isHidden());

    // Again: the question comes while the window rests: its buttons and tree off, closing refused.
    registerAbsence(2, u"KQ_002", 5, QDate(2024, 4, 9));
    struct Seen {
        bool buttonsOff = true;
        bool treeOff = false;
        bool stayedOpen = false;
    } seen;
    int asked = 0;
    // The handler runs while the question is up. It checks that every push button and the tree are
    // disabled and that a close request leaves the window visible. It answers No the first time
    // and Yes after that.
    Messages::setHandler([&](const Messages::Box& box) {
        ++asked;
        EXPECT_EQ(box, (Messages::Box{u"该月汇总已存在,继续汇总将覆盖现有数据,是否继续?"_s, u"温馨提示"_s,
                                      Messages::Icon::Question, Messages::Buttons::YesNo}));
        for (QPushButton* button : window->findChildren<QPushButton*>())
            seen.buttonsOff = seen.buttonsOff && !button->isEnabled();
        seen.treeOff = !window->tree()->isEnabled();
        window->close();
        seen.stayedOpen = window->isVisible();
        return asked == 1 ? Messages::Answer::No : Messages::Answer::Yes;
    });
    click(u"初始本月记录按钮"_s);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(seen.buttonsOff);
    EXPECT_TRUE(seen.treeOff);
    EXPECT_TRUE(seen.stayedOpen);
    // After the No, the tree and the buttons are enabled again.
    EXPECT_TRUE(window->tree()->isEnabled());
    EXPECT_TRUE(drive::control<QPushButton>(window.get(), u"刷新按钮"_s)->isEnabled());
    // Answering No left 李四's stored KQ_002 at 0.
    EXPECT_EQ(scalar(u"select KQ_002 from 考勤汇总 where 员工ID=2"_s), u"0") << "answered No";

    click(u"初始本月记录按钮"_s);
    EXPECT_EQ(asked, 2);
    // Answering Yes overwrites the month: 李四 has 5 hours once and his attendance stays 30.
    EXPECT_EQ(shown()[1], u"李四|30|30|0|0|5|1");

    // A run refused part-way is shown as it failed and leaves the month as it was.
    ScriptedMessages answers;
    // The fixture's refuse makes the insert into the summary table fail during this run.
    refuse("INSERT", "考勤汇总", "1");
    answers.setNextAnswer(Messages::Answer::Yes);
    click(u"初始本月记录按钮"_s);
    // Two boxes are shown: the overwrite question, then the error.
    ASSERT_EQ(answers.shown().size(), 2);
    const Messages::Box failure = answers.last();
    EXPECT_EQ(failure.title, u"失败");
    EXPECT_EQ(failure.icon, Messages::Icon::Error);
    EXPECT_EQ(failure.text, u"将员工基础资料添加到汇总表失败。");
    stopRefusing();
    // Still three summary rows, and 李四 keeps 5 hours, so the failed run left the month as it was.
    EXPECT_EQ(scalar(u"select count(*) from 考勤汇总"_s), u"3");
    click(u"刷新按钮"_s);
    EXPECT_EQ(shown()[1], u"李四|30|30|0|0|5|1");
}

class YearWindow : public AbsenceReports {
protected:
    void open(int year)
    {
        window = std::make_unique<AbsenceYearReportDialog>(year);
        window->show();
        drive::settle();
    }
    void TearDown() override
    {
        window.reset();
        AbsenceReports::TearDown();
    }
    // 员工选择 with these rows of the selection's list of every employee ticked (from 1).
    void choose(QList<int> rows)
    {
        // The handler runs the selection dialog: it clicks the first top-level department, checks
        // column 3 of each given row, confirms, and returns the dialog's result.
        modal.onDialog([rows](QDialog* dialog) {
            auto* selection = static_cast<employees::EmployeeSelectionDialog*>(dialog);
            EXPECT_EQ(selection->windowTitle(), u"考勤年报员工选择");
            auto* tree = drive::control<QTreeWidget>(selection, u"部门树"_s);
            drive::clickItem(tree, tree->topLevelItem(0));
            for (int row : rows)
                selection->grid()->setChecked(row, 3, true);
            drive::click(selection, u"确定汇总按钮"_s);
            return selection->result();
        });
        drive::click(window.get(), u"员工选择按钮"_s);
        // No handler is left, so the selection dialog did come up and use it.
        EXPECT_EQ(modal.pendingHandlers(), 0);
    }
    QStringList shown()
    {
        return reportRows(window->yearlyReport(),
                          {u"姓名"_s, u"考勤年月"_s, u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_002"_s, u"KQ_002cs"_s});
    }

    std::unique_ptr<AbsenceYearReportDialog> window;
};

TEST_F(YearWindow, ShowsTheChosenEmployeesMonthsOfTheYearChosenWith)
{
    aprilAndMay();
    // Another year's month stays out.
    registerAbsence(1, u"KQ_001", 7, QDate(2023, 4, 3));
    summarise(QDate(2023, 4, 1));
    open(2024);
    EXPECT_EQ(window->windowTitle(), u"员工考勤年报");
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(drive::control<QSpinBox>(window.get(), u"年份框"_s)->value(), 2024);

    // Rows 1 and 3 are 张三 and O'Neil, IDs 1 and 3.
    choose({1, 3});   // 张三 and O'Neil
    EXPECT_EQ(window->shownIds(), (QList<qint64>{1, 3}));
    // There is one row per summarised month for each chosen employee, O'Neil's zero months
    // included. The month text carries leading spaces.
    const QStringList both{u"张三| 2024年 4月|2|1|3|1"_s, u"张三| 2024年 5月|1|1|0|0"_s, u"O'Neil| 2024年 4月|0|0|0|0"_s,
                           u"O'Neil| 2024年 5月|0|0|0|0"_s};
    EXPECT_EQ(shown(), both);

    // The year box counts when the employees are chosen, not after.
    window->setYear(2023);
    EXPECT_EQ(shown(), both);
    EXPECT_EQ(window->shownYear(), 2024);

    const QStringList pages = testsupport::printedPages([&] { drive::click(window.get(), u"打印预览按钮"_s); });
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pdfprobe::lines(pages[0]);
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(u"员工考勤年报表"_s)) << all.toStdString();
    EXPECT_TRUE(lines.contains(u"姓名：张三 编号：E01 部门：办公室 职务：科长"_s)) << all.toStdString();
    // The preview prints two decimals. 张三's total is 3 days in 2 registrations and 3 hours once;
    // O'Neil's is all zeros.
    EXPECT_TRUE(lines.contains(u"2024年 4月 2.00 1.00 3.00 1.00"_s)) << all.toStdString();
    EXPECT_TRUE(lines.contains(u"合计 3.00 2.00 3.00 1.00"_s)) << all.toStdString();
    EXPECT_TRUE(lines.contains(u"合计 0.00 0.00 0.00 0.00"_s)) << all.toStdString();

    drive::click(window.get(), u"导出EXCEL按钮"_s);
    const QString file = excelFile(kYearlyReportTitle);
    EXPECT_EQ(opened, QStringList{file});
    const QList<QStringList> rows = workbookRows(file);
    // Two header rows, then four rows per employee: their header, April, May and 合计.
    ASSERT_EQ(rows.size(), 2 + 2 * 4);
    EXPECT_EQ(rows[0], (QStringList{u"考勤年月"_s, u"事假"_s, {}, u"加班"_s}));
    EXPECT_EQ(rows[1], (QStringList{{}, u"天"_s, u"次数 "_s, u"小时"_s, u"次数 "_s}));
    EXPECT_TRUE(rows[2].value(0).startsWith(u"姓名：张三"_s)) << rows[2].join(u'|').toStdString();
    EXPECT_EQ(rows[3], (QStringList{u" 2024年 4月"_s, u"2"_s, u"1"_s, u"3"_s, u"1"_s}));
    EXPECT_EQ(rows[5], (QStringList{u"合计"_s, u"3"_s, u"2"_s, u"3"_s, u"1"_s}));
    EXPECT_TRUE(rows[6].value(0).startsWith(u"姓名：O'Neil"_s));

    // The earlier year, chosen anew; nobody chosen shows nothing, after a word.
    choose({1});
    EXPECT_EQ(shown(), QStringList{u"张三| 2023年 4月|7|1|0|0"_s});
    EXPECT_TRUE(messages.shown().isEmpty());
    // Choosing nobody shows an information box and empties the report.
    choose({});
    EXPECT_EQ(messages.last(), (Messages::Box{u"没有选择要统计的员工，将没有数据显示。"_s, u"温馨提示"_s,
                                              Messages::Icon::Information, Messages::Buttons::Ok}));
    EXPECT_TRUE(shown().isEmpty());

    // Cancelling the choice keeps what was shown.
    choose({3});
    // The next selection is rejected, and the employees shown before stay.
    modal.onDialog([](QDialog*) { return int(QDialog::Rejected); });
    drive::click(window.get(), u"员工选择按钮"_s);
    EXPECT_EQ(window->shownIds(), QList<qint64>{3});
}

TEST_F(AbsenceReports, WithoutCategoriesBothReportsListTheirRows)
{
    // A fresh database: no category, one registration-free month.
    summarise(april);
    // value_or with one element makes a failed read give size 1 and fail the assertion.
    ASSERT_EQ(reportCategories().value_or(QList<ReportCategory>{{}}).size(), 0);

    AbsenceStatisticsDialog statistics(april);
    statistics.show();
    drive::click(&statistics, u"刷新按钮"_s);
    EXPECT_EQ(reportRows(statistics.monthlyReport(), {u"姓名"_s, u"当月天数"_s, u"出勤天数"_s}),
              (QStringList{u"张三|30|30"_s, u"李四|30|30"_s, u"O'Neil|30|30"_s}));
    const QStringList monthly = testsupport::printedPages([&] { drive::click(&statistics, u"打印按钮"_s); });
    ASSERT_EQ(monthly.size(), 1);
    EXPECT_TRUE(pdfprobe::lines(monthly[0]).contains(u"E03 O'Neil 教务处 30.0 30.0"_s)) << monthly[0].toStdString();
    drive::click(&statistics, u"导出EXCEL按钮"_s);
    const QList<QStringList> monthRows = workbookRows(excelFile(kMonthlyReportTitle));
    // Five rows: one header row, since no category means no unit row, three employees and the
    // total.
    ASSERT_EQ(monthRows.size(), 5);
    EXPECT_EQ(monthRows[0], (QStringList{u"编号"_s, u"姓名"_s, u"部门名称"_s, u"当月天数"_s, u"出勤天数"_s}));
    EXPECT_EQ(monthRows[4], (QStringList{u"合  计"_s, {}, {}, u"90"_s, u"90"_s}));

    AbsenceYearReportDialog yearly(2024);
    yearly.show();
    // showEmployees sets the employees directly, without the selection dialog.
    yearly.showEmployees({2});
    EXPECT_EQ(reportRows(yearly.yearlyReport(), {u"姓名"_s, u"考勤年月"_s}), QStringList{u"李四| 2024年 4月"_s});
    const QStringList year = testsupport::printedPages([&] { drive::click(&yearly, u"打印预览按钮"_s); });
    ASSERT_EQ(year.size(), 1);
    EXPECT_TRUE(year[0].contains(u"姓名：李四"_s)) << year[0].toStdString();
    drive::click(&yearly, u"导出EXCEL按钮"_s);
    const QList<QStringList> yearRows = workbookRows(excelFile(kYearlyReportTitle));
    ASSERT_EQ(yearRows.size(), 4);   // the title, the group's header, its month, its 合计
    EXPECT_EQ(yearRows[2], QStringList{u" 2024年 4月"_s});
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(AbsenceReportQueries, QuoteTheDepartmentAndNameNothingForTheRoot)
{
    const QList<ReportCategory> one{{u"KQ_003"_s, u"病假"_s, u"天"_s}};
    // The head lists each category's code and its code with "cs" after the fixed columns, and pins
    // the month to its first day.
    const QString head = u"select 员工ID,编号,姓名,部门名称,职务,当月天数,出勤天数,KQ_003,KQ_003cs from 考勤汇总 k,员工列表 y "
                         u"where (y.ID=k.员工ID) and (考勤月=#2024-02-01#)"_s;
    const QString order = u" order by y.部门编号,k.员工ID"_s;
    struct Case {
        MonthlyReportFilter filter;
        QString tail;
    };
    const Case cases[] = {
        {{QDate(2024, 2, 29), {}, std::nullopt}, order},
        {{QDate(2024, 2, 1), u"0"_s, std::nullopt}, order},
        {{QDate(2024, 2, 1), u"01'x"_s, std::nullopt}, u" and y.部门编号 like '01''x%'"_s + order},
        {{QDate(2024, 2, 1), {}, 42}, u" and y.ID=42"_s + order},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monthlyReportQuery(one, c.filter), head + c.tail);
    // No employees gives "and 1=0", which matches no row.
    EXPECT_TRUE(yearlyReportQuery({}, 2024, {}).contains(u" and 1=0 "_s));
    EXPECT_TRUE(yearlyReportQuery({}, 2024, {3, 12}).contains(u"as 考勤年月 from 考勤汇总"_s, Qt::CaseInsensitive));
    // Employee IDs go into an in-list in the order given, and the rows are ordered by employee and
    // then month.
    EXPECT_TRUE(yearlyReportQuery(one, 2024, {3, 12}).contains(u"year(考勤月)=2024 and 员工ID in (3,12) order by 员工ID,考勤月"_s));
}

}  // namespace
