// The "EXCEL导入" window driven offscreen on workbooks written by openpyxl: the mapping made with its
// buttons, the rows in the register, the sheets it refuses and the failures that leave the register
// as it was.

#include "Application.h"
#include "ProgramDirFixture.h"
#include "Python.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "exchange/EmployeeImport.h"
#include "exchange/EmployeeImportDialog.h"
#include "platform/office/WorkbookWriter.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {


// Writes a workbook: argv[1] the path, argv[2] a JSON list of [sheet, rows]; a cell {"date": "y-m-d"}
// becomes a date cell, null an empty cell, numbers and texts stay what they are.
const char* const kWriter = R"(
import datetime, json, sys, openpyxl
book = openpyxl.Workbook()
book.remove(book.active)
for name, rows in json.loads(sys.argv[2]):
    sheet = book.create_sheet(name)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if isinstance(value, dict):
                value = datetime.datetime.strptime(value["date"], "%Y-%m-%d")
            if value is not None:
                sheet.cell(row=r, column=c, value=value)
book.save(sys.argv[1])
)";

// A JSON object the writer script turns into a real date cell instead of text.
QJsonValue date(const char* text)
{
    return QJsonObject{{u"date"_s, QString::fromLatin1(text)}};
}

using Sheet = std::pair<QString, QJsonArray>;

// All sheets go to the script as one compact JSON array of name and rows pairs in argv[2]; the
// script removes the default sheet, so the workbook holds exactly these sheets in this order.
void writeWorkbook(const QString& path, const QList<Sheet>& sheets)
{
    QJsonArray all;
    for (const auto& [name, rows] : sheets)
        all.append(QJsonArray{name, rows});
    testsupport::runPython(kWriter, {path, QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact))});
}

// The eight titles of the usual sheet; person() fills one row under them.
const QJsonArray kTitles{u"工号"_s, u"姓名"_s, u"性别"_s, u"身份证号"_s, u"出生日期"_s, u"手机"_s, u"入职日期"_s, u"备注"_s};

// A row of the titles above.
QJsonArray person(const QJsonValue& number, const char16_t* name, const QJsonValue& idCard = QJsonValue::Null)
{
    // Besides number and name, each row has sex 男, a birth date as a date cell, a phone as a
    // 64-bit number and an entry date as text; an ID card left out becomes an empty cell.
    return QJsonArray{number, QString::fromUtf16(name), u"男"_s, idCard, date("1990-03-07"), 13700000000LL, u"2015-7-1"_s,
                      QJsonValue::Null};
}

using Mapping = QList<std::pair<QString, QString>>;
// The smallest mapping most cases use: the number the import requires, the name, and the ID card
// the duplicate checks read.
const Mapping kMapping = {{u"编号"_s, u"工号"_s}, {u"姓名"_s, u"姓名"_s}, {u"身份证"_s, u"身份证号"_s}};

