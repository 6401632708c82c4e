// "个人所得税计算器" driven offscreen: the bracket of an income comes from the table's upper bounds, in
// 级数 order, whatever order the rows were stored in and however many there are.

#include "ProgramDirFixture.h"
#include "WindowDriver.h"

#include "payroll/TaxCalculatorDialog.h"
#include "ui/Grid.h"

using namespace Qt::StringLiterals;
using drive::boxText;
using drive::typeInto;

namespace {

class TaxCalculator : public testsupport::ProgramDirFixture {
protected:
    // The tax shown for an income with the base 1600.
    QString taxOf(const QString& income)
    {
        payroll::TaxCalculatorDialog dialog;
        dialog.show();
        typeInto(&dialog, u"收入框"_s, income);
        return boxText(&dialog, u"税额框"_s);
    }
    void checkTaxes(const QList<QPair<QString, QString>>& cases)
    {
        for (const auto& [income, tax] : cases) {
            SCOPED_TRACE(income.toStdString());
            EXPECT_EQ(taxOf(income), tax);
        }
    }
};

// Taxable income (income − 1600) at each boundary and a cent above it, and its tax.
const QList<QPair<QString, QString>> kSeedCases{
    {u"1600"_s, u"0"_s},          {u"1000"_s, u"0"_s},          {u"2100"_s, u"25.00"_s},
    {u"2100.01"_s, u"25.00"_s},   {u"3600"_s, u"175.00"_s},     {u"4600"_s, u"325.00"_s},
    {u"6600"_s, u"625.00"_s},     {u"6600.01"_s, u"625.00"_s},  {u"21600"_s, u"3625.00"_s},
    {u"41600"_s, u"8625.00"_s},   {u"61600"_s, u"14625.00"_s},  {u"81600"_s, u"21625.00"_s},
    {u"101600"_s, u"29625.00"_s}, {u"101600.01"_s, u"29625.00"_s}, {u"151600"_s, u"52125.00"_s},
};

TEST_F(TaxCalculator, SeedBracketsAtEveryBoundary)
{
    checkTaxes(kSeedCases);
    payroll::TaxCalculatorDialog dialog;
    auto* grid = drive::control<ui::Grid>(&dialog, u"税率网格"_s);
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->text(9, 4), u"15375");
    EXPECT_EQ(grid->text(2, 4), u"25");
}

TEST_F(TaxCalculator, ShuffledShortAndEditedTables)
{
    const QStringList seed = rows(u"select 级数,下限,上限,税率 from 个人所得税"_s);
    exec(u"delete from 个人所得税"_s);
    for (qsizetype i = seed.size() - 1; i >= 0; --i) {
        const QStringList f = seed[i].split(u'|');
        exec(u"insert into 个人所得税(级数,下限,上限,税率) values (%1,%2,%3,%4)"_s.arg(
            f[0], f[1], f[2].isEmpty() ? u"null"_s : f[2], f[3]));
    }
    checkTaxes(kSeedCases);

    exec(u"delete from 个人所得税 where 级数>3"_s);
    checkTaxes({{u"151600"_s, u"22375.00"_s}, {u"3600"_s, u"175.00"_s}});

    exec(u"update 个人所得税 set 上限=1000 where 级数=1"_s);
    checkTaxes({{u"2400"_s, u"40.00"_s}});
}

TEST_F(TaxCalculator, ANewBaseCountsFromTheNextIncomeChange)
{
    payroll::TaxCalculatorDialog dialog;
    dialog.show();
    typeInto(&dialog, u"收入框"_s, u"2600"_s);
    EXPECT_EQ(boxText(&dialog, u"税额框"_s), u"75.00");
    typeInto(&dialog, u"基数框"_s, u"2000"_s);
    EXPECT_EQ(boxText(&dialog, u"税额框"_s), u"75.00");
    typeInto(&dialog, u"收入框"_s, u"2600"_s);
    EXPECT_EQ(boxText(&dialog, u"税额框"_s), u"35.00");
}

}  // namespace
