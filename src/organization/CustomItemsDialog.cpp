/*
 * Edits one employee's fifteen custom values on one tab and the item definitions on the other,
 * saving as it goes. loadSettings fills the grid, and applySettings shapes each label and value
 * box to its definition, so the input page must be built first. A cell edit saves one definition
 * and reshapes the boxes. Value boxes report focus loss through eventFilter, which tidies and
 * stores all values, and done stores once more before closing; m_storing keeps these stores from
 * nesting.
 */
#include "organization/CustomItemsDialog.h"

#include "data/SqlText.h"
#include "organization/CustomFields.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/WindowFrame.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace organization {

namespace {

// This is the order of the grid's columns; grid row 0 is the header and the definitions start at
// row 1.
enum Column { IdColumn, UseColumn, NameColumn, TypeColumn, WidthColumn, DecimalsColumn, ColumnCount };

// What a column of 自定义数据 holds.
constexpr int kValueLength = 225;

// A box made for one definition still fits another when the type is the same and, for numbers,
// both have decimals or both have none, since only that choice changes the validator. Going from 2
// to 3 places keeps the box; going from 0 to 2 replaces it.
bool sameKind(const CustomItem& a, const CustomItem& b)
{
    return a.type == b.type && (a.type != CustomItemType::Number || (a.decimals == 0) == (b.decimals == 0));
}

}  // namespace

CustomItemsDialog::CustomItemsDialog(const QString& employeeNumber, QWidget* parent)
    : QDialog(parent), m_number(employeeNumber)
{
    setObjectName(u"自定义项编辑"_s);
    setWindowTitle(u"自定义项编辑"_s);
    resize(687, 512);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"选项卡"_s);
    m_tabs->addTab(buildInputPage(), u"自定义项输入"_s);
    m_tabs->addTab(buildSettingsPage(), u"自定义项设置"_s);
    // Narrow margins, so that the definitions' six columns fit the window's width.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tabs);

    // This needs the boxes from buildInputPage, because applySettings shapes them; the stored
    // values are put into the boxes afterwards.
    loadSettings();
    m_stored = readCustomValues(m_number);
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i]->setText(m_stored.value(i));
}

QWidget* CustomItemsDialog::buildInputPage()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(u"自定义项输入页"_s);
    m_inputLayout = new QGridLayout(page);
    for (int i = 0; i < kCustomItemCount; ++i) {
        auto* label = new QLabel(page);
        label->setObjectName(u"自定义标签" + QString::number(i + 1));
        label->hide();
        m_inputLayout->addWidget(label, i, 0);
        m_labels << label;
        // No box exists yet and the kind is a default text type, so fitValueBox adds a plain line
        // edit; applySettings later replaces it for a date or number item.
        m_values << nullptr;
        m_boxKinds << CustomItem{};
        fitValueBox(i);
    }
    // The empty row after the fifteenth takes the spare height, which keeps the items at the top.
    m_inputLayout->setRowStretch(kCustomItemCount, 1);
    m_inputLayout->setColumnStretch(1, 1);
    return page;
}

QWidget* CustomItemsDialog::buildSettingsPage()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(u"自定义项设置页"_s);
    m_grid = new ui::Grid(page);
    m_grid->setObjectName(u"高级表格_自定义项目"_s);
    m_grid->setRowSelection(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    connect(m_grid, &ui::Grid::cellChanged, this, &CustomItemsDialog::cellEdited);
    return page;
}

void CustomItemsDialog::loadSettings()
{
    m_items = readCustomItems();
    ui::Grid& g = *m_grid;
    g.beginUpdate();
    g.setColumnCount(ColumnCount);
    g.setRowCount(1 + int(m_items.size()));
    g.setColumnType(UseColumn, ui::Grid::CellType::CheckBox);
    g.setColumnType(TypeColumn, ui::Grid::CellType::DropDown);
    g.setDropDownItems(TypeColumn, customItemTypeTexts());
    g.setColumnType(WidthColumn, ui::Grid::CellType::Number, 0);
    g.setColumnType(DecimalsColumn, ui::Grid::CellType::Number, 0);
    g.endUpdate();
    ui::setupGridHeader(g, {u"ID"_s, u"是否使用"_s, u"项目名称"_s, u"数据类型"_s, u"项目宽度"_s, u"小数位数"_s},
                        {64, 120, 120, 120, 120, 120});
    for (int row = 1; row <= int(m_items.size()); ++row)
        showSettingsRow(row);
    applySettings();
}

