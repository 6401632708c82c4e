/*
 * Describes the kinds of records the classified query lists, each a table joined to 员工列表 with the
 * columns it shows and, for most kinds, a date column a search can limit, and reads one kind's
 * rows. classifiedColumns gives the columns to read, either the kind's fixed list or the custom
 * items in use; readClassified builds a single select from those columns and an optional search
 * and returns every row as texts. A search narrows by the employee selection that
 * employees::selectionSql words and, when the kind has a range column, by a date range.
 */
#include "queries/ClassifiedQuery.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "employees/EmployeeSelection.h"
#include "organization/CustomItems.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// Widths of the four employee columns, in the order of classifiedEmployeeHeadings.
const QList<int> kEmployeeWidths{60, 60, 80, 80};

// The employees a search narrows to, as the one selection of the employee list words it: the
// prefix matches take % and _ as written, the department takes its sub-departments.
employees::EmployeeSelection employeesOf(const ClassifiedSearch& search)
{
    employees::EmployeeSelection selection;
    // An empty value returns the selection untouched, whatever the condition.
    if (search.value.isEmpty())
        return selection;
    switch (search.condition) {
    case ClassifiedCondition::Name:
        selection.setCategory(u"姓名"_s, search.value);
        break;
    case ClassifiedCondition::ShortCode:
        selection.setCategory(u"简码"_s, search.value);
        break;
    case ClassifiedCondition::Status:
        selection.setCategory(u"状态"_s, search.value);
        break;
    case ClassifiedCondition::Department:
        selection.departmentCode = search.value;
        break;
    }
    return selection;
}

}  // namespace

const std::vector<ClassifiedKind>& classifiedKinds()
{
    using Kind = ClassifiedKind;
    // Each column entry is the table's column, the heading shown and a width, e.g. 岗位调动 reads 变动时间
    // under the heading 调动时间. The last string is the range column; 家庭成员 and 其他技能 have none, so
    // searches of them take no dates. The list is built once.
    static const std::vector<ClassifiedKind> kinds = {
        {u"教育培训"_s, u"教育培训"_s, kEmployeeWidths,
         {{u"类别"_s, u"类别"_s, 80}, {u"专业"_s, u"专业"_s, 80}, {u"开始时间"_s, u"开始时间"_s, 100},
          {u"结束时间"_s, u"结束时间"_s, 100}, {u"单位"_s, u"单位"_s, 100}, {u"经费"_s, u"经费"_s, 60},
          {u"结果"_s, u"结果"_s, 60}},
         u"结束时间"_s},
        {u"奖惩记录"_s, u"奖惩记录"_s, kEmployeeWidths,
         {{u"奖惩类别"_s, u"奖惩类别"_s, 80}, {u"奖惩措施"_s, u"奖惩措施"_s, 80}, {u"奖惩时间"_s, u"奖惩时间"_s, 100},
          {u"奖惩原因"_s, u"奖惩原因"_s, 100}, {u"解除时间"_s, u"解除时间"_s, 100}, {u"解除原因"_s, u"解除原因"_s, 100}},
         u"奖惩时间"_s},
        {u"岗位调动"_s, u"岗位调动"_s, kEmployeeWidths,
         {{u"变动时间"_s, u"调动时间"_s, 80}, {u"变动原因"_s, u"调动原因"_s, 80}, {u"变前岗位"_s, u"调前岗位"_s, 100},
          {u"变后岗位"_s, u"调后岗位"_s, 100}, {u"变前工资"_s, u"调前工资"_s, 100}, {u"变后工资"_s, u"调后工资"_s, 100}},
         u"变动时间"_s},
        {u"职务变动"_s, u"职务变动"_s, kEmployeeWidths,
         {{u"变动时间"_s, u"变动时间"_s, 80}, {u"变动原因"_s, u"变动原因"_s, 80}, {u"变前职务"_s, u"变前职务"_s, 100},
          {u"变后职务"_s, u"变后职务"_s, 100}, {u"变前工资"_s, u"变前工资"_s, 100}, {u"变后工资"_s, u"变后工资"_s, 100}},
         u"变动时间"_s},
        {u"考评"_s, u"考评"_s, kEmployeeWidths,
         {{u"考评类型"_s, u"考评类型"_s, 80}, {u"考评等次"_s, u"考评等次"_s, 80}, {u"考评日期"_s, u"考评日期"_s, 100},
          {u"备注"_s, u"备注"_s, 100}},
         u"考评日期"_s},
        {u"员工离职"_s, u"员工离职"_s, kEmployeeWidths,
         {{u"离职性质"_s, u"离职性质"_s, 80}, {u"离职日期"_s, u"离职日期"_s, 80}, {u"停薪日期"_s, u"停薪日期"_s, 100},
          {u"离职原因"_s, u"离职原因"_s, 100}},
         u"离职日期"_s},
        {u"员工复职"_s, u"员工复职"_s, kEmployeeWidths,
         {{u"原部门"_s, u"复职前岗位"_s, 100}, {u"原职务"_s, u"复职前职务"_s, 100}, {u"现部门"_s, u"复职后岗位"_s, 100},
          {u"现职务"_s, u"复职后职务"_s, 100}, {u"复职时间"_s, u"复职时间"_s, 100}, {u"复职原因"_s, u"复职原因"_s, 100}},
         u"复职时间"_s},
        {u"家庭成员"_s, u"家庭成员"_s, kEmployeeWidths,
         {{u"姓名"_s, u"成员姓名"_s, 100}, {u"关系"_s, u"关系"_s, 50}, {u"出生日期"_s, u"出生日期"_s, 80},
          {u"健康"_s, u"健康状况"_s, 80}, {u"单位"_s, u"工作单位"_s, 80}, {u"职务"_s, u"担任职务"_s, 80},
          {u"政治面貌"_s, u"政治面貌"_s, 80}, {u"电话"_s, u"联系电话"_s, 80}},
         {}},
        {u"其他技能"_s, u"其他技能"_s, kEmployeeWidths,
         {{u"技能名称"_s, u"技能名称"_s, 100}, {u"技能等级"_s, u"技能等级"_s, 100}, {u"获取日期"_s, u"获取日期"_s, 100},
          {u"备注"_s, u"备注"_s, 100}},
         {}},
        {u"自定义项目"_s, u"自定义数据"_s, {50, 80, 80, 100}, {}, {}, Kind::Columns::CustomItems},
    };
    return kinds;
}

