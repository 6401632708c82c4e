/*
 * Tests the report engine without a database. They cover value formatting and parameter
 * extraction, pagination of layout blocks, and template loading and validation. They also run
 * layouts built in code against FakeSource, printing them to PDF and exporting them to workbooks.
 * The last tests cover how a sub-report binds its parameters and how a failure stops run, preview
 * and export. Tests that print call ensureApplication first.
 */
#include "Application.h"
#include "ReportSupport.h"

#include "platform/office/WorkbookReader.h"
#include "platform/print/Preview.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"
#include "platform/report/Values.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::FieldType;
using report::Report;
using reporttest::FakeSource;

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    // Parent folders are created first because templates go under GRD/, which a fresh temporary
    // directory does not have.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

TEST(ReportValues, NumbersFollowTheirFormat)
{
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Halves round away from zero (2.26 gives "2.3", 2.6 with "0" gives "3"). A negative value
    // that rounds to zero prints without a sign ("0.0"). "#,##0" groups thousands with commas, and
    // an empty format gives the plain shortest form.
    const Case cases[] = {
        {1234.5, "0.00", "1234.50"},   {2500, "0.00", "2500.00"},     {2.26, "0.0", "2.3"},
        {-0.04, "0.0", "0.0"},         {-1.25, "0.00", "-1.25"},      {1234567.891, "#,##0.00", "1,234,567.89"},
        {999, "#,##0.00", "999.00"},   {-4321, "#,##0", "-4,321"},    {2.6, "0", "3"},
        {1.5, "", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::values::formatNumber(c.value, QString::fromUtf8(c.format)).toStdString(), c.text)
            << c.value << " with " << c.format;
}

TEST(ReportValues, FieldTypeAndFormatDecideTheText)
{
    const report::Field integer{QStringLiteral("n"), FieldType::Integer, {}};
    const report::Field money{QStringLiteral("m"), FieldType::Number, QStringLiteral("0.00")};
    const report::Field isoDate{QStringLiteral("d"), FieldType::Date, QStringLiteral("yyyy-MM-dd")};
    const report::Field plainDate{QStringLiteral("d"), FieldType::Date, {}};
    const report::Field text{QStringLiteral("t"), FieldType::Text, {}};
    struct Case {
        QVariant value;
        const report::Field* field;
        QString expected;
    };
    // A typed field converts the value first, so 3.0 prints "3" in an integer field and the text
    // "12.5" prints "12.50" in a money field. A date without a format prints in Chinese units,
    // with an unpadded time added for a date-time. With no field, true prints 真, while a null
    // value and binary data print nothing.
    const Case cases[] = {
        {3.0, &integer, QStringLiteral("3")},
        {qint64(7), &money, QStringLiteral("7.00")},
        {QStringLiteral("12.5"), &money, QStringLiteral("12.50")},
        {QDate(2006, 12, 11), &isoDate, QStringLiteral("2006-12-11")},
        {QDate(2006, 12, 11), &plainDate, QStringLiteral("2006年12月11日")},
        {QDateTime(QDate(2006, 1, 5), QTime(13, 4, 5)), &plainDate, QStringLiteral("2006年1月5日13时4分5秒")},
        {12.5, &text, QStringLiteral("12.5")},
        {12.5, nullptr, QStringLiteral("12.5")},
        {true, nullptr, QStringLiteral("真")},
        {QVariant(), &money, QString()},
        {QByteArray("\x89PNG"), nullptr, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::values::text(c.value, c.field), c.expected) << c.value.toString().toStdString();
}

TEST(ReportValues, TheEmptyDatePrintsEmptyWhateverItsFormat)
{
    const report::Field isoDate{QStringLiteral("d"), FieldType::Date, QStringLiteral("yyyy-MM-dd")};
    const report::Field chineseDate{QStringLiteral("d"), FieldType::Date, QStringLiteral("yyyy年M月d日")};
    const report::Field plainDate{QStringLiteral("d"), FieldType::Date, {}};
    const report::Field text{QStringLiteral("t"), FieldType::Text, {}};
    struct Case {
        QVariant value;
        const report::Field* field;
        QString expected;
    };
    // 1900-01-01, year 100, and date-shaped texts of that day all print blank whenever the field
    // is a date.
    const Case cases[] = {
        // Stored for "no date", and what a Null date reads as.
        {QDate(1900, 1, 1), &chineseDate, QString()},
        {QDate(1900, 1, 1), &isoDate, QString()},
        {QDate(1900, 1, 1), nullptr, QString()},
        {QDate(100, 1, 1), &plainDate, QString()},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), &plainDate, QString()},
        {QStringLiteral("1900-01-01"), &chineseDate, QString()},
        {QStringLiteral("1900-1-1"), &chineseDate, QString()},
        {QStringLiteral("1900年1月1日"), &plainDate, QString()},
        // Real dates next to it, a moment of that day, and a text that only looks like it.
        {QDate(1900, 1, 2), &chineseDate, QStringLiteral("1900年1月2日")},
        {QDate(1899, 12, 31), &isoDate, QStringLiteral("1899-12-31")},
        {QDateTime(QDate(1900, 1, 1), QTime(8, 30)), &plainDate, QStringLiteral("1900年1月1日8时30分0秒")},
        {QStringLiteral("1900-01-01"), &text, QStringLiteral("1900-01-01")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::values::text(c.value, c.field), c.expected) << c.value.toString().toStdString();
}

TEST(ReportValues, ParametersAreTheNamesOutsideLiterals)
{
    const QString sql = QStringLiteral(
        "select a from t where 员工编号=:编号 and b=':skip' and [x:y]=1 and c=#2006-1-1 10:20:30# "
        "and d=\"q:r\" and ID=:id and e=:编号");
    // Colons inside quotes, brackets and #date# literals are not parameters. A repeated name is
    // listed once, in order of first appearance.
    EXPECT_EQ(report::values::parameterNames(sql), (QStringList{QStringLiteral("编号"), QStringLiteral("id")}));
    EXPECT_TRUE(report::values::parameterNames(QStringLiteral("select 1 from t")).isEmpty());
}

namespace {

// Makes a block holding one box that spans its full height and is labelled with its name, so every
// placement shows up as one text.
report::layout::Block band(const QString& name, double height, bool keepWithNext = false)
{
    report::layout::Block b;
    b.height = height;
    report::layout::Op op;
    op.rect = QRectF(0, 0, 100, height);
    op.text = name;
    b.ops.push_back(op);
    b.keepWithNext = keepWithNext;
    return b;
}

// Each page as the texts of its boxes, top to bottom.
std::vector<QStringList> pageTexts(const report::layout::Pages& pages, double height)
{
    std::vector<QStringList> out;
    for (const report::layout::Page& page : pages.pages) {
        QStringList texts;
        for (const auto& placed : page.blocks)
            for (const report::layout::Op& op : pages.pieces[size_t(placed.piece)].ops) {
                EXPECT_LE(placed.y + op.rect.bottom(), height + 1e-9) << op.text.toStdString() << " runs off its page";
                texts << op.text;
            }
        out.push_back(texts);
    }
    return out;
}

}  // namespace

TEST(ReportPagination, TitlesRepeatAndGroupHeadersStayWithTheirFirstRow)
{
    report::layout::Document doc;
    doc.title = band(QStringLiteral("标题"), 30);
    doc.columnTitles = band(QStringLiteral("列标题"), 10);
    for (int i = 1; i <= 5; ++i)
        doc.body.push_back(band(QStringLiteral("行%1").arg(i), 10));
    // Fits alone at the foot of page 1, but its first row would not.
    doc.body.push_back(band(QStringLiteral("组头"), 10, true));
    for (int i = 6; i <= 13; ++i)
        doc.body.push_back(band(QStringLiteral("行%1").arg(i), 10));

    // With a page height of 100, page 1 takes title 30, column titles 10 and five rows (50), which
    // makes 90. The group header would fit at 90 to 100, but it is kept with its first row and
    // moves on. Page 2 repeats only the column titles: 10 + header 10 + 8 rows 80 = 100.
    const auto pages = pageTexts(report::layout::paginate(doc, 100), 100);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (QStringList{"标题", "列标题", "行1", "行2", "行3", "行4", "行5"}));
    EXPECT_EQ(pages[1], (QStringList{"列标题", "组头", "行6", "行7", "行8", "行9", "行10", "行11", "行12", "行13"}));
}

