// Deleting an employee with everything recorded about him, and his printed cards.

#include "Builders.h"
#include "PdfProbe.h"
#include "PrintCapture.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "data/SqlText.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeDeletion.h"
#include "employees/EmployeeSelection.h"
#include "platform/print/Sheet.h"
#include "platform/report/Report.h"
#include "ui/ReportDataSource.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <tuple>
#include <utility>

namespace {

// Fixture whose helpers find the employee-keyed columns by scanning the schema, so the deletion
// tests reach every such table without a hand-kept list, then seed and count one employee's rows
// in each.
class EmployeeRemoval : public testsupport::ProgramDirFixture {
protected:
    // Every (table, column) of the database that holds an employee's number or ID.
    QList<QPair<QString, QString>> employeeKeys()
    {
        QList<QPair<QString, QString>> keys;
        sqlite3_stmt* tables = nullptr;
        // Lists user tables only, leaving out SQLite's internal ones, whose names begin with
        // "sqlite".
        sqlite3_prepare_v2(db().handle(), "select name from sqlite_master where type='table' and name not like 'sqlite%'", -1,
                           &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
            const QByteArray pragma = "pragma table_info(\"" + table.toUtf8() + "\")";
            sqlite3_stmt* columns = nullptr;
            sqlite3_prepare_v2(db().handle(), pragma.constData(), -1, &columns, nullptr);
            while (sqlite3_step(columns) == SQLITE_ROW) {
                const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
                // 员工编号 and 员工ID count in any table; a bare 编号 counts only in 员工列表 and 员工工资, and a
                // bare ID only in 员工列表, where it is the employee's own row ID.
                const bool employeeTable = table == u"员工列表" || table == u"员工工资";
                if (column == u"员工编号" || column == u"员工ID" || (employeeTable && column == u"编号")
                    || (table == u"员工列表" && column == u"ID"))
                    keys << qMakePair(table, column);
            }
            // Each table's column statement is finalized before the next table's is prepared, so
            // one statement is open per level.
            sqlite3_finalize(columns);
        }
        sqlite3_finalize(tables);
        return keys;
    }

    // One row in every such table for the employee (his own row first).
    qint64 addEverywhere(const QString& number)
    {
        // The builder inserts the employee's own row first, because ID-keyed columns need the ID
        // it returns.
        const qint64 id = testsupport::EmployeeBuilder().status(u"在职"_qs).number(number).name(u"某人"_qs).insert();
        for (const auto& [table, column] : employeeKeys()) {
            // His own row is already there from the builder.
            if (table == u"员工列表")
                continue;
            // ID columns take the numeric ID and the other columns the quoted number, so a table
            // holding both 员工编号 and 员工ID gets two rows, one per key column.
            const bool byId = column == u"员工ID" || column == u"ID";
            // Only the key column is given, so each row's other columns are left to the table's
            // defaults.
            exec(u"insert into " + table + u'(' + column + u") values(" + (byId ? QString::number(id) : u"'" + number + u"'")
                 + u')');
        }
        return id;
    }

