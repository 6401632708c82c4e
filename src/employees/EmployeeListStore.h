#pragma once

#include "data/EmployeeColumns.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace employees {

class EmployeeSelection;

// What the employee list reads from the database: its column settings, the IDs of a selection
// in order and the texts of a run of rows. The grid that shows them is EmployeeList's.

// The list's columns: 0 is the hidden ID, column n shows field n of listFieldNames().
inline constexpr int kListColumns = 50;
// The list's 49 fields after ID, in the order of 自定义字段 in a new database.
const QStringList& listFieldNames();
// The kind of each list column (column 0, the ID, is a number).
const QList<data::ColumnKind>& listColumnKinds();
// The select list of the list's fields, up to and including "from 员工列表 ".
const QString& listSelect();
// A list by certificate leaves the school's fields empty (单位类别 onwards, columns 45 to 49).
inline constexpr int kCertificateListFields = 44;

// A list column as 自定义字段 sets it up.
struct ListColumnSetting {
    QString heading;
    int width = 0;              // 0 when hidden
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
// Columns 1 to 49; fewer when 自定义字段 has fewer rows.
QList<ListColumnSetting> readListColumnSettings();
// 字段名 of the rows of 自定义字段 marked for export, in their order (the fiftieth row, 备注,
// names an export column only).
QStringList readExportColumns();

// The IDs of the selection in its order; with a certificate kind, an employee's ID once per
// certificate of that kind he holds, as the list shows him. nullopt when the statement failed.
std::optional<std::vector<qint64>> readListIds(const EmployeeSelection& selection);

// The texts the list shows of the employees with these IDs (dates as date texts, yes/no as 是/否),
// 49 per employee, by ID. IDs of employees no longer there are missing.
QHash<qint64, QStringList> readListRows(std::span<const qint64> ids);

// The list export: the export columns (readExportColumns(), each checked against the table) of
// the selection's employees, each once, in its order, into the sheet of a new workbook that then
// replaces `file`. `progress` hears each row written. False when a column is no column of
// 员工列表 or the statement failed; the file stays as it was then.
bool writeEmployeeList(const EmployeeSelection& selection, const QString& sheet, const QString& file,
                       const std::function<void(int done, int total)>& progress = {});

}  // namespace employees
