#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace organization {

// The custom items: up to fifteen extra data items of every employee, defined in 自定义项目 (the
// i-th row in ID order is item i) and valued in 自定义数据 (column a for item 1 … o for item 15),
// one row per employee. The employee editor's 自定义项 page and "自定义项编辑" read them here.

inline constexpr int kCustomItemCount = 15;

enum class CustomItemType { Text, Number, Date };
// "文本型", "数值型", "日期型", in the order of the type cell's choices.
const QStringList& customItemTypeTexts();
QString customItemTypeText(CustomItemType type);
// The type a stored text names; anything else is text.
CustomItemType customItemTypeOf(const QString& text);

// The value box of an item is never wider than this many pixels; decimals fit a number's text.
inline constexpr int kMaxItemWidth = 2000;
inline constexpr int kMaxItemDecimals = 10;

struct CustomItem {
    qint64 id = 0;
    bool used = false;  // 是否使用: the items in use are items 1 to k without gaps
    QString name;       // 字段名称, the item's label
    CustomItemType type = CustomItemType::Text;
    int width = 0;     // 宽度 of the value box, in pixels
    int decimals = 0;  // 小数位数, stored only while the item is a number
};

// The definitions in ID order, at most fifteen; empty when the table cannot be read.
std::vector<CustomItem> readCustomItems();
// The labels of the items in use, in order (the n-th is the item whose value is column n).
QStringList customItemNamesInUse();
// Writes the definition with the item's ID: use, label, type and width, and the decimals only for
// a number item (another type keeps the decimals stored). False when width or decimals are out of
// range, the update failed or no row has that ID.
bool saveCustomItem(const CustomItem& item);

// An employee's fifteen values (column a first); empty texts when he has none.
QStringList readCustomValues(const QString& employeeNumber);
// Stores the employee's fifteen values: updates his row of 自定义数据 or, when he has none, adds
// it; in one transaction. Missing values are stored empty. False when it failed; nothing changed.
bool saveCustomValues(const QString& employeeNumber, const QStringList& values);

// A decimal number as typed, rounded to `decimals` places half away from zero on its digits (so
// 3.455 with 2 places is 3.46 and -2.5 with none is -3): leading zeros dropped, a fraction of more
// places cut to `decimals`, a shorter one kept. nullopt when the text is no plain decimal number.
std::optional<QString> roundDecimalText(const QString& text, int decimals);

}  // namespace organization
