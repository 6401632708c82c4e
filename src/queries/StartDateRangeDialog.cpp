/*
 * Builds the modal window that asks for a range of start dates and returns it as a
 * StartDateCondition. choose opens the window; confirm checks both date boxes and stores the
 * condition before accepting. The condition is read from confirmed() only after an accepted close,
 * so a cancel yields nullopt.
 */
#include "queries/StartDateRangeDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {

StartDateRangeDialog::StartDateRangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"StartDateRangeWindow"_s);
    setWindowTitle(u"工龄按时间范围查询"_s);
    resize(380, 126);

    m_columns = new QComboBox(this);
    m_columns->setObjectName(u"日期字段组合框"_s);
    m_columns->addItem(startDateColumn(StartDate::StartedWork), int(StartDate::StartedWork));
    m_columns->addItem(startDateColumn(StartDate::Joined), int(StartDate::Joined));
    // Index 0 is 参加工作时间, unlike the quick query's default of 入本单位时间.
    m_columns->setCurrentIndex(0);
    // The short date text: two standard date texts with their buttons are wider than the window.
    const QString today = data::sqlDateText(data::today());
    m_from = new ui::DateField(this);
    m_from->setObjectName(u"起始日期框"_s);
    // Both boxes start on today, so an immediate 确定 selects start dates equal to today.
    m_from->setText(today);
    m_to = new ui::DateField(this);
    m_to->setObjectName(u"终止日期框"_s);
    m_to->setText(today);
    auto* range = new QHBoxLayout;
    range->addWidget(m_columns);
    // The two date boxes share the extra width equally; the combo box and the 至 label keep their
    // natural size.
    range->addWidget(m_from, 1);
    range->addWidget(new QLabel(u"至"_s, this));
    range->addWidget(m_to, 1);

    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(range);
    layout->addStretch(1);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    connect(ok, &QPushButton::clicked, this, &StartDateRangeDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StartDateRangeDialog::confirm()
{
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    if (!from.isValid() || !to.isValid()) {
        // The start box is checked first, so when both are invalid the message and the focus
        // concern the start box.
        ui::Messages::hint(this, from.isValid() ? u"终止日期不是有效的日期。"_s : u"起始日期不是有效的日期。"_s);
        (from.isValid() ? m_to : m_from)->setFocus();
        return;
    }
    // The ends go in as typed, so a start after the end gives a range that matches no one.
    m_confirmed = StartDateCondition{StartDate(m_columns->currentData().toInt()), ValueCondition<QDate>::between(from, to)};
    accept();
}

std::optional<StartDateCondition> StartDateRangeDialog::choose(QWidget* parent)
{
    // The dialog lives on the stack and is destroyed on return, so the condition is returned by
    // value.
    StartDateRangeDialog dialog(parent);
    if (ui::openModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.confirmed();
}

}  // namespace queries
