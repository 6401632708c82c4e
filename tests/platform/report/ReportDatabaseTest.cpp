/*
 * Runs the report engine against the program's own database through the program-directory fixture.
 * Each test inserts rows, builds a Report in code or from a JSON template written under the GRD
 * folder, and then runs, previews, prints to PDF or exports a workbook. It compares what pdftotext
 * reads back, or the workbook's cells, with expectations built from the same input rows. SetUp
 * makes sure an application exists, prepares the fixture and then installs the database-backed
 * data source. TearDown clears the default data source and the preview handler so that no later
 * test inherits them.
 */
#include "Application.h"
#include "ProgramDirFixture.h"
#include "ReportSupport.h"

#include "platform/office/WorkbookReader.h"
#include "platform/print/Preview.h"
#include "platform/report/Report.h"
#include "ui/ReportDataSource.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using report::FieldType;
using report::Report;

namespace {

class ReportDatabaseTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        ui::ReportDataSource::install();
    }
    void TearDown() override
    {
        // The preview handler set in a test captures that test's locals by reference, so it is
        // cleared here before those locals are gone.
        report::setDefaultDataSource(nullptr);
        print::setPreviewHandler({});
        ProgramDirFixture::TearDown();
    }
    // Paths are relative to the fixture's program directory, the same root that loadTemplate is
    // given below.
    QString file(const QString& relative) const { return QDir(home().root()).filePath(relative); }
    // Templates go into GRD under the program directory, which is where loadTemplate finds them by
    // bare name. A failed open ends only this helper, since ASSERT in a void function returns from
    // that function.
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QDir().mkpath(file(QStringLiteral("GRD")));
        QFile f(file(QStringLiteral("GRD/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }
};

// One month's pay for one employee; basic and post go into columns a01 and a02.
struct Pay {
    const char* number;
    const char* name;
    const char* department;
    double basic;
    double post;
};

// Twelve employees in three departments, with fractional cents and zero post pay, so that both the
// "0.00" formatting and the per-group sums are exercised.
const Pay kPay[] = {
    {"F01", "周一", "财务部", 3000.5, 200},    {"F02", "吴二", "财务部", 2800, 150.25},
    {"F03", "郑三", "财务部", 3100.75, 180},   {"F04", "王四", "财务部", 2950, 0},
    {"T01", "冯五", "技术部", 4500, 300.5},    {"T02", "陈六", "技术部", 4200.25, 280},
    {"T03", "褚七", "技术部", 3900, 260},      {"T04", "卫八", "技术部", 4800.5, 320},
    {"T05", "蒋九", "技术部", 4100, 0.75},     {"S01", "沈十", "销售部", 2600, 500},
    {"S02", "韩十一", "销售部", 2700.25, 450.5}, {"S03", "杨十二", "销售部", 2500, 0},
};

// Mirrors the fields' "0.00" format with fixed two decimals, e.g. 3000.5 gives "3000.50" and 0
// gives "0.00".
QString money(double v)
{
    return QString::number(v, 'f', 2);
}

}  // namespace

TEST_F(ReportDatabaseTest, GroupedReportPrintsGroupsTotalsAndExportsThem)
{
    for (const Pay& p : kPay)
        exec(QStringLiteral("insert into 员工工资 (月份,编号,姓名,部门,a01,a02) values (#2024-3-1#,'%1','%2','%3',%4,%5)")
                 .arg(QString::fromUtf8(p.number), QString::fromUtf8(p.name), QString::fromUtf8(p.department))
                 .arg(p.basic)
                 .arg(p.post));
    // Another month's row stays out.
    exec(QStringLiteral("insert into 员工工资 (月份,编号,姓名,部门,a01,a02) values (#2024-4-1#,'F01','周一','财务部',9999,9999)"));

    Report r;
    r.setTitle(QStringLiteral("部门工资月报表"));
    r.addField(QStringLiteral("编号"), FieldType::Text);
    r.addField(QStringLiteral("a01"), FieldType::Number, QStringLiteral("0.00"));
    r.addField(QStringLiteral("a02"), FieldType::Number, QStringLiteral("0.00"));
    r.addColumn(QStringLiteral("编号"), QStringLiteral("编号"), 200);
    r.addColumn(QStringLiteral("姓名"), QStringLiteral("姓名"), 250);
    // Width 0 hides the department column: it is missing from the printed column titles and from
    // the workbook, yet it still drives the grouping.
    r.addColumn(QStringLiteral("部门"), QStringLiteral("部门"), 0);
    r.addColumn(QStringLiteral("基本工资"), QStringLiteral("a01"), 300);
    r.addColumn(QStringLiteral("岗位工资"), QStringLiteral("a02"), 300);
    // The group breaks on 部门. Its header prints the label followed by the department value, and
    // its footer prints "小计" with the sums of the numeric columns a01 and a02.
    report::Group& g = r.setGroup(QStringLiteral("部门"), QStringLiteral("部门分组"));
    g.header.addText(QStringLiteral("部门：")).addField(QStringLiteral("部门"));
    g.footer.addText(QStringLiteral("小计")).addSums();
    r.setSummary(QStringLiteral("合计"));
    // The month filter keeps the April row with 9999 out of both the detail lines and the totals.
    r.setQuery(QStringLiteral("select 编号,姓名,部门,a01,a02 from 员工工资 where 月份=#2024-3-1# order by 部门,编号"));

    // What the print preview is handed is what prints.
    const QString pdf = file(QStringLiteral("工资.pdf"));
    QString previewTitle;
    QString pdfError;
    bool written = false;
    // preview() hands its printable to this handler instead of showing a window. The checks right
    // after preview returns depend on the handler having written the PDF by then.
    print::setPreviewHandler([&](print::Printable& printable, const QString& title) {
        previewTitle = title;
        written = print::writePdf(printable, pdf, &pdfError);
    });
    ASSERT_TRUE(r.preview(nullptr)) << r.lastError().toStdString();
    ASSERT_TRUE(written) << pdfError.toStdString();
    EXPECT_EQ(previewTitle, QStringLiteral("部门工资月报表"));

    // Departments in the order the query gives them.
    QStringList departments;
    // The department order is read from the database with the same ordering the report query uses,
    // so the expectations follow the engine's collation rather than a hand-written order.
    data::RecordSet rs = db().query(QStringLiteral("select distinct 部门 from 员工工资 order by 部门"));
    for (; !rs.atEnd(); rs.next())
        departments << rs.field(1).toText();
    rs.close();
    ASSERT_EQ(departments.size(), 3);

    // The PDF starts with the title and then the column titles, which leave out the hidden
    // department column.
    QStringList expected{QStringLiteral("部门工资月报表"), QStringLiteral("编号 姓名 基本工资 岗位工资")};
    // The workbook has no title row; its first row holds the column titles.
    std::vector<std::vector<QVariant>> expectedCells{{"编号", "姓名", "基本工资", "岗位工资"}};
    double basicTotal = 0, postTotal = 0;
    for (const QString& department : departments) {
        expected << QStringLiteral("部门：") + department;
        expectedCells.push_back({QString(QStringLiteral("部门：") + department)});
        double basic = 0, post = 0;
        for (const Pay& p : kPay) {
            if (QString::fromUtf8(p.department) != department)
                continue;
            // pdfLines collapses runs of blanks, so each printed row reads as its cells joined by
            // single spaces.
            expected << QStringList{p.number, p.name, money(p.basic), money(p.post)}.join(QLatin1Char(' '));
            expectedCells.push_back({QString::fromUtf8(p.number), QString::fromUtf8(p.name), p.basic, p.post});
            basic += p.basic;
            post += p.post;
        }
        expected << QStringList{"小计", money(basic), money(post)}.join(QLatin1Char(' '));
        // Footer cells put "小计" in the first column and leave the name column empty; an invalid
        // QVariant stands for that empty cell.
        expectedCells.push_back({"小计", QVariant(), basic, post});
        basicTotal += basic;
        postTotal += post;
    }
    expected << QStringList{"合计", money(basicTotal), money(postTotal)}.join(QLatin1Char(' '));
    // All rows fit on one page, so the page footer reads page 1 of 1.
    expected << QStringLiteral("第1页 共1页");
    expectedCells.push_back({"合计", QVariant(), basicTotal, postTotal});
    EXPECT_EQ(reporttest::pdfLines(pdf), expected);

    // The workbook is written into an excel subfolder that the test never creates, and its single
    // sheet is named after the report title.
    const QString xlsx = file(QStringLiteral("excel/部门工资月报表.xlsx"));
    QString error;
    ASSERT_TRUE(r.exportWorkbook(xlsx, &error)) << error.toStdString();
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(xlsx, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("部门工资月报表")});
    const auto rows = reader.rows(0);
    ASSERT_EQ(rows.size(), expectedCells.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), expectedCells[i].size()) << "row " << i;
        for (size_t c = 0; c < rows[i].size(); ++c) {
            const QVariant& want = expectedCells[i][c];
            const office::Cell& cell = rows[i][c];
            // The expected cell type decides the check: an empty cell, a number compared with a
            // 1e-9 tolerance because the sums were added in double, or text.
            if (!want.isValid()) {
                EXPECT_EQ(cell.type, office::Cell::Type::Empty) << i << "," << c;
            } else if (want.typeId() == QMetaType::Double) {
                EXPECT_EQ(cell.type, office::Cell::Type::Number) << i << "," << c;
                EXPECT_NEAR(cell.number, want.toDouble(), 1e-9) << i << "," << c;
            } else {
                EXPECT_EQ(cell.type, office::Cell::Type::Text) << i << "," << c;
                EXPECT_EQ(cell.text, want.toString()) << i << "," << c;
            }
        }
    }
}

