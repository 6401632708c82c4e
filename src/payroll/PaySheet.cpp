#include "payroll/PaySheet.h"

#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "payroll/SalaryBase.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalarySlots.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

const QString kSection = u"工资单打印信息"_s;
const QString kTitleFont = u"标题字体"_s;
const QString kContentFontSize = u"内容字体大小"_s;
const QString kRowHeight = u"行高"_s;
const QString kColumnWidth = u"列宽"_s;
const QString kPaper = u"纸型"_s;
const QString kOrientation = u"打印方向"_s;
const QString kShownColumns = u"显示列"_s;

// Table columns, numbered from 1 as the sheet numbers them.
constexpr int kTableColumns = 58;
constexpr int kFirstEmployeeColumn = 2;   // 编号; the grid's column 1
constexpr int kDepartmentColumn = 5;
constexpr int kNetPayTableColumn = 57;
constexpr int kSignatureColumn = 58;
inline int slotTableColumn(int slot) { return 11 + slot; }

// Rows of the layout: the title, the two heading rows, the first value row.
constexpr int kTitleRow = 3;
constexpr int kHeadingRow = 5;
constexpr int kSubheadingRow = 6;
constexpr int kFirstValueRow = 7;
constexpr int kSlipRows = 7;

const QStringList& employeeHeadings()
{
    static const QStringList headings{u"编号"_s, u"姓名"_s,     u"性别"_s,   u"部门"_s,     u"职务"_s,
                                      u"职称"_s, u"身份证"_s, u"银行帐号"_s, u"员工类别"_s, u"工资类别"_s};
    return headings;
}

std::optional<int> positiveWhole(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

// "黑体,22" → family and size; nullopt when either part is missing or the size is no positive number.
std::optional<std::pair<QString, int>> titleFont(const QString& text)
{
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma <= 0)
        return std::nullopt;
    const QString family = text.left(comma).trimmed();
    const std::optional<int> size = positiveWhole(text.mid(comma + 1));
    if (family.isEmpty() || !size)
        return std::nullopt;
    return std::pair{family, *size};
}

std::optional<std::array<bool, kOptionalColumns>> shownColumns(const QString& text)
{
    if (text.size() != kOptionalColumns)
        return std::nullopt;
    std::array<bool, kOptionalColumns> shown{};
    for (int i = 0; i < kOptionalColumns; ++i) {
        const QChar c = text[i].toLower();
        if (c != u'y' && c != u'n')
            return std::nullopt;
        shown[size_t(i)] = c == u'y';
    }
    return shown;
}

std::optional<int> index(const QString& text, int count)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value >= count)
        return std::nullopt;
    return value;
}

// The first value that would not read back as written; empty when all are valid.
QString problemOf(const PaySheetSettings& s)
{
    if (!titleFont(s.titleFontText()))
        return u"标题字体应为字体名称、逗号和正整数字号，如“黑体,22”。"_s;
    if (s.contentFontSize <= 0)
        return u"字体大小必须是正整数。"_s;
    if (s.rowHeight <= 0)
        return u"行高必须是正整数。"_s;
    if (s.columnWidth <= 0)
        return u"列宽必须是正整数。"_s;
    if (s.paper < 0 || s.paper >= int(paperEntries().size()))
        return u"请选择纸型。"_s;
    if (s.orientation < 0 || s.orientation >= int(orientationEntries().size()))
        return u"请选择打印方向。"_s;
    return {};
}

// The department as printed: the name after ">>", nothing for a text without one.
QString departmentName(const QString& stored)
{
    const qsizetype mark = stored.indexOf(u">>"_s);
    return mark < 0 ? QString() : stored.mid(mark + 2);
}

// Which table columns a sheet holds and where: `sheetColumn[c]` is the sheet column of table
// column c, 0 when it is left out.
struct ColumnPlan {
    std::array<int, kTableColumns> widths{};           // by table column - 1
    std::array<int, kTableColumns + 1> sheetColumn{};  // by table column
    int columns = 0;

