/*
 * Removes one employee together with every row filed under his number or ID, inside a single
 * database transaction. The code walks a fixed table of entries, each naming a table, a column and
 * the key to bind, and issues one parameterised delete per entry. The first statement that fails
 * ends the walk and returns that table's name, before any commit. The log entry is written inside
 * the same transaction, and the commit is the last step.
 */
#include "employees/EmployeeDeletion.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/Transaction.h"

#include <QVariantList>

namespace employees {
namespace {

// Chooses what is bound in the delete: the employee's number, his ID, or both when a table may
// file the row under either.
enum class Key { Number, Id, NumberOrId };
struct Target {
    const char16_t* table;
    const char16_t* column;
    Key key;
};

// In the order they are cleared: the records before the employee's own row.
constexpr Target kTargets[] = {
    {u"其他技能", u"员工编号", Key::Number}, {u"工作经历", u"员工编号", Key::Number},
    {u"图片", u"员工编号", Key::Number},     {u"考评", u"员工编号", Key::Number},
    {u"职务变动", u"员工编号", Key::Number}, {u"岗位调动", u"员工编号", Key::Number},
    {u"奖惩记录", u"员工编号", Key::Number}, {u"教育培训", u"员工编号", Key::Number},
    {u"家庭成员", u"员工编号", Key::Number}, {u"员工离职", u"员工编号", Key::Number},
    {u"员工复职", u"员工编号", Key::Number},
    // A later employee given the same number or ID must not inherit these.
    {u"证件资料", u"员工编号", Key::Number},  {u"自定义数据", u"员工编号", Key::Number},
    {u"考勤记录", u"员工ID", Key::Id},       {u"缺勤登记", u"员工ID", Key::Id},
    {u"考勤汇总", u"员工ID", Key::Id},       {u"固定工资", u"员工编号", Key::NumberOrId},
    {u"员工列表", u"ID", Key::Id},           {u"员工工资", u"编号", Key::Number},
};

}  // namespace

EmployeeDeletionResult deleteEmployeeEverywhere(const EmployeeToDelete& employee)
{
    // Every table failure becomes TableFailed with that table's name; the start and the commit
    // report their failures as 员工列表.
    auto failed = [](const QString& table) {
        return EmployeeDeletionResult{EmployeeDeletionResult::Step::TableFailed, table};
    };
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    // If the transaction did not open, no statement is run.
    if (!transaction.isOpen())
        return failed(u"员工列表"_qs);
    for (const Target& target : kTargets) {
        const QString table = QString::fromUtf16(target.table);
        const QString column = QString::fromUtf16(target.column);
        bool done = false;
        // For NumberOrId the number is bound to the named column and the ID to 员工ID, so a row
        // matching either one is deleted.
        if (target.key == Key::NumberOrId)
            done = db.execute(u"delete from " + table + u" where " + column + u"=? or 员工ID=?",
                              QVariantList{employee.number, employee.id});
        else
            done = db.execute(u"delete from " + table + u" where " + column + u"=?",
                              target.key == Key::Id ? QVariant(employee.id) : QVariant(employee.number));
        // Returning here skips the remaining tables, the log entry and the commit.
        if (!done)
            return failed(table);
    }
    // The log entry is written before the commit, so it is part of the same transaction; its
    // failure returns LogFailed with no table name.
    if (!data::logAction(u"成功删除员工" + employee.name + u"！"))
        return {EmployeeDeletionResult::Step::LogFailed, {}};
    if (!transaction.commit())
        return failed(u"员工列表"_qs);
    // A default-constructed result carries Step::Done and an empty table name.
    return {};
}

}  // namespace employees
