#include "organization/NumberingDialog.h"

#include "data/MainDb.h"
#include "data/SqlText.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organization {

NumberingDialog::NumberingDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("员工编号设置"));
    setWindowTitle(QStringLiteral("员工编号设置"));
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

    QPushButton* ok = ui::makeButton(this, QStringLiteral("确定(&Y)"), QStringLiteral("确定按钮"));
    QPushButton* cancel = ui::makeButton(this, QStringLiteral("取消(&E)"), QStringLiteral("取消按钮"));
    QHBoxLayout* buttons = ui::buttonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NumberingDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    data::RecordSet rs = data::mainDb().query(QStringLiteral("select 前缀,起始号 FROM 编号设置"));
    rs.first();
    if (!rs.atEnd()) {
        m_prefix->setText(rs.field(1).toText());
        m_start->setText(rs.field(2).toText());
    }
    rs.close();
}

void NumberingDialog::save()
{
    // The single row is updated whole; the numbers' rule lives with the employee editor.
    if (data::mainDb().execute(u"update 编号设置 set 前缀=" + data::sqlQuote(m_prefix->text()) + u",起始号="
                               + data::sqlQuote(m_start->text())))
        ui::Messages::information(this, QStringLiteral("编号信息设置成功。"), QStringLiteral("成功"));
    else
        ui::Messages::error(this, QStringLiteral("编号信息设置失败。"), QStringLiteral("失败"));
}

}  // namespace organization