class EmployeeImport : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::ensureApplication();
        // The dialog asks for a department through this callback, which returns whatever m_choice
        // holds at the time of the click.
        m_window = std::make_unique<exchange::EmployeeImportDialog>(
            [this](QWidget*) { return m_choice; });
        m_window->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown.
        m_window.reset();
        ProgramDirFixture::TearDown();
    }

    QString workbook(const QList<Sheet>& sheets, const QString& name = u"员工.xlsx"_s)
    {
        // Workbooks are written under the home directory's excel folder.
        const QString path = home().path(u"excel/"_s + name);
        writeWorkbook(path, sheets);
        return path;
    }
    QWidget* w() const { return m_window.get(); }
    ui::Grid* grid() const { return drive::control<ui::Grid>(w(), u"高级表格_对应列"_s); }
    QListWidget* titles() const { return drive::control<QListWidget>(w(), u"标题列表框"_s); }
    QComboBox* sheets() const { return drive::control<QComboBox>(w(), u"工作表组合框"_s); }
    bool enabled(const QString& button) const { return drive::control<QPushButton>(w(), button)->isEnabled(); }

    // The grid row of an employee column.
    int rowOf(const QString& column) const
    {
        // Row 0 is the grid's heading, so the search starts at 1; a column not found gives -1 and
        // a test failure.
        for (int row = 1; row < grid()->rowCount(); ++row)
            if (grid()->text(row, 0) == column)
                return row;
        ADD_FAILURE() << "no grid row for " << column.toStdString();
        return -1;
    }
    void open(const QString& file, const QString& sheet = {})
    {
        // The file dialog's next answer is set before the click opens it; a sheet is chosen only
        // when named, then the titles of the current sheet are fetched.
        m_dialogs.setNextFileName(file);
        drive::click(w(), u"打开EXCEL按钮"_s);
        if (!sheet.isEmpty())
            drive::choose(w(), u"工作表组合框"_s, sheet);
        drive::click(w(), u"获取标题按钮"_s);
    }
    // Picks the title on the left and the employee column on the right, then 设置为对应列.
    void map(const QString& column, const QString& title)
    {
        const QList<QListWidgetItem*> found = titles()->findItems(title, Qt::MatchExactly);
        // ASSERT returns from map on a missing or repeated title, before a wrong item could be
        // mapped.
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        titles()->setCurrentItem(found.first());
        grid()->setCurrentCell(rowOf(column), 0);
        drive::click(w(), u"设置对应列按钮"_s);
    }
    void chooseDepartment()
    {
        // The department button returns this choice through the callback given to the window, so
        // it must be set before the click.
        m_choice = ui::DepartmentChoice{u"0101"_s, u"人事科"_s};
        drive::click(w(), u"部门选择按钮"_s);
    }
    // 开始导入EXCEL, answering the warning Yes; the box the import ends with.
    Messages::Box start()
    {
        // Cleared so last() is the box the import ends with; Yes answers the duplicate warning
        // shown first.
        m_messages.clear();
        m_messages.setNextAnswer(Messages::Answer::Yes);
        drive::click(w(), u"开始导入按钮"_s);
        return m_messages.last();
    }
    void importSheet(const QString& file, const Mapping& mapping)
    {
        open(file);
        for (const auto& [column, title] : mapping)
            map(column, title);
        chooseDepartment();
    }
    // What an import must leave alone when it fails.
    QStringList registerState()
    {
        // Employees, their 固定工资 rows and the log count together: a failed import must leave all
        // three as they were.
        return rows(u"select ID,编号,姓名,身份证 from 员工列表 order by ID"_s)
            + rows(u"select 员工编号 from 固定工资 order by ID"_s) + rows(u"select count(*) from 程序日志"_s);
    }

    ScriptedMessages m_messages;
    ScriptedDialogs m_dialogs;
    std::optional<ui::DepartmentChoice> m_choice;
    std::unique_ptr<exchange::EmployeeImportDialog> m_window;
};

const Messages::Box kSucceeded{u"导入EXCEL文件成功"_s, u"成功"_s, Messages::Icon::Information, Messages::Buttons::Ok};
const Messages::Box kFailed{u"导入EXCEL文件失败"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};

Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

