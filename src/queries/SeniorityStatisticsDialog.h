#pragma once

#include "queries/StatisticsWindow.h"

class QComboBox;

namespace ui {
class DateField;
}

namespace queries {

// "工龄统计": every employee with his seniority since starting work and since joining in front,
// narrowed by department, by a start date (工龄查询), by a range of start dates (时间范围查询) or by
// the custom query; sorted by a start date; exported.
class SeniorityStatisticsDialog : public StatisticsWindow {
    Q_OBJECT
public:
    explicit SeniorityStatisticsDialog(QWidget* parent = nullptr);

    // 工龄查询: the chosen start date compared with the date of the date box.
    void runQuickQuery();
    // 时间范围查询: the range window, and its range as the condition.
    void openRange();

private:
    QComboBox* m_columns = nullptr;
    QComboBox* m_operators = nullptr;
    ui::DateField* m_date = nullptr;
};

}  // namespace queries
