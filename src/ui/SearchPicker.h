#pragma once

#include "ui/SearchMatch.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QListWidget;

namespace ui {

// A search box for choosing one entry: every change of its text lists what its look-up finds in a
// drop list just below it; picking one (click, Enter, or Down then Enter) keeps the entry,
// whose ID and number are then taken from what was found, never read back out of the text.
// Typing again forgets the pick.
class SearchPicker : public QLineEdit {
    Q_OBJECT
public:
    // The entries a typed text finds, in the order listed; nullopt when they cannot be read (the
    // box then lists nothing and picks nothing).
    using Lookup = std::function<std::optional<QList<SearchMatch>>(const QString& text)>;
    struct Options {
        bool showNameAndNumber = false;   // after a pick the box reads 姓名[编号]
    };
    SearchPicker(Lookup lookup, Options options, QWidget* parent);

    // The entry picked since the text last changed.
    const std::optional<SearchMatch>& picked() const { return m_picked; }
    // The drop list, made in the window on the first search.
    QListWidget* dropList() const { return m_list; }
    // Picks the drop list's row `row`; false when it has no such row.
    bool pickRow(int row);
    // Empties the box, the list and the pick.
    void reset();

Q_SIGNALS:
    void entryPicked(const ui::SearchMatch& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void placeList();
    void hideList();

    Lookup m_lookup;
    Options m_options;
    QListWidget* m_list = nullptr;
    QList<SearchMatch> m_matches;
    std::optional<SearchMatch> m_picked;
    bool m_showingPick = false;
};

}  // namespace ui
