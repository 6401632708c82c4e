#pragma once

#include "employees/EmployeeRecord.h"
#include "ui/CommandHost.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace ui {
class DateField;
class Grid;
class PictureBox;
}  // namespace ui

namespace employees {

// "员工编辑": one employee of 员工列表 on thirteen pages — his own fields and photo first, then his
// sub-records, salary history and custom items. Opened in mode "添加" for a new employee or
// "修改" for the one selected in the main list.
class EmployeeEditorDialog : public QDialog {
    Q_OBJECT
public:
    enum Page {
        BasicPage = 0,
        SalaryPage = 7,
        PicturesPage = 8,
        CustomItemsPage = 12,
    };

    // What the window borrows from its opener: the windows and pages other subsystems lend, and
    // the card printing. What is missing stays undone: its button does nothing, its page stays empty.
    struct Borrowed {
        ui::DepartmentChooser chooseDepartment;   // 部门's "…"
        // 设置: 基本资料设置, telling each category it changed.
        std::function<void(QWidget* over, std::function<void(const QString& category)> changed)> editBasicSettings;
        ui::EmployeePageFiller fillSalaryPage;                          // 工资调整
        std::function<void(EmployeeEditorDialog&)> printCard;          // 员工卡
        std::function<void(EmployeeEditorDialog&)> editCustomItems;    // 编辑 on 自定义项
        std::function<void(EmployeeEditorDialog&)> browsePictures;     // 视图 on 证卡图片
    };

    // Mode "添加": a new employee. Mode "修改": the employee with this ID and number.
    static EmployeeEditorDialog* forAdding(QWidget* parent, Borrowed borrowed = {});
    static EmployeeEditorDialog* forEditing(qint64 id, const QString& number, QWidget* parent, Borrowed borrowed = {});

    enum class Mode { Adding, Editing };
    Mode mode() const { return m_mode; }
    qint64 currentId() const { return m_id; }
    QString currentNumber() const { return m_number; }
    bool hasUnsavedChanges() const { return m_unsaved; }
    ui::Grid* pageGrid(int page) const;

    // The buttons' commands, in the order of the strip.
    void addNew();          // 新增 / 视图
    void edit();            // 修改 / 编辑
    void save();
    void cancelChanges();   // 取消
    void clearForm();       // 清空
    void showPrevious();
    void showNext();
    void printCard();
    void openSettings();
    void exitWindow();      // 退出

    // Loads the employee found into the form (view state); false when none.
    bool loadEmployee(const EmployeeKey& key);
    // Reloads the page's content for the current employee number.
    void loadPage(int page);

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EmployeeEditorDialog(QWidget* parent, Borrowed borrowed);
    QWidget* buildButtonStrip();
    QWidget* buildBasicPage();
    QWidget* buildCustomItemsPage();
    void fillLists();
    void connectChanges();

    void startAdding();
    void startEditing(qint64 id, const QString& number);
    void resetForm();
    EmployeeRecord formRecord() const;
    void showRecord(const EmployeeRecord& record);
    // 姓名, 工资类别 and 部门, in that order; an add also puts the focus on an empty name.
    bool requiredFieldsFilled(bool focusName);
    bool checkDates();
    void addEmployeeNow();
    void updateEmployeeNow();

    void setPanelEditable(bool editable);
    // Whether the user's rights let this button do its work now: 新增 adds as 添加员工 does; 修改 and
    // 编辑 change the employee shown as 修改员工 does (one added in this window may be completed by
    // whoever added him); 设置 opens 基本资料设置 as 基本设置 does; 员工卡 prints as the menu's 员工卡.
    bool permitted(const QPushButton* button) const;
    // Enables the button when `on` and its right allow it.
    void enable(QPushButton* button, bool on);
    void setButtons(std::initializer_list<QPushButton*> enabled, std::initializer_list<QPushButton*> disabled);
    void setNavigation();
    void setEditTitle(const QString& name);
    void setNewTitle();
    void pageChanged(int page);
    void applyPageButtons(int page);
    void checkIdCardField();
    void pickDepartment();
    void searchTextChanged(const QString& text);
    void searchChosen(const QString& item);
    void searchNow();
    void markUnsaved() { m_unsaved = true; }
    void editSubRecords(int kind);
    bool leaveAllowed();

    Borrowed m_borrowed;
    Mode m_mode = Mode::Adding;
    // The form shows a new employee that is not saved yet (titled "员工编辑 >>新增").
    bool m_newPending = false;
    qint64 m_id = 0;
    QSet<qint64> m_addedHere;   // IDs of the employees this window added
    QString m_number;
    QString m_loadedIdCard;
    bool m_unsaved = false;
    int m_page = 0;
    bool m_pageGuard = false;

    QHash<QString, QLineEdit*> m_texts;   // every text and date field by column, 部门 under 部门
    QHash<QString, QComboBox*> m_lists;
    QCheckBox* m_probation = nullptr;
    ui::PictureBox* m_photo = nullptr;
    QWidget* m_panel = nullptr;
    QTabWidget* m_tabs = nullptr;
    QHash<int, ui::Grid*> m_grids;
    QList<QLabel*> m_customLabels;
    QList<QLineEdit*> m_customValues;

    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_card = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_exit = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QListWidget* m_searchResults = nullptr;
    QPushButton* m_searchButton = nullptr;
};

}  // namespace employees
