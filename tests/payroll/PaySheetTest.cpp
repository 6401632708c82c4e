// The pay sheet and the pay slips printed from the hub grid, and their settings in 系统设置.ini.

#include "payroll/PaySheet.h"

#include "Application.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"
#include "data/AppSession.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "payroll/PaySheetSettingsDialog.h"
#include "payroll/SalaryGrid.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>
#include <numeric>

using namespace Qt::StringLiterals;
using namespace payroll;

namespace {

// The month that every row added by payRow belongs to.
const QDate kMay(2024, 5, 1);

class PaySheetTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::ensureApplication();
        // Settings are read from and written to the file in the fixture's program directory.
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        // The unit name that starts every title below.
        data::appSession().unitName = u"朔岚学校"_s;
        grid = std::make_unique<ui::Grid>();
    }
    void TearDown() override
    {
        // The grid is dropped before the session and the program directory are torn down.
        grid.reset();
        data::appSession() = {};
        ProgramDirFixture::TearDown();
    }

    // Adds one May row to 员工工资. Text values go through sqlQuote, so a name like O'Brien is safe to
    // add. a01, a31 and netPay go into the statement as bare numbers, and a04 gets the text 二档.
    void payRow(const QString& number, const QString& name, const QString& department, const QString& bank,
                const QString& a01, const QString& a31, const QString& netPay)
    {
        exec(u"insert into 员工工资(月份,编号,姓名,性别,部门,银行帐号,员工类别,工资类别,a01,a04,a31,实发工资) values("_s
             u"'2024-05-01',"_s
             + data::sqlQuote(number) + u',' + data::sqlQuote(name) + u",'女',"_s + data::sqlQuote(department) + u','
             + data::sqlQuote(bank) + u",'工人','一类',"_s + a01 + u",'二档',"_s + a31 + u',' + netPay + u')');
    }
    // Three employees of May, loaded as the hub shows them.
    void threeEmployees()
    {
        // Departments are stored as code>>name, and the printouts are expected to show only the
        // name.
        payRow(u"E001"_s, u"张三"_s, u"01>>办公室"_s, u"6222001"_s, u"3100"_s, u"100"_s, u"3000"_s);
        payRow(u"E002"_s, u"O'Brien"_s, u"0102>>财务科"_s, u"6222002"_s, u"4200.5"_s, u"200"_s, u"4000.5"_s);
        payRow(u"E003"_s, u"王五"_s, u"02>>教务处"_s, u"6222003"_s, u"5300"_s, u"300"_s, u"5000"_s);
        load();
    }
    // The header is built first, and then the month's rows are loaded; a negative count means the
    // load failed.
    void load(const QDate& month = kMay)
    {
        ASSERT_TRUE(buildSalaryGridHeader(*grid));
        ASSERT_GE(loadMonthlySalaryGrid(*grid, month), 0);
    }
    // One character of shown per optional column, and only 'y' shows a column, so shown needs at
    // least kOptionalColumns characters.
    static PaySheetSettings settingsShowing(const QString& shown, int width)
    {
        PaySheetSettings s;
        for (int i = 0; i < kOptionalColumns; ++i)
            s.shownColumns[size_t(i)] = shown[i] == u'y';
        s.columnWidth = width;
        return s;
    }
    // The sheet column whose heading (row 5 or 6) reads `text`; 0 when none does.
    static int headingColumn(const print::Sheet& sheet, const QString& text)
    {
        for (int col = 1; col <= sheet.columnCount(); ++col)
            if (sheet.text(5, col) == text || sheet.text(6, col) == text)
                return col;
        return 0;
    }
    void writeIni(const QString& text)
    {
        // The whole file is replaced, and it is reloaded so that the next read sees the new text.
        QFile file(home().settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        data::WorkstationSettings::current().reload();
    }

    std::unique_ptr<ui::Grid> grid;
    testsupport::ScriptedMessages messages;
};

// ---- settings ------------------------------------------------------------------------------

