// The reminder panel "信息栏" as the program opens it: after every login and when 事件提醒 is
// ticked; the box is ticked while it is open and cleared when it closes.

#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/MainWindow.h"
#include "data/Clock.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReminderOpening : public testsupport::ShellFixture {
protected:
    void TearDown() override
    {
        ShellFixture::TearDown();
        data::setToday({});
    }

    struct Seen {
        bool ticked = false;
        QString birthdays;
    };
    // The next panel: what it shows and whether the box was ticked while it was open; closed by 退出.
    void expectPanel(Seen& seen)
    {
        m_modal.onDialog([this, &seen](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"信息栏"_s);
            seen.ticked = main()->remindersBox()->isChecked();
            if (auto* label = dialog->findChild<QLabel*>(u"标签1"_s))
                seen.birthdays = label->text();
            drive::click(dialog, u"退出按钮"_s);
            return dialog->result();
        });
    }
};

TEST_F(ReminderOpening, EveryLoginAndEveryTickOpensThePanelAndClosingItClearsTheBox)
{
    data::setToday(QDate(2024, 2, 29));
    onDatabase({u"insert into 员工列表(编号,姓名,状态,出生年月) values('E1','闰日生','在职','1992-02-29')"_s});
    startShell();
    Seen atLogin;
    expectPanel(atLogin);
    typeLogin(m_shell->loginDialog(), u"管理员"_s);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(m_modal.opened(), QStringList{u"信息栏"_s});
    EXPECT_TRUE(atLogin.ticked);
    EXPECT_EQ(atLogin.birthdays, u"本日过生日员工：1人"_s);
    EXPECT_FALSE(main()->remindersBox()->isChecked());

    // Nothing brings it back by itself.
    drive::settle();
    EXPECT_EQ(m_modal.opened().size(), 1);

    // Ticked again: it opens again, and the box is cleared when it closes.
    Seen atTick;
    expectPanel(atTick);
    main()->remindersBox()->click();
    EXPECT_EQ(m_modal.opened(), (QStringList{u"信息栏"_s, u"信息栏"_s}));
    EXPECT_TRUE(atTick.ticked);
    EXPECT_FALSE(main()->remindersBox()->isChecked());
    EXPECT_EQ(m_modal.pendingHandlers(), 0);

    // 暂时离开 and a login again: the panel follows the login.
    Seen afterLock;
    m_modal.onDialog([](QDialog* login) {
        typeLogin(qobject_cast<app::LoginDialog*>(login), u"管理员"_s);
        return login->result();
    });
    expectPanel(afterLock);
    ASSERT_TRUE(main()->run(u"暂时离开"_s));
    EXPECT_EQ(m_modal.opened().mid(2), (QStringList{u"朔岚人事管理系统"_s, u"信息栏"_s}));
    EXPECT_TRUE(afterLock.ticked);
    EXPECT_FALSE(main()->remindersBox()->isChecked());
}

}  // namespace
