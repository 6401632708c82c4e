/*
 * Checks and assembles the custom query's condition rows into condition text, parses it with
 * jet::parseExpression and sets it on an EmployeeSelection. A row's field decides its FieldKind,
 * and the kind picks the offered comparison words, how the value is checked (rowProblem) and how
 * it is written (conditionPart). For each row rowProblem runs before conditionPart, which
 * dereferences the optionals that rowProblem has already checked. The birth-month pseudo-field is
 * accepted under either spelling and is always written as its heading. valueCell and valueOfCell
 * convert between a row's value and the 比较值 cell text.
 */
#include "queries/QueryConditions.h"

#include "data/Comparisons.h"
#include "data/EmployeeColumns.h"
#include "data/SqlText.h"
#include "organization/CustomFields.h"
#include "platform/text/Width.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// Built once from the header's arrays, so either spelling can be compared as a QString.
const QString kBirthMonthField = QString::fromUtf16(kBirthMonth);
const QString kBirthMonthText = QString::fromUtf16(kBirthMonthHeading);

bool isBirthMonth(const QString& field)
{
    return field == kBirthMonthField || field == kBirthMonthText;
}

// The column of the department fields that holds the part of "code>>name" a condition compares.
enum class DepartmentPart { None, Code, Name };

DepartmentPart departmentPart(const QString& field)
{
    if (field == u"部门编号")
        return DepartmentPart::Code;
    if (field == u"部门名称")
        return DepartmentPart::Name;
    return DepartmentPart::None;
}

// A department chosen from the list reads "code>>name": the code field compares only the code,
// the name field only the name. A value typed without ">>" is taken whole.
QString departmentValue(DepartmentPart part, const QString& value)
{
    // Only the first ">>" splits. For "01>>办公室", at is 2: Code gives "01" and Name gives "办公室",
    // both trimmed. A value without ">>" comes back untrimmed.
    const qsizetype at = value.indexOf(u">>");
    if (part == DepartmentPart::None || at < 0)
        return value;
    return (part == DepartmentPart::Code ? value.left(at) : value.mid(at + 2)).trimmed();
}

