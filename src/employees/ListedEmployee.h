#pragma once

#include <QString>
#include <functional>

namespace employees {

// The employee selected in the main list, as his row there shows him, for the windows that move
// him in the organisation; and how such a window brings that row up to date once its change has
// been committed.
struct ListedEmployee {
    qint64 id = 0;            // ID
    QString status;           // 状态
    QString number;           // 编号
    QString name;             // 姓名
    QString category;         // 员工类别
    QString departmentCode;   // 部门编号
    QString departmentName;   // 部门名称
    QString post;             // 职务

    // Writes a text into the row's column of a field of the list (职务, 部门编号, …).
    std::function<void(const QString& field, const QString& text)> setField;
    // Takes the row out of the list.
    std::function<void()> remove;

    // The department as the windows show it: code + ">>" + name.
    QString department() const { return departmentCode + u">>" + departmentName; }
};

}  // namespace employees
