#include "organization/Departments.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace organization {
namespace {

// After a failed commit the engine may have ended the transaction itself.
void rollBack(data::MainDb& db)
{
    if (db.inTransaction())
        db.rollback();
}

const QString kInsertDepartment = u"INSERT INTO 部门(编号,名称,父索引,图片索引) VALUES(?,?,?,?)"_s;

// 编号 of the last child (highest ID) of the node at position parentIndex; empty when none.
QString lastChildCode(int parentIndex)
{
    data::RecordSet rs =
        data::mainDb().query(u"SELECT 编号 FROM 部门 WHERE 父索引=" + QString::number(parentIndex) + u" ORDER BY ID");
    rs.first();
    QString code;
    if (!rs.atEnd() && rs.last())
        code = rs.field(1).toText();
    rs.close();
    return code;
}

void reloadAll(QTreeWidget* tree, const QList<QTreeWidget*>& others)
{
    loadDepartmentTree(tree);
    for (QTreeWidget* other : others)
        if (other)
            loadDepartmentTree(other);
}

}  // namespace

std::optional<qint64> departmentIdOf(const QTreeWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    const QVariant value = item->data(0, kDepartmentIdRole);
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

void setDepartmentId(QTreeWidgetItem* item, qint64 id)
{
    item->setData(0, kDepartmentIdRole, QVariant::fromValue<qlonglong>(id));
}

QIcon departmentIcon(int iconIndex)
{
    // Made once: a style icon is decoded from its image files each time it is asked for. Never
    // destroyed, as the application's style may be gone by the time statics are.
    static const QIcon* const icons = new QIcon[3]{QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                                                   QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QApplication::style()->standardIcon(QStyle::SP_FileIcon)};
    return icons[std::clamp(iconIndex, 0, 2)];
}

int iconIndexOfCode(const QString& code)
{
    return std::min<int>(int(code.size() / 2), 2);
}

QTreeWidgetItem* makeDepartmentItem(const QString& name, int iconIndex, qint64 id)
{
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setIcon(0, departmentIcon(iconIndex));
    item->setData(0, kDepartmentIconRole, iconIndex);
    setDepartmentId(item, id);
    return item;
}

void loadDepartmentTree(QTreeWidget* tree)
{
    if (!tree)
        return;
    tree->clear();
    QList<QTreeWidgetItem*> byIndex;
    data::RecordSet rs = data::mainDb().query(QStringLiteral("SELECT 名称,父索引,图片索引,ID FROM 部门 ORDER BY ID"));
    rs.first();
    while (!rs.atEnd()) {
        QTreeWidgetItem* item = makeDepartmentItem(rs.field(1).toText(), int(rs.field(3).toInt()), rs.field(4).toInt());
        const qint64 parentIndex = rs.field(2).toInt();
        // A position that names no earlier row cannot be a parent; such a row is shown at the top.
        if (parentIndex >= 0 && parentIndex < byIndex.size()) {
            QTreeWidgetItem* parent = byIndex[parentIndex];
            parent->addChild(item);
            parent->setExpanded(true);
        } else {
            tree->addTopLevelItem(item);
        }
        byIndex << item;
        rs.next();
    }
    rs.close();
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
}

QTreeWidgetItem* selectedDepartmentItem(const QTreeWidget* tree)
{
    if (!tree)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString readDepartmentOfItem(const QTreeWidgetItem* item, QString* name)
{
    if (name)
        name->clear();
    const std::optional<qint64> id = departmentIdOf(item);
    if (!id)
        return {};
    data::RecordSet rs = data::mainDb().query(u"SELECT 编号,名称 FROM 部门 WHERE ID=" + QString::number(*id));
    rs.first();
    const QString code = rs.field(1).toText();
    if (name)
        *name = rs.field(2).toText();
    rs.close();
    return code;
}

QString readDepartmentOfNode(const QTreeWidget* tree, QString* name)
{
    return readDepartmentOfItem(selectedDepartmentItem(tree), name);
}

void fillDepartmentCombo(QComboBox* combo)
{
    combo->clear();
    data::RecordSet rs = data::mainDb().query(QStringLiteral("select 编号,名称 from 部门 where 编号<>'0' order by 编号"));
    rs.first();
    while (!rs.atEnd()) {
        combo->addItem(rs.field(1).toText() + u">>" + rs.field(2).toText());
        rs.next();
    }
    rs.close();
}

QList<QTreeWidgetItem*> departmentItemsInIndexOrder(const QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    if (!tree)
        return items;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (departmentIdOf(*it))
            items << *it;
    // Rows are added in ID order and a rewrite keeps that order, so ID order is index order.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return *departmentIdOf(a) < *departmentIdOf(b);
    });
    return items;
}

