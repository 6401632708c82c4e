// HookReset against every hook it owns: each hook answers while installed, and after a reset the
// program's own behaviour is back — a real message box, dialog or preview, standard error, the
// desktop, no data source, no settings file, no program directory.

#include "Application.h"
#include "HookReset.h"
#include "ProgramDirFixture.h"

#include "data/DataHelpers.h"
#include "data/ProgramDirectory.h"
#include "data/WorkstationSettings.h"
#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"
#include "platform/report/DataSource.h"
#include "ui/Dialogs.h"
#include "ui/ExportGrid.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Stands for the user in front of the real windows: names each modal window that comes up and
// closes it; a print preview first has its 导出PDF pressed. The press waits for the next turn of
// the preview's own loop, because this timer does not fire again while its handler runs.
class UserAtScreen {
public:
    UserAtScreen()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    QStringList seen;

private:
    void look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        if (preview && preview != m_preview) {
            m_preview = preview;
            seen << QString::fromLatin1(dialog->metaObject()->className());
            QTimer::singleShot(0, preview, [this, preview] {
                for (QAction* action : preview->findChildren<QAction*>())
                    if (action->text() == u"导出PDF")
                        action->trigger();
                m_exported = preview;
            });
            return;
        }
        if (preview) {
            if (m_exported == preview)
                preview->reject();
            return;
        }
        seen << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    }

    QTimer m_timer;
    QPointer<QPrintPreviewDialog> m_preview;
    QPointer<QPrintPreviewDialog> m_exported;
};

class NoSource : public report::DataSource {
public:
    std::optional<report::Table> run(const QString&, const QVariantMap&) override { return std::nullopt; }
};

class HookResetTest : public testsupport::ProgramDirFixture {};

TEST_F(HookResetTest, EveryHookAnswersUntilResetAndThenTheProgramItselfDoes)
{
    int calls = 0;
    NoSource source;
    print::Sheet sheet(1, 1);
    sheet.setText(1, 1, u"通知"_s);

    struct Hook {
        const char* name;
        std::function<void()> install;
        std::function<void()> use;
        std::function<bool()> answered;   // after use(): did the installed hook answer?
        QStringList windowsWithout;       // what the user sees when no hook answers
        QStringList windowsWith = {};     // and while the hook is installed
    };
    const std::vector<Hook> hooks = {
        {"messages", [&] { ui::Messages::setHandler([&](const ui::Messages::Box&) { ++calls; return ui::Messages::Answer::Ok; }); },
         [] { ui::Messages::information(nullptr, u"文本"_s, u"标题"_s); }, {}, {u"QMessageBox"_s}},
        {"dialogs", [&] { ui::Dialogs::setHandler([&](const ui::Dialogs::Request&) { ++calls; return ui::Dialogs::Result{}; }); },
         [] { ui::Dialogs::input(nullptr, u"输入"_s, u"名称"_s); }, {}, {u"QInputDialog"_s}},
        {"modal windows", [&] { ui::setModalHandler([&](QDialog*) { ++calls; return int(QDialog::Rejected); }); },
         [] {
             QDialog window;
             ui::openModal(&window);
         },
         {}, {u"QDialog"_s}},
        {"preview", [&] { print::setPreviewHandler([&](print::Printable&, const QString&) { ++calls; }); },
         [&] { print::showPreview(sheet, nullptr, u"预览"_s); }, {}, {u"QPrintPreviewDialog"_s, u"QFileDialog"_s}},
        {"PDF file chooser", [&] { print::setPdfFileChooser([&](QWidget*) { ++calls; return QString(); }); },
         [&] { print::showPreview(sheet, nullptr, u"预览"_s); }, {}, {u"QPrintPreviewDialog"_s, u"QFileDialog"_s},
         {u"QPrintPreviewDialog"_s}},
        {"workbook opener", [&] { ui::exporting::setWorkbookOpener([&](const QString&) { ++calls; }); },
         [] { ui::exporting::openWorkbook(u"/没有/这个.xlsx"_s); }, {}, {}},
        {"failure reporter", [&] { data::setFailureReporter([&](const QString&, const QString&) { ++calls; }); },
         [&] {
             ::testing::internal::CaptureStderr();
             data::reportFailure(u"写入失败"_s, u"失败"_s);
             const std::string written = ::testing::internal::GetCapturedStderr();
             if (calls == 0) {
                 EXPECT_NE(written.find("写入失败"), std::string::npos) << written;
             }
         },
         {}, {}},
        {"report data source", [&] { report::setDefaultDataSource(&source); }, {},
         [&] { return report::defaultDataSource() == &source; }, {}},
        {"settings file", [&] { data::WorkstationSettings::setCurrentPath(home().settingsPath()); }, {},
         [&] { return data::WorkstationSettings::current().file().path() == home().settingsPath(); }, {}},
        {"program directory", [&] { data::setProgramDirectory(home().root()); }, {},
         [&] { return !data::programDirectory().isEmpty(); }, {}},
    };

    for (const Hook& hook : hooks) {
        SCOPED_TRACE(hook.name);
        calls = 0;
        const auto answered = [&] { return hook.answered ? hook.answered() : calls > 0; };
        UserAtScreen user;

        hook.install();
        if (hook.use)
            hook.use();
        EXPECT_TRUE(answered()) << "the installed hook was not reached";
        EXPECT_EQ(user.seen, hook.windowsWith);

        testsupport::HookReset::resetAll();
        calls = 0;
        user.seen.clear();
        if (hook.use)
            hook.use();
        EXPECT_FALSE(answered()) << "still installed after the reset";
        EXPECT_EQ(user.seen, hook.windowsWithout);
    }
}

// Two tests in one run: the first leaves hooks installed, the second must not meet them. Run
// on their own (as CTest does) the second has nothing to meet; the third runs both in one process.

NoSource leftSource;

TEST(LeftBehind, AHookLeftInstalled)
{
    report::setDefaultDataSource(&leftSource);
    ui::Messages::setHandler([](const ui::Messages::Box&) { return ui::Messages::Answer::Cancel; });
    data::setFailureReporter([](const QString&, const QString&) {});
}

TEST(LeftBehind, IsGoneInTheNextTest)
{
    EXPECT_EQ(report::defaultDataSource(), nullptr);
    ::testing::internal::CaptureStderr();
    data::reportFailure(u"无人接收"_s, u"失败"_s);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("无人接收"), std::string::npos);
}

TEST(LeftBehindInOneRun, NothingCrossesFromOneTestToTheNext)
{
    testsupport::ensureApplication();
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=LeftBehind.*"_s});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray out = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 2 tests")) << out.toStdString();
}

}  // namespace
