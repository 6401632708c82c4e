/*
 * Builds and serves the employee list grid. setUpListColumns writes the heading row from the
 * stored column settings, and loadList installs a ListRows source that holds every ID of the
 * result. The grid then asks that source for the text of the rows it shows, and a heading click
 * re-queries the IDs in the new order. rowOfEmployee uses the same source to find an ID, or scans
 * column 0 when the grid has another source. detailText lays one row's fields out with fitToBytes.
 */
#include "employees/EmployeeList.h"

#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"
#include "ui/Grid.h"
#include "ui/GridRowSource.h"

#include <algorithm>
#include <memory>

namespace employees {

using namespace Qt::StringLiterals;

namespace {

// Column 0 holds the ID, so a field's column is its index plus one; a field not in the list gives
// -1 + 1 = 0.
int columnOf(const QString& field)
{
    return int(listFieldNames().indexOf(field)) + 1;
}

// The list's rows for the grid, by ID: the IDs of the whole result are read at once, the fields of
// a run of rows when the grid shows them.
class ListRows : public ui::GridRowSource {
public:
    ListRows(const EmployeeSelection& selection, std::vector<qint64> ids)
        : m_selection(selection), m_ids(std::move(ids))
    {
    }

    int rowCount() const override { return int(m_ids.size()); }

    // Returns count rows of columns texts each, row after row. Rows past the end, and IDs that
    // readListRows did not return, stay empty. Example: first 10, count 5, 12 IDs gives last 12,
    // so only IDs 10 and 11 are read and the last three rows stay blank.
    std::vector<QString> rows(int first, int count, int columns) override
    {
        std::vector<QString> texts(size_t(std::max(count, 0)) * size_t(columns));
        const int last = std::min(first + count, rowCount());
        if (first >= last)
            return texts;
        const QHash<qint64, QStringList> read =
            readListRows(std::span<const qint64>(m_ids.data() + first, size_t(last - first)));
        // A list by certificate shows an employee once per certificate, without the school's fields.
        const int fields = std::min(columns - 1, m_selection.certificateKind.isEmpty()
                                                     ? int(listFieldNames().size())
                                                     : kCertificateListFields);
        for (int row = first; row < last; ++row) {
            const qint64 id = m_ids[size_t(row)];
            const auto found = read.constFind(id);
            if (found == read.constEnd())
                continue;
            QString* out = &texts[size_t(row - first) * size_t(columns)];
            out[0] = QString::number(id);
            for (int f = 0; f < fields; ++f)
                out[f + 1] = found.value()[f];
        }
        return texts;
    }

    // Only the ID is dropped; an out-of-range row is ignored.
    void removeRow(int row) override
    {
        if (row >= 0 && row < rowCount())
            m_ids.erase(m_ids.begin() + row);
    }

    // Works on a copy, so an unknown column or a failed setSort or readListIds leaves the order
    // and IDs as they were.
    bool sort(int column, bool ascending) override
    {
        const QString field = listField(column);
        if (field.isEmpty())
            return false;
        EmployeeSelection sorted = m_selection;
        if (!sorted.setSort({{field, ascending}}))
            return false;
        auto ids = readListIds(sorted);
        if (!ids)
            return false;
        m_selection = sorted;
        m_ids = std::move(*ids);
        return true;
    }

