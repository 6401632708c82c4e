/*
 * Checks how writePdf paginates and draws sheets whose sizes are in 0.1 mm, by reading the PDF
 * back as page texts, word boxes, font names and a rendered image. A 300-row roster with a merged
 * title, two repeated heading rows and a photo is written once for the whole RosterPdfTest suite
 * and shared through static members. Standalone tests build their own sheets: merges across a page
 * break, tables wider than the page, mapped Chinese fonts, line breaks and wrapping, and explicit
 * page breaks in copied blocks. The expected lines rely on pdfprobe::lines joining one row's cells
 * with single spaces.
 */
#include "platform/print/Sheet.h"

#include "Application.h"
#include "PdfProbe.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using print::Range;
using print::Sheet;

// Zero-pads to three digits, so each data row's first cell is unique and starts with 第. The order
// test uses that prefix to pick data lines out from title and heading lines.
QString rowName(int i)
{
    return QStringLiteral("第%1行").arg(i, 3, 10, QLatin1Char('0'));
}

// setPicture takes encoded bytes, so the image is first saved as PNG into memory.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A roster: a merged title, two heading rows, 300 data rows and a photo in a taller row.
constexpr int firstData = 4;
// Data rows occupy sheet rows 4 to 303, below the title (row 1) and the headings (rows 2 and 3).
constexpr int dataRows = 300;
// Sheet row 13 is data row 10. Its picture sits in the last column.
constexpr int photoRow = firstData + 9;
constexpr int photoColumn = 4;
// The widths total 1600 (160 mm). The photo column is 300 (30 mm) wide and starts 1300 from the
// table's left edge.
const int widths[] = {300, 500, 500, 300};

std::unique_ptr<Sheet> roster()
{
    // The sheet starts with only title and heading rows. appendRows adds the 300 data rows after
    // them.
    auto sheet = std::make_unique<Sheet>(3, 4);
    for (int c = 1; c <= 4; ++c)
        sheet->setColumnWidth(c, widths[c - 1]);
    sheet->setText(1, 1, QStringLiteral("职工花名册"));
    sheet->merge(sheet->rows(1, 1));
    sheet->setFont(sheet->rows(1, 1), QStringLiteral("黑体"), 20);
    sheet->setAlignment(sheet->rows(1, 1), Qt::AlignCenter);
    sheet->setRowHeight(1, 150);
    sheet->setText(2, 1, QStringLiteral("基本情况"));
    // Range reads {first row, first column, last row, last column}. This merge joins columns 1 to
    // 3 of the upper heading row, leaving 照片栏 in column 4.
    sheet->merge({2, 1, 2, 3});
    sheet->setText(2, 4, QStringLiteral("照片栏"));
    const QStringList names = {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("备注")};
    for (int c = 1; c <= 4; ++c)
        sheet->setText(3, c, names[c - 1]);
    sheet->setAlignment(sheet->rows(2, 3), Qt::AlignCenter);
    // Rows 2 and 3 are repeated at the top of every page, while the title row is printed once.
    sheet->setHeadingRows(2, 3);
    sheet->appendRows(dataRows);
    for (int i = 1; i <= dataRows; ++i) {
        const int r = firstData + i - 1;
        sheet->setText(r, 1, rowName(i));
        sheet->setText(r, 2, QStringLiteral("姓名%1").arg(i));
        sheet->setText(r, 3, QStringLiteral("人事部"));
    }
    // Borders run from the headings to the last data row, leaving the title unbordered.
    sheet->setBorders({2, 1, sheet->rowCount(), 4});
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The 40 × 20 red image is a 2:1 shape, which the picture test measures after rendering.
    EXPECT_TRUE(sheet->setPicture(photoRow, photoColumn, pngOf(photo)));
    // A 20 mm row next to the 30 mm wide column, so a 2:1 picture is limited by the width.
    sheet->setRowHeight(photoRow, 200);
    return sheet;
}

// The roster PDF is written once per suite. The fixture's statics are raw pointers because the
// set-up and tear-down hooks are static, and they are deleted again in tear-down.
class RosterPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ensureApplication();
        dir = new QTemporaryDir;
        sheet = roster().release();
        pdf = dir->filePath(QStringLiteral("花名册.pdf"));
        QString error;
        ASSERT_TRUE(print::writePdf(*sheet, pdf, &error)) << error.toStdString();
        // The page texts are cached so each test reads them without parsing the PDF again.
        pages = new QStringList(pdfprobe::pageTexts(pdf));
    }
    static void TearDownTestSuite()
    {
        delete pages;
        delete sheet;
        delete dir;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline Sheet* sheet = nullptr;
    static inline QString pdf;
    static inline QStringList* pages = nullptr;
};

