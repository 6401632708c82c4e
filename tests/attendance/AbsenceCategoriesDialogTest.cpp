// "缺勤设置" driven offscreen on a real database: the running codes, the 考勤汇总 columns that an
// addition finds in its way, the enable rules of the add and the chosen state, and the changes and
// deletions that registrations forbid.

#include "AttendanceFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AbsenceCategoriesDialog.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <memory>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}
Messages::Box warning(const QString& text)
{
    return {text, u"提示"_s, Messages::Icon::Warning, Messages::Buttons::Ok};
}
Messages::Box failure(const QString& text)
{
    return {text, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};
}

class AbsenceCategoriesWindow : public attendancetest::AttendanceFixture {
protected:
    void TearDown() override
    {
        window.reset();
        AttendanceFixture::TearDown();
    }
    void open()
    {
        window = std::make_unique<AbsenceCategoriesDialog>();
        window->show();
        drive::settle();
    }
    ui::Grid& grid() { return window->grid(); }
    QString code() { return drive::boxText(window.get(), u"编号编辑框"_s); }
    QString name() { return drive::boxText(window.get(), u"名称编辑框"_s); }
    void click(const QString& button) { drive::click(window.get(), button); }
    bool enabled(const QString& button) { return drive::control<QPushButton>(window.get(), button)->isEnabled(); }
    // Which of 添加, 修改, 删除, 取消 are enabled, as "1000".
    QString buttons()
    {
        QString states;
        for (const QString& b : {u"添加按钮"_s, u"修改按钮"_s, u"删除按钮"_s, u"取消按钮"_s})
            states += enabled(b) ? u'1' : u'0';
        return states;
    }

