// The custom query's condition rows, put together and listed as the employee list reads them.

#include "QueryFixture.h"

#include "queries/QueryConditions.h"

namespace {

using queries::ConditionRow;
using queries::FieldKind;

// Every case runs on QueryFixture's seven employees (E1 to E7) in departments 01, 0101 and 02.
class QueryConditions : public testsupport::QueryFixture {};

struct ListedCase {
    const char* what;
    QList<ConditionRow> rows;
    QStringList numbers;
};

TEST_F(QueryConditions, RowsListTheEmployeesThatMeetThemInIdOrder)
{
    // The count taken before is compared at the end, so no case, the hostile values included, can
    // have added or removed employees.
    const int before = scalar(u"select count(*) from 员工列表"_qs).toInt();
    // Worked traces: 近似于 张 is a prefix, so it matches 张三 and 张丽 but not 李张 (E3); 出生月 3 takes E1,
    // E3 and E5; month 1 would match only E7's 1900-01-01, the stored empty date, so nobody
    // matches; the full-width date still finds E4 (1975) and E5 (1970) but not E7; 部门编号 近似于 01
    // adds E2 of 0101; E7 has no sex, so 男 leaves E1, E4, E5 and E6.
    const ListedCase cases[] = {
        {"a text field", {{u"性别"_qs, u"等于"_qs, u"女"_qs, {}}}, {u"E2"_qs, u"E3"_qs}},
        {"近似于 is a prefix match", {{u"姓名"_qs, u"近似于"_qs, u"张"_qs, {}}}, {u"E1"_qs, u"E2"_qs}},
        {"是否试用 as a truth value", {{u"是否试用"_qs, u"等于"_qs, u"true"_qs, {}}}, {u"E1"_qs, u"E3"_qs}},
        {"是否试用 not true", {{u"是否试用"_qs, u"不等于"_qs, u"TRUE"_qs, {}}},
         {u"E2"_qs, u"E4"_qs, u"E5"_qs, u"E6"_qs, u"E7"_qs}},
        {"出生月 as a number", {{u"出生月"_qs, u"等于"_qs, u"3"_qs, {}}}, {u"E1"_qs, u"E3"_qs, u"E5"_qs}},
        {"no birth date is in no month", {{u"出生月"_qs, u"等于"_qs, u"1"_qs, {}}}, {}},
        {"出生月 by its heading, in order", {{u"month(出生年月)"_qs, u"大于或等于"_qs, u"11"_qs, {}}},
         {u"E4"_qs, u"E6"_qs}},
        {"a value made of comparison words", {{u"姓名"_qs, u"等于"_qs, u"不等于大于"_qs, {}}}, {u"E6"_qs}},
        {"a value with a quote", {{u"姓名"_qs, u"等于"_qs, u"O'Brien"_qs, {}}}, {u"E5"_qs}},
        {"a hostile value", {{u"姓名"_qs, u"等于"_qs, u"x') or (1=1"_qs, {}}}, {}},
        {"a hostile prefix", {{u"姓名"_qs, u"近似于"_qs, u"%' or ''='"_qs, {}}}, {}},
        {"the last row's connector is dropped", {{u"性别"_qs, u"等于"_qs, u"男"_qs, u"并且"_qs}},
         {u"E1"_qs, u"E4"_qs, u"E5"_qs, u"E6"_qs}},
        {"部门编号 compares the code before >>", {{u"部门编号"_qs, u"等于"_qs, u"01>>办公室"_qs, {}}},
         {u"E1"_qs, u"E4"_qs}},
        {"部门编号 近似于 takes the departments below", {{u"部门编号"_qs, u"近似于"_qs, u"01>>办公室"_qs, {}}},
         {u"E1"_qs, u"E2"_qs, u"E4"_qs}},
        {"部门名称 compares the name after >>", {{u"部门名称"_qs, u"等于"_qs, u"02>>教务处"_qs, {}}},
         {u"E3"_qs, u"E5"_qs, u"E6"_qs, u"E7"_qs}},
        {"a date, typed full-width", {{u"出生年月"_qs, u"小于"_qs, u"１９８０－１－１"_qs, {}}}, {u"E4"_qs, u"E5"_qs}},
        {"并且", {{u"性别"_qs, u"等于"_qs, u"男"_qs, u"并且"_qs}, {u"出生月"_qs, u"等于"_qs, u"3"_qs, {}}},
         {u"E1"_qs, u"E5"_qs}},
        {"或者",
         {{u"性别"_qs, u"等于"_qs, u"女"_qs, u"或者"_qs}, {u"出生年月"_qs, u"小于"_qs, u"1980-1-1"_qs, {}}},
         {u"E2"_qs, u"E3"_qs, u"E4"_qs, u"E5"_qs}},
    };
    // A refused query comes back as "<refused> " plus the message, so an unexpected refusal shows
    // up in the mismatch.
    for (const ListedCase& c : cases)
        EXPECT_EQ(listed(c.rows), c.numbers) << c.what;
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs).toInt(), before);
}

struct RefusedCase {
    const char* what;
    QList<ConditionRow> rows;
    QString message;
};

