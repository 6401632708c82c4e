#pragma once

#include "payroll/SalaryGrid.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace payroll {

// The search that "工资录入" and the hub's 员工查询 share: a field chosen in 条件组合框 and a value
// typed or chosen in 值组合框.
enum class SearchField { Number, Name, Department, StaffKind, PayClass };

// "编号", "姓名", "部门", "员工类别", "工资类别", in the order of SearchField.
const QStringList& searchFieldNames();

// The rows a search shows. 编号, 姓名, 员工类别 and 工资类别 match at the start; 部门 takes the code
// before ">>" (the whole value when it has none) with the departments below it.
SalaryFilter searchFilter(SearchField field, const QString& value);

// Told when the value is empty.
inline constexpr char16_t kSearchValueMissing[] = u"请输入或选择查询条件。.";

// Fills `field` with the field names (showing 工资类别) and keeps `value` in step with it: 编号
// and 姓名 empty the value; 部门 lists the departments as "code>>name", 员工类别 and 工资类别 their
// entries, with the first one chosen. The current field is fieldOf(field).
void setUpSearchBoxes(QComboBox* field, QComboBox* value);
SearchField fieldOf(const QComboBox* field);

}  // namespace payroll
