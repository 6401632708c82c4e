// "完整数据导出" for export and for import, driven offscreen: choosing the department and the file,
// ticking, running, refusing files, stopping and closing while a run goes on.

#include "ExchangeFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "exchange/FullExchange.h"
#include "exchange/FullExchangeWindow.h"
#include "ui/Grid.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;
using namespace exchange;
using exchangetest::execOnFile;
using exchangetest::fileRows;
using exchangetest::scalarOfFile;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Builds the box expected for a refusal or a missing choice: the 温馨提示 caption, the information
// icon and a lone Ok button. A comparison against m_messages.last() therefore checks all four, not
// only the text.
Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

// Same shape as hint but with the 成功 caption; the tests expect it as the last box of a run that
// reached its end.
Messages::Box success(const QString& text)
{
    return {text, u"成功"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

// The scripted messages and dialogs are members, so each test starts with fresh ones that outlive
// every window the test makes.
class FullExchangeWindowTest : public exchangetest::ExchangeFixture {
protected:
    // The department chooser as the user answers it.
    DepartmentChooser chooser(const QString& code, const QString& name)
    {
        // The window calls this when the department button is clicked. It ignores the parent
        // widget, counts the call and always answers with the code and name given here.
        return [this, code, name](QWidget*) {
            ++m_departmentsChosen;
            return std::optional(ui::DepartmentChoice{code, name});
        };
    }

    // Row 0 is skipped, so only employee rows are collected. firstColumn lets the export test
    // leave out its tick column 0; with 1, the export grid's row 1 gives 在职|E01|张三|办公室.
    QStringList gridRows(ui::Grid& grid, int firstColumn)
    {
        QStringList out;
        for (int row = 1; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int column = firstColumn; column < grid.columnCount(); ++column)
                cells << grid.text(row, column);
            out << cells.join(u'|');
        }
        return out;
    }

    // One entry per employee row, in row order, read from the tick column 0.
    QList<bool> ticks(ui::Grid& grid)
    {
        QList<bool> out;
        for (int row = 1; row < grid.rowCount(); ++row)
            out << grid.isChecked(row, 0);
        return out;
    }

    ScriptedMessages m_messages;
    ScriptedDialogs m_dialogs;
    int m_departmentsChosen = 0;
};

// E03 sits in 0101, under 01, and is set to 离职; E02 in 02 must not be listed for department 01.
TEST_F(FullExchangeWindowTest, ExportListsTheDepartmentTicksAndWritesTheTickedEmployees)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    addEmployee(u"E02"_s, u"李四"_s, u"02"_s);
    addEmployee(u"E03"_s, u"王五"_s, u"0101"_s);
    exec(u"update 员工列表 set 状态='离职' where 编号='E03'"_s);
    auto window = std::make_unique<FullExportWindow>(chooser(u"01"_s, u"办公室"_s));
    window->show();
    EXPECT_EQ(window->windowTitle(), u"完整数据导出"_s);
    EXPECT_EQ(window->size(), QSize(800, 600));

    // Before any department is chosen, running only shows the hint and the window stays open.
    drive::click(window.get(), u"导出按钮"_s);
    EXPECT_EQ(m_messages.last(), hint(u"请选择要导出的部门。"_s));
    drive::click(window.get(), u"部门按钮"_s);
    EXPECT_EQ(drive::boxText(window.get(), u"部门编辑框"_s), u"01>>办公室"_s);
    ui::Grid& grid = window->grid();
    // The department and its sub-departments, any status, in the order they were added.
    EXPECT_EQ(gridRows(grid, 1), (QStringList{u"在职|E01|张三|办公室"_s, u"离职|E03|王五|文书科"_s}));
    // Only the tick column can be edited; the employee cells are read-only.
    EXPECT_FALSE(grid.isReadOnly(1, 0));
    EXPECT_TRUE(grid.isReadOnly(1, 2));

    drive::click(window.get(), u"全选按钮"_s);
    EXPECT_EQ(ticks(grid), (QList<bool>{true, true}));
    // Unticking row 1 first makes the ticks {false, true}, so inverting must give {true, false}.
    grid.setChecked(1, 0, false);
    drive::click(window.get(), u"反选按钮"_s);
    EXPECT_EQ(ticks(grid), (QList<bool>{true, false}));
    drive::click(window.get(), u"全部取消按钮"_s);
    EXPECT_EQ(ticks(grid), (QList<bool>{false, false}));
    // Only row 2, E03, is ticked, so the written file must hold that employee alone.
    grid.setChecked(2, 0, true);

    // A department and ticks are set but no file is, so the file name is what is asked for.
    drive::click(window.get(), u"导出按钮"_s);
    EXPECT_EQ(m_messages.last(), hint(u"请设置要导出的文件名称。"_s));
    // A name without an extension gets ".mdb"; the file is made when chosen.
    m_dialogs.setNextFileName(path(u"档案"_s));
    drive::click(window.get(), u"文件按钮"_s);
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    EXPECT_EQ(m_dialogs.requests().front().kind, ui::Dialogs::Kind::SaveFile);
    EXPECT_EQ(m_dialogs.requests().front().filter, u"ACCESS文件|*.mdb"_s);
    const QString file = path(u"档案.mdb"_s);
    EXPECT_EQ(drive::boxText(window.get(), u"文件编辑框"_s), file);
    // The file counts as an exchange file as soon as it is chosen, before anything has been
    // exported into it.
    EXPECT_EQ(classifyFile(file), FileKind::Exchange);

    // A finished export shows the success box, hides the window and accepts it as a dialog.
    drive::click(window.get(), u"导出按钮"_s);
    EXPECT_EQ(m_messages.last(), success(u"完整人事档案数据导出成功。"_s));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(fileRows(file, u"员工列表"_s, {}, {}).size(), 1);
    EXPECT_EQ(scalarOfFile(file, u"SELECT 编号 FROM 员工列表"_s), u"E03"_s);
    // E03's 家庭成员 rows are written along with the employee; the test expects two of them.
    EXPECT_EQ(scalarOfFile(file, u"SELECT count(*) FROM 家庭成员 WHERE 员工编号='E03'"_s), u"2"_s);
}

