#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Every message box of the program goes through here, so that tests can answer them and check
// their exact text, icon, buttons and title.
class Messages {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Box {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool operator==(const Box&) const = default;
    };

    // Shows a modal box over `parent` and returns the button chosen (Cancel or No when it is closed).
    static Answer show(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons);

    // The sets the program uses; the titles are the callers' (温馨提示, 失败, 成功, 重要提示, …).
    static void information(QWidget* parent, const QString& text, const QString& title);
    static void error(QWidget* parent, const QString& text, const QString& title);
    static void warning(QWidget* parent, const QString& text, const QString& title);
    static void plain(QWidget* parent, const QString& text, const QString& title);   // OK, no icon
    // True on OK.
    static bool okCancel(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::None);
    // True on Yes.
    static bool yesNo(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::None);

    // The three boxes most windows show: a hint (温馨提示), a failure (失败) and a success (成功).
    static void hint(QWidget* parent, const QString& text);
    static void failed(QWidget* parent, const QString& text);
    static void succeeded(QWidget* parent, const QString& text);

    // Replaces the real message box (tests); an empty function restores it.
    using Handler = std::function<Answer(const Box&)>;
    static void setHandler(Handler handler);
};

}  // namespace ui
