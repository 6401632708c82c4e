/*
 * Tests WorkbookWriter and WorkbookReader against each other and against outside tools. Writer
 * tests add sheets, write cells by sheet, row and column, and then call close, which produces the
 * file. The reader opens a path, lists its sheets and returns a sheet as rows of Cell values,
 * whose type says which member holds the value. Results are compared through sameCell and
 * explained through describe, with cellAt treating any position past the end as blank. Other
 * groups build packages by hand with libzip, or with openpyxl and xlwt through runPython, to cover
 * files from other writers and a close that fails.
 */
#include "platform/office/WorkbookReader.h"
#include "platform/office/WorkbookWriter.h"

#include "Python.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <pugixml.hpp>
#include <zip.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using office::Cell;
using office::WorkbookReader;
using office::WorkbookWriter;
using Rows = std::vector<std::vector<Cell>>;
using Type = Cell::Type;

// Name of a cell type for failure messages; "?" covers a value outside the six listed.
const char* typeName(Type type)
{
    switch (type) {
    case Type::Empty: return "Empty";
    case Type::Text: return "Text";
    case Type::Number: return "Number";
    case Type::Bool: return "Bool";
    case Type::Date: return "Date";
    case Type::Error: return "Error";
    }
    return "?";
}

// Each builder sets the type and the one member that type uses; errorCell keeps its code in text.
Cell textCell(const QString& text)
{
    Cell c;
    c.type = Type::Text;
    c.text = text;
    return c;
}

Cell numberCell(double value)
{
    Cell c;
    c.type = Type::Number;
    c.number = value;
    return c;
}

Cell boolCell(bool value)
{
    Cell c;
    c.type = Type::Bool;
    c.boolean = value;
    return c;
}

// Built in UTC at midnight by default, so sameCell also demands that the reader give UTC.
Cell dateCell(const QDate& date, const QTime& time = QTime(0, 0))
{
    Cell c;
    c.type = Type::Date;
    c.date = QDateTime(date, time, Qt::UTC);
    return c;
}

Cell errorCell(const QString& code)
{
    Cell c;
    c.type = Type::Error;
    c.text = code;
    return c;
}

// Describes the parts of a cell its type gives meaning to.
std::string describe(const Cell& c)
{
    std::string s = typeName(c.type);
    switch (c.type) {
    case Type::Text:
    case Type::Error:
        // Text is cut to 60 characters with an ellipsis, and its full length is appended so that
        // two long texts differing near the end still tell apart.
        return s + " \"" + c.text.left(60).toStdString() + (c.text.size() > 60 ? "…\"" : "\"") + " (" + std::to_string(c.text.size()) + " chars)";
    case Type::Number:
        // Seventeen significant digits show the difference between any two doubles that compare
        // unequal.
        return s + " " + QString::number(c.number, 'g', 17).toStdString();
    case Type::Bool:
        return s + (c.boolean ? " true" : " false");
    case Type::Date:
        return s + " " + c.date.toString(Qt::ISODateWithMs).toStdString();
    case Type::Empty:
        return s;
    }
    return s;
}

// Compares only the member the shared type uses. Numbers must be exactly equal, so 0.1 has to read
// back as the very same double. Date and time are compared separately along with the time spec,
// because QDateTime's own == counts equal instants in different specs as equal.
bool sameCell(const Cell& a, const Cell& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case Type::Empty: return true;
    case Type::Text:
    case Type::Error: return a.text == b.text;
    case Type::Number: return a.number == b.number;
    case Type::Bool: return a.boolean == b.boolean;
    case Type::Date:
        return a.date.date() == b.date.date() && a.date.time() == b.date.time() && a.date.timeSpec() == b.date.timeSpec();
    }
    return false;
}

// Returns a static empty Cell for a row or column past the end, so trimmed and short rows read as
// blank instead of going out of range.
const Cell& cellAt(const Rows& rows, size_t row, size_t column)
{
    static const Cell empty;
    if (row >= rows.size() || column >= rows[row].size())
        return empty;
    return rows[row][column];
}

// Opens the file and reads one sheet. Failures are recorded with EXPECT, not ASSERT, so the caller
// still gets whatever rows came back.
Rows readSheet(const QString& path, const QString& sheet)
{
    WorkbookReader reader;
    QString error;
    EXPECT_TRUE(reader.open(path, &error)) << error.toStdString();
    Rows rows = reader.rows(sheet);
    EXPECT_TRUE(reader.lastError().isEmpty()) << reader.lastError().toStdString();
    return rows;
}

// Reads one zip entry into a string; a missing archive or entry gives an empty string. zip_discard
// closes the archive without writing, since it was only read.
std::string zipEntry(const QString& path, const char* name)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip)
        return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(zip, name, 0)) {
        char buffer[8192];
        zip_int64_t n;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            out.append(buffer, size_t(n));
        zip_fclose(f);
    }
    zip_discard(zip);
    return out;
}

// Creates or truncates a zip holding the given entries. zip_source_buffer is given freep 0, so the
// data is not taken over, and the strings must live until zip_close, which writes the entries. A
// failed ASSERT here returns only from this helper.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

// Whole file contents, or empty when the file cannot be opened; used to prove a failed close left
// the old file byte for byte.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists hidden and system entries too, so a leftover temporary file would show up.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool hasOpenpyxl()
{
    return testsupport::pythonHas(QStringLiteral("openpyxl"));
}

using testsupport::runPython;

// ---------------------------------------------------------------------------------------------
// Write, then read back

