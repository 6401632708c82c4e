#include "payroll/ReportSheets.h"

#include "data/ProgramDirectory.h"
#include "payroll/PayrollReports.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

constexpr int kDepartmentWidth = 250;
constexpr int kAmountWidth = 180;
// The title's 80 is in quarter points.
constexpr double kTitlePoints = 80 / 4.0;

}  // namespace

std::unique_ptr<print::Sheet> departmentMonthlySheet(const ui::Grid& grid, const QString& title)
{
    auto sheet = std::make_unique<print::Sheet>();
    if (!sheet->loadTemplate(print::Sheet::listTemplate, data::programDirectory()) || sheet->rowCount() < 1)
        return nullptr;
    const int columns = std::max(1, grid.columnCount());
    sheet->setColumnCount(columns);
    for (int c = 1; c <= columns; ++c)
        sheet->setColumnWidth(c, c == 1 ? kDepartmentWidth : kAmountWidth);

    const bool bold = sheet->style(1, 1).bold;
    sheet->setText(1, 1, title);
    sheet->merge(sheet->rows(1, 1));
    sheet->setFont(sheet->rows(1, 1), u"黑体"_s, kTitlePoints, bold);
    sheet->setAlignment(sheet->rows(1, 1), Qt::AlignCenter);
    sheet->setDocumentTitle(title);

    // The two heading rows as the grid has them: 部门名称 and 实发工资 over both, 应发项目 and 应扣项目
    // over their items.
    const int heading = sheet->appendRows(2);
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < grid.columnCount(); ++c)
            sheet->setText(heading + row, c + 1, grid.text(row, c));
    const int last = grid.columnCount();
    sheet->merge({heading, 1, heading + 1, 1});
    if (last > 1)
        sheet->merge({heading, last, heading + 1, last});
    // The group headings stand over the columns up to the next heading text.
    for (int c = 1; c < last - 1;) {
        int end = c;
        while (end + 1 < last - 1 && grid.text(0, end + 1).isEmpty())
            ++end;
        if (end > c)
            sheet->merge({heading, c + 1, heading, end + 1});
        c = end + 1;
    }
    sheet->setAlignment(sheet->rows(heading, heading + 1), Qt::AlignCenter);
    sheet->setHeadingRows(heading, heading + 1);

    const int dataRows = std::max(0, grid.rowCount() - 2);
    const int first = sheet->appendRows(dataRows);
    for (int r = 0; r < dataRows; ++r) {
        const int source = r + 2;
        // The last row is the 合计 row, whose label has no code to strip.
        const QString department = grid.text(source, 0);
        sheet->setText(first + r, 1, r == dataRows - 1 ? department : departmentLabel(department));
        for (int c = 1; c < grid.columnCount(); ++c)
            sheet->setText(first + r, c + 1, grid.text(source, c));
    }
    if (dataRows > 0 && columns > 1)
        sheet->setAlignment({first, 2, first + dataRows - 1, columns}, Qt::AlignRight | Qt::AlignVCenter);
    sheet->setBorders({heading, 1, dataRows > 0 ? first + dataRows - 1 : heading + 1, columns});

    sheet->setOrientation(QPageLayout::Portrait);
    if (sheet->totalWidth() > sheet->printableWidth()) {
        sheet->setOrientation(QPageLayout::Landscape);
        sheet->setScaleToFit(true);
    }
    return sheet;
}

}  // namespace payroll
