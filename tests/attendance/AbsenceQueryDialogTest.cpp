// "缺勤查询" driven offscreen: what each ticked box adds to the filter handed to the list, and the
// employee box's refusals.

#include "AttendanceFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceList.h"
#include "attendance/AbsenceQueryDialog.h"
#include "ui/SearchPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// A filter as "from~to|department|employee|category|pay", an empty part for one not given.
QString describe(const AbsenceListFilter& f)
{
    // An absent date prints as empty text, so a range with only its start set would read
    // "2024-04-10~".
    auto date = [](const std::optional<QDate>& d) { return d ? d->toString(u"yyyy-MM-dd"_s) : QString(); };
    // The range part appears when either end is set and is empty when neither is. A filter with
    // nothing ticked therefore joins five empty parts into "||||".
    QString range = f.overlapFrom || f.overlapTo ? date(f.overlapFrom) + u'~' + date(f.overlapTo) : QString();
    // The start month goes into the same first part, so every filter still gives exactly five
    // parts.
    if (f.startMonth)
        range += u" month "_s + date(f.startMonth);
    // The employee shows as its numeric ID. The pay part has three states: absent gives empty,
    // true gives 扣薪 and false gives 不扣薪.
    return QStringList{range, f.departmentCode, f.employeeId ? QString::number(*f.employeeId) : QString(),
                       f.categoryCode, f.deductsPay ? (*f.deductsPay ? u"扣薪"_s : u"不扣薪"_s) : QString()}
        .join(u'|');
}

// Each case works against a real dialog. Its callback appends describe() of every filter it hands
// on to shown, and the cases compare those strings.
class AbsenceQueryWindow : public attendancetest::AttendanceFixture {
public:   // the cases' steps work the window through these
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        // Codes come from nextCategoryCode, so 事假 is given the first code and 病假 the second. The
        // filters expected below (KQ_001, KQ_002) depend on this order.
        for (const char16_t* name : {u"事假", u"病假"}) {
            const NextCode next = nextCategoryCode();
            // ASSERT_EQ inside SetUp stops the setup at the first refused category, and the dialog
            // is then never built.
            ASSERT_EQ(addCategory({next.code, QString::fromUtf16(name), AbsenceUnit::Day, true}).step,
                      CategoryAddition::Step::Added);
        }
        // The lambda captures this, so shown collects the filters for the fixture's whole lifetime
        // until a case clears it.
        window = std::make_unique<AbsenceQueryDialog>([this](const AbsenceListFilter& f) { shown << describe(f); });
        window->show();
        drive::settle();
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the fixture it was built over still stands.
        window.reset();
        AttendanceFixture::TearDown();
    }

    QCheckBox* box(const QString& name) { return drive::control<QCheckBox>(window.get(), name); }
    // Ticks or unticks a condition with the space bar, as a user on the keyboard does.
    void tick(const QString& name, bool on)
    {
        // Space is pressed only when the state differs, so calling tick with the current state
        // changes nothing. The assertion catches a press that did not toggle the box.
        QCheckBox* b = box(name);
        if (b->isChecked() != on)
            QTest::keyClick(b, Qt::Key_Space);
        ASSERT_EQ(b->isChecked(), on) << name.toStdString();
    }
    ui::SearchPicker* picker() { return drive::control<ui::SearchPicker>(window.get(), u"员工查询框"_s); }
    // Types into the employee box and, when asked, picks the first employee listed.
    void typeEmployee(const QString& text, bool pick)
    {
        // With pick false the text stays typed but unpicked, which is the state the employee box
        // refuses later.
        drive::typeText(picker(), text);
        if (!pick)
            return;
        // Down followed by Return on the drop list picks its first entry. The assertion checks
        // that the picker counted this as a pick.
        QTest::keyClick(picker(), Qt::Key_Down);
        QTest::keyClick(picker()->dropList(), Qt::Key_Return);
        ASSERT_TRUE(picker()->picked());
    }
    void setDates(const QDate& from, const QDate& to)
    {
        // Both dates are set directly on the editors, not typed, so every case starts from the
        // same known range.
        drive::control<QDateEdit>(window.get(), u"起始日期框"_s)->setDate(from);
        drive::control<QDateEdit>(window.get(), u"终止日期框"_s)->setDate(to);
    }

    // Message boxes go to this script instead of the screen. The cases read back what would have
    // been shown.
    ScriptedMessages messages;
    QStringList shown;
    std::unique_ptr<AbsenceQueryDialog> window;
};

