// The "员工编辑" window driven offscreen on a real database: adding, refusals, editing, navigation,
// the unsaved-changes questions, the photo and the other pages.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/MainDb.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeRecord.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using drive::click;
using drive::control;
using drive::typeInto;
using employees::EmployeeEditorDialog;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Builds the box the editor is expected to show for a refusal or a notice, as a whole value (text,
// 温馨提示 title, information icon, one OK button), so tests compare complete boxes with
// messages.last() rather than only their text.
Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

// Success and failure boxes carry no icon; the title defaults to empty, and the failure cases pass
// 失败 explicitly.
Messages::Box plain(const QString& text, const QString& title = {})
{
    return {text, title, Messages::Icon::None, Messages::Buttons::Ok};
}

// The yes/no question asked before unsaved input is dropped; its answer is scripted with
// messages.setNextAnswer before the action that raises it.
Messages::Box question(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Question, Messages::Buttons::YesNo};
}

// Every test starts from the base fixture's program directory plus two departments and a numbering
// rule of prefix E and start 0001, so the proposed numbers in these tests read E0001, E0002 and so
// on.
class EmployeeEditor : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because the inserts below need its database.
        ProgramDirFixture::SetUp();
        testsupport::DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).add(u"02"_qs, u"教务处"_qs).insert();
        // In add mode the proposed number follows this row and the numbers already stored: with
        // E0007 stored, the first test expects E0008.
        exec(u"update 编号设置 set 前缀='E',起始号='0001'"_qs);
    }

    // A stored employee with the columns the refusals and navigation look at.
    void addStored(const QString& number, const QString& name, const QString& idCard = {})
    {
        // Only the columns the refusals and navigation compare are set; department 01 is one of
        // the two inserted in SetUp.
        testsupport::EmployeeBuilder()
            .status(u"在职"_qs)
            .number(number)
            .name(name)
            .set(u"身份证", idCard)
            .department(u"01"_qs)
            .set(u"工资类别", u"行政"_qs)
            .set(u"出生年月", u"1980-03-15"_qs)
            .insert();
    }

    // The dialog has no parent, so the returned unique_ptr owns it and deletes it when the test
    // ends; borrowed carries the callbacks an opener lends and is empty by default.
    std::unique_ptr<EmployeeEditorDialog> openAdding(EmployeeEditorDialog::Borrowed borrowed = {})
    {
        std::unique_ptr<EmployeeEditorDialog> editor(EmployeeEditorDialog::forAdding(nullptr, std::move(borrowed)));
        show(editor.get());
        return editor;
    }

    std::unique_ptr<EmployeeEditorDialog> openEditing(const QString& number, EmployeeEditorDialog::Borrowed borrowed = {})
    {
        // The editor is opened with both the database ID and the number, so the ID is first looked
        // up from the stored number.
        const qint64 id = scalar(u"select ID from 员工列表 where 编号='" + number + u"'").toLongLong();
        std::unique_ptr<EmployeeEditorDialog> editor(
            EmployeeEditorDialog::forEditing(id, number, nullptr, std::move(borrowed)));
        show(editor.get());
        return editor;
    }

    // Active, so that focus moves between its fields as the user's would.
    static void show(QWidget* editor)
    {
        editor->show();
        editor->activateWindow();
        // This is an EXPECT, not an ASSERT: a window that never becomes active records a failure,
        // but the test still goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    }

    // Controls are found by object name, and these helpers only fix the widget type; button names
    // carry the 按钮 suffix, so button(w, u"保存") finds 保存按钮.
    static QLineEdit* field(QWidget* editor, const QString& column) { return control<QLineEdit>(editor, column); }
    static QComboBox* list(QWidget* editor, const QString& column) { return control<QComboBox>(editor, column); }
    static QPushButton* button(QWidget* editor, const QString& name) { return control<QPushButton>(editor, name + u"按钮"); }

    // The fields a save requires, filled the way the window lets the user fill them.
    void fillRequired(QWidget* editor, const QString& name)
    {
        // The name is typed so that the editor sees it as user input, while the list and the
        // department are set directly, the department in its code>>name form.
        typeInto(editor, u"姓名"_qs, name);
        list(editor, u"工资类别"_qs)->setCurrentText(u"行政"_qs);
        field(editor, u"部门"_qs)->setText(u"01>>办公室"_qs);
    }

    // Returns the enabled buttons in this list's fixed order, so a test can compare a mode's whole
    // button set as one QStringList.
    QStringList enabledButtons(QWidget* editor)
    {
        QStringList names;
        for (const QString& name : {u"新增"_qs, u"修改"_qs, u"保存"_qs, u"取消"_qs, u"清空"_qs, u"上一条"_qs, u"下一条"_qs,
                                    u"员工卡"_qs, u"设置"_qs, u"退出"_qs})
            if (button(editor, name)->isEnabled())
                names << name;
        return names;
    }

    // Records every box the editor shows and answers its questions for the lifetime of the
    // fixture.
    ScriptedMessages messages;
};

