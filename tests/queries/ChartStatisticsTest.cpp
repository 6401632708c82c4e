// "图形统计" and its counts on a real database: the age bands' edges, 未知, the colours of many
// groups, the charts emptied when nobody is counted, the picture saved and printed, the thickness.

#include "Builders.h"
#include "ListHost.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/Clock.h"
#include "queries/ChartPicture.h"
#include "queries/ChartStatistics.h"
#include "queries/ChartStatisticsDialog.h"
#include "queries/ChartViews.h"
#include "queries/QueryCommands.h"
#include "ui/Grid.h"

#include <QBarSet>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using queries::ChartGroup;
using ui::Messages;

const QDate kToday(2026, 6, 30);

// Each test gets a fresh program folder from the base fixture, and the fixed "today" must be set
// before any count. Age bands depend on it, so the expectations in every test rest on that one
// date.
class ChartStatistics : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        data::setToday(kToday);
    }

    // Inserts an active (在职 by default) employee whose name is derived from the number and returns
    // the builder's result. The other columns are left to the builder, and tests overwrite them
    // with setValue.
    qint64 employee(const QString& number, const QString& status = u"在职"_s)
    {
        return testsupport::EmployeeBuilder().number(number).name(u"员工"_s + number).status(status).insert();
    }
    // sqlValue is pasted into the statement as raw SQL text, so callers pass a quoted literal such
    // as '男' or the bare word NULL. That is how a test can store a true NULL rather than an empty
    // string.
    void setValue(const QString& number, const QString& column, const QString& sqlValue)
    {
        exec(u"update 员工列表 set " + column + u"=" + sqlValue + u" where 编号='" + number + u'\'');
    }

    // Looks the attribute up by its list text. If nothing matches, the test is marked failed, and
    // the first attribute is still returned so the caller gets a valid reference and the test can
    // go on.
    static const queries::ChartAttribute& attribute(const QString& text)
    {
        for (const queries::ChartAttribute& a : queries::chartAttributes())
            if (a.text == text)
                return a;
        ADD_FAILURE() << "no attribute " << text.toStdString();
        return queries::chartAttributes().front();
    }
    // Sums counts per label, merging repeated labels. Comparing the resulting maps checks the
    // numbers regardless of the order of the groups.
    static std::map<QString, qint64> byLabel(const queries::ChartCounts& counts)
    {
        std::map<QString, qint64> map;
        for (const ChartGroup& g : counts.groups)
            map[g.label] += g.count;
        return map;
    }

    // The dialog is built on the fixture's program root, and settle lets pending events run so the
    // charts and table exist before any assertion reads them.
    void open()
    {
        m_window = std::make_unique<queries::ChartStatisticsDialog>(home().root());
        m_window->show();
        drive::settle();
    }
    // Selects the attribute by exact text and lets the window recount. The ASSERT only leaves this
    // helper, not the test, and it fails when the text appears zero times or twice.
    void choose(const QString& text)
    {
        auto* list = drive::control<QListWidget>(m_window.get(), u"列表框1"_s);
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        drive::settle();
    }
    // Reads the first two columns of every grid row, so the heading row and the 合计 row come back
    // along with the groups.
    QList<QStringList> tableRows() const
    {
        QList<QStringList> rows;
        ui::Grid* grid = m_window->table();
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << QStringList{grid->text(r, 0), grid->text(r, 1)};
        return rows;
    }

    // Records the message boxes the window shows, so tests can read shown() and last().
    testsupport::ScriptedMessages m_messages;
    // Scripts the answers to input, colour and file dialogs, and records each request for later
    // checks.
    testsupport::ScriptedDialogs m_dialogs;
    std::unique_ptr<queries::ChartStatisticsDialog> m_window;
};

