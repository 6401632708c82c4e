// The "员工离职" window in its two roles, driven offscreen: the record and the employee's status
// change together, the forms are numbered in turn, logged, printed on request, and the employee
// leaves the list only once it is all stored.

#include "MoveFixture.h"
#include "PrintCapture.h"
#include "WindowDriver.h"

#include "data/DataHelpers.h"
#include "data/SqlText.h"
#include "employees/DepartureDialog.h"
#include "employees/EmployeeDeletion.h"
#include "employees/EmployeeDeletionPrompt.h"
#include "platform/print/Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <vector>

using drive::boxText;
using drive::click;
using drive::typeInto;
using employees::DepartureDialog;
using ui::Messages;

namespace {

using Action = DepartureDialog::Action;

// Fixture that opens the departure or reinstatement dialog for a listed employee and fills its
// controls by object name.
class Departure : public movetest::MoveFixture {
protected:
    void TearDown() override
    {
        // Resets the print preview handler before the base fixture tears down.
        print::setPreviewHandler({});
        MoveFixture::TearDown();
    }
    std::unique_ptr<DepartureDialog> open(Action action, const QString& number)
    {
        // The dialog is shown so that its controls can be driven like a user's.
        auto dialog = std::make_unique<DepartureDialog>(action, listed(number), home().root());
        dialog->show();
        return dialog;
    }
    static void choose(QWidget* dialog, const QString& list, const QString& text)
    {
        // An editable box takes the text as typed; otherwise the matching item is chosen, and
        // findText's -1 for no match leaves no item current, which is how "" empties a list.
        if (QComboBox* box = drive::control<QComboBox>(dialog, list)) {
            if (box->isEditable())
                box->setCurrentText(text);
            else
                box->setCurrentIndex(box->findText(text));
        }
    }
    static void fillDeparture(QWidget* dialog)
    {
        choose(dialog, u"离职性质组合框"_qs, u"请辞"_qs);
        typeInto(dialog, u"离职时间编辑框"_qs, u"2009-12-30"_qs);
        // An unpadded date, stored as 2010年1月31日 in the test below.
        typeInto(dialog, u"停薪时间编辑框"_qs, u"2010-1-31"_qs);
        typeInto(dialog, u"离职原因编辑框"_qs, u"另谋高就"_qs);
    }
    static void fillReinstatement(QWidget* dialog, const QString& date)
    {
        // Departments are chosen in the form code>>name.
        choose(dialog, u"现部门组合框"_qs, u"02>>教务处"_qs);
        choose(dialog, u"现职务组合框"_qs, u"科长"_qs);
        typeInto(dialog, u"复职时间编辑框"_qs, date);
        typeInto(dialog, u"复职原因编辑框"_qs, u"返聘"_qs);
    }
    static Messages::Box box(const QString& text, const QString& title, Messages::Icon icon,
                             Messages::Buttons buttons = Messages::Buttons::Ok)
    {
        return {text, title, icon, buttons};
    }
    // The pages of the slip printed while `print` runs, through a real PDF read back as text.
    QString printedText(const std::function<void()>& print)
    {
        // Pages are joined by form-feeds, and previewTitle receives the preview's title.
        return testsupport::printedPages(print, &previewTitle).join(u'\f');
    }
    QString previewTitle;
};

TEST_F(Departure, EachDepartureIsStoredNumberedLoggedAndLeavesTheList)
{
    struct Expected {
        const char16_t* number;
        const char16_t* name;
        const char16_t* form;
    };
    // Two departures in turn get consecutive eight-digit form numbers.
    for (const Expected& e : {Expected{u"E0001", u"张三", u"00000001"}, Expected{u"E0002", u"李四", u"00000002"}}) {
        const QString number = QString::fromUtf16(e.number);
        SCOPED_TRACE(number.toStdString());
        // Cleared on each pass, so every check covers only this employee's departure.
        listChanges.clear();
        messages.clear();
        const auto dialog = open(Action::Departure, number);
        EXPECT_EQ(dialog->windowTitle(), u"员工离职");
        EXPECT_EQ(boxText(dialog.get(), u"员工姓名编辑框"_qs), QString::fromUtf16(e.name));
        EXPECT_EQ(drive::control<QComboBox>(dialog.get(), u"离职性质组合框"_qs)->count(), 7);
        // The pay-stop date starts at today.
        EXPECT_EQ(data::parseDateText(boxText(dialog.get(), u"停薪时间编辑框"_qs)).date(), QDate::currentDate());
        fillDeparture(dialog.get());
        click(dialog.get(), u"确定按钮"_qs);

        EXPECT_EQ(messages.shown(), QList<Messages::Box>{box(u"离职操作成功，是否打印离职单。"_qs, u"离职操作提示"_qs,
                                                             Messages::Icon::None, Messages::Buttons::YesNo)});
        // rows joins columns with |; dates are stored in 年月日 form, without leading zeros.
        EXPECT_EQ(rows(u"select 离职性质,离职日期,停薪日期,离职原因,离职单号 from 员工离职 where 员工编号='" + number + u"'"),
                  QStringList{u"请辞|2009年12月30日|2010年1月31日|另谋高就|" + QString::fromUtf16(e.form)});
        EXPECT_EQ(rows(u"select 状态 from 员工列表 where 编号='" + number + u"'"), QStringList{u"离职"_qs});
        EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志 order by ID desc"_qs).value(0),
                  u"管理员操作" + QString::fromUtf16(e.name) + u"离职成功！|管理员");
        // The list is told once that the employee was removed.
        EXPECT_EQ(listChanges, QStringList{u"removed"_qs});
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(Departure, AFailedStatusUpdateKeepsNoRecordAndTheEmployeeListed)
{
    // The employee's status update fails, and that must undo the departure record too.
    refuse("UPDATE", "员工列表", "1");
    const auto dialog = open(Action::Departure, u"E0001"_qs);
    fillDeparture(dialog.get());
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.last(), box(u"在员工资料中更新离职信息失败。"_qs, u"失败"_qs, Messages::Icon::Error));
    EXPECT_TRUE(rows(u"select ID from 员工离职"_qs).isEmpty());
    EXPECT_EQ(rows(u"select 状态 from 员工列表 where 编号='E0001'"_qs), QStringList{u"在职"_qs});
    EXPECT_TRUE(rows(u"select ID from 程序日志"_qs).isEmpty());
    EXPECT_TRUE(listChanges.isEmpty());
    EXPECT_TRUE(dialog->isVisible());

    // The number the failed attempt would have had is still the next one.
    stopRefusing();
    // The retry from the same dialog gets 00000001, so the failed attempt used up no number.
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(rows(u"select 离职单号 from 员工离职"_qs), QStringList{u"00000001"_qs});
    EXPECT_EQ(listChanges, QStringList{u"removed"_qs});
}

// The action and its log entry land together: a refused entry leaves the action undone, the form
// number unused and the employee listed, and the window says it failed.
TEST_F(Departure, ARefusedLogEntryUndoesTheAction)
{
    struct Case {
        const char* label;
        std::function<void()> act;
        Messages::Box expected;
    };
    // Each case is expected to fail only at its log entry.
    const Case cases[] = {
        {"departure",
         [this] {
             const auto dialog = open(Action::Departure, u"E0001"_qs);
             fillDeparture(dialog.get());
             click(dialog.get(), u"确定按钮"_qs);
             EXPECT_TRUE(dialog->isVisible());
         },
         box(u"保存员工离职信息失败。"_qs, u"失败"_qs, Messages::Icon::Error)},
        {"reinstatement",
         [this] {
             const auto dialog = open(Action::Reinstatement, u"E0003"_qs);
             fillReinstatement(dialog.get(), u"2012-3-5"_qs);
             click(dialog.get(), u"确定按钮"_qs);
             EXPECT_TRUE(dialog->isVisible());
         },
         box(u"保存员工复职信息失败。"_qs, u"失败"_qs, Messages::Icon::Error)},
        {"deletion",
         [this] {
             // Confirms the deletion prompt, so the deletion itself runs.
             messages.setNextAnswer(Messages::Answer::Ok);
             employees::confirmAndDeleteEmployee(nullptr, listed(u"E0002"_qs));
         },
         box(u"删除【李四】员工失败。"_qs, u"失败"_qs, Messages::Icon::Error)},
    };
    // A snapshot of the columns these actions change, plus every form number.
    auto state = [this] {
        return rows(u"select 编号,状态,部门编号,部门名称,职务,入本单位时间 from 员工列表 order by 编号"_qs)
            + rows(u"select 离职单号 from 员工离职"_qs) + rows(u"select 复职单号 from 员工复职"_qs);
    };
    const QStringList before = state();
    // Every insert into 程序日志 is refused from here on.
    refuse("INSERT", "程序日志", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        listChanges.clear();
        c.act();
        EXPECT_EQ(messages.last(), c.expected);
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(rows(u"select ID from 程序日志"_qs).isEmpty());
        EXPECT_TRUE(listChanges.isEmpty());
        // No transaction is left open after the failure.
        EXPECT_FALSE(db().inTransaction());
    }

    // Once the log takes entries again, the departure gets the first form number.
    stopRefusing();
    const auto dialog = open(Action::Departure, u"E0001"_qs);
    fillDeparture(dialog.get());
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(rows(u"select 离职单号 from 员工离职"_qs), QStringList{u"00000001"_qs});
}

TEST_F(Departure, AReinstatementSetsTheJoiningDateOnlyWhenAsked)
{
    for (const bool asJoining : {false, true}) {
        SCOPED_TRACE(asJoining ? "as joining date" : "joining date kept");
        // Puts E0003 back into the same departed state before each pass.
        exec(u"update 员工列表 set 状态='离职',部门编号='01',部门名称='办公室',职务='科员',入本单位时间='1995-07-01' where 编号='E0003'"_qs);
        listChanges.clear();
        const auto dialog = open(Action::Reinstatement, u"E0003"_qs);
        EXPECT_EQ(dialog->windowTitle(), u"员工复职");
        EXPECT_EQ(boxText(dialog.get(), u"原部门编辑框"_qs), u"01>>办公室");
        EXPECT_EQ(boxText(dialog.get(), u"复职时间编辑框"_qs), u"");
        fillReinstatement(dialog.get(), u"2012-3-5"_qs);
        // The checkbox decides whether the reinstatement date replaces 入本单位时间.
        drive::control<QCheckBox>(dialog.get(), u"入本单位时间复选框"_qs)->setChecked(asJoining);
        click(dialog.get(), u"确定按钮"_qs);

        EXPECT_EQ(messages.last(), box(u"复职操作成功，是否打印复职单。"_qs, u"复职操作提示"_qs, Messages::Icon::None,
                                       Messages::Buttons::YesNo));
        EXPECT_EQ(rows(u"select 状态,部门编号,部门名称,职务,入本单位时间 from 员工列表 where 编号='E0003'"_qs),
                  QStringList{u"在职|02|教务处|科长|" + QString(asJoining ? u"2012年3月5日"_qs : u"1995年7月1日"_qs)});
        // The first pass's record stays, so the second pass's form number is 00000002.
        EXPECT_EQ(rows(u"select 原部门,原职务,现部门,现职务,复职时间,复职原因,复职单号 from 员工复职 order by ID desc"_qs).value(0),
                  u"01>>办公室|科员|02>>教务处|科长|2012年3月5日|返聘|" + QString(asJoining ? u"00000002"_qs : u"00000001"_qs));
        EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID desc"_qs).value(0), u"管理员操作王五复职成功！");
        EXPECT_EQ(listChanges, QStringList{u"removed"_qs});
    }
}

TEST_F(Departure, MissingOrMalformedInputStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        Action action;
        std::function<void(QWidget*)> spoil;
        const char16_t* message;
        const char16_t* title;
    };
    const std::vector<Case> cases = {
        {"no kind", Action::Departure, [](QWidget* w) { choose(w, u"离职性质组合框"_qs, u""_qs); }, u"离职类型不能为空。",
         u"重要提示"},
        {"no pay-stop date", Action::Departure, [](QWidget* w) { typeInto(w, u"停薪时间编辑框"_qs, u""_qs); },
         u"离职时间和停薪时间不能为空。", u"重要提示"},
        {"a departure date that is none", Action::Departure,
         [](QWidget* w) { typeInto(w, u"离职时间编辑框"_qs, u"2009-02-30"_qs); }, u"离职时间不是有效的日期。", u"重要提示"},
        {"no new department", Action::Reinstatement, [](QWidget* w) { choose(w, u"现部门组合框"_qs, u""_qs); },
         u"现部门不能为空。", u"重要提示"},
        {"no new post", Action::Reinstatement, [](QWidget* w) { choose(w, u"现职务组合框"_qs, u""_qs); },
         u"现职务不能为空。", u"重要提示"},
        {"no date", Action::Reinstatement, [](QWidget* w) { typeInto(w, u"复职时间编辑框"_qs, u""_qs); },
         u"复职时间不能为空。", u"重要提示"},
        {"a date that is none", Action::Reinstatement, [](QWidget* w) { typeInto(w, u"复职时间编辑框"_qs, u"下周一"_qs); },
         u"复职时间不是有效的日期。", u"重要提示"},
        {"a department typed without >>", Action::Reinstatement,
         [](QWidget* w) { choose(w, u"现部门组合框"_qs, u"教务处"_qs); }, u"部门格式不对,请在下拉框中选择正确的部门.",
         u"温馨提示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Departure cases use E0001, who is 在职, and reinstatement cases use E0003, who is 离职.
        const bool leaving = c.action == Action::Departure;
        const auto dialog = open(c.action, leaving ? u"E0001"_qs : u"E0003"_qs);
        if (leaving)
            fillDeparture(dialog.get());
        else
            fillReinstatement(dialog.get(), u"2012-03-05"_qs);
        // Spoiled after a valid fill, so exactly one field is wrong.
        c.spoil(dialog.get());
        click(dialog.get(), u"确定按钮"_qs);
        EXPECT_EQ(messages.last(), box(QString::fromUtf16(c.message), QString::fromUtf16(c.title),
                                       Messages::Icon::Information));
        EXPECT_TRUE(rows(u"select ID from 员工离职 union all select ID from 员工复职"_qs).isEmpty());
        // All statuses are unchanged, in ID order: 在职, 在职, 离职.
        EXPECT_EQ(rows(u"select 状态 from 员工列表 order by ID"_qs), (QStringList{u"在职"_qs, u"在职"_qs, u"离职"_qs}));
        EXPECT_TRUE(dialog->isVisible());
    }
    // Checked after the loop, once, for all cases.
    EXPECT_TRUE(listChanges.isEmpty());
    EXPECT_TRUE(rows(u"select ID from 程序日志"_qs).isEmpty());
}

TEST_F(Departure, AFormNumberThatCannotBeMadeStopsTheAction)
{
    QStringList reported;
    // Captures reported failures as title:text.
    data::setFailureReporter([&](const QString& text, const QString& title) { reported << title + u':' + text; });
    // Dropping the table makes reading the next form number fail.
    exec(u"drop table 员工离职"_qs);
    const auto dialog = open(Action::Departure, u"E0001"_qs);
    fillDeparture(dialog.get());
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(reported, QStringList{u"温馨提示:读取[员工离职]编号失败。"_qs});
    EXPECT_EQ(rows(u"select 状态 from 员工列表 where 编号='E0001'"_qs), QStringList{u"在职"_qs});
    // No message box is shown; the failure reporter carries the only message.
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(listChanges.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Departure, TheDepartureSlipPrintsBothCopiesFilled)
{
    const auto dialog = open(Action::Departure, u"E0001"_qs);
    fillDeparture(dialog.get());
    // Yes to the success prompt prints the slip.
    messages.setNextAnswer(Messages::Answer::Yes);
    const QString text = printedText([&] { click(dialog.get(), u"确定按钮"_qs); });
    EXPECT_EQ(previewTitle, u"离职单");
    const QString today = data::standardDateText(QDate::currentDate());
    // Every value appears exactly twice, once in each copy of the slip, with dates as typed rather
    // than in stored form.
    for (const QString& expected : {u"离职单"_qs, u"E0001"_qs, u"张三"_qs, u"专任教师"_qs, u"科员"_qs, u"01>>办公室"_qs,
                                    u"2009-12-30"_qs, u"2010-1-31"_qs, u"另谋高就"_qs, u"管理员"_qs, today})
        EXPECT_EQ(text.count(expected), 2) << expected.toStdString() << "\n" << text.toStdString();
    // The reinstatement's row is left out of a departure slip.
    EXPECT_EQ(text.count(u"复职"_qs), 0) << text.toStdString();
    // The registration-date label belongs to the reinstatement slip's row only.
    EXPECT_EQ(text.count(u"登记日期"_qs), 0) << text.toStdString();
    EXPECT_EQ(listChanges, QStringList{u"removed"_qs});
}

TEST_F(Departure, TheReinstatementSlipShowsItsOwnLabelsAndTheReasonRow)
{
    const auto dialog = open(Action::Reinstatement, u"E0003"_qs);
    fillReinstatement(dialog.get(), u"2012-03-05"_qs);
    messages.setNextAnswer(Messages::Answer::Yes);
    const QString text = printedText([&] { click(dialog.get(), u"确定按钮"_qs); });
    EXPECT_EQ(previewTitle, u"复职单");
    const QString today = data::standardDateText(QDate::currentDate());
    for (const QString& expected : {u"复职单"_qs, u"E0003"_qs, u"王五"_qs, u"工勤人员"_qs, u"原职务"_qs, u"原部门"_qs,
                                    u"01>>办公室"_qs, u"新职务"_qs, u"新部门"_qs, u"02>>教务处"_qs, u"复职日期"_qs,
                                    u"2012-03-05"_qs, u"复职原因"_qs, u"返聘"_qs, u"登记日期"_qs})
        EXPECT_EQ(text.count(expected), 2) << expected.toStdString() << "\n" << text.toStdString();
    // Today's date on the reason row and beside the operator, in both copies.
    EXPECT_EQ(text.count(today), 4) << text.toStdString();
    // The departure slip's title never appears on a reinstatement slip.
    EXPECT_EQ(text.count(u"离职单"_qs), 0);
}

}  // namespace
