/*
 * Shows and saves the pay sheet print settings. The constructor reads the stored settings once and
 * fills four text boxes, two drop-downs and a checkable list of the optional columns from them.
 * chooseFont turns the "family,size" text into a starting font for the font dialog and writes the
 * choice back in the same form. confirm gathers every box and hands them to parsePaySheetSettings;
 * only a full parse reaches writePaySheetSettings, and only a successful write closes the window.
 * Any refusal leaves the window open with the reason shown.
 */
#include "payroll/PaySheetSettingsDialog.h"

#include "payroll/PaySheet.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

// The edit is created with `parent` as its Qt parent, so it is deleted with the dialog.
QLineEdit* box(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

// If a stored index is outside `entries`, setCurrentIndex leaves no entry selected, and
// currentIndex() then hands -1 to the parse step.
QComboBox* dropDown(QWidget* parent, const QString& name, const QStringList& entries, int current)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    combo->setCurrentIndex(current);
    return combo;
}

// Keeps the array's order, so a combo index is the same index into paperEntries() or
// orientationEntries() that the settings store.
template <size_t N>
QStringList list(const std::array<QString, N>& entries)
{
    return QStringList(entries.begin(), entries.end());
}

}  // namespace

PaySheetSettingsDialog::PaySheetSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"工资单打印设置"_s);
    setWindowTitle(u"工资单打印设置"_s);
    // Read once: the boxes show either the stored values or the defaults that readPaySheetSettings
    // puts in for missing or invalid keys.
    const PaySheetSettings settings = readPaySheetSettings();

    m_titleFont = box(this, u"标题字体"_s, settings.titleFontText());
    auto* fontButton = ui::makeButton(this, u">>"_s, u"字体按钮"_s);
    fontButton->setFixedWidth(36);
    m_contentSize = box(this, u"字体大小"_s, QString::number(settings.contentFontSize));
    m_rowHeight = box(this, u"行高"_s, QString::number(settings.rowHeight));
    m_columnWidth = box(this, u"列宽"_s, QString::number(settings.columnWidth));
    m_paper = dropDown(this, u"纸型"_s, list(paperEntries()), settings.paper);
    m_orientation = dropDown(this, u"方向"_s, list(orientationEntries()), settings.orientation);

    m_columns = new QListWidget(this);
    m_columns->setObjectName(u"显示列"_s);
    // Item i stands for optional column i; confirm reads the items back by the same index into
    // shownColumns.
    for (int i = 0; i < kOptionalColumns; ++i) {
        auto* item = new QListWidgetItem(optionalColumnNames()[size_t(i)], m_columns);
        // Leaving out ItemIsSelectable means a click only toggles the check state.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(settings.shownColumns[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }

    auto* form = new QGridLayout;
    int row = 0;
    form->addWidget(new QLabel(u"标题字体"_s, this), row, 0);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_titleFont);
    fontRow->addWidget(fontButton);
    form->addLayout(fontRow, row++, 1);
    form->addWidget(new QLabel(u"字体大小:"_s, this), row, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_contentSize);
    sizeRow->addWidget(new QLabel(u"(可为空)"_s, this));
    form->addLayout(sizeRow, row++, 1);
    form->addWidget(new QLabel(u"行    高"_s, this), row, 0);
    form->addWidget(m_rowHeight, row++, 1);
    form->addWidget(new QLabel(u"列    宽"_s, this), row, 0);
    form->addWidget(m_columnWidth, row++, 1);
    form->addWidget(new QLabel(u"纸    型"_s, this), row, 0);
    form->addWidget(m_paper, row++, 1);
    form->addWidget(new QLabel(u"方    向"_s, this), row, 0);
    form->addWidget(m_orientation, row++, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(m_columns);
    m_columns->setFixedWidth(120);

    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    connect(fontButton, &QPushButton::clicked, this, &PaySheetSettingsDialog::chooseFont);
    connect(ok, &QPushButton::clicked, this, &PaySheetSettingsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PaySheetSettingsDialog::chooseFont()
{
    // The last comma splits the text, so "黑体,22" gives family 黑体 and size 22. With no comma, or a
    // comma in first place, the default family is used.
    const qsizetype comma = m_titleFont->text().lastIndexOf(u',');
    QFont initial(comma > 0 ? m_titleFont->text().left(comma).trimmed() : PaySheetSettings{}.titleFontFamily);
    // A size that is not a number gives 0, which the next line replaces with the default. For
    // example, "楷体,abc" opens at 楷体, 22 points.
    const int size = comma > 0 ? m_titleFont->text().mid(comma + 1).trimmed().toInt() : 0;
    initial.setPointSize(size > 0 ? size : PaySheetSettings{}.titleFontSize);
    const std::optional<QFont> font = ui::Dialogs::font(this, initial);
    if (!font)
        return;
    // pointSizeF() is negative for a font sized in pixels, so the starting size is kept in that
    // case. lround turns 10.5 into 11, and the floor of 1 keeps the stored size positive.
    const int points = std::max(1, int(std::lround(font->pointSizeF() > 0 ? font->pointSizeF() : initial.pointSizeF())));
    m_titleFont->setText(font->family() + u',' + QString::number(points));
}

void PaySheetSettingsDialog::confirm()
{
    std::array<bool, kOptionalColumns> shown{};
    for (int i = 0; i < kOptionalColumns; ++i)
        shown[size_t(i)] = m_columns->item(i)->checkState() == Qt::Checked;
    // The parse runs before anything is written, so a refused value leaves the file untouched.
    const SettingsParse parsed =
        parsePaySheetSettings(m_titleFont->text(), m_contentSize->text(), m_rowHeight->text(), m_columnWidth->text(),
                              m_paper->currentIndex(), m_orientation->currentIndex(), shown);
    if (!parsed.ok) {
        ui::Messages::hint(this, parsed.problem);
        return;
    }
    const SettingsWrite written = writePaySheetSettings(parsed.settings);
    if (!written.ok) {
        ui::Messages::failed(this, u"工资单打印设置保存失败。"_s + written.problem);
        return;
    }
    ui::Messages::succeeded(this, u"工资单打印设置保存成功。"_s);
    // accept() only after the write succeeded; a failed write keeps the typed values in the
    // window.
    accept();
}

}  // namespace payroll