TEST_F(FullExchangeWindowTest, BothWindowsRefuseAFileThatIsNoExchangeFileWhenItIsChosen)
{
    // Six bytes of plain text under an .mdb name, so the extension alone cannot make it pass.
    const QString text = path(u"文本.mdb"_s);
    QFile out(text);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("hello\n");
    out.close();
    struct Case {
        const char* what;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"a text file", text, u"所选文件不是完整数据导出的文件，不能使用。"_s},
        {"the live database", livePath(), u"不能选择本系统正在使用的数据库文件。"_s},
    };
    for (const Case& c : cases) {
        // Each refused file is tried against both windows through their common base, so both share
        // the same refusal rules.
        for (bool exporting : {true, false}) {
            std::unique_ptr<FullExchangeWindow> window;
            if (exporting)
                window = std::make_unique<FullExportWindow>(chooser(u"01"_s, u"办公室"_s));
            else
                window = std::make_unique<FullImportWindow>(chooser(u"01"_s, u"办公室"_s));
            window->show();
            m_dialogs.setNextFileName(c.file);
            drive::click(window.get(), u"文件按钮"_s);
            EXPECT_EQ(m_messages.last(), hint(c.message)) << c.what;
            // A refused file leaves both the box and the window's file empty.
            EXPECT_EQ(drive::boxText(window.get(), u"文件编辑框"_s), QString()) << c.what;
            EXPECT_TRUE(window->file().isEmpty()) << c.what;
            // Choosing a department and running then still asks for a file, which shows the
            // refused choice was not kept.
            drive::click(window.get(), u"部门按钮"_s);
            drive::click(window.get(), exporting ? u"导出按钮"_s : u"导入按钮"_s);
            EXPECT_EQ(m_messages.last(),
                      hint(exporting ? u"请设置要导出的文件名称。"_s : u"请选择要导入的文件。"_s)) << c.what;
        }
    }
    // "hello\n" is six bytes, so the refused file was neither written over nor cut.
    EXPECT_EQ(QFile(text).size(), 6);
}

