// The program log window and its query window, driven offscreen on a real database.

#include "Application.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "app/LogQueryDialog.h"
#include "app/ProgramLogDialog.h"
#include "data/WorkstationSettings.h"
#include "platform/jet/JetConvert.h"
#include "platform/print/Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

class ProgramLog : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The application object is made before the base setup and before any dialog is built.
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        // The log window reads and saves its keep-days setting in the fixture's own settings file.
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        // Two users besides 管理员, which the query window lists first in its operator box.
        exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','','1')"_qs);
        exec(u"insert into 用户管理(编号,名称,密码,权限) values('003','李四','','1')"_qs);
        // Entries of several days and operators; the first was written before anybody logged in.
        addEntry(200, u""_qs, u"取消登录系统！"_qs);
        addEntry(150, u"张三"_qs, u"张三登录系统！"_qs);
        addEntry(30, u"李四"_qs, u"李四修改王五[E0003]的资料成功！"_qs);
        addEntry(12, u"张三"_qs, u"张三修改赵六[E0004]的资料成功！"_qs);
        // 张三丰 shares the prefix 张 with 张三, which the prefix case relies on.
        addEntry(2, u"张三丰"_qs, u"张三丰登录系统！"_qs);
    }

    void addEntry(int daysAgo, const QString& user, const QString& content)
    {
        // Time is in seconds since midnight: 9*3600 + 30*60 = 34200, which is 09:30 on the day so
        // many days ago.
        const jet::DateTime when{QDate::currentDate().addDays(-daysAgo), 9 * 3600 + 30 * 60};
        // Values are spliced into the SQL text, so neither content nor user may hold a single
        // quote.
        exec(u"insert into 程序日志(日期,内容,操作员) values('" + jet::standardText(when) + u"','" + content + u"','" + user
             + u"')");
    }
    static QStringList contents(const QStringList& entries)
    {
        // An entry reads as the time, four spaces, then the content. Taking fields 1 to the end
        // keeps everything after the first separator, so "时间    张三登录系统！" gives "张三登录系统！".
        QStringList result;
        for (const QString& e : entries)
            result << e.section(u"    "_qs, 1);
        return result;
    }
    // Runs the query window with the given choices, answered through the modal handler.
    QStringList query(app::ProgramLogDialog& log, const QString& op, const QString& mode, const QString& text = {},
                      int fromDaysAgo = 0, int toDaysAgo = 0)
    {
        // The handler captures by reference; it runs inside the click below, while the arguments
        // still exist.
        m_modal.onDialog([&](QDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>(u"操作员姓名"_qs);
            // Each query must open on every operator, with 管理员 as the box's first item.
            EXPECT_EQ(combo->currentText(), u"<所有操作员>");
            EXPECT_EQ(combo->itemText(0), u"管理员");
            combo->setCurrentText(op);
            // 按时间 sets the date range, 按内容 sets the text, and any other mode clicks 全部, which
            // ignores the operator and the text.
            if (mode == u"按时间") {
                dialog->findChild<QRadioButton*>(u"按时间"_qs)->setChecked(true);
                // Days ago become dates. From 40 to 2 takes in the entries 30, 12 and 2 days old,
                // but not those 150 and 200 days old.
                dialog->findChild<QDateEdit*>(u"开始日期"_qs)->setDate(QDate::currentDate().addDays(-fromDaysAgo));
                dialog->findChild<QDateEdit*>(u"结束日期"_qs)->setDate(QDate::currentDate().addDays(-toDaysAgo));
                dialog->findChild<QPushButton*>(u"确定按钮"_qs)->click();
            } else if (mode == u"按内容") {
                dialog->findChild<QRadioButton*>(u"按内容"_qs)->setChecked(true);
                dialog->findChild<QLineEdit*>(u"内容编辑框"_qs)->setText(text);
                dialog->findChild<QPushButton*>(u"确定按钮"_qs)->click();
            } else {
                dialog->findChild<QPushButton*>(u"全部按钮"_qs)->click();
            }
            return dialog->result();
        });
        log.findChild<QPushButton*>(u"查询"_qs)->click();
        // After the query window closes, the log's list holds only the entries the query found.
        return contents(log.entries());
    }
    void closeWindow(app::ProgramLogDialog& log) { log.findChild<QPushButton*>(u"退出"_qs)->click(); }

    ScriptedMessages m_messages;
    ScriptedDialogs m_dialogs;
    ScriptedModal m_modal;
};

