/*
 * A window that shows the 自定义字段 rows in a grid and stores a row as soon as one of its cells
 * changes. load reads the rows into m_fields and the grid, with row 0 holding the headings, so
 * grid row r is m_fields[r - 1]. cellEdited checks and saves the whole row and updates m_fields
 * only when the write succeeded. 应用 only calls the caller's callback and closes the window.
 */
#include "organization/CustomFieldsDialog.h"

#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace organization {

namespace {
// Grid column order: IdColumn is 0, and ColumnCount sizes the grid.
enum Column {
    IdColumn,
    HeadingColumn,
    WidthColumn,
    AlignmentColumn,
    ShownColumn,
    ExportedColumn,
    NameColumn,
    ColumnCount
};
}

CustomFieldsDialog::CustomFieldsDialog(std::function<void()> applyToList, QWidget* parent)
    : QDialog(parent), m_applyToList(std::move(applyToList))
{
    setObjectName(u"自定义字段"_s);
    setWindowTitle(u"自定义字段"_s);
    resize(489, 411);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_自定义字段"_s);
    m_grid->setRowSelection(false);
    QPushButton* apply = ui::makeButton(this, u"应用(&Y)"_s, u"应用按钮"_s);
    QPushButton* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(ui::buttonRow({apply, exit}));

    connect(apply, &QPushButton::clicked, this, &CustomFieldsDialog::apply);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &ui::Grid::cellChanged, this, &CustomFieldsDialog::cellEdited);
    load();
}

void CustomFieldsDialog::load()
{
    // An unreadable table leaves an empty list and a grid with only the heading row.
    m_fields = readCustomFields().value_or(QList<CustomField>{});
    ui::Grid& g = *m_grid;
    g.beginUpdate();
    g.setColumnCount(ColumnCount);
    g.setRowCount(1 + int(m_fields.size()));
    g.setColumnType(WidthColumn, ui::Grid::CellType::Number, 0);
    g.setColumnType(AlignmentColumn, ui::Grid::CellType::DropDown);
    g.setDropDownItems(AlignmentColumn, alignmentTexts());
    g.setColumnType(ShownColumn, ui::Grid::CellType::CheckBox);
    g.setColumnType(ExportedColumn, ui::Grid::CellType::CheckBox);
    for (int i = 0; i < m_fields.size(); ++i) {
        const CustomField& f = m_fields[i];
        const int row = i + 1;
        g.setText(row, IdColumn, QString::number(f.id));
        g.setText(row, HeadingColumn, f.heading);
        g.setText(row, WidthColumn, QString::number(f.width));
        g.setText(row, AlignmentColumn, alignmentText(f.alignment));
        g.setChecked(row, ShownColumn, f.shown);
        g.setChecked(row, ExportedColumn, f.exported);
        g.setText(row, NameColumn, f.fieldName);
    }
    g.endUpdate();
    // The field name is the row's own and stays out of sight.
    ui::setupGridHeader(g,
                        {u"编号"_s, u"显示名称"_s, u"列宽"_s, u"对齐方式"_s, u"是否显示"_s, u"是否导出"_s, u"字段名"_s},
                        {80, 80, 80, 80, 80, 80, 0});
    // Opens the heading through 是否导出 columns for editing on rows 1..n; with no rows the range
    // would be empty, so the call is skipped.
    if (!m_fields.isEmpty())
        g.setRangeReadOnly(1, HeadingColumn, int(m_fields.size()), ExportedColumn, false);
}

void CustomFieldsDialog::cellEdited(int row, int column)
{
    // Row 0 is the heading row, and ID and 字段名 are never written here.
    if (row < 1 || row > m_fields.size() || column == IdColumn || column == NameColumn)
        return;
    const CustomField& stored = m_fields[row - 1];
    // Every edit rereads and saves the whole row. Example: typing abc as the width over a stored
    // 80 shows the hint and puts 80 back.
    const auto width = parseWholeNumber(m_grid->text(row, WidthColumn), 0, kMaxColumnWidth);
    if (!width) {
        ui::Messages::hint(this, u"列宽必须是0到"_s + QString::number(kMaxColumnWidth) + u"之间的整数。"_s);
        m_grid->setText(row, WidthColumn, QString::number(stored.width));
        return;
    }
    CustomField field = stored;
    field.heading = m_grid->text(row, HeadingColumn);
    field.width = *width;
    field.alignment = alignmentOfText(m_grid->text(row, AlignmentColumn));
    field.shown = m_grid->isChecked(row, ShownColumn);
    field.exported = m_grid->isChecked(row, ExportedColumn);
    // A failed write leaves the row as typed, so that it can be tried again.
    if (!saveCustomField(field)) {
        ui::Messages::failed(this, u"更新自定义字段失败。"_s);
        return;
    }
    // Updated only after a successful write, so m_fields keeps the last stored values that an
    // invalid width falls back to.
    m_fields[row - 1] = field;
}

void CustomFieldsDialog::apply()
{
    // The callback may be empty. The edits are already stored, so closing with accept writes
    // nothing further.
    if (m_applyToList)
        m_applyToList();
    accept();
}

}  // namespace organization
