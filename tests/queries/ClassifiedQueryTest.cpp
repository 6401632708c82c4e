// "分类信息查询" on a small organisation in a real database: the kinds, the conditions, the time
// range, the empty dates, the custom items, print and export.

#include "Builders.h"
#include "ListHost.h"
#include "OrganisationFixture.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/SqlText.h"
#include "platform/office/WorkbookReader.h"
#include "queries/ClassifiedQueryDialog.h"
#include "queries/QueryCommands.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using ui::Messages;

// Fixture over the organisation fixture that adds four employees before each test. Tests open the
// dialog directly through open(), or reach it through the menu command in a modal handler. They
// drive the combo boxes and date boxes by object name and read results back from the grid.
class ClassifiedQuery : public testsupport::OrganisationFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the employees below are inserted into the organisation it
        // prepares.
        OrganisationFixture::SetUp();
        struct Person {
            const char16_t *number, *name, *code, *department, *status;
        };
        // E1 is in 01 and E2 in 0101, which the department condition treats as under 01. E3 has
        // left and is in 02. E4 is in 02 and has a quote in its name, so the name conditions can
        // be tested with it.
        const Person people[] = {
            {u"E1", u"张三", u"ZS", u"01", u"在职"},
            {u"E2", u"李四", u"LS", u"0101", u"在职"},
            {u"E3", u"王五", u"WW", u"02", u"离职"},
            {u"E4", u"O'Neil", u"ON", u"02", u"在职"},
        };
        // Each builder chain inserts one employee row from the table entry.
        for (const Person& p : people)
            testsupport::EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .shortCode(QString::fromUtf16(p.code))
                .department(QString::fromUtf16(p.department))
                .status(QString::fromUtf16(p.status))
                .insert();
    }

    void open()
    {
        // The fixture owns a dialog only when it was opened here; the modal one in the menu test
        // is never owned.
        m_owned = std::make_unique<queries::ClassifiedQueryDialog>();
        m_window = m_owned.get();
        // The dialog is shown and then settled, so the tests read the grid only after it has been
        // shown.
        m_window->show();
        drive::settle();
    }
    // Accessors go through m_window, not m_owned, so the same helpers also work on the modal
    // dialog the menu test points m_window at.
    QWidget* window() const { return m_window; }
    ui::Grid* grid() const { return m_window->grid(); }

    // Row 0 of the grid holds the headings, which is why shown() starts at row 1.
    QStringList headings() const
    {
        QStringList texts;
        for (int c = 0; c < grid()->columnCount(); ++c)
            texts << grid()->text(0, c);
        return texts;
    }
    QList<QStringList> shown() const
    {
        QList<QStringList> rows;
        // Every data row is read as text, one string per column, including empty cells.
        for (int r = 1; r < grid()->rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < grid()->columnCount(); ++c)
                texts << grid()->text(r, c);
            rows << texts;
        }
        return rows;
    }
    // One column of the rows shown, by its heading.
    QStringList shownColumn(const QString& heading) const
    {
        // A missing heading gives -1; the EXPECT records the failure, and row.value(-1) then
        // yields an empty string, so the test fails on the column without crashing.
        const int column = int(headings().indexOf(heading));
        EXPECT_GE(column, 0) << "no column " << heading.toStdString();
        QStringList texts;
        for (const QStringList& row : shown())
            texts << row.value(column);
        return texts;
    }
    void chooseKind(const QString& kind) { drive::choose(window(), u"项目组合框"_s, kind); }
    void setRange(const QString& from, const QString& to)
    {
        // The start box is typed first and the end box second; the dated kinds read both when the
        // query runs.
        drive::typeInto(window(), u"日期框1"_s, from);
        drive::typeInto(window(), u"日期框2"_s, to);
    }
    void query(const QString& condition, const QString& value)
    {
        drive::choose(window(), u"条件组合框"_s, condition);
        auto* values = drive::control<QComboBox>(window(), u"值组合框"_s);
        // findText matches whole items only, so a partial value such as a surname is set as edit
        // text instead of being chosen.
        if (values->findText(value) >= 0)
            drive::choose(window(), u"值组合框"_s, value);
        else   // typed, and the list's completion taken back
            values->setEditText(value);
        // The click runs the query with the current kind, condition, value and, for dated kinds,
        // the range.
        drive::click(window(), u"查询按钮"_s);
    }

    // Records every message box the dialog shows; most tests expect it to stay empty.
    testsupport::ScriptedMessages m_messages;
    std::unique_ptr<queries::ClassifiedQueryDialog> m_owned;
    queries::ClassifiedQueryDialog* m_window = nullptr;   // the window the test drives
};

