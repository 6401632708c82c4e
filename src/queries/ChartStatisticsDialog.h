#pragma once

#include "queries/ChartStatistics.h"

#include <QColor>
#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace ui {
class ColourButton;
class Grid;
}

namespace queries {

class BarChartView;
class PieChartView;

// "图形统计": the employees on the staff counted by one attribute at a time, as a pie chart, a bar
// chart and a table; the page shown can be saved as a picture or printed.
class ChartStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    // The pages in their order.
    enum Page { PiePage, BarPage, TablePage };

    // `programDirectory` is where the print template may be overridden (GRD/图形统计.grd).
    explicit ChartStatisticsDialog(const QString& programDirectory, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    PieChartView* pieChart() const { return m_pie; }
    BarChartView* barChart() const { return m_bar; }
    ui::Grid* table() const { return m_table; }
    // The charts' title as the label above the pages shows it.
    QString title() const { return m_title; }
    QColor titleColour() const { return m_titleColour; }

    void attributeChosen(int index);   // 列表框1
    void setThreeD(bool on);           // 三维
    // Takes 编辑框1's text as the pie's thickness; a text that is no number (or a negative one) is
    // refused with a message and the box shows the thickness in use again.
    bool applyThickness();
    void setTitleColour(const QColor& colour);
    void setBarColour(const QColor& colour);
    // The current page as a picture.
    QImage pagePicture() const;
    bool savePicture();                // 保存(&S)
    void printPicture();               // 打印(&P)
    void changeTitle();                // 修改标题(&B)

private:
    void showCounts(const ChartAttribute& attribute, const ChartCounts& counts);
    void setTitle(const QString& title);

    QString m_programDirectory;
    QTabWidget* m_pages = nullptr;
    PieChartView* m_pie = nullptr;
    BarChartView* m_bar = nullptr;
    ui::Grid* m_table = nullptr;
    QLabel* m_titleLabel = nullptr;
    QCheckBox* m_threeD = nullptr;
    ui::ColourButton* m_titleColourButton = nullptr;
    ui::ColourButton* m_barColourButton = nullptr;
    QLineEdit* m_thickness = nullptr;
    QListWidget* m_attributes = nullptr;
    QString m_title;
    QColor m_titleColour;
};

}  // namespace queries
