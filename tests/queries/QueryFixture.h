#pragma once

// A small staff whose fields the custom query's conditions tell apart: sexes, names beginning with
// and containing 张, probation, birth months, a department with a sub-department, a name with a
// quote, a name made of comparison words and an employee without a birth date.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"
#include "queries/QueryConditions.h"

#include <QStringList>

namespace testsupport {

class QueryFixture : public ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).add(u"0101"_qs, u"文书科"_qs).add(u"02"_qs, u"教务处"_qs).insert();
        struct Person {
            const char16_t* number;
            const char16_t* name;
            const char16_t* sex;
            const char16_t* department;
            bool probation;
            const char16_t* born;
        };
        const Person people[] = {
            {u"E1", u"张三", u"男", u"01", true, u"1980-03-15"},
            {u"E2", u"张丽", u"女", u"0101", false, u"1985-07-01"},
            {u"E3", u"李张", u"女", u"02", true, u"1990-03-02"},
            {u"E4", u"王五", u"男", u"01", false, u"1975-12-20"},
            {u"E5", u"O'Brien", u"男", u"02", false, u"1970-03-01"},
            {u"E6", u"不等于大于", u"男", u"02", false, u"1988-11-11"},
            {u"E7", u"赵七", u"", u"02", false, u"1900-01-01"},   // no birth date given
        };
        for (const Person& p : people)
            EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .status(u"在职"_qs)
                .set(u"性别", QString::fromUtf16(p.sex))
                .department(QString::fromUtf16(p.department))
                .probation(p.probation)
                .set(u"出生年月", QString::fromUtf16(p.born))
                .insert();
    }

    // The numbers of the employees a selection lists, in the list's order, as the list reads them.
    QStringList listed(const employees::EmployeeSelection& selection)
    {
        const auto ids = employees::readListIds(selection);
        if (!ids)
            return {u"<failed>"_qs};
        QStringList numbers;
        for (qint64 id : *ids)
            numbers << scalar(u"select 编号 from 员工列表 where ID=" + QString::number(id));
        return numbers;
    }
    QStringList listed(const QList<queries::ConditionRow>& rows)
    {
        QString error;
        const auto selection = queries::conditionSelection(rows, &error);
        if (!selection)
            return {u"<refused> "_qs + error};
        return listed(*selection);
    }
};

}  // namespace testsupport
