#pragma once

#include "office/Meetings.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace officedesk {

// "会议记录查询": the days, the start of the subject and the start of the chair's name. 确定(&Y)
// closes it accepted; search() is then what the list is to show.
class MeetingSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit MeetingSearchDialog(QWidget* parent = nullptr);

    MeetingSearch search() const;

private:
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_chair = nullptr;
};

}  // namespace officedesk
