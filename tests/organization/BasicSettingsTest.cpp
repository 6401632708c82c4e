// FillCategoryCombo and the "基本资料设置" window driven offscreen: its controls, adding, renaming
// (carried into employees, salary templates and documents) and deleting, each checked in the
// window and in the database.

#include "Builders.h"
#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/BasicSettings.h"
#include "organization/BasicSettingsDialog.h"
#include "organization/CategoryCombo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using drive::boxText;
using drive::click;
using drive::control;
using drive::typeInto;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// The information box the settings window shows for refused input.
Messages::Box notice(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

// The error box shown when a database step fails.
Messages::Box failure(const QString& text)
{
    return {text, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok};
}

// Tests the settings window on a prepared database. The helpers read 基本设置 directly and drive the
// window the way a user does.
class BasicSettings : public orgtest::DepartmentFixture {
protected:
    // (名称, ID) of a category, in ID order.
    QList<QPair<QString, qint64>> entries(const QString& category)
    {
        QList<QPair<QString, qint64>> result;
        // The category is pasted into the SQL text. Callers pass only fixed category names without
        // quotes.
        data::RecordSet rs = db().query(u"select 名称,ID from 基本设置 where 类别='" + category + u"' order by ID");
        rs.first();
        while (!rs.atEnd()) {
            // Fields are numbered from 1 here: field 1 is 名称 and field 2 is ID.
            result << qMakePair(rs.field(1).toText(), rs.field(2).toInt());
            rs.next();
        }
        rs.close();
        return result;
    }
    // The list keeps each entry's ID in Qt::UserRole, so the window can be compared with
    // entries().
    QList<QPair<QString, qint64>> shownEntries(QListWidget* list)
    {
        QList<QPair<QString, qint64>> result;
        for (int i = 0; i < list->count(); ++i)
            result << qMakePair(list->item(i)->text(), list->item(i)->data(Qt::UserRole).toLongLong());
        return result;
    }
    // Returns the count as text, as scalar gives it, which is why the tests compare against u"0",
    // u"1" and so on.
    QString count(const QString& table, const QString& where)
    {
        return scalar(u"select count(*) from " + table + u" where " + where);
    }
    // Status defaults to 在职. Tests pass 离职 to show that a departed employee still counts.
    void addEmployee(const QString& number, const QString& column, const QString& value,
                     const QString& status = u"在职"_qs)
    {
        testsupport::EmployeeBuilder().status(status).number(number).name(u"员工" + number).set(column, value).insert();
    }
    void chooseCategory(QWidget* window, const QString& category)
    {
        // Changing the index emits the same signals as a user's choice, so the window reloads its
        // list.
        QComboBox* combo = control<QComboBox>(window, u"组合框"_qs);
        const int index = combo->findText(category);
        ASSERT_GE(index, 0) << category.toStdString();
        combo->setCurrentIndex(index);
    }
    // Clicks the entry with this text in 列表框, as the user does.
    void selectEntry(QWidget* window, const QString& text)
    {
        QListWidget* list = control<QListWidget>(window, u"列表框"_qs);
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.first());
        const QRect rect = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
        ASSERT_TRUE(found.first()->isSelected());
    }
    bool enabled(QWidget* window, const QString& name)
    {
        QPushButton* button = control<QPushButton>(window, name);
        // A missing button counts as disabled instead of crashing the test.
        return button && button->isEnabled();
    }
    // 添加按钮, 修改按钮, 删除按钮.
    QList<bool> buttons(QWidget* window)
    {
        // The order is always add, modify, delete, matching the expected lists in the tests.
        return {enabled(window, u"添加按钮"_qs), enabled(window, u"修改按钮"_qs), enabled(window, u"删除按钮"_qs)};
    }

    ScriptedMessages messages;
};