// The dialog exists only while it runs modally, so everything is read inside the handler, and
// m_window is cleared before returning so that no fixture helper reaches it afterwards.
TEST_F(ClassifiedQuery, OpensModallyFromTheMenuOnTrainingWithThisMonthToToday)
{
    exec(u"insert into 教育培训(员工编号,类别,专业,开始时间,结束时间,单位,经费,结果) "
         "values('E2','进修','数学','2023-9-1','2024-1-15','师范大学','1200','合格')"_s);
    testsupport::ListHost host;
    queries::installCommands(host);
    testsupport::ScriptedModal modal;
    QStringList opening;
    QStringList dates;
    QList<QStringList> rows;
    modal.onDialog([&](QDialog* dialog) {
        m_window = qobject_cast<queries::ClassifiedQueryDialog*>(dialog);
        EXPECT_NE(m_window, nullptr);
        // On a failed cast the handler rejects so that the run ends; the EXPECT above has already
        // recorded the failure.
        if (!m_window)
            return int(QDialog::Rejected);
        opening = headings();
        rows = shown();
        dates = {drive::boxText(dialog, u"日期框1"_s), drive::boxText(dialog, u"日期框2"_s)};
        EXPECT_EQ(drive::control<QComboBox>(dialog, u"项目组合框"_s)->currentText(), u"教育培训");
        EXPECT_EQ(drive::control<QComboBox>(dialog, u"条件组合框"_s)->currentText(), u"按状态");
        m_window = nullptr;
        return int(QDialog::Accepted);
    });
    // The command is run by its menu name through the host that the query commands were installed
    // in.
    ASSERT_TRUE(host.run(u"分类信息"_s));
    // Exactly one dialog was opened, and it is the classified query window.
    EXPECT_EQ(modal.opened(), QStringList{u"分类信息查询"_s});

    EXPECT_EQ(opening, (QStringList{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s, u"类别"_s, u"专业"_s, u"开始时间"_s,
                                    u"结束时间"_s, u"单位"_s, u"经费"_s, u"结果"_s}));
    // The department is shown by name (E2's 0101 as 文书科), and stored dates are shown in 年月日 form.
    EXPECT_EQ(rows, (QList<QStringList>{{u"在职"_s, u"E2"_s, u"李四"_s, u"文书科"_s, u"进修"_s, u"数学"_s, u"2023年9月1日"_s,
                                         u"2024年1月15日"_s, u"师范大学"_s, u"1200"_s, u"合格"_s}}));
    const QDate today = QDate::currentDate();
    // The default range runs from the first of the current month to today. Run on 2024-03-15, it
    // expects the standard texts of 2024-03-01 and 2024-03-15.
    EXPECT_EQ(dates, (QStringList{data::standardDateText(QDate(today.year(), today.month(), 1)),
                                  data::standardDateText(today)}));
}

