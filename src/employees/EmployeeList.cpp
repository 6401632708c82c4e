#include "employees/EmployeeList.h"

#include "data/AppSession.h"
#include "data/ChineseOrder.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "ui/Grid.h"
#include "ui/GridRowSource.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace employees {

using namespace Qt::StringLiterals;

namespace {

// The list's fields after ID, in query order; grid column n holds field n. The list shows the
// first 49 rows of 自定义字段; the fiftieth names an export column only.
constexpr int kColumns = 50;

const QList<const data::EmployeeColumn*>& listedColumns()
{
    static const QList<const data::EmployeeColumn*> columns = data::employeeListColumns().mid(0, kColumns - 1);
    return columns;
}

const QStringList& fieldNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const data::EmployeeColumn* column : listedColumns())
            all << column->nameText();
        return all;
    }();
    return names;
}

int columnOf(const QString& field)
{
    return int(fieldNames().indexOf(field)) + 1;
}

// The certificate join leaves out the school's fields (单位类别 onwards).
constexpr int kCertificateFields = 45;

// What each grid column holds, for the texts the list shows: column 0 is the ID.
const QList<data::ColumnKind>& columnKinds()
{
    static const QList<data::ColumnKind> kinds = [] {
        QList<data::ColumnKind> all{data::ColumnKind::Number};
        for (const data::EmployeeColumn* column : listedColumns())
            all << column->kind;
        return all;
    }();
    return kinds;
}

QString selectList(const QString& idField, bool withSchoolFields)
{
    QStringList fields{idField};
    for (int i = 0; i < fieldNames().size(); ++i) {
        const QString& name = fieldNames()[i];
        if (!withSchoolFields && i + 1 >= kCertificateFields)
            break;
        if (name == u"试用起始日" || name == u"试用终止日")
            fields << u"switch(是否试用=true, " + name + u",是否试用=false,null)";
        else
            fields << name;
    }
    return u"select " + fields.join(u',');
}

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 2:
        return Qt::AlignCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The text a list cell shows for a field of the query.
QString cellText(data::ColumnKind kind, const data::Field& value)
{
    switch (kind) {
    case data::ColumnKind::YesNo:
        return value.toBool() ? u"是"_s : u"否"_s;
    case data::ColumnKind::Date:
        return data::displayDate(value);
    default:
        return value.toText();
    }
}

// The where part of a where-and-order text: all before its own "order by" (one inside brackets
// belongs to a sub-query, one inside quotes to a text).
QString wherePart(const QString& whereAndOrder)
{
    qsizetype at = whereAndOrder.size();
    while ((at = whereAndOrder.lastIndexOf(u"order by", at - 1, Qt::CaseInsensitive)) >= 0) {
        const QStringView after = QStringView(whereAndOrder).mid(at);
        if (after.count(u'(') == after.count(u')') && after.count(u'\'') % 2 == 0 && after.count(u'"') % 2 == 0)
            return whereAndOrder.left(at).trimmed();
        if (at == 0)
            break;
    }
    return whereAndOrder.trimmed();
}

// The standard list's rows for the grid, by ID: the IDs of the whole result are read at once, the
// fields of a run of rows when the grid shows them.
class ListRows : public ui::GridRowSource {
public:
    explicit ListRows(const QString& whereAndOrder) : m_where(wherePart(whereAndOrder)) { readIds(whereAndOrder); }

    int rowCount() const override { return int(m_ids.size()); }

    std::vector<QString> rows(int first, int count, int columns) override
    {
        std::vector<QString> texts(size_t(std::max(count, 0)) * size_t(columns));
        const QList<data::ColumnKind>& kinds = columnKinds();
        const int fields = std::min(columns, kColumns);
        for (int from = first; from < first + count && from < rowCount(); from += kIdsPerRead) {
            // One statement text for every read, so that it is translated once.
            QHash<qint64, int> wanted;
            QVariantMap values;
            for (int i = 0; i < kIdsPerRead && from + i < first + count && from + i < rowCount(); ++i) {
                const qint64 id = m_ids[size_t(from + i)];
                wanted.insert(id, from + i - first);
                values.insert(u"k"_s + QString::number(i), id);
            }
            data::RecordSet rs = data::mainDb().query(rowsSelect(), values);
            for (rs.first(); !rs.atEnd(); rs.next()) {
                const auto row = wanted.constFind(rs.field(1).toInt());
                if (row == wanted.constEnd())
                    continue;
                for (int f = 1; f <= fields; ++f)
                    texts[size_t(row.value()) * size_t(columns) + size_t(f - 1)] = cellText(kinds[f - 1], rs.field(f));
            }
            rs.close();
        }
        return texts;
    }

    void removeRow(int row) override
    {
        if (row >= 0 && row < rowCount())
            m_ids.erase(m_ids.begin() + row);
    }

    bool sort(int column, bool ascending) override
    {
        if (column < 0 || column >= kColumns)
            return false;
        QString key = u"ID"_s;
        if (column > 0) {
            const QString& field = fieldNames()[column - 1];
            if (field == u"试用起始日" || field == u"试用终止日")
                key = u"iif(是否试用=true, " + field + u", null)";   // the dates the list shows
            else if (columnKinds()[column] == data::ColumnKind::Text)
                key = data::chineseOrder(field);
            else
                key = field;
        }
        const QString direction = ascending ? QString() : u" desc"_s;
        // Equal keys keep the order of the IDs, in the same direction.
        const QString whereAndOrder = (m_where.isEmpty() ? QString() : m_where + u' ') + u"order by " + key
            + direction + (column > 0 ? u", ID" + direction : QString());
        if (!readIds(whereAndOrder))
            return false;
        data::appSession().listWhere = whereAndOrder;
        return true;
    }

