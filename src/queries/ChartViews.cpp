/*
 * Two chart views that turn ChartGroup lists into Qt Charts series and paint a depth effect in
 * drawBackground, beneath the flat series. Each setGroups removes the chart's series and axes and
 * builds new ones; the other setters store their value and drop the view's cached content, then
 * ask for a repaint, so drawBackground runs again with the new state. The pie view shrinks and
 * raises the pie in depth and paints a rim below its lower half, its height taken from the
 * thickness and capped by the plot area. The bar view paints a top face and a right face shifted
 * up and to the right behind each bar.
 */
#include "queries/ChartViews.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// Pie sizes are fractions passed to QPieSeries::setPieSize; drawBackground takes the radius as
// this fraction of half the plot's smaller side.
constexpr double kFlatPieSize = 0.7;
constexpr double kDeepPieSize = 0.62;
constexpr double kDeepPieCentre = 0.46;
constexpr double kMaxRim = 0.12;            // of the plot's smaller side
constexpr double kRimPerThickness = 0.25;   // pixels of rim per unit of thickness
constexpr double kBarDepth = 10;            // pixels, at most half a bar's width

// Each view gets its own chart with the legend on the right and a 12-point bold title; the bar
// view moves its legend to the bottom.
QChart* newChart()
{
    auto* chart = new QChart;
    // The views paint the depth behind the series, so the chart's own background stays off.
    chart->setBackgroundVisible(false);
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont font = chart->titleFont();
    font.setPointSizeF(12);
    font.setBold(true);
    chart->setTitleFont(font);
    return chart;
}

void prepareView(QChartView* view)
{
    // The view takes ownership of the chart it is given.
    view->setChart(newChart());
    view->setRenderHint(QPainter::Antialiasing);
    view->setBackgroundBrush(Qt::white);
}

// The point of a circle at a pie angle: degrees clockwise from twelve o'clock.
QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    // Screen y grows downward, so the cosine is subtracted: 0 degrees is straight up, 90 is three
    // o'clock and 180 is straight down.
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

void clearChart(QChart* chart)
{
    // removeAllSeries deletes the series, so callers reset their series pointers right after this.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // Removing an axis does not delete it, so each one is deleted here.
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

PieChartView::PieChartView(QWidget* parent) : QChartView(parent)
{
    prepareView(this);
}

void PieChartView::setGroups(const QList<ChartGroup>& groups)
{
    clearChart(chart());
    m_series = nullptr;
    qint64 total = 0;
    for (const ChartGroup& group : groups)
        total += group.count;
    // A pie of nobody has no angles to draw.
    if (total > 0) {
        // The series is created only when at least one person is counted; otherwise m_series stays
        // null and the pie is empty.
        m_series = new QPieSeries;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const ChartGroup& group = groups[i];
            // The slice label is the group, its count and 人, e.g. a group 男 with 12 gives "男 12人";
            // the value is the count.
            QPieSlice* slice = m_series->append(group.label + u' ' + QString::number(group.count) + u"人", double(group.count));
            // Colours follow the group's position, so the i-th group always gets chartColour(i).
            slice->setColor(chartColour(int(i)));
            slice->setBorderColor(Qt::white);
            // Groups with nobody in them keep their slice but show no label.
            slice->setLabelVisible(group.count > 0);
        }
        chart()->addSeries(m_series);
    }
    // Called even when the pie is empty, so the old rim is no longer painted.
    layOut();
}

void PieChartView::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

void PieChartView::setTitleColour(const QColor& colour)
{
    chart()->setTitleBrush(colour);
}

void PieChartView::setThreeD(bool on)
{
    m_threeD = on;
    layOut();
}

void PieChartView::setThickness(double thickness)
{
    // Negative values are stored as 0.
    m_thickness = std::max(0.0, thickness);
    layOut();
}

// For example, with a 400 by 300 plot area the room is 36 pixels: a thickness of 80 gives a
// 20-pixel rim, a thickness of 200 would give 50 and is capped at 36.
double PieChartView::rimHeight() const
{
    if (!m_threeD || !m_series)
        return 0;
    // The rim stays inside the room the pie leaves below it.
    const QRectF area = chart()->plotArea();
    const double room = std::min(area.width(), area.height()) * (kMaxRim);
    return std::min(m_thickness * kRimPerThickness, room);
}

void PieChartView::layOut()
{
    // Only the size and height change here; the rim itself is worked out at paint time from the
    // current plot area.
    if (m_series) {
        // In depth the pie is smaller and a little higher, leaving room for its rim below.
        m_series->setPieSize(m_threeD ? kDeepPieSize : kFlatPieSize);
        m_series->setVerticalPosition(m_threeD ? kDeepPieCentre : 0.5);
    }
    // The rim is painted as part of the background, so the cached content has to go before the
    // repaint shows a change.
    resetCachedContent();
    viewport()->update();
}

