// "职务变动登记" and "岗位调动登记" driven offscreen: the record and the employee's new post or
// department are stored together or not at all, and the list row follows only a stored change.

#include "MoveFixture.h"
#include "WindowDriver.h"

#include "data/SqlText.h"
#include "employees/ChangeRegisterDialog.h"

#include <QComboBox>
#include <QLabel>
#include <vector>

using drive::boxText;
using drive::click;
using drive::typeInto;
using employees::ChangeRegisterDialog;
using employees::PositionChangeKind;
using ui::Messages;

namespace {

// Opens the register dialog for an employee listed by MoveFixture, and fills its controls by
// object name.
class ChangeRegister : public movetest::MoveFixture {
protected:
    // The dialog is shown, so that the isVisible checks after a click tell whether it closed.
    std::unique_ptr<ChangeRegisterDialog> open(PositionChangeKind kind, const QString& number = u"E0001"_qs)
    {
        auto dialog = std::make_unique<ChangeRegisterDialog>(kind, listed(number));
        dialog->show();
        return dialog;
    }
    static void choose(QWidget* dialog, const QString& list, const QString& text)
    {
        // Does nothing when no combo box has that name; the test then fails on its expectations
        // instead of crashing.
        if (QComboBox* box = drive::control<QComboBox>(dialog, list))
            box->setCurrentText(text);
    }
    // Fills the window with a complete change to `after`.
    static void fill(QWidget* dialog, const QString& after)
    {
        // Apart from the date, which the dialog fills with today, these are the two fields the
        // completeness check needs.
        typeInto(dialog, u"变动原因编辑框"_qs, u"工作需要"_qs);
        choose(dialog, u"变后组合框"_qs, after);
    }
    // Uses the date format in which 变动时间 is read back in the row checks.
    QString today() const { return data::standardDateText(QDate::currentDate()); }
    // Every message expected here has a single Ok button; only the text, title and icon vary.
    static Messages::Box box(const QString& text, const QString& title, Messages::Icon icon)
    {
        return {text, title, icon, Messages::Buttons::Ok};
    }
};

TEST_F(ChangeRegister, AJobChangeStoresTheRecordAndTheNewPost)
{
    const auto dialog = open(PositionChangeKind::Job);
    EXPECT_EQ(dialog->windowTitle(), u"职务变动登记");
    EXPECT_EQ(drive::control<QLabel>(dialog.get(), u"员工姓名标签"_qs)->text(), u"员工姓名：张三");
    // The before-combo opens on the employee's current post, which for E0001 is 科员.
    EXPECT_EQ(drive::control<QComboBox>(dialog.get(), u"变前组合框"_qs)->currentText(), u"科员");
    // The after-combo offers one entry for each 基本设置 row of category 职务.
    EXPECT_EQ(QString::number(drive::control<QComboBox>(dialog.get(), u"变后组合框"_qs)->count()),
              scalar(u"select count(*) from 基本设置 where 类别='职务'"_qs));
    EXPECT_EQ(data::parseDateText(boxText(dialog.get(), u"变动时间编辑框"_qs)).date(), QDate::currentDate());

    fill(dialog.get(), u"科长"_qs);
    // The spaces are trimmed, giving 3000.5, and the untouched 变后工资 is stored as 0.
    typeInto(dialog.get(), u"变前工资编辑框"_qs, u" 3000.5 "_qs);   // trimmed; the other left empty
    click(dialog.get(), u"确定按钮"_qs);

    EXPECT_EQ(messages.last(), box(u"职务变动添加成功。"_qs, u"成功"_qs, Messages::Icon::Information));
    EXPECT_EQ(rows(u"select 变动时间,变动原因,变前职务,变后职务,变前工资,变后工资,员工编号 from 职务变动"_qs),
              QStringList{today() + u"|工作需要|科员|科长|3000.5|0|E0001"});
    EXPECT_EQ(rows(u"select 职务 from 员工列表 where 编号='E0001'"_qs), QStringList{u"科长"_qs});
    // Only one field of the list row changes for a job change.
    EXPECT_EQ(listChanges, QStringList{u"职务=科长"_qs});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ChangeRegister, APostTransferNeedsADepartmentFromTheListAndMovesTheEmployee)
{
    const auto dialog = open(PositionChangeKind::Post);
    EXPECT_EQ(dialog->windowTitle(), u"岗位调动登记");
    EXPECT_EQ(drive::control<QComboBox>(dialog.get(), u"变前组合框"_qs)->currentText(), u"01>>办公室");

    // Typed without ">>": refused before anything is written.
    fill(dialog.get(), u"教务处"_qs);
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.last(),
              box(u"部门格式不对,请从下拉框中选择正确的格式。"_qs, u"温馨提示"_qs, Messages::Icon::Information));
    EXPECT_TRUE(rows(u"select ID from 岗位调动"_qs).isEmpty());
    EXPECT_TRUE(listChanges.isEmpty());