    // Fills the boxes and presses 添加.
    void add(const QString& categoryName, const QString& unit = u"天"_s, bool deductsPay = true)
    {
        drive::typeInto(window.get(), u"名称编辑框"_s, categoryName);
        drive::choose(window.get(), u"计时单位组合框"_s, unit);
        drive::control<QCheckBox>(window.get(), u"是否扣薪复选框"_s)->setChecked(deductsPay);
        click(u"添加按钮"_s);
    }
    // Clicks a list row on its 名称 cell.
    void clickRow(int row)
    {
        QTableView* view = grid().view();
        const QRect cell = view->visualRect(view->model()->index(row, 2));
        ASSERT_TRUE(cell.isValid()) << "row " << row << " is not shown";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int rowOf(const QString& categoryName)
    {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().text(row, 2) == categoryName)
                return row;
        ADD_FAILURE() << "no row of " << categoryName.toStdString();
        return -1;
    }
    // The list as "ID|编号|名称|计时单位|是否扣薪".
    QStringList listed()
    {
        QStringList out;
        for (int row = 1; row < grid().rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < 5; ++col)
                cells << grid().text(row, col);
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList stored() { return rows(u"select ID,编号,名称,计时单位,是否扣薪 from 缺勤类别 order by ID"_s); }
    QStringList summaryColumns()
    {
        QStringList names;
        for (const jet::Column& column : db().columns(u"考勤汇总"))
            names << column.name;
        return names.mid(4);
    }
    void register_(const QString& categoryCode)
    {
        exec(u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values(1,'"_s + categoryCode
             + u"',2,#2024-05-06#,#2024-05-07#)"_s);
    }
    // A statement straight to SQLite, for what the program's dialect does not say.
    void raw(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(db().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db().handle());
    }
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }

    ScriptedMessages messages;
    std::unique_ptr<AbsenceCategoriesDialog> window;
};

TEST_F(AbsenceCategoriesWindow, AddsWithRunningCodesAndProposesTheHighestPlusOneAfterADeletion)
{
    open();
    EXPECT_EQ(window->windowTitle(), u"缺勤设置");
    EXPECT_EQ(code(), u"KQ_001");
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_EQ(grid().text(0, 4), u"是否扣薪");

    add(u"事假"_s);
    add(u"病假"_s, u"小时"_s, false);
    add(u"迟到"_s, u"分钟"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    const QStringList three{u"1|KQ_001|事假|天|扣薪"_s, u"2|KQ_002|病假|小时|不扣薪"_s, u"3|KQ_003|迟到|分钟|扣薪"_s};
    EXPECT_EQ(listed(), three);
    EXPECT_EQ(stored(), (QStringList{u"1|KQ_001|事假|天|真"_s, u"2|KQ_002|病假|小时|假"_s, u"3|KQ_003|迟到|分钟|真"_s}));
    EXPECT_EQ(summaryColumns(),
              (QStringList{u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_002"_s, u"KQ_002cs"_s, u"KQ_003"_s, u"KQ_003cs"_s}));
    EXPECT_EQ(code(), u"KQ_004");
    EXPECT_TRUE(name().isEmpty());
    EXPECT_TRUE(log().last().endsWith(u"添加迟到缺勤类别成功！"));

    // Deleting the middle one asks first, then takes its columns along.
    clickRow(rowOf(u"病假"_s));
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last(), (Messages::Box{u"确认真的删除[KQ_002]类别吗？"_s, u"温馨提示"_s, Messages::Icon::Question,
                                              Messages::Buttons::OkCancel}));
    EXPECT_EQ(listed(), (QStringList{three[0], three[2]}));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(summaryColumns(), (QStringList{u"KQ_001"_s, u"KQ_001cs"_s, u"KQ_003"_s, u"KQ_003cs"_s}));
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_EQ(code(), u"KQ_004");
    EXPECT_TRUE(log().last().endsWith(u"删除病假缺勤类别成功！"));

    // The next one gets the proposed code; the list is in the order of the database after a reopening.
    add(u"旷工"_s);
    EXPECT_EQ(stored().last(), u"4|KQ_004|旷工|天|真");
    open();
    EXPECT_EQ(listed(), (QStringList{three[0], three[2], u"4|KQ_004|旷工|天|扣薪"_s}));
    EXPECT_EQ(code(), u"KQ_005");
}

TEST_F(AbsenceCategoriesWindow, AnAdditionWhoseSummaryColumnIsThereAlreadyLeavesNoCategory)
{
    const struct {
        const char16_t* column;
        const char16_t* message;
    } cases[] = {
        {u"KQ_002", u"添加[KQ_002]字段到考勤汇总表失败。"},
        {u"KQ_002cs", u"添加[KQ_002cs]字段到考勤汇总表失败。"},
    };
    open();
    add(u"事假"_s);
    for (const auto& c : cases) {
        const QString column = QString::fromUtf16(c.column);
        SCOPED_TRACE(column.toStdString());
        exec(u"alter table 考勤汇总 add "_s + column + u" numeric"_s);
        const QStringList columnsBefore = summaryColumns();
        messages.clear();

        add(u"病假"_s);
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(QString::fromUtf16(c.message))});
        EXPECT_EQ(stored(), QStringList{u"1|KQ_001|事假|天|真"_s});
        EXPECT_EQ(listed(), QStringList{u"1|KQ_001|事假|天|扣薪"_s});
        EXPECT_EQ(summaryColumns(), columnsBefore);
        // The name stays for another try.
        EXPECT_EQ(name(), u"病假");
        EXPECT_EQ(code(), u"KQ_002");
        EXPECT_FALSE(db().inTransaction());
        exec(u"alter table 考勤汇总 drop column "_s + column);
    }
    messages.clear();
    click(u"添加按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    // The failed tries used up no ID.
    EXPECT_EQ(stored().last(), u"2|KQ_002|病假|天|真");
}

TEST_F(AbsenceCategoriesWindow, RefusesNamesAndCodesItCannotUse)
{
    open();
    add(u"事假"_s);
    messages.clear();
    add(u"事假"_s);
    add(u""_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{hint(u"缺勤类别名称不能重复。"_s), warning(u"缺勤类别名称不能为空。"_s)}));
    EXPECT_EQ(stored().size(), 1);

    // KQ_999 is the last code: no wrapping round to KQ_000. The name is still checked first.
    exec(u"insert into 缺勤类别(编号,名称,计时单位,是否扣薪) values('KQ_999','末号','天',false)"_s);
    open();
    EXPECT_TRUE(code().isEmpty());
    messages.clear();
    add(u"事假"_s);
    add(u"病假"_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{hint(u"缺勤类别名称不能重复。"_s),
                                                     hint(u"缺勤类别编号已用到KQ_999，不能再添加新的缺勤类别。"_s)}));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(summaryColumns(), (QStringList{u"KQ_001"_s, u"KQ_001cs"_s}));

    // Codes that cannot be read: the box says so and nothing is added under that text.
    window.reset();
    raw("alter table 缺勤类别 rename to 缺勤类别旧");
    messages.clear();
    open();
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{hint(u"读取[缺勤类别]编号失败。"_s)});
    EXPECT_EQ(code(), u"编号错误");
    EXPECT_EQ(grid().rowCount(), 1);
    raw("alter table 缺勤类别旧 rename to 缺勤类别");
    messages.clear();
    add(u"病假"_s);
    ASSERT_GE(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front(), failure(u"添加缺勤类别失败。"_s));
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(AbsenceCategoriesWindow, ChoosingARowFillsTheBoxesAndCancelGoesBackToAdding)
{
    open();
    add(u"事假"_s);
    add(u"病假"_s, u"小时"_s, false);
    EXPECT_EQ(buttons(), u"1000");

    clickRow(rowOf(u"病假"_s));
    EXPECT_EQ(code(), u"KQ_002");
    EXPECT_EQ(name(), u"病假");
    EXPECT_EQ(drive::control<QComboBox>(window.get(), u"计时单位组合框"_s)->currentText(), u"小时");
    EXPECT_FALSE(drive::control<QCheckBox>(window.get(), u"是否扣薪复选框"_s)->isChecked());
    EXPECT_EQ(buttons(), u"0111");
    clickRow(rowOf(u"事假"_s));
    EXPECT_EQ(name(), u"事假");
    EXPECT_TRUE(drive::control<QCheckBox>(window.get(), u"是否扣薪复选框"_s)->isChecked());

    click(u"取消按钮"_s);
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_EQ(code(), u"KQ_003");
    EXPECT_TRUE(name().isEmpty());
    // The row that is still current can be chosen again.
    clickRow(rowOf(u"事假"_s));
    EXPECT_EQ(buttons(), u"0111");
    EXPECT_EQ(code(), u"KQ_001");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AbsenceCategoriesWindow, ChangesKeepTheCodeAndTheUnitOfACategoryInUse)
{
    open();
    add(u"事假"_s);
    add(u"病假"_s, u"小时"_s, false);
    register_(u"KQ_001"_s);
    messages.clear();

    // Name and pay of a category in use may change.
    clickRow(rowOf(u"事假"_s));
    drive::typeInto(window.get(), u"名称编辑框"_s, u"私事假"_s);
    drive::control<QCheckBox>(window.get(), u"是否扣薪复选框"_s)->setChecked(false);
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{(Messages::Box{u"修改成功。"_s, u"成功"_s, Messages::Icon::Information,
                                                                    Messages::Buttons::Ok})});
    EXPECT_EQ(listed().first(), u"1|KQ_001|私事假|天|不扣薪");
    EXPECT_EQ(stored().first(), u"1|KQ_001|私事假|天|假");
    EXPECT_EQ(buttons(), u"1000");
    EXPECT_EQ(code(), u"KQ_003");
    EXPECT_TRUE(log().last().endsWith(u"修改事假为私事假缺勤类别成功！"));

