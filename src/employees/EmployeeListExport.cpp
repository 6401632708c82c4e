#include "employees/EmployeeListExport.h"

#include "data/AppSession.h"
#include "data/MainDb.h"
#include "ui/ExportGrid.h"
#include "ui/LongWork.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace employees {
namespace {

using ui::Messages;

const QString kHint = u"温馨提示"_qs;

// The export columns, each checked against the table; empty when one of them is no column of it.
QStringList exportColumns()
{
    QStringList columns;
    for (const QString& name : data::appSession().exportColumns.split(u',', Qt::SkipEmptyParts)) {
        const QString column = name.trimmed();
        if (!data::mainDb().hasColumn(u"员工列表"_qs, column))
            return {};
        columns << column;
    }
    return columns;
}

}  // namespace

bool exportEmployeeList(QWidget* parent, const ui::Grid& grid, const QString& sheet)
{
    if (grid.rowCount() <= grid.fixedRows()) {
        Messages::plain(parent, u"当前列表没有可导出的数据。"_qs, kHint);
        return false;
    }
    const QString file = ui::exporting::chooseWorkbookFile(parent, u"员工信息列表"_qs);
    if (file.isEmpty()) {
        Messages::plain(parent, u"已取消导出到EXCEL"_qs, kHint);
        return false;
    }

    const data::AppSession& session = data::appSession();
    const QStringList columns = exportColumns();
    QStringList selected;
    QString from;
    if (session.listByCertificate) {
        // The list by certificate shows one row per matching certificate; so does the sheet.
        for (const QString& column : columns)
            selected << u"y.[" + column + u"] as [" + column + u']';
        from = u"FROM 员工列表 y,证件资料 z where y.编号=z.员工编号 and " + session.listWhere;
    } else {
        for (const QString& column : columns)
            selected << u'[' + column + u']';
        from = session.listWhere.trimmed().isEmpty() ? u"FROM 员工列表"_qs : u"FROM 员工列表 " + session.listWhere;
    }

    data::MainDb& db = data::mainDb();
    db.beginTransaction();
    bool written = false;
    {
        ui::LongWork work(parent);
        written = !selected.isEmpty()
            && ui::exporting::selectIntoWorkbook(selected.join(u','), sheet, from, file, nullptr, work.reporter());
    }
    if (!written) {
        db.rollback();
        Messages::plain(parent, u"插入EXCEL文件失败。"_qs, u"失败"_qs);
        return false;
    }
    db.commit();
    ui::exporting::openWorkbook(file);
    return true;
}

}  // namespace employees
