/*
 * Checks that the report preview re-reads its data only when refresh is called, and that its page
 * count and paper orientation follow the rows and the column widths. The fixture makes sure an
 * application exists and installs the UI data source before each test, and resets the default data
 * source afterwards. addEmployees writes numbered rows. numbers reads the 编号 column back from the
 * rows the report last fetched. Each test lays out a report with layOut, puts a ReportView in a
 * ViewWindow, shows it, and then calls refresh between changes to the table.
 */
#include "Application.h"
#include "ProgramDirFixture.h"
#include "WindowDriver.h"

#include "platform/report/Report.h"
#include "platform/report/ReportView.h"
#include "ui/ReportDataSource.h"

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using report::FieldType;
using report::Report;
using report::ReportView;

namespace {

class ReportViewTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The application object is made sure of before the base fixture's setup, because the
        // tests build widgets.
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        // Reports fetch their rows through the default data source, so it is installed before any
        // report runs. TearDown sets it back to nullptr so no later test keeps it.
        ui::ReportDataSource::install();
    }
    void TearDown() override
    {
        report::setDefaultDataSource(nullptr);
        ProgramDirFixture::TearDown();
    }
    // Writes count employees, all 在职, numbered from `from` and zero-padded to four digits;
    // addEmployees(3, 150) writes E0003 through E0152.
    void addEmployees(int from, int count)
    {
        // All inserts go in one transaction, so the 150 rows of the first test are committed
        // together.
        db().beginTransaction();
        for (int i = from; i < from + count; ++i)
            exec(QStringLiteral("insert into 员工列表 (编号,姓名,状态) values ('E%1','员工%1','在职')").arg(i, 4, 10, QLatin1Char('0')));
        db().commit();
    }
    // Reads the column index of 编号 once, then takes that cell from every fetched row; QList::value
    // gives an empty variant, and so an empty string, for an index outside a row.
    QStringList numbers(const Report& r)
    {
        QStringList out;
        const int column = r.data().column(QStringLiteral("编号"));
        for (const QVariantList& row : r.data().rows)
            out << row.value(column).toString();
        return out;
    }
};

// A window holding nothing but the view, as the report windows hold it.
struct ViewWindow {
    QDialog window;
    ReportView* view = nullptr;
    ViewWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        view = new ReportView(&window);
        layout->addWidget(view);
        window.resize(800, 600);
    }
};

// Widths add up to 200 + 300 = 500 with no extra columns; with 8 extra 备注 columns they add up to
// 500 + 8 × 300 = 2900, which the second test expects to turn the page to landscape.
void layOut(Report& r, int extraColumns = 0)
{
    r.setTitle(QStringLiteral("员工名单"));
    r.addColumn(QStringLiteral("编号"), QStringLiteral("编号"), 200);
    r.addColumn(QStringLiteral("姓名"), QStringLiteral("姓名"), 300);
    for (int i = 0; i < extraColumns; ++i)
        r.addColumn(QStringLiteral("备注"), QStringLiteral("备注"), 300);
    r.setQuery(QStringLiteral("select 编号,姓名,备注 from 员工列表 where 状态='在职' order by 编号"));
}

}  // namespace

TEST_F(ReportViewTest, RefreshRunsTheQueryAgainAndRepaintsThePages)
{
    addEmployees(1, 2);
    Report r;
    layOut(r);
    ViewWindow w;
    w.view->setReport(&r);
    w.window.show();
    // Lets the shown window finish its events before the first refresh.
    drive::settle();

    QString error;
    ASSERT_TRUE(w.view->refresh(&error)) << error.toStdString();
    EXPECT_EQ(numbers(r), (QStringList{"E0001", "E0002"}));
    EXPECT_EQ(w.view->pageCount(), 1);

    // Rows written after the refresh wait for the next one; then they fill more pages.
    addEmployees(3, 150);
    // E0001 leaves the 在职 filter, so after the next refresh the list starts at E0002 and holds
    // E0002 plus E0003 to E0152, that is 151 rows.
    exec(QStringLiteral("update 员工列表 set 状态='离职' where 编号='E0001'"));
    EXPECT_EQ(numbers(r).size(), 2);
    EXPECT_EQ(w.view->pageCount(), 1);
    ASSERT_TRUE(w.view->refresh(&error)) << error.toStdString();
    const QStringList shown = numbers(r);
    ASSERT_EQ(shown.size(), 151);
    EXPECT_EQ(shown.first(), QStringLiteral("E0002"));
    EXPECT_EQ(shown.last(), QStringLiteral("E0152"));
    EXPECT_GT(w.view->pageCount(), 2);

    // Fewer rows give fewer pages again.
    exec(QStringLiteral("update 员工列表 set 状态='离职' where 编号>'E0003'"));
    // The condition compares text, and the zero padding makes text order equal number order, so
    // only E0002 and E0003 stay 在职.
    ASSERT_TRUE(w.view->refresh(&error)) << error.toStdString();
    EXPECT_EQ(numbers(r), (QStringList{"E0002", "E0003"}));
    EXPECT_EQ(w.view->pageCount(), 1);
}

TEST_F(ReportViewTest, PagesFollowTheReportsWidthAndAFailingQueryIsReported)
{
    addEmployees(1, 3);
    ViewWindow w;
    w.window.show();
    drive::settle();
    // Nothing to show yet: no pages, no failure.
    EXPECT_TRUE(w.view->refresh());
    // With no report set, refresh still returns true and gives no pages.
    EXPECT_EQ(w.view->pageCount(), 0);

    // A report wider than a portrait page turns the paper.
    Report wide;
    layOut(wide, 8);
    w.view->setReport(&wide);
    ASSERT_TRUE(w.view->refresh());
    // Only the three employees E0001 to E0003 exist, so one page holds them.
    EXPECT_EQ(wide.data().rows.size(), 3u);
    EXPECT_EQ(w.view->pageCount(), 1);
    // The lambda asks the preview widget each time it is called, so it shows the orientation after
    // each later refresh.
    const auto orientation = [&] { return w.view->previewWidget()->orientation(); };
    EXPECT_EQ(orientation(), QPageLayout::Landscape);

    Report narrow;
    layOut(narrow);
    w.view->setReport(&narrow);
    ASSERT_TRUE(w.view->refresh());
    EXPECT_EQ(orientation(), QPageLayout::Portrait);

    // A query that fails says why; the page still shows the titles.
    narrow.setQuery(QStringLiteral("select 编号,姓名 from 没有这表"));
    QString error;
    // 没有这表 names no table, so the query fails and the error text carries the table name.
    EXPECT_FALSE(w.view->refresh(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("没有这表"))) << error.toStdString();
    EXPECT_TRUE(narrow.data().rows.empty());
    EXPECT_EQ(w.view->pageCount(), 1);
}