TEST_F(BasicSettings, FillCategoryComboListsOneCategoryInIdOrderWithItsIds)
{
    exec(u"insert into 基本设置(类别,名称) values('测试类别','乙')"_qs);
    exec(u"insert into 基本设置(类别,名称) values('别的类别','丙')"_qs);
    // The doubled quote is SQL escaping, so the stored name is O'Brien.
    exec(u"insert into 基本设置(类别,名称) values('测试类别','O''Brien')"_qs);
    exec(u"insert into 基本设置(类别,名称) values('测试类别','甲')"_qs);

    QComboBox combo;
    // A stale item that the fill must remove.
    combo.addItem(u"旧项"_qs);
    organization::FillCategoryCombo(&combo, u"测试类别"_qs);
    QList<QPair<QString, qint64>> shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << qMakePair(combo.itemText(i), combo.itemData(i).toLongLong());
    const auto expected = entries(u"测试类别"_qs);
    EXPECT_EQ(shown, expected);
    QStringList names;
    for (const auto& e : expected)
        names << e.first;
    // ID order, not alphabetical order. The entry from the other category is absent.
    EXPECT_EQ(names, (QStringList{u"乙"_qs, u"O'Brien"_qs, u"甲"_qs}));

    // A category whose text needs quoting matches nothing rather than breaking the statement.
    organization::FillCategoryCombo(&combo, u"测试'类别"_qs);
    EXPECT_EQ(combo.count(), 0);
}

// The window opens on the first of its 15 categories with only 添加 enabled. Choosing another
// category reloads the list but leaves the buttons as they were.
TEST_F(BasicSettings, OpensOnTheFirstCategoryAndReloadsOnAnotherWithoutTouchingTheButtons)
{
    organization::BasicSettingsDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"基本资料设置");
    EXPECT_EQ(dialog.size(), QSize(418, 300));
    QComboBox* combo = control<QComboBox>(&dialog, u"组合框"_qs);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    QStringList categories;
    for (int i = 0; i < combo->count(); ++i)
        categories << combo->itemText(i);
    EXPECT_EQ(categories, (QStringList{u"职务"_qs, u"职称"_qs, u"学历"_qs, u"政治面貌"_qs, u"民族"_qs, u"员工类别"_qs,
                                       u"合同类别"_qs, u"教师资格"_qs, u"工资类别"_qs, u"证件资料"_qs, u"单位类别"_qs,
                                       u"岗位情况"_qs, u"任教学科"_qs, u"年级"_qs, u"学段"_qs}));
    EXPECT_EQ(dialog.category(), u"职务");
    QListWidget* list = control<QListWidget>(&dialog, u"列表框"_qs);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(entries(u"职务"_qs).isEmpty());
    EXPECT_EQ(shownEntries(list), entries(u"职务"_qs));
    // Nothing is selected yet, so only adding is possible.
    EXPECT_EQ(buttons(&dialog), (QList<bool>{true, false, false}));
    EXPECT_EQ(control<QGroupBox>(&dialog, u"信息"_qs)->title(), u"信  息");
    EXPECT_EQ(control<QLabel>(&dialog, u"说明标签"_qs)->text(),
              u"说明：选择要添加的信息类别，然后填写名称，再保存。\n\n选择左边列表框项目，可进入修改、删除状态。");
    const QStringList texts = {control<QPushButton>(&dialog, u"添加按钮"_qs)->text(),
                               control<QPushButton>(&dialog, u"修改按钮"_qs)->text(),
                               control<QPushButton>(&dialog, u"删除按钮"_qs)->text(),
                               control<QPushButton>(&dialog, u"返回按钮"_qs)->text()};
    EXPECT_EQ(texts, (QStringList{u"添加"_qs, u"修改"_qs, u"删除"_qs, u"返回"_qs}));

    const QString first = entries(u"职务"_qs).first().first;
    selectEntry(&dialog, first);
    EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), first);
    // Selecting an entry copies its name into the box and switches to modify/delete state.
    EXPECT_EQ(buttons(&dialog), (QList<bool>{false, true, true}));

    chooseCategory(&dialog, u"教师资格"_qs);
    EXPECT_EQ(shownEntries(list), entries(u"教师资格"_qs));
    // The buttons stay in modify/delete state even though the entry selected earlier is no longer
    // listed.
    EXPECT_EQ(buttons(&dialog), (QList<bool>{false, true, true}));

    click(&dialog, u"返回按钮"_qs);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Empty and blank-only names are refused, as is a name already in the category once surrounding