TEST_F(EmployeeEditor, AddModeStartsWithAProposedNumberAndTheFirstDates)
{
    // Because E0007 is already stored, the number proposed on opening is E0008.
    addStored(u"E0007"_qs, u"王五"_qs);
    const auto editor = openAdding();
    EXPECT_EQ(editor->windowTitle(), u"员工编辑 >>新增");
    EXPECT_EQ(editor->size(), QSize(779, 590));
    EXPECT_EQ(field(editor.get(), u"编号"_qs)->text(), u"E0008");
    // Read-only only blocks the user; the refusal test below still changes the number through
    // setText.
    EXPECT_TRUE(field(editor.get(), u"编号"_qs)->isReadOnly());
    EXPECT_EQ(control<QTabWidget>(editor.get(), u"选项卡"_qs)->count(), 13);
    // Each date column of the editor starts at 2008-01-01 in add mode; the column name is streamed
    // into the failure output to show which one differed.
    for (const QString& column : employees::editorDateColumns())
        EXPECT_EQ(field(editor.get(), column)->text(), u"2008-01-01") << column.toStdString();
    // In add mode, 新增, 修改, the navigation buttons and 员工卡 are all off.
    EXPECT_EQ(enabledButtons(editor.get()), (QStringList{u"保存"_qs, u"取消"_qs, u"清空"_qs, u"设置"_qs, u"退出"_qs}));
    EXPECT_EQ(list(editor.get(), u"性别"_qs)->currentText(), u"男");
    EXPECT_EQ(list(editor.get(), u"婚姻"_qs)->currentText(), u"未婚");
    EXPECT_EQ(list(editor.get(), u"民族"_qs)->currentText(), u"汉族");
    EXPECT_EQ(list(editor.get(), u"职称"_qs)->currentText(), u"无");
    EXPECT_EQ(list(editor.get(), u"政治面貌"_qs)->currentText(), u"");
    // The defaults filled in on opening do not count as changes by the user.
    EXPECT_FALSE(editor->hasUnsavedChanges());
    // The probation dates follow the box.
    EXPECT_FALSE(field(editor.get(), u"试用起始日"_qs)->isEnabled());
    control<QCheckBox>(editor.get(), u"是否试用"_qs)->setChecked(true);
    EXPECT_TRUE(field(editor.get(), u"试用起始日"_qs)->isEnabled());
    // The bank and insurance fields are kept but never shown.
    EXPECT_FALSE(field(editor.get(), u"银行帐号"_qs)->isVisible());
    EXPECT_FALSE(list(editor.get(), u"银行名称"_qs)->isVisible());
    // Opening the editor in add mode shows no box at all.
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(EmployeeEditor, AddRefusesInItsFixedOrderUntilTheFormIsComplete)
{
    // E0001 holds the identity card the new form will repeat, so that the duplicate-card refusal
    // can be reached.
    addStored(u"E0001"_qs, u"张三"_qs, u"110101800315123"_qs);
    addStored(u"E0002"_qs, u"李四"_qs);   // no identity card, like the new one at the end
    const auto editor = openAdding();
    QLineEdit* number = field(editor.get(), u"编号"_qs);
    // Emptying the proposed number makes the first refusal the empty number.
    number->clear();
    field(editor.get(), u"身份证"_qs)->setText(u"110101800315123"_qs);
    // Index -1 leaves the salary category unselected, so its refusal comes in turn.
    list(editor.get(), u"工资类别"_qs)->setCurrentIndex(-1);

    // Each step mends the fault the last refusal named; the next refusal is the next in order.
    const std::vector<std::pair<std::function<void()>, Messages::Box>> steps = {
        {[] {}, hint(u"员工编号不能为空。"_qs)},
        {[&] { number->setText(u"编号错误"_qs); }, hint(u"员工编号错误，请检查员工编号设置后点击“清空”重新生成编号。"_qs)},
        {[&] { number->setText(u"E0001"_qs); }, hint(u"员工姓名不能为空。"_qs)},
        {[&] { typeInto(editor.get(), u"姓名"_qs, u"赵六"_qs); }, hint(u"工资类别不能为空。"_qs)},
        {[&] { list(editor.get(), u"工资类别"_qs)->setCurrentText(u"行政"_qs); }, hint(u"部门不能为空。"_qs)},
        {[&] { field(editor.get(), u"部门"_qs)->setText(u"02>>教务处"_qs); }, hint(u"编号不能重复。"_qs)},
        {[&] { number->setText(u"E0003"_qs); }, hint(u"身份证不能重复。"_qs)},
        {[&] { field(editor.get(), u"身份证"_qs)->clear(); field(editor.get(), u"毕业时间"_qs)->setText(u"2008-02-30"_qs); },
         hint(u"毕业时间不是有效的日期。"_qs)},
    };
    // After each refusal, the table must still hold only the two stored rows and the window must
    // still be in add mode; SCOPED_TRACE labels any failure with the expected message.
    for (const auto& [mend, refusal] : steps) {
        SCOPED_TRACE(refusal.text.toStdString());
        // The mend runs before the click, so the first, empty mend saves the form exactly as
        // prepared above.
        mend();
        click(editor.get(), u"保存按钮"_qs);
        EXPECT_EQ(messages.last(), refusal);
        EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"2");
        EXPECT_EQ(editor->windowTitle(), u"员工编辑 >>新增");
    }
    EXPECT_EQ(number->selectedText(), QString());   // only the duplicate selects it
    // An empty identity card is never a duplicate, however many employees have none.
    field(editor.get(), u"毕业时间"_qs)->clear();
    // With the invalid graduation date cleared, the save goes through, although E0002 and the new
    // employee both have an empty identity card.
    click(editor.get(), u"保存按钮"_qs);
    EXPECT_EQ(messages.last(), plain(u"员工【赵六】添加成功,可以继续填写其他相关资料。"_qs));
    // The employee is stored under the number typed last, E0003, not the proposed one, and with an
    // empty card.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 编号='E0003' and 身份证=''"_qs), u"1");
    // The invalid number typed in an earlier step was never stored.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 编号='编号错误'"_qs), u"0");
}

