#pragma once

#include "office/Meetings.h"

#include <QDialog>
#include <vector>

class QPushButton;

namespace ui {
class Grid;
}

namespace officedesk {

// "会议记录": the meetings of the month (or of a search) on the left, the one chosen in the boxes on
// the right. The boxes are read-only but between 新增 or 修改 and 保存 or 取消; while they are
// edited the list keeps its choice. 打印 writes the shown meeting's minutes as a Word document and
// opens it.
class MeetingRecordsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Add, Change };

    explicit MeetingRecordsDialog(QWidget* parent = nullptr);

    ui::Grid& list() const { return *m_list; }
    Mode mode() const { return m_mode; }
    // What the boxes show.
    Meeting shownMeeting() const;

    void addMeeting();      // 新增
    void changeMeeting();   // 修改
    void save();            // 保存
    void cancel();          // 取消
    void deleteMeeting();   // 删除
    void searchMeetings();  // 查找
    void printMinutes();    // 打印

private:
    // A box and the value of the meeting it shows (a line box, the date field or a text box).
    struct Box {
        QString Meeting::*value;
        QWidget* widget;
    };

    void showList(const QList<MeetingRow>& rows);
    void setRow(int row, const MeetingRow& meeting);
    void rowChosen(int row);
    void showMeeting(const Meeting& meeting);
    void clearBoxes();
    void setEditable(bool editable);
    // Into Add or Change: the boxes editable, the list held, 保存 and 取消 the only way on.
    void edit(Mode mode);
    // Back to browsing: the buttons of the list, the boxes read-only, the list enabled.
    void browse();

    std::vector<Box> m_boxes;
    ui::Grid* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
    Mode m_mode = Mode::Browse;
    // The list row of the meeting the boxes were filled from; 0 for none.
    int m_row = 0;
};

}  // namespace officedesk