// blanks are trimmed. None of these changes the table.
TEST_F(BasicSettings, AddRejectsEmptyAndDuplicateNamesOfTheSameCategory)
{
    exec(u"insert into 基本设置(类别,名称) values('职称','高级讲师')"_qs);
    struct Case {
        QString category;
        QString typed;
        QString message;
    };
    const QList<Case> cases = {
        {u"职务"_qs, u""_qs, u"【职务】的名称不能为空。"_qs},
        {u"职务"_qs, u"   "_qs, u"【职务】的名称不能为空。"_qs},
        {u"职称"_qs, u" 高级讲师  "_qs, u"【职称】的 高级讲师 信息重复。"_qs},
    };
    organization::BasicSettingsDialog dialog;
    dialog.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        chooseCategory(&dialog, c.category);
        const auto before = entries(c.category);
        typeInto(&dialog, u"名称编辑框"_qs, c.typed);
        click(&dialog, u"添加按钮"_qs);
        EXPECT_EQ(messages.last(), notice(c.message));
        EXPECT_EQ(entries(c.category), before);
    }
}

// The same trimmed name is added to three categories without clashing. Only 工资类别 also creates a
// 工资模板 row.
TEST_F(BasicSettings, AddStoresTheTrimmedNameAndASalaryCategoryGetsItsTemplate)
{
    exec(u"insert into 基本设置(类别,名称) values('职称','高级讲师')"_qs);
    organization::BasicSettingsDialog dialog;
    QSignalSpy changed(&dialog, &organization::BasicSettingsDialog::categoryChanged);
    dialog.show();
    QListWidget* list = control<QListWidget>(&dialog, u"列表框"_qs);
    for (const QString& category : {u"职务"_qs, u"工资类别"_qs, u"证件资料"_qs}) {
        SCOPED_TRACE(category.toStdString());
        chooseCategory(&dialog, category);
        // Counted per category, so the expected increase is checked step by step.
        const int templatesBefore = count(u"工资模板"_qs, u"名称='高级讲师'"_qs).toInt();
        // The same name in another category is no duplicate.
        typeInto(&dialog, u"名称编辑框"_qs, u" 高级讲师 "_qs);
        click(&dialog, u"添加按钮"_qs);
        const auto stored = entries(category);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.last().first, u"高级讲师");
        EXPECT_EQ(shownEntries(list), stored);
        // After an add the box is emptied and keeps the focus, ready for the next name.
        EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"");
        EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(&dialog, u"名称编辑框"_qs));
        EXPECT_EQ(buttons(&dialog), (QList<bool>{true, false, false}));
        // categoryChanged carries the name of the category that changed.
        EXPECT_EQ(changed.takeLast().at(0).toString(), category);
        EXPECT_EQ(count(u"工资模板"_qs, u"名称='高级讲师'"_qs).toInt(),
                  templatesBefore + (category == u"工资类别" ? 1 : 0));
    }
    EXPECT_TRUE(messages.shown().isEmpty());
    // Adding shows no message and writes no log entry.
    EXPECT_TRUE(logContents().isEmpty());
}

