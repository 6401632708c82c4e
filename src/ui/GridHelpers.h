#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

namespace ui {

class Grid;

// Titles into header row 0 and the column widths (0 hides); alternating white and light grey-green
// data rows; the header row and the rows present now centred (all columns but the last); blue
// header text; every cell present now read-only.
void setupGridHeader(Grid& grid, const QStringList& titles, const QList<int>& widths);

// The workstation's list-view look.
struct GridAppearance {
    int lineStyle = 3;   // 0 none, 1 horizontal, 2 vertical, 3 both
    int rowHeight = 0;   // 0 keeps the grid's
    QColor headerBackground;
    QColor headerText;
    QColor cellBackground;
    QColor cellText;
    QColor selectionBackground;
    QColor selectionText;
    QColor lineColour;
};
void applyGridColours(Grid& grid, const GridAppearance& appearance);
// The look the workstation's settings file (列表视图) asks for.
GridAppearance workstationAppearance();
void applyGridColours(Grid& grid);

// Sorts the data rows by one column; only the texts move, each row's cells together. Numbers and
// dates by value, texts in Chinese (pinyin) order, as data::chineseOrder sorts them in SQL.
void sortGridByColumn(Grid& grid, int column, bool ascending);

// For a grid whose column 1 marks the rows in use: the checked rows must be one block from row 1
// on. Checks the current row against rows 1..rows; on a gap tells the user, sets the current row's
// box back and returns false.
bool checkUseOrder(Grid& grid, int rows);

// Empties the combo and fills it with the first field of "select column from table [where …]".
void fillCombo(QComboBox& combo, const QString& table, const QString& column, const QString& where = {});

}  // namespace ui
