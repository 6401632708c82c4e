#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// Every file, folder, input, colour and font dialog goes through here, so that tests can feed them.
// Filters are written as the program's windows write them: pairs of description and patterns
// joined by '|', e.g. "ACCESS文件|*.mdb" or "图片文件|*.jpg;*.bmp|所有文件|*.*".
class Dialogs {
public:
    // Each returns the empty text (or nullopt) when the user cancels.
    static QString openFile(QWidget* parent, const QString& caption, const QString& filter, const QString& directory = {});
    static QString saveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& directory = {},
                            const QString& suggestedName = {});
    static QString folder(QWidget* parent, const QString& caption, const QString& directory = {});
    static std::optional<QString> input(QWidget* parent, const QString& caption, const QString& label,
                                        const QString& text = {});
    // An input box that masks what is typed.
    static std::optional<QString> password(QWidget* parent, const QString& caption, const QString& label);
    static std::optional<QColor> colour(QWidget* parent, const QColor& initial);
    static std::optional<QFont> font(QWidget* parent, const QFont& initial);

    // The Qt form of a filter written as above: "ACCESS文件 (*.mdb)".
    static QString qtFilter(const QString& filter);

    enum class Kind { OpenFile, SaveFile, Folder, Input, Colour, Font, Password };
    struct Request {
        Kind kind;
        QString caption;
        QString filter;      // file dialogs
        QString directory;   // file and folder dialogs
        QString label;       // input and password
        QString text;        // input: the proposed text; save: the suggested name;
                             // colour: the initial colour's #rrggbb; font: the initial font's description
        bool operator==(const Request&) const = default;
    };
    // What a handler answers: a text for file, folder and input dialogs, a colour or a font;
    // an empty (default) result means the user cancelled.
    struct Result {
        std::optional<QString> text;
        std::optional<QColor> colour;
        std::optional<QFont> font;
    };
    // Replaces the real dialogs (tests); an empty function restores them.
    using Handler = std::function<Result(const Request&)>;
    static void setHandler(Handler handler);
};

}  // namespace ui