TEST(WorkbookRoundTrip, EveryKindOfValueReadsBackWithItsType)
{
    // Numbered Chinese text repeated until it passes 5000 characters, then cut to exactly 5000.
    const QString longText = [] {
        QString s;
        for (int i = 0; s.size() < 5000; ++i)
            s += QStringLiteral("人事档案%1;").arg(i);
        return s.left(5000);
    }();
    struct Case {
        const char* what;
        std::function<void(WorkbookWriter&, int, int, int)> write;
        Cell expected;
    };
    auto text = [](const QString& t) {
        return [t](WorkbookWriter& w, int s, int r, int c) { w.writeText(s, r, c, t); };
    };
    auto number = [](double v, int decimals = -1) {
        return [v, decimals](WorkbookWriter& w, int s, int r, int c) { w.writeNumber(s, r, c, v, decimals); };
    };
    auto date = [](const QDate& d) {
        return [d](WorkbookWriter& w, int s, int r, int c) { w.writeDate(s, r, c, d); };
    };
    auto value = [](const QVariant& v) {
        return [v](WorkbookWriter& w, int s, int r, int c) { w.writeValue(s, r, c, v); };
    };
    // Besides plain values, these cases pin down the writer's rules. NaN is written as the text
    // nan, and a date before 1900 as ISO text. An invalid date, empty text and null variants leave
    // the cell blank. An 18-digit integer, past what a double holds exactly, is written as text,
    // while a 15-digit one stays a number. A decimals count changes only the display, never the
    // stored value.
    const std::vector<Case> cases = {
        {"Chinese text", text(QStringLiteral("张三丰 人事处")), textCell(QStringLiteral("张三丰 人事处"))},
        {"quotes and markup", text(QStringLiteral("他说\"你好\" & <b>'x'</b>")), textCell(QStringLiteral("他说\"你好\" & <b>'x'</b>"))},
        {"leading zeros stay text", text(QStringLiteral("0012")), textCell(QStringLiteral("0012"))},
        {"number-like text stays text", text(QStringLiteral("-3.50")), textCell(QStringLiteral("-3.50"))},
        {"5000 characters", text(longText), textCell(longText)},
        {"surrounding spaces", text(QStringLiteral("  间隔  ")), textCell(QStringLiteral("  间隔  "))},
        {"only spaces", text(QStringLiteral("   ")), textCell(QStringLiteral("   "))},
        {"line breaks and tabs", text(QStringLiteral("第一行\n第二行\t制表")), textCell(QStringLiteral("第一行\n第二行\t制表"))},
        {"control character", text(QStringLiteral("a\x01" "b")), textCell(QStringLiteral("a\x01" "b"))},
        {"literal escape sequence", text(QStringLiteral("_x0041_ 与 _x00e9_")), textCell(QStringLiteral("_x0041_ 与 _x00e9_"))},
        {"outside the basic plane", text(QStringLiteral("😀 笑")), textCell(QStringLiteral("😀 笑"))},
        {"zero", number(0), numberCell(0)},
        {"integer", number(42), numberCell(42)},
        {"negative", number(-17), numberCell(-17)},
        {"decimal", number(3.14159), numberCell(3.14159)},
        {"small negative decimal", number(-0.001), numberCell(-0.001)},
        {"large", number(1234567890123.0), numberCell(1234567890123.0)},
        {"huge", number(1e300), numberCell(1e300)},
        {"tiny", number(2.5e-10), numberCell(2.5e-10)},
        {"two decimals shown, value kept", number(1234.5678, 2), numberCell(1234.5678)},
        {"not a number becomes text", number(std::nan("")), textCell(QStringLiteral("nan"))},
        {"leap day", date(QDate(2024, 2, 29)), dateCell(QDate(2024, 2, 29))},
        {"day after Excel's phantom leap day", date(QDate(1900, 3, 1)), dateCell(QDate(1900, 3, 1))},
        {"first day", date(QDate(1900, 1, 1)), dateCell(QDate(1900, 1, 1))},
        {"last day", date(QDate(9999, 12, 31)), dateCell(QDate(9999, 12, 31))},
        {"date before 1900 becomes text", date(QDate(1899, 12, 31)), textCell(QStringLiteral("1899-12-31"))},
        {"invalid date is blank", date(QDate()), Cell{}},
        {"true", [](WorkbookWriter& w, int s, int r, int c) { w.writeBool(s, r, c, true); }, boolCell(true)},
        {"false", [](WorkbookWriter& w, int s, int r, int c) { w.writeBool(s, r, c, false); }, boolCell(false)},
        {"empty text is blank", text(QString()), Cell{}},
        {"value: null", value(QVariant()), Cell{}},
        {"value: int", value(7), numberCell(7)},
        {"value: double", value(0.1), numberCell(0.1)},
        {"value: float", value(1.5f), numberCell(1.5)},
        {"value: unsigned", value(4000000000u), numberCell(4e9)},
        {"value: 15-digit integer", value(qlonglong(999999999999999)), numberCell(999999999999999.0)},
        {"value: 18-digit integer becomes text", value(qlonglong(110101199001011234)), textCell(QStringLiteral("110101199001011234"))},
        {"value: bool", value(true), boolCell(true)},
        {"value: date", value(QDate(2000, 1, 1)), dateCell(QDate(2000, 1, 1))},
        {"value: date and time", value(QDateTime(QDate(2024, 6, 1), QTime(13, 45, 30))), dateCell(QDate(2024, 6, 1), QTime(13, 45, 30))},
        {"value: string", value(QStringLiteral("0571")), textCell(QStringLiteral("0571"))},
        {"value: null date is blank", value(QVariant(QMetaType(QMetaType::QDate))), Cell{}},
        {"later write replaces earlier", [](WorkbookWriter& w, int s, int r, int c) {
             // A second write to the same cell replaces the first, type included.
             w.writeText(s, r, c, QStringLiteral("旧"));
             w.writeNumber(s, r, c, 5);
         }, numberCell(5)},
        {"bold kept across a later write", [](WorkbookWriter& w, int s, int r, int c) {
             // Setting bold before any value is written must not lose the text written after it.
             w.setBold(s, r, c);
             w.writeText(s, r, c, QStringLiteral("表头"));
         }, textCell(QStringLiteral("表头"))},
    };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("值.xlsx"));
    WorkbookWriter writer(path);
    const int sheet = writer.addSheet(QStringLiteral("数据"));
    // Each case has its name before it and a marker after it, so a blank stays a gap.
    for (size_t i = 0; i < cases.size(); ++i) {
        writer.writeText(sheet, int(i), 0, QString::fromUtf8(cases[i].what));
        cases[i].write(writer, sheet, int(i), 1);
        writer.writeText(sheet, int(i), 2, QStringLiteral("|"));
    }
    QString error;
    // Nothing can be read until close has written the file.
    ASSERT_TRUE(writer.close(&error)) << error.toStdString();

    const Rows rows = readSheet(path, QStringLiteral("数据"));
    // One row per case and three cells per row, so a blank middle cell is still counted in place.
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(rows[i].size(), 3u);
        EXPECT_EQ(rows[i][0].text, QString::fromUtf8(cases[i].what));
        EXPECT_TRUE(sameCell(rows[i][1], cases[i].expected))
            << "read " << describe(rows[i][1]) << ", wrote " << describe(cases[i].expected);
        EXPECT_EQ(rows[i][2].text, QStringLiteral("|"));
    }
}