TEST_F(PaySheetTest, SettingsRoundTripAndFallBackToDefaultsKeyByKey)
{
    // Before any file exists, every setting reads as its default.
    EXPECT_EQ(readPaySheetSettings(), PaySheetSettings{});

    // Only the sixth optional column is shown.
    PaySheetSettings s = settingsShowing(u"nnnnnynn"_s, 180);
    s.titleFontFamily = u"楷体"_s;
    s.titleFontSize = 18;
    s.contentFontSize = 36;
    s.rowHeight = 90;
    s.paper = 0;
    s.orientation = 0;
    ASSERT_TRUE(writePaySheetSettings(s).ok);
    data::WorkstationSettings::current().reload();
    // The settings are read back equal after a reload from the file.
    EXPECT_EQ(readPaySheetSettings(), s);
    const data::IniFile& file = data::WorkstationSettings::current().file();
    // The title font's family and size share one key, joined by a comma.
    EXPECT_EQ(file.value(u"工资单打印信息"_s, u"标题字体"_s), u"楷体,18"_s);
    EXPECT_EQ(file.value(u"工资单打印信息"_s, u"显示列"_s), u"nnnnnynn"_s);
    EXPECT_EQ(file.value(u"工资单打印信息"_s, u"纸型"_s), u"0"_s);

    // Values left by hand that are no positive whole numbers, or out of their lists, read as defaults;
    // the valid ones stand.
    writeIni(u"[工资单打印信息]\n标题字体=黑体\n内容字体大小=\n行高=-5\n列宽=1.5\n纸型=8\n打印方向=abc\n显示列=nyn\n"_s);
    EXPECT_EQ(readPaySheetSettings(), PaySheetSettings{});
    // Here 宋体,0 has a zero size and x is not a width, so both read as defaults, while 44, 120,
    // paper 7 and orientation 0 stand.
    writeIni(u"[工资单打印信息]\n标题字体=宋体,0\n内容字体大小=44\n行高=120\n列宽=x\n纸型=7\n打印方向=0\n显示列=yYnnnnny\n"_s);
    PaySheetSettings expected;
    expected.contentFontSize = 44;
    expected.rowHeight = 120;
    expected.paper = 7;
    expected.orientation = 0;
    // The upper-case Y counts as shown, like y.
    expected.shownColumns = {true, true, false, false, false, false, false, true};
    EXPECT_EQ(readPaySheetSettings(), expected);
}