// A mapped cell of any kind must arrive in its column, while the employee already present keeps
// its own short code.
TEST_F(EmployeeImport, EveryMappedCellReachesTheRegister)
{
    exec(u"insert into 员工列表(状态,编号,姓名,简码) values('在职','A001','李四','LS')"_s);
    // The first sheet is not a list of employees, so the sheet is chosen by name when opening.
    const QString file = workbook({
        {u"说明"_s, QJsonArray{QJsonArray{u"这一页不是员工"_s}}},
        {u"花名册"_s,
         QJsonArray{
             QJsonArray{u"工号"_s, u"姓名"_s, u"性别"_s, u"身份证号"_s, u"出生日期"_s, u"手机"_s, u"入职日期"_s, u"备注"_s,
                        u"工资类别"_s, u"不导入"_s},
             QJsonArray{u"E001"_s, u"张三"_s, u"男"_s, u"110101199003071234"_s, date("1990-03-07"), 13800138000LL,
                        u"2015-7-1"_s, u"备注一"_s, QJsonValue::Null, u"x"_s},
             QJsonArray{1002, u"欧阳娜"_s, u"女"_s, QJsonValue::Null, date("1988-12-01"), 13900139000LL,
                        u"2016年3月5日"_s, QJsonValue::Null, u"行政"_s, u"y"_s},
         }},
    });
    open(file, u"花名册"_s);
    EXPECT_EQ(sheets()->count(), 2);
    EXPECT_EQ(drive::control<QLabel>(w(), u"文件路径标签"_s)->text(), file);
    // All ten titles are offered, including 不导入, which is never mapped and so never imported.
    ASSERT_EQ(titles()->count(), 10);
    EXPECT_EQ(titles()->item(0)->text(), u"工号");
    const Mapping mapping = {{u"编号"_s, u"工号"_s},         {u"姓名"_s, u"姓名"_s},   {u"性别"_s, u"性别"_s},
                             {u"身份证"_s, u"身份证号"_s},   {u"出生年月"_s, u"出生日期"_s},
                             {u"移动电话"_s, u"手机"_s},     {u"入本单位时间"_s, u"入职日期"_s},
                             {u"备注"_s, u"备注"_s},         {u"工资类别"_s, u"工资类别"_s}};
    for (const auto& [column, title] : mapping)
        map(column, title);
    // A mapped row shows the sheet title in column 1, in red.
    EXPECT_EQ(grid()->text(rowOf(u"移动电话"_s), 1), u"手机");
    EXPECT_EQ(grid()->view()->model()->index(rowOf(u"移动电话"_s), 1).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    chooseDepartment();
    EXPECT_EQ(drive::boxText(w(), u"部门编辑框"_s), u"0101>>人事科");

    EXPECT_EQ(start(), kSucceeded);
    EXPECT_EQ(m_messages.shown().first(),
              (Messages::Box{u"从EXCEL导入员工资料,将不能自动判断信息是否重复,如果某员工在系统中已经存在,请取消本次导入操作。是否仍然继续导入资料？"_s,
                             u"重要提示"_s, Messages::Icon::Information, Messages::Buttons::YesNo}));
    // The expected rows show what the import adds itself: status 在职, the chosen department, short
    // codes such as 欧YN, the numeric cell 1002 as text, dates in 年月日 form and empty text for an
    // empty cell.
    EXPECT_EQ(rows(u"select 状态,编号,姓名,性别,身份证,出生年月,移动电话,入本单位时间,备注,工资类别,部门编号,部门名称,简码 "
                   u"from 员工列表 where ID>1 order by ID"_s),
              (QStringList{u"在职|E001|张三|男|110101199003071234|1990年3月7日|13800138000|2015年7月1日|备注一||0101|人事科|ZS"_s,
                           u"在职|1002|欧阳娜|女||1988年12月1日|13900139000|2016年3月5日||行政|0101|人事科|欧YN"_s}));
    // Dates are stored in the one stored form, whatever form the cell had.
    EXPECT_EQ(rows(u"select 出生年月,入本单位时间 from 员工列表 where ID>1 and 出生年月=#1988-12-01# and 入本单位时间=#2016-03-05#"_s)
                  .size(),
              1);
    // One 固定工资 row per imported employee, in sheet order.
    EXPECT_EQ(rows(u"select 员工编号 from 固定工资 order by ID"_s), (QStringList{u"E001"_s, u"1002"_s}));
    EXPECT_EQ(scalar(u"select 简码 from 员工列表 where 编号='A001'"_s), u"LS");
    EXPECT_EQ(rows(u"select 内容 from 程序日志"_s), QStringList{u"管理员从EXCEL导入员工成功！"_s});
}

// Each case must be refused with a message naming its sheet row and leave the register untouched;
// rows count the title as row 1, so the first person is row 2.
TEST_F(EmployeeImport, RefusesASheetThatWouldSpoilTheRegisterNamingTheRow)
{
    exec(u"insert into 员工列表(状态,编号,姓名,身份证) values('在职','E100','王五','110101198001010011')"_s);
    struct Case {
        const char* what;
        QJsonArray rows;
        Mapping mapping;
        QString message;
    };
    // The cases show the number check ignores case (e1 against E1) and treats spaces as empty,
    // while empty ID cards are not counted as duplicates of each other.
    const QList<Case> cases = {
        {"no 编号 mapped", QJsonArray{person(u"E1"_s, u"甲")}, {{u"姓名"_s, u"姓名"_s}},
         u"请为员工列表的编号列设置对应的EXCEL表列。"_s},
        {"an empty 编号", QJsonArray{person(u"E1"_s, u"甲"), person(QJsonValue::Null, u"乙")}, kMapping,
         u"EXCEL表第3行的编号为空，本次导入已取消。"_s},
        {"a blank 编号", QJsonArray{person(u"  "_s, u"甲")}, kMapping, u"EXCEL表第2行的编号为空，本次导入已取消。"_s},
        {"a 编号 twice in the sheet", QJsonArray{person(u"E1"_s, u"甲"), person(u"E2"_s, u"乙"), person(u"e1"_s, u"丙")},
         kMapping, u"EXCEL表第4行的编号“e1”与第2行重复，本次导入已取消。"_s},
        {"a 编号 of the register", QJsonArray{person(u"E1"_s, u"甲"), person(u"E100"_s, u"乙")}, kMapping,
         u"EXCEL表第3行的编号“E100”在系统中已经存在，本次导入已取消。"_s},
        {"an ID card twice in the sheet",
         QJsonArray{person(u"E1"_s, u"甲", u"110101199001010022"_s), person(u"E2"_s, u"乙", u""_s),
                    person(u"E3"_s, u"丙", u""_s), person(u"E4"_s, u"丁", u"110101199001010022"_s)},
         kMapping, u"EXCEL表第5行的身份证号“110101199001010022”与第2行重复，本次导入已取消。"_s},
        {"an ID card of the register", QJsonArray{person(u"E1"_s, u"甲", u"110101198001010011"_s)}, kMapping,
         u"EXCEL表第2行的身份证号“110101198001010011”在系统中已经存在，本次导入已取消。"_s},
    };
    const QStringList before = registerState();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonArray rows{kTitles};
        for (const QJsonValue& row : c.rows)
            rows.append(row);
        // A new file and a new window per case, so no mapping from the previous case carries over.
        const QString file = workbook({{u"Sheet1"_s, rows}}, QString::number(++n) + u".xlsx"_s);
        m_window = std::make_unique<exchange::EmployeeImportDialog>([this](QWidget*) { return m_choice; });
        m_window->show();
        importSheet(file, c.mapping);
        EXPECT_EQ(start(), hint(c.message));
        EXPECT_EQ(registerState(), before);
    }
}

