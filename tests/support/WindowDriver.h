#pragma once

// Finding and working the controls of a window by object name, as the user would.

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace drive {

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

// Types into a box: ASCII key by key, Chinese as an input method commits it.
inline void typeInto(QWidget* window, const QString& boxName, const QString& text)
{
    QLineEdit* box = control<QLineEdit>(window, boxName);
    if (!box)
        return;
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
    EXPECT_EQ(box->text(), text);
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
