/*
 * Tests for the message boxes, the file, folder, input, colour and font dialogs, and the
 * modal-window runner, seen from the program's side. ScriptedMessages, ScriptedDialogs and
 * ScriptedModal take the place of the real windows while they exist. They answer from queues
 * filled beforehand and record every request, so tests can compare both the answers and what was
 * asked. Tests that need the real QMessageBox or QDialog call whenModalShown first and then make
 * the blocking call. The polling timer then fires inside that window's own event loop and clicks
 * or closes it.
 */
#include "Application.h"
#include "ScriptedUi.h"

#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

using ui::Dialogs;
using ui::Messages;
using Answer = ui::Messages::Answer;
using Box = ui::Messages::Box;
using Buttons = ui::Messages::Buttons;
using Icon = ui::Messages::Icon;
using Kind = ui::Dialogs::Kind;

namespace {

class MessagesDialogs : public ::testing::Test {
protected:
    // Widgets, timers and message boxes below all need an application object, so one is made sure
    // of before every test.
    void SetUp() override { testsupport::ensureApplication(); }
};

// Calls `act` with the application's modal window once one is shown (the caller is about to block
// in it); gives up after a few seconds so that a missing window fails rather than hangs.
void whenModalShown(std::function<void(QWidget*)> act)
{
    // The timer and clock live on the heap because the lambda keeps running after this function
    // has returned, while the caller sits in the modal loop.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        // Polled every 10 ms. A null result means the window is not up yet, and polling goes on
        // until 5000 ms have passed.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < 5000)
            return;
        timer->stop();
        // deleteLater rather than delete, because this code runs inside the timer's own timeout
        // signal. The clock has no such tie and is freed at once.
        timer->deleteLater();
        delete clock;
        if (!modal) {
            // After 5 seconds with no modal window, the check fails instead of acting, so a call
            // that never opened a window is reported and not hidden.
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        act(modal);
    });
    // Must start before the blocking call. The first tick can only run once that call has entered
    // its event loop.
    timer->start(10);
}

