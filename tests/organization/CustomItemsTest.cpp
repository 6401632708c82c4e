// The custom items: numbers rounded on their digits, an employee's values inserted once and then
// updated, and the "自定义项编辑" window driven offscreen on both its pages.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/CustomItems.h"
#include "organization/CustomItemsDialog.h"
#include "ui/Grid.h"

#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using organization::CustomItemsDialog;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// The columns of the settings grid. Row 0 holds the headings, and rows 1 to 15 hold the items.
enum { UseColumn = 1, NameColumn = 2, TypeColumn = 3, WidthColumn = 4, DecimalsColumn = 5 };

// The expected information box with only OK, titled 温馨提示.
Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

// The expected error box with only OK, titled 失败.
Messages::Box failed(const QString& text)
{
    return {text, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};
}

TEST(RoundDecimalText, RoundsHalfAwayFromZeroOnTheDigits)
{
    // A null optional means the text is refused as a number. The cases show that rounding works on
    // the written digits: 1.005 gives 1.01, 9.995 carries to 10.00, and the 21-digit integer keeps
    // all 20 decimals.
    const struct {
        const char16_t* text;
        int decimals;
        std::optional<QString> rounded;
    } cases[] = {
        {u"3.455", 2, u"3.46"_s},  // 3.455 is 3.45499… as a double
        {u"3.456", 2, u"3.46"_s},
        {u"1.005", 2, u"1.01"_s},
        {u"-2.5", 0, u"-3"_s},
        {u"2.5", 0, u"3"_s},
        {u"-2.4", 0, u"-2"_s},
        {u"9.995", 2, u"10.00"_s},
        {u"-0.004", 2, u"0.00"_s},  // no sign on a zero
        {u"3.4", 2, u"3.4"_s},      // fewer places are kept as typed
        {u"007.5", 0, u"8"_s},
        {u".5", 0, u"1"_s},
        {u" +1.25 ", 1, u"1.3"_s},
        {u"3.", 2, u"3"_s},
        {u"123456789012345678901.123456789012345678905", 20, u"123456789012345678901.12345678901234567891"_s},
        {u"", 2, std::nullopt},
        {u"-", 2, std::nullopt},
        {u"1.2.3", 2, std::nullopt},
        {u"1e5", 2, std::nullopt},
        {u"12a", 0, std::nullopt},
    };
    // SCOPED_TRACE names the input text in any failure from this pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(organization::roundDecimalText(QString::fromUtf16(c.text), c.decimals), c.rounded);
    }
}

