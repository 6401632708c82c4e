#pragma once

#include "exchange/FullExchange.h"
#include "ui/CommandHost.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace exchange {

using ui::DepartmentChooser;

// What the export and the import windows have in common (both are captioned "完整数据导出"): the
// department and the file, each in a box with a ">>" button, the list of employees, and the
// button that runs the copy and reads "中止" while it runs.
class FullExchangeWindow : public QDialog {
    Q_OBJECT
public:
    ui::Grid& grid() const { return *m_grid; }
    // The department and the file chosen; empty before.
    const std::optional<ui::DepartmentChoice>& department() const { return m_department; }
    const QString& file() const { return m_file; }

    // The department's ">>".
    void chooseDepartment();
    // The file's ">>".
    virtual void chooseFile() = 0;
    // 导出 or 导入; while a run goes on, its click asks it to stop.
    virtual void run() = 0;

protected:
    struct Texts {
        const char16_t* departmentLabel;
        const char16_t* fileLabel;
        const char16_t* runCaption;
        const char16_t* runName;
    };
    FullExchangeWindow(const Texts& texts, const QStringList& titles, const QList<int>& widths,
                       DepartmentChooser chooseDepartment, QWidget* parent);

    // The strip above the run button, for buttons of the window's own.
    QHBoxLayout* buttonStrip() const { return m_buttons; }
    QPushButton* runButton() const { return m_runButton; }
    // After a department was chosen.
    virtual void departmentChosen() {}
    void setFile(const QString& file);
    // Shows the employees, from grid column `firstColumn` on; a failed read empties the list.
    void showEmployees(const std::optional<QList<ListedEmployee>>& employees, int firstColumn);
    // Tells the user why the chosen file cannot be used; false when it can.
    bool refuseFile(FileKind kind);
    // Runs `copy` under a long work that the run button stops, and tells the user how it ended;
    // closes the window when it is done. `failureEnd` follows the failed step's text.
    void runCopy(const std::function<ExchangeRun(const Progress&, const StopCheck&)>& copy,
                 const QString& stoppedText, const QString& doneText, const QString& failureEnd);
    bool running() const { return m_running; }

private:
    DepartmentChooser m_chooseDepartment;
    std::optional<ui::DepartmentChoice> m_department;
    QString m_file;
    QLineEdit* m_departmentBox = nullptr;
    QLineEdit* m_fileBox = nullptr;
    ui::Grid* m_grid = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QPushButton* m_runButton = nullptr;
    bool m_running = false;
};

// "完整数据导出" (export): the employees of the chosen department, each with a box to tick; the
// ticked ones are copied with all their records into the chosen exchange file.
class FullExportWindow : public FullExchangeWindow {
    Q_OBJECT
public:
    explicit FullExportWindow(DepartmentChooser chooseDepartment, QWidget* parent = nullptr);

    void chooseFile() override;
    void run() override;
    void selectAll();     // 全选
    void invert();        // 反选
    void clearAll();      // 全部取消

private:
    void departmentChosen() override;
    void tickAll(const std::function<bool(bool)>& ticked);

    QList<ListedEmployee> m_employees;
};

// "完整数据导出" (import): every employee of the chosen exchange file, read into the register with
// all his records, into the chosen department.
class FullImportWindow : public FullExchangeWindow {
    Q_OBJECT
public:
    explicit FullImportWindow(DepartmentChooser chooseDepartment, QWidget* parent = nullptr);

    void chooseFile() override;
    void run() override;
};

}  // namespace exchange
