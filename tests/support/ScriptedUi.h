#pragma once

#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <iosfwd>
#include <optional>

class QDialog;

namespace ui {
// Readable gtest failure messages.
void PrintTo(Messages::Icon icon, std::ostream* os);
void PrintTo(Messages::Buttons buttons, std::ostream* os);
void PrintTo(Messages::Answer answer, std::ostream* os);
void PrintTo(const Messages::Box& box, std::ostream* os);
void PrintTo(Dialogs::Kind kind, std::ostream* os);
void PrintTo(const Dialogs::Request& request, std::ostream* os);
}  // namespace ui

namespace testsupport {

// Answers the program's message boxes while it lives and records every box shown.
// Queued answers are used in order; with none left an OK box is answered OK and a question
// Cancel or No. An answer that is not one of the box's buttons fails the test.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void setNextAnswer(ui::Messages::Answer answer);
    const QList<ui::Messages::Box>& shown() const { return m_shown; }
    // The latest box; fails the test when none was shown.
    ui::Messages::Box last() const;
    // Forgets the boxes shown so far (queued answers stay).
    void clear() { m_shown.clear(); }
    qsizetype pendingAnswers() const { return m_answers.size(); }

private:
    ui::Messages::Answer answer(const ui::Messages::Box& box);

    QList<ui::Messages::Answer> m_answers;
    QList<ui::Messages::Box> m_shown;
};

// Answers file, folder, input, colour and font dialogs in the order queued, whatever their kind;
// an answer of the wrong kind, or a dialog nobody expected, fails the test and cancels it.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void setNextFileName(const QString& name);   // an open or a save dialog
    void setNextFolder(const QString& path);
    void setNextInput(const std::optional<QString>& text);   // nullopt: the user cancels
    void setNextPassword(const std::optional<QString>& text);   // nullopt: the user cancels
    void setNextColour(const std::optional<QColor>& colour);
    void setNextFont(const std::optional<QFont>& font);
    void setNextCancel();   // any kind of dialog

    const QList<ui::Dialogs::Request>& requests() const { return m_requests; }
    qsizetype pendingAnswers() const { return m_answers.size(); }

private:
    struct Scripted {
        QList<ui::Dialogs::Kind> kinds;   // empty: any
        const char* what;
        ui::Dialogs::Result result;
    };
    ui::Dialogs::Result answer(const ui::Dialogs::Request& request);

    QList<Scripted> m_answers;
    QList<ui::Dialogs::Request> m_requests;
};

// Drives the windows opened through ui::openModal: each is given to the next queued handler, else
// to the default handler, else rejected. A handler may open further windows; they take the next
// handlers in the queue.
class ScriptedModal {
public:
    using Handler = std::function<int(QDialog*)>;

    ScriptedModal();
    ~ScriptedModal();
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    void onDialog(Handler handler);
    void setDefault(Handler handler) { m_default = std::move(handler); }

    // Window titles and object names of the windows opened, in the order they opened.
    const QStringList& opened() const { return m_titles; }
    const QStringList& openedNames() const { return m_names; }
    // Forgets the windows opened so far (queued handlers stay).
    void forget()
    {
        m_titles.clear();
        m_names.clear();
    }
    qsizetype pendingHandlers() const { return m_handlers.size(); }

private:
    int run(QDialog* dialog);

    QList<Handler> m_handlers;
    Handler m_default;
    QStringList m_titles;
    QStringList m_names;
};

}  // namespace testsupport