// Each case makes a different step fail; afterwards the register must match the state before, and
// the last window must still import the sheet once nothing blocks it.
TEST_F(EmployeeImport, AFailedStepLeavesTheRegisterAsItWas)
{
    const QString file = workbook({{u"Sheet1"_s, QJsonArray{kTitles, person(u"E1"_s, u"甲"), person(u"E2"_s, u"乙")}}});
    const QStringList before = registerState();
    struct Case {
        const char* what;
        Mapping mapping;
        std::function<void()> breakIt;
    };
    const QList<Case> cases = {
        {"a text that is no date in a date column", kMapping + Mapping{{u"出生年月"_s, u"姓名"_s}}, [] {}},
        {"the 固定工资 rows", kMapping, [this] { refuse("INSERT", "固定工资", "1"); }},
        {"the short codes", kMapping, [this] { refuse("UPDATE", "员工列表", "1"); }},
        {"the log entry", kMapping, [this] { refuse("INSERT", "程序日志", "1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window = std::make_unique<exchange::EmployeeImportDialog>([this](QWidget*) { return m_choice; });
        m_window->show();
        importSheet(file, c.mapping);
        c.breakIt();
        EXPECT_EQ(start(), kFailed);
        // The refusal is lifted after each case so the next case and the final import are not
        // affected by it.
        stopRefusing();
        EXPECT_EQ(registerState(), before);
    }
    // The same sheet goes in once nothing is in the way.
    EXPECT_EQ(start(), kSucceeded);
    EXPECT_EQ(rows(u"select 编号 from 员工列表 order by ID"_s), (QStringList{u"E1"_s, u"E2"_s}));
}

TEST_F(EmployeeImport, ButtonsFollowTheStagesOfTheWindow)
{
    const QStringList later = {u"关闭EXCEL按钮"_s, u"开始导入按钮"_s, u"获取标题按钮"_s, u"设置对应列按钮"_s, u"取消对应列按钮"_s};
    // One digit per button in the order 打开, 关闭, 开始, 获取标题, 设置, 取消; 010100 after opening means only
    // 关闭 and 获取标题 are usable.
    auto state = [&] {
        QString s;
        for (const QString& b : QStringList{u"打开EXCEL按钮"_s} + later)
            s += enabled(b) ? u'1' : u'0';
        return s;
    };
    EXPECT_EQ(state(), u"100000");
    // The grid offers the list's columns but those the import sets itself.
    EXPECT_GT(rowOf(u"编号"_s), 0);
    // 状态 and the two department columns are not offered, since the import sets them itself.
    for (int row = 1; row < grid()->rowCount(); ++row)
        EXPECT_FALSE(QStringList({u"状态"_s, u"部门编号"_s, u"部门名称"_s}).contains(grid()->text(row, 0)));

    // A cancelled file dialog ends with its own box; the filter offered is checked from the
    // recorded request.
    m_dialogs.setNextCancel();
    drive::click(w(), u"打开EXCEL按钮"_s);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"打开EXCEL文件被取消。"_s, u"取消"_s, Messages::Icon::Information}));
    EXPECT_EQ(m_dialogs.requests().last().filter, u"EXCEL文件|*.xlsx;*.xls");

    // A file that is not a workbook is reported as unreadable and leaves the buttons as before.
    const QString broken = home().path(u"excel/坏文件.xlsx"_s);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    m_dialogs.setNextFileName(broken);
    drive::click(w(), u"打开EXCEL按钮"_s);
    EXPECT_EQ(m_messages.last(),
              (Messages::Box{u"无法读取该EXCEL文件,此操作将不能完成。"_s, u"失败"_s, Messages::Icon::Error}));
    EXPECT_EQ(state(), u"100000");

    const QString file = workbook({{u"Sheet1"_s, QJsonArray{kTitles, person(u"E1"_s, u"甲")}}});
    m_dialogs.setNextFileName(file);
    drive::click(w(), u"打开EXCEL按钮"_s);
    EXPECT_EQ(state(), u"010100");
    drive::click(w(), u"获取标题按钮"_s);
    EXPECT_EQ(state(), u"011111");

    // 设置为对应列 wants a title, 取消为对应列 a data row.
    m_messages.clear();
    grid()->setCurrentCell(rowOf(u"姓名"_s), 0);
    drive::click(w(), u"设置对应列按钮"_s);
    EXPECT_EQ(m_messages.last(), hint(u"请在左边列表框选择要导入的字段名。"_s));
    // Row 0 is the heading, so it counts as no data row chosen.
    grid()->setCurrentCell(0, 0);
    drive::click(w(), u"取消对应列按钮"_s);
    EXPECT_EQ(m_messages.last(), hint(u"请在右边表格选择要取消导入的字段名。"_s));

    // A mapping taken back is not imported.
    map(u"编号"_s, u"工号"_s);
    map(u"姓名"_s, u"姓名"_s);
    // 备注 is mapped and taken back, so the imported row below has 备注 empty.
    map(u"备注"_s, u"性别"_s);
    grid()->setCurrentCell(rowOf(u"备注"_s), 0);
    drive::click(w(), u"取消对应列按钮"_s);
    EXPECT_EQ(grid()->text(rowOf(u"备注"_s), 1), u"");

    // The warning comes first; No stops there, and the department is required.
    m_messages.clear();
    // No ends the click after the single warning, with no further box.
    m_messages.setNextAnswer(Messages::Answer::No);
    drive::click(w(), u"开始导入按钮"_s);
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last().title, u"重要提示");
    EXPECT_EQ(m_messages.last().buttons, Messages::Buttons::YesNo);
    // With no department chosen yet the import is refused after the warning.
    EXPECT_EQ(start(), hint(u"部门不能为空，请选择要添加的部门。"_s));
    chooseDepartment();
    EXPECT_EQ(start(), kSucceeded);
    EXPECT_EQ(rows(u"select 编号,姓名,备注 from 员工列表"_s), QStringList{u"E1|甲|"_s});

    // 关闭EXCEL empties the window but keeps the mapping for the next workbook.
    drive::click(w(), u"关闭EXCEL按钮"_s);
    EXPECT_EQ(state(), u"100000");
    EXPECT_EQ(sheets()->count(), 0);
    EXPECT_EQ(titles()->count(), 0);
    EXPECT_EQ(drive::control<QLabel>(w(), u"文件路径标签"_s)->text(), u"");
    EXPECT_EQ(grid()->text(rowOf(u"姓名"_s), 1), u"姓名");
}

