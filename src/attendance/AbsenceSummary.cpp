#include "attendance/AbsenceSummary.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AttendanceMonth.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

QString monthOfSummary(const QDate& month)
{
    return u"考勤月="_s + data::sqlDateLiteral(firstDayOfMonth(month));
}

// The codes that name summary columns, and those of them counted in days.
struct SummaryColumns {
    QStringList codes;
    QStringList dayCodes;
};

std::optional<SummaryColumns> summaryColumns()
{
    const auto codes = summaryCodes();
    const auto categories = readCategories();
    if (!codes || !categories)
        return std::nullopt;
    SummaryColumns columns;
    columns.codes = *codes;
    for (const AbsenceCategory& category : *categories)
        if (unitFromText(category.unitName) == AbsenceUnit::Day && codes->contains(category.code))
            columns.dayCodes << category.code;
    return columns;
}

// The month's rows in one statement. The registrations of the month (by their first day, through
// the index on 登记时间) are added up per employee first, then joined to the employees, so the
// work grows with the month's registrations and the employees, not with their product.
QString monthInsert(const QDate& month, const QStringList& codes)
{
    const QString first = data::sqlDateLiteral(firstDayOfMonth(month));
    const QString last = data::sqlDateLiteral(lastDayOfMonth(month));
    // A date with a time of day on the last day still belongs to the month.
    const QString next = data::sqlDateLiteral(firstDayOfMonth(month).addMonths(1));

    QStringList targets{u"考勤月"_s, u"员工ID"_s, u"当月天数"_s};
    // A joiner of the month counts from the join date to the month's end, both days included.
    QStringList values{data::sqlQuote(monthKey(month)), u"y.ID"_s,
                       u"IIf(y.入本单位时间>="_s + first + u",DateDiff('d',y.入本单位时间,"_s + last + u")+1,"_s
                           + QString::number(daysInMonth(month)) + u')'};
    QStringList perEmployee;
    for (const QString& code : codes) {
        const QString count = countColumn(code);
        targets << code << count;
        values << u"Nz(a."_s + code + u",0)"_s << u"Nz(a."_s + count + u",0)"_s;
        // The amount's sum and count(缺勤时间) over the category's registrations only.
        const QString amount = u"IIf(缺勤类别="_s + data::sqlQuote(code) + u",缺勤时间,Null)"_s;
        perEmployee << u"sum("_s + amount + u") as "_s + code << u"count("_s + amount + u") as "_s + count;
    }

    QString from = u" from 员工列表 y"_s;
    if (!codes.isEmpty())
        from += u" left join (select 员工ID,"_s + perEmployee.join(u',')
            + u" from 缺勤登记 where 登记时间>="_s + first + u" and 登记时间<"_s + next
            + u" group by 员工ID) a on a.员工ID=y.ID"_s;
    // The join date is Null or the empty date 1900-01-01 when unknown; either counts as joined.
    return u"insert into 考勤汇总("_s + targets.join(u',') + u") select "_s + values.join(u',') + from
        + u" where "_s + data::activeEmployeeCondition(u"y"_s) + u" and (y.入本单位时间 is null or y.入本单位时间<"_s + next + u") order by y.ID"_s;
}

QString presentDaysUpdate(const QDate& month, const QStringList& dayCodes)
{
    QString value = u"当月天数"_s;
    for (const QString& code : dayCodes)
        value += u'-' + code;
    return u"update 考勤汇总 set 出勤天数="_s + value + u" where "_s + monthOfSummary(month);
}

}  // namespace

std::optional<bool> isAbsenceMonthSummarised(const QDate& month)
{
    if (!month.isValid())
        return std::nullopt;
    data::RecordSet rs = db().query(u"select count(考勤月) from 缺勤历史月 where "_s + monthOfSummary(month));
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return rs.field(1).toInt() > 0;
}

AbsenceSummaryRun summariseAbsenceMonth(const QDate& month, const std::function<bool()>& confirmOverwrite)
{
    using Step = AbsenceSummaryRun::Step;
    AbsenceSummaryRun result;
    const auto summarised = isAbsenceMonthSummarised(month);
    if (!summarised)
        return result;
    // Asked before the transaction begins, so no lock is held while the user reads the question.
    if (*summarised && !(confirmOverwrite && confirmOverwrite())) {
        result.step = Step::Declined;
        return result;
    }
    const auto columns = summaryColumns();
    if (!columns)
        return result;

    auto fail = [&](Step step) {
        result.step = step;
        result.employees = 0;
        return result;
    };
    data::Transaction transaction;
    if (!transaction.isOpen())
        return fail(*summarised ? Step::ClearFailed : Step::HistoryFailed);
    if (!*summarised
        && !db().execute(u"insert into 缺勤历史月(考勤月) values("_s + data::sqlQuote(monthKey(month)) + u')'))
        return fail(Step::HistoryFailed);
    // Also without a history row: rows the month may hold from elsewhere would otherwise be doubled.
    if (!db().execute(u"delete from 考勤汇总 where "_s + monthOfSummary(month)))
        return fail(Step::ClearFailed);
    if (!db().execute(monthInsert(month, columns->codes)))
        return fail(Step::BaseRowsFailed);
    const int employees = db().changes();
    if (!db().execute(presentDaysUpdate(month, columns->dayCodes)))
        return fail(Step::PresentDaysFailed);
    if (!transaction.commit())
        return fail(Step::PresentDaysFailed);
    result.step = Step::Summarised;
    result.employees = employees;
    return result;
}

QString absenceSummaryMessage(const AbsenceSummaryRun& run, const QDate& month)
{
    using Step = AbsenceSummaryRun::Step;
    switch (run.step) {
    case Step::Summarised:
    case Step::Declined:
        return {};
    case Step::ReadFailed:
        return u"读取缺勤汇总资料失败。"_s;
    case Step::ClearFailed:
        return u"清空["_s + monthKey(month) + u"]历史汇总失败。"_s;
    case Step::HistoryFailed:
        return u"添加缺勤汇总历史月失败。"_s;
    case Step::BaseRowsFailed:
        return u"将员工基础资料添加到汇总表失败。"_s;
    case Step::AmountsFailed:
        return u"更新缺勤时间汇总失败."_s;
    case Step::CountsFailed:
        return u"更新缺勤次数汇总失败."_s;
    case Step::DaysFailed:
        return u"更新考勤汇总当月天数失败."_s;
    case Step::PresentDaysFailed:
        return u"更新考勤汇总出勤天数失败."_s;
    }
    return {};
}

QString absenceOverwriteQuestion()
{
    return u"该月汇总已存在,继续汇总将覆盖现有数据,是否继续?"_s;
}

}  // namespace attendance
