#pragma once

#include "queries/StatisticsWindow.h"

class QComboBox;
class QLineEdit;

namespace queries {

// "年龄统计": every employee with his nominal age in front, narrowed by department, by an age
// (年龄查询), by an age range (按年龄范围查询) or by the custom query; sorted by age; exported.
class AgeStatisticsDialog : public StatisticsWindow {
    Q_OBJECT
public:
    explicit AgeStatisticsDialog(QWidget* parent = nullptr);

    // 年龄查询: the operator and the age typed. A box without an age is refused with a message.
    void runQuickQuery();
    // 按年龄范围查询: the range window, and its range as the condition.
    void openRange();

private:
    QComboBox* m_operators = nullptr;
    QLineEdit* m_age = nullptr;
};

}  // namespace queries
