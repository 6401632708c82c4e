/*
 * Builds the main window from the Commands tables. It has a menu bar, and a toolbar with the
 * status filter and two check boxes. A side bar holds the rolling menu and two search trees, and a
 * two-page main area holds a background picture and the employee list with its detail tabs. Menu
 * items, rolling entries and toolbar buttons all run commands by name through one handler table,
 * and run() also checks that the command and the menus above it are enabled. applyRights() sets
 * each governed command from the permission string, and the selected employee's status then turns
 * off commands that don't fit. mirrorRights() copies the result onto the rolling menu and toolbar.
 */
#include "app/MainWindow.h"

#include "app/Commands.h"
#include "data/AppSession.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {
namespace {

// Fixed width of the left column that holds the rolling menu and the trees.
constexpr int kSideBarWidth = 180;

// One detail tab besides 基本信息: its tab title, the grid's object name, and header titles with
// column widths paired by index.
struct DetailGrid {
    const char16_t* tab;
    const char16_t* name;
    QStringList titles;
    QList<int> widths;
};

const std::vector<DetailGrid>& detailGrids()
{
    // buildMainArea makes each grid with one row, and the name is also the key for detailGrid().
    static const std::vector<DetailGrid> grids = {
        {u"  证卡图片  ", u"高级表格_证卡", {u"ID"_qs, u"图片名称"_qs, u"图片类型"_qs, u"创建日期"_qs, u"图片说明"_qs},
         {0, 150, 150, 150, 400}},
        {u"  家庭成员  ", u"高级表格_家庭成员",
         {u"ID"_qs, u"成员姓名"_qs, u"关系"_qs, u"出生日期"_qs, u"健康状况"_qs, u"工作单位"_qs, u"担任职务"_qs, u"政治面貌"_qs,
          u"联系电话"_qs},
         {0, 100, 100, 100, 100, 150, 100, 100, 150}},
        {u"  教育培训  ", u"高级表格_教育培训",
         {u"ID"_qs, u"类别"_qs, u"专业"_qs, u"开始时间"_qs, u"结束时间"_qs, u"单位"_qs, u"经费"_qs, u"结果 "_qs},
         {0, 130, 130, 130, 130, 130, 130, 130}},
        {u"  奖惩记录  ", u"高级表格_奖惩",
         {u"ID"_qs, u"奖惩类别"_qs, u"奖惩措施"_qs, u"奖惩时间"_qs, u"奖惩原因"_qs, u"解除时间"_qs, u"解除原因"_qs},
         {0, 140, 140, 140, 140, 140, 140}},
        {u"  个人简历  ", u"高级表格_工作经历",
         {u"ID"_qs, u"由何年何月至何年何月"_qs, u"在何学校或单位"_qs, u"何专业或工种"_qs, u"毕(结,就)业"_qs, u"证明人"_qs},
         {50, 300, 130, 130, 130, 0}},
    };
    return grids;
}

// Maps a toolbar caption to a standard style icon. A caption not in the table gets SP_FileIcon, so
// a new toolbar entry still shows an icon.
QIcon iconFor(const QString& caption, QStyle* style)
{
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {u"员工"_qs, QStyle::SP_FileDialogListView}, {u"用户"_qs, QStyle::SP_DirHomeIcon},
        {u"基础"_qs, QStyle::SP_FileDialogDetailedView}, {u"部门"_qs, QStyle::SP_DirIcon},
        {u"添加"_qs, QStyle::SP_FileDialogNewFolder}, {u"修改"_qs, QStyle::SP_FileDialogContentsView},
        {u"删除"_qs, QStyle::SP_TrashIcon}, {u"调职"_qs, QStyle::SP_ArrowRight}, {u"离职"_qs, QStyle::SP_ArrowDown},
        {u"复职"_qs, QStyle::SP_ArrowUp}, {u"分类"_qs, QStyle::SP_FileDialogInfoView},
        {u"图表"_qs, QStyle::SP_ComputerIcon}, {u"导出"_qs, QStyle::SP_DialogSaveButton},
        {u"查询"_qs, QStyle::SP_FileDialogStart}, {u"打印"_qs, QStyle::SP_DesktopIcon},
        {u"帮助"_qs, QStyle::SP_DialogHelpButton}, {u"退出"_qs, QStyle::SP_DialogCloseButton},
    };
    return style->standardIcon(icons.value(caption, QStyle::SP_FileIcon));
}

