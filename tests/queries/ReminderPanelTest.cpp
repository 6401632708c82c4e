// "信息栏" on a small staff with the day fixed: the counts it opens with, the lists a double-click
// shows, a count whose statement fails, print and export.

#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ReminderFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/Clock.h"
#include "platform/office/WorkbookReader.h"
#include "queries/ReminderPanel.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QDate>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ReminderPanelTest : public testsupport::ReminderFixture {
protected:
    // A new panel is built on each call, so the day set with data::setToday just before decides
    // its counts; settle lets the shown window handle its pending events.
    void open()
    {
        m_panel = std::make_unique<queries::ReminderPanel>();
        m_panel->show();
        drive::settle();
    }
    // Labels 标签1 to 标签12 hold the twelve counts in order; 标签13 holds the date and is read on its
    // own.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (int n = 1; n <= 12; ++n)
            texts << drive::control<QLabel>(m_panel.get(), u"标签"_s + QString::number(n))->text();
        return texts;
    }
    // Row 0 of the grid holds the headings, as the tests' expected lists show; from lets a caller
    // skip rows.
    QList<QStringList> gridRows(int from = 0) const
    {
        QList<QStringList> rows;
        ui::Grid* grid = m_panel->grid();
        for (int r = from; r < grid->rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << grid->text(r, c);
            rows << texts;
        }
        return rows;
    }
    void doubleClick(int labelNumber)
    {
        QTest::mouseDClick(drive::control<QLabel>(m_panel.get(), u"标签"_s + QString::number(labelNumber)),
                           Qt::LeftButton);
    }

    testsupport::ScriptedMessages m_messages;
    // Replaced by each open, so the second open in a test builds a fresh panel for the new day.
    std::unique_ptr<queries::ReminderPanel> m_panel;
};

TEST_F(ReminderPanelTest, OpensWithTheDaysCountsAndTodaysBirthdays)
{
    // A leap day, so E1's 29 February birthday and the 2024-02-29 contract, probation and memo
    // dates all fall on today.
    data::setToday(QDate(2024, 2, 29));
    open();
    EXPECT_EQ(m_panel->windowTitle(), u"信息栏"_s);
    EXPECT_EQ(drive::control<QLabel>(m_panel.get(), u"标签13"_s)->text(), u"今天是：2024年2月29日"_s);
    // The same twelve counts as RemindersTest gives for this day, shown as label text with 人 or 条.
    EXPECT_EQ(labelTexts(),
              (QStringList{u"本日过生日员工：1人"_s, u"本月过生日员工：2人"_s, u"本日合同到期：1人"_s,
                           u"本月合同到期：2人"_s, u"本日试用到期：1人"_s, u"本月试用到期：2人"_s,
                           u"本日执行备忘录：2条"_s, u"本月执行备忘录：3条"_s, u"在职员工总人数：4人"_s,
                           u"离职员工总人数：2人"_s, u"今年新进人员：2人"_s, u"今年新离职人员：1人"_s}));
    // The panel opens on today's birthdays: only E1, born 1992-02-29, with the date in Chinese
    // form.
    EXPECT_EQ(gridRows(), (QList<QStringList>{{u"姓名"_s, u"编号"_s, u"部门名称"_s, u"出生年月"_s},
                                              {u"闰日生"_s, u"E1"_s, u"办公室"_s, u"1992年2月29日"_s}}));
    EXPECT_EQ(m_panel->listTitle(), u"本日过生日员工"_s);
    // The same day a year on: nobody's birthday, the grid shows its header only.
    data::setToday(QDate(2025, 3, 1));
    open();
    EXPECT_EQ(labelTexts().first(), u"本日过生日员工：0人"_s);
    // One row is the heading row alone, so nobody has a birthday on this day.
    EXPECT_EQ(m_panel->grid()->rowCount(), 1);
}

