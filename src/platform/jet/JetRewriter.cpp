/*
 * Rewrites one parsed Jet statement into SQLite's form by editing its flat list of top-level nodes
 * in place. rewriteStatement picks a handler from the upper-cased first word. The SELECT, INSERT,
 * UPDATE and DELETE paths rearrange clauses and then call rewriteSubqueries, which sends each
 * parenthesised SELECT back through rewriteSelect. CREATE and ALTER replace the whole list with
 * one raw node of finished text. Schema changes and a workbook target are recorded in m_result. A
 * problem goes to m_tree through fail and the handler returns at once, so the list may already be
 * partly rewritten.
 */
#include "platform/jet/JetRewriter.h"

#include "platform/jet/JetConvert.h"

#include <QSet>

namespace jet {

using namespace Qt::StringLiterals;

namespace {

// Case-insensitive linear search. It gives Unknown when no column matches, which is also the
// result for every name when the schema lookup returned an empty list.
ColumnType typeOf(const std::vector<Column>& columns, QStringView name)
{
    for (const Column& c : columns)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.type;
    return ColumnType::Unknown;
}

// Splits items at top-level commas.
std::vector<std::pair<size_t, size_t>> splitAtCommas(const Nodes& items, size_t from, size_t to)
{
    // Returns half-open [first, second) ranges, and always at least one, so an empty span gives
    // one empty range; e.g. items a , b over 0..3 give (0,1) and (2,3). A comma inside a Group
    // lies in that group's own items and does not split.
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t start = from;
    for (size_t i = from; i < to; ++i) {
        const Node* n = items[i];
        if (n->kind == NodeKind::Leaf && n->token->kind == TokenKind::Comma) {
            ranges.emplace_back(start, i);
            start = i + 1;
        }
    }
    ranges.emplace_back(start, to);
    return ranges;
}

// Returns items.size() when the word is absent or from is past the end, and callers test against
// size. Nested groups are not searched.
size_t findKeyword(const Nodes& items, QStringView source, QStringView word, size_t from = 0)
{
    for (size_t i = from; i < items.size(); ++i)
        if (isKeywordLeaf(items[i], source, word))
            return i;
    return items.size();
}

// A value written into a column that is a literal alone, or the stored form of one.
void markValue(Node* value)
{
    // A Raw node counts only while it still carries its source token, as the stored dates made by
    // wrapForColumn do.
    if ((value->kind == NodeKind::Leaf
         && (value->token->kind == TokenKind::String || value->token->kind == TokenKind::Number))
        || (value->kind == NodeKind::Raw && value->token))
        value->bindable = true;
}

bool isComparison(const QString& op)
{
    return op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

}  // namespace

// In a statement that gives no rows, a literal compared with something stands for its value alone.
void Rewriter::markComparedLiterals(Nodes& items)
{
    // Walks every depth, through child items and each call's argument lists. Only Leaf operands
    // directly under a non-negated comparison are marked, so in a = b + 1 the 1 is not.
    for (Node* n : items) {
        if (n->kind == NodeKind::Binary && !n->negated && isComparison(n->op)) {
            for (Node* operand : n->items)
                if (operand->kind == NodeKind::Leaf)
                    markValue(operand);
        }
        markComparedLiterals(n->items);
        for (Nodes& arg : n->args)
            markComparedLiterals(arg);
    }
}

// Only DateTime columns are touched. A null value or the NULL keyword passes through unchanged.
void Rewriter::wrapForColumn(Node*& value, ColumnType type)
{
    if (type != ColumnType::DateTime || !value)
        return;
    if (isKeywordLeaf(value, m_sql, u"NULL"))
        return;
    // A literal date text is put in its stored form here, once, rather than on every row.
    if (value->kind == NodeKind::Leaf && value->token->kind == TokenKind::String) {
        const Token* literal = value->token;
        // On success the leaf becomes a raw node with the converted text, and the original token
        // is put back on it so markValue still treats it as a literal.
        if (QString date; writeLiteral(date, m_sql, *literal, Emitter::LiteralUse::How::StoredDate)) {
            value = m_tree.raw(date);
            value->token = literal;
            return;
        }
        m_tree.pin(literal);  // a text that is no date is converted on every row instead
    }
    // Any other value, or a text that did not convert, is wrapped: d becomes a Wrap node with op
    // jet_to_date and items {d}, and value then points at the wrapper.
    Node* wrap = m_tree.make(NodeKind::Wrap);
    wrap->op = u"jet_to_date"_s;
    wrap->items = {value};
    value = wrap;
}

// A Group whose first item is SELECT is a subquery. It goes through rewriteSelect as
// non-top-level, so TOP still becomes LIMIT, but no ORDER BY is added and INTO is refused. Leaves
// and names end the search.
void Rewriter::rewriteSubqueries(Nodes& items)
{
    for (Node* n : items) {
        switch (n->kind) {
        case NodeKind::Group:
            if (!n->items.empty() && isKeywordLeaf(n->items[0], m_sql, u"SELECT"))
                rewriteSelect(n->items, false);
            else
                rewriteSubqueries(n->items);
            break;
        case NodeKind::Binary:
        case NodeKind::Unary:
        case NodeKind::Between:
        case NodeKind::Exists:
        case NodeKind::Wrap:
            rewriteSubqueries(n->items);
            break;
        case NodeKind::Call:
            for (Nodes& arg : n->args)
                rewriteSubqueries(arg);
            break;
        default:
            break;
        }
    }
}

// The disqualifying words are looked for only in the top-level list, so an ORDER BY inside a
// subquery group does not stop the rewrite.
void Rewriter::keepInsertionOrder(Nodes& items)
{
    // Jet reads a table without ORDER BY in the order its rows were added, and the windows list
    // such rows as they come; SQLite may follow an index instead. Say the order out loud.
    for (const char16_t* word : {u"ORDER", u"GROUP", u"DISTINCT", u"UNION", u"HAVING", u"JOIN"})
        if (findKeyword(items, m_sql, word) < items.size())
            return;
    // The query must be FROM followed by one Name. Without FROM, from equals size and the next
    // test returns.
    const size_t from = findKeyword(items, m_sql, u"FROM");
    if (from + 1 >= items.size() || items[from + 1]->kind != NodeKind::Name)
        return;
    size_t end = from + 2;
    if (end < items.size() && items[end]->kind == NodeKind::Name)
        ++end;  // the table's alias
    // After the table and an optional alias, only WHERE or a Raw node, such as the LIMIT already
    // placed by rewriteSelect, may follow; a comma means more tables.
    if (end < items.size() && !isKeywordLeaf(items[end], m_sql, u"WHERE") && items[end]->kind != NodeKind::Raw)
        return;  // more than one table
    static const QSet<QString> aggregates = {u"count"_s, u"sum"_s, u"avg"_s, u"min"_s, u"max"_s,
                                             u"first"_s, u"last"_s};
    for (size_t i = 1; i < from; ++i)
        if (items[i]->kind == NodeKind::Call && aggregates.contains(text(items[i]->token).toString().toLower()))
            return;
    // ORDER BY goes before a trailing LIMIT, so SELECT TOP 5 * FROM t WHERE x ends as … WHERE x
    // ORDER BY rowid LIMIT 5.
    size_t at = items.size();
    if (at > 0 && items[at - 1]->kind == NodeKind::Raw && items[at - 1]->op.startsWith(u"LIMIT"))
        --at;
    items.insert(items.begin() + at, m_tree.raw(u"ORDER BY rowid"_s));
}

void Rewriter::rewriteSelect(Nodes& items, bool topLevel)
{
    // Each SELECT of a UNION carries its own TOP; SQLite's LIMIT goes at the end of that SELECT.
    size_t start = 0;
    while (start < items.size()) {
        // Each pass handles one SELECT of a UNION. end is the next UNION, or items.size() for the
        // last part.
        size_t end = findKeyword(items, m_sql, u"UNION", start + 1);
        size_t i = start + 1;
        while (i < end && (isKeywordLeaf(items[i], m_sql, u"DISTINCT") || isKeywordLeaf(items[i], m_sql, u"ALL")))
            ++i;
        if (i < end && isKeywordLeaf(items[i], m_sql, u"DISTINCTROW")) {
            items.erase(items.begin() + i);
            --end;
        }
        // SELECT TOP 3 a FROM t UNION SELECT b FROM u gives SELECT a FROM t LIMIT 3 UNION …. end
        // moves −2 for the erase and +1 for the insert, so it points at UNION again.
        if (i < end && isKeywordLeaf(items[i], m_sql, u"TOP")) {
            if (i + 1 >= end || !isNumberLiteral(items[i + 1])) {
                fail(u"TOP needs a number"_s);
                return;
            }
            // The count is copied into the LIMIT text, so pinning makes a cached shape of this
            // statement fit only a later one with the same count.
            m_tree.pin(items[i + 1]->token);
            const QString count = text(items[i + 1]->token).toString();
            if (i + 2 < end && isKeywordLeaf(items[i + 2], m_sql, u"PERCENT")) {
                fail(u"TOP … PERCENT is not supported"_s);
                return;
            }
            items.erase(items.begin() + i, items.begin() + i + 2);
            end -= 2;
            items.insert(items.begin() + end, m_tree.raw(u"LIMIT "_s + count));
            ++end;
        }
        // After the last part end is items.size(), so start passes the end and the loop stops.
        start = end + 1;  // past UNION
        if (start < items.size() && isKeywordLeaf(items[start], m_sql, u"ALL"))
            ++start;
    }

    if (topLevel)
        keepInsertionOrder(items);

    // INTO is allowed only in the top-level statement and must be followed by its target.
    const size_t into = findKeyword(items, m_sql, u"INTO");
    if (into < items.size()) {
        if (!topLevel || into + 1 >= items.size()) {
            fail(u"SELECT … INTO must name its target"_s);
            return;
        }
        Node* target = items[into + 1];
        if (auto external = externalTableOf(m_tree, target)) {
            if (external->kind != ExternalTable::Kind::Workbook) {
                fail(u"SELECT … INTO another database file is not supported"_s);
                return;
            }
            m_result.target = external;
            items.erase(items.begin() + into, items.begin() + into + 2);
        } else {
            // SELECT a INTO t FROM u becomes CREATE TABLE t AS SELECT a FROM u. The prefix is one
            // raw node with the name written by the emitter.
            items.erase(items.begin() + into, items.begin() + into + 2);
            QString create = u"CREATE TABLE "_s;
            m_emitter.emit(target, create);
            create += u" AS"_s;
            items.insert(items.begin(), m_tree.raw(create));
            m_result.changesSchema = true;
        }
    }
    rewriteSubqueries(items);
}

void Rewriter::rewriteInsert(Nodes& items)
{
    const size_t into = findKeyword(items, m_sql, u"INTO");
    if (into + 1 >= items.size()) {
        fail(u"INSERT needs INTO and a table"_s);
        return;
    }
    // "基本设置(类别,名称)" parses as a call: take it apart into the table and its column list.
    Node* target = items[into + 1];
    QString table;
    std::vector<QString> columns;
    size_t next = into + 2;
    // Takes the last part of each Name, so t.a gives a. Commas and other non-Name items are
    // skipped.
    auto columnsOf = [&](const Nodes& list) {
        for (const Node* c : list) {
            if (c->kind == NodeKind::Name)
                columns.push_back(nameText(c, c->parts.size() - 1));
        }
    };
    // The table is the call token and the argument lists are the columns. The call is replaced by
    // a Name plus a Group joined with raw commas, giving INSERT INTO t (a, b) ….
    if (target->kind == NodeKind::Call) {
        table = text(target->token).toString();
        Node* name = m_tree.make(NodeKind::Name);
        name->parts = {target->token};
        Node* group = m_tree.make(NodeKind::Group);
        for (size_t a = 0; a < target->args.size(); ++a) {
            if (a > 0)
                group->items.push_back(m_tree.raw(u","_s));
            for (Node* c : target->args[a])
                group->items.push_back(c);
            columnsOf(target->args[a]);
        }
        items[into + 1] = name;
        items.insert(items.begin() + into + 2, group);
        next = into + 3;
    } else if (target->kind == NodeKind::Name) {
        table = nameText(target, target->parts.size() - 1);
        if (next < items.size() && items[next]->kind == NodeKind::Group) {
            columnsOf(items[next]->items);
            ++next;
        }
    } else {
        fail(u"INSERT needs a table name"_s);
        return;
    }
    // Without a column list, values match the schema's columns in order. With no schema both lists
    // are empty and nothing is wrapped.
    const std::vector<Column> schema = tableColumns(table);
    if (columns.empty())
        for (const Column& c : schema)
            columns.push_back(c.name);

    // Values match columns by position, and values beyond the list are not wrapped. Wrapping comes
    // first so that a date text turned into a raw stored date is still marked bindable.
    if (next < items.size() && isKeywordLeaf(items[next], m_sql, u"VALUES")) {
        if (next + 1 >= items.size() || items[next + 1]->kind != NodeKind::Group) {
            fail(u"VALUES needs a list"_s);
            return;
        }
        Nodes& values = items[next + 1]->items;
        const auto ranges = splitAtCommas(values, 0, values.size());
        for (size_t k = 0; k < ranges.size(); ++k) {
            if (k < columns.size() && ranges[k].second > ranges[k].first)
                wrapForColumn(values[ranges[k].first], typeOf(schema, columns[k]));
            // Only one-item values are marked bindable.
            if (ranges[k].second == ranges[k].first + 1)
                markValue(values[ranges[k].first]);
        }
        rewriteSubqueries(values);
        return;
    }
    // The SELECT part is copied out because rewriteSelect expects SELECT at index 0. DISTINCT,
    // DISTINCTROW and TOP with its count are skipped to reach the select list, whose expressions
    // up to FROM match the columns by position.
    if (next < items.size() && isKeywordLeaf(items[next], m_sql, u"SELECT")) {
        Nodes select(items.begin() + next, items.end());
        size_t from = 1;
        while (from < select.size() && (isKeywordLeaf(select[from], m_sql, u"DISTINCT") || isKeywordLeaf(select[from], m_sql, u"DISTINCTROW")))
            ++from;
        if (from < select.size() && isKeywordLeaf(select[from], m_sql, u"TOP"))
            from += 2;
        const size_t end = findKeyword(select, m_sql, u"FROM", from);
        const auto ranges = splitAtCommas(select, from, end);
        for (size_t k = 0; k < ranges.size() && k < columns.size(); ++k)
            if (ranges[k].second > ranges[k].first)
                wrapForColumn(select[ranges[k].first], typeOf(schema, columns[k]));
        // As a non-top-level query, INTO is refused and no ORDER BY rowid is added. The result
        // then replaces everything from SELECT on.
        rewriteSelect(select, false);
        items.erase(items.begin() + next, items.end());
        items.insert(items.end(), select.begin(), select.end());
        return;
    }
    fail(u"INSERT needs VALUES or SELECT"_s);
}

void Rewriter::rewriteUpdate(Nodes& items)
{
    const size_t set = findKeyword(items, m_sql, u"SET");
    if (set >= items.size()) {
        fail(u"UPDATE needs SET"_s);
        return;
    }
    size_t where = findKeyword(items, m_sql, u"WHERE", set);

    struct Source {
        Node* table;
        Node* alias;
    };
    std::vector<Source> sources;
    // Each source between UPDATE and SET is a table Name, optionally followed by a one-part Name
    // alias. An empty source or more than two items fails.
    for (auto [a, b] : splitAtCommas(items, 1, set)) {
        // table [alias]
        if (b <= a || b - a > 2 || items[a]->kind != NodeKind::Name
            || (b - a == 2 && (items[a + 1]->kind != NodeKind::Name || items[a + 1]->parts.size() != 1))) {
            fail(u"UPDATE needs table names"_s);
            return;
        }
        Node* alias = nullptr;
        if (b - a == 2)
            alias = items[a + 1];
        sources.push_back({items[a], alias});
    }

    auto assignments = splitAtCommas(items, set + 1, where);
    // Which table do the assignments change? The qualifier says, or else the table that has the column.
    size_t targetIndex = 0;
    // Only the first assignment decides, and front() always exists. In UPDATE a, b SET b.x = 1 the
    // qualifier b is matched against each alias, or else the table's first part, and the last
    // match wins. An unqualified x picks the first source whose schema has x; otherwise source 0
    // is the target.
    if (sources.size() > 1 && assignments.front().second > assignments.front().first) {
        const Node* first = items[assignments.front().first];
        const Node* column = first->kind == NodeKind::Binary ? first->items[0] : nullptr;
        if (column && column->kind == NodeKind::Name && column->parts.size() == 2) {
            const QString qualifier = nameText(column, 0);
            for (size_t s = 0; s < sources.size(); ++s) {
                const QString alias = sources[s].alias ? nameText(sources[s].alias, 0) : nameText(sources[s].table, 0);
                if (qualifier.compare(alias, Qt::CaseInsensitive) == 0)
                    targetIndex = s;
            }
        } else if (column && column->kind == NodeKind::Name) {
            const QString name = nameText(column, 0);
            for (size_t s = 0; s < sources.size(); ++s) {
                if (typeOf(tableColumns(nameText(sources[s].table, sources[s].table->parts.size() - 1)), name)
                    != ColumnType::Unknown) {
                    targetIndex = s;
                    break;
                }
            }
        }
    }
    const Source target = sources[targetIndex];
    const std::vector<Column> schema = tableColumns(nameText(target.table, target.table->parts.size() - 1));

    // The top-level list is replaced only at the end, so a failed assignment returns with it as it
    // was.
    Nodes rebuilt;
    rebuilt.push_back(items[0]);
    rebuilt.push_back(target.table);
    if (target.alias) {
        rebuilt.push_back(m_tree.raw(u"AS"_s));
        rebuilt.push_back(target.alias);
    }
    rebuilt.push_back(items[set]);
    for (size_t k = 0; k < assignments.size(); ++k) {
        auto [a, b] = assignments[k];
        Node* assignment = items[a];
        if (b - a != 1 || assignment->kind != NodeKind::Binary || assignment->op != u"="
            || assignment->items[0]->kind != NodeKind::Name) {
            fail(u"SET needs column = value"_s);
            return;
        }
        Node* column = assignment->items[0];
        // SQLite names the changed column without a qualifier.
        if (column->parts.size() > 1) {
            Node* bare = m_tree.make(NodeKind::Name);
            bare->parts = {column->parts.back()};
            assignment->items[0] = bare;
            column = bare;
        }
        wrapForColumn(assignment->items[1], typeOf(schema, nameText(column, 0)));
        markValue(assignment->items[1]);
        assignment->op = u":="_s;  // an assignment, written without the parentheses of a comparison
        if (k > 0)
            rebuilt.push_back(m_tree.raw(u","_s));
        rebuilt.push_back(assignment);
    }
    // The other sources become SQLite's FROM list, skipping the target. UPDATE a, b SET b.x = a.y
    // becomes UPDATE b SET x … FROM a.
    if (sources.size() > 1) {
        rebuilt.push_back(m_tree.raw(u"FROM"_s));
        bool firstSource = true;
        for (size_t s = 0; s < sources.size(); ++s) {
            if (s == targetIndex)
                continue;
            if (!firstSource)
                rebuilt.push_back(m_tree.raw(u","_s));
            firstSource = false;
            rebuilt.push_back(sources[s].table);
            if (sources[s].alias) {
                rebuilt.push_back(m_tree.raw(u"AS"_s));
                rebuilt.push_back(sources[s].alias);
            }
        }
    }
    // With no WHERE, where is items.size() and nothing more is copied.
    rebuilt.insert(rebuilt.end(), items.begin() + where, items.end());
    items = std::move(rebuilt);
    rewriteSubqueries(items);
    markComparedLiterals(items);
}

// Writes name, then SQLite type, then the remaining items as written. For a Call type, a single
// numeric argument gives the length, and one toInt cannot read, such as 1.5, stays 0. Through
// sqliteTypeFor, TEXT(50) gets a length check of 50 and plain TEXT one of 255. After fail an empty
// string is returned.
QString Rewriter::columnDefinition(const Nodes& def)
{
    // name type[(n)] [constraints…]
    if (def.size() < 2 || def[0]->kind != NodeKind::Name) {
        fail(u"a column needs a name and a type"_s);
        return {};
    }
    QString out;
    m_emitter.emit(def[0], out);
    const QString column = nameText(def[0], 0);
    const Node* type = def[1];
    QString typeName;
    int length = 0;
    if (type->kind == NodeKind::Name) {
        typeName = nameText(type, 0);
    } else if (type->kind == NodeKind::Call) {
        typeName = text(type->token).toString();
        if (!type->args.empty() && type->args[0].size() == 1 && isNumberLiteral(type->args[0][0]))
            length = text(type->args[0][0]->token).toInt();
    } else {
        fail(u"a column needs a type"_s);
        return {};
    }
    const QString declaration = sqliteTypeFor(typeName, length, column);
    if (declaration.isEmpty()) {
        fail(u"unknown column type "_s + typeName);
        return {};
    }
    out += u' ' + declaration;
    for (size_t i = 2; i < def.size(); ++i) {
        out += u' ';
        m_emitter.emit(def[i], out);
    }
    return out;
}

// changesSchema is set before any check, so a CREATE INDEX passed through unchanged and a failed
// CREATE TABLE both report it. t(a LONG, …) is parsed as a call, and each argument list is one
// column.
void Rewriter::rewriteCreate(Nodes& items)
{
    m_result.changesSchema = true;
    if (items.size() < 3 || !isKeywordLeaf(items[1], m_sql, u"TABLE"))
        return;  // CREATE [UNIQUE] INDEX … reads the same in both dialects
    Node* target = items[2];
    if (target->kind != NodeKind::Call) {
        fail(u"CREATE TABLE needs its columns"_s);
        return;
    }
    QString out = u"CREATE TABLE "_s + quoteIdentifier(text(target->token)) + u'(';
    for (size_t a = 0; a < target->args.size(); ++a) {
        if (a > 0)
            out += u", "_s;
        out += columnDefinition(target->args[a]);
    }
    out += u')';
    items = {m_tree.raw(out)};
}

// Expects ALTER TABLE name ADD|DROP [COLUMN] …. ALTER TABLE t ADD c LONG becomes ALTER TABLE t ADD
// COLUMN c INTEGER. DROP needs exactly one item after the optional COLUMN.
void Rewriter::rewriteAlter(Nodes& items)
{
    m_result.changesSchema = true;
    // ALTER TABLE t ADD [COLUMN] name type | ALTER TABLE t DROP [COLUMN] name
    if (items.size() < 5 || !isKeywordLeaf(items[1], m_sql, u"TABLE") || items[2]->kind != NodeKind::Name) {
        fail(u"ALTER TABLE needs a table"_s);
        return;
    }
    size_t i = 4;
    if (i < items.size() && isKeywordLeaf(items[i], m_sql, u"COLUMN"))
        ++i;
    QString out = u"ALTER TABLE "_s;
    m_emitter.emit(items[2], out);
    if (isKeywordLeaf(items[3], m_sql, u"ADD")) {
        out += u" ADD COLUMN "_s + columnDefinition(Nodes(items.begin() + i, items.end()));
    } else if (isKeywordLeaf(items[3], m_sql, u"DROP") && i + 1 == items.size()) {
        out += u" DROP COLUMN "_s;
        m_emitter.emit(items[i], out);
    } else {
        fail(u"only ALTER TABLE … ADD and … DROP COLUMN are supported"_s);
        return;
    }
    items = {m_tree.raw(out)};
}

void Rewriter::rewriteStatement(Nodes& items)
{
    if (items.empty()) {
        fail(u"empty statement"_s);
        return;
    }
    const Node* first = items[0];
    if (first->kind != NodeKind::Leaf || first->token->kind != TokenKind::Word) {
        fail(u"a statement must start with a keyword"_s);
        return;
    }
    const QString verb = m_tree.upper(first->token);
    if (verb == u"SELECT") {
        rewriteSelect(items, true);
    } else if (verb == u"INSERT") {
        rewriteInsert(items);
    } else if (verb == u"UPDATE") {
        rewriteUpdate(items);
    } else if (verb == u"DELETE") {
        // DELETE * FROM t, DELETE t.* FROM t
        if (items.size() > 1 && (items[1]->kind == NodeKind::Name || items[1]->kind == NodeKind::Leaf)
            && !isKeywordLeaf(items[1], m_sql, u"FROM"))
            items.erase(items.begin() + 1);
        // After the * or t.* item is dropped, only subqueries and compared literals need handling.
        rewriteSubqueries(items);
        markComparedLiterals(items);
    } else if (verb == u"CREATE") {
        rewriteCreate(items);
    } else if (verb == u"ALTER") {
        rewriteAlter(items);
    } else if (verb == u"DROP") {
        // DROP INDEX i ON t becomes DROP INDEX i, and DROP TABLE t has no ON and stays as written.
        m_result.changesSchema = true;
        // Jet: DROP INDEX name ON table
        const size_t on = findKeyword(items, m_sql, u"ON");
        if (on < items.size())
            items.erase(items.begin() + on, items.end());
    } else {
        fail(u"unsupported statement "_s + verb);
    }
}

}  // namespace jet
