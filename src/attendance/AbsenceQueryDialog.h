#pragma once

#include "attendance/AbsenceList.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace ui {
class SearchPicker;
}

namespace attendance {

// "缺勤查询": five conditions, each used when its box is ticked. 确定 hands the filter they make to
// whoever opened the window (the list of "缺勤管理") and leaves the window open for the next
// query; 取消 closes it.
class AbsenceQueryDialog : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<void(const AbsenceListFilter&)>;
    explicit AbsenceQueryDialog(ShowList showList, QWidget* parent = nullptr);

    // The ticked conditions as a filter; nullopt after telling the user what is missing.
    std::optional<AbsenceListFilter> filter();
    void confirm();   // 确定(&Y)

private:
    ShowList m_showList;
    QCheckBox* m_byDate = nullptr;
    QCheckBox* m_byDepartment = nullptr;
    QCheckBox* m_byEmployee = nullptr;
    QCheckBox* m_byCategory = nullptr;
    QCheckBox* m_byPay = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_department = nullptr;
    ui::SearchPicker* m_employee = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_pay = nullptr;
};

}  // namespace attendance
