// "通讯录" and "通讯录编辑" driven offscreen on a real database: entries with quotes in every field,
// the quick search by name or short code taken literally, the categories, the cases without a
// chosen row, and the list printed to PDF and exported to a workbook, both read back.

#include "PdfProbe.h"
#include "PrintCapture.h"
#include "OfficeBoxes.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "office/AddressBookDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <memory>

using namespace Qt::StringLiterals;
using namespace officedesk;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

using officetest::failure;
using officetest::info;

// The editor's boxes in the order of the list's columns 类别 … 邮政编码 (the combo boxes by name).
const QStringList kBoxes{u"类别组合框"_s,     u"姓名编辑框"_s,     u"性别组合框"_s,     u"工作电话编辑框"_s,
                         u"家庭电话编辑框"_s, u"移动电话编辑框"_s, u"电子信箱编辑框"_s, u"工作单位编辑框"_s,
                         u"家庭住址编辑框"_s, u"邮政编码编辑框"_s};

// The window is destroyed before the base TearDown runs, so it is gone before the fixture's own
// teardown.
class AddressBookWindow : public testsupport::ProgramDirFixture {
protected:
    void TearDown() override
    {
        window.reset();
        ProgramDirFixture::TearDown();
    }
    // settle lets whatever the window queued on showing run first, so the grid is filled before a
    // test reads it.
    void open()
    {
        window = std::make_unique<AddressBookDialog>();
        window->show();
        drive::settle();
    }
    // Each contact is stored as 男 with only the category, name and short code set; quoted keeps
    // quotes in the values.
    void contact(const QString& category, const QString& name, const QString& shortCode)
    {
        exec(u"insert into 通讯录(类别,姓名,性别,简码) values("_s + quoted(category) + u',' + quoted(name)
             + u",'男',"_s + quoted(shortCode) + u')');
    }
    // Doubles every single quote and wraps the text, so O'Neil becomes 'O''Neil'.
    static QString quoted(QString text) { return u'\'' + text.replace(u'\'', u"''"_s) + u'\''; }
    ui::Grid& grid() { return window->grid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    // Column 2 holds the name and row 0 the headers; column 0 holds the entry's ID.
    QStringList names()
    {
        QStringList out;
        for (int row = 1; row < grid().rowCount(); ++row)
            out << grid().text(row, 2);
        return out;
    }
    // The list's rows from 类别 to 邮政编码, joined by '|'.
    QStringList listed()
    {
        QStringList out;
        for (int row = 1; row < grid().rowCount(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 10; ++col)
                cells << grid().text(row, col);
            out << cells.join(u'|');
        }
        return out;
    }
    // Unlike listed, the stored row ends with 简码, which the editor has no box for.
    QStringList stored()
    {
        return rows(u"select 类别,姓名,性别,工作电话,家庭电话,移动电话,电子邮箱,工作单位,家庭地址,邮政编码,简码 "
                    u"from 通讯录 order by ID"_s);
    }
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
    void search(const QString& text)
    {
        drive::typeInto(window.get(), u"首拼或姓名编辑框"_s, text);
        click(u"查询按钮"_s);
    }
    // When the name is missing, the test fails and -1 comes back.
    int rowOf(const QString& name)
    {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().text(row, 2) == name)
                return row;
        ADD_FAILURE() << "no row of " << name.toStdString();
        return -1;
    }
    void choose(const QString& name) { grid().setCurrentCell(rowOf(name), 2); }

