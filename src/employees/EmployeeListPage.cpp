/*
 * Drives the list page. The constructor connects the grid, both trees, the status drop-down and
 * the two search boxes to handlers, and each handler builds an EmployeeSelection and passes it to
 * list or listFilter. Both of those keep the selection as m_selection, load the grid through
 * loadList and refresh the detail text and the head count. listFilter also stores it in m_filter,
 * which is what cancelSort returns to. Row 0 of the grid is the heading, so a row number below 1
 * means no employee throughout. Later edits to a row find it again by its ID, because sorting and
 * removal move rows.
 */
#include "employees/EmployeeListPage.h"

#include "data/Clock.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "employees/SubRecords.h"
#include "organization/BasicSettings.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// Role under which each category tree node stores its number: a heading carries a multiple of 1000
// and its values carry that number plus one.
constexpr int kNodeNumber = Qt::UserRole + 1;
// Value number under 证件资料, the tenth category of buildCategoryTree: (10 + 1) * 1000 + 1.
constexpr int kCertificates = 11001;

// The list column a category child filters, by the child's number.
QString categoryColumn(int number)
{
    // Only value numbers are keys. A heading's number, such as 2000 for 职务, finds nothing and
    // gives an empty column.
    static const QHash<int, QString> columns = {
        {1001, u"性别"_qs}, {2001, u"职务"_qs}, {3001, u"职称"_qs}, {4001, u"学历"_qs}, {5001, u"政治面貌"_qs},
        {6001, u"民族"_qs}, {7001, u"员工类别"_qs}, {8001, u"合同类别"_qs}, {9001, u"执业资格"_qs}, {10001, u"工资类别"_qs},
        {12001, u"单位类别"_qs}, {13001, u"岗位情况"_qs}, {14001, u"任教学科"_qs}, {15001, u"年级"_qs}, {16001, u"学段"_qs},
    };
    return columns.value(number);
}

// Search boxes that empty themselves when they get the focus.
class ClearOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->clear();
        // Returning false lets the focus event go on to the box itself, after the box has been
        // cleared.
        return false;
    }
};

// The status a filter combines with: nullopt when every status is wanted.
std::optional<QString> statusOf(const QString& status)
{
    return status == u"全部" ? std::nullopt : std::optional<QString>(status);
}

// The sub-record kind of each detail tab after 基本信息.
const int kTabKinds[] = {8, 1, 2, 3, 9};

}  // namespace

EmployeeListPage::EmployeeListPage(const Widgets& widgets, QObject* parent) : QObject(parent), m_w(widgets)
{
    ui::Grid* grid = m_w.grid;
    connect(grid, &ui::Grid::cellClicked, this, [this](int row, int) {
        // Row 0 is the heading row, so a click there does nothing.
        if (row < 1)
            return;
        showDetail();
        if (m_w.updateStatusMenus)
            m_w.updateStatusMenus(m_w.grid->text(row, 1));
    });
    // Keyboard moves also refresh the detail text, not only clicks.
    connect(grid, &ui::Grid::currentCellChanged, this, [this](int, int) { showDetail(); });
    connect(grid, &ui::Grid::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 1 && m_w.editEmployee)
            m_w.editEmployee();
    });
    connect(grid, &ui::Grid::contextMenuRequested, this, [this](int row, int, const QPoint& at) {
        if (m_w.updateStatusMenus && row >= 1)
            m_w.updateStatusMenus(m_w.grid->text(row, 1));
        if (m_w.popupMenu)
            m_w.popupMenu(at);
    });
    grid->setHeadingSort(true);
    // A heading sort reorders m_selection only. m_filter keeps the unsorted filter for cancelSort,
    // and the first employee row is selected whenever the list has one.
    connect(grid, &ui::Grid::sortedByHeading, this, [this](int column, bool ascending) {
        m_selection.sortBy(listField(column), ascending);
        if (m_w.grid->rowCount() > 1)
            m_w.grid->setCurrentCell(1, 1);
        showDetail();
    });
    // Sub-record tabs are loaded only when the user switches to them.
    connect(m_w.detailTabs, &QTabWidget::currentChanged, this, &EmployeeListPage::loadSubRecordTab);
    connect(m_w.departmentTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { departmentClicked(item); });
    connect(m_w.categoryTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { categoryClicked(item); });
    connect(m_w.statusFilter, &QComboBox::activated, this,
            [this](int index) { loadStatus(m_w.statusFilter->itemText(index)); });

    // One filter object, owned by the page, serves both search boxes.
    auto* clear = new ClearOnFocus(this);
    m_w.categorySearch->installEventFilter(clear);
    m_w.departmentSearch->installEventFilter(clear);
    connect(m_w.categorySearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        // The text is written back only when upper-casing changed it. setText does not emit
        // textEdited, so this cannot loop, and the cursor is moved back to the end.
        if (upper != text) {
            m_w.categorySearch->setText(upper);
            m_w.categorySearch->setCursorPosition(int(upper.size()));
        }
    });
    connect(m_w.categorySearchButton, &QToolButton::clicked, this, [this] { search(m_w.categorySearch->text()); });
    // The department search brings the list page forward first; the category search does not.
    connect(m_w.departmentSearchButton, &QToolButton::clicked, this, [this] {
        if (m_w.showListPage)
            m_w.showListPage();
        search(m_w.departmentSearch->text());
    });
}

