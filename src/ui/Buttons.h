#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

// A window's push button with its caption and control name. Enter in a text box does not press it
// unless the window makes it the default.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& objectName);

// The buttons along the bottom of a window, to the right.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

}  // namespace ui
