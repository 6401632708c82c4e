#pragma once

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceList.h"
#include "attendance/AbsenceRegistrations.h"
#include "employees/EmployeeSearch.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class SearchPicker;
}

namespace attendance {

// "缺勤登记": one absence of an employee. In add mode each saved registration is handed to the list
// (added) and the dialog stays open for the next one; in change mode it edits one registration,
// loaded from the database by the list, and closes once saved (changed). The employee is whoever
// the number box names when the registration is saved.
class AbsenceRegistrationDialog : public QDialog {
    Q_OBJECT
public:
    explicit AbsenceRegistrationDialog(QWidget* parent = nullptr);
    AbsenceRegistrationDialog(const AbsenceListRow& registration, QWidget* parent = nullptr);

    bool isChangeMode() const { return m_registration.has_value(); }
    QDate endDate() const;
    // 保存(&A) / 修改(&U); true when the registration was written.
    bool save();

Q_SIGNALS:
    void added(const attendance::AbsenceListRow& row);
    void changed(const attendance::AbsenceListRow& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void employeePicked(const employees::EmployeeMatch& employee);
    void numberEdited();
    void checkNumber();
    void categoryChosen();
    void updateEndDate();
    std::optional<AbsenceCategory> chosenCategory() const;
    // The employee the number box names: the picked one while the box holds his number, else the
    // employed one with the number.
    std::optional<AbsenceEmployee> employeeOfNumber(const QString& number) const;
    void refuseNumber();
    bool addNew(const AbsenceEntry& entry, const AbsenceCategory& category);
    bool changeExisting(const AbsenceEntry& entry, const AbsenceCategory& category);
    // The list's row of a registration just written.
    static AbsenceListRow rowOf(const RegistrationWrite& written, const AbsenceEmployee& employee,
                                const AbsenceEntry& entry, const AbsenceCategory& category);

    std::optional<AbsenceListRow> m_registration;   // change mode: the registration edited
    QList<AbsenceCategory> m_categories;
    std::optional<employees::EmployeeMatch> m_picked;
    QString m_checkedNumber;   // the number whose employee's name the name box shows
    bool m_refusing = false;

    ui::SearchPicker* m_picker = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_unit = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    QLineEdit* m_note = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace attendance
