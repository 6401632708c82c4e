/*
 * Shows a modal tree of departments from which one department is chosen. OK is enabled only while
 * the selected node carries a department ID, and a double click on such a node accepts at once.
 * choose runs the dialog and, on acceptance, returns the chosen code and name read by
 * readDepartmentOfNode; otherwise it returns nullopt.
 */
#include "organization/DepartmentPicker.h"

#include "organization/DepartmentTree.h"
#include "ui/Modal.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace organization {

DepartmentPicker::DepartmentPicker(QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(u"DepartmentPicker"_qs);
    setWindowTitle(u"选择部门"_qs);
    resize(203, 298);
    m_tree->setObjectName(u"部门树"_qs);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tree);
    layout->addWidget(m_buttons);

    loadDepartmentTree(m_tree);
    m_tree->expandAll();

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &DepartmentPicker::updateOk);
    // A double click chooses at once, as a single choice did in the drop-down form.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click on a node without an ID does nothing.
        if (departmentIdOf(item))
            accept();
    });
    // Runs once at the start, so OK is off before any selection is made.
    updateOk();
}

void DepartmentPicker::updateOk()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(departmentIdOf(selectedDepartmentItem(m_tree)).has_value());
}

std::optional<std::pair<QString, QString>> DepartmentPicker::chosen() const
{
    QString name;
    const QString code = readDepartmentOfNode(m_tree, &name);
    // A node whose row has vanished since loading reads empty: nothing to choose.
    if (code.isEmpty())
        return std::nullopt;
    return std::make_pair(code, name);
}

std::optional<std::pair<QString, QString>> DepartmentPicker::choose(QWidget* parent)
{
    DepartmentPicker picker(parent);
    // The picker lives on the stack, so chosen is read before the picker is destroyed; cancelling
    // gives nullopt.
    if (ui::openModal(&picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.chosen();
}

}  // namespace organization