TEST_F(EmployeeEditor, AFailedAddRollsBackAndNamesTheStep)
{
    struct Case {
        const char* table;
        const char16_t* message;
    };
    for (const Case& c : {Case{"员工列表", u"添加[赵六]员工失败。"}, Case{"固定工资", u"添加[赵六]员工固定工资资料失败。"}}) {
        SCOPED_TRACE(c.table);
        stopRefusing();
        // With 固定工资 refusing, the 员工列表 row written just before it is expected to be gone as well,
        // because both counts are checked to be 0 below.
        refuse("INSERT", c.table, "1");
        const auto editor = openAdding();
        fillRequired(editor.get(), u"赵六"_qs);
        click(editor.get(), u"保存按钮"_qs);
        EXPECT_EQ(messages.last(), plain(QString::fromUtf16(c.message), u"失败"_qs));
        EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"0");
        EXPECT_EQ(scalar(u"select count(*) from 固定工资"_qs), u"0");
        // No transaction is left open after the failed add.
        EXPECT_FALSE(db().inTransaction());
        // The form keeps what was typed, still in add mode.
        EXPECT_EQ(field(editor.get(), u"姓名"_qs)->text(), u"赵六");
        EXPECT_EQ(editor->mode(), employees::EmployeeEditorDialog::Mode::Adding);
        EXPECT_TRUE(button(editor.get(), u"保存"_qs)->isEnabled());
        // The failed add leaves no current employee, so the ID stays 0.
        EXPECT_EQ(editor->currentId(), 0);
    }
}

