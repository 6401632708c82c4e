/*
 * Builds the three-tab 系统设置 window. It fills the window from systemSettings() through display()
 * when the window is made, and reads it back through shown() when 保存 is pressed. save() passes
 * those values to saveSystemSettings() and closes the window only on Saved. display() and shown()
 * index widgets by position: m_colours follows kColourCaptions, and the radio buttons of m_status
 * follow 在职, 离职, 全部. Reordering either list changes which setting each widget carries.
 */
#include "admin/SystemSettingsDialog.h"

#include "admin/SystemSettings.h"
#include "ui/ColourButton.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {

namespace {

// The pickers' captions, in the order of m_colours.
const char16_t* const kColourCaptions[] = {u"表头背景色", u"内容背景色", u"选中背景色", u"表头文本色",
                                           u"内容文本色", u"选中文本色", u"表格线颜色"};

// Creates a line edit with the given object name; the layout that receives it reparents it to the
// page.
QLineEdit* namedBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

SystemSettingsDialog::SystemSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"系统设置"_s);
    setWindowTitle(u"系统设置"_s);
    setFixedSize(400, 300);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"选项卡"_s);
    // The build functions create the member widgets, so they must run before display() uses them
    // at the end of the constructor. addTab takes ownership of each parentless page.
    m_tabs->addTab(buildUnitPage(), u"单位信息"_s);
    m_tabs->addTab(buildListPage(), u"列表视图"_s);
    m_tabs->addTab(buildDataPage(), u"数据选项"_s);

    QPushButton* save = ui::makeButton(this, u"保存(&S)"_s, u"保存按钮"_s);
    QPushButton* cancel = ui::makeButton(this, u"取消(&E)"_s, u"取消按钮"_s);
    connect(save, &QPushButton::clicked, this, &SystemSettingsDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(ui::buttonRow({save, cancel}));

    display(systemSettings());
}

QWidget* SystemSettingsDialog::buildUnitPage()
{
    auto* page = new QWidget;
    m_name = namedBox(u"名称编辑框"_s, page);
    m_address = namedBox(u"地址编辑框"_s, page);
    m_person = namedBox(u"负责人编辑框"_s, page);
    m_phone = namedBox(u"电话编辑框"_s, page);
    auto* form = new QFormLayout(page);
    form->setContentsMargins(24, 16, 24, 16);
    form->setVerticalSpacing(12);
    form->addRow(u"单位名称"_s, m_name);
    form->addRow(u"单位地址"_s, m_address);
    form->addRow(u"负 责 人"_s, m_person);
    form->addRow(u"联系电话"_s, m_phone);
    return page;
}

QWidget* SystemSettingsDialog::buildListPage()
{
    auto* page = new QWidget;
    m_lineStyle = new QComboBox(page);
    m_lineStyle->setObjectName(u"表格线显示组合框"_s);
    int value = 0;
    // Each entry's item data is its 表格线显示方式 number, 0 to 3, which is what display() looks up and
    // shown() reads back.
    for (const char16_t* entry : {u"不显示", u"横线", u"纵线", u"表格线"})
        m_lineStyle->addItem(QString::fromUtf16(entry), value++);
    m_rowHeight = namedBox(u"行高编辑框"_s, page);
    m_rowHeight->setMaximumWidth(50);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"表格线显示方式"_s, page));
    top->addWidget(m_lineStyle);
    top->addSpacing(12);
    top->addWidget(new QLabel(u"行高"_s, page));
    top->addWidget(m_rowHeight);
    top->addWidget(new QLabel(u"(像素)"_s, page));
    top->addStretch(1);

    auto* colours = new QGridLayout;
    colours->setHorizontalSpacing(8);
    colours->setVerticalSpacing(6);
    for (int i = 0; i < int(std::size(kColourCaptions)); ++i) {
        const QString caption = QString::fromUtf16(kColourCaptions[i]);
        // The picker's object name is its caption plus 按钮, for example 表头背景色按钮.
        auto* picker = new ui::ColourButton(caption + u"按钮"_s, page);
        picker->setFixedSize(60, 22);
        m_colours << picker;
        // Backgrounds on the left, texts on the right, the grid line below.
        const int row = i < 3 ? i : i < 6 ? i - 3 : 3;
        const int column = i < 3 || i == 6 ? 0 : 2;
        colours->addWidget(new QLabel(caption, page), row, column);
        colours->addWidget(picker, row, column + 1);
    }
    // Column 4 takes all extra width, so the labels and pickers stay packed at the left.
    colours->setColumnStretch(4, 1);
    colours->setColumnMinimumWidth(2, 0);

    m_useDefaults = new QCheckBox(u"使用默认值"_s, page);
    m_useDefaults->setObjectName(u"使用默认值复选框"_s);
    // The check box fills row 3 beside the grid-line picker, spanning the text column and the
    // picker column.
    colours->addWidget(m_useDefaults, 3, 2, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(colours);
    layout->addStretch(1);
    return page;
}