    // Types the values into the editor's boxes, in the order of kBoxes.
    static void enter(QDialog* editor, const QStringList& values)
    {
        // Combo boxes are recognised by the 组合框 suffix and chosen rather than typed into; values
        // needs one entry per box.
        for (qsizetype i = 0; i < kBoxes.size(); ++i) {
            if (kBoxes[i].endsWith(u"组合框"))
                drive::choose(editor, kBoxes[i], values[i]);
            else
                drive::typeInto(editor, kBoxes[i], values[i]);
        }
    }
    static QString comboText(QDialog* editor, const QString& name)
    {
        return drive::control<QComboBox>(editor, name)->currentText();
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    std::unique_ptr<AddressBookDialog> window;
};

TEST_F(AddressBookWindow, AddsEntriesWithQuotesAndKeepsTheEditorOpenForTheNext)
{
    open();
    EXPECT_EQ(window->windowTitle(), u"通讯录");
    EXPECT_EQ(grid().text(0, 10), u"邮政编码");
    const QStringList first{u"同事"_s, u"O'Brien"_s, u"女"_s, u"010-'1'"_s, u"02'"_s, u"13'9"_s, u"ob'@x.cn"_s,
                            u"Brien's Ltd"_s, u"King's Rd"_s, u"'100'"_s};
    const QStringList second{u"家人"_s, u"张'三"_s, u"男"_s, {}, {}, {}, {}, {}, {}, {}};
    // The handler runs when the editor opens as a modal dialog, and its return value stands for
    // the dialog's result.
    modal.onDialog([&](QDialog* editor) -> int {
        EXPECT_EQ(editor->windowTitle(), u"通讯录编辑");
        EXPECT_EQ(drive::control<QPushButton>(editor, u"确认按钮"_s)->text(), u"确认(&Y)");
        // A new entry starts as 家人 and 男.
        EXPECT_EQ(comboText(editor, u"类别组合框"_s), u"家人");
        EXPECT_EQ(comboText(editor, u"性别组合框"_s), u"男");
        enter(editor, first);
        drive::click(editor, u"确认按钮"_s);
        // Stored and listed at once; the boxes are emptied for the next entry.
        EXPECT_EQ(grid().rowCount(), 2);
        EXPECT_TRUE(drive::boxText(editor, u"姓名编辑框"_s).isEmpty());
        EXPECT_TRUE(drive::boxText(editor, u"邮政编码编辑框"_s).isEmpty());
        enter(editor, second);
        drive::click(editor, u"确认按钮"_s);
        drive::click(editor, u"取消按钮"_s);
        return editor->result();
    });
    click(u"添加按钮"_s);
    // No handler left waiting means the editor opened exactly once for the add button.
    EXPECT_EQ(modal.pendingHandlers(), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(listed(), (QStringList{first.join(u'|'), second.join(u'|')}));
    // The short code is derived from the name: O'Brien gives O'BRIEN and 张'三 gives Z'S, quotes
    // kept.
    EXPECT_EQ(stored(), (QStringList{first.join(u'|') + u"|O'BRIEN"_s, second.join(u'|') + u"|Z'S"_s}));
    // The new row's column 0 carries the ID the database gave it.
    EXPECT_EQ(grid().text(2, 0), scalar(u"select max(ID) from 通讯录"_s));
    EXPECT_EQ(window->statusText(), u"当前列表共2条通讯资料");
    EXPECT_TRUE(log().isEmpty()) << "adding is not logged";
}

TEST_F(AddressBookWindow, TheEditorRefusesAnEntryWithoutCategoryOrName)
{
    open();
    // setDefault answers every editor that opens, here just one.
    modal.setDefault([&](QDialog* editor) -> int {
        drive::click(editor, u"确认按钮"_s);   // no name
        // The category is emptied after the first refusal, so the second confirm lacks the
        // category instead of the name.
        drive::choose(editor, u"类别组合框"_s, {});
        drive::typeInto(editor, u"姓名编辑框"_s, u"李四"_s);
        drive::click(editor, u"确认按钮"_s);   // no category
        drive::click(editor, u"取消按钮"_s);
        return editor->result();
    });
    click(u"添加按钮"_s);
    const Messages::Box refusal = info(u"类别和姓名不能为空。"_s, u"温馨提示"_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{refusal, refusal}));
    EXPECT_TRUE(stored().isEmpty());

    // A failing insert is told with the information icon.
    refuse("INSERT", "通讯录", "1");
    messages.clear();
    modal.setDefault([&](QDialog* editor) -> int {
        drive::typeInto(editor, u"姓名编辑框"_s, u"李四"_s);
        drive::click(editor, u"确认按钮"_s);
        EXPECT_EQ(drive::boxText(editor, u"姓名编辑框"_s), u"李四") << "what was typed stays for another try";
        drive::click(editor, u"取消按钮"_s);
        return editor->result();
    });
    click(u"添加按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{info(u"添加通讯录成员失败。"_s, u"失败"_s)});
    // Only the header row remains: the failed entry is not listed.
    EXPECT_EQ(grid().rowCount(), 1);
}

TEST_F(AddressBookWindow, FindsByTheBeginningOfNameOrShortCodeTakenLiterally)
{
    contact(u"同事"_s, u"张三"_s, u"ZS"_s);
    contact(u"朋友"_s, u"张三丰"_s, u"ZSF"_s);
    contact(u"客户"_s, u"O'Neil"_s, u"O'NEIL"_s);
    contact(u"客户"_s, u"100%纯"_s, u"100%C"_s);
    contact(u"客户"_s, u"1000号"_s, u"1000H"_s);
    contact(u"同学"_s, u"a_b"_s, u"A_B"_s);
    contact(u"同学"_s, u"axb"_s, u"AXB"_s);
    open();
    EXPECT_EQ(grid().rowCount(), 8);

    // Searches match the beginning of the name or the short code, case-insensitively for the code.
    // % and _ count as plain characters, so a_ finds a_b but not axb, 100% finds 100%纯 but not
    // 1000号, and 三 finds nothing because no name starts with it.
    const struct {
        QString text;
        QStringList names;
    } searches[] = {
        {u"zs"_s, {u"张三"_s, u"张三丰"_s}},
        {u"ZSF"_s, {u"张三丰"_s}},
        {u"张三"_s, {u"张三"_s, u"张三丰"_s}},
        {u"三"_s, {}},
        {u"O'"_s, {u"O'Neil"_s}},
        {u"100%"_s, {u"100%纯"_s}},
        {u"%"_s, {}},
        {u"a_"_s, {u"a_b"_s}},
        {u"_"_s, {}},
    };
    for (const auto& s : searches) {
        search(s.text);
        EXPECT_EQ(names(), s.names) << s.text.toStdString();
    }

    const struct {
        QString category;
        QStringList names;
    } categories[] = {
        {u"客户"_s, {u"O'Neil"_s, u"100%纯"_s, u"1000号"_s}},
        {u"家人"_s, {}},
        {u"全部"_s, {u"张三"_s, u"张三丰"_s, u"O'Neil"_s, u"100%纯"_s, u"1000号"_s, u"a_b"_s, u"axb"_s}},
    };
    for (const auto& c : categories) {
        // Changing the category filters the list at once, without clicking 查询.
        drive::choose(window.get(), u"类别组合框"_s, c.category);
        EXPECT_EQ(names(), c.names) << c.category.toStdString();
    }
    search(u"a"_s);
    click(u"显示全部按钮"_s);
    // After a narrowing search, 显示全部 brings back all seven entries; the status counts 7 while
    // rowCount also counts the header.
    EXPECT_EQ(grid().rowCount(), 8);
    EXPECT_EQ(window->statusText(), u"当前列表共7条通讯资料");
}

TEST_F(AddressBookWindow, ChangesTheChosenEntryAndItsShortCode)
{
    contact(u"同事"_s, u"张三"_s, u"ZS"_s);
    contact(u"朋友"_s, u"O'Neil"_s, u"O'NEIL"_s);
    open();

    // Nothing chosen: nothing to change.
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{info(u"请选择要修改的数据。"_s, u"温馨提示"_s)});
    EXPECT_TRUE(modal.opened().isEmpty());

    choose(u"O'Neil"_s);
    const QStringList changed{u"客户"_s, u"李'四"_s, u"女"_s, u"1"_s, u"2"_s, u"3"_s, u"l's@x.cn"_s, u"L's"_s,
                              u"Lane's"_s, u"'9'"_s};
    messages.clear();
    modal.onDialog([&](QDialog* editor) -> int {
        EXPECT_EQ(drive::control<QPushButton>(editor, u"确认按钮"_s)->text(), u"修改(&U)");
        // The editor opens filled from the chosen row, with the button captioned for changing.
        EXPECT_EQ(comboText(editor, u"类别组合框"_s), u"朋友");
        EXPECT_EQ(drive::boxText(editor, u"姓名编辑框"_s), u"O'Neil");
        enter(editor, changed);
        drive::click(editor, u"确认按钮"_s);
        return editor->result();
    });
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{info(u"修改通讯录成功。"_s, u"成功"_s)});
    // Rows are stored in ID order, so index 1 is the changed O'Neil entry; its short code becomes
    // L'S from 李'四.
    EXPECT_EQ(stored()[1], changed.join(u'|') + u"|L'S"_s);
    EXPECT_EQ(listed()[1], changed.join(u'|'));
    // The other entry is left as it was.
    EXPECT_EQ(stored()[0], u"同事|张三|男||||||||ZS");

