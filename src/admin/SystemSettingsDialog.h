#pragma once

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace ui {
class ColourButton;
}

namespace admin {

struct SystemSettings;

// "系统设置": the unit's data, the list's look and the status the list starts with. Accepted once
// saved; the caller then gives the employee grid the new look.
class SystemSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SystemSettingsDialog(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    // "保存(&S)".
    void save();

private:
    QWidget* buildUnitPage();
    QWidget* buildListPage();
    QWidget* buildDataPage();
    void display(const SystemSettings& settings);
    SystemSettings shown() const;

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_person = nullptr;
    QLineEdit* m_phone = nullptr;
    QComboBox* m_lineStyle = nullptr;
    QLineEdit* m_rowHeight = nullptr;
    // In the order of ListViewSettings' colours: header, cell and selection background, header, cell
    // and selection text, grid line.
    QList<ui::ColourButton*> m_colours;
    QCheckBox* m_useDefaults = nullptr;
    QButtonGroup* m_status = nullptr;
};

}  // namespace admin
