/*
 * Builds the 图形统计 window: a title label above three tabs (pie chart, bar chart, table) and a
 * settings column holding the 三维 box, two colour buttons, the thickness box, four buttons and the
 * attribute list. Choosing a row in the list runs chartGroups for that attribute, and showCounts
 * fills the table, hands the groups to both chart views and resets the title. The dialog keeps the
 * title and its colour itself and passes each setting to both views so they stay in step. The
 * constructor sets the opening state before it connects the signals, and selects the first row
 * last so that the first count goes through attributeChosen.
 */
#include "queries/ChartStatisticsDialog.h"

#include "platform/print/Sheet.h"
#include "queries/ChartPicture.h"
#include "queries/ChartViews.h"
#include "ui/ColourButton.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// Both table columns, the heading and the count, get this width.
constexpr int kColumnWidth = 150;
// Loaded by printPicture through print::Sheet together with m_programDirectory.
const QString kPrintTemplate = u"图形统计.grd"_s;
// The picture's cell in the print template.
constexpr int kPictureRow = 2;
constexpr int kPictureColumn = 1;

// Formats the thickness with up to ten significant digits, so 80 shows as "80" and 12.5 as "12.5",
// not with trailing zeros.
QString thicknessText(double thickness)
{
    return QString::number(thickness, 'g', 10);
}

}  // namespace

ChartStatisticsDialog::ChartStatisticsDialog(const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_programDirectory(programDirectory), m_titleColour(Qt::black)
{
    setObjectName(u"ChartStatisticsWindow"_s);
    setWindowTitle(u"图形统计"_s);
    resize(900, 580);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(u"标题标签"_s);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);

    // The tabs are added in the order of the Page enum: pie, bar, table.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"选项卡"_s);
    m_pie = new PieChartView(m_pages);
    m_pie->setObjectName(u"饼图"_s);
    m_bar = new BarChartView(m_pages);
    m_bar->setObjectName(u"柱状图"_s);
    m_table = new ui::Grid(m_pages);
    m_table->setObjectName(u"高级表格_数据表"_s);
    m_pages->addTab(m_pie, u"图形图"_s);
    m_pages->addTab(m_bar, u"柱状图"_s);
    m_pages->addTab(m_table, u"数据表"_s);

    auto* left = new QVBoxLayout;
    left->addWidget(m_titleLabel);
    left->addWidget(m_pages, 1);

    auto* settings = new QGroupBox(this);
    settings->setObjectName(u"分组框"_s);
    m_threeD = new QCheckBox(u"三维"_s, settings);
    m_threeD->setObjectName(u"三维"_s);
    m_titleColourButton = new ui::ColourButton(u"颜色选择器1"_s, settings);
    m_thickness = new QLineEdit(settings);
    m_thickness->setObjectName(u"编辑框1"_s);
    m_barColourButton = new ui::ColourButton(u"颜色选择器2"_s, settings);
    m_attributes = new QListWidget(settings);
    m_attributes->setObjectName(u"列表框1"_s);
    // The rows follow chartAttributes, so a row number is the index attributeChosen looks up.
    for (const ChartAttribute& attribute : chartAttributes())
        m_attributes->addItem(attribute.text);

    auto* form = new QVBoxLayout(settings);
    form->addWidget(m_threeD);
    const std::pair<QString, QWidget*> rows[] = {
        {u"标题颜色"_s, m_titleColourButton},
        {u"饼形图立体厚度"_s, m_thickness},
        {u"柱状图柱形显示颜色"_s, m_barColourButton},
    };
    for (const auto& [caption, control] : rows) {
        form->addWidget(new QLabel(caption, settings));
        form->addWidget(control);
    }
    const std::pair<QString, std::function<void()>> buttons[] = {
        {u"保存(&S)"_s, [this] { savePicture(); }},
        {u"打印(&P)"_s, [this] { printPicture(); }},
        {u"修改标题(&B)"_s, [this] { changeTitle(); }},
        {u"退出(&E)"_s, [this] { accept(); }},
    };
    for (const auto& [caption, action] : buttons) {
        // The object name is the caption up to its '(' followed by 按钮, e.g. "保存(&S)" gives "保存按钮".
        QString name = caption.left(caption.indexOf(u'(')) + u"按钮";
        QPushButton* button = ui::makeButton(settings, caption, name);
        // With the dialog as the context object, the lambdas are disconnected when the dialog
        // goes.
        connect(button, &QPushButton::clicked, this, action);
        form->addWidget(button);
    }
    form->addWidget(m_attributes, 1);
    settings->setFixedWidth(170);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(settings);

    // Opening: 三维 on, a thickness of 80, red bars, the first attribute.
    m_threeD->setChecked(true);
    // Nothing is connected yet, so the views get the opening values through direct calls rather
    // than through the signals.
    m_thickness->setText(u"80"_s);
    // setText does not emit editingFinished, so the pie is given the same thickness directly.
    m_pie->setThickness(80);
    // The box is already checked, so this only passes the depth on to both views.
    setThreeD(true);
    setBarColour(Qt::red);
    setTitleColour(m_titleColour);

    connect(m_threeD, &QCheckBox::toggled, this, &ChartStatisticsDialog::setThreeD);
    connect(m_thickness, &QLineEdit::editingFinished, this, &ChartStatisticsDialog::applyThickness);
    connect(m_titleColourButton, &ui::ColourButton::colourChosen, this, &ChartStatisticsDialog::setTitleColour);
    connect(m_barColourButton, &ui::ColourButton::colourChosen, this, &ChartStatisticsDialog::setBarColour);
    connect(m_attributes, &QListWidget::currentRowChanged, this, &ChartStatisticsDialog::attributeChosen);
    // This comes after the connection so that the row change can reach attributeChosen and draw
    // the first attribute.
    m_attributes->setCurrentRow(0);
}

