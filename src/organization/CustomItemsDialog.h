#pragma once

#include "organization/CustomItems.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class QGridLayout;

namespace ui {
class Grid;
}

namespace organization {

// "自定义项编辑": the values of one employee's custom items (page 自定义项输入) and the items'
// definitions (page 自定义项设置). Every change is stored when it is made: a definition when its
// cell changes, the values when a value box loses the focus and when the window closes.
class CustomItemsDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { InputPage = 0, SettingsPage = 1 };

    CustomItemsDialog(const QString& employeeNumber, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    ui::Grid& grid() const { return *m_grid; }
    // The value box of item i (from 1).
    QLineEdit* valueBox(int item) const { return m_values.value(item - 1); }

    // Rounds the number in the box to its item's decimals (a date to the date text), then stores
    // the fifteen values if they differ from the stored ones. False when storing failed; the
    // user has been told and the boxes keep what was typed.
    bool leaveValueBox(int item);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputPage();
    QWidget* buildSettingsPage();
    void loadSettings();
    // Row `row` of the grid as m_items holds it; 小数位数 shown and editable only for a number.
    void showSettingsRow(int row);
    // Labels and value boxes of the input page as the items define them.
    void applySettings();
    // A value box of the kind the item takes, in place of the old one.
    void fitValueBox(int index);
    void cellEdited(int row, int column);
    // A number rounded to its item's decimals, a date written as the date text.
    void tidyValue(int index);
    bool storeValues();

    QString m_number;
    std::vector<CustomItem> m_items;
    QStringList m_stored;  // the values as stored

    QTabWidget* m_tabs = nullptr;
    ui::Grid* m_grid = nullptr;
    QGridLayout* m_inputLayout = nullptr;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_values;
    QList<CustomItem> m_boxKinds;  // the definition each value box was made for
    bool m_storing = false;
};

}  // namespace organization