    // Rows in all tables that belong to the employee by number or ID.
    int rowsOf(const QString& number, qint64 id)
    {
        // A tally of matches rather than of distinct rows: the employee's own 员工列表 row is counted
        // twice, once by 编号 and once by ID.
        int rows = 0;
        for (const auto& [table, column] : employeeKeys()) {
            const bool byId = column == u"员工ID" || column == u"ID";
            rows += scalar(u"select count(*) from " + table + u" where " + column + u'='
                           + (byId ? QString::number(id) : u"'" + number + u"'"))
                        .toInt();
        }
        return rows;
    }
};

TEST_F(EmployeeRemoval, LeavesNoRowOfTheEmployeeInAnyTable)
{
    // Two employees are seeded alike, so an unchanged tally for the second shows that the deletion
    // touched no row but the first one's.
    const qint64 gone = addEverywhere(u"E0001"_qs);
    const qint64 kept = addEverywhere(u"E0002"_qs);
    const int keptRows = rowsOf(u"E0002"_qs, kept);
    // This floor stops the test from passing vacuously if the schema scan found few tables.
    ASSERT_GE(keptRows, 18);   // the records, custom values, attendance, absences and salaries

    // The argument is {ID, number, name}.
    const employees::EmployeeDeletionResult deleted = employees::deleteEmployeeEverywhere({gone, u"E0001"_qs, u"甲"_qs});
    // The failing table is streamed into the assertion message, so a failure names where the
    // deletion stopped.
    ASSERT_EQ(deleted.step, employees::EmployeeDeletionResult::Step::Done) << deleted.failedTable.toStdString();
    EXPECT_EQ(rowsOf(u"E0001"_qs, gone), 0);
    EXPECT_EQ(rowsOf(u"E0002"_qs, kept), keptRows);

    // An employee without records of his own is deleted just as well.
    exec(u"insert into 员工列表(状态,编号,姓名) values('在职','E0003','新人')"_qs);
    const qint64 bare = scalar(u"select ID from 员工列表 where 编号='E0003'"_qs).toLongLong();
    EXPECT_EQ(employees::deleteEmployeeEverywhere({bare, u"E0003"_qs, u"新人"_qs}).step,
              employees::EmployeeDeletionResult::Step::Done);
    // scalar returns text, hence the comparison with "0".
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 编号='E0003'"_qs), u"0");
}

TEST_F(EmployeeRemoval, AFailurePartWayDeletesNothingAndNamesTheTable)
{
    const qint64 id = addEverywhere(u"E0001"_qs);
    const int before = rowsOf(u"E0001"_qs, id);
    // Each pass makes the DELETE on one table fail: three other tables and the employee's own
    // table 员工列表.
    for (const char* table : {"其他技能", "考勤记录", "员工列表", "员工工资"}) {
        SCOPED_TRACE(table);
        // Clears the previous pass's refusal, so only one table fails at a time.
        stopRefusing();
        refuse("DELETE", table, "1");
        const employees::EmployeeDeletionResult result = employees::deleteEmployeeEverywhere({id, u"E0001"_qs, u"甲"_qs});
        EXPECT_EQ(result.step, employees::EmployeeDeletionResult::Step::TableFailed);
        EXPECT_EQ(result.failedTable, QString::fromUtf8(table));
        // An unchanged tally shows that rows deleted from tables before the failing one were put
        // back too.
        EXPECT_EQ(rowsOf(u"E0001"_qs, id), before);
        // No transaction is left open after the failure.
        EXPECT_FALSE(db().inTransaction());
    }
}

// The employee with this number.
employees::EmployeeSelection numbered(const QString& number)
{
    // Filters on 编号 equal to the quoted number; a failed parse is recorded as a test failure, but
    // the selection is still returned.
    employees::EmployeeSelection selection;
    EXPECT_TRUE(selection.setCondition(jet::parseExpression(QString(u"编号=" + data::sqlQuote(number)))));
    return selection;
}
employees::EmployeeSelection nobody()
{
    employees::EmployeeSelection selection;
    // An explicitly empty ID list selects nobody, whereas a default selection selects everybody,
    // as the tests below use it.
    selection.ids = QList<qint64>{};
    return selection;
}

// Three employees: E0001 and E0002 each have one work-history row and one certificate, E0003 has
// none, and only E0002 has a photo.
class EmployeeCards : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // Installed before any report is prepared or printed in these tests.
        ui::ReportDataSource::install();
        const QList<QStringList> people = {
            {u"E0001"_qs, u"张三"_qs, u"110101198003151234"_qs, u"办公室"_qs},
            {u"E0002"_qs, u"李四"_qs, u"110101199001011235"_qs, u"教务处"_qs},
            {u"E0003"_qs, u"王五"_qs, u"110101200002021236"_qs, u"总务处"_qs},
        };
        // Every employee gets 毕业时间 1900-01-01, which the cards are expected to print as an empty
        // date.
        for (const QStringList& p : people)
            testsupport::EmployeeBuilder()
                .status(u"在职"_qs)
                .number(p[0])
                .name(p[1])
                .set(u"身份证", p[2])
                .set(u"部门名称", p[3])
                .set(u"出生年月", u"1980-03-15"_qs)
                .set(u"毕业时间", u"1900-01-01"_qs)
                .insert();
        exec(u"insert into 工作经历(员工编号,开始时间,结束时间,所在单位,岗位职称,担任职务) "
             u"values('E0001','1998-09-01','2002-07-01','北京师范大学','数学','毕业')"_qs);
        exec(u"insert into 工作经历(员工编号,开始时间,结束时间,所在单位,岗位职称,担任职务) "
             u"values('E0002','2003-09-01','2010-07-01','朔州一中','教师','教研组长')"_qs);
        exec(u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期) "
             u"values('E0001','护照','P123456','公安部','2018-03-01','2028-03-01')"_qs);
        exec(u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期) "
             u"values('E0002','驾驶证','D778899','交警支队','2015-05-05','2025-05-05')"_qs);
        // A 30×40 PNG made in memory and bound through the ? placeholder as a blob into E0002's 照片
        // only.
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QBuffer buffer(&m_photo);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        ASSERT_TRUE(db().execute(u"update 员工列表 set 照片=? where 编号='E0002'"_qs, QVariant(m_photo)));
    }

    QByteArray m_photo;
};