    // The margin column stays in any case: the slips hold each block together by it.
    ColumnPlan(const std::array<int, kTableColumns>& w, bool leaveOutEmpty) : widths(w)
    {
        for (int c = 1; c <= kTableColumns; ++c)
            if (!leaveOutEmpty || c == 1 || widths[size_t(c - 1)] > 0)
                sheetColumn[size_t(c)] = ++columns;
    }
    // The sheet columns of table columns first..last that the plan holds, or nullopt.
    std::optional<std::pair<int, int>> span(int first, int last) const
    {
        int from = 0;
        int to = 0;
        for (int c = first; c <= last; ++c) {
            if (const int s = sheetColumn[size_t(c)]) {
                from = from ? from : s;
                to = s;
            }
        }
        if (!from)
            return std::nullopt;
        return std::pair{from, to};
    }
};

// A heading merged over the block of the plan's columns first..last, rows top..bottom.
void heading(print::Sheet& sheet, const ColumnPlan& plan, int top, int bottom, int first, int last, const QString& text)
{
    const auto span = plan.span(first, last);
    if (!span)
        return;
    sheet.setText(top, span->first, text);
    sheet.merge({top, span->first, bottom, span->second});
}

// The template with the layout's rows 1–7 (row 7 the first value row): widths, styles, the title
// cell and both heading rows, no lines yet. Null without the template.
std::unique_ptr<print::Sheet> layOut(const ColumnPlan& plan, const PaySheetSettings& settings, const ui::Grid& grid,
                                     const QString& programDirectory)
{
    auto sheet = std::make_unique<print::Sheet>();
    if (!sheet->loadTemplate(print::Sheet::listTemplate, programDirectory) || sheet->rowCount() < 1)
        return nullptr;
    const int titleHeight = sheet->rowHeight(1);
    sheet->setText(1, 1, {});   // the template's own caption
    const int columns = std::max(1, plan.columns);
    sheet->setRowCount(kFirstValueRow);
    sheet->setColumnCount(columns);
    for (int c = 1; c <= kTableColumns; ++c)
        if (const int s = plan.sheetColumn[size_t(c)])
            sheet->setColumnWidth(s, plan.widths[size_t(c - 1)]);

    // Every cell centred in the content size and without lines; value rows appended later look alike.
    print::CellStyle look = sheet->defaultStyle();
    look.fontSize = settings.contentFontSize / 4.0;
    look.alignment = Qt::AlignCenter;
    look.borders = print::NoBorder;
    look.bold = false;
    sheet->setDefaultStyle(look);
    sheet->setStyle(sheet->all(), look);
    sheet->setRowHeight(kTitleRow, titleHeight);

    const auto titleSpan = plan.span(kFirstEmployeeColumn, kTableColumns);
    if (titleSpan) {
        const print::Range title{kTitleRow, titleSpan->first, kTitleRow, titleSpan->second};
        sheet->merge(title);
        sheet->setFont(title, settings.titleFontFamily, settings.titleFontSize);
    }

    const QStringList& names = employeeHeadings();
    for (int i = 0; i < names.size(); ++i)
        heading(*sheet, plan, kHeadingRow, kSubheadingRow, kFirstEmployeeColumn + i, kFirstEmployeeColumn + i, names[i]);
    heading(*sheet, plan, kHeadingRow, kHeadingRow, slotTableColumn(1), slotTableColumn(kLastEarningSlot), u"应发项目"_s);
    heading(*sheet, plan, kHeadingRow, kHeadingRow, slotTableColumn(kLastEarningSlot + 1), slotTableColumn(kSlotCount),
            u"应扣项目"_s);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (const int s = plan.sheetColumn[size_t(slotTableColumn(slot))])
            sheet->setText(kSubheadingRow, s, grid.text(1, slotColumn(slot)));
    heading(*sheet, plan, kHeadingRow, kSubheadingRow, kNetPayTableColumn, kNetPayTableColumn, u"实发工资"_s);
    heading(*sheet, plan, kHeadingRow, kSubheadingRow, kSignatureColumn, kSignatureColumn, u"签名"_s);
    sheet->setRowHeight(kSubheadingRow, settings.rowHeight > 79 ? settings.rowHeight : settings.rowHeight * 6 / 5);
    sheet->setRowHeight(kFirstValueRow, settings.rowHeight);
    return sheet;
}

