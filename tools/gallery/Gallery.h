#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace app {
class LoginDialog;
class MainWindow;
class Shell;
}  // namespace app

namespace gallery {

// What one shot produced: the window's caption and its picture (null when it could not be taken).
struct Picture {
    QString caption;
    QImage image;
};

class GalleryContext;

// One window of the gallery. The shots run in their order on one program session, so a shot that
// needs the login window comes before the one that logs in.
struct Shot {
    QString fileName;   // without ".png"; empty: the window's caption
    std::function<Picture(GalleryContext&)> take;
};

// The list of windows: add a line in Shots.cpp for each new window.
const std::vector<Shot>& shots();

// The program running on a demo program directory in a temporary folder, and the ways to picture
// its windows. Throws std::runtime_error when a step cannot be done.
class GalleryContext {
public:
    GalleryContext();
    ~GalleryContext();

    QString root() const;
    // Started on first use.
    app::Shell& shell();
    // The login window as start-up shows it; throws once logged in.
    app::LoginDialog& loginWindow();
    // Logs in as the seed user 管理员 on first use; the window is given a fixed desktop size
    // instead of the maximised one, which offscreen would be the small virtual screen.
    app::MainWindow& mainWindow();

    // Shows the window if needed, lets it lay out and paint, and grabs it.
    Picture picture(QWidget* window);
    // Runs `open`, which must open a modal window through ui::openModal; pictures that window,
    // closes it and answers Accepted.
    Picture modal(const std::function<void()>& open);
    // Runs `open`, which must open a print preview; pictures its first page (through a PDF file,
    // as the preview's own export writes it). The caption is the preview's title.
    Picture preview(const std::function<void()>& open);

    // Message boxes and modal windows that came up outside modal(): answered with cancel.
    const QStringList& unexpected() const { return m_unexpected; }

private:
    int refuse(QDialog* dialog);
    void refuseModals();

    QTemporaryDir m_dir;
    std::unique_ptr<app::Shell> m_shell;
    bool m_loggedIn = false;
    QStringList m_unexpected;
};

}  // namespace gallery
