#pragma once

#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;

namespace print {

// How every printed cell sets its text, so that a value is never cut short unseen (an 18-digit
// ID number, an e-mail address in a narrow column):
//   1. text that fits the room's width is drawn at its own size;
//   2. a single line that is too wide is set smaller, down to the smallest size (below);
//   3. still too wide, or too many lines for a cell that wraps anyway, it wraps (between words
//      where it can, else anywhere) at the largest size, down to the smallest, whose lines fit
//      the cell's height;
//   4. only when even the smallest size cannot hold it are the lines cut at the cell's edges.
// The smallest size is 60 % of the cell's own, but never below 5 pt; a font already smaller
// than 5 pt does not shrink at all.
double smallestTextSize(double pointSize);

struct CellTextFit {
    double scale = 1;       // of the font's size
    QStringList lines;      // as printed
    bool clipped = false;   // taller than the cell even at the smallest size
};

// Where text goes in a cell: `cell` is its whole box (the clip), `padding` the room kept free
// inside it. The font's size is in the painter's units; `pointSize` is the cell's own size in
// points, which sets the smallest size. `wrap` makes the text wrap even when it would fit
// shrunk, as its own line breaks do.
struct CellText {
    QString text;
    QFont font;
    double pointSize = 10.5;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
};

// How the text fits the cell on `device`, without drawing it.
CellTextFit fitCellText(const CellText& text, const QRectF& cell, const QMarginsF& padding, const QPaintDevice* device);
// Draws the text as fitCellText decides, with the painter's pen.
CellTextFit drawCellText(QPainter& painter, const CellText& text, const QRectF& cell, const QMarginsF& padding);

}  // namespace print