TEST_F(ChartStatistics, AgeBandsFollowTheDifferenceOfCalendarYearsAtTheirEdges)
{
    // Born → band, for today 2026-06-30. The difference of calendar years counts, not the age:
    // born on 1990-12-31 is 35 years old today and yet in 36-40岁.
    const struct {
        const char16_t* born;
        const char16_t* band;
    } cases[] = {
        {u"1991-01-01", u"35岁以下"}, {u"1990-12-31", u"36-40岁"}, {u"1986-06-30", u"36-40岁"},
        {u"1985-01-01", u"41-45岁"},  {u"1972-12-31", u"51-54岁"}, {u"1971-01-01", u"55岁以上"},
        {u"2010-05-05", u"35岁以下"}, {u"1930-01-01", u"55岁以上"},
    };
    // Every band starts at 0, so a band nobody falls in must still be reported, with a count of 0.
    std::map<QString, qint64> expected;
    for (const auto& band : queries::ageBands())
        expected[band.label] = 0;
    int n = 0;
    // Works by year difference: 1986 gives 40 (36-40岁), 1985 gives 41 (41-45岁), 1972 gives 54
    // (51-54岁), and 1971 gives 55 (55岁以上), whatever the month and day.
    for (const auto& c : cases) {
        const QString number = u"A"_s + QString::number(++n);
        employee(number);
        setValue(number, u"出生年月"_s, u"'"_s + QString::fromUtf16(c.born) + u'\'');
        ++expected[QString::fromUtf16(c.band)];
    }
    // In no band: no birth date, the empty date, and whoever has left.
    employee(u"N1"_s);
    setValue(u"N1"_s, u"出生年月"_s, u"NULL"_s);
    employee(u"N2"_s);
    setValue(u"N2"_s, u"出生年月"_s, u"'1900-01-01'"_s);
    employee(u"L1"_s, u"离职"_s);
    setValue(u"L1"_s, u"出生年月"_s, u"'1980-01-01'"_s);

    // Only the eight cases are counted. N1, N2 and the leaver L1 add nothing, so the total is 8.
    const queries::ChartCounts counts = queries::chartGroups(attribute(u"年龄"_s));
    ASSERT_TRUE(counts.ok);
    QStringList labels;
    for (const ChartGroup& g : counts.groups)
        labels << g.label;
    // Checks the order of the bands as well as their names, youngest first.
    EXPECT_EQ(labels, (QStringList{u"35岁以下"_s, u"36-40岁"_s, u"41-45岁"_s, u"46-50岁"_s, u"51-54岁"_s, u"55岁以上"_s}));
    EXPECT_EQ(byLabel(counts), expected);   // 46-50岁 listed with nobody in it
    EXPECT_EQ(counts.total(), 8);
}

TEST_F(ChartStatistics, EmptyAndMissingValuesAreOneUnknownGroupAndLeaversAreNotCounted)
{
    const struct {
        const char16_t* number;
        const char16_t* sex;   // nullptr: no value at all
        const char16_t* status;
    } people[] = {
        {u"E1", u"男", u"在职"}, {u"E2", u"男", u"在职"}, {u"E3", u"女", u"在职"}, {u"E4", u"", u"在职"},
        {u"E5", nullptr, u"在职"}, {u"E6", u"女", u"离职"}, {u"E7", nullptr, u"离职"},
    };
    // E4 stores an empty string and E5 stores NULL. Both should land in 未知, giving it 2, while the
    // leavers E6 and E7 are dropped, leaving 5 counted.
    for (const auto& p : people) {
        const QString number = QString::fromUtf16(p.number);
        employee(number, QString::fromUtf16(p.status));
        setValue(number, u"性别"_s, p.sex ? u"'"_s + QString::fromUtf16(p.sex) + u'\'' : u"NULL"_s);
    }
    const queries::ChartCounts counts = queries::chartGroups(attribute(u"性别"_s));
    ASSERT_TRUE(counts.ok);
    EXPECT_EQ(counts.groups.size(), 3);
    EXPECT_EQ(byLabel(counts), (std::map<QString, qint64>{{u"男"_s, 2}, {u"女"_s, 1}, {u"未知"_s, 2}}));

    // The window shows the same, with the total under it and the attribute's headings.
    open();
    // 婚姻 is never set by the builder here, so all five active employees fall into 未知.
    choose(u"婚姻"_s);
    EXPECT_EQ(tableRows(), (QList<QStringList>{{u"婚姻状况"_s, u"人数"_s}, {u"未知"_s, u"5"_s}, {u"合计"_s, u"5"_s}}));
    choose(u"性别"_s);
    const QList<QStringList> rows = tableRows();
    // Five rows: heading, 男, 女, 未知 and 合计.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.front(), (QStringList{u"性别"_s, u"人数"_s}));
    EXPECT_EQ(rows.back(), (QStringList{u"合计"_s, u"5"_s}));
    EXPECT_EQ(m_window->title(), u"性别对比图");
    EXPECT_EQ(drive::control<QLabel>(m_window.get(), u"标题标签"_s)->text(), u"性别对比图");
    // The value axis reaches 50 above the largest group.
    EXPECT_EQ(m_window->barChart()->axisMaximum(), 52.0);
    EXPECT_EQ(m_window->barChart()->bars()->label(), u"性别");
}