TEST_F(RosterPdfTest, EveryDataRowPrintsOnceAndInOrder)
{
    ASSERT_GE(pages->size(), 3);
    // The PDF's page count must match what the sheet itself reports.
    EXPECT_EQ(pages->size(), sheet->pageCount());
    int next = 1;
    for (const QString& page : *pages) {
        for (const QString& line : pdfprobe::lines(page)) {
            if (!line.startsWith(QStringLiteral("第")))
                continue;
            // Data lines must appear in exact sequence across all pages. The first gap or repeat
            // stops the test.
            ASSERT_EQ(line, rowName(next) + QStringLiteral(" 姓名%1 人事部").arg(next));
            ++next;
        }
    }
    // After the loop, `next` is 301 only if all 300 rows were seen.
    EXPECT_EQ(next, dataRows + 1);
}

TEST_F(RosterPdfTest, HeadingRowsStandAtTheTopOfEveryPage)
{
    for (int p = 0; p < pages->size(); ++p) {
        QStringList top = pdfprobe::lines((*pages)[p]);
        // Only the first page carries the title line. It is removed so the heading checks index
        // every page the same way.
        if (p == 0) {
            ASSERT_FALSE(top.isEmpty());
            EXPECT_EQ(top.takeFirst(), QStringLiteral("职工花名册"));
        }
        ASSERT_GE(top.size(), 3) << "page " << p + 1;
        EXPECT_EQ(top[0], QStringLiteral("基本情况 照片栏")) << "page " << p + 1;
        EXPECT_EQ(top[1], QStringLiteral("序号 姓名 部门 备注")) << "page " << p + 1;
        // Directly under the repeated headings comes a data row, never a blank line or a title.
        EXPECT_TRUE(top[2].startsWith(QStringLiteral("第"))) << "page " << p + 1;
    }
}

TEST_F(RosterPdfTest, MergedTitleIsOneCellCentredOverTheTable)
{
    const pdfprobe::Words words = pdfprobe::words(pdf);
    const QList<pdfprobe::Word> title = words.find(QStringLiteral("职工花名册"));
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title[0].page, 0);
    // The table's centre is the left margin plus half of 1600, in 0.1 mm, converted to PDF points.
    // The tolerance is 2 points.
    const double tableCentre = pdfprobe::points(sheet->leftMargin() + sheet->totalWidth() / 2.0);
    EXPECT_NEAR(title[0].box.center().x(), tableCentre, 2.0);
    // Vertically in the middle of the 15 mm title row.
    EXPECT_NEAR(title[0].box.center().y(), pdfprobe::points(sheet->topMargin() + 75), 3.0);
}

TEST_F(RosterPdfTest, PictureIsScaledIntoItsCellKeepingItsAspect)
{
    // Where the layout puts the photo row; the rendered page must show the picture there.
    const std::vector<Sheet::Page> layout = sheet->paginate(sheet->printableWidth(), sheet->printableHeight());
    int pageIndex = -1;
    // Kept in mm: the top margin plus the heights of every row that the layout lists before the
    // photo row on its page.
    double rowTop = sheet->topMargin() / 10.0;
    for (size_t p = 0; p < layout.size() && pageIndex < 0; ++p) {
        if (!layout[p].rows.contains(photoRow))
            continue;
        pageIndex = int(p);
        for (int r : layout[p].rows.first(layout[p].rows.indexOf(photoRow)))
            rowTop += sheet->rowHeight(r) / 10.0;
    }
    ASSERT_GE(pageIndex, 0);
    // Confirms that the rendered page chosen from the layout is the one whose text holds data row
    // 10.
    ASSERT_TRUE(pages->value(pageIndex).contains(rowName(photoRow - firstData + 1)));

    constexpr int dpi = 50;
    const QImage page = pdfprobe::render(pdf, pageIndex, dpi);
    ASSERT_FALSE(page.isNull());
    // At 50 dpi one mm is about 1.97 pixels.
    const double pxPerMm = dpi / 25.4;
    // The photo cell runs from 1300 past the left margin, is 30 mm wide and is as tall as the 20
    // mm row. Padding is not subtracted from it.
    const QRectF cell(pxPerMm * (sheet->leftMargin() + 1300) / 10, pxPerMm * rowTop, pxPerMm * 30, pxPerMm * 20);
    QRect red;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strongly red pixels are the picture. OR-ing single-pixel rectangles grows their
            // bounding box.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                red |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(red.isEmpty()) << "no picture drawn";
    // The picture's box may exceed the cell by one pixel on each side.
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(QRectF(red))) << "picture outside its cell";
    // 40×20 into a 30×20 mm cell: as wide as the cell, half as high, in its middle.
    EXPECT_NEAR(red.width(), cell.width(), 3);
    EXPECT_NEAR(red.height(), cell.width() / 2, 3);
    EXPECT_NEAR(QRectF(red).center().x(), cell.center().x(), 2);
    EXPECT_NEAR(QRectF(red).center().y(), cell.center().y(), 2);
}

