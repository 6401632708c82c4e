#include "ui/LongWork.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QShortcut>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// Painting more often than this would cost the loop more than the user sees.
constexpr qint64 kRepaintIntervalMs = 40;

const QString kStripName = u"longWorkStrip"_s;
const QString kStripTextName = u"longWorkText"_s;
const QString kBarName = u"longWorkBar"_s;

// The status bar that belongs to the window itself, not to one of its child windows.
QStatusBar* statusBarOf(QWidget* window)
{
    for (QStatusBar* bar : window->findChildren<QStatusBar*>())
        if (bar->window() == window)
            return bar;
    return nullptr;
}

// The user's input: what would act on a window if it were delivered.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The top-level window an event's receiver belongs to: a widget's window, the widget of a native
// window, or the window of the widget an action or a shortcut hangs from.
QWidget* windowOf(QObject* receiver)
{
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }
    for (QObject* o = receiver; o; o = o->parent())
        if (auto* widget = qobject_cast<QWidget*>(o))
            return widget->window();
    return nullptr;
}

// Drops the user's input to the program's windows while works run. Each work blocks the windows the
// user could reach as it began, and its own; a window opened later (a question the work asks)
// takes input as usual. Installed on the application by the first work, removed by the last.
class InputBlock : public QObject {
public:
    static void add(const void* work, QWidget* window, QWidget* live = nullptr)
    {
        if (!QCoreApplication::instance())
            return;
        if (!s_block) {
            s_block = new InputBlock;
            QCoreApplication::instance()->installEventFilter(s_block);
        }
        QList<QPointer<QWidget>> blocked;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                blocked << top;
        for (QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            blocked << w;
        s_block->m_works.push_back({work, std::move(blocked), live});
    }

    // From now on the work's live control takes no more input than the rest.
    static void endLive(const void* work)
    {
        if (!s_block)
            return;
        for (Entry& entry : s_block->m_works)
            if (entry.work == work)
                entry.live = nullptr;
    }

    static void remove(const void* work)
    {
        if (!s_block)
            return;
        std::erase_if(s_block->m_works, [work](const Entry& entry) { return entry.work == work; });
        if (s_block->m_works.empty()) {
            delete s_block;   // an application's event filter goes with it
            s_block = nullptr;
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        QWidget* window = windowOf(receiver);
        if (!window)
            return true;
        for (const Entry& entry : m_works)
            if (entry.blocked.contains(window) && !aimsAt(entry.live, receiver, window, event))
                return true;
        return false;
    }

private:
    struct Entry {
        const void* work;
        QList<QPointer<QWidget>> blocked;
        QPointer<QWidget> live;   // the one control that takes input while the work runs
    };

    // The event goes to `live`: sent to it (or a part of it), or to its window where a click lands
    // on it or a key goes to it as the focused control.
    static bool aimsAt(const QWidget* live, QObject* receiver, QWidget* window, QEvent* event)
    {
        if (!live || !live->isEnabled() || !live->isVisible())
            return false;
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            return widget == live || live->isAncestorOf(widget);
        if (!qobject_cast<QWindow*>(receiver))
            return false;
        if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
            const QWidget* hit = window->childAt(mouse->position().toPoint());
            return hit && (hit == live || live->isAncestorOf(hit));
        }
        return dynamic_cast<QKeyEvent*>(event) && window->focusWidget() == live;
    }

    static inline InputBlock* s_block = nullptr;
    std::vector<Entry> m_works;
};

}  // namespace

void deliverPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

struct LongWork::State : QObject {
    QPointer<QWidget> window;

    // The work's text and progress, and the text last put on screen.
    QString text;
    bool hasText = false;
    int done = 0;
    int total = 0;
    bool progressed = false;
    QString shownText;
    bool textShown = false;
    QElapsedTimer sinceRepaint;

    // Where the text goes: a label (given, or the strip's) or the status bar; what it held before.
    QPointer<QLabel> textLabel;
    QPointer<QStatusBar> statusBar;
    QString textBefore;
    // The strip and the bar: made by this work (removed at its end) or found, left by an outer work.
    QPointer<QFrame> strip;
    bool ownStrip = false;
    QPointer<QProgressBar> bar;
    bool ownBar = false;
    int barMinimum = 0;
    int barMaximum = 0;
    int barValue = 0;