// Names from the sheet and from the caller enter the statement only once checked.
using Step = exchange::ImportResult::Step;

// A request for Sheet1 into department 01 办公室, with the mapping appended after the other fields
// are set.
exchange::ImportRequest requestFor(const QString& file, const Mapping& mapping)
{
    exchange::ImportRequest request{file, u"Sheet1"_s, {}, u"01"_s, u"办公室"_s};
    for (const auto& [column, title] : mapping)
        request.mapping << exchange::ColumnMapping{column, title};
    return request;
}

// Titles that cannot be named in the statement, or that the sheet lacks, stop the import at
// UnknownTitle with the register unchanged.
TEST_F(EmployeeImport, RefusesTitlesItCannotName)
{
    const QString file = workbook({{u"Sheet1"_s, QJsonArray{QJsonArray{u"工号"_s, u"a] from 员工列表 --"_s},
                                                            QJsonArray{u"E1"_s, u"甲"_s}}}});
    const QStringList before = registerState();
    const QList<std::pair<const char*, Mapping>> cases = {
        {"a title with a bracket", {{u"编号"_s, u"工号"_s}, {u"姓名"_s, u"a] from 员工列表 --"_s}}},
        {"a title the sheet lacks", {{u"编号"_s, u"工号"_s}, {u"姓名"_s, u"名字"_s}}},
        {"the engine's own row number", {{u"编号"_s, u"工号"_s}, {u"姓名"_s, u"rowid"_s}}},
    };
    for (const auto& [what, mapping] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(exchange::importEmployees(requestFor(file, mapping)).step, Step::UnknownTitle);
        EXPECT_EQ(registerState(), before);
    }
    // A path that cannot be named in a statement is no workbook for the import.
    const QString odd = home().path(u"excel/a;b].xlsx"_s);
    ASSERT_TRUE(QFile::copy(file, odd));
    EXPECT_FALSE(exchange::workbookSheetNames(odd));
}

