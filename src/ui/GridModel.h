#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <memory>
#include <vector>

namespace ui {

class GridRowSource;

// The cells of one ui::Grid. Row-major storage of small cells keeps a load of 10,000 × 60 cells to
// one allocation; formatting that few cells carry (fonts) lives in side tables.
// Rows 0..fixedRows-1 are header rows; the totals row, when on, is one more model row after the
// grid's last row.
// With a row source the model holds the header rows and only the data rows read so far; a row is
// read (with its neighbours) when something asks for one of its cells.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Type : qint8 { Text, Number, Date, DropDown, CheckBox };

    explicit GridModel(QObject* parent = nullptr);

    // Shape
    int rows() const { return m_rows; }
    int columns() const { return m_cols; }
    void resize(int rows, int columns);
    void insertDataRow(int row);
    void removeDataRow(int row);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows) { m_fixedRows = rows; }
    bool isHeaderRow(int row) const { return row >= 0 && row < m_fixedRows; }
    bool isTotalsRow(int row) const { return m_totals && row == m_rows; }

    // Rows read on demand; null goes back to rows held here (none).
    void setRowSource(std::shared_ptr<GridRowSource> source);
    GridRowSource* rowSource() const { return m_source.get(); }
    // Orders the rows through the source and reads them again; false without a source or when it
    // cannot (then every row is read and held here, without the source).
    bool sortSource(int column, bool ascending);

    // Cells
    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    double number(int row, int col) const;
    Type type(int row, int col) const;
    void setCellType(int row, int col, Type type);
    int decimals(int row, int col) const;
    void setCellDecimals(int row, int col, int decimals);
    void setAlignment(int row, int col, Qt::Alignment alignment);
    void setBackground(int row, int col, const QColor& colour);
    void setForeground(int row, int col, const QColor& colour);
    void setFont(int row, int col, const QFont& font);
    void setReadOnly(int row, int col, bool on);
    bool isReadOnly(int row, int col) const;
    void setAllReadOnly(bool on);

    // Columns
    struct Column {
        Type type = Text;
        int decimals = 0;
        Qt::Alignment alignment;   // empty: by type
        QStringList items;
        int width = 80;
        bool total = false;
    };
    Column& column(int col) { return m_columns[size_t(col)]; }
    const Column& column(int col) const { return m_columns[size_t(col)]; }
    // Repaints the column after its type, alignment or decimals changed.
    void columnChanged(int col);

    // Merged cells: each rectangle is rows × columns in grid coordinates.
    const std::vector<QRect>& spans() const { return m_spans; }
    void addSpan(const QRect& span);
    // The merged rectangle covering a cell, or the cell itself.
    QRect spanAt(int row, int col) const;

    // Totals row
    void setTotals(bool on, const QString& caption);
    bool hasTotals() const { return m_totals; }
    void setTotalColumns(const QList<int>& columns);
    QString totalText(int col) const;

    // Header, data and selection colours are the views'; the header rows' and the totals row's are here.
    void setHeaderColours(const QColor& background, const QColor& text);

    // Bulk changes: no per-cell signals between begin and end; one reset or one dataChanged at the end.
    void beginBulk();
    void endBulk();
    bool inBulk() const { return m_bulk > 0; }

    // The text a number cell shows and stores: with its decimals, or as Jet writes it when it has none.
    static QString formatNumber(double value, int decimals);

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // A cell changed through the views (the user), not through the grid's setters.
    void edited(int row, int col);
    // The model was reset; views must take their spans, widths and hidden sections again.
    void layoutLost();

private:
    enum Flag : quint16 { ReadOnly = 1, HasBackground = 2, HasForeground = 4 };
    struct Cell {
        QString text;
        QRgb background = 0;
        QRgb foreground = 0;
        quint16 flags = 0;
        quint16 alignment = 0;
        qint16 font = -1;
        qint8 type = -1;       // -1: the column's
        qint8 decimals = -1;   // -1: the column's
    };

    Cell& cell(int row, int col) { return rowCells(row)[col]; }
    const Cell& cell(int row, int col) const { return rowCells(row)[col]; }
    // The cells of a row, read from the source first when it has not been read yet.
    Cell* rowCells(int row) const;
    void fetch(int dataRow) const;
    // Reads every row not read yet and holds them all here, without the source.
    void materialize();
    void resetSourceRows();
    bool valid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    // Structural change: signals now, or a reset at the end of a bulk change.
    bool beginStructure();
    void cellChanged(int row, int col);
    void invalidateTotals(int col);
    QString displayText(int row, int col) const;
    Qt::Alignment alignment(int row, int col) const;

    int m_rows = 1;
    int m_cols = 0;
    int m_fixedRows = 1;
    std::vector<Cell> m_cells;   // every row; with a source, the header rows only
    std::shared_ptr<GridRowSource> m_source;
    mutable std::vector<std::unique_ptr<Cell[]>> m_fetched;   // by data row; null until read
    std::vector<Column> m_columns;
    std::vector<QFont> m_fonts;
    std::vector<QRect> m_spans;
    bool m_allReadOnly = false;

    bool m_totals = false;
    QString m_totalsCaption;
    mutable std::vector<double> m_sums;
    mutable bool m_sumsValid = false;

    QColor m_headerBackground;
    QColor m_headerText;

    int m_bulk = 0;
    bool m_resetting = false;
    QRect m_dirty;   // cells changed during a bulk change (x = column, y = row)
};

}  // namespace ui