    // Index within the source's IDs, not a grid row; -1 when absent.
    int rowOf(qint64 id) const
    {
        const auto found = std::find(m_ids.begin(), m_ids.end(), id);
        return found == m_ids.end() ? -1 : int(found - m_ids.begin());
    }

private:
    EmployeeSelection m_selection;
    std::vector<qint64> m_ids;
};

}  // namespace

// Row 0 is the heading row, so the grid needs at least one row. The ID column gets width 0, which
// hides it.
void setUpListColumns(ui::Grid& grid)
{
    const QList<ListColumnSetting> settings = readListColumnSettings();
    grid.beginUpdate();
    grid.setColumnCount(kListColumns);
    if (grid.rowCount() < 1)
        grid.setRowCount(1);
    grid.setText(0, 0, u"ID"_s);
    grid.setColumnWidth(0, 0);
    for (int column = 1; column <= settings.size(); ++column) {
        const ListColumnSetting& setting = settings[column - 1];
        grid.setText(0, column, setting.heading);
        grid.setColumnWidth(column, setting.width);
        grid.setColumnAlignment(column, setting.alignment);
    }
    grid.endUpdate();
}

int loadList(ui::Grid& grid, const EmployeeSelection& selection)
{
    // A failed read leaves the grid with an empty list rather than the previous one.
    auto ids = readListIds(selection);
    auto rows = std::make_shared<ListRows>(selection, ids ? std::move(*ids) : std::vector<qint64>());
    const int count = rows->rowCount();
    grid.beginUpdate();
    grid.setRowSource(std::move(rows));
    grid.setAllReadOnly(true);
    grid.endUpdate();
    // The current cell moves to the first data row only when there is one.
    if (count > 0)
        grid.setCurrentCell(1, 1);
    return count;
}

int rowOfEmployee(const ui::Grid& grid, qint64 id)
{
    if (const auto* rows = dynamic_cast<const ListRows*>(grid.rowSource())) {
        const int row = rows->rowOf(id);
        // Adds the fixed rows to turn the source index into a grid row.
        return row < 0 ? -1 : grid.fixedRows() + row;
    }
    const QString text = QString::number(id);
    // Fallback for grids filled another way: matches the ID text in column 0.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (grid.text(row, 0) == text)
            return row;
    return -1;
}

int listColumn(const QString& field)
{
    return columnOf(field);
}

QString listField(int column)
{
    if (column == 0)
        return u"ID"_s;
    return column > 0 && column <= listFieldNames().size() ? listFieldNames()[column - 1] : QString();
}

// Counts a character below 0x80 as one byte and any other as two, then pads to the width. Example:
// "张三ab" at 5 bytes keeps "张三a" (2+2+1) and adds no blank. "ab" at 5 gives "ab" plus three blanks.
// A two-byte character that would overrun is dropped, and a blank fills its place.
QString fitToBytes(const QString& text, int bytes)
{
    QString out;
    int used = 0;
    for (QChar c : text) {
        const int width = c.unicode() < 0x80 ? 1 : 2;
        if (used + width > bytes)
            break;
        out += c;
        used += width;
    }
    out += QString(bytes - used, u' ');
    return out;
}

QString detailText(const ui::Grid& grid, int row)
{
    // Rows outside 1 to rowCount - 1 give empty values, so row < 1 shows only the labels.
    auto value = [&](const QString& field) {
        return row >= 1 && row < grid.rowCount() ? grid.text(row, columnOf(field)) : QString();
    };
    struct Item {
        const char16_t* label;
        const char16_t* field;
    };
    // Five lines of five items; the null field marks the probation item, which is built from three
    // fields.
    const Item lines[5][5] = {
        {{u"【编    号】", u"编号"}, {u"【姓    名】", u"姓名"}, {u"【性    别】", u"性别"}, {u"【婚    姻】", u"婚姻"},
         {u"【部    门】", u"部门名称"}},
        {{u"【民    族】", u"民族"}, {u"【政治面貌】", u"政治面貌"}, {u"【学    历】", u"学历"}, {u"【出生日期】", u"出生年月"},
         {u"【身份证号】", u"身份证"}},
        {{u"【职工类型】", u"员工类别"}, {u"【工作时间】", u"参加工作时间"}, {u"【入职时间】", u"入本单位时间"},
         {u"【执业资格】", u"执业资格"}, {u"【职    称】", u"职称"}},
        {{u"【职    务】", u"职务"}, {u"【合同类型】", u"合同类别"}, {u"【合同起始】", u"合同起始日"}, {u"【合同终止】", u"合同终止日"},
         {u"【试 用 期】", nullptr}},
        {{u"【单位类别】", u"单位类别"}, {u"【岗位情况】", u"岗位情况"}, {u"【任教学科】", u"任教学科"}, {u"【年    级】", u"年级"},
         {u"【学    段】", u"学段"}},
    };
    QString text;
    for (const auto& line : lines) {
        QString joined;
        for (const Item& item : line) {
            const QString label = QString::fromUtf16(item.label);
            if (item.field) {
                joined += fitToBytes(label + value(QString::fromUtf16(item.field)), 30);
            } else {
                // Shown as start-end only when 是否试用 is 是, and given 40 bytes instead of 30.
                const QString probation = value(u"是否试用"_qs) == u"是"
                    ? value(u"试用起始日"_qs) + u'-' + value(u"试用终止日"_qs)
                    : QString();
                joined += fitToBytes(label + probation, 40);
            }
        }
        text += u'\n' + joined + u'\n';
    }
    return text;
}

}  // namespace employees