// For every dated kind: records on the first and the last day of the range are in, those a day
// outside and those without a date (stored as 1900-01-01) are out.
TEST_F(ClassifiedQuery, TheRangeTakesBothEndsOfEveryDatedKind)
{
    struct Case {
        const char16_t* kind;
        const char16_t* table;
        const char16_t* rangeColumn;
        // The table column and the grid heading differ for 岗位调动, whose 变动时间 is shown under 调动时间.
        const char16_t* heading;   // of the range column in the grid
    };
    const Case cases[] = {
        {u"教育培训", u"教育培训", u"结束时间", u"结束时间"}, {u"奖惩记录", u"奖惩记录", u"奖惩时间", u"奖惩时间"},
        {u"岗位调动", u"岗位调动", u"变动时间", u"调动时间"}, {u"职务变动", u"职务变动", u"变动时间", u"变动时间"},
        {u"考评", u"考评", u"考评日期", u"考评日期"},         {u"员工离职", u"员工离职", u"离职日期", u"离职日期"},
        {u"员工复职", u"员工复职", u"复职时间", u"复职时间"},
    };
    // Each kind gets six E1 rows: the day before the range, its first, middle and last days, the
    // day after, and the 1900-01-01 that stands for no date.
    for (const Case& c : cases)
        for (const char16_t* day : {u"2024-02-29", u"2024-03-01", u"2024-03-15", u"2024-03-31", u"2024-04-01", u"1900-01-01"})
            exec(u"insert into " + QString::fromUtf16(c.table) + u"(员工编号," + QString::fromUtf16(c.rangeColumn)
                 + u") values('E1','" + QString::fromUtf16(day) + u"')");
    open();
    // The range is set once and kept while the kind changes.
    setRange(u"2024-03-01"_s, u"2024-03-31"_s);
    for (const Case& c : cases) {
        const QString kind = QString::fromUtf16(c.kind);
        SCOPED_TRACE(kind.toStdString());
        // Choosing a kind lists all of its records without applying the range.
        chooseKind(kind);
        // 全部 lists every record, the one without a date with an empty cell.
        EXPECT_EQ(shownColumn(QString::fromUtf16(c.heading)),
                  (QStringList{u"2024年2月29日"_s, u"2024年3月1日"_s, u"2024年3月15日"_s, u"2024年3月31日"_s,
                               u"2024年4月1日"_s, QString()}));
        // An empty 按状态 value keeps every status, so only the range filters: 2024-02-29, 2024-04-01
        // and the empty date drop out.
        query(u"按状态"_s, {});
        EXPECT_EQ(shownColumn(QString::fromUtf16(c.heading)),
                  (QStringList{u"2024年3月1日"_s, u"2024年3月15日"_s, u"2024年3月31日"_s}));
    }
    // No kind raised a message while changing kinds or querying.
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ClassifiedQuery, ConditionsNarrowTheEmployees)
{
    // Every employee has one skill, so the skill kind starts from all four.
    for (const char16_t* number : {u"E1", u"E2", u"E3", u"E4"})
        exec(u"insert into 其他技能(员工编号,技能名称,获取日期) values('" + QString::fromUtf16(number) + u"','驾驶','2010-5-1')");
    // A departure in the range for an employee now working again, and one long before it for one who left.
    exec(u"insert into 员工离职(员工编号,离职日期) values('E1','2024-03-10')"_s);
    // E3's departure falls inside the wide range set below, so only the employee's status
    // separates the two departure cases.
    exec(u"insert into 员工离职(员工编号,离职日期) values('E3','2001-07-01')"_s);
    open();
    // The range covers every date used here, so it filters nothing out.
    setRange(u"2000-01-01"_s, u"2030-12-31"_s);

    struct Case {
        const char16_t* kind;
        const char16_t* condition;
        QString value;
        QStringList names;
    };
    // Expected names are in the order the grid lists them.
    const Case cases[] = {
        {u"其他技能", u"按姓名", u"张"_s, {u"张三"_s}},
        {u"其他技能", u"按首拼", u"l"_s, {u"李四"_s}},
        // The department and the ones under it: only the code before ">>" counts.
        {u"其他技能", u"按部门", u"01>>办公室"_s, {u"张三"_s, u"李四"_s}},
        {u"其他技能", u"按部门", u"0101>>文书科"_s, {u"李四"_s}},
        {u"其他技能", u"按部门", u"02"_s, {u"王五"_s, u"O'Neil"_s}},
        {u"其他技能", u"按状态", u"离职"_s, {u"王五"_s}},
        {u"其他技能", u"按状态", {}, {u"张三"_s, u"李四"_s, u"王五"_s, u"O'Neil"_s}},
        // Quotes and wildcards are the name's own characters.
        {u"其他技能", u"按姓名", u"O'"_s, {u"O'Neil"_s}},
        {u"其他技能", u"按姓名", u"%"_s, {}},
        // Who has left now, whenever the record is dated.
        {u"员工离职", u"按状态", u"离职"_s, {u"王五"_s}},
        {u"员工离职", u"按状态", u"在职"_s, {u"张三"_s}},
    };
    // Each case sets both the kind and the condition afresh, so no case depends on the one before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QString::fromUtf16(c.kind) + u' ' + QString::fromUtf16(c.condition) + u' ' + c.value)
                         .toStdString());
        chooseKind(QString::fromUtf16(c.kind));
        query(QString::fromUtf16(c.condition), c.value);
        EXPECT_EQ(shownColumn(u"姓名"_s), c.names);
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ClassifiedQuery, FamilyMembersFillEveryColumnAndEmptyDatesShowEmpty)
{
    // Every column is filled, so each heading below can be matched to its source column.
    exec(u"insert into 家庭成员(员工编号,姓名,关系,出生日期,健康,单位,职务,政治面貌,电话) "
         "values('E1','张小三','儿子','2001-6-1','良好','实验中学','学生','团员','13800000000')"_s);
    // A 1900-01-01 birth date must show as an empty cell, just like the missing one in the next
    // insert.
    exec(u"insert into 家庭成员(员工编号,姓名,关系,出生日期) values('E1','李梅','妻子','1900-01-01')"_s);
    exec(u"insert into 家庭成员(员工编号,姓名,关系) values('E2','李父','父亲')"_s);
    open();
    chooseKind(u"家庭成员"_s);
    // Grid headings are display names, not the table's column names (健康 shows as 健康状况, 单位 as 工作单位,
    // and so on).
    EXPECT_EQ(headings(), (QStringList{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s, u"成员姓名"_s, u"关系"_s, u"出生日期"_s,
                                       u"健康状况"_s, u"工作单位"_s, u"担任职务"_s, u"政治面貌"_s, u"联系电话"_s}));
    // E3 and E4 have no members and are not listed; rows keep the order of their inserts.
    EXPECT_EQ(shown(), (QList<QStringList>{
                           {u"在职"_s, u"E1"_s, u"张三"_s, u"办公室"_s, u"张小三"_s, u"儿子"_s, u"2001年6月1日"_s, u"良好"_s,
                            u"实验中学"_s, u"学生"_s, u"团员"_s, u"13800000000"_s},
                           {u"在职"_s, u"E1"_s, u"张三"_s, u"办公室"_s, u"李梅"_s, u"妻子"_s, {}, {}, {}, {}, {}, {}},
                           {u"在职"_s, u"E2"_s, u"李四"_s, u"文书科"_s, u"李父"_s, u"父亲"_s, {}, {}, {}, {}, {}, {}},
                       }));
}

