/*
 * The import window: a workbook is opened and its sheets listed, a sheet's titles are read into
 * the left list, titles are mapped onto employee columns in the right grid, a department is
 * chosen, and the mapping goes to importEmployees. setStage enables the buttons by stage: opening
 * only while no file is open, reading titles once one is, mapping and starting only after titles
 * are read. m_columns and m_mapped run in step with grid rows 1 on, so grid row r belongs to index
 * r-1. Closing a workbook keeps the mapping and the department.
 */
#include "exchange/EmployeeImportDialog.h"

#include "exchange/EmployeeImport.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

// Grid column indexes: the employee column's name, and the sheet title mapped onto it.
enum Column { EmployeeColumn, SheetColumn };

const QString kHint = u"温馨提示"_s;

}  // namespace

EmployeeImportDialog::EmployeeImportDialog(DepartmentChooser chooseDepartment, QWidget* parent)
    : QDialog(parent), m_chooseDepartment(std::move(chooseDepartment))
{
    setObjectName(u"EXCEL导入"_s);
    setWindowTitle(u"EXCEL导入"_s);
    resize(720, 540);

    m_open = ui::makeButton(this, u"打开EXCEL"_s, u"打开EXCEL按钮"_s);
    m_close = ui::makeButton(this, u"关闭EXCEL"_s, u"关闭EXCEL按钮"_s);
    m_start = ui::makeButton(this, u"开始导入EXCEL"_s, u"开始导入按钮"_s);
    QPushButton* exit = ui::makeButton(this, u"退出窗口"_s, u"退出按钮"_s);
    auto* top = new QHBoxLayout;
    for (QPushButton* button : {m_open, m_close, m_start, exit})
        top->addWidget(button);
    top->addStretch(1);

    m_sheets = new QComboBox(this);
    m_sheets->setObjectName(u"工作表组合框"_s);
    m_sheets->setMinimumWidth(160);
    m_path = new QLabel(this);
    m_path->setObjectName(u"文件路径标签"_s);
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(u"请选择要转换的工作表"_s, this));
    second->addWidget(m_sheets);
    second->addWidget(m_path, 1);

    m_readTitles = ui::makeButton(this, u"获取标题"_s, u"获取标题按钮"_s);
    m_titles = new QListWidget(this);
    m_titles->setObjectName(u"标题列表框"_s);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"请将EXCEL文件第一行设为标题"_s, this));
    left->addWidget(m_readTitles);
    left->addWidget(m_titles, 1);

    m_map = ui::makeButton(this, u"设置为对应列"_s, u"设置对应列按钮"_s);
    m_unmap = ui::makeButton(this, u"取消为对应列"_s, u"取消对应列按钮"_s);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_map);
    middle->addWidget(m_unmap);
    middle->addStretch(1);

    m_departmentBox = new QLineEdit(this);
    m_departmentBox->setObjectName(u"部门编辑框"_s);
    m_departmentBox->setReadOnly(true);
    QPushButton* pick = ui::makeButton(this, u">>"_s, u"部门选择按钮"_s);
    pick->setFixedWidth(32);
    auto* department = new QHBoxLayout;
    department->addWidget(new QLabel(u"要添加的部门"_s, this));
    department->addWidget(m_departmentBox, 1);
    department->addWidget(pick);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_对应列"_s);
    m_grid->setRowSelection(true);
    // One empty entry in m_mapped per importable column; when importableColumns is empty the grid
    // has only row 0 and every map or unmap is refused.
    m_columns = importableColumns();
    m_mapped = QStringList(m_columns.size(), QString());
    m_grid->setColumnCount(2);
    m_grid->setRowCount(1 + int(m_columns.size()));
    for (int i = 0; i < m_columns.size(); ++i)
        m_grid->setText(i + 1, EmployeeColumn, m_columns[i]);
    ui::setupGridHeader(*m_grid, {u"员工列表列"_s, u"EXCEL表列"_s}, {200, 200});
    auto* right = new QVBoxLayout;
    right->addLayout(department);
    right->addWidget(new QLabel(u"转换对应列"_s, this));
    right->addWidget(m_grid, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(middle);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addLayout(body, 1);

    connect(m_open, &QPushButton::clicked, this, &EmployeeImportDialog::openWorkbook);
    connect(m_close, &QPushButton::clicked, this, &EmployeeImportDialog::closeWorkbook);
    connect(m_start, &QPushButton::clicked, this, &EmployeeImportDialog::startImport);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_readTitles, &QPushButton::clicked, this, &EmployeeImportDialog::readTitles);
    connect(m_map, &QPushButton::clicked, this, &EmployeeImportDialog::mapColumn);
    connect(m_unmap, &QPushButton::clicked, this, &EmployeeImportDialog::unmapColumn);
    connect(pick, &QPushButton::clicked, this, &EmployeeImportDialog::pickDepartment);
    // At the start only 打开EXCEL, the department picker and exit do anything.
    setStage(false, false);
}