TEST(WorkbookRoundTrip, SheetNamesAreMadeValidAndUnique)
{
    // Forty characters, cut to 31, the longest sheet name Excel allows.
    const QString forty = QStringLiteral("abcdefghij").repeated(4);
    const QString thirtyOne = forty.left(31);
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("人员名单"), QStringLiteral("人员名单")},
        {QStringLiteral("a/b"), QStringLiteral("a_b")},
        {forty, thirtyOne},
        {QStringLiteral("人员名单"), QStringLiteral("人员名单 (2)")},
        {QStringLiteral("工资 PAY"), QStringLiteral("工资 PAY")},
        {QStringLiteral("工资 pay"), QStringLiteral("工资 pay (2)")},
        {QStringLiteral("[2024]:*?\\"), QStringLiteral("_2024_____")},
        {QStringLiteral("'引号'"), QStringLiteral("引号")},
        {QStringLiteral("R&D <研发> O'Brien"), QStringLiteral("R&D <研发> O'Brien")},
        {QString(), QStringLiteral("Sheet")},
        {QStringLiteral("History"), QStringLiteral("History (2)")},
        {forty, thirtyOne.left(27) + QStringLiteral(" (2)")},
        {QStringLiteral("二〇二四年度各部门在职职工工资及奖金发放明细汇总表（含补发）第一批次"),
         QStringLiteral("二〇二四年度各部门在职职工工资及奖金发放明细汇总表（含补发）第")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.xlsx"));
    WorkbookWriter writer(path);
    QStringList expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int sheet = writer.addSheet(cases[i].first);
        // addSheet returns indexes 0, 1, 2 … in call order.
        EXPECT_EQ(sheet, int(i));
        EXPECT_EQ(writer.sheetName(sheet), cases[i].second) << "from " << cases[i].first.toStdString();
        writer.writeNumber(sheet, 0, 0, double(i));
        expected << cases[i].second;
    }
    QString error;
    ASSERT_TRUE(writer.close(&error)) << error.toStdString();

    WorkbookReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), expected);
    // Each sheet holds its own index, so names map to the right contents.
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reader.sheetIndex(expected[i]), i);
        const Rows rows = reader.rows(expected[i]);
        EXPECT_TRUE(sameCell(cellAt(rows, 0, 0), numberCell(i))) << expected[i].toStdString();
    }
    // Lookup by name ignores case, so HISTORY (2) finds sheet 10.
    EXPECT_EQ(reader.sheetIndex(QStringLiteral("HISTORY (2)")), 10);
    // An unknown name gives -1; asking for its rows gives none and sets lastError.
    EXPECT_EQ(reader.sheetIndex(QStringLiteral("没有")), -1);
    EXPECT_TRUE(reader.rows(QStringLiteral("没有")).empty());
    EXPECT_FALSE(reader.lastError().isEmpty());
}

TEST(WorkbookRoundTrip, ColumnWidthsAreWrittenToTheSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("widths.xlsx"));
    // Widths for scattered columns with gaps between them, including one far to the right.
    const std::map<int, double> widths = {{0, 12}, {2, 35.5}, {5, 8}, {30, 100}};
    WorkbookWriter writer(path);
    const int sheet = writer.addSheet(QStringLiteral("宽度"));
    for (const auto& [column, width] : widths)
        writer.setColumnWidth(sheet, column, width);
    writer.writeText(sheet, 0, 0, QStringLiteral("姓名"));
    ASSERT_TRUE(writer.close());

    // The first sheet's XML is read straight from the package.
    std::string xml = zipEntry(path, "xl/worksheets/sheet1.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer_inplace(xml.data(), xml.size()));
    std::map<int, double> found;
    for (pugi::xml_node col : doc.document_element().child("cols").children("col")) {
        // Each col element must cover a single column and be marked customWidth. min is 1-based,
        // hence the -1 when it is used as a key.
        EXPECT_EQ(col.attribute("min").as_int(), col.attribute("max").as_int());
        EXPECT_TRUE(col.attribute("customWidth").as_bool());
        found[col.attribute("min").as_int() - 1] = col.attribute("width").as_double();
    }
    ASSERT_EQ(found.size(), widths.size());
    for (const auto& [column, width] : widths) {
        ASSERT_TRUE(found.count(column)) << "column " << column;
        // Excel stores the width plus the cell padding, so it reads a little wider.
        EXPECT_GE(found[column], width) << "column " << column;
        // Wider only by the padding: a width of 35.5 must read from 35.5 up to, but not including,
        // 36.5.
        EXPECT_LT(found[column], width + 1) << "column " << column;
    }
}

// ---------------------------------------------------------------------------------------------
// Size

TEST(WorkbookLarge, TenThousandRowsOfTwentyColumnsReadBackCellForCell)
{
    // 200000 cells, with a mix of types that repeats every five columns.
    constexpr int kRows = 10000;
    constexpr int kColumns = 20;
    const QDate firstDay(1960, 1, 1);
    // Column mod 5 picks the type: text, a number, a date counted from 1960, alternating booleans,
    // and in the last slot mostly large numbers with every seventh row a text with a leading zero.
    // For example, row 7 column 4 gives text 07, and row 8 column 4 gives 8004.
    auto expected = [&](int r, int c) -> Cell {
        switch (c % 5) {
        case 0: return textCell(QStringLiteral("员工%1-%2").arg(r).arg(c));
        case 1: return numberCell(r * 1.25 - c);
        case 2: return dateCell(firstDay.addDays(r * 3 + c));
        case 3: return boolCell((r + c) % 2 == 0);
        default: return r % 7 == 0 ? textCell(QStringLiteral("0%1").arg(r)) : numberCell(double(r) * 1000 + c);
        }
    };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大表.xlsx"));
    QElapsedTimer timer;
    timer.start();
    WorkbookWriter writer(path);
    const int sheet = writer.addSheet(QStringLiteral("员工"));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell e = expected(r, c);
            // Empty and Error never come out of expected, so nothing is written for them.
            switch (e.type) {
            case Type::Text: writer.writeText(sheet, r, c, e.text); break;
            case Type::Number: writer.writeNumber(sheet, r, c, e.number); break;
            case Type::Date: writer.writeDate(sheet, r, c, e.date.date()); break;
            case Type::Bool: writer.writeBool(sheet, r, c, e.boolean); break;
            default: break;
            }
        }
    }
    QString error;
    ASSERT_TRUE(writer.close(&error)) << error.toStdString();
    // restart returns the time taken to write and close, and starts timing the read.
    const qint64 writeMs = timer.restart();

    WorkbookReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    const Rows rows = reader.rows(QStringLiteral("员工"));
    const qint64 readMs = timer.elapsed();

    ASSERT_EQ(rows.size(), size_t(kRows));
    int mismatches = 0;
    std::string first;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell e = expected(r, c);
            const Cell& a = cellAt(rows, size_t(r), size_t(c));
            // Every mismatch is counted, but only the first one's message is kept; the
            // post-increment makes the test see 0 just once.
            if (!sameCell(a, e) && mismatches++ == 0)
                first = "row " + std::to_string(r) + " column " + std::to_string(c) + ": read " + describe(a) + ", wrote " + describe(e);
        }
        // A row holding more or fewer than twenty cells is a mismatch too.
        if (rows[size_t(r)].size() != size_t(kColumns) && mismatches++ == 0)
            first = "row " + std::to_string(r) + " has " + std::to_string(rows[size_t(r)].size()) + " cells";
    }
    EXPECT_EQ(mismatches, 0) << first;

    std::cout << "[ timing ] 10000 x 20 cells: write+close " << writeMs << " ms, open+read " << readMs
              << " ms, file " << QFileInfo(path).size() / 1024 << " KiB\n";
    // The timings also go into the XML test report as properties.
    RecordProperty("write_ms", int(writeMs));
    RecordProperty("read_ms", int(readMs));
}

