// "多条件排序" over the real employee list page: the list keeps the employees it shows (whatever
// filter chose them) and takes the order of the ticked rows.

#include "Builders.h"
#include "ListHost.h"
#include "OrganisationFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "queries/MultiSortDialog.h"
#include "queries/QueryCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A row of the window as the user sets it: ticked, on a field, descending or not.
struct SortRow {
    int row;   // from 1
    const char16_t* field;
    bool descending;
};

class MultiSort : public testsupport::OrganisationFixture {
protected:
    void SetUp() override
    {
        OrganisationFixture::SetUp();
        struct Person {
            const char16_t *number, *name, *department, *born;
        };
        const Person people[] = {
            {u"E1", u"张三", u"01", u"1985-05-01"}, {u"E2", u"李四", u"0101", u"1990-01-01"},
            {u"E3", u"王五", u"02", u"1980-03-03"}, {u"E4", u"赵六", u"01", u"1975-07-07"},
            {u"E5", u"阿七", u"01", u"1995-01-01"},
        };
        for (const Person& p : people)
            testsupport::EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .department(QString::fromUtf16(p.department))
                .status(u"在职"_s)
                .set(u"出生年月", QString::fromUtf16(p.born))
                .insert();
        // E1 holds two certificates and is listed once for each.
        for (const char16_t* number : {u"E1", u"E3", u"E1", u"E5"})
            exec(u"insert into 证件资料(员工编号,证件名称,证件号) values('" + QString::fromUtf16(number) + u"','教师资格证','x')");
        exec(u"insert into 基本设置(类别,名称) values('证件资料','教师资格证')"_s);
        m_host = std::make_unique<testsupport::ListHost>();
        queries::installCommands(*m_host);
    }

    // Opens the window from the menu command and sets its rows as given; then `finish` (确认 by
    // default).
    void sortWith(const QList<SortRow>& rows, const std::function<void(QDialog*)>& finish = {})
    {
        // The handler is registered before the command opens the window, so it runs inside the
        // modal run below; capturing rows and finish by reference holds only because that call
        // returns after the dialog closes.
        m_modal.onDialog([&](QDialog* dialog) {
            for (const SortRow& r : rows) {
                const QString n = QString::number(r.row);
                // The row's box is ticked before its field and order are set, because an unticked
                // row keeps its combo box and radio buttons disabled (as
                // OpensWithEveryRowAscendingAndUnticked checks).
                QTest::mouseClick(drive::control<QCheckBox>(dialog, u"排序复选框" + n), Qt::LeftButton);
                drive::choose(dialog, u"排序字段组合框" + n, QString::fromUtf16(r.field));
                QTest::mouseClick(drive::control<QRadioButton>(dialog, (r.descending ? u"降序单选框" : u"升序单选框") + n),
                                  Qt::LeftButton);
            }
            if (finish)
                finish(dialog);
            else
                drive::click(dialog, u"确认按钮"_s);
            // Hands the dialog's result code back to the scripted modal as the value of its exec.
            return dialog->result();
        });
        EXPECT_TRUE(m_host->run(u"多条件排序"_s));
        // No handler left over shows the window really opened and used this one, so a command that
        // opened nothing cannot pass.
        EXPECT_EQ(m_modal.pendingHandlers(), 0);
    }

    // Reads the 编号 column in the order the list shows it; duplicates stay, so E1 appears twice
    // under the certificate filter.
    QStringList numbers() const { return m_host->listed(u"编号"_s); }

    // Records message boxes instead of showing them; tests expect it empty to show that nothing
    // went wrong.
    testsupport::ScriptedMessages m_messages;
    testsupport::ScriptedModal m_modal;
    std::unique_ptr<testsupport::ListHost> m_host;
};

TEST_F(MultiSort, OpensWithEveryRowAscendingAndUnticked)
{
    m_modal.onDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"多条件排序");
        // The window's fixed size is part of what is checked, not only its controls.
        EXPECT_EQ(dialog->size(), QSize(385, 379));
        for (int r = 1; r <= queries::MultiSortDialog::kRows; ++r) {
            const QString n = QString::number(r);
            auto* box = drive::control<QCheckBox>(dialog, u"排序复选框" + n);
            auto* field = drive::control<QComboBox>(dialog, u"排序字段组合框" + n);
            auto* up = drive::control<QRadioButton>(dialog, u"升序单选框" + n);
            EXPECT_FALSE(box->isChecked());
            EXPECT_TRUE(up->isChecked());
            EXPECT_FALSE(field->isEnabled() || up->isEnabled());
            // Each row's combo box offers the same eleven fields, with 出生日期 at index 3.
            EXPECT_EQ(field->count(), 11);
            EXPECT_EQ(field->itemText(3), u"出生日期");
            // Ticking the box is what enables the row's field and order controls.
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_TRUE(field->isEnabled() && up->isEnabled());
        }
        // 排序后关闭窗口 starts ticked, which is why a plain 确认 in sortWith closes the window.
        EXPECT_TRUE(drive::control<QCheckBox>(dialog, u"排序后关闭窗口复选框"_s)->isChecked());
        // 退出 closes the window without sorting.
        drive::click(dialog, u"退出按钮"_s);
        return dialog->result();
    });
    ASSERT_TRUE(m_host->run(u"多条件排序"_s));
    EXPECT_EQ(m_modal.opened(), QStringList{u"多条件排序"_s});
}

