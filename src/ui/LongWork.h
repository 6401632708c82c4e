#pragma once

#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QWidget;

namespace ui {

// How a loop of the data layer tells how far it is: `done` of `total` steps, `total` 0 when the
// number of steps is not known in advance. Windows pass LongWork::reporter().
using Progress = std::function<void(int done, int total)>;

// A long piece of work in a window, for as long as the object lives:
// - the window shows the work's text (in `label` when given, else in the window's status bar, else
//   in a strip of the block's own along the window's bottom) and, once progress() is told, a bar
//   (in the status bar, else in the strip); at the end the text that was there comes back;
// - the window's buttons, actions and shortcuts are disabled; each gets back exactly the state it
//   had when the work began (one that was disabled stays disabled);
// - closing the window, or a window it belongs to, is refused, and so is Escape;
// - the user's clicks and keys aimed at the program's windows while it runs are dropped, never
//   delivered after it ends; only a window opened during the work (a question it asks) takes them;
// - setText() and progress() let the windows repaint now and then (a few dozen times a second at
//   most, so a step costs little), never taking the user's input.
// Works may nest; an inner one on the same window uses the outer one's display and hands it back
// as it found it.
class LongWork {
public:
    explicit LongWork(QWidget* window, const QString& text = {}, QLabel* label = nullptr);
    // A work the user may stop with one button of the window: the button stays enabled and reads
    // `stopCaption` while the work runs (its own caption comes back at the end); it alone takes the
    // user's clicks and keys, delivered when the window repaints, and a click on it makes
    // stopRequested() true. The button's own handlers hear the click as well.
    LongWork(QWidget* window, QAbstractButton* stopButton, const QString& stopCaption);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    void setText(const QString& text);
    void progress(int done, int total);
    // Both at once, so that the text and the bar are shown together.
    void progress(int done, int total, const QString& text);
    // progress() as a callback for the loops of the data layer.
    Progress reporter();
    // The stop button was clicked.
    bool stopRequested() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// Delivers the events already waiting — paints, layouts, queued calls, timers — but no input from
// the window system, which stays queued for the window's own event loop (or, inside a LongWork, is
// dropped when the work ends).
void deliverPendingEvents();

}  // namespace ui