// Grid row `gridRow` into sheet row `row`: the grid's columns 1–56 as shown into table columns 2–57.
void putValues(print::Sheet& sheet, const ColumnPlan& plan, const ui::Grid& grid, int gridRow, int row)
{
    for (int col = 1; col <= kNetPayColumn; ++col) {
        const int tableColumn = col + 1;
        const int s = plan.sheetColumn[size_t(tableColumn)];
        if (!s)
            continue;
        const QString text = grid.text(gridRow, col);
        sheet.setText(row, s, tableColumn == kDepartmentColumn ? departmentName(text) : text);
    }
}

// The paper and orientation of the settings; a table wider than the paper turns to landscape and
// is scaled to the page width.
void setUpPage(print::Sheet& sheet, const PaySheetSettings& settings)
{
    sheet.setPaper(settings.paper);
    sheet.setOrientation(settings.orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
    const bool wider = sheet.printableWidth() < sheet.totalWidth();
    if (wider)
        sheet.setOrientation(QPageLayout::Landscape);
    sheet.setScaleToFit(wider);
}

// Below the headings, the last row of the hub grid is its 合计 row.
int employeeRows(const ui::Grid& grid)
{
    return std::max(0, grid.rowCount() - grid.fixedRows() - 1);
}

// Previews a built sheet: the template's absence, the scaling notice.
bool preview(QWidget* parent, print::Sheet* sheet)
{
    if (!sheet) {
        ui::Messages::failed(parent, u"读取表格模板失败。"_s);
        return false;
    }
    if (sheet->scaleToFit())
        ui::Messages::information(parent, u"总列宽已超过打印列宽，系统将自动进行缩放打印。"_s, u"打印提示"_s);
    print::showPreview(*sheet, parent, sheet->documentTitle());
    return true;
}

bool nothingToPrint(QWidget* parent, const ui::Grid& grid)
{
    if (grid.rowCount() > grid.fixedRows())
        return false;
    ui::Messages::plain(parent, u"当前没有可打印的内容"_s, u"温馨提示"_s);
    return true;
}

}  // namespace

const std::array<QString, kOptionalColumns>& optionalColumnNames()
{
    static const std::array<QString, kOptionalColumns> names{u"性别"_s, u"部门"_s,     u"职务"_s,     u"职称"_s,
                                                             u"身份证"_s, u"银行帐号"_s, u"员工类别"_s, u"工资类别"_s};
    return names;
}

const std::array<QString, 8>& paperEntries()
{
    static const std::array<QString, 8> entries{u"#A3纸"_s, u"#A4纸"_s, u"#A5纸"_s, u"#B4纸"_s,
                                                u"#B5纸"_s, u"#四开"_s, u"#十六开"_s, u"#三十二开"_s};
    return entries;
}

const std::array<QString, 2>& orientationEntries()
{
    static const std::array<QString, 2> entries{u"#纵向"_s, u"#横向"_s};
    return entries;
}

QString PaySheetSettings::titleFontText() const
{
    return titleFontFamily + u',' + QString::number(titleFontSize);
}

QString PaySheetSettings::shownColumnsText() const
{
    QString text;
    for (bool shown : shownColumns)
        text += shown ? u'y' : u'n';
    return text;
}

PaySheetSettings readPaySheetSettings()
{
    const data::WorkstationSettings& file = data::WorkstationSettings::current();
    const auto value = [&](const QString& key) { return file.value(kSection, key); };
    PaySheetSettings s;
    if (const auto font = titleFont(value(kTitleFont))) {
        s.titleFontFamily = font->first;
        s.titleFontSize = font->second;
    }
    s.contentFontSize = positiveWhole(value(kContentFontSize)).value_or(s.contentFontSize);
    s.rowHeight = positiveWhole(value(kRowHeight)).value_or(s.rowHeight);
    s.columnWidth = positiveWhole(value(kColumnWidth)).value_or(s.columnWidth);
    s.paper = index(value(kPaper), int(paperEntries().size())).value_or(s.paper);
    s.orientation = index(value(kOrientation), int(orientationEntries().size())).value_or(s.orientation);
    s.shownColumns = shownColumns(value(kShownColumns)).value_or(s.shownColumns);
    return s;
}