// ---------------------------------------------------------------------------------------------
// Closing safely

TEST(WorkbookClose, MissingFolderFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so close cannot write there.
    const QString path = dir.filePath(QStringLiteral("没有的目录/导出.xlsx"));
    WorkbookWriter writer(path);
    writer.writeText(writer.addSheet(QStringLiteral("表")), 0, 0, QStringLiteral("x"));
    QString error;
    EXPECT_FALSE(writer.close(&error));
    EXPECT_FALSE(error.isEmpty());
    // close also keeps its error in lastError.
    EXPECT_EQ(error, writer.lastError());
    // The temporary folder must stay empty, with no partial or temporary file left.
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(u' ').toStdString();
}

TEST(WorkbookClose, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("名单.xlsx"));
    // The second pass writes over the file the first pass made.
    for (const QString& value : {QStringLiteral("旧内容"), QStringLiteral("新内容")}) {
        WorkbookWriter writer(path);
        writer.writeText(writer.addSheet(QStringLiteral("表")), 0, 0, value);
        QString error;
        ASSERT_TRUE(writer.close(&error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        // A second close is a mistake and says so without touching the file.
        EXPECT_FALSE(writer.close(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(cellAt(readSheet(path, QStringLiteral("表")), 0, 0).text, QStringLiteral("新内容"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("名单.xlsx")});
    // The replacement must end up readable by others.
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

TEST(WorkbookClose, AFailingCloseKeepsTheOldFile)
{
    struct Case {
        const char* what;
        std::function<void(WorkbookWriter&, int)> fill;
    };
    // Each case writes 替换 to A1 and then something close must reject, so a successful close would
    // replace the old file. 1048576 is one past the last zero-based row Excel allows.
    const std::vector<Case> cases = {
        {"row beyond Excel's last row", [](WorkbookWriter& w, int s) { w.writeText(s, 1048576, 0, QStringLiteral("x")); }},
        {"negative column", [](WorkbookWriter& w, int s) { w.writeNumber(s, 0, -1, 1); }},
        {"sheet that was never added", [](WorkbookWriter& w, int) { w.writeBool(5, 0, 0, true); }},
        // libxlsxwriter itself refuses this while the temporary file is being written.
        {"text over Excel's 32767-character cell limit", [](WorkbookWriter& w, int s) { w.writeText(s, 3, 3, QString(40000, u'长')); }},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工资.xlsx"));
    {
        WorkbookWriter writer(path);
        writer.writeText(writer.addSheet(QStringLiteral("表")), 0, 0, QStringLiteral("原来的"));
        ASSERT_TRUE(writer.close());
    }
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkbookWriter writer(path);
        const int sheet = writer.addSheet(QStringLiteral("表"));
        writer.writeText(sheet, 0, 0, QStringLiteral("替换"));
        c.fill(writer, sheet);
        QString error;
        EXPECT_FALSE(writer.close(&error));
        EXPECT_FALSE(error.isEmpty());
        // Unchanged bytes and a single directory entry show the failed close neither touched the
        // target nor left a temporary file.
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("工资.xlsx")});
    }

    {
        // The disk filling up half way through, simulated with a file size limit.
        rlimit saved{};
        // RLIMIT_FSIZE at 64 KiB makes writes past that size fail. Ignoring SIGXFSZ turns that
        // into a write error instead of killing the process.
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // Restores the limit and the signal handler however the block ends, a failed ASSERT
        // included.
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, savedHandler);
        });
        WorkbookWriter writer(path);
        const int sheet = writer.addSheet(QStringLiteral("表"));
        QRandomGenerator random(42);
        // The fixed seed gives the same data on every run. The random base-36 strings, up to 13
        // characters each, are distinct, so the data cannot collapse under the limit through
        // repetition.
        for (int r = 0; r < 20000; ++r)
            writer.writeText(sheet, r, 0, QString::number(random.generate64(), 36));
        QString error;
        EXPECT_FALSE(writer.close(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("工资.xlsx")});
    }

    // A folder in the target's place cannot be replaced by a file.
    const QString folder = dir.filePath(QStringLiteral("目录.xlsx"));
    // The folder has an entry inside it, so it cannot simply be removed and replaced.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    WorkbookWriter writer(folder);
    writer.writeText(writer.addSheet(QStringLiteral("表")), 0, 0, QStringLiteral("x"));
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(writer.lastError().isEmpty());
    // The folder and its content stay as they were.
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("inner")});
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("工资.xlsx"), QStringLiteral("目录.xlsx")}));
}

// Destroying a writer without closing it must leave no file, finished or temporary.
TEST(WorkbookClose, AnUnclosedWriterWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("取消.xlsx"));
    {
        WorkbookWriter writer(path);
        const int sheet = writer.addSheet(QStringLiteral("表"));
        for (int r = 0; r < 100; ++r)
            writer.writeNumber(sheet, r, 0, r);
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(u' ').toStdString();
}

// ---------------------------------------------------------------------------------------------
// Reading files from other programs

