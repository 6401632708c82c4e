// The typed employee selection and the SQL it turns into, on a small organisation in a real
// database: which employees each selection gives and in which order, hostile text in every text it
// holds, and conditions refused for what they name.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"

#include <QDate>
#include <functional>

using employees::EmployeeSelection;

namespace {

// Builds a small organisation in the test database and checks the SQL that employees::selectionSql
// makes from an EmployeeSelection, by running its where-and-order part against 员工列表 and comparing
// the employee numbers returned. SetUp inserts three departments, seven employees and three
// certificate rows. The fixture helpers id and numbers read that data back, and the free helpers
// with and list build a selection and an expected number list. The table test covers each field
// alone, hostile and wildcard text, and sort orders. The other tests check readListIds, and check
// that conditions, sorts and categories naming columns outside the list are refused without
// changing the selection.
class EmployeeSelectionSql : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since the builders and exec calls below write into the
        // database it prepares.
        ProgramDirFixture::SetUp();
        // 0101 sits under 01 by its code, so the department cases expect 01 to take A1, A2 and A3,
        // while 0101 gives only A2 and A3.
        testsupport::DepartmentBuilder()
            .add(u"01"_qs, u"办公室"_qs)
            .add(u"0101"_qs, u"文书科"_qs)
            .add(u"02"_qs, u"教务处"_qs)
            .insert();
        struct Person {
            const char16_t *number, *name, *code, *status, *department, *post, *joined;
            bool probation;
        };
        // A6 and A7 carry the hostile and wildcard texts in post, name and short code, so the
        // hostile cases can show that such text matches only itself.
        const Person people[] = {
            {u"A1", u"张三", u"ZS", u"在职", u"01", u"科长", u"2020-03-01", false},   // keeps ended probation dates
            {u"A2", u"李四", u"LS", u"在职", u"0101", u"科员", u"2025-06-15", true},
            {u"A3", u"王五", u"WW", u"离职", u"0101", u"科长助理", u"2026-01-10", false},
            {u"A4", u"赵六", u"ZL", u"在职", u"02", u"教师", u"2026-01-31", false},
            {u"A5", u"O'Neil", u"ON", u"在职", u"02", u"教师", u"2026-02-01", false},
            {u"A6", u"百%分", u"B_F", u"在职", u"02", u"x') or (1=1", u"2019-01-01", false},
            {u"A7", u"x') or (1=1", u"X", u"在职", u"02", u"教师", u"2019-01-01", false},
        };
        // Every employee gets the same probation window, 2026-01-01 to 2026-03-31, and only the
        // flag differs, so the probation cases test flag and date together. Sex is 女 for A2 (the
        // one on probation) and for A4, and 男 for the rest; the refused-condition test relies on
        // this when it filters 性别='女' and expects A2 and A4.
        for (const Person& p : people)
            testsupport::EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .shortCode(QString::fromUtf16(p.code))
                .status(QString::fromUtf16(p.status))
                .department(QString::fromUtf16(p.department))
                .set(u"职务", QString::fromUtf16(p.post))
                .set(u"入本单位时间", QString::fromUtf16(p.joined))
                .probation(p.probation)
                .set(u"性别", p.probation || QString::fromUtf16(p.number) == u"A4" ? u"女"_qs : u"男"_qs)
                .set(u"试用起始日", u"2026-01-01"_qs)
                .set(u"试用终止日", u"2026-03-31"_qs)
                .insert();
        // A1 gets two certificates of the same kind and A4 one. A certificate-kind selection must
        // therefore give A1 once despite the join, while readListIds gives one row per
        // certificate.
        for (const char16_t* number : {u"A4", u"A1", u"A1"})
            exec(u"insert into 证件资料(员工编号,证件名称,证件号) values('" + QString::fromUtf16(number)
                 + u"','教师资格证','x')");
    }

    // IDs come from insertion order, so the cases compare against the ID read back by number
    // rather than a fixed value.
    qint64 id(const char16_t* number)
    {
        return scalar(u"select ID from 员工列表 where 编号='" + QString::fromUtf16(number) + u"'").toLongLong();
    }
    // The employees' numbers the selection gives, in its order.
    QStringList numbers(const EmployeeSelection& selection)
    {
        // Appends the selection's where-and-order clause to a plain select of 编号, so the list
        // shows both which rows were chosen and in what order.
        return rows(u"select 编号 from 员工列表 " + employees::selectionSql(selection).whereAndOrder());
    }
};

// A default-constructed selection gives everybody in ID order, so the lambda sets only the fields
// a case tests.
EmployeeSelection with(const std::function<void(EmployeeSelection&)>& set)
{
    EmployeeSelection selection;
    set(selection);
    return selection;
}

// Converts UTF-16 literals into the QStringList that numbers returns, so expected values compare
// directly.
QStringList list(std::initializer_list<const char16_t*> numbers)
{
    QStringList all;
    for (const char16_t* n : numbers)
        all << QString::fromUtf16(n);
    return all;
}

