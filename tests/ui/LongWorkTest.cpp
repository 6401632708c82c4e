// Long loops under ui::LongWork: real windows, offscreen, poked from inside the loop.

#include "Application.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "data/DataHelpers.h"
#include "data/SqlText.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Longer than the block waits between two repaints, so every step of these loops is shown.
constexpr unsigned long kStepMs = 50;

// A loop of the data layer's kind: steps that take time, each told to the callback.
void runSteps(int steps, const ui::Progress& progress)
{
    for (int i = 1; i <= steps; ++i) {
        QThread::msleep(kStepMs);
        progress(i, steps);
    }
}

QString stepText(int step)
{
    return u"正在读出第"_s + QString::number(step) + u"条数据"_s;
}

// Input as the window system hands it over: queued, delivered by whichever event loop runs next.
void postClick(QWidget* widget)
{
    const QPointF inside = widget->rect().center();
    const QPointF global = widget->mapToGlobal(inside);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, inside, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void postKey(QWidget* widget, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Where the work's text goes: the block's own strip, the window's status bar, or a given label.
enum class Kind { Dialog, MainWindow, DialogWithLabel };

// A window with commands in every state: an enabled and a disabled button, a check box that is off
// only because its group is, enabled and disabled actions, a shortcut.
struct TestWindow {
    std::unique_ptr<QMainWindow> owner;   // the dialogs' main window
    QWidget* top = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* off = nullptr;
    QGroupBox* group = nullptr;
    QCheckBox* inGroup = nullptr;
    QAction* command = nullptr;
    QAction* offCommand = nullptr;
    QShortcut* shortcut = nullptr;
    QLabel* label = nullptr;
    PaintCounter* canvas = nullptr;
    int clicks = 0;
    int commands = 0;

    explicit TestWindow(Kind kind)
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        ok = new QPushButton(u"确定"_s);
        off = new QPushButton(u"删除"_s);
        off->setEnabled(false);
        group = new QGroupBox(u"选项"_s);
        inGroup = new QCheckBox(u"包括离职员工"_s, group);
        (new QVBoxLayout(group))->addWidget(inGroup);
        group->setEnabled(false);
        canvas = new PaintCounter;
        canvas->setMinimumSize(50, 50);
        layout->addWidget(ok);
        layout->addWidget(off);
        layout->addWidget(group);
        layout->addWidget(canvas);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++clicks; });

        owner = std::make_unique<QMainWindow>();
        if (kind == Kind::MainWindow) {
            owner->setCentralWidget(content);
            owner->statusBar()->showMessage(u"共10人"_s);
            top = owner.get();
        } else {
            auto* dialog = new QDialog(owner.get());
            (new QVBoxLayout(dialog))->addWidget(content);
            if (kind == Kind::DialogWithLabel) {
                label = new QLabel(u"就绪"_s);
                layout->addWidget(label);
            }
            top = dialog;
        }
        command = new QAction(u"打印"_s, top);
        offCommand = new QAction(u"导出"_s, top);
        offCommand->setEnabled(false);
        top->addAction(command);
        top->addAction(offCommand);
        if (kind == Kind::MainWindow)
            owner->menuBar()->addMenu(u"文件"_s)->addAction(command);
        QObject::connect(command, &QAction::triggered, [this] { ++commands; });
        shortcut = new QShortcut(QKeySequence(u"Ctrl+P"_s), top);
        top->resize(400, 300);
        owner->show();
        top->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
    }

    QString shownText(Kind kind) const
    {
        switch (kind) {
        case Kind::Dialog: {
            const auto* text = top->findChild<QLabel*>(u"longWorkText"_s);
            return text ? text->text() : u"(no strip)"_s;
        }
        case Kind::MainWindow:
            return owner->statusBar()->currentMessage();
        case Kind::DialogWithLabel:
            return label->text();
        }
        return {};
    }
    QProgressBar* bar() const { return top->findChild<QProgressBar*>(); }
};

class LongWorkTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureApplication(); }
};

