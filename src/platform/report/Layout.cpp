/*
 * Turns a report Definition plus its Dataset into a Document of Blocks, each a stack of positioned
 * Ops (a rectangle with text, a picture and a border flag) measured in 0.1 mm. Model flattens the
 * table rows into Lines: details, group headers and footers with per-group totals, and an optional
 * closing summary. Builder turns each Line into a Block, and free-form bands lay out their
 * sub-reports by calling build recursively. paint then calls paginate to stack the blocks into
 * pages at the printer's page height, splitting any block too tall for a page, and draws every Op
 * scaled to the page width, followed by a page-number footer.
 */
#include "platform/report/Layout.h"

#include "platform/print/CellText.h"
#include "platform/report/Values.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace report::layout {

namespace {

constexpr double kTitleGap = 20;      // below the title
constexpr double kPadding = 8;        // between a cell's border and its text
constexpr double kPageFooter = 50;    // the page number line
constexpr double kLine = 1.5;         // border width

// A non-number value is parsed from its trimmed text, and text that does not parse counts as 0 in
// the totals.
double number(const QVariant& value)
{
    if (values::isNumber(value))
        return value.toDouble();
    return value.toString().trimmed().toDouble();
}

// Every table cell is bordered and vertically centred; only the horizontal alignment comes from
// the caller.
Op cell(const QRectF& rect, const QString& text, Qt::Alignment alignment, double fontSize, bool bold = false)
{
    Op op;
    op.rect = rect;
    op.text = text;
    op.alignment = alignment | Qt::AlignVCenter;
    op.fontSize = fontSize;
    op.bold = bold;
    op.border = true;
    return op;
}

struct Placement {
    int column;    // into Definition::columns
    double x;
    double width;
};

// All widths are scaled by one factor so that the total matches `width`. For example, widths 300,
// 0 and 500 with width 1600 give a factor of 2 and placements (0, x 0, w 600) and (2, x 600, w
// 1000); column 1 is skipped. A width of 0 keeps the natural widths.
std::vector<Placement> placeColumns(const Definition& def, double width)
{
    std::vector<Placement> out;
    double natural = 0;
    for (const Column& c : def.columns)
        natural += c.width;
    const double factor = width > 0 && natural > 0 ? width / natural : 1;
    double x = 0;
    for (int i = 0; i < int(def.columns.size()); ++i) {
        if (def.columns[size_t(i)].width <= 0)
            continue;
        const double w = def.columns[size_t(i)].width * factor;
        out.push_back({i, x, w});
        x += w;
    }
    return out;
}

void translate(std::vector<Op>& into, const std::vector<Op>& ops, double dx, double dy)
{
    for (Op op : ops) {
        op.rect.translate(dx, dy);
        into.push_back(std::move(op));
    }
}

class Builder {
public:
    // A free-form report takes the requested width or the rightmost box edge. A columnar report
    // takes the sum of its placed columns, which equals `width` once placeColumns has scaled them.
    Builder(const Definition& def, const Dataset& data, double width)
        : m_def(def), m_data(data), m_model(def, data.table), m_columns(placeColumns(def, width))
    {
        if (def.isFreeForm()) {
            m_width = width > 0 ? width : naturalWidth(def);
        } else {
            m_width = 0;
            for (const Placement& p : m_columns)
                m_width += p.width;
        }
    }

