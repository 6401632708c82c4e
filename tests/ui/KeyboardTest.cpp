// Windows worked from the keyboard: accelerators on the buttons, Enter and Escape, the tab chain.

#include "Application.h"
#include "WindowDriver.h"

#include "ui/Buttons.h"
#include "ui/Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Made before the window the fixture holds.
struct ApplicationFirst {
    ApplicationFirst() { testsupport::ensureApplication(); }
};

class Keyboard : public ::testing::Test {
protected:

    QPushButton* button(const QString& caption)
    {
        QPushButton* b = ui::makeButton(&m_dialog, caption, caption + u"按钮"_s);
        m_row->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, [this, caption] { m_clicked << caption; });
        return b;
    }

    // Shown and active, as the user has it; keys go to the control with the focus.
    void show()
    {
        ui::setUpKeyboard(&m_dialog);
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_dialog;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        drive::settle();
    }

    ApplicationFirst m_application;
    QDialog m_dialog;
    QVBoxLayout* m_layout = new QVBoxLayout(&m_dialog);
    QHBoxLayout* m_row = [this] {
        auto* row = new QHBoxLayout;
        m_layout->addLayout(row);
        return row;
    }();
    QStringList m_clicked;
};

TEST_F(Keyboard, EveryCaptionedButtonGetsAnAcceleratorOfItsOwn)
{
    struct Case {
        const char16_t* caption;
        const char16_t* shown;   // after the set-up
    };
    const Case cases[] = {
        {u"确定", u"确定(&O)"},
        {u"取消", u"取消(&C)"},
        {u"导出", u"导出(&A)"},              // E is taken by the caption below that carries it
        {u"保存(&E)", u"保存(&E)"},          // kept as written
        {u"上移(P)", u"上移(&P)"},           // the marker written without & is the accelerator
        {u"打印", u"打印(&B)"},              // P is taken: the first free letter
        {u"打印预览...", u"打印预览(&V)..."},  // before the ellipsis
        {u"导出EXCEL", u"导出EXCEL(&X)"},    // E is taken: the next letter of its own caption
        {u"统计", u"统计(&D)"},
        {u"...", u"..."},                    // a symbol, drawn as it is
    };
    QList<QPushButton*> buttons;
    for (const Case& c : cases)
        buttons << button(QString::fromUtf16(c.caption));
    auto* tool = new QToolButton(&m_dialog);
    tool->setText(u"查询"_s);
    m_row->addWidget(tool);
    ui::setUpKeyboard(&m_dialog);
    ui::setUpKeyboard(&m_dialog);   // a second time changes nothing

    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf16(cases[i].shown));
    EXPECT_EQ(tool->text(), u"查询(&Q)");

    // A window that changes a caption: the button takes a free letter again, the others keep theirs.
    buttons[8]->setText(u"汇总"_s);
    ui::refreshAccelerators(&m_dialog);
    EXPECT_EQ(buttons[8]->text(), u"汇总(&D)");
    EXPECT_EQ(buttons[0]->text(), u"确定(&O)");
}

TEST_F(Keyboard, AltAndTheLetterPressesTheButton)
{
    button(u"添加"_s);
    button(u"删除"_s);
    auto* tool = new QToolButton(&m_dialog);
    tool->setText(u"刷新"_s);
    m_row->addWidget(tool);
    QObject::connect(tool, &QToolButton::clicked, [this] { m_clicked << u"刷新"_s; });
    show();
    // A button pressed by its accelerator shows itself down for a moment before it clicks.
    for (const auto& [key, clicks] : {std::pair{Qt::Key_D, 1}, std::pair{Qt::Key_R, 2}, std::pair{Qt::Key_A, 3}}) {
        press(key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&, n = clicks] { return m_clicked.size() == n; }, 2000));
    }
    EXPECT_EQ(m_clicked, (QStringList{u"删除"_s, u"刷新"_s, u"添加"_s}));
}

TEST_F(Keyboard, EnterPressesTheOkLikeButtonAndAFocusedButtonPressesItself)
{
    auto* box = new QLineEdit(&m_dialog);
    m_layout->insertWidget(0, box);
    button(u"添加"_s);
    QPushButton* query = button(u"查询"_s);
    button(u"退出"_s);
    show();
    EXPECT_TRUE(query->isDefault());

    box->setFocus();
    press(Qt::Key_Return);
    m_dialog.findChild<QPushButton*>(u"添加按钮"_s)->setFocus();
    press(Qt::Key_Return);
    box->setFocus();
    press(Qt::Key_Enter);
    EXPECT_EQ(m_clicked, (QStringList{u"查询"_s, u"添加"_s, u"查询"_s}));
}