TEST_F(PaySheetTest, InvalidSettingsAreRefusedAndAFailedWriteKeepsTheFile)
{
    struct Case {
        QString titleFont, contentSize, rowHeight, columnWidth;
        int paper, orientation;
        bool ok;
        int contentFontSize;   // when ok
    };
    const Case cases[] = {
        {u"黑体,22"_s, u""_s, u"100"_s, u"160"_s, 1, 1, true, 40},   // an empty size takes the default
        {u"宋体, 12"_s, u" 48 "_s, u"80"_s, u"200"_s, 7, 0, true, 48},
        {u"黑体"_s, u"40"_s, u"100"_s, u"160"_s, 1, 1, false, 0},
        {u"黑体,0"_s, u"40"_s, u"100"_s, u"160"_s, 1, 1, false, 0},
        {u",22"_s, u"40"_s, u"100"_s, u"160"_s, 1, 1, false, 0},
        {u"黑体,22"_s, u"-4"_s, u"100"_s, u"160"_s, 1, 1, false, 0},
        {u"黑体,22"_s, u"40"_s, u""_s, u"160"_s, 1, 1, false, 0},
        {u"黑体,22"_s, u"40"_s, u"100"_s, u"1.5"_s, 1, 1, false, 0},
        {u"黑体,22"_s, u"40"_s, u"abc"_s, u"160"_s, 1, 1, false, 0},
        {u"黑体,22"_s, u"40"_s, u"100"_s, u"160"_s, -1, 1, false, 0},
        {u"黑体,22"_s, u"40"_s, u"100"_s, u"160"_s, 1, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.titleFont + u'|' + c.contentSize + u'|' + c.rowHeight + u'|' + c.columnWidth).toStdString());
        const SettingsParse parsed =
            parsePaySheetSettings(c.titleFont, c.contentSize, c.rowHeight, c.columnWidth, c.paper, c.orientation, {});
        EXPECT_EQ(parsed.ok, c.ok) << parsed.problem.toStdString();
        // A problem text is set exactly when parsing fails.
        EXPECT_EQ(parsed.problem.isEmpty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed.settings.contentFontSize, c.contentFontSize);
        }
        // The store refuses the same values when handed them typed.
        EXPECT_EQ(writePaySheetSettings(parsed.settings).ok, c.ok);
    }
    // The last valid case is what the file holds.
    PaySheetSettings zeroWidth;
    // A zero width is refused. The file still holds 200, the width of the second case, which was
    // the last one written successfully.
    zeroWidth.columnWidth = 0;
    ASSERT_FALSE(writePaySheetSettings(zeroWidth).ok);
    data::WorkstationSettings::current().reload();
    EXPECT_EQ(readPaySheetSettings().columnWidth, 200);

    // A settings file that cannot be written: reported, and what is read stays what the file holds.
    data::WorkstationSettings::setCurrentPath(home().path(u"没有的目录/系统设置.ini"_s));
    PaySheetSettings wider;
    wider.columnWidth = 300;
    const SettingsWrite write = writePaySheetSettings(wider);
    EXPECT_FALSE(write.ok);
    EXPECT_FALSE(write.problem.isEmpty());
    EXPECT_EQ(readPaySheetSettings().columnWidth, 160);   // the new file's default: nothing was kept
}

// ---- widths --------------------------------------------------------------------------------

TEST_F(PaySheetTest, ColumnWidthsFollowShownColumnsAndPrintedSlots)
{
    // The seed: slots 1–13 and 31–38 in use, all printed but a04: 20 printed slots.
    std::array<int, 58> widths = paySheetColumnWidths(settingsShowing(u"nnnnnnnn"_s, 160));
    // 22 columns of 160 (编号, 姓名 and the 20 printed slots) plus two of 192 (实发工资 and 签名, at 1.2
    // times the width) make 3520 + 384 = 3904.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 3904);
    // Column 1 is the margin and columns 4–11 hold the optional columns. Slot aN is in column
    // N+11, so 12 is a01, 42 is a31 and 50 is a39.
    const std::pair<int, int> expected[] = {
        {1, 0},    {2, 160},  {3, 160},  {4, 0},    {5, 0},   {11, 0},    {12, 160},
        {15, 0},   // a04: in use, not printed
        {24, 160}, {25, 0},   // a14: printed but not in use
        {42, 160}, {49, 160}, {50, 0},   {57, 192}, {58, 192},
    };
    for (const auto& [column, width] : expected)
        EXPECT_EQ(widths[size_t(column - 1)], width) << "column " << column;

    // Unprinting the row with ID 2 zeroes column 13, which is a02.
    exec(u"update 工资基础资料 set 是否打印=false where ID=2"_s);
    widths = paySheetColumnWidths(settingsShowing(u"nnnnnynn"_s, 100));
    // 银行帐号 is the sixth optional column, so it sits at index 8, which is column 9.
    EXPECT_EQ(widths[8], 100);    // 银行帐号
    EXPECT_EQ(widths[12], 0);     // a02 no longer printed
    // 19 slots, 编号, 姓名 and 银行帐号 make 22 columns of 100, and the last two columns are 1.2 × 100 =
    // 120 each.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 22 * 100 + 2 * 120);
}

// ---- the pay sheet -------------------------------------------------------------------------

