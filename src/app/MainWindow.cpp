#include "app/MainWindow.h"

namespace app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("朔岚人事管理系统"));
    resize(1024, 700);
}

}  // namespace app
