#pragma once

#include "queries/Seniority.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace queries {

// "按年龄范围查询": two ages, both ends included. 确定 refuses a box without an age.
class AgeRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit AgeRangeDialog(QWidget* parent = nullptr);

    // The range confirmed with 确定; nullopt before.
    const std::optional<AgeCondition>& confirmed() const { return m_confirmed; }
    // Opens the window; the range confirmed, or nullopt when it was cancelled.
    static std::optional<AgeCondition> choose(QWidget* parent);

private:
    void confirm();
    // The range of the two boxes; nullopt (after telling the user) when one holds no age.
    std::optional<AgeCondition> range();

    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    std::optional<AgeCondition> m_confirmed;
};

}  // namespace queries
