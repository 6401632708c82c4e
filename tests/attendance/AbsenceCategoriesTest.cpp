// The absence categories on a real database: the running codes and their last one, the two
// 考勤汇总 columns that come and go in the category's transaction, codes from the data that may not
// name a column, and the unit of a category in use.

#include "ProgramDirFixture.h"

#include "attendance/AbsenceCategories.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

// Checks the absence-category functions on the fixture's database by the step each call returns
// and by what the tables hold afterwards. add takes the code nextCategoryCode offers and passes it
// to addCategory, so successive calls on an empty table give KQ_001, KQ_002 and so on. categories
// and summaryColumns read the results back as text. Rows are also seeded with raw SQL through
// exec, which can store codes that addCategory refuses.
class AbsenceCategories : public testsupport::ProgramDirFixture {
protected:
    // The columns of 考勤汇总 beyond its own four, in table order.
    QStringList summaryColumns()
    {
        QStringList names;
        for (const jet::Column& column : db().columns(u"考勤汇总"))
            names << column.name;
        // mid(4) of four or fewer names is empty, so a summary with no category columns compares
        // equal to an empty list.
        return names.mid(4);
    }

    qint64 add(const QString& name, AbsenceUnit unit = AbsenceUnit::Day)
    {
        const NextCode next = nextCategoryCode();
        // gtest's fatal ASSERTs can only be used in a void function, so failures here are EXPECTs,
        // and a failed addition returns id 0.
        EXPECT_EQ(next.step, NextCode::Step::Made);
        const CategoryAddition added = addCategory({next.code, name, unit, true});
        EXPECT_EQ(added.step, CategoryAddition::Step::Added) << name.toStdString();
        return added.id;
    }

    // Each record comes back with its fields joined by '|' and the pay flag shown as 真 or 假.
    QStringList categories() { return rows(u"select 编号,名称,计时单位,是否扣薪 from 缺勤类别 order by ID"_s); }
};