TEST_F(EmployeeEditor, AddSaveEditAndNavigate)
{
    addStored(u"E0001"_qs, u"张三"_qs);
    addStored(u"E0002"_qs, u"李四"_qs);
    // The log count is taken before the add, to show later that an addition writes no log line.
    const QString logBefore = scalar(u"select count(*) from 程序日志"_qs);
    // The department comes from the chooser the opener lends; a cancelled choice leaves the field.
    QList<std::optional<ui::DepartmentChoice>> choices = {std::nullopt, ui::DepartmentChoice{u"02"_qs, u"教务处"_qs}};
    EmployeeEditorDialog::Borrowed borrowed;
    // Hands out the prepared choices in order, so the first click gets nullopt (a cancelled
    // choice) and the second gets 02 教务处; it also checks that the editor passes a parent widget.
    borrowed.chooseDepartment = [&](QWidget* over) {
        EXPECT_NE(over, nullptr);
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    };
    const auto editor = openAdding(borrowed);
    QWidget* w = editor.get();

    typeInto(w, u"姓名"_qs, u"王小明"_qs);
    // A number of the wrong length is only a warning; nothing is derived from it.
    typeInto(w, u"身份证"_qs, u"11010119900228002"_qs);
    // Moving the focus away is what triggers the check on leaving the card field.
    field(w, u"姓名"_qs)->setFocus();
    EXPECT_EQ(messages.last(), (Messages::Box{u"你输入的身份证位数不对！"_qs, QString(), Messages::Icon::Warning,
                                              Messages::Buttons::Ok}));
    // After the warning, the birth date and the sex keep their opening defaults.
    EXPECT_EQ(field(w, u"出生年月"_qs)->text(), u"2008-01-01");
    EXPECT_EQ(list(w, u"性别"_qs)->currentText(), u"男");
    // Leaving the identity card fills the birth date, the sex and the region.
    typeInto(w, u"身份证"_qs, u"11010119900228002X"_qs);
    field(w, u"姓名"_qs)->setFocus();
    EXPECT_EQ(field(w, u"出生年月"_qs)->text(), u"1990-02-28");
    EXPECT_EQ(list(w, u"性别"_qs)->currentText(), u"女");
    EXPECT_EQ(field(w, u"籍贯"_qs)->text(), u"北京市东城区");
    EXPECT_EQ(field(w, u"备注"_qs)->text(), u"【邮政编码】:；【区号】:010");
    // The first click gets nullopt from the chooser, so the department field stays empty.
    control<QToolButton>(w, u"选择部门按钮"_qs)->click();
    EXPECT_EQ(field(w, u"部门"_qs)->text(), u"");
    control<QToolButton>(w, u"选择部门按钮"_qs)->click();
    EXPECT_EQ(field(w, u"部门"_qs)->text(), u"02>>教务处");
    // Both prepared choices were used up, one per click.
    EXPECT_TRUE(choices.isEmpty());
    list(w, u"工资类别"_qs)->setCurrentText(u"行政"_qs);
    field(w, u"毕业时间"_qs)->clear();   // an emptied date is stored as the empty date
    control<ui::DateField>(w, u"入本单位时间"_qs)->pickDate(QDate(2015, 9, 1));
    // A picked date is shown in the long form, yet it is stored as 2015-09-01, as the check of the
    // stored row shows.
    EXPECT_EQ(field(w, u"入本单位时间"_qs)->text(), u"2015年9月1日");
    field(w, u"试用起始日"_qs)->setText(u"2015-09-01"_qs);   // kept although the box is not ticked

    click(w, u"保存按钮"_qs);
    EXPECT_EQ(messages.last(), plain(u"员工【王小明】添加成功,可以继续填写其他相关资料。"_qs));
    // After the save, the title shows the name and the number; E0003 follows the two stored
    // employees.
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>王小明【E0003】");
    // The save returns the window to browsing: 保存, 取消 and 清空 are off, and so is 下一条, because the
    // new employee has the highest ID.
    EXPECT_EQ(enabledButtons(w), (QStringList{u"新增"_qs, u"修改"_qs, u"上一条"_qs, u"员工卡"_qs, u"设置"_qs, u"退出"_qs}));
    // The data panel stays locked until 修改 is clicked.
    EXPECT_FALSE(control<QWidget>(w, u"资料面板"_qs)->isEnabled());
    EXPECT_FALSE(editor->hasUnsavedChanges());
    // The stored values are compared as one joined string: status 在职, short code WXM, the
    // department split into code and name, the emptied graduation date stored as 1900-01-01, and
    // 是否试用 stored as 0 while the probation start date is kept.
    EXPECT_EQ(scalar(u"select 状态 & '|' & 简码 & '|' & 部门编号 & '|' & 部门名称 & '|' & 出生年月 & '|' & 毕业时间 & '|' & "
                     u"入本单位时间 & '|' & 试用起始日 & '|' & 是否试用 from 员工列表 where 编号='E0003'"_qs),
              u"在职|WXM|02|教务处|1990-02-28|1900-01-01|2015-09-01|2015-09-01|0");
    // The add also writes one 固定工资 row under the new number.
    EXPECT_EQ(scalar(u"select count(*) from 固定工资 where 员工编号='E0003'"_qs), u"1");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), logBefore);   // an addition is not logged

    // Back and forth over every employee in ID order.
    click(w, u"上一条按钮"_qs);
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>李四【E0002】");
    EXPECT_TRUE(button(w, u"下一条"_qs)->isEnabled());
    click(w, u"上一条按钮"_qs);
    EXPECT_EQ(editor->currentNumber(), u"E0001");
    // At the lowest ID the previous button is turned off.
    EXPECT_FALSE(button(w, u"上一条"_qs)->isEnabled());
    click(w, u"下一条按钮"_qs);
    click(w, u"下一条按钮"_qs);
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>王小明【E0003】");
    // At the highest ID the next button is turned off.
    EXPECT_FALSE(button(w, u"下一条"_qs)->isEnabled());
    // When the record is reloaded, the stored empty date shows as an empty field and the other
    // dates show in the long form.
    EXPECT_EQ(field(w, u"毕业时间"_qs)->text(), u"");
    EXPECT_EQ(field(w, u"出生年月"_qs)->text(), u"1990年2月28日");
    EXPECT_EQ(field(w, u"部门"_qs)->text(), u"02>>教务处");

    // 清空 while editing keeps the employee's number: his records are filed under it.
    click(w, u"修改按钮"_qs);
    EXPECT_EQ(editor->mode(), employees::EmployeeEditorDialog::Mode::Editing);
    click(w, u"清空按钮"_qs);
    EXPECT_EQ(field(w, u"编号"_qs)->text(), u"E0003");
    EXPECT_EQ(field(w, u"姓名"_qs)->text(), u"");
    // 取消 brings back the loaded name and leaves nothing unsaved, so the next 修改 starts from the
    // stored values.
    click(w, u"取消按钮"_qs);
    EXPECT_EQ(field(w, u"姓名"_qs)->text(), u"王小明");
    EXPECT_FALSE(editor->hasUnsavedChanges());

    click(w, u"修改按钮"_qs);
    typeInto(w, u"姓名"_qs, u"李明"_qs);
    click(w, u"保存按钮"_qs);
    EXPECT_EQ(messages.last(), plain(u"员工【李明】修改成功,可以继续填写其他相关资料。"_qs));
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>李明【E0003】");
    // The short code is recomputed from the new name on save (LM), and the number is unchanged.
    EXPECT_EQ(scalar(u"select 姓名 & 简码 & 编号 from 员工列表 where ID="_qs + QString::number(editor->currentId())),
              u"李明LME0003");
    // Unlike an addition, a modification writes a log line, read back here as the newest entry.
    EXPECT_EQ(scalar(u"select 内容 from 程序日志 order by ID desc"_qs), u"管理员修改E0003[李明]的资料成功！");
    // There are still three employees, because the edit updated the existing row in place.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"3");
}

