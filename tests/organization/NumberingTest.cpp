// The "员工编号设置" window driven offscreen: it shows the stored prefix and first number and
// stores what is typed.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/NumberingDialog.h"

using drive::boxText;
using drive::click;
using drive::typeInto;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

class Numbering : public orgtest::DepartmentFixture {
protected:
    // The prefix and the first number of the single 编号设置 row, in that order.
    QStringList stored() { return {scalar(u"select 前缀 from 编号设置"_qs), scalar(u"select 起始号 from 编号设置"_qs)}; }
    ScriptedMessages messages;
};

TEST_F(Numbering, ShowsAndStoresThePrefixAndFirstNumber)
{
    // The values are stored before the window is built, so what it shows on opening comes from the
    // table.
    exec(u"update 编号设置 set 前缀='HR',起始号='007'"_qs);
    organization::NumberingDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"员工编号设置");
    // The window has a fixed size of 328 by 234.
    EXPECT_EQ(dialog.size(), QSize(328, 234));
    EXPECT_EQ(boxText(&dialog, u"编辑框1"_qs), u"HR");
    EXPECT_EQ(boxText(&dialog, u"编辑框2"_qs), u"007");
    EXPECT_EQ(drive::control<QPushButton>(&dialog, u"确定按钮"_qs)->text(), u"确定(&Y)");
    EXPECT_EQ(drive::control<QPushButton>(&dialog, u"取消按钮"_qs)->text(), u"取消(&E)");

    // Stored as typed, quote and all; neither box is checked.
    typeInto(&dialog, u"编辑框1"_qs, u"张'"_qs);
    // x1 is not a number, yet it is saved as typed.
    typeInto(&dialog, u"编辑框2"_qs, u"x1"_qs);
    click(&dialog, u"确定按钮"_qs);
    EXPECT_EQ(messages.last(), (Messages::Box{u"编号信息设置成功。"_qs, u"成功"_qs, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));
    EXPECT_EQ(stored(), (QStringList{u"张'"_qs, u"x1"_qs}));
    // A save updates the one existing row; it does not add another.
    EXPECT_EQ(scalar(u"select count(*) from 编号设置"_qs), u"1");
    // OK leaves the window open; only Cancel hides it.
    EXPECT_TRUE(dialog.isVisible());

    click(&dialog, u"取消按钮"_qs);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Numbering, ASaveThatWritesNoRowReportsItAndKeepsTheStoredValues)
{
    const struct {
        const char* what;
        bool refused;   // else the table has lost its row
    } cases[] = {{"update refused", true}, {"no row to update", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused)
            refuse("UPDATE", "编号设置", "1");
        else
            exec(u"delete from 编号设置"_qs);
        organization::NumberingDialog dialog;
        dialog.show();
        // The stored values are read after the window has opened, so the check below covers only
        // what the save did.
        const QStringList before = ProgramDirFixture::rows(u"select 前缀,起始号 from 编号设置"_qs);
        typeInto(&dialog, u"编辑框1"_qs, u"Q"_qs);
        click(&dialog, u"确定按钮"_qs);
        EXPECT_EQ(messages.last(),
                  (Messages::Box{u"编号信息设置失败。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}));
        EXPECT_EQ(ProgramDirFixture::rows(u"select 前缀,起始号 from 编号设置"_qs), before);
        // After a failed save the typed prefix stays in the box.
        EXPECT_EQ(boxText(&dialog, u"编辑框1"_qs), u"Q");
        // The refusal is lifted here so that the next case, which empties the table, is not
        // refused as well.
        stopRefusing();
    }
}

}  // namespace