TEST_F(PaySheetTest, PaySheetOfThreeEmployeesToPaper)
{
    threeEmployees();
    const PaySheetSettings settings = settingsShowing(u"nynnnnnn"_s, 160);
    ASSERT_TRUE(writePaySheetSettings(settings).ok);

    // The sheet as laid out: 58 columns, the title of the month given, one row per grid row and the
    // footer, the department by its name.
    const std::unique_ptr<print::Sheet> sheet = buildPaySheet(*grid, kMay, settings, home().root());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->columnCount(), 58);
    // The title is the unit name, the year, 年, the month and 份职工工资表. It sits in row 3 and spans
    // columns 2–58.
    EXPECT_EQ(sheet->text(3, 2), u"朔岚学校2024年5份职工工资表"_s);
    EXPECT_EQ(sheet->mergedRange(3, 2), (print::Range{3, 2, 3, 58}));
    EXPECT_EQ(sheet->style(3, 2).fontFamily, u"黑体"_s);
    EXPECT_EQ(sheet->style(3, 2).fontSize, 22);
    // With the default content size of 40, the body cells' style holds 10.
    EXPECT_EQ(sheet->style(7, 3).fontSize, 10);
    EXPECT_EQ(sheet->text(5, 12), u"应发项目"_s);
    // 应发项目 covers slots a01–a30 in columns 12–41. 实发工资 in column 57 spans both heading rows.
    EXPECT_EQ(sheet->mergedRange(5, 12), (print::Range{5, 12, 5, 41}));
    EXPECT_EQ(sheet->text(5, 42), u"应扣项目"_s);
    EXPECT_EQ(sheet->text(6, 12), u"基本工资"_s);
    EXPECT_EQ(sheet->mergedRange(5, 57), (print::Range{5, 57, 6, 57}));
    EXPECT_EQ(sheet->text(5, 58), u"签名"_s);
    // 6 heading rows, then three employees in rows 7–9 and 合计 in row 10, then the footer in row
    // 11.
    ASSERT_EQ(sheet->rowCount(), 6 + 4 + 1);
    EXPECT_EQ(sheet->text(8, 3), u"O'Brien"_s);
    EXPECT_EQ(sheet->text(8, 5), u"财务科"_s);
    // 4200.5 is printed with two decimals.
    EXPECT_EQ(sheet->text(8, 12), u"4200.50"_s);
    EXPECT_EQ(sheet->text(10, 3), u"合计"_s);
    // 3000 + 4000.5 + 5000 = 12000.50.
    EXPECT_EQ(sheet->text(10, 57), u"12000.50"_s);
    // The default row height of 100 holds for the employee rows.
    EXPECT_EQ(sheet->rowHeight(9), 100);
    EXPECT_EQ(sheet->style(10, 58).borders, unsigned(print::AllBorders));
    EXPECT_EQ(sheet->style(11, 2).borders, unsigned(print::NoBorder));
    EXPECT_TRUE(sheet->text(11, 2).startsWith(u"制表人："_s));
    // Rows 1–6 are the heading rows, which repeat on each page.
    EXPECT_EQ(sheet->headingFirst(), 1);
    EXPECT_EQ(sheet->headingLast(), 6);
    EXPECT_EQ(sheet->orientation(), QPageLayout::Landscape);

    // To paper. 23 columns of 160 and two of 192 are wider than landscape A4: the notice comes first.
    QString title;
    // printedPages collects the text of each printed page and the document title. The pages are
    // joined with form feeds so they can be searched as one text.
    const QString pages = testsupport::printedPages([&] { EXPECT_TRUE(printPaySheet(nullptr, *grid, kMay)); }, &title)
                              .join(u'\f');
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(title, u"朔岚学校2024年5份职工工资表"_s);
    EXPECT_EQ(messages.last(), (ui::Messages::Box{u"总列宽已超过打印列宽，系统将自动进行缩放打印。"_s, u"打印提示"_s,
                                                  ui::Messages::Icon::Information, ui::Messages::Buttons::Ok}));
    for (const QString& text : {u"朔岚学校2024年5份职工工资表"_s, u"应发项目"_s, u"应扣项目"_s, u"基本工资"_s,
                                u"养老保险"_s, u"实发工资"_s, u"签名"_s, u"O'Brien"_s, u"张三"_s, u"王五"_s,
                                u"办公室"_s, u"财务科"_s, u"教务处"_s, u"合计"_s, u"12000.50"_s, u"制表人："_s})
        EXPECT_TRUE(pages.contains(text)) << text.toStdString();
    EXPECT_FALSE(pages.contains(u">>"_s));
    EXPECT_FALSE(pages.contains(u"0102"_s));

    // Narrow enough for landscape A4: no notice, and the title keeps the month it was given.
    ASSERT_TRUE(writePaySheetSettings(settingsShowing(u"nnnnnnnn"_s, 100)).ok);
    messages.clear();
    const QStringList narrow =
        testsupport::printedPages([&] { EXPECT_TRUE(printPaySheet(nullptr, *grid, QDate(2023, 12, 31))); });
    ASSERT_FALSE(narrow.isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(narrow.join(u'\f').contains(u"朔岚学校2023年12份职工工资表"_s));
}