TEST_F(EmployeeCards, EachTableCardCarriesItsOwnEmployee)
{
    print::Sheet sheet;
    QList<int> progress;
    QList<int> totals;
    // The progress callback receives the 1-based card being filled and the total.
    ASSERT_TRUE(employees::fillEmployeeCards(sheet, employees::EmployeeSelection(), home().root(), [&](int i, int total) {
        progress << i;
        totals << total;
    }));
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    EXPECT_EQ(totals, (QList<int>{3, 3, 3}));
    // 54 rows are three cards of 18 template rows each; card k starts at row 18k, so E0002's card
    // starts at row 18.
    ASSERT_EQ(sheet.rowCount(), 54);
    EXPECT_EQ(sheet.text(18 + 4, 2), u"E0002");
    EXPECT_EQ(sheet.text(18 + 4, 4), u"李四");
    // 1980-03-15 is printed as 1980年3月15日, without leading zeros.
    EXPECT_EQ(sheet.text(18 + 6, 4), u"1980年3月15日");
    EXPECT_EQ(sheet.text(18 + 7, 4), u"");   // the empty date
    EXPECT_EQ(sheet.text(18 + 16, 1), u"2003年9月1日至2010年7月1日,朔州一中教师,教研组长；\n");
    EXPECT_EQ(sheet.text(18 + 18, 1),
              u"证件：驾驶证,编号：D778899,发证单位：交警支队,发证日期：2015年5月5日,有效日期：2025年5月5日；\n");
    // Only the second card, E0002's, has a picture in the photo cell.
    EXPECT_TRUE(sheet.picture(4, 6).isNull());
    EXPECT_FALSE(sheet.picture(18 + 4, 6).isNull());
    // The third card has no records: its two cells stay empty. Every card keeps the template's merges.
    EXPECT_EQ(sheet.text(36 + 16, 1), u"");
    EXPECT_EQ(sheet.text(36 + 18, 1), u"");
    // The third card's photo cell keeps the template's merge, moved down by 36 rows: rows 40 to 43
    // are 36 + 4 to 36 + 7, in column 6.
    EXPECT_EQ(sheet.mergedRange(36 + 4, 6), (print::Range{40, 6, 43, 6}));
    EXPECT_EQ(sheet.rowHeight(36 + 16), 400);

    // To paper: one card per page, each with its own employee.
    const QStringList pages = testsupport::printedPages(
        [&] { employees::printEmployeeCards(nullptr, employees::EmployeeSelection(), home().root()); });
    ASSERT_EQ(pages.size(), 3);
    const QStringList names = {u"张三"_qs, u"李四"_qs, u"王五"_qs};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A page contains a name exactly when it is that page's own employee's.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(pages[i].contains(names[other]), other == i);
    }
    EXPECT_TRUE(pages[0].contains(u"北京师范大学"));
    EXPECT_TRUE(pages[0].contains(u"P123456"));
    EXPECT_TRUE(pages[1].contains(u"D778899"));
    // E0003 has no certificates, so his page has no certificate line.
    EXPECT_FALSE(pages[2].contains(u"证件："));

    // The editor's card is its own employee's only; an empty list gives the bare card.
    print::Sheet one;
    // A one-employee selection yields a single 18-row card.
    ASSERT_TRUE(employees::fillEmployeeCards(one, numbered(u"E0003"_qs), home().root()));
    EXPECT_EQ(one.rowCount(), 18);
    EXPECT_EQ(one.text(4, 4), u"王五");
    print::Sheet none;
    // With nobody selected the template is filled with no values.
    ASSERT_TRUE(employees::fillEmployeeCards(none, nobody(), home().root()));
    EXPECT_EQ(none.text(4, 2), u"");
}

