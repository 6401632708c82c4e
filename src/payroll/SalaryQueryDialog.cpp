/*
 * Builds the query dialog from two combo boxes and a 确定/取消 row. setUpSearchBoxes makes the value
 * list follow the chosen field. filter() turns the current field and value into a SalaryFilter. 确定
 * runs confirm, and 取消 rejects.
 */
#include "payroll/SalaryQueryDialog.h"

#include "payroll/SalarySearch.h"

#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payroll {

SalaryQueryDialog::SalaryQueryDialog(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"查询"_s, this));
    m_field = new QComboBox(this);
    m_field->setObjectName(u"条件组合框"_s);
    m_value = new QComboBox(this);
    m_value->setObjectName(u"值组合框"_s);
    m_value->setMinimumWidth(160);
    row->addWidget(m_field);
    row->addWidget(m_value, 1);
    layout->addLayout(row);
    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    layout->addLayout(ui::buttonRow({ok, cancel}));
    // This runs after both boxes exist. It loads the field names and selects 工资类别, and that index
    // change fills the value box through the connected refill.
    setUpSearchBoxes(m_field, m_value);
    connect(ok, &QPushButton::clicked, this, &SalaryQueryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SalaryFilter SalaryQueryDialog::filter() const
{
    // fieldOf clamps the index into the enum range, so an empty field box still yields a filter,
    // read as 编号.
    return searchFilter(fieldOf(m_field), m_value->currentText());
}

void SalaryQueryDialog::confirm()
{
    // An empty value is refused with a hint and the dialog stays open, so filter() is never read
    // for an empty search after 确定.
    if (m_value->currentText().isEmpty()) {
        ui::Messages::hint(this, QString::fromUtf16(kSearchValueMissing));
        return;
    }
    accept();
}

}  // namespace payroll
