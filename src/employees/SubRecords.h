#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class Grid;
}

namespace employees {

// What sets a kind apart beyond its columns.
enum class SubRecordRole {
    Plain,
    MovesPost,         // the latest record says the employee's 职务 (job changes)
    MovesDepartment,   // the latest record says the employee's department (transfers)
    Period,            // 开始时间 and 结束时间 show as one "start - end" column (work history)
};

// The ten kinds of records an employee has besides his own row, numbered by the editor page that
// shows them (page 7 is salary history and has no kind).
struct SubRecordKind {
    int number;
    QString page;            // the editor page
    QString table;
    QString title;           // the record window's title
    QStringList columns;     // read after ID, in grid order
    QStringList headings;    // after "ID"
    QList<int> widths;       // after ID, in the record window
    QList<int> editorWidths; // after ID, in the editor's page
    SubRecordRole role = SubRecordRole::Plain;
};

const std::vector<SubRecordKind>& subRecordKinds();
// Null when there is no such kind.
const SubRecordKind* subRecordKind(int number);

// Empties the grid to its heading row and lists the employee's records of one kind in ID order:
// dates as date texts (the empty date left empty where the kind shows it so), work history's
// period as "start - end".
void loadSubRecordGrid(ui::Grid& grid, int kind, const QString& employeeNumber);

}  // namespace employees
