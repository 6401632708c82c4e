// The record window of each kind, driven from the employee editor on a real database: add, change
// and delete, the required inputs, and job changes and transfers moving the employee with them.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "employees/EmployeeEditorDialog.h"
#include "employees/SubRecordDialog.h"
#include "employees/SubRecordForms.h"
#include "employees/SubRecords.h"
#include "ui/Grid.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

using drive::click;
using drive::control;
using employees::EmployeeEditorDialog;
using employees::SubRecordDialog;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

using Values = QList<QPair<QString, QString>>;

// Builds the box a successful add, change or delete is expected to end with: the given text under
// the title 成功, with an information icon and only an OK button, compared whole against what the
// scripted messages recorded.
Messages::Box succeeded(const QString& text)
{
    return {text, u"成功"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

// Same shape as succeeded but under 温馨提示, the title the record window uses when it refuses input
// that is missing or malformed.
Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

// Each test gets a program directory with its own database, two departments, one employee E0001
// and scripted message boxes and modal dialogs, so no window waits on a real user.
class SubRecords : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first so the database exists before the builders insert into
        // it.
        ProgramDirFixture::SetUp();
        // Departments 01 and 02 are the two a transfer moves between; the texts 01>>办公室 and
        // 02>>教务处 used in the cases refer to these rows.
        testsupport::DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).add(u"02"_qs, u"教务处"_qs).insert();
        // The employee starts in 01 as 科员; the job change and transfer tests compare the employee
        // row against these starting values, and m_id keeps the returned key for openEditor.
        m_id = testsupport::EmployeeBuilder()
                   .status(u"在职"_qs)
                   .number(u"E0001"_qs)
                   .name(u"张三"_qs)
                   .department(u"01"_qs)
                   .set(u"职务", u"科员"_qs)
                   .set(u"工资类别", u"行政"_qs)
                   .insert();
    }

    // The editor on the employee, on the page of a kind.
    std::unique_ptr<EmployeeEditorDialog> openEditor(int kind)
    {
        // The number E0001 passed here is also the number stored() filters on, so both must change
        // together.
        std::unique_ptr<EmployeeEditorDialog> editor(EmployeeEditorDialog::forEditing(m_id, u"E0001"_qs, nullptr));
        editor->show();
        // The tab index is set to the kind number itself, so kind 4 shows the fifth tab;
        // pageGrid(kind) is then read from the same editor.
        control<QTabWidget>(editor.get(), u"选项卡"_qs)->setCurrentIndex(kind);
        return editor;
    }

    // Opens the record window with 编辑 and hands it to `drive`.
    void withRecordWindow(EmployeeEditorDialog& editor, const std::function<void(SubRecordDialog&)>& drive)
    {
        // The handler is queued before the click, so the modal that 修改按钮 opens is answered by it;
        // drive runs while the record window is open, and returning Accepted closes it.
        modal.onDialog([&](QDialog* dialog) {
            auto* window = qobject_cast<SubRecordDialog*>(dialog);
            // EXPECT rather than ASSERT, since ASSERT_* returns void and this lambda returns an
            // int; the null check below keeps drive from running on a missing window.
            EXPECT_NE(window, nullptr);
            if (window)
                drive(*window);
            return int(QDialog::Accepted);
        });
        click(&editor, u"修改按钮"_qs);
        // Zero pending handlers shows the click really opened a dialog that consumed the handler,
        // rather than leaving it queued for a later test step.
        EXPECT_EQ(modal.pendingHandlers(), 0);
    }

    // Finds the widget of a column from the kind's form description: list inputs by their
    // listName, every other input by E plus its place, so place 3 gives E3; a column the form
    // lacks yields null and a test failure.
    static QWidget* input(SubRecordDialog& window, int kind, const QString& column)
    {
        const employees::FormInput* in = employees::subRecordForm(kind)->input(column);
        EXPECT_NE(in, nullptr) << column.toStdString();
        if (!in)
            return nullptr;
        const QString name = in->type == employees::InputType::List ? in->listName : u"E" + QString::number(in->place);
        return control<QWidget>(&window, name);
    }

    // Combo boxes get setCurrentText and line edits setText; any other widget, or null from
    // input(), is passed over without a failure of its own.
    static void fill(SubRecordDialog& window, int kind, const Values& values)
    {
        for (const auto& [column, text] : values) {
            QWidget* w = input(window, kind, column);
            if (auto* list = qobject_cast<QComboBox*>(w))
                list->setCurrentText(text);
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                box->setText(text);
        }
    }

    // Reads back through the same lookup as fill; a widget that is neither a combo box nor a line
    // edit reads as an empty string.
    static QString inputText(SubRecordDialog& window, int kind, const QString& column)
    {
        QWidget* w = input(window, kind, column);
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText();
        auto* box = qobject_cast<QLineEdit*>(w);
        return box ? box->text() : QString();
    }

    // The employee's records of a kind as stored, one text per row, dates as yyyy-MM-dd.
    QStringList stored(int kind)
    {
        // Selects the kind's columns from its table for E0001 only, ordered by ID, so rows come in
        // the order they were added and one list can be compared against the expected rows.
        const employees::SubRecordKind* k = employees::subRecordKind(kind);
        QStringList rows;
        data::RecordSet rs = db().query(u"select " + k->columns.join(u',') + u" from " + k->table
                                        + u" where 员工编号='E0001' order by ID");
        // Columns are counted from 1 up to columnCount here, so the first selected column is field
        // 1.
        for (rs.first(); !rs.atEnd(); rs.next()) {
            QStringList cells;
            for (int c = 1; c <= rs.columnCount(); ++c) {
                const data::Field f = rs.field(c);
                // Date fields are written as yyyy-MM-dd so the expected rows do not depend on how
                // the window shows dates; that is why an unset date appears as 1900-01-01 in the
                // cases.
                cells << (f.type() == data::Field::Type::DateTime ? f.toDate().toQDateTime().date().toString(u"yyyy-MM-dd"_qs)
                                                                    : f.toText());
            }
            // Cells are joined with |, so an empty last column leaves a trailing |, as in the
            // expected rows of kinds 3, 10 and 11.
            rows << cells.join(u'|');
        }
        rs.close();
        return rows;
    }

    qint64 m_id = 0;
    // Each box shown is recorded; tests read last(), shown() and set the answer the next question
    // box gets.
    ScriptedMessages messages;
    ScriptedModal modal;
};

