/*
 * Stands in for the program's message boxes, standard dialogs and modal windows during a test.
 * Each Scripted class installs its handler in its constructor and removes it in its destructor, so
 * it works only while it lives. Answers and handlers are queued in advance and used first in,
 * first out, and every box, request and opened window is recorded before it is answered. The
 * PrintTo overloads give gtest readable names, and the failure messages here reuse them.
 */
#include "ScriptedUi.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace ui {

void PrintTo(Messages::Icon icon, std::ostream* os)
{
    // Indexed by the enum's integer value, so the order must follow the enum's declaration; the
    // same holds for the other name tables.
    static const char* const names[] = {"None", "Information", "Warning", "Error", "Question"};
    *os << "Icon::" << names[int(icon)];
}

void PrintTo(Messages::Buttons buttons, std::ostream* os)
{
    static const char* const names[] = {"Ok", "OkCancel", "YesNo"};
    *os << "Buttons::" << names[int(buttons)];
}

void PrintTo(Messages::Answer answer, std::ostream* os)
{
    static const char* const names[] = {"Ok", "Cancel", "Yes", "No"};
    *os << "Answer::" << names[int(answer)];
}

void PrintTo(const Messages::Box& box, std::ostream* os)
{
    *os << "{text \"" << box.text.toStdString() << "\", title \"" << box.title.toStdString() << "\", ";
    PrintTo(box.icon, os);
    *os << ", ";
    PrintTo(box.buttons, os);
    *os << '}';
}

void PrintTo(Dialogs::Kind kind, std::ostream* os)
{
    static const char* const names[] = {"OpenFile", "SaveFile", "Folder", "Input", "Colour", "Font", "Password"};
    *os << "Kind::" << names[int(kind)];
}

void PrintTo(const Dialogs::Request& request, std::ostream* os)
{
    *os << '{';
    PrintTo(request.kind, os);
    *os << ", caption \"" << request.caption.toStdString() << "\", filter \"" << request.filter.toStdString()
        << "\", directory \"" << request.directory.toStdString() << "\", label \"" << request.label.toStdString()
        << "\", text \"" << request.text.toStdString() << "\"}";
}

}  // namespace ui

