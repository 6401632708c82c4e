#pragma once

#include "organization/CustomFields.h"

#include <QDialog>
#include <functional>

namespace ui {
class Grid;
}

namespace organization {

// "自定义字段": the heading, width, alignment, visibility and export of every column of the
// employee list, each cell stored as soon as it is changed.
class CustomFieldsDialog : public QDialog {
    Q_OBJECT
public:
    // `applyToList` sets the main list's columns up again from the table (应用).
    explicit CustomFieldsDialog(std::function<void()> applyToList, QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }

    // "应用(&Y)": the list takes the stored settings; the window closes.
    void apply();

private:
    void load();
    // Stores the row of the changed cell; a width that is no whole number from 0 up is refused.
    void cellEdited(int row, int column);

    std::function<void()> m_applyToList;
    ui::Grid* m_grid = nullptr;
    QList<CustomField> m_fields;  // as stored, row n of the grid is m_fields[n - 1]
};

}  // namespace organization
