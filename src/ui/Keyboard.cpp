#include "ui/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// The caption without its accelerator suffix, a trailing ellipsis and blanks: what the tables go by.
QString plainCaption(QString caption)
{
    caption = caption.trimmed();
    if (caption.endsWith(u"..."_s))
        caption.chop(3);
    else if (caption.endsWith(u'…'))
        caption.chop(1);
    static const QRegularExpression suffix(u"\\(&?[A-Za-z0-9]\\)$"_s);
    caption.remove(suffix);
    caption.remove(u'&');
    return caption.trimmed();
}

// The letters a caption would rather have, best first; captions not listed take the first free one.
QString preferredLetters(const QString& plain)
{
    static const QHash<QString, QString> letters = {
        {u"确定"_s, u"OY"_s},   {u"确认"_s, u"OY"_s},   {u"取消"_s, u"CN"_s},  {u"保存"_s, u"S"_s},
        {u"删除"_s, u"D"_s},    {u"打印"_s, u"P"_s},    {u"打印预览"_s, u"V"_s}, {u"退出"_s, u"XE"_s},
        {u"关闭"_s, u"XE"_s},   {u"退出窗口"_s, u"XE"_s}, {u"查询"_s, u"Q"_s},   {u"添加"_s, u"AN"_s},
        {u"新增"_s, u"NA"_s},   {u"增加"_s, u"AN"_s},   {u"修改"_s, u"MU"_s},  {u"编辑"_s, u"BM"_s},
        {u"导出"_s, u"E"_s},    {u"导出EXCEL"_s, u"E"_s}, {u"导入"_s, u"I"_s},  {u"刷新"_s, u"R"_s},
        {u"发送"_s, u"S"_s},    {u"上一条"_s, u"P"_s},  {u"下一条"_s, u"N"_s}, {u"全选"_s, u"A"_s},
        {u"全部选中"_s, u"A"_s}, {u"帮助"_s, u"H"_s},    {u"应用"_s, u"Y"_s},   {u"视图"_s, u"V"_s},
    };
    return letters.value(plain);
}

// Captions of the button Enter presses, best first.
const QStringList& acceptCaptions()
{
    static const QStringList captions = {u"确定"_s, u"确认"_s, u"登录"_s, u"查询"_s, u"发送"_s, u"应用"_s, u"保存"_s};
    return captions;
}

// Captions of the button Escape presses, best first.
const QStringList& cancelCaptions()
{
    static const QStringList captions = {u"退出"_s, u"关闭"_s, u"退出窗口"_s, u"取消"_s};
    return captions;
}