int departmentIndexOf(const QTreeWidgetItem* item)
{
    const std::optional<qint64> id = departmentIdOf(item);
    if (!id || !item->treeWidget())
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(item->treeWidget()); *it; ++it) {
        const std::optional<qint64> other = departmentIdOf(*it);
        if (other && *other < *id)
            ++index;
    }
    return index;
}

QTreeWidgetItem* findDepartmentItem(const QTreeWidget* tree, qint64 id)
{
    if (!tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (departmentIdOf(*it) == id)
            return *it;
    return nullptr;
}

QString nextTwoDigits(const QString& code)
{
    const int next = code.right(2).toInt() + 1;
    return QString(u'0' + QString::number(next)).right(2);
}

QString nextSiblingCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = selectedDepartmentItem(tree);
    return item ? nextSiblingCodeOf(item, readDepartmentOfItem(item)) : QString();
}

QString nextChildCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = selectedDepartmentItem(tree);
    return item ? nextChildCodeOf(item, readDepartmentOfItem(item)) : QString();
}

QString nextSiblingCodeOf(const QTreeWidgetItem* item, const QString& code)
{
    if (!item->parent())
        return QStringLiteral("0");
    const QString last = lastChildCode(departmentIndexOf(item->parent()));
    // The node itself is one of its parent's children, so `last` is empty only when the table
    // has lost the row; its own code is the best guess then.
    return code.chopped(2) + nextTwoDigits(last.isEmpty() ? code : last);
}

QString nextChildCodeOf(const QTreeWidgetItem* item, const QString& code)
{
    const QString last = lastChildCode(departmentIndexOf(item));
    const QString digits = last.isEmpty() ? QStringLiteral("01") : nextTwoDigits(last);
    return code == u"0" ? digits : code + digits;
}

bool codeHasNoRoom(const QString& code)
{
    return code.size() >= 2 && code.endsWith(u"00");
}

QString departmentCondition(const QString& code, const QString& column)
{
    if (code.isEmpty() || code == kRootDepartmentCode)
        return {};
    return column + u" like " + data::sqlQuote(code + u'%');
}

bool addDepartment(const NewDepartment& department, qint64* newId)
{
    if (!data::mainDb().execute(kInsertDepartment, QVariantList{department.code, department.name,
                                                                department.parentIndex,
                                                                iconIndexOfCode(department.code)}))
        return false;
    if (newId)
        *newId = data::lastInsertId();
    return true;
}

DepartmentResult renameDepartment(const DepartmentRename& rename)
{
    data::MainDb& db = data::mainDb();
    if (!db.beginTransaction())
        return DepartmentResult::DepartmentFailed;
    if (!db.execute(u"UPDATE 部门 SET 名称=? WHERE ID=?"_s, QVariantList{rename.newName, rename.id})) {
        rollBack(db);
        return DepartmentResult::DepartmentFailed;
    }
    if (!db.execute(u"update 员工列表 set 部门名称=? where 部门编号=?"_s, QVariantList{rename.newName, rename.code})
        || !db.commit()) {
        rollBack(db);
        return DepartmentResult::EmployeesFailed;
    }
    return DepartmentResult::Done;
}

