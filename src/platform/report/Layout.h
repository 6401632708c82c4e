#pragma once

#include "platform/report/DataSource.h"
#include "platform/report/Definition.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// How a report's rows become lines (group headers, details, footers, the summary) and how those
// become bands of boxes on pages. Internal to the report engine.
namespace report::layout {

// The rows of one report run, with the sub-reports' rows fetched for every row.
struct Dataset {
    struct Child {
        QString control;
        std::shared_ptr<Dataset> data;
    };
    std::shared_ptr<const Definition> definition;   // the layout the rows were fetched for
    Table table;
    std::vector<std::vector<Child>> children;       // per row
};

// One printed line of the report, in order; the workbook export writes the same lines.
struct Line {
    enum class Kind { GroupHeader, Detail, GroupFooter, Summary };
    Kind kind = Kind::Detail;
    int row = -1;                // detail: its row; header and footer: a row of the group
    QString label;               // header, footer and summary: the texts and field values
    bool sums = false;
    std::vector<double> totals;  // by column (Definition::columns), where sums is set
};

// A definition read against a table: values, texts and which columns add up.
class Model {
public:
    Model(const Definition& definition, const Table& table);

    const Definition& definition() const { return m_def; }
    const Table& table() const { return m_table; }
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const;
    // Columns of numbers (declared as number fields, or undeclared and holding numbers).
    bool isNumberColumn(int column) const { return m_numberColumn[size_t(column)]; }
    bool isNumericField(const QString& field) const;
    QString label(const Band& band, int row) const;
    std::vector<Line> lines() const;

private:
    const Definition& m_def;
    const Table& m_table;
    QHash<QString, int> m_columnOf;   // case-folded name → table column
    std::vector<bool> m_numberColumn;
};

struct Op {
    QRectF rect;     // relative to its block's top-left corner
    QString text;
    double fontSize = 10;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;
    bool wrap = false;   // wraps even when it would fit shrunk
    QImage picture;
};

// A band as printed: never split across pages unless it is taller than a page.
struct Block {
    double height = 0;
    std::vector<Op> ops;
    bool keepWithNext = false;   // group headers stay with their first row
};

struct Document {
    QString fontFamily;
    double width = 0;
    std::optional<Block> title;          // first page only
    std::optional<Block> columnTitles;   // on every page
    std::vector<Block> body;
};

// Column widths are stretched or shrunk to `width` when it is above 0 (sub-reports).
Document build(const Definition& definition, const Dataset& data, double width = 0);
// The width of the report as laid out (the visible columns, or the free-form band).
double naturalWidth(const Definition& definition);

struct Page {
    struct Placed {
        double y;
        int piece;
    };
    std::vector<Placed> blocks;
};

struct Pages {
    std::vector<Block> pieces;
    std::vector<Page> pages;
};

// Fills pages `height` tall; a block goes whole to the next page when it does not fit.
Pages paginate(const Document& document, double height);

// Paints every page on the device (its page layout already set), scaled down to the page width.
void paint(const Document& document, QPainter& painter, QPagedPaintDevice& device);

}  // namespace report::layout