QWidget* SystemSettingsDialog::buildDataPage()
{
    auto* page = new QWidget;
    // The group makes the three radio buttons mutually exclusive. display() and shown() index them
    // as 0 在职, 1 离职 and 2 全部, the order in which they are added below.
    m_status = new QButtonGroup(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    const struct {
        const char16_t* caption;
        const char16_t* name;
    } choices[] = {{u"只显示在职", u"在职单选框"}, {u"只显示离职", u"离职单选框"}, {u"显示全部", u"全部单选框"}};
    for (const auto& choice : choices) {
        auto* radio = new QRadioButton(QString::fromUtf16(choice.caption), page);
        radio->setObjectName(QString::fromUtf16(choice.name));
        m_status->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    return page;
}

void SystemSettingsDialog::display(const SystemSettings& settings)
{
    m_name->setText(settings.unit.name);
    m_address->setText(settings.unit.address);
    m_person->setText(settings.unit.person);
    m_phone->setText(settings.unit.phone);

    const ListViewSettings& list = settings.list;
    // A stored style outside 0–3 makes findData return −1, which leaves no item selected; shown()
    // then falls back to 3.
    m_lineStyle->setCurrentIndex(m_lineStyle->findData(list.lineStyle));
    m_rowHeight->setText(list.rowHeight);
    // The colours are listed in the order of kColourCaptions, so entry i goes to picker
    // m_colours[i].
    const QColor colours[] = {list.headerBackground, list.cellBackground, list.selectionBackground, list.headerText,
                              list.cellText,         list.selectionText,  list.gridLine};
    for (int i = 0; i < m_colours.size(); ++i)
        m_colours[i]->setColour(colours[i]);
    m_useDefaults->setChecked(list.useDefaults);

    const QList<QAbstractButton*> radios = m_status->buttons();
    // Any status other than 离职 or 全部 checks 只显示在职.
    const int chosen = settings.statusShown == u"离职" ? 1 : settings.statusShown == u"全部" ? 2 : 0;
    radios[chosen]->setChecked(true);
}

SystemSettings SystemSettingsDialog::shown() const
{
    SystemSettings settings;
    settings.unit = {m_name->text(), m_address->text(), m_person->text(), m_phone->text()};
    ListViewSettings& list = settings.list;
    // With no item selected, the style saved is 3, the same default ListViewSettings uses.
    list.lineStyle = m_lineStyle->currentIndex() >= 0 ? m_lineStyle->currentData().toInt() : 3;
    list.rowHeight = m_rowHeight->text();
    list.headerBackground = m_colours[0]->colour();
    list.cellBackground = m_colours[1]->colour();
    list.selectionBackground = m_colours[2]->colour();
    list.headerText = m_colours[3]->colour();
    list.cellText = m_colours[4]->colour();
    list.selectionText = m_colours[5]->colour();
    list.gridLine = m_colours[6]->colour();
    list.useDefaults = m_useDefaults->isChecked();
    const QList<QAbstractButton*> radios = m_status->buttons();
    // When no radio is checked, the status saved is 在职.
    settings.statusShown = radios[1]->isChecked() ? u"离职"_s : radios[2]->isChecked() ? u"全部"_s : u"在职"_s;
    return settings;
}

void SystemSettingsDialog::save()
{
    switch (saveSystemSettings(shown())) {
    case SettingsSave::Saved:
        ui::Messages::succeeded(this, u"更新系统设置成功。"_s);
        accept();
        break;
    // After UnitFailed or FileFailed the window stays open. With FileFailed the unit row has
    // already been stored.
    case SettingsSave::UnitFailed:
        ui::Messages::failed(this, u"更新系统设置失败."_s);
        break;
    case SettingsSave::FileFailed:
        ui::Messages::failed(this, settingsFileFailedText());
        break;
    }
}

}  // namespace admin