TEST_F(LongWorkTest, TheWindowShowsTheLoopRefusesCommandsAndClosingAndGetsItsStatesBack)
{
    struct Case {
        const char* what;
        Kind kind;
        QString textAfter;   // what the text's place shows once the work is over
    };
    const Case cases[] = {
        {"dialog: a strip of its own", Kind::Dialog, u"(no strip)"_s},
        {"main window: its status bar", Kind::MainWindow, u"共10人"_s},
        {"dialog with a progress label", Kind::DialogWithLabel, u"就绪"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWindow w(c.kind);
        constexpr int kSteps = 4;
        int seen = 0;
        int paintsBefore = 0;
        w.ok->setFocus();
        {
            ui::LongWork work(w.top, {}, w.label);
            runSteps(kSteps, [&](int done, int total) {
                work.progress(done, total, stepText(done));
                ++seen;
                EXPECT_EQ(w.shownText(c.kind), stepText(done));
                ASSERT_NE(w.bar(), nullptr);
                EXPECT_EQ(w.bar()->maximum(), total);
                EXPECT_EQ(w.bar()->value(), done);
                if (c.kind == Kind::MainWindow) {
                    EXPECT_EQ(w.bar()->parentWidget(), w.owner->statusBar());
                }
                // The window keeps painting between the steps.
                if (done > 1) {
                    EXPECT_GT(w.canvas->paints, paintsBefore);
                }
                paintsBefore = w.canvas->paints;
                w.canvas->update();

                // The user tries his commands and to close the window.
                EXPECT_FALSE(w.ok->isEnabled());
                QTest::mouseClick(w.ok, Qt::LeftButton);
                EXPECT_FALSE(w.command->isEnabled());
                w.command->trigger();
                EXPECT_FALSE(w.shortcut->isEnabled());
                QTest::keyClick(w.top, Qt::Key_Escape);
                EXPECT_FALSE(w.top->close());
                QCloseEvent close;
                QCoreApplication::sendEvent(w.top, &close);
                EXPECT_FALSE(close.isAccepted());
                if (w.top != w.owner.get()) {
                    EXPECT_FALSE(w.owner->close());   // nor by closing its main window
                }
                EXPECT_TRUE(w.top->isVisible());
                EXPECT_TRUE(w.owner->isVisible());
            });
        }
        EXPECT_EQ(seen, kSteps);
        EXPECT_EQ(w.clicks, 0);
        EXPECT_EQ(w.commands, 0);

        // Every command is as it was: on, off, or off only through its group.
        EXPECT_TRUE(w.ok->isEnabled());
        EXPECT_FALSE(w.off->isEnabled());
        EXPECT_TRUE(w.command->isEnabled());
        EXPECT_FALSE(w.offCommand->isEnabled());
        EXPECT_TRUE(w.shortcut->isEnabled());
        EXPECT_FALSE(w.inGroup->isEnabled());
        w.group->setEnabled(true);
        EXPECT_TRUE(w.inGroup->isEnabled());
        EXPECT_EQ(w.top->focusWidget(), w.ok);
        EXPECT_EQ(w.shownText(c.kind), c.textAfter);
        EXPECT_EQ(w.bar(), nullptr);

        QTest::mouseClick(w.ok, Qt::LeftButton);
        w.command->trigger();
        EXPECT_EQ(w.clicks, 1);
        EXPECT_EQ(w.commands, 1);
        EXPECT_TRUE(w.top->close());
    }
}

TEST_F(LongWorkTest, NestedWorksHandTheDisplayBackAndAnExceptionLeavesNothingBehind)
{
    TestWindow w(Kind::Dialog);
    try {
        ui::LongWork outer(w.top, u"正在导出"_s);
        runSteps(1, [&](int done, int) { outer.progress(done, 2); });
        EXPECT_EQ(w.shownText(Kind::Dialog), u"正在导出");
        {
            ui::LongWork inner(w.top, u"正在写程序日志"_s);
            EXPECT_EQ(w.shownText(Kind::Dialog), u"正在写程序日志");
            runSteps(3, inner.reporter());
            EXPECT_EQ(w.bar()->value(), 3);
            EXPECT_EQ(w.bar()->maximum(), 3);
            EXPECT_FALSE(w.ok->isEnabled());
        }
        // The outer work's text and bar are back, and its window is still blocked.
        EXPECT_EQ(w.shownText(Kind::Dialog), u"正在导出");
        ASSERT_NE(w.bar(), nullptr);
        EXPECT_EQ(w.bar()->value(), 1);
        EXPECT_EQ(w.bar()->maximum(), 2);
        EXPECT_FALSE(w.ok->isEnabled());
        EXPECT_FALSE(w.top->close());

        ui::LongWork failing(w.top, u"正在读出数据"_s);
        runSteps(2, [&](int done, int total) {
            failing.progress(done, total);
            if (done == 2)
                throw std::runtime_error("read failed");
        });
        ADD_FAILURE() << "the loop did not throw";
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(w.ok->isEnabled());
    EXPECT_FALSE(w.off->isEnabled());
    EXPECT_TRUE(w.command->isEnabled());
    EXPECT_EQ(w.top->findChild<QWidget*>(u"longWorkStrip"_s), nullptr);
    EXPECT_EQ(w.bar(), nullptr);
    EXPECT_TRUE(w.top->close());
}

TEST_F(LongWorkTest, ClicksAndKeysMadeDuringTheWorkAreDroppedNotDeliveredAfterIt)
{
    TestWindow w(Kind::Dialog);
    auto* box = new QLineEdit(w.top);
    box->show();
    QString finished;   // what the Enter of the box would do: run the window's command
    QObject::connect(box, &QLineEdit::returnPressed, [&] { finished = box->text(); });

    struct Case {
        const char* what;
        std::function<void()> during;   // done by the user while the work runs, after its last repaint
        bool nested;
    };
    const Case cases[] = {
        {"a click waiting in the queue", [&] { postClick(w.ok); }, false},
        {"keys waiting in the queue",
         [&] {
             postKey(box, Qt::Key_X, u"x"_s);
             postKey(box, Qt::Key_Return, u"\r"_s);
         },
         false},
        {"keys typed into a box the work leaves enabled", [&] { QTest::keyClicks(box, u"x"_s); }, false},
        {"the close box of the window", [&] { QCoreApplication::postEvent(w.top, new QCloseEvent); }, false},
        {"a click during an inner work", [&] { postClick(w.ok); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setFocus();
        {
            ui::LongWork outer(w.top, u"正在导出"_s);
            runSteps(2, outer.reporter());
            if (c.nested) {
                ui::LongWork inner(w.top, u"正在写程序日志"_s);
                runSteps(1, inner.reporter());
                c.during();
            } else {
                c.during();
            }
        }
        // The window's own loop runs again: nothing left over acts.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.clicks, 0);
        EXPECT_EQ(box->text(), u"");
        EXPECT_EQ(finished, u"");
        EXPECT_TRUE(w.top->isVisible());
        EXPECT_TRUE(w.ok->isEnabled());
    }

    // A window opened by the work, a question it asks say, takes the user's answer.
    {
        ui::LongWork work(w.top, u"正在汇总"_s);
        QDialog question(w.top);
        auto* yes = new QPushButton(u"是"_s, &question);
        int answers = 0;
        QObject::connect(yes, &QPushButton::clicked, [&] { ++answers; });
        question.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
        QTest::mouseClick(yes, Qt::LeftButton);
        postClick(yes);
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 2);
    }

    // Afterwards the window takes clicks and keys again, sent or queued.
    QTest::mouseClick(w.ok, Qt::LeftButton);
    postClick(w.ok);
    postKey(box, Qt::Key_Y, u"y"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.clicks, 2);
    EXPECT_EQ(box->text(), u"y");
    EXPECT_TRUE(w.top->close());
}

// Looks at a window from inside the work it runs, each time the work lets it repaint: the
// repaints deliver timers, and no other event loop runs meanwhile.
class Watcher {
public:
    explicit Watcher(std::function<bool()> look)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, look] {
            ++m_looks;
            if (!look())
                m_timer.stop();
        });
        m_timer.start(0);
    }
    int looks() const { return m_looks; }

private:
    QTimer m_timer;
    int m_looks = 0;
};

