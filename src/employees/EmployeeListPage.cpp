#include "employees/EmployeeListPage.h"

#include "data/AppSession.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "employees/SubRecords.h"
#include "organization/BasicSettings.h"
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

constexpr int kNodeNumber = Qt::UserRole + 1;
constexpr int kCertificates = 11001;

// The list column a category child filters, by the child's number.
QString categoryColumn(int number)
{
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
        return false;
    }
};

// "where" and the condition, with the status first unless every status is wanted; empty when
// neither narrows the list.
QString whereWithStatus(const QString& status, const QString& condition)
{
    QStringList parts;
    if (status != u"全部")
        parts << u"状态=" + data::sqlQuote(status);
    if (!condition.isEmpty())
        parts << condition;
    return parts.isEmpty() ? QString() : u"where " + parts.join(u" and ");
}

// The load text of a filter: the filter (none: everybody) in ID order.
QString inIdOrder(const QString& filter)
{
    return filter.isEmpty() ? u"order by ID"_s : filter + u" order by ID";
}

// The session's filter of the list: the filter and a blank, or nothing for everybody.
void keepListFilter(const QString& filter)
{
    data::appSession().listFilter = filter.isEmpty() ? QString() : filter + u' ';
}

// The sub-record kind of each detail tab after 基本信息.
const int kTabKinds[] = {8, 1, 2, 3, 9};

}  // namespace

EmployeeListPage::EmployeeListPage(const Widgets& widgets, QObject* parent) : QObject(parent), m_w(widgets)
{
    ui::Grid* grid = m_w.grid;
    connect(grid, &ui::Grid::cellClicked, this, [this](int row, int) {
        if (row < 1)
            return;
        showDetail();
        if (m_w.updateStatusMenus)
            m_w.updateStatusMenus(m_w.grid->text(row, 1));
    });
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
    connect(grid, &ui::Grid::sortedByHeading, this, [this](int, bool) {
        if (m_w.grid->rowCount() > 1)
            m_w.grid->setCurrentCell(1, 1);
        showDetail();
    });
    connect(m_w.detailTabs, &QTabWidget::currentChanged, this, &EmployeeListPage::loadSubRecordTab);
    connect(m_w.departmentTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { departmentClicked(item); });
    connect(m_w.categoryTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { categoryClicked(item); });
    connect(m_w.statusFilter, &QComboBox::activated, this,
            [this](int index) { loadStatus(m_w.statusFilter->itemText(index)); });

    auto* clear = new ClearOnFocus(this);
    m_w.categorySearch->installEventFilter(clear);
    m_w.departmentSearch->installEventFilter(clear);
    connect(m_w.categorySearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            m_w.categorySearch->setText(upper);
            m_w.categorySearch->setCursorPosition(int(upper.size()));
        }
    });
    connect(m_w.categorySearchButton, &QToolButton::clicked, this, [this] { search(m_w.categorySearch->text()); });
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
    auto* sex = new QTreeWidgetItem(tree, {u"性别"_qs});
    sex->setData(0, kNodeNumber, 1000);
    for (const char16_t* value : {u"男", u"女"})
        (new QTreeWidgetItem(sex, {QString::fromUtf16(value)}))->setData(0, kNodeNumber, 1001);
    const QStringList categories = {u"职务"_qs, u"职称"_qs, u"学历"_qs, u"政治面貌"_qs, u"民族"_qs, u"员工类别"_qs,
                                    u"合同类别"_qs, u"执业资格"_qs, u"工资类别"_qs, u"证件资料"_qs, u"单位类别"_qs,
                                    u"岗位情况"_qs, u"任教学科"_qs, u"年级"_qs, u"学段"_qs};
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
    const QString department =
        organization::departmentCondition(organization::readDepartmentOfItem(item), u"部门编号"_s);
    const QString filter = whereWithStatus(treeStatus(true), department);
    keepListFilter(filter);
    reload(inIdOrder(filter), true);
}