TEST_F(MessagesDialogs, ScriptedMessagesRecordEveryBoxAndAnswerInOrder)
{
    testsupport::ScriptedMessages messages;
    // Queued answers are used one per box, in order: Yes goes to the first yesNo, Cancel to the
    // first okCancel and Ok to the second okCancel.
    messages.setNextAnswer(Answer::Yes);
    messages.setNextAnswer(Answer::Cancel);
    messages.setNextAnswer(Answer::Ok);

    // yesNo is true only for Yes and okCancel only for Ok, which is why Cancel gives false on the
    // next line.
    EXPECT_TRUE(Messages::yesNo(nullptr, u"确定要删除“张三”吗？"_qs, u"重要提示"_qs, Icon::Question));
    EXPECT_FALSE(Messages::okCancel(nullptr, u"继续导入？"_qs, u"温馨提示"_qs, Icon::Warning));
    EXPECT_TRUE(Messages::okCancel(nullptr, u"再试一次？"_qs, u"温馨提示"_qs));
    // Nothing queued: OK boxes are acknowledged, questions declined.
    EXPECT_FALSE(Messages::yesNo(nullptr, u"退出系统？"_qs, u"温馨提示"_qs));
    EXPECT_FALSE(Messages::okCancel(nullptr, u"覆盖文件？"_qs, u"温馨提示"_qs));
    EXPECT_EQ(Messages::show(nullptr, u"已保存"_qs, u"成功"_qs, Icon::Information, Buttons::Ok), Answer::Ok);
    // Zero pending answers shows that all three queued answers were used by the first three boxes
    // and none by the later ones.
    EXPECT_EQ(messages.pendingAnswers(), 0);

    // Calls made without an icon are recorded with Icon::None. The button set comes from the
    // function that was called, not from the answer.
    const QList<Box> expected = {
        {u"确定要删除“张三”吗？"_qs, u"重要提示"_qs, Icon::Question, Buttons::YesNo},
        {u"继续导入？"_qs, u"温馨提示"_qs, Icon::Warning, Buttons::OkCancel},
        {u"再试一次？"_qs, u"温馨提示"_qs, Icon::None, Buttons::OkCancel},
        {u"退出系统？"_qs, u"温馨提示"_qs, Icon::None, Buttons::YesNo},
        {u"覆盖文件？"_qs, u"温馨提示"_qs, Icon::None, Buttons::OkCancel},
        {u"已保存"_qs, u"成功"_qs, Icon::Information, Buttons::Ok},
    };
    EXPECT_EQ(messages.shown(), expected);
    EXPECT_EQ(messages.last(), expected.last());

    // clear empties the record of shown boxes.
    messages.clear();
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(MessagesDialogs, EachKindOfMessageHasItsIconAndOkButton)
{
    struct Case {
        // The pointer type requires every helper below to take exactly parent, text and title.
        void (*call)(QWidget*, const QString&, const QString&);
        Icon icon;
    };
    const Case cases[] = {
        {&Messages::information, Icon::Information},
        {&Messages::error, Icon::Error},
        {&Messages::warning, Icon::Warning},
        {&Messages::plain, Icon::None},
    };
    testsupport::ScriptedMessages messages;
    for (const Case& c : cases) {
        // Each helper shows an Ok-only box with its own icon, and the box is checked right after
        // each call through last().
        c.call(nullptr, u"正文"_qs, u"标题"_qs);
        EXPECT_EQ(messages.last(), (Box{u"正文"_qs, u"标题"_qs, c.icon, Buttons::Ok}));
    }
}

TEST_F(MessagesDialogs, AnAnswerThatIsNotOneOfTheButtonsFailsTheTest)
{
    testsupport::ScriptedMessages messages;
    // Yes is not a button of an Ok-only information box, so the scripted object raises a nonfatal
    // failure whose text contains "does not fit".
    messages.setNextAnswer(Answer::Yes);
    EXPECT_NONFATAL_FAILURE(Messages::information(nullptr, u"已完成"_qs, u"成功"_qs), "does not fit");
}

TEST_F(MessagesDialogs, TheRealMessageBoxShowsWhatTheProgramAsks)
{
    struct Case {
        Icon icon;
        Buttons buttons;
        QMessageBox::Icon qtIcon;
        QStringList buttonTexts;
        // An empty click closes the box without a button. The expected answer is then Ok for an Ok
        // box, Cancel for OkCancel and No for YesNo.
        QString click;   // empty: the box is closed
        Answer expected;
    };
    // Kept in sorted order, because the texts found on the box are sorted before they are
    // compared.
    const QStringList okCancel = {u"取消"_qs, u"确定"_qs};
    const QStringList yesNo = {u"否"_qs, u"是"_qs};
    const Case cases[] = {
        {Icon::Information, Buttons::Ok, QMessageBox::Information, {u"确定"_qs}, u"确定"_qs, Answer::Ok},
        {Icon::Error, Buttons::Ok, QMessageBox::Critical, {u"确定"_qs}, {}, Answer::Ok},
        {Icon::Warning, Buttons::OkCancel, QMessageBox::Warning, okCancel, u"确定"_qs, Answer::Ok},
        {Icon::None, Buttons::OkCancel, QMessageBox::NoIcon, okCancel, u"取消"_qs, Answer::Cancel},
        {Icon::None, Buttons::OkCancel, QMessageBox::NoIcon, okCancel, {}, Answer::Cancel},
        {Icon::Question, Buttons::YesNo, QMessageBox::Question, yesNo, u"是"_qs, Answer::Yes},
        {Icon::Question, Buttons::YesNo, QMessageBox::Question, yesNo, u"否"_qs, Answer::No},
        {Icon::Question, Buttons::YesNo, QMessageBox::Question, yesNo, {}, Answer::No},
    };
    // The owner is shown so the box can be checked as a child of a real visible window.
    QWidget owner;
    owner.show();
    for (const Case& c : cases) {
        // Labels any failure with the button set and the click, as all cases share one test.
        SCOPED_TRACE(c.buttonTexts.join(u'/').toStdString() + " click " + c.click.toStdString());
        // Set from inside the modal loop. Still being false after show returns means the callback
        // never saw a message box.
        bool seen = false;
        whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "the modal window is not a message box";
                modal->close();
                return;
            }
            seen = true;
            EXPECT_EQ(box->icon(), c.qtIcon);
            EXPECT_EQ(box->windowTitle(), u"员工管理");
            EXPECT_EQ(box->text(), u"第 3 行的身份证号码有误。");
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_TRUE(box->isModal());
            QStringList texts;
            QAbstractButton* target = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
                // Never matches when click is empty, so target stays null in that case and the box
                // is closed below.
                if (button->text() == c.click)
                    target = button;
            }
            texts.sort();
            EXPECT_EQ(texts, c.buttonTexts);
            if (c.click.isEmpty()) {
                box->close();
            } else if (target) {
                target->click();
            } else {
                ADD_FAILURE() << "no button " << c.click.toStdString();
                box->close();
            }
        });
        // Blocks until the callback clicks or closes the box, then returns the answer mapped from
        // that action.
        const Answer answer = Messages::show(&owner, u"第 3 行的身份证号码有误。"_qs, u"员工管理"_qs, c.icon, c.buttons);
        EXPECT_TRUE(seen);
        EXPECT_EQ(answer, c.expected);
    }
}