TEST_F(Keyboard, WithoutAnOkLikeButtonEnterPressesNothing)
{
    auto* box = new QLineEdit(&m_dialog);
    m_layout->insertWidget(0, box);
    button(u"添加"_s);
    button(u"删除"_s);
    show();
    box->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(m_clicked.isEmpty());
    EXPECT_TRUE(m_dialog.isVisible());
}

TEST_F(Keyboard, EscapePressesTheCloseButtonElseCancelElseCloses)
{
    struct Case {
        const char* what;
        QStringList captions;
        bool exitDisabled;
        const char16_t* pressed;   // empty: none, the window just closes
    };
    const Case cases[] = {
        {"退出 before 取消", {u"保存"_s, u"取消"_s, u"退出"_s}, false, u"退出"},
        {"取消 while 退出 is disabled", {u"取消"_s, u"退出"_s}, true, u"取消"},
        {"neither", {u"保存"_s}, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        QStringList clicked;
        for (const QString& caption : c.captions) {
            QPushButton* b = ui::makeButton(&dialog, caption, caption);
            row->addWidget(b);
            b->setEnabled(!(c.exitDisabled && caption == u"退出"));
            // The window's own buttons close it their own way.
            QObject::connect(b, &QPushButton::clicked, [&clicked, &dialog, caption] {
                clicked << caption;
                dialog.done(7);
            });
        }
        ui::setUpKeyboard(&dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        const QString pressed = QString::fromUtf16(c.pressed);
        EXPECT_EQ(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
        EXPECT_EQ(dialog.result(), pressed.isEmpty() ? int(QDialog::Rejected) : 7);
    }
}

// A form made in another order than it is laid out: Tab follows the layout, a group box and each
// tab page as a block, the hidden page's controls after the shown one's.
TEST_F(Keyboard, TabFollowsTheLayoutNotTheOrderTheControlsWereMade)
{
    auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(&m_dialog);
        e->setObjectName(name);
        return e;
    };
    QPushButton* cancel = ui::makeButton(&m_dialog, u"取消"_s, u"取消"_s);
    QPushButton* ok = ui::makeButton(&m_dialog, u"确定"_s, u"确定"_s);
    QLineEdit* phone = edit(u"电话"_s);
    QLineEdit* name = edit(u"姓名"_s);
    QLineEdit* right = edit(u"右"_s);
    QLineEdit* left = edit(u"左"_s);
    QLineEdit* second = edit(u"第二页"_s);
    QLineEdit* first = edit(u"第一页"_s);

    auto* form = new QFormLayout;
    form->addRow(u"姓名"_s, name);
    form->addRow(u"电话"_s, phone);
    m_layout->addLayout(form);
    auto* group = new QGroupBox(u"地址"_s, &m_dialog);
    auto* sideBySide = new QHBoxLayout(group);
    sideBySide->addWidget(left);
    sideBySide->addWidget(right);
    m_layout->addWidget(group);
    auto* tabs = new QTabWidget(&m_dialog);
    for (QLineEdit* page : {first, second}) {
        auto* holder = new QWidget;
        (new QVBoxLayout(holder))->addWidget(page);
        tabs->addTab(holder, page->objectName());
    }
    m_layout->addWidget(tabs);
    m_layout->removeItem(m_row);   // the buttons go last
    m_layout->addLayout(m_row);
    m_row->addStretch();
    m_row->addWidget(ok);
    m_row->addWidget(cancel);
    show();

    // The chain as set, hidden page included.
    const QList<QWidget*> named{name, phone, left, right, first, second, ok, cancel};
    QStringList chain;
    QWidget* w = name;
    do {
        if (named.contains(w))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != name);
    EXPECT_EQ(chain, (QStringList{u"姓名"_s, u"电话"_s, u"左"_s, u"右"_s, u"第一页"_s, u"第二页"_s,
                                  u"确定"_s, u"取消"_s}));

    // And as the user tabs through the shown controls.
    name->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited.mid(0, 4), (QStringList{u"电话"_s, u"左"_s, u"右"_s, tabs->tabBar()->objectName()}));
    EXPECT_EQ(visited.mid(4, 4), (QStringList{u"第一页"_s, u"确定"_s, u"取消"_s, u"姓名"_s}));
}

}  // namespace
