/*
 * Collects the old password, the new one and its confirmation in three masked boxes and passes
 * them to changeOwnPassword when 确认 is pressed. Each result it returns gets its own message. Only
 * Changed accepts and closes the dialog; every other result leaves it open with the typed text
 * still in place.
 */
#include "admin/ChangePasswordDialog.h"

#include "admin/Users.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"
#include "ui/PasswordBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {
namespace {

QLineEdit* passwordBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    ui::maskAsPassword(box);
    return box;
}

// Refusals share the 验证错误 title, while a failed hash is shown through Messages::failed instead.
void refuse(QWidget* parent, const QString& text)
{
    ui::Messages::error(parent, text, u"验证错误"_s);
}

}  // namespace

ChangePasswordDialog::ChangePasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ChangePasswordWindow"_s);
    setWindowTitle(u"更改口令"_s);

    m_old = passwordBox(this, u"原密码编辑框"_s);
    m_new = passwordBox(this, u"新密码编辑框"_s);
    m_confirmation = passwordBox(this, u"密码确认编辑框"_s);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"原密码"_s, this), 0, 0);
    form->addWidget(m_old, 0, 1);
    form->addWidget(new QLabel(u"新密码"_s, this), 1, 0);
    form->addWidget(m_new, 1, 1);
    form->addWidget(new QLabel(u"密码确认"_s, this), 2, 0);
    form->addWidget(m_confirmation, 2, 1);
    form->setColumnMinimumWidth(1, 180);

    auto* ok = ui::makeButton(this, u"确认(&Y)"_s, u"确认按钮"_s);
    // As the default button it also answers Enter pressed in any of the boxes.
    ok->setDefault(true);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    connect(ok, &QPushButton::clicked, this, &ChangePasswordDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the old-password box, the first one to fill.
    m_old->setFocus();
}

void ChangePasswordDialog::confirm()
{
    switch (changeOwnPassword(m_old->text(), m_new->text(), m_confirmation->text())) {
    case PasswordChange::Changed:
        ui::Messages::succeeded(this, u"修改密码成功。"_s);
        accept();
        return;
    case PasswordChange::WrongOldPassword:
        refuse(this, u"原密码验证错误。"_s);
        return;
    case PasswordChange::NewDiffers:
        refuse(this, u"两次输入密码不一致，请重新输入。"_s);
        return;
    case PasswordChange::Failed:
        refuse(this, u"修改密码失败。"_s);
        return;
    case PasswordChange::HashFailed:
        // kHashFailedText is held as UTF-16 and is turned into a QString here.
        ui::Messages::failed(this, QString::fromUtf16(kHashFailedText));
        return;
    }
}

}  // namespace admin
