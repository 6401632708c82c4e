#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace employees {

// One employee row as the editor reads and writes it. Texts are kept as shown in the window:
// dates as date texts (empty for the empty date), the department as its code and name.
struct EmployeeRecord {
    qint64 id = 0;
    QString status;
    QHash<QString, QString> values;   // column → text, for every text and date column but 状态 and 简码
    bool probation = false;           // 是否试用
    QByteArray photo;

    QString value(const QString& column) const { return values.value(column); }
};

// The ten date columns, in the table's order.
const QStringList& editorDateColumns();

enum class ReadResult { Found, NotFound, Failed };
// The first employee row matching a where-clause that the caller built from numbers and quoted
// texts ("编号='E0001'", "ID>12 order by ID ASC").
ReadResult readEmployee(const QString& whereClause, EmployeeRecord* record);

enum class AddResult { Added, EmployeeFailed, FixedSalaryFailed };
// Inserts the employee (status 在职, short code from the name) and his 固定工资 row in one
// transaction; on success sets record->id. A failure rolls both back.
AddResult addEmployee(EmployeeRecord* record);
// Writes every column of the row with this ID in one statement. False when it failed or no row
// has that ID.
bool updateEmployee(const EmployeeRecord& record);

// Employees whose short code or name begins with `text`, as "编号>>姓名【部门名称】".
QStringList quickSearchItems(const QString& text);

// The smallest and the largest employee ID; both 0 for an empty list.
struct IdRange {
    qint64 first = 0;
    qint64 last = 0;
};
IdRange employeeIdRange();

// The fifteen custom items of the 自定义项 page, in order, and an employee's values of them.
struct CustomItem {
    QString name;
    int width = 0;
    bool used = false;
};
std::vector<CustomItem> customItems();
// Fifteen texts, empty when the employee has no custom values.
QStringList customValues(const QString& employeeNumber);

}  // namespace employees