// The 主界面 picture when the program directory has no bj.bmp: a calm sky gradient with two soft
// hills, drawn at the size it is shown; the program's name lies over it in its own label.
QPixmap ownBackground(const QSize& size)
{
    // expandedTo keeps the pixmap at least 1×1, because an unlaid-out widget can report a zero
    // size and would yield a null pixmap.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = picture.width();
    const qreal h = picture.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(0.55, QColor(0x6f, 0xa8, 0xdc));
    sky.setColorAt(1, QColor(0xe8, 0xf1, 0xfa));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    // Two translucent hills, the lower one more opaque. For h = 600, the first hill starts at y =
    // 432, bends through control points at 360 and 480, and ends at 396 on the right edge.
    for (const auto& [top, alpha] : {std::pair{0.72, 70}, std::pair{0.82, 110}}) {
        QPainterPath hill;
        hill.moveTo(0, h * top);
        hill.cubicTo(w * 0.3, h * (top - 0.12), w * 0.6, h * (top + 0.08), w, h * (top - 0.06));
        hill.lineTo(w, h);
        hill.lineTo(0, h);
        hill.closeSubpath();
        painter.setBrush(QColor(255, 255, 255, alpha));
        painter.drawPath(hill);
    }
    return picture;
}

}  // namespace

// The 主界面 picture, filling the page as the page is sized: bj.bmp when there is one, else our own.
class BackgroundPicture : public QWidget {
public:
    using QWidget::QWidget;

    // Dropping the cached scaled copy makes the next paint rescale the new picture.
    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        m_scaled = QPixmap();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The scaled copy is remade only when the size changes or the picture is replaced.
        // KeepAspectRatioByExpanding covers the whole widget, and copy() crops from the top-left.
        // For example, an 800×600 picture on a 400×400 page scales to 533×400 and keeps the left
        // 400 columns.
        if (m_scaled.size() != size() || m_scaled.isNull()) {
            m_scaled = m_picture.isNull()
                           ? ownBackground(size())
                           : m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                 .copy(QRect(QPoint(), size()));
        }
        QPainter(this).drawPixmap(0, 0, m_scaled);
    }

private:
    QPixmap m_picture;
    QPixmap m_scaled;
};

MainWindow::MainWindow(const QString& programDirectory, QWidget* parent)
    : QMainWindow(parent), m_programDirectory(programDirectory)
{
    setObjectName(u"主窗口"_qs);
    setWindowTitle(u"朔岚人事管理系统"_qs);
    resize(784, 600);
    // The toolbar's check-box handlers refer to m_mainArea, which buildMainArea creates later.
    // This order works because those handlers run only when a box is toggled.
    buildMenus();
    buildToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(buildSideBar());
    layout->addWidget(buildMainArea(), 1);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName(u"状态条1"_qs);
    // Three panes for the user, unit and date given to setStatusTexts. The first two stretch, and
    // the date pane keeps its natural width.
    for (int i = 0; i < 3; ++i) {
        m_statusPanes[i] = new QLabel(status);
        m_statusPanes[i]->setObjectName(QStringLiteral("状态条1_%1").arg(i));
        status->addWidget(m_statusPanes[i], i == 2 ? 0 : 1);
    }
    setStatusBar(status);

    // 员工列表 also opens the first rolling group, whose currentChanged handler shows the list page as
    // well.
    setHandler(u"员工列表"_qs, [this] {
        showListPage();
        m_rollingMenu->setCurrentIndex(0);
    });
    setHandler(kShowListPage, [this] { showListPage(); });
}

