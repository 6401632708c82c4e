/*
 * Implements the fixture's helpers. Departments and employees go in through the test builders, and
 * the readers pull 部门, 程序日志 and 员工列表 through db(). expectConsistent compares the 部门 table with
 * every QTreeWidget passed to it. It reads rows() once, builds ID and code lookups, and uses them
 * for every tree check. An ASSERT that fails inside it returns only from expectConsistent, not
 * from the calling test, so a caller that goes on afterwards checks HasFailure() itself.
 */
#include "DepartmentFixture.h"

#include "Builders.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <sqlite3.h>

namespace orgtest {

void DepartmentFixture::addDepartment(const QString& code, const QString& name)
{
    testsupport::DepartmentBuilder().add(code, name).insert();
}

void DepartmentFixture::addChain(int levels)
{
    testsupport::DepartmentBuilder().chain(levels).insert();
}

void DepartmentFixture::addEmployee(const QString& number, const QString& code, const QString& departmentName,
                                    const QString& status)
{
    testsupport::EmployeeBuilder()
        .number(number)
        .name(u"员工" + number)
        .department(code, departmentName)
        .status(status)
        .insert();
}

QList<Row> DepartmentFixture::rows()
{
    QList<Row> result;
    // Fields are numbered from 1 in the order of this SELECT: ID, 编号, 名称, 父索引, 图片索引. ORDER BY ID
    // gives rows in insertion order, which is the order that 父索引 positions count in.
    data::RecordSet rs = db().query(QStringLiteral("SELECT ID,编号,名称,父索引,图片索引 FROM 部门 ORDER BY ID"));
    rs.first();
    while (!rs.atEnd()) {
        result << Row{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toInt(),
                      rs.field(5).toInt()};
        rs.next();
    }
    rs.close();
    return result;
}

QStringList DepartmentFixture::logContents()
{
    QStringList result;
    data::RecordSet rs = db().query(QStringLiteral("select 内容,操作员 from 程序日志 order by ID"));
    rs.first();
    while (!rs.atEnd()) {
        // Every log line must have been written by 管理员. A line by anyone else adds a failure but
        // is still returned.
        EXPECT_EQ(rs.field(2).toText(), u"管理员");
        result << rs.field(1).toText();
        rs.next();
    }
    rs.close();
    return result;
}

QString DepartmentFixture::departmentOfEmployee(const QString& number, QString* code)
{
    // The code is fetched only when the caller passes a pointer. Each field comes from its own
    // query on the employee number.
    if (code)
        *code = scalar(u"select 部门编号 from 员工列表 where 编号='" + number + u"'");
    return scalar(u"select 部门名称 from 员工列表 where 编号='" + number + u"'");
}

void DepartmentFixture::expectConsistent(const QList<QPair<QString, QString>>& expected,
                                         const QList<QTreeWidget*>& trees)
{
    const QList<Row> table = rows();
    QList<QPair<QString, QString>> actual;
    for (const Row& row : table)
        actual << qMakePair(row.code, row.name);
    // A mismatch in codes or names stops here, because the position checks below assume the table
    // matches `expected`.
    ASSERT_EQ(actual, expected);

    QHash<qint64, int> positionOfId;
    QHash<QString, int> positionOfCode;
    // IDs must strictly rise in table order. The two hashes map each ID and each code to its
    // position, and the parent and tree checks look them up there.
    for (int i = 0; i < table.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(table[i].id, table[i - 1].id);
        }
        positionOfId.insert(table[i].id, i);
        positionOfCode.insert(table[i].code, i);
    }
    for (int i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        // The parent code is empty for the root "0", "0" for a two-digit code, and otherwise the
        // code without its last two digits. For example, "010101" gives "0101".
        const QString parentCode = row.code == u"0" ? QString() : row.code.size() == 2 ? u"0"_qs : row.code.chopped(2);
        // An empty parent code (the root only) expects -1. A parent code that no row has gives -2.
        const qint64 parentIndex = parentCode.isEmpty() ? -1 : positionOfCode.value(parentCode, -2);
        EXPECT_EQ(row.parentIndex, parentIndex) << row.code.toStdString();
        EXPECT_LT(row.parentIndex, i) << "a parent comes before its children";
        // The icon index is half the code length, capped at 2. For example, "0" gives 0, "01"
        // gives 1, and both "0101" and "010101" give 2.
        EXPECT_EQ(row.iconIndex, std::min<qsizetype>(row.code.size() / 2, 2)) << row.code.toStdString();
    }

    for (QTreeWidget* tree : trees) {
        SCOPED_TRACE(tree->objectName().toStdString());
        int count = 0;
        // The iterator walks nested items too, so `count` covers the whole tree and must equal the
        // row count below, with no node extra or missing.
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++count) {
            const QTreeWidgetItem* item = *it;
            const std::optional<qint64> id = organization::departmentIdOf(item);
            ASSERT_TRUE(id.has_value()) << item->text(0).toStdString();
            // An ID that no row has means the tree still holds a node from before the table
            // changed.
            ASSERT_TRUE(positionOfId.contains(*id)) << "stale ID " << *id << " on " << item->text(0).toStdString();
            const Row& row = table[positionOfId.value(*id)];
            EXPECT_EQ(item->text(0), row.name);
            QString name;
            EXPECT_EQ(organization::readDepartmentOfItem(item, &name), row.code);
            EXPECT_EQ(name, row.name);
            // A nested node's parent must carry the ID of the row at this row's 父索引. A top-level
            // node must be the root row.
            if (item->parent()) {
                EXPECT_EQ(organization::departmentIdOf(item->parent()), table[row.parentIndex].id)
                    << row.code.toStdString();
            } else {
                EXPECT_EQ(row.parentIndex, -1) << row.code.toStdString();
            }
        }
        EXPECT_EQ(count, table.size());
    }
}

QTreeWidgetItem* DepartmentFixture::itemByText(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    // The check is non-fatal. With no match, QList::value(0) returns nullptr; with several
    // matches, it returns the first.
    return found.value(0);
}

}  // namespace orgtest
