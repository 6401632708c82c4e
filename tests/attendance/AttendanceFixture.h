#pragma once

// A small organisation for the attendance register: three departments, three employed and one
// departed employee (IDs 1 … 4 in the order below).

#include "ProgramDirFixture.h"

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace attendancetest {

class AttendanceFixture : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        for (const char16_t* sql : {
                 u"insert into 部门(编号,名称,父索引,图片索引) values('01','办公室',0,1)",
                 u"insert into 部门(编号,名称,父索引,图片索引) values('0101','文书科',1,2)",
                 u"insert into 部门(编号,名称,父索引,图片索引) values('02','教务处',0,1)",
                 u"insert into 员工列表(状态,编号,姓名,简码,部门编号,部门名称,员工类别) "
                 u"values('在职','E01','张三','ZS','01','办公室','干部')",
                 u"insert into 员工列表(状态,编号,姓名,简码,部门编号,部门名称,员工类别) "
                 u"values('在职','E02','李四','LS','0101','文书科','工人')",
                 u"insert into 员工列表(状态,编号,姓名,简码,部门编号,部门名称,员工类别) "
                 u"values('在职','E03','O''Neil','ON','02','教务处','工人')",
                 u"insert into 员工列表(状态,编号,姓名,简码,部门编号,部门名称,员工类别) "
                 u"values('离职','E04','赵离','ZL','01','办公室','工人')",
             })
            exec(QString::fromUtf16(sql));
    }

    // Only b (事假) is taken from the days worked and only c (病假) from the balance.
    void flagOnlyBAndC()
    {
        exec(u"update 考勤基础资料 set 是否减=false,是否减一=false"_qs);
        exec(u"update 考勤基础资料 set 是否减=true where ID=2"_qs);
        exec(u"update 考勤基础资料 set 是否减一=true where ID=3"_qs);
    }

    // The month's rows as "姓名|本月天数|a|b|c|本月结余|初始结余", in 员工ID order.
    QStringList monthRows(const QDate& month)
    {
        return rows(u"select 姓名,本月天数,a,b,c,本月结余,初始结余 from 考勤记录 where 月份=#"_qs
                    + month.toString(u"yyyy-MM-dd"_qs) + u"# order by 员工ID"_qs);
    }

    // April and May 2024 with counts, 李四 moved from 文书科 to 教务处 between the two, and rows in
    // March and June that lie outside a summary of April to May. All items keep their seeded flags;
    // the balances are stored as typed, not recomputed.
    void twoMonthsWithATransfer()
    {
        ASSERT_EQ(attendance::initialiseMonth(april, 2).step, attendance::Initialisation::Step::Done);
        exec(u"update 员工列表 set 部门编号='02',部门名称='教务处' where 姓名='李四'"_qs);
        ASSERT_EQ(attendance::initialiseMonth(may, 3).step, attendance::Initialisation::Step::Done);
        ASSERT_EQ(attendance::initialiseMonth(QDate(2024, 3, 1), 5).step, attendance::Initialisation::Step::Done);
        ASSERT_EQ(attendance::initialiseMonth(QDate(2024, 6, 1), 7).step, attendance::Initialisation::Step::Done);
        exec(u"update 考勤记录 set b=1,c=0.5,本月结余=1.5 where 姓名='张三' and 月份=#2024-04-01#"_qs);
        exec(u"update 考勤记录 set b=2,本月结余=3 where 姓名='张三' and 月份=#2024-05-01#"_qs);
        exec(u"update 考勤记录 set c=1,本月结余=1 where 姓名='李四' and 月份=#2024-04-01#"_qs);
        exec(u"update 考勤记录 set b=0.5,c=2,本月结余=1 where 姓名='李四' and 月份=#2024-05-01#"_qs);
        exec(u"update 考勤记录 set b=9,c=9 where 月份 in (#2024-03-01#,#2024-06-01#)"_qs);
    }

    const QDate april{2024, 4, 1};   // 30 days
    const QDate may{2024, 5, 1};     // 31 days
};

}  // namespace attendancetest
