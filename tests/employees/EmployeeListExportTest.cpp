// The employee list written straight from 员工列表 into a workbook: the export columns of
// 自定义字段, the list's current condition, read back with the workbook reader.

#include "Application.h"
#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "employees/EmployeeList.h"
#include "employees/EmployeeListExport.h"
#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"
#include "platform/office/WorkbookReader.h"
#include "data/SqlText.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QDir>
#include <QFile>

using office::Cell;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Three employees are set up, one who has left and one whose name holds quotes, along with
// certificate rows and five export columns.
class EmployeeListExport : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // The workbook path under the home directory's execl folder, which the save dialog is
        // expected to propose.
        file = home().path(u"execl/员工信息列表.xlsx"_qs);
        struct Person {
            const char *status, *number, *name, *dept, *born;
            bool probation;
        };
        const Person people[] = {
            {"在职", "E01", "张三", "办公室", "1980-3-15", true},
            {"离职", "E02", "李四", "办公室", "1975-1-2", false},
            {"在职", "E03", "O'Neil \"Ned\"", "教务处", "1990-12-31", false},
        };
        for (const Person& p : people)
            testsupport::EmployeeBuilder()
                .status(QString::fromUtf8(p.status))
                .number(QString::fromUtf8(p.number))
                .name(QString::fromUtf8(p.name))
                .set(u"部门名称", QString::fromUtf8(p.dept))
                .set(u"出生年月", QString::fromUtf8(p.born))
                .probation(p.probation)
                .insert();
        // E03 gets two certificates, E01 one and E02 none, so a list by certificate shows E03
        // twice.
        for (const char* number : {"E03", "E01", "E03"})
            exec(u"insert into 证件资料(员工编号,证件名称,备注) values('" + QString::fromUtf8(number) + u"','教师资格证','证')");
        // Five columns marked for export, listed out of their ID order.
        exec(u"update 自定义字段 set 是否导出=false"_qs);
        exec(u"update 自定义字段 set 是否导出=true where 字段名 in ('是否试用','姓名','出生年月','编号','备注')"_qs);
        // Opening the finished workbook is replaced by recording its path; TearDown resets it, so
        // the hook does not outlive the fixture.
        ui::exporting::setWorkbookOpener([this](const QString& path) { opened << path; });
        grid.setRowCount(1);
        employees::setUpListColumns(grid);
    }
    void TearDown() override
    {
        ui::exporting::setWorkbookOpener({});
        ProgramDirFixture::TearDown();
    }

    // Reads back the 职员列表 sheet, and the sheet names when asked for them.
    std::vector<std::vector<Cell>> exported(QStringList* sheets = nullptr)
    {
        office::WorkbookReader reader;
        EXPECT_TRUE(reader.open(file));
        if (sheets)
            *sheets = reader.sheetNames();
        return reader.rows(u"职员列表"_qs);
    }
    // Returns column c of each row as text, with an empty string for rows too short to reach it.
    QStringList column(const std::vector<std::vector<Cell>>& rows, size_t c)
    {
        QStringList texts;
        for (const auto& row : rows)
            texts << (c < row.size() ? row[c].toText() : QString());
        return texts;
    }
    // Lists the selection in the grid and exports it.
    bool exportList(const employees::EmployeeSelection& selection)
    {
        employees::loadList(grid, selection);
        dialogs.setNextFileName(file);
        return employees::exportEmployeeList(nullptr, grid, selection, u"职员列表"_qs);
    }
    static employees::EmployeeSelection active()
    {
        employees::EmployeeSelection selection;
        selection.status = u"在职"_qs;
        return selection;
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    QStringList opened;
    ui::Grid grid;
    QString file;
};

