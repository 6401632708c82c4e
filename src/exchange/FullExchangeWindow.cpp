/*
 * Builds the two full-data exchange dialogs on one shared base. FullExchangeWindow lays out the
 * department and file boxes, the employee grid and the button strip, and FullExportWindow and
 * FullImportWindow supply the file choice and the run. The user picks a department, then a file,
 * then runs. run checks that both are set and hands an exchange function to runCopy, which raises
 * m_running while the copy works under a LongWork and then reports the returned ExchangeRun step.
 * Grid row 0 is the header, so every loop and read-only range over employees starts at row 1.
 * Export keeps the listed employees in m_employees, so a ticked row maps back to its employee by
 * row - 1.
 */
#include "exchange/FullExchangeWindow.h"

#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace exchange {
namespace {

using ui::Grid;
using ui::Messages;

const QString kCaption = u"完整数据导出"_s;
// The filter that both file choosers pass to their dialog, which limits the choice to .mdb files.
const QString kFilter = u"ACCESS文件|*.mdb"_s;

// Why a step failed, in the user's words; the engine's message is in the diagnostic log.
QString failedStepText(const ExchangeRun& run)
{
    // Only the failure steps that have their own wording are mapped, and CopyFailed also names
    // run.table. Every other step falls to the text for a copy that could not begin.
    switch (run.step) {
    case ExchangeRun::Step::CheckFailed:
        return u"读取导入文件的员工编号时出错。"_s;
    case ExchangeRun::Step::CopyFailed:
        return u"复制表“"_s + run.table + u"”的数据时出错。"_s;
    case ExchangeRun::Step::CommitFailed:
        return u"保存数据时出错。"_s;
    default:
        return u"开始复制数据时出错。"_s;
    }
}

// In the export grid the tick box is column 0 and the status starts at column 1, so showEmployees
// fills columns 1 to 4 there. Import passes 0 and has no tick column.
enum ExportColumn { TickColumn, ExportStatusColumn };

}  // namespace

// ---- common ---------------------------------------------------------------------------------------