// A package shaped the way other writers shape theirs: prefixed namespaces, absolute and
// "../" relationship targets, cells and rows without references, rich and inline strings.
TEST(WorkbookReaderForeign, ReadsPrefixedPackagesWithEveryCellKind)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The package names a root-relative workbook target, a sheet path with %20 that stands for
    // "first sheet.xml", and ./ and ../ targets. It also has an external hyperlink to skip and
    // sheetIds out of order. The strings include a rich string with a phonetic run, _x000D_
    // escapes, an escaped escape that must read as a literal _x0041_, and CDATA. Styles cover
    // custom formats and a redefined built-in id, and some rows and cells have no r attribute.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type=")" + rel + R"(/officeDocument" Target="/book/wb.xml"/></Relationships>)"},
        {"book/_rels/wb.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="a" Type=")" + rel + R"(/worksheet" Target="sheets/first%20sheet.xml"/>)"
         R"(<Relationship Id="b" Type=")" + rel + R"(/worksheet" Target="/book/sheets/second.xml"/>)"
         R"(<Relationship Id="c" Type=")" + rel + R"(/sharedStrings" Target="./strings.xml"/>)"
         R"(<Relationship Id="d" Type=")" + rel + R"(/styles" Target="../book/look.xml"/>)"
         R"(<Relationship Id="e" Type=")" + rel + R"(/hyperlink" Target="http://example.com/" TargetMode="External"/>)"
         R"(</Relationships>)"},
        {"book/wb.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><x:workbook xmlns:x=")" + main + R"(" xmlns:rel=")" + rel + R"(">)"
         R"(<x:sheets><x:sheet name="名单" sheetId="7" rel:id="a"/><x:sheet name="第二" sheetId="3" rel:id="b"/></x:sheets></x:workbook>)"},
        {"book/strings.xml",
         R"(<x:sst xmlns:x=")" + main + R"(" count="4" uniqueCount="4">)"
         R"(<x:si><x:t>姓名</x:t></x:si>)"
         R"(<x:si><x:r><x:rPr><x:b/></x:rPr><x:t>张</x:t></x:r><x:r><x:t xml:space="preserve">三 </x:t></x:r><x:rPh sb="0" eb="1"><x:t>ちょう</x:t></x:rPh><x:phoneticPr fontId="1"/></x:si>)"
         R"(<x:si><x:t>回车_x000D_换行 _x005F_x0041_</x:t></x:si>)"
         R"(<x:si><x:t><![CDATA[<原样>]]></x:t></x:si>)"
         R"(</x:sst>)"},
        {"book/look.xml",
         R"(<s:styleSheet xmlns:s=")" + main + R"("><s:numFmts count="3">)"
         R"(<s:numFmt numFmtId="170" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
         R"(<s:numFmt numFmtId="171" formatCode="0.00 &quot;days&quot;;[Red]\-0.00"/>)"
         R"(<s:numFmt numFmtId="172" formatCode="[h]"/>)"
         R"(<s:numFmt numFmtId="14" formatCode="0.0"/>)"
         R"(</s:numFmts><s:cellXfs count="7"><s:xf numFmtId="0"/><s:xf numFmtId="14"/><s:xf numFmtId="170"/><s:xf numFmtId="31"/>)"
         R"(<s:xf numFmtId="171"/><s:xf numFmtId="172"/><s:xf numFmtId="22"/></s:cellXfs></s:styleSheet>)"},
        {"book/sheets/first sheet.xml",
         R"(<x:worksheet xmlns:x=")" + main + R"("><x:sheetData>)"
         R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c>)"
         R"(<x:c r="C1" t="inlineStr"><x:is><x:r><x:t>内</x:t></x:r><x:r><x:t xml:space="preserve"> 联</x:t></x:r></x:is></x:c>)"
         R"(<x:c r="D1" t="str"><x:f>A1&amp;"!"</x:f><x:v>姓名!</x:v></x:c><x:c r="E1" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c>)"
         R"(<x:c r="AB1" t="b"><x:v>1</x:v></x:c></x:row>)"
         R"(<x:row><x:c><x:v>42</x:v></x:c><x:c s="6"><x:v>45351.5</x:v></x:c><x:c s="2"><x:v>1</x:v></x:c><x:c s="3"><x:v>61</x:v></x:c>)"
         R"(<x:c s="4"><x:v>59</x:v></x:c><x:c s="5"><x:v>1.25</x:v></x:c><x:c t="d"><x:v>2021-07-01T08:30:00</x:v></x:c>)"
         R"(<x:c t="n"><x:v> 1.5E3 </x:v></x:c><x:c s="1"><x:v>100</x:v></x:c><x:c t="b"><x:v>0</x:v></x:c></x:row>)"
         R"(<x:row r="5"><x:c r="C5" t="s"><x:v>2</x:v></x:c><x:c r="D5" t="s"><x:v>3</x:v></x:c><x:c r="E5"><x:f>NOW()</x:f></x:c><x:c r="F5" s="1"/></x:row>)"
         R"(<x:row r="6" spans="1:3"><x:c r="XFD6"><x:v>16384</x:v></x:c></x:row>)"
         R"(<x:row r="9"><x:c r="A9" s="2"/><x:c r="B9" t="inlineStr"><x:is><x:t></x:t></x:is></x:c></x:row>)"
         R"(</x:sheetData></x:worksheet>)"},
        {"book/sheets/second.xml",
         R"(<worksheet xmlns=")" + main + R"("><sheetData><row r="2"><c r="B2" t="s"><v>0</v></c></row></sheetData></worksheet>)"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foreign.xlsx"));
    writeZip(path, parts);

    WorkbookReader reader;
    QString error;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("名单"), QStringLiteral("第二")}));

    const Rows rows = reader.rows(QStringLiteral("名单"));
    EXPECT_TRUE(reader.lastError().isEmpty()) << reader.lastError().toStdString();
    struct Expect {
        size_t row;
        size_t column;
        Cell cell;
    };
    // A cell without r takes the next column, and a row without r follows the previous row, so row
    // 2's cells start at A. Serial 45351.5 under built-in format 22 gives 2024-02-29 12:00, and
    // 1.25 under [h] gives day 1 at 06:00.
    const std::vector<Expect> expected = {
        {0, 0, textCell(QStringLiteral("姓名"))},
        {0, 1, textCell(QStringLiteral("张三 "))},  // the phonetic run is not text
        {0, 2, textCell(QStringLiteral("内 联"))},
        {0, 3, textCell(QStringLiteral("姓名!"))},
        {0, 4, errorCell(QStringLiteral("#DIV/0!"))},
        {0, 27, boolCell(true)},  // AB
        {1, 0, numberCell(42)},
        {1, 1, dateCell(QDate(2024, 2, 29), QTime(12, 0))},
        {1, 2, dateCell(QDate(1900, 1, 1))},
        {1, 3, dateCell(QDate(1900, 3, 1))},  // Chinese built-in format 31, not defined in the file
        {1, 4, numberCell(59)},               // "days" is quoted text, not a date
        {1, 5, dateCell(QDate(1900, 1, 1), QTime(6, 0))},
        {1, 6, dateCell(QDate(2021, 7, 1), QTime(8, 30))},
        {1, 7, numberCell(1500)},
        {1, 8, numberCell(100)},  // the file redefines built-in id 14 as 0.0
        {1, 9, boolCell(false)},
        {4, 2, textCell(QStringLiteral("回车\r换行 _x0041_"))},
        {4, 3, textCell(QStringLiteral("<原样>"))},
        {4, 4, Cell{}},  // formula never calculated
        {5, 16383, numberCell(16384)},
    };
    ASSERT_EQ(rows.size(), 6u);  // rows 7-9 hold nothing and are trimmed
    // Row widths run to the last cell that has a value: AB is column 28, and XFD is column 16384.
    // Rows 3 and 4 do not exist. Row 5 ends at D, because E5 holds only an uncalculated formula
    // and F5 only a style.
    const std::vector<size_t> widths = {28, 10, 0, 0, 4, 16384};
    for (size_t r = 0; r < widths.size(); ++r)
        EXPECT_EQ(rows[r].size(), widths[r]) << "row " << r;
    for (const Expect& e : expected) {
        const Cell& a = cellAt(rows, e.row, e.column);
        EXPECT_TRUE(sameCell(a, e.cell)) << "row " << e.row << " column " << e.column << ": read " << describe(a)
                                         << ", expected " << describe(e.cell);
    }
    // rows also accepts a sheet index. The second sheet's only cell, B2, reuses shared string 0.
    const Rows second = reader.rows(1);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].empty());
    EXPECT_TRUE(sameCell(cellAt(second, 1, 1), textCell(QStringLiteral("姓名"))));
}

