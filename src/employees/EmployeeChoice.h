#pragma once

#include "employees/DepartmentEmployees.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace employees {

// What a window of another subsystem asks of the employee selection window: its caption, whether
// the year box shows, and what 确定汇总 does with the ticked employees.
struct EmployeeChoice {
    QString caption;
    bool showYear = false;
    int year = 0;   // the year box's first year; year() when the box is hidden or empty

    // Told on 确定汇总, before the window closes.
    struct Confirmed {
        QWidget* window = nullptr;   // the selection window, for messages and long work
        QLabel* status = nullptr;    // its status label, where long work shows its progress
        QList<ChosenEmployee> employees;   // the ticked ones, in list order
        int year = 0;
    };
    // False keeps the window open (the work failed and said so); none closes it at once.
    std::function<bool(const Confirmed&)> confirm;
};

// The ticked employees and the year, once 确定汇总 closed the window.
struct ChosenEmployees {
    QList<ChosenEmployee> employees;
    int year = 0;

    QList<qint64> ids() const;
};

// Opens the selection window modally over `over`; nullopt when it was cancelled.
std::optional<ChosenEmployees> chooseEmployees(QWidget* over, EmployeeChoice choice);

}  // namespace employees
