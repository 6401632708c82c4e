#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace ui {

// A date typed as text, with a calendar to pick it from: the button at the field's right end,
// Alt+Down or F4 opens it on the field's date (today when the field is empty or not a date).
// Choosing a day writes it as the standard date text; the text stays free so that a date can be
// emptied or typed.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The date of the text; invalid when it is empty or not a date.
    QDate date() const;
    // What choosing a day in the calendar does.
    void pickDate(const QDate& date);
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCalendarWidget* m_calendar = nullptr;
};

}  // namespace ui