void EmployeeListPage::setUp()
{
    buildCategoryTree();
    loadDepartmentTree();
    setUpColumns();
    loadWithStartupStatus();
}

void EmployeeListPage::setUpColumns()
{
    setUpListColumns(*m_w.grid);
}

void EmployeeListPage::loadDepartmentTree()
{
    organization::loadDepartmentTree(m_w.departmentTree);
}

void EmployeeListPage::buildCategoryTree()
{
    QTreeWidget* tree = m_w.categoryTree;
    tree->clear();
    // 性别 is built by hand with 1000 and 1001, and the numbered categories start after it.
    auto* sex = new QTreeWidgetItem(tree, {u"性别"_qs});
    sex->setData(0, kNodeNumber, 1000);
    for (const char16_t* value : {u"男", u"女"})
        (new QTreeWidgetItem(sex, {QString::fromUtf16(value)}))->setData(0, kNodeNumber, 1001);
    const QStringList categories = {u"职务"_qs, u"职称"_qs, u"学历"_qs, u"政治面貌"_qs, u"民族"_qs, u"员工类别"_qs,
                                    u"合同类别"_qs, u"执业资格"_qs, u"工资类别"_qs, u"证件资料"_qs, u"单位类别"_qs,
                                    u"岗位情况"_qs, u"任教学科"_qs, u"年级"_qs, u"学段"_qs};
    // k starts at 1, so 职务 gets 2000 and its values 2001, while 证件资料, the tenth, gets 11000 and
    // 11001, which is kCertificates.
    for (int k = 1; k <= categories.size(); ++k) {
        const QString& category = categories[k - 1];
        auto* node = new QTreeWidgetItem(tree, {category});
        node->setData(0, kNodeNumber, (k + 1) * 1000);
        // 执业资格 holds values of the 教师资格 list, the one the editor offers for it.
        const QString listed = category == u"执业资格" ? u"教师资格"_qs : category;
        for (const QString& name : organization::categoryNames(listed))
            (new QTreeWidgetItem(node, {name}))->setData(0, kNodeNumber, (k + 1) * 1000 + 1);
    }
}

QString EmployeeListPage::treeStatus(bool departmentTree) const
{
    if (departmentTree && m_w.statusFilter->currentIndex() >= 0)
        return m_w.statusFilter->currentText();
    return data::WorkstationSettings::current().statusShown();
}

QString EmployeeListPage::selectedDepartmentCode() const
{
    QTreeWidgetItem* item = m_w.departmentTree->currentItem();
    // An item that is current but not selected counts as no department, so the status drop-down
    // then lists every department.
    if (!item || !item->isSelected())
        return {};
    const QString code = organization::readDepartmentOfItem(item);
    // The root stands for every department.
    return code == u"0" ? QString() : code;
}

void EmployeeListPage::departmentClicked(QTreeWidgetItem* item)
{
    if (m_w.showListPage)
        m_w.showListPage();
    EmployeeSelection filter;
    filter.status = statusOf(treeStatus(true));
    filter.departmentCode = organization::readDepartmentOfItem(item);
    listFilter(filter);
}

