#pragma once

#include "employees/EmployeeSelection.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace ui {
class CommandHost;
}

namespace queries {

// "多条件排序": up to seven fields, each ascending or descending, in the order of the rows. 确认
// lists the employees the main list shows now in that order (in ID order when no row is ticked).
class MultiSortDialog : public QDialog {
    Q_OBJECT
public:
    explicit MultiSortDialog(ui::CommandHost& host, QWidget* parent = nullptr);

    static constexpr int kRows = 7;

    // The ticked rows' fields as list columns, in row order.
    QList<employees::EmployeeSelection::SortKey> sortKeys() const;
    void confirm();   // 确认(&Y)

private:
    struct Row {
        QCheckBox* use = nullptr;
        QComboBox* field = nullptr;
        QRadioButton* ascending = nullptr;
        QRadioButton* descending = nullptr;
    };

    ui::CommandHost& m_host;
    QList<Row> m_rows;
    QCheckBox* m_closeAfter = nullptr;
};

}  // namespace queries
