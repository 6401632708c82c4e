// The employee search box with its drop list, on a real database and driven by keys.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "WindowDriver.h"

#include "employees/EmployeePicker.h"
#include "employees/EmployeeSearch.h"
#include "ui/SearchPicker.h"

#include <QDialog>
#include <QListWidget>
#include <QVBoxLayout>
#include <memory>

using EmployeePicker = ui::SearchPicker;
using testsupport::EmployeeBuilder;

namespace {

// Builds three employees and drives the employee picker by key and mouse in a fresh dialog,
// reading its drop list. Two of the employees share the short code ZS, one of them departed, and
// the third has no department. Each makePicker call builds a new dialog. listed returns the drop
// list's texts only while the list is visible, so a hidden list reads as empty. SetUp checks that
// the second employee got a larger ID than the first.
class PickerTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        m_zhang = EmployeeBuilder().number(u"E0001"_qs).name(u"张三"_qs).shortCode(u"ZS"_qs).status(u"在职"_qs)
                      .department(u"01"_qs, u"办公室"_qs).insert();
        m_zhou = EmployeeBuilder().number(u"E0002"_qs).name(u"周四"_qs).shortCode(u"ZS"_qs).status(u"离职"_qs)
                     .department(u"02"_qs, u"财务部"_qs).insert();
        EmployeeBuilder().number(u"Z0003"_qs).name(u"李五"_qs).shortCode(u"LW"_qs).status(u"在职"_qs).insert();
        ASSERT_GT(m_zhou, m_zhang);
    }

    // Each call replaces m_window, which destroys the previous dialog and its picker.
    EmployeePicker* makePicker(employees::EmployeePickerOptions options)
    {
        m_window = std::make_unique<QDialog>();
        m_window->resize(400, 300);
        auto* picker = employees::makeEmployeePicker(options, m_window.get());
        picker->setObjectName(u"查询框"_qs);
        m_window->setLayout(new QVBoxLayout);
        m_window->layout()->addWidget(picker);
        m_window->show();
        return picker;
    }

    QStringList listed(EmployeePicker* picker) const
    {
        QStringList texts;
        if (QListWidget* list = picker->dropList(); list && list->isVisible())
            for (int row = 0; row < list->count(); ++row)
                texts << list->item(row)->text();
        return texts;
    }

    qint64 m_zhang = 0;
    qint64 m_zhou = 0;
    std::unique_ptr<QDialog> m_window;
};

TEST_F(PickerTest, ListsEveryStatusAndMatchesNumbersOnlyWhenAsked)
{
    struct Case {
        bool matchNumber;
        QString typed;
        QStringList expected;
    };
    // With number matching off, E0 matches nothing; with it on, Z matches Z0003 by number as well
    // as the two ZS short codes. Items read number>>name【department】, with empty brackets when
    // there is no department.
    const QList<Case> cases = {
        {false, u"zs"_qs, {u"E0001>>张三【办公室】"_qs, u"E0002>>周四【财务部】"_qs}},   // the departed one too
        {false, u"周"_qs, {u"E0002>>周四【财务部】"_qs}},
        {false, u"E0"_qs, {}},
        {true, u"E0"_qs, {u"E0001>>张三【办公室】"_qs, u"E0002>>周四【财务部】"_qs}},
        {true, u"Z"_qs, {u"E0001>>张三【办公室】"_qs, u"E0002>>周四【财务部】"_qs, u"Z0003>>李五【】"_qs}},
        {true, u"x' or '1'='1"_qs, {}},   // a quote stays text
    };
    for (const Case& c : cases) {
        EmployeePicker* picker = makePicker({c.matchNumber, false});
        drive::typeText(picker, c.typed);
        EXPECT_EQ(listed(picker), c.expected) << c.typed.toStdString();
        // Typing alone never picks an employee.
        EXPECT_FALSE(picker->picked());
    }
}

TEST_F(PickerTest, KeepsThePickedEmployeeUntilTheTextChanges)
{
    // With the second option set, a pick shows as name[number] instead of the list text.
    EmployeePicker* picker = makePicker({true, true});
    std::optional<employees::EmployeeMatch> signalled;
    QObject::connect(picker, &EmployeePicker::entryPicked, [&](const employees::EmployeeMatch& m) { signalled = m; });
    drive::typeText(picker, u"zs"_qs);
    // Down into the list, down to the second row, Enter.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker->dropList(), Qt::Key_Down);
    QTest::keyClick(picker->dropList(), Qt::Key_Return);
    ASSERT_TRUE(picker->picked());
    EXPECT_EQ(picker->picked()->id, m_zhou);
    EXPECT_EQ(picker->picked()->number, u"E0002"_qs);
    ASSERT_TRUE(signalled);
    EXPECT_EQ(signalled->id, m_zhou);
    EXPECT_EQ(picker->text(), u"周四[E0002]"_qs);
    EXPECT_FALSE(picker->dropList()->isVisible());

    // Any typing forgets the pick, even when the text then reads as it did.
    QTest::keyClick(picker, Qt::Key_Backspace);
    EXPECT_FALSE(picker->picked());
    // Typing ] back restores the same text, but the pick stays forgotten.
    QTest::keyClick(picker, Qt::Key_BracketRight);
    EXPECT_EQ(picker->text(), u"周四[E0002]"_qs);
    EXPECT_FALSE(picker->picked());
}

TEST_F(PickerTest, PicksByClickAndShowsTheListTextByDefault)
{
    EmployeePicker* picker = makePicker({});
    drive::typeText(picker, u"张"_qs);
    QListWidget* list = picker->dropList();
    ASSERT_EQ(list->count(), 1);
    // The drop list's top is 24 pixels below the picker's top, in the window's coordinates.
    EXPECT_EQ(list->geometry().top(), picker->mapTo(m_window.get(), QPoint(0, 0)).y() + 24);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(picker->picked());
    EXPECT_EQ(picker->picked()->id, m_zhang);
    EXPECT_EQ(picker->text(), u"E0001>>张三【办公室】"_qs);

    // reset clears both the text and the pick.
    picker->reset();
    EXPECT_TRUE(picker->text().isEmpty());
    EXPECT_FALSE(picker->picked());
}

}  // namespace
