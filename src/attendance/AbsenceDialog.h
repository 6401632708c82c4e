#pragma once

#include "attendance/AbsenceList.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace attendance {

// "缺勤管理": the absence registrations of the month in the date box, or of a department of the
// tree in that month, or of what "缺勤查询" asks for. Registrations are added, changed and deleted
// from here by their ID; the list is printed and exported as "员工缺勤登记表".
class AbsenceDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { IdColumn, EmployeeIdColumn, NumberColumn, NameColumn, CategoryColumn, AmountColumn, StartColumn,
                  EndColumn, NoteColumn, ColumnCount };

    explicit AbsenceDialog(QWidget* parent = nullptr);

    QDate month() const;   // the date box's
    void setMonth(const QDate& month);
    ui::Grid& grid() const { return *m_grid; }
    QString statusText() const;

    // Fills the list with the registrations the filter picks; tells the user when they cannot be read.
    void showList(const AbsenceListFilter& filter);
    // 显示该月记录: the month of the date box.
    void showMonth();
    // The month's registrations of the department a node of the tree stands for.
    void showDepartment(QTreeWidgetItem* item);

    // The buttons' actions.
    void registerAbsence();   // 缺勤登记
    void changeSelected();    // 缺勤修改, and a double click on a row
    void deleteSelected();    // 缺勤删除
    void printList();         // 打印
    bool exportList();        // 导出EXCEL

    // A registration saved by "缺勤登记": appended, or shown again in the row of its ID.
    void appendRow(const attendance::AbsenceListRow& row);
    void updateRow(const attendance::AbsenceListRow& row);

private Q_SLOTS:
    void openCategories();   // 缺勤设置
    void openQuery();        // 缺勤查询
    void openStatistics();   // 缺勤统计
    void openYearReport();   // 员工考勤年报

private:
    void setUpGrid();
    void showRow(int row, const AbsenceListRow& data);
    int selectedRow() const;
    void exportClicked();
    void showCount();

    QDateEdit* m_month = nullptr;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace attendance