// The add fails first on the entry insert, then on the template insert. Either way, neither row
// remains and the transaction is closed.
TEST_F(BasicSettings, AFailedAddLeavesNoEntryAndNoTemplate)
{
    struct Case {
        const char* table;
        QString message;
    };
    const QList<Case> cases = {
        {"基本设置", u"【工资类别】添加失败。"_qs},
        {"工资模板", u"【工资类别】工资模板生成失败。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Clears the previous case's refusal, so only this case's table fails.
        stopRefusing();
        refuse("INSERT", c.table, "1");
        organization::BasicSettingsDialog dialog;
        dialog.show();
        chooseCategory(&dialog, u"工资类别"_qs);
        const auto before = entries(u"工资类别"_qs);
        typeInto(&dialog, u"名称编辑框"_qs, u"试岗工"_qs);
        click(&dialog, u"添加按钮"_qs);
        EXPECT_EQ(messages.last(), failure(c.message));
        EXPECT_EQ(entries(u"工资类别"_qs), before);
        EXPECT_EQ(shownEntries(control<QListWidget>(&dialog, u"列表框"_qs)), before);
        EXPECT_EQ(count(u"工资模板"_qs, u"名称='试岗工'"_qs), u"0");
        EXPECT_FALSE(db().inTransaction());
    }
}

// Renaming an entry updates every holder of the old name: the employee column for its category,
// templates for 工资类别, and documents for 证件资料. Holders of other names are left alone.
TEST_F(BasicSettings, RenameCarriesTheNameIntoEverythingThatHoldsIt)
{
    struct Case {
        QString category;
        QString column;   // of 员工列表; empty: employees do not hold it
    };
    const QList<Case> cases = {
        {u"职务"_qs, u"职务"_qs},
        {u"教师资格"_qs, u"执业资格"_qs},
        {u"工资类别"_qs, u"工资类别"_qs},
        {u"证件资料"_qs, {}},
    };
    // Gives each case new employee numbers, since employees are not deleted between cases.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        exec(u"insert into 基本设置(类别,名称) values('" + c.category + u"','旧名'),('" + c.category + u"','别名')");
        exec(u"insert into 工资模板(名称) values('旧名')"_qs);
        exec(u"insert into 证件资料(员工编号,证件名称) values('X1','旧名')"_qs);
        const QString holder = QString::number(++number);
        const QString other = QString::number(++number);
        // The holder has left (离职) and is still renamed. For 证件资料 the 职务 column acts as a control
        // that must keep 旧名.
        addEmployee(holder, c.column.isEmpty() ? u"职务"_qs : c.column, u"旧名"_qs, u"离职"_qs);
        // Holds the other entry's name, which must be untouched.
        addEmployee(other, c.column.isEmpty() ? u"职务"_qs : c.column, u"别名"_qs);

        organization::BasicSettingsDialog dialog;
        QSignalSpy changed(&dialog, &organization::BasicSettingsDialog::categoryChanged);
        dialog.show();
        chooseCategory(&dialog, c.category);
        selectEntry(&dialog, u"旧名"_qs);
        typeInto(&dialog, u"名称编辑框"_qs, u" 新名 "_qs);
        click(&dialog, u"修改按钮"_qs);

        EXPECT_TRUE(messages.shown().isEmpty());
        const auto stored = entries(c.category);
        // 旧名 was inserted just before 别名, so in ID order it is second to last.
        EXPECT_EQ(stored.at(stored.size() - 2).first, u"新名");
        EXPECT_EQ(shownEntries(control<QListWidget>(&dialog, u"列表框"_qs)), stored);
        EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"");
        EXPECT_EQ(buttons(&dialog), (QList<bool>{true, false, false}));
        ASSERT_EQ(changed.size(), 1);
        const QString column = c.column.isEmpty() ? u"职务"_qs : c.column;
        EXPECT_EQ(scalar(u"select " + column + u" from 员工列表 where 编号='" + holder + u"'"),
                  c.column.isEmpty() ? u"旧名" : u"新名");
        EXPECT_EQ(scalar(u"select " + column + u" from 员工列表 where 编号='" + other + u"'"), u"别名");
        EXPECT_EQ(count(u"工资模板"_qs, u"名称='新名'"_qs), c.category == u"工资类别" ? u"1" : u"0");
        EXPECT_EQ(count(u"证件资料"_qs, u"证件名称='新名'"_qs), c.category == u"证件资料" ? u"1" : u"0");

        // Undo the carried names for the next case.
        exec(u"delete from 基本设置 where 名称 in ('新名','别名')"_qs);
        exec(u"delete from 工资模板 where 名称 in ('旧名','新名')"_qs);
        exec(u"delete from 证件资料"_qs);
    }
}

// Rename refuses blank names and a name already used in the same category. A name used in another
// category is accepted, as is re-saving the entry's current name.
TEST_F(BasicSettings, RenameChecksTheNameAndAcceptsItsOwn)
{
    exec(u"insert into 基本设置(类别,名称) values('职务','旧名'),('职务','别名'),('职称','他名')"_qs);
    addEmployee(u"1"_qs, u"职务"_qs, u"旧名"_qs);
    organization::BasicSettingsDialog dialog;
    dialog.show();
    struct Case {
        QString typed;
        QString message;   // empty: accepted
    };
    const QList<Case> cases = {
        {u"  "_qs, u"【职务】的名称不能为空。"_qs},
        {u" 别名"_qs, u"【职务】的 别名 信息重复。"_qs},
        {u"他名"_qs, {}},
        {u"他名"_qs, {}},   // its own name again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        // Employee 1 holds the entry, so its value tracks the entry's current name from case to
        // case.
        const QString current = scalar(u"select 职务 from 员工列表 where 编号='1'"_qs);
        selectEntry(&dialog, current);
        typeInto(&dialog, u"名称编辑框"_qs, c.typed);
        click(&dialog, u"修改按钮"_qs);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown().isEmpty());
            EXPECT_EQ(scalar(u"select 职务 from 员工列表 where 编号='1'"_qs), c.typed.trimmed());
        } else {
            EXPECT_EQ(messages.last(), notice(c.message));
            EXPECT_EQ(scalar(u"select 职务 from 员工列表 where 编号='1'"_qs), current);
            // The entry still exists once under its unchanged name.
            EXPECT_EQ(count(u"基本设置"_qs, u"类别='职务' and 名称='" + current + u"'"), u"1");
        }
    }
}