    Document build()
    {
        Document doc;
        doc.fontFamily = m_def.fontFamily;
        doc.width = m_width;
        if (!m_def.title.isEmpty()) {
            Block b;
            // The title's height is derived from its font size. For example, 16 pt gives 16 ×
            // 3.528 × 1.8 ≈ 101.6, so the title block is 121.6 tall with kTitleGap added.
            const double h = m_def.titleFontSize * 3.528 * 1.8;
            Op op = cell(QRectF(0, 0, m_width, h), m_def.title, Qt::AlignHCenter, m_def.titleFontSize, true);
            op.border = false;
            b.ops.push_back(op);
            b.height = h + kTitleGap;
            doc.title = std::move(b);
        }
        if (!m_def.isFreeForm() && !m_columns.empty())
            doc.columnTitles = columnTitles();
        for (const Line& line : m_model.lines()) {
            switch (line.kind) {
            case Line::Kind::Detail:
                doc.body.push_back(m_def.isFreeForm() ? freeForm(line.row) : detail(line.row));
                break;
            case Line::Kind::GroupHeader: {
                Block b;
                b.height = m_def.rowHeight;
                b.ops.push_back(cell(QRectF(0, 0, m_width, b.height), line.label, Qt::AlignLeft, m_def.fontSize, true));
                // keepWithNext makes paginate reserve room for the first detail too, so a header
                // is not left alone at the foot of a page.
                b.keepWithNext = true;
                doc.body.push_back(std::move(b));
                break;
            }
            case Line::Kind::GroupFooter:
            case Line::Kind::Summary:
                doc.body.push_back(totals(line));
                break;
            }
        }
        return doc;
    }

private:
    Block columnTitles() const
    {
        const double h = m_def.rowHeight;
        // A column title group shows when at least one of its columns does.
        auto groupOf = [&](int column) -> const ColumnTitleGroup* {
            for (const ColumnTitleGroup& g : m_def.columnTitleGroups)
                if (column >= g.firstColumn && column <= g.lastColumn)
                    return &g;
            return nullptr;
        };
        bool twoRows = false;
        for (const Placement& p : m_columns)
            twoRows = twoRows || groupOf(p.column);
        Block b;
        b.height = twoRows ? 2 * h : h;
        for (const Placement& p : m_columns) {
            const QString& title = m_def.columns[size_t(p.column)].title;
            // In the two-row layout, grouped columns put their own titles in the lower row.
            // Ungrouped columns span both rows.
            if (groupOf(p.column))
                b.ops.push_back(cell(QRectF(p.x, h, p.width, h), title, Qt::AlignHCenter, m_def.fontSize, true));
            else
                b.ops.push_back(cell(QRectF(p.x, 0, p.width, b.height), title, Qt::AlignHCenter, m_def.fontSize, true));
        }
        for (const ColumnTitleGroup& g : m_def.columnTitleGroups) {
            double left = -1, right = 0;
            for (const Placement& p : m_columns) {
                // Only visible columns that this group actually claims extend its title. A group
                // whose columns are all hidden keeps left at -1 and is not drawn.
                if (p.column < g.firstColumn || p.column > g.lastColumn || groupOf(p.column) != &g)
                    continue;
                if (left < 0)
                    left = p.x;
                right = p.x + p.width;
            }
            if (left >= 0)
                b.ops.push_back(cell(QRectF(left, 0, right - left, h), g.title, Qt::AlignHCenter, m_def.fontSize, true));
        }
        return b;
    }

    Block detail(int row) const
    {
        Block b;
        b.height = m_def.rowHeight;
        for (const Placement& p : m_columns) {
            const QString& field = m_def.columns[size_t(p.column)].field;
            const QVariant value = m_model.value(row, field);
            // A field declared as Integer or Number is right-aligned, and so is any value that is
            // a number even when no field is declared for it.
            const bool numeric = m_model.isNumericField(field) || values::isNumber(value);
            b.ops.push_back(cell(QRectF(p.x, 0, p.width, b.height), m_model.text(row, field),
                                 numeric ? Qt::AlignRight : Qt::AlignLeft, m_def.fontSize));
        }
        return b;
    }

