#pragma once

class QLineEdit;

namespace ui {

// Makes the box a password box that shows each typed character as "*", whatever the desktop's
// style would draw instead.
void maskAsPassword(QLineEdit* box);

}  // namespace ui
