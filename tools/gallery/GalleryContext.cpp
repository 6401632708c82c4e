/*
 * Runs the program in-process on a generated demo directory inside a temporary folder and turns
 * its windows into images. The session is built lazily. shell() generates 300 employees and starts
 * the program on first use, and mainWindow() logs in through the login window's own controls on
 * first use, after which loginWindow() fails. While the context lives, message boxes and modal
 * windows go to handlers set in the constructor, which note them in m_unexpected and decline them.
 * modal() and preview() install their own handler for a single call and then put the declining one
 * back. Every failed step ends in fail, so callers only ever see std::runtime_error.
 */
#include "Gallery.h"

#include "DemoData.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/ProgramDirectory.h"
#include "data/WorkstationSettings.h"
#include "platform/print/Preview.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace gallery {
namespace {

// All failures go through here, so a caller catches one exception type whose text is the reason.
[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// Layout requests, polish and paint all travel as posted events, some posting more; a few rounds
// drain them.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Produces the text noted in m_unexpected for a message box: its title in quotes, then its text.
QString describe(const ui::Messages::Box& box)
{
    return u"message box “"_qs + box.title + u"”: "_qs + box.text;
}

}  // namespace

GalleryContext::GalleryContext()
{
    // QTemporaryDir creates its folder when it is constructed. If that failed, there is nowhere to
    // generate the demo data, so construction stops here.
    if (!m_dir.isValid())
        fail(u"cannot create a temporary folder: "_qs + m_dir.errorString());
    // Nothing may wait for a user: whatever comes up unasked is noted and cancelled.
    ui::Messages::setHandler([this](const ui::Messages::Box& box) {
        // Each box gets the declining answer its buttons allow: Ok for an Ok-only box, Cancel for
        // OkCancel, No for YesNo. A buttons value outside the switch falls through to Cancel.
        m_unexpected << describe(box);
        switch (box.buttons) {
        case ui::Messages::Buttons::Ok: return ui::Messages::Answer::Ok;
        case ui::Messages::Buttons::OkCancel: return ui::Messages::Answer::Cancel;
        case ui::Messages::Buttons::YesNo: return ui::Messages::Answer::No;
        }
        return ui::Messages::Answer::Cancel;
    });
    // Installed at construction, so a modal window that comes up before any shot's own handler is
    // refused and noted instead of blocking.
    refuseModals();
}

GalleryContext::~GalleryContext()
{
    // The shell goes first, while the handlers still point at this object, so anything it shows
    // while shutting down is still answered here. The handlers are cleared last, since they
    // capture this.
    m_shell.reset();
    ui::setModalHandler({});
    ui::Messages::setHandler({});
}

int GalleryContext::refuse(QDialog* dialog)
{
    // Notes the title and object name, hides the dialog and answers Rejected, so the code that
    // opened it continues as if the user cancelled.
    m_unexpected << u"modal window “"_qs + dialog->windowTitle() + u"” ("_qs + dialog->objectName() + u")"_qs;
    dialog->hide();
    return QDialog::Rejected;
}

void GalleryContext::refuseModals()
{
    ui::setModalHandler([this](QDialog* dialog) { return refuse(dialog); });
}

QString GalleryContext::root() const
{
    return m_dir.path();
}

app::Shell& GalleryContext::shell()
{
    // First use: 300 employees as of today go into the temporary folder, then the workstation
    // settings path is pointed at that directory's settings file, and only then is the shell
    // built. m_shell is set only after start() succeeds, so a failure leaves it empty. The failure
    // text joins the unexpected notes, which carry whatever the program reported.
    if (!m_shell) {
        // A realistic organisation, so the lists and trees show what a user would see.
        demodata::Options options;
        options.home = root();
        options.employees = 300;
        options.today = QDate::currentDate();
        QString error;
        demodata::Summary summary;
        if (!demodata::generate(options, &summary, &error))
            fail(u"no demo data: "_qs + error);
        const data::ProgramDirectory home(root());
        data::WorkstationSettings::setCurrentPath(home.settingsPath());
        auto shell = std::make_unique<app::Shell>(home);
        if (!shell->start())
            fail(u"the program did not start on "_qs + root() + u": "_qs + m_unexpected.join(u"; "_qs));
        m_shell = std::move(shell);
        settle();
    }
    return *m_shell;
}

app::LoginDialog& GalleryContext::loginWindow()
{
    app::LoginDialog* login = shell().loginDialog();
    // Fails both after this context has logged in and when the shell no longer has a login dialog.
    if (m_loggedIn || !login)
        fail(u"the login window is gone (already logged in)"_qs);
    return *login;
}

app::MainWindow& GalleryContext::mainWindow()
{
    // After the first login, this only returns the shell's main window.
    if (m_loggedIn)
        return *shell().mainWindow();
    app::LoginDialog& login = loginWindow();
    // The controls are found by object name. If any of them is renamed, the login fails with a
    // message that names all three.
    auto* users = login.findChild<QComboBox*>(u"用户组合框"_qs);
    auto* password = login.findChild<QLineEdit*>(u"密码编辑框"_qs);
    auto* ok = login.findChild<QPushButton*>(u"确认按钮"_qs);
    if (!users || !password || !ok)
        fail(u"the login window lacks 用户组合框, 密码编辑框 or 确认按钮"_qs);
    // findText matches the whole text exactly by default and returns -1 when 管理员 is absent.
    const int admin = users->findText(u"管理员"_qs);
    if (admin < 0)
        fail(u"the seed user 管理员 is not listed"_qs);
    users->setCurrentIndex(admin);
    // The login is made with an empty password field.
    password->clear();
    // Only the notes added after this point are reported if the login fails.
    const qsizetype noted = m_unexpected.size();
    // The reminder panel opens after every login; it has a shot of its own, so it is closed here.
    ui::setModalHandler([this](QDialog* dialog) {
        // The reminder panel is rejected without being noted. Any other modal window is refused
        // and noted.
        return dialog->objectName() == u"ReminderPanel"_qs ? int(QDialog::Rejected) : refuse(dialog);
    });
    // The click logs in synchronously. The settle that follows lets the main window show before it
    // is checked.
    ok->click();
    settle();
    // Puts back the plain refusing handler, so the reminder panel is exempt only during the login.
    refuseModals();
    app::MainWindow* main = shell().mainWindow();
    if (!main || !main->isVisible())
        fail(u"login did not show the main window: "_qs + m_unexpected.mid(noted).join(u"; "_qs));
    m_loggedIn = true;
    // The window state is cleared before the resize, because a maximised window keeps the screen's
    // size.
    main->setWindowState(Qt::WindowNoState);
    main->resize(1280, 800);
    settle();
    return *main;
}

Picture GalleryContext::picture(QWidget* window)
{
    if (!window)
        fail(u"no window"_qs);
    // As the program opens it: the buttons with their accelerators.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        ui::setUpKeyboard(dialog);
    if (!window->isVisible())
        window->show();
    settle();
    // The caption is the window title. grab() renders the widget as it is laid out now, which is
    // why settle runs first.
    Picture result{window->windowTitle(), window->grab().toImage()};
    if (result.image.isNull())
        fail(u"grabbing “"_qs + window->windowTitle() + u"” gave no picture"_qs);
    return result;
}

Picture GalleryContext::modal(const std::function<void()>& open)
{
    // Only the first modal window that open() brings up is pictured. Any later one in the same
    // call is refused and noted.
    bool opened = false;
    QString error;
    Picture result;
    // Exceptions must not cross the program's signal connections: the handler only notes them.
    ui::setModalHandler([&](QDialog* dialog) {
        if (opened)
            return refuse(dialog);
        opened = true;
        try {
            result = picture(dialog);
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        // Hidden and answered Accepted, so the opening code continues down its accepted path.
        dialog->hide();
        return int(QDialog::Accepted);
    });
    const qsizetype noted = m_unexpected.size();
    // The handler captures this frame's locals by reference. If open() throws, the refusing
    // handler is put back before the exception leaves, so the capturing handler does not outlive
    // them.
    try {
        open();
    } catch (...) {
        refuseModals();
        throw;
    }
    refuseModals();
    settle();
    // The error is checked first: an error text can only have been set after opened became true.
    if (!error.isEmpty())
        fail(error);
    if (!opened)
        fail(u"no modal window opened"_qs + (m_unexpected.size() > noted ? u": "_qs + m_unexpected.mid(noted).join(u"; "_qs) : QString()));
    return result;
}

Picture GalleryContext::preview(const std::function<void()>& open)
{
    Picture result;
    QString error;
    bool opened = false;
    // The printable is written as preview.pdf in the temporary folder. pdftoppm then renders only
    // page 1 at 80 dpi, and -singlefile makes it write preview.png without a page-number suffix.
    print::setPreviewHandler([&](print::Printable& printable, const QString& title) {
        opened = true;
        result.caption = title;
        const QString pdf = QDir(m_dir.path()).filePath(u"preview.pdf"_qs);
        const QString stem = QDir(m_dir.path()).filePath(u"preview"_qs);
        if (!print::writePdf(printable, pdf, &error))
            return;
        QProcess render;
        render.start(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"80"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs,
                                      u"-singlefile"_qs, pdf, stem});
        // Waits up to 60 s. A timeout, a missing pdftoppm or a non-zero exit code all become the
        // same error.
        if (!render.waitForFinished(60000) || render.exitCode() != 0) {
            error = u"pdftoppm could not render the preview"_qs;
            return;
        }
        // If the PNG cannot be read, the image stays null, which Picture allows.
        result.image.load(stem + u".png"_qs);
    });
    open();
    print::setPreviewHandler({});
    // opened stays false when open() never reached print::showPreview's handler.
    if (!opened)
        fail(u"no print preview opened"_qs);
    if (!error.isEmpty())
        fail(error);
    return result;
}

}  // namespace gallery
