#include "employees/EmployeeCards.h"

#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/EmployeeSelection.h"
#include "platform/print/Sheet.h"
#include "platform/report/Report.h"

using namespace Qt::StringLiterals;

namespace employees {
namespace {

constexpr int kCardRows = 18;

// Row, column and field of the card's values, rows counted within one card.
struct CardCell {
    int row;
    int column;
    const char16_t* field;
};
constexpr CardCell kCardCells[] = {
    {4, 2, u"编号"},          {4, 4, u"姓名"},         {5, 2, u"性别"},         {5, 4, u"政治面貌"},
    {6, 2, u"身份证"},        {6, 4, u"出生年月"},     {7, 2, u"学历"},         {7, 4, u"毕业时间"},
    {8, 2, u"所学专业"},      {8, 4, u"毕业学校"},     {9, 2, u"员工类别"},     {9, 4, u"部门名称"},
    {9, 6, u"职务"},          {10, 2, u"参加工作时间"}, {10, 4, u"执业资格"},    {10, 6, u"职称"},
    {11, 2, u"入本单位时间"}, {11, 4, u"获取资格时间"}, {11, 6, u"获取职称时间"}, {12, 2, u"办公电话"},
    {12, 4, u"移动电话"},     {12, 6, u"家庭电话"},    {13, 2, u"籍贯"},        {13, 4, u"现住址"},
    {14, 2, u"电子邮箱"},     {14, 4, u"个人主页"},
};
static_assert(
    [] {
        for (const CardCell& cell : kCardCells)
            if (!data::isEmployeeColumn(cell.field))
                return false;
        return true;
    }(),
    "every card cell shows a column of 员工列表");

// A value as the card prints it: dates as date texts, the empty date left empty.
QString cardText(const data::Field& field)
{
    return field.type() == data::Field::Type::DateTime ? data::displayDate(field) : field.toText();
}

QString workHistory(const QString& number)
{
    data::RecordSet rs = data::mainDb().query(
        u"select 开始时间,结束时间,所在单位,岗位职称,担任职务,证明人 from 工作经历 where 员工编号=" + data::sqlQuote(number)
        + u" order by ID");
    QString text;
    for (rs.first(); !rs.atEnd(); rs.next())
        text += cardText(rs.field(1)) + u"至" + cardText(rs.field(2)) + u"," + rs.field(3).toText() + rs.field(4).toText()
            + u"," + rs.field(5).toText() + u"；\n";
    rs.close();
    return text;
}

QString certificates(const QString& number)
{
    data::RecordSet rs = data::mainDb().query(u"select 证件名称,证件号,发证单位,发证日期,有效日期 from 证件资料 where 员工编号="
                                              + data::sqlQuote(number) + u" order by ID");
    QString text;
    for (rs.first(); !rs.atEnd(); rs.next())
        text += u"证件：" + rs.field(1).toText() + u",编号：" + rs.field(2).toText() + u",发证单位：" + rs.field(3).toText()
            + u",发证日期：" + cardText(rs.field(4)) + u",有效日期：" + cardText(rs.field(5)) + u"；\n";
    rs.close();
    return text;
}

}  // namespace

bool fillEmployeeCards(print::Sheet& sheet, const EmployeeSelection& selection, const QString& programDirectory,
                       const std::function<void(int done, int total)>& progress)
{
    if (!sheet.loadTemplate(u"员工卡.grd"_qs, programDirectory))
        return false;
    const SelectionSql sql = selectionSql(selection);
    int total = 0;
    if (progress) {
        data::RecordSet count = data::mainDb().query(u"select count(*) from 员工列表 " + (sql.condition.isEmpty() ? QString() : u"where " + sql.condition));
        if (count.first())
            total = int(count.field(1).toInt());
        count.close();
    }
    data::RecordSet rs =
        data::mainDb().query(u"select " + data::employeeColumnNames().join(u',') + u" from 员工列表 " + sql.whereAndOrder());
    int card = 0;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        ++card;
        // Every further card is a copy of the template's rows, merges and heights below the last.
        const int base = card == 1 ? 0 : sheet.copyRows(1, kCardRows) - 1;
        if (card > 1)
            sheet.setPageBreakBefore(base + 1);   // one card per page
        for (const CardCell& cell : kCardCells)
            sheet.setText(base + cell.row, cell.column, cardText(rs.field(QString::fromUtf16(cell.field))));
        sheet.setPicture(base + 4, 6, rs.field(u"照片"_qs).toBytes());
        const QString number = rs.field(u"编号"_qs).toText();
        sheet.setText(base + 16, 1, workHistory(number));
        sheet.setText(base + 18, 1, certificates(number));
        if (progress)
            progress(card, total);
    }
    rs.close();
    return true;
}

bool prepareEmployeeReport(report::Report& card, const EmployeeSelection& selection, const QString& programDirectory,
                           QString* error)
{
    if (!card.loadTemplate(u"员工卡片.grf"_qs, programDirectory, error))
        return false;
    card.setQuery(u"select ID,编号,姓名,性别,政治面貌,身份证,出生年月,学历,毕业时间,所学专业,毕业学校,员工类别,部门名称,职务,"
                  u"参加工作时间,执业资格,职称,入本单位时间,获取资格时间,获取职称时间,办公电话,移动电话,家庭电话,籍贯,现住址,"
                  u"电子邮箱,个人主页,备注,照片 from 员工列表 "
                  + selectionSql(selection).whereAndOrder());
    // The certificates and the work history are filed under the employee's number.
    if (report::Report* certificates = card.subReport(u"SubReport1"_qs))
        certificates->setQuery(
            u"select 证件名称,证件号,发证单位,发证日期,有效日期 from 证件资料 where 员工编号=:编号 order by ID"_qs);
    if (report::Report* history = card.subReport(u"SubReport2"_qs))
        history->setQuery(
            u"select 开始时间,结束时间,所在单位,岗位职称,担任职务 from 工作经历 where 员工编号=:编号 order by ID"_qs);
    return true;
}

}  // namespace employees
