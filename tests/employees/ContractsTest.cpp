// The "合同管理" window driven offscreen on a small organisation: its lists, queries, cell edits
// written at once, and its export.

#include "Application.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/SqlText.h"
#include "employees/ContractsDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// processEvents alone does not deliver DeferredDelete events posted outside an event loop. Sending
// them here deletes objects released with deleteLater, such as a finished cell editor, before the
// next step looks for children.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Contracts : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // Two top-level departments with 父索引 0; 文书科 has 父索引 1, and the tree tests expect it under
        // 办公室.
        for (const char* sql : {
                 "insert into 部门(编号,名称,父索引,图片索引) values('01','办公室',0,1)",
                 "insert into 部门(编号,名称,父索引,图片索引) values('0101','文书科',1,2)",
                 "insert into 部门(编号,名称,父索引,图片索引) values('02','教务处',0,1)",
             })
            exec(QString::fromUtf8(sql));
        struct Person {
            const char *status, *number, *name, *code, *dept, *deptName, *type, *start, *end;
            bool probation;
        };
        // E03 is 离职 and is expected in no list. O'Neil checks quoting, and probation is set for
        // E01, E03 and E05.
        const Person people[] = {
            {"在职", "E01", "张三", "ZS", "01", "办公室", "固定期限劳动合同", "2018-3-1", "2021-2-28", true},
            {"在职", "E02", "张小明", "ZXM", "0101", "文书科", "聘用合同", "2020-7-15", "2023-7-14", false},
            {"离职", "E03", "张离", "ZL", "0101", "文书科", "聘用合同", "2010-1-1", "2012-12-31", true},
            {"在职", "E04", "李四", "LS", "02", "教务处", "固定期限劳动合同", "2020-7-15", "2099-12-31", false},
            {"在职", "E05", "O'Neil", "ON", "02", "教务处", "劳务合同", "2022-1-10", "2022-12-31", true},
        };
        for (const Person& p : people) {
            // Bound parameters keep O'Neil's apostrophe out of the SQL text. Every person gets the
            // same probation dates, which the grid shows only where 是否试用 is set.
            ASSERT_TRUE(db().execute(u"insert into 员工列表(状态,编号,姓名,简码,部门编号,部门名称,合同类别,合同起始日,"
                                     u"合同终止日,是否试用,试用起始日,试用终止日) values(?,?,?,?,?,?,?,?,?,?,?,?)"_qs,
                                     QVariantList{QString::fromUtf8(p.status), QString::fromUtf8(p.number),
                                                  QString::fromUtf8(p.name), QString::fromUtf8(p.code),
                                                  QString::fromUtf8(p.dept), QString::fromUtf8(p.deptName),
                                                  QString::fromUtf8(p.type), QString::fromUtf8(p.start),
                                                  QString::fromUtf8(p.end), p.probation, u"2018-3-1"_qs,
                                                  u"2018-5-31"_qs}))
                << db().lastError().toStdString();
        }
        // Built after the rows are stored, so the window starts from this data.
        window = std::make_unique<employees::ContractsDialog>();
        window->show();
        settle();
    }
    void TearDown() override
    {
        // The window goes first, while the fixture's database is still there for it.
        window.reset();
        ProgramDirFixture::TearDown();
    }

    QStringList names() const
    {
        QStringList list;
        // Row 0 is the heading row, and column 2 holds 姓名.
        for (int row = 1; row < window->grid()->rowCount(); ++row)
            list << window->grid()->text(row, 2);
        return list;
    }
    // An absent name gives indexOf -1, so this returns 0, which is the heading row.
    int rowOf(const QString& name) const { return int(names().indexOf(name)) + 1; }
    // Reads the six contract fields of the first row matching the name. Dates are turned into
    // zero-padded year-month-day text, and other fields use toText, so 是否试用 reads 真 or 假.
    QStringList stored(const QString& name)
    {
        data::RecordSet rs = db().query(u"select 合同类别,合同起始日,合同终止日,是否试用,试用起始日,试用终止日 from 员工列表 "
                                        u"where 姓名="_qs
                                        + data::sqlQuote(name));
        QStringList values;
        rs.first();
        // Field numbers run from 1 to 6, one for each selected column.
        for (int f = 1; f <= 6; ++f) {
            const data::Field field = rs.field(f);
            values << (field.type() == data::Field::Type::DateTime ? data::sqlDateText(field.toDate().date)
                                                                     : field.toText());
        }
        rs.close();
        return values;
    }
    void choose(const QString& comboName, const QString& text)
    {
        auto* combo = drive::control<QComboBox>(window.get(), comboName);
        ASSERT_NE(combo, nullptr);
        // Text that is not offered can only be typed into an editable combo; any other combo fails
        // the test.
        const int index = combo->findText(text);
        if (index < 0) {
            ASSERT_TRUE(combo->isEditable()) << text.toStdString() << " is not offered";
            combo->setEditText(text);
            return;
        }
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt raises only for user choices, so it is
        // emitted here for slots that listen to it.
        Q_EMIT combo->activated(index);
    }
    // Types into the cell's editor as the user does: F2, the text, Enter.
    void typeIntoCell(int row, int column, const QString& text)
    {
        QTableView* view = window->grid()->view();
        window->grid()->setCurrentCell(row, column);
        // F2 opens the cell's editor, and settle lets it appear before findChild looks for it.
        QTest::keyClick(view, Qt::Key_F2);
        settle();
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    void toggleProbation(int row)
    {
        // Column 7 is 是否试用; Space toggles its check, and the change is stored at once.
        window->grid()->setCurrentCell(row, 7);
        QTest::keyClick(window->grid()->view(), Qt::Key_Space, Qt::NoModifier);
        settle();
    }

    // Record the message boxes the window shows, and supply the file name the save dialog returns.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    std::unique_ptr<employees::ContractsDialog> window;
};

