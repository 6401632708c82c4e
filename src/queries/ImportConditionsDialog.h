#pragma once

#include "queries/QueryConditions.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;

namespace ui {
class Grid;
}

namespace queries {

// 导入查询条件: the saved queries; the one chosen is read back as condition rows.
class ImportConditionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportConditionsDialog(QWidget* parent = nullptr);

    // Lists the saved queries over `parent` and gives the rows of the one imported; nullopt when
    // none was (none saved: the user is told so and the window does not open).
    static std::optional<QList<ConditionRow>> choose(QWidget* parent);

    bool isEmpty() const;
    const QList<ConditionRow>& rows() const { return m_rows; }

private:
    void rowChosen(int row);
    void confirm();   // 确认(&Y)

    ui::Grid* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_time = nullptr;
    QList<ConditionRow> m_rows;
};

}  // namespace queries
