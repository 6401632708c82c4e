// The attendance windows opened on a database whose items or categories cannot be read: each says
// so instead of showing an empty list as if there were nothing, and still opens with its fixed
// columns.

#include "AttendanceFixture.h"
#include "ScriptedUi.h"

#include "attendance/AbsenceQueryDialog.h"
#include "attendance/AbsenceRegistrationDialog.h"
#include "attendance/AbsenceStatisticsDialog.h"
#include "attendance/AbsenceYearReportDialog.h"
#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceItemsDialog.h"
#include "attendance/AttendanceSummaryDialog.h"
#include "attendance/AttendanceYearReportDialog.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace attendance;
using ui::Messages;

namespace {

// raw runs SQL through the sqlite3 handle directly, so renaming a table does not pass through the
// program's own reads or reports.
class OpeningReads : public attendancetest::AttendanceFixture {
protected:
    void raw(const char* sql)
    {
        // A failing statement ends the current test function with the engine's message.
        ASSERT_EQ(sqlite3_exec(db().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db().handle());
    }
};

TEST_F(OpeningReads, AWindowWhoseItemsOrCategoriesCannotBeReadSaysSo)
{
    const Messages::Box items{u"读取考勤基础资料失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};
    const Messages::Box categories{u"读取缺勤类别失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};
    struct Case {
        const char* window;
        // The table renamed away while this window opens.
        const char* table;   // the one that cannot be read
        std::function<std::unique_ptr<QWidget>()> open;
        Messages::Box said;
        // Empty where nothing beyond the message is checked.
        std::function<void(QWidget*)> opened;   // what the window still shows
    };
    const Case cases[] = {
        {"考勤管理", "考勤基础资料", [] { return std::make_unique<AttendanceDialog>(); }, items,
         [](QWidget* w) {
             const ui::Grid& grid = static_cast<AttendanceDialog*>(w)->grid();
             // The 23 fixed columns are built even though no item could be read.
             EXPECT_EQ(grid.columnCount(), 23);
             EXPECT_EQ(grid.text(0, 3), u"姓名");
         }},
        {"考勤汇总", "考勤基础资料", [this] { return std::make_unique<AttendanceSummaryDialog>(may); }, items, {}},
        {"员工考勤年报 of the register", "考勤基础资料",
         [this] { return std::make_unique<AttendanceYearReportDialog>(may); }, items, {}},
        {"考勤基础维护", "考勤基础资料", [] { return std::make_unique<AttendanceItemsDialog>(); }, items, {}},
        {"自动计算公式设置", "考勤基础资料", [] { return std::make_unique<AttendanceFormulaDialog>(); }, items, {}},
        {"缺勤统计", "缺勤类别", [this] { return std::make_unique<AbsenceStatisticsDialog>(may); }, categories, {}},
        {"员工考勤年报 of the absences", "缺勤类别", [] { return std::make_unique<AbsenceYearReportDialog>(2024); },
         categories, {}},
        {"缺勤查询", "缺勤类别", [] { return std::make_unique<AbsenceQueryDialog>([](const AbsenceListFilter&) {}); },
         categories,
         [](QWidget* w) { EXPECT_EQ(w->findChild<QComboBox*>(u"请假类别组合框"_s)->count(), 0); }},
        {"缺勤登记", "缺勤类别", [] { return std::make_unique<AbsenceRegistrationDialog>(); }, categories, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Made per case, so each case sees only the boxes its own window showed.
        testsupport::ScriptedMessages messages;
        // Renames the table so the window's read fails, then restores the name before any check,
        // so the reopen and the next case read it normally.
        raw(QByteArray(QByteArray("alter table ") + c.table + " rename to 改名表").constData());
        std::unique_ptr<QWidget> window = c.open();
        raw(QByteArray(QByteArray("alter table 改名表 rename to ") + c.table).constData());
        // Exactly one error box per window, with the text for the table that failed.
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{c.said});
        if (c.opened)
            c.opened(window.get());

        // Readable again, the window opens without a word.
        messages.clear();
        // Opened again with the table back under its name, the window shows no box.
        window = c.open();
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}

}  // namespace
