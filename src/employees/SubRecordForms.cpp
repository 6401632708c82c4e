/*
 * Keeps the input layout of each sub-record kind in one static table built on first use, and
 * answers lookups into it by kind number or by column. Each entry lists its inputs with their
 * place, label, database column and input type, then the required-field checks, whether a picture
 * goes with the inputs, and the seven messages the record window shows for adding, changing and
 * deleting. The kind numbers are the same ten that SubRecords.cpp uses, so a page's number finds
 * its form. The label an input shows and the column it fills often differ.
 */
#include "employees/SubRecordForms.h"

#include <vector>

namespace employees {
namespace {

// A plain text input. The list name, items and category stay empty, and nothing is preselected.
FormInput text(int place, const QString& label, const QString& column)
{
    return {place, label, column, InputType::Text};
}

FormInput date(int place, const QString& label, const QString& column)
{
    return {place, label, column, InputType::Date};
}

// A number typed as text. As elsewhere, the label and the column may differ: kind 5 labels 调前工资
// but stores 变前工资.
FormInput decimal(int place, const QString& label, const QString& column)
{
    return {place, label, column, InputType::Decimal};
}

// A drop-down with fixed entries in `items`. `name` is its C1 or C2 slot. With preselectFirst the
// first entry starts chosen, as kinds 2 and 3 ask.
FormInput list(int place, const QString& label, const QString& column, const QString& name, const QStringList& items,
               bool preselectFirst = false)
{
    return {place, label, column, InputType::List, name, items, {}, preselectFirst};
}

// A drop-down whose entries come from a category instead of fixed items, so `items` stays empty.
// Kind 5 names the department list here through kDepartmentList.
FormInput categoryList(int place, const QString& label, const QString& column, const QString& name,
                       const QString& category)
{
    return {place, label, column, InputType::List, name, {}, category, false};
}

const std::vector<SubRecordForm>& forms()
{
    // The shared message for checks that only ask for complete data. It is read only when the
    // static table below is first built.
    const QString complete = u"请填写完整资料。"_qs;
    // Kind 3's ReleaseDate at place 5 carries a check box that also governs place 6, 解除原因. Kind 8
    // uses only the even places 2 to 8 and leaves the odd ones unused, and its picture flag is
    // true. Kind 9 enters its period as two dates, even though its grid shows one column. Kind 11
    // has two checks, so each empty column gets its own message. Kind 5's labels say 调动, but its
    // columns are the 变动, 变前 and 变后 ones.
    static const std::vector<SubRecordForm> all = {
        {1,
         {text(1, u"成员姓名"_qs, u"姓名"_qs), text(2, u"关    系"_qs, u"关系"_qs), date(3, u"出生日期"_qs, u"出生日期"_qs),
          text(4, u"健康状况"_qs, u"健康"_qs), text(5, u"工作单位"_qs, u"单位"_qs), text(6, u"担任职务"_qs, u"职务"_qs),
          categoryList(7, u"政治面貌"_qs, u"政治面貌"_qs, u"C1"_qs, u"政治面貌"_qs), text(8, u"联系电话"_qs, u"电话"_qs)},
         {{{u"姓名"_qs, u"关系"_qs}, u"家庭成员的姓名和关系不能为空。"_qs}},
         false,
         u"家庭成员添加成功。"_qs, u"添加家庭成员失败。"_qs, u"家庭成员修改成功。"_qs, u"修改家庭成员失败。"_qs,
         u"确认真的删除此成员吗？"_qs, u"家庭成员删除成功。"_qs, u"删除选定成员失败。"_qs},
        {2,
         {list(1, u"类    别"_qs, u"类别"_qs, u"C1"_qs, {u"进修"_qs, u"培训"_qs}, true), text(2, u"专    业"_qs, u"专业"_qs),
          date(3, u"开始时间"_qs, u"开始时间"_qs), date(4, u"终止进间"_qs, u"结束时间"_qs), text(5, u"单    位"_qs, u"单位"_qs),
          decimal(6, u"经    费"_qs, u"经费"_qs), text(7, u"结    果"_qs, u"结果"_qs)},
         {{{u"类别"_qs, u"专业"_qs}, u"培训类别和专业不能为空。"_qs}},
         false,
         u"教育培训添加成功。"_qs, u"添加教育培训失败。"_qs, u"教育培训修改成功。"_qs, u"修改教育培训失败。"_qs,
         u"确认真的删除此员工的教育培训吗？"_qs, u"教育培训资料删除成功。"_qs, u"删除选定员工的教育培训失败。"_qs},
        {3,
         {list(1, u"奖惩类别"_qs, u"奖惩类别"_qs, u"C1"_qs, {u"奖励"_qs, u"惩处"_qs}, true),
          text(2, u"奖惩措施"_qs, u"奖惩措施"_qs), date(3, u"奖惩时间"_qs, u"奖惩时间"_qs), text(4, u"奖惩原因"_qs, u"奖惩原因"_qs),
          {5, u"解除时间"_qs, u"解除时间"_qs, InputType::ReleaseDate}, text(6, u"解除原因"_qs, u"解除原因"_qs)},
         {{{u"奖惩类别"_qs, u"奖惩措施"_qs}, u"奖惩类别和奖惩措施不能为空。"_qs}},
         false,
         u"奖惩记录添加成功。"_qs, u"添加奖惩记录失败。"_qs, u"奖惩修改成功。"_qs, u"修改奖惩记录失败。"_qs,
         u"确认真的删除此员工的奖惩记录吗？"_qs, u"奖惩记录删除成功。"_qs, u"删除选定员工的奖惩记录失败。"_qs},
        {4,
         {date(1, u"变动时间"_qs, u"变动时间"_qs), text(2, u"变动原因"_qs, u"变动原因"_qs),
          categoryList(3, u"变前职务"_qs, u"变前职务"_qs, u"C1"_qs, u"职务"_qs),
          categoryList(4, u"变后职务"_qs, u"变后职务"_qs, u"C2"_qs, u"职务"_qs), decimal(5, u"变前工资"_qs, u"变前工资"_qs),
          decimal(6, u"变后工资"_qs, u"变后工资"_qs)},
         {{{u"变动时间"_qs, u"变动原因"_qs, u"变前职务"_qs, u"变后职务"_qs}, complete}},
         false,
         u"职务变动添加成功。"_qs, u"添加职务变动记录失败。"_qs, u"职务变动修改成功。"_qs, u"修改职务变动失败。"_qs,
         u"确认真的删除此员工的职务变动吗？"_qs, u"职务变动删除成功。"_qs, u"删除选定员工的职务变动失败。"_qs},
        {5,
         {date(1, u"调动时间"_qs, u"变动时间"_qs), text(2, u"调动原因"_qs, u"变动原因"_qs),
          categoryList(3, u"调前岗位"_qs, u"变前岗位"_qs, u"C1"_qs, QString::fromUtf16(kDepartmentList)),
          categoryList(4, u"调后岗位"_qs, u"变后岗位"_qs, u"C2"_qs, QString::fromUtf16(kDepartmentList)),
          decimal(5, u"调前工资"_qs, u"变前工资"_qs), decimal(6, u"调后工资"_qs, u"变后工资"_qs)},
         {{{u"变动时间"_qs, u"变动原因"_qs, u"变前岗位"_qs, u"变后岗位"_qs}, complete}},
         false,
         u"岗位调动添加成功。"_qs, u"添加岗位调动记录失败。"_qs, u"岗位调动修改成功。"_qs, u"修改岗位调动失败。"_qs,
         u"确认真的删除此员工的岗位调动吗？"_qs, u"岗位调动删除成功。"_qs, u"删除选定员工的岗位调动失败。"_qs},
        {6,
         {list(1, u"考评类型"_qs, u"考评类型"_qs, u"C1"_qs, {u"年度考核"_qs, u"季度考核"_qs, u"月考核"_qs, u"周考核"_qs}),
          list(2, u"考评等效"_qs, u"考评等次"_qs, u"C2"_qs, {u"优秀"_qs, u"合格"_qs, u"不合格"_qs, u"不定等次"_qs}),
          date(3, u"考评日期"_qs, u"考评日期"_qs), text(4, u"备    注"_qs, u"备注"_qs)},
         {{{u"考评类型"_qs, u"考评等次"_qs, u"考评日期"_qs}, complete}},
         false,
         u"员工考评添加成功。"_qs, u"添加员工考评失败。"_qs, u"考评修改成功。"_qs, u"修改考评失败。"_qs,
         u"确认真的删除此员工的考评调动吗？"_qs, u"考评删除成功。"_qs, u"删除选定员工的考评失败。"_qs},
        {8,
         {text(2, u"图片名称"_qs, u"图片名称"_qs),
          list(4, u"图片类型"_qs, u"图片类型"_qs, u"C1"_qs, {u"员工证照"_qs, u"宣传图片"_qs, u"其他图片"_qs}),
          date(6, u"创建日期"_qs, u"创建日期"_qs), text(8, u"图片说明"_qs, u"图片说明"_qs)},
         {{{u"图片类型"_qs, u"图片名称"_qs}, complete}},
         true,
         u"员工图片添加成功。"_qs, u"添加员工图片失败。"_qs, u"图片修改成功。"_qs, u"修改图片资料失败。"_qs,
         u"确认真的删除选中的图片吗？"_qs, u"图片删除成功。"_qs, u"删除选定图片失败。"_qs},
        {9,
         {date(1, u"迄止时间"_qs, u"开始时间"_qs), date(2, u"至"_qs, u"结束时间"_qs), text(3, u"学校/单位"_qs, u"所在单位"_qs),
          text(4, u"专业/工种"_qs, u"岗位职称"_qs), list(5, u"毕/结/就业"_qs, u"担任职务"_qs, u"C1"_qs, {}),
          text(6, u"证 明 人"_qs, u"证明人"_qs)},
         {{{u"开始时间"_qs, u"结束时间"_qs, u"所在单位"_qs}, complete}},
         false,
         u"工作经历添加成功。"_qs, u"添加工作经历失败。"_qs, u"工作经历修改成功。"_qs, u"修改工作经历失败。"_qs,
         u"确认真的删除选中的工作经历吗？"_qs, u"工作经历删除成功。"_qs, u"删除选定工作经历失败。"_qs},
        {10,
         {text(1, u"技能名称"_qs, u"技能名称"_qs), text(2, u"技能等级"_qs, u"技能等级"_qs), date(3, u"获取日期"_qs, u"获取日期"_qs),
          text(4, u"备    注"_qs, u"备注"_qs)},
         {{{u"技能名称"_qs}, u"技能名称不能为空。"_qs}},
         false,
         u"其他技能添加成功。"_qs, u"添加其他技能失败。"_qs, u"其他技能修改成功。"_qs, u"修改其他技能失败。"_qs,
         u"确认真的删除选中的技能吗？"_qs, u"其他技能删除成功。"_qs, u"删除选定的其他技能失败。"_qs},
        {11,
         {categoryList(1, u"证件名称"_qs, u"证件名称"_qs, u"C1"_qs, u"证件资料"_qs), text(2, u"证 件 号"_qs, u"证件号"_qs),
          text(3, u"发证单位"_qs, u"发证单位"_qs), date(4, u"发证日期"_qs, u"发证日期"_qs), date(5, u"有效日期"_qs, u"有效日期"_qs),
          text(6, u"备注"_qs, u"备注"_qs)},
         {{{u"证件名称"_qs}, u"证件名称不能为空。"_qs}, {{u"证件号"_qs}, u"证件号不能为空。"_qs}},
         false,
         u"证件资料添加成功。"_qs, u"添加证件资料失败。"_qs, u"证件资料修改成功。"_qs, u"修改证件资料失败。"_qs,
         u"确认真的删除选中的证件资料吗？"_qs, u"证件资料删除成功。"_qs, u"删除选定证件资料失败。"_qs},
    };
    // The static table never changes, so the pointers handed out by input() and subRecordForm()
    // stay valid for the program's life.
    return all;
}

}  // namespace

// Linear search by database column, not by label. The first match wins, and a column that is not
// on the form gives null.
const FormInput* SubRecordForm::input(const QString& column) const
{
    for (const FormInput& in : inputs)
        if (in.column == column)
            return &in;
    return nullptr;
}

// Linear search over the ten forms. 7 and any other unlisted number give null, so callers must
// check the result before dereferencing it.
const SubRecordForm* subRecordForm(int kind)
{
    for (const SubRecordForm& form : forms())
        if (form.kind == kind)
            return &form;
    return nullptr;
}

}  // namespace employees
