#pragma once

// The columns of 员工列表 in one place: what each holds, how long a text may be, and the heading the
// employee list starts with. The list, the editor, the cards, the demo data and the exchange code
// take their column names and kinds from here rather than from lists of their own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

namespace data {

enum class ColumnKind { Text, Number, Date, YesNo, Picture };

struct EmployeeColumn {
    std::u16string_view name;
    ColumnKind kind;
    int length = 0;                  // the most characters a text column takes; 0 for the other kinds
    std::u16string_view label = {};  // the list's heading for it in a new database; empty when it has none
    int listPosition = 0;            // its row of 自定义字段 in a new database (状态 is 1); 0 when none

    QString nameText() const { return QString::fromUtf16(name.data(), qsizetype(name.size())); }
    QString labelText() const { return QString::fromUtf16(label.data(), qsizetype(label.size())); }
};

// In the table's order. The list positions follow the list query: 状态 … 学段, then 备注, which the
// list reads only for its export columns.
inline constexpr EmployeeColumn kEmployeeColumns[] = {
    {u"ID", ColumnKind::Number},
    {u"状态", ColumnKind::Text, 4, u"状态", 1},
    {u"编号", ColumnKind::Text, 20, u"编号", 2},
    {u"姓名", ColumnKind::Text, 20, u"姓名", 3},
    {u"性别", ColumnKind::Text, 2, u"性别", 4},
    {u"民族", ColumnKind::Text, 20, u"民族", 5},
    {u"政治面貌", ColumnKind::Text, 20, u"政治面貌", 6},
    {u"身份证", ColumnKind::Text, 20, u"身份证号", 7},
    {u"出生年月", ColumnKind::Date, 0, u"出生日期", 8},
    {u"籍贯", ColumnKind::Text, 50, u"籍贯", 9},
    {u"婚姻", ColumnKind::Text, 10, u"婚姻", 10},
    {u"学历", ColumnKind::Text, 20, u"学历", 11},
    {u"毕业学校", ColumnKind::Text, 50, u"毕业学校", 12},
    {u"所学专业", ColumnKind::Text, 50, u"所学专业", 13},
    {u"毕业时间", ColumnKind::Date, 0, u"毕业时间", 14},
    {u"员工类别", ColumnKind::Text, 20, u"员工类别", 15},
    {u"参加工作时间", ColumnKind::Date, 0, u"参加工作时间", 16},
    {u"入本单位时间", ColumnKind::Date, 0, u"入职时间", 17},
    {u"部门编号", ColumnKind::Text, 50, u"部门编号", 18},
    {u"部门名称", ColumnKind::Text, 50, u"部门", 19},
    {u"职务", ColumnKind::Text, 50, u"职务", 20},
    {u"执业资格", ColumnKind::Text, 50, u"执业资格", 21},
    {u"获取资格时间", ColumnKind::Date, 0, u"获取资格时间", 22},
    {u"职称", ColumnKind::Text, 50, u"职称", 23},
    {u"获取职称时间", ColumnKind::Date, 0, u"获取职称时间", 24},
    {u"银行名称", ColumnKind::Text, 50, u"开户银行", 25},
    {u"银行帐号", ColumnKind::Text, 50, u"银行帐号", 26},
    {u"养老保险", ColumnKind::Text, 50, u"养老保险", 27},
    {u"医疗保险", ColumnKind::Text, 50, u"医疗保险", 28},
    {u"失业保险", ColumnKind::Text, 50, u"失业保险", 29},
    {u"住房公积金", ColumnKind::Text, 50, u"住房公积金", 30},
    {u"合同类别", ColumnKind::Text, 20, u"合同类别", 31},
    {u"合同起始日", ColumnKind::Date, 0, u"合同起始日", 32},
    {u"合同终止日", ColumnKind::Date, 0, u"合同终止日", 33},
    {u"是否试用", ColumnKind::YesNo, 0, u"是否试用", 34},
    {u"试用起始日", ColumnKind::Date, 0, u"试用起始日", 35},
    {u"试用终止日", ColumnKind::Date, 0, u"试用终止日", 36},
    {u"工资类别", ColumnKind::Text, 20, u"工资类别", 37},
    {u"办公电话", ColumnKind::Text, 20, u"办公电话", 38},
    {u"家庭电话", ColumnKind::Text, 20, u"家庭电话", 39},
    {u"移动电话", ColumnKind::Text, 20, u"移动电话", 40},
    {u"电子邮箱", ColumnKind::Text, 50, u"电子邮箱", 41},
    {u"现住址", ColumnKind::Text, 50, u"现住址", 42},
    {u"个人主页", ColumnKind::Text, 50, u"个人主页", 43},
    {u"备注", ColumnKind::Text, 255, u"备注", 50},
    {u"照片", ColumnKind::Picture},
    {u"简码", ColumnKind::Text, 10, u"简码", 44},
    {u"单位类别", ColumnKind::Text, 255, u"单位类别", 45},
    {u"岗位情况", ColumnKind::Text, 255, u"岗位情况", 46},
    {u"任教学科", ColumnKind::Text, 255, u"任教学科", 47},
    {u"年级", ColumnKind::Text, 255, u"年级", 48},
    {u"学段", ColumnKind::Text, 255, u"学段", 49},
};

// The column of this name, or nullptr; usable in constant expressions, so that a table of column
// names elsewhere can be checked when it is compiled.
constexpr const EmployeeColumn* findEmployeeColumn(std::u16string_view name)
{
    for (const EmployeeColumn& column : kEmployeeColumns)
        if (column.name == name)
            return &column;
    return nullptr;
}
constexpr bool isEmployeeColumn(std::u16string_view name)
{
    return findEmployeeColumn(name) != nullptr;
}
constexpr bool isEmployeeColumn(std::u16string_view name, ColumnKind kind)
{
    const EmployeeColumn* column = findEmployeeColumn(name);
    return column && column->kind == kind;
}

// The same look-up for a name known only at run time (exactly as written: the names are Chinese).
const EmployeeColumn* employeeColumn(QStringView name);

// Every column name in the table's order.
const QStringList& employeeColumnNames();
// The names of the columns of one kind, in the table's order.
QStringList employeeColumnNames(ColumnKind kind);
// The columns in the order of the list's rows of 自定义字段 in a new database.
QList<const EmployeeColumn*> employeeListColumns();

// The status of an employee on the staff, and the condition that selects such employees of
// 员工列表 (through `alias`, "y" in a join, when given): one place for who counts as working here.
inline constexpr char16_t kActiveStatus[] = u"在职";
QString activeEmployeeCondition(const QString& alias = {});

}  // namespace data
