#pragma once

#include "ui/CommandHost.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class Grid;
}

namespace exchange {

// "EXCEL导入": adds the rows of a workbook's sheet to the register as employees of one department.
// The user opens the workbook, picks a sheet, reads its titles, maps titles onto employee columns
// and starts the import. The mapping stays while the window is open, so several sheets can be
// imported with it.
class EmployeeImportDialog : public QDialog {
    Q_OBJECT
public:
    using DepartmentChooser = ui::DepartmentChooser;
    explicit EmployeeImportDialog(DepartmentChooser chooseDepartment, QWidget* parent = nullptr);

    // The buttons of the window.
    void openWorkbook();       // 打开EXCEL
    void closeWorkbook();      // 关闭EXCEL
    void readTitles();         // 获取标题
    void mapColumn();          // 设置为对应列
    void unmapColumn();        // 取消为对应列
    void pickDepartment();     // >>
    void startImport();        // 开始导入EXCEL

private:
    void setStage(bool fileOpen, bool titlesRead);

    DepartmentChooser m_chooseDepartment;
    QString m_file;
    QStringList m_columns;    // the grid's employee columns, row 1 on
    QStringList m_mapped;     // the sheet title mapped onto each of them; empty when none
    std::optional<ui::DepartmentChoice> m_department;

    QPushButton* m_open = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_readTitles = nullptr;
    QPushButton* m_map = nullptr;
    QPushButton* m_unmap = nullptr;
    QComboBox* m_sheets = nullptr;
    QLabel* m_path = nullptr;
    QListWidget* m_titles = nullptr;
    QLineEdit* m_departmentBox = nullptr;
    ui::Grid* m_grid = nullptr;
};

}  // namespace exchange
