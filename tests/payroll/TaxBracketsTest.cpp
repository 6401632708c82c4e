// The tax calculator's brackets read from 个人所得税: the bracket comes from the table's 上限, the
// quick deduction from the brackets below.

#include "payroll/TaxBrackets.h"

#include "ProgramDirFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;

namespace {

class TaxBracketsTest : public testsupport::ProgramDirFixture {
public:
    QList<TaxBracket> read()
    {
        const auto brackets = readTaxBrackets();
        EXPECT_TRUE(brackets.has_value());
        return brackets.value_or(QList<TaxBracket>{});
    }

    struct Due {
        double taxable;
        int level;
        double tax;
    };

    void expectTaxes(const QList<TaxBracket>& brackets, std::initializer_list<Due> cases)
    {
        const double base = 1600;
        for (const Due& c : cases) {
            const TaxBracket* bracket = bracketFor(brackets, c.taxable);
            ASSERT_NE(bracket, nullptr);
            EXPECT_EQ(bracket->level, c.level) << "taxable " << c.taxable;
            EXPECT_EQ(taxText(incomeTax(brackets, base + c.taxable, base)), taxText(c.tax))
                << "taxable " << c.taxable;
        }
    }
};

// The seed table's taxes at every bound (which belongs to the lower bracket) and a cent above it.
const std::initializer_list<TaxBracketsTest::Due> kSeedTaxes = {
    {0.01, 1, 0.00},         {100, 1, 5},               {500, 1, 25},
    {500.01, 2, 25},         {2000, 2, 175},            {2000.01, 3, 175},
    {5000, 3, 625},          {5000.01, 4, 625},         {20000, 4, 3625},
    {20000.01, 5, 3625},  {40000, 5, 8625},          {40000.01, 6, 8625},
    {60000, 6, 14625},       {60000.01, 7, 14625},   {80000, 7, 21625},
    {80000.01, 8, 21625}, {100000, 8, 29625},        {100000.01, 9, 29625},
    {150000, 9, 52125},
};

TEST_F(TaxBracketsTest, SeedTableAtEveryBoundAndACentAbove)
{
    const QList<TaxBracket> brackets = read();
    ASSERT_EQ(brackets.size(), 9);
    const double deductions[] = {0, 25, 125, 375, 1375, 3375, 6375, 10375, 15375};
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(brackets[i].quickDeduction, deductions[i]) << "bracket " << i + 1;
    expectTaxes(brackets, kSeedTaxes);
}

TEST_F(TaxBracketsTest, NothingDueUpToTheBase)
{
    const QList<TaxBracket> brackets = read();
    EXPECT_EQ(taxText(incomeTax(brackets, 1600, 1600)), u"0.00"_s);
    EXPECT_EQ(taxText(incomeTax(brackets, 1000, 1600)), u"0.00"_s);
    EXPECT_EQ(taxText(incomeTax({}, 90000, 1600)), u"0.00"_s);
}

TEST_F(TaxBracketsTest, ShuffledRowsAreReadByLevel)
{
    exec(u"delete from 个人所得税"_s);
    for (const char* row : {"(5,20000,40000,0.25)", "(9,100000,Null,0.45)", "(1,0,500,0.05)", "(7,60000,80000,0.35)",
                            "(3,2000,5000,0.15)", "(2,500,2000,0.1)", "(8,80000,100000,0.4)", "(4,5000,20000,0.2)",
                            "(6,40000,60000,0.3)"})
        exec(u"insert into 个人所得税(级数,下限,上限,税率) values"_s + QString::fromLatin1(row));
    expectTaxes(read(), kSeedTaxes);
}

TEST_F(TaxBracketsTest, EditedAndShortTablesUseTheirOwnBounds)
{
    // 上限 of bracket 2 raised to 3000: 2500 stays in bracket 2, and bracket 3's deduction follows.
    exec(u"update 个人所得税 set 上限=3000 where 级数=2"_s);
    exec(u"update 个人所得税 set 下限=3000 where 级数=3"_s);
    expectTaxes(read(), {{2500, 2, 225}, {3000, 2, 275}, {4000, 3, 425}});

    // Three brackets, the last with a bound: incomes above it are taxed at the last rate.
    exec(u"delete from 个人所得税 where 级数>3"_s);
    exec(u"update 个人所得税 set 上限=2000 where 级数=2"_s);
    exec(u"update 个人所得税 set 下限=2000 where 级数=3"_s);
    expectTaxes(read(), {{500, 1, 25}, {5000, 3, 625}, {10000, 3, 1375}, {250000, 3, 37375}});
}

}  // namespace