TEST_F(MessagesDialogs, QtFilterFromTheProgramsFilterText)
{
    const struct {
        QString filter;
        QString expected;
    } cases[] = {
        {u"ACCESS文件|*.mdb"_qs, u"ACCESS文件 (*.mdb)"_qs},
        {u"描述|*.a;*.b|描述2|*.*"_qs, u"描述 (*.a *.b);;描述2 (*)"_qs},
        {u"图片文件|*.jpg; *.bmp;|所有文件|*.*"_qs, u"图片文件 (*.jpg *.bmp);;所有文件 (*)"_qs},
        {u"Excel文件(*.xls)|*.xls"_qs, u"Excel文件(*.xls) (*.xls)"_qs},
        {u"文本文件|*.txt|"_qs, u"文本文件 (*.txt)"_qs},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dialogs::qtFilter(c.filter), c.expected) << c.filter.toStdString();
}

TEST_F(MessagesDialogs, ScriptedDialogsAnswerInOrderAndReportCancels)
{
    // One queue serves every dialog kind in order, so each queued answer must match the kind of
    // the call that uses it.
    testsupport::ScriptedDialogs dialogs;
    dialogs.setNextFileName(u"/导入/旧数据.mdb"_qs);
    dialogs.setNextFileName(u"/导出/员工名单"_qs);
    dialogs.setNextFolder(u"/备份"_qs);
    dialogs.setNextInput(u"人事部"_qs);
    // A queued cancel and a queued nullopt input both reach the caller as nullopt.
    dialogs.setNextCancel();
    dialogs.setNextInput(std::nullopt);
    dialogs.setNextColour(QColor(Qt::red));
    dialogs.setNextFont(std::nullopt);

    EXPECT_EQ(Dialogs::openFile(nullptr, u"导入数据"_qs, u"ACCESS文件|*.mdb"_qs, u"/导入"_qs), u"/导入/旧数据.mdb");
    // The saved name gets the filter's extension when typed without one.
    EXPECT_EQ(Dialogs::saveFile(nullptr, u"导出"_qs, u"Excel文件|*.xls|所有文件|*.*"_qs, u"/导出"_qs, u"名单.xls"_qs),
              u"/导出/员工名单.xls");
    EXPECT_EQ(Dialogs::folder(nullptr, u"备份到"_qs), u"/备份");
    EXPECT_EQ(Dialogs::input(nullptr, u"新建部门"_qs, u"部门名称"_qs, u"新部门"_qs), u"人事部"_qs);
    EXPECT_EQ(Dialogs::input(nullptr, u"重命名"_qs, u"名称"_qs), std::nullopt);
    EXPECT_EQ(Dialogs::input(nullptr, u"再次重命名"_qs, u"名称"_qs), std::nullopt);
    EXPECT_EQ(Dialogs::colour(nullptr, QColor(Qt::white)), QColor(Qt::red));
    EXPECT_EQ(Dialogs::font(nullptr, QFont()), std::nullopt);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);

    // Fields are positional: kind, title, filter, start directory, then the label and initial
    // value. Colour and font calls made without a title are recorded with default titles, with the
    // starting colour or font as text in the last field.
    const QList<Dialogs::Request> expected = {
        {Kind::OpenFile, u"导入数据"_qs, u"ACCESS文件|*.mdb"_qs, u"/导入"_qs, {}, {}},
        {Kind::SaveFile, u"导出"_qs, u"Excel文件|*.xls|所有文件|*.*"_qs, u"/导出"_qs, {}, u"名单.xls"_qs},
        {Kind::Folder, u"备份到"_qs, {}, {}, {}, {}},
        {Kind::Input, u"新建部门"_qs, {}, {}, u"部门名称"_qs, u"新部门"_qs},
        {Kind::Input, u"重命名"_qs, {}, {}, u"名称"_qs, {}},
        {Kind::Input, u"再次重命名"_qs, {}, {}, u"名称"_qs, {}},
        {Kind::Colour, u"颜色"_qs, {}, {}, {}, u"#ffffff"_qs},
        {Kind::Font, u"字体"_qs, {}, {}, {}, QFont().toString()},
    };
    EXPECT_EQ(dialogs.requests(), expected);
}