const QStringList& classifiedEmployeeHeadings()
{
    static const QStringList headings{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s};
    return headings;
}

QList<ClassifiedColumn> classifiedColumns(const ClassifiedKind& kind)
{
    if (kind.source == ClassifiedKind::Columns::Fixed)
        return kind.columns;
    // 自定义数据 keeps item n in its n-th letter column, used or not.
    constexpr int kItemColumns = 15;
    QList<ClassifiedColumn> columns;
    // The custom items are read on every call, so the columns follow their current state.
    const auto items = organization::readCustomItems();
    for (int n = 0; n < int(items.size()) && n < kItemColumns; ++n)
        if (items[size_t(n)].used)
            columns.append({QString(QChar(u'a' + n)), items[size_t(n)].name, 100});
    return columns;
}

ClassifiedRows readClassified(const ClassifiedKind& kind, const QList<ClassifiedColumn>& columns,
                              const std::optional<ClassifiedSearch>& search)
{
    // A search of a kind with a range column needs two valid dates; otherwise the result is not
    // ok, has no rows and no statement runs.
    if (search && !kind.rangeColumn.isEmpty() && (!search->from.isValid() || !search->to.isValid()))
        return {false, {}};
    QString sql = u"select y.状态,y.编号,y.姓名,y.部门名称"_s;
    for (const ClassifiedColumn& column : columns)
        sql += u",j." + column.column;
    // Each record is joined to its employee through the employee's 编号.
    sql += u" from 员工列表 y," + kind.table + u" j where y.编号=j.员工编号";
    if (search) {
        const QString employees = employees::selectionSql(employeesOf(*search)).condition;
        if (!employees.isEmpty())
            sql += u" and y.ID in (select ID from 员工列表 where " + employees + u')';
        if (!kind.rangeColumn.isEmpty()) {
            // Before the day after the last: a time of day on the last day counts too.
            const QString range = u"j." + kind.rangeColumn;
            sql += u" and " + range + u">=" + data::sqlDateLiteral(search->from) + u" and " + range + u"<"
                + data::sqlDateLiteral(search->to.addDays(1));
        }
    }
    // Rows of one employee stay together, in the order their records were entered.
    sql += u" order by y.ID,j.ID"_s;

    ClassifiedRows result;
    data::RecordSet rs = data::mainDb().query(sql);
    result.ok = rs.isValid();
    for (rs.first(); !rs.atEnd(); rs.next()) {
        QStringList texts;
        // Fields are read from 1 to columnCount, so the four employee fields come first, then the
        // kind's columns in the order given.
        for (int f = 1; f <= rs.columnCount(); ++f) {
            const QString text = rs.field(f).toText();
            // Texts that data::isEmptyDateText treats as an empty date are shown as empty strings.
            texts << (data::isEmptyDateText(text) ? QString() : text);
        }
        result.rows << texts;
    }
    rs.close();
    return result;
}

}  // namespace queries
