#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>

class QDialogButtonBox;
class QTreeWidget;

namespace organization {

// The small window from which the employee editor, the employee import and the full export and
// import choose a department. Every node can be chosen, the root <所有部门> ("0") included.
class DepartmentPicker : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentPicker(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    // Code and name of the selected department, read from 部门; nullopt when none is selected.
    std::optional<std::pair<QString, QString>> chosen() const;

    // Opens the picker modally; the chosen code and name, or nullopt when cancelled.
    static std::optional<std::pair<QString, QString>> choose(QWidget* parent);

private:
    void updateOk();

    QTreeWidget* m_tree;
    QDialogButtonBox* m_buttons;
};

}  // namespace organization
