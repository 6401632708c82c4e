// "会议记录" and "会议记录查询" driven offscreen: numbering, saving with quotes in every box, the
// modes and their buttons, failed saves and deletions, the month list and the search conditions,
// and the minutes written by 打印.

#include "MeetingFixture.h"
#include "ListHost.h"
#include "WindowDriver.h"

#include "data/AppSession.h"
#include "office/MeetingRecordsDialog.h"
#include "office/MeetingSearchDialog.h"
#include "office/OfficeCommands.h"
#include "ui/Grid.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using officedesk::MeetingRecordsDialog;
using ui::Messages;

namespace {

using Mode = MeetingRecordsDialog::Mode;

// The twelve boxes in the order of the stored columns 编号 through 内容. The first test types
// values[k] into kBoxes[k + 1], which skips 编号框 because it is read-only while adding.
// expectBrowsing checks every one of them.
const QStringList kBoxes = {u"编号框"_s, u"时间框"_s, u"地点框"_s, u"参会人框"_s, u"缺会人框"_s, u"主持人框"_s,
                            u"记录人框"_s, u"抄送框"_s, u"报送框"_s, u"议题框"_s, u"签署框"_s, u"会议内容框"_s};

// Builds the expected Messages::Box so it can be compared with what ScriptedMessages recorded.
// Buttons defaults to Ok, so only confirmations need to pass YesNo.
Messages::Box box(const QString& text, const QString& title, Messages::Icon icon,
                  Messages::Buttons buttons = Messages::Buttons::Ok)
{
    return {text, title, icon, buttons};
}

class MeetingRecords : public officetest::MeetingFixture {
protected:
    // The dialog is destroyed before the fixture's TearDown. That TearDown then clears the minutes
    // opener and the program directory, so the window never outlives the state it was built over.
    void TearDown() override
    {
        window.reset();
        MeetingFixture::TearDown();
    }