TEST_F(EmployeeEditor, EditRefusalsAndOwnValuesAreNoDuplicates)
{
    // The two cards differ, so E0002 can take E0001's card to reach the duplicate refusal.
    addStored(u"E0001"_qs, u"张三"_qs, u"110101800315123"_qs);
    addStored(u"E0002"_qs, u"李四"_qs, u"110101800315128"_qs);
    const auto editor = openEditing(u"E0002"_qs);
    QWidget* w = editor.get();
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>李四【E0002】");
    click(w, u"修改按钮"_qs);

    struct Step {
        std::function<void()> change;
        std::function<void()> restore;
        QString message;
    };
    // Each step breaks one field, expects that field's refusal, then restores the field, so the
    // next step meets only its own fault.
    const std::vector<Step> steps = {
        {[&] { field(w, u"姓名"_qs)->clear(); }, [&] { field(w, u"姓名"_qs)->setText(u"李四"_qs); }, u"员工姓名不能为空。"_qs},
        {[&] { list(w, u"工资类别"_qs)->setCurrentIndex(-1); list(w, u"工资类别"_qs)->clearEditText(); },
         [&] { list(w, u"工资类别"_qs)->setCurrentText(u"行政"_qs); }, u"工资类别不能为空。"_qs},
        {[&] { field(w, u"部门"_qs)->clear(); }, [&] { field(w, u"部门"_qs)->setText(u"01>>办公室"_qs); }, u"部门不能为空。"_qs},
        {[&] { field(w, u"身份证"_qs)->setText(u"110101800315123"_qs); },
         [&] { field(w, u"身份证"_qs)->setText(u"110101800315128"_qs); }, u"身份证不能重复。"_qs},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        step.change();
        click(w, u"保存按钮"_qs);
        EXPECT_EQ(messages.last(), hint(step.message));
        EXPECT_EQ(editor->mode(), employees::EmployeeEditorDialog::Mode::Editing);
        step.restore();
    }
    // Keeping one's own card is fine; so is saving a changed card twice without reloading.
    click(w, u"保存按钮"_qs);
    EXPECT_EQ(messages.last().text, u"员工【李四】修改成功,可以继续填写其他相关资料。");
    click(w, u"修改按钮"_qs);
    field(w, u"身份证"_qs)->setText(u"110101800315136"_qs);
    click(w, u"保存按钮"_qs);
    // Both of these saves must pass, although 110101800315136 is by now stored under E0002 itself.
    click(w, u"修改按钮"_qs);
    typeInto(w, u"所学专业"_qs, u"数学"_qs);
    click(w, u"保存按钮"_qs);
    EXPECT_EQ(messages.last().text, u"员工【李四】修改成功,可以继续填写其他相关资料。");
    EXPECT_EQ(scalar(u"select 身份证 & 所学专业 from 员工列表 where 编号='E0002'"_qs), u"110101800315136数学");

    // A failed update says so and stays in edit mode; so does one whose log entry is refused, and
    // then the change is not stored either: the two land together or not at all.
    const QString logged = scalar(u"select count(*) from 程序日志"_qs);
    // First the update of 员工列表 is refused, then the log insert; in both cases the stored values
    // and the log count must stay as they were.
    for (const char* table : {"员工列表", "程序日志"}) {
        SCOPED_TRACE(table);
        stopRefusing();
        refuse(QByteArray(table) == "员工列表" ? "UPDATE" : "INSERT", table, "1");
        if (button(w, u"修改"_qs)->isEnabled())   // a failed save stays in edit mode
            click(w, u"修改按钮"_qs);
        typeInto(w, u"所学专业"_qs, u"物理"_qs);
        click(w, u"保存按钮"_qs);
        EXPECT_EQ(messages.last(), plain(u"修改[李四]员工失败。"_qs, u"失败"_qs));
        EXPECT_TRUE(button(w, u"保存"_qs)->isEnabled());
        // The stored values are still those of the last successful save.
        EXPECT_EQ(scalar(u"select 身份证 & 所学专业 from 员工列表 where 编号='E0002'"_qs), u"110101800315136数学");
        EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), logged);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(EmployeeEditor, UnsavedChangesAreGuardedByExitAndPageChange)
{
    addStored(u"E0001"_qs, u"张三"_qs);
    const auto editor = openEditing(u"E0001"_qs);
    QWidget* w = editor.get();
    auto* tabs = control<QTabWidget>(w, u"选项卡"_qs);
    const Messages::Box leaveWindow = question(u"当前内容尚未保存，是否继续退出窗口。"_qs);
    const Messages::Box leaveEditing = question(u"当前内容尚未保存，是否继续退出编辑状态。"_qs);

    // A clean window leaves without asking.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(button(w, u"新增"_qs)->text(), u"视图");
    EXPECT_EQ(button(w, u"修改"_qs)->text(), u"编辑");
    EXPECT_FALSE(button(w, u"新增"_qs)->isEnabled());
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(messages.shown().isEmpty());

    click(w, u"修改按钮"_qs);
    typeInto(w, u"毕业学校"_qs, u"北京大学"_qs);
    // Answering No to the exit question keeps the window open.
    messages.setNextAnswer(Messages::Answer::No);
    click(w, u"退出按钮"_qs);
    EXPECT_EQ(messages.last(), leaveWindow);
    EXPECT_TRUE(editor->isVisible());

    messages.setNextAnswer(Messages::Answer::No);
    // With No, the page change is undone: the tabs return to page 0 and the panel stays editable.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(messages.last(), leaveEditing);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(control<QWidget>(w, u"资料面板"_qs)->isEnabled());

    messages.setNextAnswer(Messages::Answer::Yes);
    // With Yes, the edit is dropped: the page changes, the panel locks, and the typed school never
    // reaches the database.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(editor->hasUnsavedChanges());
    EXPECT_FALSE(control<QWidget>(w, u"资料面板"_qs)->isEnabled());
    EXPECT_EQ(scalar(u"select 毕业学校 from 员工列表 where 编号='E0001'"_qs), u"");

    // Clearing the recorded boxes makes the last check about this exit alone.
    messages.clear();
    click(w, u"退出按钮"_qs);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EmployeeEditor, ThePhotoIsLoadedSavedAndWrittenBackByteForByte)
{
    QTemporaryDir files;
    // A small PNG is built in memory, extra bytes are appended, and the result is written to a
    // file named .jpg; the test then requires these exact bytes both in the stored record and in
    // the file written back out.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(QByteArray("\0\x01trailing", 10));   // kept as they are, not re-encoded
    const QString source = files.filePath(u"照片.jpg"_qs);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Scripted dialogs supply file names and cancellations in place of real file dialogs.
    ScriptedDialogs dialogs;
    const auto editor = openAdding();
    QWidget* w = editor.get();
    auto* photo = control<ui::PictureBox>(w, u"照片"_qs);
    EXPECT_TRUE(photo->isEditable());
    dialogs.setNextFileName(source);
    photo->loadFromFile();
    // The filter the photo box asked the dialog for is recorded with the request and checked as it
    // stands.
    EXPECT_EQ(dialogs.requests().last().filter, u"图片|*jpg;*.bmp;*.gif");
    EXPECT_FALSE(photo->pixmap().isNull());

    // A cancelled dialog changes nothing.
    dialogs.setNextCancel();
    photo->loadFromFile();
    // A cancelled load keeps the bytes loaded before it.
    EXPECT_EQ(photo->bytes(), bytes);
    dialogs.setNextCancel();
    photo->saveToFile();
    EXPECT_TRUE(messages.shown().isEmpty());

    // No employee is stored yet, so the photo is saved with the new employee under the first
    // proposed number, E0001.
    fillRequired(w, u"赵六"_qs);
    click(w, u"保存按钮"_qs);
    employees::EmployeeRecord stored;
    ASSERT_EQ(employees::readEmployee(employees::EmployeeKey::withNumber(u"E0001"_qs), &stored), employees::ReadResult::Found);
    EXPECT_EQ(stored.photo, bytes);

    // Saved out under the default extension.
    click(w, u"修改按钮"_qs);
    // The chosen name has no extension, and the file is expected under 另存.jpg.
    dialogs.setNextFileName(files.filePath(u"另存"_qs));
    photo->saveToFile();
    QFile saved(files.filePath(u"另存.jpg"_qs));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // Clearing the picture and saving stores an empty photo.
    photo->clearPicture();
    click(w, u"保存按钮"_qs);
    ASSERT_EQ(employees::readEmployee(employees::EmployeeKey::withNumber(u"E0001"_qs), &stored), employees::ReadResult::Found);
    EXPECT_TRUE(stored.photo.isEmpty());
}

