/*
 * Tests the Sheet setup that surrounds printing, in 0.1 mm units with PDFs read back through
 * pdfprobe. Paper can be picked by enum, name or index, combined with orientation. Templates are
 * loaded by name or by path, and a file in the program directory's GRD folder is tried before a
 * built-in template of that name. Further tests cover a save/load round trip, the log template,
 * copying and inserting rows and columns, and the encoded bytes kept by picture cells. Paper and
 * template cases are parameterised tables named after their `what` field.
 */
#include "platform/print/Sheet.h"

#include "Application.h"
#include "PdfProbe.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <map>

namespace {

using print::Paper;
using print::Range;
using print::Sheet;

// ---- paper -----------------------------------------------------------------------------------

struct PaperCase {
    const char* what;
    // Applies the paper choice and returns whether the sheet accepted it.
    std::function<bool(Sheet&)> choose;
    QPageLayout::Orientation orientation;
    int printableWidth;   // 0.1 mm, with 15 mm margins
    QSizeF page;          // mm as printed, orientation applied
};

class PaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTest, PrintableWidthAndPdfPageFollowPaperAndOrientation)
{
    testsupport::ensureApplication();
    const PaperCase& c = GetParam();
    Sheet sheet(1, 1);
    sheet.setText(1, 1, QStringLiteral("纸"));
    // With 15 mm margins all round, the printable width is the page width minus 300. For example,
    // A4 portrait is 2100 − 300 = 1800 and A4 landscape is 2970 − 300 = 2670.
    sheet.setMargins(150, 150, 150, 150);
    ASSERT_TRUE(c.choose(sheet));
    sheet.setOrientation(c.orientation);
    EXPECT_EQ(sheet.printableWidth(), c.printableWidth);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("纸.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const pdfprobe::Words words = pdfprobe::words(pdf);
    ASSERT_EQ(words.pageSizes.size(), 1);
    EXPECT_NEAR(words.pageSizes[0].width(), pdfprobe::points(c.page.width() * 10), 1.0);
    EXPECT_NEAR(words.pageSizes[0].height(), pdfprobe::points(c.page.height() * 10), 1.0);
    // The text starts inside the left margin.
    ASSERT_EQ(words.find(QStringLiteral("纸")).size(), 1);
    // The only cell's text begins one padding in from the 15 mm left margin.
    EXPECT_NEAR(words.find(QStringLiteral("纸"))[0].box.left(), pdfprobe::points(150 + sheet.padding()), 1.5);
}

// The table fixes which indices are accepted: 0 gives A3, 4 gives B5 and 6 gives Kai16. Landscape
// swaps the page sides, as in the 32-kai case, where 195 × 135 leaves 1950 − 300 = 1650.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    ::testing::Values(
        PaperCase{"A4", [](Sheet& s) { s.setPaper(Paper::A4); return true; }, QPageLayout::Portrait, 1800, {210, 297}},
        PaperCase{"A4Landscape", [](Sheet& s) { return s.setPaper(QStringLiteral("A4")); }, QPageLayout::Landscape, 2670,
                  {297, 210}},
        PaperCase{"A3Landscape", [](Sheet& s) { return s.setPaper(0); }, QPageLayout::Landscape, 3900, {420, 297}},
        PaperCase{"A5", [](Sheet& s) { return s.setPaper(QStringLiteral("A5")); }, QPageLayout::Portrait, 1180, {148, 210}},
        PaperCase{"B5ByIndex", [](Sheet& s) { return s.setPaper(4); }, QPageLayout::Portrait, 1520, {182, 257}},
        PaperCase{"Kai4", [](Sheet& s) { return s.setPaper(QStringLiteral("四开")); }, QPageLayout::Portrait, 3600, {390, 543}},
        PaperCase{"Kai16ByIndex", [](Sheet& s) { return s.setPaper(6); }, QPageLayout::Portrait, 1650, {195, 271}},
        PaperCase{"Kai32Landscape", [](Sheet& s) { return s.setPaper(QStringLiteral("三十二开")); }, QPageLayout::Landscape,
                  1650, {195, 135}}),
    [](const auto& info) { return std::string(info.param.what); });

