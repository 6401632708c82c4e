/*
 * Turns a ui::Grid into a print::Sheet through buildGridSheet and printGrid, and checks the
 * sheet's cells, widths, styles and orientation. Each sheet is also written to PDF and read back
 * with the external pdftotext tool, so the tests compare what would actually be printed.
 * Orientation cases run as a parameterised suite. printGrid goes through a preview handler that
 * the tests replace to catch the sheet. The template fixture writes a GRD/列表.grd file under a
 * program directory and records message boxes, to check that the template is used or that it is
 * reported as unreadable.
 */
#include "ui/PrintGrid.h"

#include "Application.h"
#include "ProgramDirFixture.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using ui::Grid;

// A staff list: header row 0 and `rows` data rows of 工号, 姓名, 部门.
std::unique_ptr<Grid> staff(int rows)
{
    auto grid = std::make_unique<Grid>();
    grid->setColumnCount(3);
    grid->setRowCount(1 + rows);
    grid->setText(0, 0, QStringLiteral("工号"));
    grid->setText(0, 1, QStringLiteral("姓名"));
    grid->setText(0, 2, QStringLiteral("部门"));
    for (int r = 1; r <= rows; ++r) {
        // Zero-padded to three digits: row 1 gives "A001" and row 120 gives "A120".
        grid->setText(r, 0, QStringLiteral("A%1").arg(r, 3, 10, QLatin1Char('0')));
        grid->setText(r, 1, QStringLiteral("职工%1").arg(r));
        // Odd rows get 人事科 and even rows get 财务科, so neighbouring rows always differ.
        grid->setText(r, 2, r % 2 ? QStringLiteral("人事科") : QStringLiteral("财务科"));
    }
    return grid;
}

// The pages of a PDF as `pdftotext -layout` reads them, each as its lines with blanks made one.
QList<QStringList> pdfLines(const QString& pdf)
{
    QProcess process;
    // Needs pdftotext on the PATH. "-" sends the text to standard output, and -layout keeps the
    // columns of a row on one line.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000) && process.exitCode() == 0) << "pdftotext failed";
    QList<QStringList> pages;
    // pdftotext ends each page with a form feed, so splitting on it yields the pages plus an empty
    // tail, which is dropped below.
    for (const QString& page : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

QList<QStringList> printed(print::Sheet& sheet)
{
    // The directory is removed when this function returns, so the PDF has to be read before that,
    // inside pdfLines.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("列表.pdf"));
    QString error;
    EXPECT_TRUE(print::writePdf(sheet, pdf, &error)) << error.toStdString();
    return pdfLines(pdf);
}

struct OrientationCase {
    const char* what;
    // One width per grid column. An empty list uses the default width, which is 250 per column in
    // the defaults test.
    QList<int> widths;
    QPageLayout::Orientation asked;
    QPageLayout::Orientation expected;
};

class PrintGridOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PrintGridOrientationTest, LandscapeOnlyWhenTheColumnsAreWiderThanThePortraitPage)
{
    testsupport::ensureApplication();
    const OrientationCase& c = GetParam();
    const std::unique_ptr<Grid> grid = staff(3);
    // The arguments after the grid are the title, column titles, columns, widths, the text above
    // and the text below, then the asked orientation. Only the widths and orientation are set
    // here.
    const std::unique_ptr<print::Sheet> sheet = ui::buildGridSheet(*grid, {}, {}, {}, c.widths, {}, {}, c.asked);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->orientation(), c.expected);
    EXPECT_EQ(sheet->pageLayout().orientation(), c.expected);
    // Still fits the page it chose: one page, every column there.
    const QList<QStringList> pages = printed(*sheet);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].value(1), QStringLiteral("工号 姓名 部门"));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, PrintGridOrientationTest,
    ::testing::Values(OrientationCase{"Default", {}, QPageLayout::Portrait, QPageLayout::Portrait},
                      OrientationCase{"ExactlyThePageWidth", {600, 600, 600}, QPageLayout::Portrait, QPageLayout::Portrait},
                      OrientationCase{"Wider", {600, 600, 601}, QPageLayout::Portrait, QPageLayout::Landscape},
                      OrientationCase{"CallerWantsLandscape", {}, QPageLayout::Landscape, QPageLayout::Landscape}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PrintGridTest, DefaultsTitleWidthsAndHeaderTexts)
{
    testsupport::ensureApplication();
    const std::unique_ptr<Grid> grid = staff(2);
    const std::unique_ptr<print::Sheet> sheet = ui::buildGridSheet(*grid);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->columnCount(), 3);
    // Sheet rows and columns start at 1. The default title sits in row 1 with two spaces, which
    // print as one after simplified.
    EXPECT_EQ(sheet->text(1, 1), QStringLiteral("列  表"));
    EXPECT_EQ(sheet->mergedRange(1, 2), (print::Range{1, 1, 1, 3}));
    EXPECT_EQ(sheet->style(1, 1).fontFamily, QStringLiteral("黑体"));
    EXPECT_TRUE(sheet->style(1, 1).alignment & Qt::AlignHCenter);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(sheet->columnWidth(c), 250);
    // Row 2 alone is the heading that repeats on each page, and borders run from it down to the
    // last row.
    EXPECT_EQ(sheet->headingFirst(), 2);
    EXPECT_EQ(sheet->headingLast(), 2);
    EXPECT_EQ(sheet->style(2, 1).borders, print::AllBorders);
    EXPECT_EQ(sheet->style(sheet->rowCount(), 3).borders, print::AllBorders);

    EXPECT_EQ(printed(*sheet),
              (QList<QStringList>{{"列 表", "工号 姓名 部门", "A001 职工1 人事科", "A002 职工2 财务科"}}));
}

