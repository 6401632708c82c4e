/*
 * Lays out the shared yearly report: a bold title, a grid of leading text columns, twelve months
 * and a total, and a button row. 打印 and 导出EXCEL call the subclass's print and exportReport.
 * Subclasses add one line at a time with addRow, then call finish once to append 合计 and lock the
 * grid. printReport reuses the grid's heading row as the printed headings.
 */
#include "payroll/YearlyReportDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/PrintGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

const QStringList& monthTitles()
{
    static const QStringList titles{u"一月"_s, u"二月"_s, u"三月"_s, u"四月"_s,   u"五月"_s,   u"六月"_s,
                                    u"七月"_s, u"八月"_s, u"九月"_s, u"十月"_s, u"十一月"_s, u"十二月"_s};
    return titles;
}

}  // namespace

YearlyReportDialog::YearlyReportDialog(const QString& objectName, const QStringList& leading,
                                       const QList<int>& widths, QWidget* parent)
    : QDialog(parent), m_leading(int(leading.size()))
{
    setObjectName(objectName);
    setWindowTitle(u"部门工资按月统计"_s);
    resize(1000, 560);

    m_title = new QLabel(this);
    m_title->setObjectName(u"标题标签"_s);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSize(14);
    font.setBold(true);
    m_title->setFont(font);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"报表网格"_s);
    // The grid holds the text columns plus twelve months and 合计, so two leading titles give 15
    // columns.
    m_grid->setColumnCount(m_leading + 13);
    m_grid->setRowCount(1);
    m_grid->setRowSelection(false);
    // `widths` needs one width per leading title; twelve widths of 80 and one of 100 for 合计 follow
    // them.
    QList<int> allWidths = widths;
    for (int m = 0; m < 12; ++m)
        allWidths << 80;
    allWidths << 100;
    ui::setupGridHeader(*m_grid, leading + monthTitles() + QStringList{u"合计"_s}, allWidths);
    for (int c = m_leading; c < m_grid->columnCount(); ++c)
        m_grid->setColumnType(c, ui::Grid::CellType::Number, 2);
    // Freezing the leading columns keeps the row labels in view while the months scroll.
    m_grid->setFrozenColumns(m_leading);

    auto* print = ui::makeButton(this, u"打印"_s, u"打印按钮"_s);
    auto* exportButton = ui::makeButton(this, u"导出EXCEL"_s, u"导出EXCEL按钮"_s);
    auto* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    layout->addLayout(ui::buttonRow({print, exportButton, exit}));

    // this->print names the member function, because a local button pointer is also called print.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportReport(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

QString YearlyReportDialog::title() const
{
    return m_title->text();
}

void YearlyReportDialog::setTitle(const QString& title)
{
    m_title->setText(title);
}

void YearlyReportDialog::addRow(const QStringList& texts, const YearlyAmounts& amounts)
{
    const int row = m_grid->addRow();
    // Texts beyond the leading columns are ignored, and missing texts leave cells empty.
    for (int c = 0; c < m_leading && c < texts.size(); ++c)
        m_grid->setText(row, c, texts[c]);
    for (int m = 0; m < 12; ++m)
        m_grid->setNumber(row, m_leading + m, double(amounts.months[m]), 2);
    m_grid->setNumber(row, m_leading + 12, double(amounts.total), 2);
}

void YearlyReportDialog::finish(const YearlyAmounts& totals)
{
    QStringList texts{u"合计"_s};
    // Empty texts are added so that 合计 fills only the first leading column.
    while (texts.size() < m_leading)
        texts << QString();
    addRow(texts, totals);
    m_grid->setAllReadOnly(true);
}

bool YearlyReportDialog::printReport(int firstWidth)
{
    QStringList headings;
    QList<int> widths;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        // Headings are read back from grid row 0, so the printout shows the grid's own titles in
        // column order.
        headings << m_grid->text(0, c);
        widths << (c == 0 ? firstWidth : 250);
    }
    const QString footer = u"制表人:                      审核:                       打印日期:"_s
        + data::standardDateText(data::today());
    return ui::printGrid(this, *m_grid, title(), headings, {}, widths, {}, footer);
}

}  // namespace payroll
