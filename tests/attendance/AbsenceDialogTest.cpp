// "缺勤管理" and "缺勤登记" driven offscreen on a small organisation with two absence categories:
// the month and the tree, registering for the employee the number box names at save time, the end
// date following the boxes, the refusals, changes and deletions by ID, the printout and the export.

#include "AttendanceFixture.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceDialog.h"
#include "attendance/AbsenceRegistrationDialog.h"
#include "attendance/AbsenceRegistrations.h"
#include "data/SqlText.h"
#include "ui/SearchPicker.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// Runs the absence window and its registration dialog offscreen on the fixture's organisation,
// with message boxes, file choices and modal runs answered and recorded by the three Scripted
// members. important builds the warning box that every refusal is expected to show. SetUp adds the
// two categories, mayAndJune writes registrations directly, and open shows the window and loads a
// month. listed, rowOf and stored read back the grid and the 缺勤登记 table as text. A dialog that the
// window opens modally is driven inside the callback given to modal.onDialog, which returns its
// result.
Messages::Box important(const QString& text)
{
    return {text, u"重要提示"_s, Messages::Icon::Warning, Messages::Buttons::Ok};
}

class AbsenceWindow : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        // KQ_001 事假 counts in days and deducts pay, while KQ_002 迟到 counts in hours and does not;
        // ASSERT stops the test if either is missing.
        ASSERT_EQ(addCategory({u"KQ_001"_s, u"事假"_s, AbsenceUnit::Day, true}).step, CategoryAddition::Step::Added);
        ASSERT_EQ(addCategory({u"KQ_002"_s, u"迟到"_s, AbsenceUnit::Hour, false}).step, CategoryAddition::Step::Added);
    }
    void TearDown() override
    {
        // The window goes first, while everything the fixture set up is still in place.
        window.reset();
        AttendanceFixture::TearDown();
    }

    qint64 add(qint64 employee, const QString& code, double amount, const QDate& start, const QString& note = {})
    {
        const RegistrationWrite written = addRegistration(employee, {code, amount, start, note});
        EXPECT_EQ(written.step, RegistrationWrite::Step::Written);
        return written.id;
    }
    // Three registrations in May, one in June.
    void mayAndJune()
    {
        // Employees 1 to 3 are 张三, 李四 and O'Neil. lateLi keeps 李四's ID for the ID-column check and
        // for direct SQL later.
        lateLi = add(2, u"KQ_002"_s, 2, QDate(2024, 5, 7), u"堵车"_s);
        add(1, u"KQ_001"_s, 1.5, QDate(2024, 5, 6));
        add(3, u"KQ_001"_s, 1, QDate(2024, 5, 8), u"O'Brien"_s);
        add(1, u"KQ_001"_s, 3, QDate(2024, 6, 3));
    }
    // Without a month the window stays on the one it opens with; with a month, setMonth sets the
    // date box and the show button loads that month.
    void open(const QDate& month = {})
    {
        window = std::make_unique<AbsenceDialog>();
        window->show();
        drive::settle();
        if (month.isValid()) {
            window->setMonth(month);
            click(u"显示该月记录按钮"_s);
        }
    }
    ui::Grid& grid() { return window->grid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    // The list as "姓名 缺勤类别 缺勤时间 登记时间 终止时间 备注".
    QStringList listed()
    {
        QStringList out;
        // Row 0 holds the headers, so data rows start at 1.
        for (int row = 1; row < grid().rowCount(); ++row) {
            QStringList cells;
            // Starting at NameColumn leaves out the columns before it.
            for (int col = AbsenceDialog::NameColumn; col < AbsenceDialog::ColumnCount; ++col)
                cells << grid().text(row, col);
            out << cells.join(u' ');
        }
        return out;
    }
    int rowOf(const QString& name)
    {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().text(row, AbsenceDialog::NameColumn) == name)
                return row;
        // A missing name is recorded as a non-fatal failure, and -1 is returned.
        ADD_FAILURE() << "no row of " << name.toStdString();
        return -1;
    }
    QStringList stored()
    {
        // Dates come back as text such as 2024年5月13日, and a note that was never given comes back
        // as empty text.
        return rows(u"select 员工ID,缺勤类别,缺勤时间,登记时间,终止时间,备注 from 缺勤登记 order by ID"_s);
    }

    // The controls of "缺勤登记".
    static ui::SearchPicker* picker(QDialog* d) { return drive::control<ui::SearchPicker>(d, u"查询框"_s); }
    static QLineEdit* box(QDialog* d, const QString& name) { return drive::control<QLineEdit>(d, name); }
    static QDateEdit* dateBox(QDialog* d, const QString& name) { return drive::control<QDateEdit>(d, name); }
    static QString unitLabel(QDialog* d) { return drive::control<QLabel>(d, u"单位标签"_s)->text(); }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    std::unique_ptr<AbsenceDialog> window;
    qint64 lateLi = 0;
};