TEST(ReportPagination, BandTallerThanAPageIsCutBetweenItsBoxes)
{
    report::layout::Document doc;
    doc.columnTitles = band(QStringLiteral("列标题"), 10);
    doc.body.push_back(band(QStringLiteral("前"), 10));
    report::layout::Block card;
    card.height = 250;
    for (int i = 0; i < 7; ++i) {
        report::layout::Op op;
        op.rect = QRectF(0, i * 35, 100, 35);
        op.text = QStringLiteral("格%1").arg(i);
        card.ops.push_back(op);
    }
    doc.body.push_back(card);
    doc.body.push_back(band(QStringLiteral("后"), 10));

    const auto pages = pageTexts(report::layout::paginate(doc, 100), 100);
    // The card starts on a page of its own and breaks only where no box is cut: two boxes
    // (70) fit below the column titles, three (105) would not.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0], (QStringList{"列标题", "前"}));
    EXPECT_EQ(pages[1], (QStringList{"列标题", "格0", "格1"}));
    EXPECT_EQ(pages[2], (QStringList{"列标题", "格2", "格3"}));
    EXPECT_EQ(pages[3], (QStringList{"列标题", "格4", "格5"}));
    // The last box ends at 10 + 35 = 45 below the top, leaving room for the closing row on the
    // same page.
    EXPECT_EQ(pages[4], (QStringList{"列标题", "格6", "后"}));
}

