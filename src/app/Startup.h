#pragma once

#include <QStringList>

namespace app {

// Lays out the program directory, opens the database session and runs the main window.
int runApplication(int argc, char** argv);

}  // namespace app