TEST_F(EmployeeEditor, QuickSearchFindsByShortCodeOrNameAndLoadsByNumber)
{
    addStored(u"E0001"_qs, u"张三"_qs);
    addStored(u"E0002"_qs, u"张三丰"_qs);
    addStored(u"E0003"_qs, u"李四"_qs);
    // The short codes are set directly, so that a search for zs matches both 张三 entries and not
    // 李四.
    exec(u"update 员工列表 set 简码='ZS' where 编号='E0001'"_qs);
    exec(u"update 员工列表 set 简码='ZSF' where 编号='E0002'"_qs);
    const auto editor = openEditing(u"E0003"_qs);
    QWidget* w = editor.get();
    auto* results = control<QListWidget>(w, u"查询结果"_qs);

    // Lower-case zs matches the codes ZS and ZSF; each result reads as number>>name【department】.
    typeInto(w, u"查询框"_qs, u"zs"_qs);
    EXPECT_TRUE(results->isVisible());
    QStringList items;
    for (int i = 0; i < results->count(); ++i)
        items << results->item(i)->text();
    EXPECT_EQ(items, (QStringList{u"E0001>>张三【办公室】"_qs, u"E0002>>张三丰【办公室】"_qs}));
    typeInto(w, u"查询框"_qs, u"x'"_qs);   // a quote is only a character
    // A search that matches no one hides the result list.
    EXPECT_FALSE(results->isVisible());

    typeInto(w, u"查询框"_qs, u"张"_qs);
    // 张 matches both names by name; clicking the second result puts only its number into the
    // search box, and 查询 then loads that employee.
    results->itemClicked(results->item(1));
    EXPECT_EQ(field(w, u"查询框"_qs)->text(), u"E0002");
    click(w, u"查询按钮"_qs);
    EXPECT_EQ(editor->windowTitle(), u"员工编辑  >>张三丰【E0002】");

    field(w, u"查询框"_qs)->clear();
    click(w, u"查询按钮"_qs);
    // An empty search box is refused with a hint.
    EXPECT_EQ(messages.last(), hint(u"请输入首拼或姓名再查询。"_qs));
}