TEST_F(PaySheetTest, EmptyMonthNothingLoadedAndNoTemplate)
{
    // A month without rows: the sheet holds only the 合计 row; the slips the first block with an
    // empty value row.
    load(QDate(2030, 1, 1));
    const std::unique_ptr<print::Sheet> sheet = buildPaySheet(*grid, QDate(2030, 1, 1), {}, home().root());
    ASSERT_TRUE(sheet);
    // Rows 1–6 are headings, row 7 is 合计 and row 8 is the footer.
    ASSERT_EQ(sheet->rowCount(), 8);
    EXPECT_EQ(sheet->text(7, 3), u"合计"_s);
    EXPECT_EQ(sheet->text(7, 57), u"0.00"_s);
    const std::unique_ptr<print::Sheet> slips = buildPaySlips(*grid, {}, home().root());
    ASSERT_TRUE(slips);
    // One slip block has seven rows: four gap rows, two heading rows and the value row, which
    // stays empty but keeps its borders.
    ASSERT_EQ(slips->rowCount(), 7);
    EXPECT_EQ(slips->text(5, 2), u"编号"_s);
    EXPECT_EQ(slips->text(5, 4), u"应发项目"_s);
    for (int col = 1; col <= slips->columnCount(); ++col)
        EXPECT_TRUE(slips->text(7, col).isEmpty()) << col;
    EXPECT_EQ(slips->style(7, 2).borders, unsigned(print::AllBorders));

    // Only the headings: nothing to print, and no preview.
    ASSERT_TRUE(buildSalaryGridHeader(*grid));
    const ui::Messages::Box nothing{u"当前没有可打印的内容"_s, u"温馨提示"_s, ui::Messages::Icon::None,
                                    ui::Messages::Buttons::Ok};
    // Both print calls return false, print nothing, and show only the notice.
    for (const auto& print : {std::function<bool()>([&] { return printPaySheet(nullptr, *grid, kMay); }),
                              std::function<bool()>([&] { return printPaySlips(nullptr, *grid); })}) {
        messages.clear();
        bool shown = true;
        EXPECT_TRUE(testsupport::printedPages([&] { shown = print(); }).isEmpty());
        EXPECT_FALSE(shown);
        EXPECT_EQ(messages.shown(), QList<ui::Messages::Box>{nothing});
    }

    // A broken list template in the program directory.
    load();
    ASSERT_TRUE(QDir(home().root()).mkpath(u"GRD"_s));
    QFile broken(home().path(u"GRD/列表.grd"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template");
    broken.close();
    messages.clear();
    bool shown = true;
    EXPECT_TRUE(testsupport::printedPages([&] { shown = printPaySlips(nullptr, *grid); }).isEmpty());
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.last(), (ui::Messages::Box{u"读取表格模板失败。"_s, u"失败"_s, ui::Messages::Icon::Error,
                                                  ui::Messages::Buttons::Ok}));
}

// ---- the pay slips -------------------------------------------------------------------------

// More slips than one sheet holds are refused with a reason, never printed cut short.
TEST_F(PaySheetTest, MoreSlipsThanASheetHoldsAreRefused)
{
    ASSERT_TRUE(buildSalaryGridHeader(*grid));
    // The header rows, then one employee more than the limit, then a 合计 row.
    grid->setRowCount(kSalaryHeaderRows + maxPaySlips() + 2);   // one employee too many, then 合计
    // No sheet is built when there are too many slips.
    EXPECT_EQ(buildPaySlips(*grid, {}, home().root()), nullptr);
    bool shown = true;
    EXPECT_TRUE(testsupport::printedPages([&] { shown = printPaySlips(nullptr, *grid); }).isEmpty());
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.last().text, u"当前列表有"_s + QString::number(maxPaySlips() + 1) + u"名员工，一次最多打印"_s
                                        + QString::number(maxPaySlips()) + u"张工资条，请用员工查询分批打印。"_s);
}