TEST_F(EmployeeListExport, WritesTheMarkedColumnsOfTheListedEmployees)
{
    // The five marked columns come back in this order, not in the order the update listed them.
    EXPECT_EQ(employees::readExportColumns(),
              (QStringList{u"编号"_qs, u"姓名"_qs, u"出生年月"_qs, u"是否试用"_qs, u"备注"_qs}));
    ASSERT_TRUE(exportList(active()));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    const ui::Dialogs::Request asked = dialogs.requests().last();
    // The dialog proposes the workbook's file name in the execl folder; canonical paths make the
    // folder comparison independent of how the path is spelled.
    EXPECT_EQ(asked.text, u"员工信息列表.xlsx");
    EXPECT_EQ(QDir(asked.directory).canonicalPath(), QDir(home().path(u"execl"_qs)).canonicalPath());

    QStringList sheets;
    const auto rows = exported(&sheets);
    EXPECT_EQ(sheets, QStringList{u"职员列表"_qs});
    // One header row plus the two active employees; E02 has left and is not exported.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(column(rows, 0), (QStringList{u"编号"_qs, u"E01"_qs, u"E03"_qs}));
    EXPECT_EQ(column(rows, 1), (QStringList{u"姓名"_qs, u"张三"_qs, u"O'Neil \"Ned\""_qs}));
    EXPECT_EQ(column(rows, 2), (QStringList{u"出生年月"_qs, u"1980-03-15"_qs, u"1990-12-31"_qs}));
    EXPECT_EQ(column(rows, 3), (QStringList{u"是否试用"_qs, u"TRUE"_qs, u"FALSE"_qs}));
    // Birth dates are written as date cells and 是否试用 as boolean cells, read back as 1980-03-15 and
    // TRUE.
    EXPECT_EQ(rows[1][2].type, Cell::Type::Date);
    EXPECT_EQ(rows[1][3].type, Cell::Type::Bool);

    // Every employee when the list has no condition. The list by certificate shows a row per
    // certificate; the sheet has each employee once, with his own 备注, not the certificate's.
    ASSERT_TRUE(exportList({}));
    EXPECT_EQ(column(exported(), 0), (QStringList{u"编号"_qs, u"E01"_qs, u"E02"_qs, u"E03"_qs}));
    exec(u"update 员工列表 set 备注='本人' where 编号='E03'"_qs);
    employees::EmployeeSelection byCertificate = active();
    byCertificate.certificateKind = u"教师资格证"_qs;
    byCertificate.sortBy(u"编号"_qs, false);
    ASSERT_TRUE(exportList(byCertificate));
    QStringList listed;
    for (int row = 1; row < grid.rowCount(); ++row)
        listed << grid.text(row, 2);
    // The grid, sorted by number descending, lists E03 once for each of its certificates.
    EXPECT_EQ(listed, (QStringList{u"E03"_qs, u"E03"_qs, u"E01"_qs}));
    const auto sheet = exported();
    EXPECT_EQ(column(sheet, 0), (QStringList{u"编号"_qs, u"E03"_qs, u"E01"_qs}));
    // The sheet lists each employee once, with 备注 taken from 员工列表, so E01's empty note is not
    // replaced by the certificate's.
    EXPECT_EQ(column(sheet, 4), (QStringList{u"备注"_qs, u"本人"_qs, u""_qs}));
}

TEST_F(EmployeeListExport, RefusalsAndFailuresKeepTheExistingFile)
{
    employees::EmployeeSelection nobody;
    nobody.searchPrefix = u"无此人"_qs;
    employees::loadList(grid, nobody);
    // An empty list is refused before any file dialog opens.
    EXPECT_FALSE(employees::exportEmployeeList(nullptr, grid, nobody, u"职员列表"_qs));
    EXPECT_EQ(messages.last(), (Messages::Box{u"当前列表没有可导出的数据。"_qs, u"温馨提示"_qs, Messages::Icon::None,
                                              Messages::Buttons::Ok}));
    EXPECT_TRUE(dialogs.requests().isEmpty());

    employees::loadList(grid, {});
    dialogs.setNextCancel();
    EXPECT_FALSE(employees::exportEmployeeList(nullptr, grid, {}, u"职员列表"_qs));
    EXPECT_EQ(messages.last().text, u"已取消导出到EXCEL");

    // A successful export first, so that its bytes can be compared after the failing cases.
    ASSERT_TRUE(exportList({}));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    // An export column that is no column of 员工列表 never reaches the statement; a condition the
    // engine refuses fails the statement. Either way the file stays as it was.
    struct Case {
        const char* what;
        QString exportColumn;
        QString condition;
    };
    const Case cases[] = {
        {"unknown column", u"编号,姓名 from 用户管理 --"_qs, {}},
        {"failing condition", u"编号"_qs, u"cdate(姓名)>#2000-1-1#"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Renames the 编号 export column; the like pattern also matches the first case's changed
        // name, so the second case sets it back to 编号.
        exec(u"update 自定义字段 set 字段名=" + data::sqlQuote(c.exportColumn) + u" where 字段名='编号' or 字段名 like '编号,%'");
        employees::EmployeeSelection selection;
        if (!c.condition.isEmpty())
            ASSERT_TRUE(selection.setCondition(jet::parseExpression(c.condition)));
        dialogs.setNextFileName(file);
        EXPECT_FALSE(employees::exportEmployeeList(nullptr, grid, selection, u"职员列表"_qs));
        EXPECT_EQ(messages.last(),
                  (Messages::Box{u"插入EXCEL文件失败。"_qs, u"失败"_qs, Messages::Icon::None, Messages::Buttons::Ok}));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), before);
        written.close();
    }
    // Neither failure leaves any other file behind in the execl folder.
    EXPECT_EQ(QDir(home().path(u"execl"_qs)).entryList(QDir::Files | QDir::Hidden), QStringList{u"员工信息列表.xlsx"_qs});
    // The workbook was opened only once, after the one successful export.
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