class CustomItems : public orgtest::DepartmentFixture {
protected:
    // Each employee's row becomes 员工编号|a|b|c|o, and rows are joined by '/' in ID order. Here a, b
    // and c hold items 1 to 3, and o holds item 15.
    QString values()
    {
        return ProgramDirFixture::rows(u"select 员工编号,a,b,c,o from 自定义数据 order by ID"_s).join(u'/');
    }
    // The definition of item 1 to 15, counted in ID order, as 是否使用|字段名称|数据类型|宽度|小数位数.
    QString definition(int item)
    {
        return ProgramDirFixture::rows(u"select 是否使用,字段名称,数据类型,宽度,小数位数 from 自定义项目 order by ID"_s)
            .value(item - 1);
    }
    void define(int item, const QString& assignments)
    {
        // Targets the lowest ID plus item minus 1, so it relies on the 15 item rows having
        // consecutive IDs.
        exec(u"update 自定义项目 set " + assignments + u" where ID="
             + scalar(u"select ID from 自定义项目 order by ID"_s) + u"+" + QString::number(item - 1));
    }
    // Active, so that the focus moves between the boxes as the user's would.
    static void show(QWidget* window)
    {
        window->show();
        window->activateWindow();
        // Fails the test if the window does not become active in time.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static void toggle(ui::Grid& grid, int row, int column)
    {
        grid.setCurrentCell(row, column);
        QTest::keyClick(grid.view(), Qt::Key_Space);
        drive::settle();
    }
    // Types into the item's box and moves the focus on, as the user leaves it.
    static void typeValue(CustomItemsDialog& dialog, int item, const QString& text)
    {
        QLineEdit* box = dialog.valueBox(item);
        // ASSERT here only returns from this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(box && box->isVisible()) << "item " << item << " has no box to type into";
        drive::typeText(box, text);
        // Moving the focus to the tabs leaves the box, which is when the dialog rounds and stores
        // the value.
        dialog.tabs()->setFocus(Qt::TabFocusReason);
        drive::settle();
    }
    ScriptedMessages messages;
};

TEST_F(CustomItems, TheFirstValuesAddTheEmployeesRowAndLaterOnesUpdateIt)
{
    // Fifteen empty strings, one per item. Only items 1 and 15 are set, and the quotes check that
    // they are stored as typed.
    QStringList fifteen(15);
    fifteen[0] = u"O'Brien"_s;
    fifteen[14] = u"最后"_s;
    ASSERT_TRUE(organization::saveCustomValues(u"E'1"_s, fifteen));
    // Kept to show that the second save updates the same row instead of adding one.
    const QString id = scalar(u"select ID from 自定义数据"_s);
    EXPECT_EQ(values(), u"E'1|O'Brien|||最后");
    EXPECT_EQ(organization::readCustomValues(u"E'1"_s), fifteen);

    fifteen[1] = u"3.46"_s;
    ASSERT_TRUE(organization::saveCustomValues(u"E'1"_s, fifteen));
    EXPECT_EQ(values(), u"E'1|O'Brien|3.46||最后");
    EXPECT_EQ(scalar(u"select ID from 自定义数据"_s), id);
    // An employee with no row reads as fifteen empty strings.
    EXPECT_EQ(organization::readCustomValues(u"E0002"_s), QStringList(15)) << "another employee has none";

    // A value longer than the column is not stored, and nothing else either.
    fifteen[1] = QString(226, u'x');
    EXPECT_FALSE(organization::saveCustomValues(u"E'1"_s, fifteen));
    EXPECT_EQ(values(), u"E'1|O'Brien|3.46||最后");
}

TEST_F(CustomItems, ADefinitionKeepsItsDecimalsWhileItIsNoNumberAndRefusesWhatItsColumnsCannotHold)
{
    // One entry per item, fifteen in all.
    std::vector<organization::CustomItem> items = organization::readCustomItems();
    ASSERT_EQ(items.size(), 15u);
    organization::CustomItem item = items[1];
    item.used = true;
    item.name = u"身'高"_s;
    item.type = organization::CustomItemType::Number;
    item.width = 90;
    item.decimals = 2;
    ASSERT_TRUE(organization::saveCustomItem(item));
    EXPECT_EQ(definition(2), u"真|身'高|数值型|90|2");
    // While the type is text, the new decimals are not written, so the stored 2 stays.
    item.type = organization::CustomItemType::Text;
    item.decimals = 5;
    ASSERT_TRUE(organization::saveCustomItem(item));
    EXPECT_EQ(definition(2), u"真|身'高|文本型|90|2");

    // Each pair lies one step outside the allowed width or decimals range. Every one must be
    // refused, and the stored definition must not change.
    for (const auto& [width, decimals] :
         {std::pair{-1, 0}, {organization::kMaxItemWidth + 1, 0}, {10, -1}, {10, organization::kMaxItemDecimals + 1}}) {
        organization::CustomItem bad = item;
        bad.type = organization::CustomItemType::Number;
        bad.width = width;
        bad.decimals = decimals;
        EXPECT_FALSE(organization::saveCustomItem(bad)) << width << ' ' << decimals;
    }
    EXPECT_EQ(definition(2), u"真|身'高|文本型|90|2");
    // Only item 2 is in use, so only its name is listed.
    EXPECT_EQ(organization::customItemNamesInUse(), QStringList{u"身'高"_s});
}

TEST_F(CustomItems, TheSettingsShapeTheValueBoxesAndTheValuesAreStoredAsTheyAreLeft)
{
    // Another employee's row that the dialog must leave as it is.
    exec(u"insert into 自定义数据(员工编号,a) values('E0002','别人的')"_s);
    CustomItemsDialog dialog(u"E0001"_s);
    show(&dialog);
    EXPECT_EQ(dialog.windowTitle(), u"自定义项编辑");
    EXPECT_EQ(dialog.size(), QSize(687, 512));
    EXPECT_EQ(dialog.tabs()->tabText(0), u"自定义项输入");
    EXPECT_EQ(dialog.tabs()->tabText(1), u"自定义项设置");
    ui::Grid& grid = dialog.grid();
    // One heading row plus fifteen item rows.
    ASSERT_EQ(grid.rowCount(), 16);
    EXPECT_EQ(grid.text(0, 0), u"ID");
    EXPECT_EQ(grid.columnWidth(0), 64);
    EXPECT_EQ(grid.columnWidth(DecimalsColumn), 120);
    EXPECT_FALSE(dialog.valueBox(1)->isVisible()) << "no item is in use in a new database";

    // Item 1 in use as a number of two decimals; the box follows each change.
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::SettingsPage);
    toggle(grid, 1, UseColumn);
    drive::typeIntoCell(&grid, 1, NameColumn, u"身'高"_s);
    // The item is still text at this point, so its decimals cell takes no input.
    EXPECT_TRUE(grid.isReadOnly(1, DecimalsColumn)) << "a text item has no decimals to set";
    drive::typeIntoCell(&grid, 1, TypeColumn, u"数值型"_s);
    drive::typeIntoCell(&grid, 1, DecimalsColumn, u"2"_s);
    // This width becomes the width of item 1's value box on the input page.
    drive::typeIntoCell(&grid, 1, WidthColumn, u"77"_s);
    EXPECT_EQ(definition(1), u"真|身'高|数值型|77|2");
    toggle(grid, 2, UseColumn);
    drive::typeIntoCell(&grid, 2, NameColumn, u"备'注"_s);
    EXPECT_TRUE(messages.shown().isEmpty());