void MainWindow::buildMenus()
{
    for (const MenuDefinition& definition : menuDefinitions()) {
        QMenu* menu = menuBar()->addMenu(definition.title);
        menu->setObjectName(definition.title);
        menu->menuAction()->setObjectName(definition.title);
        // Each top-level menu's action is stored under its title, so the rights and mirroring can
        // disable a whole menu by that name.
        m_commands.insert(definition.title, menu->menuAction());
        auto addItem = [this](QMenu* into, const QString& name) {
            QAction* action = into->addAction(name);
            action->setObjectName(name);
            // Qt triggers only an enabled entry of a menu that could be opened: the menu bar keeps a
            // forbidden menu shut, and the list's pop-up shows each entry as it may be used.
            connect(action, &QAction::triggered, this, [this, name] { dispatch(name); });
            m_commands.insert(name, action);
        };
        for (const QString& item : definition.items) {
            if (item == u"-") {
                menu->addSeparator();
                continue;
            }
            // An item with '>' becomes a submenu. For 排序>多条件排序,取消排序, sub is 2, the title is 排序,
            // and the two names after it become entries.
            const qsizetype sub = item.indexOf(u'>');
            if (sub < 0) {
                addItem(menu, item);
                continue;
            }
            const QString title = item.left(sub);
            QMenu* submenu = menu->addMenu(title);
            submenu->setObjectName(title);
            submenu->menuAction()->setObjectName(title);
            // The submenu's action is registered too, because governedCommands names submenus such
            // as 员工卡 and 排序.
            m_commands.insert(title, submenu->menuAction());
            for (const QString& subItem : item.mid(sub + 1).split(u','))
                addItem(submenu, subItem);
        }
    }
    // Shown only while the list's pop-up menu is open.
    m_commands.value(u"万能查询"_qs)->setVisible(false);
}

void MainWindow::buildToolbar()
{
    m_toolbar = addToolBar(u"工具条1"_qs);
    m_toolbar->setObjectName(u"工具条1"_qs);
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    // Buttons are keyed by caption in m_toolbarButtons, which mirrorRights looks up, so toolbar
    // captions must be unique.
    for (const ToolbarEntry& entry : toolbarDefinitions()) {
        if (entry.caption.isEmpty()) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_toolbar->addAction(iconFor(entry.caption, style()), entry.caption);
        action->setObjectName(u"工具条1_"_qs + entry.caption);
        const QString command = entry.command;
        // The button's own state is the gate: 员工 and 退出 work even when the 程序 menu is forbidden.
        connect(action, &QAction::triggered, this, [this, command] { dispatch(command); });
        m_toolbarButtons.insert(entry.caption, action);
    }
    // The expanding spacer pushes the status filter and check boxes to the right end of the
    // toolbar.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_toolbar->addWidget(buildTopRight());
}

QWidget* MainWindow::buildTopRight()
{
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(u"员工显示"_qs, box);
    m_statusFilter = new QComboBox(box);
    m_statusFilter->setObjectName(u"组合框1"_qs);
    m_statusFilter->addItems({u"全部"_qs, u"在职"_qs, u"离职"_qs});
    // Index -1 leaves the filter blank until a status is picked.
    m_statusFilter->setCurrentIndex(-1);
    layout->addWidget(label);
    layout->addWidget(m_statusFilter);
    auto* checks = new QVBoxLayout;
    m_showBackground = new QCheckBox(u"显示背景"_qs, box);
    m_showBackground->setObjectName(u"选择框2"_qs);
    m_reminders = new QCheckBox(u"事件提醒"_qs, box);
    m_reminders->setObjectName(u"选择框1"_qs);
    checks->addWidget(m_showBackground);
    checks->addWidget(m_reminders);
    layout->addLayout(checks);
    // Ticked shows the background page at index 0; unticked shows the list page at index 1.
    connect(m_showBackground, &QCheckBox::toggled, this, [this](bool on) {
        m_mainArea->setCurrentIndex(on ? 0 : 1);
    });
    // Ticking opens the reminder panel; the box stays ticked while it is open and is cleared when it
    // closes (or when no panel could open), so the next tick opens it again.
    connect(m_reminders, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        run(u"事件提醒"_qs);
        m_reminders->setChecked(false);
    });
    return box;
}

