#include "payroll/SalaryGrid.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "payroll/SalarySlots.h"
#include "ui/Grid.h"

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <array>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

using ui::Grid;

const QStringList& fixedHeadings()
{
    static const QStringList headings{u"ID"_s,   u"编号"_s,   u"姓名"_s,     u"性别"_s,     u"部门"_s,    u"职务"_s,
                                      u"职称"_s, u"身份证"_s, u"银行帐号"_s, u"员工类别"_s, u"工资类别"_s};
    return headings;
}

bool isAmountColumn(int col)
{
    return col > slotColumn(0) && col != slotColumn(kTextSlot);
}

const QColor kAlternateRow(231, 239, 231);

// " and left(部门,2)='01'"; nothing for an empty prefix.
QString leading(const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return {};
    return u" and left("_s + column + u',' + QString::number(prefix.size()) + u")="_s + data::sqlQuote(prefix);
}

// " and 编号 like 'e0012%'": the typed beginning, Latin letters in either case; nothing for an
// empty prefix.
QString beginsWith(const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return {};
    return u" and "_s + column + u" like "_s + data::sqlQuote(prefix + u'%');
}

}  // namespace

bool buildSalaryGridHeader(Grid& grid)
{
    grid.beginUpdate();
    grid.clearRows();
    grid.setColumnCount(kSalaryGridColumns);
    grid.setFixedRows(kSalaryHeaderRows);
    grid.setFrozenColumns(4);

    const QStringList& headings = fixedHeadings();
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
        grid.mergeCells(0, col, 2, 1);
        grid.setColumnType(col, Grid::CellType::Text);
        grid.setColumnWidth(col, col == 1 || col == 2 ? 60 : 0);
    }
    grid.setText(0, kNetPayColumn, u"实发合计"_s);
    grid.mergeCells(0, kNetPayColumn, 2, 1);
    grid.setColumnWidth(kNetPayColumn, 60);
    grid.setColumnType(kNetPayColumn, Grid::CellType::Number, 2);
    grid.setText(0, slotColumn(1), u"应发项目"_s);
    grid.mergeCells(0, slotColumn(1), 1, kLastEarningSlot);
    grid.setText(0, slotColumn(kLastEarningSlot + 1), u"应扣项目"_s);
    grid.mergeCells(0, slotColumn(kLastEarningSlot + 1), 1, kSlotCount - kLastEarningSlot);

    bool read = true;
    std::array<bool, kSlotCount + 1> inUse{};
    {
        const QString sql = u"select 名称,是否使用 from 工资基础资料 order by  ID"_s;
        data::RecordSet rs = data::mainDb().query(sql);
        read = rs.isValid();
        for (int slot = 1; read && !rs.atEnd() && slot <= kSlotCount; rs.next(), ++slot) {
            grid.setText(1, slotColumn(slot), rs.field(1).toText());
            inUse[slot] = rs.field(2).toBool();
        }
        if (read && data::mainDb().failedWhileReading(sql))
            read = false;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const int col = slotColumn(slot);
        if (isTextSlot(slot))
            grid.setColumnType(col, Grid::CellType::Text);
        else
            grid.setColumnType(col, Grid::CellType::Number, 2);
        grid.setColumnWidth(col, inUse[slot] ? 55 : 0);
    }
    for (int row = 0; row < kSalaryHeaderRows; ++row)
        for (int col = 0; col < kSalaryGridColumns; ++col)
            grid.setCellForeground(row, col, Qt::blue);
    grid.endUpdate();
    return read;
}

