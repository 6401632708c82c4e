#pragma once

#include "queries/ChartStatistics.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>

class QBarSet;
class QPieSeries;

namespace queries {

// The two charts of the chart statistics, each drawing its own depth when 三维 is on: Qt's charts
// are flat, so the view paints the pie's rim and the bars' top and side faces behind them.

class PieChartView : public QChartView {
public:
    explicit PieChartView(QWidget* parent = nullptr);

    // One slice per group, in the chart colours; no groups (or nobody counted) leaves the pie empty.
    void setGroups(const QList<ChartGroup>& groups);
    void setTitle(const QString& title);
    void setTitleColour(const QColor& colour);
    void setThreeD(bool on);
    bool threeD() const { return m_threeD; }
    // The pie's thickness as the window takes it; the rim is a quarter of it in pixels, at most the
    // room below the pie.
    void setThickness(double thickness);
    double thickness() const { return m_thickness; }
    // How high the rim is drawn now, in pixels (0 in the flat look or without slices).
    double rimHeight() const;
    // Null while the pie is empty.
    QPieSeries* series() const { return m_series; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void layOut();

    QPieSeries* m_series = nullptr;
    bool m_threeD = false;
    double m_thickness = 0;
};

class BarChartView : public QChartView {
public:
    explicit BarChartView(QWidget* parent = nullptr);

    // One bar per group, named `seriesName`; the value axis reaches 50 above the largest count.
    // No groups leave the chart empty.
    void setGroups(const QString& seriesName, const QList<ChartGroup>& groups);
    void setTitle(const QString& title);
    void setTitleColour(const QColor& colour);
    void setThreeD(bool on);
    bool threeD() const { return m_threeD; }
    void setBarColour(const QColor& colour);
    QColor barColour() const { return m_barColour; }
    // Null while the chart is empty.
    QBarSet* bars() const { return m_bars; }
    // The value axis's upper end (0 while the chart is empty).
    double axisMaximum() const { return m_axisMaximum; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    QBarSet* m_bars = nullptr;
    bool m_threeD = false;
    QColor m_barColour;
    double m_axisMaximum = 0;
};

}  // namespace queries