// Excel's 1900 system counts a 29 February 1900 that never was; the 1904 system starts later.
TEST(WorkbookReaderForeign, DateSerialsFollowBothDateSystems)
{
    struct Case {
        bool date1904;
        const char* serial;
        Cell expected;
    };
    // Fractions give the time of day: .75 is 18:00, and .999988426 is one second before midnight
    // once rounded to whole seconds. A negative serial stays a number.
    const std::vector<Case> cases = {
        {false, "1", dateCell(QDate(1900, 1, 1))},
        {false, "59", dateCell(QDate(1900, 2, 28))},
        {false, "60", dateCell(QDate(1900, 2, 28))},  // the phantom day reads as the last real one
        {false, "61", dateCell(QDate(1900, 3, 1))},
        {false, "45351.75", dateCell(QDate(2024, 2, 29), QTime(18, 0))},
        {false, "36526.999988426", dateCell(QDate(2000, 1, 1), QTime(23, 59, 59))},
        {false, "2958465", dateCell(QDate(9999, 12, 31))},
        {false, "2958466", numberCell(2958466)},  // past the last date Excel knows
        {false, "-1", numberCell(-1)},
        {true, "0", dateCell(QDate(1904, 1, 1))},
        {true, "43889", dateCell(QDate(2024, 2, 29))},
    };
    QTemporaryDir dir;
    // One package per date system. Every cell uses style 1, built-in format 14, so serials read as
    // dates. The cells have no r, so the cases fill column A from row 1 in order.
    for (bool date1904 : {false, true}) {
        std::string cells;
        for (const Case& c : cases) {
            if (c.date1904 == date1904)
                cells += std::string("<row><c s=\"1\"><v>") + c.serial + "</v></c></row>";
        }
        const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        const QString path = dir.filePath(date1904 ? QStringLiteral("1904.xlsx") : QStringLiteral("1900.xlsx"));
        writeZip(path, {
            {"_rels/.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type=")" + rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
            {"xl/workbook.xml", std::string(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r=")") + rel + R"("><workbookPr date1904=")" + (date1904 ? "true" : "false") + R"("/><sheets><sheet name="S" sheetId="1" r:id="x"/></sheets></workbook>)"},
            // No relationships part: the usual locations are assumed.
            {"xl/styles.xml", R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs><xf/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
            {"xl/worksheets/sheet1.xml", R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + cells + "</sheetData></worksheet>"},
        });
        const Rows rows = readSheet(path, QStringLiteral("S"));
        size_t row = 0;
        for (const Case& c : cases) {
            if (c.date1904 != date1904)
                continue;
            const Cell& a = cellAt(rows, row++, 0);
            EXPECT_TRUE(sameCell(a, c.expected)) << (date1904 ? "1904 " : "1900 ") << c.serial << ": read "
                                                 << describe(a) << ", expected " << describe(c.expected);
        }
    }
}

TEST(WorkbookReaderForeign, RefusesWhatIsNotAWorkbook)
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString zipWithoutWorkbook = dir.filePath(QStringLiteral("other.zip"));
    writeZip(zipWithoutWorkbook, {{"readme.txt", "hello"}});
    const QString brokenSheet = dir.filePath(QStringLiteral("broken.xlsx"));
    // The workbook part is complete, so opening must succeed. The sheet XML stops mid-element, so
    // the fault can only show when rows are read.
    writeZip(brokenSheet, {
        {"xl/workbook.xml", R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets><sheet name="S"/></sheets></workbook>)"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c><v>1</v></c>"},
    });
    // Each of these must fail to open, give a message and leave the sheet list empty.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"missing file", dir.filePath(QStringLiteral("没有.xlsx"))},
        {"plain text", write("text.xlsx", "姓名,部门\n张三,人事处\n")},
        {"damaged old binary workbook", write("old.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'))},
        {"zip without a workbook", zipWithoutWorkbook},
    };
    for (const auto& [what, path] : cases) {
        WorkbookReader reader;
        QString error;
        EXPECT_FALSE(reader.open(path, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        EXPECT_TRUE(reader.sheetNames().isEmpty()) << what;
    }

    WorkbookReader reader;
    QString error;
    ASSERT_TRUE(reader.open(brokenSheet, &error)) << error.toStdString();
    EXPECT_TRUE(reader.rows(QStringLiteral("S")).empty());
    EXPECT_FALSE(reader.lastError().isEmpty());
}

TEST(WorkbookCell, ToTextShowsValuesAsAUserWouldTypeThem)
{
    Cell timed = dateCell(QDate(2024, 2, 29), QTime(13, 45, 0));
    // Numbers drop trailing zeros and the rounding error of 0.1 + 0.2. Twelve digits show in full,
    // while 1e20 switches to exponent form. Booleans read TRUE and FALSE, and a date shows its
    // time only when it has one.
    const std::vector<std::pair<Cell, QString>> cases = {
        {Cell{}, QString()},
        {textCell(QStringLiteral("0012")), QStringLiteral("0012")},
        {numberCell(3), QStringLiteral("3")},
        {numberCell(-2.5), QStringLiteral("-2.5")},
        {numberCell(0.1 + 0.2), QStringLiteral("0.3")},
        {numberCell(123456789012.0), QStringLiteral("123456789012")},
        {numberCell(1e20), QStringLiteral("1e+20")},
        {boolCell(true), QStringLiteral("TRUE")},
        {boolCell(false), QStringLiteral("FALSE")},
        {dateCell(QDate(2024, 2, 29)), QStringLiteral("2024-02-29")},
        {timed, QStringLiteral("2024-02-29 13:45:00")},
        {errorCell(QStringLiteral("#N/A")), QStringLiteral("#N/A")},
    };
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(cell.toText(), text) << describe(cell);
}

// ---------------------------------------------------------------------------------------------
// openpyxl as an independent reader and writer

const char* const kDumpScript = R"PY(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "cells": []}
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            if isinstance(v, bool):
                kind = "bool"
            elif isinstance(v, datetime.datetime):
                kind, v = "date", v.isoformat()
            elif isinstance(v, (int, float)):
                kind = "number"
            else:
                kind, v = "text", str(v)
            out["cells"].append([ws.title, c.coordinate, kind, v, c.number_format, bool(c.font.b)])
print(json.dumps(out, ensure_ascii=False))
)PY";

TEST(WorkbookOpenpyxl, ReadsWhatTheWriterWrote)
{
    if (!hasOpenpyxl())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导出.xlsx"));
    WorkbookWriter writer(path);
    const int people = writer.addSheet(QStringLiteral("员工"));
    const int other = writer.addSheet(QStringLiteral("a/b"));
    const QStringList header = {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("工资"),
                                QStringLiteral("入职"), QStringLiteral("在职"), QStringLiteral("打卡")};
    for (int c = 0; c < header.size(); ++c) {
        writer.writeText(people, 0, c, header[c]);
        writer.setBold(people, 0, c);
    }
    writer.writeText(people, 1, 0, QStringLiteral("0012"));
    writer.writeText(people, 1, 1, QStringLiteral("李\"四\""));
    writer.writeNumber(people, 1, 2, 8500.5, 2);
    writer.writeDate(people, 1, 3, QDate(2019, 9, 1));
    writer.writeBool(people, 1, 4, true);
    writer.writeValue(people, 1, 5, QDateTime(QDate(2024, 3, 1), QTime(8, 59, 30)));
    writer.writeNumber(people, 2, 2, -12, 0);
    writer.writeValue(people, 2, 4, false);
    writer.writeNumber(other, 0, 0, 1e15);
    QString error;
    ASSERT_TRUE(writer.close(&error)) << error.toStdString();

    // runPython returns the JSON the script prints; cells arrive sheet by sheet, then row by row.
    const QJsonObject dump = QJsonDocument::fromJson(runPython(kDumpScript, {path})).object();
    EXPECT_EQ(dump.value(QStringLiteral("sheets")).toVariant().toStringList(),
              (QStringList{QStringLiteral("员工"), QStringLiteral("a_b")}));

    struct Expect {
        const char* sheet;
        const char* cell;
        const char* kind;
        QJsonValue value;
        const char* format;  // nullptr: General
        bool bold;
    };
    std::vector<Expect> expected;
    const char* columns[] = {"A1", "B1", "C1", "D1", "E1", "F1"};
    // The bold header cells come first, in the order the script visits them.
    for (int c = 0; c < header.size(); ++c)
        expected.push_back({"员工", columns[c], "text", header[c], nullptr, true});
    // Formats the writer is expected to set: 0.00 for two decimals, 0 for none, yyyy-mm-dd for a
    // date and seconds for a date-time. Numbers written without a decimals count stay General.
    const std::vector<Expect> values = {
        {"员工", "A2", "text", QStringLiteral("0012"), nullptr, false},
        {"员工", "B2", "text", QStringLiteral("李\"四\""), nullptr, false},
        {"员工", "C2", "number", 8500.5, "0.00", false},
        {"员工", "D2", "date", QStringLiteral("2019-09-01T00:00:00"), "yyyy-mm-dd", false},
        {"员工", "E2", "bool", true, nullptr, false},
        {"员工", "F2", "date", QStringLiteral("2024-03-01T08:59:30"), "yyyy-mm-dd hh:mm:ss", false},
        {"员工", "C3", "number", -12, "0", false},
        {"员工", "E3", "bool", false, nullptr, false},
        {"a_b", "A1", "number", 1e15, nullptr, false},
    };
    expected.insert(expected.end(), values.begin(), values.end());

    const QJsonArray cells = dump.value(QStringLiteral("cells")).toArray();
    ASSERT_EQ(cells.size(), qsizetype(expected.size())) << QJsonDocument(cells).toJson().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expect& e = expected[i];
        const QJsonArray c = cells[qsizetype(i)].toArray();
        SCOPED_TRACE(std::string(e.sheet) + "!" + e.cell);
        EXPECT_EQ(c[0].toString(), QString::fromUtf8(e.sheet));
        EXPECT_EQ(c[1].toString(), QString::fromUtf8(e.cell));
        EXPECT_EQ(c[2].toString(), QString::fromUtf8(e.kind));
        // QJsonValue stores every number as a double, so integer values such as -12 also take the
        // near-equality branch.
        if (e.value.isDouble())
            EXPECT_DOUBLE_EQ(c[3].toDouble(), e.value.toDouble());
        else
            EXPECT_EQ(c[3], e.value);
        // A null format in the table means General.
        EXPECT_EQ(c[4].toString(), e.format ? QString::fromUtf8(e.format) : QStringLiteral("General"));
        EXPECT_EQ(c[5].toBool(), e.bold);
    }
}