TEST_F(ClassifiedQuery, CustomItemsListTheItemsInUseEachFromItsOwnColumn)
{
    // E1 fills all five data columns; E3 fills only a, b and e.
    exec(u"insert into 自定义数据(员工编号,a,b,c,d,e) values('E1','a1','b1','c1','d1','e1')"_s);
    exec(u"insert into 自定义数据(员工编号,a,b,e) values('E3','a3','b3','e3')"_s);
    open();

    // No item in use: the employee's four columns.
    chooseKind(u"自定义项目"_s);
    // Only employees with a custom data row are listed, so E2 and E4 are absent.
    EXPECT_EQ(headings(), (QStringList{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s}));
    EXPECT_EQ(shown(), (QList<QStringList>{{u"在职"_s, u"E1"_s, u"张三"_s, u"办公室"_s},
                                           {u"离职"_s, u"E3"_s, u"王五"_s, u"教务处"_s}}));
    // The department column, index 3, has a width of 100.
    EXPECT_EQ(grid()->columnWidth(3), 100);

    // The second and the fifth item in use: columns b and e, not a and b.
    exec(u"update 自定义项目 set 是否使用=true where ID in (2,5)"_s);
    // A renamed item shows under its new name, while item 2 keeps its default heading.
    exec(u"update 自定义项目 set 字段名称='血型' where ID=5"_s);
    // Switching to another kind and back makes the custom kind load again, so the updated items
    // are picked up.
    chooseKind(u"教育培训"_s);
    chooseKind(u"自定义项目"_s);
    EXPECT_EQ(headings(), (QStringList{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s, u"自定义项2"_s, u"血型"_s}));
    EXPECT_EQ(shown(), (QList<QStringList>{{u"在职"_s, u"E1"_s, u"张三"_s, u"办公室"_s, u"b1"_s, u"e1"_s},
                                           {u"离职"_s, u"E3"_s, u"王五"_s, u"教务处"_s, u"b3"_s, u"e3"_s}}));
    // The name condition narrows the custom kind like any other kind, keeping its extra columns.
    query(u"按姓名"_s, u"王"_s);
    EXPECT_EQ(shown(), (QList<QStringList>{{u"离职"_s, u"E3"_s, u"王五"_s, u"教务处"_s, u"b3"_s, u"e3"_s}}));
}