void EmployeeListPage::categoryClicked(QTreeWidgetItem* item)
{
    if (m_w.showListPage)
        m_w.showListPage();
    const int number = item->data(0, kNodeNumber).toInt();
    EmployeeSelection filter;
    filter.status = statusOf(treeStatus(false));
    // Certificate values filter by certificate kind rather than by a list column.
    if (number == kCertificates) {
        filter.certificateKind = item->text(0);
    } else {
        const QString column = categoryColumn(number);
        // setCategory can also refuse the value. In that case nothing is listed and the kept
        // filter stays as it was.
        if (column.isEmpty() || !filter.setCategory(column, item->text(0)))
            return;  // a heading
    }
    listFilter(filter);
}

void EmployeeListPage::loadWithStartupStatus()
{
    EmployeeSelection filter;
    filter.status = statusOf(data::WorkstationSettings::current().statusShown());
    listFilter(filter);
}

void EmployeeListPage::loadAll()
{
    if (m_w.showListPage)
        m_w.showListPage();
    // Uses list, not listFilter, so 全部员工 is never the filter cancelSort returns to. The probation
    // and joined lists below behave the same way.
    list(EmployeeSelection());
}

void EmployeeListPage::loadStatus(const QString& status)
{
    if (m_w.showListPage)
        m_w.showListPage();
    EmployeeSelection filter;
    filter.status = statusOf(status);
    // A status chosen in the drop-down keeps the currently selected department.
    filter.departmentCode = selectedDepartmentCode();
    listFilter(filter);
}

void EmployeeListPage::loadProbation()
{
    if (m_w.showListPage)
        m_w.showListPage();
    EmployeeSelection probation;
    probation.onProbationOn = data::today();
    list(probation);
}

void EmployeeListPage::loadJoinedThisYear()
{
    if (m_w.showListPage)
        m_w.showListPage();
    const QDate today = data::today();
    EmployeeSelection joined;
    // The whole calendar year of today, from 1 January to 31 December.
    joined.joinedSince = QDate(today.year(), 1, 1);
    joined.joinedUntil = QDate(today.year(), 12, 31);
    list(joined);
}

void EmployeeListPage::loadJoinedThisMonth()
{
    if (m_w.showListPage)
        m_w.showListPage();
    const QDate today = data::today();
    EmployeeSelection joined;
    joined.joinedSince = QDate(today.year(), today.month(), 1);
    // daysInMonth gives the month's last day, for example 30 for a 30-day month and 28 or 29 for
    // February.
    joined.joinedUntil = QDate(today.year(), today.month(), today.daysInMonth());
    list(joined);
}

void EmployeeListPage::cancelSort()
{
    // Back to the last filter of the trees, the status or the search, in ID order.
    list(m_filter.unsorted());
}

void EmployeeListPage::search(const QString& text)
{
    EmployeeSelection filter;
    filter.searchPrefix = text;
    listFilter(filter);
}

void EmployeeListPage::showSelection(const EmployeeSelection& selection)
{
    if (m_w.showListPage)
        m_w.showListPage();
    listFilter(selection);
}

int EmployeeListPage::listFilter(const EmployeeSelection& filter)
{
    m_filter = filter;
    return list(filter);
}

int EmployeeListPage::list(const EmployeeSelection& selection)
{
    m_selection = selection;
    const int count = loadList(*m_w.grid, selection);
    afterLoad(count);
    return count;
}

void EmployeeListPage::removeListRow(int row)
{
    ui::Grid& grid = *m_w.grid;
    // Row 0 and rows past the end are ignored. This also covers an ID that removeRow could not
    // find.
    if (row < 1 || row >= grid.rowCount())
        return;
    grid.removeRow(row);
    // The same row number is kept where possible. With 5 employees (rowCount 6), removing row 5
    // leaves rowCount 5, and min(5, 4) selects row 4. currentColumn -1 becomes column 0.
    if (grid.rowCount() > 1)
        grid.setCurrentCell(std::min(row, grid.rowCount() - 1), std::max(grid.currentColumn(), 0));
    // The head count is rowCount minus the heading row.
    showHeadCount(grid.rowCount() - 1);
    showDetail();
}

void EmployeeListPage::showHeadCount(int count)
{
    m_w.headCount->setText(u"当前职员："_qs + QString::number(count) + u"人"_qs);
}

void EmployeeListPage::afterLoad(int count)
{
    showDetail();
    showHeadCount(count);
    if (m_w.showListPage)
        m_w.showListPage();
}

