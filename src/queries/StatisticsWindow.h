#pragma once

#include "queries/EmployeeListTarget.h"
#include "queries/StatisticsList.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace queries {

// What 年龄统计 and 工龄统计 share: the tool bar with the sort menu, 导出EXCEL, the menu 查询员工 and the
// quick query, the department tree on the left, the list on the right and its head count below.
// The window keeps its own filter and order, apart from the main list's: each condition (a
// department, a quick query, a range, a custom query) replaces the filter and lists it in the
// current order; a sort keeps the filter. The window is the list the custom query acts on when
// opened from its 自定义查询.
class StatisticsWindow : public QDialog, public EmployeeListTarget {
    Q_OBJECT
public:
    ui::Grid* grid() const { return m_grid; }
    QString statusText() const;
    const StatisticsFilter& filter() const { return m_filter; }
    const StatisticsOrder& order() const { return m_order; }

    // The custom query's list: the department or condition part of the filter.
    employees::EmployeeSelection listed() const override;
    void list(const employees::EmployeeSelection& selection) override;
    void listEverybody() override;

    // Every employee of every status (全部显示).
    void showAll();
    // The department of the node with those under it; the root means everybody.
    void showDepartment(QTreeWidgetItem* item);
    // Lists the filter in the current order.
    void applyFilter(const StatisticsFilter& filter);
    // Lists the current filter in the order.
    void sortBy(const StatisticsOrder& order);
    void openCustomQuery();
    bool exportList();
    // The list as shown, under the export's title.
    bool printList();

protected:
    struct SortEntry {
        QString caption;
        QString name;
        StatisticsOrder order;
    };

    StatisticsWindow(StatisticsKind kind, const QString& title, const QString& exportTitle, QWidget* parent);

    QToolBar* toolBar() const { return m_toolBar; }
    // The tool bar's first three buttons: the sort menu, 导出EXCEL and 查询员工 with 自定义查询, the
    // range window's entry and 全部显示.
    void addMenus(const QString& sortCaption, const QList<SortEntry>& sorts, const QString& rangeCaption,
                  const std::function<void()>& openRange);
    // A tool-bar button that runs the action.
    QToolButton* addButton(const QString& caption, const QString& name, const std::function<void()>& action);
    // After the quick query: 退出, then the tree and everybody listed.
    void finish();

private:
    void load();
    void headingSorted(int column, bool ascending);

    StatisticsKind m_kind;
    QString m_exportTitle;
    StatisticsFilter m_filter;
    StatisticsOrder m_order;
    QToolBar* m_toolBar = nullptr;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace queries
