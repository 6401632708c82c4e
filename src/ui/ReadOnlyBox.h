#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// A text box that shows a value the user may select and copy but not change.
QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& objectName, const QString& text = {});

}  // namespace ui