SettingsWrite writePaySheetSettings(const PaySheetSettings& settings)
{
    if (const QString problem = problemOf(settings); !problem.isEmpty())
        return {false, problem};
    data::WorkstationSettings& file = data::WorkstationSettings::current();
    const data::IniFile before = file.file();
    file.setValue(kSection, kTitleFont, settings.titleFontText());
    file.setValue(kSection, kContentFontSize, QString::number(settings.contentFontSize));
    file.setValue(kSection, kRowHeight, QString::number(settings.rowHeight));
    file.setValue(kSection, kColumnWidth, QString::number(settings.columnWidth));
    file.setValue(kSection, kPaper, QString::number(settings.paper));
    file.setValue(kSection, kOrientation, QString::number(settings.orientation));
    file.setValue(kSection, kShownColumns, settings.shownColumnsText());
    if (!file.save()) {
        // What the next print reads stays what the file holds.
        file.file() = before;
        return {false, u"无法写入系统设置文件："_s + QDir::toNativeSeparators(file.file().path())};
    }
    // The log says the settings were stored only when they were: without its entry the file goes
    // back to what it held.
    if (!data::logActionStep(u"工资单打印设置保存成功！"_s)) {
        file.file() = before;
        file.save();
        return {false, {}};
    }
    return {true, {}};
}

SettingsParse parsePaySheetSettings(const QString& titleFontText, const QString& contentFontSize,
                                    const QString& rowHeight, const QString& columnWidth, int paper, int orientation,
                                    const std::array<bool, kOptionalColumns>& shown)
{
    SettingsParse result;
    PaySheetSettings& s = result.settings;
    const auto font = titleFont(titleFontText);
    if (font) {
        s.titleFontFamily = font->first;
        s.titleFontSize = font->second;
    } else {
        s.titleFontFamily.clear();   // refused below with the reason
    }
    const auto number = [](const QString& text, int fallback) {
        return text.trimmed().isEmpty() ? fallback : positiveWhole(text).value_or(0);
    };
    s.contentFontSize = number(contentFontSize, PaySheetSettings{}.contentFontSize);
    s.rowHeight = positiveWhole(rowHeight).value_or(0);
    s.columnWidth = positiveWhole(columnWidth).value_or(0);
    s.paper = paper;
    s.orientation = orientation;
    s.shownColumns = shown;
    result.problem = problemOf(s);
    result.ok = result.problem.isEmpty();
    return result;
}

std::array<int, 58> paySheetColumnWidths(const PaySheetSettings& settings)
{
    const int w = settings.columnWidth;
    std::array<int, kTableColumns> widths{};
    widths[size_t(kFirstEmployeeColumn - 1)] = w;
    widths[size_t(kFirstEmployeeColumn)] = w;
    for (int i = 0; i < kOptionalColumns; ++i)
        widths[size_t(kFirstEmployeeColumn + 1 + i)] = settings.shownColumns[size_t(i)] ? w : 0;
    const QList<SalaryItem> items = readItems();
    for (int slot = 1; slot <= kSlotCount && slot <= items.size(); ++slot)
        if (items[slot - 1].inUse && items[slot - 1].printed)
            widths[size_t(slotTableColumn(slot) - 1)] = w;
    widths[size_t(kNetPayTableColumn - 1)] = w * 6 / 5;
    widths[size_t(kSignatureColumn - 1)] = w * 6 / 5;
    return widths;
}

