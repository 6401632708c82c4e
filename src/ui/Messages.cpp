/*
 * Every box goes through show(): with a handler installed, it receives the Box and its answer is
 * returned unchanged; otherwise a modal QMessageBox is built with standard buttons relabelled,
 * run, and the button clicked is mapped to an Answer. The other functions only fix the icon and
 * buttons, and the last three the title, before calling show().
 */
#include "ui/Messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// A function-local static, so it is built on first use; it stays empty, and the real box is shown,
// until setHandler() gives it a function.
Messages::Handler& handler()
{
    static Messages::Handler h;
    return h;
}

// Icon::None, like any value outside the enum, falls through to NoIcon.
QMessageBox::Icon qtIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Error: return QMessageBox::Critical;
    case Messages::Icon::Question: return QMessageBox::Question;
    case Messages::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Messages::Answer Messages::show(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    if (handler()) {
        // A copy: the handler may replace itself while it runs.
        const Handler h = handler();
        return h(Box{text, title, icon, buttons});
    }

    QMessageBox box(parent);
    box.setIcon(qtIcon(icon));
    box.setWindowTitle(title);
    box.setText(text);

    // Standard buttons keep Qt's keyboard handling (Enter, Escape); only their texts are ours.
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        yes = box.addButton(QMessageBox::Ok);
        yes->setText(QStringLiteral("确定"));
        break;
    case Buttons::OkCancel:
        yes = box.addButton(QMessageBox::Ok);
        no = box.addButton(QMessageBox::Cancel);
        yes->setText(QStringLiteral("确定"));
        no->setText(QStringLiteral("取消"));
        break;
    case Buttons::YesNo:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        yes->setText(QStringLiteral("是"));
        no->setText(QStringLiteral("否"));
        break;
    }
    // Enter presses the OK or Yes button.
    box.setDefaultButton(static_cast<QPushButton*>(yes));
    // Escape presses Cancel or No; a box with only OK maps Escape to OK itself.
    box.setEscapeButton(no ? no : yes);
    box.exec();

    // Any click other than `yes`, or closing the box, counts as not affirmative: OkCancel gives
    // Cancel, YesNo gives No, and Ok always gives Ok.
    const bool affirmative = box.clickedButton() == yes;
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return affirmative ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo: return affirmative ? Answer::Yes : Answer::No;
    }
    // Reached only for a `buttons` value outside the enum.
    return Answer::Cancel;
}

void Messages::information(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, title, Icon::Information, Buttons::Ok);
}

void Messages::hint(QWidget* parent, const QString& text)
{
    information(parent, text, QStringLiteral("温馨提示"));
}

void Messages::failed(QWidget* parent, const QString& text)
{
    error(parent, text, QStringLiteral("失败"));
}

void Messages::succeeded(QWidget* parent, const QString& text)
{
    information(parent, text, QStringLiteral("成功"));
}

void Messages::error(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, title, Icon::Error, Buttons::Ok);
}

void Messages::warning(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, title, Icon::Warning, Buttons::Ok);
}

void Messages::plain(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, title, Icon::None, Buttons::Ok);
}

bool Messages::okCancel(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    return show(parent, text, title, icon, Buttons::OkCancel) == Answer::Ok;
}

bool Messages::yesNo(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    return show(parent, text, title, icon, Buttons::YesNo) == Answer::Yes;
}

void Messages::setHandler(Handler h)
{
    // An empty function makes handler() test false, so show() builds the real box again.
    handler() = std::move(h);
}

}  // namespace ui