TEST_F(ChartStatistics, EveryOneOfTwoHundredGroupsGetsItsColourFromTheRepeatingTable)
{
    for (int i = 0; i < 200; ++i) {
        // The numbers D000 to D199 and the department codes 9000 to 9199 are all distinct, so
        // there are exactly 200 department groups.
        const QString number = u"D%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        testsupport::EmployeeBuilder()
            .number(number)
            .status(u"在职"_s)
            .department(u"9%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"部门"_s + number)
            .insert();
    }
    open();
    choose(u"部门名称"_s);
    QPieSeries* pie = m_window->pieChart()->series();
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 200);
    // The table of Windows colours (blue, green, red) starts red, yellow, olive and comes round.
    EXPECT_EQ(pie->slices().at(0)->color(), QColor(255, 0, 0));
    EXPECT_EQ(pie->slices().at(1)->color(), QColor(255, 255, 0));
    EXPECT_EQ(pie->slices().at(2)->color(), QColor(128, 128, 0));
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(pie->slices().at(i)->color().isValid()) << i;
        // The colour of slice i must equal that of slice i mod 11. Slice 11 repeats slice 0 and
        // slice 199 repeats slice 1, so the table has a period of 11.
        EXPECT_EQ(pie->slices().at(i)->color(), pie->slices().at(i % 11)->color()) << i;
    }
    EXPECT_EQ(m_window->barChart()->bars()->count(), 200);
}

TEST_F(ChartStatistics, WithNobodyOnTheStaffTheChartsAreEmptiedAndTheTableHoldsOnlyTheTotal)
{
    employee(u"E1"_s);
    setValue(u"E1"_s, u"民族"_s, u"'汉族'"_s);
    open();
    // The charts are confirmed to be filled first, so the later nulls show that they were emptied
    // and were not simply never built.
    ASSERT_NE(m_window->pieChart()->series(), nullptr);
    ASSERT_NE(m_window->barChart()->bars(), nullptr);

    // Everyone is marked as a leaver directly in the database. The window only sees this when
    // choose makes it recount.
    exec(u"update 员工列表 set 状态='离职'"_s);
    choose(u"民族"_s);
    EXPECT_EQ(m_window->pieChart()->series(), nullptr);
    EXPECT_TRUE(m_window->pieChart()->chart()->series().isEmpty());
    EXPECT_EQ(m_window->barChart()->bars(), nullptr);
    EXPECT_TRUE(m_window->barChart()->chart()->series().isEmpty());
    EXPECT_EQ(tableRows(), (QList<QStringList>{{u"民族"_s, u"人数"_s}, {u"合计"_s, u"0"_s}}));

    // The age bands are listed with nobody in them: bars of 0, and a pie with nothing to divide.
    choose(u"年龄"_s);
    // Eight rows: the heading, the six bands at 0, and 合计.
    EXPECT_EQ(tableRows().size(), 8);
    ASSERT_NE(m_window->barChart()->bars(), nullptr);
    EXPECT_EQ(m_window->barChart()->bars()->count(), 6);
    // With every band at 0 there is nothing to divide, so no pie series is built, even though six
    // bars exist.
    EXPECT_EQ(m_window->pieChart()->series(), nullptr);
}

