#include "platform/print/CellText.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace print {

namespace {

constexpr double kSmallestShare = 0.6;
constexpr double kSmallestPoints = 5;
// Lengths are compared with this much slack, so rounding in the font's metrics does not count.
constexpr double kSlack = 0.01;

QFont resized(const QFont& font, double scale)
{
    QFont out(font);
    out.setPointSizeF(font.pointSizeF() * scale);
    return out;
}

// The text laid out in lines `width` long: at its own line breaks only, or also wherever the
// width ends (between words where it can, else anywhere).
class Lines {
public:
    Lines(const QString& text, const QFont& font, Qt::Alignment alignment, double width, bool wrap,
          const QPaintDevice* device)
        : m_layout(QString(text).remove(u'\r').replace(u'\n', QChar::LineSeparator), font, device)
    {
        QTextOption option(alignment & Qt::AlignHorizontal_Mask);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(std::max(0.0, width));
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
            m_width = std::max(m_width, line.naturalTextWidth());
        }
        m_layout.endLayout();
    }

    double width() const { return m_width; }
    double height() const { return m_height; }
    int count() const { return m_layout.lineCount(); }

    QStringList texts() const
    {
        QStringList out;
        const QString& text = m_layout.text();
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine line = m_layout.lineAt(i);
            QString part = text.mid(line.textStart(), line.textLength());
            if (part.endsWith(QChar::LineSeparator))
                part.chop(1);
            out << part;
        }
        return out;
    }

    void draw(QPainter& painter, const QPointF& at) const { m_layout.draw(&painter, at); }

private:
    QTextLayout m_layout;
    double m_width = 0;
    double m_height = 0;
};

struct Choice {
    double scale = 1;
    bool wrap = false;
    bool clipped = false;
};

Choice choose(const CellText& text, const QRectF& cell, const QRectF& room, const QPaintDevice* device)
{
    const double width = room.width() + kSlack;
    // Lines may use the padding above and below; one line is never judged by its height, as the
    // rows of a table are often drawn a little lower than their font.
    auto fits = [&](const Lines& lines) {
        return lines.width() <= width && (lines.count() <= 1 || lines.height() <= cell.height() + kSlack);
    };
    auto layOut = [&](double scale, bool wrap) {
        return Lines(text.text, resized(text.font, scale), text.alignment, room.width(), wrap, device);
    };
    const double smallest = text.pointSize > 0 ? smallestTextSize(text.pointSize) / text.pointSize : 1;
    const bool wraps = text.wrap || text.text.contains(u'\n');

    if (!wraps) {
        const Lines own = layOut(1, false);
        if (fits(own))
            return {};
        // Widths grow with the size, but fonts come in whole pixels: from the estimate, small
        // steps down find the first size that really fits.
        double scale = room.width() / own.width();
        for (int step = 0; step < 20 && scale >= smallest; ++step) {
            const Lines shrunk = layOut(scale, false);
            if (fits(shrunk))
                return {scale, false, false};
            scale *= std::min(0.99, room.width() / shrunk.width());
        }
    } else if (fits(layOut(1, true))) {
        return {1, true, false};
    }
    if (!fits(layOut(smallest, true)))
        return {smallest, true, true};
    if (smallest >= 1)
        return {1, true, false};
    // The largest size whose lines fit, between the smallest (fits) and the own (does not).
    double low = smallest;
    double high = 1;
    for (int step = 0; step < 7; ++step) {
        const double middle = (low + high) / 2;
        (fits(layOut(middle, true)) ? low : high) = middle;
    }
    return {low, true, false};
}

}  // namespace

double smallestTextSize(double pointSize)
{
    if (pointSize <= kSmallestPoints)
        return pointSize;
    return std::max(pointSize * kSmallestShare, kSmallestPoints);
}

CellTextFit fitCellText(const CellText& text, const QRectF& cell, const QMarginsF& padding, const QPaintDevice* device)
{
    if (text.text.isEmpty())
        return {};
    const QRectF room = cell.marginsRemoved(padding);
    const Choice choice = choose(text, cell, room, device);
    const Lines lines(text.text, resized(text.font, choice.scale), text.alignment, room.width(), choice.wrap, device);
    return {choice.scale, lines.texts(), choice.clipped};
}

CellTextFit drawCellText(QPainter& painter, const CellText& text, const QRectF& cell, const QMarginsF& padding)
{
    if (text.text.isEmpty())
        return {};
    const QRectF room = cell.marginsRemoved(padding);
    const QPaintDevice* device = painter.device();
    const Choice choice = choose(text, cell, room, device);
    const Lines lines(text.text, resized(text.font, choice.scale), text.alignment, room.width(), choice.wrap, device);

    // Lines taller than the room take the padding too; cut lines keep their beginning in sight.
    const QRectF box = lines.height() <= room.height() ? room : cell;
    double top = box.top();
    if (lines.height() > cell.height() && lines.count() > 1)
        top = cell.top();
    else if (text.alignment & Qt::AlignBottom)
        top = box.bottom() - lines.height();
    else if (!(text.alignment & Qt::AlignTop))
        top = box.center().y() - lines.height() / 2;

    painter.save();
    if (choice.clipped)
        painter.setClipRect(cell, Qt::IntersectClip);
    lines.draw(painter, QPointF(room.left(), top));
    painter.restore();
    return {choice.scale, lines.texts(), choice.clipped};
}

}  // namespace print
