#include "exchange/EmployeeImport.h"

#include "data/DataHelpers.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/TemporaryKeys.h"
#include "data/Transaction.h"
#include "employees/EmployeeRecord.h"
#include "employees/ShortCode.h"
#include "organization/CustomFields.h"
#include "platform/office/WorkbookReader.h"

#include <QSet>
#include <QVariantList>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

using Step = ImportResult::Step;

// A name between brackets; nullopt when it cannot stand there (the dialect has no escape for ']').
std::optional<QString> bracketed(const QString& name)
{
    if (name.isEmpty() || name.contains(u'[') || name.contains(u']'))
        return std::nullopt;
    return u'[' + name + u']';
}

// The sheet as the statements name it. The path sits inside the brackets, where ';' separates the
// settings, so a path holding one cannot be named.
std::optional<QString> sheetSource(const QString& file, const QString& sheet)
{
    if (file.isEmpty() || file.contains(u']') || file.contains(u';') || !bracketed(sheet))
        return std::nullopt;
    return u"[Excel 8.0;HDR=yes;Database=" + file + u"].[" + sheet + u"$]";
}

// The first field of the first row as a number; nullopt when the query failed.
std::optional<qint64> scalar(data::MainDb& db, const QString& sql)
{
    data::RecordSet rs = db.query(sql);
    if (!rs.isValid())
        return std::nullopt;
    rs.first();
    const qint64 value = rs.atEnd() ? 0 : rs.field(1).toInt();
    rs.close();
    return value;
}

// The first new row (from `firstId` on, in sheet order) whose value in `column` an earlier row of
// the register or of the sheet has too; an empty value never counts. Sets the result's step, rows
// and value and returns true when there is one; false with CheckFailed set when it cannot be read.
bool findRepeat(data::MainDb& db, const QString& column, qint64 firstId, Step repeated, Step taken,
                ImportResult& result, bool& found)
{
    const QString first = QString::number(firstId);
    data::RecordSet rs = db.query(u"select n.ID,n." + column + u",o.ID from 员工列表 n,员工列表 o where n.ID>=" + first
                                  + u" and trim(n." + column + u")<>'' and o." + column + u"=n." + column
                                  + u" and o.ID<n.ID order by n.ID,o.ID");
    if (!rs.isValid()) {
        result.step = Step::CheckFailed;
        result.error = db.lastError();
        return false;
    }
    rs.first();
    found = !rs.atEnd();
    if (found) {
        const qint64 id = rs.field(1).toInt();
        const qint64 earlier = rs.field(3).toInt();
        result.value = rs.field(2).toText();
        result.sheetRow = int(id - firstId) + 2;
        if (earlier < firstId) {
            result.step = taken;
        } else {
            result.step = repeated;
            result.earlierRow = int(earlier - firstId) + 2;
        }
    }
    rs.close();
    return true;
}

// Refuses the copied rows that would spoil the register: an empty 编号, a 编号 or a 身份证 that
// another employee has. The rows are numbered as the workbook numbers them: the new IDs follow the
// sheet's rows one by one, and the titles take row 1.
bool checkRows(data::MainDb& db, qint64 firstId, ImportResult& result)
{
    const std::optional<qint64> empty = scalar(
        db, u"select min(ID) from 员工列表 where ID>=" + QString::number(firstId) + u" and (编号 is null or trim(编号)='')");
    if (!empty) {
        result.step = Step::CheckFailed;
        result.error = db.lastError();
        return false;
    }
    if (*empty > 0) {
        result.step = Step::EmptyNumber;
        result.sheetRow = int(*empty - firstId) + 2;
        return false;
    }
    bool found = false;
    if (!findRepeat(db, u"编号"_s, firstId, Step::RepeatedNumber, Step::NumberTaken, result, found) || found)
        return false;
    if (!findRepeat(db, u"身份证"_s, firstId, Step::RepeatedIdCard, Step::IdCardTaken, result, found) || found)
        return false;
    return true;
}

// The short codes of the new employees, made from their names as the editor makes them and written
// by one statement: their 编号 are known to be distinct by now.
bool setShortCodes(data::MainDb& db, qint64 firstId)
{
    QList<std::pair<QString, QString>> codes;
    data::RecordSet rs = db.query(u"select 编号,姓名 from 员工列表 where ID>=" + QString::number(firstId));
    if (!rs.isValid())
        return false;
    for (rs.first(); !rs.atEnd(); rs.next())
        codes.emplace_back(rs.field(1).toText(), employees::makeShortCode(rs.field(2).toText()));
    const bool read = !rs.failed();
    rs.close();
    if (!read)
        return false;
    const data::TemporaryKeys table(db, u"import_short_codes"_s, codes);
    return table.ok()
        && db.execute(u"update 员工列表 set 简码=(select 值 from import_short_codes where 键=员工列表.编号) where ID>="
                      + QString::number(firstId));
}

// The mapping's employee columns, bracketed, when each is an importable column of the table and
// none comes twice; 编号 must be among them.
ImportResult::Step checkColumns(const QList<ColumnMapping>& mapping, QString* bad)
{
    const QStringList importable = importableColumns();
    QSet<QString> seen;
    bool number = false;
    for (const ColumnMapping& pair : mapping) {
        const data::EmployeeColumn* column = data::employeeColumn(pair.employeeColumn);
        if (!column || column->kind == data::ColumnKind::Picture || !importable.contains(pair.employeeColumn)
            || seen.contains(pair.employeeColumn)) {
            *bad = pair.employeeColumn;
            return Step::BadColumn;
        }
        seen.insert(pair.employeeColumn);
        number = number || pair.employeeColumn == u"编号";
    }
    return number ? Step::Imported : Step::NoNumberColumn;
}

}  // namespace

