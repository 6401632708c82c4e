// The "自定义字段" window driven offscreen: each cell change is stored at once and logged, a
// refused or unstorable change is told, and 应用 hands the list its new columns.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/CustomFieldsDialog.h"
#include "ui/Grid.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Column 0 holds the field's ID. Grid row 0 holds the headings, so data rows start at 1.
enum { HeadingColumn = 1, WidthColumn = 2, AlignmentColumn = 3, ShownColumn = 4, ExportedColumn = 5 };

class CustomFields : public orgtest::DepartmentFixture {
protected:
    // The grid row of the list column showing this field.
    int rowOf(const ui::Grid& grid, const QString& fieldName)
    {
        // Finds the field's ID in the table, then scans the grid from row 1 for that ID. If no row
        // matches, it reports a failure and returns 1 so the test can go on.
        const QString id = scalar(u"select ID from 自定义字段 where 字段名='" + fieldName + u"'");
        for (int row = 1; row < grid.rowCount(); ++row)
            if (grid.text(row, 0) == id)
                return row;
        ADD_FAILURE() << "no row for " << fieldName.toStdString();
        return 1;
    }
    QString stored(const QString& fieldName)
    {
        // Returns the five stored settings as one string joined by '|', or an empty string when no
        // row has that field name.
        return ProgramDirFixture::rows(u"select 显示名称,列宽,对齐方式,是否显示,是否导出 from 自定义字段 where 字段名='"
                                       + fieldName + u"'")
            .value(0);
    }
    // Space on the current cell flips its tick box. settle lets the queued events run, so the
    // store has happened before the test reads it back.
    static void toggle(ui::Grid& grid, int row, int column)
    {
        grid.setCurrentCell(row, column);
        QTest::keyClick(grid.view(), Qt::Key_Space);
        drive::settle();
    }
    ScriptedMessages messages;
};

TEST_F(CustomFields, ShowsTheRowsAndStoresEachChangedCellAtOnce)
{
    // 7 is not one of the alignment codes the grid shows. 3 shows as 右对齐.
    exec(u"update 自定义字段 set 对齐方式=7 where 字段名='编号'"_s);
    exec(u"update 自定义字段 set 对齐方式=3 where 字段名='姓名'"_s);
    int applied = 0;
    organization::CustomFieldsDialog dialog([&] { ++applied; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"自定义字段");
    EXPECT_EQ(dialog.size(), QSize(489, 411));
    ui::Grid& grid = dialog.grid();
    EXPECT_EQ(grid.rowCount() - 1, scalar(u"select count(*) from 自定义字段"_s).toInt());
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.columnWidth(col), 80);
    EXPECT_EQ(grid.text(0, 1), u"显示名称");
    EXPECT_EQ(grid.text(0, 5), u"是否导出");
    const int name = rowOf(grid, u"姓名"_s);
    EXPECT_EQ(grid.text(name, AlignmentColumn), u"右对齐");
    EXPECT_EQ(grid.text(rowOf(grid, u"编号"_s), AlignmentColumn), u"左对齐") << "an unknown code reads as left";
    EXPECT_TRUE(grid.isReadOnly(name, 0));

    // A heading with a quote, a width, an alignment, and both ticks: each stored as it changes.
    const QString before = stored(u"姓名"_s);
    // The quote in the heading must reach the table as typed, and the other four settings must
    // stay as they were.
    drive::typeIntoCell(&grid, name, HeadingColumn, u"姓'名"_s);
    EXPECT_EQ(stored(u"姓名"_s), u"姓'名|" + before.section(u'|', 1));
    drive::typeIntoCell(&grid, name, WidthColumn, u"135"_s);
    // 居中对齐 is stored as 2, as the next check shows.
    drive::typeIntoCell(&grid, name, AlignmentColumn, u"居中对齐"_s);
    toggle(grid, name, ExportedColumn);
    // The export tick is flipped from whatever the database held, so the expected value depends on
    // the value before the change.
    const bool exported = before.section(u'|', 4) == u"真";
    EXPECT_EQ(stored(u"姓名"_s), u"姓'名|135|2|真|" + (exported ? u"假"_s : u"真"_s));

    // Hiding a column keeps its width for when it is shown again.
    toggle(grid, name, ShownColumn);
    EXPECT_EQ(stored(u"姓名"_s), u"姓'名|135|2|假|" + (exported ? u"假"_s : u"真"_s));
    EXPECT_TRUE(messages.shown().isEmpty());
    const QStringList log = logContents();
    // There is one log entry per stored cell change: heading, width, alignment, exported and shown
    // make five.
    EXPECT_EQ(log.size(), 5);
    for (const QString& entry : log)
        EXPECT_EQ(entry, u"管理员更新自定义字段成功！");

    // The callback runs only on 应用, once, and the window closes with it.
    EXPECT_EQ(applied, 0);
    drive::click(&dialog, u"应用按钮"_s);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CustomFields, AWidthThatIsNoWholeNumberFromZeroOrAFailedWriteIsToldAndNothingStored)
{
    organization::CustomFieldsDialog dialog({});
    dialog.show();
    ui::Grid& grid = dialog.grid();
    const int row = rowOf(grid, u"姓名"_s);
    const QString before = stored(u"姓名"_s);

    // A negative width is refused. The grid cell shows the stored width again and the row stays
    // unchanged.
    drive::typeIntoCell(&grid, row, WidthColumn, u"-5"_s);
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"列宽必须是0到99999之间的整数。"_s, u"温馨提示"_s, Messages::Icon::Information,
                             Messages::Buttons::Ok}));
    EXPECT_EQ(grid.text(row, WidthColumn), before.section(u'|', 1, 1)) << "the stored width comes back";
    EXPECT_EQ(stored(u"姓名"_s), before);

    // Each pass refuses one write: either the settings update or the log insert. Either way, the
    // failure box is shown and the stored row stays as before. Each pass types a different
    // heading, so every pass is a real change.
    const struct {
        const char* what;
        const char* event;
        const char* table;
        QString heading;
    } failures[] = {{"update refused", "UPDATE", "自定义字段", u"全名"_s},
                    {"log refused", "INSERT", "程序日志", u"名字"_s}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        refuse(f.event, f.table, "1");
        drive::typeIntoCell(&grid, row, HeadingColumn, f.heading);
        EXPECT_EQ(messages.last(),
                  (Messages::Box{u"更新自定义字段失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok}));
        EXPECT_EQ(stored(u"姓名"_s), before);
        EXPECT_EQ(grid.text(row, HeadingColumn), f.heading) << "what was typed stays to be tried again";
        stopRefusing();
    }
    // No change succeeded, so nothing was logged.
    EXPECT_TRUE(logContents().isEmpty());
    drive::click(&dialog, u"退出按钮"_s);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
