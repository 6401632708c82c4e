// The window driver's hands on real widgets: the cells, drop-downs and pending events it works.

#include "Application.h"
#include "WindowDriver.h"

#include "ui/Grid.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using T = ui::Grid::CellType;

class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new ui::Grid(window.get());
        layout->addWidget(grid);
        combo = new QComboBox(window.get());
        combo->setObjectName(u"组合框"_s);
        combo->addItems({u"在职"_s, u"离职"_s, u"全部"_s});
        layout->addWidget(combo);
        window->resize(700, 300);
        window->show();
        drive::settle();
    }

    std::unique_ptr<QWidget> window;
    ui::Grid* grid = nullptr;
    QComboBox* combo = nullptr;
};

TEST_F(WindowDriver, TypesIntoEveryKindOfCellThroughItsEditor)
{
    // Column 0 frozen text, then text, number, date and drop-down; row 2 read-only.
    grid->setColumnCount(5);
    grid->setRowCount(3);
    grid->setFrozenColumns(1);
    grid->setColumnType(2, T::Number, 2);
    grid->setColumnType(3, T::Date);
    grid->setColumnType(4, T::DropDown);
    grid->setDropDownItems(4, {u"男"_s, u"女"_s});
    grid->setRangeReadOnly(2, 0, 2, 4, true);
    std::vector<std::pair<int, int>> edited;
    QObject::connect(grid, &ui::Grid::cellChanged, [&](int row, int col) { edited.emplace_back(row, col); });

    struct Case {
        const char* what;
        int column;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {"frozen text", 0, u"张三"_s, u"张三"_s},
        {"mixed text", 1, u"E0001号"_s, u"E0001号"_s},
        {"number", 2, u"12.5"_s, u"12.50"_s},
        {"date", 3, u"2006-12-11"_s, u"2006年12月11日"_s},
        {"drop-down", 4, u"女"_s, u"女"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edited.clear();
        drive::typeIntoCell(grid, 1, c.column, c.typed);
        EXPECT_EQ(grid->text(1, c.column), c.shown);
        EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, c.column}})) << "one edit, reported as the user's";
    }
    // The cell after the one typed into is edited just as well: no editor is left open.
    drive::typeIntoCell(grid, 1, 1, u"再改"_s);
    EXPECT_EQ(grid->text(1, 1), u"再改");
}

TEST_F(WindowDriver, ChoosesAnEntryAsAClickWould)
{
    QStringList activated;
    QObject::connect(combo, &QComboBox::textActivated, [&](const QString& text) { activated << text; });
    drive::choose(window.get(), u"组合框"_s, u"离职"_s);
    drive::choose(window.get(), u"组合框"_s, u"离职"_s);   // chosen again: reported again
    EXPECT_EQ(combo->currentText(), u"离职");
    EXPECT_EQ(activated, (QStringList{u"离职"_s, u"离职"_s}));

    // An editable box takes a text it does not offer as typed.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    drive::choose(window.get(), u"组合框"_s, u"退休人员"_s);
    EXPECT_EQ(combo->currentText(), u"退休人员");
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(WindowDriver, SettleRunsWhatIsPostedAndDeletesWhatWasLeftForDeletion)
{
    QPointer<QWidget> doomed = new QWidget(window.get());
    doomed->deleteLater();
    int ticks = 0;
    // Work that posts more work: settling runs the chain to its end.
    std::function<void()> tick = [&] {
        if (++ticks < 5)
            QTimer::singleShot(0, tick);
    };
    QTimer::singleShot(0, tick);
    drive::settle();
    EXPECT_TRUE(doomed.isNull());
    EXPECT_EQ(ticks, 5);

    // A window that never stops posting does not hang it.
    bool stop = false;
    std::function<void()> forever = [&] {
        if (!stop)
            QTimer::singleShot(0, forever);
    };
    QTimer::singleShot(0, forever);
    drive::settle();
    stop = true;
    drive::settle();
}

}  // namespace
