#pragma once

#include "employees/EmployeeSelection.h"
#include "platform/jet/JetParser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace queries {

// The custom query's condition: rows of field, comparison word, value and connector, put together
// into one condition on the employee list. A condition is always rebuilt from its rows, each value
// quoted or written as a literal of its field's kind, so a row's text never runs as SQL.

// The pseudo-field for the month of 出生年月, and how the condition grid and 查询条件 write it.
inline constexpr char16_t kBirthMonth[] = u"出生月";
inline constexpr char16_t kBirthMonthHeading[] = u"month(出生年月)";

// How a field is compared: texts by their words, dates as dates, 是否试用 as a truth value,
// 出生月 as the number of the month.
enum class FieldKind { Text, Date, TruthValue, MonthNumber };

// The fields a condition can name, in the list's order: the 字段名 of 自定义字段 that are text,
// date or yes/no columns of 员工列表, then 出生月.
QStringList conditionFields();
// The kind of a field (出生月 also by its heading); nullopt for a text that is no such field.
std::optional<FieldKind> fieldKind(const QString& field);
// The field as the 项目名称 cell and 查询条件 write it: 出生月 as month(出生年月).
QString fieldHeading(const QString& field);

// The comparison words offered for a kind, the one to preselect first: dates and months the six of
// order, 是否试用 等于 and 不等于, texts 等于, 不等于 and 近似于 (a prefix match).
QStringList comparisonWords(FieldKind kind);
// The connectors, as the window lists them: 或者, 并且.
QStringList connectorWords();

// Where the values offered for a field come from.
struct ValueChoices {
    enum class Source { Typed, Fixed, Category, Departments };
    Source source = Source::Typed;
    QStringList values;   // Fixed: these
    QString category;     // Category: the entries of this 基本设置 list
};
ValueChoices valueChoices(const QString& field);

// One row of a condition.
struct ConditionRow {
    QString field;        // a condition field; 出生月 or its heading
    QString comparison;   // a comparison word offered for the field's kind
    QString value;        // as chosen or typed: 女, 张, 01>>办公室, 1980-1-1, true, 3
    QString connector;    // 并且 or 或者 joins the row to the next; ignored on the last row

    bool operator==(const ConditionRow&) const = default;
};

// The 比较值 cell: the value as a literal of the condition, '女', '张%' for 近似于, #1980-01-01#
// for a date. Saved conditions keep it with every ' written as |.
QString valueCell(const ConditionRow& row);
// The row of a 比较值 cell read back (quotes and, for 近似于, the trailing % taken off); nullopt when
// the cell is not of that form.
std::optional<QString> valueOfCell(const QString& field, const QString& comparison, const QString& cell);

// What is wrong with a row, as the message names it ("第2行条件：…"); nullopt when nothing is. A row
// that is not the last needs a connector.
std::optional<QString> rowProblem(const ConditionRow& row, int number, bool last);

// The condition of the rows: each row in parentheses, joined by the rows' connectors (the last
// row's is dropped). Refused, with the message naming the first bad row, when a row is bad or
// there are none.
struct Condition {
    std::optional<jet::Expression> expression;
    QString error;
    bool ok() const { return expression.has_value(); }
};
Condition buildCondition(const QList<ConditionRow>& rows);

// Everybody meeting the rows, in ID order; nullopt, the message in *error, when refused.
std::optional<employees::EmployeeSelection> conditionSelection(const QList<ConditionRow>& rows,
                                                               QString* error = nullptr);

}  // namespace queries
