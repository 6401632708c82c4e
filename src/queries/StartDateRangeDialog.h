#pragma once

#include "queries/Seniority.h"

#include <QDialog>
#include <optional>

class QComboBox;

namespace ui {
class DateField;
}

namespace queries {

// "工龄按时间范围查询": a start date (参加工作时间 first) between two dates, both included. 确定
// refuses a box without a date.
class StartDateRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit StartDateRangeDialog(QWidget* parent = nullptr);

    // The condition confirmed with 确定; nullopt before.
    const std::optional<StartDateCondition>& confirmed() const { return m_confirmed; }
    // Opens the window; the condition confirmed, or nullopt when it was cancelled.
    static std::optional<StartDateCondition> choose(QWidget* parent);

private:
    void confirm();

    QComboBox* m_columns = nullptr;
    ui::DateField* m_from = nullptr;
    ui::DateField* m_to = nullptr;
    std::optional<StartDateCondition> m_confirmed;
};

}  // namespace queries