FullExchangeWindow::FullExchangeWindow(const Texts& texts, const QStringList& titles, const QList<int>& widths,
                                       DepartmentChooser chooseDepartment, QWidget* parent)
    : QDialog(parent), m_chooseDepartment(std::move(chooseDepartment))
{
    setWindowTitle(kCaption);
    resize(800, 600);

    m_departmentBox = ui::makeReadOnlyBox(this, u"部门编辑框"_s);
    m_fileBox = ui::makeReadOnlyBox(this, u"文件编辑框"_s);
    QPushButton* departmentButton = ui::makeButton(this, u">>"_s, u"部门按钮"_s);
    QPushButton* fileButton = ui::makeButton(this, u">>"_s, u"文件按钮"_s);
    for (QPushButton* button : {departmentButton, fileButton})
        button->setFixedWidth(32);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QString::fromUtf16(texts.departmentLabel), this), 0, 0);
    form->addWidget(m_departmentBox, 0, 1);
    form->addWidget(departmentButton, 0, 2);
    form->addWidget(new QLabel(QString::fromUtf16(texts.fileLabel), this), 1, 0);
    form->addWidget(m_fileBox, 1, 1);
    form->addWidget(fileButton, 1, 2);
    // Only the box column stretches, so the labels and the narrow ">>" buttons keep their size as
    // the dialog widens.
    form->setColumnStretch(1, 1);

    m_grid = new Grid(this);
    m_grid->setObjectName(u"高级表格_员工列表"_s);
    m_grid->setColumnCount(int(titles.size()));
    // The single row is the header row that setupGridHeader fills; data rows are added after it.
    m_grid->setRowCount(1);
    ui::setupGridHeader(*m_grid, titles, widths);

    m_runButton = ui::makeButton(this, QString::fromUtf16(texts.runCaption), QString::fromUtf16(texts.runName));
    QPushButton* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    // m_buttons is kept so that derived windows can insert their own buttons through
    // buttonStrip().
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_runButton);
    m_buttons->addWidget(exit);

    // The progress bar of a run shows here, clear of the buttons, so that 中止 stays in reach.
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    layout->addLayout(m_buttons);
    layout->addWidget(status);

    connect(departmentButton, &QPushButton::clicked, this, &FullExchangeWindow::chooseDepartment);
    // These lambdas reach the derived window's chooseFile and run through virtual dispatch.
    connect(fileButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(m_runButton, &QPushButton::clicked, this, [this] { run(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void FullExchangeWindow::chooseDepartment()
{
    // Without a chooser the button does nothing.
    if (!m_chooseDepartment)
        return;
    // A cancelled chooser returns no value, which leaves the previous department and box text in
    // place.
    const std::optional<ui::DepartmentChoice> chosen = m_chooseDepartment(this);
    if (!chosen)
        return;
    m_department = chosen;
    // The box joins code and name with ">>"; for example, code "01" and name "财务" show as
    // "01>>财务".
    m_departmentBox->setText(chosen->code + u">>"_s + chosen->name);
    // departmentChosen runs only after m_department is set, so overrides can rely on department()
    // having a value.
    departmentChosen();
}

void FullExchangeWindow::setFile(const QString& file)
{
    m_file = file;
    m_fileBox->setText(file);
}

void FullExchangeWindow::showEmployees(const std::optional<QList<ListedEmployee>>& employees, int firstColumn)
{
    // A failed read is reported but still goes on to clear the grid, so the list shows empty
    // rather than keeping old rows.
    if (!employees)
        Messages::failed(this, u"读取员工列表失败。"_s);
    m_grid->beginUpdate();
    // Read-only flags are reset before the rows are rebuilt. Afterwards every data row, from row 1
    // to the last, is locked across all columns.
    m_grid->setAllReadOnly(false);
    m_grid->clearRows();
    for (const ListedEmployee& employee : employees.value_or(QList<ListedEmployee>{})) {
        const int row = m_grid->addRow();
        // The four texts go to consecutive columns from firstColumn. With export's 1 they land in
        // columns 1 to 4; with import's 0 they land in columns 0 to 3.
        int column = firstColumn;
        for (const QString& text : {employee.status, employee.number, employee.name, employee.department})
            m_grid->setText(row, column++, text);
    }
    const int last = m_grid->rowCount() - 1;
    // When only the header row is left, last is 0 and no range is locked.
    if (last >= 1)
        m_grid->setRangeReadOnly(1, 0, last, m_grid->columnCount() - 1, true);
    m_grid->endUpdate();
}

bool FullExchangeWindow::refuseFile(FileKind kind)
{
    // Exchange is the only kind accepted, and each refused kind shows its own message.
    switch (kind) {
    case FileKind::Exchange:
        return false;
    case FileKind::LiveDatabase:
        Messages::hint(this, u"不能选择本系统正在使用的数据库文件。"_s);
        return true;
    case FileKind::Missing:
        Messages::failed(this, u"不能创建导出文件。"_s);
        return true;
    case FileKind::Unusable:
        Messages::hint(this, u"所选文件不是完整数据导出的文件，不能使用。"_s);
        return true;
    }
    // A value outside the listed kinds is refused without any message.
    return true;
}

void FullExchangeWindow::runCopy(const std::function<ExchangeRun(const Progress&, const StopCheck&)>& copy,
                                 const QString& stoppedText, const QString& doneText, const QString& failureEnd)
{
    ExchangeRun result;
    // m_running is raised before the LongWork exists and dropped after it is gone, so run() in
    // either window ignores clicks that arrive during the copy.
    m_running = true;
    {
        // The braces bound the LongWork, so its lifetime ends before the outcome is reported.
        ui::LongWork work(this, m_runButton, u"中止"_s);
        // The copy gets the LongWork's progress reporter and a stop check that polls whether 中止
        // was pressed.
        result = copy(work.reporter(), [&work] { return work.stopRequested(); });
    }
    m_running = false;
    switch (result.step) {
    case ExchangeRun::Step::Done:
        Messages::succeeded(this, doneText);
        // Only a finished copy closes the dialog, with Accepted. Every other outcome leaves it
        // open for another try.
        accept();
        return;
    case ExchangeRun::Step::Stopped:
        Messages::hint(this, stoppedText);
        return;
    case ExchangeRun::Step::NotExchangeFile:
        // The file is classified again. A file the engine rejected is reported as the live
        // database when it is one; any other kind is reported as unusable.
        refuseFile(classifyFile(m_file) == FileKind::LiveDatabase ? FileKind::LiveDatabase : FileKind::Unusable);
        return;
    case ExchangeRun::Step::BadNumbers:
        Messages::error(this, u"导入文件中有空的或重复的员工编号，不能导入。"_s, u"错误"_s);
        return;
    default:
        // Other steps join the step's text and the caller's failureEnd on a new line. For example,
        // CommitFailed gives 保存数据时出错。 followed by the closing sentence for export or import.
        Messages::error(this, failedStepText(result) + u"\r\n"_s + failureEnd, u"错误"_s);
        return;
    }
}

// ---- export ---------------------------------------------------------------------------------------

FullExportWindow::FullExportWindow(DepartmentChooser chooseDepartment, QWidget* parent)
    : FullExchangeWindow({u"导出的部门", u"导出文件名", u"导出", u"导出按钮"},
                         {u"是否选择"_s, u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s}, {80, 80, 100, 100, 100},
                         std::move(chooseDepartment), parent)
{
    setObjectName(u"FullExportWindow"_s);
    grid().setRowSelection(false);
    // Column 0 becomes check boxes, and these decide which employees are exported.
    grid().setColumnType(TickColumn, Grid::CellType::CheckBox);
    // Before the stretch that keeps 导出 and 退出 to the right.
    int at = 0;
    const auto add = [&](const QString& caption, const QString& name, void (FullExportWindow::*action)()) {
        QPushButton* button = ui::makeButton(this, caption, name);
        connect(button, &QPushButton::clicked, this, action);
        buttonStrip()->insertWidget(at++, button);
    };
    add(u"全选"_s, u"全选按钮"_s, &FullExportWindow::selectAll);
    add(u"反选"_s, u"反选按钮"_s, &FullExportWindow::invert);
    add(u"全部取消"_s, u"全部取消按钮"_s, &FullExportWindow::clearAll);
}

void FullExportWindow::departmentChosen()
{
    // This is reached only after department() is set, so the dereference always has a value.
    const auto employees = exchange::departmentEmployees(department()->code);
    // A failed read leaves m_employees empty, matching the emptied grid, so a run finds no
    // employee to export.
    m_employees = employees.value_or(QList<ListedEmployee>{});
    showEmployees(employees, ExportStatusColumn);
    // Only the box is the user's.
    const int last = grid().rowCount() - 1;
    if (last >= 1)
        grid().setRangeReadOnly(1, TickColumn, last, TickColumn, false);
}

void FullExportWindow::tickAll(const std::function<bool(bool)>& ticked)
{
    Grid& g = grid();
    g.beginUpdate();
    // Each data row's box becomes ticked(its old state). selectAll maps every box to true,
    // clearAll maps every box to false, and invert turns a ticked box off and an empty one on.
    for (int row = 1; row < g.rowCount(); ++row)
        g.setChecked(row, TickColumn, ticked(g.isChecked(row, TickColumn)));
    g.endUpdate();
}

void FullExportWindow::selectAll()
{
    tickAll([](bool) { return true; });
}

void FullExportWindow::invert()
{
    tickAll([](bool was) { return !was; });
}

void FullExportWindow::clearAll()
{
    tickAll([](bool) { return false; });
}

void FullExportWindow::chooseFile()
{
    // An empty result means the dialog was cancelled.
    QString chosen = ui::Dialogs::saveFile(this, u"保存"_s, kFilter);
    if (chosen.isEmpty())
        return;
    // A name without a suffix gets .mdb added, so "人事" becomes "人事.mdb". A name that already has
    // any suffix keeps it.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += u".mdb"_s;
    // prepareExportFile reports what the target is. Only an Exchange result stores the name, so a
    // refused name leaves the previous file in place.
    if (!refuseFile(prepareExportFile(chosen)))
        setFile(chosen);
}

void FullExportWindow::run()
{
    // A click that arrives while runCopy is still working is ignored.
    if (running())
        return;
    if (!department()) {
        Messages::hint(this, u"请选择要导出的部门。"_s);
        return;
    }
    if (file().isEmpty()) {
        Messages::hint(this, u"请设置要导出的文件名称。"_s);
        return;
    }
    QStringList numbers;
    // Grid row r shows m_employees[r - 1], so the ticked rows give their employees' numbers in
    // list order, and the size bound keeps the index inside m_employees. If nothing is ticked, an
    // empty list is still passed on.
    for (int row = 1; row < grid().rowCount() && row <= m_employees.size(); ++row) {
        if (grid().isChecked(row, TickColumn))
            numbers << m_employees[row - 1].number;
    }
    // The lambda captures by reference, which holds because runCopy calls it before run() returns.
    const QString target = file();
    runCopy([&](const Progress& progress,
                const StopCheck& stop) { return exportEmployees(target, numbers, progress, stop); },
            u"人事档案导出被中止。"_s, u"完整人事档案数据导出成功。"_s, u"此次导出数据出错,请查找原因。"_s);
}

// ---- import ---------------------------------------------------------------------------------------

FullImportWindow::FullImportWindow(DepartmentChooser chooseDepartment, QWidget* parent)
    : FullExchangeWindow({u"导入的部门", u"导入文件名", u"导入", u"导入按钮"},
                         {u"状态"_s, u"编号"_s, u"姓名"_s, u"部门"_s}, {80, 100, 100, 100}, std::move(chooseDepartment),
                         parent)
{
    setObjectName(u"FullImportWindow"_s);
}

void FullImportWindow::chooseFile()
{
    const QString chosen = ui::Dialogs::openFile(this, u"打开"_s, kFilter);
    if (chosen.isEmpty())
        return;
    const FileKind kind = classifyFile(chosen);
    // A missing file cannot be opened, so it is reported as unusable rather than with the message
    // about creating an export file.
    if (refuseFile(kind == FileKind::Missing ? FileKind::Unusable : kind))
        return;
    setFile(chosen);
    // Import fills from column 0 because its grid has no tick column. The file's employees are
    // read when the file is chosen, not at run time.
    showEmployees(fileEmployees(chosen), 0);
}

void FullImportWindow::run()
{
    if (running())
        return;
    if (!department()) {
        Messages::hint(this, u"请选择要导入的部门。"_s);
        return;
    }
    if (file().isEmpty()) {
        Messages::hint(this, u"请选择要导入的文件。"_s);
        return;
    }
    const QString source = file();
    // The department is copied, so its code and name stay fixed for the whole run.
    const ui::DepartmentChoice into = *department();
    runCopy([&](const Progress& progress, const StopCheck& stop) {
                return importEmployees(source, into.code, into.name, progress, stop);
            },
            u"人事档案导入被中止。"_s, u"完整人事档案数据导入成功。"_s, u"此次导入数据出错,请查找原因。"_s);
}

}  // namespace exchange