std::optional<QDate> dateValue(const QString& value)
{
    // The value is trimmed first; a text that parses to an invalid date gives nullopt.
    const QDate date = data::parseDateText(value.trimmed()).date();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<bool> truthValue(const QString& value)
{
    const QString word = value.trimmed();
    // Only the words true and false, in any case, are accepted; "是" or "1" give nullopt.
    if (word.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<int> monthValue(const QString& value)
{
    bool ok = false;
    // toInt fails on anything but a number. " 3 " gives 3, while "0", "13" and "三" give nullopt.
    const int month = value.trimmed().toInt(&ok);
    return ok && month >= 1 && month <= 12 ? std::optional(month) : std::nullopt;
}

QString rowText(int number)
{
    // rowText(2) gives "第2行条件：", the prefix of every rowProblem message.
    return u"第" + QString::number(number) + u"行条件：";
}

// A date field left empty holds the empty date, which the list shows as nothing: it is before
// every date and in January, but no condition on dates or months should find it.
QString notEmptyDate(const QString& column)
{
    // Appended after the comparison for date and month rows, so the row's part itself contains an
    // "and".
    return u" and " + data::givenDateCondition(column);
}

// The row's part of the condition; the row has been checked.
QString conditionPart(const ConditionRow& row)
{
    // These dereferences are unchecked; the caller must have passed the row through rowProblem
    // first.
    const FieldKind kind = *fieldKind(row.field);
    const QString op = *data::sqlComparison(row.comparison);
    // Full-width text is converted before parsing, so a text value is quoted in its half-width
    // form too.
    const QString value = text::toHalfWidth(row.value);
    switch (kind) {
    case FieldKind::Date:
        return row.field + op + data::sqlDateLiteral(*dateValue(value)) + notEmptyDate(row.field);
    case FieldKind::TruthValue:
        return row.field + op + data::sqlBool(*truthValue(value));
    case FieldKind::MonthNumber:
        // Always written with the heading and a non-empty check on 出生年月. For 出生月, "=" and "3",
        // this gives month(出生年月), the comparison, 3, and then the given-date condition.
        return kBirthMonthText + op + QString::number(*monthValue(value)) + notEmptyDate(u"出生年月"_s);
    case FieldKind::Text:
        break;
    }
    const QString compared = departmentValue(departmentPart(row.field), value);
    // The prefix comparison goes through sqlBeginsWith instead of a plain quoted comparison.
    if (op == u"like")
        return data::sqlBeginsWith(row.field, compared);
    return row.field + op + data::sqlQuote(compared);
}

}  // namespace

// An unreadable field list counts as empty, which leaves only 出生月. Fields in either birth-month
// spelling, fields with no kind (number, picture or unknown) and repeated names are skipped. List
// order is kept, and 出生月 is appended last, exactly once.
QStringList conditionFields()
{
    QStringList fields;
    for (const organization::CustomField& field : organization::readCustomFields().value_or(QList<organization::CustomField>())) {
        const QString& name = field.fieldName;
        if (!isBirthMonth(name) && fieldKind(name) && !fields.contains(name))
            fields << name;
    }
    fields << kBirthMonthField;
    return fields;
}

// Birth month is tested first because it is not a column of the list.
std::optional<FieldKind> fieldKind(const QString& field)
{
    if (isBirthMonth(field))
        return FieldKind::MonthNumber;
    // Number and picture columns fall through to nullopt, so they cannot be queried.
    const data::EmployeeColumn* column = data::employeeColumn(field);
    if (!column)
        return std::nullopt;
    switch (column->kind) {
    case data::ColumnKind::Text:
        return FieldKind::Text;
    case data::ColumnKind::Date:
        return FieldKind::Date;
    case data::ColumnKind::YesNo:
        return FieldKind::TruthValue;
    case data::ColumnKind::Number:
    case data::ColumnKind::Picture:
        break;
    }
    return std::nullopt;
}

QString fieldHeading(const QString& field)
{
    return isBirthMonth(field) ? kBirthMonthText : field;
}

QStringList comparisonWords(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Date:
    case FieldKind::MonthNumber:
        return data::dateComparisonWords();
    case FieldKind::TruthValue:
        return {u"等于"_s, u"不等于"_s};
    case FieldKind::Text:
        break;
    }
    // Text is the fallback for both the Text case and anything the switch does not return for.
    return data::textComparisonWords();
}

QStringList connectorWords()
{
    return {u"或者"_s, u"并且"_s};
}

// Fixed lists are matched first, then both department fields, then category lists. Any other field
// gets the default, Typed with no values.
ValueChoices valueChoices(const QString& field)
{
    using Source = ValueChoices::Source;
    if (field == u"状态")
        return {Source::Fixed, {u"在职"_s, u"离职"_s}, {}};
    if (field == u"性别")
        return {Source::Fixed, {u"男"_s, u"女"_s}, {}};
    if (field == u"婚姻")
        return {Source::Fixed, {u"未婚"_s, u"已婚"_s}, {}};
    if (field == u"是否试用")
        return {Source::Fixed, {u"true"_s, u"false"_s}, {}};
    if (departmentPart(field) != DepartmentPart::None)
        return {Source::Departments, {}, {}};
    // 执业资格 holds the entries of the 教师资格 list, the one the editor offers for it.
    if (field == u"执业资格")
        return {Source::Category, {}, u"教师资格"_s};
    static const QStringList categories = {u"民族"_s,     u"政治面貌"_s, u"学历"_s,     u"员工类别"_s, u"职务"_s,
                                           u"职称"_s,     u"银行名称"_s, u"合同类别"_s, u"工资类别"_s, u"单位类别"_s,
                                           u"岗位情况"_s, u"任教学科"_s, u"年级"_s,     u"学段"_s};
    if (categories.contains(field))
        return {Source::Category, {}, field};
    return {};
}

// A date that does not parse keeps its typed text between #, so the cell still shows what was
// entered. For 姓名, 近似于 and 张, the cell is '张%'.
QString valueCell(const ConditionRow& row)
{
    const std::optional<FieldKind> kind = fieldKind(row.field);
    if (kind == FieldKind::Date) {
        const std::optional<QDate> date = dateValue(text::toHalfWidth(row.value));
        return date ? data::sqlDateLiteral(*date) : u'#' + row.value + u'#';
    }
    if (row.comparison == u"近似于")
        return u'\'' + row.value + u"%'";
    return u'\'' + row.value + u'\'';
}

// The expected mark comes from the field's kind, so a date cell must use #. '张%' reads back as 张
// under 近似于 but as 张% under 等于. A single "'" is shorter than two characters and gives nullopt.
std::optional<QString> valueOfCell(const QString& field, const QString& comparison, const QString& cell)
{
    const bool date = fieldKind(field) == FieldKind::Date;
    const QChar mark = date ? u'#' : u'\'';
    if (cell.size() < 2 || !cell.startsWith(mark) || !cell.endsWith(mark))
        return std::nullopt;
    QString value = cell.mid(1, cell.size() - 2);
    if (!date && comparison == u"近似于" && value.endsWith(u'%'))
        value.chop(1);
    return value;
}

// Checks run in this order and the first failure is returned: field, comparison (offered for the
// kind and mapped to SQL), connector validity, connector present unless last, then value. A last
// row's non-empty connector must still be valid, even though it is dropped.
std::optional<QString> rowProblem(const ConditionRow& row, int number, bool last)
{
    const std::optional<FieldKind> kind = fieldKind(row.field);
    if (!kind)
        return rowText(number) + u"项目名称“" + row.field + u"”不是可以查询的字段。";
    if (!comparisonWords(*kind).contains(row.comparison) || !data::sqlComparison(row.comparison))
        return rowText(number) + u"比较符“" + row.comparison + u"”不能用于“" + row.field + u"”。";
    if (!row.connector.isEmpty() && !data::sqlConnector(row.connector))
        return rowText(number) + u"连接符“" + row.connector + u"”只能是“并且”或“或者”。";
    if (!last && row.connector.isEmpty())
        return rowText(number) + u"没有连接符，多条件查询必须要有连接符。";
    const QString value = text::toHalfWidth(row.value);
    switch (*kind) {
    case FieldKind::Date:
        if (!dateValue(value))
            return rowText(number) + u"比较值“" + row.value + u"”不是日期。";
        break;
    case FieldKind::TruthValue:
        if (!truthValue(value))
            return rowText(number) + u"比较值“" + row.value + u"”只能是true或false。";
        break;
    case FieldKind::MonthNumber:
        if (!monthValue(value))
            return rowText(number) + u"比较值“" + row.value + u"”不是1到12的月份。";
        break;
    case FieldKind::Text:
        break;
    }
    return std::nullopt;
}

Condition buildCondition(const QList<ConditionRow>& rows)
{
    if (rows.isEmpty())
        return {std::nullopt, u"请添加查询条件，再查询。"_s};
    QString text;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        const bool last = i == rows.size() - 1;
        if (const auto problem = rowProblem(row, int(i) + 1, last))
            return {std::nullopt, *problem};
        // The parentheses keep the "and" of a date row's empty check inside its own row when rows
        // are joined with 或者.
        text += u'(' + conditionPart(row) + u')';
        if (!last)
            text += u' ' + *data::sqlConnector(row.connector) + u' ';
    }
    // The whole text is parsed at once, and a parse error is reported with a prefix rather than
    // per row.
    jet::Expression expression = jet::parseExpression(text);
    if (!expression.ok())
        return {std::nullopt, u"查询条件有误：" + expression.error()};
    return {expression, {}};
}

// refused starts as buildCondition's message, and setCondition may replace it. *error is written
// only on failure, and only when a pointer was given.
std::optional<employees::EmployeeSelection> conditionSelection(const QList<ConditionRow>& rows, QString* error)
{
    const Condition condition = buildCondition(rows);
    QString refused = condition.error;
    employees::EmployeeSelection selection;
    if (condition.ok() && selection.setCondition(*condition.expression, &refused))
        return selection;
    if (error)
        *error = refused;
    return std::nullopt;
}

}  // namespace queries
