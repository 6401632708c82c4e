#pragma once

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceReports.h"
#include "attendance/AttendanceRegister.h"

#include <QList>

class QWidget;

namespace attendance {

// What the attendance windows read as they open. A read that fails is told to the user (error
// icon, title "失败") instead of leaving him an empty list that looks like no data; the window then
// opens with what it can show without it (its fixed columns, no categories).

QList<AttendanceItem> itemsOrTell(QWidget* window);              // "读取考勤基础资料失败。"
QList<AbsenceCategory> categoriesOrTell(QWidget* window);        // "读取缺勤类别失败。"
QList<ReportCategory> reportCategoriesOrTell(QWidget* window);   // "读取缺勤类别失败。"

}  // namespace attendance
