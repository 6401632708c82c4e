#pragma once

#include "ui/SearchMatch.h"

#include <QList>
#include <QString>
#include <optional>

namespace employees {

// One employee as a search finds him: ID, 编号, 姓名 and 部门名称.
using EmployeeMatch = ui::SearchMatch;

// Employees of every status whose short code or name (and, when asked, number) begins with `text`, in ID order; nullopt when they
// cannot be read. Empty text finds nobody.
std::optional<QList<EmployeeMatch>> findEmployees(const QString& text, bool matchNumber);

}  // namespace employees
