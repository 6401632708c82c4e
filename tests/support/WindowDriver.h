#pragma once

// Finding and working the controls of a window by object name, as the user would.

#include "ui/Grid.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace drive {

// Delivers what is pending — posted events, zero timers, widgets deleted later — until a round
// finds nothing more to do. Bounded, so a window that keeps posting cannot hang the test.
inline void settle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 100; ++round) {
        const bool busy = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        // Deferred deletes wait for an event loop to return, which a test never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!busy)
            return;
    }
}

template <typename T>
T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}

inline QString boxText(QWidget* window, const QString& name)
{
    QLineEdit* box = control<QLineEdit>(window, name);
    return box ? box->text() : QString();
}

inline void click(QWidget* window, const QString& buttonName)
{
    if (QPushButton* button = control<QPushButton>(window, buttonName)) {
        EXPECT_TRUE(button->isEnabled()) << buttonName.toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Replaces the box's text as typed: ASCII key by key, Chinese as an input method commits it.
inline void typeText(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(box, &commit);
        }
    }
}

// Types into a box of the window.
inline void typeInto(QWidget* window, const QString& boxName, const QString& text)
{
    QLineEdit* box = control<QLineEdit>(window, boxName);
    if (!box)
        return;
    typeText(box, text);
    EXPECT_EQ(box->text(), text);
}

// Picks the entry with this text, as a click on it in the drop list does: the entry becomes
// current and the box reports it activated. Where the box is editable and has no such entry the
// text is typed into it instead.
inline void choose(QWidget* window, const QString& comboName, const QString& text)
{
    QComboBox* combo = control<QComboBox>(window, comboName);
    if (!combo)
        return;
    EXPECT_TRUE(combo->isEnabled()) << comboName.toStdString() << " is disabled";
    const int index = combo->findText(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(text);
        return;
    }
    ASSERT_TRUE(combo->isEditable()) << comboName.toStdString() << " offers no " << text.toStdString();
    typeText(combo->lineEdit(), text);
    EXPECT_EQ(combo->currentText(), text);
}

// Edits a cell as the user does: makes it current, opens its editor with F2, types the text (or
// picks it from a drop-down cell's list) and commits with Enter. The grid's own checks decide what
// the cell then holds.
inline void typeIntoCell(ui::Grid* grid, int row, int column, const QString& text)
{
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->isReadOnly(row, column)) << "cell " << row << ',' << column << " is read-only";
    ASSERT_NE(grid->cellType(row, column), ui::Grid::CellType::CheckBox) << "a check box is clicked, not typed into";
    settle();   // editors closed earlier are gone
    grid->setCurrentCell(row, column);
    ASSERT_EQ(grid->currentRow(), row);
    ASSERT_EQ(grid->currentColumn(), column);
    QTableView* view = column < grid->frozenColumns() ? grid->frozenView() : grid->view();
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = nullptr;
    for (QWidget* child : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child)))
            editor = child;
    ASSERT_NE(editor, nullptr) << "no editor opened on cell " << row << ',' << column;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << "the cell offers no " << text.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);   // a drop-down cell takes its choice at once
    } else {
        auto* box = static_cast<QLineEdit*>(editor);
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    settle();
}

// Clicks a node the way the user does: on its text in the tree's viewport.
inline void clickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_TRUE(item->isSelected()) << item->text(0).toStdString() << " was not selected by the click";
}

}  // namespace drive
