#include "ui/Modal.h"

#include "ui/Keyboard.h"
#include "ui/LongWork.h"

#include <QDialog>
#include <QPointer>

namespace ui {

namespace {

ModalHandler& handler()
{
    static ModalHandler h;
    return h;
}

}  // namespace

int openModal(QDialog* dialog)
{
    setUpKeyboard(dialog);
    if (!handler())
        return dialog->exec();

    // A copy: the handler may open further windows, or replace itself, while it runs.
    const ModalHandler h = handler();
    QPointer<QDialog> guard(dialog);
    dialog->setModal(true);
    dialog->show();
    // Lets the dialog lay itself out and run its queued start-up work, as exec() would. The
    // handler plays the user: input waiting in the queue is no part of the script.
    deliverPendingEvents();
    const int result = guard ? h(dialog) : QDialog::Rejected;
    if (guard && guard->isVisible()) {
        // The handler left it open. Only hidden, not done(): a window's own closing checks must
        // not run (and ask questions) behind the handler's back.
        guard->setResult(result);
        guard->hide();
    }
    return result;
}

void setModalHandler(ModalHandler h)
{
    handler() = std::move(h);
}

}  // namespace ui
