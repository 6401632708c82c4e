/*
 * Turns an employee selection into printable cards in one of two ways, each ending in a preview.
 * The first path fills a sheet from a card template, one card per page, while a progress indicator
 * runs. The second path loads a report template and sets a main query and two sub-report queries.
 * fillEmployeeCards and prepareEmployeeReport only build the document. printEmployeeCards and
 * printEmployeeReport call them, report any failure with a message, and otherwise open the
 * preview.
 */
#include "employees/EmployeeCards.h"

#include "employees/EmployeeCardData.h"
#include "employees/EmployeeSelection.h"
#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"
#include "platform/report/Report.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

namespace employees {

bool fillEmployeeCards(print::Sheet& sheet, const EmployeeSelection& selection, const QString& programDirectory,
                       const std::function<void(int done, int total)>& progress)
{
    // When the template cannot be loaded, no employee is read and false is returned;
    // printEmployeeCards turns that into its failure message.
    if (!sheet.loadTemplate(u"员工卡.grd"_qs, programDirectory))
        return false;
    // Counts the cards written so far; the callback below captures it by reference, so the first
    // call sees 1 and writes straight into the template's own rows.
    int card = 0;
    // Whatever readEmployeeCards returns becomes the result; progress is handed through untouched,
    // so the caller sees one call per card read.
    return readEmployeeCards(
        selection,
        [&](const EmployeeCardData& data) {
            ++card;
            // Every further card is a copy of the template's rows, merges and heights below the last.
            const int base = card == 1 ? 0 : sheet.copyRows(1, kCardRows) - 1;
            // Only copied cards get a break, placed before their first row (base + 1); the first
            // card starts the sheet and needs none.
            if (card > 1)
                sheet.setPageBreakBefore(base + 1);   // one card per page
            // Each entry of kCardCells names a template cell and the field whose text goes there.
            for (const CardCell& cell : kCardCells)
                sheet.setText(base + cell.row, cell.column, data.fields.value(QString::fromUtf16(cell.field)));
            // The photo, work history and certificates sit at fixed places in every card, outside
            // the kCardCells table.
            sheet.setPicture(base + 4, 6, data.photo);
            sheet.setText(base + 16, 1, data.workHistory);
            sheet.setText(base + 18, 1, data.certificates);
        },
        progress);
}

bool prepareEmployeeReport(report::Report& card, const EmployeeSelection& selection, const QString& programDirectory,
                           QString* error)
{
    // On failure loadTemplate fills error; printEmployeeReport discards that text and shows its
    // own message.
    if (!card.loadTemplate(u"员工卡片.grf"_qs, programDirectory, error))
        return false;
    // The main query takes the same filter and order as the card sheet, through
    // selectionSql(selection), so both outputs list the same employees in the same order.
    card.setQuery(u"select ID,编号,姓名,性别,政治面貌,身份证,出生年月,学历,毕业时间,所学专业,毕业学校,员工类别,部门名称,职务,"
                  u"参加工作时间,执业资格,职称,入本单位时间,获取资格时间,获取职称时间,办公电话,移动电话,家庭电话,籍贯,现住址,"
                  u"电子邮箱,个人主页,备注,照片 from 员工列表 "
                  + selectionSql(selection).whereAndOrder());
    // The certificates and the work history are filed under the employee's number.
    if (report::Report* certificates = card.subReport(u"SubReport1"_qs))
        certificates->setQuery(
            u"select 证件名称,证件号,发证单位,发证日期,有效日期 from 证件资料 where 员工编号=:编号 order by ID"_qs);
    // A template that lacks either sub-report is not a failure; the missing one simply gets no
    // query.
    if (report::Report* history = card.subReport(u"SubReport2"_qs))
        history->setQuery(
            u"select 开始时间,结束时间,所在单位,岗位职称,担任职务 from 工作经历 where 员工编号=:编号 order by ID"_qs);
    return true;
}

void printEmployeeCards(QWidget* parent, const EmployeeSelection& selection, const QString& programDirectory,
                        const std::function<void(const QString&)>& status)
{
    // The sheet is declared outside the inner block so it outlives the progress work and can be
    // previewed after it ends.
    print::Sheet sheet;
    bool filled = false;
    {
        // The work object lives only inside this block, so it ends before the status is cleared
        // and before the failure message or preview appears.
        ui::LongWork work(parent);
        filled = fillEmployeeCards(sheet, selection, programDirectory, [&](int card, int total) {
            // For card 3 this gives "正在读出第3条数据".
            const QString text = u"正在读出第" + QString::number(card) + u"条数据";
            // With a status callback the text goes to the caller's label and the work shows only
            // the count; without one, the text goes to the work's own progress.
            if (status) {
                status(text);
                work.progress(card, total);
            } else {
                work.progress(card, total, text);
            }
        });
    }
    // The status is cleared whether reading succeeded or failed.
    if (status)
        status({});
    // One message covers both failures: the template not loading and the reading stopping.
    if (!filled) {
        ui::Messages::failed(parent, u"读取员工卡模块失败。"_qs);
        return;
    }
    sheet.setDocumentTitle(u"员工卡"_qs);
    print::showPreview(sheet, parent, u"员工卡"_qs);
}

void printEmployeeReport(QWidget* parent, const EmployeeSelection& selection, const QString& programDirectory)
{
    report::Report card;
    QString error;
    // The error text filled in by prepareEmployeeReport is not shown; the user sees only the
    // generic message.
    if (!prepareEmployeeReport(card, selection, programDirectory, &error)) {
        ui::Messages::failed(parent, u"读取员工卡片报表失败。"_qs);
        return;
    }
    // A failed preview is reported as a data read failure, separate from a template failure.
    if (!card.preview(parent))
        ui::Messages::failed(parent, u"读取员工卡片数据失败。"_qs);
}

}  // namespace employees