void EmployeeImportDialog::setStage(bool fileOpen, bool titlesRead)
{
    m_open->setEnabled(!fileOpen);
    m_close->setEnabled(fileOpen);
    m_readTitles->setEnabled(fileOpen);
    m_start->setEnabled(fileOpen && titlesRead);
    m_map->setEnabled(fileOpen && titlesRead);
    m_unmap->setEnabled(fileOpen && titlesRead);
}

void EmployeeImportDialog::openWorkbook()
{
    // An empty path is the user cancelling the file dialog.
    const QString file = ui::Dialogs::openFile(this, u"打开EXCEL"_s, u"EXCEL文件|*.xlsx;*.xls"_s);
    if (file.isEmpty()) {
        ui::Messages::information(this, u"打开EXCEL文件被取消。"_s, u"取消"_s);
        return;
    }
    // There is no spreadsheet program to start: the workbook is read directly, and one that cannot
    // be read stops here as a missing program would.
    const std::optional<QStringList> sheets = workbookSheetNames(file);
    // A workbook without sheets is refused like an unreadable one, so after success the combo box
    // always has a current sheet. m_file is untouched on failure, and since 打开EXCEL is disabled
    // while a file is open, no other workbook is replaced here.
    if (!sheets || sheets->isEmpty()) {
        ui::Messages::failed(this, u"无法读取该EXCEL文件,此操作将不能完成。"_s);
        return;
    }
    m_file = file;
    m_path->setText(file);
    m_sheets->clear();
    m_sheets->addItems(*sheets);
    m_sheets->setCurrentIndex(0);
    // The new workbook's titles are not read yet, so mapping and starting stay off.
    setStage(true, false);
}

void EmployeeImportDialog::closeWorkbook()
{
    m_file.clear();
    m_sheets->clear();
    m_path->clear();
    m_titles->clear();
    // m_mapped, the grid and m_department stay, so the mapping can be used on the next workbook.
    setStage(false, false);
}

void EmployeeImportDialog::readTitles()
{
    // Cleared first, so a failed read leaves no titles of an earlier sheet in the list.
    m_titles->clear();
    const QString sheet = m_sheets->currentText();
    if (m_file.isEmpty() || sheet.isEmpty()) {
        ui::Messages::information(this, u"EXCEL文件名和工作表名均不能为空。"_s, kHint);
        return;
    }
    const std::optional<QStringList> titles = sheetTitles(m_file, sheet);
    if (!titles) {
        ui::Messages::failed(this, u"读取工作表标题失败。"_s);
        return;
    }
    m_titles->addItems(*titles);
    // Choosing another sheet afterwards does not reset the stage; a mapped title that sheet lacks
    // comes back from the import as UnknownTitle.
    setStage(true, true);
}