void EmployeeListPage::categoryClicked(QTreeWidgetItem* item)
{
    if (m_w.showListPage)
        m_w.showListPage();
    const int number = item->data(0, kNodeNumber).toInt();
    const QString value = item->text(0);
    const QString status = treeStatus(false);
    const QString statusPart = u"状态=" + data::sqlQuote(status);
    if (number == kCertificates) {
        const QString certificate = u"z.证件名称=" + data::sqlQuote(value);
        const QString filter = status == u"全部" ? certificate : QString(u' ' + statusPart + u" and " + certificate);
        data::appSession().listFilter = filter;
        reloadByCertificate(u' ' + filter.trimmed() + u" order by y.ID");
        return;
    }
    const QString column = categoryColumn(number);
    if (column.isEmpty())
        return;  // a heading
    const QString match = column + u" like " + data::sqlQuote(value + u'%');
    const QString filter = whereWithStatus(status, match);
    data::appSession().listFilter = filter + u' ';
    reload(filter + u" order by ID", true);
}

void EmployeeListPage::loadWithStartupStatus()
{
    const QString status = data::WorkstationSettings::current().statusShown();
    if (status == u"全部") {
        data::appSession().listFilter.clear();
        reload({}, false);
        return;
    }
    data::appSession().listFilter = u"where 状态=" + data::sqlQuote(status);
    reload(data::appSession().listFilter, true);
}

void EmployeeListPage::loadAll()
{
    if (m_w.showListPage)
        m_w.showListPage();
    reload({}, false);
}

void EmployeeListPage::loadStatus(const QString& status)
{
    if (m_w.showListPage)
        m_w.showListPage();
    const QString department = organization::departmentCondition(selectedDepartmentCode(), u"部门编号"_s);
    const QString filter = whereWithStatus(status, department);
    keepListFilter(filter);
    reload(inIdOrder(filter), true);
}

void EmployeeListPage::loadProbation()
{
    if (m_w.showListPage)
        m_w.showListPage();
    const QString today = data::sqlDateLiteral(QDate::currentDate());
    // Probation dates stay on the record after probation ends; only the flag says who is on it.
    reload(u"where 是否试用=true and 试用起始日<=" + today + u" and 试用终止日>=" + today + u" order by ID", true);
}

void EmployeeListPage::loadJoinedThisYear()
{
    if (m_w.showListPage)
        m_w.showListPage();
    reload(u"where year(入本单位时间)=" + QString::number(QDate::currentDate().year()) + u" order by ID", true);
}

void EmployeeListPage::loadJoinedThisMonth()
{
    if (m_w.showListPage)
        m_w.showListPage();
    const QDate today = QDate::currentDate();
    reload(u"where year(入本单位时间)=" + QString::number(today.year()) + u" and month(入本单位时间)="
               + QString::number(today.month()) + u" order by ID",
           true);
}

void EmployeeListPage::cancelSort()
{
    const QString filter = data::appSession().listFilter.trimmed();
    if (data::appSession().listByCertificate)
        reloadByCertificate(u' ' + filter);
    else
        reload(filter, true);
}

void EmployeeListPage::search(const QString& text)
{
    const QString prefix = data::sqlQuote(text + u'%');
    const QString filter = u"where 简码 like " + prefix + u" or 姓名 like " + prefix;
    data::appSession().listFilter = filter + u' ';
    reload(filter + u" order by ID", true);
}

int EmployeeListPage::reload(const QString& whereAndOrder, bool filtered)
{
    const int count = loadList(*m_w.grid, whereAndOrder, filtered);
    afterLoad(count);
    return count;
}

int EmployeeListPage::reloadByCertificate(const QString& condition)
{
    const int count = loadListByCertificate(*m_w.grid, condition);
    afterLoad(count);
    return count;
}

void EmployeeListPage::removeListRow(int row)
{
    ui::Grid& grid = *m_w.grid;
    if (row < 1 || row >= grid.rowCount())
        return;
    grid.removeRow(row);
    if (grid.rowCount() > 1)
        grid.setCurrentCell(std::min(row, grid.rowCount() - 1), std::max(grid.currentColumn(), 0));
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
    return row >= 1 && row < m_w.grid->rowCount() ? row : -1;
}

QString EmployeeListPage::currentNumber() const
{
    const int row = currentRow();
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
    if (grid->rowCount() <= 1) {
        ui::Messages::hint(parent, noneText);
        return std::nullopt;
    }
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
    m_w.detailTabs->setCurrentIndex(0);
    m_w.detail->setPlainText(detailText(*m_w.grid, currentRow()));
}

void EmployeeListPage::loadSubRecordTab(int tab)
{
    if (tab < 1 || tab > int(std::size(kTabKinds)))
        return;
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
