#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class Grid;
}

namespace employees {

// The employee list: one query of fifty fields, shown in a grid whose columns 1 to 49 are set up
// from 自定义字段. Shared by the main window and the age and seniority statistics.

// The select list of the standard query, up to and including "from 员工列表 ".
const QString& listSelect();
// The select list of the certificate join, up to and including "where y.编号=z.员工编号 and ".
const QString& certificateSelect();

// Fifty columns: column 0 is the hidden ID; headings, widths, alignment and visibility from
// 自定义字段. Also rebuilds the session's export column list.
void setUpListColumns(ui::Grid& grid);

// Runs the standard query with the where-and-order text (ignored when not filtered: then the list
// is every employee "order by ID") and fills the grid. Records the load in the session. Returns the
// number of employees listed.
// The grid holds the IDs of the whole result in order and reads the rows' fields as they are shown;
// a heading sort orders the whole result again in SQL (texts in Chinese order) and the session's
// where-and-order text follows it, so exports and prints keep the order shown.
int loadList(ui::Grid& grid, const QString& whereAndOrder, bool filtered);
// Runs the certificate join with the condition; one row per matching certificate.
int loadListByCertificate(ui::Grid& grid, const QString& condition);
// The grid row of the employee with this ID; -1 when the list does not show him.
int rowOfEmployee(const ui::Grid& grid, qint64 id);

// The condition on 员工列表 ("where … order by …", or empty for everybody) that selects the
// employees the list shows now, once each, also when it was loaded through the certificate join.
QString currentListCondition();
// The grid column of a field of the list query (状态 is 1, 编号 2, …); 0 for a field it does not have.
int listColumn(const QString& field);

// The five lines of the detail box for a row of the list (row < 1: the labels with empty values).
QString detailText(const ui::Grid& grid, int row);

// The text cut or padded with blanks to a width in bytes, counting a character outside ASCII as
// two bytes, as the detail box lays its fields out.
QString fitToBytes(const QString& text, int bytes);

}  // namespace employees
