/*
 * Reads and saves the salary base data: the items of 工资基础资料, the slot amounts of 固定工资 and 工资模板,
 * and the formulas of 项目计算. An ItemsEdit holds the items in slot order. Its moves exchange two
 * neighbouring items' contents and record the slot pair. saveItems then writes the items and, pair
 * by pair, exchanges those two slots' columns in the three salary tables and their names in every
 * formula. Each save runs in one transaction and logs an action step before committing.
 */
#include "payroll/SalaryBase.h"

#include "data/DataHelpers.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "organization/Departments.h"
#include "platform/jet/JetParser.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

// The slot column names for slots 1 to kSlotCount in slot order, each with the prefix.
// readFixedSalaries and readTemplates find their amount fields by this order.
QString slotList(const QString& prefix = {})
{
    QStringList names;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        names << prefix + slotName(slot);
    return names.join(u',');
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}



}  // namespace

QStringList itemCategories()
{
    return {QStringView(kFixedCategory).toString(), QStringView(kTemplateCategory).toString(), QStringView(kFreeEntryCategory).toString(),
            QStringView(kCalculatedCategory).toString()};
}

QList<SalaryItem> readItems()
{
    QList<SalaryItem> items;
    data::RecordSet rs = data::mainDb().query(u"select ID,名称,类别,是否使用,是否打印 from 工资基础资料 order by ID"_s);
    for (; !rs.atEnd(); rs.next())
        items.append({int(rs.field(1).toInt()), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toBool(),
                      rs.field(5).toBool()});
    return items;
}

// The in-use items must stay an unbroken run on each side of kLastEarningSlot. Turning on an item
// whose predecessor is off, or turning off one whose successor is on, is undone in items itself
// and reported as UseOrder. The row after kLastEarningSlot may start a run, and kLastEarningSlot
// may end one. Index 0 is never checked.
ItemProblem checkItemChange(QList<SalaryItem>& items, int index)
{
    if (index <= 0 || index >= items.size())
        return ItemProblem::None;
    SalaryItem& item = items[index];
    const int row = index + 1;
    if (item.inUse && !items[index - 1].inUse && row != kLastEarningSlot + 1) {
        item.inUse = false;
        return ItemProblem::UseOrder;
    }
    if (!item.inUse && index + 1 < items.size() && items[index + 1].inUse && row != kLastEarningSlot) {
        item.inUse = true;
        return ItemProblem::UseOrder;
    }
    if (item.category.isEmpty())
        return ItemProblem::EmptyCategory;
    if (!itemCategories().contains(item.category))
        return ItemProblem::UnknownCategory;
    return ItemProblem::None;
}

// An in-use item moves up only into an in-use predecessor. It never crosses the boundary after
// kLastEarningSlot and never moves into or out of kTextSlot.
bool canMoveUp(const QList<SalaryItem>& items, int index)
{
    if (index <= 0 || index >= items.size() || !items[index].inUse)
        return false;
    const int row = index + 1;
    return row != kLastEarningSlot + 1 && row != kTextSlot && row != kTextSlot + 1 && items[index - 1].inUse;
}

bool canMoveDown(const QList<SalaryItem>& items, int index)
{
    if (index < 0 || index + 1 >= items.size() || !items[index].inUse)
        return false;
    const int row = index + 1;
    return row != kLastEarningSlot && row != kTextSlot && row != kTextSlot - 1 && items[index + 1].inUse;
}

bool ItemsEdit::moveUp(int index)
{
    return canMoveUp(m_items, index) && swap(index, index - 1);
}

bool ItemsEdit::moveDown(int index)
{
    return canMoveDown(m_items, index) && swap(index, index + 1);
}

// Every field except slot is exchanged, so each slot keeps its row ID while the content moves. The
// recorded pair lets saveItems move the stored amounts and formula references with it.
bool ItemsEdit::swap(int index, int other)
{
    SalaryItem& a = m_items[index];
    SalaryItem& b = m_items[other];
    std::swap(a.name, b.name);
    std::swap(a.category, b.category);
    std::swap(a.inUse, b.inUse);
    std::swap(a.printed, b.printed);
    m_swaps.append({a.slot, b.slot});
    return true;
}

