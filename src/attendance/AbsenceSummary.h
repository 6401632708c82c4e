#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace attendance {

// The monthly absence summary: the registrations of 缺勤登记 folded into 考勤汇总, one row per
// employee and month, with the month recorded in 缺勤历史月. A month is in 缺勤历史月 exactly when
// 考勤汇总 holds its rows, so both are written in one transaction.

// Whether the month of `month` (any day of it) has been summarised; nullopt when it cannot be read.
std::optional<bool> isAbsenceMonthSummarised(const QDate& month);

struct AbsenceSummaryRun {
    enum class Step {
        Summarised,
        Declined,            // the month was summarised and the overwrite was refused; nothing ran
        ReadFailed,          // the month, the history or the categories could not be read; nothing ran
        ClearFailed,         // the month's earlier rows could not be removed
        HistoryFailed,       // the month's history row (or the transaction's start)
        BaseRowsFailed,      // the grouped insert of the month's rows
        AmountsFailed,       // kept for callers: the grouped insert writes amounts with the rows
        CountsFailed,        // kept for callers: the grouped insert writes counts with the rows
        DaysFailed,          // kept for callers: the grouped insert writes 当月天数 with the rows
        PresentDaysFailed,   // 出勤天数 (or the commit)
    };
    Step step = Step::ReadFailed;
    int employees = 0;   // rows written for the month
};

// Summarises the month of `month` into 考勤汇总 and 缺勤历史月, all in one transaction: a failure
// leaves the month as it was, earlier rows and history row included. When the month is summarised
// already, `confirmOverwrite` is asked first, before any transaction begins; false → Declined.
//
// Every active employee (状态 在职) who joined by the month's last day gets a row; an unknown
// join date (Null, or the empty date) counts as joined long ago. 当月天数 is the month's length, or
// the days from the join date to the month's end for a joiner of the month. A registration counts
// whole in the month of its first day. Each category gets its summed amount and its number of
// registrations, 0 when there are none; 出勤天数 is 当月天数 less the amounts of the day categories.
AbsenceSummaryRun summariseAbsenceMonth(const QDate& month, const std::function<bool()>& confirmOverwrite);

// The message of a failed run (F, the month's first day, as SQL date text in 清空[F]历史汇总失败。);
// empty for Summarised and Declined.
QString absenceSummaryMessage(const AbsenceSummaryRun& run, const QDate& month);

// "该月汇总已存在,继续汇总将覆盖现有数据,是否继续?", asked before a summarised month is done again.
QString absenceOverwriteQuestion();

}  // namespace attendance