// Once armed, the next statement of the session takes a while, as on a slow disk.
class SlowStatement {
public:
    explicit SlowStatement(sqlite3* db) : m_db(db) { sqlite3_progress_handler(db, 1, &SlowStatement::step, this); }
    ~SlowStatement() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    void arm() { m_armed = true; }

private:
    static int step(void* self)
    {
        auto* slow = static_cast<SlowStatement*>(self);
        if (slow->m_armed) {
            slow->m_armed = false;
            QThread::msleep(kStepMs);
        }
        return 0;
    }

    sqlite3* m_db;
    bool m_armed = false;
};

class LongWorkInWindows : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::ensureApplication();
    }
};

TEST_F(LongWorkInWindows, AnExportBlocksItsWindowAndShowsItsBar)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScriptedMessages messages;
    QStringList opened;
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    TestWindow w(Kind::MainWindow);
    ui::Grid grid;
    grid.setColumnCount(2);
    grid.setRowCount(4);
    grid.setText(0, 0, u"编号"_s);
    grid.setText(0, 1, u"姓名"_s);
    for (int row = 1; row <= 3; ++row) {
        grid.setText(row, 0, QString::number(row));
        grid.setText(row, 1, u"职员"_s + QString::number(row));
    }
    dialogs.setNextFileName(home().path(u"execl/名单.xlsx"_s));

    // The first look comes as the work begins; the first row then takes long enough for the next
    // step to be shown, with its bar.
    SlowStatement slow(db().handle());
    QList<bool> okEnabled;
    QList<int> barValues;
    Watcher watcher([&] {
        okEnabled << w.ok->isEnabled();
        QTest::mouseClick(w.ok, Qt::LeftButton);
        EXPECT_FALSE(w.owner->close());
        slow.arm();
        QProgressBar* bar = w.bar();
        if (!bar)
            return true;
        EXPECT_EQ(bar->maximum(), 6);   // three rows into tmp, three into the workbook
        barValues << bar->value();
        return false;
    });
    ASSERT_TRUE(ui::exportGridToExcel(w.ok, grid, u"名单"_s));
    ui::exporting::setWorkbookOpener({});

    EXPECT_EQ(watcher.looks(), 2);
    EXPECT_EQ(okEnabled, (QList<bool>{false, false}));
    EXPECT_EQ(barValues, QList<int>{1});
    EXPECT_EQ(w.clicks, 0);
    EXPECT_TRUE(w.ok->isEnabled());
    EXPECT_EQ(w.bar(), nullptr);
    EXPECT_EQ(w.owner->statusBar()->currentMessage(), u"共10人");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(LongWorkInWindows, WritingTheProgramLogTakesNoUserInput)
{
    QWidget window;
    auto* button = new QPushButton(u"删除员工"_s, &window);
    auto* box = new QLineEdit(&window);
    box->move(0, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // A click and a key press are waiting when the log is written.
    postClick(button);
    postKey(box, Qt::Key_X, u"x"_s);
    ASSERT_TRUE(data::writeLog(data::nowText(), u"管理员删除员工"_s));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(box->text(), u"");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容='管理员删除员工'"_s), u"1");

    // They were real input: the window's own loop delivers them.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->text(), u"x");
}

}  // namespace

