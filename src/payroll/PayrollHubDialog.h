#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

namespace ui {
class Grid;
}

namespace payroll {

struct SalaryFilter;

// "工资管理": the month, that month's payroll in the salary grid, and every payroll window and
// printout. The grid stays empty until it is refreshed, a month is generated or calculated, or a
// query chooses rows; the pay sheet and slips print the rows of the last load.
class PayrollHubDialog : public QDialog {
    Q_OBJECT
public:
    explicit PayrollHubDialog(QWidget* parent = nullptr);

    QDate month() const;   // the month in the date box
    void setMonth(const QDate& month);
    ui::Grid& grid() const { return *m_grid; }
    // The month whose rows the grid shows (invalid before the first load).
    QDate loadedMonth() const { return m_loadedMonth; }

    // The buttons' actions.
    void generate();          // 工资生成
    void openEntry();         // 工资录入
    void openBase();          // 工资基础维护
    void openPrintSettings(); // 工资单打印设置
    void query();             // 员工查询
    void monthlyReport();     // 部门月报
    void yearlyReport();      // 部门年报
    void employeeReport();    // 员工工资汇总
    void printSheet();        // 打印工资单
    void printSlips();        // 打印工资条
    void exportGrid();        // 导出EXCEL
    void openTaxCalculator(); // 个税计算器
    void refresh();           // 刷新显示

private:
    void load(const SalaryFilter& filter);

    QDateEdit* m_month = nullptr;
    ui::Grid* m_grid = nullptr;
    QDate m_loadedMonth;
};

}  // namespace payroll
