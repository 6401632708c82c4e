// The search boxes 工资录入 and the hub's 员工查询 share: what each field lists and which rows a
// value gives.

#include "payroll/SalarySearch.h"

#include "Application.h"
#include "ProgramDirFixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;

namespace {

// The search boxes are QComboBox widgets, so only the application has to exist before each test.
class SalarySearchTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::ensureApplication();
    }
};

// By default the field box shows 工资类别 and the value box has its first item selected. Switching to
// Department lists 部门 rows as code>>name. Switching to Number empties the list and leaves the box
// editable for typing.
TEST_F(SalarySearchTest, TheFieldChoosesWhatTheValueListOffers)
{
    exec(u"insert into 部门(编号,名称) values('01','办公室'),('0101','文书科')"_s);
    QComboBox field;
    QComboBox value;
    setUpSearchBoxes(&field, &value);
    EXPECT_EQ(field.currentText(), u"工资类别"_s);
    EXPECT_EQ(fieldOf(&field), SearchField::PayClass);
    ASSERT_GT(value.count(), 0);
    EXPECT_EQ(value.currentText(), value.itemText(0));

    // The field's combo index is cast to SearchField, so the enum order must match the order of
    // the combo items.
    field.setCurrentIndex(int(SearchField::Department));
    EXPECT_EQ(value.itemText(0), u"01>>办公室"_s);
    EXPECT_EQ(value.currentText(), u"01>>办公室"_s);

    field.setCurrentIndex(int(SearchField::Number));
    EXPECT_EQ(value.count(), 0);
    EXPECT_TRUE(value.currentText().isEmpty());
    EXPECT_TRUE(value.isEditable());
}

// The part before ">>" sets both the code and the length compared with left(), so "0101>>文书科"
// gives left(部门,4). A bare code is used whole. A name has its apostrophe doubled and gets % for
// prefix matching.
TEST_F(SalarySearchTest, ADepartmentValueIsItsCodeUpToTheArrows)
{
    struct Case {
        SearchField field;
        QString value;
        QString condition;
    };
    const Case cases[] = {
        {SearchField::Department, u"0101>>文书科"_s, u" and left(部门,4)='0101'"_s},
        {SearchField::Department, u"01"_s, u" and left(部门,2)='01'"_s},
        {SearchField::Name, u"O'Neil"_s, u" and 姓名 like 'O''Neil%'"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(salaryFilterCondition(searchFilter(c.field, c.value)), c.condition) << c.value.toStdString();
}

}  // namespace
