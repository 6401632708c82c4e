// "备忘录" driven offscreen on a real database, with the clock fixed on 2026-05-20: the date ranges
// listed, and adding, changing and deleting memos whose every text holds quotes.

#include "OfficeBoxes.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/Clock.h"
#include "office/MemosDialog.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <memory>

using namespace Qt::StringLiterals;
using namespace officedesk;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

using officetest::failure;
using officetest::info;

class MemosWindow : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // With today fixed at 2026-05-20, the month to date is 05-01 through 05-20.
        data::setToday(QDate(2026, 5, 20));
    }
    void TearDown() override
    {
        // The dialog goes before the program directory it reads.
        window.reset();
        ProgramDirFixture::TearDown();
    }
    void open()
    {
        window = std::make_unique<MemosDialog>();
        window->show();
        drive::settle();
    }
    void memo(const QString& date, const QString& title)
    {
        // The date and title are spliced into the statement as they are, so callers must pass text
        // with no single quote. The type is always 计划, the memo is not done, and its content is
        // empty.
        exec(u"insert into 备忘录(类型,日期,标题,是否执行,内容) values('计划','"_s + date + u"','"_s + title
             + u"',false,'')"_s);
    }
    ui::Grid& grid() { return window->grid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    bool enabled(const QString& button) { return drive::control<QPushButton>(window.get(), button)->isEnabled(); }
    // Which of 添加, 修改, 删除, 取消 are enabled, as "1000".
    QString buttons()
    {
        QString states;
        // For example, "0111" means 修改, 删除 and 取消 are enabled.
        for (const QString& b : {u"添加按钮"_s, u"修改按钮"_s, u"删除按钮"_s, u"取消按钮"_s})
            states += enabled(b) ? u'1' : u'0';
        return states;
    }
    QDateEdit* dateBox(const QString& name) { return drive::control<QDateEdit>(window.get(), name); }
    QPlainTextEdit* content() { return drive::control<QPlainTextEdit>(window.get(), u"详细内容编辑框"_s); }
    QCheckBox* done() { return drive::control<QCheckBox>(window.get(), u"已执行复选框"_s); }
    QString title() { return drive::boxText(window.get(), u"备忘标题编辑框"_s); }
    // Clicks a list row on its title.
    void clickRow(int row)
    {
        QTableView* view = grid().view();
        // The title column is clicked because columns 0 and 4 have zero width. visualRect is
        // invalid for a cell that is not shown, which the assertion reports. A real mouse click
        // lets the view's own click handling run.
        const QRect cell = view->visualRect(view->model()->index(row, 3));
        ASSERT_TRUE(cell.isValid()) << "row " << row << " is not shown";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The titles listed.
    QStringList titles()
    {
        QStringList out;
        // Row 0 is the header, and column 3 holds the title.
        for (int row = 1; row < grid().rowCount(); ++row)
            out << grid().text(row, 3);
        return out;
    }
    // The list as "类型|日期|标题|内容|done".
    QStringList listed()
    {
        QStringList out;
        // Columns 1 to 4 are read even though column 4 has zero width. The checkbox in column 5
        // becomes done or open.
        for (int row = 1; row < grid().rowCount(); ++row)
            out << QStringList{grid().text(row, 1), grid().text(row, 2), grid().text(row, 3), grid().text(row, 4),
                               grid().isChecked(row, 5) ? u"done"_s : u"open"_s}
                       .join(u'|');
        return out;
    }
    // Ordered by ID, so rows come in insertion order. 是否执行 reads back as 真 or 假.
    QStringList stored() { return rows(u"select 类型,日期,标题,是否执行,内容 from 备忘录 order by ID"_s); }
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }

    // Fills the edit panel.
    void enter(const QString& type, const QDate& date, const QString& text, bool isDone, const QString& details)
    {
        // Every panel control is set. The details are set directly rather than typed, so quotes
        // and line breaks arrive unchanged.
        drive::choose(window.get(), u"备忘类型组合框"_s, type);
        dateBox(u"备忘日期框"_s)->setDate(date);
        drive::typeInto(window.get(), u"备忘标题编辑框"_s, text);
        done()->setChecked(isDone);
        content()->setPlainText(details);
    }

    ScriptedMessages messages;
    std::unique_ptr<MemosDialog> window;
};