TEST(ReportTemplate, FaultyTemplatesAreRefusedAndTheLayoutKept)
{
    QTemporaryDir home;
    const QByteArray head = R"({"format": "shuolan-report", "version": 1, )";
    struct Case {
        const char* name;
        QByteArray text;   // written to GRD/<name> unless empty
    };
    // The cases are: a missing file, truncated JSON, another format, an array root, a misspelled
    // key, an unknown field type, a negative width, a title group that runs past the only column,
    // a box of zero width, a box with both text and field, and a sub-report whose template is
    // missing.
    const Case cases[] = {
        {"不存在.grf", {}},
        {"坏.grf", "{\"format\": \"shuolan-report\", "},
        {"其他.grf", R"({"format": "other", "version": 1})"},
        {"数组.grf", "[1, 2]"},
        {"拼错.grf", head + R"("colums": []})"},
        {"类型.grf", head + R"("fields": [{"name": "a", "type": "money"}]})"},
        {"宽度.grf", head + R"("columns": [{"title": "a", "field": "a", "width": -5}]})"},
        {"列组.grf", head + R"("columns": [{"field": "a", "width": 100}], "columnTitleGroups": [{"title": "g", "first": 0, "last": 3}]})"},
        {"无尺寸.grf", head + R"("detail": {"boxes": [{"text": "a", "x": 0, "y": 0, "width": 0, "height": 10}]}})"},
        {"两种.grf", head + R"("detail": {"boxes": [{"text": "a", "field": "b", "x": 0, "y": 0, "width": 9, "height": 9}]}})"},
        {"子表.grf", head + R"("detail": {"boxes": [{"subreport": "SubReport1", "template": "无此子表.grf", "x": 0, "y": 0, "width": 900, "height": 100}]}})"},
    };
    // Each case starts from a Report that already has a title and one column; a failed load must
    // leave both untouched.
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        if (!c.text.isEmpty())
            writeFile(home.filePath(QStringLiteral("GRD/") + name), c.text);
        Report r;
        r.setTitle(QStringLiteral("原来的"));
        r.addColumn(QStringLiteral("编号"), QStringLiteral("编号"), 200);
        QString error;
        EXPECT_FALSE(r.loadTemplate(name, home.path(), &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(r.title(), QStringLiteral("原来的")) << c.name;
        EXPECT_EQ(r.definition().columns.size(), 1u) << c.name;
    }
}

TEST(ReportTemplate, ProgramDirectoryTemplateOverridesTheBuiltInOne)
{
    QTemporaryDir home;
    QString error;
    Report builtIn;
    // No GRD folder exists yet, so the built-in template is the one loaded.
    ASSERT_TRUE(builtIn.loadTemplate(QStringLiteral("示例报表.grf"), home.path(), &error)) << error.toStdString();
    EXPECT_EQ(builtIn.title(), QStringLiteral("员工名册示例"));
    EXPECT_TRUE(builtIn.query().contains(QStringLiteral("员工列表")));
    EXPECT_TRUE(builtIn.definition().isFreeForm());

    writeFile(home.filePath(QStringLiteral("GRD/示例报表.grf")), R"({
        "format": "shuolan-report", "version": 1, "title": "本单位名册",
        "page": {"paper": "A3", "orientation": "landscape", "margins": {"left": 100, "top": 200, "right": 100, "bottom": 200}},
        "fields": [{"name": "a01", "type": "number", "format": "0.00"}],
        "columns": [{"title": "编号", "field": "编号", "width": 200}, {"title": "工资", "field": "a01", "width": 250}],
        "group": {"name": "部门分组", "field": "部门", "header": {"items": [{"text": "部门："}, {"field": "部门"}]},
                  "footer": {"items": [{"text": "小计"}], "sums": true}},
        "summary": "合计"})");
    // By bare name, and by the path the program writes.
    for (const QString& name : {QStringLiteral("示例报表.grf"), QStringLiteral("\\GRD\\示例报表.grf")}) {
        Report own;
        ASSERT_TRUE(own.loadTemplate(name, home.path(), &error)) << error.toStdString();
        const report::Definition& d = own.definition();
        EXPECT_EQ(d.title, QStringLiteral("本单位名册"));
        EXPECT_EQ(d.page.paper, QPageSize::A3);
        EXPECT_EQ(own.pageLayout().orientation(), QPageLayout::Landscape);
        // Template margins of 100 and 200 come out as 10 and 20 millimetres.
        EXPECT_EQ(own.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 20, 10, 20));
        ASSERT_EQ(d.columns.size(), 2u);
        EXPECT_EQ(d.columns[1].width, 250);
        // The field lookup ignores case, so A01 finds the field declared as a01.
        ASSERT_TRUE(d.field(QStringLiteral("A01")));
        EXPECT_EQ(d.field(QStringLiteral("A01"))->format, QStringLiteral("0.00"));
        ASSERT_TRUE(d.group);
        EXPECT_EQ(d.group->field, QStringLiteral("部门"));
        EXPECT_EQ(d.group->header.items.size(), 2u);
        EXPECT_TRUE(d.group->footer.sums);
        EXPECT_EQ(d.summary, QStringLiteral("合计"));
    }
}

