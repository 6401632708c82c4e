#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace print {
class Sheet;
}

namespace employees {

// The form a departure or a reinstatement prints, on the template 离职单.grd: two copies of the
// form, rows 1 to 10 and 12 to 21, filled alike.
struct DepartureSlip {
    bool reinstatement = false;
    QString number;        // 编号
    QString name;          // 姓名
    QString category;      // 员工类别
    QString post;          // 职务; a reinstatement's former post
    QString department;    // code>>name; a reinstatement's former department
    // A departure.
    QString leaveDate;     // 离职时间
    QString payStopDate;   // 停薪时间
    // A reinstatement.
    QString newPost;
    QString newDepartment;
    QString reinstatementDate;
    // Both.
    QString reason;
    QString operatorName;
    QDate today;
};

inline constexpr char16_t kSlipTemplate[] = u"离职单.grd";

// Writes the slip into both copies of a sheet loaded from the template.
void fillDepartureSlip(print::Sheet& sheet, const DepartureSlip& slip);

// Loads the template (the program directory's GRD folder first), fills it and opens the print
// preview over `parent`. A template that cannot be read is reported: "读取表格模板失败。".
void printDepartureSlip(const DepartureSlip& slip, const QString& programDirectory, QWidget* parent);

}  // namespace employees