bool moveDepartmentEmployees(const DepartmentMerge& merge)
{
    const QString source = departmentCondition(merge.sourceCode, u"部门编号"_s);
    if (source.isEmpty())
        return false;
    return data::mainDb().execute(u"update 员工列表 set 部门编号=?,部门名称=? where " + source,
                                  QVariantList{merge.targetCode, merge.targetName});
}

DepartmentRewrite rewriteDepartments(const QList<DepartmentPlace>& places)
{
    DepartmentRewrite result;
    auto failRow = [&result](int row) {
        result.step = DepartmentRewrite::Step::RowFailed;
        result.failedRow = row;
        result.newIds.clear();
        return result;
    };
    data::MainDb& db = data::mainDb();
    if (!db.beginTransaction())
        return failRow(0);
    // Read inside the transaction, so that the copies are of the rows that are removed.
    QHash<qint64, QPair<QString, QString>> rows;
    data::RecordSet rs = db.query(u"SELECT ID,编号,名称 FROM 部门"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        rows.insert(rs.field(1).toInt(), {rs.field(2).toText(), rs.field(3).toText()});
    rs.close();

    for (int n = 0; n < places.size(); ++n) {
        const auto row = rows.constFind(places[n].id);
        const bool copied = row != rows.constEnd()
            && db.execute(kInsertDepartment, QVariantList{row->first, row->second, places[n].parentIndex,
                                                          iconIndexOfCode(row->first)});
        if (!copied) {
            rollBack(db);
            return failRow(n);
        }
        result.newIds << data::lastInsertId();
    }
    // The new rows have the highest IDs; everything below the first of them is old.
    const bool removed = result.newIds.isEmpty()
        || db.execute(u"delete from 部门 where ID<?"_s, QVariant(result.newIds.first()));
    if (!removed || !db.commit()) {
        rollBack(db);
        result.step = DepartmentRewrite::Step::OldRowsFailed;
        result.newIds.clear();
        return result;
    }
    return result;
}

bool rewriteDepartmentTable(QTreeWidget* tree, const QList<QTreeWidget*>& others, QWidget* messageParent)
{
    const QList<QTreeWidgetItem*> items = departmentItemsInIndexOrder(tree);
    if (items.isEmpty()) {
        // Nothing to write from: the table is left alone and the trees show it again.
        reloadAll(tree, others);
        return false;
    }
    QHash<const QTreeWidgetItem*, int> position;
    QList<DepartmentPlace> places;
    for (int n = 0; n < items.size(); ++n) {
        QTreeWidgetItem* item = items[n];
        position.insert(item, n);
        places << DepartmentPlace{*departmentIdOf(item), item->parent() ? position.value(item->parent(), -1) : -1};
    }

    const DepartmentRewrite written = rewriteDepartments(places);
    if (written.step != DepartmentRewrite::Step::Done) {
        if (written.step == DepartmentRewrite::Step::RowFailed)
            ui::Messages::failed(messageParent, u"更新第" + QString::number(written.failedRow + 1) + u"个部门时失败。");
        else
            ui::Messages::failed(messageParent, u"部门删除失败。"_s);
        reloadAll(tree, others);
        return false;
    }

    // The same department's nodes in the other trees follow, matched by the ID they carry now.
    QHash<qint64, QList<QTreeWidgetItem*>> mirrors;
    for (QTreeWidget* other : others)
        for (QTreeWidgetItem* item : departmentItemsInIndexOrder(other))
            mirrors[*departmentIdOf(item)] << item;
    for (int n = 0; n < items.size(); ++n) {
        for (QTreeWidgetItem* mirror : mirrors.value(places[n].id))
            setDepartmentId(mirror, written.newIds[n]);
        setDepartmentId(items[n], written.newIds[n]);
    }
    return true;
}

}  // namespace organization