// One pass per kind runs the whole life of a record: refused when empty, added, loaded back,
// changed, kept on a cancelled delete and removed on a confirmed one.
TEST_F(SubRecords, EachKindIsAddedChangedAndDeletedThroughItsWindow)
{
    struct Case {
        int kind;
        // The message an add on a completely empty form must be refused with.
        QString required;            // what an empty form is refused with
        Values values;
        QString storedRow;
        QString gridFirst;           // the grid's first column after ID once added
        // One column and its new text, filled in after the record is loaded for the change step.
        QPair<QString, QString> change;
        QString changedRow;
    };
    // The size 17 is given explicitly so the embedded zero byte and the byte after it stay part of
    // the picture.
    const QByteArray picture("\x89PNG-like bytes\0\x01", 17);
    const std::vector<Case> cases = {
        {1, u"家庭成员的姓名和关系不能为空。"_qs,
         {{u"姓名"_qs, u"张父"_qs}, {u"关系"_qs, u"父子"_qs}, {u"出生日期"_qs, u"1950-03-04"_qs}, {u"健康"_qs, u"良好"_qs},
          {u"单位"_qs, u"农场"_qs}, {u"职务"_qs, u"场长"_qs}, {u"政治面貌"_qs, u"群众"_qs}, {u"电话"_qs, u"123"_qs}},
         u"张父|父子|1950-03-04|良好|农场|场长|群众|123"_qs, u"张父"_qs, {u"健康"_qs, u"一般"_qs},
         u"张父|父子|1950-03-04|一般|农场|场长|群众|123"_qs},
        {2, u"培训类别和专业不能为空。"_qs,
         {{u"类别"_qs, u"培训"_qs}, {u"专业"_qs, u"会计"_qs}, {u"开始时间"_qs, u"2001-09-01"_qs}, {u"单位"_qs, u"财校"_qs},
          {u"经费"_qs, u"1200.50"_qs}, {u"结果"_qs, u"结业"_qs}},
         u"培训|会计|2001-09-01|1900-01-01|财校|1200.50|结业"_qs, u"培训"_qs, {u"结束时间"_qs, u"2001年12月31日"_qs},
         u"培训|会计|2001-09-01|2001-12-31|财校|1200.50|结业"_qs},
        {3, u"奖惩类别和奖惩措施不能为空。"_qs,
         {{u"奖惩措施"_qs, u"嘉奖"_qs}, {u"奖惩时间"_qs, u"2010-05-01"_qs}, {u"奖惩原因"_qs, u"先进"_qs}},
         u"奖励|嘉奖|2010-05-01|先进|1900-01-01|"_qs, u"奖励"_qs, {u"奖惩措施"_qs, u"记功"_qs},
         u"奖励|记功|2010-05-01|先进|1900-01-01|"_qs},
        {4, u"请填写完整资料。"_qs,
         {{u"变动时间"_qs, u"2012-01-01"_qs}, {u"变动原因"_qs, u"提拔"_qs}, {u"变前职务"_qs, u"科员"_qs},
          {u"变后职务"_qs, u"科长"_qs}, {u"变后工资"_qs, u"3000"_qs}},
         u"2012-01-01|提拔|科员|科长|0|3000"_qs, u"2012年1月1日"_qs, {u"变前工资"_qs, u"2500.5"_qs},
         u"2012-01-01|提拔|科员|科长|2500.5|3000"_qs},
        {5, u"请填写完整资料。"_qs,
         {{u"变动时间"_qs, u"2013-02-01"_qs}, {u"变动原因"_qs, u"调整"_qs}, {u"变前岗位"_qs, u"01>>办公室"_qs},
          {u"变后岗位"_qs, u"02>>教务处"_qs}},
         u"2013-02-01|调整|01>>办公室|02>>教务处|0|0"_qs, u"2013年2月1日"_qs, {u"变动原因"_qs, u"轮岗"_qs},
         u"2013-02-01|轮岗|01>>办公室|02>>教务处|0|0"_qs},
        {6, u"请填写完整资料。"_qs,
         {{u"考评类型"_qs, u"年度考核"_qs}, {u"考评等次"_qs, u"优秀"_qs}, {u"考评日期"_qs, u"2020-12-31"_qs}, {u"备注"_qs, u"好"_qs}},
         u"年度考核|优秀|2020-12-31|好"_qs, u"年度考核"_qs, {u"考评等次"_qs, u"合格"_qs}, u"年度考核|合格|2020-12-31|好"_qs},
        {8, u"请填写完整资料。"_qs,
         {{u"图片名称"_qs, u"毕业证"_qs}, {u"图片类型"_qs, u"员工证照"_qs}, {u"创建日期"_qs, u"2019-06-01"_qs},
          {u"图片说明"_qs, u"扫描件"_qs}},
         u"毕业证|员工证照|2019-06-01|扫描件"_qs, u"毕业证"_qs, {u"创建日期"_qs, u"2019-06-30"_qs},
         u"毕业证|员工证照|2019-06-30|扫描件"_qs},
        {9, u"请填写完整资料。"_qs,
         {{u"开始时间"_qs, u"1998-09-01"_qs}, {u"结束时间"_qs, u"2002-07-01"_qs}, {u"所在单位"_qs, u"师大"_qs},
          {u"岗位职称"_qs, u"数学"_qs}, {u"担任职务"_qs, u"毕业"_qs}, {u"证明人"_qs, u"王老师"_qs}},
         u"1998-09-01|2002-07-01|师大|数学|毕业|王老师"_qs, u"1998年9月1日 - 2002年7月1日"_qs,
         {u"所在单位"_qs, u"师范大学"_qs}, u"1998-09-01|2002-07-01|师范大学|数学|毕业|王老师"_qs},
        {10, u"技能名称不能为空。"_qs,
         {{u"技能名称"_qs, u"驾驶"_qs}, {u"技能等级"_qs, u"B"_qs}, {u"获取日期"_qs, u"2005-01-01"_qs}},
         u"驾驶|B|2005-01-01|"_qs, u"驾驶"_qs, {u"备注"_qs, u"C1"_qs}, u"驾驶|B|2005-01-01|C1"_qs},
        {11, u"证件名称不能为空。"_qs,
         {{u"证件名称"_qs, u"护照"_qs}, {u"证件号"_qs, u"E123"_qs}, {u"发证单位"_qs, u"公安局"_qs},
          {u"发证日期"_qs, u"2018-03-01"_qs}},
         u"护照|E123|公安局|2018-03-01|1900-01-01|"_qs, u"护照"_qs, {u"证件号"_qs, u"E456"_qs},
         u"护照|E456|公安局|2018-03-01|1900-01-01|"_qs},
    };
    for (const Case& c : cases) {
        // Kinds run in list order, 4 before 5, which the employee check after the loop relies on.
        SCOPED_TRACE(c.kind);
        // Cleared per case so last() and the position counted from the end in shown() refer to
        // this case only.
        messages.clear();
        const auto editor = openEditor(c.kind);
        // Taken before the window opens so the test can check that the editor's page follows every
        // add and delete made in the window.
        ui::Grid* page = editor->pageGrid(c.kind);
        withRecordWindow(*editor, [&](SubRecordDialog& window) {
            EXPECT_EQ(window.windowTitle(), employees::subRecordKind(c.kind)->title);
            ui::Grid* grid = window.grid();
            // Both grids keep a heading row, so one row means no records and two means exactly
            // one.
            EXPECT_EQ(grid->rowCount(), 1);   // the heading row only
            click(&window, u"添加按钮"_qs);
            EXPECT_EQ(messages.last(), hint(c.required));

            fill(window, c.kind, c.values);
            // Kind 8 needs a picture besides its fields: a second add is refused for the missing
            // picture until bytes are put into the picture box.
            if (c.kind == 8) {
                click(&window, u"添加按钮"_qs);
                EXPECT_EQ(messages.last(), hint(u"图片不能为空。"_qs));
                control<ui::PictureBox>(&window, u"图片框"_qs)->setBytes(picture);
            }
            click(&window, u"添加按钮"_qs);
            EXPECT_EQ(messages.last(), succeeded(employees::subRecordForm(c.kind)->addOk));
            // The expected rows show what the window fills in itself: kind 2 stores 1900-01-01 for
            // an end time left empty, kind 3 stores 奖励 as category although none was filled, kinds
            // 4 and 5 store 0 for wages left empty.
            EXPECT_EQ(stored(c.kind), QStringList{c.storedRow});
            ASSERT_EQ(grid->rowCount(), 2);
            // Column 1 is the first after ID; kinds 4, 5 and 9 show their dates there in 年月日 form,
            // and kind 9 shows start and end joined with a dash.
            EXPECT_EQ(grid->text(1, 1), c.gridFirst);
            EXPECT_EQ(page->rowCount(), 2);   // the editor's page follows
            // The first filled input being empty shows the form is cleared after a successful add.
            EXPECT_EQ(inputText(window, c.kind, c.values.first().first), u"");   // cleared for the next

            // Loading a record switches the window to change mode: 修改 on, 添加 off.
            window.chooseRow(1);
            EXPECT_TRUE(control<QPushButton>(&window, u"修改按钮"_qs)->isEnabled());
            EXPECT_FALSE(control<QPushButton>(&window, u"添加按钮"_qs)->isEnabled());
            for (const auto& [column, text] : c.values) {
                // Dates are only checked for being present, since they come back in the 年月日 form
                // rather than as typed; wage inputs of kinds 4 and 5 are not compared at all.
                if (column.endsWith(u"时间") || column.endsWith(u"日期")) {
                    EXPECT_FALSE(inputText(window, c.kind, column).isEmpty()) << column.toStdString();
                } else if (!(c.kind == 4 || c.kind == 5) || !column.endsWith(u"工资")) {
                    EXPECT_EQ(inputText(window, c.kind, column), text) << column.toStdString();
                }
            }
            if (c.kind == 8) {
                EXPECT_EQ(control<ui::PictureBox>(&window, u"图片框"_qs)->bytes(), picture);
            }
            fill(window, c.kind, {c.change});
            click(&window, u"修改按钮"_qs);
            EXPECT_EQ(messages.last(), succeeded(employees::subRecordForm(c.kind)->changeOk));
            EXPECT_EQ(stored(c.kind), QStringList{c.changedRow});

            window.chooseRow(1);
            // Cancel on the question must leave the record; the OK answer set next then lets the
            // same click delete it.
            messages.setNextAnswer(Messages::Answer::Cancel);
            click(&window, u"删除按钮"_qs);
            EXPECT_EQ(stored(c.kind).size(), 1);
            messages.setNextAnswer(Messages::Answer::Ok);
            click(&window, u"删除按钮"_qs);
            // The question box is second to last and the success box last, so the question was
            // asked before the row went.
            EXPECT_EQ(messages.shown().at(messages.shown().size() - 2),
                      (Messages::Box{employees::subRecordForm(c.kind)->deleteQuestion, u"温馨提示"_qs,
                                     Messages::Icon::Question, Messages::Buttons::OkCancel}));
            EXPECT_EQ(messages.last(), succeeded(employees::subRecordForm(c.kind)->deleteOk));
            EXPECT_TRUE(stored(c.kind).isEmpty());
            EXPECT_EQ(grid->rowCount(), 1);
        });
        // Checked after the window has closed: the editor's page is back to its heading row.
        EXPECT_EQ(page->rowCount(), 1);
    }
    // Kinds 4 and 5 moved the employee with their records.
    EXPECT_EQ(scalar(u"select 职务 & '|' & 部门编号 & '|' & 部门名称 from 员工列表 where 编号='E0001'"_qs), u"科长|02|教务处");
}

