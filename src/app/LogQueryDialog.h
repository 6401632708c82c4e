#pragma once

#include "app/ProgramLog.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace app {

// "日志查询": chooses the log entries to list by operator and by date or content.
class LogQueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogQueryDialog(QWidget* parent = nullptr);

    // The entries to list after 确定 or 全部; nullopt after 取消.
    std::optional<LogFilter> condition() const { return m_condition; }

private:
    void confirm();

    QComboBox* m_operator;
    QRadioButton* m_byTime;
    QRadioButton* m_byContent;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_content;
    std::optional<LogFilter> m_condition;
};

}  // namespace app