namespace {

// Rows for three employees: a numeric key, four text columns, then day counts and the two category
// pairs. The "cs" columns hold counts.
report::Table attendanceRows()
{
    // 员工ID, 编号, 姓名, 部门名称, 职务, 当月天数, 出勤天数, 事假, 事假cs, 病假, 病假cs
    report::Table t;
    t.columns = QStringList{"员工ID", "编号", "姓名", "部门名称", "职务", "当月天数", "出勤天数", "事假", "事假cs", "病假", "病假cs"};
    t.rows.push_back({qint64(98761), "A001", "赵一", "财务部", "会计", 31.0, 29.5, 1.5, 2.0, 0.0, 0.0});
    t.rows.push_back({qint64(98762), "A002", "钱二", "财务部", "出纳", 31.0, 26.0, 0.0, 0.0, 5.0, 1.0});
    t.rows.push_back({qint64(98763), "B001", "孙三", "技术部", "工程师", 31.0, 30.25, 0.75, 1.0, 0.0, 0.0});
    return t;
}

// Laid out as the monthly absence report is: hidden key columns, day and count pairs under each
// category's name, numbers with one decimal, totals at the end.
void layOutAttendance(Report& r, int categories)
{
    r.setTitle(QStringLiteral("员工考勤月报表"));
    r.addField(QStringLiteral("员工ID"), FieldType::Integer);
    for (const char* f : {"编号", "姓名", "部门名称", "职务"})
        r.addField(QString::fromUtf8(f), FieldType::Text);
    for (const char* f : {"当月天数", "出勤天数", "事假", "事假cs", "病假", "病假cs"})
        r.addField(QString::fromUtf8(f), FieldType::Number, QStringLiteral("0.0"));
    // Width 0 hides 员工ID and 职务: they take no space in print and do not appear in the workbook.
    r.addColumn(QStringLiteral("员工ID"), QStringLiteral("员工ID"), 0);
    r.addColumn(QStringLiteral("编号"), QStringLiteral("编号"), 200);
    r.addColumn(QStringLiteral("姓名"), QStringLiteral("姓名"), 200);
    r.addColumn(QStringLiteral("部门名称"), QStringLiteral("部门名称"), 320);
    r.addColumn(QStringLiteral("职务"), QStringLiteral("职务"), 0);
    r.addColumn(QStringLiteral("当月天数"), QStringLiteral("当月天数"), 170);
    r.addColumn(QStringLiteral("出勤天数"), QStringLiteral("出勤天数"), 170);
    // The two categories with data, then empty ones that only widen the report.
    for (int i = 0; i < categories; ++i) {
        const QString name = i == 0 ? QStringLiteral("事假") : i == 1 ? QStringLiteral("病假") : QStringLiteral("类%1").arg(i);
        if (i >= 2) {
            r.addField(name, FieldType::Number, QStringLiteral("0.0"));
            r.addField(name + QStringLiteral("cs"), FieldType::Number, QStringLiteral("0.0"));
        }
        const int first = r.addColumn(QStringLiteral("天"), name, 160);
        r.addColumn(QStringLiteral("次数 "), name + QStringLiteral("cs"), 160);
        r.addColumnTitleGroup(name, first, first + 1);
    }
    r.setGroup(QStringLiteral("员工ID"), QStringLiteral("员工分组"));
    r.setSummary(QStringLiteral("合  计"));
}

}  // namespace