    dialog.tabs()->setCurrentIndex(CustomItemsDialog::InputPage);
    auto* label = drive::control<QLabel>(&dialog, u"自定义标签1"_s);
    EXPECT_EQ(label->text(), u"身'高");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(dialog.valueBox(1)->width(), 77);
    // Item 3 is not in use, so its box stays hidden.
    EXPECT_FALSE(dialog.valueBox(3)->isVisible());

    // A number box takes no letters and rounds what it is given when it is left.
    drive::typeText(dialog.valueBox(1), u"x"_s);
    EXPECT_EQ(dialog.valueBox(1)->text(), u"");
    // Leaving the box rounds 3.456 to two places and stores it. E0001's row is new, so it comes
    // after E0002's.
    typeValue(dialog, 1, u"3.456"_s);
    EXPECT_EQ(dialog.valueBox(1)->text(), u"3.46");
    EXPECT_EQ(values(), u"E0002|别人的|||/E0001|3.46|||");
    typeValue(dialog, 2, u"it's \"quoted\""_s);
    // -2.005 rounds half away from zero to -2.01. Item 2 keeps its quotes as typed.
    typeValue(dialog, 1, u"-2.005"_s);
    EXPECT_EQ(values(), u"E0002|别人的|||/E0001|-2.01|it's \"quoted\"||");
    // The later values updated E0001's single row rather than adding another.
    EXPECT_EQ(scalar(u"select count(*) from 自定义数据 where 员工编号='E0001'"_s), u"1");

    // What is typed last is stored when the window closes, even without leaving the box.
    drive::typeText(dialog.valueBox(2), u"最后"_s);
    // The box is never left, but closing the window stores its text.
    dialog.reject();
    EXPECT_EQ(values(), u"E0002|别人的|||/E0001|-2.01|最后||");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(CustomItems, TheUseOrderAndTheRangesAreKeptAndATypeChangeKeepsTheDecimals)
{
    // Item 1 is defined in the table before the dialog opens, so the grid starts from these
    // values.
    define(1, u"是否使用=true,字段名称='甲',数据类型='数值型',宽度=80,小数位数=3"_s);
    CustomItemsDialog dialog(u"E0001"_s);
    show(&dialog);
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::SettingsPage);
    ui::Grid& grid = dialog.grid();
    EXPECT_EQ(grid.text(1, DecimalsColumn), u"3");

    // Item 3 cannot be in use while item 2 is not, nor item 1 leave while item 2 is in use.
    const QString third = definition(3);
    // Use must run from row 1 with no gap. Item 3 cannot be ticked while item 2 is not, and below
    // item 1 cannot be unticked while item 2 is in use. Each refusal leaves both the tick and the
    // stored row as they were.
    toggle(grid, 3, UseColumn);
    EXPECT_EQ(messages.last(), hint(u"使用顺序必须从首行开始,且中间不能有间隔。"_s));
    EXPECT_FALSE(grid.isChecked(3, UseColumn));
    EXPECT_EQ(definition(3), third);
    toggle(grid, 2, UseColumn);
    // Cleared so that the last box must come from the toggle that follows.
    messages.clear();
    toggle(grid, 1, UseColumn);
    EXPECT_EQ(messages.last(), hint(u"使用顺序必须从首行开始,且中间不能有间隔。"_s));
    EXPECT_TRUE(grid.isChecked(1, UseColumn));
    EXPECT_EQ(definition(1), u"真|甲|数值型|80|3");

