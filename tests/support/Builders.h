#pragma once

// Rows for a test's database, written through the program's session (data::mainDb()), so a test
// says what it needs and not how the tables spell it:
//
//     const QString code = u"01"_s;
//     DepartmentBuilder().add(code, u"办公室"_s).add(u"0101"_s, u"文书科"_s).insert();
//     const qint64 id = EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).department(code).status(u"在职"_s).insert();
//
// Only the columns given are written; the rest keep the table's defaults. A row the engine refuses,
// or a column 员工列表 does not have, fails the test.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace testsupport {

class EmployeeBuilder {
public:
    EmployeeBuilder& number(const QString& number) { return set(u"编号", number); }
    EmployeeBuilder& name(const QString& name) { return set(u"姓名", name); }
    EmployeeBuilder& status(const QString& status) { return set(u"状态", status); }
    EmployeeBuilder& shortCode(const QString& code) { return set(u"简码", code); }
    EmployeeBuilder& probation(bool onProbation) { return set(u"是否试用", onProbation); }
    // 部门编号 and 部门名称 of a department already in 部门.
    EmployeeBuilder& department(const QString& code);
    // 部门编号 and 部门名称 as given, whether or not 部门 has them.
    EmployeeBuilder& department(const QString& code, const QString& name);
    // Any column: text, a date text ("1980-03-15", also "2006-1-5"), a bool for yes/no, bytes for a
    // picture.
    EmployeeBuilder& set(QStringView column, const QVariant& value);

    // Inserts the row and returns its ID (0 when it failed).
    qint64 insert() const;

private:
    QList<std::pair<QString, QVariant>> m_values;
};

// Departments below the root, each under the department whose code is its own without the last two
// digits (a top-level code of two digits goes under the root). insert() appends them after the rows
// 部门 has, with 父索引 and 图片索引 as the department tree writes them, in the order added.
class DepartmentBuilder {
public:
    DepartmentBuilder& add(const QString& code, const QString& name);
    // A chain of `levels` departments: 01, 0101, 010101, … named 层1, 层2, …
    DepartmentBuilder& chain(int levels);
    // Returns the new rows' IDs in the order added.
    QList<qint64> insert() const;

private:
    QList<std::pair<QString, QString>> m_departments;
};

}  // namespace testsupport