TEST(ReportInCode, MonthlyAbsenceLayoutPrintsAndExports)
{
    testsupport::ensureApplication();
    QTemporaryDir dir;
    const QString sql = QStringLiteral("select * from 考勤汇总");
    // Four categories fit a landscape page; twelve are shrunk onto it.
    for (int categories : {4, 12}) {
        SCOPED_TRACE(categories);
        FakeSource source;
        source.add(sql, attendanceRows());
        Report r;
        r.setDataSource(&source);
        layOutAttendance(r, categories);
        r.setQuery(sql);
        QString error;
        ASSERT_TRUE(r.run(&error)) << error.toStdString();
        EXPECT_EQ(r.pageLayout().orientation(), QPageLayout::Landscape);

        const QString pdf = dir.filePath(QStringLiteral("月报%1.pdf").arg(categories));
        ASSERT_TRUE(print::writePdf(r, pdf, &error)) << error.toStdString();
        const auto pages = reporttest::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList& lines = pages[0];
        const QString all = lines.join(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("员工考勤月报表")));
        EXPECT_TRUE(all.contains(QStringLiteral("事假"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("病假")));
        // Hidden columns print nothing.
        EXPECT_FALSE(all.contains(QStringLiteral("98761")));
        EXPECT_FALSE(all.contains(QStringLiteral("会计")));
        // The empty categories print blank cells, and zero totals.
        QStringList tail;
        for (int i = 2; i < categories; ++i)
            tail << QStringLiteral("0.0") << QStringLiteral("0.0");
        EXPECT_TRUE(lines.contains(QStringLiteral("A001 赵一 财务部 31.0 29.5 1.5 2.0 0.0 0.0"))) << all.toStdString();
        // Values with one decimal round half away from zero: 30.25 prints 30.3 and 0.75 prints
        // 0.8. The blank cells of the empty categories vanish from the simplified line.
        EXPECT_TRUE(lines.contains(QStringLiteral("B001 孙三 技术部 31.0 30.3 0.8 1.0 0.0 0.0"))) << all.toStdString();
        // The summary line is the only one containing 合; "合  计" simplifies to two words, so the
        // numbers are taken from the end. Totals: 31×3 = 93.0, 29.5+26+30.25 = 85.75 → 85.8,
        // 1.5+0.75 = 2.25 → 2.3, 2+1 = 3.0, then 5.0 and 1.0. Each empty category adds 0.0 twice.
        QStringList summary = reporttest::words(lines.filter(QStringLiteral("合")).value(0));
        EXPECT_EQ(summary.mid(summary.size() - 6 - tail.size()),
                  QStringList({"93.0", "85.8", "2.3", "3.0", "5.0", "1.0"}) + tail);
    }

    FakeSource source;
    source.add(sql, attendanceRows());
    Report r;
    r.setDataSource(&source);
    // Two categories give nine visible columns: four for the person, two day totals, and two
    // pairs.
    layOutAttendance(r, 2);
    r.setQuery(sql);
    const QString xlsx = dir.filePath(QStringLiteral("excel/员工考勤月报表.xlsx"));
    QString error;
    ASSERT_TRUE(r.exportWorkbook(xlsx, &error)) << error.toStdString();
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(xlsx, &error)) << error.toStdString();
    const auto rows = reader.rows(0);
    ASSERT_EQ(rows.size(), 6u);   // two title rows, three employees, the summary
    auto texts = [](const std::vector<office::Cell>& row) {
        QStringList out;
        for (const office::Cell& c : row)
            out << c.toText();
        return out;
    };
    // The top title row puts each group's name over its first column and leaves the second blank.
    // Columns with no group are blank on the second title row.
    EXPECT_EQ(texts(rows[0]), (QStringList{"编号", "姓名", "部门名称", "当月天数", "出勤天数", "事假", "", "病假"}));
    EXPECT_EQ(texts(rows[1]), (QStringList{"", "", "", "", "", "天", "次数 ", "天", "次数 "}));
    // The workbook keeps raw numbers rather than the "0.0" text, so 31.0 reads as 31 and 30.25 and
    // 85.75 stay unrounded.
    EXPECT_EQ(texts(rows[3]), (QStringList{"A002", "钱二", "财务部", "31", "26", "0", "0", "5", "1"}));
    ASSERT_EQ(rows[4].size(), 9u);
    EXPECT_EQ(rows[4][4].type, office::Cell::Type::Number);
    EXPECT_DOUBLE_EQ(rows[4][4].number, 30.25);
    EXPECT_EQ(texts(rows[5]), (QStringList{"合  计", "", "", "93", "85.75", "2.25", "3", "5", "1"}));
    for (size_t c = 3; c < rows[5].size(); ++c)
        EXPECT_EQ(rows[5][c].type, office::Cell::Type::Number) << c;
}

