#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {
class CommandHost;
}

namespace app {

// 关于系统, 使用手册, 程序日志, 记事本 and 计算器.
void installAppCommands(ui::CommandHost& host);

// The manual's first page inside its folder.
inline const QString kManualIndex = QStringLiteral("index.html");

// Opens, with the desktop's program for web pages, the manual's first page in the first of `folders`
// that holds one; says so when there is no manual or nothing to open it with.
void openManual(const QStringList& folders, QWidget* parent);

}  // namespace app
