/*
 * A line edit with a calendar popup made on first use and then reused. date parses the trimmed
 * text, and picking a day replaces the whole text and hides the popup.
 */
#include "ui/DateField.h"

#include "data/Clock.h"
#include "data/SqlText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace ui {

DateField::DateField(QWidget* parent) : QLineEdit(parent)
{
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(u"选择日期"_qs);
    connect(open, &QAction::triggered, this, &DateField::showCalendar);
}

QDate DateField::date() const
{
    const QString trimmed = text().trimmed();
    if (trimmed.isEmpty())
        return {};
    return data::parseDateText(trimmed).date();
}

void DateField::pickDate(const QDate& date)
{
    // Read-only or disabled fields ignore both picks and calendar requests, so the calendar cannot
    // change them.
    if (isReadOnly() || !isEnabled())
        return;
    // Through the editing path, so that listeners see a user's change.
    selectAll();
    // selectAll followed by insert replaces the whole text, e.g. a half-typed date, with the
    // standard form.
    insert(data::standardDateText(date));
    if (m_calendar)
        m_calendar->hide();
}

void DateField::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    // Created once as a popup child. Both activated and clicked write the date, so a single click
    // is enough.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(u"日期选择"_qs);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateField::pickDate);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::pickDate);
    }
    const QDate current = date();
    m_calendar->setSelectedDate(current.isValid() ? current : data::today());
    // Placed under the field's bottom-left corner in screen coordinates, which a Popup window
    // needs.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace ui
