// What the program shows and keeps around its start: window titles as written, starred passwords,
// why a database did not open, the 主界面 picture, and the trees after the basic settings.

#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The fixture inherits m_shell, m_home, m_messages and m_modal from ShellFixture; each test here
// starts its own shell, or builds Shell objects of its own to compare with it.
class Startup : public testsupport::ShellFixture {
protected:
    // Brings the program up to the visible main window, which most tests need first.
    void startAndLogIn()
    {
        startShell();
        drive::click(m_shell->loginDialog(), u"确认按钮"_qs);
        ASSERT_TRUE(main()->isVisible());
        // The login leaves its reminder panel among the windows m_modal has recorded; forgetting
        // it means a later check of opened() lists only the windows that test opened.
        m_modal.forget();   // the reminder panel of the login
    }
};

TEST_F(Startup, TheApplicationSetUpLeavesNoNameForTheDesktopToAppendToTitles)
{
    // The application-wide name, font and quit-on-close setting are saved before setUpApplication
    // and put back at the end, so tests run later in the same process see the application
    // unchanged.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(application);
    const QString name = QCoreApplication::applicationName();
    const QFont font = QApplication::font();
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    app::setUpApplication(*application);
    // Without a display name of its own, Qt reports the application name, and a platform appends
    // nothing to a title ("员工编辑  >>潘睿【E0002】" stays as it is, not "… — 朔岚人事管理系统").
    QCoreApplication::setApplicationName(u"探针"_qs);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"探针");
    QCoreApplication::setApplicationName(name);
    QApplication::setFont(font);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

// What a second process finds when it claims the program directory: the lock it would take.
data::ProgramLock::State claimInAnotherProcess(const data::ProgramDirectory& home)
{
    // The child process builds the lock and reports its state through the exit code; _exit ends
    // the child without running the copied test process's exit handlers or static destructors.
    const pid_t child = ::fork();
    if (child == 0) {
        const data::ProgramLock lock(home);
        ::_exit(int(lock.state()));
    }
    // If the child did not exit normally, for example because a signal killed it, the state counts
    // as Unavailable; an exit code keeps only eight bits, so the state values have to fit in 0 to
    // 255.
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? data::ProgramLock::State(WEXITSTATUS(status)) : data::ProgramLock::State::Unavailable;
}

// While the first shell runs, a second Shell on the same directory must refuse to start: start()
// returns false, finished(0) is emitted and no login dialog is made. Once the first shell is gone
// the lock can be taken again.
TEST_F(Startup, ASecondProgramOnTheSameDirectoryIsRefusedUntilTheFirstEnds)
{
    startAndLogIn();
    ASSERT_TRUE(data::mainDb().isOpen());
    // A copy in the making by the running program: not the second one's to clear away.
    const QString copy = m_home.databasePath() + u".a1B2c3.tmp"_qs;
    ASSERT_TRUE(QFile(copy).open(QIODevice::WriteOnly));
    EXPECT_EQ(claimInAnotherProcess(m_home), data::ProgramLock::State::InUse);

    m_messages.clear();
    {
        app::Shell second(m_home);
        // The optional tells "finished never emitted" apart from an exit code of 0.
        std::optional<int> exitCode;
        QObject::connect(&second, &app::Shell::finished, [&](int code) { exitCode = code; });
        EXPECT_FALSE(second.start());
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(second.loginDialog(), nullptr);
    }
    const Messages::Box refusal{u"本系统已经在使用这个程序目录，不能重复启动。"_qs, u"温馨提示"_qs, Messages::Icon::Information};
    EXPECT_EQ(m_messages.shown(), QList<Messages::Box>{refusal});
    EXPECT_TRUE(QFile::exists(copy));
    // The first goes on as it was.
    ASSERT_TRUE(data::mainDb().isOpen());
    // A write proves the first program's database is still open and usable after the refused
    // start.
    EXPECT_TRUE(data::mainDb().execute(u"insert into 备忘录(标题) values('第一个程序')"_qs))
        << data::mainDb().lastError().toStdString();

    m_shell.reset();
    // With m_shell reset, the first program has let go of the directory, so another process can
    // take the lock.
    EXPECT_EQ(claimInAnotherProcess(m_home), data::ProgramLock::State::Held);
    m_messages.clear();
    startShell();
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

// Only names of the form database name, a six-character part, then .tmp, including the 恢复前
// variant, are expected to go. A name with no random part, one with another database's prefix and
// an unrelated .tmp file must all stay.
TEST_F(Startup, CopiesLeftByARunThatWasKilledAreRemovedAtTheNextStart)
{
    ASSERT_TRUE(m_home.layOut());
    QDir data(m_home.path(u"data"_qs));
    const QStringList leftovers = {u"zuvi.mdb.Ab12Cd.tmp"_qs, u"zuvi.mdb.恢复前.xY34zW.tmp"_qs};
    const QStringList kept = {u"zuvi.mdb.恢复前"_qs, u"说明.tmp"_qs, u"zuvi.mdb.tmp"_qs, u"other.mdb.Ab12Cd.tmp"_qs};
    for (const QString& name : leftovers + kept)
        ASSERT_TRUE(QFile(data.filePath(name)).open(QIODevice::WriteOnly)) << name.toStdString();
    startShell();
    for (const QString& name : leftovers)
        EXPECT_FALSE(data.exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(data.exists(name)) << name.toStdString();
}

TEST_F(Startup, ThePasswordBoxShowsAStarForEachCharacter)
{
    // text() keeps the characters typed and displayText() shows one star for each, so "ab1"
    // appears as "***".
    startShell();
    QLineEdit* box = drive::control<QLineEdit>(m_shell->loginDialog(), u"密码编辑框"_qs);
    ASSERT_TRUE(box);
    drive::typeText(box, u"ab1"_qs);
    EXPECT_EQ(box->text(), u"ab1");
    EXPECT_EQ(box->displayText(), u"***");
}

TEST_F(Startup, WhyTheDatabaseCouldNotBeOpenedIsInTheDiagnosticLog)
{
    // Each case damages the database path in its own way and names a part of the message that must
    // reach the diagnostic log.
    struct Case {
        const char* what;
        std::function<void(const QString& databasePath)> spoil;
        QString reason;   // a part of the engine's or the program's message
    };
    const Case cases[] = {
        {"not a database",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
         },
         u"file is not a database"_qs},
        {"a folder in its place", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
         u"database file not found"_qs},
    };
    // Each case gets a fresh temporary directory with a data folder, so only the database file is
    // wrong and no case sees another's file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const data::ProgramDirectory home(dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"data"_qs));
        c.spoil(home.databasePath());
        m_messages.clear();
        app::Shell shell(home);
        EXPECT_FALSE(shell.start());
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"连接数据库失败,请检查原因。"_qs, u"连接失败"_qs,
                                                    Messages::Icon::Information, Messages::Buttons::Ok}));
        // The message box gives no reason, so the reason has to be found in the diagnostic log.
        QFile log(home.diagnosticLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no diagnostic log";
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(c.reason));
    }
}