TEST_F(QueryConditions, ABadRowIsRefusedWithAMessageNamingIt)
{
    // This valid first row carries 并且, so in the bad-date case the fault lies in row 2 and the
    // message must name 第2行.
    const ConditionRow women{u"性别"_qs, u"等于"_qs, u"女"_qs, u"并且"_qs};
    const RefusedCase cases[] = {
        {"no rows", {}, u"请添加查询条件，再查询。"_qs},
        {"a bad date", {women, {u"出生年月"_qs, u"等于"_qs, u"1980-13-45"_qs, {}}},
         u"第2行条件：比较值“1980-13-45”不是日期。"_qs},
        {"a month out of range", {{u"出生月"_qs, u"等于"_qs, u"13"_qs, {}}}, u"第1行条件：比较值“13”不是1到12的月份。"_qs},
        {"a month that is no number", {{u"出生月"_qs, u"等于"_qs, u"3 or 1=1"_qs, {}}},
         u"第1行条件：比较值“3 or 1=1”不是1到12的月份。"_qs},
        {"a truth value that is neither", {{u"是否试用"_qs, u"等于"_qs, u"是"_qs, {}}},
         u"第1行条件：比较值“是”只能是true或false。"_qs},
        {"a field of no list", {{u"照片"_qs, u"等于"_qs, u"x"_qs, {}}}, u"第1行条件：项目名称“照片”不是可以查询的字段。"_qs},
        {"a field that is SQL", {{u"1=1 or 姓名"_qs, u"等于"_qs, u"x"_qs, {}}},
         u"第1行条件：项目名称“1=1 or 姓名”不是可以查询的字段。"_qs},
        {"an order word for a text", {{u"性别"_qs, u"大于"_qs, u"女"_qs, {}}}, u"第1行条件：比较符“大于”不能用于“性别”。"_qs},
        {"近似于 for a month", {{u"出生月"_qs, u"近似于"_qs, u"1"_qs, {}}}, u"第1行条件：比较符“近似于”不能用于“出生月”。"_qs},
        {"an operator in place of a word", {{u"姓名"_qs, u"="_qs, u"张三"_qs, {}}}, u"第1行条件：比较符“=”不能用于“姓名”。"_qs},
        {"a connector that is no word", {{u"性别"_qs, u"等于"_qs, u"女"_qs, u"or 1=1 or"_qs}},
         u"第1行条件：连接符“or 1=1 or”只能是“并且”或“或者”。"_qs},
        {"a row without a connector before another",
         {{u"性别"_qs, u"等于"_qs, u"女"_qs, {}}, {u"姓名"_qs, u"近似于"_qs, u"张"_qs, {}}},
         u"第1行条件：没有连接符，多条件查询必须要有连接符。"_qs},
    };
    for (const RefusedCase& c : cases) {
        QString error;
        // conditionSelection returns no selection and writes the message into error; nothing is
        // listed.
        EXPECT_FALSE(queries::conditionSelection(c.rows, &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

TEST_F(QueryConditions, FieldsComeFromTheListColumnsThenBirthMonthEachWithItsComparisonsAndValues)
{
    const QStringList fields = queries::conditionFields();
    ASSERT_GE(fields.size(), 3);
    // Fields follow the list's columns, so the first three are the first three of those columns.
    EXPECT_EQ(fields.mid(0, 3), (QStringList{u"状态"_qs, u"编号"_qs, u"姓名"_qs}));
    EXPECT_EQ(fields.last(), u"出生月"_qs);
    EXPECT_FALSE(fields.contains(u"照片"_qs));
    EXPECT_FALSE(fields.contains(u"ID"_qs));

    // The list's order decides, not a position: the columns of 自定义字段 moved about.
    exec(u"update 自定义字段 set 字段名='性别' where ID=1"_qs);
    // Swapping the 字段名 of IDs 1 and 4 moves 性别 to the front, showing the order is read from the
    // table each time.
    exec(u"update 自定义字段 set 字段名='状态' where ID=4"_qs);
    EXPECT_EQ(queries::conditionFields().first(), u"性别"_qs);
    // 性别 offers the fixed choices 男 and 女.
    EXPECT_EQ(queries::valueChoices(u"性别"_qs).values, (QStringList{u"男"_qs, u"女"_qs}));

    // A date field gets all six comparisons; a truth field only 等于 and 不等于; a text field adds 近似于
    // to those two.
    EXPECT_EQ(queries::comparisonWords(*queries::fieldKind(u"出生年月"_qs)),
              (QStringList{u"等于"_qs, u"不等于"_qs, u"小于"_qs, u"大于"_qs, u"小于或等于"_qs, u"大于或等于"_qs}));
    EXPECT_EQ(queries::comparisonWords(*queries::fieldKind(u"是否试用"_qs)), (QStringList{u"等于"_qs, u"不等于"_qs}));
    EXPECT_EQ(queries::comparisonWords(*queries::fieldKind(u"姓名"_qs)),
              (QStringList{u"等于"_qs, u"不等于"_qs, u"近似于"_qs}));
    EXPECT_EQ(queries::fieldKind(u"出生月"_qs), FieldKind::MonthNumber);
    EXPECT_EQ(queries::valueChoices(u"执业资格"_qs).category, u"教师资格"_qs);
    EXPECT_EQ(queries::valueChoices(u"部门名称"_qs).source, queries::ValueChoices::Source::Departments);
    EXPECT_EQ(queries::valueChoices(u"籍贯"_qs).source, queries::ValueChoices::Source::Typed);

    // The 比较值 cell as the grid shows it.
    EXPECT_EQ(queries::valueCell({u"性别"_qs, u"等于"_qs, u"女"_qs, {}}), u"'女'"_qs);
    EXPECT_EQ(queries::valueCell({u"姓名"_qs, u"近似于"_qs, u"张"_qs, {}}), u"'张%'"_qs);
    EXPECT_EQ(queries::valueCell({u"出生年月"_qs, u"小于"_qs, u"1980-1-1"_qs, {}}), u"#1980-01-01#"_qs);
}

}  // namespace