// Out-of-range indexes, such as the -1 a list sends when it loses its current row, are ignored.
void ChartStatisticsDialog::attributeChosen(int index)
{
    const auto& attributes = chartAttributes();
    if (index < 0 || index >= int(attributes.size()))
        return;
    // When called directly with a row that is not current, it selects the row and lets the signal
    // call it again, so the count runs once.
    if (m_attributes->currentRow() != index) {
        m_attributes->setCurrentRow(index);   // comes back here through the signal
        return;
    }
    const ChartAttribute& attribute = attributes[size_t(index)];
    showCounts(attribute, chartGroups(attribute));
}

// The table is rebuilt with one header row, one row per group and a 合计 row, e.g. three groups give
// five rows; with no groups only the header and a total of 0 remain.
void ChartStatisticsDialog::showCounts(const ChartAttribute& attribute, const ChartCounts& counts)
{
    m_table->beginUpdate();
    m_table->clearRows();
    m_table->setFixedRows(1);
    m_table->setColumnCount(2);
    m_table->setRowCount(1);
    for (const ChartGroup& group : counts.groups) {
        const int row = m_table->addRow();
        m_table->setText(row, 0, group.label);
        m_table->setText(row, 1, QString::number(group.count));
    }
    const int totalRow = m_table->addRow();
    m_table->setText(totalRow, 0, u"合计"_s);
    m_table->setText(totalRow, 1, QString::number(counts.total()));
    // The headings and widths are set after the rows are filled.
    ui::setupGridHeader(*m_table, {attribute.heading, u"人数"_s}, {kColumnWidth, kColumnWidth});
    ui::applyGridColours(*m_table);
    m_table->endUpdate();

    // Without groups the charts are emptied rather than left showing another attribute's counts.
    m_pie->setGroups(counts.groups);
    m_bar->setGroups(attribute.text, counts.groups);
    // Choosing an attribute replaces any title set through changeTitle.
    setTitle(attribute.text + u"对比图");
}

