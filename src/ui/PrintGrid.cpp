/*
 * Builds a printable list sheet from a grid and optionally previews it. buildGridSheet starts from
 * the list template and makes one column per printed grid column. It fills the template's first
 * row as a merged title, adds an optional free line, then a heading row that repeats on each page.
 * After that come the data rows, a bordered table and an optional closing line, and finally the
 * orientation is chosen. printGrid supplies the program directory and opens the preview, or
 * reports a template that cannot be read.
 */
#include "ui/PrintGrid.h"

#include "data/ProgramDirectory.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <algorithm>

namespace ui {

namespace {

// This width applies to every printed column past the end of the widths list.
constexpr int defaultWidth = 250;

// A line of text over the whole width, outside the table's lines.
int addLine(print::Sheet& sheet, const QString& text)
{
    // appendRows returns the number of the first new row. The text goes in column 1, and merging
    // the row makes it span every column.
    const int row = sheet.appendRows(1);
    const print::Range line = sheet.rows(row, row);
    sheet.setText(row, 1, text);
    sheet.merge(line);
    // The line is drawn without borders so it does not look like part of the table below it.
    sheet.setBorders(line, print::NoBorder);
    sheet.setAlignment(line, Qt::AlignLeft | Qt::AlignVCenter);
    return row;
}

}  // namespace

std::unique_ptr<print::Sheet> buildGridSheet(const Grid& source, const QString& title, const QStringList& titles,
                                             const QList<int>& columns, const QList<int>& widths,
                                             const QString& headerLine, const QString& footerLine,
                                             QPageLayout::Orientation orientation, const QString& programDirectory)
{
    auto sheet = std::make_unique<print::Sheet>();
    // A template with no rows has no title row to fill, so it is treated as unreadable and null is
    // returned.
    if (!sheet->loadTemplate(print::Sheet::listTemplate, programDirectory) || sheet->rowCount() < 1)
        return nullptr;

    // An empty list prints every grid column in order; for example, a 3-column grid prints columns
    // 0, 1 and 2.
    QList<int> printed = columns;
    if (printed.isEmpty())
        for (int c = 0; c < source.columnCount(); ++c)
            printed.append(c);
    const int count = int(printed.size());
    sheet->setColumnCount(std::max(1, count));   // the title keeps a cell even without columns
    for (int i = 0; i < count; ++i)
        sheet->setColumnWidth(i + 1, i < widths.size() ? widths[i] : defaultWidth);

    // The template's first row is the title.
    const QString caption = title.isEmpty() ? QStringLiteral("列  表") : title;
    // The template's title style is read before the text is written. Its size and boldness are
    // kept, and only the font face is replaced.
    const print::CellStyle titleLook = sheet->style(1, 1);
    sheet->setText(1, 1, caption);
    sheet->merge(sheet->rows(1, 1));
    sheet->setFont(sheet->rows(1, 1), QStringLiteral("黑体"), titleLook.fontSize, titleLook.bold);
    sheet->setAlignment(sheet->rows(1, 1), Qt::AlignCenter);
    sheet->setDocumentTitle(caption);

    if (!headerLine.isEmpty())
        addLine(*sheet, headerLine);

    // Titles come from the last header row; data rows follow it.
    const int firstData = std::max(1, source.fixedRows());
    const int heading = sheet->appendRows(1);
    for (int i = 0; i < count; ++i) {
        const QString text = i < titles.size() ? titles[i] : source.text(firstData - 1, printed[i]);
        sheet->setText(heading, i + 1, text);
    }
    sheet->setAlignment(sheet->rows(heading, heading), Qt::AlignCenter);
    // Marking this row as the heading is what repeats the column titles at the top of each page.
    sheet->setHeadingRows(heading, heading);

    // A grid with no more rows than its header rows gives 0 data rows rather than a negative
    // count.
    const int dataRows = std::max(0, source.rowCount() - firstData);
    const int first = sheet->appendRows(dataRows);
    for (int r = 0; r < dataRows; ++r)
        for (int i = 0; i < count; ++i)
            sheet->setText(first + r, i + 1, source.text(firstData + r, printed[i]));
    for (int i = 0; i < count; ++i)
        if (printed[i] >= 0 && printed[i] < source.columnCount() && source.columnType(printed[i]) == Grid::CellType::Number)
            sheet->setAlignment({first, i + 1, first + dataRows - 1, i + 1}, Qt::AlignRight | Qt::AlignVCenter);
    sheet->setBorders({heading, 1, first + dataRows - 1, count});

    if (!footerLine.isEmpty())
        addLine(*sheet, footerLine);

    // Switching to portrait first makes printableWidth the portrait width. Columns wider than that
    // force landscape; otherwise the requested orientation is used.
    sheet->setOrientation(QPageLayout::Portrait);
    sheet->setOrientation(sheet->totalWidth() > sheet->printableWidth() ? QPageLayout::Landscape : orientation);
    return sheet;
}

bool printGrid(QWidget* parent, const Grid& source, const QString& title, const QStringList& titles,
               const QList<int>& columns, const QList<int>& widths, const QString& headerLine,
               const QString& footerLine, QPageLayout::Orientation orientation)
{
    const std::unique_ptr<print::Sheet> sheet =
        buildGridSheet(source, title, titles, columns, widths, headerLine, footerLine, orientation, data::programDirectory());
    // buildGridSheet returns null only when the template cannot be loaded.
    if (!sheet) {
        Messages::error(parent, QStringLiteral("读取表格模板失败。"), QStringLiteral("失败"));
        return false;
    }
    print::showPreview(*sheet, parent, sheet->documentTitle());
    return true;
}

}  // namespace ui
