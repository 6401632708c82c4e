#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QDateEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace attendance {

// "考勤管理": the monthly attendance register. The month in 日期框1, the department tree on the
// left and the month's register on the right, one row per employee and a 合计 row; the item
// counts are typed right into the grid and stored at once with the days worked and the balance
// recomputed. The grid stays empty until a month is loaded or initialised.
class AttendanceDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceDialog(QWidget* parent = nullptr);

    QDate month() const;   // the month in the date box
    void setMonth(const QDate& month);
    ui::Grid& grid() const { return *m_grid; }
    QString statusText() const;
    // The items as the grid's headings were made from when the window opened.
    const QList<AttendanceItem>& items() const { return m_items; }

    // The buttons' actions.
    void initialise();      // 初始本月记录
    void refresh();         // 刷新
    void addEmployees();    // 增加员工
    void deleteEmployee();  // 删除员工
    void summary();         // 考勤汇总
    void yearlyReport();    // 员工年报
    void openItems();       // 基础维护
    void openFormulas();    // 公式设置
    void setRestDays();     // 公休设置
    void query();           // 员工查询
    bool exportGrid();      // 导出EXCEL
    void printRegister();   // 打印

    // The month's rows that pass the filter.
    void load(const RegisterFilter& filter = {});
    // The month's rows of the department a node of the tree stands for.
    void showDepartment(QTreeWidgetItem* item);

private:
    // Asks for the balance and makes the month's rows; `askFirst` asks before replacing a month.
    void initialiseMonth(bool askFirst);
    // Offers to initialise a month without rows; true when it was initialised.
    bool offerInitialisation();
    // The balance typed for the month; nullopt when the user cancelled or it was refused.
    std::optional<double> askBalance();
    void cellEdited(int row, int column);
    void showCount();
    void emptyGrid();
    void exportRegister();

    QDateEdit* m_month = nullptr;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QList<AttendanceItem> m_items;
};

}  // namespace attendance