// openpyxl writes inline strings and formulas without results; the script then turns the file
// into what Excel saves: a shared string table and cached formula results.
const char* const kForeignScript = R"PY(
import sys, re, zipfile, datetime, openpyxl
path = sys.argv[1]
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "人员"
ws.append(["姓名", "入职日期", "在职", "合计", "拼接", "打卡"])
ws.append(["王五", datetime.date(2023, 5, 17), True, "=1+2", '="a"&"b"', datetime.datetime(2023, 5, 17, 8, 30)])
ws.append(["王五", 3.5, False, None, "0012", 45063])
ws["B3"].number_format = "yyyy\"年\"m\"月\"d\"日\""
ws["F3"].number_format = "#,##0"
wb.create_sheet("第二页")["C2"] = "右下"
wb.save(path)

z = zipfile.ZipFile(path)
parts = {n: z.read(n) for n in z.namelist()}
z.close()
strings = []
def share(m):
    text = m.group(2)
    if text not in strings:
        strings.append(text)
    return '%s t="s"><v>%d</v></c>' % (m.group(1), strings.index(text))
cached = {"1+2": ("", "3"), '"a"&amp;"b"': (' t="str"', "ab")}
def cache(m):
    t, v = cached[m.group(2)]
    return '%s%s><f>%s</f><v>%s</v></c>' % (m.group(1), t, m.group(2), v)
for name in list(parts):
    if name.startswith("xl/worksheets/"):
        xml = parts[name].decode()
        xml = re.sub(r'(<c r="[A-Z]+\d+"(?: s="\d+")?) t="inlineStr"><is><t>(.*?)</t></is></c>', share, xml)
        xml = re.sub(r'(<c r="[A-Z]+\d+"(?: s="\d+")?)><f>(.*?)</f><v\s*/?>(?:</v>)?</c>', cache, xml)
        parts[name] = xml.encode()
