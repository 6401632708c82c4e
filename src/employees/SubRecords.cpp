/*
 * Describes the ten sub-record kinds in one static table, finds a kind by its number, and fills a
 * grid with an employee's records of one kind. A kind's columns drive both the statements in
 * SubRecordStore and the grid. Its headings and widths count the columns after ID as the grid
 * shows them. loadSubRecordGrid takes its texts from subRecordTexts, so date formatting and the
 * merged period are decided there.
 */
#include "employees/SubRecords.h"

#include "employees/SubRecordStore.h"
#include "ui/Grid.h"

namespace employees {
namespace {

// The same width repeated: repeat(80, 7) gives seven 80s for the seven columns of 教育培训.
QList<int> repeat(int width, int count)
{
    return QList<int>(count, width);
}


}  // namespace

const std::vector<SubRecordKind>& subRecordKinds()
{
    // Kind 9 reads six columns but shows five, because its period merges 开始时间 and 结束时间. Its
    // headings and both width lists therefore have five entries. Kinds 4 and 5 carry the roles
    // that move the employee's post or department. Kind 8's table 图片 is what marks it as a picture
    // kind in the store.
    static const std::vector<SubRecordKind> kinds = {
        {1, u"家庭成员"_qs, u"家庭成员"_qs, u"家庭成员"_qs,
         {u"姓名"_qs, u"关系"_qs, u"出生日期"_qs, u"健康"_qs, u"单位"_qs, u"职务"_qs, u"政治面貌"_qs, u"电话"_qs},
         {u"成员姓名"_qs, u"关系"_qs, u"出生日期"_qs, u"健康状况"_qs, u"工作单位"_qs, u"担任职务"_qs, u"政治面貌"_qs, u"联系电话"_qs},
         {80, 80, 80, 80, 150, 80, 80, 100}, {80, 80, 100, 80, 120, 80, 100, 120}},
        {2, u"教育培训"_qs, u"教育培训"_qs, u"教育培训"_qs,
         {u"类别"_qs, u"专业"_qs, u"开始时间"_qs, u"结束时间"_qs, u"单位"_qs, u"经费"_qs, u"结果"_qs},
         {u"类别"_qs, u"专业"_qs, u"开始时间"_qs, u"结束时间"_qs, u"单位"_qs, u"经费"_qs, u"结果 "_qs}, repeat(80, 7),
         repeat(110, 7)},
        {3, u"奖惩"_qs, u"奖惩记录"_qs, u"奖惩记录"_qs,
         {u"奖惩类别"_qs, u"奖惩措施"_qs, u"奖惩时间"_qs, u"奖惩原因"_qs, u"解除时间"_qs, u"解除原因"_qs},
         {u"奖惩类别"_qs, u"奖惩措施"_qs, u"奖惩时间"_qs, u"奖惩原因"_qs, u"解除时间"_qs, u"解除原因"_qs}, repeat(100, 6),
         repeat(127, 6)},
        {4, u"职务变动"_qs, u"职务变动"_qs, u"职务变动"_qs,
         {u"变动时间"_qs, u"变动原因"_qs, u"变前职务"_qs, u"变后职务"_qs, u"变前工资"_qs, u"变后工资"_qs},
         {u"变动时间"_qs, u"变动原因"_qs, u"变前职务"_qs, u"变后职务"_qs, u"变前工资"_qs, u"变后工资"_qs}, repeat(100, 6),
         repeat(127, 6), SubRecordRole::MovesPost},
        {5, u"岗位调动"_qs, u"岗位调动"_qs, u"岗位调动"_qs,
         {u"变动时间"_qs, u"变动原因"_qs, u"变前岗位"_qs, u"变后岗位"_qs, u"变前工资"_qs, u"变后工资"_qs},
         {u"调动时间"_qs, u"调动原因"_qs, u"调前岗位"_qs, u"调后岗位"_qs, u"调前工资"_qs, u"调后工资"_qs}, repeat(100, 6),
         repeat(127, 6), SubRecordRole::MovesDepartment},
        {6, u"考评"_qs, u"考评"_qs, u"考评登记"_qs, {u"考评类型"_qs, u"考评等次"_qs, u"考评日期"_qs, u"备注"_qs},
         {u"考评类型"_qs, u"考评等效"_qs, u"考评日期"_qs, u"备注"_qs}, {130, 130, 130, 350}, {130, 130, 130, 350}},
        {8, u"证卡图片"_qs, u"图片"_qs, u"证卡图片"_qs, {u"图片名称"_qs, u"图片类型"_qs, u"创建日期"_qs, u"图片说明"_qs},
         {u"图片名称"_qs, u"图片类型"_qs, u"创建日期"_qs, u"图片说明"_qs}, {130, 130, 130, 350}, {130, 130, 130, 350}},
        {9, u"工作经历"_qs, u"工作经历"_qs, u"工作经历"_qs,
         {u"开始时间"_qs, u"结束时间"_qs, u"所在单位"_qs, u"岗位职称"_qs, u"担任职务"_qs, u"证明人"_qs},
         {u"由何年何月至何年何月"_qs, u"在何学校或单位"_qs, u"何专业或工种"_qs, u"毕(结,就)业"_qs, u"证明人"_qs},
         {200, 110, 110, 110, 0}, {300, 130, 130, 130, 0}, SubRecordRole::Period},
        {10, u"其他技能"_qs, u"其他技能"_qs, u"其他技能"_qs, {u"技能名称"_qs, u"技能等级"_qs, u"获取日期"_qs, u"备注"_qs},
         {u"技能名称"_qs, u"技能等级"_qs, u"获取日期"_qs, u"备注"_qs}, repeat(130, 4), {130, 130, 130, 300}},
        {11, u"证件资料"_qs, u"证件资料"_qs, u"证件资料"_qs,
         {u"证件名称"_qs, u"证件号"_qs, u"发证单位"_qs, u"发证日期"_qs, u"有效日期"_qs, u"备注"_qs},
         {u"证件名称"_qs, u"证件号"_qs, u"发证单位"_qs, u"发证日期"_qs, u"有效日期"_qs, u"备注"_qs},
         {80, 80, 80, 80, 150, 80}, repeat(120, 6)},
    };
    // Static storage keeps the addresses handed out by subRecordKind valid for the program's life.
    return kinds;
}

const SubRecordKind* subRecordKind(int number)
{
    for (const SubRecordKind& kind : subRecordKinds())
        if (kind.number == number)
            return &kind;
    return nullptr;
}

void loadSubRecordGrid(ui::Grid& grid, int kindNumber, const QString& employeeNumber)
{
    // An unknown kind number still empties the grid and leaves it with no rows.
    const SubRecordKind* kind = subRecordKind(kindNumber);
    // Rows are cleared and refilled between beginUpdate and endUpdate, and every cell is made
    // read-only before the update ends.
    grid.beginUpdate();
    grid.clearRows();
    if (kind) {
        for (const QStringList& texts : subRecordTexts(*kind, employeeNumber)) {
            const int row = grid.addRow();
            // Column 0 gets the record's ID, and the following columns get its display texts.
            for (int column = 0; column < texts.size(); ++column)
                grid.setText(row, column, texts[column]);
        }
    }
    grid.setAllReadOnly(true);
    grid.endUpdate();
}

}  // namespace employees
