#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class QWidget;

namespace print {
class Sheet;
}
namespace ui {
class Grid;
}

namespace payroll {

// The optional columns of the pay sheet and pay slips, in the order of 显示列's characters.
inline constexpr int kOptionalColumns = 8;
const std::array<QString, kOptionalColumns>& optionalColumnNames();
// The paper and orientation entries of the settings window, in the order their indexes are stored.
const std::array<QString, 8>& paperEntries();
const std::array<QString, 2>& orientationEntries();

// [工资单打印信息] of 系统设置.ini. Font sizes are quarter points, lengths 0.1 mm.
struct PaySheetSettings {
    QString titleFontFamily = QStringLiteral("黑体");
    int titleFontSize = 22;        // ×4 gives quarter points, so it is the title's size in points
    int contentFontSize = 40;      // quarter points
    int rowHeight = 100;
    int columnWidth = 160;         // W
    int paper = 1;                 // index into paperEntries(): A4
    int orientation = 1;           // 0 portrait, 1 landscape
    std::array<bool, kOptionalColumns> shownColumns{};   // 性别 … 工资类别

    // The stored forms: "黑体,22" and "nnnnnnnn".
    QString titleFontText() const;
    QString shownColumnsText() const;
    bool operator==(const PaySheetSettings&) const = default;
};

// Every key read with its default when it is missing or not valid.
PaySheetSettings readPaySheetSettings();

// ok, or the reason. Checked first: a title font "name,size", positive whole sizes, heights and
// widths, a paper and an orientation from their lists. Nothing is written when a value is refused;
// a file that cannot be written keeps what it held.
struct SettingsWrite {
    bool ok = false;
    QString problem;
};
SettingsWrite writePaySheetSettings(const PaySheetSettings& settings);

// The settings window's boxes as typed (an empty content font size takes the default); a value
// that is no positive whole number leaves `ok` false with the reason.
struct SettingsParse {
    bool ok = false;
    QString problem;
    PaySheetSettings settings;
};
SettingsParse parsePaySheetSettings(const QString& titleFont, const QString& contentFontSize, const QString& rowHeight,
                                    const QString& columnWidth, int paper, int orientation,
                                    const std::array<bool, kOptionalColumns>& shownColumns);

// The printed column widths in the table's 58 columns (index 0 is column 1, the margin): W for
// 编号 and 姓名, W for a shown optional column, W for a slot in use and marked 是否打印, W × 1.2
// for 实发工资 and 签名, 0 for the rest.
std::array<int, 58> paySheetColumnWidths(const PaySheetSettings& settings);

// The sheets, from the hub grid as shown (its last row is the 合计 row). `month` is the month of
// the rows (the grid's last load). Null when the list template cannot be read. A sheet wider than
// the paper is turned to landscape and scaled to the page width (scaleToFit() tells).
// The pay sheet keeps all 58 columns; the pay slips, which repeat seven rows per employee, leave
// out the columns of width 0 but the margin column 1, and each slip is printed on one page.
std::unique_ptr<print::Sheet> buildPaySheet(const ui::Grid& grid, const QDate& month, const PaySheetSettings& settings,
                                            const QString& programDirectory = {});
// Null also when the grid has more employees than maxPaySlips().
std::unique_ptr<print::Sheet> buildPaySlips(const ui::Grid& grid, const PaySheetSettings& settings,
                                            const QString& programDirectory = {});
// The most slips one print holds (a sheet's rows over the seven rows of a slip).
int maxPaySlips();

// The hub's print buttons: "当前没有可打印的内容" when the grid has only its headings, "读取表格模板失败。"
// without the template, the scaling notice, then the preview. False when nothing was shown.
bool printPaySheet(QWidget* parent, const ui::Grid& grid, const QDate& month);
bool printPaySlips(QWidget* parent, const ui::Grid& grid);

}  // namespace payroll