// The two lists pair by index: box i enables input i. The date-range box pairs with the start date
// editor only.
const QStringList kConditions{u"时间范围复选框"_s, u"部门复选框"_s, u"员工复选框"_s, u"请假类别复选框"_s, u"是否扣薪复选框"_s};
const QStringList kInputs{u"起始日期框"_s, u"部门组合框"_s, u"员工查询框"_s, u"请假类别组合框"_s, u"是否扣薪组合框"_s};

TEST_F(AbsenceQueryWindow, OpensWithTheDateRangeOnlyAndEachBoxEnablesItsInput)
{
    EXPECT_EQ(window->windowTitle(), u"缺勤查询");
    EXPECT_EQ(picker()->placeholderText(), u"输入编号、简码或姓名，再选择");
    // Only the first box, the date range, starts ticked with its input enabled. Setting each box
    // to the opposite state must flip its input, so the loop ends with the range unticked and the
    // other four ticked.
    for (int i = 0; i < kConditions.size(); ++i) {
        SCOPED_TRACE(kConditions[i].toStdString());
        const bool first = i == 0;
        EXPECT_EQ(box(kConditions[i])->isChecked(), first);
        QWidget* input = drive::control<QWidget>(window.get(), kInputs[i]);
        EXPECT_EQ(input->isEnabled(), first);
        tick(kConditions[i], !first);
        EXPECT_EQ(input->isEnabled(), !first);
    }
    // The three entries are the departments the cases below choose by "code>>name": 01, 0101 and
    // 02.
    EXPECT_EQ(drive::control<QComboBox>(window.get(), u"部门组合框"_s)->count(), 3) << "every department but the root";
    const QComboBox* categories = drive::control<QComboBox>(window.get(), u"请假类别组合框"_s);
    // Categories are listed in the order they were added, so 病假, added second, sits at index 1.
    ASSERT_EQ(categories->count(), 2);
    EXPECT_EQ(categories->itemText(1), u"病假");
}