TEST_F(AbsenceWindow, ListsTheMonthAndTheDepartmentsOfTheTree)
{
    mayAndJune();
    // This registration is dated today, so it falls in the month the window opens on.
    add(3, u"KQ_002"_s, 1, QDate::currentDate(), u"今天"_s);
    open();
    // On opening: this month.
    EXPECT_EQ(listed(), QStringList{u"O'Neil 迟到 1小时 "_s + data::standardDateText(QDate::currentDate()) + u' '
                                    + data::standardDateText(QDate::currentDate()) + u" 今天"_s});
    EXPECT_EQ(grid().columnCount(), 9);
    EXPECT_EQ(grid().text(0, AbsenceDialog::AmountColumn), u"缺勤时间");
    // A width of 0 keeps the first two columns out of sight.
    const QList<int> widths{0, 0, 80, 80, 80, 80, 110, 110, 300};
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(grid().columnWidth(col), widths[col]) << col;

    window->setMonth(QDate(2024, 5, 20));
    click(u"显示该月记录按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    // 张三's 1.5 days from 6 May end on the 7th, while 李四's 2 hours start and end on the same day;
    // the June registration is left out.
    EXPECT_EQ(listed(), (QStringList{u"李四 迟到 2小时 2024年5月7日 2024年5月7日 堵车"_s,
                                     u"张三 事假 1.5天 2024年5月6日 2024年5月7日 "_s,
                                     u"O'Neil 事假 1天 2024年5月8日 2024年5月8日 O'Brien"_s}));
    // Row 1 is 李四's, and its ID cell holds the ID that addRegistration returned.
    EXPECT_EQ(grid().text(1, AbsenceDialog::IdColumn), QString::number(lateLi));
    EXPECT_EQ(window->statusText(), u"当前列表共3条缺勤记录");

    QTreeWidget* tree = drive::control<QTreeWidget>(window.get(), u"部门树"_s);
    ASSERT_NE(tree, nullptr);
    const auto node = [&](const QString& name) {
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    };
    // 办公室 holds 文书科.
    drive::clickItem(tree, node(u"办公室"_s));
    EXPECT_EQ(listed(), (QStringList{u"李四 迟到 2小时 2024年5月7日 2024年5月7日 堵车"_s,
                                     u"张三 事假 1.5天 2024年5月6日 2024年5月7日 "_s}));
    drive::clickItem(tree, node(u"教务处"_s));
    EXPECT_EQ(listed(), QStringList{u"O'Neil 事假 1天 2024年5月8日 2024年5月8日 O'Brien"_s});
    drive::clickItem(tree, tree->topLevelItem(0));
    EXPECT_EQ(listed().size(), 3);
    // The tree keeps to the date box's month.
    window->setMonth(QDate(2024, 6, 1));
    // After setMonth, the tree click lists June for 办公室: 张三's 3 days from 3 June end on the 5th.
    drive::clickItem(tree, node(u"办公室"_s));
    EXPECT_EQ(listed(), QStringList{u"张三 事假 3天 2024年6月3日 2024年6月5日 "_s});
}

// A number typed after a pick decides whose registration it is, also when saved by the keyboard.
TEST_F(AbsenceWindow, SavesForTheNumberInTheBoxAtSaveTime)
{
    open(QDate(2024, 5, 1));
    // The callback runs when the window opens the dialog modally. Everything inside it happens
    // while the dialog is open, and the value it returns is the dialog's result.
    modal.onDialog([&](QDialog* d) -> int {
        EXPECT_EQ(d->windowTitle(), u"缺勤登记");
        drive::choose(d, u"缺勤类别组合框"_s, u"事假"_s);
        dateBox(d, u"起始时间框"_s)->setDate(QDate(2024, 5, 13));

        // Picked 张三, then typed 李四's number and saved with Alt+A while still in the box.
        drive::typeText(picker(d), u"ZS"_s);
        if (!picker(d)->dropList()) {
            ADD_FAILURE() << "no drop list";
            return int(QDialog::Rejected);
        }
        QTest::keyClick(picker(d), Qt::Key_Down);
        QTest::keyClick(picker(d)->dropList(), Qt::Key_Return);
        EXPECT_EQ(box(d, u"员工编号框"_s)->text(), u"E01");
        EXPECT_EQ(box(d, u"员工姓名框"_s)->text(), u"张三");
        drive::typeInto(d, u"缺勤时间框"_s, u"1.5"_s);
        // The number typed over the pick is what gets saved: the stored row below has employee 2,
        // not 1.
        drive::typeInto(d, u"员工编号框"_s, u"E02"_s);
        // A key shortcut reaches the window that has the user's attention.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(box(d, u"员工编号框"_s), Qt::Key_A, Qt::AltModifier);
        // The shortcut presses the button as a click shown on screen, which ends a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stored().isEmpty(); }, 2000));
        EXPECT_TRUE(messages.shown().isEmpty());
        // 1.5 days from 13 May end on the 14th, and the trailing '|' is the empty note.
        EXPECT_EQ(stored(), QStringList{u"2|KQ_001|1.5|2024年5月13日|2024年5月14日|"_s});
        // Cleared for the next registration; the window stays.
        EXPECT_TRUE(d->isVisible());
        // Only the four text boxes are cleared: the next save reuses 事假 and 13 May without
        // choosing them again.
        for (const QString& name : {u"员工编号框"_s, u"员工姓名框"_s, u"缺勤时间框"_s, u"备注框"_s})
            EXPECT_TRUE(box(d, name)->text().isEmpty()) << name.toStdString();

        // Enter in the note box saves too; the number typed is checked when it is left.
        drive::typeInto(d, u"员工编号框"_s, u"E03"_s);
        drive::typeInto(d, u"缺勤时间框"_s, u"1"_s);
        // Leaving the number box for the amount box looked up E03 and filled in the name.
        EXPECT_EQ(box(d, u"员工姓名框"_s)->text(), u"O'Neil");
        drive::typeInto(d, u"备注框"_s, u"O'Brien"_s);
        QTest::keyClick(box(d, u"备注框"_s), Qt::Key_Return);
        drive::settle();
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(stored().value(1), u"3|KQ_001|1|2024年5月13日|2024年5月13日|O'Brien"_s);

        // A departed employee is taken when picked, never by his number typed.
        drive::typeText(picker(d), u"ZL"_s);
        // Return in the picker itself, without the drop list, also takes the match and fills in
        // E04.
        QTest::keyClick(picker(d), Qt::Key_Return);
        EXPECT_EQ(box(d, u"员工编号框"_s)->text(), u"E04");
        drive::typeInto(d, u"缺勤时间框"_s, u"2"_s);
        QTest::keyClick(box(d, u"缺勤时间框"_s), Qt::Key_Return);
        EXPECT_TRUE(messages.shown().isEmpty());
        // This is stored as employee 4 for 2 days, ending on 14 May.
        EXPECT_EQ(stored().value(2), u"4|KQ_001|2|2024年5月13日|2024年5月14日|"_s);

        drive::typeInto(d, u"员工编号框"_s, u"E04"_s);
        drive::typeInto(d, u"缺勤时间框"_s, u"2"_s);
        // Moving on to the amount box with E04 typed brings the refusal at once, empties the box
        // and puts the focus back in it.
        EXPECT_EQ(messages.last(), important(u"该员工编号不存在。"_s));
        EXPECT_TRUE(box(d, u"员工编号框"_s)->text().isEmpty());
        EXPECT_TRUE(box(d, u"员工编号框"_s)->hasFocus());
        // A number of nobody typed and saved at once is refused at the save.
        messages.clear();
        drive::typeInto(d, u"员工编号框"_s, u"E99"_s);
        QTest::keyClick(box(d, u"员工编号框"_s), Qt::Key_Return);
        // Exactly one box is shown, and nothing beyond the three earlier rows is written.
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{important(u"该员工编号不存在。"_s)});
        EXPECT_EQ(stored().size(), 3);
        // Rejected closes the dialog, and the three saves already made stay.
        return int(QDialog::Rejected);
    });
    click(u"缺勤登记按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{u"缺勤登记"_s});
    // Each saved registration was appended to the list as it was saved.
    EXPECT_EQ(listed(), (QStringList{u"李四 事假 1.5天 2024年5月13日 2024年5月14日 "_s,
                                     u"O'Neil 事假 1天 2024年5月13日 2024年5月13日 O'Brien"_s,
                                     u"赵离 事假 2天 2024年5月13日 2024年5月14日 "_s}));
}

TEST_F(AbsenceWindow, TheEndDateFollowsTheStartTheAmountAndTheCategory)
{
    // The dialog is built and shown directly, outside any window, so no modal run is involved.
    AbsenceRegistrationDialog d;
    d.show();
    QDateEdit* start = dateBox(&d, u"起始时间框"_s);
    start->setDate(QDate(2024, 5, 6));   // a Monday
    EXPECT_EQ(unitLabel(&d), u"(天)");
    drive::typeInto(&d, u"缺勤时间框"_s, u"3"_s);
    EXPECT_EQ(d.endDate(), QDate(2024, 5, 6)) << "no category, nothing to count";
    drive::choose(&d, u"缺勤类别组合框"_s, u"事假"_s);
    // In days, the end is the start plus the whole days the amount covers, minus one: 3 days from
    // the 6th give the 8th, and 1.5 days give the 7th.
    EXPECT_EQ(d.endDate(), QDate(2024, 5, 8));
    drive::typeInto(&d, u"缺勤时间框"_s, u"1.5"_s);
    EXPECT_EQ(d.endDate(), QDate(2024, 5, 7));
    start->setDate(QDate(2024, 5, 31));
    // 1.5 days from 31 May run into June and end on the 1st.
    EXPECT_EQ(d.endDate(), QDate(2024, 6, 1));
    drive::choose(&d, u"缺勤类别组合框"_s, u"迟到"_s);
    EXPECT_EQ(unitLabel(&d), u"(小时)");
    // An amount in hours stays within the start day.
    EXPECT_EQ(d.endDate(), QDate(2024, 5, 31));
    drive::choose(&d, u"缺勤类别组合框"_s, u"事假"_s);
    // Back in days, the end is worked out again from the amount still in the box.
    EXPECT_EQ(d.endDate(), QDate(2024, 6, 1));
    drive::typeInto(&d, u"缺勤时间框"_s, u"0"_s);
    // An amount of 0 gives the start date.
    EXPECT_EQ(d.endDate(), QDate(2024, 5, 31));
}

TEST_F(AbsenceWindow, RefusesInOrderAndSavesNothing)
{
    AbsenceRegistrationDialog d;
    d.show();
    // The cases show the order of the checks: category, then amount, then number. Each refusal
    // hides any later problem in the same case.
    const struct {
        const char16_t* category;   // empty: none chosen
        const char16_t* amount;
        const char16_t* number;
        const char16_t* refusal;
    } cases[] = {
        {u"", u"", u"", u"缺勤类别不能为空。"},
        {u"", u"abc", u"E01", u"缺勤类别不能为空。"},
        {u"事假", u"", u"", u"缺勤时间不能为空和0。"},
        {u"事假", u"0", u"E01", u"缺勤时间不能为空和0。"},
        {u"事假", u"0.0", u"E01", u"缺勤时间不能为空和0。"},
        {u"事假", u"00", u"E01", u"缺勤时间不能为空和0。"},
        {u"事假", u"-1", u"E01", u"缺勤时间不能为空和0。"},
        {u"事假", u"1", u"", u"员工编号不能为空。"},
        {u"事假", u"1", u"E04", u"该员工编号不存在。"},
    };
    QComboBox* category = drive::control<QComboBox>(&d, u"缺勤类别组合框"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.refusal).toStdString() + " " + QString::fromUtf16(c.amount).toStdString());
        // For the empty case findText returns -1, which clears the choice.
        category->setCurrentIndex(category->findText(QString::fromUtf16(c.category)));
        // Set, not typed: the box's own filter would keep a sign out.
        box(&d, u"缺勤时间框"_s)->setText(QString::fromUtf16(c.amount));
        box(&d, u"员工编号框"_s)->setText(QString::fromUtf16(c.number));
        messages.clear();
        // save reports a refusal by returning false and showing exactly one box.
        EXPECT_FALSE(d.save());
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{important(QString::fromUtf16(c.refusal))});
    }
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(AbsenceWindow, ChangesTheStoredRegistrationOfTheChosenRow)
{
    mayAndJune();
    open(QDate(2024, 5, 1));
    // Nothing chosen: told, and no window opens.
    click(u"缺勤修改按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"请选择要进行修改的缺勤记录。"_s, u"提示"_s, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));
    EXPECT_TRUE(modal.opened().isEmpty());

    // What the window loads is the stored registration, not the cells.
    exec(u"update 缺勤登记 set 备注='库中' where ID="_s + QString::number(lateLi));
    const int row = rowOf(u"李四"_s);
    messages.clear();
    modal.onDialog([&](QDialog* d) {
        // In change mode the button reads 修改(&U), and the employee can be neither retyped nor
        // picked.
        EXPECT_EQ(drive::control<QPushButton>(d, u"保存按钮"_s)->text(), u"修改(&U)");
        EXPECT_TRUE(box(d, u"员工编号框"_s)->isReadOnly());
        EXPECT_FALSE(picker(d)->isEnabled());
        EXPECT_EQ(box(d, u"员工编号框"_s)->text(), u"E02");
        EXPECT_EQ(box(d, u"员工姓名框"_s)->text(), u"李四");
        EXPECT_EQ(drive::control<QComboBox>(d, u"缺勤类别组合框"_s)->currentText(), u"迟到");
        EXPECT_EQ(unitLabel(d), u"(小时)");
        EXPECT_EQ(box(d, u"缺勤时间框"_s)->text(), u"2");
        EXPECT_EQ(dateBox(d, u"起始时间框"_s)->date(), QDate(2024, 5, 7));
        EXPECT_EQ(box(d, u"备注框"_s)->text(), u"库中");
        drive::choose(d, u"缺勤类别组合框"_s, u"事假"_s);
        drive::typeInto(d, u"缺勤时间框"_s, u"2.5"_s);
        drive::click(d, u"保存按钮"_s);
        EXPECT_EQ(messages.last(), (Messages::Box{u"修改成功。"_s, u"成功"_s, Messages::Icon::Information,
                                                  Messages::Buttons::Ok}));
        // The dialog is Accepted after a successful change, and returning that result ends the
        // modal run.
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
        return d->result();
    });
    // A double click on the row opens it.
    QTableView* view = grid().view();
    const QPoint at = view->visualRect(view->model()->index(row, AbsenceDialog::NameColumn)).center();
    // The single click selects the row, and the double click opens the dialog for it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    drive::settle();
    EXPECT_EQ(modal.opened(), QStringList{u"缺勤登记"_s});
    // The row is updated in place, at row - 1 because listed skips the header row; 2.5 days from 7
    // May end on the 9th.
    EXPECT_EQ(listed().at(row - 1), u"李四 事假 2.5天 2024年5月7日 2024年5月9日 库中"_s);
    // 李四's registration was written first, so it is the first stored row, now under KQ_001.
    EXPECT_EQ(stored().value(0), u"2|KQ_001|2.5|2024年5月7日|2024年5月9日|库中"_s);

    // A registration gone meanwhile is a failure, and nothing is written.
    modal.onDialog([&](QDialog* d) {
        exec(u"delete from 缺勤登记 where ID="_s + QString::number(lateLi));
        drive::click(d, u"保存按钮"_s);
        EXPECT_EQ(messages.last(), (Messages::Box{u"修改李四的[事假]登记失败。"_s, u"失败"_s, Messages::Icon::Error,
                                                  Messages::Buttons::Ok}));
        // After the failure the dialog stays open for another try.
        EXPECT_TRUE(d->isVisible());
        return int(QDialog::Rejected);
    });
    // This time the dialog is opened through the change button, after choosing the row.
    grid().setCurrentCell(row, AbsenceDialog::NameColumn);
    click(u"缺勤修改按钮"_s);
    // Of the four rows, one was deleted and none was written.
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(AbsenceWindow, DeletesTheChosenRegistrationByItsId)
{
    mayAndJune();
    open(QDate(2024, 5, 1));
    click(u"缺勤删除按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"请选择要删除的缺勤记录。"_s, u"提示"_s, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));

    grid().setCurrentCell(rowOf(u"李四"_s), AbsenceDialog::NameColumn);
    const Messages::Box question{u"确认真的删除李四的缺勤记录吗?"_s, u"删除提示"_s, Messages::Icon::Question,
                                 Messages::Buttons::OkCancel};
    // Cancel leaves all four stored rows, June's among them, and the three May rows listed.
    messages.setNextAnswer(Messages::Answer::Cancel);
    click(u"缺勤删除按钮"_s);
    EXPECT_EQ(messages.last(), question);
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(listed().size(), 3);

    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"缺勤删除按钮"_s);
    EXPECT_EQ(messages.last(), question);
    EXPECT_EQ(listed(), (QStringList{u"张三 事假 1.5天 2024年5月6日 2024年5月7日 "_s,
                                     u"O'Neil 事假 1天 2024年5月8日 2024年5月8日 O'Brien"_s}));
    EXPECT_EQ(rows(u"select count(*) from 缺勤登记 where ID="_s + QString::number(lateLi)), QStringList{u"0"_s});
    EXPECT_EQ(window->statusText(), u"当前列表共2条缺勤记录");
}

TEST_F(AbsenceWindow, TheListIsPrintedAndExported)
{
    mayAndJune();
    open(QDate(2024, 5, 1));
    QString title;
    // printedPages captures the text of each page the click prints, and the title.
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(u"员工缺勤登记表"_s)) << pages[0].toStdString();
    for (const QString& text : {u"终止时间"_s, u"备注"_s, u"O'Brien"_s, u"1.5天"_s, u"2024年5月8日"_s})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString();

    QStringList opened;
    // The opener is replaced so that the export only records the path it would open, and it is
    // cleared again after the click.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/缺勤.xlsx"_s);
    // The file dialog answers with this path.
    dialogs.setNextFileName(file);
    click(u"导出EXCEL按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工缺勤登记表"_s});
    const auto sheet = reader.rows(u"员工缺勤登记表"_s);
    // The sheet holds a header row and the three May rows.
    ASSERT_EQ(sheet.size(), 4u);
    // In each sheet row, cell 3 holds the name, 5 the amount with its unit, and 8 the note.
    EXPECT_EQ(sheet[0][5].text, u"缺勤时间");
    EXPECT_EQ(sheet[1][3].text, u"李四");
    EXPECT_EQ(sheet[1][5].text, u"2小时");
    EXPECT_EQ(sheet[3][8].text, u"O'Brien");
}

}  // namespace
