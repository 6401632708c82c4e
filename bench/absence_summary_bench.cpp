// The monthly absence summary of 10,000 employees, 10 categories and about 30,000 registrations:
// summariseAbsenceMonth through MainDb against the same set-based statements written by hand in
// SQLite's dialect and run on a connection of their own. After the run: "ratio absence_summary: X",
// and, for the record, the time of the per-employee loop (four statements per employee and
// category), measured on a part of the staff and scaled.

#include "CollectingReporter.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceSummary.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Staff inserted by prepare; each registration draws its 员工ID from 1 to this number.
constexpr int kEmployees = 10000;
constexpr int kCategories = 10;
// Registrations fall on days spread over 2026, so about 30,000 × 30 / 365 ≈ 2,466 of them land in
// June.
constexpr int kRegistrations = 30000;
// perEmployeeLoop times only this many summary rows. At 4 × 10 + 1 = 41 statements each, main
// reports 20,500 statements.
constexpr int kLoopEmployees = 500;
// The hand-written statements spell out this month's bounds as the literals '2026-06-01',
// '2026-07-01' and '2026-06-30' and its 30 days. Changing this constant alone leaves them
// summarising June.
const QDate kMonth(2026, 6, 1);
// The file the hand-written benchmark opens on its own connection.
QString g_database;
// Category codes in the order prepare made them; both the hand-written statements and the
// per-employee loop walk this list.
QStringList g_codes;
// The codes of the Day categories only; the hand-written statements subtract their columns from
// 当月天数.
QStringList g_dayCodes;

// Runs one or more SQL statements with sqlite3_exec. On failure it puts SQLite's message, or a
// stock text when there is none, followed by the first 200 characters of the SQL, into `error`.
bool run(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(message ? message : "statement failed") + u": "_s + sql.left(200);
    // The message was allocated by sqlite3_exec, so it is freed with sqlite3_free.
    sqlite3_free(message);
    return false;
}

