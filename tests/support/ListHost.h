#pragma once

// The frame a subsystem's commands run in, as the main window gives it: its command table and its
// real employee list page (trees, status filter, list), built over widgets of its own. The list is
// filtered by clicking the trees, as the user does. The windows other subsystems lend are not here.

#include "Application.h"

#include "employees/EmployeeList.h"
#include "employees/EmployeeListPage.h"
#include "employees/EmployeeSelection.h"
#include "ui/CommandHost.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class ListHost final : public ui::CommandHost {
public:
    enum class SetUp { Now, Later };
    // The page reads its trees and list at once, or Later, when the fixture has filled the database
    // and calls page().setUp() itself.
    explicit ListHost(SetUp setUp = SetUp::Now)
    {
        tabs.addTab(new QTextEdit, u"  基本信息  "_qs);
        for (int i = 0; i < 5; ++i) {
            auto* tab = new ui::Grid;
            tab->setColumnCount(9);
            tab->setRowCount(1);
            tabs.addTab(tab, QStringLiteral("tab%1").arg(i));
        }
        status.addItems({u"全部"_qs, u"在职"_qs, u"离职"_qs});
        status.setCurrentIndex(-1);
        employees::EmployeeListPage::Widgets w;
        w.grid = &grid;
        w.detail = &detail;
        w.detailTabs = &tabs;
        w.headCount = &headCount;
        w.categoryTree = &categories;
        w.departmentTree = &departments;
        w.statusFilter = &status;
        w.categorySearch = &search;
        w.categorySearchButton = &searchButton;
        w.departmentSearch = &search1;
        w.departmentSearchButton = &searchButton1;
        w.showListPage = [this] { listPageShown = true; };
        m_page = std::make_unique<employees::EmployeeListPage>(w);
        if (setUp == SetUp::Now)
            m_page->setUp();
    }

    // Made before any widget: a test may hold the host as a member of its fixture.
    struct Application {
        Application() { ensureApplication(); }
    } application;

    // The list page's widgets, for tests that look at them or work them.
    ui::Grid grid;
    QTextEdit detail;
    QTabWidget tabs;
    QLabel headCount;
    QTreeWidget categories;
    QTreeWidget departments;
    QComboBox status;
    QLineEdit search;
    QToolButton searchButton;
    QLineEdit search1;
    QToolButton searchButton1;

    employees::EmployeeListPage& page() { return *m_page; }
    ui::Grid& listGrid() { return grid; }

    // A department node clicked in the department tree; a child of a category clicked in the other,
    // or the category's own heading for an empty value.
    void clickDepartment(const QString& name)
    {
        QTreeWidgetItem* item = find(&departments, name);
        ASSERT_TRUE(item) << name.toStdString();
        departments.setCurrentItem(item);
        Q_EMIT departments.itemClicked(item, 0);
    }
    void clickCategory(const QString& category, const QString& value)
    {
        QTreeWidgetItem* heading = find(&categories, category);
        ASSERT_TRUE(heading) << category.toStdString();
        if (value.isEmpty()) {
            Q_EMIT categories.itemClicked(heading, 0);
            return;
        }
        for (int i = 0; i < heading->childCount(); ++i) {
            if (heading->child(i)->text(0) == value) {
                categories.setCurrentItem(heading->child(i));
                Q_EMIT categories.itemClicked(heading->child(i), 0);
                return;
            }
        }
        FAIL() << "no " << value.toStdString() << " under " << category.toStdString();
    }
    // A column of the list, from the first row on.
    QStringList listed(const QString& heading) const
    {
        int column = -1;
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.text(0, c) == heading)
                column = c;
        EXPECT_GE(column, 0) << "the list has no column " << heading.toStdString();
        QStringList texts;
        for (int row = 1; column >= 0 && row < grid.rowCount(); ++row)
            texts << grid.text(row, column);
        return texts;
    }

    // The 编号 column, from the first row on.
    QStringList numbers() const
    {
        QStringList list;
        for (int row = 1; row < grid.rowCount(); ++row)
            list << grid.text(row, employees::listColumn(u"编号"_qs));
        return list;
    }

    // Whether a command brought the list page forward.
    bool listPageShown = false;

    void setHandler(const QString& command, std::function<void()> handler) override
    {
        m_handlers.insert(command, std::move(handler));
    }
    bool run(const QString& command) override
    {
        const auto handler = m_handlers.constFind(command);
        if (handler == m_handlers.constEnd())
            return false;
        (*handler)();
        return true;
    }
    QWidget* window() const override { return const_cast<QWidget*>(&m_frame); }
    QString programDirectory() const override { return {}; }
    QTreeWidget* departmentTree() const override { return const_cast<QTreeWidget*>(&departments); }
    qint64 selectedEmployeeId() const override { return m_page->currentId(); }
    void showEmployees(const employees::EmployeeSelection& selection) override { m_page->showSelection(selection); }
    void showListPage() override { listPageShown = true; }
    employees::EmployeeSelection listedEmployees() const override { return m_page->selection(); }
    void refreshLists() override {}
    void applyListLook() override {}
    void setUpListColumns() override { m_page->setUpColumns(); }
    void reloadAll() override {}
    void databaseLost() override {}
    std::optional<ui::DepartmentChoice> chooseDepartment(QWidget*) override { return std::nullopt; }
    void editBasicSettings(QWidget*, std::function<void(const QString&)>) override {}
    void editCustomItems(QWidget*, const QString&) override {}
    void lendEmployeePage(const QString&, ui::EmployeePageFiller) override {}
    ui::EmployeePageFiller employeePage(const QString&) const override { return {}; }

private:
    static QTreeWidgetItem* find(QTreeWidget* tree, const QString& text)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QWidget m_frame;
    std::unique_ptr<employees::EmployeeListPage> m_page;
    QHash<QString, std::function<void()>> m_handlers;
};

}  // namespace testsupport
