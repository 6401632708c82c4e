// One entry cell written to a generated month: what each kind of typed text stores, what a refused
// or misdirected write leaves, and which slots may be typed into at all.

#include "payroll/PayrollRun.h"
#include "payroll/SalaryEntry.h"
#include "payroll/SalarySlots.h"

#include "Builders.h"
#include "ProgramDirFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;
using testsupport::EmployeeBuilder;

namespace {

const QDate kMay(2024, 5, 1);

// Fixture for the single-cell tests. Two 工人 employees get a01=1000 and a04 '二档', May is generated,
// every a10 is set to 7, and E1's month row ID is kept for the writes.
class SalaryEntryTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        exec(u"insert into 工资模板(名称,a02) values('工人',300)"_s);
        for (const QString& number : {u"E1"_s, u"E2"_s}) {
            ASSERT_NE(EmployeeBuilder().number(number).name(u"员工"_s + number).status(u"在职"_s)
                          .department(u"01"_s, u"科室"_s).set(u"工资类别", u"工人"_s).insert(),
                      0);
            exec(u"insert into 固定工资(员工编号,a01,a04) values('"_s + number + u"',1000,'二档')"_s);
        }
        ASSERT_EQ(generatePayroll(kMay, {}).step, Generation::Step::Generated);
        e1 = scalar(u"select ID from 员工工资 where 编号='E1'"_s).toLongLong();
        exec(u"update 员工工资 set a10=7"_s);
    }

    QString slotOf(const QString& number, const QString& slot)
    {
        // Reads one slot of one employee's month row as text. The slot name is pasted into the
        // statement.
        return scalar(u"select "_s + slot + u" from 员工工资 where 编号='"_s + number + u"'"_s);
    }

    qint64 e1 = 0;
};

TEST_F(SalaryEntryTest, TypedTextIsStoredByItsSlotsKindAndReadBack)
{
    using Step = SalaryCellResult::Step;
    struct Case {
        int slot;
        QString typed;
        Step step;
        QString column;   // as stored afterwards
        std::optional<double> amount;
        QString text;
    };
    // All cases write the same cell in order, so each case sees what the one before it stored.
    // After the cleared cell stores 0, the refused "12,5" and the statement-like text both leave
    // that 0.
    const Case cases[] = {
        {10, u" 12.5 "_s, Step::Written, u"12.5"_s, 12.5, {}},
        {10, u""_s, Step::Written, u"0"_s, 0.0, {}},   // a cleared cell stores 0
        {10, u"12,5"_s, Step::NotANumber, u"0"_s, 0.0, {}},
        {10, u"1;delete from 员工工资"_s, Step::NotANumber, u"0"_s, 0.0, {}},
        {4, u"O'三档"_s, Step::Written, u"O'三档"_s, std::nullopt, u"O'三档"_s},
        {46, u"1"_s, Step::BadSlot, {}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const SalaryCellResult result = writeSalaryCell({e1, kMay, c.slot, c.typed});
        EXPECT_EQ(result.step, c.step) << c.typed.toStdString();
        // Slot 46 is past kSlotCount, so only its BadSlot step is checked.
        if (c.slot > kSlotCount)
            continue;
        EXPECT_EQ(slotOf(u"E1"_s, slotName(c.slot)), c.column) << c.typed.toStdString();
        // read shows the row was read back after the write. Number slots report amount, and text
        // slots report text.
        EXPECT_TRUE(result.stored.read);
        EXPECT_EQ(result.stored.amount, c.amount) << c.typed.toStdString();
        EXPECT_EQ(result.stored.text, c.text) << c.typed.toStdString();
    }
    // Only the row written changed.
    EXPECT_EQ(rows(u"select a04,a10 from 员工工资 where 编号='E2'"_s), QStringList{u"二档|7"_s});
}

TEST_F(SalaryEntryTest, FailedWriteNamesItsStepAndReturnsWhatIsKept)
{
    using Step = SalaryCellResult::Step;
    refuse("UPDATE", "员工工资", "1");
    const SalaryCellResult refused = writeSalaryCell({e1, kMay, 10, u"99"_s});
    EXPECT_EQ(refused.step, Step::UpdateFailed);
    // After the refusal the result still reports the value the row keeps, which is 7.
    EXPECT_EQ(refused.stored.amount, 7.0);
    stopRefusing();
    EXPECT_EQ(slotOf(u"E1"_s, u"a10"_s), u"7"_s);
    EXPECT_FALSE(db().inTransaction());

    // The row is of May; written as June's it is not found and nothing changes.
    const SalaryCellResult elsewhere = writeSalaryCell({e1, QDate(2024, 6, 1), 10, u"99"_s});
    EXPECT_EQ(elsewhere.step, Step::NoSuchRow);
    EXPECT_EQ(elsewhere.stored.amount, 7.0);
    EXPECT_EQ(slotOf(u"E1"_s, u"a10"_s), u"7"_s);
    // With an ID that has no row, nothing can be read back, so read stays false.
    EXPECT_FALSE(writeSalaryCell({e1 + 1000, kMay, 10, u"1"_s}).stored.read);

    EXPECT_EQ(salaryUpdateFailedText(), u"更新员工工资失败。"_s);
}

TEST_F(SalaryEntryTest, EditableSlotsAreThoseInUseThatNoFormulaComputes)
{
    exec(u"update 工资基础资料 set 类别='工资计算项目' where ID=13"_s);
    exec(u"update 工资基础资料 set 是否使用=true where ID=15"_s);
    exec(u"update 工资基础资料 set 是否使用=false where ID=31"_s);
    // Slot 13 drops out because it became calculated. Slot 15 joins because it was ticked in use.
    // Slot 31 drops out because it was unticked. Slot 14 stays out because it is not in use.
    const QList<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 32, 33, 34, 35, 36, 37, 38};
    EXPECT_EQ(editableSlots(), expected);
}

}  // namespace