void CustomItemsDialog::showSettingsRow(int row)
{
    const CustomItem& item = m_items[size_t(row - 1)];
    const bool number = item.type == CustomItemType::Number;
    ui::Grid& g = *m_grid;
    g.setText(row, IdColumn, QString::number(item.id));
    g.setChecked(row, UseColumn, item.used);
    g.setText(row, NameColumn, item.name);
    g.setText(row, TypeColumn, customItemTypeText(item.type));
    g.setText(row, WidthColumn, QString::number(item.width));
    // A non-number item shows an empty decimals cell that cannot be edited.
    g.setText(row, DecimalsColumn, number ? QString::number(item.decimals) : QString());
    // Opens the use, name, type and width cells for editing; the ID cell is not touched.
    g.setRangeReadOnly(row, UseColumn, row, WidthColumn, false);
    g.setReadOnly(row, DecimalsColumn, !number);
}

void CustomItemsDialog::applySettings()
{
    for (int i = 0; i < kCustomItemCount; ++i) {
        // Items beyond the stored definitions count as unused, so their label and box stay hidden.
        const CustomItem item = i < int(m_items.size()) ? m_items[size_t(i)] : CustomItem{};
        const bool refit = !sameKind(item, m_boxKinds[i]);
        // The kind is updated even when no refit is needed, so tidyValue rounds to the new
        // decimals; it is also set before fitValueBox, which reads it.
        m_boxKinds[i] = item;
        if (refit)
            fitValueBox(i);
        ui::showLabelledBox(*m_labels[i], *m_values[i], item.name, item.width, item.used);
    }
}

void CustomItemsDialog::fitValueBox(int index)
{
    const CustomItem& item = m_boxKinds[index];
    // A date item gets a ui::DateField; any other type gets a plain line edit.
    QLineEdit* box = item.type == CustomItemType::Date ? new ui::DateField(m_labels[index]->parentWidget())
                                                       : new QLineEdit(m_labels[index]->parentWidget());
    box->setObjectName(u"自定义值" + QString::number(index + 1));
    box->setMaxLength(kValueLength);
    if (item.type == CustomItemType::Number) {
        // Whole numbers only for an item without decimals; more places than the item keeps may be
        // typed and are rounded when the box is left.
        const QRegularExpression pattern(item.decimals == 0 ? u"[-+]?[0-9]*"_s : u"[-+]?[0-9]*\\.?[0-9]*"_s);
        // The validator matches the pattern against the whole text, so "12.3" is refused while the
        // item has no decimals.
        box->setValidator(new QRegularExpressionValidator(pattern, box));
    }
    box->installEventFilter(this);
    // A replacement box takes over the old box's text, visibility and grid cell. The old box stops
    // feeding eventFilter and is deleted later by the event loop, not at once.
    if (QLineEdit* old = m_values[index]) {
        box->setText(old->text());
        box->setVisible(!old->isHidden());
        m_inputLayout->replaceWidget(old, box);
        old->removeEventFilter(this);
        old->deleteLater();
    } else {
        box->hide();
        m_inputLayout->addWidget(box, index, 1, Qt::AlignLeft);
    }
    m_values[index] = box;
}