void fitAmountColumns(Grid& grid, int onlyColumn)
{
    const QTableView* view = grid.view();
    const QFontMetrics metrics = view->fontMetrics();
    // What the cell leaves beside its text: the style's margin on either side and the grid line.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
    const int last = grid.rowCount();   // the totals row of a grid that has one reads as this row
    for (int col = slotColumn(1); col < std::min(grid.columnCount(), kSalaryGridColumns); ++col) {
        const int width = grid.columnWidth(col);
        if (!isAmountColumn(col) || width == 0 || (onlyColumn >= 0 && col != onlyColumn))
            continue;
        int needed = width;
        qsizetype longest = 0;
        for (int row = kSalaryHeaderRows; row <= last; ++row) {
            const QString text = grid.text(row, col);
            // Amounts are digits, a point and a sign: a text two characters shorter than the
            // longest so far cannot be wider.
            if (text.size() + 1 < longest)
                continue;
            longest = std::max(longest, text.size());
            needed = std::max(needed, metrics.horizontalAdvance(text) + margins);
        }
        if (needed > width)
            grid.setColumnWidth(col, needed);
    }
}

QString salaryFilterCondition(const SalaryFilter& filter)
{
    QString condition = leading(u"部门"_s, filter.departmentCode) + beginsWith(u"编号"_s, filter.numberPrefix)
        + beginsWith(u"姓名"_s, filter.namePrefix) + beginsWith(u"员工类别"_s, filter.staffKindPrefix)
        + beginsWith(u"工资类别"_s, filter.payClassPrefix);
    if (!filter.employeeNumber.isEmpty())
        condition += u" and 编号="_s + data::sqlQuote(filter.employeeNumber);
    return condition;
}

int loadMonthlySalaryGrid(Grid& grid, const QDate& month, const SalaryFilter& filter)
{
    grid.beginUpdate();
    grid.setAllReadOnly(false);
    grid.clearRows();
    for (int col = slotColumn(1); col < kSalaryGridColumns; ++col) {
        if (isAmountColumn(col))
            grid.setColumnType(col, Grid::CellType::Number, 2);
    }

    QStringList columns = fixedHeadings();
    columns += slotNames();
    columns << u"实发工资"_s;
    const QString sql = u"select "_s + columns.join(u',') + u" from 员工工资 where "_s + monthCondition(month)
        + salaryFilterCondition(filter);
    data::RecordSet rs = data::mainDb().query(sql);
    std::array<double, kSalaryGridColumns> sums{};
    int count = 0;
    bool ok = rs.isValid();
    for (; ok && !rs.atEnd(); rs.next()) {
        const int row = grid.addRow();
        for (int col = 0; col < kSalaryGridColumns; ++col) {
            const data::Field field = rs.field(col + 1);
            if (isAmountColumn(col) && !field.isNull()) {
                grid.setNumber(row, col, field.toNumber(), 2);
                sums[col] += field.toNumber();
            } else {
                grid.setText(row, col, field.toText());
            }
        }
        if (count % 2 == 1)
            grid.setRowBackground(row, kAlternateRow);
        ++count;
    }
    if (ok && data::mainDb().failedWhileReading(sql))
        ok = false;
    if (!ok) {
        grid.clearRows();
        grid.setAllReadOnly(true);
        grid.endUpdate();
        return -1;
    }

    const int totals = grid.addRow();
    grid.setText(totals, 2, u"合计"_s);
    for (int col = slotColumn(1); col < kSalaryGridColumns; ++col) {
        if (isAmountColumn(col))
            grid.setNumber(totals, col, roundToCents(sums[col]), 2);
    }
    grid.setRowBackground(totals, Qt::yellow);
    for (int col = 0; col < kSalaryGridColumns; ++col)
        grid.setCellForeground(totals, col, Qt::red);
    fitAmountColumns(grid);
    grid.setAllReadOnly(true);
    grid.endUpdate();
    return count;
}

int loadEmployeeSalaryPage(Grid& grid, const QString& number)
{
    if (grid.columnCount() != kSalaryGridColumns)
        buildSalaryGridHeader(grid);
    data::RecordSet latest = data::mainDb().query(u"select max(月份) from 员工工资 where 编号="_s + data::sqlQuote(number));
    const bool found = latest.isValid() && !latest.atEnd() && !latest.field(1).isNull();
    const QDate month = found ? latest.field(1).toDateTime().date() : QDate();
    if (!month.isValid()) {
        grid.clearRows();
        return latest.isValid() ? 0 : -1;
    }
    return loadMonthlySalaryGrid(grid, month, {.employeeNumber = number});
}

}  // namespace payroll