    // The commands this work disabled, to be enabled again, and the control that had the focus
    // (disabling a button takes the focus away from it).
    QPointer<QWidget> focus;
    std::vector<QPointer<QWidget>> buttons;
    // The button that stops the work, its caption before, and whether it was clicked.
    QPointer<QAbstractButton> stopButton;
    QString stopButtonCaption;
    QMetaObject::Connection stopClicks;
    bool stopRequested = false;
    std::vector<QPointer<QAction>> actions;
    std::vector<QPointer<QShortcut>> shortcuts;

    void begin(QLabel* label);
    void disableCommands();
    void enableCommands();
    void refuseClosing();
    void findDisplay(QLabel* label);
    QFrame* ensureStrip();
    QProgressBar* ensureBar();
    void placeStrip();
    void show();
    void restoreDisplay();
    void tick();

    bool eventFilter(QObject* watched, QEvent* event) override;
};

void LongWork::State::disableCommands()
{
    focus = window->focusWidget();
    // Explicit states only: a button that is off because its parent is off was never switched off
    // itself, and switching it on afterwards would light it up inside a disabled parent.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button != stopButton && !button->testAttribute(Qt::WA_ForceDisabled)) {
            button->setEnabled(false);
            buttons.emplace_back(button);
        }
    }
    QSet<QAction*> seen;
    const auto disable = [&](QAction* action) {
        if (seen.contains(action))
            return;
        seen.insert(action);
        if (action->isEnabled()) {
            action->setEnabled(false);
            actions.emplace_back(action);
        }
    };
    for (QAction* action : window->actions())
        disable(action);
    for (QAction* action : window->findChildren<QAction*>())
        disable(action);
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->isEnabled()) {
            shortcut->setEnabled(false);
            shortcuts.emplace_back(shortcut);
        }
    }
}