    // The entry was deleted by another hand while it was open: told, and the list row stays.
    choose(u"张三"_s);
    messages.clear();
    modal.onDialog([&](QDialog* editor) -> int {
        // The entry is deleted while its editor is open, so the change finds no row: the failure
        // is shown, the editor stays open, and the list still shows 张三.
        exec(u"delete from 通讯录 where 姓名='张三'"_s);
        drive::typeInto(editor, u"姓名编辑框"_s, u"王五"_s);
        drive::click(editor, u"确认按钮"_s);
        EXPECT_TRUE(editor->isVisible());
        drive::click(editor, u"取消按钮"_s);
        return editor->result();
    });
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"修改通讯录成员失败。"_s)});
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李'四"_s}));
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(AddressBookWindow, DeletesTheChosenEntryAfterAskingAndLogsIt)
{
    contact(u"同事"_s, u"张三"_s, u"ZS"_s);
    contact(u"朋友"_s, u"O'Neil"_s, u"O'NEIL"_s);
    open();

    // Nothing chosen: nothing happens.
    click(u"删除按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(stored().size(), 2);

    choose(u"O'Neil"_s);
    const Messages::Box question = officetest::deleteQuestion(u"确认真的删除[O'Neil]的通讯资料吗？"_s);
    // Answering Cancel to the question leaves both entries.
    messages.setNextAnswer(Messages::Answer::Cancel);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{question});
    EXPECT_EQ(stored().size(), 2);

    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{question, info(u"删除通讯录成功。"_s, u"成功"_s)}));
    EXPECT_EQ(names(), QStringList{u"张三"_s});
    EXPECT_EQ(rows(u"select 姓名 from 通讯录"_s), QStringList{u"张三"_s});
    ASSERT_EQ(log().size(), 1);
    // Only a successful delete adds a log line, which ends with the entry's name.
    EXPECT_TRUE(log().last().endsWith(u"删除O'Neil通讯资料成功！")) << log().last().toStdString();

    // Gone from the table meanwhile: told, nothing logged.
    choose(u"张三"_s);
    // The table is emptied under the still-listed row, so the delete fails, the row stays listed
    // and no second log line appears.
    exec(u"delete from 通讯录"_s);
    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.last(), failure(u"删除通讯录失败。"_s));
    EXPECT_EQ(names(), QStringList{u"张三"_s});
    EXPECT_EQ(log().size(), 1);
}

