/*
 * Builds the 会议记录 window from a table of box plans. Each plan pairs a caption and an object name
 * with a pointer to a Meeting member, so filling, reading, clearing and locking the boxes are all
 * loops over m_boxes. On opening, the list shows the current month's meetings, and choosing a row
 * reads that meeting by its number and fills the boxes. 新增 and 修改 switch into an edit mode through
 * edit(), and 保存 or 取消 return through browse(), which also decides which buttons are enabled.
 * Reads, writes and deletions go through the Meetings functions, and after a save or a delete the
 * list rows are changed in place instead of being reloaded.
 */
#include "office/MeetingRecordsDialog.h"

#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/SqlText.h"
#include "office/MeetingSearchDialog.h"
#include "office/MinutesDocument.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

using ui::Messages;

// ColumnCount comes after the last column, so it counts them. The header texts and widths in
// setHeader must keep this order.
enum Column { NumberColumn, DateColumn, SubjectColumn, ColumnCount };

// The texts and widths go with NumberColumn, DateColumn and SubjectColumn, in that order. This is
// applied again whenever rows are added.
void setHeader(ui::Grid& grid)
{
    ui::setupGridHeader(grid, {u"编号"_s, u"时间"_s, u"议题"_s}, {80, 100, 100});
}

enum class BoxKind { Line, Date, Text };

// The member pointer lets one loop read or write any string field of a Meeting. kind picks the
// widget that is made for it.
struct BoxPlan {
    const char16_t* caption;
    const char16_t* name;
    QString Meeting::*value;
    BoxKind kind;
};

// The boxes from top to bottom.
const BoxPlan kBoxes[] = {
    {u"编  号", u"编号框", &Meeting::number, BoxKind::Line},
    {u"时间", u"时间框", &Meeting::date, BoxKind::Date},
    {u"地点", u"地点框", &Meeting::place, BoxKind::Line},
    {u"参会人", u"参会人框", &Meeting::attendees, BoxKind::Text},
    {u"缺会人", u"缺会人框", &Meeting::absentees, BoxKind::Line},
    {u"主持人", u"主持人框", &Meeting::chair, BoxKind::Line},
    {u"记录人", u"记录人框", &Meeting::recorder, BoxKind::Line},
    {u"抄  送", u"抄送框", &Meeting::copyTo, BoxKind::Line},
    {u"报  送", u"报送框", &Meeting::reportTo, BoxKind::Line},
    {u"议  题", u"议题框", &Meeting::subject, BoxKind::Line},
    {u"签  署", u"签署框", &Meeting::signature, BoxKind::Line},
    {u"会议内容", u"会议内容框", &Meeting::content, BoxKind::Text},
};

// Any box that is not a QLineEdit is cast to QPlainTextEdit without a check, so every box must be
// one of the two. The date field goes through the QLineEdit branch in these three helpers.
QString boxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

void setBoxReadOnly(QWidget* box, bool readOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(readOnly);
    else
        static_cast<QPlainTextEdit*>(box)->setReadOnly(readOnly);
}

}  // namespace

