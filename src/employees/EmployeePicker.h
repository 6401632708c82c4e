#pragma once

#include "employees/EmployeeSearch.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <optional>

class QListWidget;

namespace employees {

// "编号>>姓名【部门名称】", as the drop list shows an employee.
QString matchListText(const EmployeeMatch& match);

// A search box for choosing one employee: every change of its text lists the employees it finds in
// a drop list just below it; picking one (click, Enter, or Down then Enter) keeps the employee,
// whose ID and number are then taken from what was found, never read back out of the text.
// Typing again forgets the pick.
class EmployeePicker : public QLineEdit {
    Q_OBJECT
public:
    struct Options {
        bool matchNumber = false;      // the number matches too, not only short code and name
        bool showNameAndNumber = false;   // after a pick the box reads 姓名[编号]
    };
    explicit EmployeePicker(QWidget* parent = nullptr);
    EmployeePicker(Options options, QWidget* parent);

    // The employee picked since the text last changed.
    const std::optional<EmployeeMatch>& picked() const { return m_picked; }
    // The drop list, made in the window on the first search.
    QListWidget* dropList() const { return m_list; }
    // Picks the drop list's row `row`; false when it has no such row.
    bool pickRow(int row);
    // Empties the box, the list and the pick.
    void reset();

Q_SIGNALS:
    void employeePicked(const employees::EmployeeMatch& employee);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void placeList();
    void hideList();

    Options m_options;
    QListWidget* m_list = nullptr;
    QList<EmployeeMatch> m_matches;
    std::optional<EmployeeMatch> m_picked;
    bool m_showingPick = false;
};

}  // namespace employees
