#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace app {

// The main window's command tables: the menu tree, the rolling menu, the toolbar and the positions
// of the permission string. Commands are named by their menu captions.

struct MenuDefinition {
    QString title;
    // Items in order: "-" is a separator; "名称>项1,项2" is a submenu with its items.
    QStringList items;
};
const std::vector<MenuDefinition>& menuDefinitions();

// Characters 2 to 53 of the permission string govern these commands, in this order.
const QStringList& governedCommands();

struct RollingEntry {
    QString caption;   // as shown
    QString command;   // what a click runs
    QString mirrors;   // whose enabled state it takes; empty: never disabled
};
struct RollingGroup {
    QString caption;
    QString mirrors;   // the top-level menu whose state the group takes; empty: never disabled
    std::vector<RollingEntry> entries;
};
const std::vector<RollingGroup>& rollingMenuDefinitions();

struct ToolbarEntry {
    QString caption;   // empty: a separator
    QString command;
    QString mirrors;   // empty: never disabled
};
const std::vector<ToolbarEntry>& toolbarDefinitions();

// The toolbar's 打印 button only brings the list page forward.
inline const QString kShowListPage = QStringLiteral("显示列表页");

}  // namespace app