// Categories through the program (they add their columns), staff and registrations by direct
// inserts in one transaction. About one employee in twenty has left, one in fifty joined in the
// month, one in a hundred has no join date; registrations spread over the year, so about a
// twelfth of them fall in the month.
bool prepare(QString* error)
{
    using attendance::AbsenceUnit;
    // Five Day, three Hour and two Minute categories, so g_dayCodes ends with five codes.
    const AbsenceUnit units[kCategories] = {AbsenceUnit::Day,  AbsenceUnit::Hour, AbsenceUnit::Day,  AbsenceUnit::Minute,
                                            AbsenceUnit::Day,  AbsenceUnit::Hour, AbsenceUnit::Day,  AbsenceUnit::Day,
                                            AbsenceUnit::Hour, AbsenceUnit::Minute};
    for (int i = 0; i < kCategories; ++i) {
        // Each code is fetched just before its category is added. Any step other than Made or
        // Added stops preparation with MainDb's last error.
        const attendance::NextCode next = attendance::nextCategoryCode();
        const AbsenceUnit unit = units[i];
        if (next.step != attendance::NextCode::Step::Made
            || attendance::addCategory({next.code, u"类别"_s + QString::number(i), unit, true}).step
                != attendance::CategoryAddition::Step::Added) {
            *error = u"adding a category failed: "_s + data::mainDb().lastError();
            return false;
        }
        g_codes << next.code;
        if (unit == attendance::AbsenceUnit::Day)
            g_dayCodes << next.code;
    }

    // The direct inserts use MainDb's own connection, so they share the transaction begun below
    // with the program.
    sqlite3* db = data::mainDb().handle();
    // A fixed seed, so every run builds the same staff and registrations.
    std::mt19937 random(17);
    // Both bounds are inclusive.
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    if (!run(db, u"BEGIN"_s, error))
        return false;
    sqlite3_stmt* employee = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 员工列表(状态,编号,姓名,部门编号,部门名称,入本单位时间) VALUES(?,?,?,'01','办公室',?)",
                       -1, &employee, nullptr);
    for (int i = 0; i < kEmployees; ++i) {
        const QByteArray number = QByteArray("E") + QByteArray::number(i).rightJustified(5, '0');
        // Kinds 0–4 have left (5%), 5–6 joined in June (2%), 7 has no join date (1%), and the rest
        // joined on a day counted from 2000-01-01. Staff who have left still get a join date.
        const int kind = pick(0, 99);
        const QByteArray status = kind < 5 ? QByteArray("离职") : QByteArray("在职");
        QByteArray joined;
        if (kind >= 5 && kind < 7)
            joined = kMonth.addDays(pick(0, 29)).toString(Qt::ISODate).toUtf8();
        else if (kind != 7)
            joined = QDate(2000, 1, 1).addDays(pick(0, 9000)).toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because these QByteArrays go away at the
        // end of the iteration.
        sqlite3_bind_text(employee, 1, status.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(employee, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(employee, 3, number.constData(), -1, SQLITE_TRANSIENT);
        if (joined.isEmpty())
            sqlite3_bind_null(employee, 4);
        else
            sqlite3_bind_text(employee, 4, joined.constData(), -1, SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(employee) == SQLITE_DONE;
        // The statement is reset before the result is checked, so it can be rebound on the next
        // pass.
        sqlite3_reset(employee);
        if (!ok) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(employee);
            return false;
        }
    }
    sqlite3_finalize(employee);

    sqlite3_stmt* absence = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) VALUES(?,?,?,?,?)", -1, &absence,
                       nullptr);
    for (int i = 0; i < kRegistrations; ++i) {
        const int category = pick(0, kCategories - 1);
        const QByteArray code = g_codes[category].toUtf8();
        // Day categories get half days from 0.5 to 3 (pick 1..6 halved); the others get 1 to 120
        // of their unit.
        const double amount = g_dayCodes.contains(g_codes[category]) ? pick(1, 6) / 2.0 : pick(1, 120);
        const QByteArray start = QDate(2026, 1, 1).addDays(pick(0, 364)).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(absence, 1, pick(1, kEmployees));
        sqlite3_bind_text(absence, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(absence, 3, amount);
        // Start and end are the same date, and the month filter reads 登记时间 only.
        sqlite3_bind_text(absence, 4, start.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(absence, 5, start.constData(), -1, SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(absence) == SQLITE_DONE;
        sqlite3_reset(absence);
        if (!ok) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(absence);
            return false;
        }
    }
    sqlite3_finalize(absence);
    // The commit makes all rows visible to the separate connection HandWrittenSqlite opens.
    return run(db, u"COMMIT"_s, error);
}

// Main has already summarised the month once, so each iteration here is a rerun, like the
// hand-written batch.
void ThroughMainDb(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        const attendance::AbsenceSummaryRun summary = attendance::summariseAbsenceMonth(kMonth, [] { return true; });
        if (summary.step != attendance::AbsenceSummaryRun::Step::Summarised) {
            state.SkipWithError("the summary failed");
            return;
        }
        // Kept from the last iteration and reported as the "rows" counter.
        rows = summary.employees;
    }
    state.counters["rows"] = rows;
}

