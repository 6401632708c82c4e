#include "employees/EmployeeCards.h"

#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"
#include "platform/report/Report.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

using namespace Qt::StringLiterals;

namespace employees {

void printEmployeeCards(QWidget* parent, const EmployeeSelection& selection, const QString& programDirectory,
                        const std::function<void(const QString&)>& status)
{
    print::Sheet sheet;
    bool filled = false;
    {
        ui::LongWork work(parent);
        filled = fillEmployeeCards(sheet, selection, programDirectory, [&](int card, int total) {
            const QString text = u"正在读出第" + QString::number(card) + u"条数据";
            if (status) {
                status(text);
                work.progress(card, total);
            } else {
                work.progress(card, total, text);
            }
        });
    }
    if (status)
        status({});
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
    if (!prepareEmployeeReport(card, selection, programDirectory, &error)) {
        ui::Messages::failed(parent, u"读取员工卡片报表失败。"_qs);
        return;
    }
    if (!card.preview(parent))
        ui::Messages::failed(parent, u"读取员工卡片数据失败。"_qs);
}

}  // namespace employees