bool ImportResult::refused() const
{
    switch (step) {
    case Step::NoNumberColumn:
    case Step::UnknownTitle:
    case Step::EmptyNumber:
    case Step::RepeatedNumber:
    case Step::NumberTaken:
    case Step::RepeatedIdCard:
    case Step::IdCardTaken:
        return true;
    default:
        return false;
    }
}

std::optional<QStringList> workbookSheetNames(const QString& file)
{
    office::WorkbookReader reader;
    if (!sheetSource(file, u"Sheet1"_s) || !reader.open(file))
        return std::nullopt;
    return reader.sheetNames();
}

std::optional<QStringList> sheetTitles(const QString& file, const QString& sheet)
{
    const std::optional<QString> source = sheetSource(file, sheet);
    if (!source)
        return std::nullopt;
    data::RecordSet rs = data::mainDb().query(u"select top 1 * from " + *source);
    if (!rs.isValid())
        return std::nullopt;
    QStringList titles;
    for (int i = 1; i <= rs.columnCount(); ++i)
        titles << rs.columnName(i);
    rs.close();
    return titles;
}

QStringList importableColumns()
{
    QStringList columns;
    for (const organization::CustomField& field : organization::readCustomFields().value_or(QList<organization::CustomField>{}))
        if (field.fieldName != u"状态" && field.fieldName != u"部门编号" && field.fieldName != u"部门名称")
            columns << field.fieldName;
    return columns;
}

ImportResult importEmployees(const ImportRequest& request, const ImportProgress& progress)
{
    ImportResult result;
    result.step = checkColumns(request.mapping, &result.value);
    if (!result.ok())
        return result;
    data::MainDb& db = data::mainDb();
    // Opened before the titles are read: the sheet staged for them serves the copy too.
    data::Transaction transaction(db);
    if (!transaction.isOpen()) {
        result.step = Step::BeginFailed;
        result.error = db.lastError();
        return result;
    }
    const std::optional<QString> source = sheetSource(request.file, request.sheet);
    const std::optional<QStringList> titles = sheetTitles(request.file, request.sheet);
    if (!source || !titles) {
        result.step = Step::InsertFailed;
        result.error = db.lastError();
        return result;
    }
    QStringList columns{u"状态"_s, u"部门编号"_s, u"部门名称"_s};
    QStringList selected{u"'在职'"_s, u"?"_s, u"?"_s};
    for (const ColumnMapping& pair : request.mapping) {
        const std::optional<QString> title = bracketed(pair.sheetTitle);
        if (!titles->contains(pair.sheetTitle) || !title) {
            result.step = Step::UnknownTitle;
            result.value = pair.sheetTitle;
            return result;
        }
        columns << u'[' + pair.employeeColumn + u']';
        selected << *title;
    }

    // The steps after the copy are few and set-based, so the bar counts them.
    constexpr int kSteps = 4;
    auto stepDone = [&progress](int done) {
        if (progress)
            progress(done, kSteps);
    };
    stepDone(0);
    const std::optional<qint64> last = scalar(db, u"select max(ID) from 员工列表"_s);
    if (!last
        || !db.execute(u"insert into 员工列表(" + columns.join(u',') + u") select " + selected.join(u',') + u" from " + *source,
                       QVariantList{request.departmentCode, request.departmentName})) {
        result.step = Step::InsertFailed;
        result.error = db.lastError();
        return result;
    }
    const int rows = db.changes();
    stepDone(1);
    // Autonumbers are handed out in the order the rows are inserted, one after another.
    const qint64 firstId = *last + 1;
    const std::optional<qint64> firstNew = scalar(db, u"select min(ID) from 员工列表 where ID>" + QString::number(*last));
    if (!firstNew) {
        result.step = Step::CheckFailed;
        result.error = db.lastError();
        return result;
    }
    const qint64 first = rows > 0 ? *firstNew : firstId;
    if (!checkRows(db, first, result))
        return result;
    stepDone(2);
    if (!employees::addFixedSalaryRows(db, first)) {
        result.step = Step::FixedSalaryFailed;
        result.error = db.lastError();
        return result;
    }
    stepDone(3);
    if (!setShortCodes(db, first)) {
        result.step = Step::ShortCodeFailed;
        result.error = db.lastError();
        return result;
    }
    stepDone(kSteps);
    if (!data::logActionStep(u"从EXCEL导入员工成功！"_s) || !transaction.commit()) {
        result.step = Step::LogFailed;
        result.error = db.lastError();
        return result;
    }
    result.step = Step::Imported;
    result.rows = rows;
    return result;
}

QString refusalText(const ImportResult& result)
{
    const QString row = u"EXCEL表第" + QString::number(result.sheetRow) + u"行";
    const QString earlier = u"第" + QString::number(result.earlierRow) + u"行";
    switch (result.step) {
    case Step::NoNumberColumn:
        return u"请为员工列表的编号列设置对应的EXCEL表列。"_s;
    case Step::UnknownTitle:
        return u"EXCEL表中没有可导入的“" + result.value + u"”列，请重新获取标题。";
    case Step::EmptyNumber:
        return row + u"的编号为空，本次导入已取消。";
    case Step::RepeatedNumber:
        return row + u"的编号“" + result.value + u"”与" + earlier + u"重复，本次导入已取消。";
    case Step::NumberTaken:
        return row + u"的编号“" + result.value + u"”在系统中已经存在，本次导入已取消。";
    case Step::RepeatedIdCard:
        return row + u"的身份证号“" + result.value + u"”与" + earlier + u"重复，本次导入已取消。";
    case Step::IdCardTaken:
        return row + u"的身份证号“" + result.value + u"”在系统中已经存在，本次导入已取消。";
    default:
        return {};
    }
}

}  // namespace exchange
