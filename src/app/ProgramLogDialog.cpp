/*
 * Shows the program log in a list, with side buttons to export it as text, query it, print it and
 * delete one entry, and a number of days to keep entries, stored in the workstation settings. Each
 * list item holds the entry's text and, under Qt::UserRole, its ID, which deleteSelected uses.
 * Export and print take the texts through entries(), so they cover exactly what the list shows
 * after the last query. Expired entries are deleted once, when the dialog finishes through done().
 */
#include "app/ProgramLogDialog.h"

#include "app/LogQueryDialog.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "platform/desktop/Desktop.h"
#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace app {
namespace {

using ui::Messages;

// The keep-days value that stands for keeping forever; it is also the validator's upper bound and
// the day count removeExpired uses while the box is ticked.
const QString kForever = u"100000"_qs;

// Saved on every change rather than when the dialog closes.
void setKeepDays(const QString& days)
{
    data::WorkstationSettings& settings = data::WorkstationSettings::current();
    settings.setValue(u"日志信息"_qs, u"保存天数"_qs, days);
    settings.save();
}

}  // namespace

ProgramLogDialog::ProgramLogDialog(const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_programDirectory(programDirectory)
{
    setObjectName(u"程序日志"_qs);
    setWindowTitle(u"程序日志"_qs);
    resize(560, 420);

    m_list = new QListWidget(this);
    m_list->setObjectName(u"列表框1"_qs);
    m_days = new QLineEdit(u"120"_qs, this);
    m_days->setObjectName(u"编辑框1"_qs);
    m_days->setValidator(new QIntValidator(0, 100000, m_days));
    m_keepForever = new QCheckBox(u"永久保存"_qs, this);
    m_keepForever->setObjectName(u"永久保存"_qs);

    auto* side = new QVBoxLayout;
    auto addButton = [&](const QString& caption, void (ProgramLogDialog::*slot)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        connect(button, &QPushButton::clicked, this, slot);
        side->addWidget(button);
    };
    addButton(u"导出TXT"_qs, &ProgramLogDialog::exportText);
    addButton(u"查询"_qs, &ProgramLogDialog::openQuery);
    addButton(u"打印"_qs, &ProgramLogDialog::printLog);
    addButton(u"删除"_qs, &ProgramLogDialog::deleteSelected);
    auto* quit = new QPushButton(u"退出"_qs, this);
    quit->setObjectName(u"退出"_qs);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    side->addWidget(quit);
    side->addStretch();
    side->addWidget(new QLabel(u"日志保存天数"_qs, this));
    side->addWidget(m_days);
    side->addWidget(m_keepForever);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);

    // The list starts unfiltered: every entry, in ID order.
    loadList(LogFilter{});
    // A stored value other than kForever replaces the default 120, even when it is empty; an empty
    // text later makes removeExpired report a failure instead of deleting.
    const QString days = data::WorkstationSettings::current().value(u"日志信息"_qs, u"保存天数"_qs);
    if (days == kForever) {
        m_keepForever->setChecked(true);
        m_days->setEnabled(false);
    } else {
        m_keepForever->setChecked(false);
        m_days->setEnabled(true);
        m_days->setText(days);
    }
    // textEdited fires only for the user's typing, not for the setText above, so loading the
    // setting does not write it back.
    connect(m_days, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_keepForever->isChecked())
            setKeepDays(text);
    });
    // Unticking only re-enables the box; the setting keeps kForever until the days are edited.
    connect(m_keepForever, &QCheckBox::clicked, this, [this](bool checked) {
        m_days->setEnabled(!checked);
        if (checked)
            setKeepDays(kForever);
    });
}

void ProgramLogDialog::loadList(const LogFilter& filter)
{
    // The result of loadLogEntries is not checked: a failed read yields no rows, so the list ends
    // up empty.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<LogEntry> rows;
    loadLogEntries(filter, &rows);
    m_list->clear();
    for (const LogEntry& entry : rows) {
        auto* item = new QListWidgetItem(entry.date + u"    "_qs + entry.content, m_list);
        item->setData(Qt::UserRole, entry.id);
    }
    QApplication::restoreOverrideCursor();
}

QStringList ProgramLogDialog::entries() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

void ProgramLogDialog::exportText()
{
    const QString path = ui::Dialogs::saveFile(this, u"导出TXT"_qs, u"文本文件|*.txt"_qs, m_programDirectory,
                                               data::nowText() + u"导出日志.txt"_qs);
    if (path.isEmpty())
        return;
    // QSaveFile replaces the target only on commit(), so a failed write leaves any earlier file in
    // place. Lines are UTF-8 with CRLF endings, and the file is opened for viewing only after a
    // successful commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray text;
    for (const QString& entry : entries())
        text += entry.toUtf8() + "\r\n";
    file.write(text);
    if (file.commit())
        desktop::openWithDefaultProgram(path);
}

void ProgramLogDialog::printLog()
{
    print::Sheet sheet;
    if (!sheet.loadTemplate(u"日志.grd"_qs, m_programDirectory)) {
        Messages::failed(this, u"读取表格模板失败。"_qs);
        return;
    }
    // The template's one data column takes the entries, one row each.
    for (const QString& entry : entries()) {
        const int row = sheet.appendRows(1);
        sheet.setText(row, 1, entry);
    }
    print::showPreview(sheet, this, u"程序日志"_qs);
}

void ProgramLogDialog::deleteSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    if (!Messages::okCancel(this, u"确认真的删除此日志吗?"_qs, u"删除提示"_qs, Messages::Icon::Question))
        return;
    // The item leaves the list only after its row is deleted, so a failed delete keeps list and
    // table in step.
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    if (deleteLogEntry(id)) {
        delete item;
        Messages::succeeded(this, u"日志成功删除。"_qs);
    } else {
        Messages::failed(this, u"日志成功失败。"_qs);
    }
}

void ProgramLogDialog::openQuery()
{
    LogQueryDialog query(this);
    ui::openModal(&query);
    // No condition, as after cancelling, keeps the current list.
    if (auto condition = query.condition())
        loadList(*condition);
}

void ProgramLogDialog::done(int result)
{
    // Closing by 退出, the close box or Escape all pass through done(), so the expiry runs here.
    removeExpired();
    QDialog::done(result);
}

void ProgramLogDialog::removeExpired()
{
    // Guarded so a second done() call neither deletes again nor repeats a failure message.
    if (m_expired)
        return;
    m_expired = true;
    // The days only reach the statement as a number.
    bool ok = true;
    // ok stays true on the forever path; only unparsable text, such as an empty box, sets it false
    // and skips the delete.
    const int days = m_keepForever->isChecked() ? kForever.toInt() : m_days->text().trimmed().toInt(&ok);
    if (!ok || !deleteLogEntriesOlderThan(days))
        Messages::failed(this, u"删除历史过期日志失败。"_qs);
}

}  // namespace app