TEST_F(PaySheetTest, PaySlipsOfThreeEmployees)
{
    threeEmployees();
    // 部门 (the second flag) and 银行帐号 (the sixth) are shown, and columns are 120 wide.
    const PaySheetSettings settings = settingsShowing(u"nynnnynn"_s, 120);
    ASSERT_TRUE(writePaySheetSettings(settings).ok);

    const std::unique_ptr<print::Sheet> slips = buildPaySlips(*grid, settings, home().root());
    ASSERT_TRUE(slips);
    // Only the margin and printed columns: 编号, 姓名, 部门, 银行帐号, 20 slots, 实发工资, 签名.
    ASSERT_EQ(slips->columnCount(), 27);
    EXPECT_EQ(slips->columnWidth(1), 0);
    // 24 columns of 120 (two fixed, two optional, 20 slots) plus 实发工资 and 签名 at 1.2 × 120 = 144
    // each. The margin column adds 0.
    EXPECT_EQ(slips->totalWidth(), 24 * 120 + 2 * 144);
    const int name = headingColumn(*slips, u"姓名"_s);
    const int department = headingColumn(*slips, u"部门"_s);
    const int bank = headingColumn(*slips, u"银行帐号"_s);
    const int net = headingColumn(*slips, u"实发工资"_s);
    ASSERT_EQ(name, 3);
    ASSERT_GT(department, 0);
    ASSERT_GT(bank, 0);
    // Three blocks of 7 rows, and no 合计 row.
    ASSERT_EQ(slips->rowCount(), 21);
    const QStringList names{u"张三"_s, u"O'Brien"_s, u"王五"_s};
    const QStringList departments{u"办公室"_s, u"财务科"_s, u"教务处"_s};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Block k's value row is 7k: rows 7, 14 and 21.
        const int row = (k - 1) * 7 + 7;
        EXPECT_EQ(slips->text(row, name), names[k - 1]);
        EXPECT_EQ(slips->text(row, department), departments[k - 1]);
        EXPECT_EQ(slips->text(row, bank), u"622200"_s + QString::number(k));
        // Every block has its own merged headings and lines.
        EXPECT_EQ(slips->text(row - 2, 2), u"编号"_s);
        // One merged margin cell holds the block on one page.
        EXPECT_EQ(slips->mergedRange(row, 1), (print::Range{row - 6, 1, row, 1}));
        EXPECT_EQ(slips->mergedRange(row - 2, name), (print::Range{row - 2, name, row - 1, name}));
        EXPECT_EQ(slips->mergedRange(row - 2, net), (print::Range{row - 2, net, row - 1, net}));
        EXPECT_EQ(slips->style(row, net).borders, unsigned(print::AllBorders));
        // The four gap rows are 10 high; the heading rows and the value row take the row height of
        // 100.
        for (int gap = row - 6; gap <= row - 3; ++gap)
            EXPECT_EQ(slips->rowHeight(gap), 10) << gap;
        for (int tall = row - 2; tall <= row; ++tall)
            EXPECT_EQ(slips->rowHeight(tall), 100) << tall;
    }
    EXPECT_EQ(slips->text(7, net), u"3000.00"_s);
    // No rows repeat as page headings, since each block carries its own.
    EXPECT_EQ(slips->headingFirst(), 0);
    // A page with room for one and a half slips takes one whole slip.
    for (const print::Sheet::Page& page : slips->paginate(slips->totalWidth(), 500))
        EXPECT_EQ(page.rows.size() % 7, 0) << page.rows.first();

    // To paper: three slips, each with its headings, no 合计 and no footer.
    const QString pages = testsupport::printedPages([&] { EXPECT_TRUE(printPaySlips(nullptr, *grid)); }).join(u'\f');
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& text : names + departments + QStringList{u"6222002"_s, u"4000.50"_s})
        EXPECT_TRUE(pages.contains(text)) << text.toStdString();
    EXPECT_EQ(pages.count(u"应发项目"_s), 3);
    EXPECT_EQ(pages.count(u"签名"_s), 3);
    EXPECT_FALSE(pages.contains(u"合计"_s));
    EXPECT_FALSE(pages.contains(u"制表人"_s));
    EXPECT_FALSE(pages.contains(u">>"_s));
    // 3168 is wider than the page, so the scaling notice is shown.
    EXPECT_EQ(messages.last().text, u"总列宽已超过打印列宽，系统将自动进行缩放打印。"_s);
}