TEST_F(FullExchangeWindowTest, ImportListsTheFileAndReadsItIntoTheChosenDepartment)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    addEmployee(u"E02"_s, u"李四"_s, u"02"_s);
    const QString file = newExchangeFile(u"入.mdb"_s);
    // The employees are exported in the order E02, E01, but the import grid lists E01 first.
    ASSERT_TRUE(exportEmployees(file, {u"E02"_s, u"E01"_s}).ok());
    // The live name is changed after the export, so a successful import must bring back 张三 from
    // the file.
    exec(u"update 员工列表 set 姓名='改名' where 编号='E01'"_s);

    FullImportWindow window(chooser(u"0101"_s, u"文书科"_s));
    window.show();
    drive::click(&window, u"导入按钮"_s);
    EXPECT_EQ(m_messages.last(), hint(u"请选择要导入的部门。"_s));
    m_dialogs.setNextFileName(file);
    drive::click(&window, u"文件按钮"_s);
    // Import asks through an open dialog with the same filter the export uses in its save dialog.
    EXPECT_EQ(m_dialogs.requests().back().kind, ui::Dialogs::Kind::OpenFile);
    EXPECT_EQ(m_dialogs.requests().back().filter, u"ACCESS文件|*.mdb"_s);
    EXPECT_EQ(gridRows(window.grid(), 0), (QStringList{u"在职|E01|张三|办公室"_s, u"在职|E02|李四|财务科"_s}));
    // Unlike the export grid, column 0 here is read-only: there is nothing to tick, and the whole
    // file is read.
    EXPECT_TRUE(window.grid().isReadOnly(1, 0));

    drive::click(&window, u"部门按钮"_s);
    drive::click(&window, u"导入按钮"_s);
    EXPECT_EQ(m_messages.last(), success(u"完整人事档案数据导入成功。"_s));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Both employees take the department chosen in the window, not the ones they had in the file.
    EXPECT_EQ(rows(u"select 编号,姓名,部门编号,部门名称 from 员工列表 order by 编号"_s),
              (QStringList{u"E01|张三|0101|文书科"_s, u"E02|李四|0101|文书科"_s}));
}

// A register of many employees in a file, so that a run takes a while.
TEST_F(FullExchangeWindowTest, StopRollsTheRunBackAndClosingWhileRunningIsRefused)
{
    const QString file = newExchangeFile(u"多.mdb"_s);
    // The recursive CTE counts from 1 to 2000, naming employees M00001 to M02000, and each gets
    // exactly one 家庭成员 row.
    execOnFile(file, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                     "INSERT INTO 员工列表 (编号,姓名) SELECT printf('M%05d',i),'某' FROM n;"
                     "INSERT INTO 家庭成员 (员工编号,姓名) SELECT 编号,'家人' FROM 员工列表;"_s);
    FullImportWindow window(chooser(u"02"_s, u"财务科"_s));
    window.show();
    m_dialogs.setNextFileName(file);
    drive::click(&window, u"文件按钮"_s);
    drive::click(&window, u"部门按钮"_s);
    QPushButton* run = drive::control<QPushButton>(&window, u"导入按钮"_s);
    ASSERT_NE(run, nullptr);

    // While it runs: the window will not close, the other buttons are off and the run button stops it.
    bool stillOpen = false;
    QString caption;
    bool exitEnabled = true;
    // A zero-delay timer fires only when the event loop runs, so the lambda runs inside the import
    // started by the click below. There it tries to close the window, records the window's state,
    // and then clicks the run button again, which stops the run.
    QTimer::singleShot(0, &window, [&] {
        window.close();
        stillOpen = window.isVisible();
        caption = run->text();
        exitEnabled = drive::control<QPushButton>(&window, u"退出按钮"_s)->isEnabled();
        drive::click(&window, u"导入按钮"_s);
    });
    // This click returns only when the run ends, here through the stop clicked from inside the
    // timer.
    drive::click(&window, u"导入按钮"_s);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(caption, u"中止"_s);
    EXPECT_FALSE(exitEnabled);
    EXPECT_EQ(m_messages.last(), hint(u"人事档案导入被中止。"_s));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(run->text(), u"导入"_s);
    EXPECT_TRUE(drive::control<QPushButton>(&window, u"退出按钮"_s)->isEnabled());
    // Nothing from the stopped run remains in either table.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_s), u"0"_s);
    EXPECT_EQ(scalar(u"select count(*) from 家庭成员"_s), u"0"_s);

    // Run again to its end: the stop of the first run is forgotten.
    m_messages.clear();
    drive::click(&window, u"导入按钮"_s);
    EXPECT_EQ(m_messages.last(), success(u"完整人事档案数据导入成功。"_s));
    // The whole register arrives: one family row for each of the 2000 employees.
    EXPECT_EQ(scalar(u"select count(*) from 家庭成员"_s), u"2000"_s);
}

}  // namespace