TEST_F(ProgramLog, ListsEveryEntryInOrderAndQueriesByOperatorTimeAndContent)
{
    app::ProgramLogDialog log(home().root());
    EXPECT_EQ(contents(log.entries()), (QStringList{u"取消登录系统！"_qs, u"张三登录系统！"_qs, u"李四修改王五[E0003]的资料成功！"_qs,
                                                    u"张三修改赵六[E0004]的资料成功！"_qs, u"张三丰登录系统！"_qs}));
    // Entries run oldest first, so index 1 is the 150-day entry, which starts with its 09:30
    // timestamp.
    EXPECT_TRUE(log.entries()[1].startsWith(jet::standardText({QDate::currentDate().addDays(-150), 9 * 3600 + 1800})));

    struct Case {
        const char* what;
        QString op;
        QString mode;
        QString text;
        int from, to;
        QStringList expected;
    };
    // With 160 to 10 days, 张三 gets the entries 150 and 12 days old; 张三丰's entry from 2 days ago
    // falls outside. The quoted text must be matched as plain text and find nothing.
    const Case cases[] = {
        // A prefix match: 张 finds 张三 and 张三丰.
        {"operator prefix by content", u"张"_qs, u"按内容"_qs, u""_qs, 0, 0,
         {u"张三登录系统！"_qs, u"张三修改赵六[E0004]的资料成功！"_qs, u"张三丰登录系统！"_qs}},
        {"content", u"<所有操作员>"_qs, u"按内容"_qs, u"修改"_qs, 0, 0,
         {u"李四修改王五[E0003]的资料成功！"_qs, u"张三修改赵六[E0004]的资料成功！"_qs}},
        // Entries from before the first login are found only with every operator.
        {"every operator", u"<所有操作员>"_qs, u"按内容"_qs, u"取消"_qs, 0, 0, {u"取消登录系统！"_qs}},
        {"an operator misses the unnamed entry", u"管理员"_qs, u"按内容"_qs, u"取消"_qs, 0, 0, {}},
        {"time range", u"<所有操作员>"_qs, u"按时间"_qs, {}, 40, 2,
         {u"李四修改王五[E0003]的资料成功！"_qs, u"张三修改赵六[E0004]的资料成功！"_qs, u"张三丰登录系统！"_qs}},
        {"time and operator", u"张三"_qs, u"按时间"_qs, {}, 160, 10,
         {u"张三登录系统！"_qs, u"张三修改赵六[E0004]的资料成功！"_qs}},
        {"quotes in the text", u"<所有操作员>"_qs, u"按内容"_qs, u"x' or '1'='1"_qs, 0, 0, {}},
        {"all", {}, u"全部"_qs, {}, 0, 0,
         {u"取消登录系统！"_qs, u"张三登录系统！"_qs, u"李四修改王五[E0003]的资料成功！"_qs, u"张三修改赵六[E0004]的资料成功！"_qs,
          u"张三丰登录系统！"_qs}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(log, c.op, c.mode, c.text, c.from, c.to), c.expected) << c.what;
}

TEST_F(ProgramLog, DeleteAsksAndRemovesTheSelectedEntry)
{
    app::ProgramLogDialog log(home().root());
    auto* list = log.findChild<QListWidget*>(u"列表框1"_qs);
    // Row 2 is the third entry, 李四修改王五…, which the database check below looks for.
    list->setCurrentRow(2);
    // Cancel leaves all five entries. The second click, answered Ok, removes one, so three boxes
    // are shown in all: the question twice, then the success.
    m_messages.setNextAnswer(Messages::Answer::Cancel);
    log.findChild<QPushButton*>(u"删除"_qs)->click();
    EXPECT_EQ(list->count(), 5);
    m_messages.setNextAnswer(Messages::Answer::Ok);
    log.findChild<QPushButton*>(u"删除"_qs)->click();
    EXPECT_EQ(list->count(), 4);
    ASSERT_EQ(m_messages.shown().size(), 3);
    EXPECT_EQ(m_messages.shown()[0], (Messages::Box{u"确认真的删除此日志吗?"_qs, u"删除提示"_qs, Messages::Icon::Question,
                                                    Messages::Buttons::OkCancel}));
    EXPECT_EQ(m_messages.shown()[2], (Messages::Box{u"日志成功删除。"_qs, u"成功"_qs, Messages::Icon::Information,
                                                    Messages::Buttons::Ok}));
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '李四修改%'"_qs), u"0");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), u"4");
}

TEST_F(ProgramLog, OldEntriesExpireWhenTheWindowCloses)
{
    struct Case {
        const char* what;
        QString storedDays;       // 保存天数 before the window opens; empty: no settings file
        bool untickForever;
        QString typedDays;        // empty: the box is left as it is
        QString remaining;        // entries left after closing
        QString daysAfter;
    };
    // Entries are 200, 150, 30, 12 and 0 days old. Keeping for ever leaves 5. The default 120 days
    // leaves 3. A typed 20 leaves 2 (12 and 0 days). A stored 160 removes only the 200-day entry
    // and leaves 4.
    const Case cases[] = {
        {"keep for ever", {}, false, {}, u"5"_qs, u"100000"_qs},
        // Unticked but untouched: the box's 120 days apply and the setting stays.
        {"unticked, box untouched", {}, true, {}, u"3"_qs, u"100000"_qs},
        {"a typed number is kept", {}, true, u"20"_qs, u"2"_qs, u"20"_qs},
        {"the stored number shows", u"160"_qs, false, {}, u"4"_qs, u"160"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"delete from 程序日志"_qs);
        addEntry(200, u""_qs, u"a"_qs);
        addEntry(150, u"张三"_qs, u"b"_qs);
        addEntry(30, u"李四"_qs, u"c"_qs);
        addEntry(12, u"张三"_qs, u"d"_qs);
        addEntry(0, u"张三"_qs, u"e"_qs);
        // Each case starts without a settings file, and the current settings are reread from that
        // path.
        QFile::remove(home().settingsPath());
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        if (!c.storedDays.isEmpty()) {
            data::WorkstationSettings::current().setValue(u"日志信息"_qs, u"保存天数"_qs, c.storedDays);
            ASSERT_TRUE(data::WorkstationSettings::current().save());
        }
        {
            app::ProgramLogDialog log(home().root());
            auto* forever = log.findChild<QCheckBox*>(u"永久保存"_qs);
            auto* days = log.findChild<QLineEdit*>(u"编辑框1"_qs);
            // The forever box is ticked, and the days box disabled, only when no number was
            // stored.
            EXPECT_EQ(forever->isChecked(), c.storedDays.isEmpty());
            EXPECT_EQ(days->isEnabled(), !c.storedDays.isEmpty());
            if (c.untickForever) {
                forever->click();
                EXPECT_TRUE(days->isEnabled());
            }
            if (!c.typedDays.isEmpty()) {
                // Selecting first makes the typed digits replace the box's text rather than add to
                // it.
                days->selectAll();
                QTest::keyClicks(days, c.typedDays);
            }
            closeWindow(log);
        }
        EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), c.remaining);
        // A fresh settings object reads the file from disk, so the check sees what closing the
        // window saved.
        data::WorkstationSettings reread(home().settingsPath());
        EXPECT_EQ(reread.value(u"日志信息"_qs, u"保存天数"_qs), c.daysAfter);
    }
    // Expiring old entries shows no message in any case.
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ProgramLog, TheTextExportHoldsEveryEntryFollowedByALineBreak)
{
    app::ProgramLogDialog log(home().root());
    const QString file = home().path(u"导出日志.txt"_qs);
    m_dialogs.setNextFileName(file);
    log.findChild<QPushButton*>(u"导出TXT"_qs)->click();
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    // The filter is given as description|pattern, and the suggested name ends in 导出日志.txt.
    EXPECT_EQ(m_dialogs.requests()[0].filter, u"文本文件|*.txt");
    EXPECT_TRUE(m_dialogs.requests()[0].text.endsWith(u"导出日志.txt"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray expected;
    for (const QString& entry : log.entries())
        expected += entry.toUtf8() + "\r\n";
    EXPECT_EQ(written.readAll(), expected);

    // A cancelled dialog writes nothing.
    QFile::remove(file);
    m_dialogs.setNextCancel();
    log.findChild<QPushButton*>(u"导出TXT"_qs)->click();
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace

namespace {

// Anonymous namespaces in one file are the same namespace, so the ProgramLog fixture is visible
// here.
TEST_F(ProgramLog, PrintingListsEveryEntryOnTheLogTemplate)
{
    app::ProgramLogDialog log(home().root());
    QString pdfText;
    // The handler takes the place of the print preview: it writes the printable to a PDF and reads
    // its text back. It is cleared after the click.
    print::setPreviewHandler([&](print::Printable& printable, const QString& title) {
        EXPECT_EQ(title, u"程序日志");
        const QString pdf = home().path(u"日志.pdf"_qs);
        ASSERT_TRUE(print::writePdf(printable, pdf));
        QProcess pdftotext;
        // pdftotext with -layout writes the text to standard output (-). If the tool cannot run,
        // pdfText stays empty and the ASSERT below stops the test.
        pdftotext.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
        pdftotext.waitForFinished(30000);
        pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
    });
    log.findChild<QPushButton*>(u"打印"_qs)->click();
    print::setPreviewHandler({});
    ASSERT_FALSE(pdfText.isEmpty());
    EXPECT_TRUE(pdfText.contains(u"程序日志"));
    // Each search starts where the previous entry was found, so the entries must appear in the
    // printout in list order.
    qsizetype at = 0;
    for (const QString& entry : log.entries()) {
        at = pdfText.indexOf(entry.section(u"    "_qs, 1), at);
        EXPECT_GE(at, 0) << entry.toStdString();
    }
}

}  // namespace