TEST(PrintGridTest, ChosenColumnsTitlesWidthsAndLinesAroundTheTable)
{
    testsupport::ensureApplication();
    const std::unique_ptr<Grid> grid = staff(2);
    const std::unique_ptr<print::Sheet> sheet =
        ui::buildGridSheet(*grid, QStringLiteral("职工名单"), {QStringLiteral("所在部门")}, {2, 0}, {400},
                           QStringLiteral("单位：朔岚公司"), QStringLiteral("制表人：管理员"));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->columnCount(), 2);
    EXPECT_EQ(sheet->columnWidth(1), 400);
    EXPECT_EQ(sheet->columnWidth(2), 250);
    EXPECT_EQ(sheet->documentTitle(), QStringLiteral("职工名单"));
    // The column titles, not the line above them, repeat on every page.
    EXPECT_EQ(sheet->text(sheet->headingFirst(), 1), QStringLiteral("所在部门"));
    EXPECT_EQ(sheet->text(sheet->headingFirst(), 2), QStringLiteral("工号"));

    EXPECT_EQ(printed(*sheet), (QList<QStringList>{{"职工名单", "单位：朔岚公司", "所在部门 工号", "人事科 A001",
                                                    "财务科 A002", "制表人：管理员"}}));
}

TEST(PrintGridTest, PreviewReceivesTheSheetWithEveryRow)
{
    testsupport::ensureApplication();
    const std::unique_ptr<Grid> grid = staff(120);
    std::optional<QList<QStringList>> pages;
    QString previewTitle;
    // ASSERT_NE here only leaves the lambda, so pages stays empty and the has_value check below
    // reports it.
    print::setPreviewHandler([&](print::Printable& printable, const QString& title) {
        previewTitle = title;
        auto* sheet = dynamic_cast<print::Sheet*>(&printable);
        ASSERT_NE(sheet, nullptr);
        pages = printed(*sheet);
    });
    const bool shown = ui::printGrid(nullptr, *grid, QStringLiteral("职工名单"));
    // The handler is cleared before any ASSERT can return early, so no later test gets it.
    print::setPreviewHandler({});
    ASSERT_TRUE(shown);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(previewTitle, QStringLiteral("职工名单"));

    // 120 rows do not fit one page. The title prints only on page 1, the heading on every page,
    // and next walks the grid rows in order; ending at 121 means each row printed exactly once.
    ASSERT_GE(pages->size(), 2);
    int next = 1;
    for (qsizetype p = 0; p < pages->size(); ++p) {
        QStringList lines = (*pages)[p];
        if (p == 0) {
            EXPECT_EQ(lines.takeFirst(), QStringLiteral("职工名单"));
        }
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.takeFirst(), QStringLiteral("工号 姓名 部门")) << "page " << p + 1;
        for (const QString& line : std::as_const(lines)) {
            EXPECT_EQ(line, grid->text(next, 0) + ' ' + grid->text(next, 1) + ' ' + grid->text(next, 2));
            ++next;
        }
    }
    EXPECT_EQ(next, 121);
}

class PrintGridTemplateTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        // The application comes first, then the program directory, then handlers that record boxes
        // and previews instead of showing windows.
        ProgramDirFixture::SetUp();
        ui::Messages::setHandler([this](const ui::Messages::Box& box) {
            boxes.append(box);
            return ui::Messages::Answer::Ok;
        });
        print::setPreviewHandler([this](print::Printable& printable, const QString&) {
            previewed = dynamic_cast<print::Sheet*>(&printable) != nullptr;
            orientation = printable.pageLayout().orientation();
        });
    }
    void TearDown() override
    {
        // Handlers are removed before the directory goes, so nothing outlives the fixture's
        // members that the lambdas capture.
        print::setPreviewHandler({});
        ui::Messages::setHandler({});
        ProgramDirFixture::TearDown();
    }
    void writeListTemplate(const QByteArray& bytes)
    {
        QFile file(home().path(QStringLiteral("GRD/列表.grd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QList<ui::Messages::Box> boxes;
    bool previewed = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

TEST_F(PrintGridTemplateTest, ProgramDirectoryTemplateIsUsed)
{
    // Margins of 30 mm leave 150 mm: 165 mm of columns fit the built-in page upright, not this one.
    writeListTemplate(R"({"rows": 1, "columns": 1, "page": {"paper": "A4", "margins": [300, 300, 300, 300]}})");
    const std::unique_ptr<Grid> grid = staff(2);
    // Two columns of 700 fit the built-in page upright but not the template's narrower page, so
    // the sheet comes out landscape.
    ASSERT_TRUE(ui::printGrid(nullptr, *grid, {}, {}, {}, {700, 700}));
    EXPECT_TRUE(previewed);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PrintGridTemplateTest, UnreadableTemplateIsReportedAndNothingPreviewed)
{
    // Cut off mid-object, so the template cannot be read. printGrid returns false after one error
    // box and never previews.
    writeListTemplate("{\"rows\": ");
    const std::unique_ptr<Grid> grid = staff(2);
    EXPECT_FALSE(ui::printGrid(nullptr, *grid));
    EXPECT_FALSE(previewed);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], (ui::Messages::Box{QStringLiteral("读取表格模板失败。"), QStringLiteral("失败"),
                                           ui::Messages::Icon::Error, ui::Messages::Buttons::Ok}));
}

}  // namespace
