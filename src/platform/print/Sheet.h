#pragma once

#include "platform/print/Preview.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QJsonObject;

namespace print {

// Papers the windows offer, in the order the pay-slip settings store as an index.
enum class Paper { A3, A4, A5, B4, B5, Kai4, Kai16, Kai32 };

// Width × height in millimetres, portrait. B4 and B5 are the JIS sizes printer drivers list.
QSizeF paperSize(Paper paper);
// "A4", "四开", … and back; unknown names give false.
QString paperName(Paper paper);
bool paperFromName(const QString& name, Paper* paper);
// The QPageSize the sheet uses for the paper (a custom size for the Chinese ones).
QPageSize pageSize(Paper paper);

// The installed family that renders a font name the windows and templates use (黑体, 宋体,
// 仿宋_GB2312, …); names that are installed, or unknown, come back as they are.
QString resolveFontFamily(const QString& family);

// A rectangle of cells, numbered from 1, both ends included.
struct Range {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static Range cell(int row, int col) { return {row, col, row, col}; }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool operator==(const Range&) const = default;
};

// Which edges of a cell get a line.
enum Border : unsigned {
    NoBorder = 0,
    LeftBorder = 1,
    TopBorder = 2,
    RightBorder = 4,
    BottomBorder = 8,
    AllBorders = 15,
};

// How one cell is drawn. Sizes of fonts are in points; alignment always holds a vertical part.
struct CellStyle {
    QString fontFamily = QStringLiteral("宋体");
    double fontSize = 10.5;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;           // text also wraps without line breaks of its own
    unsigned borders = NoBorder;
    bool operator==(const CellStyle&) const = default;
};

// A table to print: cells filled from a template and from code, merged cells, fonts, borders,
// heading rows repeated on every page and the page set-up. Lengths are in 0.1 mm; rows and
// columns count from 1. Cells outside the table are ignored by setters and read as empty.
class Sheet : public Printable {
public:
    // The list page template printGrid uses.
    static inline const QString listTemplate = QStringLiteral("列表.grd");
    // The most rows a sheet holds; growing past it is refused.
    static constexpr int kMaxRows = 100000;

    Sheet() = default;
    Sheet(int rows, int columns);

    // Replaces everything with a .grd template. A bare name is looked up as
    // programDirectory/GRD/name first, then among the built-in templates; a path is read as it is.
    // False (and the sheet unchanged) when the file is missing or not a valid template.
    bool loadTemplate(const QString& nameOrPath, const QString& programDirectory = {});
    // The sheet as a template (cells' texts, styles, merges, sizes, heading rows, page set-up;
    // pictures are not kept).
    QByteArray toTemplate() const;
    bool saveTemplate(const QString& path) const;

    // Shape. New rows take the default style and height; new columns take the style of the cell
    // to their left and the default width.
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    void setRowCount(int rows);         // shrinking drops rows at the end
    void setColumnCount(int columns);
    int appendRows(int count = 1);      // returns the first new row
    int appendColumns(int count = 1);   // returns the first new column
    void insertRows(int before, int count = 1);
    void insertColumns(int before, int count = 1);
    // Appends `times` copies of rows first..last (texts, pictures, styles, merges, heights) and
    // returns the first row of the first copy, or 0 when the rows are not in the table.
    int copyRows(int first, int last, int times = 1);

    Range all() const { return {1, 1, m_rows, m_columns}; }
    Range rows(int first, int last) const { return {first, 1, last, m_columns}; }
    Range columns(int first, int last) const { return {1, first, m_rows, last}; }

    // Content.
    void setText(int row, int col, const QString& text);
    QString text(int row, int col) const;
    // Any image format Qt reads; false when the bytes are no picture. Drawn scaled to fit the cell
    // (or its merged block), keeping its aspect, centred. The cell keeps the bytes as they are and
    // decodes them only while it is painted, so a sheet of many photos holds no decoded images.
    bool setPicture(int row, int col, const QByteArray& bytes);
    void setPicture(int row, int col, const QImage& picture);   // kept as PNG
    QImage picture(int row, int col) const;                     // decoded; null for none
    QByteArray pictureBytes(int row, int col) const;

    // Merged cells: the range prints as one cell with the top-left cell's content and style.
    // Ranges that overlap an existing merge replace it.
    void merge(const Range& range);
    void unmerge(const Range& range);
    // The merged block a cell belongs to, or the cell itself.
    Range mergedRange(int row, int col) const;
    const QList<Range>& merges() const { return m_merges; }