    int rowOf(qint64 id) const
    {
        const auto found = std::find(m_ids.begin(), m_ids.end(), id);
        return found == m_ids.end() ? -1 : int(found - m_ids.begin());
    }

private:
    static constexpr int kIdsPerRead = 64;

    // The list's fields of up to kIdsPerRead employees, by ID (:k0, :k1, …; an unbound one is Null).
    static const QString& rowsSelect()
    {
        static const QString text = []() -> QString {
            QStringList keys;
            for (int i = 0; i < kIdsPerRead; ++i)
                keys << u":k"_s + QString::number(i);
            return listSelect() + u"where ID in (" + keys.join(u',') + u')';
        }();
        return text;
    }

    bool readIds(const QString& whereAndOrder)
    {
        data::RecordSet rs = data::mainDb().query(u"select ID from 员工列表 " + whereAndOrder);
        if (!rs.isValid())
            return false;
        std::vector<qint64> ids;
        for (rs.first(); !rs.atEnd(); rs.next())
            ids.push_back(rs.field(1).toInt());
        rs.close();
        m_ids = std::move(ids);
        return true;
    }

    QString m_where;
    std::vector<qint64> m_ids;
};

int fill(ui::Grid& grid, data::RecordSet& rs, int fields)
{
    const QList<data::ColumnKind>& kinds = columnKinds();
    grid.beginUpdate();
    grid.clearRows();
    int count = 0;
    if (rs.isValid()) {
        for (rs.first(); !rs.atEnd(); rs.next()) {
            const int row = grid.addRow();
            for (int f = 1; f <= fields; ++f) {
                const int column = f - 1;
                grid.setText(row, column, cellText(kinds[column], rs.field(f)));
            }
            ++count;
        }
    }
    rs.close();
    grid.setAllReadOnly(true);
    grid.endUpdate();
    if (count > 0)
        grid.setCurrentCell(1, 1);
    return count;
}

}  // namespace

const QString& listSelect()
{
    static const QString text = selectList(u"ID"_qs, true) + u" from 员工列表 "_qs;
    return text;
}

const QString& certificateSelect()
{
    static const QString text = selectList(u"y.ID"_qs, false) + u" from 员工列表 y,证件资料 z where y.编号=z.员工编号 and "_qs;
    return text;
}

void setUpListColumns(ui::Grid& grid)
{
    grid.beginUpdate();
    grid.setColumnCount(kColumns);
    if (grid.rowCount() < 1)
        grid.setRowCount(1);
    grid.setText(0, 0, u"ID"_qs);
    grid.setColumnWidth(0, 0);
    QStringList exported;
    data::RecordSet rs = data::mainDb().query(u"select ID,显示名称,列宽,对齐方式,是否显示,是否导出,字段名 from 自定义字段 order by ID"_qs);
    int column = 1;
    for (rs.first(); !rs.atEnd(); rs.next(), ++column) {
        if (rs.field(6).toBool())
            exported << rs.field(7).toText();
        if (column >= kColumns)
            continue;  // the fiftieth row only names an export column
        grid.setText(0, column, rs.field(2).toText());
        grid.setColumnWidth(column, rs.field(5).toBool() ? int(rs.field(3).toInt()) : 0);
        grid.setColumnAlignment(column, alignmentOf(int(rs.field(4).toInt())));
    }
    rs.close();
    grid.endUpdate();
    data::appSession().exportColumns = exported.join(u',');
}

int loadList(ui::Grid& grid, const QString& whereAndOrder, bool filtered)
{
    data::AppSession& session = data::appSession();
    session.listWhere = filtered ? whereAndOrder : QString();
    session.listByCertificate = false;
    auto rows = std::make_shared<ListRows>(filtered ? whereAndOrder : u"order by ID"_s);
    const int count = rows->rowCount();
    grid.beginUpdate();
    grid.setRowSource(std::move(rows));
    grid.setAllReadOnly(true);
    grid.endUpdate();
    if (count > 0)
        grid.setCurrentCell(1, 1);
    return count;
}

int loadListByCertificate(ui::Grid& grid, const QString& condition)
{
    data::AppSession& session = data::appSession();
    session.listWhere = condition;
    session.listByCertificate = true;
    data::RecordSet rs = data::mainDb().query(certificateSelect() + condition);
    return fill(grid, rs, kCertificateFields);
}

int rowOfEmployee(const ui::Grid& grid, qint64 id)
{
    if (const auto* rows = dynamic_cast<const ListRows*>(grid.rowSource())) {
        const int row = rows->rowOf(id);
        return row < 0 ? -1 : grid.fixedRows() + row;
    }
    const QString text = QString::number(id);
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (grid.text(row, 0) == text)
            return row;
    return -1;
}

QString currentListCondition()
{
    // The last load's own text: some loads (试用期职工, 本月加入职工) keep no filter of their own.
    const data::AppSession& session = data::appSession();
    if (!session.listByCertificate)
        return session.listWhere;
    QString filter = session.listWhere;
    const qsizetype order = filter.lastIndexOf(u" order by ", -1, Qt::CaseInsensitive);
    if (order >= 0)
        filter.truncate(order);
    filter = filter.trimmed();
    if (filter.startsWith(u"where ", Qt::CaseInsensitive))
        filter = filter.mid(6);
    return u"where ID in (select y.ID from 员工列表 y,证件资料 z where y.编号=z.员工编号 and " + filter
        + u") order by ID";
}

int listColumn(const QString& field)
{
    return columnOf(field);
}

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
    auto value = [&](const QString& field) {
        return row >= 1 && row < grid.rowCount() ? grid.text(row, columnOf(field)) : QString();
    };
    struct Item {
        const char16_t* label;
        const char16_t* field;
    };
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