TEST_F(AddressBookWindow, PrintsAndExportsTheListAsItStands)
{
    contact(u"同事"_s, u"张三"_s, u"ZS"_s);
    contact(u"朋友"_s, u"O'Neil"_s, u"O'NEIL"_s);
    exec(u"update 通讯录 set 移动电话='13900000000',电子邮箱='o''n@x.cn' where 姓名='O''Neil'"_s);
    open();
    // Filtering to 朋友 leaves only O'Neil listed, which is all that printing and exporting may
    // show.
    drive::choose(window.get(), u"类别组合框"_s, u"朋友"_s);

    QString title;
    // printedPages returns the printed pages as text and hands back the print title.
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    // pdftotext leaves out the single blanks between the title's characters.
    EXPECT_EQ(pdfprobe::lines(page).value(0).remove(u' '), u"通讯录") << page.toStdString();
    // The title carries a blank between each pair of characters.
    EXPECT_EQ(title, u"通 讯 录");
    for (const QString& text : {u"类别"_s, u"邮政编码"_s, u"O'Neil"_s, u"13900000000"_s, u"o'n@x.cn"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_FALSE(page.contains(u"张三"_s)) << "only the list as it stands";

    QStringList opened;
    // The opener is replaced so that the export only records the path, and it is reset straight
    // after.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/通讯录.xlsx"_s);
    dialogs.setNextFileName(file);
    click(u"导出按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"通讯录"_s});
    const auto sheet = reader.rows(u"通讯录"_s);
    // The sheet holds the header row and O'Neil; its columns match the grid's, so 姓名 is at 2 and
    // the e-mail at 7.
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0][2].text, u"姓名");
    EXPECT_EQ(sheet[1][2].text, u"O'Neil");
    EXPECT_EQ(sheet[1][7].text, u"o'n@x.cn");
}

}  // namespace