// The rows the list shows stay; only their order changes, and 取消排序 returns to ID order.
TEST_F(MultiSort, SortsTheListedRowsOfAFilter)
{
    struct Case {
        const char* what;
        std::function<void()> filter;
        QStringList before;
        QList<SortRow> rows;
        QStringList after;
    };
    // Birth descending orders by year: E5 1995, E2 1990, E1 1985, E4 1975. Department then name
    // descending puts code 01 (赵六 E4, 张三 E1, 阿七 E5) before 0101 (E2). The certificate case uses
    // row 4, showing that any row may lead; birth ascending gives E3 1980, E1 1985 twice, then E5
    // 1995.
    const Case cases[] = {
        {"a department with its sub-department, by birth descending", [&] { m_host->clickDepartment(u"办公室"_s); },
         {u"E1"_s, u"E2"_s, u"E4"_s, u"E5"_s}, {{1, u"出生日期", true}}, {u"E5"_s, u"E2"_s, u"E1"_s, u"E4"_s}},
        {"a department, by department and then name descending", [&] { m_host->clickDepartment(u"办公室"_s); },
         {u"E1"_s, u"E2"_s, u"E4"_s, u"E5"_s}, {{1, u"部门编号", false}, {2, u"姓名", true}},
         {u"E4"_s, u"E1"_s, u"E5"_s, u"E2"_s}},
        {"a certificate, a row per certificate, by birth", [&] { m_host->clickCategory(u"证件资料"_s, u"教师资格证"_s); },
         {u"E1"_s, u"E1"_s, u"E3"_s, u"E5"_s}, {{4, u"出生日期", false}}, {u"E3"_s, u"E1"_s, u"E1"_s, u"E5"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.filter();
        ASSERT_EQ(numbers(), c.before);
        // The selection is captured before sorting so it can be compared afterwards: sorting must
        // keep the filter's department or certificate.
        const employees::EmployeeSelection filtered = m_host->listedEmployees();
        sortWith(c.rows);
        EXPECT_EQ(numbers(), c.after);
        const employees::EmployeeSelection sorted = m_host->listedEmployees();
        EXPECT_EQ(sorted.certificateKind, filtered.certificateKind);
        EXPECT_EQ(sorted.departmentCode, filtered.departmentCode);
        // cancelSort brings back the ID order, which here equals the order before sorting.
        m_host->page().cancelSort();
        EXPECT_EQ(numbers(), c.before);
    }
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(MultiSort, NoRowTickedListsByIdAndTheWindowMayStayOpen)
{
    m_host->clickDepartment(u"办公室"_s);
    // Sorting by name first moves the list out of ID order (阿, 李, 张, 赵), so a later return to ID
    // order can be seen.
    sortWith({{2, u"姓名", false}});
    ASSERT_EQ(numbers(), (QStringList{u"E5"_s, u"E2"_s, u"E1"_s, u"E4"_s}));   // 阿, 李, 张, 赵

    bool stayedOpen = false;
    sortWith({}, [&](QDialog* dialog) {
        // On the box, not on the middle of its stretched line.
        auto* closeAfter = drive::control<QCheckBox>(dialog, u"排序后关闭窗口复选框"_s);
        QTest::mouseClick(closeAfter, Qt::LeftButton, {}, QPoint(8, closeAfter->height() / 2));
        drive::click(dialog, u"确认按钮"_s);
        // Once 排序后关闭窗口 is unticked, 确认 sorts but leaves the window open.
        EXPECT_FALSE(closeAfter->isChecked());
        // Still visible with result 0 means 确认 neither accepted nor closed the dialog.
        stayedOpen = dialog->isVisible() && dialog->result() == 0;
        // With no row ticked, 确认 falls back to ID order, and the list changes while the window is
        // still open.
        EXPECT_EQ(numbers(), (QStringList{u"E1"_s, u"E2"_s, u"E4"_s, u"E5"_s}));
        // The window has to be closed here, or the modal run would never return.
        drive::click(dialog, u"退出按钮"_s);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(numbers(), (QStringList{u"E1"_s, u"E2"_s, u"E4"_s, u"E5"_s}));
}

}  // namespace
