#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace print {
class Sheet;
}

namespace ui {

class Grid;

// The list page of a grid's data rows, on the list page template (列表.grd): the title merged over
// all columns, an optional line above the table, the column titles repeated on every page, one row
// per data row and an optional line below. `columns` are grid columns (from 0), `widths` in 0.1 mm
// (250 when not given); `titles` default to the grid's header texts. Landscape when the columns are
// wider than the portrait page. Null when the template cannot be read.
std::unique_ptr<print::Sheet> buildGridSheet(const Grid& source, const QString& title = {}, const QStringList& titles = {},
                                             const QList<int>& columns = {}, const QList<int>& widths = {},
                                             const QString& headerLine = {}, const QString& footerLine = {},
                                             QPageLayout::Orientation orientation = QPageLayout::Portrait,
                                             const QString& programDirectory = {});

// Builds the list page (the template looked up in the open database's program directory first) and
// opens the print preview; tells the user and returns false when the template cannot be read.
bool printGrid(QWidget* parent, const Grid& source, const QString& title = {}, const QStringList& titles = {},
               const QList<int>& columns = {}, const QList<int>& widths = {}, const QString& headerLine = {},
               const QString& footerLine = {}, QPageLayout::Orientation orientation = QPageLayout::Portrait);

}  // namespace ui