void EmployeeImportDialog::mapColumn()
{
    const QListWidgetItem* title = m_titles->currentItem();
    // A list can have a current item that is not selected; only a selected one is taken.
    if (!title || !title->isSelected()) {
        ui::Messages::information(this, u"请在左边列表框选择要导入的字段名。"_s, kHint);
        return;
    }
    const int row = m_grid->currentRow();
    // Row 0 and -1 (no current row) are refused; rows 1 to m_columns.size() map to m_columns[row -
    // 1], e.g. row 3 is m_columns[2].
    if (row < 1 || row > m_columns.size()) {
        ui::Messages::information(this, u"请在右边表格选择要对应的字段名。"_s, kHint);
        return;
    }
    // Mapping a row again overwrites its earlier title.
    m_mapped[row - 1] = title->text();
    m_grid->setText(row, SheetColumn, title->text());
    // Red marks a mapped row; unmapColumn sets an empty foreground to undo it.
    m_grid->setCellForeground(row, EmployeeColumn, Qt::red);
    m_grid->setCellForeground(row, SheetColumn, Qt::red);
}

void EmployeeImportDialog::unmapColumn()
{
    const int row = m_grid->currentRow();
    if (row < 1 || row > m_columns.size()) {
        ui::Messages::information(this, u"请在右边表格选择要取消导入的字段名。"_s, kHint);
        return;
    }
    // Clearing a row that was never mapped changes nothing.
    m_mapped[row - 1].clear();
    m_grid->setText(row, SheetColumn, {});
    m_grid->setCellForeground(row, EmployeeColumn, {});
    m_grid->setCellForeground(row, SheetColumn, {});
}

void EmployeeImportDialog::pickDepartment()
{
    // Without a chooser the >> button does nothing.
    if (!m_chooseDepartment)
        return;
    // A cancelled choice keeps the department chosen before.
    if (auto chosen = m_chooseDepartment(this)) {
        m_department = std::move(chosen);
        m_departmentBox->setText(organization::departmentFieldText(m_department->code, m_department->name));
    }
}

void EmployeeImportDialog::startImport()
{
    // The warning comes before any check, so the user confirms even when the import is then
    // refused for a missing file, sheet or department.
    if (ui::Messages::show(this,
                           u"从EXCEL导入员工资料,将不能自动判断信息是否重复,如果某员工在系统中已经存在,请取消本次导入操作。是否仍然继续导入资料？"_s,
                           u"重要提示"_s, ui::Messages::Icon::Information, ui::Messages::Buttons::YesNo)
        != ui::Messages::Answer::Yes)
        return;
    ImportRequest request;
    request.file = m_file;
    request.sheet = m_sheets->currentText();
    if (request.file.isEmpty()) {
        ui::Messages::information(this, u"要导入的文件名不能为空。"_s, kHint);
        return;
    }
    if (request.sheet.isEmpty()) {
        ui::Messages::information(this, u"要导入的工作表不能为空。"_s, kHint);
        return;
    }
    if (!m_department) {
        ui::Messages::information(this, u"部门不能为空，请选择要添加的部门。"_s, kHint);
        return;
    }
    request.departmentCode = m_department->code;
    request.departmentName = m_department->name;
    // Only mapped rows are sent, in grid order; with no row mapped the request has an empty
    // mapping, which importEmployees answers with NoNumberColumn.
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_mapped[i].isEmpty())
            request.mapping << ColumnMapping{m_columns[i], m_mapped[i]};

    ImportResult result;
    {
        // The scope closes the progress window before any message below is shown.
        ui::LongWork work(this, u"正在导入EXCEL文件……"_s);
        result = importEmployees(request, work.reporter());
    }
    // Refusals show refusalText's explanation; every other failure shares one message.
    if (result.ok())
        ui::Messages::succeeded(this, u"导入EXCEL文件成功"_s);
    else if (result.refused())
        ui::Messages::information(this, refusalText(result), kHint);
    else
        ui::Messages::failed(this, u"导入EXCEL文件失败"_s);
}

}  // namespace exchange