    // The list form "02>>教务处" is split into 部门编号 02 and 部门名称 教务处 on the employee row.
    choose(dialog.get(), u"变后组合框"_qs, u"02>>教务处"_qs);
    typeInto(dialog.get(), u"变后工资编辑框"_qs, u"4200"_qs);
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.last(), box(u"岗位调动添加成功。"_qs, u"成功"_qs, Messages::Icon::Information));
    EXPECT_EQ(rows(u"select 变前岗位,变后岗位,变前工资,变后工资,员工编号 from 岗位调动"_qs),
              QStringList{u"01>>办公室|02>>教务处|0|4200|E0001"_qs});
    EXPECT_EQ(rows(u"select 部门编号,部门名称 from 员工列表 where 编号='E0001'"_qs), QStringList{u"02|教务处"_qs});
    EXPECT_EQ(listChanges, (QStringList{u"部门编号=02"_qs, u"部门名称=教务处"_qs}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Whatever step fails, neither the record nor the employee's change is kept and the list row
// stays as it was.
TEST_F(ChangeRegister, AFailedStepKeepsNeitherTheRecordNorTheChange)
{
    struct Case {
        const char* what;
        PositionChangeKind kind;
        const char* refusedEvent;   // null: nothing refused
        const char* refusedTable;
        const char16_t* number;     // the employee the window was opened for
        const char16_t* message;
    };
    const QString sync = u"同步更新员工资料时失败，此次操作将被取消。"_qs;
    // Three ways to fail, each for both kinds: the employee update is refused, the employee was
    // renamed away, or the record insert is refused. A null message means the shared sync message
    // is expected.
    const std::vector<Case> cases = {
        {"job change, employee update refused", PositionChangeKind::Job, "UPDATE", "员工列表", u"E0001", nullptr},
        {"transfer, employee update refused", PositionChangeKind::Post, "UPDATE", "员工列表", u"E0001", nullptr},
        // Removed from the register while the window was open: the update changes no row.
        {"job change, employee gone", PositionChangeKind::Job, nullptr, nullptr, u"E0002", nullptr},
        {"transfer, employee gone", PositionChangeKind::Post, nullptr, nullptr, u"E0002", nullptr},
        {"job change, record refused", PositionChangeKind::Job, "INSERT", "职务变动", u"E0001", u"添加职务变动记录失败。"},
        {"transfer, record refused", PositionChangeKind::Post, "INSERT", "岗位调动", u"E0001", u"添加岗位调动记录失败。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both of these carry over between loop passes, so they are reset before the next dialog
        // opens.
        listChanges.clear();
        stopRefusing();
        const auto dialog = open(c.kind, QString::fromUtf16(c.number));
        // The snapshot is taken before the refusal or rename, so the restore below can be compared
        // against it.
        const QStringList before = rows(u"select 编号,职务,部门编号,部门名称 from 员工列表 order by ID"_qs);
        if (c.refusedEvent)
            refuse(c.refusedEvent, c.refusedTable, "1");
        else
            exec(u"update 员工列表 set 编号='E0002-删' where 编号='E0002'"_qs);
        fill(dialog.get(), c.kind == PositionChangeKind::Job ? u"科长"_qs : u"01>>办公室"_qs);
        click(dialog.get(), u"确定按钮"_qs);

        EXPECT_EQ(messages.last(),
                  box(c.message ? QString::fromUtf16(c.message) : sync, u"失败"_qs, Messages::Icon::None));
        EXPECT_TRUE(rows(u"select ID from 职务变动 union all select ID from 岗位调动"_qs).isEmpty());
        if (!c.refusedEvent)
            exec(u"update 员工列表 set 编号='E0002' where 编号='E0002-删'"_qs);
        EXPECT_EQ(rows(u"select 编号,职务,部门编号,部门名称 from 员工列表 order by ID"_qs), before);
        EXPECT_TRUE(listChanges.isEmpty());
        // The dialog stays open for another try, and no transaction is left behind.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(ChangeRegister, IncompleteOrMalformedInputStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        PositionChangeKind kind;
        const char16_t* box;   // the box given a bad value
        const char16_t* value;
        const char16_t* message;
    };
    // Each case spoils one box after a complete fill. Transfers word their messages with 调动时间 and
    // 调后工资, and "1,000" is refused because of its comma.
    const std::vector<Case> cases = {
        {"no reason", PositionChangeKind::Job, u"变动原因编辑框", u"", u"请填写完整资料。"},
        {"no date", PositionChangeKind::Post, u"变动时间编辑框", u"", u"请填写完整资料。"},
        {"a date that is none", PositionChangeKind::Job, u"变动时间编辑框", u"2009-13-45", u"变动时间不是有效的日期。"},
        {"a transfer date that is none", PositionChangeKind::Post, u"变动时间编辑框", u"明天", u"调动时间不是有效的日期。"},
        {"a wage that is no number", PositionChangeKind::Job, u"变前工资编辑框", u"三千", u"变前工资不是有效的数字。"},
        {"a transfer wage that is no number", PositionChangeKind::Post, u"变后工资编辑框", u"1,000", u"调后工资不是有效的数字。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dialog = open(c.kind);
        fill(dialog.get(), c.kind == PositionChangeKind::Job ? u"科长"_qs : u"02>>教务处"_qs);
        typeInto(dialog.get(), QString::fromUtf16(c.box), QString::fromUtf16(c.value));
        click(dialog.get(), u"确定按钮"_qs);
        const Messages::Icon icon = Messages::Icon::Information;
        EXPECT_EQ(messages.last(), box(QString::fromUtf16(c.message), u"温馨提示"_qs, icon));
        EXPECT_TRUE(rows(u"select ID from 职务变动 union all select ID from 岗位调动"_qs).isEmpty());
        // E0001 still holds post 科员 in department 01.
        EXPECT_EQ(rows(u"select 职务,部门编号 from 员工列表 where 编号='E0001'"_qs), QStringList{u"科员|01"_qs});
        EXPECT_TRUE(dialog->isVisible());
    }
    // Checked once after the loop: no case may add a change.
    EXPECT_TRUE(listChanges.isEmpty());
}

}  // namespace