    // Widths and decimals the columns cannot hold are refused and the stored ones shown again.
    const struct {
        int column;
        const char16_t* text;
        const char16_t* message;
    } refused[] = {{WidthColumn, u"-1", u"项目宽度必须是0到2000之间的整数。"},
                   {WidthColumn, u"2001", u"项目宽度必须是0到2000之间的整数。"},
                   {DecimalsColumn, u"11", u"小数位数必须是0到10之间的整数。"},
                   {DecimalsColumn, u"-2", u"小数位数必须是0到10之间的整数。"}};
    // Every refusal puts both the width and the decimals cells back to their stored values, 80 and
    // 3.
    for (const auto& r : refused) {
        SCOPED_TRACE(QString::fromUtf16(r.text).toStdString());
        drive::typeIntoCell(&grid, 1, r.column, QString::fromUtf16(r.text));
        EXPECT_EQ(messages.last(), hint(QString::fromUtf16(r.message)));
        EXPECT_EQ(definition(1), u"真|甲|数值型|80|3");
        EXPECT_EQ(grid.text(1, WidthColumn), u"80");
        EXPECT_EQ(grid.text(1, DecimalsColumn), u"3");
    }

    // To text and back: the decimals stay stored meanwhile and come back with the number.
    drive::typeIntoCell(&grid, 1, TypeColumn, u"文本型"_s);
    EXPECT_EQ(definition(1), u"真|甲|文本型|80|3");
    EXPECT_EQ(grid.text(1, DecimalsColumn), u"");
    EXPECT_TRUE(grid.isReadOnly(1, DecimalsColumn));
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::InputPage);
    drive::typeText(dialog.valueBox(1), u"abc"_s);
    EXPECT_EQ(dialog.valueBox(1)->text(), u"abc") << "a text item takes any text";
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::SettingsPage);
    // Back to number, the stored 3 shows again and the cell becomes editable.
    drive::typeIntoCell(&grid, 1, TypeColumn, u"数值型"_s);
    EXPECT_EQ(definition(1), u"真|甲|数值型|80|3");
    EXPECT_EQ(grid.text(1, DecimalsColumn), u"3");
    EXPECT_FALSE(grid.isReadOnly(1, DecimalsColumn));

    // A number item of no decimals takes whole numbers only.
    drive::typeIntoCell(&grid, 1, DecimalsColumn, u"0"_s);
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::InputPage);
    drive::typeText(dialog.valueBox(1), u"12.5"_s);
    EXPECT_EQ(dialog.valueBox(1)->text(), u"125");
}

TEST_F(CustomItems, FailedWritesAreToldAndWhatWasTypedStays)
{
    // Sets no decimals, so the definition reads 0 there, as checked below.
    define(1, u"是否使用=true,字段名称='甲',数据类型='文本型',宽度=80"_s);
    exec(u"insert into 自定义数据(员工编号,a) values('E0001','旧')"_s);
    CustomItemsDialog dialog(u"E0001"_s);
    show(&dialog);
    ui::Grid& grid = dialog.grid();

    // A refused definition update shows the failure box. The grid keeps 乙 while the table keeps 甲.
    refuse("UPDATE", "自定义项目", "1");
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::SettingsPage);
    drive::typeIntoCell(&grid, 1, NameColumn, u"乙"_s);
    EXPECT_EQ(messages.last(), failed(u"更新自定义项目失败。"_s));
    EXPECT_EQ(grid.text(1, NameColumn), u"乙");
    EXPECT_EQ(definition(1), u"真|甲|文本型|80|0");

    stopRefusing();
    // E0001 already has a row from the insert above, so saving is an update, and that update is
    // refused. The box keeps 新 and the table keeps 旧.
    refuse("UPDATE", "自定义数据", "1");
    dialog.tabs()->setCurrentIndex(CustomItemsDialog::InputPage);
    messages.clear();
    typeValue(dialog, 1, u"新"_s);
    EXPECT_EQ(messages.last(), failed(u"保存自定义项数据失败。"_s));
    EXPECT_EQ(dialog.valueBox(1)->text(), u"新");
    EXPECT_EQ(values(), u"E0001|旧|||");

    // Closing tries again; once the file takes it, the value is there.
    stopRefusing();
    // With writes allowed again, closing saves the value the box still holds.
    dialog.reject();
    EXPECT_EQ(values(), u"E0001|新|||");
}

}  // namespace
