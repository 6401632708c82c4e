#pragma once

#include "office/Contacts.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {
class Grid;
}

namespace officedesk {

// "通讯录": the address book, all of it when it opens, or the contacts of one category, or those
// whose name or short code begins with the typed text. Entries are added and changed in
// "通讯录编辑", printed as the list stands and exported to a workbook.
class AddressBookDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddressBookDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }
    QString statusText() const;

    void showAll();            // 显示全部
    void addContact();         // 添加
    void changeContact();      // 修改
    void deleteContact();      // 删除
    void printList();          // 打印
    bool exportList();         // 导出
    void search();             // the quick query of 首拼或姓名
    void categoryChosen();     // 类别

private:
    void exportClicked();
    void showContacts(const ContactFilter& filter);
    void showRow(int row, const Contact& contact);
    void appendContact(const Contact& contact);
    // The data row chosen; 0 when there is none.
    int chosenRow() const;
    void showCount();

    ui::Grid* m_grid = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_status = nullptr;
    // The contacts listed, by ID.
    QHash<qint64, Contact> m_contacts;
};

}  // namespace officedesk