TEST_F(ReportDatabaseTest, SubReportPrintsEachParentsOwnRows)
{
    exec(QStringLiteral("insert into 员工列表 (状态,编号,姓名) values ('在职','E01','甲一')"));
    exec(QStringLiteral("insert into 员工列表 (状态,编号,姓名) values ('在职','E02','乙二')"));
    exec(QStringLiteral("insert into 员工列表 (状态,编号,姓名) values ('在职','E03','丙三')"));
    exec(QStringLiteral("insert into 员工列表 (状态,编号,姓名) values ('在职','E04','丁四')"));
    // E02 has no certificates and E03 has five, which shows that the closing line moves with the
    // sub-report's height. E04 is never selected by the parent query.
    const std::vector<std::pair<QString, QStringList>> certificates{
        {"E01", {"身份证 11010119900101123X", "驾驶证 D-0101"}},
        {"E02", {}},
        {"E03", {"护照 P-0301", "职称证 Z-0302", "教师资格证 J-0303", "会计证 K-0304", "学位证 X-0305"}},
        {"E04", {"护照 P-0401"}},
    };
    for (const auto& [number, rows] : certificates)
        for (const QString& row : rows) {
            // Each entry holds the certificate name and its number separated by one space.
            const QStringList parts = row.split(QLatin1Char(' '));
            exec(QStringLiteral("insert into 证件资料 (员工编号,证件名称,证件号) values ('%1','%2','%3')").arg(number, parts[0], parts[1]));
        }

    // :编号 is filled from the current parent row's 编号 column. The query contains no double quotes,
    // so substituting it into the JSON string keeps the JSON valid.
    const QString childQuery = QStringLiteral("select 证件名称,证件号 from 证件资料 where 员工编号=:编号 order by ID");
    writeTemplate(QStringLiteral("证件.grf"), QStringLiteral(R"({"format": "shuolan-report", "version": 1,
        "query": "%1",
        "columns": [{"title": "证件名称", "field": "证件名称", "width": 300}, {"title": "证件号", "field": "证件号", "width": 400}]})")
                                              .arg(childQuery).toUtf8());
    // The closing line sits below the sub-report and must move down as its rows grow.
    const QString parent = QStringLiteral(R"({"format": "shuolan-report", "version": 1, "title": "员工证件",
        "query": "select ID,编号,姓名 from 员工列表 where 编号 in ('E01','E02','E03') order by 编号",
        "detail": {"height": 300, "boxes": [
            {"text": "员工：", "x": 0, "y": 0, "width": 150, "height": 60},
            {"field": "编号", "x": 150, "y": 0, "width": 200, "height": 60},
            {"field": "姓名", "x": 350, "y": 0, "width": 300, "height": 60},
            {"subreport": "SubReport1", %1 "x": 100, "y": 80, "width": 1200, "height": 100},
            {"text": "本人证件完", "x": 0, "y": 200, "width": 400, "height": 60}]}})");
    // The first template names the child template in its sub-report box; the second leaves the
    // child to be attached in code.
    writeTemplate(QStringLiteral("员工证件.grf"), parent.arg(QStringLiteral(R"("template": "证件.grf",)")).toUtf8());
    writeTemplate(QStringLiteral("员工证件2.grf"), parent.arg(QString()).toUtf8());

    QStringList expected{QStringLiteral("员工证件")};
    for (const auto& [number, rows] : certificates) {
        if (number == QLatin1String("E04"))
            continue;
        const QString name = number == "E01" ? "甲一" : number == "E02" ? "乙二" : "丙三";
        // Every employee prints the child's column titles even when it has no rows, as E02 shows,
        // followed by its certificate lines and the closing line.
        expected << QStringLiteral("员工： %1 %2").arg(number, name) << QStringLiteral("证件名称 证件号") << rows
                 << QStringLiteral("本人证件完");
    }
    expected << QStringLiteral("第1页 共1页");

    // The child named by the template, and one built in code and attached.
    Report attached;
    attached.setQuery(childQuery);
    attached.addColumn(QStringLiteral("证件名称"), QStringLiteral("证件名称"), 300);
    attached.addColumn(QStringLiteral("证件号"), QStringLiteral("证件号"), 400);
    struct Case {
        const char* templateName;
        Report* child;
    };
    // Both ways of supplying the child must print identical pages.
    for (const Case& c : {Case{"员工证件.grf", nullptr}, Case{"员工证件2.grf", &attached}}) {
        Report r;
        QString error;
        ASSERT_TRUE(r.loadTemplate(QString::fromUtf8(c.templateName), home().root(), &error)) << error.toStdString();
        // Without an attached child, loading the template must already have built the child named
        // in the box.
        if (c.child)
            ASSERT_TRUE(r.attachSubReport(QStringLiteral("SubReport1"), c.child));
        else
            ASSERT_NE(r.subReport(QStringLiteral("SubReport1")), nullptr);
        ASSERT_TRUE(r.run(&error)) << error.toStdString();
        const QString pdf = file(QString::fromUtf8(c.templateName) + QStringLiteral(".pdf"));
        ASSERT_TRUE(print::writePdf(r, pdf, &error)) << error.toStdString();
        EXPECT_EQ(reporttest::pdfLines(pdf), expected) << c.templateName;
    }
}

