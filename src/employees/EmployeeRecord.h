#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class MainDb;
}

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

// Which employee the editor reads: the one with an ID or a number, or the nearest one before or
// after an ID in ID order.
struct EmployeeKey {
    enum class Kind { Id, Number, Before, After };
    Kind kind = Kind::Id;
    qint64 id = 0;
    QString number;

    static EmployeeKey withId(qint64 id) { return {Kind::Id, id, {}}; }
    static EmployeeKey withNumber(const QString& number) { return {Kind::Number, 0, number}; }
    static EmployeeKey before(qint64 id) { return {Kind::Before, id, {}}; }
    static EmployeeKey after(qint64 id) { return {Kind::After, id, {}}; }
};

enum class ReadResult { Found, NotFound, Failed };
ReadResult readEmployee(const EmployeeKey& key, EmployeeRecord* record);

// Whether an employee (of any status) has this number, or this identity-card number.
bool numberTaken(const QString& number);
bool idCardTaken(const QString& idCard);

enum class AddResult { Added, EmployeeFailed, FixedSalaryFailed };
// Inserts the employee (status 在职, short code from the name) and his 固定工资 row in one
// transaction; on success sets record->id. A failure rolls both back. An addition is not logged.
AddResult addEmployee(EmployeeRecord* record);
// Gives every employee from this ID on his 固定工资 row, as a new employee gets it: the editor's
// one employee, an import's many. A step of the caller's transaction.
bool addFixedSalaryRows(data::MainDb& db, qint64 firstId);
// Writes every column of the row with this ID and logs "修改" + 编号 + "[" + 姓名 + "]的资料成功！"
// in one transaction. False, with nothing stored, when either failed or no row has that ID.
bool updateEmployee(const EmployeeRecord& record);

// The smallest and the largest employee ID; both 0 for an empty list.
struct IdRange {
    qint64 first = 0;
    qint64 last = 0;
};
IdRange employeeIdRange();

}  // namespace employees