TEST_F(EmployeeCards, FollowTheListsSelection)
{
    // E0001 now has two 护照 rows, which the "by certificate" case must not turn into two cards.
    exec(u"insert into 证件资料(员工编号,证件名称,证件号) values('E0001','护照','P999')"_qs);   // a second passport
    employees::EmployeeSelection department;
    // Of 办公室, 教务处 and 总务处, only 李四's 教务处 matches "教".
    ASSERT_TRUE(department.setCategory(u"部门名称"_qs, u"教"_qs));
    employees::EmployeeSelection byName;
    // Descending pinyin: zhang, wang, li.
    byName.sortBy(u"姓名"_qs, false);
    employees::EmployeeSelection passports;
    passports.status = u"在职"_qs;
    passports.certificateKind = u"护照"_qs;
    struct Case {
        const char* what;
        employees::EmployeeSelection selection;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"a department", department, {u"李四"_qs}},
        {"everybody", {}, {u"张三"_qs, u"李四"_qs, u"王五"_qs}},
        {"names in pinyin order, descending", byName, {u"张三"_qs, u"王五"_qs, u"李四"_qs}},
        // Once per employee, although the list shows a row per certificate.
        {"by certificate", passports, {u"张三"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        print::Sheet sheet;
        ASSERT_TRUE(employees::fillEmployeeCards(sheet, c.selection, home().root()));
        QStringList names;
        // Reads the name cell, row 4 and column 4, of each 18-row card.
        for (int base = 0; base < sheet.rowCount(); base += 18)
            names << sheet.text(base + 4, 4);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(EmployeeCards, TheReportCardLinksCertificatesAndWorkHistoryByNumber)
{

    const QStringList pages = testsupport::printedPages(
        [&] { employees::printEmployeeReport(nullptr, employees::EmployeeSelection(), home().root()); });
    ASSERT_FALSE(pages.isEmpty());
    // Form-feeds join the pages into one string, so index order is print order across the whole
    // report.
    const QString all = pages.join(u'\f');
    // Each employee's records follow his own card and come before the next one's.
    const qsizetype first = all.indexOf(u"张三");
    const qsizetype second = all.indexOf(u"李四");
    const qsizetype third = all.indexOf(u"王五");
    ASSERT_TRUE(first >= 0 && second > first && third > second);
    const qsizetype passport = all.indexOf(u"P123456");
    const qsizetype licence = all.indexOf(u"D778899");
    // Each certificate falls between its own employee's name and the next one's, so records follow
    // the employee with the matching number.
    EXPECT_TRUE(passport > first && passport < second);
    EXPECT_TRUE(licence > second && licence < third);
    const qsizetype school = all.indexOf(u"北京师范大学");
    const qsizetype highSchool = all.indexOf(u"朔州一中");
    EXPECT_TRUE(school > first && school < second);
    EXPECT_TRUE(highSchool > second && highSchool < third);
    // Exactly once: the passport is not repeated under other employees.
    EXPECT_EQ(all.count(u"P123456"), 1);
}

TEST_F(EmployeeCards, BothCardsPrintLongValuesWholeAndEmptyDatesEmpty)
{
    const QString idNumber = u"11010519491231002X"_qs;
    const QString email = u"zhang.xiaoming.personnel@shuolan-edu.com"_qs;
    // At 40 characters the e-mail is long enough that it must wrap or be cut in a narrow cell.
    ASSERT_EQ(email.size(), 40);
    testsupport::EmployeeBuilder()
        .status(u"在职"_qs)
        .number(u"E0004"_qs)
        .name(u"赵六"_qs)
        .set(u"身份证", idNumber)
        .set(u"电子邮箱", email)
        .set(u"毕业时间", u"1900-01-01"_qs)
        .insert();
    // A certificate whose issue date was never filled in, and one whose expiry date is Null.
    exec(u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期) "
         u"values('E0004','学位证','XW2004','北京大学','1900-01-01','2030-06-30')"_qs);
    exec(u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期) "
         u"values('E0004','教师资格证','JS2010','教育局','2010-09-01',null)"_qs);

    const employees::EmployeeSelection where = numbered(u"E0004"_qs);
    const QString home = this->home().root();

    // Where the two values' cells stand across the page (0.1 mm from its left edge). A PDF keeps
    // the text a clip hides, so a cut value shows only as glyphs beyond its cell's edge.
    print::Sheet table;
    ASSERT_TRUE(table.loadTemplate(u"员工卡.grd"_qs, home));
    // Unscaled printing lets the template's widths be compared directly with positions in the PDF.
    ASSERT_LE(table.totalWidth(), table.printableWidth());   // printed unscaled
    // The value cell is column 2, so its left edge is the margin plus column 1's width, in 0.1 mm.
    const double tableValueLeft = table.leftMargin() + table.columnWidth(1);
    const std::pair<double, double> tableCell{tableValueLeft, tableValueLeft + table.columnWidth(2)};
    report::Report card;
    ASSERT_TRUE(employees::prepareEmployeeReport(card, where, home));
    // The report's boxes are placed relative to the paint rectangle, so its left edge in
    // millimetres ×10 is added to give 0.1 mm from the page's edge.
    auto reportCell = [&](const QString& field) {
        const QRectF room = card.pageLayout().paintRect(QPageLayout::Millimeter);
        for (const report::Box& box : card.definition().boxes)
            if (box.kind == report::Box::Kind::Field && box.value == field)
                return std::pair{room.left() * 10 + box.rect.left(), room.left() * 10 + box.rect.right()};
        // The missing box is reported, and the zero-width cell it returns fails the later checks
        // instead of crashing.
        ADD_FAILURE() << "no box for " << field.toStdString();
        return std::pair{0.0, 0.0};
    };

    struct Printout {
        const char* name;
        std::function<void()> print;
        std::pair<double, double> idCell;
        std::pair<double, double> emailCell;
    };
    const Printout printouts[] = {
        {"table card", [&] { employees::printEmployeeCards(nullptr, where, home); }, tableCell, tableCell},
        {"report card", [&] { employees::printEmployeeReport(nullptr, where, home); }, reportCell(u"身份证"_qs),
         reportCell(u"电子邮箱"_qs)},
    };
    for (const Printout& p : printouts) {
        SCOPED_TRACE(p.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"card.pdf"_qs);
        ASSERT_TRUE(testsupport::printToPdf(p.print, pdf));
        const QString text = pdfprobe::pageTexts(pdf).join(u'\n');
        EXPECT_TRUE(text.contains(u"XW2004")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"2030年6月30日")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"2010年9月1日")) << text.toStdString();
        // Neither the unfilled date's 1900 nor "100年" may appear anywhere in the text.
        EXPECT_FALSE(text.contains(u"1900")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"100年")) << text.toStdString();

        // Each value is all there, read in order, perhaps on two lines, and inside its cell.
        const pdfprobe::Words words = pdfprobe::words(pdf);
        const std::pair<QString, std::pair<double, double>> values[] = {{idNumber, p.idCell}, {email, p.emailCell}};
        for (const auto& [value, cell] : values) {
            SCOPED_TRACE(value.toStdString());
            // Gathers every PDF word that is part of the value, including the pieces of a value
            // that wrapped.
            QList<pdfprobe::Word> pieces;
            for (const pdfprobe::Word& word : words.words)
                if (!word.text.isEmpty() && value.contains(word.text))
                    pieces << word;
            // Page, then rounded top, then left puts the pieces in reading order; rounding keeps
            // words on one line together despite small vertical offsets.
            std::sort(pieces.begin(), pieces.end(), [](const pdfprobe::Word& a, const pdfprobe::Word& b) {
                return std::tuple(a.page, std::lround(a.box.top()), a.box.left())
                    < std::tuple(b.page, std::lround(b.box.top()), b.box.left());
            });
            QString read;
            for (const pdfprobe::Word& piece : pieces) {
                read += piece.text;
                // points converts 0.1 mm to PDF points; each piece must lie inside the cell's left
                // and right edges.
                EXPECT_GE(piece.box.left(), pdfprobe::points(cell.first)) << piece.text.toStdString();
                EXPECT_LE(piece.box.right(), pdfprobe::points(cell.second)) << piece.text.toStdString();
            }
            // The pieces read in order must spell the whole value, so no part was lost or cut.
            EXPECT_EQ(read, value) << text.toStdString();
        }
    }
}

