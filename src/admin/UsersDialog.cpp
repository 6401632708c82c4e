/*
 * Builds the 用户管理 window from three pieces: a check-box tree of permissions made from
 * permissionTree(), a grid of users() and the edit boxes. m_row records which user the window
 * works on, with 0 meaning add state. Clicking a grid row calls rowChosen, which fills the boxes
 * and the tree. Ticking a tree node goes through toggledPermission and then setMarks, and
 * m_settingMarks keeps those programmatic ticks from coming back as user input. Each button calls
 * the matching admin function, patches the grid in place rather than reloading it, and returns the
 * window to add state.
 */
#include "admin/UsersDialog.h"

#include "admin/Users.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/PasswordBox.h"
#include "ui/ReadOnlyBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {
namespace {

using ui::Messages;

// The ID finds the user for 修改 and 删除; it is not shown. There is no password column: the list
// never shows a password or its hash.
enum Column { IdColumn, NumberColumn, NameColumn, RightsColumn, ColumnCount };

void setHeader(ui::Grid& grid)
{
    // Column widths follow the Column order, and the width of 0 keeps the ID column out of sight.
    ui::setupGridHeader(grid, {u"ID"_s, u"编号"_s, u"名称"_s, u"权限"_s}, {0, 50, 60, 400});
}

}  // namespace

UsersDialog::UsersDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"UsersWindow"_s);
    setWindowTitle(u"用户管理"_s);
    resize(760, 520);

    auto* rightsGroup = new QGroupBox(u"用户权限"_s, this);
    rightsGroup->setObjectName(u"用户权限"_s);
    m_tree = new QTreeWidget(rightsGroup);
    m_tree->setObjectName(u"树型框1"_s);
    m_tree->setHeaderHidden(true);
    auto* rightsLayout = new QVBoxLayout(rightsGroup);
    rightsLayout->addWidget(m_tree);
    rightsGroup->setFixedWidth(220);

    auto* listGroup = new QGroupBox(u"用户信息"_s, this);
    listGroup->setObjectName(u"用户信息"_s);
    m_grid = new ui::Grid(listGroup);
    m_grid->setObjectName(u"高级表格1"_s);
    m_grid->setRowSelection(true);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(m_grid);

    auto* editGroup = new QGroupBox(u"用户编辑"_s, this);
    editGroup->setObjectName(u"用户编辑"_s);
    m_number = ui::makeReadOnlyBox(editGroup, u"编号编辑框"_s);
    m_name = new QLineEdit(editGroup);
    m_name->setObjectName(u"名称编辑框"_s);
    m_password = new QLineEdit(editGroup);
    m_password->setObjectName(u"密码编辑框"_s);
    ui::maskAsPassword(m_password);
    m_confirmation = new QLineEdit(editGroup);
    m_confirmation->setObjectName(u"密码确认编辑框"_s);
    ui::maskAsPassword(m_confirmation);
    auto* form = new QGridLayout(editGroup);
    form->addWidget(new QLabel(u"用户编号"_s, editGroup), 0, 0);
    form->addWidget(m_number, 0, 1);
    form->addWidget(new QLabel(u"用户名称"_s, editGroup), 0, 2);
    form->addWidget(m_name, 0, 3);
    form->addWidget(new QLabel(u"密    码"_s, editGroup), 1, 0);
    form->addWidget(m_password, 1, 1);
    form->addWidget(new QLabel(u"密码确认"_s, editGroup), 1, 2);
    form->addWidget(m_confirmation, 1, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    m_add = ui::makeButton(this, u"添加"_s, u"添加按钮"_s);
    m_change = ui::makeButton(this, u"修改"_s, u"修改按钮"_s);
    m_delete = ui::makeButton(this, u"删除"_s, u"删除按钮"_s);
    m_cancel = ui::makeButton(this, u"取消"_s, u"取消按钮"_s);
    auto* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);

    auto* right = new QVBoxLayout;
    right->addWidget(listGroup, 1);
    right->addWidget(editGroup);
    right->addLayout(ui::buttonRow({m_add, m_change, m_delete, m_cancel, exit}));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rightsGroup);
    layout->addLayout(right, 1);

    // The tree must exist before addState, because addState's setMarks walks m_nodes.
    buildTree();
    loadList();
    addState();

    connect(m_add, &QPushButton::clicked, this, &UsersDialog::addUser);
    connect(m_change, &QPushButton::clicked, this, &UsersDialog::changeUser);
    connect(m_delete, &QPushButton::clicked, this, &UsersDialog::deleteUser);
    connect(m_cancel, &QPushButton::clicked, this, &UsersDialog::cancel);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { nodeChanged(item); });
    // A click on the row that is current already chooses it again (after 取消, say).
    connect(m_grid, &ui::Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    // Both signals call rowChosen; it ignores rows outside the user rows, such as the -1 that Qt
    // reports when no cell is current.
    connect(m_grid, &ui::Grid::currentCellChanged, this, [this](int row, int) { rowChosen(row); });
    m_name->setFocus();
}