void CustomItemsDialog::cellEdited(int row, int column)
{
    // The header row and the ID column are never stored.
    if (row < 1 || row > int(m_items.size()) || column == IdColumn)
        return;
    // When ui::checkUseOrder refuses the use column, nothing is stored for this edit.
    if (column == UseColumn && !ui::checkUseOrder(*m_grid, kCustomItemCount))
        return;
    const CustomItem& stored = m_items[size_t(row - 1)];
    const auto width = parseWholeNumber(m_grid->text(row, WidthColumn), 0, kMaxItemWidth);
    // A width such as 2500 shows a hint and restores the row from m_items.
    if (!width) {
        ui::Messages::hint(this, u"项目宽度必须是0到"_s + QString::number(kMaxItemWidth) + u"之间的整数。"_s);
        showSettingsRow(row);
        return;
    }
    CustomItem item = stored;
    item.used = m_grid->isChecked(row, UseColumn);
    item.name = m_grid->text(row, NameColumn);
    item.type = customItemTypeOf(m_grid->text(row, TypeColumn));
    item.width = *width;
    // The decimals cell is open only while the item is a number; otherwise the stored decimals stay.
    if (stored.type == CustomItemType::Number) {
        // This branch follows the stored type, so a row switched to number in this edit keeps its
        // stored decimals until its decimals cell opens.
        const auto decimals = parseWholeNumber(m_grid->text(row, DecimalsColumn), 0, kMaxItemDecimals);
        if (!decimals) {
            ui::Messages::hint(this, u"小数位数必须是0到"_s + QString::number(kMaxItemDecimals) + u"之间的整数。"_s);
            showSettingsRow(row);
            return;
        }
        item.decimals = *decimals;
    }
    // A failed write leaves the row as typed, so that it can be tried again.
    if (!saveCustomItem(item)) {
        ui::Messages::failed(this, u"更新自定义项目失败。"_s);
        return;
    }
    // m_items changes only after a successful write, so it matches what was written.
    m_items[size_t(row - 1)] = item;
    showSettingsRow(row);
    applySettings();
}

void CustomItemsDialog::tidyValue(int index)
{
    QLineEdit* box = m_values[index];
    const CustomItem& kind = m_boxKinds[index];
    if (kind.type == CustomItemType::Number) {
        // Text that is not a plain number is left as typed; the box is set only when rounding
        // changes its text.
        if (const auto rounded = roundDecimalText(box->text(), kind.decimals); rounded && *rounded != box->text())
            box->setText(*rounded);
    } else if (kind.type == CustomItemType::Date && !box->text().trimmed().isEmpty()) {
        // An empty or unreadable date stays as typed.
        if (const QDateTime date = data::parseDateText(box->text()); date.isValid())
            box->setText(data::standardDateText(date.date()));
    }
}

bool CustomItemsDialog::leaveValueBox(int item)
{
    // An item number outside 1 to 15 does nothing and reports success.
    if (item < 1 || item > m_values.size())
        return true;
    tidyValue(item - 1);
    return storeValues();
}

bool CustomItemsDialog::storeValues()
{
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_values))
        values << box->text();
    // Skips the write when nothing changed or no employee number was given, and reports success in
    // both cases.
    if (values == m_stored || m_number.isEmpty())
        return true;
    if (!saveCustomValues(m_number, values)) {
        ui::Messages::failed(this, u"保存自定义项数据失败。"_s);
        return false;
    }
    // m_stored stays unchanged on failure, so the next leaving of a box or closing of the window
    // tries again.
    m_stored = values;
    return true;
}

bool CustomItemsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // m_storing stops a focus loss that happens while storing from starting a second store.
    if (event->type() == QEvent::FocusOut && !m_storing) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming forward (a message, the calendar) is no leaving of the box.
        const int index = int(m_values.indexOf(qobject_cast<QLineEdit*>(watched)));
        if (index >= 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_storing = true;
            leaveValueBox(index + 1);
            m_storing = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CustomItemsDialog::done(int result)
{
    // What was typed last is stored even when the window is closed from its box.
    if (!m_storing) {
        m_storing = true;
        // Every box is tidied, not only the focused one; the result of storeValues does not hold
        // the window open.
        for (int i = 0; i < m_values.size(); ++i)
            tidyValue(i);
        storeValues();
        m_storing = false;
    }
    QDialog::done(result);
}

}  // namespace organization
