/*
 * Builds the calculator from one read of 个人所得税, taken at construction. The brackets fill a
 * read-only grid under a heading row. Each edit of the income box recomputes the tax with
 * incomeTax against the base box. A failed read leaves the list empty, so the grid shows only
 * headings and every tax is 0.
 */
#include "payroll/TaxCalculatorDialog.h"

#include "ui/Buttons.h"
#include "ui/Grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ui::Grid;

namespace payroll {
namespace {

QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

TaxCalculatorDialog::TaxCalculatorDialog(QWidget* parent) : QDialog(parent), m_brackets(readTaxBrackets().value_or(QList<TaxBracket>()))
{
    setWindowTitle(u"个人所得税计算器"_s);
    auto* layout = new QVBoxLayout(this);
    // Row 0 holds the column titles written in the loop below.
    m_grid = new Grid(this);
    m_grid->setObjectName(u"税率网格"_s);
    layout->addWidget(m_grid);
    const QStringList titles{u"级数"_s, u"下限"_s, u"上限"_s, u"税率"_s, u"速算扣除数"_s};
    m_grid->setColumnCount(titles.size());
    m_grid->setFixedRows(1);
    for (int col = 0; col < titles.size(); ++col) {
        m_grid->setText(0, col, titles[col]);
        m_grid->setColumnWidth(col, 80);
    }
    m_grid->setColumnType(3, Grid::CellType::Number, 2);
    for (const TaxBracket& rate : m_brackets) {
        const int row = m_grid->addRow();
        m_grid->setText(row, 0, QString::number(rate.level));
        // Bounds and deductions are shown as whole numbers, while 税率 keeps two decimals in its
        // Number column.
        m_grid->setText(row, 1, QString::number(rate.lower, 'f', 0));
        // An open top bracket shows an empty 上限.
        m_grid->setText(row, 2, rate.upper ? QString::number(*rate.upper, 'f', 0) : QString());
        m_grid->setNumber(row, 3, rate.rate, 2);
        m_grid->setText(row, 4, QString::number(rate.quickDeduction, 'f', 0));
    }
    m_grid->setAllReadOnly(true);

    auto* form = new QFormLayout;
    m_base = box(u"基数框"_s, this);
    // 1600 is only the starting base; the box is read again on every change of the income.
    m_base->setText(u"1600"_s);
    m_income = box(u"收入框"_s, this);
    m_tax = box(u"税额框"_s, this);
    m_tax->setReadOnly(true);
    m_tax->setText(u"0"_s);
    form->addRow(u"基    数"_s, m_base);
    form->addRow(u"薪金收入"_s, m_income);
    form->addRow(u"应纳税额"_s, m_tax);
    layout->addLayout(form);
    layout->addWidget(new QLabel(u"应纳税额=（薪金收入-基数）*适用税率-速算扣除数"_s, this));
    layout->addWidget(new QLabel(u"本级速算扣除数=上一级最高所得额*（本级税率-上一级税率）+上一级速算扣除数"_s, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // A new base counts from the next change of the income.
    connect(m_income, &QLineEdit::textChanged, this, &TaxCalculatorDialog::incomeChanged);
}

void TaxCalculatorDialog::incomeChanged()
{
    const double income = m_income->text().trimmed().toDouble();
    const double base = m_base->text().trimmed().toDouble();
    // Nothing to tax shows a plain 0; a tax shows its cents.
    m_tax->setText(income - base <= 1e-7 ? u"0"_s : taxText(incomeTax(m_brackets, income, base)));
}

}  // namespace payroll