sst = '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">' % (len(strings), len(strings))
sst += "".join("<si><t>%s</t></si>" % s for s in strings) + "</sst>"
parts["xl/sharedStrings.xml"] = sst.encode()
parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(b"</Relationships>",
    b'<Relationship Id="rIdSst" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(b"</Types>",
    b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as out:
    for name, data in parts.items():
        out.writestr(name, data)
print(len(strings), "shared strings")
)PY";

TEST(WorkbookOpenpyxl, ReaderReadsAFileWrittenByOpenpyxl)
{
    if (!hasOpenpyxl())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("外来.xlsx"));
    const QByteArray report = runPython(kForeignScript, {path});
    // The file must really use a shared string table for this to test it.
    ASSERT_TRUE(report.startsWith("9 shared strings")) << report.toStdString();
    ASSERT_NE(zipEntry(path, "xl/worksheets/sheet1.xml").find("t=\"s\""), std::string::npos);

    WorkbookReader reader;
    QString error;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("人员"), QStringLiteral("第二页")}));
    const Rows rows = reader.rows(QStringLiteral("人员"));
    // B3 holds 3.5 under a custom date format, so it reads as 1900-01-03 12:00. F3 keeps 45063 a
    // number under #,##0. The formula cells read their cached results 3 and ab, and D3, never set,
    // is a blank between filled cells.
    const std::vector<std::vector<Cell>> expected = {
        {textCell(QStringLiteral("姓名")), textCell(QStringLiteral("入职日期")), textCell(QStringLiteral("在职")),
         textCell(QStringLiteral("合计")), textCell(QStringLiteral("拼接")), textCell(QStringLiteral("打卡"))},
        {textCell(QStringLiteral("王五")), dateCell(QDate(2023, 5, 17)), boolCell(true), numberCell(3),
         textCell(QStringLiteral("ab")), dateCell(QDate(2023, 5, 17), QTime(8, 30))},
        {textCell(QStringLiteral("王五")), dateCell(QDate(1900, 1, 3), QTime(12, 0)), boolCell(false), Cell{},
         textCell(QStringLiteral("0012")), numberCell(45063)},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(rows[r].size(), expected[r].size()) << "row " << r;
        for (size_t c = 0; c < expected[r].size(); ++c) {
            EXPECT_TRUE(sameCell(rows[r][c], expected[r][c]))
                << "row " << r << " column " << c << ": read " << describe(rows[r][c]) << ", expected " << describe(expected[r][c]);
        }
    }
    // C2 on the second sheet makes two rows, the first of them empty.
    const Rows second = reader.rows(QStringLiteral("第二页"));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(sameCell(cellAt(second, 1, 2), textCell(QStringLiteral("右下"))));
}

// ---------------------------------------------------------------------------------------------
// Old binary workbooks (.xls), written by xlwt

const char* const kXlsScript = R"PY(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("员工")
day = xlwt.easyxf(num_format_str="yyyy-mm-dd")
moment = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")
ws.write(0, 0, "姓名")
ws.write(0, 1, "人数")
ws.write(0, 3, "电话")
ws.write(1, 0, "张三")
ws.write(1, 1, 12)
ws.write(1, 2, 3.25)
ws.write(1, 3, 13800138000)
ws.write(1, 4, datetime.date(2006, 1, 5), day)
ws.write(1, 5, datetime.datetime(2006, 12, 11, 23, 13, 27), moment)
ws.write(1, 6, True)
ws.write(1, 7, "2006-1-5")
wb.add_sheet("Sheet2").write(2, 1, -7)
wb.save(sys.argv[1])
)PY";

TEST(WorkbookReaderXls, ReadsAnOldBinaryWorkbookThroughTheSameCalls)
{
    if (!testsupport::pythonHas(QStringLiteral("xlwt")))
        GTEST_SKIP() << "/usr/bin/python3 with xlwt is not available";
    QTemporaryDir dir;
    // Told by its contents: the name says .xlsx, the file is an .xls.
    const QString path = dir.filePath(QStringLiteral("员工 名单.xlsx"));
    runPython(kXlsScript, {path});

    WorkbookReader reader;
    QString error;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("员工"), QStringLiteral("Sheet2")}));
    // Sheet lookup ignores case in .xls files too.
    EXPECT_EQ(reader.sheetIndex(QStringLiteral("sheet2")), 1);
    const auto rows = reader.rows(QStringLiteral("员工"));
    // Rows 0 and 1 are all the first sheet holds.
    ASSERT_EQ(rows.size(), 2u) << reader.lastError().toStdString();
    EXPECT_TRUE(sameCell(cellAt(rows, 0, 0), textCell(QStringLiteral("姓名"))));
    EXPECT_TRUE(sameCell(cellAt(rows, 0, 2), Cell{}));  // a gap in the titles stays empty
    const std::vector<Cell> expected = {
        textCell(QStringLiteral("张三")),
        numberCell(12),
        numberCell(3.25),
        numberCell(13800138000.0),
        dateCell(QDate(2006, 1, 5)),
        dateCell(QDate(2006, 12, 11), QTime(23, 13, 27)),
        numberCell(1),  // .xls keeps a boolean as a number
        textCell(QStringLiteral("2006-1-5")),
    };
    for (size_t c = 0; c < expected.size(); ++c) {
        const Cell cell = cellAt(rows, 1, c);
        EXPECT_TRUE(sameCell(cell, expected[c])) << c << ": read " << describe(cell) << ", wrote " << describe(expected[c]);
    }
    const auto second = reader.rows(1);
    // The single value at row 2 makes three rows.
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(sameCell(cellAt(second, 2, 1), numberCell(-7)));
}

TEST(WorkbookReaderXls, ADamagedOldWorkbookIsRefusedWithItsReason)
{
    if (!testsupport::pythonHas(QStringLiteral("xlwt")))
        GTEST_SKIP() << "/usr/bin/python3 with xlwt is not available";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("good.xls"));
    runPython(kXlsScript, {path});
    QFile good(path);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    // Cut short: the compound document's tables point past its end.
    const QString cut = dir.filePath(QStringLiteral("cut.xls"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(1024));
    out.close();

    WorkbookReader reader;
    QString error;
    EXPECT_FALSE(reader.open(cut, &error));
    // The error names the file it could not read.
    EXPECT_TRUE(error.contains(QStringLiteral("cut.xls"))) << error.toStdString();
    EXPECT_TRUE(reader.sheetNames().isEmpty());
}

} // namespace