void LongWork::State::enableCommands()
{
    for (auto it = shortcuts.rbegin(); it != shortcuts.rend(); ++it)
        if (*it)
            (*it)->setEnabled(true);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (*it)
            (*it)->setEnabled(true);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (*it)
            (*it)->setEnabled(true);
    if (focus && window && window->focusWidget() != focus && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

void LongWork::State::refuseClosing()
{
    // The windows it belongs to as well: closing one of them would take this one along.
    for (QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        w->installEventFilter(this);
}

void LongWork::State::findDisplay(QLabel* label)
{
    statusBar = statusBarOf(window);
    if (!statusBar)
        strip = window->findChild<QFrame*>(kStripName, Qt::FindDirectChildrenOnly);
    if (label)
        textLabel = label;
    else if (strip)
        textLabel = strip->findChild<QLabel*>(kStripTextName);
    textBefore = textLabel ? textLabel->text() : statusBar ? statusBar->currentMessage() : QString();
    QWidget* barHome = statusBar ? static_cast<QWidget*>(statusBar) : strip;
    if (barHome && (bar = barHome->findChild<QProgressBar*>(kBarName))) {
        barMinimum = bar->minimum();
        barMaximum = bar->maximum();
        barValue = bar->value();
    }
}

QFrame* LongWork::State::ensureStrip()
{
    if (strip)
        return strip;
    strip = new QFrame(window);
    ownStrip = true;
    strip->setObjectName(kStripName);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 3, 6, 3);
    auto* label = new QLabel(strip);
    label->setObjectName(kStripTextName);
    layout->addWidget(label, 1);
    if (!textLabel && !statusBar)
        textLabel = label;
    placeStrip();
    strip->show();
    return strip;
}

QProgressBar* LongWork::State::ensureBar()
{
    if (bar)
        return bar;
    bar = new QProgressBar;
    ownBar = true;
    bar->setObjectName(kBarName);
    bar->setMaximumWidth(240);
    if (statusBar) {
        statusBar->addPermanentWidget(bar);
    } else {
        QFrame* home = ensureStrip();
        home->layout()->addWidget(bar);
        placeStrip();
    }
    bar->show();
    return bar;
}

void LongWork::State::placeStrip()
{
    if (!strip || !window)
        return;
    const int height = strip->sizeHint().height();
    strip->setGeometry(0, window->height() - height, window->width(), height);
    strip->raise();
}

void LongWork::State::show()
{
    if (!window)
        return;
    if (hasText && (!textShown || text != shownText)) {
        if (!textLabel && !statusBar)
            ensureStrip();
        if (textLabel)
            textLabel->setText(text);
        else if (statusBar)
            statusBar->showMessage(text);
        shownText = text;
        textShown = true;
    }
    if (progressed) {
        QProgressBar* b = ensureBar();
        if (total > 0) {
            b->setRange(0, total);
            b->setValue(qBound(0, done, total));
        } else {
            b->setRange(0, 0);   // the busy bar: how much is left is not known
        }
    }
}

void LongWork::State::restoreDisplay()
{
    if (bar) {
        if (ownBar) {
            delete bar;
        } else {
            bar->setRange(barMinimum, barMaximum);
            bar->setValue(barValue);
        }
    }
    if (textShown) {
        if (textLabel) {
            // The own strip's label goes with the strip.
            if (!(ownStrip && textLabel->parentWidget() == strip))
                textLabel->setText(textBefore);
        } else if (statusBar) {
            if (textBefore.isEmpty())
                statusBar->clearMessage();
            else
                statusBar->showMessage(textBefore);
        }
    }
    if (strip) {
        if (ownStrip)
            delete strip;
        else
            placeStrip();
    }
}

void LongWork::State::tick()
{
    if (sinceRepaint.isValid() && sinceRepaint.elapsed() < kRepaintIntervalMs)
        return;
    show();
    // The stop button's click waits among the user's input.
    if (stopButton && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        deliverPendingEvents();
    sinceRepaint.start();
}

bool LongWork::State::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        return true;
    case QEvent::Resize:
        if (watched == window)
            placeStrip();
        return false;
    default:
        return false;
    }
}

void LongWork::State::begin(QLabel* label)
{
    // Before anything is delivered: input queued as the work begins is no more the user's wish
    // than input made during it.
    InputBlock::add(this, window, stopButton);
    if (stopButton)
        stopClicks = QObject::connect(stopButton, &QAbstractButton::clicked, this, [this] { stopRequested = true; });
    if (window) {
        disableCommands();
        refuseClosing();
        findDisplay(label);
    }
    // The disabled commands and the text are on screen before the first step.
    show();
    deliverPendingEvents();
    sinceRepaint.start();
}

LongWork::LongWork(QWidget* window, const QString& text, QLabel* label) : d(std::make_unique<State>())
{
    d->window = window ? window->window() : nullptr;
    d->text = text;
    d->hasText = !text.isEmpty();
    d->begin(label);
}

LongWork::LongWork(QWidget* window, QAbstractButton* stopButton, const QString& stopCaption)
    : d(std::make_unique<State>())
{
    d->window = window ? window->window() : nullptr;
    d->stopButton = stopButton;
    if (stopButton) {
        d->stopButtonCaption = stopButton->text();
        stopButton->setText(stopCaption);
    }
    d->begin(nullptr);
}

LongWork::~LongWork()
{
    // A click on the stop button that comes after the end must not reach the button's own handlers.
    InputBlock::endLive(d.get());
    QObject::disconnect(d->stopClicks);
    // What the window system kept back while the work ran (clicks, keys, the close box) is taken
    // now, while the block and the refusal to close still hold, so none of it acts afterwards.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    d->restoreDisplay();
    d->enableCommands();
    if (d->stopButton)
        d->stopButton->setText(d->stopButtonCaption);
    InputBlock::remove(d.get());
}

void LongWork::setText(const QString& text)
{
    d->text = text;
    d->hasText = true;
    d->tick();
}

void LongWork::progress(int done, int total)
{
    d->done = done;
    d->total = total;
    d->progressed = true;
    d->tick();
}

void LongWork::progress(int done, int total, const QString& text)
{
    d->text = text;
    d->hasText = true;
    progress(done, total);
}

bool LongWork::stopRequested() const
{
    return d->stopRequested;
}

Progress LongWork::reporter()
{
    return [this](int done, int total) { progress(done, total); };
}

}  // namespace ui
