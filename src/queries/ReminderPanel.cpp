/*
 * Builds the reminder dialog from the reminders() table. It shows one count label per reminder,
 * counted once for m_today, placed two per row in the events box or stacked in the staff box. Each
 * label carries its reminder's tag as a property and has the dialog as its event filter, so a
 * double-click reaches showList. showList colours the chosen label red and refills the one grid
 * through fillList. Export and print act on whatever the grid holds, and printing titles it with
 * m_title from the last fillList. The list of tag 100 is filled at construction with no label
 * turned red.
 */
#include "queries/ReminderPanel.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "queries/Reminders.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/PrintGrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The first reminder's tag, whose list is shown when the panel opens.
constexpr int kFirstListTag = 100;
// The dynamic property read back by countLabel, showList and eventFilter.
const char* const kTagProperty = "tag";

void setTextColour(QLabel* label, const QColor& colour)
{
    // A copy of the label's palette is changed, so its other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

ReminderPanel::ReminderPanel(QWidget* parent) : QDialog(parent), m_today(data::today())
{
    setObjectName(u"ReminderPanel"_s);
    setWindowTitle(u"信息栏"_s);
    resize(560, 420);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"图片框1"_s);
    picture->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    auto* todayLabel = new QLabel(u"今天是："_s + data::standardDateText(m_today), this);
    todayLabel->setObjectName(u"标签13"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(todayLabel);
    top->addStretch(1);
    ui::addStripButtons<ReminderPanel>(top, this,
                                       {{u"导出EXCEL", u"导出EXCEL按钮", &ReminderPanel::exportListFromButton},
                                        {u"打印", u"打印按钮", &ReminderPanel::printList},
                                        {u"退出", u"退出按钮", &ReminderPanel::accept}});

    auto* events = new QGroupBox(u"事件提醒栏"_s, this);
    events->setObjectName(u"事件提醒栏"_s);
    auto* eventsLayout = new QGridLayout(events);
    auto* staff = new QGroupBox(u"人事提醒栏"_s, this);
    staff->setObjectName(u"人事提醒栏"_s);
    auto* staffLayout = new QVBoxLayout(staff);
    int eventIndex = 0;
    for (const Reminder& reminder : reminders()) {
        // A count that cannot be read shows as 0 through value_or(0).
        const std::optional<int> count = countReminder(reminder, m_today);
        auto* label = new QLabel(reminderText(reminder, count.value_or(0)), this);
        // Names run 标签1, 标签2 and so on in the order of reminders().
        label->setObjectName(u"标签"_s + QString::number(m_labels.size() + 1));
        label->setProperty(kTagProperty, reminder.tag);
        label->installEventFilter(this);
        m_labels << label;
        if (reminder.group == Reminder::Group::Events) {
            // Today's on the left, this month's beside it.
            eventsLayout->addWidget(label, eventIndex / 2, eventIndex % 2);
            ++eventIndex;
        } else {
            staffLayout->addWidget(label);
        }
    }
    auto* counts = new QHBoxLayout;
    counts->addWidget(events, 2);
    counts->addWidget(staff, 1);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格1"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(counts);
    layout->addWidget(m_grid, 1);

    fillList(kFirstListTag);
}

// A linear search that returns the first label whose tag property matches.
QLabel* ReminderPanel::countLabel(int tag) const
{
    for (QLabel* label : m_labels)
        if (label->property(kTagProperty).toInt() == tag)
            return label;
    return nullptr;
}

void ReminderPanel::showList(int tag)
{
    // An unknown tag returns before any colour changes, so the labels keep their current colours.
    if (!reminderOfTag(tag))
        return;
    for (QLabel* label : std::as_const(m_labels))
        setTextColour(label, label->property(kTagProperty).toInt() == tag ? Qt::red : Qt::black);
    fillList(tag);
}

void ReminderPanel::fillList(int tag)
{
    // m_title changes only for a known tag, so printing keeps the shown list's title.
    const Reminder* reminder = reminderOfTag(tag);
    if (!reminder)
        return;
    m_title = reminder->title;
    QStringList headings;
    QList<int> widths;
    for (const ReminderColumn& column : reminder->columns) {
        headings << column.heading;
        widths << column.width;
    }
    // The grid is cleared and rebuilt inside one beginUpdate/endUpdate bracket. Row 0 is the fixed
    // header row, and data rows are added after it.
    m_grid->beginUpdate();
    m_grid->clearRows();
    m_grid->setFixedRows(1);
    m_grid->setColumnCount(int(headings.size()));
    m_grid->setRowCount(1);
    ui::setupGridHeader(*m_grid, headings, widths);
    ui::applyGridColours(*m_grid);
    // A list that cannot be read shows its header only, as its count shows 0.
    for (const QStringList& texts : readReminder(*reminder, m_today).rows) {
        const int row = m_grid->addRow();
        // readReminder selects exactly the reminder's columns, so each text lands under its
        // heading.
        for (int column = 0; column < texts.size(); ++column)
            m_grid->setText(row, column, texts[column]);
    }
    m_grid->setAllReadOnly(true);
    m_grid->endUpdate();
}

bool ReminderPanel::exportList()
{
    return ui::exportGridToExcel(this, *m_grid);
}

// Drops exportList's result so the strip button gets a void slot; exportList still returns it.
void ReminderPanel::exportListFromButton()
{
    exportList();
}

void ReminderPanel::printList()
{
    ui::printGrid(this, *m_grid, m_title);
}

bool ReminderPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the panel's own labels are handled, and returning true consumes the double-click.
        // Other objects and events go on to QDialog.
        if (auto* label = qobject_cast<QLabel*>(watched); label && m_labels.contains(label)) {
            showList(label->property(kTagProperty).toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace queries
