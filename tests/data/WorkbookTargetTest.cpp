// SELECT … INTO [Excel 8.0;Database=F].sheet on the program's session: the rows land in a real
// workbook with their types, read back with the workbook reader.

#include "ProgramDirFixture.h"

#include "platform/office/WorkbookReader.h"

#include <QFile>

using office::Cell;

namespace {

// Adds nothing of its own: home(), db() and exec come from ProgramDirFixture.
class WorkbookTarget : public testsupport::ProgramDirFixture {};

TEST_F(WorkbookTarget, RowsKeepTheirTypesAndTheEmptyDateStaysBlank)
{
    exec(u"create table 样本 (名称 text(50), 数量 long, 金额 double, 日期 datetime, 是否 yesno)"_qs);
    // The doubled '' is a quote inside the SQL literal, so the stored text holds both a single and
    // a double quote.
    exec(u"insert into 样本 values ('它''s \"好\"', 12, 3.25, '2006-12-11', true)"_qs);
    // Both nulls and the 1900-1-1 date must come out as empty cells, as the second expected row
    // shows.
    exec(u"insert into 样本 values ('空', null, null, '1900-1-1', false)"_qs);
    exec(u"insert into 样本 values ('时刻', -7, 0, '2006-12-11 23:13:27', false)"_qs);
    const QString file = home().path(u"execl/样本.xlsx"_qs);
    // The bracketed sheet name contains a space, and it must come back unchanged as the single
    // sheet name.
    ASSERT_TRUE(db().execute(u"SELECT * INTO [Excel 8.0;Database=" + file + u"].[样本 表] FROM 样本"))
        << db().lastError().toStdString();

    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"样本 表"_qs});
    const auto rows = reader.rows(0);
    // Four rows: the heading row plus the three inserted rows.
    ASSERT_EQ(rows.size(), 4u);
    QStringList heading;
    for (const Cell& cell : rows[0])
        heading << cell.text;
    EXPECT_EQ(heading, (QStringList{u"名称"_qs, u"数量"_qs, u"金额"_qs, u"日期"_qs, u"是否"_qs}));

    using T = Cell::Type;
    struct Expected {
        T type;
        QString text;
    };
    const std::vector<std::vector<Expected>> expected = {
        {{T::Text, u"它's \"好\""_qs}, {T::Number, u"12"_qs}, {T::Number, u"3.25"_qs}, {T::Date, u"2006-12-11"_qs},
         {T::Bool, u"TRUE"_qs}},
        {{T::Text, u"空"_qs}, {T::Empty, {}}, {T::Empty, {}}, {T::Empty, {}}, {T::Bool, u"FALSE"_qs}},
        {{T::Text, u"时刻"_qs}, {T::Number, u"-7"_qs}, {T::Number, u"0"_qs}, {T::Date, u"2006-12-11 23:13:27"_qs},
         {T::Bool, u"FALSE"_qs}},
    };
    for (size_t r = 0; r < expected.size(); ++r) {
        for (size_t c = 0; c < expected[r].size(); ++c) {
            // A reader row may be shorter than the column count, so a missing cell is compared as
            // a default-constructed Cell.
            const Cell cell = c < rows[r + 1].size() ? rows[r + 1][c] : Cell{};
            // The index r + 1 skips the heading row, so the printed position matches the workbook
            // row.
            EXPECT_EQ(cell.type, expected[r][c].type) << r + 1 << "," << c;
            EXPECT_EQ(cell.toText(), expected[r][c].text) << r + 1 << "," << c;
        }
    }
}

// Three statements fail in turn, and the file written beforehand must still hold its old bytes
// after all of them.
TEST_F(WorkbookTarget, AFailedStatementLeavesTheFileAlone)
{
    const QString file = home().path(u"execl/旧.xlsx"_qs);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // The select fails: no workbook is begun.
    EXPECT_FALSE(db().execute(u"SELECT 无此列 INTO [Excel 8.0;Database=" + file + u"].表 FROM 员工列表"));
    // The workbook cannot be written: a cell beyond Excel's length.
    exec(u"create table 长 (文字 memo)"_qs);
    // 40000 characters is more than the 32,767 an Excel cell can hold.
    ASSERT_TRUE(db().execute(u"insert into 长 values (?)"_qs, QVariant(QString(40000, u'长'))));
    EXPECT_FALSE(db().execute(u"SELECT * INTO [Excel 8.0;Database=" + file + u"].表 FROM 长"));
    EXPECT_FALSE(db().lastError().isEmpty());
    // A later row cannot be made: the rows before it are no workbook.
    exec(u"create table 除 (a long, b long)"_qs);
    exec(u"insert into 除 values (10, 2)"_qs);
    exec(u"insert into 除 values (10, 0)"_qs);
    // Sorting by b descending yields the row 10/2 first, so one row is already made when 10/0
    // fails, and even that row must not be written.
    EXPECT_FALSE(db().execute(u"SELECT a/b INTO [Excel 8.0;Database=" + file + u"].表 FROM 除 order by b desc"));
    EXPECT_EQ(db().lastError(), u"division by zero");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");
}

}  // namespace
