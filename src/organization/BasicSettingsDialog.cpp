/*
 * A window that edits the entries of one 基本设置 category at a time: the combo picks the category,
 * the list shows its entries with each ID kept under Qt::UserRole, and one name box serves both
 * adding and editing. Selecting an entry switches to edit mode, with 修改 and 删除 on and 添加 off; a
 * successful rename or delete switches back. Every change goes through the BasicSettings functions
 * and, once stored, is mirrored in the list in place rather than by reloading, then announced by
 * categoryChanged.
 */
#include "organization/BasicSettingsDialog.h"

#include "organization/BasicSettings.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace organization {
namespace {

qint64 idOf(const QListWidgetItem* item)
{
    // The 基本设置 ID that loadEntries and addEntry store on each item.
    return item->data(Qt::UserRole).toLongLong();
}

}  // namespace

BasicSettingsDialog::BasicSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("基本资料设置"));
    setWindowTitle(QStringLiteral("基本资料设置"));
    setFixedSize(418, 300);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("列表框"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* group = new QGroupBox(QStringLiteral("信  息"), this);
    group->setObjectName(QStringLiteral("信息"));
    m_category = new QComboBox(group);
    m_category->setObjectName(QStringLiteral("组合框"));
    m_category->setEditable(false);
    // Filled before the signal is connected, so adding the first item does not yet call
    // loadEntries.
    for (const BasicCategory& c : basicCategories())
        m_category->addItem(c.name);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("名称编辑框"));
    auto* help = new QLabel(QStringLiteral("说明：选择要添加的信息类别，然后填写名称，再保存。\n\n"
                                           "选择左边列表框项目，可进入修改、删除状态。"),
                            group);
    help->setObjectName(QStringLiteral("说明标签"));
    help->setWordWrap(true);
    auto* form = new QGridLayout(group);
    form->addWidget(new QLabel(QStringLiteral("类别"), group), 0, 0);
    form->addWidget(m_category, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("名称"), group), 1, 0);
    form->addWidget(m_name, 1, 1);
    form->addWidget(help, 2, 0, 1, 2);
    form->setRowStretch(3, 1);

    m_addButton = ui::makeButton(this, QStringLiteral("添加"), QStringLiteral("添加按钮"));
    m_renameButton = ui::makeButton(this, QStringLiteral("修改"), QStringLiteral("修改按钮"));
    m_deleteButton = ui::makeButton(this, QStringLiteral("删除"), QStringLiteral("删除按钮"));
    QPushButton* back = ui::makeButton(this, QStringLiteral("返回"), QStringLiteral("返回按钮"));
    QHBoxLayout* buttons = ui::buttonRow({m_addButton, m_renameButton, m_deleteButton, back});

    auto* right = new QVBoxLayout;
    right->addWidget(group, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right, 2);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &BasicSettingsDialog::showSelection);
    // A click on the entry that is already selected selects it again.
    connect(m_list, &QListWidget::itemClicked, this, &BasicSettingsDialog::showSelection);
    connect(m_category, &QComboBox::currentIndexChanged, this, &BasicSettingsDialog::loadEntries);
    connect(m_addButton, &QPushButton::clicked, this, &BasicSettingsDialog::addEntry);
    connect(m_renameButton, &QPushButton::clicked, this, &BasicSettingsDialog::renameSelected);
    connect(m_deleteButton, &QPushButton::clicked, this, &BasicSettingsDialog::deleteSelected);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // The combo is already at index 0, so this emits nothing; loadEntries is therefore called
    // directly to fill the list for the first category.
    m_category->setCurrentIndex(0);
    loadEntries();
    // Nothing is selected yet, so only 添加 starts enabled.
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

QString BasicSettingsDialog::category() const
{
    return m_category->currentText();
}

void BasicSettingsDialog::loadEntries()
{
    // Rebuilding the list passes through no selection that should move the buttons.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Each item keeps its 基本设置 ID so that rename and delete address the row by ID.
    for (const CategoryEntry& entry : categoryEntries(category())) {
        auto* item = new QListWidgetItem(entry.name, m_list);
        item->setData(Qt::UserRole, entry.id);
    }
}

