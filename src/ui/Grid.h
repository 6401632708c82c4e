#pragma once

#include "ui/GridView.h"

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class QTableView;

namespace ui {

class GridModel;
class GridRowSource;

// The table of every window: typed cells, header rows at the top, merged cells, frozen columns,
// per-cell colours, read-only ranges and a totals row.
// Rows are numbered as the windows count them: rows 0..fixedRows()-1 are header rows and data rows
// follow, so with one header row the first data row is 1. Columns count from 0.
class Grid : public QWidget {
    Q_OBJECT
public:
    enum class CellType { Text, Number, Date, DropDown, CheckBox };
    enum class Lines { None, Horizontal, Vertical, Both };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Shape. rowCount() counts the header rows and the data rows, not the totals row.
    void setColumnCount(int count);
    int columnCount() const;
    void setRowCount(int count);   // keeps the cells that remain
    int rowCount() const;
    void setFixedRows(int count);
    int fixedRows() const;
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozen; }
    int addRow();                  // appends a data row and returns its index
    void insertRow(int row);       // a data row before `row` (rowCount() appends)
    void removeRow(int row);
    void clearRows();              // keeps the header rows
    // Data rows read from the source as they are shown, for lists too long to hold (see
    // GridRowSource). Any later change of the row count but clearRows() reads every row first.
    void setRowSource(std::shared_ptr<GridRowSource> source);
    GridRowSource* rowSource() const;

    // Sorts the data rows by a column: through the row source when there is one, else as
    // sortGridByColumn does. With heading sort on, a click on a heading cell sorts by its column,
    // ascending first and then alternately.
    void sortByColumn(int col, bool ascending);
    void setHeadingSort(bool on) { m_headingSort = on; }

    // Cells. Check-box cells hold 真 or 假 as their text. The totals row reads as row rowCount().
    void setText(int row, int col, const QString& text);
    QString text(int row, int col) const;
    // Decimals -1: the column's, when it is a number column; otherwise as Jet writes numbers.
    void setNumber(int row, int col, double value, int decimals = -1);
    double number(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    bool isChecked(int row, int col) const;
    void setColumnType(int col, CellType type, int decimals = 0);
    CellType columnType(int col) const;
    void setCellType(int row, int col, CellType type);
    CellType cellType(int row, int col) const;
    void setDropDownItems(int col, const QStringList& items);
    QStringList dropDownItems(int col) const;
    void setColumnWidth(int col, int width);   // 0 hides the column
    int columnWidth(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    void setRowHeight(int height);             // every row, header rows included
    int rowHeight() const { return m_rowHeight; }
    // Merges must stay within the header rows or within the data rows, and on one side of the
    // frozen columns.
    void mergeCells(int row, int col, int rowSpan, int colSpan);
    void setCellBackground(int row, int col, const QColor& colour);
    void setCellForeground(int row, int col, const QColor& colour);
    void setRowBackground(int row, const QColor& colour);
    void setReadOnly(int row, int col, bool readOnly);
    bool isReadOnly(int row, int col) const;   // header rows and the totals row always are
    void setRangeReadOnly(int top, int left, int bottom, int right, bool readOnly);
    void setAllReadOnly(bool readOnly);        // false also clears every cell's own read-only mark
    void setCellFont(int row, int col, const QFont& font);

    // Totals row: one more row after the last data row, with the sums of the chosen columns and the
    // caption in the first column that has no sum.
    void setTotalsRow(bool on, const QString& caption = {});
    bool hasTotalsRow() const;
    void setTotalColumns(const QList<int>& columns);

    // Current cell and selection; -1 when there is no current cell.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int col);
    void setRowSelection(bool wholeRows);

    // Appearance (the workstation's list-view settings).
    void setGridLines(Lines lines);
    void setGridLineColour(const QColor& colour);
    void setHeaderColours(const QColor& background, const QColor& text);
    void setCellColours(const QColor& background, const QColor& text);
    void setSelectionColours(const QColor& background, const QColor& text);

    // Bulk loading without per-cell signals; pairs nest.
    void beginUpdate();
    void endUpdate();

    // The view of the scrolling cells; headerView() holds the header rows, frozenView() the frozen
    // columns and cornerView() where they meet.
    QTableView* view() const;
    QTableView* headerView() const;
    QTableView* frozenView() const;
    QTableView* cornerView() const;

Q_SIGNALS:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void cellChanged(int row, int col);   // the user edited a cell; never when code sets it
    void currentCellChanged(int row, int col);
    void contextMenuRequested(int row, int col, const QPoint& globalPos);
    void sortedByHeading(int col, bool ascending);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridView;

    void connectView(GridView* view);
    void applyLayout();
    void layoutChanged();
    void updateMargins();
    void placeOverlays();
    void applyColumn(GridView* view, int col);
    void setPaletteColour(QPalette::ColorRole role, const QColor& colour);
    GridView* ownerOf(int row, int col) const;
    bool validCell(int row, int col) const;

    GridModel* m_model;
    GridLook m_look;
    GridView* m_view;
    GridView* m_top;
    GridView* m_left;
    GridView* m_corner;
    int m_frozen = 0;
    int m_rowHeight;
    int m_leftWidth = 0;          // frozen columns
    int m_topHeight = 0;          // header rows
    int m_hiddenHeaderRows = 0;   // header rows the main and left views hide now
    int m_updates = 0;
    bool m_layoutDirty = false;
    bool m_headingSort = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
};

}  // namespace ui