QWidget* MainWindow::buildSideBar()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(kSideBarWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QLabel(column);
    strip->setObjectName(u"图片框1"_qs);
    strip->setFixedHeight(6);
    strip->setStyleSheet(u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2f6db5, stop:1 #9cc3ea);"_qs);
    layout->addWidget(strip);

    m_sideBar = new QTabWidget(column);
    m_sideBar->setObjectName(u"高级选择夹2"_qs);
    layout->addWidget(m_sideBar, 1);

    m_rollingMenu = new QToolBox(m_sideBar);
    m_rollingMenu->setObjectName(u"卷帘式菜单"_qs);
    // Each rolling group becomes a list page in the tool box. Each item keeps its command in
    // Qt::UserRole, so the shown caption can differ from the command.
    for (const RollingGroup& group : rollingMenuDefinitions()) {
        auto* list = new QListWidget(m_rollingMenu);
        list->setObjectName(u"卷帘式菜单_"_qs + group.caption);
        list->setViewMode(QListView::ListMode);
        list->setIconSize(QSize(24, 24));
        list->setSpacing(3);
        list->setUniformItemSizes(true);
        for (const RollingEntry& entry : group.entries) {
            auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), entry.caption, list);
            item->setData(Qt::UserRole, entry.command);
        }
        // Read before addItem, so it equals the page index this group is about to get.
        const int groupIndex = m_rollingMenu->count();
        connect(list, &QListWidget::itemClicked, this, [this, groupIndex](QListWidgetItem* item) {
            // A click runs its command only when both the item and its group are enabled, as
            // mirrorRights set them.
            if ((item->flags() & Qt::ItemIsEnabled) && m_rollingMenu->isItemEnabled(groupIndex))
                dispatch(item->data(Qt::UserRole).toString());
        });
        m_rollingMenu->addItem(list, group.caption);
    }
    // Opening the first group, 程序, returns to the list page.
    connect(m_rollingMenu, &QToolBox::currentChanged, this, [this](int index) {
        if (index == 0)
            showListPage();
    });
    m_sideBar->addTab(m_rollingMenu, u"主菜单"_qs);

    // Builds a search row above a tree and stores the box and button at pageIndex: 0 for 类别, 1 for
    // 部门. The new tree is written through the member pointer the caller passes.
    auto treePage = [this](const QString& treeName, const QString& boxName, const QString& buttonName,
                           const QString& tip, QTreeWidget** tree, int pageIndex) {
        auto* page = new QWidget(m_sideBar);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(2, 2, 2, 2);
        auto* row = new QHBoxLayout;
        auto* search = new QLineEdit(page);
        search->setObjectName(boxName);
        // This is real text rather than a placeholder, so it is the box's content until the user
        // edits it.
        search->setText(u"请输入姓名或首拼"_qs);
        auto* button = new QToolButton(page);
        button->setObjectName(buttonName);
        button->setToolTip(u"快速查询员工资料。"_qs);
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        row->addWidget(search, 1);
        row->addWidget(button);
        m_searchBoxes[pageIndex] = search;
        m_searchButtons[pageIndex] = button;
        v->addLayout(row);
        *tree = new QTreeWidget(page);
        (*tree)->setObjectName(treeName);
        (*tree)->setHeaderHidden(true);
        (*tree)->setToolTip(tip);
        v->addWidget(*tree, 1);
        return page;
    };
    m_sideBar->addTab(treePage(u"树型框"_qs, u"姓名编辑框"_qs, u"快速查询按钮"_qs, u"可以查看所有员工相同相关属性"_qs,
                               &m_categoryTree, 0),
                      u"类别"_qs);
    m_sideBar->addTab(treePage(u"树型框1"_qs, u"姓名编辑框1"_qs, u"快速查询按钮1"_qs, u"可以查看各部门信息"_qs,
                               &m_departmentTree, 1),
                      u"部门"_qs);
    return column;
}

