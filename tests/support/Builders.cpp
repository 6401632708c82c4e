/*
 * Writes test rows into 员工列表 and 部门 through data::mainDb(). EmployeeBuilder gathers column and
 * value pairs, checking each column with data::employeeColumn(), and insert() turns them into one
 * parameterised insert. DepartmentBuilder places each new department under its parent by the
 * parent's position among the codes in ID order. Problems are non-fatal test failures, so a test
 * carries on with what was written.
 */
#include "Builders.h"

#include "data/DataHelpers.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

// One query's first field, or an empty optional when it gave no row.
std::optional<QString> firstField(const QString& sql)
{
    // Field 1 is read after first(). A failed query, or one without rows, leaves the result empty,
    // and the record set is closed either way.
    data::RecordSet rs = data::mainDb().query(sql);
    EXPECT_TRUE(rs.isValid()) << sql.toStdString() << "\n  " << data::mainDb().lastError().toStdString();
    rs.first();
    std::optional<QString> value;
    if (rs.isValid() && !rs.atEnd())
        value = rs.field(1).toText();
    rs.close();
    return value;
}

}  // namespace

// ---- EmployeeBuilder

EmployeeBuilder& EmployeeBuilder::department(const QString& code)
{
    const std::optional<QString> name =
        firstField(u"select 名称 from 部门 where 编号=" + data::sqlQuote(code));
    // A missing department fails the test but still sets 部门编号, with an empty 部门名称.
    if (!name)
        ADD_FAILURE() << "no department " << code.toStdString();
    return department(code, name.value_or(QString()));
}

EmployeeBuilder& EmployeeBuilder::department(const QString& code, const QString& name)
{
    set(u"部门编号", code);
    return set(u"部门名称", name);
}

EmployeeBuilder& EmployeeBuilder::set(QStringView column, const QVariant& value)
{
    if (!data::employeeColumn(column)) {
        ADD_FAILURE() << "员工列表 has no column " << column.toString().toStdString();
        return *this;
    }
    // Setting a column twice keeps one pair at its first position with the later value: name("a")
    // then name("b") writes only "b".
    for (auto& [name, stored] : m_values) {
        if (name == column) {
            stored = value;
            return *this;
        }
    }
    m_values.append({column.toString(), value});
    return *this;
}

qint64 EmployeeBuilder::insert() const
{
    QStringList columns;
    QVariantList values;
    for (const auto& [column, value] : m_values) {
        columns << column;
        values << value;
    }
    data::MainDb& db = data::mainDb();
    // Two columns give "insert into 员工列表(编号,姓名) values(?,?)". With none, 状态 is written as null, so
    // every other column keeps its default.
    const QString sql = columns.isEmpty()
        ? u"insert into 员工列表(状态) values(null)"_s
        : u"insert into 员工列表(" + columns.join(u',') + u") values(" + QStringList(columns.size(), u"?"_s).join(u',')
            + u')';
    if (!db.execute(sql, values)) {
        ADD_FAILURE() << sql.toStdString() << "\n  " << db.lastError().toStdString();
        return 0;
    }
    return data::lastInsertId();
}

// ---- DepartmentBuilder

DepartmentBuilder& DepartmentBuilder::add(const QString& code, const QString& name)
{
    m_departments.append({code, name});
    return *this;
}

// Each level appends "01" to the code, so chain(3) adds 01, 0101 and 010101. Zero or fewer levels
// add nothing.
DepartmentBuilder& DepartmentBuilder::chain(int levels)
{
    QString code;
    for (int level = 1; level <= levels; ++level) {
        code += u"01";
        add(code, u"层" + QString::number(level));
    }
    return *this;
}

QList<qint64> DepartmentBuilder::insert() const
{
    // A parent's 父索引 names its position in the tree as built in ID order.
    QStringList codes;
    data::RecordSet rs = data::mainDb().query(u"select 编号 from 部门 order by ID"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        codes << rs.field(1).toText();
    rs.close();

    QList<qint64> ids;
    data::MainDb& db = data::mainDb();
    for (const auto& [code, name] : m_departments) {
        // The parent code drops the last two characters, and a two-character code goes under "0",
        // so 部门 must already hold a row coded "0". For example, 0101 looks up 01.
        const QString parent = code.size() <= 2 ? u"0"_s : code.chopped(2);
        const qsizetype parentIndex = codes.indexOf(parent);
        if (parentIndex < 0) {
            ADD_FAILURE() << "no parent for department " << code.toStdString();
            return ids;
        }
        const int icon = code.size() <= 2 ? 1 : 2;
        if (!db.execute(u"insert into 部门(编号,名称,父索引,图片索引) values(?,?,?,?)"_s,
                        QVariantList{code, name, qint64(parentIndex), icon})) {
            ADD_FAILURE() << "department " << code.toStdString() << ": " << db.lastError().toStdString();
            return ids;
        }
        ids << data::lastInsertId();
        // Recording the new code lets a later entry find it as its parent, so parents must be
        // added before their children.
        codes << code;
    }
    return ids;
}

}  // namespace testsupport
