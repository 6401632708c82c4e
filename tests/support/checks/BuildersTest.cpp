// The row builders against the tables they write.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testsupport::DepartmentBuilder;
using testsupport::EmployeeBuilder;
using namespace Qt::StringLiterals;

class Builders : public testsupport::ProgramDirFixture {};

TEST_F(Builders, DepartmentsHangUnderTheirParentsByTreePosition)
{
    const QList<qint64> first = DepartmentBuilder().add(u"01"_s, u"办公室"_s).add(u"0101"_s, u"文书科"_s).add(u"02"_s, u"教务处"_s).insert();
    // A later tree goes after the rows there are; its parents may be among them.
    const QList<qint64> second = DepartmentBuilder().add(u"0201"_s, u"教研室"_s).add(u"020101"_s, u"语文组"_s).insert();
    // The root row 0 "<所有部门>" has parent -1. Each other department's 父索引 is its parent's position
    // in ID order, and 图片索引 is 1 under the root and 2 deeper down. For example, 0201 belongs to
    // 02, which is at position 3, so it gets 3, and 020101 gets 4 from 0201.
    EXPECT_EQ(rows(u"select 编号,名称,父索引,图片索引 from 部门 order by ID"_s),
              (QStringList{u"0|<所有部门>|-1|0"_s, u"01|办公室|0|1"_s, u"0101|文书科|1|2"_s, u"02|教务处|0|1"_s,
                           u"0201|教研室|3|2"_s, u"020101|语文组|4|2"_s}));
    EXPECT_EQ(first.size(), 3);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(scalar(u"select 名称 from 部门 where ID="_s + QString::number(second[1])), u"语文组");

    // There is no department 09, so 0909 has no parent: the insert raises a nonfatal failure
    // naming the code and writes no row, which is why the count stays at 6.
    EXPECT_NONFATAL_FAILURE(DepartmentBuilder().add(u"0909"_s, u"孤儿"_s).insert(), "no parent for department 0909");
    EXPECT_EQ(scalar(u"select count(*) from 部门"_s), u"6");
}

TEST_F(Builders, AnEmployeeGetsTheColumnsGivenAndNothingElse)
{
    DepartmentBuilder().add(u"01"_s, u"办公室"_s).insert();
    const qint64 id = EmployeeBuilder()
                          .number(u"E0001"_s)
                          .name(u"O'Neil"_s)
                          .department(u"01"_s)
                          .status(u"在职"_s)
                          .set(u"出生年月", u"1980-3-15"_s)
                          .probation(true)
                          .insert();
    ASSERT_GT(id, 0);
    // The date given as 1980-3-15 reads back as 1980年3月15日 and the true probation flag as 真. 职务
    // was never set, so it stays null.
    EXPECT_EQ(rows(u"select ID,编号,姓名,部门编号,部门名称,状态,出生年月,是否试用,职务 is null from 员工列表"_s),
              QStringList{QString::number(id) + u"|E0001|O'Neil|01|办公室|在职|1980年3月15日|真|1"_s});
    // A second builder starts empty; the last value given for a column counts.
    const qint64 other = EmployeeBuilder().number(u"E0002"_s).number(u"E0003"_s).department(u"09"_s, u"外单位"_s).insert();
    EXPECT_EQ(rows(u"select 编号,部门编号,部门名称,状态 is null from 员工列表 where ID="_s + QString::number(other)),
              QStringList{u"E0003|09|外单位|1"_s});
}

TEST_F(Builders, MistakesFailTheTestThatMadeThem)
{
    EXPECT_NONFATAL_FAILURE(EmployeeBuilder().set(u"员工编号", u"E1"_s), "员工列表 has no column 员工编号");
    EXPECT_NONFATAL_FAILURE(EmployeeBuilder().department(u"77"_s), "no department 77");
    // id starts at -1 so that the check below proves insert itself returned 0.
    qint64 id = -1;
    // The table refuses this status, so the insert fails: the builder returns 0 and no row is left
    // behind.
    EXPECT_NONFATAL_FAILURE(id = EmployeeBuilder().status(u"在职在职在职"_s).insert(), "insert into 员工列表");
    EXPECT_EQ(id, 0);
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_s), u"0");
}

}  // namespace
