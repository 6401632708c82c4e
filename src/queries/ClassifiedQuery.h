#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace queries {

// The classified query lists one kind of an employee's records across all employees, each row led
// by the employee's 状态, 编号, 姓名 and 部门名称. It only reads.

// A column a kind lists after the employee's four: the column of the kind's table, its heading
// and its width.
struct ClassifiedColumn {
    QString column;
    QString heading;
    int width = 100;
};

struct ClassifiedKind {
    // Where the columns after the employee's come from: the kind's own list, or the custom items
    // in use, which the user may change at any time.
    enum class Columns { Fixed, CustomItems };

    QString text;                    // the list's entry; also the print title's start and the sheet name
    QString table;
    QList<int> employeeWidths;       // 状态, 编号, 姓名, 部门
    QList<ClassifiedColumn> columns; // for Fixed
    QString rangeColumn;             // what the date range narrows; empty: the kind has no range
    Columns source = Columns::Fixed;
};

// The ten kinds in the order of the list.
const std::vector<ClassifiedKind>& classifiedKinds();

// The headings of the employee's four columns.
const QStringList& classifiedEmployeeHeadings();

// The columns a kind lists after the employee's: its own, or one per custom item in use, in the
// items' order, each item read from its own column of 自定义数据 (the first item's a, the second's
// b, … the fifteenth's o) whichever items are in use.
QList<ClassifiedColumn> classifiedColumns(const ClassifiedKind& kind);

// How the query narrows the employees: 按姓名, 按首拼, 按部门, 按状态.
enum class ClassifiedCondition { Name, ShortCode, Department, Status };

struct ClassifiedSearch {
    ClassifiedCondition condition = ClassifiedCondition::Status;
    // The beginning of the name, of the short code or of the status; for Department the
    // department's code (it and every department below it). Empty matches everybody.
    QString value;
    // Both days included; only kinds with a range column use them, and then both must be valid (a
    // search without them reads nothing and fails).
    QDate from;
    QDate to;
};

struct ClassifiedRows {
    bool ok = true;               // false when the statement failed
    QList<QStringList> rows;      // the employee's four texts, then one per column
};

// The kind's records with their employees, by employee and record: every value as text, dates as
// date texts and the empty date (any of its stored or read forms) empty. Without a search every
// record of the kind. Reads the columns given, as classifiedColumns gave them.
ClassifiedRows readClassified(const ClassifiedKind& kind, const QList<ClassifiedColumn>& columns,
                              const std::optional<ClassifiedSearch>& search = std::nullopt);

}  // namespace queries
