#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace employees {

// The contract and probation data of the employed staff, as the contract list shows and changes
// them. Only employees whose 状态 is 在职 are listed. Values enter the statements only through
// the quoting helpers or as bound values.

// An employee's row of the list. An empty date (stored as 1900-01-01, or none) is an invalid QDate.
struct ContractRow {
    qint64 id = 0;
    QString number;       // 编号
    QString name;         // 姓名
    QString department;   // 部门名称
    QString type;         // 合同类别
    QDate start;          // 合同起始日
    QDate end;            // 合同终止日
    bool probation = false;
    QDate probationStart;
    QDate probationEnd;
};

// Every employed employee, by department code and ID.
QList<ContractRow> listContracts();
// The employed staff of the department with this code and of every department below it; the root
// lists everybody.
QList<ContractRow> listDepartmentContracts(const QString& departmentCode);

// The one-field query of the list.
enum class ContractField { Name, ShortCode, Department, Type, Start, End, Probation };
struct ContractQuery {
    ContractField field = ContractField::Name;
    QString comparison;   // a comparison word: 等于, 不等于, 近似于, and for the dates 小于 … 大于或等于
    // The value as typed, blanks at both ends ignored: a text (近似于 matches its beginning), a
    // department as "code>>name" or a bare code, or for 是否试用 "true" or "false".
    QString value;
    QDate date;           // the two date fields compare with this
};
// The employed staff the query selects. A query that cannot select anybody lists nobody: a
// comparison that is no comparison word, 近似于 or no date for a date field, a flag that is
// neither true nor false. 近似于 on 是否试用 means 等于.
QList<ContractRow> queryContracts(const ContractQuery& query);

// The values the list lets the user change.
struct ContractChange {
    qint64 id = 0;
    QString type;
    QDate start;          // invalid: the empty date
    QDate end;
    bool probation = false;
    QDate probationStart;
    QDate probationEnd;
};
// Writes them into the employee's row; false when the update failed or found no row.
bool saveContract(const ContractChange& change);

}  // namespace employees