TEST_F(ReportDatabaseTest, FailingStatementsFailTheRun)
{
    Report child;
    child.setQuery(QStringLiteral("select 证件名称 from 证件资料 where 没有这列=:编号"));
    exec(QStringLiteral("insert into 员工列表 (状态,编号,姓名) values ('在职','E01','甲一')"));
    report::Definition parent;
    // The only box is a sub-report filling the detail band, so the child runs once for every
    // parent row.
    parent.boxes.push_back({report::Box::Kind::SubReport, QStringLiteral("SubReport1"), {}, QRectF(0, 0, 900, 100)});
    // The first parent query fails on a missing table. The second succeeds, so only the child's
    // missing column can fail the run.
    for (const QString& parentQuery : {QStringLiteral("select 编号 from 没有这表"), QStringLiteral("select 编号 from 员工列表")}) {
        Report r;
        parent.query = parentQuery;
        r.setDefinition(parent);
        r.attachSubReport(QStringLiteral("SubReport1"), &child);
        QString error;
        EXPECT_FALSE(r.run(&error)) << parentQuery.toStdString();
        // The engine's reason comes along.
        EXPECT_TRUE(error.contains(QStringLiteral("没有这"))) << error.toStdString();
    }
}

TEST_F(ReportDatabaseTest, DataSourceGivesTypedValues)
{
    // The date literal reads back as a QDate. The text timestamp inserted below reads back as a
    // QDateTime.
    exec(QStringLiteral("insert into 员工列表 (编号,出生年月,是否试用,备注) values ('E01',#1990-5-1#,true,null)"));
    exec(QStringLiteral("insert into 员工列表 (编号,出生年月,是否试用) values ('E02','1991-6-2 08:30:00',false)"));
    // The blob is bound as a positional parameter, while run() below binds the named parameter :从
    // from its map.
    ASSERT_TRUE(db().execute(QStringLiteral("update 员工列表 set 照片=? where 编号='E01'"), QVariant(QByteArray("\x89PNG\r\n"))));
    ui::ReportDataSource source;
    const auto table = source.run(QStringLiteral("select ID,编号,出生年月,是否试用,照片,备注 from 员工列表 where 编号>=:从 order by 编号"),
                                  {{QStringLiteral("从"), QStringLiteral("E01")}});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, (QStringList{"ID", "编号", "出生年月", "是否试用", "照片", "备注"}));
    ASSERT_EQ(table->rows.size(), 2u);
    const QVariantList& first = table->rows[0];
    // ID comes back as a 64-bit integer, booleans as bool, the blob as its raw bytes and a null as
    // a null QVariant.
    EXPECT_EQ(first[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(first[1], QVariant(QStringLiteral("E01")));
    EXPECT_EQ(first[2], QVariant(QDate(1990, 5, 1)));
    EXPECT_EQ(first[3], QVariant(true));
    EXPECT_EQ(first[4], QVariant(QByteArray("\x89PNG\r\n")));
    EXPECT_TRUE(first[5].isNull());
    EXPECT_EQ(table->rows[1][2], QVariant(QDateTime(QDate(1991, 6, 2), QTime(8, 30))));
    EXPECT_EQ(table->rows[1][3], QVariant(false));

    EXPECT_FALSE(source.run(QStringLiteral("select 编号 from 没有这表"), {}));
    EXPECT_FALSE(source.lastError().isEmpty());
    // The second row cannot be made: the report gets no rows rather than the first alone.
    EXPECT_FALSE(source.run(QStringLiteral("select 编号, 1/是否试用 from 员工列表 order by 编号"), {}));
    EXPECT_EQ(source.lastError(), QStringLiteral("division by zero"));
}