// The statements of one rerun of the month, by hand.
QStringList handWritten()
{
    const QString first = u"'2026-06-01'"_s;
    const QString next = u"'2026-07-01'"_s;
    QStringList targets, values, perEmployee;
    for (const QString& code : g_codes) {
        // For every category the batch fills two columns: the summed amount and the number of
        // registrations. coalesce turns employees with no registration in the month into zeros.
        const QString count = attendance::countColumn(code);
        targets << code << count;
        values << u"coalesce(a."_s + code + u",0)"_s << u"coalesce(a."_s + count + u",0)"_s;
        // The CASE yields NULL for the other categories, so sum and count in one GROUP BY see only
        // this category.
        const QString amount = u"CASE WHEN 缺勤类别='"_s + code + u"' THEN 缺勤时间 END"_s;
        perEmployee << u"sum("_s + amount + u") AS "_s + code << u"count("_s + amount + u") AS "_s + count;
    }
    // For example, with day codes A and B this becomes "当月天数-A-B" for 出勤天数.
    QString present = u"当月天数"_s;
    for (const QString& code : g_dayCodes)
        present += u'-' + code;
    // The batch runs in this order: a count of 缺勤历史月 whose result is ignored, the delete of the
    // month's rows, then one INSERT … SELECT for all staff. Someone who joined on 2026-06-21 gets
    // 9 + 1 = 10 days; everyone else gets 30. Only 在职 staff with no join date, or one before July,
    // are included. Last comes the update of 出勤天数.
    return {
        u"BEGIN"_s,
        u"SELECT count(考勤月) FROM 缺勤历史月 WHERE 考勤月="_s + first,
        u"DELETE FROM 考勤汇总 WHERE 考勤月="_s + first,
        u"INSERT INTO 考勤汇总(考勤月,员工ID,当月天数,"_s + targets.join(u',') + u") SELECT "_s + first
            + u",y.ID,CASE WHEN y.入本单位时间>="_s + first
            + u" THEN CAST(julianday('2026-06-30')-julianday(substr(y.入本单位时间,1,10)) AS INTEGER)+1 ELSE 30 END,"_s
            + values.join(u',') + u" FROM 员工列表 y LEFT JOIN (SELECT 员工ID,"_s + perEmployee.join(u',')
            + u" FROM 缺勤登记 WHERE 登记时间>="_s + first + u" AND 登记时间<"_s + next
            + u" GROUP BY 员工ID) a ON a.员工ID=y.ID WHERE y.状态='在职' AND (y.入本单位时间 IS NULL OR y.入本单位时间<"_s
            + next + u") ORDER BY y.ID"_s,
        u"UPDATE 考勤汇总 SET 出勤天数="_s + present + u" WHERE 考勤月="_s + first,
        u"COMMIT"_s,
    };
}

// Uses its own read-write connection, so SQLite is measured without MainDb in between. The
// statements are built once, outside the timing.
void HandWrittenSqlite(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const QStringList statements = handWritten();
    for (auto _ : state) {
        for (const QString& statement : statements) {
            QString error;
            if (!run(raw, statement, &error)) {
                state.SkipWithError(error.toStdString().c_str());
                // The rollback releases the transaction a failed batch left open before the
                // connection closes.
                sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close_v2(raw);
                return;
            }
        }
    }
    sqlite3_close_v2(raw);
}

