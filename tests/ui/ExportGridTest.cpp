// Grid exports into real workbooks, read back with the workbook reader.

#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "data/ProgramDirectory.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using office::Cell;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Grid;
using ui::Messages;

namespace {

struct Heading {
    QString text;
    Grid::CellType type = Grid::CellType::Text;
    int decimals = 0;
};

std::unique_ptr<Grid> makeGrid(const QList<Heading>& headings, int rows = 0)
{
    auto grid = std::make_unique<Grid>();
    grid->setColumnCount(int(headings.size()));
    grid->setRowCount(1 + rows);
    for (int c = 0; c < headings.size(); ++c) {
        grid->setText(0, c, headings[c].text);
        grid->setColumnType(c, headings[c].type, headings[c].decimals);
    }
    return grid;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportGridTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        ui::exporting::setWorkbookOpener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        ui::exporting::setWorkbookOpener({});
        ProgramDirFixture::TearDown();
    }

    QString inExportFolder(const QString& name) const { return home().path(u"execl/"_qs + name); }
    QStringList exportFolderEntries() const
    {
        return QDir(home().path(u"execl"_qs)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    std::vector<std::vector<Cell>> readSheet(const QString& path, const QString& sheet, QStringList* sheets = nullptr)
    {
        office::WorkbookReader reader;
        QString error;
        EXPECT_TRUE(reader.open(path, &error)) << error.toStdString();
        if (sheets)
            *sheets = reader.sheetNames();
        return reader.rows(sheet);
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    QStringList opened;
};

Messages::Box plainBox(const char16_t* text, const char16_t* title)
{
    return {QString::fromUtf16(text), QString::fromUtf16(title), Messages::Icon::None, Messages::Buttons::Ok};
}

TEST_F(ExportGridTest, TenThousandRowsComeBackCellForCellWithNumbersAsNumbers)
{
    auto grid = makeGrid({{u"ID"_qs, Grid::CellType::Number, 0},
                          {u"编号"_qs},
                          {u"姓名"_qs},
                          {u"工资"_qs, Grid::CellType::Number, 2},
                          {u"备注"_qs}},
                         10000);
    auto quoted = [](int row) { return QStringLiteral("他说\"好\"，O'Brien's %1").arg(row); };
    for (int row = 1; row <= 10000; ++row) {
        grid->setNumber(row, 0, row);
        grid->setText(row, 1, QStringLiteral("%1").arg(row, 6, 10, QChar(u'0')));
        grid->setText(row, 2, u"职员"_qs + QString::number(row));
        if (row % 7 != 0)
            grid->setNumber(row, 3, row * 1.25);
        if (row % 100 == 0)
            grid->setText(row, 4, quoted(row));
    }

    // A typed .xls becomes .xlsx.
    dialogs.setNextFileName(inExportFolder(u"考勤.xls"_qs));
    ASSERT_TRUE(ui::exportGridToExcel(nullptr, *grid, u"员工考勤年报"_qs));
    const QString file = inExportFolder(u"考勤.xlsx"_qs);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(scalar(u"select count(*) from tmp"_qs), u"10000");
    EXPECT_EQ(exportFolderEntries(), QStringList{u"考勤.xlsx"_qs});

    QStringList sheets;
    const auto rows = readSheet(file, u"员工考勤年报"_qs, &sheets);
    EXPECT_EQ(sheets, QStringList{u"员工考勤年报"_qs});
    ASSERT_EQ(rows.size(), 10001u);
    ASSERT_EQ(rows[0].size(), 5u);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(rows[0][size_t(c)].text, grid->text(0, c));
    int mismatches = 0;
    for (int row = 1; row <= 10000 && mismatches < 5; ++row) {
        const auto& cells = rows[size_t(row)];
        auto cell = [&](int c) { return size_t(c) < cells.size() ? cells[size_t(c)] : Cell{}; };
        const bool ok = cell(0).type == Cell::Type::Number && cell(0).number == row
            && cell(1).type == Cell::Type::Text && cell(1).text == grid->text(row, 1)
            && cell(2).type == Cell::Type::Text && cell(2).text == grid->text(row, 2)
            && (row % 7 == 0 ? cell(3).type == Cell::Type::Empty
                             : cell(3).type == Cell::Type::Number && cell(3).number == row * 1.25)
            && (row % 100 == 0 ? cell(4).type == Cell::Type::Text && cell(4).text == quoted(row)
                               : cell(4).type == Cell::Type::Empty);
        if (!ok) {
            ++mismatches;
            ADD_FAILURE() << "row " << row << ": " << cell(0).toText().toStdString() << " | "
                          << cell(1).toText().toStdString() << " | " << cell(2).toText().toStdString() << " | "
                          << cell(3).toText().toStdString() << " | " << cell(4).toText().toStdString();
        }
    }
}

TEST_F(ExportGridTest, RefusalsTellTheUserAndWriteNothing)
{
    struct Case {
        const char* what;
        QList<Heading> headings;
        int rows;
        bool cancel;
        Messages::Box expected;
    };
    const Case cases[] = {
        {"headings only", {{u"编号"_qs}, {u"姓名"_qs}}, 0, false, plainBox(u"当前列表没有可导出的数据。", u"温馨提示")},
        {"dialog cancelled", {{u"编号"_qs}, {u"姓名"_qs}}, 2, true, plainBox(u"已取消导出到EXCEL", u"温馨提示")},
        {"two columns of one heading", {{u"编号"_qs}, {u"编号"_qs}}, 2, false, plainBox(u"建立临时表失败。", u"失败")},
        {"empty heading", {{u"编号"_qs}, {u" "_qs}}, 2, false, plainBox(u"建立临时表失败。", u"失败")},
        {"heading that would end its name", {{u"编号"_qs}, {u"x] text); drop table 员工列表; --"_qs}}, 2, false,
         plainBox(u"建立临时表失败。", u"失败")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto grid = makeGrid(c.headings, c.rows);
        for (int row = 1; row <= c.rows; ++row)
            grid->setText(row, 0, QString::number(row));
        if (c.cancel)
            dialogs.setNextCancel();
        else if (c.rows > 0)
            dialogs.setNextFileName(inExportFolder(u"名单.xlsx"_qs));
        EXPECT_FALSE(ui::exportGridToExcel(nullptr, *grid, u"名单"_qs));
        EXPECT_EQ(messages.last(), c.expected);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_TRUE(exportFolderEntries().isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
    EXPECT_TRUE(db().hasTable(u"员工列表"_qs));
}

// The program runs from some other folder: the export folder is still the program directory's, and
// nothing is made where the program runs, not even without a program directory.
TEST_F(ExportGridTest, TheExportFolderIsTheProgramDirectorysWhereverTheProgramRuns)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    auto grid = makeGrid({{u"编号"_qs}}, 1);
    grid->setText(1, 0, u"E01"_qs);
    dialogs.setNextFileName(inExportFolder(u"名单.xlsx"_qs));
    EXPECT_TRUE(ui::exportGridToExcel(nullptr, *grid));

    data::setProgramDirectory({});
    dialogs.setNextCancel();
    EXPECT_TRUE(ui::exporting::chooseWorkbookFile(nullptr).isEmpty());
    QDir::setCurrent(started);

    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].directory, home().path(u"execl"_qs));
    EXPECT_TRUE(dialogs.requests()[1].directory.isEmpty());
    EXPECT_EQ(exportFolderEntries(), QStringList{u"名单.xlsx"_qs});
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ExportGridTest, AFailedWriteKeepsTheExistingFileAndAGoodOneReplacesIt)
{
    const QString file = inExportFolder(u"合同.xlsx"_qs);
    auto first = makeGrid({{u"编号"_qs}, {u"姓名"_qs}}, 1);
    first->setText(1, 0, u"E1"_qs);
    first->setText(1, 1, u"张三"_qs);
    dialogs.setNextFileName(file);
    ASSERT_TRUE(ui::exportGridToExcel(nullptr, *first, u"合同管理"_qs));
    const QByteArray before = bytesOf(file);
    ASSERT_FALSE(before.isEmpty());

    // The rows reach tmp, but no sheet can hold the second cell: the workbook cannot be written.
    auto broken = makeGrid({{u"编号"_qs}, {u"姓名"_qs}}, 2);
    broken->setText(1, 0, u"E2"_qs);
    broken->setText(2, 1, QString(40000, u'长'));
    dialogs.setNextFileName(file);
    EXPECT_FALSE(ui::exportGridToExcel(nullptr, *broken, u"合同管理"_qs));
    EXPECT_EQ(messages.last(), plainBox(u"插入EXCEL文件失败。", u"失败"));
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(scalar(u"select count(*) from tmp"_qs), u"0");
    EXPECT_EQ(exportFolderEntries(), QStringList{u"合同.xlsx"_qs});
    EXPECT_EQ(opened.size(), 1);

    // Exporting again to the same file replaces it; without a sheet name the sheet is Sheet1.
    auto second = makeGrid({{u"部门"_qs}}, 2);
    second->setText(1, 0, u"办公室"_qs);
    second->setText(2, 0, u"教务处"_qs);
    dialogs.setNextFileName(file);
    ASSERT_TRUE(ui::exportGridToExcel(nullptr, *second));
    QStringList sheets;
    const auto rows = readSheet(file, u"Sheet1"_qs, &sheets);
    EXPECT_EQ(sheets, QStringList{u"Sheet1"_qs});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].text, u"部门");
    EXPECT_EQ(rows[1][0].text, u"办公室");
    EXPECT_EQ(rows[2][0].text, u"教务处");
    EXPECT_EQ(exportFolderEntries(), QStringList{u"合同.xlsx"_qs});
}

TEST_F(ExportGridTest, CellByCellExportsWriteTheirColumnsIntoTheirSheet)
{
    // A salary grid: 0 the hidden ID, 1 to 10 the employee columns, 11 to 56 the items and the net
    // pay, only some of them in use.
    QList<Heading> headings;
    for (int c = 0; c < 57; ++c)
        headings << Heading{u"列"_qs + QString::number(c), c >= 11 ? Grid::CellType::Number : Grid::CellType::Text, 2};
    auto grid = makeGrid(headings, 2);
    for (int c = 0; c < 57; ++c) {
        grid->setColumnWidth(c, c == 0 || (c >= 11 && c % 5 != 0) ? 0 : 60);
        for (int row = 1; row <= 2; ++row) {
            if (c >= 11)
                grid->setNumber(row, c, row * 100 + c + 0.5);
            else
                grid->setText(row, c, QStringLiteral("文%1'%2").arg(row).arg(c));
        }
    }
    QList<int> salaryColumns;
    for (int c = 1; c <= 10; ++c)
        salaryColumns << c;
    for (int c = 15; c <= 55; c += 5)
        salaryColumns << c;
    QList<int> allColumns;
    for (int c = 0; c < 57; ++c)
        allColumns << c;

    struct Case {
        const char* what;
        bool (*run)(QWidget*, const Grid&);
        QString sheet;
        QList<int> columns;
    };
    const Case cases[] = {
        {"every column", ui::exportGridByAutomation, u"sheet1"_qs, allColumns},
        {"salary grid", ui::exportSalaryGridByAutomation, u"工资表"_qs, salaryColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = inExportFolder(c.sheet + u".xlsx"_qs);
        dialogs.setNextFileName(file);
        ASSERT_TRUE(c.run(nullptr, *grid));
        EXPECT_EQ(opened.last(), file);
        QStringList sheets;
        const auto rows = readSheet(file, c.sheet, &sheets);
        EXPECT_EQ(sheets, QStringList{c.sheet});
        ASSERT_EQ(rows.size(), 3u);
        for (size_t row = 0; row < 3; ++row) {
            ASSERT_EQ(rows[row].size(), size_t(c.columns.size()));
            for (int out = 0; out < c.columns.size(); ++out) {
                const int column = c.columns[out];
                const Cell& cell = rows[row][size_t(out)];
                if (row > 0 && column >= 11) {
                    EXPECT_EQ(cell.type, Cell::Type::Number);
                    EXPECT_DOUBLE_EQ(cell.number, grid->number(int(row), column));
                } else {
                    EXPECT_EQ(cell.text, grid->text(int(row), column)) << row << "," << column;
                }
            }
        }
    }

    // A cancelled dialog does nothing; a workbook that cannot be written is reported.
    dialogs.setNextCancel();
    EXPECT_FALSE(ui::exportGridByAutomation(nullptr, *grid));
    EXPECT_TRUE(messages.shown().isEmpty());
    grid->setText(1, 2, QString(40000, u'长'));
    const QString kept = inExportFolder(u"sheet1.xlsx"_qs);
    const QByteArray before = bytesOf(kept);
    dialogs.setNextFileName(kept);
    EXPECT_FALSE(ui::exportGridByAutomation(nullptr, *grid));
    EXPECT_EQ(messages.last(), plainBox(u"创建EXCEL文件失败。", u"失败"));
    EXPECT_EQ(bytesOf(kept), before);
}

}  // namespace
