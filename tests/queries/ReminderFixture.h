#pragma once

// A small staff and a few memos whose dates fall on 29 February 2024 and 1 January 2025: a
// birthday on 29 February, one on 1 January and the stored empty birth date, contract and
// probation ends (one on probation no longer), joiners and departures of both years, memos done
// and not, and a departure of an employee no longer in the register.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include <QString>

namespace testsupport {

class ReminderFixture : public ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).insert();
        struct Person {
            const char16_t* number;
            const char16_t* name;
            const char16_t* status;
            const char16_t* born;
            const char16_t* contractEnd;
            bool probation;
            const char16_t* probationEnd;
            const char16_t* joined;
        };
        const Person people[] = {
            {u"E1", u"闰日生", u"在职", u"1992-02-29", u"1900-01-01", false, u"1900-01-01", u"2010-03-01"},
            {u"E2", u"元旦生", u"在职", u"1985-01-01", u"2024-02-29", false, u"1900-01-01", u"2024-02-01"},
            {u"E3", u"无生日", u"在职", u"1900-01-01", u"2024-02-05", true, u"2024-02-29", u"2024-06-01"},
            {u"E4", u"二月生", u"离职", u"1980-02-10", u"2025-01-01", false, u"2024-02-29", u"2025-01-01"},
            {u"E5", u"退休者", u"退休", u"1970-07-07", u"2023-02-28", true, u"2024-02-10", u"2000-01-01"},
            {u"E6", u"试用生", u"在职", u"1999-09-09", u"1900-01-01", true, u"2025-01-01", u"2025-01-01"},
        };
        for (const Person& p : people)
            EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .status(QString::fromUtf16(p.status))
                .department(u"01"_qs)
                .set(u"出生年月", QString::fromUtf16(p.born))
                .set(u"合同起始日", u"2020-01-01"_qs)
                .set(u"合同终止日", QString::fromUtf16(p.contractEnd))
                .probation(p.probation)
                .set(u"试用起始日", u"1900-01-01"_qs)
                .set(u"试用终止日", QString::fromUtf16(p.probationEnd))
                .set(u"入本单位时间", QString::fromUtf16(p.joined))
                .insert();
        exec(u"insert into 员工离职(员工编号,离职性质,离职日期,停薪日期) values('E4','辞职','2024-03-01','1900-01-01')"_qs);
        exec(u"insert into 员工离职(员工编号,离职性质,离职日期,停薪日期) values('E5','退休','2025-01-01','2025-01-31')"_qs);
        // Its employee was deleted since.
        exec(u"insert into 员工离职(员工编号,离职性质,离职日期,停薪日期) values('X9','辞退','2024-05-05','2024-05-05')"_qs);
        exec(u"insert into 备忘录(类型,日期,标题,是否执行) values('会议','2024-02-29','校务会',true)"_qs);
        exec(u"insert into 备忘录(类型,日期,标题,是否执行) values('约见','2024-02-29','家长',false)"_qs);
        exec(u"insert into 备忘录(类型,日期,标题,是否执行) values('计划','2024-02-03','招聘',false)"_qs);
        exec(u"insert into 备忘录(类型,日期,标题,是否执行) values('会议','2025-01-01 10:00:00','新年',false)"_qs);
        exec(u"insert into 备忘录(类型,日期,标题,是否执行) values('计划','2023-02-28','去年',false)"_qs);
    }
};

}  // namespace testsupport
