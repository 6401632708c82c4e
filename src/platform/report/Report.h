#pragma once

#include "platform/print/Preview.h"
#include "platform/report/DataSource.h"
#include "platform/report/Definition.h"

#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace report {

namespace layout {
struct Dataset;
}

// A banded report: a title, a row of columns or a free-form band per record, an optional group
// with header and footer, a closing summary line, and sub-reports printed inside each record.
// The layout comes from a template (.grf) or is built in code; the report runs its own query.
// Lengths are in 0.1 mm.
class Report : public print::Printable {
public:
    Report();
    ~Report() override;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Takes the template's layout. A bare name is looked up in programDirectory/GRD, then among the
    // built-in templates; a path is taken as it is (relative to programDirectory). Sub-report
    // controls that name a template load it too. On failure the report keeps its layout.
    bool loadTemplate(const QString& nameOrPath, const QString& programDirectory = {}, QString* error = nullptr);
    // Forgets the layout, the query, the data and the sub-reports.
    void clear();

    void setTitle(const QString& title);
    QString title() const { return m_def.title; }
    // Jet SQL; a sub-report's query names fields of the parent's current record as :name.
    void setQuery(const QString& sql);
    QString query() const { return m_def.query; }
    // Not owned; without one a sub-report uses its parent's, every other report the default.
    void setDataSource(DataSource* source) { m_source = source; }

    // Declares how a field prints: numbers with "0.0", "0.00", …, dates with a Qt date format.
    void addField(const QString& name, FieldType type, const QString& format = {});
    // Returns the column's index; width 0 hides the column.
    int addColumn(const QString& title, const QString& field, double width);
    // A title over columns firstColumn..lastColumn (indexes as addColumn returned them).
    void addColumnTitleGroup(const QString& title, int firstColumn, int lastColumn);
    // Groups consecutive rows with the same value of `field`; fill the header and footer bands of
    // the returned group (header: texts and field values; footer: also the group's totals).
    Group& setGroup(const QString& field, const QString& name = {});
    // A closing line with `caption` and the totals of every number column (number fields).
    void setSummary(const QString& caption);
    void setPageSetup(const PageSetup& page) { m_def.page = page; }
    // The whole layout at once, as a template would give it.
    void setDefinition(const Definition& definition);
    const Definition& definition() const { return m_def; }

    // Prints `child` inside every record, its query's parameters taken from that record (field
    // names match case-insensitively). False when the layout has no such sub-report control.
    // The child is not owned and must outlive this report's use.
    bool attachSubReport(const QString& controlName, Report* child);
    Report* subReport(const QString& controlName) const;

    // Runs the query (and the sub-reports' for every row). False with the reason when one fails.
    bool run(QString* error = nullptr);
    bool hasRun() const { return m_hasRun; }
    // The rows of the last run.
    const Table& data() const;
    QString lastError() const { return m_lastError; }

    // Runs the query afresh, then opens the print preview (from which the user prints).
    // False, and no preview, when a query fails.
    bool preview(QWidget* parent = nullptr);
    // Runs the query afresh and writes the report as a workbook (.xlsx), one sheet named after
    // the title: the visible columns' titles (two rows under column title groups, the group's
    // title over its first column), then per group its header line (the caption in the first
    // column), its rows and its footer line, then the summary line; captions and totals bold.
    // Number fields are written as numbers with their format's decimals, dates as dates; a
    // report without columns (cards) writes every field of its query. Sub-reports are left out.
    // A missing folder is created.
    bool exportWorkbook(const QString& path, QString* error = nullptr);

    QPageLayout pageLayout() const override;
    void paint(QPainter& painter, QPagedPaintDevice& device) override;
    QString documentTitle() const override;

private:
    struct SubReport {
        QString control;
        Report* attached = nullptr;
        std::shared_ptr<Report> own;   // loaded from the control's template
        Report* report() const { return attached ? attached : own.get(); }
    };

    bool fetch(layout::Dataset& into, DataSource* inherited, const QVariantMap& parent, int depth, QString* error) const;
    bool ensureRun(QString* error);
    void invalidate();
    void resetSubReports(std::vector<SubReport> loaded);

    Definition m_def;
    DataSource* m_source = nullptr;
    std::vector<SubReport> m_subReports;
    std::unique_ptr<layout::Dataset> m_data;
    bool m_hasRun = false;
    QString m_lastError;
};

}  // namespace report
