#pragma once

#include <functional>

class QDialog;

namespace ui {

// Every modal window opens through here, set up for the keyboard first (ui/Keyboard.h). Tests install a handler that drives the window (types,
// clicks, answers) and returns its result, so a window that opens another can be tested whole.
int openModal(QDialog* dialog);

// The handler receives the dialog, shown but not yet in its own event loop; whatever it returns is
// the result of openModal. An empty function restores the real exec().
using ModalHandler = std::function<int(QDialog*)>;
void setModalHandler(ModalHandler handler);

}  // namespace ui