TEST_F(MessagesDialogs, SaveAddsTheFiltersExtensionOnlyWhenTheNameHasNone)
{
    const struct {
        QString filter;
        QString typed;
        QString expected;
    } cases[] = {
        {u"Excel文件|*.xls"_qs, u"/tmp/表"_qs, u"/tmp/表.xls"_qs},
        {u"Excel文件|*.xls"_qs, u"/tmp/表."_qs, u"/tmp/表.xls"_qs},
        {u"Excel文件|*.xls"_qs, u"/tmp/表.txt"_qs, u"/tmp/表.txt"_qs},
        {u"备份文件|*.bak;*.mdb"_qs, u"/tmp/库"_qs, u"/tmp/库.bak"_qs},
        {u"所有文件|*.*"_qs, u"/tmp/无后缀"_qs, u"/tmp/无后缀"_qs},
        {u"Excel文件|*.xls"_qs, QString(), QString()},
    };
    testsupport::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        dialogs.setNextFileName(c.typed);
        EXPECT_EQ(Dialogs::saveFile(nullptr, u"保存"_qs, c.filter), c.expected) << c.typed.toStdString();
    }
}

TEST_F(MessagesDialogs, ScriptedDialogsFailOnAWrongOrUnexpectedDialog)
{
    testsupport::ScriptedDialogs dialogs;
    // Only a folder answer is queued, so the openFile call below gets an answer of the wrong kind.
    dialogs.setNextFolder(u"/备份"_qs);
    QString name = u"unchanged"_qs;
    // The failure text must contain the dialog's title. The call still returns, and its result is
    // empty.
    EXPECT_NONFATAL_FAILURE(name = Dialogs::openFile(nullptr, u"导入数据"_qs, u"ACCESS文件|*.mdb"_qs), "导入数据");
    EXPECT_TRUE(name.isEmpty());
    std::optional<QString> text = u"unchanged"_qs;
    // This second call fails with an unexpected-dialog message naming its title and returns
    // nullopt.
    EXPECT_NONFATAL_FAILURE(text = Dialogs::input(nullptr, u"部门名称"_qs, u"名称"_qs), "unexpected dialog: 部门名称");
    EXPECT_EQ(text, std::nullopt);
    // Calls that fail are still recorded as requests.
    EXPECT_EQ(dialogs.requests().size(), 2);
}

// A window with a name box and a 备注 button that opens a second window through openModal.
struct EmployeeWindow {
    // Owns the layout, name box and button as Qt children. The raw pointers below are views into
    // it.
    QDialog dialog;
    QLineEdit* name = nullptr;
    QPushButton* noteButton = nullptr;
    QString note;
    // Stays -1 until the inner window has run, so the test can tell whether the button was handled
    // at all.
    int noteResult = -1;