QWidget* MainWindow::buildMainArea()
{
    m_mainArea = new QTabWidget(this);
    m_mainArea->setObjectName(u"选择夹"_qs);

    // Page 0 holds the picture with the title label stacked over it in the same grid cell.
    auto* backgroundPage = new QWidget(m_mainArea);
    auto* stack = new QGridLayout(backgroundPage);
    stack->setContentsMargins(0, 0, 0, 0);
    m_background = new BackgroundPicture(backgroundPage);
    m_background->setObjectName(u"图片框"_qs);
    m_background->setMinimumSize(1, 1);
    m_backgroundTitle = new QLabel(backgroundPage);
    m_backgroundTitle->setObjectName(u"透明标签"_qs);
    m_backgroundTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titleFont = m_backgroundTitle->font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    m_backgroundTitle->setFont(titleFont);
    // The label is translucent so the picture shows around the title text.
    m_backgroundTitle->setAttribute(Qt::WA_TranslucentBackground);
    stack->addWidget(m_background, 0, 0);
    stack->addWidget(m_backgroundTitle, 0, 0);
    m_mainArea->addTab(backgroundPage, u"主界面"_qs);

    auto* listPage = new QWidget(m_mainArea);
    auto* v = new QVBoxLayout(listPage);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(1);
    m_employeeGrid = new ui::Grid(listPage);
    m_employeeGrid->setObjectName(u"高级表格_员工列表"_qs);
    v->addWidget(m_employeeGrid, 1);

    m_detailTabs = new QTabWidget(listPage);
    m_detailTabs->setObjectName(u"高级选择夹1"_qs);
    m_detailText = new QTextEdit(m_detailTabs);
    m_detailText->setObjectName(u"编辑框_基本信息"_qs);
    m_detailText->setReadOnly(true);
    // The fields are laid out by width, so they line up only in a fixed-width font.
    m_detailText->setFont(QFont(u"Noto Sans Mono CJK SC"_qs));
    m_detailText->setLineWrapMode(QTextEdit::NoWrap);
    m_detailTabs->addTab(m_detailText, u"  基本信息  "_qs);
    for (const DetailGrid& d : detailGrids()) {
        auto* grid = new ui::Grid(m_detailTabs);
        grid->setObjectName(QString::fromUtf16(d.name));
        // Column count and headers come from the table entry; one row is created up front.
        grid->setColumnCount(int(d.titles.size()));
        grid->setRowCount(1);
        ui::setupGridHeader(*grid, d.titles, d.widths);
        m_detailGrids.insert(QString::fromUtf16(d.name), grid);
        m_detailTabs->addTab(grid, QString::fromUtf16(d.tab));
    }
    m_headCount = new QLabel(m_detailTabs);
    m_headCount->setObjectName(u"透明标签1"_qs);
    m_detailTabs->setCornerWidget(m_headCount, Qt::TopRightCorner);
    v->addWidget(m_detailTabs);
    m_mainArea->addTab(listPage, u"员工"_qs);
    // The list page is shown first. showListPage, isListPageShown and the check-box handler all
    // rely on it being index 1.
    m_mainArea->setCurrentIndex(1);
    return m_mainArea;
}

QAction* MainWindow::command(const QString& name) const
{
    return m_commands.value(name);
}

QAction* MainWindow::toolbarButton(const QString& caption) const
{
    return m_toolbarButtons.value(caption);
}

QListWidget* MainWindow::rollingGroup(int index) const
{
    return qobject_cast<QListWidget*>(m_rollingMenu->widget(index));
}

