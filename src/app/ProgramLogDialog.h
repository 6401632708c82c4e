#pragma once

#include "app/ProgramLog.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {

// "程序日志": the audit trail, with its query, export, print and delete commands, and the expiry
// of old entries when the window goes.
class ProgramLogDialog : public QDialog {
    Q_OBJECT
public:
    ProgramLogDialog(const QString& programDirectory, QWidget* parent = nullptr);

    void loadList(const LogFilter& filter);
    QStringList entries() const;

    void exportText();
    void printLog();
    void deleteSelected();
    void openQuery();

    void done(int result) override;

private:
    void removeExpired();

    QString m_programDirectory;
    QListWidget* m_list;
    QLineEdit* m_days;
    QCheckBox* m_keepForever;
    bool m_expired = false;
};

}  // namespace app