TEST_F(AbsenceQueryWindow, EachTickedBoxAddsItsConditionAndTheWindowStaysOpen)
{
    const struct {
        const char* why;
        std::function<void(AbsenceQueryWindow&)> set;
        const char16_t* filter;
    } cases[] = {
        {"date range only", [](AbsenceQueryWindow&) {}, u"2024-04-10~2024-05-20||||"},
        {"no box ticked",
         [](AbsenceQueryWindow& t) { t.tick(u"时间范围复选框"_s, false); }, u"||||"},
        {"department",
         [](AbsenceQueryWindow& t) {
             t.tick(u"部门复选框"_s, true);
             // The combo entry reads "0101>>文书科", but the filter carries only the code 0101.
             drive::choose(t.window.get(), u"部门组合框"_s, u"0101>>文书科"_s);
         },
         u"2024-04-10~2024-05-20|0101|||"},
        {"employee by number",
         [](AbsenceQueryWindow& t) {
             t.tick(u"员工复选框"_s, true);
             // Typing "E02" and picking the first match gives employee ID 2 in the filter.
             t.typeEmployee(u"E02"_s, true);
         },
         u"2024-04-10~2024-05-20||2||"},
        {"category",
         [](AbsenceQueryWindow& t) {
             t.tick(u"请假类别复选框"_s, true);
             drive::choose(t.window.get(), u"请假类别组合框"_s, u"病假"_s);
         },
         u"2024-04-10~2024-05-20|||KQ_002|"},
        {"deducted",
         [](AbsenceQueryWindow& t) { t.tick(u"是否扣薪复选框"_s, true); }, u"2024-04-10~2024-05-20||||扣薪"},
        {"not deducted",
         [](AbsenceQueryWindow& t) {
             // In the case above, ticking the box alone gives 扣薪, so 不扣薪 has to be chosen in the
             // combo.
             t.tick(u"是否扣薪复选框"_s, true);
             drive::choose(t.window.get(), u"是否扣薪组合框"_s, u"不扣薪"_s);
         },
         u"2024-04-10~2024-05-20||||不扣薪"},
        {"all five, a departed employee too",
         [](AbsenceQueryWindow& t) {
             for (const QString& name : kConditions)
                 t.tick(name, true);
             drive::choose(t.window.get(), u"部门组合框"_s, u"02>>教务处"_s);
             // "ZL" picks employee 4, who has left. The dialog still passes that ID on.
             t.typeEmployee(u"ZL"_s, true);
             drive::choose(t.window.get(), u"请假类别组合框"_s, u"事假"_s);
             drive::choose(t.window.get(), u"是否扣薪组合框"_s, u"不扣薪"_s);
         },
         u"2024-04-10~2024-05-20|02|4|KQ_001|不扣薪"},
        // What a box holds counts only while it is ticked.
        {"unticked again",
         [](AbsenceQueryWindow& t) {
             t.tick(u"部门复选框"_s, true);
             drive::choose(t.window.get(), u"部门组合框"_s, u"02>>教务处"_s);
             // The department stays chosen in the combo, but unticking the box drops it from the
             // filter.
             t.tick(u"部门复选框"_s, false);
         },
         u"2024-04-10~2024-05-20||||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh dialog per case keeps ticks and choices from carrying over. Assigning the new
        // one destroys the previous one.
        window = std::make_unique<AbsenceQueryDialog>([this](const AbsenceListFilter& f) { shown << describe(f); });
        window->show();
        shown.clear();
        // The dates are set after construction, so every case that leaves the range ticked shows
        // 2024-04-10~2024-05-20.
        setDates(QDate(2024, 4, 10), QDate(2024, 5, 20));
        c.set(*this);
        drive::click(window.get(), u"确定按钮"_s);
        // One click must hand on exactly one filter.
        EXPECT_EQ(shown, QStringList{QString::fromUtf16(c.filter)});
        // Confirming runs the query but leaves the dialog open.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(messages.shown().isEmpty());
    }

    // Cancel hides the last dialog and ends it as Rejected.
    drive::click(window.get(), u"取消按钮"_s);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(AbsenceQueryWindow, TheEmployeeMustBePickedFromTheListSinceTheTextLastChanged)
{
    // All five cases share this one dialog with the employee box ticked. Each case types its own
    // text before clicking.
    tick(u"员工复选框"_s, true);
    const struct {
        const char* why;
        QString typed;
        bool pick;
        bool typeAfterPick;
        const char16_t* message;   // null: the query runs
    } cases[] = {
        {"empty", u""_s, false, false, u"员工信息不能为空。"},
        {"typed, not picked", u"张三"_s, false, false, u"请用正确的方式选择员工（输入简码、姓名或编号，再进行选择）。"},
        {"no such employee", u"X99"_s, false, false, u"请用正确的方式选择员工（输入简码、姓名或编号，再进行选择）。"},
        {"typed after the pick", u"ZS"_s, true, true, u"请用正确的方式选择员工（输入简码、姓名或编号，再进行选择）。"},
        {"picked", u"ZS"_s, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        messages.clear();
        shown.clear();
        // A refused click must show its message and hand nothing to the list.
        typeEmployee(c.typed, c.pick);
        if (c.typeAfterPick) {
            // After the pick the box reads 姓名[编号]. One backspace changes the text, which voids the
            // pick, so the refusal follows.
            EXPECT_EQ(picker()->text(), u"张三[E01]");
            QTest::keyClick(picker(), Qt::Key_Backspace);
        }
        drive::click(window.get(), u"确定按钮"_s);
        if (c.message) {
            // Exactly one information box titled 温馨提示 with only Ok, and no filter reaches the
            // list.
            EXPECT_EQ(messages.shown(), (QList<Messages::Box>{{QString::fromUtf16(c.message), u"温馨提示"_s,
                                                               Messages::Icon::Information, Messages::Buttons::Ok}}));
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_TRUE(messages.shown().isEmpty());
            ASSERT_EQ(shown.size(), 1);
            // Only the tail is checked because the date part holds the dialog's default dates.
            // Picking "ZS" gives employee 1.
            EXPECT_TRUE(shown.front().endsWith(u"||1||"));
        }
    }
}

// The filter as the list's loader reads it: the registrations each set of boxes finds.
TEST_F(AbsenceQueryWindow, TheListFindsWhatTheBoxesAskFor)
{
    // Making KQ_002 not deducted in the stored category lets the "not deducted" case find 李四's
    // registration.
    exec(u"update 缺勤类别 set 是否扣薪=false where 编号='KQ_002'"_s);
    for (const char16_t* sql : {
             // 张三 (办公室) from March into April, 李四 (文书科, below 办公室) in April, O'Neil (教务处) in May.
             u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(1,'KQ_001',6,#2024-03-28#,#2024-04-02#)",
             u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(2,'KQ_002',1,#2024-04-10#,#2024-04-10#)",
             u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(3,'KQ_001',1,#2024-05-03#,#2024-05-03#)",
         })
        exec(QString::fromUtf16(sql));

    QStringList listed;
    // Runs the list's real loader on each filter and keeps the names it returns. The ASSERT inside
    // the lambda only leaves the lambda, so a failed load leaves listed empty.
    auto load = [&listed](const AbsenceListFilter& f) {
        listed.clear();
        const auto rows = loadAbsenceList(f);
        ASSERT_TRUE(rows);
        for (const AbsenceListRow& row : *rows)
            listed << row.name;
    };
    const struct {
        const char* why;
        std::function<void(AbsenceQueryWindow&)> set;
        QStringList names;
    } cases[] = {
        {"April overlaps the March start", [](AbsenceQueryWindow&) {}, {u"张三"_s, u"李四"_s}},
        {"a department with the one below it",
         [](AbsenceQueryWindow& t) {
             t.tick(u"部门复选框"_s, true);
             drive::choose(t.window.get(), u"部门组合框"_s, u"01>>办公室"_s);
         },
         {u"张三"_s, u"李四"_s}},
        {"the department below only",
         [](AbsenceQueryWindow& t) {
             t.tick(u"部门复选框"_s, true);
             drive::choose(t.window.get(), u"部门组合框"_s, u"0101>>文书科"_s);
         },
         {u"李四"_s}},
        {"an employee outside the range",
         [](AbsenceQueryWindow& t) {
             t.tick(u"员工复选框"_s, true);
             t.typeEmployee(u"ON"_s, true);
         },
         {}},
        {"the same employee at any time",
         [](AbsenceQueryWindow& t) {
             t.tick(u"时间范围复选框"_s, false);
             t.tick(u"员工复选框"_s, true);
             t.typeEmployee(u"ON"_s, true);
         },
         {u"O'Neil"_s}},
        {"a category",
         [](AbsenceQueryWindow& t) {
             t.tick(u"请假类别复选框"_s, true);
             drive::choose(t.window.get(), u"请假类别组合框"_s, u"事假"_s);
         },
         {u"张三"_s}},
        {"not deducted",
         [](AbsenceQueryWindow& t) {
             t.tick(u"是否扣薪复选框"_s, true);
             drive::choose(t.window.get(), u"是否扣薪组合框"_s, u"不扣薪"_s);
         },
         {u"李四"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new dialog whose callback is the loader, not describe.
        window = std::make_unique<AbsenceQueryDialog>(load);
        window->show();
        // April 1 to 30: 张三's March 28 to April 2 registration overlaps it, and O'Neil's May 3 one
        // does not.
        setDates(QDate(2024, 4, 1), QDate(2024, 4, 30));
        c.set(*this);
        // The sentinel makes a click that never reaches the loader fail, even in a case that
        // expects an empty list.
        listed = {u"(not asked)"_s};
        drive::click(window.get(), u"确定按钮"_s);
        EXPECT_EQ(listed, c.names);
    }
    // None of the cases above shows a message box.
    EXPECT_TRUE(messages.shown().isEmpty());
}

}  // namespace