    Block totals(const Line& line) const
    {
        Block b;
        const double h = m_def.rowHeight;
        int firstSum = -1;
        // firstSum is the position of the first visible number column. Without sums, or with no
        // number column visible, the footer is a single full-width caption line.
        if (line.sums)
            for (int i = 0; i < int(m_columns.size()) && firstSum < 0; ++i)
                if (m_model.isNumberColumn(m_columns[size_t(i)].column))
                    firstSum = i;
        if (firstSum < 0) {
            b.height = h;
            b.ops.push_back(cell(QRectF(0, 0, m_width, h), line.label, Qt::AlignLeft, m_def.fontSize, true));
            return b;
        }
        // The caption takes the columns before the first total, or a line of its own.
        double top = 0;
        const double captionWidth = m_columns[size_t(firstSum)].x;
        // For example, with visible columns at x 0, 300 and 700 and the first total at 700, the
        // caption spans 0 to 700. When the first total is the leftmost column, a non-empty caption
        // gets a full-width row of its own above the totals, and an empty one is dropped.
        if (captionWidth > 0) {
            b.ops.push_back(cell(QRectF(0, 0, captionWidth, h), line.label, Qt::AlignHCenter, m_def.fontSize, true));
        } else if (!line.label.isEmpty()) {
            b.ops.push_back(cell(QRectF(0, 0, m_width, h), line.label, Qt::AlignLeft, m_def.fontSize, true));
            top = h;
        }
        for (size_t i = size_t(firstSum); i < m_columns.size(); ++i) {
            const Placement& p = m_columns[i];
            QString text;
            // Columns after the first total that are not number columns still get an empty
            // bordered cell, so the row stays closed. line.totals is indexed by
            // Definition::columns, which is why p.column is used here.
            if (m_model.isNumberColumn(p.column)) {
                const Field* f = m_def.field(m_def.columns[size_t(p.column)].field);
                text = values::formatNumber(line.totals[size_t(p.column)], f ? f->format : QString());
            }
            b.ops.push_back(cell(QRectF(p.x, top, p.width, h), text, Qt::AlignRight, m_def.fontSize, true));
        }
        b.height = top + h;
        return b;
    }

    // A card-like band: boxes where the template puts them; a sub-report's rows push down what
    // lies below it when they need more room than its box.
    Block freeForm(int row) const
    {
        struct Sub {
            const Box* box;
            std::vector<Op> ops;
            double extra = 0;
        };
        std::vector<Sub> subs;
        for (const Box& box : m_def.boxes) {
            if (box.kind != Box::Kind::SubReport)
                continue;
            Sub sub{&box, {}, 0};
            // A sub-report without matching child data keeps no ops and zero extra, so it neither
            // draws nor pushes anything.
            if (const Dataset* child = childData(row, box.value)) {
                const Document doc = layout::build(*child->definition, *child, box.rect.width());
                double y = 0;
                auto stack = [&](const Block& block) {
                    translate(sub.ops, block.ops, 0, y);
                    y += block.height;
                };
                if (doc.title)
                    stack(*doc.title);
                if (doc.columnTitles)
                    stack(*doc.columnTitles);
                for (const Block& block : doc.body)
                    stack(block);
                // extra is how far the child's stacked blocks overflow the box. For example, a box
                // 200 tall whose child content is 350 tall has an extra of 150.
                sub.extra = std::max(0.0, y - box.rect.height());
            }
            subs.push_back(std::move(sub));
        }
        // A box is pushed down by the extra of every other sub-report whose box ends at or above
        // its top. For example, a box at top 320 below a sub-report box spanning 100 to 300 with
        // an extra of 150 moves to 470. Boxes beside or overlapping the sub-report do not move.
        auto shiftAt = [&](double top, const Box* self) {
            double shift = 0;
            for (const Sub& s : subs)
                if (s.box != self && s.box->rect.bottom() <= top)
                    shift += s.extra;
            return shift;
        };

        Block b;
        double totalExtra = 0;
        for (const Sub& s : subs)
            totalExtra += s.extra;
        b.height = m_def.detailHeight + totalExtra;
        for (const Box& box : m_def.boxes) {
            const double shift = shiftAt(box.rect.top(), &box);
            if (box.kind == Box::Kind::SubReport) {
                const auto it = std::find_if(subs.begin(), subs.end(), [&](const Sub& s) { return s.box == &box; });
                translate(b.ops, it->ops, box.rect.left(), box.rect.top() + shift);
                // The band grows to hold the sub-report's full content after its own shift.
                b.height = std::max(b.height, box.rect.bottom() + shift + it->extra);
                continue;
            }
            Op op;
            op.rect = box.rect.translated(0, shift);
            op.fontSize = box.fontSize > 0 ? box.fontSize : m_def.fontSize;
            op.bold = box.bold;
            op.alignment = box.alignment;
            op.border = box.border;
            op.wrap = box.wrap;
            if (box.kind == Box::Kind::Text)
                op.text = box.value;
            else if (box.kind == Box::Kind::Field)
                op.text = m_model.text(row, box.value);
            else
                op.picture = QImage::fromData(m_model.value(row, box.value).toByteArray());
            b.height = std::max(b.height, op.rect.bottom());
            b.ops.push_back(std::move(op));
        }
        return b;
    }