    // Each call builds a fresh dialog and replaces any earlier one. drive::settle runs before the
    // tests read the list filled on opening.
    void open()
    {
        window = std::make_unique<MeetingRecordsDialog>();
        window->show();
        drive::settle();
    }
    // Buttons are found by their label plus 按钮. For example, click(u"保存") clicks the control named
    // 保存按钮.
    void click(const QString& button) { drive::click(window.get(), button + u"按钮"_s); }
    QWidget* boxNamed(const QString& name) { return drive::control<QWidget>(window.get(), name); }
    // A box is either a QLineEdit or a QPlainTextEdit. Any box that is not a line edit is taken as
    // a QPlainTextEdit.
    QString text(const QString& name)
    {
        QWidget* w = boxNamed(name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    bool readOnly(const QString& name)
    {
        QWidget* w = boxNamed(name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->isReadOnly();
        return static_cast<QPlainTextEdit*>(w)->isReadOnly();
    }
    // Types as the user does: replaces what the box holds; a line break in a text box is Enter.
    void type(const QString& name, const QString& value)
    {
        QWidget* w = boxNamed(name);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            drive::typeText(line, value);
            return;
        }
        // Text boxes are typed key by key. '\n' becomes Return, ASCII characters become key
        // clicks, and every other character is committed through a QInputMethodEvent, because
        // QTest::keyClick takes only a char.
        auto* edit = static_cast<QPlainTextEdit*>(w);
        edit->setFocus();
        // Select all and Delete empty the box first, so the typed value replaces the old text
        // instead of being appended to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : value) {
            if (c == u'\n') {
                QTest::keyClick(edit, Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClick(edit, char(c.unicode()));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(edit, &commit);
            }
        }
        // A box that drops or alters a character fails here, at typing time, rather than later at
        // saving.
        EXPECT_EQ(edit->toPlainText(), value);
    }
    QStringList listed()
    {
        QStringList rows;
        // Row 0 is the header, so data rows start at 1. Each row becomes "number|date|subject",
        // for example "00000001|2026年12月9日|关于'年会\"的安排".
        ui::Grid& grid = window->list();
        for (int row = 1; row < grid.rowCount(); ++row)
            rows << grid.text(row, 0) + u'|' + grid.text(row, 1) + u'|' + grid.text(row, 2);
        return rows;
    }
    void choose(int row)
    {
        ui::Grid& grid = window->list();
        // Setting the current cell alone is not taken as the click. cellClicked is emitted here as
        // a click on the first column would emit it, and the dialog responds by filling its boxes.
        grid.setCurrentCell(row, 0);
        Q_EMIT grid.cellClicked(row, 0);
    }
    // Which of 新增 修改 保存 取消 删除 查找 are enabled, as 1 and 0.
    QString buttons()
    {
        QString states;
        // The order is 新增 修改 保存 取消 删除 查找. For example, "001100" means that only 保存 and 取消 are
        // enabled.
        for (const QString& name : {u"新增"_s, u"修改"_s, u"保存"_s, u"取消"_s, u"删除"_s, u"查找"_s})
            states += drive::control<QPushButton>(window.get(), name + u"按钮"_s)->isEnabled() ? u'1' : u'0';
        return states;
    }
    void expectBrowsing()
    {
        // Browse mode means that every box is read-only and the list is enabled again.
        EXPECT_EQ(window->mode(), Mode::Browse);
        for (const QString& name : kBoxes)
            EXPECT_TRUE(readOnly(name)) << name.toStdString();
        EXPECT_TRUE(window->list().isEnabled());
    }
    QStringList stored(const QString& number)
    {
        // Returns one string per matching row, with its twelve columns joined by '|', which is the
        // form the first test builds its expected value in.
        return rows(u"select 编号,时间,地点,参会人,缺会人,主持人,记录人,抄送,报送,议题,签署,内容 from 会议记录 where 编号="_s
                    + data::sqlQuote(number));
    }

    std::unique_ptr<MeetingRecordsDialog> window;
};

TEST_F(MeetingRecords, NewMeetingsAreNumberedInOrderAndEveryBoxIsStoredWithItsQuotes)
{
    open();
    EXPECT_TRUE(listed().isEmpty());
    // "100011": with no meeting chosen, only 新增, 删除 and 查找 are enabled.
    EXPECT_EQ(buttons(), u"100011");   // nothing chosen: nothing to change
    click(u"新增"_s);
    EXPECT_EQ(window->mode(), Mode::Add);
    // On an empty table the first number is 1, padded to eight digits.
    EXPECT_EQ(text(u"编号框"_s), u"00000001");
    // While adding, only 保存 and 取消 are enabled, and the list is locked so the user cannot choose
    // another meeting mid-edit.
    EXPECT_EQ(buttons(), u"001100");
    EXPECT_FALSE(window->list().isEnabled());
    EXPECT_TRUE(readOnly(u"编号框"_s));

    // The values for boxes 时间 through 内容. Each one holds a single or a double quote, so the save
    // must store them literally. The date is typed as 2026-12-9 but stored and shown as
    // 2026年12月9日, which is why the expected list replaces element 0.
    const QStringList values = {u"2026-12-9"_s,         u"三楼'会议室\""_s, u"张三'\n李四\""_s, u"王'五"_s,
                                u"O'Brien"_s,           u"李\"四"_s,       u"办'公室"_s,         u"总'经理"_s,
                                u"关于'年会\"的安排"_s, u"张'三"_s,        u"第一条 'a'\n第二条 \"b\"\n"_s};
    for (qsizetype k = 0; k < values.size(); ++k)
        type(kBoxes[k + 1], values[k]);
    click(u"保存"_s);

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last(), box(u"添加会议记录成功。"_s, u"成功"_s, Messages::Icon::Information));
    QStringList expected = values;
    expected.replace(0, u"2026年12月9日"_s);
    EXPECT_EQ(stored(u"00000001"_s), QStringList{u"00000001|"_s + expected.join(u'|')});
    EXPECT_EQ(listed(), QStringList{u"00000001|2026年12月9日|关于'年会\"的安排"_s});
    expectBrowsing();
    EXPECT_EQ(text(u"议题框"_s), u"关于'年会\"的安排");
    // "110011": the saved meeting stays chosen, so 修改 is now enabled as well.
    EXPECT_EQ(buttons(), u"110011");

    // The next number follows the highest one, whoever stored it.
    storeMeeting(u"00000041"_s, QDate(2026, 1, 5), u"旧会"_s);
    click(u"新增"_s);
    // The highest stored number is 00000041, so the new number is 41 + 1 = 42, padded to 00000042.
    // The 新增 click also empties the other boxes.
    EXPECT_EQ(text(u"编号框"_s), u"00000042");
    EXPECT_EQ(text(u"地点框"_s), QString());
    click(u"取消"_s);
    expectBrowsing();
    EXPECT_EQ(text(u"编号框"_s), u"00000001");   // the meeting chosen before, as stored
    // The count of 2 shows that cancelling the add stored nothing.
    EXPECT_EQ(rows(u"select count(*) from 会议记录"_s), QStringList{u"2"_s});
}

TEST_F(MeetingRecords, AChangeIsStoredOrCancelledAndTheListFollows)
{
    storeMeeting(u"00000001"_s, QDate(2026, 12, 1), u"年终总结"_s, u"张三"_s);
    storeMeeting(u"00000002"_s, QDate(2026, 12, 2), u"人事调整"_s, u"李四"_s);
    open();
    // Row 2 is the second data row, meeting 00000002, because row 0 is the header.
    choose(2);
    EXPECT_EQ(text(u"编号框"_s), u"00000002");
    // The date is shown in the stored 年月日 form, not as the ISO date passed to storeMeeting.
    EXPECT_EQ(text(u"时间框"_s), u"2026年12月2日");
    EXPECT_EQ(text(u"主持人框"_s), u"李四");

    click(u"修改"_s);
    EXPECT_EQ(window->mode(), Mode::Change);
    EXPECT_EQ(buttons(), u"001100");
    EXPECT_FALSE(window->list().isEnabled());
    type(u"议题框"_s, u"人事'调整\"二"_s);
    type(u"时间框"_s, u"2026-12-20"_s);
    type(u"会议内容框"_s, u"O'Brien 发言\n通过"_s);
    click(u"保存"_s);
    EXPECT_EQ(messages.last(), box(u"修改会议记录成功。"_s, u"成功"_s, Messages::Icon::Information));
    expectBrowsing();
    EXPECT_EQ(listed(), (QStringList{u"00000001|2026年12月1日|年终总结"_s, u"00000002|2026年12月20日|人事'调整\"二"_s}));
    EXPECT_EQ(rows(u"select 时间,议题,内容,主持人 from 会议记录 where 编号='00000002'"_s),
              QStringList{u"2026年12月20日|人事'调整\"二|O'Brien 发言\n通过|李四"_s});

    // A second change that is cancelled. The boxes return to the stored values, and the database
    // keeps the first change.
    click(u"修改"_s);
    type(u"议题框"_s, u"不要了"_s);
    click(u"取消"_s);
    expectBrowsing();
    EXPECT_EQ(text(u"议题框"_s), u"人事'调整\"二");
    EXPECT_EQ(buttons(), u"110011");
    EXPECT_EQ(scalar(u"select 议题 from 会议记录 where 编号='00000002'"_s), u"人事'调整\"二");
}

TEST_F(MeetingRecords, AFailedSaveIsReportedAndTheWindowBrowsesWithTheTypedValues)
{
    // change selects 修改 instead of 新增. breakIt runs after the new subject is typed and just before
    // 保存, so each failure hits the save itself.
    struct Case {
        const char* what;
        bool change;
        std::function<void()> breakIt;
        QString message;
    };
    const Case cases[] = {
        {"insert refused", false, [this] { refuse("INSERT", "会议记录", "1"); }, u"添加会议记录失败,请检查。"_s},
        {"not a date", false, [this] { type(u"时间框"_s, u"下周一"_s); }, u"添加会议记录失败,请检查。"_s},
        {"update refused", true, [this] { refuse("UPDATE", "会议记录", "1"); }, u"修改会议记录失败,请检查。"_s},
        // Deleted meanwhile: the change finds no meeting and stores nothing.
        {"meeting gone", true, [this] { exec(u"delete from 会议记录"_s); }, u"修改会议记录失败,请检查。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from one stored meeting and a fresh window, so a case cannot leave
        // rows behind for the next one.
        exec(u"delete from 会议记录"_s);
        storeMeeting(u"00000001"_s, QDate(2026, 12, 1), u"年终总结"_s);
        open();
        choose(1);
        click(c.change ? u"修改"_s : u"新增"_s);
        type(u"议题框"_s, u"新议题"_s);
        c.breakIt();
        // Messages are cleared here so that the single-message assertion counts only the save's
        // own report.
        messages.clear();
        click(u"保存"_s);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last(), box(c.message, u"失败"_s, Messages::Icon::Error));
        expectBrowsing();
        // After a failure the window is back in Browse mode but still holds the typed subject. The
        // list and the table are unchanged.
        EXPECT_EQ(text(u"议题框"_s), u"新议题");
        EXPECT_EQ(listed().size(), 1);
        EXPECT_EQ(rows(u"select count(*) from 会议记录 where 议题='新议题'"_s), QStringList{u"0"_s});
        // Clears any refusal that breakIt set, so the next case writes normally. The date and
        // deletion cases set none.
        stopRefusing();
    }
}

TEST_F(MeetingRecords, DeletingAsksForTheChosenMeetingAndReportsARefusal)
{
    storeMeeting(u"00000001"_s, QDate(2026, 12, 1), u"年终总结"_s);
    storeMeeting(u"00000002"_s, QDate(2026, 12, 2), u"人事调整"_s);
    open();
    // No meeting has been chosen yet, so 删除 only asks the user to choose one.
    click(u"删除"_s);
    EXPECT_EQ(messages.last(), box(u"请选中要删除的会议记录。"_s, u"温馨提示"_s, Messages::Icon::Information));

    choose(1);
    const auto confirm = box(u"确认真的删除【00000001】记录吗？"_s, u"重要提示"_s, Messages::Icon::Question,
                             Messages::Buttons::YesNo);
    // Answering No leaves both meetings listed.
    messages.setNextAnswer(Messages::Answer::No);
    click(u"删除"_s);
    EXPECT_EQ(messages.last(), confirm);
    EXPECT_EQ(listed().size(), 2);

    // With DELETE refused, a Yes answer produces the failure box, and both meetings stay listed.
    refuse("DELETE", "会议记录", "1");
    messages.setNextAnswer(Messages::Answer::Yes);
    click(u"删除"_s);
    EXPECT_EQ(messages.last(), box(u"删除【00000001】会议记录失败。"_s, u"失败"_s, Messages::Icon::Error));
    EXPECT_EQ(listed().size(), 2);
    stopRefusing();

    messages.clear();
    messages.setNextAnswer(Messages::Answer::Yes);
    click(u"删除"_s);
    // A successful deletion shows only the confirmation, with no success box afterwards.
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{confirm});
    EXPECT_EQ(listed(), QStringList{u"00000002|2026年12月2日|人事调整"_s});
    EXPECT_EQ(rows(u"select 编号 from 会议记录"_s), QStringList{u"00000002"_s});
    for (const QString& name : kBoxes)
        EXPECT_TRUE(text(name).isEmpty()) << name.toStdString();
    // "100010": after a deletion every box is empty and only 新增 and 删除 are enabled; 查找 is
    // disabled.
    EXPECT_EQ(buttons(), u"100010");
}

TEST_F(MeetingRecords, TheMonthIsListedOnOpeningAndTheSearchFindsByDaysSubjectAndChair)
{
    storeMeeting(u"00000001"_s, QDate(2026, 11, 20), u"人事'会议"_s, u"张三"_s);
    storeMeeting(u"00000002"_s, QDate(2026, 12, 1), u"年终总结"_s, u"张三丰"_s);
    storeMeeting(u"00000003"_s, QDate(2026, 12, 31), u"人事调整"_s, u"李四"_s);
    storeMeeting(u"00000004"_s, QDate(2027, 1, 1), u"新年"_s, u"张三"_s);
    open();
    // Today is 2026-12-14, so the opening list covers all of December 2026. That includes 12-31
    // but excludes 11-20 and 2027-01-01.
    EXPECT_EQ(listed(), (QStringList{u"00000002|2026年12月1日|年终总结"_s, u"00000003|2026年12月31日|人事调整"_s}));
    // A meeting is chosen first, so that the check that a search empties 编号框 actually proves
    // something.
    choose(1);

    struct Case {
        QDate from;
        QDate to;
        QString subject;
        QString chair;
        QStringList numbers;
    };
    // Subject and chair match as contained text, so 张三 also finds 张三丰. The subject 人事' matches
    // only 人事'会议. The text with quotes and "or" is taken literally as subject text, so it finds
    // nothing.
    const Case cases[] = {
        {{2026, 11, 1}, {2026, 11, 30}, {}, {}, {u"00000001"_s}},
        {{2026, 11, 1}, {2026, 12, 31}, u"人事"_s, {}, {u"00000001"_s, u"00000003"_s}},
        {{2026, 11, 1}, {2027, 1, 1}, {}, u"张三"_s, {u"00000001"_s, u"00000002"_s, u"00000004"_s}},
        {{2026, 11, 1}, {2026, 12, 31}, u"人事'"_s, {}, {u"00000001"_s}},
        {{2026, 12, 1}, {2026, 12, 31}, u"人事"_s, u"李"_s, {u"00000003"_s}},
        {{2026, 12, 1}, {2026, 12, 31}, u"' or '1'='1"_s, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString() + " " + c.chair.toStdString());
        // The handler stands in for the search dialog's run. It checks that every search opens on
        // the current month, 12-01 to 12-31, whatever range the previous search used.
        modal.onDialog([&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"会议记录查询");
            auto* from = drive::control<QDateEdit>(dialog, u"起始时间框"_s);
            auto* to = drive::control<QDateEdit>(dialog, u"终止时间框"_s);
            EXPECT_EQ(from->date(), QDate(2026, 12, 1));
            EXPECT_EQ(to->date(), QDate(2026, 12, 31));
            from->setDate(c.from);
            to->setDate(c.to);
            if (!c.subject.isEmpty())
                drive::typeInto(dialog, u"议题框"_s, c.subject);
            if (!c.chair.isEmpty())
                drive::typeInto(dialog, u"主持人框"_s, c.chair);
            drive::click(dialog, u"确定按钮"_s);
            return dialog->result();
        });
        click(u"查找"_s);
        QStringList numbers;
        for (const QString& row : listed())
            numbers << row.section(u'|', 0, 0);
        EXPECT_EQ(numbers, c.numbers);
        expectBrowsing();
        // After a search no meeting is chosen: the boxes are empty and the buttons are back to
        // "100011".
        EXPECT_EQ(text(u"编号框"_s), QString());
        EXPECT_EQ(buttons(), u"100011");
    }