int EmployeeListPage::currentRow() const
{
    const int row = m_w.grid->currentRow();
    // Gives -1 for the heading row, for no current row and for a row past the end.
    return row >= 1 && row < m_w.grid->rowCount() ? row : -1;
}

QString EmployeeListPage::currentNumber() const
{
    const int row = currentRow();
    // Column 2's text is the number that loadSubRecordTab loads sub-records by.
    return row > 0 ? m_w.grid->text(row, 2) : QString();
}

qint64 EmployeeListPage::currentId() const
{
    const int row = currentRow();
    return row > 0 ? m_w.grid->text(row, 0).toLongLong() : 0;
}

ListedEmployee EmployeeListPage::currentEmployee()
{
    ListedEmployee employee;
    const int row = currentRow();
    if (row < 1)
        return employee;
    const ui::Grid& grid = *m_w.grid;
    // Fields are looked up by name through listColumn, so they follow the column layout rather
    // than fixed positions.
    auto field = [&](const QString& name) { return grid.text(row, listColumn(name)); };
    employee.id = grid.text(row, 0).toLongLong();
    employee.status = field(u"状态"_qs);
    employee.number = field(u"编号"_qs);
    employee.name = field(u"姓名"_qs);
    employee.category = field(u"员工类别"_qs);
    employee.departmentCode = field(u"部门编号"_qs);
    employee.departmentName = field(u"部门名称"_qs);
    employee.post = field(u"职务"_qs);
    const QString id = grid.text(row, 0);
    // The closures hold the ID text and this page, and each call finds the row again. They stay
    // correct after sorts and removals, but must not be called once the page is destroyed.
    employee.setField = [this, id](const QString& name, const QString& text) { setField(id, name, text); };
    employee.remove = [this, id] { removeRow(id); };
    return employee;
}

bool EmployeeListPage::showListPageIfHidden()
{
    if (m_w.isListPageShown())
        return false;
    m_w.showListPage();
    return true;
}

std::optional<ListedEmployee> EmployeeListPage::employeeForCommand(QWidget* parent, const QString& noneText)
{
    ui::Grid* grid = m_w.grid;
    if (!m_w.isListPageShown()) {
        m_w.showListPage();
        if (grid->rowCount() > 1)
            grid->setCurrentCell(1, 1);
    }
    // A rowCount of 1 means the grid shows only its heading.
    if (grid->rowCount() <= 1) {
        ui::Messages::hint(parent, noneText);
        return std::nullopt;
    }
    // The page may already be visible but have no employee row current; the first row is then
    // chosen.
    if (currentRow() < 1)
        grid->setCurrentCell(1, 1);
    return currentEmployee();
}

int EmployeeListPage::rowOfId(const QString& id) const
{
    return rowOfEmployee(*m_w.grid, id.toLongLong());
}

void EmployeeListPage::setField(const QString& id, const QString& field, const QString& text)
{
    const int row = rowOfId(id);
    const int column = listColumn(field);
    // Requiring column 1 or more keeps the hidden ID column and unknown field names out.
    if (row < 1 || column < 1)
        return;
    m_w.grid->setText(row, column, text);
    showDetail();
}

void EmployeeListPage::removeRow(const QString& id)
{
    removeListRow(rowOfId(id));
}

void EmployeeListPage::showDetail()
{
    // Tab 0 holds the detail text. When this changes the index, loadSubRecordTab receives 0 and
    // loads nothing.
    m_w.detailTabs->setCurrentIndex(0);
    m_w.detail->setPlainText(detailText(*m_w.grid, currentRow()));
}

void EmployeeListPage::loadSubRecordTab(int tab)
{
    // Tabs 1 to 5 map to kTabKinds[tab - 1]. Tab 0 and any later tab load nothing.
    if (tab < 1 || tab > int(std::size(kTabKinds)))
        return;
    // A tab whose page is not a ui::Grid is skipped.
    auto* grid = qobject_cast<ui::Grid*>(m_w.detailTabs->widget(tab));
    if (!grid)
        return;
    const QString number = currentNumber();
    if (number.isEmpty()) {
        grid->clearRows();
        return;
    }
    loadSubRecordGrid(*grid, kTabKinds[tab - 1], number);
}

}  // namespace employees
