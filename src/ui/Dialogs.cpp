/*
 * Each dialog call first goes to the handler if one is set, and otherwise opens the Qt dialog. The
 * handler lives in a function-local static, and ask returns nullopt when none is set. A handler's
 * Result is used as given, where an empty text or value means cancel. Filters in
 * description|patterns form are turned into Qt form by qtFilter, and saved names without a suffix
 * get the extension of the filter's first pattern.
 */
#include "ui/Dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QRegularExpression>

namespace ui {

namespace {

Dialogs::Handler& handler()
{
    static Dialogs::Handler h;
    return h;
}

std::optional<Dialogs::Result> ask(const Dialogs::Request& request)
{
    // With no handler the caller falls back to the real dialog.
    if (!handler())
        return std::nullopt;
    // A copy: the handler may replace itself while it runs.
    const Dialogs::Handler h = handler();
    return h(request);
}

// ".xls" for "Excel文件 (*.xls *.xlsx)"; empty when the first pattern names no single extension.
QString extensionOf(const QString& qtFilter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = patterns.match(qtFilter);
    if (!m.hasMatch())
        return {};
    const QString first = m.captured(1).split(u' ', Qt::SkipEmptyParts).value(0);
    // Only the first pattern counts. "*.", "*" and "*.*" give no extension: the first is too
    // short, the second lacks "*.", and the third leaves ".*", which holds a wildcard.
    if (!first.startsWith(u"*.") || first.size() < 3)
        return {};
    const QString ext = first.mid(1);
    if (ext.contains(u'*') || ext.contains(u'?') || ext.contains(u'['))
        return {};
    return ext;
}

QString withExtension(QString name, const QString& qtFilter)
{
    // An empty (cancelled) name, or one that already has a suffix, passes unchanged.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    const QString ext = extensionOf(qtFilter);
    if (ext.isEmpty())
        return name;
    // Trailing dots are dropped, so "report." becomes "report.xlsx" and not "report..xlsx".
    while (name.endsWith(u'.'))
        name.chop(1);
    return name + ext;
}

QString textOrEmpty(const Dialogs::Result& result)
{
    return result.text.value_or(QString());
}

}  // namespace

QString Dialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are read two at a time, and a last description without patterns is dropped. E.g.
    // "A|*.jpg; *.bmp|B|*.*" gives "A (*.jpg *.bmp);;B (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.isEmpty())
                continue;
            // "*.*" is Windows for every file; on Linux it would miss names without a dot.
            patterns << (pattern == u"*.*" ? QStringLiteral("*") : pattern);
        }
        // A pattern part with nothing in it still yields a filter that matches every file.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        out << parts[i].trimmed() + u" (" + patterns.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString Dialogs::openFile(QWidget* parent, const QString& caption, const QString& filter, const QString& directory)
{
    if (const auto r = ask({Kind::OpenFile, caption, filter, directory, {}, {}}))
        return textOrEmpty(*r);
    return QFileDialog::getOpenFileName(parent, caption, directory, qtFilter(filter));
}

QString Dialogs::saveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& directory,
                          const QString& suggestedName)
{
    const QString filters = qtFilter(filter);
    if (const auto r = ask({Kind::SaveFile, caption, filter, directory, {}, suggestedName}))
        return withExtension(textOrEmpty(*r), filters.section(QStringLiteral(";;"), 0, 0));

    QString start = directory;
    if (!suggestedName.isEmpty())
        start = directory.isEmpty() ? suggestedName : QDir(directory).filePath(suggestedName);
    QString selected;
    const QString name = QFileDialog::getSaveFileName(parent, caption, start, filters, &selected);
    // The filter the user selected decides the extension; the first filter is used only when Qt
    // reports none.
    return withExtension(name, selected.isEmpty() ? filters.section(QStringLiteral(";;"), 0, 0) : selected);
}

QString Dialogs::folder(QWidget* parent, const QString& caption, const QString& directory)
{
    if (const auto r = ask({Kind::Folder, caption, {}, directory, {}, {}}))
        return textOrEmpty(*r);
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

std::optional<QString> Dialogs::input(QWidget* parent, const QString& caption, const QString& label, const QString& text)
{
    if (const auto r = ask({Kind::Input, caption, {}, {}, label, text}))
        return r->text;
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return entered;
}

std::optional<QString> Dialogs::password(QWidget* parent, const QString& caption, const QString& label)
{
    if (const auto r = ask({Kind::Password, caption, {}, {}, label, {}}))
        return r->text;
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, caption, label, QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    return entered;
}

std::optional<QColor> Dialogs::colour(QWidget* parent, const QColor& initial)
{
    const QString caption = QStringLiteral("颜色");
    // The handler sees the initial colour as its #rrggbb name, and the initial font as its
    // description string.
    if (const auto r = ask({Kind::Colour, caption, {}, {}, {}, initial.name()}))
        return r->colour;
    const QColor chosen = QColorDialog::getColor(initial, parent, caption);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> Dialogs::font(QWidget* parent, const QFont& initial)
{
    const QString caption = QStringLiteral("字体");
    if (const auto r = ask({Kind::Font, caption, {}, {}, {}, initial.toString()}))
        return r->font;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, caption);
    if (!ok)
        return std::nullopt;
    return chosen;
}

void Dialogs::setHandler(Handler h)
{
    // An empty function clears the handler, so later calls open the real dialogs.
    handler() = std::move(h);
}

}  // namespace ui