// For each case bj.bmp is written or removed, and then the shell is restarted so the new main
// window reads the directory as it now stands. The pixel at the picture's centre is then compared.
TEST_F(Startup, TheMainPageShowsBjBmpWhenThereIsOneAndThePicturesOwnOtherwise)
{
    struct Case {
        const char* what;
        bool ownFile;
        std::function<bool(const QColor&)> expected;
    };
    const Case cases[] = {
        {"bj.bmp in the program directory", true, [](const QColor& c) { return c == QColor(Qt::red); }},
        // Our picture is a blue sky; an empty page would show the window's grey.
        {"no bj.bmp", false, [](const QColor& c) { return c.blue() > c.red() + 40 && c.blue() > c.green(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = QDir(m_dir.path()).filePath(u"bj.bmp"_qs);
        QFile::remove(file);
        if (c.ownFile) {
            QImage red(16, 16, QImage::Format_RGB32);
            red.fill(Qt::red);
            ASSERT_TRUE(red.save(file, "BMP"));
        }
        m_shell.reset();
        startAndLogIn();
        main()->showBackgroundPage();
        // Layout and painting have to finish before grab(). The width check makes sure the picture
        // was really laid out before its centre is sampled.
        drive::settle();
        QWidget* picture = main()->findChild<QWidget*>(u"图片框"_qs);
        ASSERT_TRUE(picture);
        ASSERT_GT(picture->width(), 100);
        const QImage shown = picture->grab().toImage();
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_TRUE(c.expected(centre)) << centre.name().toStdString();
    }
}

// The dialog's handler writes a new job title and a new department while the window is open, then
// rejects it; both trees must still show the new rows, so they are reloaded even when the dialog
// is cancelled.
TEST_F(Startup, ClosingTheBasicSettingsReloadsBothTrees)
{
    startAndLogIn();
    // What the trees show changed while the window was open; both are read again when it closes.
    m_modal.onDialog([](QDialog*) {
        EXPECT_TRUE(data::mainDb().execute(u"insert into 基本设置(类别,名称) values('职务','教导主任')"_qs));
        EXPECT_TRUE(data::mainDb().execute(u"insert into 部门(编号,名称,父索引,图片索引) values('09','后勤处',0,1)"_qs));
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(main()->run(u"基本设置"_qs));
    EXPECT_EQ(m_modal.opened(), QStringList{u"基本资料设置"_qs});
    // The search is recursive because the new department and the new job title may sit below a
    // top-level node.
    const auto shows = [](QTreeWidget* tree, const QString& text) {
        return !tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    };
    EXPECT_TRUE(shows(main()->departmentTree(), u"后勤处"_qs));
    EXPECT_TRUE(shows(main()->categoryTree(), u"教导主任"_qs));
}

}  // namespace