bool hasLetter(const QString& caption)
{
    return std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// "上移(P)" means P: the marker is made an accelerator where it stands.
bool markBareSuffix(QAbstractButton* button)
{
    static const QRegularExpression bare(u"\\(([A-Za-z0-9])\\)(\\.\\.\\.|…)?$"_s);
    const QString text = button->text();
    const QRegularExpressionMatch m = bare.match(text);
    if (!m.hasMatch())
        return false;
    QString marked = text;
    marked.insert(m.capturedStart(1), u'&');
    button->setText(marked);
    return true;
}

void appendAccelerator(QAbstractButton* button, QChar letter)
{
    QString text = button->text();
    const QString suffix = u"(&"_s + letter + u')';
    qsizetype at = text.size();
    if (text.endsWith(u"..."_s))
        at -= 3;
    else if (text.endsWith(u'…'))
        at -= 1;
    text.insert(at, suffix);
    button->setText(text);
}

// Letters the window's other controls answer to: check boxes, labels, group boxes and tabs with an
// accelerator of their own.
QString lettersOfOtherControls(QWidget* window, const QList<QAbstractButton*>& buttons)
{
    QStringList captions;
    for (QAbstractButton* other : window->findChildren<QAbstractButton*>())
        if (!buttons.contains(other))
            captions << other->text();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            captions << label->text();
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        captions << group->title();
    for (QTabBar* tabs : window->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
    QString letters;
    for (const QString& caption : captions)
        if (const QChar letter = acceleratorOf(caption); !letter.isNull())
            letters += letter;
    return letters;
}

void giveAccelerators(QWidget* window)
{
    const QList<QAbstractButton*> buttons = acceleratedButtons(window);
    QString taken = lettersOfOtherControls(window, buttons);
    QList<QAbstractButton*> open;
    for (QAbstractButton* button : buttons) {
        if (acceleratorOf(button->text()).isNull())
            markBareSuffix(button);
        const QChar letter = acceleratorOf(button->text());
        if (letter.isNull())
            open << button;
        else
            taken += letter;
    }
    auto take = [&](QAbstractButton* button, const QString& choices) {
        for (const QChar c : choices) {
            const QChar letter = c.toUpper();
            if (letter.unicode() < 128 && letter.isLetterOrNumber() && !taken.contains(letter)) {
                taken += letter;
                appendAccelerator(button, letter);
                return true;
            }
        }
        return false;
    };
    // Buttons with letters of their own go first, so a later common caption cannot take theirs.
    QList<QAbstractButton*> rest;
    for (QAbstractButton* button : open) {
        if (!take(button, preferredLetters(plainCaption(button->text()))))
            rest << button;
    }
    static const QString anyLetter = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789"_s;
    for (QAbstractButton* button : rest)
        take(button, plainCaption(button->text()) + anyLetter);
}

// The button whose caption stands first in `captions`; none when no caption is among them.
QPushButton* firstByCaption(const QList<QPushButton*>& buttons, const QStringList& captions)
{
    QPushButton* best = nullptr;
    qsizetype bestRank = captions.size();
    for (QPushButton* button : buttons) {
        const qsizetype rank = captions.indexOf(plainCaption(button->text()));
        if (rank >= 0 && rank < bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    return best;
}

QList<QPushButton*> pushButtons(QWidget* window)
{
    QList<QPushButton*> result;
    for (QAbstractButton* button : acceleratedButtons(window))
        if (auto* push = qobject_cast<QPushButton*>(button))
            result << push;
    return result;
}

// A dialog without a default button takes its OK-like one; buttons then press themselves on Enter
// while they have the focus, as Enter presses the default everywhere else.
void chooseDefault(QDialog* dialog)
{
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    const bool hasDefault = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
    if (!hasDefault) {
        QPushButton* best = firstByCaption(pushButtons(dialog), acceptCaptions());
        if (!best)
            return;   // no OK-like button: Enter presses nothing rather than the wrong thing
        best->setDefault(true);
    }
    for (QPushButton* button : buttons)
        button->setAutoDefault(true);
}

// Escape presses the close or cancel button, so the window closes the way that button closes it.
class EscapePresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        QPushButton* button = cancelButton(static_cast<QWidget*>(watched));
        if (!button)
            return false;
        button->click();
        return true;
    }
};

// --- Tab order ---------------------------------------------------------------------------------

// The children in reading order: rows top to bottom (a child whose middle lies within the row's
// first child's height belongs to its row), each row left to right.
QList<QWidget*> readingOrder(QList<QWidget*> children)
{
    std::stable_sort(children.begin(), children.end(),
                     [](QWidget* a, QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    QList<QWidget*> result;
    for (qsizetype i = 0; i < children.size();) {
        const QRect head = children[i]->geometry();
        qsizetype end = i + 1;
        while (end < children.size() && children[end]->geometry().center().y() <= head.bottom())
            ++end;
        QList<QWidget*> row = children.mid(i, end - i);
        std::stable_sort(row.begin(), row.end(),
                         [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        result << row;
        i = end;
    }
    return result;
}

bool takesTab(QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Controls whose inner widgets are their own business: the control is one stop of the chain.
bool isOneStop(QWidget* w)
{
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)
           || qobject_cast<QCalendarWidget*>(w) || (takesTab(w) && !qobject_cast<QScrollArea*>(w));
}

void collectStops(QWidget* w, QList<QWidget*>& stops)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The tab widget hands its focus to the tab bar; both keep their place in the chain.
        stops << tabs << tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            collectStops(tabs->widget(i), stops);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            collectStops(stack->widget(i), stops);
        return;
    }
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
        if (area->widget())
            collectStops(area->widget(), stops);
        return;
    }
    // A group box that can be ticked is a stop itself, before its contents.
    if (auto* group = qobject_cast<QGroupBox*>(w); group && takesTab(group)) {
        stops << group;
    } else if (isOneStop(w)) {
        if (takesTab(w) || w->focusProxy())
            stops << w;
        return;
    }
    QList<QWidget*> children;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            children << child;
    for (QWidget* child : readingOrder(children))
        collectStops(child, stops);
}

// Controls on a tab page never shown yet have no places: they keep the order they were made in,
// which is their layout's order in this program's windows. Laying such a page out here would leave
// it laid out for a size it may never have.
void orderTabs(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* child : readingOrder(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)))
        if (!child->isWindow())
            collectStops(child, stops);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// The tab order is set when the window is first shown: only then are its controls where they stay.
class TabOrderOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            orderTabs(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

class EnterRuns : public QObject {
public:
    EnterRuns(QLineEdit* box, std::function<void()> action) : QObject(box), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

}  // namespace

void onEnter(QLineEdit* box, std::function<void()> action)
{
    box->installEventFilter(new EnterRuns(box, std::move(action)));
}

QChar acceleratorOf(const QString& caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty())
        return {};
    const int key = mnemonic[0].key();
    return key >= 0 && key < 0x10000 ? QChar(key).toUpper() : QChar();
}

QList<QAbstractButton*> acceleratedButtons(QWidget* window)
{
    QList<QAbstractButton*> result;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            continue;
        if (button->window() != window || !hasLetter(button->text()))
            continue;
        // Buttons of composite controls (a calendar's month and year) and of actions are theirs.
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
            continue;
        bool inner = false;
        for (QWidget* up = button->parentWidget(); up && up != window; up = up->parentWidget())
            inner = inner || qobject_cast<QCalendarWidget*>(up) || qobject_cast<QAbstractSpinBox*>(up);
        if (!inner)
            result << button;
    }
    return result;
}

QPushButton* cancelButton(QWidget* window)
{
    QList<QPushButton*> usable;
    for (QPushButton* button : pushButtons(window))
        if (button->isVisible() && button->isEnabled())
            usable << button;
    return firstByCaption(usable, cancelCaptions());
}

namespace {

bool isSetUp(QWidget* window)
{
    const QObjectList children = window->children();
    return std::any_of(children.begin(), children.end(), [](QObject* c) { return dynamic_cast<EscapePresses*>(c); });
}

}  // namespace

void refreshAccelerators(QWidget* window)
{
    if (window && isSetUp(window))
        giveAccelerators(window);
}

void setUpKeyboard(QWidget* window)
{
    // Once per window, however often it is shown.
    if (!window || isSetUp(window))
        return;
    giveAccelerators(window);
    if (auto* dialog = qobject_cast<QDialog*>(window))
        chooseDefault(dialog);
    window->installEventFilter(new EscapePresses(window));
    if (window->isVisible())
        orderTabs(window);
    else
        window->installEventFilter(new TabOrderOnShow(window));
}

}  // namespace ui