TEST_F(ChartStatistics, OpensFromTheMenuWithDepthThicknessRedBarsAndTheFirstAttribute)
{
    employee(u"E1"_s);
    setValue(u"E1"_s, u"性别"_s, u"'男'"_s);
    testsupport::ListHost host;
    queries::installCommands(host);
    // Intercepts the dialog that the command opens modally, runs the checks while it is open, and
    // records its title.
    testsupport::ScriptedModal modal;
    modal.onDialog([&](QDialog* dialog) {
        auto* window = qobject_cast<queries::ChartStatisticsDialog*>(dialog);
        EXPECT_NE(window, nullptr);
        // If the dialog has the wrong type, it is rejected at once so the command still returns.
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_TRUE(drive::control<QCheckBox>(dialog, u"三维"_s)->isChecked());
        // The thickness box starts at 80.
        EXPECT_EQ(drive::boxText(dialog, u"编辑框1"_s), u"80");
        EXPECT_EQ(window->barChart()->barColour(), QColor(Qt::red));
        EXPECT_EQ(window->barChart()->bars()->color(), QColor(Qt::red));
        EXPECT_EQ(drive::control<QListWidget>(dialog, u"列表框1"_s)->currentRow(), 0);
        EXPECT_EQ(window->title(), u"性别对比图");
        EXPECT_EQ(window->pages()->currentIndex(), int(queries::ChartStatisticsDialog::PiePage));
        drive::click(dialog, u"退出按钮"_s);
        // The exit button closes the dialog as accepted, and that result is returned as the modal
        // result.
        EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
        return dialog->result();
    });
    ASSERT_TRUE(host.run(u"图表统计"_s));
    // Exactly one modal dialog opened, titled 图形统计, although the command is named 图表统计.
    EXPECT_EQ(modal.opened(), QStringList{u"图形统计"_s});
}

TEST_F(ChartStatistics, ThicknessTakesNumbersOnlyAndTheRimFollowsIt)
{
    employee(u"E1"_s);
    open();
    auto* pie = m_window->pieChart();
    // The rim at thickness 80 is kept as the baseline for the comparison after changing to 40.
    const double rimAt80 = pie->rimHeight();
    EXPECT_GT(rimAt80, 0);

    // Letters, a negative number, and a digit followed by a letter are each rejected. Every time
    // there is exactly one message, the box is put back to 80, and the thickness stays 80.
    for (const QString& wrong : {u"abc"_s, u"-5"_s, u"8o"_s}) {
        // Clearing before each try makes the size check count only the message for this input.
        m_messages.clear();
        drive::typeInto(m_window.get(), u"编辑框1"_s, wrong);
        QTest::keyClick(drive::control<QLineEdit>(m_window.get(), u"编辑框1"_s), Qt::Key_Return);
        ASSERT_EQ(m_messages.shown().size(), 1) << wrong.toStdString();
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"饼形图立体厚度必须是不小于0的数字。"_s, u"温馨提示"_s,
                                                    Messages::Icon::Information, Messages::Buttons::Ok}));
        EXPECT_EQ(drive::boxText(m_window.get(), u"编辑框1"_s), u"80");
        EXPECT_EQ(pie->thickness(), 80);
    }

    m_messages.clear();
    drive::typeInto(m_window.get(), u"编辑框1"_s, u"40"_s);
    QTest::keyClick(drive::control<QLineEdit>(m_window.get(), u"编辑框1"_s), Qt::Key_Return);
    EXPECT_TRUE(m_messages.shown().isEmpty());
    EXPECT_EQ(pie->thickness(), 40);
    EXPECT_GT(pie->rimHeight(), 0);
    // Halving the thickness must give a smaller rim that is still above zero.
    EXPECT_LT(pie->rimHeight(), rimAt80);

    // 三维 off: a flat pie and flat bars.
    drive::control<QCheckBox>(m_window.get(), u"三维"_s)->click();
    EXPECT_FALSE(pie->threeD());
    EXPECT_FALSE(m_window->barChart()->threeD());
    // Turning 三维 off flattens both charts, and the pie's rim drops to exactly 0.
    EXPECT_EQ(pie->rimHeight(), 0);
}