// Merging column 4 of the last row on page 1 with the rows on either side makes a block across the
// first break. Pagination must move the whole block to page 2 while the row above it stays on page
// 1.
TEST(SheetPdfTest, MergedRowsAreNeverSplitAcrossPages)
{
    testsupport::ensureApplication();
    std::unique_ptr<Sheet> sheet = roster();
    const std::vector<Sheet::Page> plain = sheet->paginate(sheet->printableWidth(), sheet->printableHeight());
    ASSERT_GE(plain.size(), 2u);
    // The last row that the unmerged layout puts on the first page.
    const int lastOnFirst = plain[0].rows.last();
    // A block of three rows across the first page break moves whole onto the second page.
    sheet->merge({lastOnFirst - 1, 4, lastOnFirst + 1, 4});
    sheet->setText(lastOnFirst - 1, 4, QStringLiteral("同一块"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("块.pdf"));
    ASSERT_TRUE(print::writePdf(*sheet, pdf));
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_GE(pages.size(), 2);
    for (int r = lastOnFirst - 1; r <= lastOnFirst + 1; ++r) {
        // Converts a sheet row to its data-row number for rowName, since data starts at sheet row
        // 4.
        const QString name = rowName(r - firstData + 1);
        EXPECT_FALSE(pages[0].contains(name)) << name.toStdString();
        EXPECT_TRUE(pages[1].contains(name)) << name.toStdString();
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("同一块")));
    // The row just above the block keeps its place on page 1.
    EXPECT_TRUE(pages[0].contains(rowName(lastOnFirst - 2 - firstData + 1)));
}

// A table wider than the page: scaled down onto one page width, or its last columns on pages of
// their own that repeat the heading rows.
struct WideCase {
    const char* what;
    bool scaleToFit;
    // The number of PDF pages expected for the six-column table.
    int pagesAcross;
};

class WideSheetTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideSheetTest, ColumnsFitOrFollowOnFurtherPages)
{
    testsupport::ensureApplication();
    const WideCase& c = GetParam();
    // Six columns of 500 make a table 300 mm wide, wider than the printable width checked below.
    Sheet sheet(2, 6);
    for (int col = 1; col <= 6; ++col) {
        sheet.setColumnWidth(col, 500);
        sheet.setText(1, col, QStringLiteral("列%1").arg(col));
        sheet.setText(2, col, QStringLiteral("值%1").arg(col));
    }
    sheet.setHeadingRows(1, 1);
    sheet.setBorders(sheet.all());
    sheet.setScaleToFit(c.scaleToFit);
    ASSERT_GT(sheet.totalWidth(), sheet.printableWidth());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("宽.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_EQ(pages.size(), c.pagesAcross);
    QStringList seen;
    for (const QString& page : pages) {
        const QStringList lines = pdfprobe::lines(page);
        // Each page holds one heading line and one value line. The split layout therefore repeats
        // heading row 1 on the second page.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("列")));
        // The heading cells of all pages are gathered in page order, so together they must name
        // every column once, left to right.
        seen += lines[0].split(QLatin1Char(' '));
    }
    EXPECT_EQ(seen, (QStringList{"列1", "列2", "列3", "列4", "列5", "列6"}));

    // Whatever the pages, nothing is drawn beyond the room inside the margins.
    const pdfprobe::Words words = pdfprobe::words(pdf);
    for (const pdfprobe::Word& w : words.words)
        EXPECT_LE(w.box.right(), pdfprobe::points(sheet.leftMargin() + sheet.printableWidth()) + 0.5) << w.text.toStdString();
}

// Each instance is named after its `what`, so the tests read Wide/WideSheetTest...scaled and
// ...split.
INSTANTIATE_TEST_SUITE_P(Wide, WideSheetTest,
                         ::testing::Values(WideCase{"scaled", true, 1}, WideCase{"split", false, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SheetPdfTest, ChineseTextComesBackInEveryMappedFont)
{
    testsupport::ensureApplication();
    const QStringList families = {QStringLiteral("黑体"), QStringLiteral("宋体"), QStringLiteral("仿宋_GB2312"),
                                  QStringLiteral("楷体_GB2312"), QStringLiteral("微软雅黑")};
    // One single-cell row per family, each 120 mm wide, set in that family at 12 pt.
    Sheet sheet(int(families.size()), 1);
    sheet.setColumnWidth(1, 1200);
    for (int r = 1; r <= families.size(); ++r) {
        sheet.setText(r, 1, QStringLiteral("朔岚人事：%1考勤工资表").arg(families[r - 1]));
        sheet.setFont(Range::cell(r, 1), families[r - 1], 12);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("字体.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList expected;
    for (int r = 1; r <= families.size(); ++r)
        expected << sheet.text(r, 1);
    // Every row's text must come back unchanged whatever family it was set in.
    EXPECT_EQ(pdfprobe::lines(pages[0]), expected);

    const QString fonts = pdfprobe::fonts(pdf).join(QLatin1Char('\n'));
    // The mapped families must end up as embedded CJK faces, at least one sans and one serif among
    // them.
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSansCJK"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJK"))) << fonts.toStdString();
}

TEST(SheetPdfTest, LineBreaksAndTheWrapFlagWrapWithinTheCell)
{
    testsupport::ensureApplication();
    Sheet sheet(2, 1);
    sheet.setColumnWidth(1, 300);
    // Both rows are 20 mm high and the column is 30 mm wide. The first row breaks only at its own
    // newline, and the second only because of the wrap flag.
    sheet.setRowHeights(1, 2, 200);
    sheet.setText(1, 1, QStringLiteral("上行\n下行"));
    sheet.setText(2, 1, QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉"));
    sheet.setWrap(Range::cell(2, 1), true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("折行.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const QStringList lines = pdfprobe::lines(pdfprobe::pageTexts(pdf).value(0));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("上行"));
    EXPECT_EQ(lines[1], QStringLiteral("下行"));
    // The wrapped lines, joined together, give back the whole text, with no character cut off or
    // repeated.
    EXPECT_EQ(lines.mid(2).join(QString()), sheet.text(2, 1));
    const pdfprobe::Words words = pdfprobe::words(pdf);
    for (const pdfprobe::Word& w : words.words)
        EXPECT_LE(w.box.right(), pdfprobe::points(sheet.leftMargin() + 300)) << w.text.toStdString();
}

}  // namespace

// Builds three copies of a two-merge block, each beginning a new page. It checks that copied rows
// get shifted copies of the merges, and that a plain row added later gets neither merge nor copied
// style.
TEST(SheetPdfTest, PageBreaksStartNewPagesAndMergesStillHoldInRowsAppendedLater)
{
    testsupport::ensureApplication();
    Sheet sheet(3, 2);
    sheet.merge({1, 1, 1, 2});
    // Row 1 spans both columns, and column 2 joins rows 2 and 3.
    sheet.merge({2, 2, 3, 2});
    // Two more copies of the block, each on a page of its own, as record cards are printed.
    for (int copy = 0; copy < 2; ++copy) {
        // copyRows appends a copy of rows 1–3 and returns its first row: 4 on the first pass, 7 on
        // the second.
        const int first = sheet.copyRows(1, 3);
        sheet.setPageBreakBefore(first);
        sheet.setText(first, 1, QStringLiteral("第%1份").arg(copy + 2));
    }
    sheet.setText(1, 1, QStringLiteral("第1份"));
    ASSERT_EQ(sheet.rowCount(), 9);
    EXPECT_EQ(sheet.mergedRange(8, 2), (print::Range{8, 2, 9, 2}));
    // Row 7 is the second copy's title row, so it carries the copied row-1 merge.
    EXPECT_EQ(sheet.mergedRange(7, 2), (print::Range{7, 1, 7, 2}));
    // An unmerged cell reports a range of just itself.
    EXPECT_EQ(sheet.mergedRange(9, 1), print::Range::cell(9, 1));
    sheet.setRowCount(10);   // a plain row at the end takes the default look and no merge
    EXPECT_EQ(sheet.mergedRange(10, 2), print::Range::cell(10, 2));
    EXPECT_EQ(sheet.style(10, 1), sheet.defaultStyle());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("分页.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p)
        for (int copy = 0; copy < 3; ++copy)
            EXPECT_EQ(pages[p].contains(QStringLiteral("第%1份").arg(copy + 1)), copy == p) << p << " " << copy;
}
