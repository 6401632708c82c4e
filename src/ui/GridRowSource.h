#pragma once

#include <QString>
#include <vector>

namespace ui {

// Where a grid with more rows than it should hold reads its data rows from, as they are shown: the
// row count, the texts of a run of rows, and the order. Rows count from 0 (the first data row).
// A grid keeps the rows it has read, with any texts set on them since, until its next load.
class GridRowSource {
public:
    virtual ~GridRowSource() = default;

    virtual int rowCount() const = 0;
    // The texts of `count` rows from `first` on, row after row, `columns` texts each.
    virtual std::vector<QString> rows(int first, int count, int columns) = 0;
    // The grid took the row out.
    virtual void removeRow(int row) = 0;
    // Puts the rows in the order of a grid column; false when the source cannot, and then the rows
    // stay as they are.
    virtual bool sort(int column, bool ascending) = 0;
};

}  // namespace ui
