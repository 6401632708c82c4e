/*
 * Builds the dialog shared by the statistics windows: a tool bar, a department tree beside a
 * sortable grid, and a status label with the head count. A derived window calls addMenus and any
 * further addButton, then finish, which adds the exit button, sets the grid's columns for the
 * kind, fills the tree and runs the first load. Each change of filter or order stores the new
 * value in m_filter or m_order and calls load, which refills the grid from both and rewrites the
 * count. A heading sort only records the matching order, so later loads keep it.
 */
#include "queries/StatisticsWindow.h"

#include "organization/DepartmentTree.h"
#include "queries/CustomQueryDialog.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Modal.h"
#include "ui/PrintGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {

// Only creates and lays out the widgets; the grid gets its columns and rows in finish.
StatisticsWindow::StatisticsWindow(StatisticsKind kind, const QString& title, const QString& exportTitle,
                                   QWidget* parent)
    : QDialog(parent), m_kind(kind), m_exportTitle(exportTitle)
{
    setWindowTitle(title);
    resize(720, 540);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"工具栏"_s);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"部门树"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(160);
    m_grid = new ui::Grid(this);
    // The title is part of the grid's object name, so windows with different titles give their
    // grids different names.
    m_grid->setObjectName(u"高级表格_"_s + title);
    m_grid->setRowSelection(true);
    m_grid->setHeadingSort(true);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_tree);
    middle->addWidget(m_grid, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(u"状态栏"_s);
    statusBar->addWidget(m_status, 1);
    statusBar->setFixedHeight(23);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_toolBar);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar);

    // Any node's click goes through showDepartment, which ignores nodes without a department id.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    // Heading sorts report back here so that m_order follows what the grid shows.
    connect(m_grid, &ui::Grid::sortedByHeading, this, &StatisticsWindow::headingSorted);
}

// Tool-bar order follows call order: the sort menu, 导出EXCEL, 打印, then 查询员工. Calling this before
// finish keeps 退出 last.
void StatisticsWindow::addMenus(const QString& sortCaption, const QList<SortEntry>& sorts, const QString& rangeCaption,
                                const std::function<void()>& openRange)
{
    // Each menu button owns its menu, and InstantPopup opens it on any click, so the button runs
    // no action of its own.
    auto addMenuButton = [this](const QString& caption) {
        auto* button = new QToolButton(this);
        button->setObjectName(caption + u"按钮"_s);
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        // Room for the menu's arrow, which would otherwise cover the caption's last character.
        button->setStyleSheet(u"QToolButton { padding-right: 12px; }"_s);
        auto* menu = new QMenu(caption, button);
        menu->setObjectName(caption + u"菜单"_s);
        button->setMenu(menu);
        m_toolBar->addWidget(button);
        return menu;
    };
    // The action is connected with this window as context, so the connection ends with the window.
    auto addEntry = [this](QMenu* menu, const QString& caption, const QString& name, const std::function<void()>& action) {
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(name);
        connect(entry, &QAction::triggered, this, action);
    };

    QMenu* sortMenu = addMenuButton(sortCaption);
    for (const SortEntry& sort : sorts)
        addEntry(sortMenu, sort.caption, sort.name, [this, order = sort.order] { sortBy(order); });
    addButton(u"导出EXCEL"_s, u"导出EXCEL按钮"_s, [this] { exportList(); });
    addButton(u"打印"_s, u"打印按钮"_s, [this] { printList(); });
    QMenu* queryMenu = addMenuButton(u"查询员工"_s);
    addEntry(queryMenu, u"自定义查询"_s, u"自定义查询菜单项"_s, [this] { openCustomQuery(); });
    // The range action comes from the caller; this class never opens a range window itself.
    addEntry(queryMenu, rangeCaption, u"范围查询菜单项"_s, openRange);
    addEntry(queryMenu, u"全部显示"_s, u"全部显示菜单项"_s, [this] { showAll(); });
}

// Appended after whatever the tool bar already holds. The button is returned so that a caller can
// adjust it further.
QToolButton* StatisticsWindow::addButton(const QString& caption, const QString& name,
                                         const std::function<void()>& action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    connect(button, &QToolButton::clicked, this, action);
    m_toolBar->addWidget(button);
    return button;
}

// Runs after the tool bar is filled. Colours are applied once the columns exist, and the first
// load uses the empty filter, so everybody is listed.
void StatisticsWindow::finish()
{
    addButton(u"退出"_s, u"退出按钮"_s, [this] { accept(); });
    setUpStatisticsColumns(*m_grid, m_kind);
    ui::applyGridColours(*m_grid);
    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);
    load();
}

QString StatisticsWindow::statusText() const
{
    return m_status->text();
}

employees::EmployeeSelection StatisticsWindow::listed() const
{
    return m_filter.selection;
}

void StatisticsWindow::list(const employees::EmployeeSelection& selection)
{
    // The window keeps its own order; a custom query only says who.
    applyFilter({selection.unsorted(), std::nullopt, std::nullopt});
}

void StatisticsWindow::listEverybody()
{
    showAll();
}

void StatisticsWindow::showAll()
{
    applyFilter({});
}

void StatisticsWindow::showDepartment(QTreeWidgetItem* item)
{
    // A node without a department id leaves the filter and the list as they were.
    if (!organization::departmentIdOf(item))
        return;
    // A fresh filter, so choosing a department drops any quick, range or custom condition set
    // before.
    StatisticsFilter filter;
    const QString code = organization::readDepartmentOfItem(item);
    // The root stands for every department.
    if (code != u"0")
        filter.selection.departmentCode = code;
    applyFilter(filter);
}

void StatisticsWindow::applyFilter(const StatisticsFilter& filter)
{
    // The whole filter is replaced while m_order stays, so the new list comes in the current sort.
    m_filter = filter;
    load();
}

void StatisticsWindow::sortBy(const StatisticsOrder& order)
{
    // m_filter is kept; only the order changes before the reload.
    m_order = order;
    load();
}

void StatisticsWindow::openCustomQuery()
{
    // This window is handed over as the list the query acts on, so its results come back through
    // list or listEverybody.
    CustomQueryDialog dialog(*this, this);
    ui::openModal(&dialog);
}

bool StatisticsWindow::exportList()
{
    // False when the grid has only its heading rows, when the user cancels, or when writing fails.
    return ui::exportGridToExcel(this, *m_grid, m_exportTitle);
}

bool StatisticsWindow::printList()
{
    // Fifty columns: the list's page lies on its side.
    return ui::printGrid(this, *m_grid, m_exportTitle, {}, {}, {}, {}, {}, QPageLayout::Landscape);
}

void StatisticsWindow::load()
{
    // The only place the grid is refilled. loadStatistics returns the number listed, e.g. 37 gives
    // 当前列表共37人.
    const int count = loadStatistics(*m_grid, m_kind, m_filter, m_order);
    m_status->setText(u"当前列表共"_s + QString::number(count) + u"人"_s);
}

void StatisticsWindow::headingSorted(int column, bool ascending)
{
    // The grid has ordered its rows already; later loads keep that order.
    if (const auto order = headingOrder(m_kind, column, ascending))
        m_order = *order;
}

}  // namespace queries
