#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace organization {

// "基本资料设置": adds, renames and deletes the entries of the 基本设置 lists, carrying a new name
// into the employees, salary templates and documents that hold the old one.
//
// The window does not touch other windows. Whoever opens it connects categoryChanged to reload an
// open employee editor's list (see employeeEditorListsCategory), and rebuilds the main window's
// department and category trees once the window has closed.
class BasicSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit BasicSettingsDialog(QWidget* parent = nullptr);

    QString category() const;

    // The buttons' actions.
    void addEntry();
    void renameSelected();
    void deleteSelected();

Q_SIGNALS:
    // An entry of `category` was added, renamed or deleted.
    void categoryChanged(const QString& category);

private:
    void loadEntries();
    void showSelection();
    void resetAfterChange();

    QListWidget* m_list;
    QComboBox* m_category;
    QLineEdit* m_name;
    QPushButton* m_addButton;
    QPushButton* m_renameButton;
    QPushButton* m_deleteButton;
};

}  // namespace organization
