#include "organization/BasicSettingsDialog.h"

#include "data/AppSession.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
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

namespace organization {
namespace {

const QString kNotice = QStringLiteral("温馨提示");
const QString kFailed = QStringLiteral("失败");
const QString kSalaryCategory = QStringLiteral("工资类别");
const QString kDocuments = QStringLiteral("证件资料");

void notice(QWidget* parent, const QString& text)
{
    ui::Messages::information(parent, text, kNotice);
}

qint64 idOf(const QListWidgetItem* item)
{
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

    m_category->setCurrentIndex(0);
    loadEntries();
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
    data::RecordSet rs = data::mainDb().query(u"select 名称,ID from 基本设置 where 类别=" + data::sqlQuote(category())
                                              + u" order by ID");
    rs.first();
    while (!rs.atEnd()) {
        auto* item = new QListWidgetItem(rs.field(1).toText(), m_list);
        item->setData(Qt::UserRole, rs.field(2).toInt());
        rs.next();
    }
    rs.close();
}

void BasicSettingsDialog::showSelection()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    m_name->setText(item->text());
    m_renameButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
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
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        notice(this, u"【" + cat + u"】的名称不能为空。");
        return;
    }
    if (data::basicSettingExists(name, cat)) {
        notice(this, u"【" + cat + u"】的 " + name + u" 信息重复。");
        return;
    }
    data::MainDb& db = data::mainDb();
    db.beginTransaction();
    if (!db.execute(u"INSERT INTO 基本设置(类别,名称) VALUES(" + data::sqlQuote(cat) + u',' + data::sqlQuote(name)
                    + u')')) {
        db.rollback();
        ui::Messages::error(this, u"【" + cat + u"】添加失败。", kFailed);
        return;
    }
    // Read before the template insert, which takes an ID of its own.
    const qint64 id = data::lastInsertId();
    if (cat == kSalaryCategory && !db.execute(u"insert into 工资模板(名称) values(" + data::sqlQuote(name) + u')')) {
        db.rollback();
        ui::Messages::error(this, u"【" + cat + u"】工资模板生成失败。", kFailed);
        return;
    }
    db.commit();
    {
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
        notice(this, u"【" + cat + u"】的名称不能为空。");
        return;
    }
    const QString oldName = item->text();
    if (data::basicSettingDuplicateOnEdit(newName, oldName, cat)) {
        notice(this, u"【" + cat + u"】的 " + newName + u" 信息重复。");
        return;
    }
    data::MainDb& db = data::mainDb();
    const QString newText = data::sqlQuote(newName);
    const QString oldText = data::sqlQuote(oldName);
    // Everything that holds the name changes with it, or nothing does.
    db.beginTransaction();
    if (!db.execute(u"update 基本设置 SET 名称=" + newText + u" where ID=" + QString::number(idOf(item)))) {
        db.rollback();
        ui::Messages::error(this, QStringLiteral("修改基本设置表失败。"), kFailed);
        return;
    }
    const QString column = employeeColumnOf(cat);
    if (!column.isEmpty()
        && !db.execute(u"update 员工列表 set " + column + u'=' + newText + u" where " + column + u'=' + oldText)) {
        db.rollback();
        ui::Messages::error(this, QStringLiteral("同步更新员工列表失败。"), kFailed);
        return;
    }
    if (cat == kSalaryCategory
        && !db.execute(u"update 工资模板 set 名称=" + newText + u" where 名称=" + oldText)) {
        db.rollback();
        ui::Messages::error(this, QStringLiteral("同步更新工资模板失败。"), kFailed);
        return;
    }
    if (cat == kDocuments
        && !db.execute(u"update 证件资料 set 证件名称=" + newText + u" where 证件名称=" + oldText)) {
        db.rollback();
        ui::Messages::error(this, QStringLiteral("同步更新证件资料失败。"), kFailed);
        return;
    }
    db.commit();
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
    // Employees of any status count; documents are not checked, their records keep the old text.
    const QString column = employeeColumnOf(cat);
    if (!column.isEmpty() && data::countMatches(QStringLiteral("员工列表"), column, entry)) {
        notice(this, entry + cat + u"已被使用,不能被删除");
        return;
    }
    if (!ui::Messages::okCancel(this, u"确认真的删除【" + entry + u"】" + cat + u"吗？", kNotice,
                                ui::Messages::Icon::Information))
        return;
    data::MainDb& db = data::mainDb();
    bool done = db.beginTransaction()
        && db.execute(u"delete from 基本设置 where ID=" + QString::number(idOf(item)));
    // A salary category's template goes with it, or adding the name again would make a second one.
    if (done && cat == kSalaryCategory)
        done = db.execute(u"delete from 工资模板 where 名称=" + data::sqlQuote(entry));
    if (!done || !db.commit()) {
        if (db.inTransaction())
            db.rollback();
        ui::Messages::error(this, QStringLiteral("删除失败。"), kFailed);
        return;
    }
    data::logAction(u"删除" + cat + entry + u"成功！");
    {
        const QSignalBlocker blocker(m_list);
        delete item;
        m_list->setCurrentItem(nullptr);
    }
    resetAfterChange();
    Q_EMIT categoryChanged(cat);
}

}  // namespace organization