// stripButton gives each button the object name caption + 按钮 and connects it to its member action.
// 退出 only rejects the dialog and is not kept as a member.
MeetingRecordsDialog::MeetingRecordsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"MeetingRecordsWindow"_s);
    setWindowTitle(u"会议记录"_s);
    resize(800, 600);

    auto* strip = new QHBoxLayout;
    auto stripButton = [&](const QString& caption, void (MeetingRecordsDialog::*action)()) {
        QPushButton* button = ui::makeButton(this, caption, caption + u"按钮"_s);
        connect(button, &QPushButton::clicked, this, action);
        ui::addToStrip(strip, button);
        return button;
    };
    m_add = stripButton(u"新增"_s, &MeetingRecordsDialog::addMeeting);
    m_change = stripButton(u"修改"_s, &MeetingRecordsDialog::changeMeeting);
    m_save = stripButton(u"保存"_s, &MeetingRecordsDialog::save);
    m_cancel = stripButton(u"取消"_s, &MeetingRecordsDialog::cancel);
    m_delete = stripButton(u"删除"_s, &MeetingRecordsDialog::deleteMeeting);
    m_search = stripButton(u"查找"_s, &MeetingRecordsDialog::searchMeetings);
    stripButton(u"打印"_s, &MeetingRecordsDialog::printMinutes);
    QPushButton* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::addToStrip(strip, exit);
    strip->addStretch(1);

    m_list = new ui::Grid(this);
    m_list->setObjectName(u"会议列表"_s);
    m_list->setRowSelection(true);
    m_list->setColumnCount(ColumnCount);
    m_list->setMinimumWidth(300);
    setHeader(*m_list);

    auto* form = new QGridLayout;
    int line = 0;
    // Boxes are made in kBoxes order, so the indexes of m_boxes follow it: 0 is the number, 1 the
    // date, 3 the attendees, and the last is the meeting content.
    for (const BoxPlan& plan : kBoxes) {
        QWidget* box = nullptr;
        switch (plan.kind) {
        case BoxKind::Line:
            box = new QLineEdit(this);
            break;
        case BoxKind::Date:
            box = new ui::DateField(this);
            break;
        case BoxKind::Text: {
            auto* text = new QPlainTextEdit(this);
            text->setTabChangesFocus(true);
            box = text;
            break;
        }
        }
        box->setObjectName(QString::fromUtf16(plan.name));
        auto* label = new QLabel(QString::fromUtf16(plan.caption), this);
        label->setBuddy(box);
        form->addWidget(label, line, 0, Qt::AlignLeft | Qt::AlignTop);
        form->addWidget(box, line, 1);
        m_boxes.push_back({plan.value, box});
        ++line;
    }
    // The attendees take a few lines, the minutes text whatever room is left.
    m_boxes[3].widget->setMaximumHeight(64);
    // line - 1 is the last row, the 会议内容 box, so it takes the spare height.
    form->setRowStretch(line - 1, 1);
    form->setColumnStretch(1, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 2);
    body->addLayout(form, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addLayout(body, 1);

    // A click on the row that is current already chooses it again (after 取消, say).
    connect(m_list, &ui::Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    // Both signals lead to rowChosen, which ignores them outside browsing and for header rows.
    connect(m_list, &ui::Grid::currentCellChanged, this, [this](int row, int) { rowChosen(row); });

    // Opens on the current month: a day in March lists the meetings dated from the 1st to the 31st
    // of March.
    showList(meetingsOfMonth(data::today()));
}

// Every box is read as plain text, the date field included, so the date comes back as typed and is
// checked only when it is written.
Meeting MeetingRecordsDialog::shownMeeting() const
{
    Meeting meeting;
    for (const Box& box : m_boxes)
        meeting.*box.value = boxText(box.widget);
    return meeting;
}

// The blocker stops the rebuild from firing currentCellChanged once per row. Afterwards nothing is
// chosen (m_row is 0) and the boxes are empty, so 修改 stays disabled until a row is picked.
void MeetingRecordsDialog::showList(const QList<MeetingRow>& rows)
{
    {
        const QSignalBlocker block(m_list);
        m_list->beginUpdate();
        m_list->clearRows();
        for (const MeetingRow& row : rows)
            setRow(m_list->addRow(), row);
        setHeader(*m_list);
        m_list->endUpdate();
    }
    m_row = 0;
    clearBoxes();
    browse();
}

void MeetingRecordsDialog::setRow(int row, const MeetingRow& meeting)
{
    m_list->setText(row, NumberColumn, meeting.number);
    m_list->setText(row, DateColumn, meeting.date);
    m_list->setText(row, SubjectColumn, meeting.subject);
}

// Rows below fixedRows are the header. A valid row is remembered even when its meeting can no
// longer be read, and then the boxes are emptied.
void MeetingRecordsDialog::rowChosen(int row)
{
    if (m_mode != Mode::Browse || row < m_list->fixedRows() || row >= m_list->rowCount())
        return;
    const std::optional<Meeting> meeting = readMeeting(m_list->text(row, NumberColumn));
    m_row = row;
    if (meeting)
        showMeeting(*meeting);
    else
        clearBoxes();
    browse();
}

void MeetingRecordsDialog::showMeeting(const Meeting& meeting)
{
    for (const Box& box : m_boxes)
        setBoxText(box.widget, meeting.*box.value);
}

void MeetingRecordsDialog::clearBoxes()
{
    for (const Box& box : m_boxes)
        setBoxText(box.widget, {});
}

// The number box stays read-only in every mode because nextMeetingNumber supplies the number and
// changeMeeting finds the row by it.
void MeetingRecordsDialog::setEditable(bool editable)
{
    // The number is given, never typed.
    for (const Box& box : m_boxes)
        setBoxReadOnly(box.widget, !editable || box.value == &Meeting::number);
}

// 修改 needs a chosen row, and m_row 0 means none. 删除 stays enabled and asks the user to choose a
// row instead.
void MeetingRecordsDialog::browse()
{
    m_mode = Mode::Browse;
    setEditable(false);
    m_list->setEnabled(true);
    m_add->setEnabled(true);
    // There is something to change once a meeting is chosen.
    m_change->setEnabled(m_row > 0);
    m_delete->setEnabled(true);
    m_search->setEnabled(true);
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
}

// The next number is fetched before the boxes are touched, so a failure leaves the shown meeting
// as it was. The new meeting starts with today's date in standard form.
void MeetingRecordsDialog::addMeeting()
{
    if (m_mode != Mode::Browse)
        return;
    const QString number = nextMeetingNumber();
    // The numbers could not be read; the user has been told.
    if (number == QString::fromUtf16(data::kCodeError))
        return;
    clearBoxes();
    Meeting fresh;
    fresh.number = number;
    fresh.date = data::standardDateText(data::today());
    showMeeting(fresh);
    edit(Mode::Add);
}

void MeetingRecordsDialog::changeMeeting()
{
    if (m_mode != Mode::Browse || m_row == 0)
        return;
    edit(Mode::Change);
}

// Focus goes to the date box, m_boxes[1], because the number box above it cannot be typed in.
void MeetingRecordsDialog::edit(Mode mode)
{
    m_mode = mode;
    setEditable(true);
    // Choosing another meeting now would put its values into the boxes being edited; a search
    // would load the list anew and drop what is being typed.
    m_list->setEnabled(false);
    m_add->setEnabled(false);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_search->setEnabled(false);
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    m_boxes[1].widget->setFocus();
}

// An added meeting is appended as a new list row and made current with signals blocked. A change
// rewrites the row it came from, using the date in display form from written.row. Either way
// browse() runs before the message, so the buttons are settled when it shows, and after a failure
// the boxes keep what was typed.
void MeetingRecordsDialog::save()
{
    if (m_mode == Mode::Browse)
        return;
    const Meeting meeting = shownMeeting();
    if (m_mode == Mode::Add) {
        const MeetingWrite written = officedesk::addMeeting(meeting);
        if (written.step == MeetingWrite::Step::Written) {
            const QSignalBlocker block(m_list);
            const int row = m_list->addRow();
            setRow(row, written.row);
            setHeader(*m_list);
            m_list->setCurrentCell(row, NumberColumn);
            m_row = row;
        }
        browse();
        if (written.step == MeetingWrite::Step::Written)
            Messages::succeeded(this, u"添加会议记录成功。"_s);
        else
            Messages::failed(this, u"添加会议记录失败,请检查。"_s);
        return;
    }
    const MeetingWrite written = officedesk::changeMeeting(meeting);
    if (written.step == MeetingWrite::Step::Written && m_row > 0) {
        const QSignalBlocker block(m_list);
        setRow(m_row, written.row);
    }
    browse();
    if (written.step == MeetingWrite::Step::Written)
        Messages::succeeded(this, u"修改会议记录成功。"_s);
    else
        Messages::failed(this, u"修改会议记录失败,请检查。"_s);
}

// Shows the stored state again: the chosen meeting read anew by its number, or empty boxes when no
// row was chosen.
void MeetingRecordsDialog::cancel()
{
    if (m_mode == Mode::Browse)
        return;
    m_mode = Mode::Browse;
    const std::optional<Meeting> stored =
        m_row > 0 ? readMeeting(m_list->text(m_row, NumberColumn)) : std::optional<Meeting>();
    if (stored)
        showMeeting(*stored);
    else
        clearBoxes();
    browse();
}

// The user confirms before anything is deleted. The row is removed only after the database reports
// a deleted row, and the selection is cleared so that no row looks chosen while m_row is 0.
void MeetingRecordsDialog::deleteMeeting()
{
    if (m_mode != Mode::Browse)
        return;
    if (m_row == 0) {
        Messages::hint(this, u"请选中要删除的会议记录。"_s);
        return;
    }
    const QString number = m_list->text(m_row, NumberColumn);
    if (!Messages::yesNo(this, u"确认真的删除【"_s + number + u"】记录吗？"_s, u"重要提示"_s, Messages::Icon::Question))
        return;
    if (!officedesk::deleteMeeting(number)) {
        Messages::failed(this, u"删除【"_s + number + u"】会议记录失败。"_s);
        return;
    }
    {
        const QSignalBlocker block(m_list);
        m_list->removeRow(m_row);
        m_list->view()->clearSelection();
    }
    m_row = 0;
    clearBoxes();
    browse();
    m_search->setEnabled(false);
}

// Only an accepted search replaces the list. Cancelling leaves the list and the choice as they
// were.
void MeetingRecordsDialog::searchMeetings()
{
    if (m_mode != Mode::Browse)
        return;
    MeetingSearchDialog dialog(this);
    if (ui::openModal(&dialog) == QDialog::Accepted)
        showList(findMeetings(dialog.search()));
}

// Uses the boxes, not the database, so the minutes hold what is on screen even during an edit. A
// failed open is reported as Word missing.
void MeetingRecordsDialog::printMinutes()
{
    const Meeting meeting = shownMeeting();
    // No meeting shown, no minutes.
    if (meeting.number.trimmed().isEmpty())
        return;
    const MinutesFile file = writeMinutes(meeting, data::appSession().unitName);
    if (!file.written) {
        Messages::failed(this, u"保存会议纪要文档失败,请检查。"_s);
        return;
    }
    if (!openMinutes(file.path))
        Messages::hint(this, u"操作系统中没有装WORD程序，该功能不能正常使用。"_s);
}

}  // namespace officedesk