    const Dataset* childData(int row, const QString& control) const
    {
        // Child datasets are stored per detail row. A row without an entry, a control matched
        // case-insensitively but with no data, or data with no definition all give nullptr.
        if (row >= int(m_data.children.size()))
            return nullptr;
        for (const Dataset::Child& c : m_data.children[size_t(row)])
            if (c.control.compare(control, Qt::CaseInsensitive) == 0 && c.data && c.data->definition)
                return c.data.get();
        return nullptr;
    }

    const Definition& m_def;
    const Dataset& m_data;
    Model m_model;
    std::vector<Placement> m_columns;
    double m_width = 0;
};

// The lowest cut at most `room` below the block's top that runs through no box.
double cutPoint(const Block& block, double room)
{
    // The candidates are `room` itself plus every op edge strictly between 0 and room. Tried from
    // the lowest upwards, the first one that no op straddles wins. For example, with room 500 and
    // ops at 0–200 and 250–600, 500 cuts the second op and 250 is returned. With ops at 0–200 and
    // 150–600 every candidate cuts an op, so the result is 0.
    std::vector<double> candidates{room};
    for (const Op& op : block.ops) {
        if (op.rect.top() > 0 && op.rect.top() < room)
            candidates.push_back(op.rect.top());
        if (op.rect.bottom() > 0 && op.rect.bottom() < room)
            candidates.push_back(op.rect.bottom());
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (double c : candidates) {
        const bool crosses = std::any_of(block.ops.begin(), block.ops.end(),
                                         [&](const Op& op) { return op.rect.top() < c && op.rect.bottom() > c; });
        if (!crosses)
            return c;
    }
    return 0;
}

// `scale` turns 0.1 mm into device pixels; `fit` is how much the report is shrunk to the page.
void drawOp(const Op& op, QPainter& painter, const QString& family, const QRectF& r, double scale, double fit)
{
    if (op.border) {
        // The border is at least one device pixel wide, so it stays visible at small scales.
        painter.setPen(QPen(Qt::black, std::max(1.0, kLine * scale)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    if (!op.picture.isNull()) {
        QSizeF size = op.picture.size();
        // The picture keeps its aspect ratio and is centred in the box, leaving any spare space
        // empty.
        size.scale(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
        painter.drawImage(target, op.picture);
    }
    if (op.text.isEmpty())
        return;
    QFont font(family);
    // The font shrinks with the report's fit factor, but never below 1 pt.
    font.setPointSizeF(std::max(1.0, op.fontSize * fit));
    font.setBold(op.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaped glyph variants (Noto CJK's digits after Latin letters) have no code point, and the
    // PDF's text would lose them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setPen(Qt::black);
    // Horizontal padding applies only to bordered cells, so free text and the page number start at
    // their rectangle's edge.
    const double pad = op.border ? kPadding * scale : 0;
    print::drawCellText(painter, {op.text, font, op.fontSize, op.alignment, op.wrap}, r, QMarginsF(pad, 0, pad, 0));
}

}  // namespace

Model::Model(const Definition& definition, const Table& table) : m_def(definition), m_table(table)
{
    // The loop runs from the last column to the first so that, with duplicate case-folded names,
    // the earliest column's index is the one left in the map.
    for (int i = int(m_table.columns.size()) - 1; i >= 0; --i)
        m_columnOf.insert(m_table.columns[i].toCaseFolded(), i);
    for (const Column& c : m_def.columns) {
        bool numeric = false;
        if (const Field* f = m_def.field(c.field)) {
            // Only fields declared as Number are summed; Integer fields are not. Undeclared fields
            // are judged by the first non-null value in the column, which must be a double.
            numeric = f->type == FieldType::Number;
        } else {
            const int col = m_table.column(c.field);
            for (size_t r = 0; col >= 0 && r < m_table.rows.size(); ++r) {
                const QVariant& v = m_table.rows[r].value(col);
                if (!v.isNull()) {
                    numeric = v.typeId() == QMetaType::Double;
                    break;
                }
            }
        }
        m_numberColumn.push_back(numeric);
    }
}

QVariant Model::value(int row, const QString& field) const
{
    const int col = m_columnOf.value(field.toCaseFolded(), -1);
    // Unknown fields and out-of-range rows, including the summary's row of -1, give a null
    // QVariant.
    if (col < 0 || row < 0 || row >= int(m_table.rows.size()))
        return {};
    return m_table.rows[size_t(row)].value(col);
}

QString Model::text(int row, const QString& field) const
{
    return values::text(value(row, field), m_def.field(field));
}

// Wider than the number-column check used for totals: Integer fields are included here but only
// affect alignment.
bool Model::isNumericField(const QString& field) const
{
    const Field* f = m_def.field(field);
    return f && (f->type == FieldType::Number || f->type == FieldType::Integer);
}

// Texts are joined as written. Each field value is followed by two spaces unless it is the last
// item. For example, [Text "Dept: ", Field dept, Text "x"] gives "Dept: Sales  x".
QString Model::label(const Band& band, int row) const
{
    QString out;
    for (size_t i = 0; i < band.items.size(); ++i) {
        const BandItem& item = band.items[i];
        if (item.kind == BandItem::Kind::Text) {
            out += item.value;
            continue;
        }
        out += text(row, item.value);
        if (i + 1 < band.items.size())
            out += QStringLiteral("  ");
    }
    return out;
}

std::vector<Line> Model::lines() const
{
    std::vector<Line> out;
    const int n = int(m_table.rows.size());
    // Totals come in one slot per Definition column over the rows [from, to); columns that are not
    // number columns stay 0.
    auto totals = [&](int from, int to) {
        std::vector<double> t(m_def.columns.size(), 0.0);
        for (size_t c = 0; c < m_def.columns.size(); ++c)
            if (m_numberColumn[c])
                for (int r = from; r < to; ++r)
                    t[c] += number(value(r, m_def.columns[c].field));
        return t;
    };
    if (m_def.group) {
        const Group& g = *m_def.group;
        for (int start = 0; start < n;) {
            const QVariant key = value(start, g.field);
            int end = start + 1;
            // Groups are runs of consecutive rows whose keys compare equal as QVariants. Unsorted
            // rows with the same key therefore form separate groups.
            while (end < n && value(end, g.field) == key)
                ++end;
            // A header needs at least one item. A footer shows when it has items or sums, because
            // Band::isEmpty counts sums.
            if (!g.header.items.empty())
                out.push_back({Line::Kind::GroupHeader, start, label(g.header, start), false, {}});
            for (int r = start; r < end; ++r)
                out.push_back({Line::Kind::Detail, r, {}, false, {}});
            if (!g.footer.isEmpty())
                out.push_back({Line::Kind::GroupFooter, end - 1, label(g.footer, end - 1), g.footer.sums,
                               g.footer.sums ? totals(start, end) : std::vector<double>{}});
            start = end;
        }
    } else {
        for (int r = 0; r < n; ++r)
            out.push_back({Line::Kind::Detail, r, {}, false, {}});
    }
    if (m_def.summary)
        out.push_back({Line::Kind::Summary, -1, *m_def.summary, true, totals(0, n)});
    return out;
}

// A free-form report is as wide as its rightmost box edge. A columnar report is as wide as the sum
// of all column widths, hidden ones adding 0.
double naturalWidth(const Definition& definition)
{
    double width = 0;
    if (definition.isFreeForm()) {
        for (const Box& b : definition.boxes)
            width = std::max(width, b.rect.right());
        return width;
    }
    for (const Column& c : definition.columns)
        width += c.width;
    return width;
}

Document build(const Definition& definition, const Dataset& data, double width)
{
    return Builder(definition, data, width).build();
}

Pages paginate(const Document& document, double height)
{
    Pages out;
    double y = 0;
    double contentTop = 0;
    // Each placed block is copied into pieces, and the page records its top and its piece index.
    auto place = [&](Block block) {
        out.pages.back().blocks.push_back({y, int(out.pieces.size())});
        y += block.height;
        out.pieces.push_back(std::move(block));
    };
    auto startPage = [&] {
        out.pages.emplace_back();
        y = 0;
        // The title appears only on the first page, while column titles repeat on every page.
        // contentTop marks where body content starts, so an empty page can be recognised.
        if (out.pages.size() == 1 && document.title)
            place(*document.title);
        if (document.columnTitles)
            place(*document.columnTitles);
        contentTop = y;
    };
    startPage();
    const std::vector<Block>& body = document.body;
    for (size_t i = 0; i < body.size(); ++i) {
        Block block = body[i];
        double need = block.height;
        if (block.keepWithNext && i + 1 < body.size())
            need += body[i + 1].height;
        // A page break happens only when the page already holds body content. A block too tall
        // even for an empty page is placed anyway and split below.
        if (y + need > height && y > contentTop)
            startPage();
        // Only a band taller than a whole page is cut, between its boxes where it can be.
        while (y + block.height > height) {
            double cut = cutPoint(block, height - y);
            // With no clean cut and body content already on the page, the block is retried on a
            // fresh page. On a page that is still empty it is cut at the page bottom, even through
            // a box.
            if (cut <= 0 && y > contentTop) {
                startPage();
                continue;
            }
            if (cut <= 0)
                cut = height - y;
            Block first, rest;
            first.height = cut;
            rest.height = block.height - cut;
            for (Op& op : block.ops) {
                // An op that straddles a forced cut stays whole in the first piece and is clipped
                // by paint. Ops starting at or below the cut move to the rest with their tops
                // shifted up by the cut.
                if (op.rect.top() < cut) {
                    first.ops.push_back(std::move(op));
                } else {
                    op.rect.translate(0, -cut);
                    rest.ops.push_back(std::move(op));
                }
            }
            place(std::move(first));
            startPage();
            block = std::move(rest);
        }
        place(std::move(block));
    }
    return out;
}

void paint(const Document& document, QPainter& painter, QPagedPaintDevice& device)
{
    const QRectF body = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // paintRect is in millimetres, and multiplying by 10 gives the report's 0.1 mm units.
    const double bodyWidth = body.width() * 10;
    const double bodyHeight = body.height() * 10;
    // The report is only ever shrunk, to fit a page that is too narrow, and never enlarged. For
    // example, a 2400-wide report on a 1800-wide body gets a fit of 0.75.
    const double fit = document.width > bodyWidth && document.width > 0 ? bodyWidth / document.width : 1.0;
    // There are 254 tenths of a millimetre to an inch, so this turns report units into device
    // pixels.
    const double kx = device.logicalDpiX() / 254.0;
    const double ky = device.logicalDpiY() / 254.0;
    // The leftover width centres the scaled report. Because it is already in page units, toDevice
    // adds it before scaling and not after.
    const double left = (bodyWidth - document.width * fit) / 2;
    // The page height is divided by fit so that, after shrinking, the stacked content fills the
    // body above the footer strip.
    const Pages pages = paginate(document, (bodyHeight - kPageFooter) / fit);
    auto toDevice = [&](const QRectF& r, double top) {
        return QRectF((left + r.x() * fit) * kx, (top + r.y()) * fit * ky, r.width() * fit * kx, r.height() * fit * ky);
    };
    const int count = int(pages.pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        // The clip keeps split ops from spilling into the footer strip or onto the next page.
        painter.setClipRect(QRectF(0, 0, bodyWidth * kx, (bodyHeight - kPageFooter) * ky));
        for (const Page::Placed& placed : pages.pages[size_t(i)].blocks)
            for (const Op& op : pages.pieces[size_t(placed.piece)].ops)
                drawOp(op, painter, document.fontFamily, toDevice(op.rect, placed.y), fit * kx, fit);
        painter.restore();
        Op number;
        // Fills in the current page number and the page count. The number is drawn at scale 1,
        // without the report's shrink, centred at the bottom of the footer strip.
        number.text = QStringLiteral("第%1页  共%2页").arg(i + 1).arg(count);
        number.fontSize = 9;
        number.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        drawOp(number, painter, document.fontFamily,
               QRectF(0, (bodyHeight - kPageFooter) * ky, bodyWidth * kx, kPageFooter * ky), kx, 1.0);
    }
}

}  // namespace report::layout
