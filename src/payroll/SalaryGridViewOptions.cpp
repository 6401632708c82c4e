/*
 * Shows a non-modal window whose controls change the salary grid the moment they are used: row
 * height, width of the shown columns, font size of every cell, and whether the department and
 * account columns show. Nothing is kept between windows. The checkboxes start from the grid's
 * current column widths and the combo boxes from fixed presets, and the OK button only closes,
 * since each change has already been applied.
 */
#include "payroll/SalaryGridViewOptions.h"

#include "payroll/SalaryGrid.h"
#include "payroll/SalarySlots.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

QComboBox* numberBox(QWidget* parent, const QString& objectName, int from, int to, int preset)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n), n);
    // Item n sits at index n − from, so the preset 22 of 18 … 49 selects index 4.
    box->setCurrentIndex(preset - from);
    return box;
}

}  // namespace

SalaryGridViewOptions::SalaryGridViewOptions(ui::Grid* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(u"SalaryGridViewOptions"_s);
    setWindowTitle(u"表格视图设置"_s);
    setModal(false);

    m_height = numberBox(this, u"表格行高"_s, 18, 49, 22);
    m_width = numberBox(this, u"表格列宽"_s, 40, 499, 60);
    m_font = numberBox(this, u"字体大小"_s, 8, 49, 12);
    m_department = new QCheckBox(u"显示部门"_s, this);
    m_department->setObjectName(u"显示部门"_s);
    m_department->setChecked(grid->columnWidth(kDepartmentColumn) > 0);
    m_account = new QCheckBox(u"显示帐号"_s, this);
    m_account->setObjectName(u"显示帐号"_s);
    m_account->setChecked(grid->columnWidth(kAccountColumn) > 0);
    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);

    auto* form = new QFormLayout;
    form->addRow(u"表格行高"_s, m_height);
    form->addRow(u"表格列宽"_s, m_width);
    form->addRow(u"字体大小"_s, m_font);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_department);
    layout->addWidget(m_account);
    layout->addLayout(ui::buttonRow({ok}));

    // activated fires only on a choice by the user, so the presets shown never change the grid by
    // themselves.
    connect(m_height, &QComboBox::activated, this, [this] { setRowHeight(m_height->currentData().toInt()); });
    connect(m_width, &QComboBox::activated, this, [this] { setColumnWidth(m_width->currentData().toInt()); });
    connect(m_font, &QComboBox::activated, this, [this] { setFontSize(m_font->currentData().toInt()); });
    // The checkboxes were set before these connections, so their initial state triggers nothing.
    connect(m_department, &QCheckBox::toggled, this, [this](bool on) { showColumn(kDepartmentColumn, on); });
    connect(m_account, &QCheckBox::toggled, this, [this](bool on) { showColumn(kAccountColumn, on); });
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

void SalaryGridViewOptions::setRowHeight(int height)
{
    m_grid->setRowHeight(height);
}

void SalaryGridViewOptions::setColumnWidth(int width)
{
    m_grid->beginUpdate();
    // Columns 1, 2 and 实发合计 always take the width, even when hidden; slot columns take it only
    // when shown, so hidden slots stay hidden.
    for (int col : {1, 2, kNetPayColumn})
        m_grid->setColumnWidth(col, width);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (m_grid->columnWidth(slotColumn(slot)) > 0)
            m_grid->setColumnWidth(slotColumn(slot), width);
    }
    m_grid->endUpdate();
}

void SalaryGridViewOptions::setFontSize(int points)
{
    QFont font = m_grid->font();
    font.setPointSize(points);
    m_grid->beginUpdate();
    // Only cells that exist now get the font.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int col = 0; col < m_grid->columnCount(); ++col)
            m_grid->setCellFont(row, col, font);
    }
    m_grid->endUpdate();
}

void SalaryGridViewOptions::showColumn(int column, bool shown)
{
    // A shown column gets kShownWidth, not the width chosen in 表格列宽.
    m_grid->setColumnWidth(column, shown ? kShownWidth : 0);
}

}  // namespace payroll
