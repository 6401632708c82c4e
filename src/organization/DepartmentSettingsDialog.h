#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace organization {

// "部门设置": adds, renames and deletes departments, keeping the main window's department tree
// (which may be null) in step with its own.
class DepartmentSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentSettingsDialog(QTreeWidget* mainTree, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }

    // The buttons' actions, on the selected node.
    void addSibling();
    void addChild();
    void renameSelected();
    void deleteSelected();

private:
    void add(bool sibling);
    void showSelection();
    void showCodes();

    QPointer<QTreeWidget> m_mainTree;
    QTreeWidget* m_tree;
    QLineEdit* m_oldCode;
    QLineEdit* m_oldName;
    QLineEdit* m_siblingCode;
    QLineEdit* m_childCode;
    QLineEdit* m_name;
    QPushButton* m_siblingButton;
    QPushButton* m_childButton;
    QPushButton* m_renameButton;
    QPushButton* m_deleteButton;
};

}  // namespace organization