namespace {

TEST_F(LongWorkTest, AStopButtonAloneTakesClicksDuringTheWorkAndAsksItToStop)
{
    TestWindow w(Kind::Dialog);
    auto* run = new QPushButton(u"导出"_s, w.top);
    run->show();
    int runClicks = 0;
    QObject::connect(run, &QPushButton::clicked, [&] { ++runClicks; });
    {
        ui::LongWork work(w.top, run, u"中止"_s);
        EXPECT_EQ(run->text(), u"中止"_s);
        EXPECT_TRUE(run->isEnabled());
        EXPECT_FALSE(w.ok->isEnabled());
        runSteps(1, work.reporter());
        EXPECT_FALSE(work.stopRequested());
        // Queued as the window system queues them; the next repaint delivers the stop button's only.
        postClick(w.ok);
        postClick(run);
        runSteps(1, work.reporter());
        EXPECT_TRUE(work.stopRequested());
        EXPECT_EQ(runClicks, 1);
        // A click that comes as the work ends does not reach the button's own handlers.
        postClick(run);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runClicks, 1);
    EXPECT_EQ(w.clicks, 0);
    EXPECT_EQ(run->text(), u"导出"_s);
    EXPECT_TRUE(w.ok->isEnabled());
    // The next work starts without a stop.
    ui::LongWork again(w.top, run, u"中止"_s);
    EXPECT_FALSE(again.stopRequested());
}

}  // namespace