// Each case makes one UPDATE fail at a different step. All four tables keep 旧名, and the window
// still lists it.
TEST_F(BasicSettings, AFailedRenameLeavesEveryNameAsItWas)
{
    struct Case {
        QString category;
        const char* table;
        QString message;
    };
    const QList<Case> cases = {
        {u"工资类别"_qs, "基本设置", u"修改基本设置表失败。"_qs},
        {u"工资类别"_qs, "员工列表", u"同步更新员工列表失败。"_qs},
        {u"工资类别"_qs, "工资模板", u"同步更新工资模板失败。"_qs},
        {u"证件资料"_qs, "证件资料", u"同步更新证件资料失败。"_qs},
    };
    exec(u"insert into 基本设置(类别,名称) values('工资类别','旧名'),('证件资料','旧名')"_qs);
    exec(u"insert into 工资模板(名称) values('旧名')"_qs);
    exec(u"insert into 证件资料(员工编号,证件名称) values('1','旧名')"_qs);
    addEmployee(u"1"_qs, u"工资类别"_qs, u"旧名"_qs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        stopRefusing();
        refuse("UPDATE", c.table, "1");
        organization::BasicSettingsDialog dialog;
        dialog.show();
        chooseCategory(&dialog, c.category);
        selectEntry(&dialog, u"旧名"_qs);
        typeInto(&dialog, u"名称编辑框"_qs, u"新名"_qs);
        click(&dialog, u"修改按钮"_qs);
        EXPECT_EQ(messages.last(), failure(c.message));
        EXPECT_FALSE(db().inTransaction());
        // Two rows, one 旧名 in each of the two categories.
        EXPECT_EQ(count(u"基本设置"_qs, u"名称='旧名'"_qs), u"2");
        EXPECT_EQ(scalar(u"select 工资类别 from 员工列表 where 编号='1'"_qs), u"旧名");
        EXPECT_EQ(count(u"工资模板"_qs, u"名称='旧名'"_qs), u"1");
        EXPECT_EQ(count(u"证件资料"_qs, u"证件名称='旧名'"_qs), u"1");
        EXPECT_FALSE(control<QListWidget>(&dialog, u"列表框"_qs)->findItems(u"旧名"_qs, Qt::MatchExactly).isEmpty());
    }
}

// An entry held by any employee, including one who has left, cannot be deleted. The refusal is not
// logged.
TEST_F(BasicSettings, AnEntryHeldByAnyEmployeeCannotBeDeleted)
{
    exec(u"insert into 基本设置(类别,名称) values('教师资格','高级教师'),('职务','离任职务')"_qs);
    addEmployee(u"1"_qs, u"执业资格"_qs, u"高级教师"_qs);
    addEmployee(u"2"_qs, u"职务"_qs, u"离任职务"_qs, u"离职"_qs);
    const QList<QPair<QString, QString>> cases = {{u"教师资格"_qs, u"高级教师"_qs}, {u"职务"_qs, u"离任职务"_qs}};
    organization::BasicSettingsDialog dialog;
    dialog.show();
    for (const auto& [category, entry] : cases) {
        SCOPED_TRACE(entry.toStdString());
        chooseCategory(&dialog, category);
        selectEntry(&dialog, entry);
        click(&dialog, u"删除按钮"_qs);
        EXPECT_EQ(messages.last(), notice(entry + category + u"已被使用,不能被删除"));
        EXPECT_EQ(count(u"基本设置"_qs, u"类别='" + category + u"' and 名称='" + entry + u"'"), u"1");
    }
    EXPECT_TRUE(logContents().isEmpty());
}