// Has no window; importEmployees is called directly.
class EmployeeImportColumns : public testsupport::ProgramDirFixture {};

// The file does not exist, yet each case reports a column step, so these column checks are
// reported ahead of any error in reading the file.
TEST_F(EmployeeImportColumns, RefusesColumnsThatAreNotImportable)
{
    const QList<std::pair<const char*, Mapping>> cases = {
        {"a column the table lacks", {{u"编号"_s, u"工号"_s}, {u"姓名]=1,[备注"_s, u"工号"_s}}},
        {"a column the import sets", {{u"编号"_s, u"工号"_s}, {u"状态"_s, u"工号"_s}}},
        {"the key", {{u"编号"_s, u"工号"_s}, {u"ID"_s, u"工号"_s}}},
        {"a column twice", {{u"编号"_s, u"工号"_s}, {u"编号"_s, u"姓名"_s}}},
    };
    for (const auto& [what, mapping] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(exchange::importEmployees(requestFor(u"/nowhere.xlsx"_s, mapping)).step, Step::BadColumn);
    }
    EXPECT_EQ(exchange::importEmployees(requestFor(u"/nowhere.xlsx"_s, {{u"姓名"_s, u"姓名"_s}})).step,
              Step::NoNumberColumn);
    // None of the refused requests added an employee.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_s), u"0");
}

}  // namespace
