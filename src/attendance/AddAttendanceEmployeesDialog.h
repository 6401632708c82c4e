#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;

namespace ui {
class Grid;
}

namespace attendance {

// "增加考勤员工": the employed staff with a box to tick, for adding rows to a month of the register
// that has rows already. An employee of the month cannot be ticked. 确认 adds the ticked employees
// with the balance of the month's first row and closes with the rows added.
class AddAttendanceEmployeesDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddAttendanceEmployeesDialog(const QDate& month, QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }
    // The rows added, once the window was confirmed; nullopt when they were added but could not be
    // read back (the register must then be read afresh to show them).
    const std::optional<QList<RegisterRow>>& addedRows() const { return m_added; }

    void search();    // the search button
    void confirm();   // 确认(&Y)

private:
    void showCandidates(const QString& search);
    void cellEdited(int row, int column);

    QDate m_month;
    QLineEdit* m_search = nullptr;
    ui::Grid* m_grid = nullptr;
    std::optional<QList<RegisterRow>> m_added;
};

}  // namespace attendance