TEST(ReportInCode, EmptyDatesPrintAndExportAsBlankCells)
{
    testsupport::ensureApplication();
    const QString sql = QStringLiteral("select 证件名称,发证日期 from 证件资料");
    FakeSource source;
    // One real date and the two values that mean no date (1900-01-01 and year 100).
    source.add(sql, {{"证件名称", "发证日期"},
                     {{QStringLiteral("护照"), QDate(2018, 3, 1)},
                      {QStringLiteral("学位证"), QDate(1900, 1, 1)},
                      {QStringLiteral("驾驶证"), QDate(100, 1, 1)}}});
    Report r;
    r.setDataSource(&source);
    r.setTitle(QStringLiteral("证件"));
    r.addField(QStringLiteral("发证日期"), FieldType::Date, QStringLiteral("yyyy年M月d日"));
    r.addColumn(QStringLiteral("证件名称"), QStringLiteral("证件名称"), 400);
    r.addColumn(QStringLiteral("发证日期"), QStringLiteral("发证日期"), 400);
    r.setQuery(sql);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("证件.pdf"));
    QString error;
    ASSERT_TRUE(print::writePdf(r, pdf, &error)) << error.toStdString();
    const QStringList lines = reporttest::pdfLines(pdf);
    EXPECT_TRUE(lines.contains(QStringLiteral("护照 2018年3月1日"))) << lines.join(u'\n').toStdString();
    // The rows holding the empty dates print only the certificate name.
    EXPECT_TRUE(lines.contains(QStringLiteral("学位证"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("驾驶证"))) << lines.join(u'\n').toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("证件.xlsx"));
    ASSERT_TRUE(r.exportWorkbook(xlsx, &error)) << error.toStdString();
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(xlsx, &error)) << error.toStdString();
    const auto rows = reader.rows(0);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_GE(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][1].type, office::Cell::Type::Date);
    for (size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        ASSERT_GE(rows[i].size(), 1u);
        // An empty date exports as an empty cell or leaves the row short, never as a date.
        EXPECT_TRUE(rows[i].size() < 2 || rows[i][1].type == office::Cell::Type::Empty);
    }
}

