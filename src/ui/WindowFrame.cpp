/*
 * Helpers that build the common parts of several windows: date boxes showing a month or a day with
 * a popup calendar, and a layout with the tree beside the grid and a status bar. A further helper
 * applies a configured label and box pair.
 */
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ui {

QDateEdit* makeMonthBox(QWidget* parent, const QDate& month)
{
    auto* box = new QDateEdit(month, parent);
    box->setObjectName(u"日期框1"_s);
    box->setDisplayFormat(u"yyyy年MM月"_s);
    box->setCalendarPopup(true);
    return box;
}

QDateEdit* makeDateBox(QWidget* parent, const QString& objectName, const QDate& date)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(objectName);
    box->setCalendarPopup(true);
    box->setDisplayFormat(u"yyyy-MM-dd"_s);
    return box;
}

TreeBesideGrid layOutTreeBesideGrid(QWidget* window, QLayout* strip, QWidget* grid)
{
    TreeBesideGrid parts;
    parts.tree = new QTreeWidget(window);
    parts.tree->setObjectName(u"部门树"_s);
    parts.tree->setHeaderHidden(true);
    parts.tree->setFixedWidth(160);
    auto* middle = new QHBoxLayout;
    middle->addWidget(parts.tree);
    // Stretch 1 gives the grid all the width left over beside the tree's fixed 160 pixels.
    middle->addWidget(grid, 1);

    auto* statusBar = new QStatusBar(window);
    statusBar->setSizeGripEnabled(false);
    parts.status = new QLabel(statusBar);
    parts.status->setObjectName(u"状态栏"_s);
    // Stretch 1 lets the label use the whole status bar.
    statusBar->addWidget(parts.status, 1);
    statusBar->setFixedHeight(23);

    auto* layout = new QVBoxLayout(window);
    // The bottom margin is 0 so the status bar sits on the window's lower edge.
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(strip);
    // Only the middle row stretches, so the strip and the status bar keep their natural heights.
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar);
    return parts;
}

void showLabelledBox(QLabel& label, QWidget& box, const QString& text, int width, bool shown)
{
    label.setText(text);
    // Example: a width of 0 or a negative width becomes 1.
    box.setFixedWidth(qMax(1, width));
    label.setVisible(shown);
    box.setVisible(shown);
}

}  // namespace ui
