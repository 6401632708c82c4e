/*
 * Fills the departure or reinstatement form into a sheet loaded from its template and shows the
 * print preview. The form appears twice on the sheet, and fillCopy writes one copy at a row
 * offset. A departure keeps the template's captions and hides row 9. A reinstatement rewrites
 * several captions and shows its reason in row 9.
 */
#include "employees/DepartureSlip.h"

#include "data/SqlText.h"
#include "platform/print/Sheet.h"
#include "ui/Messages.h"

namespace employees {
namespace {

// The second copy of the form lies this many rows below the first.
constexpr int kSecondCopy = 11;

// Rows are counted within one copy and the lambda adds the offset, so row 3 of the second copy
// lands on row 14 (3 + 11).
void fillCopy(print::Sheet& sheet, const DepartureSlip& slip, int offset)
{
    auto set = [&](int row, int col, const QString& text) { sheet.setText(row + offset, col, text); };
    const QString today = data::standardDateText(slip.today);
    set(3, 2, slip.number);
    set(3, 4, slip.name);
    set(4, 2, slip.category);
    set(4, 4, slip.post);
    set(5, 2, slip.department);
    set(10, 2, slip.operatorName);
    set(10, 4, today);
    if (!slip.reinstatement) {
        set(6, 2, slip.leaveDate);
        set(7, 2, slip.payStopDate);
        set(8, 2, slip.reason);
        // The row the reinstatement uses for its reason is left out.
        set(9, 1, QString());
        // A height of 0 hides the row in the printed copy.
        sheet.setRowHeight(9 + offset, 0);
        return;
    }
    set(1, 1, u"复职单"_qs);
    set(4, 3, u"原职务"_qs);
    set(5, 1, u"原部门"_qs);
    set(6, 1, u"新职务"_qs);
    set(6, 2, slip.newPost);
    set(7, 1, u"新部门"_qs);
    set(7, 2, slip.newDepartment);
    set(8, 1, u"复职日期"_qs);
    set(8, 2, slip.reinstatementDate);
    set(9, 1, u"复职原因"_qs);
    set(9, 2, slip.reason);
    set(9, 4, today);
    // Row 9 gets an explicit height here too, so it shows the reinstatement reason.
    sheet.setRowHeight(9 + offset, 100);
}

}  // namespace

void fillDepartureSlip(print::Sheet& sheet, const DepartureSlip& slip)
{
    fillCopy(sheet, slip, 0);
    fillCopy(sheet, slip, kSecondCopy);
}

void printDepartureSlip(const DepartureSlip& slip, const QString& programDirectory, QWidget* parent)
{
    print::Sheet sheet;
    // A template that cannot be read is reported, and nothing is previewed.
    if (!sheet.loadTemplate(QString::fromUtf16(kSlipTemplate), programDirectory)) {
        ui::Messages::failed(parent, u"读取表格模板失败。"_qs);
        return;
    }
    fillDepartureSlip(sheet, slip);
    const QString title = slip.reinstatement ? u"复职单"_qs : u"离职单"_qs;
    sheet.setDocumentTitle(title);
    print::showPreview(sheet, parent, title);
}

}  // namespace employees
