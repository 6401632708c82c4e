#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// Makes a window usable from the keyboard, once, before it is first shown; every modal window passes
// through here on its way to the screen:
// - each push or tool button with a caption gets an accelerator of its own in the window, written
//   after the caption as the program's captions already do ("保存(&S)"); a caption that has one keeps it;
// - a dialog without a default button makes its OK, confirm or query button the default, so Enter
//   presses it;
// - Escape presses the window's close or cancel button (so its own checks run), else closes it;
// - Tab moves through the controls in reading order, each group box and tab page as a block.
void setUpKeyboard(QWidget* window);

// After a window set up so has changed captions of its buttons: those that lost their accelerator get
// one again. Nothing for a window never set up.
void refreshAccelerators(QWidget* window);

// The letter that Alt presses on this caption; null when it has none.
QChar acceleratorOf(const QString& caption);

// The buttons of the window that take an accelerator: push and tool buttons of its own with a caption
// that has a letter or a character (symbol-only captions such as "..." stay as drawn).
QList<QAbstractButton*> acceleratedButtons(QWidget* window);

// The button Escape presses: the first visible and enabled close or cancel button; none: the window
// just closes.
QPushButton* cancelButton(QWidget* window);

// Enter in this box runs the action, and only that: the window's default button is not pressed too.
void onEnter(QLineEdit* box, std::function<void()> action);

}  // namespace ui