TEST_F(ReminderPanelTest, ADoubleClickListsTheRowsBehindACountAndMarksItsLabel)
{
    data::setToday(QDate(2024, 2, 29));
    open();
    doubleClick(8);   // 本月执行备忘录
    EXPECT_EQ(m_panel->listTitle(), u"本月执行备忘录"_s);
    // February 2024 holds three memos, done or not: two on the 29th and 招聘 on the 3rd; the 2023
    // and 2025 memos stay out.
    EXPECT_EQ(gridRows(), (QList<QStringList>{{u"类型"_s, u"日期"_s, u"标题"_s, u"是否执行"_s},
                                              {u"会议"_s, u"2024年2月29日"_s, u"校务会"_s, u"是"_s},
                                              {u"约见"_s, u"2024年2月29日"_s, u"家长"_s, u"否"_s},
                                              {u"计划"_s, u"2024年2月3日"_s, u"招聘"_s, u"否"_s}}));
    // Only the double-clicked label turns red; every other label stays black.
    for (int n = 1; n <= 12; ++n) {
        const QColor colour = drive::control<QLabel>(m_panel.get(), u"标签"_s + QString::number(n))
                                  ->palette()
                                  .color(QPalette::WindowText);
        EXPECT_EQ(colour, n == 8 ? QColor(Qt::red) : QColor(Qt::black)) << n;
    }
    // Every employee not in service, with six headings and six fields.
    doubleClick(10);
    EXPECT_EQ(m_panel->listTitle(), u"全部离职员工"_s);
    const auto rows = gridRows();
    // A heading row plus E4 (离职) and E5 (退休), the two employees not in service.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{u"状态"_s, u"姓名"_s, u"编号"_s, u"部门名称"_s, u"参加工作时间"_s, u"入本单位时间"_s}));
    EXPECT_EQ(rows[1], (QStringList{u"离职"_s, u"二月生"_s, u"E4"_s, u"办公室"_s, QString(), u"2025年1月1日"_s}));
    // Double-clicking another label moves the mark, so label 8 is black again.
    EXPECT_EQ(drive::control<QLabel>(m_panel.get(), u"标签8"_s)->palette().color(QPalette::WindowText),
              QColor(Qt::black));
}

TEST_F(ReminderPanelTest, ACountWhoseStatementFailsShowsNoneAndAnEmptyList)
{
    data::setToday(QDate(2024, 2, 29));
    // Without the 备忘录 table both memo statements fail.
    exec(u"drop table 备忘录"_qs);
    open();
    // A failed count shows 0 rather than an error.
    EXPECT_EQ(labelTexts()[6], u"本日执行备忘录：0条"_s);
    EXPECT_EQ(labelTexts()[7], u"本月执行备忘录：0条"_s);
    doubleClick(7);
    EXPECT_EQ(m_panel->grid()->rowCount(), 1);
    // The failure shows no message box.
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ReminderPanelTest, PrintsUnderTheListsTitleAndExportsToSheet1)
{
    data::setToday(QDate(2024, 2, 29));
    open();
    // Label 12 lists this year's departures: only E4's of 2024-03-01, since E5 left in 2025 and X9
    // has no employee.
    doubleClick(12);
    QString title;
    // printedPages runs the click, captures the printed pages and reports the print title through
    // title.
    const QStringList pages = testsupport::printedPages([&] { drive::click(m_panel.get(), u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(title, u"今年离职员工"_s);
    const QString all = pdfprobe::lines(pages[0]).join(u'\n');
    EXPECT_TRUE(all.contains(u"今年离职员工"_s) && all.contains(u"二月生"_s) && all.contains(u"辞职"_s))
        << all.toStdString();

    testsupport::ScriptedDialogs dialogs;
    QStringList opened;
    // The opener is replaced so the export does not open the workbook but records the path; it is
    // reset afterwards so other tests are not affected.
    ui::exporting::setWorkbookOpener([&opened](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/提醒.xlsx"_s);
    // The next file dialog returns this path without user input.
    dialogs.setNextFileName(file);
    drive::click(m_panel.get(), u"导出EXCEL按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(m_messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"Sheet1"_s});
    const auto sheet = reader.rows(u"Sheet1"_s);
    // A heading row and E4's one departure.
    ASSERT_EQ(sheet.size(), 2u);
    QStringList second;
    for (const office::Cell& cell : sheet[1])
        second << cell.toText();
    // The exported row has the same cells as the grid, the dates as text.
    EXPECT_EQ(second.mid(0, 5), (QStringList{u"辞职"_s, u"二月生"_s, u"E4"_s, u"办公室"_s, u"2024年3月1日"_s}));
}

}  // namespace