// B4 is set by name first. Index 8, index −1 and an unknown name are each refused and leave the
// paper as it was.
TEST(PaperChoiceTest, UnknownIndexOrNameKeepsThePaper)
{
    Sheet sheet;
    ASSERT_TRUE(sheet.setPaper(QStringLiteral("B4")));
    EXPECT_FALSE(sheet.setPaper(8));
    EXPECT_FALSE(sheet.setPaper(-1));
    EXPECT_FALSE(sheet.setPaper(QStringLiteral("八开")));
    EXPECT_EQ(sheet.paper(), Paper::B4);
}

// ---- templates -------------------------------------------------------------------------------

struct TemplateCase {
    const char* what;
    // Relative paths are created under the temporary folder, including any subfolders, before the
    // sheet loads.
    std::map<QString, QByteArray> files;   // under a temporary folder
    QString argument;                        // "%1" stands for that folder
    bool withProgramDirectory;
    bool loads;
    QString firstCell;                       // when it loads
};

// A small valid template whose first cell differs from any built-in, so the tests can see which
// file was loaded.
const QByteArray ownList = R"({"rows": 2, "columns": 3, "cells": [{"row": 1, "column": 1, "text": "本单位名单"}]})";

class TemplateLoadTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateLoadTest, FindsTheTemplateOrLeavesTheSheetAsItWas)
{
    const TemplateCase& c = GetParam();
    QTemporaryDir dir;
    for (const auto& [name, bytes] : c.files) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Sheet sheet(1, 1);
    sheet.setText(1, 1, QStringLiteral("原样"));
    // Only arguments holding "%1" become absolute paths into the temporary folder. Others are
    // template names.
    const QString argument = c.argument.contains(QLatin1String("%1")) ? c.argument.arg(dir.path()) : c.argument;
    // The temporary folder stands as program directory only when the case asks. Otherwise an empty
    // QString is passed.
    ASSERT_EQ(sheet.loadTemplate(argument, c.withProgramDirectory ? dir.path() : QString()), c.loads);
    // A failed load must leave the sheet untouched: its text stays, and its 1 × 1 size is checked
    // just below.
    EXPECT_EQ(sheet.text(1, 1), c.loads ? c.firstCell : QStringLiteral("原样"));
    if (!c.loads) {
        EXPECT_EQ(sheet.rowCount(), 1);
        EXPECT_EQ(sheet.columnCount(), 1);
    }
}