TEST_F(AbsenceCategories, NextCodeIsTheHighestWellFormedCodePlusOneUpToTheLast)
{
    // For example, KQ_099 stored with KQ_002 gives KQ_100: the highest number counts, not the last
    // row, and the result stays padded to three digits.
    const struct {
        QStringList stored;
        NextCode::Step step;
        const char16_t* code;
    } cases[] = {
        {{}, NextCode::Step::Made, u"KQ_001"},
        {{u"KQ_009"_s}, NextCode::Step::Made, u"KQ_010"},
        {{u"KQ_099"_s, u"KQ_002"_s}, NextCode::Step::Made, u"KQ_100"},
        {{u"KQ_998"_s}, NextCode::Step::Made, u"KQ_999"},
        // No wrapping to KQ_000 and no four-digit code: the sequence ends.
        {{u"KQ_999"_s}, NextCode::Step::Exhausted, u""},
        // Codes of another form are passed over, even when they sort last.
        {{u"KQ_005"_s, u"KQ_abc"_s, u"ZZ_999"_s, u"KQ_0500"_s}, NextCode::Step::Made, u"KQ_006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.join(u',').toStdString());
        // The table is emptied for each case so that codes from earlier cases do not raise the
        // highest number.
        exec(u"delete from 缺勤类别"_s);
        // Raw SQL is used so that ill-formed codes such as KQ_abc can be stored; each row's name
        // equals its code and its unit is 天.
        for (const QString& code : c.stored)
            exec(u"insert into 缺勤类别(编号,名称,计时单位) values('"_s + code + u"','"_s + code + u"','天')"_s);
        const NextCode next = nextCategoryCode();
        EXPECT_EQ(next.step, c.step);
        EXPECT_EQ(next.code, QString::fromUtf16(c.code));
    }
}

TEST_F(AbsenceCategories, AddingAndDeletingCarryTheSummaryColumnsAlong)
{
    const qint64 leave = add(u"事假"_s);
    const qint64 sick = add(u"病假"_s, AbsenceUnit::Hour);
    add(u"迟到"_s, AbsenceUnit::Minute);
    EXPECT_EQ(categories(), (QStringList{u"KQ_001|事假|天|真"_s, u"KQ_002|病假|小时|真"_s, u"KQ_003|迟到|分钟|真"_s}));
    // Each category brings an amount column named by its code and a count column with cs appended,
    // in the order the categories were added.
    EXPECT_EQ(summaryColumns(),
              (QStringList{u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_002"_s, u"KQ_002cs"_s, u"KQ_003"_s, u"KQ_003cs"_s}));
    EXPECT_EQ(summaryCodes(), (QStringList{u"KQ_001"_s, u"KQ_002"_s, u"KQ_003"_s}));
    // This row has values in both KQ_002 columns, so the deletion below shows that history dropped
    // while 出勤天数 and the KQ_001 values stay.
    exec(u"insert into 考勤汇总(考勤月,员工ID,当月天数,出勤天数,KQ_001,KQ_001cs,KQ_002,KQ_002cs) "
         u"values(#2024-05-01#,1,31,30,1,1,2,1)"_s);

    // A category in use stays, and so do its columns.
    exec(u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(1,'KQ_001',1,#2024-05-06#,#2024-05-06#)"_s);
    // 事假 counts as in use because a 缺勤登记 row carries its code KQ_001 in 缺勤类别.
    const CategoryDeletion refused = deleteCategory(leave);
    EXPECT_EQ(refused.step, CategoryDeletion::Step::InUse);
    EXPECT_EQ(refused.code, u"KQ_001");
    EXPECT_EQ(categories().size(), 3);

    // An unused one goes with both columns and the history they hold; the next code is still the
    // highest plus one.
    const CategoryDeletion deleted = deleteCategory(sick);
    EXPECT_EQ(deleted.step, CategoryDeletion::Step::Deleted);
    EXPECT_EQ(deleted.code, u"KQ_002");
    EXPECT_EQ(summaryColumns(), (QStringList{u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_003"_s, u"KQ_003cs"_s}));
    EXPECT_EQ(rows(u"select 出勤天数,KQ_001,KQ_001cs from 考勤汇总"_s), QStringList{u"30|1|1"_s});
    // KQ_004 and not KQ_002: a freed code is not reused, because the next code is the highest
    // stored plus one.
    EXPECT_EQ(nextCategoryCode().code, u"KQ_004");
    // The row is gone, so a second deletion of the same id stops at reading it.
    EXPECT_EQ(deleteCategory(sick).step, CategoryDeletion::Step::ReadFailed);
}

TEST_F(AbsenceCategories, AnAdditionThatFailsLeavesNeitherRowNorColumns)
{
    add(u"事假"_s);
    // A code with text after its three digits is refused as BadCode, like the four-digit one.
    // QString(21, u'假') is 21 copies of one character; its expected step shows the row insert
    // refuses it.
    const struct {
        const char* why;
        NewCategory category;
        const char16_t* column;   // a 考勤汇总 column there before the attempt
        CategoryAddition::Step step;
    } cases[] = {
        {"name taken", {u"KQ_002"_s, u"事假"_s}, nullptr, CategoryAddition::Step::NameTaken},
        {"name empty", {u"KQ_002"_s, u""_s}, nullptr, CategoryAddition::Step::NameEmpty},
        {"code taken", {u"KQ_001"_s, u"病假"_s}, nullptr, CategoryAddition::Step::BadCode},
        {"code form", {u"KQ_002 numeric, x"_s, u"病假"_s}, nullptr, CategoryAddition::Step::BadCode},
        {"four digits", {u"KQ_0002"_s, u"病假"_s}, nullptr, CategoryAddition::Step::BadCode},
        {"amount column there", {u"KQ_002"_s, u"病假"_s}, u"KQ_002", CategoryAddition::Step::AmountColumnFailed},
        {"count column there", {u"KQ_002"_s, u"病假"_s}, u"KQ_002cs", CategoryAddition::Step::CountColumnFailed},
        {"name too long", {u"KQ_002"_s, QString(21, u'假')}, nullptr, CategoryAddition::Step::InsertFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString column = c.column ? QString::fromUtf16(c.column) : QString();
        if (!column.isEmpty())
            exec(u"alter table 考勤汇总 add "_s + column + u" numeric"_s);
        QStringList expectedColumns = summaryColumns();

        const CategoryAddition added = addCategory(c.category);
        EXPECT_EQ(added.step, c.step);
        EXPECT_EQ(added.id, 0);
        EXPECT_EQ(categories(), QStringList{u"KQ_001|事假|天|真"_s});
        // This holds in the amount, count and insert cases alike, so no column of the pair is left
        // behind when a later step fails.
        EXPECT_EQ(summaryColumns(), expectedColumns);
        // No failure leaves the category's transaction open for the statements that follow.
        EXPECT_FALSE(db().inTransaction());

        if (!column.isEmpty())
            exec(u"alter table 考勤汇总 drop column "_s + column);
    }
    // Nothing was left behind that would stop the next addition.
    EXPECT_EQ(addCategory({u"KQ_002"_s, u"病假"_s, AbsenceUnit::Hour, false}).step, CategoryAddition::Step::Added);
    EXPECT_EQ(summaryColumns(), (QStringList{u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_002"_s, u"KQ_002cs"_s}));
}

TEST_F(AbsenceCategories, ACodeFromTheDataNamesNoColumnUnlessItHasTheFormAndTheColumn)
{
    add(u"事假"_s);
    // Rows written around the program: a code that would run as SQL and one without its columns.
    exec(u"insert into 缺勤类别(编号,名称,计时单位) values('KQ_001 numeric','坏编号','天')"_s);
    // These rows are written around addCategory: one code has text after its digits, and one
    // well-formed code never had its columns made.
    exec(u"insert into 缺勤类别(编号,名称,计时单位) values('KQ_007','无字段','天')"_s);
    const auto all = readCategories();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3);
    // readCategories returns all three rows, but summaryCodes keeps only KQ_001, the one code that
    // is well formed and has its columns.
    EXPECT_EQ(summaryCodes(), QStringList{u"KQ_001"_s});

    // Indexes 1 and 2 are the two hand-written rows. Deleting either one stops at its amount
    // column and leaves the row and the KQ_001 columns as they were.
    for (int i : {1, 2}) {
        SCOPED_TRACE(all->at(i).name.toStdString());
        EXPECT_EQ(deleteCategory(all->at(i).id).step, CategoryDeletion::Step::AmountColumnFailed);
        EXPECT_EQ(categories().size(), 3);
        EXPECT_EQ(summaryColumns(), (QStringList{u"KQ_001"_s, u"KQ_001cs"_s}));
    }
}

TEST_F(AbsenceCategories, ChangingKeepsTheCodeAndTheUnitOfACategoryInUse)
{
    const qint64 leave = add(u"事假"_s);
    const qint64 sick = add(u"病假"_s);
    exec(u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(1,'KQ_001',1,#2024-05-06#,#2024-05-06#)"_s);

    // The cases run in order on the same rows, so each expected list includes the changes made by
    // the Changed cases before it.
    const struct {
        const char* why;
        qint64 id;
        QString name;
        AbsenceUnit unit;
        CategoryChange::Step step;
        QStringList after;
    } cases[] = {
        {"unit of a used one", leave, u"事假"_s, AbsenceUnit::Hour, CategoryChange::Step::UnitInUse,
         {u"KQ_001|事假|天|真"_s, u"KQ_002|病假|天|真"_s}},
        {"name of another", leave, u"病假"_s, AbsenceUnit::Day, CategoryChange::Step::NameTaken,
         {u"KQ_001|事假|天|真"_s, u"KQ_002|病假|天|真"_s}},
        {"empty name", sick, u""_s, AbsenceUnit::Day, CategoryChange::Step::NameEmpty,
         {u"KQ_001|事假|天|真"_s, u"KQ_002|病假|天|真"_s}},
        {"name and pay of a used one", leave, u"私事假"_s, AbsenceUnit::Day, CategoryChange::Step::Changed,
         {u"KQ_001|私事假|天|假"_s, u"KQ_002|病假|天|真"_s}},
        {"own name, unit of an unused one", sick, u"病假"_s, AbsenceUnit::Hour, CategoryChange::Step::Changed,
         {u"KQ_001|私事假|天|假"_s, u"KQ_002|病假|小时|假"_s}},
        {"gone", 99, u"旷工"_s, AbsenceUnit::Day, CategoryChange::Step::ReadFailed,
         {u"KQ_001|私事假|天|假"_s, u"KQ_002|病假|小时|假"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every call passes false for pay, so a Changed case turns the last field to 假, while a
        // refused case leaves it as it was.
        EXPECT_EQ(changeCategory(c.id, c.name, c.unit, false).step, c.step);
        EXPECT_EQ(categories(), c.after);
    }
    EXPECT_EQ(categoryByName(u"私事假"_s)->id, leave);
    // A name holding a quote that matches no category gives an empty result.
    EXPECT_FALSE(categoryByName(u"O'Brien"_s));
}

}  // namespace