ui::Grid* MainWindow::detailGrid(const QString& name) const
{
    return m_detailGrids.value(name);
}

void MainWindow::setHandler(const QString& command, std::function<void()> handler)
{
    m_handlers.insert(command, std::move(handler));
}

void MainWindow::openReminders()
{
    m_reminders->setChecked(true);
}

QCheckBox* MainWindow::remindersBox() const
{
    return m_reminders;
}

// Unlike dispatch, run() checks enabled states. A name with no action, such as kShowListPage or
// 事件提醒, skips the check and runs if it has a handler. For 添加员工 the walk goes from the 员工操作 submenu
// up to 操作, and stops at the menu bar, which is not a QMenu.
bool MainWindow::run(const QString& name)
{
    // A command runs only while it and every menu above it are enabled.
    if (QAction* action = m_commands.value(name)) {
        if (!action->isEnabled())
            return false;
        for (QObject* owner : action->associatedObjects()) {
            for (auto* menu = qobject_cast<QMenu*>(owner); menu; menu = qobject_cast<QMenu*>(menu->parentWidget())) {
                if (!menu->menuAction()->isEnabled())
                    return false;
            }
        }
    }
    // Returns false when nothing is registered under the name, so callers can tell a refused or
    // unknown command from one that ran.
    if (!m_handlers.value(name))
        return false;
    invoke(name);
    return true;
}

// Used for menu, toolbar and rolling-menu clicks, whose own enabled state is already the gate, so
// it skips run()'s checks.
void MainWindow::dispatch(const QString& name)
{
    if (m_handlers.value(name))
        invoke(name);
}

void MainWindow::invoke(const QString& name)
{
    // A copy: the handler may set handlers itself.
    const std::function<void()> handler = m_handlers.value(name);
    // m_running counts nested commands. A handler that runs another command raises it to 2, and
    // commandEnded fires only when the outermost command returns it to 0.
    ++m_running;
    handler();
    if (--m_running == 0)
        Q_EMIT commandEnded();
}

void MainWindow::applyRights(const QString& rights)
{
    // Each string decides every position by itself: nothing of the user before stays.
    const QStringList& governed = governedCommands();
    m_allowed.clear();
    // position runs from 2 to size + 1, so governed[position - 2] pairs position 2 with the first
    // name. With the 52 names in the table, the last position is 53.
    for (int position = 2; position <= governed.size() + 1; ++position)
        m_allowed.insert(governed[position - 2], data::rightAllowed(rights, position));
    // 万能查询 is the same command as 自定义查询 and needs its right.
    m_allowed.insert(u"万能查询"_qs, data::rightAllowed(rights, data::rights::kCustomQuery));
    applyCommandStates();
}

void MainWindow::applyCommandStates()
{
    // Names missing from m_allowed default to enabled. The rights are applied first, and the
    // status rules below can only disable further.
    for (const QString& name : governedCommands())
        m_commands.value(name)->setEnabled(m_allowed.value(name, true));
    m_commands.value(u"万能查询"_qs)->setEnabled(m_allowed.value(u"万能查询"_qs, true));
    // An in-service employee can't be reinstated, and a departed one can't leave or be
    // transferred. Until a status has been seen, neither rule applies. The rules run again after
    // every rights change, because re-enabling from the rights would otherwise undo them.
    if (m_rowStatus != RowStatus::Unknown) {
        const bool inService = m_rowStatus == RowStatus::InService;
        if (inService)
            m_commands.value(u"员工复职"_qs)->setEnabled(false);
        else
            for (const char16_t* name : {u"员工离职", u"员工调职", u"员工调岗"})
                m_commands.value(QString::fromUtf16(name))->setEnabled(false);
    }
    mirrorRights();
}