// Kinds without a range ignore the date boxes, even when they hold no date; the dated kinds run no
// query until both boxes hold dates.
TEST_F(ClassifiedQuery, OnlyDatedKindsUseTheRangeAndNeedItsDates)
{
    // Each kind without a range gets an E1 record. The training record below is dated outside the
    // 2030 range.
    exec(u"insert into 家庭成员(员工编号,姓名,出生日期) values('E1','张小三','2001-6-1')"_s);
    exec(u"insert into 其他技能(员工编号,技能名称,获取日期) values('E1','驾驶','2001-6-1')"_s);
    exec(u"insert into 自定义数据(员工编号,a) values('E1','x')"_s);
    exec(u"insert into 教育培训(员工编号,结束时间) values('E1','2024-3-1')"_s);
    open();
    // The range holds none of the dates inserted, so any row listed below came through without it.
    setRange(u"2030-01-01"_s, u"2030-01-31"_s);
    for (const QString& kind : {u"家庭成员"_s, u"其他技能"_s, u"自定义项目"_s}) {
        SCOPED_TRACE(kind.toStdString());
        chooseKind(kind);
        query(u"按状态"_s, {});
        EXPECT_EQ(shownColumn(u"编号"_s), QStringList{u"E1"_s});
    }
    // An unreadable start date raises no message for a kind that has no range.
    drive::typeInto(window(), u"日期框1"_s, u"不是日期"_s);
    chooseKind(u"家庭成员"_s);
    query(u"按姓名"_s, u"张"_s);
    EXPECT_EQ(shownColumn(u"编号"_s), QStringList{u"E1"_s});
    EXPECT_TRUE(m_messages.shown().isEmpty());

    chooseKind(u"教育培训"_s);
    // Choosing the kind lists its one record without checking the boxes, giving a baseline of
    // heading plus one row.
    ASSERT_EQ(grid()->rowCount(), 2);   // 全部
    struct Case {
        const char16_t* from;
        const char16_t* to;
        const char16_t* message;
    };
    // The start date is checked before the end date; an empty start counts as invalid, and month
    // 13 makes the end invalid.
    const Case cases[] = {
        {u"不是日期", u"2024-12-31", u"起始日期不是有效的日期。"},
        {u"", u"2024-12-31", u"起始日期不是有效的日期。"},
        {u"2024-01-01", u"2024-13-01", u"终止日期不是有效的日期。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        // Clearing before each case means the count below holds only this case's message.
        m_messages.clear();
        // setText puts the raw text in the boxes without going through typing.
        drive::control<QLineEdit>(window(), u"日期框1"_s)->setText(QString::fromUtf16(c.from));
        drive::control<QLineEdit>(window(), u"日期框2"_s)->setText(QString::fromUtf16(c.to));
        // A range that would find nothing: the list staying as it was shows that no query ran.
        query(u"按姓名"_s, u"nobody"_s);
        // Exactly one message per bad range, and the query stops there.
        ASSERT_EQ(m_messages.shown().size(), 1);
        EXPECT_EQ(m_messages.last(), (Messages::Box{QString::fromUtf16(c.message), u"温馨提示"_s,
                                                    Messages::Icon::Information, Messages::Buttons::Ok}));
        // The grid still has its heading plus one row, so the 'nobody' query never ran.
        EXPECT_EQ(grid()->rowCount(), 2);
    }
}

TEST_F(ClassifiedQuery, PrintsAndExportsTheListUnderTheKindsName)
{
    // The two records belong to employees in different departments, and E4's quoted name must
    // survive print and export.
    exec(u"insert into 奖惩记录(员工编号,奖惩类别,奖惩措施,奖惩时间,奖惩原因) values('E1','奖励','嘉奖','2024-3-5','先进')"_s);
    exec(u"insert into 奖惩记录(员工编号,奖惩类别,奖惩措施,奖惩时间,奖惩原因) values('E4','处分','警告','2024-4-5','迟到')"_s);
    open();
    chooseKind(u"奖惩记录"_s);

    QString title;
    // Printing is captured as page data, and the print job's title is written through the pointer.
    const QStringList pages = testsupport::printedPages([&] { drive::click(window(), u"打印按钮"_s); }, &title);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(title, u"奖惩记录列表");
    const QStringList lines = pdfprobe::lines(pages[0]);
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(u"奖惩记录列表"_s)) << all.toStdString();
    // Content from both rows and the 年月日 date form all reach the printed page.
    EXPECT_TRUE(all.contains(u"嘉奖"_s) && all.contains(u"O'Neil"_s) && all.contains(u"2024年4月5日"_s)) << all.toStdString();

    testsupport::ScriptedDialogs dialogs;
    QStringList opened;
    // The opener records the path instead of opening the workbook; it is cleared right after the
    // click so that later tests do not keep it.
    ui::exporting::setWorkbookOpener([&opened](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/奖惩.xlsx"_s);
    // The next save dialog answers with this path, so the export writes there.
    dialogs.setNextFileName(file);
    drive::click(window(), u"导出按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(m_messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    // The single sheet is named after the kind.
    EXPECT_EQ(reader.sheetNames(), QStringList{u"奖惩记录"_s});
    QList<QStringList> rows;
    for (const auto& row : reader.rows(u"奖惩记录"_s)) {
        QStringList texts;
        for (const office::Cell& cell : row)
            texts << cell.toText();
        rows << texts;
    }
    // Heading row plus the two records.
    ASSERT_EQ(rows.size(), 3);
    // Only the first eight headings are compared; the last row below is compared whole.
    EXPECT_EQ(rows[0].mid(0, 8), (QStringList{u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s, u"奖惩类别"_s, u"奖惩措施"_s,
                                              u"奖惩时间"_s, u"奖惩原因"_s}));
    EXPECT_EQ(rows[2], (QStringList{u"在职"_s, u"E4"_s, u"O'Neil"_s, u"教务处"_s, u"处分"_s, u"警告"_s, u"2024年4月5日"_s,
                                    u"迟到"_s}));
}

}  // namespace
