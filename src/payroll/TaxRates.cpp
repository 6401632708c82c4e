/*
 * Reads 个人所得税 ordered by 级数 and builds each bracket's quick deduction as it goes. The previous 上限,
 * 税率 and deduction are carried from row to row, all starting at 0. An open 上限 passes 0 on to the
 * next row.
 */
#include "payroll/TaxRates.h"

#include "data/MainDb.h"

using namespace Qt::StringLiterals;

namespace payroll {

QList<TaxRate> readTaxRates()
{
    QList<TaxRate> rates;
    data::RecordSet rs = data::mainDb().query(u"select 级数,下限,上限,税率 from 个人所得税 order by 级数"_s);
    double upperBelow = 0;
    double rateBelow = 0;
    double deductionBelow = 0;
    for (; !rs.atEnd(); rs.next()) {
        TaxRate rate;
        rate.level = int(rs.field(1).toInt());
        rate.lower = rs.field(2).toNumber();
        if (!rs.field(3).isNull())
            rate.upper = rs.field(3).toNumber();
        rate.rate = rs.field(4).toNumber();
        rate.deduction = upperBelow * (rate.rate - rateBelow) + deductionBelow;
        upperBelow = rate.upper.value_or(0);
        rateBelow = rate.rate;
        deductionBelow = rate.deduction;
        rates.append(rate);
    }
    return rates;
}

}  // namespace payroll