namespace testsupport {

namespace {

std::string describe(const ui::Messages::Box& box)
{
    std::ostringstream out;
    ui::PrintTo(box, &out);
    return out.str();
}

// True when the answer is one of the box's buttons, so Yes fits YesNo but not OkCancel.
bool fits(ui::Messages::Answer answer, ui::Messages::Buttons buttons)
{
    using A = ui::Messages::Answer;
    switch (buttons) {
    case ui::Messages::Buttons::Ok: return answer == A::Ok;
    case ui::Messages::Buttons::OkCancel: return answer == A::Ok || answer == A::Cancel;
    case ui::Messages::Buttons::YesNo: return answer == A::Yes || answer == A::No;
    }
    return false;
}

}  // namespace

// ---- ScriptedMessages

ScriptedMessages::ScriptedMessages()
{
    // The lambda captures this; the destructor clears the handler so no call reaches a destroyed
    // object, and the other two classes do the same.
    ui::Messages::setHandler([this](const ui::Messages::Box& box) { return answer(box); });
}

ScriptedMessages::~ScriptedMessages()
{
    ui::Messages::setHandler({});
}

void ScriptedMessages::setNextAnswer(ui::Messages::Answer answer)
{
    m_answers << answer;
}

ui::Messages::Box ScriptedMessages::last() const
{
    if (m_shown.isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return m_shown.last();
}

ui::Messages::Answer ScriptedMessages::answer(const ui::Messages::Box& box)
{
    using A = ui::Messages::Answer;
    // Recorded before answering, so last() sees this box even when the answer fails the test.
    m_shown << box;
    if (m_answers.isEmpty()) {
        // With nothing queued, the least committing button is chosen: Ok for an Ok box, Cancel for
        // OkCancel, No for YesNo.
        switch (box.buttons) {
        case ui::Messages::Buttons::Ok: return A::Ok;
        case ui::Messages::Buttons::OkCancel: return A::Cancel;
        case ui::Messages::Buttons::YesNo: return A::No;
        }
    }
    const A next = m_answers.takeFirst();
    // A wrong answer fails the test but is still returned, so the code under test goes on with it.
    if (!fits(next, box.buttons)) {
        std::ostringstream answer;
        ui::PrintTo(next, &answer);
        ADD_FAILURE() << "scripted " << answer.str() << " does not fit the box " << describe(box);
    }
    return next;
}

// ---- ScriptedDialogs

ScriptedDialogs::ScriptedDialogs()
{
    ui::Dialogs::setHandler([this](const ui::Dialogs::Request& request) { return answer(request); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    ui::Dialogs::setHandler({});
}

void ScriptedDialogs::setNextFileName(const QString& name)
{
    // One queued name fits either an open or a save dialog; it fills the result's first member,
    // and the other two stay empty.
    m_answers << Scripted{{ui::Dialogs::Kind::OpenFile, ui::Dialogs::Kind::SaveFile}, "a file name", {name, {}, {}}};
}

void ScriptedDialogs::setNextFolder(const QString& path)
{
    m_answers << Scripted{{ui::Dialogs::Kind::Folder}, "a folder", {path, {}, {}}};
}

void ScriptedDialogs::setNextInput(const std::optional<QString>& text)
{
    m_answers << Scripted{{ui::Dialogs::Kind::Input}, "an input", {text, {}, {}}};
}

void ScriptedDialogs::setNextPassword(const std::optional<QString>& text)
{
    m_answers << Scripted{{ui::Dialogs::Kind::Password}, "a password", {text, {}, {}}};
}

void ScriptedDialogs::setNextColour(const std::optional<QColor>& colour)
{
    m_answers << Scripted{{ui::Dialogs::Kind::Colour}, "a colour", {{}, colour, {}}};
}

void ScriptedDialogs::setNextFont(const std::optional<QFont>& font)
{
    m_answers << Scripted{{ui::Dialogs::Kind::Font}, "a font", {{}, {}, font}};
}

void ScriptedDialogs::setNextCancel()
{
    // No kinds means it matches whatever dialog comes next, and the default result is returned.
    m_answers << Scripted{{}, "a cancel", {}};
}

ui::Dialogs::Result ScriptedDialogs::answer(const ui::Dialogs::Request& request)
{
    m_requests << request;
    std::ostringstream what;
    ui::PrintTo(request, &what);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected dialog: " << request.caption.toStdString() << ' ' << what.str();
        return {};
    }
    const Scripted next = m_answers.takeFirst();
    // A wrong-kind answer has already been taken off the queue, so the answers queued after it
    // keep their order.
    if (!next.kinds.isEmpty() && !next.kinds.contains(request.kind)) {
        ADD_FAILURE() << "dialog " << request.caption.toStdString() << ' ' << what.str() << " was answered with "
                      << next.what;
        return {};
    }
    return next.result;
}

// ---- ScriptedModal

ScriptedModal::ScriptedModal()
{
    ui::setModalHandler([this](QDialog* dialog) { return run(dialog); });
}

ScriptedModal::~ScriptedModal()
{
    ui::setModalHandler({});
}

void ScriptedModal::onDialog(Handler handler)
{
    m_handlers << std::move(handler);
}

int ScriptedModal::run(QDialog* dialog)
{
    m_titles << dialog->windowTitle();
    m_names << dialog->objectName();
    // Taken off the queue before it runs: windows it opens take the handlers after it.
    Handler handler = !m_handlers.isEmpty() ? m_handlers.takeFirst() : m_default;
    if (!handler) {
        dialog->reject();
        return QDialog::Rejected;
    }
    return handler(dialog);
}

}  // namespace testsupport