// The first click asks for confirmation. Without an OK answer nothing is deleted and no signal is
// emitted. A payroll row with the same name does not block the deletion.
TEST_F(BasicSettings, DeleteAsksFirstThenRemovesTheEntryAndLogsIt)
{
    exec(u"insert into 基本设置(类别,名称) values('职务','临时岗')"_qs);
    // A past month's payroll row does not hold the entry.
    exec(u"insert into 员工工资(工资类别) values('临时岗')"_qs);
    organization::BasicSettingsDialog dialog;
    QSignalSpy changed(&dialog, &organization::BasicSettingsDialog::categoryChanged);
    dialog.show();
    selectEntry(&dialog, u"临时岗"_qs);
    click(&dialog, u"删除按钮"_qs);
    EXPECT_EQ(messages.last(), (Messages::Box{u"确认真的删除【临时岗】职务吗？"_qs, u"温馨提示"_qs,
                                              Messages::Icon::Information, Messages::Buttons::OkCancel}));
    EXPECT_EQ(count(u"基本设置"_qs, u"名称='临时岗'"_qs), u"1");
    EXPECT_TRUE(changed.isEmpty());

    // The second click is answered OK, so this time the entry is removed and logged.
    messages.setNextAnswer(Messages::Answer::Ok);
    click(&dialog, u"删除按钮"_qs);
    EXPECT_EQ(count(u"基本设置"_qs, u"名称='临时岗'"_qs), u"0");
    EXPECT_EQ(shownEntries(control<QListWidget>(&dialog, u"列表框"_qs)), entries(u"职务"_qs));
    EXPECT_EQ(logContents(), QStringList{u"管理员删除职务临时岗成功！"_qs});
    EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"");
    EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(&dialog, u"名称编辑框"_qs));
    EXPECT_EQ(buttons(&dialog), (QList<bool>{true, false, false}));
    EXPECT_EQ(changed.size(), 1);
    // Two boxes: the two confirmation questions, and no others.
    EXPECT_EQ(messages.shown().size(), 2);
}

// Deleting a salary category also deletes its template, so adding it back does not leave two
// templates.
TEST_F(BasicSettings, ASalaryCategoryTakesItsTemplateWithItSoAddingItAgainMakesOnlyOne)
{
    exec(u"insert into 基本设置(类别,名称) values('工资类别','试岗工')"_qs);
    exec(u"insert into 工资模板(名称) values('试岗工')"_qs);
    organization::BasicSettingsDialog dialog;
    dialog.show();
    chooseCategory(&dialog, u"工资类别"_qs);
    selectEntry(&dialog, u"试岗工"_qs);
    messages.setNextAnswer(Messages::Answer::Ok);
    click(&dialog, u"删除按钮"_qs);
    EXPECT_EQ(count(u"基本设置"_qs, u"名称='试岗工'"_qs), u"0");
    EXPECT_EQ(count(u"工资模板"_qs, u"名称='试岗工'"_qs), u"0");

    typeInto(&dialog, u"名称编辑框"_qs, u"试岗工"_qs);
    click(&dialog, u"添加按钮"_qs);
    EXPECT_EQ(count(u"基本设置"_qs, u"名称='试岗工'"_qs), u"1");
    EXPECT_EQ(count(u"工资模板"_qs, u"名称='试岗工'"_qs), u"1");
}

// Whichever delete fails, the entry and its template both stay, the transaction is closed and
// nothing is logged.
TEST_F(BasicSettings, AFailedDeleteKeepsTheEntryAndItsTemplate)
{
    exec(u"insert into 基本设置(类别,名称) values('工资类别','试岗工')"_qs);
    exec(u"insert into 工资模板(名称) values('试岗工')"_qs);
    for (const char* table : {"基本设置", "工资模板"}) {
        SCOPED_TRACE(table);
        stopRefusing();
        refuse("DELETE", table, "1");
        organization::BasicSettingsDialog dialog;
        dialog.show();
        chooseCategory(&dialog, u"工资类别"_qs);
        selectEntry(&dialog, u"试岗工"_qs);
        messages.setNextAnswer(Messages::Answer::Ok);
        click(&dialog, u"删除按钮"_qs);
        EXPECT_EQ(messages.last(), failure(u"删除失败。"_qs));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(u"基本设置"_qs, u"名称='试岗工'"_qs), u"1");
        EXPECT_EQ(count(u"工资模板"_qs, u"名称='试岗工'"_qs), u"1");
        EXPECT_EQ(control<QListWidget>(&dialog, u"列表框"_qs)->findItems(u"试岗工"_qs, Qt::MatchExactly).size(), 1);
    }
    EXPECT_TRUE(logContents().isEmpty());
}

}  // namespace