TEST_F(MemosWindow, ListsTheMonthToDateOrTheChosenRangeInItsPlace)
{
    memo(u"2026-03-15"_s, u"三月"_s);
    memo(u"2026-04-30"_s, u"上月末"_s);
    memo(u"2026-05-01"_s, u"月初"_s);
    memo(u"2026-05-20"_s, u"今天"_s);
    memo(u"2026-05-21"_s, u"明天"_s);
    memo(u"2026-06-02"_s, u"下月"_s);
    open();
    EXPECT_EQ(window->windowTitle(), u"备忘录");
    EXPECT_EQ(grid().text(0, 1), u"备忘录类型");
    EXPECT_EQ(grid().columnWidth(0), 0);
    EXPECT_EQ(grid().columnWidth(4), 0);
    EXPECT_EQ(dateBox(u"起始日期框"_s)->date(), QDate(2026, 5, 1));
    EXPECT_EQ(dateBox(u"终止日期框"_s)->date(), QDate(2026, 5, 20));
    // 明天 (05-21) is in the same month but after today, so it is not listed.
    const QStringList monthToDate{u"月初"_s, u"今天"_s};
    EXPECT_EQ(titles(), monthToDate);

    // A chosen range stands for itself, also outside the current month.
    const struct {
        QDate from, to;
        QStringList titles;
    } ranges[] = {
        {{2026, 3, 1}, {2026, 4, 30}, {u"三月"_s, u"上月末"_s}},
        {{2026, 5, 21}, {2026, 6, 30}, {u"明天"_s, u"下月"_s}},
        {{2026, 4, 30}, {2026, 5, 1}, {u"上月末"_s, u"月初"_s}},
        {{2026, 7, 1}, {2026, 7, 31}, {}},
    };
    for (const auto& range : ranges) {
        dateBox(u"起始日期框"_s)->setDate(range.from);
        dateBox(u"终止日期框"_s)->setDate(range.to);
        click(u"查询按钮"_s);
        EXPECT_EQ(titles(), range.titles) << range.from.toString(Qt::ISODate).toStdString();
    }

    // 查询当月 sets the range back to the month to date.
    click(u"查询当月按钮"_s);
    EXPECT_EQ(titles(), monthToDate);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(MemosWindow, AddsChangesAndDeletesMemosWithQuotesInEveryField)
{
    open();
    // "1000": with nothing chosen, only 添加 is enabled.
    EXPECT_EQ(buttons(), u"1000");
    enter(u"O'会议"_s, QDate(2026, 5, 8), u"Tom's \"plan\""_s, true, u"line 1 'a'\nline 2 ''b''"_s);
    click(u"添加按钮"_s);
    EXPECT_EQ(messages.last(), info(u"添加备忘录成功。"_s, u"成功"_s));
    // The date is stored as 2026年5月8日 and the checked box as 真. The doubled quotes in the content
    // are kept as typed.
    EXPECT_EQ(stored(), QStringList{u"O'会议|2026年5月8日|Tom's \"plan\"|真|line 1 'a'\nline 2 ''b''"_s});
    EXPECT_EQ(listed(), QStringList{u"O'会议|2026年5月8日|Tom's \"plan\"|line 1 'a'\nline 2 ''b''|done"_s});
    // The hidden column 0 holds the memo's ID.
    EXPECT_EQ(grid().text(1, 0), scalar(u"select ID from 备忘录"_s));
    // Title, content and the done box are emptied for the next memo; type and date stay.
    EXPECT_TRUE(title().isEmpty());
    EXPECT_TRUE(content()->toPlainText().isEmpty());
    EXPECT_FALSE(done()->isChecked());
    EXPECT_EQ(dateBox(u"备忘日期框"_s)->date(), QDate(2026, 5, 8));
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_TRUE(log().isEmpty()) << "adding is not logged";

    // Choosing the row fills the panel for a change.
    clickRow(1);
    // "0111": once a row is chosen, 添加 is disabled and 修改, 删除 and 取消 are enabled.
    EXPECT_EQ(buttons(), u"0111");
    EXPECT_EQ(title(), u"Tom's \"plan\"");
    EXPECT_EQ(content()->toPlainText(), u"line 1 'a'\nline 2 ''b''");
    EXPECT_EQ(drive::control<QComboBox>(window.get(), u"备忘类型组合框"_s)->currentText(), u"O'会议");
    EXPECT_TRUE(done()->isChecked());
    EXPECT_EQ(dateBox(u"备忘日期框"_s)->date(), QDate(2026, 5, 8));

    enter(u"约会"_s, QDate(2026, 5, 9), u"Ann's"_s, false, u"'"_s);
    messages.clear();
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{info(u"修改备忘录成功。"_s, u"成功"_s)});
    EXPECT_EQ(stored(), QStringList{u"约会|2026年5月9日|Ann's|假|'"_s});
    EXPECT_EQ(listed(), QStringList{u"约会|2026年5月9日|Ann's|'|open"_s});
    ASSERT_EQ(log().size(), 1);
    // The log entry names the title as it was before the change.
    EXPECT_TRUE(log().last().endsWith(u"修改Tom's \"plan\"备忘录成功！")) << log().last().toStdString();
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_TRUE(title().isEmpty());
    // After a change the date box goes back to today, unlike after an add.
    EXPECT_EQ(dateBox(u"备忘日期框"_s)->date(), QDate(2026, 5, 20));

    // Deleting asks first; Cancel keeps the memo.
    clickRow(1);
    messages.clear();
    // A Cancel answer to the question keeps the memo.
    messages.setNextAnswer(Messages::Answer::Cancel);
    click(u"删除按钮"_s);
    const Messages::Box question = officetest::deleteQuestion(u"确认真的删除[Ann's]备忘录吗？"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{question});
    EXPECT_EQ(stored().size(), 1);

    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    // An Ok answer deletes the memo and is followed by a success box, so two boxes are shown.
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{question, info(u"删除备忘录成功。"_s, u"成功"_s)}));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(log().size(), 2);
    EXPECT_TRUE(log().last().endsWith(u"删除Ann's备忘录成功！")) << log().last().toStdString();
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_TRUE(title().isEmpty());
}

