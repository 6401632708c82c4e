#pragma once

#include "payroll/PayrollReports.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;

namespace ui {
class Grid;
}

namespace payroll {

// What the two yearly reports share, both captioned "部门工资按月统计": a title label, a read-only
// grid of one or two leading text columns, 一月 … 十二月 and 合计 (whole yuan shown with two
// decimals), and the buttons 打印, 导出EXCEL and 退出.
class YearlyReportDialog : public QDialog {
    Q_OBJECT
public:
    ui::Grid* grid() const { return m_grid; }
    QString title() const;

    virtual void print() = 0;
    virtual bool exportReport() = 0;

protected:
    // `leading`: the titles and widths of the text columns before the months.
    YearlyReportDialog(const QString& objectName, const QStringList& leading, const QList<int>& widths,
                       QWidget* parent);

    void setTitle(const QString& title);
    // One row: the texts of the leading columns, then the twelve months and the total.
    void addRow(const QStringList& texts, const YearlyAmounts& amounts);
    // The 合计 row; the grid is read-only afterwards.
    void finish(const YearlyAmounts& totals);
    // printGrid with the title, the headings, the first width for the first column and 250 for
    // every other, and the footer of the yearly reports; false when the template is missing.
    bool printReport(int firstWidth);

private:
    int m_leading = 0;
    QLabel* m_title = nullptr;
    ui::Grid* m_grid = nullptr;
};

}  // namespace payroll
