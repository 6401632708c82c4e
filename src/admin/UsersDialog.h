#pragma once

#include "admin/Permissions.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace admin {

struct UserRow;
enum class UserResult;

// "用户管理": the users with their rights. The window is in add state (添加 enabled, the next number
// proposed) until a user is chosen in the list; then 修改, 删除 and 取消 work on him, and 取消 goes
// back. The rights are the marks of the check-box tree; passwords are typed, never shown: choosing a
// user leaves both password boxes empty, and 修改 with both empty keeps his password.
class UsersDialog : public QDialog {
    Q_OBJECT
public:
    explicit UsersDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }
    QTreeWidget& tree() const { return *m_tree; }
    // The tree's marks, one per node.
    const PermissionMarks& marks() const { return m_marks; }

    void addUser();      // 添加
    void changeUser();   // 修改
    void deleteUser();   // 删除
    void cancel();       // 取消

private:
    void buildTree();
    void loadList();
    void showRow(int row, const UserRow& user);
    void rowChosen(int row);
    void nodeChanged(QTreeWidgetItem* item);
    // Shows the marks on the tree without its itemChanged answering.
    void setMarks(const PermissionMarks& marks);
    // Back to add state: no user chosen, the fields empty, nothing checked, the next number.
    void addState();
    qint64 chosenId() const;
    // Tells the user when a password could not be hashed; true when it could not.
    bool reportedHashFailure(UserResult result);

    QTreeWidget* m_tree = nullptr;
    std::vector<QTreeWidgetItem*> m_nodes;
    PermissionMarks m_marks = PermissionMarks(kPermissionNodes);
    bool m_settingMarks = false;
    ui::Grid* m_grid = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
    // The list row that 修改 and 删除 work on; 0 in add state.
    int m_row = 0;
};

}  // namespace admin
