// 员工调职, 员工调岗, 员工离职 and 员工复职 chosen in the main window: each works on the selected
// row of the employee list and brings that row up to date only once its change is stored.

#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/MainDb.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListPage.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

class PositionCommands : public testsupport::ShellFixture {
protected:
    // Starts the program on the employees given and logs in as 管理员.
    void startWith(const QStringList& employees)
    {
        // Each string is spliced as raw SQL values, so it must hold six quoted values in the
        // column order of the insert.
        QStringList statements;
        for (const QString& values : employees)
            statements << u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,职务) values(" + values + u")";
        onDatabase(statements);
        startShell();
        logIn(u"管理员"_qs);
        // An ASSERT failure here ends only this helper; the calling test goes on.
        ASSERT_TRUE(main()->isVisible());
        // Fills the grid, so that row 1 holds the first employee inserted.
        m_shell->listPage()->loadAll();
    }
    ui::Grid* list() const { return main()->employeeGrid(); }
    QStringList column(const QString& field) const
    {
        QStringList texts;
        // Starts at row 1, because the first employee is on row 1 and row 0 holds none.
        for (int row = 1; row < list()->rowCount(); ++row)
            texts << list()->text(row, employees::listColumn(field));
        return texts;
    }
    void refuseEmployeeUpdates(bool on)
    {
        // The trigger aborts every update of 员工列表, which makes the synchronised update of the
        // employee's row fail. Switching it off drops the trigger by the same name, so it must
        // have been switched on before.
        const char* sql = on ? "CREATE TRIGGER 拒绝 BEFORE UPDATE ON 员工列表 BEGIN SELECT RAISE(ABORT, '拒绝'); END"
                             : "DROP TRIGGER 拒绝";
        // Runs on the raw sqlite handle of the main database, so no program code is involved in
        // creating or dropping the trigger.
        ASSERT_EQ(sqlite3_exec(data::mainDb().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
};

TEST_F(PositionCommands, AnEmptyListIsRefusedWithEachCommandsOwnText)
{
    startWith({});
    // The background page is shown first. Each refusal must bring the list page back, which is
    // checked after every command.
    main()->showBackgroundPage();
    const std::pair<QString, QString> cases[] = {
        {u"员工调职"_qs, u"请选择要调整职务的员工。"_qs},
        {u"员工调岗"_qs, u"请选择要调整岗位的员工。"_qs},
        {u"员工离职"_qs, u"请选择要离职的员工。"_qs},
        {u"员工复职"_qs, u"请选择要复职的员工。"_qs},
        {u"删除员工"_qs, u"请选择要删除的员工。"_qs},
    };
    // Each command still returns true when refused; only its own message differs.
    for (const auto& [command, text] : cases) {
        EXPECT_TRUE(main()->run(command)) << command.toStdString();
        EXPECT_EQ(m_messages.last(), (Messages::Box{text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok}));
        EXPECT_TRUE(main()->isListPageShown());
    }
    EXPECT_TRUE(m_modal.opened().isEmpty());
}

TEST_F(PositionCommands, AnEmployeeInServiceIsNotReinstated)
{
    startWith({u"'在职','E0001','张三','01','办公室','科员'"_qs});
    EXPECT_TRUE(main()->run(u"员工复职"_qs));
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"该员工状态为在职，不需要进行复职操作。"_qs, u"温馨提示"_qs,
                                                Messages::Icon::Information, Messages::Buttons::Ok}));
    // The in-service employee is refused before any dialog opens.
    EXPECT_TRUE(m_modal.opened().isEmpty());
}

TEST_F(PositionCommands, AJobChangeReachesTheListRowOnlyWhenStored)
{
    startWith({u"'在职','E0001','张三','01','办公室','科员'"_qs, u"'在职','E0002','李四','01','办公室','科员'"_qs});
    // Selects the second employee, E0002, so a change must not reach row 1.
    list()->setCurrentCell(2, 1);
    // Builds one handler per post. If 确定 leaves the dialog open, for instance because the store
    // failed, 取消 closes it so the run can return.
    auto changeTo = [](const QString& post) {
        return [post](QDialog* dialog) {
            drive::typeInto(dialog, u"变动原因编辑框"_qs, u"工作需要"_qs);
            drive::control<QComboBox>(dialog, u"变后组合框"_qs)->setCurrentText(post);
            drive::click(dialog, u"确定按钮"_qs);
            if (dialog->isVisible())
                drive::click(dialog, u"取消按钮"_qs);
            return dialog->result();
        };
    };
    // With updates refused, the change is cancelled with the failure message, and both rows still
    // show 科员.
    refuseEmployeeUpdates(true);
    m_modal.onDialog(changeTo(u"科长"_qs));
    EXPECT_TRUE(main()->run(u"员工调职"_qs));
    EXPECT_EQ(m_messages.last().text, u"同步更新员工资料时失败，此次操作将被取消。");
    EXPECT_EQ(column(u"职务"_qs), (QStringList{u"科员"_qs, u"科员"_qs}));

    refuseEmployeeUpdates(false);
    m_modal.onDialog(changeTo(u"科长"_qs));
    EXPECT_TRUE(main()->run(u"员工调职"_qs));
    EXPECT_EQ(m_messages.last().text, u"职务变动添加成功。");
    // Once stored, only the selected row, the second, shows the new post.
    EXPECT_EQ(column(u"职务"_qs), (QStringList{u"科员"_qs, u"科长"_qs}));
    EXPECT_EQ(m_modal.opened(), (QStringList{u"职务变动登记"_qs, u"职务变动登记"_qs}));
}

TEST_F(PositionCommands, ADepartureTakesTheSelectedEmployeeOutOfTheList)
{
    startWith({u"'在职','E0001','张三','01','办公室','科员'"_qs, u"'在职','E0002','李四','01','办公室','科员'"_qs});
    list()->setCurrentCell(1, 1);
    m_modal.onDialog([](QDialog* dialog) {
        EXPECT_EQ(drive::boxText(dialog, u"员工编号编辑框"_qs), u"E0001");
        // Index 0 picks the first departure type so that 确定 has a choice to store.
        drive::control<QComboBox>(dialog, u"离职性质组合框"_qs)->setCurrentIndex(0);
        drive::click(dialog, u"确定按钮"_qs);
        return dialog->result();
    });
    EXPECT_TRUE(main()->run(u"员工离职"_qs));
    EXPECT_EQ(m_messages.last().text, u"离职操作成功，是否打印离职单。");
    // The departed E0001 is gone from the grid, leaving only E0002.
    EXPECT_EQ(column(u"编号"_qs), QStringList{u"E0002"_qs});
}

}  // namespace
