#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// The layout of a banded report, as a template file or code describes it. Lengths are in 0.1 mm.
namespace report {

enum class FieldType { Integer, Text, Number, Date };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    // Numbers: "0", "0.0", "0.00", … ("#,##0.00" groups thousands); dates: a Qt date format.
    QString format;
};

struct Column {
    QString title;
    QString field;
    double width = 0;   // 0 hides the column
};

// A title printed over several neighbouring columns, whose own titles go in a second row.
struct ColumnTitleGroup {
    QString title;
    int firstColumn = 0;   // indexes into Definition::columns, hidden columns included
    int lastColumn = 0;
};

struct BandItem {
    enum class Kind { Text, Field };
    Kind kind = Kind::Text;
    QString value;   // the text, or the field's name
};

// A group header or footer: texts and field values on one line; a footer may also show the
// group's totals under every number column.
struct Band {
    std::vector<BandItem> items;
    bool sums = false;

    Band& addText(const QString& text)
    {
        items.push_back({BandItem::Kind::Text, text});
        return *this;
    }
    Band& addField(const QString& field)
    {
        items.push_back({BandItem::Kind::Field, field});
        return *this;
    }
    Band& addSums()
    {
        sums = true;
        return *this;
    }
    bool isEmpty() const { return items.empty() && !sums; }
};

// Consecutive rows with the same value of `field` form one group.
struct Group {
    QString name;
    QString field;
    Band header;
    Band footer;
};

// A free-positioned box of a detail band (cards and forms).
struct Box {
    enum class Kind { Text, Field, Picture, SubReport };
    Kind kind = Kind::Text;
    QString value;         // text, field name, or the sub-report control's name
    QString templateName;  // sub-report: the template its layout comes from (may be empty)
    QRectF rect;           // relative to the band's top-left corner
    double fontSize = 0;   // 0: the report's size
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;
    bool wrap = false;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    // Unset: portrait, or landscape when the report is wider than a portrait page.
    std::optional<QPageLayout::Orientation> orientation;
    QMarginsF margins{150, 150, 150, 150};
};

struct Definition {
    QString title;
    double titleFontSize = 16;
    QString query;
    QString fontFamily = QStringLiteral("Noto Sans CJK SC");
    double fontSize = 10;
    double rowHeight = 60;
    PageSetup page;
    std::vector<Field> fields;
    std::vector<Column> columns;
    std::vector<ColumnTitleGroup> columnTitleGroups;
    std::optional<Group> group;
    std::optional<QString> summary;   // the caption of the closing totals line
    // A free-form detail band replaces the row of columns when it has boxes.
    std::vector<Box> boxes;
    double detailHeight = 0;

    const Field* field(const QString& name) const;
    bool isFreeForm() const { return !boxes.empty(); }
};

}  // namespace report
