#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolBox;
class QToolButton;
class QTreeWidget;

namespace ui {
class Grid;
}

namespace app {

class BackgroundPicture;

// The frame every function is reached from: menus, toolbar, side bar with the rolling menu and
// the two trees, the employee list with its detail tabs, and the status bar. Commands are named
// by their menu captions; a handler set for a name runs whichever way the command is chosen.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QString& programDirectory, QWidget* parent = nullptr);

    const QString& programDirectory() const { return m_programDirectory; }
    // The menu item, the top-level menu or the submenu of that caption.
    QAction* command(const QString& name) const;
    QAction* toolbarButton(const QString& caption) const;
    QToolBox* rollingMenu() const { return m_rollingMenu; }
    QListWidget* rollingGroup(int index) const;

    void setHandler(const QString& command, std::function<void()> handler);
    // Runs a command as if chosen from the menu bar: only while it and every menu above it are
    // enabled. False when it did not run.
    bool run(const QString& command);

    // Applies the permission string: positions 2 to 53, "1" allowed; anything else, and a position
    // beyond the end of a short string, forbidden. Then the rolling menu and the toolbar take the
    // states of the commands they mirror.
    void applyRights(const QString& rights);
    // The commands that depend on the selected employee's status (在职 or 离职): each is enabled
    // only while both the user's right and the status allow it.
    void updateStatusMenus(const QString& status);
    void setStatusTexts(const QString& user, const QString& unit, const QString& date);
    QString statusText(int pane) const;

    // Opens the reminder panel as ticking 事件提醒 does: the box is ticked while it is open.
    void openReminders();
    QCheckBox* remindersBox() const;

    void showListPage();
    void showBackgroundPage();
    bool isListPageShown() const;

    ui::Grid* employeeGrid() const { return m_employeeGrid; }
    ui::Grid* detailGrid(const QString& name) const;
    QTextEdit* detailText() const { return m_detailText; }
    QTreeWidget* categoryTree() const { return m_categoryTree; }
    QTreeWidget* departmentTree() const { return m_departmentTree; }
    QComboBox* statusFilter() const { return m_statusFilter; }
    QTabWidget* detailTabs() const { return m_detailTabs; }
    QLabel* headCountLabel() const { return m_headCount; }
    // The quick-search box and button of the 类别 (0) and 部门 (1) pages.
    QLineEdit* searchBox(int page) const { return m_searchBoxes[page]; }
    QToolButton* searchButton(int page) const { return m_searchButtons[page]; }
    // Shows the 操作 menu at a point of the screen, with 万能查询 visible while it is open; the
    // permission string is applied again when it closes.
    void popUpOperationsMenu(const QPoint& globalPos, const QString& rights);

Q_SIGNALS:
    // The window's close box or Alt+F4: the shell decides whether to close.
    void closeRequested();
    // A command chosen from a menu, the side bar or the toolbar, or run(), has ended; when one
    // command runs another, only the outermost one's end is signalled.
    void commandEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    QWidget* buildSideBar();
    QWidget* buildMainArea();
    QWidget* buildTopRight();
    // Runs a command chosen through a control the user saw enabled (a menu entry, a toolbar
    // button, a side-bar entry): the control's own state is the gate.
    void dispatch(const QString& command);
    // Runs a command's handler and signals commandEnded() after the outermost one.
    void invoke(const QString& command);
    // Rights and row status together decide every governed command's state; the mirrors follow.
    void applyCommandStates();
    void mirrorRights();
    void layOutAreas();
    void loadBackground();

    QString m_programDirectory;
    QHash<QString, QAction*> m_commands;
    QHash<QString, QAction*> m_toolbarButtons;
    QHash<QString, std::function<void()>> m_handlers;
    int m_running = 0;   // handlers running, one inside another
    // What the permission string allows, by governed command; empty until the first login.
    QHash<QString, bool> m_allowed;
    enum class RowStatus { Unknown, InService, Departed };
    RowStatus m_rowStatus = RowStatus::Unknown;
    QToolBar* m_toolbar = nullptr;
    QTabWidget* m_sideBar = nullptr;
    QToolBox* m_rollingMenu = nullptr;
    QTreeWidget* m_categoryTree = nullptr;
    QTreeWidget* m_departmentTree = nullptr;
    QTabWidget* m_mainArea = nullptr;
    BackgroundPicture* m_background = nullptr;
    QLabel* m_backgroundTitle = nullptr;
    ui::Grid* m_employeeGrid = nullptr;
    QTabWidget* m_detailTabs = nullptr;
    QTextEdit* m_detailText = nullptr;
    QHash<QString, ui::Grid*> m_detailGrids;
    QCheckBox* m_showBackground = nullptr;
    QCheckBox* m_reminders = nullptr;
    QComboBox* m_statusFilter = nullptr;
    QLabel* m_statusPanes[3] = {};
    QLabel* m_headCount = nullptr;
    QLineEdit* m_searchBoxes[2] = {};
    QToolButton* m_searchButtons[2] = {};
};

}  // namespace app