void BasicSettingsDialog::showSelection()
{
    const QListWidgetItem* item = m_list->currentItem();
    // itemSelectionChanged also fires when the selection is cleared; with no selected item the
    // current mode is left as it is.
    if (!item || !item->isSelected())
        return;
    m_name->setText(item->text());
    m_renameButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    // While an entry is selected 添加 is off, so the text in the name box is taken as the new name
    // of that entry rather than as a new entry.
    m_addButton->setEnabled(false);
}

void BasicSettingsDialog::resetAfterChange()
{
    m_name->clear();
    m_name->setFocus();
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_addButton->setEnabled(true);
}

void BasicSettingsDialog::addEntry()
{
    const QString cat = category();
    // Blanks at both ends are dropped before the empty and duplicate checks, so " 科长 " is stored
    // as "科长".
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        ui::Messages::hint(this, u"【" + cat + u"】的名称不能为空。");
        return;
    }
    if (categoryEntryExists(cat, name)) {
        ui::Messages::hint(this, u"【" + cat + u"】的 " + name + u" 信息重复。");
        return;
    }
    qint64 id = 0;
    // Only a failed salary template gets its own message; any other failure reports the add as
    // failed, with nothing stored.
    switch (addCategoryEntry(cat, name, &id)) {
    case EntryResult::Done:
        break;
    case EntryResult::TemplateFailed:
        ui::Messages::failed(this, u"【" + cat + u"】工资模板生成失败。");
        return;
    default:
        ui::Messages::failed(this, u"【" + cat + u"】添加失败。");
        return;
    }
    {
        // The new item is appended with its ID instead of reloading the list, and blocking keeps
        // it from passing as a selection.
        const QSignalBlocker blocker(m_list);
        auto* item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, id);
    }
    m_name->clear();
    m_name->setFocus();
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    Q_EMIT categoryChanged(cat);
}

void BasicSettingsDialog::renameSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString cat = category();
    const QString newName = m_name->text().trimmed();
    if (newName.isEmpty()) {
        ui::Messages::hint(this, u"【" + cat + u"】的名称不能为空。");
        return;
    }
    const QString oldName = item->text();
    // The check leaves out the entry's own current name, so saving an unchanged name is no
    // duplicate.
    if (categoryEntryTakenByOther(cat, newName, oldName)) {
        ui::Messages::hint(this, u"【" + cat + u"】的 " + newName + u" 信息重复。");
        return;
    }
    // Everything that holds the name changes with it, or nothing does.
    switch (renameCategoryEntry({cat, idOf(item), oldName, newName})) {
    case EntryResult::Done:
        break;
    case EntryResult::EntryFailed:
    case EntryResult::LogFailed:
        ui::Messages::failed(this, u"修改基本设置表失败。"_s);
        return;
    case EntryResult::EmployeesFailed:
        ui::Messages::failed(this, u"同步更新员工列表失败。"_s);
        return;
    case EntryResult::TemplateFailed:
        ui::Messages::failed(this, u"同步更新工资模板失败。"_s);
        return;
    case EntryResult::DocumentsFailed:
        ui::Messages::failed(this, u"同步更新证件资料失败。"_s);
        return;
    }
    // Only the item's text changes; its ID stays valid because the rename keeps the same 基本设置 row.
    item->setText(newName);
    m_name->clear();
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_addButton->setEnabled(true);
    Q_EMIT categoryChanged(cat);
}

void BasicSettingsDialog::deleteSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString cat = category();
    const QString entry = item->text();
    // Checked before asking, so an entry an employee holds is refused without a confirmation.
    if (categoryEntryInUse(cat, entry)) {
        ui::Messages::hint(this, entry + cat + u"已被使用,不能被删除");
        return;
    }
    if (!ui::Messages::okCancel(this, u"确认真的删除【" + entry + u"】" + cat + u"吗？", u"温馨提示"_s,
                                ui::Messages::Icon::Information))
        return;
    // Any result other than Done, a failed log entry included, gives one message; the delete was
    // rolled back with it.
    if (deleteCategoryEntry(cat, idOf(item), entry) != EntryResult::Done) {
        ui::Messages::failed(this, u"删除失败。"_s);
        return;
    }
    {
        const QSignalBlocker blocker(m_list);
        // Deleting the item removes it from the list; clearing the current item under the blocker
        // keeps showSelection from picking up a neighbour.
        delete item;
        m_list->setCurrentItem(nullptr);
    }
    resetAfterChange();
    Q_EMIT categoryChanged(cat);
}

}  // namespace organization
