/*
 * Report keeps a Definition, one sub-report slot per SubReport box, and the rows last fetched for
 * them. Changing the query, the definition or an attachment calls invalidate(), which drops the
 * fetched rows. run() then fetches again, and fetch() recurses into every sub-report once for each
 * parent row. paint() and preview() lay out whatever rows are held. exportWorkbook() reruns the
 * query and writes the same lines that layout::Model produces to a sheet, so a caller can write
 * `return failWith(error, ...)` in one step.
 */
#include "platform/report/Report.h"

#include "platform/office/WorkbookWriter.h"
#include "platform/report/Layout.h"
#include "platform/report/Template.h"
#include "platform/report/Values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace report {

namespace {

// Sub-reports that name each other would otherwise run forever.
constexpr int kMaxDepth = 8;

// Sets the message only when the caller passed somewhere to put it, and always returns false.
bool failWith(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// The control names of the SubReport boxes, in box order; a box's value holds its control name.
QStringList subReportControls(const Definition& def)
{
    QStringList names;
    for (const Box& b : def.boxes)
        if (b.kind == Box::Kind::SubReport)
            names << b.value;
    return names;
}

}  // namespace

// Starts with an empty dataset so data() and paint() have a table to read before any run.
Report::Report() : m_data(std::make_unique<layout::Dataset>()) {}

Report::~Report() = default;

// Children load recursively before anything is stored, so a failed parent or child leaves the
// current definition, slots and data unchanged; a child's error is reported under its parent's
// path.
bool Report::loadTemplate(const QString& nameOrPath, const QString& programDirectory, QString* error)
{
    const QString path = templates::locate(nameOrPath, programDirectory);
    if (path.isEmpty())
        return failWith(error, QStringLiteral("no report template \"%1\"").arg(nameOrPath));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    Definition def;
    QString message;
    if (!templates::parse(file.readAll(), &def, &message))
        return failWith(error, QStringLiteral("%1: %2").arg(path, message));

    // A sub-report's template is looked up beside its parent's when the parent came from a file.
    const QString beside = path.startsWith(QLatin1String(":/")) ? programDirectory : QFileInfo(path).absolutePath();
    std::vector<SubReport> loaded;
    for (const Box& box : def.boxes) {
        if (box.kind != Box::Kind::SubReport)
            continue;
        // A box without a template name still gets a slot, with no report, so a report can be
        // attached to that control later.
        SubReport sub{box.value, nullptr, nullptr};
        if (!box.templateName.isEmpty()) {
            sub.own = std::make_shared<Report>();
            QString childError;
            QString childPath = box.templateName;
            // A bare file name is used beside the parent only when it exists there; otherwise it
            // is handed to the recursive load as written.
            if (!childPath.contains(QLatin1Char('/')) && !childPath.contains(QLatin1Char('\\'))
                && QFileInfo::exists(QDir(beside).filePath(childPath)))
                childPath = QDir(beside).filePath(childPath);
            if (!sub.own->loadTemplate(childPath, programDirectory, &childError))
                return failWith(error, QStringLiteral("%1: sub-report %2: %3").arg(path, box.value, childError));
        }
        loaded.push_back(std::move(sub));
    }
    m_def = std::move(def);
    resetSubReports(std::move(loaded));
    invalidate();
    return true;
}

// Own reports always come from the new list; only attached pointers carry over, matched by control
// name ignoring case. Slots whose control is missing from the new list are dropped.
void Report::resetSubReports(std::vector<SubReport> loaded)
{
    // Reports attached to a control keep their place when a new template has the same control.
    for (SubReport& sub : loaded)
        for (const SubReport& old : m_subReports)
            if (old.attached && old.control.compare(sub.control, Qt::CaseInsensitive) == 0)
                sub.attached = old.attached;
    m_subReports = std::move(loaded);
}

void Report::clear()
{
    m_def = Definition();
    m_subReports.clear();
    invalidate();
}

// Clears m_hasRun so the next ensureRun() fetches again; setTitle() skips this because the title
// is not part of the fetched rows.
void Report::invalidate()
{
    m_data = std::make_unique<layout::Dataset>();
    m_hasRun = false;
}

void Report::setTitle(const QString& title)
{
    m_def.title = title;
}

void Report::setQuery(const QString& sql)
{
    m_def.query = sql;
    invalidate();
}

void Report::addField(const QString& name, FieldType type, const QString& format)
{
    // A field of the same name in any case is replaced in place, keeping its position but taking
    // the new spelling.
    for (Field& f : m_def.fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            f = {name, type, format};
            return;
        }
    }
    m_def.fields.push_back({name, type, format});
}

