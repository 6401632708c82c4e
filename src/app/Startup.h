#pragma once

class QApplication;

namespace app {

// Application-wide settings every window relies on: names, the Chinese font.
void setUpApplication(QApplication& application);

// Lays out the program directory, opens the database session, logs in and runs the main window.
int runApplication(int argc, char** argv);

}  // namespace app
