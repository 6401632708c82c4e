#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace ui {

// A window's push button with its caption and control name. Enter in a text box does not press it
// unless the window makes it the default.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& objectName);

// The buttons along the bottom of a window, to the right.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Adds one widget to a strip (keeps QHBoxLayout out of this header).
void addToStrip(QHBoxLayout* strip, QWidget* widget);

// One button of a window's tool strip: its caption, control name and the window's action.
template <typename Window>
struct StripButton {
    const char16_t* caption;
    const char16_t* name;
    void (Window::*action)();
};

// Adds the buttons to the strip in their order, each running its action on the window.
template <typename Window>
void addStripButtons(QHBoxLayout* strip, Window* window, std::initializer_list<StripButton<Window>> buttons)
{
    for (const StripButton<Window>& b : buttons) {
        QPushButton* button = makeButton(window, QString::fromUtf16(b.caption), QString::fromUtf16(b.name));
        QObject::connect(button, &QPushButton::clicked, window, b.action);
        addToStrip(strip, button);
    }
}

}  // namespace ui
