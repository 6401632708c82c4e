#pragma once

#include "payroll/SalaryBase.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace ui {
class Grid;
}

namespace payroll {

// "工资基础维护": the salary items, every employee's fixed amounts, the template amounts and the
// formula table, each on a tab of its own. 编辑 starts edit mode on the current tab; what is typed is
// held here and written at 保存 in one transaction, and 取消 forgets it. While edit mode lasts the
// tab cannot be changed and the window cannot be closed.
class SalaryBaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit SalaryBaseDialog(QWidget* parent = nullptr);
    ~SalaryBaseDialog() override;

    enum Tab { ItemsTab, FixedTab, TemplateTab, FormulaTab };
    bool isEditing() const { return m_editTab >= 0; }

    // The buttons' actions.
    void startEdit();
    void save();
    void cancel();
    void moveUp();
    void moveDown();
    void insertFormulaRow();
    void deleteFormulaRow();
    // Shows the fixed amounts of the department with this code and those below it.
    void showDepartment(const QString& code);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildItemsTab();
    void buildFixedTab();
    void buildTemplateTab();
    void buildFormulaTab();
    void loadItems();
    void layOutSalaryGrid(ui::Grid* grid, const QString& category, bool templates);
    void loadFixedRows(const QString& code);
    void loadTemplates();
    void loadFormulas();
    void loadReferences();
    void renumberFormulas();
    void setEditing(int tab);
    void updateMoveButtons();
    void itemChanged(int row, int col);
    void amountChanged(ui::Grid* grid, AmountEdits& edits, int row, int col);
    void tabChosen(int index);
    bool refuseWhileEditing(const QString& text);
    void showItem(int index);
    void move(bool up);

    QTabWidget* m_tabs;
    ui::Grid* m_items;
    ui::Grid* m_fixed;
    ui::Grid* m_templates;
    ui::Grid* m_formulas;
    ui::Grid* m_references;
    QTreeWidget* m_tree;
    QPushButton* m_edit;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_exit;
    QPushButton* m_insertRow;
    QPushButton* m_deleteRow;

    int m_editTab = -1;
    std::unique_ptr<ItemsEdit> m_itemsEdit;
    AmountEdits m_fixedEdits;
    QString m_fixedDepartment;  // whose rows the fixed-salary grid shows; empty for all
    AmountEdits m_templateEdits;
};

}  // namespace payroll