    // Sizes.
    void setRowHeight(int row, int height);
    void setRowHeights(int first, int last, int height);
    int rowHeight(int row) const;
    void setColumnWidth(int col, int width);
    int columnWidth(int col) const;
    int totalWidth() const;
    void setDefaultRowHeight(int height) { m_defaultRowHeight = height; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultColumnWidth(int width) { m_defaultColumnWidth = width; }
    int defaultColumnWidth() const { return m_defaultColumnWidth; }
    // Space between a cell's edges and its text.
    void setPadding(int padding) { m_padding = padding; }
    int padding() const { return m_padding; }

    // Styles of ranges.
    void setFont(const Range& range, const QString& family, double size, bool bold = false, bool italic = false);
    // Without a vertical part the text is centred vertically.
    void setAlignment(const Range& range, Qt::Alignment alignment);
    void setWrap(const Range& range, bool wrap);
    // Lines around every cell of the range (AllBorders), or the chosen edges of every cell.
    void setBorders(const Range& range, unsigned borders = AllBorders);
    // A line around the range as a whole.
    void setOutline(const Range& range);
    void setStyle(const Range& range, const CellStyle& style);
    CellStyle style(int row, int col) const;
    // The style of cells that new rows bring.
    void setDefaultStyle(const CellStyle& style) { m_defaultStyle = style; }
    const CellStyle& defaultStyle() const { return m_defaultStyle; }

    // A new page starts at the row (records printed one per page).
    void setPageBreakBefore(int row);
    const QList<int>& pageBreaks() const { return m_pageBreaks; }

    // Rows first..last are printed at the top of every page (after the rows above them on the
    // first page). 0, 0 clears them.
    void setHeadingRows(int first, int last);
    int headingFirst() const { return m_headingFirst; }
    int headingLast() const { return m_headingLast; }

    // Page set-up.
    void setPaper(Paper paper) { m_paper = paper; }
    bool setPaper(int index);              // index into Paper's order; false when out of range
    bool setPaper(const QString& name);    // "A4", "四开", "十六开", …
    Paper paper() const { return m_paper; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setMargins(int left, int top, int right, int bottom);
    int leftMargin() const { return m_margins[0]; }
    int topMargin() const { return m_margins[1]; }
    int rightMargin() const { return m_margins[2]; }
    int bottomMargin() const { return m_margins[3]; }
    // A table wider than the page is scaled down to the page's width; otherwise its columns that
    // do not fit go on further pages.
    void setScaleToFit(bool on) { m_scaleToFit = on; }
    bool scaleToFit() const { return m_scaleToFit; }
    // The room inside the margins for the current paper and orientation.
    int printableWidth() const;
    int printableHeight() const;

    void setDocumentTitle(const QString& title) { m_title = title; }
    QString documentTitle() const override { return m_title; }
    QPageLayout pageLayout() const override;
    // Lays the pages out for the device's own page layout, so a change made in the preview counts.
    void paint(QPainter& painter, QPagedPaintDevice& device) override;
    // How many pages paint() gives on the sheet's own page layout.
    int pageCount() const;
    // Paints rows first..last, all columns, with their top-left corner at the painter's origin and
    // the painter's units taken as 0.1 mm: a block of a sheet placed by its caller (a card among
    // cards, on the screen or on a page).
    void paintRows(QPainter& painter, int first, int last) const;

    struct Page {
        int firstColumn;
        int lastColumn;
        QList<int> rows;   // in print order: repeated heading rows first
    };
    // The pages for a room of width × height (0.1 mm) inside the margins, and the scale applied.
    std::vector<Page> paginate(double width, double height, double* scale = nullptr) const;

private:
    struct Cell {
        QString text;
        QByteArray picture;   // encoded, as given
        CellStyle style;
    };

    bool readTemplate(const QByteArray& bytes);
    Cell* cellAt(int row, int col);
    const Cell* cellAt(int row, int col) const;
    bool valid(int row, int col) const { return row >= 1 && row <= m_rows && col >= 1 && col <= m_columns; }
    Range clipped(const Range& range) const;
    template <typename F> void forRange(const Range& range, F f);
    void resize(int rows, int columns);
    int rowUnitEnd(int row) const;
    const std::vector<int>& mergesOnRow(int row) const;
    void mergesChanged() { m_rowMergesValid = false; }
    void paintPage(QPainter& painter, const Page& page) const;
    void paintCell(QPainter& painter, const Range& block, const QRectF& rect) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<Cell> m_cells;   // row-major
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    QList<Range> m_merges;
    mutable std::vector<std::vector<int>> m_rowMerges;   // by row: indexes into m_merges
    mutable bool m_rowMergesValid = false;
    QList<int> m_pageBreaks;   // sorted
    CellStyle m_defaultStyle;
    int m_defaultRowHeight = 60;
    int m_defaultColumnWidth = 250;
    int m_padding = 10;
    int m_headingFirst = 0;
    int m_headingLast = 0;
    Paper m_paper = Paper::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_margins[4] = {150, 150, 150, 150};
    bool m_scaleToFit = false;
    QString m_title;
};

}  // namespace print