// A file named like a built-in under GRD replaces it. A file of another name there does not, and a
// broken replacement makes the load fail rather than falling back to the built-in. Templates must
// be JSON objects, and their cells must lie inside the rows and columns they declare.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateLoadTest,
    ::testing::Values(
        TemplateCase{"BuiltInList", {}, QStringLiteral("列表.grd"), false, true, QStringLiteral("列  表")},
        TemplateCase{"BuiltInLog", {}, QStringLiteral("日志.grd"), true, true, QStringLiteral("程序日志")},
        TemplateCase{"ProgramDirectoryWins", {{QStringLiteral("GRD/列表.grd"), ownList}}, QStringLiteral("列表.grd"), true,
                     true, QStringLiteral("本单位名单")},
        TemplateCase{"OtherFileInProgramDirectory", {{QStringLiteral("GRD/工资条.grd"), ownList}},
                     QStringLiteral("列表.grd"), true, true, QStringLiteral("列  表")},
        TemplateCase{"PathAsItIs", {{QStringLiteral("别处/卡片.grd"), ownList}}, QStringLiteral("%1/别处/卡片.grd"), false,
                     true, QStringLiteral("本单位名单")},
        TemplateCase{"MalformedOverride", {{QStringLiteral("GRD/列表.grd"), R"({"rows": 2, "columns": )"}},
                     QStringLiteral("列表.grd"), true, false, {}},
        TemplateCase{"CellOutsideTable",
                     {{QStringLiteral("坏.grd"), R"({"rows": 1, "columns": 1, "cells": [{"row": 2, "column": 1}]})"}},
                     QStringLiteral("%1/坏.grd"), false, false, {}},
        TemplateCase{"NotAnObject", {{QStringLiteral("数组.grd"), "[1, 2]"}}, QStringLiteral("%1/数组.grd"), false, false, {}},
        TemplateCase{"MissingPath", {}, QStringLiteral("%1/无此文件.grd"), false, false, {}},
        TemplateCase{"MissingName", {}, QStringLiteral("无此模板.grd"), true, false, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Every setting a template can hold is set, saved, loaded into a fresh sheet and compared one by
// one. Both sheets are then printed, and their page texts must match.
TEST(TemplateTest, SavedTemplateLoadsBackAndPrintsTheSame)
{
    testsupport::ensureApplication();
    Sheet sheet(4, 3);
    sheet.setText(1, 1, QStringLiteral("工资发放表"));
    sheet.merge(sheet.rows(1, 1));
    sheet.setFont(sheet.rows(1, 1), QStringLiteral("黑体"), 18, true);
    sheet.setAlignment(sheet.rows(1, 1), Qt::AlignHCenter | Qt::AlignBottom);
    sheet.setText(2, 1, QStringLiteral("姓名"));
    sheet.setText(2, 2, QStringLiteral("应发"));
    sheet.setText(2, 3, QStringLiteral("备注\n说明"));
    sheet.setWrap(Range::cell(3, 3), true);
    sheet.setBorders({2, 1, 4, 3});
    sheet.setBorders(Range::cell(4, 2), print::TopBorder | print::BottomBorder);
    sheet.setHeadingRows(2, 2);
    sheet.setRowHeight(1, 140);
    sheet.setColumnWidth(3, 420);
    sheet.setPaper(Paper::Kai16);
    sheet.setOrientation(QPageLayout::Landscape);
    sheet.setMargins(100, 120, 140, 160);
    sheet.setScaleToFit(true);
    sheet.setDocumentTitle(QStringLiteral("工资"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工资表.grd"));
    ASSERT_TRUE(sheet.saveTemplate(path));
    Sheet loaded;
    // The path is loaded without any program directory.
    ASSERT_TRUE(loaded.loadTemplate(path));

    ASSERT_EQ(loaded.rowCount(), 4);
    ASSERT_EQ(loaded.columnCount(), 3);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(loaded.rowHeight(r), sheet.rowHeight(r));
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(loaded.text(r, c), sheet.text(r, c));
            EXPECT_EQ(loaded.style(r, c), sheet.style(r, c)) << r << "," << c;
        }
    }
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(loaded.columnWidth(c), sheet.columnWidth(c));
    EXPECT_EQ(loaded.merges(), sheet.merges());
    EXPECT_EQ(loaded.headingFirst(), 2);
    EXPECT_EQ(loaded.headingLast(), 2);
    EXPECT_EQ(loaded.paper(), Paper::Kai16);
    EXPECT_EQ(loaded.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(loaded.pageLayout(), sheet.pageLayout());
    EXPECT_TRUE(loaded.scaleToFit());
    EXPECT_EQ(loaded.documentTitle(), QStringLiteral("工资"));

    const QString first = dir.filePath(QStringLiteral("原.pdf"));
    const QString second = dir.filePath(QStringLiteral("载.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, first));
    ASSERT_TRUE(print::writePdf(loaded, second));
    EXPECT_EQ(pdfprobe::pageTexts(second), pdfprobe::pageTexts(first));
}

TEST(TemplateTest, LogTemplateHoldsAnEntryOnOneLineUnderARepeatedHeading)
{
    testsupport::ensureApplication();
    Sheet sheet;
    // The built-in log template is loaded by name alone, with no program directory.
    ASSERT_TRUE(sheet.loadTemplate(QStringLiteral("日志.grd")));
    ASSERT_EQ(sheet.columnCount(), 1);
    const QString entry = QStringLiteral("2006年12月11日23时13分27秒    管理员登录系统！");
    // appendRows returns the first new row, and every new row gets the same entry.
    const int first = sheet.appendRows(60);
    for (int r = first; r <= sheet.rowCount(); ++r)
        sheet.setText(r, 1, entry);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("日志.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_GE(pages.size(), 2);
    // Page 1 shows the title, the heading and an entry. The four spaces in the entry read back as
    // one. Page 2 repeats only the heading, not the title.
    EXPECT_EQ(pdfprobe::lines(pages[0]).mid(0, 3),
              (QStringList{"程序日志", "日志内容", "2006年12月11日23时13分27秒 管理员登录系统！"}));
    EXPECT_EQ(pdfprobe::lines(pages[1]).mid(0, 2), (QStringList{"日志内容", "2006年12月11日23时13分27秒 管理员登录系统！"}));

    const pdfprobe::Words words = pdfprobe::words(pdf);
    const double columnRight = pdfprobe::points(sheet.leftMargin() + sheet.columnWidth(1) - sheet.padding());
    const QList<pdfprobe::Word> ends = words.find(QStringLiteral("管理员登录系统！"));
    // Exactly 60 matches of the entry's tail means no entry was split across lines.
    ASSERT_EQ(ends.size(), 60);
    for (const pdfprobe::Word& w : ends)
        EXPECT_LE(w.box.right(), columnRight);
}

// ---- shape -----------------------------------------------------------------------------------

TEST(SheetShapeTest, CopiedBlocksAreIndependentCopies)
{
    testsupport::ensureApplication();
    Sheet sheet(2, 3);
    sheet.setText(1, 1, QStringLiteral("工资条"));
    sheet.merge(sheet.rows(1, 1));
    sheet.setFont(sheet.rows(1, 1), QStringLiteral("黑体"), 14);
    sheet.setText(2, 1, QStringLiteral("张三"));
    sheet.setText(2, 2, QStringLiteral("3200.00"));
    sheet.setRowHeight(1, 100);
    sheet.setRowHeight(2, 65);
    sheet.setBorders(sheet.rows(2, 2));

    // Two copies of rows 1–2 are appended. The call returns the first copy's first row (3),
    // bringing the sheet to six rows.
    ASSERT_EQ(sheet.copyRows(1, 2, 2), 3);
    ASSERT_EQ(sheet.rowCount(), 6);
    // Each copy, at rows 3–4 and 5–6, carries the original's text, style, row heights and title
    // merge.
    for (int first : {3, 5}) {
        EXPECT_EQ(sheet.text(first, 1), QStringLiteral("工资条"));
        EXPECT_EQ(sheet.text(first + 1, 2), QStringLiteral("3200.00"));
        EXPECT_EQ(sheet.mergedRange(first, 3), (Range{first, 1, first, 3}));
        EXPECT_EQ(sheet.style(first, 1), sheet.style(1, 1));
        EXPECT_EQ(sheet.style(first + 1, 2), sheet.style(2, 2));
        EXPECT_EQ(sheet.rowHeight(first), 100);
        EXPECT_EQ(sheet.rowHeight(first + 1), 65);
    }
    // Filling one slip touches no other.
    sheet.setText(4, 1, QStringLiteral("李四"));
    sheet.setFont(Range::cell(3, 1), QStringLiteral("宋体"), 9);
    // These edits change only the copies: text in the second copy, the title font in the first
    // copy, and the title merge of the third.
    sheet.unmerge(sheet.rows(5, 5));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("张三"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("张三"));
    EXPECT_EQ(sheet.style(1, 1).fontFamily, QStringLiteral("黑体"));
    EXPECT_EQ(sheet.style(5, 1).fontFamily, QStringLiteral("黑体"));
    EXPECT_EQ(sheet.mergedRange(1, 2), (Range{1, 1, 1, 3}));
    EXPECT_EQ(sheet.mergedRange(3, 2), (Range{3, 1, 3, 3}));
    EXPECT_EQ(sheet.mergedRange(5, 2), Range::cell(5, 2));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("工资条.pdf"));
    ASSERT_TRUE(print::writePdf(sheet, pdf));
    // The changed text shows in the second slip only. Unmerging the third title does not change
    // its printed text.
    EXPECT_EQ(pdfprobe::lines(pdfprobe::pageTexts(pdf).value(0)),
              (QStringList{"工资条", "张三 3200.00", "工资条", "李四 3200.00", "工资条", "张三 3200.00"}));
}

// Runs without ensureApplication, since nothing here is printed.
TEST(SheetShapeTest, InsertingMovesMergesHeadingsAndSizes)
{
    Sheet sheet(4, 3);
    sheet.merge({1, 1, 1, 3});
    sheet.merge({3, 2, 4, 2});
    sheet.setHeadingRows(2, 2);
    sheet.setRowHeight(3, 90);
    sheet.setColumnWidth(2, 400);
    sheet.setText(3, 2, QStringLiteral("块"));
    sheet.setFont(Range::cell(3, 3), QStringLiteral("楷体_GB2312"), 12);

    // Two rows go in before row 2. The heading row moves to 4, the merged block from rows 3–4 to
    // 5–6, and row 3's height and text move with it.
    sheet.insertRows(2, 2);   // above the heading row
    EXPECT_EQ(sheet.rowCount(), 6);
    EXPECT_EQ(sheet.headingFirst(), 4);
    EXPECT_EQ(sheet.headingLast(), 4);
    EXPECT_EQ(sheet.mergedRange(5, 2), (Range{5, 2, 6, 2}));
    EXPECT_EQ(sheet.rowHeight(5), 90);
    EXPECT_EQ(sheet.rowHeight(2), sheet.defaultRowHeight());
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("块"));
    EXPECT_TRUE(sheet.text(3, 2).isEmpty());

    // A row inserted between the block's two rows stretches the merge to three rows.
    sheet.insertRows(6, 1);   // inside the block: it grows
    EXPECT_EQ(sheet.mergedRange(5, 2), (Range{5, 2, 7, 2}));

    // A column inserted before column 2 widens the title merge to four columns and moves the
    // block, its width and its font one column right.
    sheet.insertColumns(2, 1);
    EXPECT_EQ(sheet.columnCount(), 4);
    EXPECT_EQ(sheet.mergedRange(1, 1), (Range{1, 1, 1, 4}));
    EXPECT_EQ(sheet.mergedRange(5, 3), (Range{5, 3, 7, 3}));
    EXPECT_EQ(sheet.columnWidth(3), 400);
    EXPECT_EQ(sheet.columnWidth(2), sheet.defaultColumnWidth());
    EXPECT_EQ(sheet.text(5, 3), QStringLiteral("块"));
    EXPECT_EQ(sheet.style(5, 4).fontFamily, QStringLiteral("楷体_GB2312"));

    // A new last column continues its row's look.
    EXPECT_EQ(sheet.appendColumns(1), 5);
    EXPECT_EQ(sheet.style(5, 5).fontFamily, QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(sheet.style(3, 5), sheet.defaultStyle());
}

}  // namespace

namespace {

// A picture cell holds the file's bytes as given, not a decoded image: what a sheet of many photos
// keeps is what the photos take on disk.
TEST(SheetPictureTest, CellsKeepTheBytesGivenAndRefuseWhatIsNoPicture)
{
    testsupport::ensureApplication();
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));

    Sheet sheet(3, 2);
    // The JPEG is stored as given, and the decoded image still has its 30 × 40 size.
    ASSERT_TRUE(sheet.setPicture(1, 1, jpeg));
    EXPECT_EQ(sheet.pictureBytes(1, 1), jpeg);
    EXPECT_EQ(sheet.picture(1, 1).size(), QSize(30, 40));
    // Bytes that are not a picture, or empty bytes, are refused and leave the earlier picture in
    // place.
    EXPECT_FALSE(sheet.setPicture(1, 1, QByteArray("no picture at all")));
    EXPECT_FALSE(sheet.setPicture(1, 1, QByteArray()));
    EXPECT_EQ(sheet.pictureBytes(1, 1), jpeg);

    // The QImage overload stores encoded bytes as well.
    sheet.setPicture(2, 1, photo);   // an image made by the program is kept encoded too
    EXPECT_EQ(sheet.picture(2, 1).size(), QSize(30, 40));
    EXPECT_FALSE(sheet.pictureBytes(2, 1).isEmpty());
    // Copying row 1 of a three-row sheet appends it as row 4, and the picture bytes come along
    // unchanged.
    EXPECT_EQ(sheet.copyRows(1, 1), 4);
    EXPECT_EQ(sheet.pictureBytes(4, 1), jpeg);
}

}  // namespace