TEST_F(EmployeeEditor, ThePagesShowTheEmployeesRecordsAndCustomItems)
{
    addStored(u"E0001"_qs, u"张三"_qs);
    addStored(u"E0002"_qs, u"李四"_qs);
    exec(u"insert into 家庭成员(员工编号,姓名,关系) values('E0001','张父','父子')"_qs);
    exec(u"insert into 家庭成员(员工编号,姓名,关系) values('E0002','李母','母子')"_qs);
    // Turns on the first custom item as 血型 with width 90; its value for E0001 is stored in column
    // a of 自定义数据.
    exec(u"update 自定义项目 set 是否使用=true,字段名称='血型',宽度=90 where ID=(select min(ID) from 自定义项目)"_qs);
    exec(u"insert into 自定义数据(员工编号,a) values('E0001','AB')"_qs);
    const auto editor = openEditing(u"E0001"_qs);
    QWidget* w = editor.get();
    auto* tabs = control<QTabWidget>(w, u"选项卡"_qs);

    tabs->setCurrentIndex(1);
    // The grid is fetched once and checked again after navigation, so the same grid is refilled
    // for the next employee.
    ui::Grid* family = editor->pageGrid(1);
    ASSERT_EQ(family->rowCount(), 2);
    // Row 0 holds the headers, and the records start at row 1.
    EXPECT_EQ(family->text(0, 1), u"成员姓名");
    EXPECT_EQ(family->text(1, 1), u"张父");
    EXPECT_EQ(family->columnWidth(0), 50);

    tabs->setCurrentIndex(8);
    // On page 8, unlike page 1, both renamed buttons are enabled.
    EXPECT_EQ(button(w, u"新增"_qs)->text(), u"视图");
    EXPECT_TRUE(button(w, u"新增"_qs)->isEnabled());
    EXPECT_TRUE(button(w, u"修改"_qs)->isEnabled());

    tabs->setCurrentIndex(12);
    EXPECT_EQ(control<QLabel>(w, u"自定义标签1"_qs)->text(), u"血型");
    EXPECT_TRUE(control<QLabel>(w, u"自定义标签1"_qs)->isVisible());
    EXPECT_EQ(field(w, u"自定义值1"_qs)->text(), u"AB");
    EXPECT_EQ(field(w, u"自定义值1"_qs)->width(), 90);
    // Custom items that are not in use keep their labels hidden.
    EXPECT_FALSE(control<QLabel>(w, u"自定义标签2"_qs)->isVisible());

    // Moving on shows the next employee's first page; his records come with his pages.
    click(w, u"下一条按钮"_qs);
    EXPECT_EQ(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(family->text(1, 1), u"李母");
}

TEST_F(EmployeeEditor, TheSalaryPageAndTheSettingsAreWhatTheOpenerLends)
{
    addStored(u"E0001"_qs, u"张三"_qs);
    addStored(u"E0002"_qs, u"李四"_qs);
    QStringList filledFor;
    QStringList settingsOpened;
    EmployeeEditorDialog::Borrowed borrowed;
    // Records each number it fills the page for, so the test can count the calls.
    borrowed.fillSalaryPage = [&](ui::Grid& grid, const QString& number) {
        filledFor << number;
        grid.setColumnCount(2);
        grid.setRowCount(2);
        grid.setText(1, 1, number + u"的工资"_qs);
    };
    // The settings add a 职务 and say so, as 基本资料设置 does.
    borrowed.editBasicSettings = [&](QWidget* over, const std::function<void(const QString&)>& changed) {
        // Records the title of the window passed as the parent, to show that the settings were
        // opened over this editor.
        settingsOpened << over->windowTitle();
        exec(u"insert into 基本设置(名称,类别) values('督学','职务')"_qs);
        // Reports 职务 and then 民族 as changed lists.
        changed(u"职务"_qs);
        changed(u"民族"_qs);
    };
    // Only E0002 has a 职务, which is the employee shown when 设置 is clicked after navigation.
    exec(u"update 员工列表 set 职务='教师' where 编号='E0002'"_qs);
    const auto editor = openEditing(u"E0001"_qs, borrowed);
    QWidget* w = editor.get();
    auto* tabs = control<QTabWidget>(w, u"选项卡"_qs);

    tabs->setCurrentIndex(EmployeeEditorDialog::SalaryPage);
    // The salary page is filled when it is shown, for the current employee only.
    EXPECT_EQ(filledFor, QStringList{u"E0001"_qs});
    EXPECT_EQ(editor->pageGrid(EmployeeEditorDialog::SalaryPage)->text(1, 1), u"E0001的工资");
    tabs->setCurrentIndex(EmployeeEditorDialog::BasicPage);
    click(w, u"下一条按钮"_qs);
    tabs->setCurrentIndex(EmployeeEditorDialog::SalaryPage);
    // After moving to E0002, showing the page again fills it once more, this time for E0002.
    EXPECT_EQ(filledFor, (QStringList{u"E0001"_qs, u"E0002"_qs}));
    tabs->setCurrentIndex(EmployeeEditorDialog::BasicPage);

    // The changed list offers the new entry at once; what the field shows stays, and nothing counts
    // as changed by the user.
    ASSERT_EQ(list(w, u"职务"_qs)->findText(u"督学"_qs), -1);
    click(w, u"设置按钮"_qs);
    EXPECT_EQ(settingsOpened, QStringList{editor->windowTitle()});
    EXPECT_NE(list(w, u"职务"_qs)->findText(u"督学"_qs), -1);
    EXPECT_EQ(list(w, u"职务"_qs)->currentText(), u"教师");
    EXPECT_FALSE(editor->hasUnsavedChanges());

    // Without a lender the page stays empty and 设置 does nothing.
    const auto bare = openEditing(u"E0001"_qs);
    control<QTabWidget>(bare.get(), u"选项卡"_qs)->setCurrentIndex(EmployeeEditorDialog::SalaryPage);
    // Fewer than two rows means the salary callback never wrote its cell.
    EXPECT_LT(bare->pageGrid(EmployeeEditorDialog::SalaryPage)->rowCount(), 2);
    click(bare.get(), u"设置按钮"_qs);
    EXPECT_EQ(settingsOpened.size(), 1);
}

}  // namespace
