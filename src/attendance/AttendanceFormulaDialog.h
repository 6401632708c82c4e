#pragma once

// "自动计算公式设置" lives beside "考勤基础维护", with which it shares its shape.
#include "attendance/AttendanceItemsDialog.h"