void UsersDialog::buildTree()
{
    const std::vector<PermissionNode>& nodes = permissionTree();
    m_nodes.assign(nodes.size(), nullptr);
    for (size_t k = 0; k < nodes.size(); ++k) {
        const PermissionNode& node = nodes[k];
        // Needs each node's parent listed before the node itself, because m_nodes[parent] must
        // already hold the parent's item.
        auto* item = node.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_nodes[size_t(node.parent)]);
        item->setText(0, node.caption);
        // The node's index is stored on its item so that nodeChanged can find the matching mark.
        item->setData(0, Qt::UserRole, int(k));
        // Checked and unchecked only: the marking rules, not Qt's tristate, keep the groups in step.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        m_nodes[k] = item;
    }
    m_tree->expandAll();
}

void UsersDialog::setMarks(const PermissionMarks& marks)
{
    m_marks = marks;
    // Pads or trims the marks to exactly one per tree node, so indexing by node never runs past
    // the end.
    m_marks.resize(m_nodes.size());
    // setCheckState emits itemChanged, and this flag makes nodeChanged ignore those echoes.
    m_settingMarks = true;
    for (size_t k = 0; k < m_nodes.size(); ++k)
        m_nodes[k]->setCheckState(0, m_marks[k] ? Qt::Checked : Qt::Unchecked);
    m_settingMarks = false;
}

void UsersDialog::nodeChanged(QTreeWidgetItem* item)
{
    // Marks set from here come back as itemChanged too.
    if (m_settingMarks)
        return;
    const int node = item->data(0, Qt::UserRole).toInt();
    if (node < 0 || size_t(node) >= m_marks.size())
        return;
    // Another kind of change (the text, say) leaves the mark as it was.
    if ((item->checkState(0) == Qt::Checked) == m_marks[size_t(node)])
        return;
    // toggledPermission works out the whole new set of marks after this node flips, and setMarks
    // shows every one of them.
    setMarks(toggledPermission(m_marks, node));
}

void UsersDialog::loadList()
{
    // Blocks the grid's signals so clearing and refilling it does not fire currentCellChanged and
    // choose a row partway through.
    const QSignalBlocker block(m_grid);
    m_grid->setColumnCount(ColumnCount);
    m_grid->clearRows();
    for (const UserRow& user : users())
        showRow(m_grid->addRow(), user);
    setHeader(*m_grid);
}

void UsersDialog::showRow(int row, const UserRow& user)
{
    m_grid->setText(row, IdColumn, QString::number(user.id));
    m_grid->setText(row, NumberColumn, user.number);
    m_grid->setText(row, NameColumn, user.name);
    m_grid->setText(row, RightsColumn, user.rights);
}

qint64 UsersDialog::chosenId() const
{
    // Row 0 is never a user's row because rowChosen refuses rows below 1, so add state yields ID
    // 0.
    return m_row > 0 ? m_grid->text(m_row, IdColumn).toLongLong() : 0;
}