TEST_F(EmployeeSelectionSql, EachPartSelectsItsEmployeesInItsOrder)
{
    // This text would close a quoted literal and add an always-true clause. It is also A7's name
    // and A6's post, so wherever it is taken as a plain value it matches exactly those employees.
    const QString hostile = u"x') or (1=1"_qs;
    struct Case {
        const char* what;
        EmployeeSelection selection;
        QStringList expected;
    };
    // The search prefix z matches the short codes ZS and ZL in either case, giving A1 and A4. The
    // category 科长 is a prefix of both 科长 and 科长助理, giving A1 and A3. IDs given as A5, A2 come back
    // in ID order, and an empty ID list gives nobody rather than everybody.
    const Case cases[] = {
        {"everybody in ID order", {}, list({u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7"})},
        {"a status", with([](auto& s) { s.status = u"离职"_qs; }), list({u"A3"})},
        {"a department and those under it", with([](auto& s) { s.departmentCode = u"01"_qs; }),
         list({u"A1", u"A2", u"A3"})},
        {"the root is every department", with([](auto& s) { s.departmentCode = u"0"_qs; }),
         list({u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7"})},
        {"department and status together",
         with([](auto& s) {
             s.departmentCode = u"0101"_qs;
             s.status = u"在职"_qs;
         }),
         list({u"A2"})},
        {"a short code, either case", with([](auto& s) { s.searchPrefix = u"z"_qs; }), list({u"A1", u"A4"})},
        {"a name", with([](auto& s) { s.searchPrefix = u"李"_qs; }), list({u"A2"})},
        {"a name with a quote", with([](auto& s) { s.searchPrefix = u"O'"_qs; }), list({u"A5"})},
        {"joined within a month, its last day included",
         with([](auto& s) {
             // A3 joined on 2026-01-10 and A4 on 2026-01-31, the until day itself, so both are in;
             // A5, who joined on 2026-02-01, is not.
             s.joinedSince = QDate(2026, 1, 1);
             s.joinedUntil = QDate(2026, 1, 31);
         }),
         list({u"A3", u"A4"})},
        {"joined since", with([](auto& s) { s.joinedSince = QDate(2026, 1, 31); }), list({u"A4", u"A5"})},
        {"on probation: the flag and the day", with([](auto& s) { s.onProbationOn = QDate(2026, 2, 1); }),
         list({u"A2"})},
        {"no probation after its last day", with([](auto& s) { s.onProbationOn = QDate(2026, 4, 1); }), {}},
        {"a certificate kind: each employee once", with([](auto& s) { s.certificateKind = u"教师资格证"_qs; }),
         list({u"A1", u"A4"})},
        {"a category value is a prefix", with([](auto& s) { s.setCategory(u"职务"_qs, u"科长"_qs); }),
         list({u"A1", u"A3"})},
        {"only these IDs", with([this](auto& s) { s.ids = QList<qint64>{id(u"A5"), id(u"A2")}; }),
         list({u"A2", u"A5"})},
        {"no IDs at all", with([](auto& s) { s.ids = QList<qint64>{}; }), {}},
        {"a saved condition",
         with([](auto& s) { ASSERT_TRUE(s.setCondition(jet::parseExpression(u"职务='教师' and 简码<>'X'"))); }),
         list({u"A4", u"A5"})},

        // Hostile text stands for itself in every text field.
        {"hostile status", with([&](auto& s) { s.status = hostile; }), {}},
        {"hostile department", with([&](auto& s) { s.departmentCode = u"01') or (1=1"_qs; }), {}},
        {"a wildcard in a department code", with([](auto& s) { s.departmentCode = u"0%"_qs; }), {}},
        {"a single wildcard in a department code", with([](auto& s) { s.departmentCode = u"0_"_qs; }), {}},
        {"a search that closes the text", with([&](auto& s) { s.searchPrefix = hostile; }), list({u"A7"})},
        {"a search with quotes", with([](auto& s) { s.searchPrefix = u"x' or '1'='1"_qs; }), {}},
        {"% searches for itself", with([](auto& s) { s.searchPrefix = u"%"_qs; }), {}},
        {"_ searches for itself", with([](auto& s) { s.searchPrefix = u"_"_qs; }), {}},
        {"% inside a name", with([](auto& s) { s.searchPrefix = u"百%"_qs; }), list({u"A6"})},
        {"_ inside a short code", with([](auto& s) { s.searchPrefix = u"B_"_qs; }), list({u"A6"})},
        {"hostile certificate kind", with([&](auto& s) { s.certificateKind = hostile; }), {}},
        {"% as a certificate kind", with([](auto& s) { s.certificateKind = u"%"_qs; }), {}},
        {"hostile category value", with([&](auto& s) { s.setCategory(u"职务"_qs, hostile); }), list({u"A6"})},
        {"% as a category value", with([](auto& s) { s.setCategory(u"职务"_qs, u"%"_qs); }), {}},
        {"_ as a category value", with([](auto& s) { s.setCategory(u"职务"_qs, u"_"_qs); }), {}},
        {"hostile text in a saved condition",
         with([](auto& s) { ASSERT_TRUE(s.setCondition(jet::parseExpression(u"姓名='x'') or (1=1'"))); }),
         list({u"A7"})},

        // The order: texts in pinyin order, equal keys by ID in the first key's direction.
        {"names in pinyin order", with([](auto& s) {
             // Department 01 with its sub-department gives 张三, 李四 and 王五; in pinyin li comes
             // before wang, which comes before zhang, hence A2, A3, A1.
             s.departmentCode = u"01"_qs;
             s.sortBy(u"姓名"_qs, true);
         }),
         list({u"A2", u"A3", u"A1"})},
        {"names descending", with([](auto& s) {
             s.departmentCode = u"01"_qs;
             s.sortBy(u"姓名"_qs, false);
         }),
         list({u"A1", u"A3", u"A2"})},
        {"ties by ID, ascending", with([](auto& s) {
             // All four employees in 02 share the same key, so the tie-break by ID decides,
             // following the key's direction: A4 to A7 ascending, A7 to A4 descending.
             s.departmentCode = u"02"_qs;
             s.sortBy(u"部门编号"_qs, true);
         }),
         list({u"A4", u"A5", u"A6", u"A7"})},
        {"ties by ID, descending", with([](auto& s) {
             s.departmentCode = u"02"_qs;
             s.sortBy(u"部门编号"_qs, false);
         }),
         list({u"A7", u"A6", u"A5", u"A4"})},
        {"two keys", with([](auto& s) {
             s.departmentCode = u"01"_qs;
             // 状态 ascending puts 离职 (li) before 在职 (zai); within 在职, names descending put 张 before
             // 李, giving A3, A1, A2.
             ASSERT_TRUE(s.setSort({{u"状态"_qs, true}, {u"姓名"_qs, false}}));
         }),
         list({u"A3", u"A1", u"A2"})},
        {"dates by date", with([](auto& s) {
             // Working employees are sorted by joining date, newest first, from 2026-02-01 down to
             // 2019-01-01. A6 and A7 share 2019-01-01, and the descending tie-break puts A7 first;
             // A3 has left, so the status filter drops her.
             s.status = u"在职"_qs;
             s.sortBy(u"入本单位时间"_qs, false);
         }),
         list({u"A5", u"A4", u"A2", u"A1", u"A7", u"A6"})},
    };
    // SCOPED_TRACE names the case in any failure, and EXPECT_EQ lets the loop go on, so one
    // failing case does not hide the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(numbers(c.selection), c.expected);
    }
}

TEST_F(EmployeeSelectionSql, TheListShowsARowPerCertificateInTheSelectionsOrder)
{
    EmployeeSelection selection;
    selection.certificateKind = u"教师资格证"_qs;
    selection.sortBy(u"编号"_qs, false);
    // Numbers descending put A4 before A1, and A1 appears twice because it holds two certificates
    // of the kind, unlike the single row numbers() gives per employee.
    const auto ids = employees::readListIds(selection);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (std::vector<qint64>{id(u"A4"), id(u"A1"), id(u"A1")}));
}

TEST_F(EmployeeSelectionSql, ConditionsAndSortsOnAnythingButTheListsColumnsAreRefused)
{
    EmployeeSelection selection;
    // A valid condition is set first, so each refused one can be shown to leave it in place.
    ASSERT_TRUE(selection.setCondition(jet::parseExpression(u"性别='女'")));
    const QString before = employees::selectionSql(selection).condition;

    struct Case {
        const char* what;
        const char16_t* condition;
        QString error;   // empty: the parser's own reason
    };
    // The first two cases name columns the list lacks and expect the unknown-column message for
    // exactly the name written, qualified or not. The sub-query and the second statement expect
    // whatever reason the parser gives, so only a non-empty error is required.
    const Case cases[] = {
        {"a column the list lacks", u"职务='教师' or 密码='1'", employees::unknownColumnMessage(u"密码"_qs)},
        {"a qualified name", u"用户管理.名称='管理员'", employees::unknownColumnMessage(u"用户管理.名称"_qs)},
        {"a sub-query", u"ID in (select ID from 用户管理)", {}},
        {"a second statement", u"1=1; delete from 员工列表", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(selection.setCondition(jet::parseExpression(c.condition), &error));
        if (c.error.isEmpty())
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_EQ(error, c.error);
        EXPECT_EQ(employees::selectionSql(selection).condition, before) << "the condition is kept";
    }

    // Each refusal leaves the sort and the category unset. 出生年月 is a list column, but it is still
    // refused as a category.
    EXPECT_FALSE(selection.setSort({{u"姓名"_qs, true}, {u"密码"_qs, true}}));
    EXPECT_FALSE(selection.setCategory(u"密码"_qs, u"1"_qs));
    EXPECT_FALSE(selection.setCategory(u"出生年月"_qs, u"1"_qs)) << "a category is a text column";
    EXPECT_TRUE(selection.sort().isEmpty());
    EXPECT_FALSE(selection.category());
    // After all the refusals, the first condition 性别='女' still filters, giving A2 and A4, the two
    // women set up in SetUp.
    EXPECT_EQ(numbers(selection), list({u"A2", u"A4"}));
}

}  // namespace