int Report::addColumn(const QString& title, const QString& field, double width)
{
    // Negative widths become 0, and zero-width columns are left out of the workbook export.
    m_def.columns.push_back({title, field, std::max(0.0, width)});
    return int(m_def.columns.size()) - 1;
}

void Report::addColumnTitleGroup(const QString& title, int firstColumn, int lastColumn)
{
    // Checks against the columns added so far, so groups must come after their columns; for
    // example, first 2 and last 1 is dropped without notice.
    if (firstColumn < 0 || lastColumn < firstColumn || lastColumn >= int(m_def.columns.size()))
        return;
    m_def.columnTitleGroups.push_back({title, firstColumn, lastColumn});
}

Group& Report::setGroup(const QString& field, const QString& name)
{
    // Replaces any earlier group; the returned reference points into m_def and stays valid only
    // until the group or definition is replaced.
    m_def.group = Group{name, field, {}, {}};
    return *m_def.group;
}

void Report::setSummary(const QString& caption)
{
    m_def.summary = caption;
}

// Slots are rebuilt from the new boxes without own reports, keeping attachments whose control
// names still appear.
void Report::setDefinition(const Definition& definition)
{
    m_def = definition;
    std::vector<SubReport> controls;
    for (const QString& name : subReportControls(m_def))
        controls.push_back({name, nullptr, nullptr});
    resetSubReports(std::move(controls));
    invalidate();
}

bool Report::attachSubReport(const QString& controlName, Report* child)
{
    for (SubReport& sub : m_subReports) {
        // The first slot matching the name ignoring case takes the pointer; false means the
        // definition has no such control.
        if (sub.control.compare(controlName, Qt::CaseInsensitive) == 0) {
            sub.attached = child;
            invalidate();
            return true;
        }
    }
    return false;
}

Report* Report::subReport(const QString& controlName) const
{
    for (const SubReport& sub : m_subReports)
        if (sub.control.compare(controlName, Qt::CaseInsensitive) == 0)
            return sub.report();
    return nullptr;
}

