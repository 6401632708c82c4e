/*
 * Reads the data an attendance window needs as it opens. Through orTell, each failed read becomes
 * an error message and an empty list, so the window still opens.
 */
#include "attendance/OpeningReads.h"

#include "ui/Messages.h"

namespace attendance {
namespace {

using namespace Qt::StringLiterals;

template <typename T>
QList<T> orTell(QWidget* window, const std::optional<QList<T>>& read, const QString& failure)
{
    // An empty optional marks a failed read; a read that succeeded with no rows is not reported.
    if (!read)
        ui::Messages::failed(window, failure);
    return read.value_or(QList<T>{});
}

}  // namespace

QList<AttendanceItem> itemsOrTell(QWidget* window)
{
    return orTell(window, readItems(), u"读取考勤基础资料失败。"_s);
}

QList<AbsenceCategory> categoriesOrTell(QWidget* window)
{
    return orTell(window, readCategories(), u"读取缺勤类别失败。"_s);
}

QList<ReportCategory> reportCategoriesOrTell(QWidget* window)
{
    return orTell(window, reportCategories(), u"读取缺勤类别失败。"_s);
}

}  // namespace attendance
