/*
 * Builds a fixed-size window with two boxes, for the number prefix and the starting number, and
 * fills them from the stored settings when it opens. 确定 writes both back through
 * saveNumberingSettings and reports the outcome in a message.
 */
#include "organization/NumberingDialog.h"

#include "organization/Numbering.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace organization {

NumberingDialog::NumberingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("员工编号设置"));
    setWindowTitle(QStringLiteral("员工编号设置"));
    // The size is fixed, so the group box and the button row never get more room than this.
    setFixedSize(328, 234);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("编号"));
    m_prefix = new QLineEdit(group);
    m_prefix->setObjectName(QStringLiteral("编辑框1"));
    m_start = new QLineEdit(group);
    m_start->setObjectName(QStringLiteral("编辑框2"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("编号前缀"), m_prefix);
    form->addRow(QStringLiteral("起始编号"), m_start);

    // The &Y and &E marks give the two buttons their Alt shortcuts.
    QPushButton* ok = ui::makeButton(this, QStringLiteral("确定(&Y)"), QStringLiteral("确定按钮"));
    QPushButton* cancel = ui::makeButton(this, QStringLiteral("取消(&E)"), QStringLiteral("取消按钮"));
    QHBoxLayout* buttons = ui::buttonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the group box any spare height, which keeps the buttons at the bottom.
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // save does not close the dialog, so the user can save again or leave with 取消.
    connect(ok, &QPushButton::clicked, this, &NumberingDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A table that cannot be read opens the boxes empty, just like a missing row, and nothing
    // tells the user about the read failure.
    const NumberingSettings stored = readNumberingSettings().value_or(NumberingSettings{});
    m_prefix->setText(stored.prefix);
    m_start->setText(stored.start);
}

void NumberingDialog::save()
{
    // Both boxes are stored as typed; the numbers' rule lives with the employee editor.
    if (saveNumberingSettings({m_prefix->text(), m_start->text()}))
        ui::Messages::succeeded(this, u"编号信息设置成功。"_s);
    else
        ui::Messages::failed(this, u"编号信息设置失败。"_s);
}

}  // namespace organization
