#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

class QLabel;

namespace ui {
class Grid;
}

namespace queries {

// "信息栏": today's and this month's birthdays, contract and probation ends and memos, and the head
// counts, counted once when it opens; a double-click on a count lists the rows behind it, which can
// be exported and printed. Opened after each login and by the main window's 事件提醒.
class ReminderPanel : public QDialog {
    Q_OBJECT
public:
    explicit ReminderPanel(QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    // The count label of a tag (100 to 1200); null for another tag.
    QLabel* countLabel(int tag) const;
    // The title of the list shown, which printing puts over it.
    const QString& listTitle() const { return m_title; }

    // What a double-click on the count label of this tag does; another tag does nothing.
    void showList(int tag);
    bool exportList();   // 导出EXCEL
    void printList();    // 打印

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(int tag);
    void exportListFromButton();

    QDate m_today;   // the day counted; the lists are read for it too
    QList<QLabel*> m_labels;
    ui::Grid* m_grid = nullptr;
    QString m_title;
};

}  // namespace queries
