#pragma once

namespace testsupport {

// Creates the QApplication widgets need, once per test program. Without a display chosen in
// QT_QPA_PLATFORM it runs offscreen.
void ensureApplication();

}  // namespace testsupport
