#pragma once

#include <QString>

namespace ui {

// One entry a search box's look-up finds: an employee, as the pickers list him.
struct SearchMatch {
    qint64 id = 0;
    QString number;       // 编号
    QString name;         // 姓名
    QString department;   // 部门名称
};

// "编号>>姓名【部门名称】", as the drop list shows an entry.
QString matchListText(const SearchMatch& match);

}  // namespace ui