TEST_F(EmployeeCards, TheMainWindowTellsWhichCardIsReadAndRefusesItsCommandsMeanwhile)
{
    QMainWindow window;
    // The button stands in for a main-window command that must be disabled while cards are read.
    auto* command = new QPushButton(u"易表打印"_qs);
    window.setCentralWidget(command);
    window.statusBar()->showMessage(u"共3人"_qs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // A timer looks at the window whenever the filling lets it repaint. After the first look the
    // next statement is slow, as on a slow disk, so the first card is shown and looked at.
    static bool slowNext = false;
    // With N = 1 the handler runs every virtual-machine instruction; returning 0 lets the
    // statement go on, and std::exchange makes each look cause at most one 50 ms pause.
    sqlite3_progress_handler(
        db().handle(), 1,
        [](void*) {
            if (std::exchange(slowNext, false))
                QThread::msleep(50);
            return 0;
        },
        nullptr);
    QStringList texts;
    QList<bool> enabled;
    QTimer look;
    // Each look records the status message and the command's state, then asks for a slowdown; once
    // the progress bar shows a card, its maximum is checked and the looks stop.
    QObject::connect(&look, &QTimer::timeout, [&] {
        texts << window.statusBar()->currentMessage();
        enabled << command->isEnabled();
        slowNext = true;
        if (const auto* bar = window.findChild<QProgressBar*>(); bar && bar->value() > 0) {
            EXPECT_EQ(bar->maximum(), 3);
            look.stop();
        }
    });
    // A zero interval fires whenever the event loop runs during the filling.
    look.start(0);
    const QStringList pages = testsupport::printedPages(
        [&] { employees::printEmployeeCards(&window, employees::EmployeeSelection(), home().root()); });
    // Removes the handler so later statements run at full speed.
    sqlite3_progress_handler(db().handle(), 0, nullptr, nullptr);

    EXPECT_EQ(pages.size(), 3);
    // Two looks: one before any card is read, and one while the first card is being read.
    EXPECT_EQ(texts, (QStringList{u"共3人"_qs, u"正在读出第1条数据"_qs}));
    EXPECT_EQ(enabled, (QList<bool>{false, false}));
    // Afterwards the command is enabled again, the status message is restored and the progress bar
    // is gone.
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(window.statusBar()->currentMessage(), u"共3人");
    EXPECT_EQ(window.findChild<QProgressBar*>(), nullptr);
}

TEST_F(EmployeeCards, AMissingTemplateIsReported)
{
    // A broken template in the program directory wins over the built-in one and stops the print.
    QFile broken(home().root() + u"/GRD/员工卡.grd"_qs);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template");
    broken.close();
    // Records the message boxes shown during the print.
    testsupport::ScriptedMessages messages;
    const QStringList pages = testsupport::printedPages(
        [&] { employees::printEmployeeCards(nullptr, employees::EmployeeSelection(), home().root()); });
    // Nothing is printed once the template fails to load.
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(messages.last(), (ui::Messages::Box{u"读取员工卡模块失败。"_qs, u"失败"_qs, ui::Messages::Icon::Error,
                                                  ui::Messages::Buttons::Ok}));
}

}  // namespace