TEST_F(ChartStatistics, NewTitleAndColoursGoToBothChartsAndTheLabel)
{
    employee(u"E1"_s);
    open();
    // The next input dialog will answer with this text, as if the user had typed it and pressed
    // OK.
    m_dialogs.setNextInput(u"本单位人员构成"_s);
    drive::click(m_window.get(), u"修改标题按钮"_s);
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    const ui::Dialogs::Request& asked = m_dialogs.requests().front();
    EXPECT_EQ(asked.kind, ui::Dialogs::Kind::Input);
    EXPECT_EQ(asked.caption, u"标题更改");
    EXPECT_EQ(asked.label, u"请输入新的标题");
    // The dialog is offered 图表统计 as its starting text.
    EXPECT_EQ(asked.text, u"图表统计");
    EXPECT_EQ(m_window->pieChart()->chart()->title(), u"本单位人员构成");
    EXPECT_EQ(m_window->barChart()->chart()->title(), u"本单位人员构成");
    EXPECT_EQ(drive::control<QLabel>(m_window.get(), u"标题标签"_s)->text(), u"本单位人员构成");

    // A cancelled input leaves the title, both charts and the label as they were.
    m_dialogs.setNextInput(std::nullopt);   // cancelled: nothing changes
    drive::click(m_window.get(), u"修改标题按钮"_s);
    EXPECT_EQ(m_window->title(), u"本单位人员构成");

    // The title colour goes to both charts and the label; the bar colour to every bar, also of
    // the next attribute.
    m_dialogs.setNextColour(QColor(0, 0, 160));
    drive::click(m_window.get(), u"颜色选择器1"_s);
    EXPECT_EQ(m_window->pieChart()->chart()->titleBrush().color(), QColor(0, 0, 160));
    EXPECT_EQ(m_window->barChart()->chart()->titleBrush().color(), QColor(0, 0, 160));
    EXPECT_EQ(drive::control<QLabel>(m_window.get(), u"标题标签"_s)->palette().color(QPalette::WindowText),
              QColor(0, 0, 160));
    m_dialogs.setNextColour(QColor(0, 128, 0));
    // The bar colour set here must survive a change of attribute, and the title colour must
    // survive it too, which is checked after choosing 民族.
    drive::click(m_window.get(), u"颜色选择器2"_s);
    EXPECT_EQ(m_window->barChart()->bars()->color(), QColor(0, 128, 0));
    choose(u"民族"_s);
    EXPECT_EQ(m_window->barChart()->bars()->color(), QColor(0, 128, 0));
    EXPECT_EQ(m_window->pieChart()->chart()->titleBrush().color(), QColor(0, 0, 160));
}

TEST_F(ChartStatistics, SavedPictureIsReadBackInTheFormatOfItsExtension)
{
    employee(u"E1"_s);
    setValue(u"E1"_s, u"性别"_s, u"'男'"_s);
    employee(u"E2"_s);
    setValue(u"E2"_s, u"性别"_s, u"'女'"_s);
    open();
    QTemporaryDir dir;
    // Each case gives the name chosen in the file dialog, the name expected on disk, the format
    // detected from the file's bytes, and the page shown while saving.
    const struct {
        const char* chosen;
        const char* written;
        const char* format;
        int page;
    } cases[] = {
        {"饼图.bmp", "饼图.bmp", "bmp", queries::ChartStatisticsDialog::PiePage},
        {"柱状图.JPG", "柱状图.JPG", "jpeg", queries::ChartStatisticsDialog::BarPage},
        {"表.gif", "表.gif", "gif", queries::ChartStatisticsDialog::TablePage},
        // Without an extension the file dialog gives the filter's first, .bmp; another
        // extension is kept and the picture's added.
        {"无扩展名", "无扩展名.bmp", "bmp", queries::ChartStatisticsDialog::PiePage},
        {"图.png", "图.png.jpg", "jpeg", queries::ChartStatisticsDialog::BarPage},
    };
    // Each save shows its page first. The picture read back must match both the page's picture and
    // the pie chart's size, so every page is saved at one size.
    for (const auto& c : cases) {
        m_window->pages()->setCurrentIndex(c.page);
        drive::settle();
        const QImage shown = m_window->pagePicture();
        m_dialogs.setNextFileName(dir.filePath(QString::fromUtf8(c.chosen)));
        drive::click(m_window.get(), u"保存按钮"_s);
        const QString written = dir.filePath(QString::fromUtf8(c.written));
        // What the bytes are, whatever the name says.
        EXPECT_EQ(QImageReader::imageFormat(written), QByteArray(c.format)) << c.chosen;
        QImageReader reader(written);
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << c.chosen << ": " << reader.errorString().toStdString();
        EXPECT_EQ(read.size(), shown.size()) << c.chosen;
        EXPECT_EQ(read.size(), m_window->pieChart()->size()) << c.chosen;
    }
    // Only the first request is checked, for its kind and the filter string offered.
    const ui::Dialogs::Request& asked = m_dialogs.requests().front();
    EXPECT_EQ(asked.kind, ui::Dialogs::Kind::SaveFile);
    EXPECT_EQ(asked.filter, u"图片文件|*.bmp;*.jpg;*.gif");
    // None of the five saves showed a message.
    EXPECT_TRUE(m_messages.shown().isEmpty());

    // A folder that does not exist: the failure is told, not hidden.
    m_dialogs.setNextFileName(dir.filePath(u"无此目录/图.bmp"_s));
    drive::click(m_window.get(), u"保存按钮"_s);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"保存图片失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok}));
}