// Exchanges two slot names word by word: with 1 and 2, a01+a02 becomes a02+a01. Each whole
// identifier is looked up with slotNumber, and quoted texts are copied untouched. An unclosed
// quote copies the rest of the text.
QString swapSlotNames(const QString& text, int first, int second)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // A quoted text, its doubled quotes included, is copied as it stands.
            qsizetype end = i + 1;
            while (end < text.size()) {
                if (text[end] == c) {
                    if (end + 1 < text.size() && text[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            out += text.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (isIdentifierChar(c)) {
            qsizetype end = i;
            while (end < text.size() && isIdentifierChar(text[end]))
                ++end;
            const QString word = text.mid(i, end - i);
            const int slot = slotNumber(word);
            out += slot == first ? slotName(second) : slot == second ? slotName(first) : word;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

bool saveItems(const ItemsEdit& edit)
{
    data::MainDb& db = data::mainDb();
    data::Transaction transaction;
    if (!transaction.isOpen())
        return false;
    // Rows are matched by slot, which moves never change, so each slot's row takes the item now
    // shown at it.
    for (const SalaryItem& item : edit.items()) {
        const QString sql = u"update 工资基础资料 set 名称=?,类别=?,是否使用="_s + data::sqlBool(item.inUse)
                            + u",是否打印="_s + data::sqlBool(item.printed) + u" where ID=?"_s;
        if (!db.execute(sql, QVariantList{item.name, item.category, item.slot}))
            return false;
    }
    // Pairs are applied in the order recorded, so chained moves compose. Moving slot 3's item up
    // twice records (3,2) and then (2,1), which carries its amounts to slot 1.
    for (const auto& [first, second] : edit.swaps()) {
        const QString a = slotName(first);
        const QString b = slotName(second);
        for (const char16_t* table : {u"固定工资", u"工资模板", u"员工工资"}) {
            // One statement exchanges both columns because each right side reads the row's values
            // from before the update. Every row is changed, including all months of 员工工资.
            const QString sql = u"update "_s + QStringView(table).toString() + u" set "_s + a + u'=' + b + u',' + b + u'=' + a;
            if (!db.execute(sql))
                return false;
        }
        QList<QPair<qint64, FormulaRow>> formulas;
        data::RecordSet rs = db.query(u"select ID,字段名,表达式 from 项目计算"_s);
        if (!rs.isValid())
            return false;
        for (; !rs.atEnd(); rs.next())
            formulas.append({rs.field(1).toInt(), {rs.field(2).toText(), rs.field(3).toText()}});
        // The formulas are read in full and the set is closed before 项目计算 is written.
        rs.close();
        for (const auto& [id, row] : formulas) {
            if (!db.execute(u"update 项目计算 set 字段名=?,表达式=? where ID=?"_s,
                            QVariantList{swapSlotNames(row.field, first, second),
                                         swapSlotNames(row.expression, first, second), id}))
                return false;
        }
    }
    return data::logActionStep(u"更新工资基础资料成功！"_s) && transaction.commit();
}

// Fields 2 to 11 are the ten employee columns, kept in fixed, and slot s is field 11 + s. An empty
// departmentCondition leaves the list unfiltered.
QList<SalaryRow> readFixedSalaries(const QString& departmentCode)
{
    QString sql = u"select g.ID,  y.编号, y.姓名, y.性别, y.部门名称, y.职务, y.职称, y.身份证, y.银行帐号, 员工类别, "
                  "y.工资类别,"_s
                  + slotList() + u" from 员工列表 y,固定工资 g where y.编号=g.员工编号 and "_s
                  + data::activeEmployeeCondition(u"y"_s);
    const QString department = organization::departmentCondition(departmentCode, u"y.部门编号"_s);
    if (!department.isEmpty())
        sql += u" and "_s + department;
    QList<SalaryRow> rows;
    data::RecordSet rs = data::mainDb().query(sql);
    for (; !rs.atEnd(); rs.next()) {
        SalaryRow row;
        row.id = rs.field(1).toInt();
        for (int i = 2; i <= 11; ++i)
            row.fixed << rs.field(i).toText();
        for (int slot = 1; slot <= kSlotCount; ++slot)
            row.amounts << rs.field(11 + slot).toText();
        rows.append(row);
    }
    return rows;
}

QList<SalaryRow> readTemplates()
{
    QList<SalaryRow> rows;
    data::RecordSet rs = data::mainDb().query(u"select ID,名称,"_s + slotList() + u" from 工资模板"_s);
    for (; !rs.atEnd(); rs.next()) {
        SalaryRow row;
        row.id = rs.field(1).toInt();
        row.fixed << rs.field(2).toText();
        for (int slot = 1; slot <= kSlotCount; ++slot)
            row.amounts << rs.field(2 + slot).toText();
        rows.append(row);
    }
    return rows;
}

// The text slot is stored as typed, and every other slot must pass parseAmount. The first cell
// that does not parse, or whose update fails, is returned with its ID and slot, and nothing is
// committed. A failure to open or commit returns ID and slot 0.
AmountSave saveAmounts(AmountTable table, const AmountEdits& edits)
{
    const QString name = table == AmountTable::FixedSalary ? u"固定工资"_s : u"工资模板"_s;
    data::MainDb& db = data::mainDb();
    // Cells in a steady order, so the one that fails is the same one each time.
    QList<QPair<qint64, int>> cells = edits.keys();
    std::sort(cells.begin(), cells.end());
    data::Transaction transaction;
    if (!transaction.isOpen())
        return {false, 0, 0};
    for (const auto& cell : cells) {
        const auto& [id, slot] = cell;
        const QString& text = edits.value(cell);
        QVariant value;
        if (slot == kTextSlot) {
            value = text;
        } else {
            const std::optional<double> amount = data::parseAmount(text);
            if (!amount)
                return {false, id, slot};
            value = *amount;
        }
        if (!db.execute(u"update "_s + name + u" set "_s + slotName(slot) + u"=? where ID=?"_s, QVariantList{value, id}))
            return {false, id, slot};
    }
    const QString logEntry = table == AmountTable::FixedSalary ? u"更新工资固定项目成功！"_s : u"更新工资模板项目成功！"_s;
    if (!data::logActionStep(logEntry) || !transaction.commit())
        return {false, 0, 0};
    return {};
}

QList<FormulaRow> readFormulas()
{
    QList<FormulaRow> rows;
    data::RecordSet rs = data::mainDb().query(u"select 字段名,表达式 from 项目计算 order by 序号"_s);
    for (; !rs.atEnd(); rs.next())
        rows.append({rs.field(1).toText(), rs.field(2).toText()});
    return rows;
}

// Each row is 名称, 字段名, 类别, with the second and third fields taken in the reverse of the select's
// order. A last row names 实发工资 both ways, in the calculated category.
QList<QStringList> formulaReferences()
{
    QList<QStringList> rows;
    data::RecordSet rs =
        data::mainDb().query(u"select 名称,类别,字段名 from 工资基础资料 where 是否使用=true order by ID"_s);
    for (; !rs.atEnd(); rs.next())
        rows.append({rs.field(1).toText(), rs.field(3).toText(), rs.field(2).toText()});
    rows.append({QStringView(kNetPayField).toString(), QStringView(kNetPayField).toString(), QStringView(kCalculatedCategory).toString()});
    return rows;
}

// checkFormulas, including its trial run on the newest month, runs before this transaction starts.
// The table is then replaced whole: row i gets 序号 (i+1)*100, giving 100, 200, 300, the order the
// calculation reads them in. Only the field is trimmed.
FormulaSave saveFormulas(const QList<FormulaRow>& rows)
{
    if (const FormulaCheck check = checkFormulas(rows); !check.ok())
        return {FormulaSave::Step::BadRow, check.failedRow, check};
    data::MainDb& db = data::mainDb();
    data::Transaction transaction;
    if (!transaction.isOpen() || !db.execute(u"delete from 项目计算"_s))
        return {FormulaSave::Step::ClearFailed, -1};
    for (int i = 0; i < rows.size(); ++i) {
        if (!db.execute(u"insert into 项目计算(序号,字段名,表达式) values(?,?,?)"_s,
                        QVariantList{(i + 1) * 100, rows[i].field.trimmed(), rows[i].expression}))
            return {FormulaSave::Step::InsertFailed, i};
    }
    if (!data::logActionStep(u"更新工资项目自定义计算成功！"_s) || !transaction.commit())
        return {FormulaSave::Step::InsertFailed, -1};
    return {};
}

}  // namespace payroll
