/*
 * Builds the 会议记录查询 form: a date range preset to the whole current month, plus two text boxes for
 * the subject and the chair. After the dialog is accepted, search() reads the four values into a
 * MeetingSearch.
 */
#include "office/MeetingSearchDialog.h"

#include "data/Clock.h"
#include "ui/Buttons.h"
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace officedesk {
MeetingSearchDialog::MeetingSearchDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"MeetingSearchWindow"_s);
    setWindowTitle(u"会议记录查询"_s);
    resize(323, 214);

    const QDate today = data::today();
    m_from = ui::makeDateBox(this, u"起始时间框"_s, QDate(today.year(), today.month(), 1));
    // daysInMonth gives the real last day, so a February in a leap year ends on the 29th.
    m_to = ui::makeDateBox(this, u"终止时间框"_s, QDate(today.year(), today.month(), today.daysInMonth()));
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(u"议题框"_s);
    m_chair = new QLineEdit(this);
    m_chair->setObjectName(u"主持人框"_s);

    auto* days = new QHBoxLayout;
    days->addWidget(m_from, 1);
    days->addWidget(new QLabel(u"至"_s, this));
    days->addWidget(m_to, 1);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"时  间"_s, this), 0, 0);
    form->addLayout(days, 0, 1);
    form->addWidget(new QLabel(u"议  题"_s, this), 1, 0);
    form->addWidget(m_subject, 1, 1);
    form->addWidget(new QLabel(u"主持人"_s, this), 2, 0);
    form->addWidget(m_chair, 2, 1);
    form->setColumnStretch(1, 1);

    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    ok->setDefault(true);
    auto* cancel = ui::makeButton(this, u"取消(&E)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ui::buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

MeetingSearch MeetingSearchDialog::search() const
{
    // The texts are passed as typed. findMeetings appends the wildcard, so empty boxes match every
    // subject and chair.
    return {m_from->date(), m_to->date(), m_subject->text(), m_chair->text()};
}

}  // namespace officedesk