TEST_F(ChartStatistics, GifKeepsEveryPixelOfAPictureWithAFewHundredColours)
{
    // Noise in 256 colours makes the code table fill and start again many times.
    QImage picture(301, 257, QImage::Format_RGB32);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours << qRgb(i, (i * 7) % 256, 255 - i);
    // A fixed seed of 7 makes the noise the same on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colours[(y < 100 ? (x / 40) : random.bounded(256))]);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"噪声.gif"_s);
    ASSERT_TRUE(queries::writePicture(picture, path));
    EXPECT_EQ(QImageReader::imageFormat(path), "gif");
    QImageReader reader(path);
    // The read image is converted to RGB32 so that it compares pixel for pixel with the original.
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read, picture);
}

TEST_F(ChartStatistics, GifOfAPictureWithThousandsOfColoursKeepsItsColoursClose)
{
    // A flat red band beside a gradient of 64000 colours: giflib's median cut picks 256 for them.
    // A flat colour comes back within giflib's 5 bits a primary; the gradient near on average (its
    // worst pixels are some 60 levels off). A wrong index, row or channel would be far off.
    QImage picture(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < 40 ? qRgb(220, 20, 30) : qRgb(x * 255 / 319, y * 255 / 199, 128));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"渐变.gif"_s);
    ASSERT_TRUE(queries::writePicture(picture, path));
    QImageReader reader(path);
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(read.size(), picture.size());
    int worstFlat = 0;
    qint64 gradientOff = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = read.pixel(x, y);
            // A pixel's error is the largest of its three channel differences.
            const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            if (x < 40)
                worstFlat = std::max(worstFlat, off);
            else
                gradientOff += off;
        }
    // Every pixel of the flat red band may be off by at most 8 in any channel.
    EXPECT_LE(worstFlat, 8);
    // The gradient is judged on average: 280 columns by 200 rows, or 56000 pixels, must average no
    // more than 20.
    EXPECT_LE(double(gradientOff) / (280.0 * 200.0), 20.0);
}

// How much of a rendered page is of a strong red: the red slice or bars.
int redPixels(const QImage& page)
{
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strong red means red above 200 with green and blue both below 60, so anti-aliased
            // edges and pale tints are not counted.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    return red;
}

TEST_F(ChartStatistics, PrintsThePictureInItsTemplateAndTellsWhenTheTemplateCannotBeRead)
{
    // E0 is 男, and E1 and E2 are 女.
    for (int i = 0; i < 3; ++i) {
        employee(u"E%1"_s.arg(i));
        setValue(u"E%1"_s.arg(i), u"性别"_s, i == 0 ? u"'男'"_s : u"'女'"_s);
    }
    open();
    drive::settle();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"图形统计.pdf"_s);
    QString title;
    // Prints the current page to a PDF and captures the print job's title.
    ASSERT_TRUE(testsupport::printToPdf([&] { drive::click(m_window.get(), u"打印按钮"_s); }, pdf, &title));
    EXPECT_EQ(title, u"图形统计");
    const QStringList pages = pdfprobe::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfprobe::lines(pages.front()).contains(u"图形统计"_s)) << pages.front().toStdString();
    // The pie's first slice (女, two of three) is red, and so is it on paper.
    EXPECT_GT(redPixels(pdfprobe::render(pdf, 0, 50)), 2000);

    // An own template in the program's GRD folder that is no template.
    QDir(home().root()).mkpath(u"GRD"_s);
    // A file at this path must be used in place of the built-in template. Since it holds no valid
    // template, printing fails.
    QFile own(QDir(home().root()).filePath(u"GRD/图形统计.grd"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("not a template");
    own.close();
    const QStringList none = testsupport::printedPages([&] { drive::click(m_window.get(), u"打印按钮"_s); });
    // Nothing is printed, and the failure is reported with an error box.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"载入图形统计打印模板失败。"_s, u"失败"_s, Messages::Icon::Error,
                                                Messages::Buttons::Ok}));
}

}  // namespace
