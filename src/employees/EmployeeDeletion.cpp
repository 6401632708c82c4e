#include "employees/EmployeeDeletion.h"

#include "data/AppSession.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/ListedEmployee.h"
#include "ui/Messages.h"

#include <QVariantList>

namespace employees {
namespace {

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

bool deleteEmployeeEverywhere(qint64 id, const QString& number, QString* failedTable)
{
    data::MainDb& db = data::mainDb();
    if (!db.beginTransaction()) {
        if (failedTable)
            *failedTable = u"员工列表"_qs;
        return false;
    }
    for (const Target& target : kTargets) {
        const QString table = QString::fromUtf16(target.table);
        const QString column = QString::fromUtf16(target.column);
        bool done = false;
        if (target.key == Key::NumberOrId)
            done = db.execute(u"delete from " + table + u" where " + column + u"=? or 员工ID=?", QVariantList{number, id});
        else
            done = db.execute(u"delete from " + table + u" where " + column + u"=?",
                              target.key == Key::Id ? QVariant(id) : QVariant(number));
        if (!done) {
            db.rollback();
            if (failedTable)
                *failedTable = table;
            return false;
        }
    }
    if (!db.commit()) {
        db.rollback();
        if (failedTable)
            *failedTable = u"员工列表"_qs;
        return false;
    }
    return true;
}

void confirmAndDeleteEmployee(QWidget* parent, const ListedEmployee& employee)
{
    if (!ui::Messages::okCancel(parent, u"确认真的删除【" + employee.name + u"】员工吗？", u"重要提示"_qs))
        return;
    QString failedTable;
    if (!deleteEmployeeEverywhere(employee.id, employee.number, &failedTable)) {
        ui::Messages::failed(parent, u"删除[" + failedTable + u"]表失败。");
        return;
    }
    data::logAction(u"成功删除员工" + employee.name + u"！");
    if (employee.remove)
        employee.remove();
}

}  // namespace employees
