/*
 * Lets the user narrow the program log by operator and by either a date range or a text. The
 * choice is returned as a LogFilter, which the caller reads from condition() after the dialog
 * closes. 确定 builds the filter from the radio buttons, 全部 returns an empty filter, and 取消 leaves
 * the condition unset.
 */
#include "app/LogQueryDialog.h"

#include "data/Clock.h"
#include "ui/Buttons.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace app {
namespace {

// A sentinel item placed last in the operator list; choosing it means no operator restriction.
const QString kAllOperators = u"<所有操作员>"_qs;

}  // namespace

LogQueryDialog::LogQueryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"日志查询"_qs);
    setWindowTitle(u"日志查询"_qs);
    resize(368, 230);

    m_operator = new QComboBox(this);
    m_operator->setObjectName(u"操作员姓名"_qs);
    m_operator->setEditable(true);
    // Lists the known users, then the sentinel, which is selected so the default is every
    // operator. The box is editable, so a name not in the list can also be typed.
    m_operator->addItems(userNames());
    m_operator->addItem(kAllOperators);
    m_operator->setCurrentIndex(m_operator->count() - 1);

    m_byTime = new QRadioButton(u"按时间"_qs, this);
    m_byTime->setObjectName(u"按时间"_qs);
    m_byContent = new QRadioButton(u"按内容"_qs, this);
    m_byContent->setObjectName(u"按内容"_qs);
    // The date range defaults to the month ending today.
    m_from = ui::makeDateBox(this, u"开始日期"_qs, data::today().addMonths(-1));
    m_to = ui::makeDateBox(this, u"结束日期"_qs, data::today());
    m_content = new QLineEdit(this);
    m_content->setObjectName(u"内容编辑框"_qs);

    QPushButton* ok = ui::makeButton(this, u"确定(&Y)"_qs, u"确定按钮"_qs);
    ok->setDefault(true);
    QPushButton* all = ui::makeButton(this, u"全部(&A)"_qs, u"全部按钮"_qs);
    QPushButton* cancel = ui::makeButton(this, u"取消(&N)"_qs, u"取消按钮"_qs);
    connect(ok, &QPushButton::clicked, this, &LogQueryDialog::confirm);
    connect(all, &QPushButton::clicked, this, [this] {
        // An empty filter means every entry.
        m_condition = LogFilter{};
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"操作员姓名"_qs, this), 0, 0);
    grid->addWidget(m_operator, 0, 1, 1, 3);
    grid->addWidget(m_byTime, 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(new QLabel(u"至"_qs, this), 1, 2);
    grid->addWidget(m_to, 1, 3);
    grid->addWidget(m_byContent, 2, 0);
    grid->addWidget(m_content, 2, 1, 1, 3);
    grid->addLayout(ui::buttonRow({ok, all, cancel}), 3, 0, 1, 4);
}

void LogQueryDialog::confirm()
{
    const QString text = m_operator->currentText();
    LogFilter filter;
    // With neither radio button checked the filter stays empty even if an operator was chosen. The
    // operator therefore applies only together with a time or content search, and a typed name is
    // trimmed of spaces.
    if (m_byTime->isChecked() || m_byContent->isChecked())
        filter.operatorName = text == kAllOperators ? QString() : text.trimmed();
    if (m_byTime->isChecked())
        filter.days = std::pair(m_from->date(), m_to->date());
    else if (m_byContent->isChecked())
        filter.content = m_content->text();
    m_condition = filter;
    accept();
}

}  // namespace app