bool Report::fetch(layout::Dataset& into, DataSource* inherited, const QVariantMap& parent, int depth,
                   QString* error) const
{
    if (depth > kMaxDepth)
        return failWith(error, QStringLiteral("sub-reports nested too deep"));
    // Order of choice: this report's own source, then the parent's resolved source, then the
    // default.
    DataSource* source = m_source ? m_source : inherited ? inherited : defaultDataSource();
    if (!source)
        return failWith(error, QStringLiteral("the report has no data source"));
    // Checked after the source, so a report with neither reports the missing source.
    if (m_def.query.trimmed().isEmpty())
        return failWith(error, QStringLiteral("the report has no query"));

    QVariantMap parameters;
    // Each parameter takes the value of the parent-row field with that name ignoring case; if
    // several keys match, the last one wins. With no match it stays an invalid QVariant, and at
    // the root the parent map is empty.
    for (const QString& name : values::parameterNames(m_def.query)) {
        QVariant value;
        for (auto it = parent.begin(); it != parent.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = it.value();
        parameters.insert(name, value);
    }
    std::optional<Table> table = source->run(m_def.query, parameters);
    if (!table) {
        const QString reason = source->lastError();
        return failWith(error, reason.isEmpty() ? QStringLiteral("the query failed: %1").arg(m_def.query)
                                                : QStringLiteral("the query failed: %1 (%2)").arg(m_def.query, reason));
    }
    into.table = std::move(*table);
    // Sized before the sub-report loop so children[row] exists for every row; rows stay empty when
    // no sub-report has a report.
    into.children.assign(into.table.rows.size(), {});

    for (const SubReport& sub : m_subReports) {
        const Report* child = sub.report();
        if (!child)
            continue;
        // One copy of the child's definition is shared by every row's child dataset.
        const auto childDefinition = std::make_shared<const Definition>(child->m_def);
        // For example, 3 rows and 2 sub-reports give 6 child fetches, and each children[row] holds
        // 2 entries in slot order. The first failure aborts the whole fetch with the child's
        // message.
        for (size_t row = 0; row < into.table.rows.size(); ++row) {
            QVariantMap record;
            for (int c = 0; c < into.table.columns.size(); ++c)
                record.insert(into.table.columns[c], into.table.rows[row].value(c));
            auto data = std::make_shared<layout::Dataset>();
            data->definition = childDefinition;
            if (!child->fetch(*data, source, record, depth + 1, error))
                return false;
            into.children[row].push_back({sub.control, std::move(data)});
        }
    }
    return true;
}

bool Report::run(QString* error)
{
    auto data = std::make_unique<layout::Dataset>();
    QString message;
    // Depth 0 here; with kMaxDepth at 8, the root plus eight nested levels run, and a ninth nested
    // level fails.
    const bool ok = fetch(*data, nullptr, {}, 0, &message);
    m_lastError = message;
    // A failed fetch still replaces the data with whatever was filled before the failure, and
    // clears m_hasRun so ensureRun() tries again.
    m_data = std::move(data);
    m_hasRun = ok;
    if (!ok)
        return failWith(error, message);
    return true;
}

bool Report::ensureRun(QString* error)
{
    // After a successful run, later calls reuse the rows until invalidate() is called.
    return m_hasRun || run(error);
}

const Table& Report::data() const
{
    return m_data->table;
}

bool Report::preview(QWidget* parent)
{
    // Unlike paint(), preview always fetches fresh rows.
    if (!run())
        return false;
    print::showPreview(*this, parent, documentTitle());
    return true;
}

QPageLayout Report::pageLayout() const
{
    const PageSetup& page = m_def.page;
    const QPageSize size(page.paper);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (page.orientation) {
        orientation = *page.orientation;
    } else {
        // Paper size is in millimetres times 10 and margins are divided by 10 below, so widths are
        // in tenths of a millimetre. For example, A4 at 2100 with margins of 100 on each side
        // leaves 1900, and a natural width of 2000 turns the page to landscape.
        const double portraitWidth = size.size(QPageSize::Millimeter).width() * 10 - page.margins.left() - page.margins.right();
        if (layout::naturalWidth(m_def) > portraitWidth)
            orientation = QPageLayout::Landscape;
    }
    return QPageLayout(size, orientation, page.margins / 10.0, QPageLayout::Millimeter);
}

void Report::paint(QPainter& painter, QPagedPaintDevice& device)
{
    // Printing a report that never ran shows its rows, or its titles when the query fails.
    ensureRun(nullptr);
    // The document is rebuilt on each call, so definition edits since the run still show.
    const layout::Document document = layout::build(m_def, *m_data);
    layout::paint(document, painter, device);
}

QString Report::documentTitle() const
{
    return m_def.title;
}

bool Report::exportWorkbook(const QString& path, QString* error)
{
    QString message;
    if (!run(&message))
        return failWith(error, message);
    const QFileInfo target(path);
    if (!target.dir().exists() && !QDir().mkpath(target.absolutePath()))
        return failWith(error, QStringLiteral("cannot create the folder %1").arg(target.absolutePath()));

    // A free-form report (cards) has no columns: its rows go out with every field of the query.
    Definition def = m_def;
    // Every query column gets width 200, so all of them are visible.
    if (def.isFreeForm() || def.columns.empty()) {
        def.columns.clear();
        def.columnTitleGroups.clear();
        for (const QString& name : m_data->table.columns)
            def.columns.push_back({name, name, 200.0});
    }
    const layout::Model model(def, m_data->table);
    // Sheet column i is the i-th visible column, not definition column i.
    std::vector<int> visible;
    for (int c = 0; c < int(def.columns.size()); ++c)
        if (def.columns[size_t(c)].width > 0)
            visible.push_back(c);

    office::WorkbookWriter writer(path);
    const int sheet = writer.addSheet(def.title.isEmpty() ? QStringLiteral("报表") : def.title);
    // The first group whose range covers the column wins when ranges overlap.
    auto titledGroup = [&](int column) -> const ColumnTitleGroup* {
        for (const ColumnTitleGroup& g : def.columnTitleGroups)
            if (column >= g.firstColumn && column <= g.lastColumn)
                return &g;
        return nullptr;
    };
    bool twoRows = false;
    for (int c : visible)
        twoRows = twoRows || titledGroup(c);

    // Header: group titles over their first visible column, the columns' titles below them.
    int row = 0;
    const ColumnTitleGroup* previous = nullptr;
    // A group title goes in only at the first of a run of columns with the same group. Columns
    // outside any group keep their title on row 0, leaving row 1 empty there. Widths are divided
    // by 20 with a minimum of 4, so 200 becomes 10.
    for (int i = 0; i < int(visible.size()); ++i) {
        const int c = visible[size_t(i)];
        writer.setColumnWidth(sheet, i, std::max(4.0, def.columns[size_t(c)].width / 20.0));
        const ColumnTitleGroup* g = titledGroup(c);
        if (g && g != previous) {
            writer.writeText(sheet, 0, i, g->title);
            writer.setBold(sheet, 0, i);
        }
        const int titleRow = g ? 1 : 0;
        writer.writeText(sheet, titleRow, i, def.columns[size_t(c)].title);
        writer.setBold(sheet, titleRow, i);
        previous = g;
    }
    row = twoRows ? 2 : 1;

    // Integer fields get 0 decimals, declared fields the decimals of their format, and undeclared
    // fields -1.
    auto decimalsOf = [&](const QString& field) {
        const Field* f = def.field(field);
        if (f && f->type == FieldType::Integer)
            return 0;
        return f ? values::decimals(f->format) : -1;
    };
    for (const layout::Line& line : model.lines()) {
        if (line.kind == layout::Line::Kind::Detail) {
            for (int i = 0; i < int(visible.size()); ++i) {
                const QString& field = def.columns[size_t(visible[size_t(i)])].field;
                const QVariant value = model.value(line.row, field);
                const Field* f = def.field(field);
                // Skipped cells stay empty: null, invalid, byte-array values and dates that
                // values::isEmptyDate treats as empty.
                if (value.isNull() || !value.isValid() || value.typeId() == QMetaType::QByteArray
                    || values::isEmptyDate(value, f))
                    continue;
                bool numeric = values::isNumber(value);
                double number = value.toDouble();
                // Text in a numeric field is parsed after trimming, so " 12.5" becomes 12.5. A
                // declared non-numeric field holding a number falls through to the date or text
                // branches.
                if (!numeric && model.isNumericField(field))
                    number = value.toString().trimmed().toDouble(&numeric);
                if (numeric && (!f || model.isNumericField(field)))
                    writer.writeNumber(sheet, row, i, number, decimalsOf(field));
                else if (value.typeId() == QMetaType::QDate)
                    writer.writeDate(sheet, row, i, value.toDate());
                else if (value.typeId() == QMetaType::QDateTime && (!f || f->format.isEmpty()))
                    writer.writeValue(sheet, row, i, value);
                else
                    writer.writeText(sheet, row, i, model.text(line.row, field));
            }
            ++row;
            continue;
        }
        // Group headers, footers and the summary: the caption in the first column (on a line of
        // its own when that column holds a total), the totals under their columns, all bold.
        const bool firstIsTotal = line.sums && !visible.empty() && model.isNumberColumn(visible.front());
        if (!line.label.isEmpty()) {
            writer.writeText(sheet, row, 0, line.label);
            writer.setBold(sheet, row, 0);
            if (firstIsTotal)
                ++row;
        }
        if (line.sums) {
            for (int i = 0; i < int(visible.size()); ++i) {
                const int c = visible[size_t(i)];
                if (!model.isNumberColumn(c))
                    continue;
                // Totals are indexed by definition column, while the cell uses the sheet position.
                writer.writeNumber(sheet, row, i, line.totals[size_t(c)], decimalsOf(def.columns[size_t(c)].field));
                writer.setBold(sheet, row, i);
            }
        }
        ++row;
    }
    // The file is only written here, and the writer's message reports any failure.
    if (!writer.close(&message))
        return failWith(error, message);
    return true;
}

}  // namespace report