// The title is kept in m_title for the file name savePicture offers; the pie, the bar chart and
// the label always show the same text.
void ChartStatisticsDialog::setTitle(const QString& title)
{
    m_title = title;
    m_pie->setTitle(title);
    m_bar->setTitle(title);
    m_titleLabel->setText(title);
}

// Runs both when called directly and from the box's toggled signal; the views get the value either
// way.
void ChartStatisticsDialog::setThreeD(bool on)
{
    if (m_threeD->isChecked() != on)
        m_threeD->setChecked(on);   // comes back here through the signal
    m_pie->setThreeD(on);
    m_bar->setThreeD(on);
}

// Accepts any finite number of at least zero after trimming, so " 40 " gives 40 and 0 gives no
// rim; infinite, NaN and negative values are refused. Returns true only when the thickness was
// applied.
bool ChartStatisticsDialog::applyThickness()
{
    bool number = false;
    const double thickness = m_thickness->text().trimmed().toDouble(&number);
    if (!number || !std::isfinite(thickness) || thickness < 0) {
        // Back to the thickness in use first: the box loses its focus to the message.
        m_thickness->setText(thicknessText(m_pie->thickness()));
        ui::Messages::hint(this, u"饼形图立体厚度必须是不小于0的数字。"_s);
        return false;
    }
    m_pie->setThickness(thickness);
    return true;
}

void ChartStatisticsDialog::setTitleColour(const QColor& colour)
{
    m_titleColour = colour;
    // Setting the button as well keeps it showing the colour when the colour comes from code
    // rather than from the button.
    m_titleColourButton->setColour(colour);
    m_pie->setTitleColour(colour);
    m_bar->setTitleColour(colour);
    // The label draws its text in the palette's WindowText colour.
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_titleLabel->setPalette(palette);
}

// The dialog stores no bar colour; BarChartView keeps it.
void ChartStatisticsDialog::setBarColour(const QColor& colour)
{
    m_barColourButton->setColour(colour);
    m_bar->setBarColour(colour);
}

QImage ChartStatisticsDialog::pagePicture() const
{
    // Every page has the pie chart's size; the one shown is taken.
    QWidget* page = m_pages->currentWidget();
    // Resizes only when the sizes differ, so the pie page is never resized here.
    if (page->size() != m_pie->size())
        page->resize(m_pie->size());
    return page->grab().toImage();
}

bool ChartStatisticsDialog::savePicture()
{
    const QImage picture = pagePicture();
    // The file name offered is the current title with .jpg; an empty result means the dialog was
    // cancelled and nothing is written.
    const QString chosen = ui::Dialogs::saveFile(this, u"保存图片"_s, u"图片文件|*.bmp;*.jpg;*.gif"_s, {}, m_title + u".jpg");
    if (chosen.isEmpty())
        return false;
    if (!writePicture(picture, picturePath(chosen))) {
        ui::Messages::failed(this, u"保存图片失败。"_s);
        return false;
    }
    return true;
}

void ChartStatisticsDialog::printPicture()
{
    const QImage picture = pagePicture();
    print::Sheet sheet;
    // When the template cannot be loaded an error is shown and no preview opens.
    if (!sheet.loadTemplate(kPrintTemplate, m_programDirectory)) {
        ui::Messages::error(this, u"载入图形统计打印模板失败。"_s, u"失败"_s);
        return;
    }
    // The picture goes into the template's cell at kPictureRow and kPictureColumn.
    sheet.setPicture(kPictureRow, kPictureColumn, picture);
    print::showPreview(sheet, this, windowTitle());
}

void ChartStatisticsDialog::changeTitle()
{
    // A cancelled input gives no value and the title stays; a new title lasts until the next
    // attribute is chosen.
    if (const std::optional<QString> title = ui::Dialogs::input(this, u"标题更改"_s, u"请输入新的标题"_s, u"图表统计"_s))
        setTitle(*title);
}

}  // namespace queries
