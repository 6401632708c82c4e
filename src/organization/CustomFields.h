#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace organization {

// The rows of 自定义字段: for each data column of the employee list its heading, width, alignment,
// whether it is shown and whether the list export writes it. The rows come with the database;
// only their values change.

// Alignment codes as the list grid takes them; any other stored code reads as left.
enum class FieldAlignment { Left = 1, Centre = 2, Right = 3 };
// "左对齐", "居中对齐", "右对齐", in code order: the choices of the alignment cell.
const QStringList& alignmentTexts();
QString alignmentText(FieldAlignment alignment);
// The alignment a text names; anything else is left.
FieldAlignment alignmentOfText(const QString& text);
// The alignment a stored code names; anything else is left.
FieldAlignment alignmentOfCode(qint64 code);

// A column width is stored as a long and is never negative.
inline constexpr int kMaxColumnWidth = 99999;

struct CustomField {
    qint64 id = 0;
    QString heading;  // 显示名称
    int width = 0;    // 列宽, kept while the column is hidden
    FieldAlignment alignment = FieldAlignment::Left;
    bool shown = false;     // 是否显示
    bool exported = false;  // 是否导出
    QString fieldName;      // 字段名, the 员工列表 column; never changed here
};

// Every row in ID order; nullopt when the table cannot be read.
std::optional<QList<CustomField>> readCustomFields();
// Writes heading, width, alignment and both flags of the row with the field's ID and logs
// "更新自定义字段成功！", in one transaction. False, with nothing stored, when the width is out of
// range, the update or the log entry failed, or no row has that ID.
bool saveCustomField(const CustomField& field);

// A whole number typed into a grid cell: blanks at both ends ignored, empty for 0. nullopt when
// it is no whole number or lies outside low..high.
std::optional<int> parseWholeNumber(const QString& text, int low, int high);

}  // namespace organization