// Group index g must equal the tool box page, and entry index e the list row. That holds because
// buildSideBar adds both in table order.
void MainWindow::mirrorRights()
{
    const auto& groups = rollingMenuDefinitions();
    for (int g = 0; g < int(groups.size()); ++g) {
        const RollingGroup& group = groups[g];
        if (!group.mirrors.isEmpty())
            m_rollingMenu->setItemEnabled(g, m_commands.value(group.mirrors)->isEnabled());
        QListWidget* list = rollingGroup(g);
        for (int e = 0; e < int(group.entries.size()); ++e) {
            const QString& mirrors = group.entries[e].mirrors;
            if (mirrors.isEmpty())
                continue;
            QListWidgetItem* item = list->item(e);
            const bool enabled = m_commands.value(mirrors)->isEnabled();
            // Only the ItemIsEnabled flag changes; all other flags are kept.
            item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    for (const ToolbarEntry& entry : toolbarDefinitions()) {
        if (!entry.mirrors.isEmpty())
            m_toolbarButtons.value(entry.caption)->setEnabled(m_commands.value(entry.mirrors)->isEnabled());
    }
}

void MainWindow::updateStatusMenus(const QString& status)
{
    // Any other text, including an empty one, leaves m_rowStatus and the menus unchanged.
    if (status == u"在职")
        m_rowStatus = RowStatus::InService;
    else if (status == u"离职")
        m_rowStatus = RowStatus::Departed;
    else
        return;
    applyCommandStates();
}

void MainWindow::setStatusTexts(const QString& user, const QString& unit, const QString& date)
{
    m_statusPanes[0]->setText(user);
    m_statusPanes[1]->setText(unit);
    m_statusPanes[2]->setText(date);
    // repaint() draws the new texts at once instead of waiting for the event loop.
    statusBar()->repaint();
}

QString MainWindow::statusText(int pane) const
{
    // An out-of-range pane number gives an empty string.
    return pane >= 0 && pane < 3 ? m_statusPanes[pane]->text() : QString();
}

// 万能查询 is made visible only if 自定义查询 is, and exec() blocks until the menu closes. Applying the
// given rights afterwards rebuilds every command state.
void MainWindow::popUpOperationsMenu(const QPoint& globalPos, const QString& rights)
{
    QAction* anyQuery = m_commands.value(u"万能查询"_qs);
    anyQuery->setVisible(m_commands.value(u"自定义查询"_qs)->isVisible());
    m_commands.value(u"操作"_qs)->menu()->exec(globalPos);
    applyRights(rights);
}

void MainWindow::showListPage()
{
    // Clearing the box switches pages through its toggled handler. The explicit index covers the
    // case where the box was already clear and no toggle fires.
    m_showBackground->setChecked(false);
    m_mainArea->setCurrentIndex(1);
}

void MainWindow::showBackgroundPage()
{
    // The toggled handler switches the page; if the box is already ticked, nothing changes.
    m_showBackground->setChecked(true);
}

bool MainWindow::isListPageShown() const
{
    return m_mainArea->currentIndex() == 1;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The shell asks first; when the user agrees it marks the window as closing.
    if (!property("closing").toBool())
        Q_EMIT closeRequested();
    if (property("closing").toBool())
        event->accept();
    else
        event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layOutAreas();
}

void MainWindow::layOutAreas()
{
    // The list takes the height less 220; the detail tabs take the rest.
    const int h = height();
    // For example, a 600-high window with a 25-high menu bar and a 60-high toolbar gives 600 − 220
    // − 85 = 295. The minimum never drops below 60.
    m_employeeGrid->setMinimumHeight(std::max(60, h - 220 - (menuBar()->height() + m_toolbar->height())));
    m_backgroundTitle->setText(u"朔岚人事管理系统"_qs);
    loadBackground();
}

// setPicture drops the cached scaled copy, so each call rescales from the file as read now.
void MainWindow::loadBackground()
{
    // Read again on every resize, so a picture put in place later shows up; without one (or with
    // one that cannot be read) the program's own picture is shown.
    m_background->setPicture(QPixmap(QDir(m_programDirectory).filePath(u"bj.bmp"_qs)));
}

}  // namespace app