void UsersDialog::addState()
{
    m_row = 0;
    m_tree->clearSelection();
    m_name->clear();
    m_password->clear();
    m_confirmation->clear();
    setMarks(PermissionMarks(kPermissionNodes));
    // Asks the database again each time, so the proposed number follows any adds made since the
    // last time.
    m_number->setText(nextUserNumber());
    m_add->setEnabled(true);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
}

void UsersDialog::rowChosen(int row)
{
    // A row that is out of range leaves the current choice and the boxes as they were.
    if (row < 1 || row >= m_grid->rowCount())
        return;
    m_row = row;
    m_number->setText(m_grid->text(row, NumberColumn));
    m_name->setText(m_grid->text(row, NameColumn));
    // Typed anew or left empty to keep the stored one.
    m_password->clear();
    m_confirmation->clear();
    // Nothing of the user chosen before stays on the tree: a short string leaves the rest unchecked.
    setMarks(marksFromPermission(m_grid->text(row, RightsColumn)));
    m_add->setEnabled(false);
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
}

void UsersDialog::addUser()
{
    // Works only in add state; while a user is chosen, 添加 is disabled and this returns.
    if (m_row != 0)
        return;
    // permissionString turns the tree's marks into the text stored in 权限 and shown in the grid.
    const UserInput input{m_name->text(), m_password->text(), m_confirmation->text(), permissionString(m_marks)};
    const AddedUser added = admin::addUser(input);
    if (reportedHashFailure(added.result))
        return;
    if (added.result == UserResult::Failed) {
        Messages::information(this, u"添加用户失败,请查找原因。"_s, u"失败"_s);
        return;
    }
    if (added.result != UserResult::Done) {
        Messages::hint(this, userRefusalText(added.result));
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // The new row carries the ID returned by the insert, so 修改 and 删除 can find it without
        // reloading the list.
        showRow(m_grid->addRow(), {added.id, added.number, input.name, input.rights});
        setHeader(*m_grid);
    }
    addState();
    m_name->setFocus();
}

bool UsersDialog::reportedHashFailure(UserResult result)
{
    if (result != UserResult::HashFailed)
        return false;
    // HashFailed is reported with the failed message, unlike the refusals, which use hint.
    Messages::failed(this, QString::fromUtf16(kHashFailedText));
    return true;
}

void UsersDialog::changeUser()
{
    if (m_row == 0)
        return;
    const UserInput input{m_name->text(), m_password->text(), m_confirmation->text(), permissionString(m_marks)};
    // chosenId reads the ID from the hidden column of m_row.
    const UserResult result = admin::changeUser(chosenId(), input);
    if (reportedHashFailure(result))
        return;
    if (result == UserResult::Failed) {
        Messages::failed(this, u"修改用户失败,请查找原因。"_s);
        return;
    }
    if (result != UserResult::Done) {
        Messages::hint(this, userRefusalText(result));
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // The number column stays as it was, since changeUser never alters 编号.
        m_grid->setText(m_row, NameColumn, input.name);
        m_grid->setText(m_row, RightsColumn, input.rights);
    }
    addState();
    Messages::succeeded(this, u"修改用户成功。"_s);
}

void UsersDialog::deleteUser()
{
    if (m_row == 0)
        return;
    const QString name = m_grid->text(m_row, NameColumn);
    if (!Messages::okCancel(this, u"确认真的删除【"_s + name + u"】用户吗?"_s, u"重要提示"_s))
        return;
    // Deletion never hashes a password, so there is no HashFailed branch here.
    const UserResult result = admin::deleteUser(chosenId());
    if (result == UserResult::Failed) {
        Messages::information(this, u"删除用户失败,请查找原因。"_s, u"失败"_s);
        return;
    }
    if (result != UserResult::Done) {
        Messages::hint(this, userRefusalText(result));
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // Rows below the removed one move up, and addState resets m_row so no stale row index
        // survives.
        m_grid->removeRow(m_row);
        setHeader(*m_grid);
    }
    addState();
}

void UsersDialog::cancel()
{
    addState();
    m_name->setFocus();
}

}  // namespace admin