void PieChartView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawBackground(painter, rect);
    const double rim = rimHeight();
    if (rim <= 0)
        return;
    const QRectF area = chart()->plotArea();
    // The centre and radius use the series' own position and size fractions of the plot area so
    // that the rim lines up under the slices.
    const QPointF centre(area.left() + area.width() * m_series->horizontalPosition(),
                         area.top() + area.height() * m_series->verticalPosition());
    const double radius = std::min(area.width(), area.height()) / 2 * m_series->pieSize();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The side of the disc shows where it faces the viewer: the lower half, from three o'clock
    // round to nine.
    for (QPieSlice* slice : m_series->slices()) {
        // Slice angles run clockwise from twelve o'clock, so clipping each slice to 90–270 keeps
        // only its part on the lower half; slices wholly on the upper half give to <= from and are
        // skipped.
        const double from = std::max(slice->startAngle(), 90.0);
        const double to = std::min(slice->startAngle() + slice->angleSpan(), 270.0);
        if (to <= from)
            continue;
        QPolygonF side;
        // One step per two degrees, at least two; a slice spanning 90 to 150 gives 30 steps, 31
        // points along the edge, and the same points moved down by the rim in reverse close the
        // band.
        const int steps = std::max(2, int((to - from) / 2));
        for (int s = 0; s <= steps; ++s)
            side << onCircle(centre, radius, from + (to - from) * s / steps);
        for (int s = steps; s >= 0; --s)
            side << onCircle(centre, radius, from + (to - from) * s / steps) + QPointF(0, rim);
        // The side is the slice colour darkened, with an outline darker still.
        const QColor colour = slice->color().darker(160);
        painter->setPen(QPen(colour.darker(130), 0.8));
        painter->setBrush(colour);
        painter->drawPolygon(side);
    }
    painter->restore();
}

// Bars start red until setBarColour is called; the legend sits below the chart.
BarChartView::BarChartView(QWidget* parent) : QChartView(parent), m_barColour(Qt::red)
{
    prepareView(this);
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

void BarChartView::setGroups(const QString& seriesName, const QList<ChartGroup>& groups)
{
    clearChart(chart());
    m_bars = nullptr;
    m_axisMaximum = 0;
    // Without groups the chart is left empty, with no bar set and an axis maximum of 0.
    if (groups.isEmpty()) {
        resetCachedContent();
        return;
    }
    auto* series = new QBarSeries;
    m_bars = new QBarSet(seriesName);
    QStringList labels;
    qint64 largest = 0;
    for (const ChartGroup& group : groups) {
        *m_bars << double(group.count);
        labels << group.label;
        largest = std::max(largest, group.count);
    }
    // The bar set takes m_barColour, so a colour chosen before any groups were shown still holds.
    m_bars->setColor(m_barColour);
    m_bars->setBorderColor(m_barColour.darker(130));
    m_bars->setLabelColor(Qt::black);   // above the bar, over the top face in depth
    series->append(m_bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart()->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    chart()->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    // The axis runs from 0 to 50 above the largest count, e.g. a largest group of 120 gives 0 to
    // 170.
    m_axisMaximum = double(largest + 50);
    values->setRange(0, m_axisMaximum);
    // Counts are whole numbers, so the axis labels are shown as integers.
    values->setLabelFormat(u"%d"_s);
    values->setTitleText(u"人"_s);
    chart()->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    resetCachedContent();
}

void BarChartView::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

void BarChartView::setTitleColour(const QColor& colour)
{
    chart()->setTitleBrush(colour);
}

void BarChartView::setThreeD(bool on)
{
    m_threeD = on;
    resetCachedContent();
    viewport()->update();
}

void BarChartView::setBarColour(const QColor& colour)
{
    m_barColour = colour;
    // The colour is stored even while the chart is empty and applied when groups arrive.
    if (m_bars) {
        m_bars->setColor(colour);
        m_bars->setBorderColor(colour.darker(130));
    }
    resetCachedContent();
    viewport()->update();
}

void BarChartView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawBackground(painter, rect);
    if (!m_threeD || !m_bars || chart()->series().isEmpty())
        return;
    // The one series setGroups adds is a QBarSeries, which is what this cast relies on.
    QAbstractSeries* series = chart()->series().constFirst();
    // barWidth is a fraction of a category's width; with category i mapped at x = i, a bar spans i
    // - half to i + half.
    const double half = static_cast<QBarSeries*>(series)->barWidth() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_barColour.darker(170), 0.8));
    for (int i = 0; i < m_bars->count(); ++i) {
        // The bar's upper left corner in pixels, from its value; the lower right corner comes from
        // the value 0.
        const QPointF topLeft = chart()->mapToPosition(QPointF(i - half, m_bars->at(i)), series);
        const QPointF bottomRight = chart()->mapToPosition(QPointF(i + half, 0), series);
        // The depth is at most 10 pixels and at most half the bar's pixel width, e.g. a bar 16
        // pixels wide gets a depth of 8.
        const double depth = std::min(kBarDepth, (bottomRight.x() - topLeft.x()) / 2);
        const QPointF back(depth, -depth);
        const QPointF topRight(bottomRight.x(), topLeft.y());
        // The top face is drawn lighter than the bar and the right face darker, both shifted up
        // and right by the depth.
        painter->setBrush(m_barColour.lighter(140));
        painter->drawPolygon(QPolygonF{topLeft, topRight, topRight + back, topLeft + back});
        painter->setBrush(m_barColour.darker(150));
        painter->drawPolygon(QPolygonF{topRight, bottomRight, bottomRight + back, topRight + back});
    }
    painter->restore();
}

}  // namespace queries
