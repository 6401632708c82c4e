/*
 * Fills the move-window fixture's database with two departments, the posts 科员 and 科长 in 基本设置, and
 * three employees, one of whom has left. listed reads one employee's row from 员工列表 by number into
 * a ListedEmployee, the form in which the main list hands an employee over. It wires the
 * employee's setField and remove callbacks to append to listChanges, so a test can check what a
 * window asked the list row to do.
 */
#include "MoveFixture.h"

#include "Builders.h"

#include "data/MainDb.h"


namespace movetest {

void MoveFixture::SetUp()
{
    ProgramDirFixture::SetUp();
    testsupport::DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).add(u"02"_qs, u"教务处"_qs).insert();
    for (const char* sql : {
             "insert into 基本设置(类别,名称) values('职务','科员')",
             "insert into 基本设置(类别,名称) values('职务','科长')",
         })
        exec(QString::fromUtf8(sql));
    struct Person {
        const char16_t *status, *number, *name, *category, *department, *post, *joined;
    };
    const Person people[] = {
        {u"在职", u"E0001", u"张三", u"专任教师", u"01", u"科员", u"2001-09-01"},
        {u"在职", u"E0002", u"李四", u"行政人员", u"02", u"科长", u"1998-03-01"},
        {u"离职", u"E0003", u"王五", u"工勤人员", u"01", u"科员", u"1995-07-01"},
    };
    for (const Person& p : people)
        testsupport::EmployeeBuilder()
            .status(QString::fromUtf16(p.status))
            .number(QString::fromUtf16(p.number))
            .name(QString::fromUtf16(p.name))
            .set(u"员工类别", QString::fromUtf16(p.category))
            .department(QString::fromUtf16(p.department))
            .set(u"职务", QString::fromUtf16(p.post))
            .set(u"入本单位时间", QString::fromUtf16(p.joined))
            .insert();
}

employees::ListedEmployee MoveFixture::listed(const QString& number)
{
    employees::ListedEmployee e;
    // field is read from 1 in the order of the selected columns, so 1 is 状态 and 7 is 职务.
    data::RecordSet rs = db().query(u"select 状态,编号,姓名,员工类别,部门编号,部门名称,职务 from 员工列表 where 编号='" + number
                                    + u"'");
    rs.first();
    EXPECT_FALSE(rs.atEnd()) << number.toStdString();
    e.status = rs.field(1).toText();
    e.number = rs.field(2).toText();
    e.name = rs.field(3).toText();
    e.category = rs.field(4).toText();
    e.departmentCode = rs.field(5).toText();
    e.departmentName = rs.field(6).toText();
    e.post = rs.field(7).toText();
    rs.close();
    // Both callbacks capture this, so the returned employee must not be used after the fixture is
    // gone.
    e.setField = [this](const QString& field, const QString& text) { listChanges << field + u'=' + text; };
    e.remove = [this] { listChanges << u"removed"_qs; };
    return e;
}

}  // namespace movetest