std::unique_ptr<print::Sheet> buildPaySheet(const ui::Grid& grid, const QDate& month, const PaySheetSettings& settings,
                                            const QString& programDirectory)
{
    const ColumnPlan plan(paySheetColumnWidths(settings), false);
    std::unique_ptr<print::Sheet> sheet = layOut(plan, settings, grid, programDirectory);
    if (!sheet)
        return nullptr;
    const QString title = data::appSession().unitName + QString::number(month.year()) + u"年"_s
        + QString::number(month.month()) + u"份职工工资表"_s;   // the month without 月, as the title has always read
    sheet->setText(kTitleRow, kFirstEmployeeColumn, title);
    sheet->setDocumentTitle(title);

    // Every row below the headings, the 合计 row included.
    const int rows = std::max(0, grid.rowCount() - grid.fixedRows());
    if (rows > 1)
        sheet->appendRows(rows - 1);
    for (int r = 0; r < rows; ++r) {
        putValues(*sheet, plan, grid, grid.fixedRows() + r, kFirstValueRow + r);
        sheet->setRowHeight(kFirstValueRow + r, settings.rowHeight);
    }
    const int lastRow = kFirstValueRow + std::max(rows, 1) - 1;
    sheet->setBorders({kHeadingRow, kFirstEmployeeColumn, lastRow, kTableColumns});

    const int footer = sheet->appendRows(1);
    const print::Range line{footer, kFirstEmployeeColumn, footer, kTableColumns};
    sheet->setText(footer, kFirstEmployeeColumn,
                   u"制表人：                    审核：                    打印时间："_s
                       + data::standardDateText(data::today()));
    sheet->merge(line);
    sheet->setAlignment(line, Qt::AlignLeft | Qt::AlignVCenter);
    sheet->setHeadingRows(1, kSubheadingRow);
    setUpPage(*sheet, settings);
    return sheet;
}

std::unique_ptr<print::Sheet> buildPaySlips(const ui::Grid& grid, const PaySheetSettings& settings,
                                            const QString& programDirectory)
{
    // Thousands of slips repeat every column seven times: only the printed ones are kept.
    const ColumnPlan plan(paySheetColumnWidths(settings), true);
    std::unique_ptr<print::Sheet> sheet = layOut(plan, settings, grid, programDirectory);
    if (!sheet)
        return nullptr;
    sheet->setDocumentTitle(u"打印工资条"_s);
    sheet->setBorders({kHeadingRow, 2, kFirstValueRow, sheet->columnCount()});
    // A block spanned by one merged cell is never split over two pages.
    sheet->merge({1, 1, kSlipRows, 1});

    const int employees = employeeRows(grid);
    if (employees > 1 && sheet->copyRows(1, kSlipRows, employees - 1) == 0)
        return nullptr;   // more slips than a sheet holds; never print them cut short
    for (int k = 1; k <= employees; ++k)
        putValues(*sheet, plan, grid, grid.fixedRows() + k - 1, (k - 1) * kSlipRows + kFirstValueRow);
    for (int row = 1; row <= sheet->rowCount(); ++row) {
        const int place = row % kSlipRows;
        sheet->setRowHeight(row, place >= 1 && place <= 4 ? 10 : settings.rowHeight);
    }
    setUpPage(*sheet, settings);
    return sheet;
}

int maxPaySlips()
{
    return print::Sheet::kMaxRows / kSlipRows;
}

bool printPaySheet(QWidget* parent, const ui::Grid& grid, const QDate& month)
{
    if (nothingToPrint(parent, grid))
        return false;
    std::unique_ptr<print::Sheet> sheet = buildPaySheet(grid, month, readPaySheetSettings(), data::programDirectory());
    return preview(parent, sheet.get());
}

bool printPaySlips(QWidget* parent, const ui::Grid& grid)
{
    if (nothingToPrint(parent, grid))
        return false;
    if (const int most = maxPaySlips(); employeeRows(grid) > most) {
        ui::Messages::hint(parent, u"当前列表有"_s + QString::number(employeeRows(grid)) + u"名员工，一次最多打印"_s
                                       + QString::number(most) + u"张工资条，请用员工查询分批打印。"_s);
        return false;
    }
    std::unique_ptr<print::Sheet> sheet = buildPaySlips(grid, readPaySheetSettings(), data::programDirectory());
    return preview(parent, sheet.get());
}

}  // namespace payroll