TEST_F(MemosWindow, RefusesAMemoWithoutTypeOrTitle)
{
    open();
    const struct {
        QString type, title;
    } cases[] = {{u"计划"_s, {}}, {{}, u"标题"_s}, {{}, {}}};
    for (const auto& c : cases) {
        messages.clear();
        drive::choose(window.get(), u"备忘类型组合框"_s, c.type);
        drive::typeInto(window.get(), u"备忘标题编辑框"_s, c.title);
        click(u"添加按钮"_s);
        // Every case shows the same box and stores nothing.
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{info(u"备忘录类型和标题均不能为空。"_s, u"温馨提示"_s)});
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(MemosWindow, AChangeOrDeletionThatFindsNoMemoFailsAndLogsNothing)
{
    memo(u"2026-05-02"_s, u"旧"_s);
    open();
    // Without a chosen row there is nothing to change or delete.
    EXPECT_EQ(buttons(), u"1000");
    // These calls are made directly, with no chosen row. They do nothing and show no message.
    window->changeMemo();
    window->deleteMemo();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(stored().size(), 1);

    // Another hand deletes the memo while it is chosen.
    clickRow(1);
    exec(u"delete from 备忘录"_s);
    drive::typeInto(window.get(), u"备忘标题编辑框"_s, u"新"_s);
    click(u"修改按钮"_s);
    // The change finds no memo and fails. The list is not reloaded and the row stays chosen, so
    // the buttons stay "0111".
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"修改备忘录失败。"_s)});
    EXPECT_EQ(titles(), QStringList{u"旧"_s});
    EXPECT_EQ(buttons(), u"0111");

    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    // The two boxes are the delete question and then the failure.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last(), failure(u"删除备忘录失败。"_s));
    EXPECT_EQ(titles(), QStringList{u"旧"_s});
    // A failed change or deletion writes no log entry.
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(MemosWindow, AFailedWriteIsReportedAndLeavesTheMemoAsItWas)
{
    memo(u"2026-05-02"_s, u"旧"_s);
    open();
    // With inserts into 备忘录 refused, adding fails and the list keeps only 旧.
    refuse("INSERT", "备忘录", "1");
    enter(u"计划"_s, QDate(2026, 5, 3), u"新"_s, false, {});
    click(u"添加按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"添加备忘录失败。"_s)});
    EXPECT_EQ(titles(), QStringList{u"旧"_s});

    // The log's entry is part of the change: when it cannot be written, the change is undone.
    stopRefusing();
    // Only the log insert is refused this time, so the memo update itself would succeed. It is
    // still undone, and the title remains 旧.
    refuse("INSERT", "程序日志", "1");
    clickRow(1);
    drive::typeInto(window.get(), u"备忘标题编辑框"_s, u"改"_s);
    messages.clear();
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"修改备忘录失败。"_s)});
    EXPECT_EQ(rows(u"select 标题 from 备忘录"_s), QStringList{u"旧"_s});
    EXPECT_EQ(titles(), QStringList{u"旧"_s});
}

}  // namespace