// The summary as one statement per employee and category and step, through MainDb: sum, update,
// count, update, and the join-date check per employee, for the first kLoopEmployees of the
// month's rows, rolled back. Milliseconds; negative when it failed.
double perEmployeeLoop()
{
    // The statements use MainDb's dialect (#date#, year, month, datediff), so they go through its
    // query and execute.
    data::MainDb& db = data::mainDb();
    const QString first = u"#2026-06-01#"_s;
    QElapsedTimer timer;
    timer.start();
    // Everything runs in one transaction, undone at the end, so the summary rows stay as the last
    // rerun left them.
    if (!db.beginTransaction())
        return -1;
    QList<qint64> ids;
    {
        // This block closes the record set before the updates start.
        data::RecordSet rs = db.query(u"select 员工ID from 考勤汇总 where 考勤月="_s + first + u" order by 员工ID"_s);
        for (; rs.isValid() && !rs.atEnd() && ids.size() < kLoopEmployees; rs.next())
            ids << rs.field(1).toInt();
    }
    // An empty month counts as a failure.
    bool ok = !ids.isEmpty();
    for (qint64 id : ids) {
        const QString employee = QString::number(id);
        const QString ofRow = u" where 员工ID="_s + employee + u" and 考勤月="_s + first;
        for (const QString& code : g_codes) {
            const QString of = u" from 缺勤登记 where 缺勤类别='"_s + code + u"' and 员工ID="_s + employee
                + u" and year(登记时间)=2026 and month(登记时间)=6"_s;
            data::RecordSet sum = db.query(u"select sum(缺勤时间)"_s + of);
            const double amount = sum.isValid() && !sum.atEnd() ? sum.field(1).toNumber() : 0;
            sum.close();
            // Once a step fails, the later updates are skipped by the && but the queries still
            // run. The time then covers the whole loop.
            ok = ok && db.execute(u"update 考勤汇总 set "_s + code + u'=' + QString::number(amount) + ofRow);
            data::RecordSet count = db.query(u"select count(缺勤时间)"_s + of);
            const int times = count.isValid() && !count.atEnd() ? int(count.field(1).toInt()) : 0;
            count.close();
            ok = ok && db.execute(u"update 考勤汇总 set "_s + attendance::countColumn(code) + u'=' + QString::number(times) + ofRow);
        }
        data::RecordSet joined = db.query(u"select ID from 员工列表 where ID="_s + employee
                                          + u" and year(入本单位时间)=2026 and month(入本单位时间)=6"_s);
        const bool joiner = joined.isValid() && !joined.atEnd();
        joined.close();
        // Joiners get the days from their join date through 30 June, the same rule as the
        // hand-written INSERT.
        if (joiner)
            ok = ok && db.execute(u"update 考勤汇总 k,员工列表 y set 当月天数=datediff('d',y.入本单位时间,'2026-06-30')+1"_s
                                  u" where 员工ID="_s + employee + u" and y.ID=k.员工ID and 考勤月="_s + first);
    }
    // Taken before the rollback, so undoing the work is not timed.
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    db.rollback();
    return ok ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_database = dir.filePath(u"zuvi.mdb"_s);
    QString error;
    // The schema is created, then opened as the session's database. prepare needs that open
    // session.
    if (!data::createDatabase(g_database, &error) || !data::mainDb().open(g_database) || !prepare(&error)) {
        std::fprintf(stderr, "cannot prepare the absences: %s\n", qPrintable(error));
        return 1;
    }
    // The first summary of the month; the benchmarks then measure reruns, which is what the
    // hand-written statements do too.
    const attendance::AbsenceSummaryRun first = attendance::summariseAbsenceMonth(kMonth, [] { return true; });
    if (first.step != attendance::AbsenceSummaryRun::Step::Summarised) {
        std::fprintf(stderr, "the first summary failed: %s\n", qPrintable(data::mainDb().lastError()));
        return 1;
    }
    // The month's registrations, counted through MainDb for the header line only.
    const int registrations = [] {
        data::RecordSet rs = data::mainDb().query(
            u"select count(*) from 缺勤登记 where 登记时间>=#2026-06-01# and 登记时间<#2026-07-01#"_s);
        return int(rs.field(1).toInt());
    }();
    std::printf("%d employees (%d summarised), %d categories, %d registrations (%d in the month)\n", kEmployees,
                first.employees, kCategories, kRegistrations, registrations);

    // Each side runs for at least two seconds in milliseconds, so their mean times compare.
    benchmark::RegisterBenchmark("ThroughMainDb", ThroughMainDb)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("HandWrittenSqlite", HandWrittenSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // real() gives 0 for a benchmark that did not run or failed, hence the guard on `hand`.
    const double ours = reporter.real("ThroughMainDb");
    const double hand = reporter.real("HandWrittenSqlite");
    if (hand > 0)
        std::printf("ratio absence_summary: %.2f (program %.1f ms, hand-written SQLite %.1f ms)\n", ours / hand, ours,
                    hand);

    const double loop = perEmployeeLoop();
    if (loop >= 0)
        std::printf("per-employee loop (for the record): %.0f ms for %d of %d employees (%d statements), about %.0f ms "
                    "scaled to all\n",
                    loop, kLoopEmployees, first.employees, kLoopEmployees * (4 * kCategories + 1), loop * first.employees / kLoopEmployees);
    else
        std::printf("per-employee loop (for the record): failed: %s\n", qPrintable(data::mainDb().lastError()));
    data::mainDb().close();
    return 0;
}