// ---- the settings window ----------------------------------------------------------------

TEST_F(PaySheetTest, SettingsWindowShowsChecksAndWritesTheKeys)
{
    // The user name starts the text of the log entry checked below.
    data::appSession().userName = u"管理员"_s;
    PaySheetSettings stored = settingsShowing(u"ynnnnnny"_s, 150);
    stored.paper = 3;
    stored.orientation = 0;
    ASSERT_TRUE(writePaySheetSettings(stored).ok);
    // The settings stored above logged their own entry; only the window's save counts below.
    exec(u"delete from 程序日志"_s);
    const QString logged = u"select count(*) from 程序日志 where 内容='管理员工资单打印设置保存成功！'"_s;

    // The window shows the stored settings as soon as it is built.
    PaySheetSettingsDialog window;
    EXPECT_EQ(window.windowTitle(), u"工资单打印设置"_s);
    EXPECT_EQ(drive::boxText(&window, u"标题字体"_s), u"黑体,22"_s);
    EXPECT_EQ(drive::boxText(&window, u"列宽"_s), u"150"_s);
    // Paper 3 shows as #B4纸 and orientation 0 as #纵向.
    EXPECT_EQ(drive::control<QComboBox>(&window, u"纸型"_s)->currentText(), u"#B4纸"_s);
    EXPECT_EQ(drive::control<QComboBox>(&window, u"方向"_s)->currentText(), u"#纵向"_s);
    auto* columns = drive::control<QListWidget>(&window, u"显示列"_s);
    ASSERT_EQ(columns->count(), 8);
    // The first flag of ynnnnnny is y, so the first item is ticked.
    EXPECT_EQ(columns->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(columns->item(5)->text(), u"银行帐号"_s);

    // ">>" takes the chosen font's name and size.
    testsupport::ScriptedDialogs dialogs;
    QFont chosen(u"楷体"_s);
    chosen.setPointSize(26);
    dialogs.setNextFont(chosen);
    // The font button opens the scripted font dialog and writes the family and size it returns
    // into the box.
    drive::click(&window, u"字体按钮"_s);
    EXPECT_EQ(drive::boxText(&window, u"标题字体"_s), u"楷体,26"_s);

    // A row height that is no positive whole number is refused; nothing is written or logged.
    drive::typeInto(&window, u"行高"_s, u"0"_s);
    drive::click(&window, u"确定"_s);
    EXPECT_EQ(messages.last().title, u"温馨提示"_s);
    EXPECT_EQ(messages.last().text, u"行高必须是正整数。"_s);
    // A refused save leaves the window open with result 0.
    EXPECT_EQ(window.result(), 0);
    EXPECT_EQ(readPaySheetSettings(), stored);
    EXPECT_EQ(scalar(logged), u"0"_s);

    // Only 银行帐号 ticked, the size left empty: five n, one y, two n, and the default size.
    for (int i = 0; i < columns->count(); ++i)
        columns->item(i)->setCheckState(i == 5 ? Qt::Checked : Qt::Unchecked);
    drive::typeInto(&window, u"行高"_s, u"90"_s);
    drive::typeInto(&window, u"字体大小"_s, u""_s);
    // Choosing #A3纸 stores paper 0.
    drive::choose(&window, u"纸型"_s, u"#A3纸"_s);
    messages.clear();
    drive::click(&window, u"确定"_s);
    EXPECT_EQ(messages.shown(), QList<ui::Messages::Box>{(ui::Messages::Box{u"工资单打印设置保存成功。"_s, u"成功"_s,
                                                                             ui::Messages::Icon::Information,
                                                                             ui::Messages::Buttons::Ok})});
    // A good save closes the window as accepted and logs one entry.
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(scalar(logged), u"1"_s);
    data::WorkstationSettings::current().reload();
    const data::IniFile& file = data::WorkstationSettings::current().file();
    // The empty size is written as the default 40. The untouched width keeps the stored 150, and
    // the orientation stays 0.
    const std::pair<QString, QString> keys[] = {{u"标题字体"_s, u"楷体,26"_s}, {u"内容字体大小"_s, u"40"_s},
                                                {u"行高"_s, u"90"_s},         {u"列宽"_s, u"150"_s},
                                                {u"纸型"_s, u"0"_s},          {u"打印方向"_s, u"0"_s},
                                                {u"显示列"_s, u"nnnnnynn"_s}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(file.value(u"工资单打印信息"_s, key), value) << key.toStdString();
}

TEST_F(PaySheetTest, SettingsWindowCancelWritesNothingAndAFailedWriteIsNotConfirmed)
{
    data::appSession().userName = u"管理员"_s;
    const QString logged = u"select count(*) from 程序日志 where 内容 like '%工资单打印设置保存成功！'"_s;
    const auto fileBytes = [&] {
        QFile file(home().settingsPath());
        // A missing file reads as "(none)", so no file before and after also counts as unchanged.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    const QByteArray before = fileBytes();
    {
        PaySheetSettingsDialog window;
        drive::typeInto(&window, u"列宽"_s, u"222"_s);
        // Cancel closes the window as rejected.
        drive::click(&window, u"取消"_s);
        EXPECT_EQ(window.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(fileBytes(), before);
    // Nothing was written, so the width is still the default 160.
    EXPECT_EQ(readPaySheetSettings().columnWidth, 160);

    // The directory does not exist, so the window's save cannot write its file.
    data::WorkstationSettings::setCurrentPath(home().path(u"没有的目录/系统设置.ini"_s));
    PaySheetSettingsDialog window;
    drive::typeInto(&window, u"列宽"_s, u"222"_s);
    drive::click(&window, u"确定"_s);
    // Only the failure message is shown; no success message follows it.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, u"失败"_s);
    EXPECT_EQ(messages.last().icon, ui::Messages::Icon::Error);
    EXPECT_TRUE(messages.last().text.startsWith(u"工资单打印设置保存失败。"_s));
    EXPECT_NE(window.result(), int(QDialog::Accepted));
    // A failed write logs no success entry.
    EXPECT_EQ(scalar(logged), u"0"_s);
    EXPECT_EQ(readPaySheetSettings().columnWidth, 160);
}

}  // namespace
