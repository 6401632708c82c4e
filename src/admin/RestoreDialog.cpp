/*
 * Builds the 数据库恢复 window. It has a file box with a browse button, 确定 and 取消. 确定 hands the box's
 * text to restoreFrom() under a busy indicator and keeps the result in m_outcome, so the caller
 * can read outcome() after the dialog returns. Only Restored accepts the dialog. ReopenFailed
 * rejects it without a message, and the other outcomes keep it open for another try.
 */
#include "admin/RestoreDialog.h"

#include "data/ProgramDirectory.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {

RestoreDialog::RestoreDialog(const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_programDirectory(programDirectory)
{
    setObjectName(u"数据库恢复"_s);
    setWindowTitle(u"数据库恢复"_s);
    setFixedSize(352, 236);

    auto* group = new QGroupBox(this);
    m_file = new QLineEdit(group);
    m_file->setObjectName(u"待恢复数据库编辑框"_s);
    QPushButton* browse = ui::makeButton(group, u".."_s, u"恢复按钮"_s);
    browse->setFixedWidth(32);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(16, 16, 16, 16);
    groupLayout->addStretch(1);
    groupLayout->addWidget(new QLabel(u"选择数据库："_s, group));
    groupLayout->addLayout(fileRow);
    groupLayout->addStretch(2);

    QPushButton* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    QPushButton* cancel = ui::makeButton(this, u"取消(&E)"_s, u"取消按钮"_s);
    connect(browse, &QPushButton::clicked, this, &RestoreDialog::chooseFile);
    connect(ok, &QPushButton::clicked, this, &RestoreDialog::restore);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::buttonRow({ok, cancel}));
}

void RestoreDialog::chooseFile()
{
    // A cancelled choice returns an empty name, which leaves the box's current text as it was.
    const QString chosen = ui::Dialogs::openFile(this, u"打开"_s, u"ACCESS数据库|*.mdb"_s);
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

void RestoreDialog::restore()
{
    {
        // The inner block ends the busy indicator before any message is shown.
        ui::LongWork work(this, u"正在恢复数据库……"_s);
        // The box's text is passed untrimmed, and a ProgramDirectory is built from the stored path
        // on every press. An empty box is reported back by restoreFrom() as NoFile.
        m_outcome = restoreFrom(data::ProgramDirectory(m_programDirectory), m_file->text());
    }
    switch (m_outcome) {
    case Restore::Restored:
        ui::Messages::information(this, u"恢复数据库成功。"_s, u"恢复成功"_s);
        accept();
        break;
    case Restore::NoFile:
        ui::Messages::hint(this, u"请选择要恢复的文件。"_s);
        break;
    case Restore::Refused:
        ui::Messages::error(this, u"恢复数据库失败，请查找原因。"_s, u"恢复失败"_s);
        break;
    case Restore::InUse:
        ui::Messages::hint(this, databaseInUseText());
        break;
    // No message is shown here. The caller sees the rejection and reads outcome() to decide to end
    // the program.
    case Restore::ReopenFailed:
        reject();
        break;
    }
}

}  // namespace admin
