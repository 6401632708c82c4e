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
    ListHost()
    {
        ensureApplication();
        m_tabs.addTab(new QTextEdit, u"  基本信息  "_qs);
        for (int i = 0; i < 5; ++i) {
            auto* grid = new ui::Grid;
            grid->setColumnCount(9);
            grid->setRowCount(1);
            m_tabs.addTab(grid, QStringLiteral("tab%1").arg(i));
        }
        m_status.addItems({u"全部"_qs, u"在职"_qs, u"离职"_qs});
        m_status.setCurrentIndex(-1);
        employees::EmployeeListPage::Widgets w;
        w.grid = &m_grid;
        w.detail = &m_detail;
        w.detailTabs = &m_tabs;
        w.headCount = &m_headCount;
        w.categoryTree = &m_categories;
        w.departmentTree = &m_departments;
        w.statusFilter = &m_status;
        w.categorySearch = &m_search;
        w.categorySearchButton = &m_searchButton;
        w.departmentSearch = &m_search1;
        w.departmentSearchButton = &m_searchButton1;
        w.showListPage = [this] { listPageShown = true; };
        m_page = std::make_unique<employees::EmployeeListPage>(w);
        m_page->setUp();
    }

    employees::EmployeeListPage& page() { return *m_page; }
    ui::Grid& listGrid() { return m_grid; }

    // A department node clicked in the department tree; a child of a category clicked in the other.
    void clickDepartment(const QString& name)
    {
        QTreeWidgetItem* item = find(&m_departments, name);
        ASSERT_TRUE(item) << name.toStdString();
        m_departments.setCurrentItem(item);
        Q_EMIT m_departments.itemClicked(item, 0);
    }
    void clickCategory(const QString& category, const QString& value)
    {
        QTreeWidgetItem* heading = find(&m_categories, category);
        ASSERT_TRUE(heading) << category.toStdString();
        for (int i = 0; i < heading->childCount(); ++i) {
            if (heading->child(i)->text(0) == value) {
                m_categories.setCurrentItem(heading->child(i));
                Q_EMIT m_categories.itemClicked(heading->child(i), 0);
                return;
            }
        }
        FAIL() << "no " << value.toStdString() << " under " << category.toStdString();
    }
    // A column of the list, from the first row on.
    QStringList listed(const QString& heading) const
    {
        int column = -1;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            if (m_grid.text(0, c) == heading)
                column = c;
        EXPECT_GE(column, 0) << "the list has no column " << heading.toStdString();
        QStringList texts;
        for (int row = 1; column >= 0 && row < m_grid.rowCount(); ++row)
            texts << m_grid.text(row, column);
        return texts;
    }

    // The 编号 column, from the first row on.
    QStringList numbers() const
    {
        QStringList list;
        for (int row = 1; row < m_grid.rowCount(); ++row)
            list << m_grid.text(row, employees::listColumn(u"编号"_qs));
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
    QTreeWidget* departmentTree() const override { return const_cast<QTreeWidget*>(&m_departments); }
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
    ui::Grid m_grid;
    QTextEdit m_detail;
    QTabWidget m_tabs;
    QLabel m_headCount;
    QTreeWidget m_categories;
    QTreeWidget m_departments;
    QComboBox m_status;
    QLineEdit m_search;
    QToolButton m_searchButton;
    QLineEdit m_search1;
    QToolButton m_searchButton1;
    std::unique_ptr<employees::EmployeeListPage> m_page;
    QHash<QString, std::function<void()>> m_handlers;
};

}  // namespace testsupport