// Every update of 员工列表 is refused for the whole test, so an add of a job change or transfer, which
// also updates the employee, must roll back: no record, no grid row, inputs kept, editor unchanged
// and no transaction left open.
TEST_F(SubRecords, AJobChangeOrTransferWhoseEmployeeUpdateFailsLeavesNothingBehind)
{
    refuse("UPDATE", "员工列表", "1");
    struct Case {
        int kind;
        Values values;
        QString field;
        const char* employeeColumns;
    };
    const std::vector<Case> cases = {
        {4, {{u"变动时间"_qs, u"2012-01-01"_qs}, {u"变动原因"_qs, u"提拔"_qs}, {u"变前职务"_qs, u"科员"_qs}, {u"变后职务"_qs, u"科长"_qs}},
         u"职务"_qs, "职务"},
        {5, {{u"变动时间"_qs, u"2012-01-01"_qs}, {u"变动原因"_qs, u"调整"_qs}, {u"变前岗位"_qs, u"01>>办公室"_qs},
             {u"变后岗位"_qs, u"02>>教务处"_qs}},
         u"部门"_qs, "部门编号 & 部门名称"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto editor = openEditor(c.kind);
        // The editor shows 职务 in a combo box and 部门 in a line edit, so the shown value is read by
        // the widget type of each kind.
        const QString shownBefore = c.kind == 4 ? control<QComboBox>(editor.get(), c.field)->currentText()
                                                : control<QLineEdit>(editor.get(), c.field)->text();
        withRecordWindow(*editor, [&](SubRecordDialog& window) {
            fill(window, c.kind, c.values);
            click(&window, u"添加按钮"_qs);
            // This failure box has no title and no icon, unlike the refusals and successes above.
            EXPECT_EQ(messages.last(), (Messages::Box{u"同步更新员工资料时失败，此次操作将被取消。"_qs, QString(),
                                                      Messages::Icon::None, Messages::Buttons::Ok}));
            EXPECT_TRUE(stored(c.kind).isEmpty());
            EXPECT_EQ(window.grid()->rowCount(), 1);   // nothing shown that was not stored
            // Index 1 of the values is 变动原因 in both cases, so the reason typed is checked to still
            // be in its input.
            EXPECT_EQ(inputText(window, c.kind, u"变动原因"_qs), c.values[1].second);   // kept for a retry
        });
        EXPECT_EQ(editor->pageGrid(c.kind)->rowCount(), 1);
        EXPECT_EQ(c.kind == 4 ? control<QComboBox>(editor.get(), c.field)->currentText()
                              : control<QLineEdit>(editor.get(), c.field)->text(),
                  shownBefore);
        // After the refused update no transaction is left open on the database.
        EXPECT_FALSE(db().inTransaction());
    }
    // The employee row still holds the starting post and department, concatenated without
    // separators: 科员, 01, 办公室.
    EXPECT_EQ(scalar(u"select 职务 & 部门编号 & 部门名称 from 员工列表 where 编号='E0001'"_qs), u"科员01办公室");
}

// Two job changes are stored directly and the post set to that of the later one; changing the
// older record must not touch the post, while changing the latest sets it in the database and in
// the editor's combo box.
TEST_F(SubRecords, OnlyTheLatestJobChangeSetsThePostAndTheEditorFollowsWithoutAsking)
{
    exec(u"insert into 职务变动(员工编号,变动时间,变动原因,变前职务,变后职务,变前工资,变后工资) "
         u"values('E0001','2010-01-01','入职','','科员',0,0)"_qs);
    exec(u"insert into 职务变动(员工编号,变动时间,变动原因,变前职务,变后职务,变前工资,变后工资) "
         u"values('E0001','2015-01-01','提拔','科员','科长',0,0)"_qs);
    exec(u"update 员工列表 set 职务='科长' where 编号='E0001'"_qs);
    const auto editor = openEditor(4);
    auto* post = control<QComboBox>(editor.get(), u"职务"_qs);
    withRecordWindow(*editor, [&](SubRecordDialog& window) {
        // Rows are ordered by ID, so row 1 is the 2010 record inserted first.
        window.chooseRow(1);   // the older one
        fill(window, 4, {{u"变后职务"_qs, u"主任"_qs}});
        click(&window, u"修改按钮"_qs);
        EXPECT_EQ(scalar(u"select 职务 from 员工列表 where 编号='E0001'"_qs), u"科长");
        EXPECT_EQ(post->currentText(), u"科长");

        window.chooseRow(2);   // the latest
        fill(window, 4, {{u"变后职务"_qs, u"处长"_qs}});
        click(&window, u"修改按钮"_qs);
        EXPECT_EQ(scalar(u"select 职务 from 员工列表 where 编号='E0001'"_qs), u"处长");
        EXPECT_EQ(post->currentText(), u"处长");
    });
    // The editor's post followed the change without leaving it marked as unsaved.
    EXPECT_FALSE(editor->hasUnsavedChanges());
}

TEST_F(SubRecords, RefusalsThatNeedTheirOwnCheck)
{
    // A department typed without its code; wages and dates that are not what they claim.
    const auto editor = openEditor(5);
    withRecordWindow(*editor, [&](SubRecordDialog& window) {
        const Values base = {{u"变动时间"_qs, u"2013-02-01"_qs}, {u"变动原因"_qs, u"调整"_qs}, {u"变前岗位"_qs, u"办公室"_qs}};
        // The base values and the destination are filled in two calls; the add reads all inputs at
        // once, so the split only sets up the next fill.
        fill(window, 5, base);
        fill(window, 5, {{u"变后岗位"_qs, u"教务处"_qs}});
        click(&window, u"添加按钮"_qs);
        // A department typed without its code>> prefix is refused before any date check.
        EXPECT_EQ(messages.last(), hint(u"部门格式不对,请从下拉框中选择正确的格式。"_qs));
        // 2013-02-30 does not exist, so the date check refuses it and names the column.
        fill(window, 5, {{u"变后岗位"_qs, u"02>>教务处"_qs}, {u"变动时间"_qs, u"2013-02-30"_qs}});
        click(&window, u"添加按钮"_qs);
        EXPECT_EQ(messages.last(), hint(u"变动时间不是有效的日期。"_qs));
        EXPECT_TRUE(stored(5).isEmpty());
    });

    // A change or delete of a record that is gone is a failure, not a success.
    exec(u"insert into 其他技能(员工编号,技能名称,获取日期) values('E0001','焊接','2001-01-01')"_qs);
    const auto skills = openEditor(10);
    withRecordWindow(*skills, [&](SubRecordDialog& window) {
        window.chooseRow(1);
        exec(u"delete from 其他技能"_qs);
        fill(window, 10, {{u"技能等级"_qs, u"高级"_qs}});
        click(&window, u"修改按钮"_qs);
        // A change that hits no row ends with 失败 and no icon, not with the success box.
        EXPECT_EQ(messages.last(), (Messages::Box{u"修改其他技能失败。"_qs, u"失败"_qs, Messages::Icon::None,
                                                  Messages::Buttons::Ok}));
        window.chooseRow(1);
        // The delete question is answered OK so the delete is actually tried; that failure carries
        // an error icon.
        messages.setNextAnswer(Messages::Answer::Ok);
        click(&window, u"删除按钮"_qs);
        EXPECT_EQ(messages.last(), (Messages::Box{u"删除选定的其他技能失败。"_qs, u"失败"_qs, Messages::Icon::Error,
                                                  Messages::Buttons::Ok}));
    });
}

// One record with a release date and one with the 1900-01-01 empty date; the check box decides
// whether the release inputs can be edited.
TEST_F(SubRecords, TheReleaseInputsFollowTheCheckBox)
{
    exec(u"insert into 奖惩记录(员工编号,奖惩类别,奖惩措施,奖惩时间,解除时间,解除原因) "
         u"values('E0001','惩处','警告','2011-01-01','2012-01-01','表现好')"_qs);
    exec(u"insert into 奖惩记录(员工编号,奖惩类别,奖惩措施,奖惩时间,解除时间,解除原因) "
         u"values('E0001','奖励','嘉奖','2013-01-01','1900-01-01','')"_qs);
    const auto editor = openEditor(3);
    withRecordWindow(*editor, [&](SubRecordDialog& window) {
        auto* released = control<QCheckBox>(&window, u"复选框"_qs);
        // Before any record is loaded the release inputs are disabled.
        EXPECT_FALSE(input(window, 3, u"解除时间"_qs)->isEnabled());
        window.chooseRow(1);
        EXPECT_TRUE(released->isChecked());
        EXPECT_TRUE(input(window, 3, u"解除原因"_qs)->isEnabled());
        EXPECT_EQ(inputText(window, 3, u"解除时间"_qs), u"2012年1月1日");
        window.chooseRow(2);
        EXPECT_FALSE(released->isChecked());
        EXPECT_FALSE(input(window, 3, u"解除时间"_qs)->isEnabled());
        // Column 5 is the release time, counting from ID in column 0 through category, measure,
        // time and reason; 1900-01-01 shows as empty.
        EXPECT_EQ(window.grid()->text(2, 5), u"");   // the empty date shows empty
        // 取消 clears the form and returns the window to add mode.
        click(&window, u"取消按钮"_qs);
        EXPECT_EQ(inputText(window, 3, u"奖惩措施"_qs), u"");
        EXPECT_TRUE(control<QPushButton>(&window, u"添加按钮"_qs)->isEnabled());
    });
}

}  // namespace