    // Its unit may not: the registrations were counted in days.
    messages.clear();
    clickRow(rowOf(u"私事假"_s));
    drive::choose(window.get(), u"计时单位组合框"_s, u"小时"_s);
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{warning(u"私事假类别已被使用,不能修改计时单位。"_s)});
    EXPECT_EQ(stored().first(), u"1|KQ_001|私事假|天|假");
    EXPECT_EQ(listed().first(), u"1|KQ_001|私事假|天|不扣薪");
    EXPECT_EQ(buttons(), u"0111") << "the row stays chosen to be put right";

    // An unused category's unit may, and another's name may not be taken.
    messages.clear();
    clickRow(rowOf(u"病假"_s));
    drive::typeInto(window.get(), u"名称编辑框"_s, u"私事假"_s);
    click(u"修改按钮"_s);
    drive::typeInto(window.get(), u"名称编辑框"_s, u""_s);
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{hint(u"缺勤类别名称不能重复。"_s), warning(u"缺勤类别名称不能为空。"_s)}));
    drive::typeInto(window.get(), u"名称编辑框"_s, u"病假"_s);
    drive::choose(window.get(), u"计时单位组合框"_s, u"天"_s);
    click(u"修改按钮"_s);
    EXPECT_EQ(stored().last(), u"2|KQ_002|病假|天|假");

    // A row gone from under the window is a failure, not a success.
    clickRow(rowOf(u"病假"_s));
    exec(u"delete from 缺勤类别 where ID=2"_s);
    messages.clear();
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"修改缺勤类别失败。"_s)});
}

TEST_F(AbsenceCategoriesWindow, DeletionIsRefusedInUseAndRolledBackOnFailure)
{
    open();
    add(u"事假"_s);
    add(u"病假"_s);
    register_(u"KQ_001"_s);
    const QStringList columns = summaryColumns();
    messages.clear();

    // In use: refused before any question.
    clickRow(rowOf(u"事假"_s));
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{warning(u"事假类别已被使用,不能被删除。"_s)});

    // Cancelled at the question: nothing happens.
    messages.clear();
    clickRow(rowOf(u"病假"_s));
    messages.setNextAnswer(Messages::Answer::Cancel);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(stored().size(), 2);

    // The engine refuses the row: the columns stay too.
    refuse("DELETE", "缺勤类别", "1");
    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.last(), failure(u"删除改缺勤类别失败。"_s));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(summaryColumns(), columns);
    EXPECT_FALSE(db().inTransaction());

    // A count column dropped around the program: the row and the amount column come back.
    stopRefusing();
    exec(u"alter table 考勤汇总 drop column KQ_002cs"_s);
    messages.clear();
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.last(), failure(u"删除考勤汇总表中的[KQ_002cs]字段失败。"_s));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_TRUE(summaryColumns().contains(u"KQ_002"_s));
}

}  // namespace
