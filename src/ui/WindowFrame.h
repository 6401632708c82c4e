#pragma once

#include "data/Clock.h"
#include <QDate>
#include <QString>

class QDateEdit;
class QLabel;
class QLayout;
class QTreeWidget;
class QWidget;

namespace ui {

// The month box of the payroll and attendance windows (日期框1): year and month, with a calendar.
QDateEdit* makeMonthBox(QWidget* parent, const QDate& month = data::today());
// A day box of the query windows: 2006-12-11, with a calendar.
QDateEdit* makeDateBox(QWidget* parent, const QString& objectName, const QDate& date);

// A window with the department tree beside its grid: the strip on top, the tree (部门树, 160 wide) on
// the left, the grid filling the rest and a status bar below.
struct TreeBesideGrid {
    QTreeWidget* tree = nullptr;
    QLabel* status = nullptr;   // the status bar's text (状态栏)
};
TreeBesideGrid layOutTreeBesideGrid(QWidget* window, QLayout* strip, QWidget* grid);

// A configured label and value box, as the custom items show on the employee editor and in their
// own window: the label reads `text`, the box is `width` pixels wide (at least 1), and both are
// seen only while `shown`.
void showLabelledBox(QLabel& label, QWidget& box, const QString& text, int width, bool shown);

}  // namespace ui