    EmployeeWindow()
    {
        dialog.setWindowTitle(u"员工信息"_qs);
        dialog.setObjectName(u"employeeDialog"_qs);
        auto* layout = new QVBoxLayout(&dialog);
        name = new QLineEdit(&dialog);
        name->setObjectName(u"name"_qs);
        noteButton = new QPushButton(u"备注"_qs, &dialog);
        layout->addWidget(name);
        layout->addWidget(noteButton);
        // Captures this, so the struct is used where it was built and never copied or moved.
        QObject::connect(noteButton, &QPushButton::clicked, [this] {
            QDialog inner(&dialog);
            inner.setWindowTitle(u"备注"_qs);
            inner.setObjectName(u"noteDialog"_qs);
            auto* edit = new QLineEdit(&inner);
            edit->setObjectName(u"note"_qs);
            // The inner window is on the stack and parented to the outer one. The note is copied
            // only when it was accepted.
            noteResult = ui::openModal(&inner);
            if (noteResult == QDialog::Accepted)
                note = edit->text();
        });
    }
};

TEST_F(MessagesDialogs, OpenModalHandsTheShownDialogToTheHandlerIncludingNestedOnes)
{
    testsupport::ScriptedModal modal;
    EmployeeWindow window;
    // Handlers are used in order. This first one gets the outer window, and the second one gets
    // the window opened while this one runs.
    modal.onDialog([&](QDialog* d) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isModal());
        auto* name = d->findChild<QLineEdit*>(u"name"_qs);
        if (!name)
            return int(QDialog::Rejected);
        name->setText(u"李四"_qs);
        // The click runs openModal for the inner window synchronously, so the second handler
        // finishes before this line returns.
        window.noteButton->click();   // opens the inner window, handled below
        EXPECT_TRUE(d->isVisible()) << "the outer window stays open while the inner one runs";
        d->accept();
        // Whatever the handler returns becomes openModal's result.
        return d->result();
    });
    modal.onDialog([&](QDialog* d) {
        EXPECT_EQ(d->parentWidget(), &window.dialog);
        EXPECT_TRUE(d->isVisible());
        if (auto* note = d->findChild<QLineEdit*>(u"note"_qs))
            note->setText(u"试用期三个月"_qs);
        d->accept();
        return int(QDialog::Accepted);
    });

    EXPECT_EQ(ui::openModal(&window.dialog), QDialog::Accepted);
    EXPECT_EQ(window.name->text(), u"李四");
    EXPECT_EQ(window.noteResult, QDialog::Accepted);
    EXPECT_EQ(window.note, u"试用期三个月");
    EXPECT_FALSE(window.dialog.isVisible());
    // Windows are recorded by title and by object name in the order they were opened, outer first.
    EXPECT_EQ(modal.opened(), (QStringList{u"员工信息"_qs, u"备注"_qs}));
    EXPECT_EQ(modal.openedNames(), (QStringList{u"employeeDialog"_qs, u"noteDialog"_qs}));
    EXPECT_EQ(modal.pendingHandlers(), 0);
}

TEST_F(MessagesDialogs, OpenModalHidesWhatTheHandlerLeftOpenAndRejectsUnscriptedWindows)
{
    testsupport::ScriptedModal modal;
    QDialog left;
    left.setWindowTitle(u"留着不关"_qs);
    // This handler neither closes nor accepts the window. openModal must still hide it and store 7
    // as its result.
    modal.onDialog([](QDialog*) { return 7; });
    EXPECT_EQ(ui::openModal(&left), 7);
    EXPECT_FALSE(left.isVisible());
    EXPECT_EQ(left.result(), 7);

    QDialog unscripted;
    unscripted.setWindowTitle(u"没人管"_qs);
    // No handler is queued, so the window is rejected and hidden without blocking.
    EXPECT_EQ(ui::openModal(&unscripted), QDialog::Rejected);
    EXPECT_FALSE(unscripted.isVisible());

    // The default handler is used when the queue is empty. The untitled window is recorded as an
    // empty string.
    modal.setDefault([](QDialog* d) {
        d->accept();
        return int(QDialog::Accepted);
    });
    QDialog defaulted;
    EXPECT_EQ(ui::openModal(&defaulted), QDialog::Accepted);
    EXPECT_EQ(modal.opened(), (QStringList{u"留着不关"_qs, u"没人管"_qs, QString()}));
}

TEST_F(MessagesDialogs, WithoutAHandlerOpenModalRunsTheDialogsOwnLoop)
{
    { testsupport::ScriptedModal gone; }   // installs and removes its handler
    QDialog dialog;
    whenModalShown([](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(5);
    });
    EXPECT_EQ(ui::openModal(&dialog), 5);
}

}  // namespace