TEST_F(Contracts, OpensEmptyAndListsTheEmployedByDepartment)
{
    EXPECT_EQ(window->windowTitle(), u"合同管理");
    // Row count 1 means only the heading row is present.
    EXPECT_EQ(window->grid()->rowCount(), 1) << "nothing is listed until the user asks";
    EXPECT_EQ(window->statusText(), u"双击表项可以进行合同及试用相关资料更改");
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(window->grid()->text(0, c),
                  (QStringList{u"ID"_qs, u"编号"_qs, u"姓名"_qs, u"部门"_qs, u"合同类型"_qs, u"合同起始日"_qs,
                               u"合同终止日"_qs, u"是否试用"_qs, u"试用起始日"_qs, u"试用终止日"_qs})[c]);

    drive::click(window.get(), u"显示全部按钮"_qs);
    EXPECT_EQ(names(), (QStringList{u"张三"_qs, u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}));
    EXPECT_EQ(window->statusText(), u"当前列表共4人");
    // Dates as year-month-day; the probation dates only while 是否试用 is set.
    const int li = rowOf(u"李四"_qs);
    EXPECT_EQ(window->grid()->text(li, 5), u"2020-07-15");
    // Booleans are shown as 真 or 假, and probation dates are blank when probation is off.
    EXPECT_EQ(window->grid()->text(li, 7), u"假");
    EXPECT_EQ(window->grid()->text(li, 8), u"");
    EXPECT_EQ(window->grid()->text(rowOf(u"张三"_qs), 8), u"2018-03-01");
    EXPECT_TRUE(window->grid()->isReadOnly(li, 2));
    EXPECT_FALSE(window->grid()->isReadOnly(li, 5));

    window->grid()->setCurrentCell(li, 4);
    // Selecting a cell appends the selected employee's name to the count, after fixed spacing.
    EXPECT_EQ(window->statusText(), u"当前列表共4人                 当前选定员工【李四】");

    auto* tree = drive::control<QTreeWidget>(window.get(), u"部门树"_qs);
    struct Case {
        const char16_t* node;
        QStringList expected;
    };
    // A department includes its children: 办公室 also lists 文书科's 张小明.
    const Case cases[] = {
        {u"<所有部门>", {u"张三"_qs, u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"办公室", {u"张三"_qs, u"张小明"_qs}},
        {u"文书科", {u"张小明"_qs}},
        {u"教务处", {u"李四"_qs, u"O'Neil"_qs}},
    };
    for (const Case& c : cases) {
        const auto found = tree->findItems(QString::fromUtf16(c.node), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        drive::clickItem(tree, found.first());
        EXPECT_EQ(names(), c.expected) << QString::fromUtf16(c.node).toStdString();
    }
}

TEST_F(Contracts, EachQueryOperatorSelectsTheRightEmployees)
{
    struct Case {
        const char16_t* field;
        const char16_t* op;
        QString value;   // a date field: year-month-day for the picker
        QStringList expected;
    };
    const QStringList none;
    // The values "x' or 'a'='a" and "1 or 1=1" match nobody, so values are compared as literals. "
    // O'Neil " is trimmed, and "z" and "zs" match the upper-case codes ZS and ZXM. 部门名称 近似于
    // 01>>办公室 takes in the child 0101.
    const Case cases[] = {
        {u"姓名", u"等于", u"张三"_qs, {u"张三"_qs}},
        {u"姓名", u"不等于", u"张三"_qs, {u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"姓名", u"近似于", u"张"_qs, {u"张三"_qs, u"张小明"_qs}},
        {u"姓名", u"等于", u" O'Neil "_qs, {u"O'Neil"_qs}},
        {u"姓名", u"等于", u"x' or 'a'='a"_qs, none},
        {u"简码", u"近似于", u"z"_qs, {u"张三"_qs, u"张小明"_qs}},
        {u"简码", u"不等于", u"zs"_qs, {u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"部门名称", u"等于", u"0101>>文书科"_qs, {u"张小明"_qs}},
        {u"部门名称", u"不等于", u"01>>办公室"_qs, {u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"部门名称", u"近似于", u"01>>办公室"_qs, {u"张三"_qs, u"张小明"_qs}},
        {u"合同类型", u"等于", u"聘用合同"_qs, {u"张小明"_qs}},
        {u"合同类型", u"不等于", u"聘用合同"_qs, {u"张三"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"合同类型", u"近似于", u"固定"_qs, {u"张三"_qs, u"李四"_qs}},
        {u"合同起始日", u"等于", u"2020-07-15"_qs, {u"张小明"_qs, u"李四"_qs}},
        {u"合同起始日", u"不等于", u"2020-07-15"_qs, {u"张三"_qs, u"O'Neil"_qs}},
        {u"合同起始日", u"小于", u"2020-07-15"_qs, {u"张三"_qs}},
        {u"合同起始日", u"大于", u"2020-07-15"_qs, {u"O'Neil"_qs}},
        {u"合同起始日", u"小于或等于", u"2020-07-15"_qs, {u"张三"_qs, u"张小明"_qs, u"李四"_qs}},
        {u"合同起始日", u"大于或等于", u"2020-07-15"_qs, {u"张小明"_qs, u"李四"_qs, u"O'Neil"_qs}},
        {u"合同终止日", u"小于", u"2023-01-01"_qs, {u"张三"_qs, u"O'Neil"_qs}},
        {u"合同终止日", u"大于或等于", u"2023-07-14"_qs, {u"张小明"_qs, u"李四"_qs}},
        {u"是否试用", u"等于", u"true"_qs, {u"张三"_qs, u"O'Neil"_qs}},
        {u"是否试用", u"不等于", u"true"_qs, {u"张小明"_qs, u"李四"_qs}},
        {u"是否试用", u"近似于", u"false"_qs, {u"张小明"_qs, u"李四"_qs}},
        {u"是否试用", u"等于", u"1 or 1=1"_qs, none},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        SCOPED_TRACE(QString(field + u" " + QString::fromUtf16(c.op) + u" " + c.value).toStdString());
        choose(u"字段组合框"_qs, field);
        // Fields ending in 日 swap the value combo for the date picker and offer six operators
        // instead of three.
        const bool date = field.endsWith(u"日");
        auto* picker = drive::control<ui::DateField>(window.get(), u"日期框"_qs);
        EXPECT_EQ(picker->isVisible(), date);
        EXPECT_EQ(drive::control<QComboBox>(window.get(), u"运算组合框"_qs)->count(), date ? 6 : 3);
        choose(u"运算组合框"_qs, QString::fromUtf16(c.op));
        if (date)
            picker->pickDate(QDate::fromString(c.value, Qt::ISODate));
        else
            choose(u"值组合框"_qs, c.value);
        drive::click(window.get(), u"查询按钮"_qs);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(window->statusText(), u"当前列表共" + QString::number(c.expected.size()) + u"人");
    }
    // Queries change no data: all five rows are still stored, including the 离职 one.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"5");
}

TEST_F(Contracts, CellChangesAreStoredAtOnce)
{
    drive::click(window.get(), u"显示全部按钮"_qs);
    // Uses the same zero-padded form the grid shows, so the strings compare directly.
    const QString today = data::sqlDateText(QDate::currentDate());

    // Ticking 是否试用 gives both probation dates today's date; unticking empties them.
    int row = rowOf(u"李四"_qs);
    // Ticking writes at once: the stored row already holds 真 and today's date for both probation
    // dates.
    toggleProbation(row);
    EXPECT_EQ(window->grid()->text(row, 8), today);
    EXPECT_EQ(window->grid()->text(row, 9), today);
    EXPECT_EQ(stored(u"李四"_qs), (QStringList{u"固定期限劳动合同"_qs, u"2020-07-15"_qs, u"2099-12-31"_qs, u"真"_qs,
                                             today, today}));
    toggleProbation(row);
    EXPECT_EQ(window->grid()->text(row, 8), u"");
    // Unticking stores 1900-01-01, which the grid shows as blank.
    EXPECT_EQ(stored(u"李四"_qs), (QStringList{u"固定期限劳动合同"_qs, u"2020-07-15"_qs, u"2099-12-31"_qs, u"假"_qs,
                                             u"1900-01-01"_qs, u"1900-01-01"_qs}));

    // A typed date is shown and stored as year-month-day; an emptied one is stored as the empty date.
    row = rowOf(u"张小明"_qs);
    // The typed 2021-3-5 is shown and stored as 2021-03-05.
    typeIntoCell(row, 5, u"2021-3-5"_qs);
    EXPECT_EQ(window->grid()->text(row, 5), u"2021-03-05");
    typeIntoCell(row, 6, QString());
    EXPECT_EQ(window->grid()->text(row, 6), u"");
    EXPECT_EQ(stored(u"张小明"_qs), (QStringList{u"聘用合同"_qs, u"2021-03-05"_qs, u"1900-01-01"_qs, u"假"_qs,
                                               u"1900-01-01"_qs, u"1900-01-01"_qs}));
    EXPECT_TRUE(messages.shown().isEmpty());

    // What is shown after a reload is what was stored.
    drive::click(window.get(), u"显示全部按钮"_qs);
    row = rowOf(u"张小明"_qs);
    EXPECT_EQ(window->grid()->text(row, 5), u"2021-03-05");
    EXPECT_EQ(window->grid()->text(row, 6), u"");

    // A refused update is reported; the row keeps its stored values and the grid the edit.
    const QStringList before = stored(u"O'Neil"_qs);
    // The refused UPDATE makes the write fail, so the stored row must stay as before while the
    // grid keeps 2030-01-01.
    refuse("UPDATE", "员工列表", "1");
    row = rowOf(u"O'Neil"_qs);
    typeIntoCell(row, 5, u"2030-1-1"_qs);
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"更新合同数据失败。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}));
    EXPECT_EQ(stored(u"O'Neil"_qs), before);
    EXPECT_EQ(window->grid()->text(row, 5), u"2030-01-01");
}

TEST_F(Contracts, ExportWritesTheListAndLogsIt)
{
    QStringList opened;
    // Records the path instead of opening the workbook, and is cleared right after the click so it
    // does not reach later tests.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    drive::click(window.get(), u"显示全部按钮"_qs);
    const QString file = home().path(u"execl/合同.xlsx"_qs);
    dialogs.setNextFileName(file);
    drive::click(window.get(), u"导出EXCEL按钮"_qs);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});

    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"合同管理"_qs});
    const auto rows = reader.rows(u"合同管理"_qs);
    // Five rows: the heading row plus the four listed employees.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][2].text, u"姓名");
    // The ID column is written as a number, not as text.
    EXPECT_EQ(rows[1][0].type, office::Cell::Type::Number);
    EXPECT_EQ(rows[1][0].number, scalar(u"select ID from 员工列表 where 姓名='张三'"_qs).toDouble());
    EXPECT_EQ(rows[4][2].text, u"O'Neil");
    EXPECT_EQ(rows[1][5].text, u"2018-03-01");
    // Exactly one log row is written for the export.
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容='管理员导出合同管理到EXCEL成功！'"_qs), u"1");
}

TEST_F(Contracts, TheRootAndTheDepartmentQueryReachTheTopLevelDepartmentsFromTenOn)
{
    exec(u"insert into 部门(编号,名称,父索引,图片索引) values('10','第十部',0,1)"_s);
    exec(u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称) values('在职','E06','王十','10','第十部')"_s);
    exec(u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称) values('在职','E07','赵零','','')"_s);
    // A new window, so that its tree includes 第十部, which was added after SetUp.
    window = std::make_unique<employees::ContractsDialog>();
    window->show();
    settle();

    auto* tree = drive::control<QTreeWidget>(window.get(), u"部门树"_s);
    drive::clickItem(tree, tree->findItems(u"<所有部门>"_s, Qt::MatchExactly | Qt::MatchRecursive).first());
    // The root also lists 赵零, whose department is empty, along with 王十 of the top-level department
    // 10.
    EXPECT_EQ(names(), (QStringList{u"赵零"_s, u"张三"_s, u"张小明"_s, u"李四"_s, u"O'Neil"_s, u"王十"_s}));
    drive::clickItem(tree, tree->findItems(u"第十部"_s, Qt::MatchExactly | Qt::MatchRecursive).first());
    EXPECT_EQ(names(), QStringList{u"王十"_s});

    choose(u"字段组合框"_s, u"部门名称"_s);
    choose(u"运算组合框"_s, u"近似于"_s);
    choose(u"值组合框"_s, u"10>>第十部"_s);
    drive::click(window.get(), u"查询按钮"_s);
    // 近似于 on 10>>第十部 finds only 王十.
    EXPECT_EQ(names(), QStringList{u"王十"_s});
}

TEST_F(Contracts, AnEditOfAnEmployeeWhoIsNoLongerStoredIsReported)
{
    drive::click(window.get(), u"显示全部按钮"_s);
    const int row = rowOf(u"李四"_s);
    // The row is deleted after the list is loaded, so the grid still shows it while the update
    // finds no row.
    exec(u"delete from 员工列表 where 姓名='李四'"_s);
    typeIntoCell(row, 5, u"2030-1-1"_s);
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"更新合同数据失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok}));
    // The failed edit does not bring the row back.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 姓名='李四'"_s), u"0");
}

}  // namespace