    // 取消 leaves the list as it was.
    modal.onDialog([](QDialog* dialog) {
        drive::click(dialog, u"取消按钮"_s);
        return dialog->result();
    });
    // The list is captured before the search, so cancelling can be shown to leave it untouched.
    const QStringList before = listed();
    click(u"查找"_s);
    EXPECT_EQ(listed(), before);
}

TEST_F(MeetingRecords, PrintingWritesTheShownMeetingsMinutesUnderTheSessionsUnitAndOpensThem)
{
    // The session's unit name goes into both the file name and the heading of the minutes.
    data::appSession().unitName = u"朔岚科技"_s;
    // The '/' in the subject becomes '_' in the file name, while the document's subject line keeps
    // '/'.
    storeMeeting(u"00000001"_s, QDate(2026, 12, 1), u"年终/总结"_s, u"张三"_s);
    open();
    QDir word(home().path(u"WORD"_s));

    // Nothing shown: nothing written, nothing opened, nothing said.
    click(u"打印"_s);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
    // Before any meeting is chosen, the WORD directory is either absent or empty.
    EXPECT_FALSE(word.exists() && !word.isEmpty());

    choose(1);
    click(u"打印"_s);
    const QString path = word.filePath(u"朔岚科技会议纪要(年终_总结).docx"_s);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(messages.shown().isEmpty());
    // The document is read only when python-docx is available. Paragraph 0 is the bracketed
    // heading and paragraph 7 is the subject line.
    if (officetest::hasPythonDocx()) {
        const QJsonArray paragraphs = officetest::readDocx(path)[u"paragraphs"_s].toArray();
        ASSERT_FALSE(paragraphs.isEmpty());
        EXPECT_EQ(paragraphs[0][u"text"_s].toString(), u"【朔岚科技会议纪要】");
        EXPECT_EQ(paragraphs[7][u"text"_s].toString(), u"议题：年终/总结");
    }

    // No program for documents: the user is told; the minutes are written all the same.
    openerFinds = false;
    // The file is removed first, so that its existence afterwards proves it was written again
    // despite the opener failing.
    QFile::remove(path);
    click(u"打印"_s);
    EXPECT_EQ(messages.last(), box(u"操作系统中没有装WORD程序，该功能不能正常使用。"_s, u"温馨提示"_s,
                                   Messages::Icon::Information));
    EXPECT_TRUE(QFile::exists(path));

    // A document that cannot be written is reported as such, and nothing is opened.
    opened.clear();
    messages.clear();
    // The WORD directory is replaced by a plain file of the same path, so the minutes cannot be
    // written under it.
    ASSERT_TRUE(word.removeRecursively());
    QFile blocker(word.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click(u"打印"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{box(u"保存会议纪要文档失败,请检查。"_s, u"失败"_s,
                                                          Messages::Icon::Error)});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MeetingRecords, TheMenuCommandOpensTheWindowModally)
{
    testsupport::ListHost host;
    officedesk::installCommands(host);
    // The modal handler rejects the dialog at once. It only checks that the command built a
    // MeetingRecordsDialog.
    modal.onDialog([](QDialog* dialog) {
        EXPECT_NE(qobject_cast<MeetingRecordsDialog*>(dialog), nullptr);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(host.run(u"会议记录"_s));
    // modal.opened records the title of each dialog that was run modally.
    EXPECT_EQ(modal.opened(), QStringList{u"会议记录"_s});
}

}  // namespace