TEST(ReportSubReport, ChildParametersComeFromTheParentRowIgnoringCase)
{
    FakeSource source;
    const QString parentSql = QStringLiteral("select ID,名称 from 父");
    // :id and :名称 come from the parent row by name, ignoring case, so :id takes the value of ID.
    // ':id' is a literal, not a parameter. :缺 has no parent column and is bound to a null
    // QVariant.
    const QString childSql = QStringLiteral("select 名称,说明 from 子 where 父ID=:id and 名称<>':id' and 类=:名称 and 无=:缺");
    source.add(parentSql, {{"ID", "名称"}, {{qint64(1), "甲"}, {qint64(2), "乙"}}});
    source.addKeyed(childSql, {{"父ID", "说明"}, {{qint64(1), "一"}, {qint64(2), "二"}, {qint64(1), "三"}}}, QStringLiteral("父ID"),
                    QStringLiteral("id"));
    report::Definition parent;
    parent.query = parentSql;
    parent.boxes.push_back({report::Box::Kind::Field, QStringLiteral("名称"), {}, QRectF(0, 0, 200, 60)});
    parent.boxes.push_back({report::Box::Kind::SubReport, QStringLiteral("SubReport1"), {}, QRectF(0, 60, 800, 60)});
    Report r;
    r.setDataSource(&source);
    r.setDefinition(parent);
    Report child;
    child.setQuery(childSql);
    // Attaching needs a sub-report box with that name. The name matches ignoring case, and so does
    // the lookup through subReport().
    EXPECT_FALSE(r.attachSubReport(QStringLiteral("SubReport9"), &child));
    ASSERT_TRUE(r.attachSubReport(QStringLiteral("subreport1"), &child));
    EXPECT_EQ(r.subReport(QStringLiteral("SUBREPORT1")), &child);
    QString error;
    ASSERT_TRUE(r.run(&error)) << error.toStdString();

    const auto& calls = source.calls();
    // The parent query runs once and the child runs once per parent row, giving three calls.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].sql, parentSql);
    const QVariantMap first{{"id", qint64(1)}, {"名称", "甲"}, {"缺", QVariant()}};
    const QVariantMap second{{"id", qint64(2)}, {"名称", "乙"}, {"缺", QVariant()}};
    EXPECT_EQ(calls[1].parameters, first);
    EXPECT_EQ(calls[2].parameters, second);
}

TEST(ReportFailure, FailingQueryStopsRunPreviewAndExport)
{
    testsupport::ensureApplication();
    QTemporaryDir dir;
    int previews = 0;
    // The handler only counts previews; no failing case may ever reach it.
    print::setPreviewHandler([&](print::Printable&, const QString&) { ++previews; });

    FakeSource source;
    source.add(QStringLiteral("select 名称 from 父"), {{"名称"}, {{"甲"}}});
    report::Definition parent;
    parent.query = QStringLiteral("select 名称 from 父");
    parent.boxes.push_back({report::Box::Kind::SubReport, QStringLiteral("SubReport1"), {}, QRectF(0, 0, 800, 60)});
    Report failingChild;
    failingChild.setQuery(QStringLiteral("select 坏 from 子 where 名称=:名称"));

    struct Case {
        const char* name;
        std::function<void(Report&)> setUp;
    };
    // The cases fail at different points: the parent query is unknown to the fake, there is no
    // query at all, no data source is set anywhere, or only the child's query fails.
    const Case cases[] = {
        {"query fails", [&](Report& r) { r.setDataSource(&source); r.setQuery(QStringLiteral("select 坏")); }},
        {"no query", [&](Report& r) { r.setDataSource(&source); }},
        {"no data source",
         [&](Report& r) {
             report::setDefaultDataSource(nullptr);
             r.setQuery(QStringLiteral("select 名称 from 父"));
         }},
        {"sub-report query fails",
         [&](Report& r) {
             r.setDataSource(&source);
             r.setDefinition(parent);
             r.attachSubReport(QStringLiteral("SubReport1"), &failingChild);
         }},
    };
    for (const Case& c : cases) {
        Report r;
        c.setUp(r);
        QString error;
        EXPECT_FALSE(r.run(&error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // The error returned by run() must also be the one lastError() reports.
        EXPECT_EQ(r.lastError(), error) << c.name;
        EXPECT_FALSE(r.preview(nullptr)) << c.name;
        const QString xlsx = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".xlsx"));
        EXPECT_FALSE(r.exportWorkbook(xlsx, &error)) << c.name;
        // A failed export must not leave a file behind.
        EXPECT_FALSE(QFile::exists(xlsx)) << c.name;
    }
    EXPECT_EQ(previews, 0);
    // The handler captures the local counter, so it is cleared before the test returns.
    print::setPreviewHandler({});
}
