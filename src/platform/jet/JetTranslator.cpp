#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetConvert.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTokenizer.h"

#include <QSet>
#include <deque>
#include <sqlite3.h>

namespace jet {
namespace {

// Words that structure a statement rather than start an expression.
const QSet<QString>& clauseKeywords()
{
    static const QSet<QString> words = {
        u"SELECT"_qs, u"DISTINCT"_qs, u"DISTINCTROW"_qs, u"TOP"_qs, u"PERCENT"_qs, u"FROM"_qs,
        u"WHERE"_qs, u"GROUP"_qs, u"BY"_qs, u"HAVING"_qs, u"ORDER"_qs, u"ASC"_qs, u"DESC"_qs,
        u"INSERT"_qs, u"INTO"_qs, u"VALUES"_qs, u"UPDATE"_qs, u"SET"_qs, u"DELETE"_qs,
        u"CREATE"_qs, u"ALTER"_qs, u"DROP"_qs, u"TABLE"_qs, u"COLUMN"_qs, u"ADD"_qs, u"AS"_qs,
        u"ON"_qs, u"JOIN"_qs, u"INNER"_qs, u"LEFT"_qs, u"RIGHT"_qs, u"OUTER"_qs, u"UNION"_qs,
        u"ALL"_qs, u"INDEX"_qs, u"PRIMARY"_qs, u"KEY"_qs, u"CONSTRAINT"_qs, u"UNIQUE"_qs,
        u"REFERENCES"_qs, u"DEFAULT"_qs,
    };
    return words;
}

enum class NodeKind { Leaf, Name, Group, Call, Binary, Unary, Between, Exists, Raw, Wrap };

struct Node {
    NodeKind kind = NodeKind::Leaf;
    const Token* token = nullptr;           // Leaf; the function name of a Call
    QString op;                             // upper-case operator of Binary/Unary; function of Wrap; text of Raw
    bool negated = false;                   // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT
    std::vector<const Token*> parts;        // Name: words, bracket names and '*' joined by dots
    std::vector<Node*> items;               // Group: contents; Binary: l, r; Unary/Wrap: x; Between: x, lo, hi; Exists: group
    std::vector<std::vector<Node*>> args;   // Call
};

using Nodes = std::vector<Node*>;

class Translator {
public:
    Translator(QStringView sql, const SchemaLookup* schema) : m_sql(sql), m_schema(schema) {}

    Translation run();

private:
    // ---- parsing -------------------------------------------------------------------------
    const Token* peek(qsizetype ahead = 0) const
    {
        const qsizetype i = m_pos + ahead;
        return i < qsizetype(m_tokens.size()) ? &m_tokens[i] : nullptr;
    }
    QStringView text(const Token* t) const { return t->text(m_sql); }
    QString upper(const Token* t) const { return text(t).toString().toUpper(); }
    bool isWord(const Token* t, QStringView word) const
    {
        return t && t->kind == TokenKind::Word && text(t).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isClauseKeyword(qsizetype ahead) const;
    Node* make(NodeKind kind)
    {
        m_arena.emplace_back();
        m_arena.back().kind = kind;
        return &m_arena.back();
    }
    Node* raw(const QString& text)
    {
        Node* n = make(NodeKind::Raw);
        n->op = text;
        return n;
    }
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    Nodes parseSequence(bool stopAtComma);
    Node* parseExpression(int minPrecedence);
    Node* parsePrefix();
    Node* parseName();
    int infixPrecedence(QString* op, bool* negated) const;

    // ---- rewriting -----------------------------------------------------------------------
    void rewriteStatement(Nodes& items);
    void rewriteSelect(Nodes& items, bool topLevel);
    void keepInsertionOrder(Nodes& items);
    void rewriteSubqueries(Nodes& items);
    void rewriteInsert(Nodes& items);
    void rewriteUpdate(Nodes& items);
    void rewriteCreate(Nodes& items);
    void rewriteAlter(Nodes& items);
    void wrapForColumn(Node*& value, ColumnType type);
    std::vector<Column> tableColumns(QStringView table) const
    {
        return m_schema ? m_schema->columns(table) : std::vector<Column>{};
    }
    static ColumnType typeOf(const std::vector<Column>& columns, QStringView name);
    QString nameText(const Node* name, qsizetype part) const;
    std::optional<ExternalTable> externalOf(const Node* name);
    QString columnDefinition(const Nodes& def);

    // ---- emission ------------------------------------------------------------------------
    void emit(const Nodes& items, QString& out);
    void emit(const Node* node, QString& out);
    void emitLeaf(const Token* t, QString& out);
    void emitName(const Node* node, QString& out);
    void emitCall(const Node* node, QString& out);

    QStringView m_sql;
    const SchemaLookup* m_schema;
    std::vector<Token> m_tokens;
    qsizetype m_pos = 0;
    std::deque<Node> m_arena;
    QString m_error;
    Translation m_result;
};

bool isNumberLiteral(const Node* n)
{
    return n->kind == NodeKind::Leaf && n->token->kind == TokenKind::Number;
}

// A bare word, whether it stands as a keyword leaf or was read as a one-part name (NULL, TRUE).
bool isKeywordLeaf(const Node* n, QStringView source, QStringView word)
{
    const Token* t = n->kind == NodeKind::Leaf ? n->token
        : (n->kind == NodeKind::Name && n->parts.size() == 1) ? n->parts[0] : nullptr;
    return t && t->kind == TokenKind::Word && t->text(source).compare(word, Qt::CaseInsensitive) == 0;
}

QString quoteIdentifier(QStringView name)
{
    bool plain = !name.isEmpty() && !name[0].isDigit();
    bool ascii = true;
    for (QChar c : name) {
        if (c.unicode() >= 128) {
            ascii = false;
            if (!c.isLetterOrNumber() && !c.isMark() && !c.isSurrogate())
                plain = false;
        } else if (!(c.isLetterOrNumber() || c == u'_')) {
            plain = false;
        }
    }
    if (plain && ascii) {
        const QByteArray utf8 = name.toUtf8();
        if (sqlite3_keyword_check(utf8.constData(), int(utf8.size())))
            plain = false;
    }
    if (plain)
        return name.toString();
    QString quoted = name.toString();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString quoteText(QStringView value)
{
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'\'';
    for (QChar c : value) {
        quoted += c;
        if (c == u'\'')
            quoted += u'\'';
    }
    quoted += u'\'';
    return quoted;
}

bool Translator::isClauseKeyword(qsizetype ahead) const
{
    const Token* t = peek(ahead);
    if (!t || t->kind != TokenKind::Word || t->length > 11)
        return false;
    const QString word = upper(t);
    if (!clauseKeywords().contains(word))
        return false;
    // left( and right( are the text functions, not joins.
    if ((word == u"LEFT" || word == u"RIGHT") && peek(ahead + 1) && peek(ahead + 1)->kind == TokenKind::LeftParen)
        return false;
    return true;
}

Nodes Translator::parseSequence(bool stopAtComma)
{
    Nodes items;
    while (const Token* t = peek()) {
        if (!m_error.isEmpty())
            break;
        if (t->kind == TokenKind::RightParen)
            break;
        if (t->kind == TokenKind::Comma) {
            if (stopAtComma)
                break;
            Node* n = make(NodeKind::Leaf);
            n->token = t;
            items.push_back(n);
            ++m_pos;
            continue;
        }
        if (t->kind == TokenKind::Semicolon) {
            if (m_pos + 1 != qsizetype(m_tokens.size()))
                fail(QStringLiteral("only one statement at a time"));
            ++m_pos;
            break;
        }
        if (isClauseKeyword(0)) {
            Node* n = make(NodeKind::Leaf);
            n->token = t;
            items.push_back(n);
            ++m_pos;
            // TOP takes a bare count: "TOP 1 *" must not read as a multiplication.
            if (isWord(t, u"TOP") && peek() && peek()->kind == TokenKind::Number) {
                Node* count = make(NodeKind::Leaf);
                count->token = peek();
                items.push_back(count);
                ++m_pos;
            }
            continue;
        }
        const qsizetype before = m_pos;
        items.push_back(parseExpression(0));
        if (m_pos == before) {
            fail(QStringLiteral("unexpected '") + text(t).toString() + u'\'');
            break;
        }
    }
    return items;
}

int Translator::infixPrecedence(QString* op, bool* negated) const
{
    const Token* t = peek();
    if (!t)
        return -1;
    *negated = false;
    if (t->kind == TokenKind::Operator) {
        const QStringView o = text(t);
        *op = o.toString();
        if (o == u"=" || o == u"<>" || o == u"<" || o == u">" || o == u"<=" || o == u">=" || o == u"!=")
            return 4;
        if (o == u"&")
            return 5;
        if (o == u"+" || o == u"-")
            return 6;
        if (o == u"\\")
            return 8;
        if (o == u"*" || o == u"/")
            return 9;
        if (o == u"^")
            return 11;
        return -1;
    }
    if (t->kind != TokenKind::Word)
        return -1;
    const QString word = upper(t);
    if (word == u"NOT") {
        const Token* next = peek(1);
        if (isWord(next, u"LIKE") || isWord(next, u"IN") || isWord(next, u"BETWEEN")) {
            *negated = true;
            *op = upper(next);
            return 4;
        }
        return -1;
    }
    *op = word;
    if (word == u"OR" || word == u"XOR")
        return 1;
    if (word == u"AND")
        return 2;
    if (word == u"LIKE" || word == u"IN" || word == u"IS" || word == u"BETWEEN")
        return 4;
    if (word == u"MOD")
        return 7;
    return -1;
}

Node* Translator::parseExpression(int minPrecedence)
{
    Node* left = parsePrefix();
    while (left && m_error.isEmpty()) {
        QString op;
        bool negated = false;
        const int precedence = infixPrecedence(&op, &negated);
        if (precedence < 0 || precedence < minPrecedence)
            break;
        m_pos += negated ? 2 : 1;
        if (op == u"BETWEEN") {
            Node* n = make(NodeKind::Between);
            n->negated = negated;
            Node* low = parseExpression(5);
            if (!isWord(peek(), u"AND")) {
                fail(QStringLiteral("BETWEEN without AND"));
                return left;
            }
            ++m_pos;
            Node* high = parseExpression(5);
            n->items = {left, low, high};
            left = n;
            continue;
        }
        Node* n = make(NodeKind::Binary);
        n->op = op;
        n->negated = negated;
        Node* right = nullptr;
        if (op == u"IS") {
            if (isWord(peek(), u"NOT")) {
                n->negated = true;
                ++m_pos;
            }
            right = parsePrefix();
        } else if (op == u"IN") {
            right = parsePrefix();
        } else {
            right = parseExpression(precedence + 1);
        }
        if (!right) {
            fail(QStringLiteral("missing operand after ") + op);
            return left;
        }
        n->items = {left, right};
        left = n;
    }
    return left;
}

Node* Translator::parseName()
{
    Node* n = make(NodeKind::Name);
    n->parts.push_back(peek());
    ++m_pos;
    while (peek() && peek()->kind == TokenKind::Dot) {
        const Token* part = peek(1);
        const bool star = part && part->kind == TokenKind::Operator && text(part) == u"*";
        if (!part || !(part->kind == TokenKind::Word || part->kind == TokenKind::BracketName || star)) {
            fail(QStringLiteral("a name must follow '.'"));
            break;
        }
        n->parts.push_back(part);
        m_pos += 2;
    }
    return n;
}

Node* Translator::parsePrefix()
{
    const Token* t = peek();
    if (!t) {
        fail(QStringLiteral("unexpected end of statement"));
        return nullptr;
    }
    switch (t->kind) {
    case TokenKind::Operator: {
        const QStringView o = text(t);
        if (o == u"*") {
            Node* n = make(NodeKind::Leaf);
            n->token = t;
            ++m_pos;
            return n;
        }
        if (o == u"-" || o == u"+") {
            ++m_pos;
            Node* n = make(NodeKind::Unary);
            n->op = o.toString();
            Node* operand = parseExpression(10);
            if (!operand)
                return nullptr;
            n->items = {operand};
            return n;
        }
        fail(QStringLiteral("unexpected '") + o.toString() + u'\'');
        return nullptr;
    }
    case TokenKind::LeftParen: {
        ++m_pos;
        Node* n = make(NodeKind::Group);
        n->items = parseSequence(false);
        if (!peek() || peek()->kind != TokenKind::RightParen) {
            fail(QStringLiteral("missing ')'"));
            return n;
        }
        ++m_pos;
        return n;
    }
    case TokenKind::BracketName:
        return parseName();
    case TokenKind::Word: {
        if (isWord(t, u"NOT")) {
            ++m_pos;
            Node* n = make(NodeKind::Unary);
            n->op = u"NOT"_qs;
            Node* operand = parseExpression(3);
            if (!operand)
                return nullptr;
            n->items = {operand};
            return n;
        }
        if (isWord(t, u"EXISTS")) {
            ++m_pos;
            Node* n = make(NodeKind::Exists);
            Node* group = parsePrefix();
            if (!group || group->kind != NodeKind::Group) {
                fail(QStringLiteral("EXISTS needs a subquery"));
                return n;
            }
            n->items = {group};
            return n;
        }
        const Token* next = peek(1);
        if (next && next->kind == TokenKind::LeftParen && !isClauseKeyword(0)) {
            Node* n = make(NodeKind::Call);
            n->token = t;
            m_pos += 2;
            if (peek() && peek()->kind == TokenKind::RightParen) {
                ++m_pos;
                return n;
            }
            for (;;) {
                n->args.push_back(parseSequence(true));
                const Token* sep = peek();
                if (!sep) {
                    fail(QStringLiteral("missing ')'"));
                    return n;
                }
                ++m_pos;
                if (sep->kind == TokenKind::RightParen)
                    return n;
            }
        }
        return parseName();
    }
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Date:
    case TokenKind::Parameter:
    case TokenKind::NamedParameter:
    case TokenKind::SystemVariable: {
        Node* n = make(NodeKind::Leaf);
        n->token = t;
        ++m_pos;
        return n;
    }
    default:
        return nullptr;
    }
}

// ---- rewriting ---------------------------------------------------------------------------

QString Translator::nameText(const Node* name, qsizetype part) const
{
    const Token* t = name->parts[part];
    return text(t).toString();
}

std::optional<ExternalTable> Translator::externalOf(const Node* name)
{
    if (name->kind != NodeKind::Name || name->parts.size() != 2 || name->parts[0]->kind != TokenKind::BracketName)
        return std::nullopt;
    const QString connect = nameText(name, 0).trimmed();
    ExternalTable table;
    table.connect = connect;
    table.table = nameText(name, 1);
    const QStringList settings = connect.split(u';');
    bool workbook = connect.startsWith(u"Excel", Qt::CaseInsensitive);
    QString database;
    for (const QString& setting : settings) {
        const qsizetype eq = setting.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = setting.left(eq).trimmed();
        const QString value = setting.mid(eq + 1).trimmed();
        if (key.compare(u"Database", Qt::CaseInsensitive) == 0)
            database = value;
        else if (key.compare(u"HDR", Qt::CaseInsensitive) == 0)
            table.header = value.compare(u"no", Qt::CaseInsensitive) != 0;
    }
    if (workbook) {
        table.kind = ExternalTable::Kind::Workbook;
        table.file = database;
        if (table.table.endsWith(u'$'))
            table.table.chop(1);
        return table;
    }
    // [path].table names a table of another database file.
    const bool pathLike = !database.isEmpty() || connect.contains(u'/') || connect.contains(u'\\')
        || connect.endsWith(u".mdb", Qt::CaseInsensitive) || connect.endsWith(u".db", Qt::CaseInsensitive);
    if (!pathLike)
        return std::nullopt;
    table.kind = ExternalTable::Kind::Database;
    table.file = database.isEmpty() ? connect : database;
    return table;
}

ColumnType Translator::typeOf(const std::vector<Column>& columns, QStringView name)
{
    for (const Column& c : columns)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.type;
    return ColumnType::Unknown;
}

void Translator::wrapForColumn(Node*& value, ColumnType type)
{
    if (type != ColumnType::DateTime || !value)
        return;
    if (isKeywordLeaf(value, m_sql, u"NULL"))
        return;
    // A literal date text is put in its stored form here, once, rather than on every row.
    if (value->kind == NodeKind::Leaf && value->token->kind == TokenKind::String) {
        if (auto date = parseDate(unquotedString(m_sql, *value->token))) {
            value = raw(u'\'' + storedText(*date) + u'\'');
            return;
        }
    }
    Node* wrap = make(NodeKind::Wrap);
    wrap->op = u"jet_to_date"_qs;
    wrap->items = {value};
    value = wrap;
}

// Splits items at top-level commas.
std::vector<std::pair<size_t, size_t>> splitAtCommas(const Nodes& items, size_t from, size_t to)
{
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

size_t findKeyword(const Nodes& items, QStringView source, QStringView word, size_t from = 0)
{
    for (size_t i = from; i < items.size(); ++i)
        if (isKeywordLeaf(items[i], source, word))
            return i;
    return items.size();
}

void Translator::rewriteSubqueries(Nodes& items)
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

void Translator::keepInsertionOrder(Nodes& items)
{
    // Jet reads a table without ORDER BY in the order its rows were added, and the windows list
    // such rows as they come; SQLite may follow an index instead. Say the order out loud.
    for (const char16_t* word : {u"ORDER", u"GROUP", u"DISTINCT", u"UNION", u"HAVING", u"JOIN"})
        if (findKeyword(items, m_sql, word) < items.size())
            return;
    const size_t from = findKeyword(items, m_sql, u"FROM");
    if (from + 1 >= items.size() || items[from + 1]->kind != NodeKind::Name)
        return;
    size_t end = from + 2;
    if (end < items.size() && items[end]->kind == NodeKind::Name)
        ++end;  // the table's alias
    if (end < items.size() && !isKeywordLeaf(items[end], m_sql, u"WHERE") && items[end]->kind != NodeKind::Raw)
        return;  // more than one table
    static const QSet<QString> aggregates = {u"count"_qs, u"sum"_qs, u"avg"_qs, u"min"_qs, u"max"_qs,
                                             u"first"_qs, u"last"_qs};
    for (size_t i = 1; i < from; ++i)
        if (items[i]->kind == NodeKind::Call && aggregates.contains(text(items[i]->token).toString().toLower()))
            return;
    size_t at = items.size();
    if (at > 0 && items[at - 1]->kind == NodeKind::Raw && items[at - 1]->op.startsWith(u"LIMIT"))
        --at;
    items.insert(items.begin() + at, raw(u"ORDER BY rowid"_qs));
}

void Translator::rewriteSelect(Nodes& items, bool topLevel)
{
    // Each SELECT of a UNION carries its own TOP; SQLite's LIMIT goes at the end of that SELECT.
    size_t start = 0;
    while (start < items.size()) {
        size_t end = findKeyword(items, m_sql, u"UNION", start + 1);
        size_t i = start + 1;
        while (i < end && (isKeywordLeaf(items[i], m_sql, u"DISTINCT") || isKeywordLeaf(items[i], m_sql, u"ALL")))
            ++i;
        if (i < end && isKeywordLeaf(items[i], m_sql, u"DISTINCTROW")) {
            items.erase(items.begin() + i);
            --end;
        }
        if (i < end && isKeywordLeaf(items[i], m_sql, u"TOP")) {
            if (i + 1 >= end || !isNumberLiteral(items[i + 1])) {
                fail(QStringLiteral("TOP needs a number"));
                return;
            }
            const QString count = text(items[i + 1]->token).toString();
            if (i + 2 < end && isKeywordLeaf(items[i + 2], m_sql, u"PERCENT")) {
                fail(QStringLiteral("TOP … PERCENT is not supported"));
                return;
            }
            items.erase(items.begin() + i, items.begin() + i + 2);
            end -= 2;
            items.insert(items.begin() + end, raw(QStringLiteral("LIMIT ") + count));
            ++end;
        }
        start = end + 1;  // past UNION
        if (start < items.size() && isKeywordLeaf(items[start], m_sql, u"ALL"))
            ++start;
    }

    if (topLevel)
        keepInsertionOrder(items);

    const size_t into = findKeyword(items, m_sql, u"INTO");
    if (into < items.size()) {
        if (!topLevel || into + 1 >= items.size()) {
            fail(QStringLiteral("SELECT … INTO must name its target"));
            return;
        }
        Node* target = items[into + 1];
        if (auto external = externalOf(target)) {
            if (external->kind != ExternalTable::Kind::Workbook) {
                fail(QStringLiteral("SELECT … INTO another database file is not supported"));
                return;
            }
            m_result.target = external;
            items.erase(items.begin() + into, items.begin() + into + 2);
        } else {
            items.erase(items.begin() + into, items.begin() + into + 2);
            QString create = QStringLiteral("CREATE TABLE ");
            emit(target, create);
            create += QStringLiteral(" AS");
            items.insert(items.begin(), raw(create));
            m_result.changesSchema = true;
        }
    }
    rewriteSubqueries(items);
}

void Translator::rewriteInsert(Nodes& items)
{
    const size_t into = findKeyword(items, m_sql, u"INTO");
    if (into + 1 >= items.size()) {
        fail(QStringLiteral("INSERT needs INTO and a table"));
        return;
    }
    // "基本设置(类别,名称)" parses as a call: take it apart into the table and its column list.
    Node* target = items[into + 1];
    QString table;
    std::vector<QString> columns;
    size_t next = into + 2;
    auto columnsOf = [&](const Nodes& list) {
        for (const Node* c : list) {
            if (c->kind == NodeKind::Name)
                columns.push_back(nameText(c, c->parts.size() - 1));
        }
    };
    if (target->kind == NodeKind::Call) {
        table = text(target->token).toString();
        Node* name = make(NodeKind::Name);
        name->parts = {target->token};
        Node* group = make(NodeKind::Group);
        for (size_t a = 0; a < target->args.size(); ++a) {
            if (a > 0)
                group->items.push_back(raw(u","_qs));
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
        fail(QStringLiteral("INSERT needs a table name"));
        return;
    }
    const std::vector<Column> schema = tableColumns(table);
    if (columns.empty())
        for (const Column& c : schema)
            columns.push_back(c.name);

    if (next < items.size() && isKeywordLeaf(items[next], m_sql, u"VALUES")) {
        if (next + 1 >= items.size() || items[next + 1]->kind != NodeKind::Group) {
            fail(QStringLiteral("VALUES needs a list"));
            return;
        }
        Nodes& values = items[next + 1]->items;
        const auto ranges = splitAtCommas(values, 0, values.size());
        for (size_t k = 0; k < ranges.size() && k < columns.size(); ++k)
            if (ranges[k].second > ranges[k].first)
                wrapForColumn(values[ranges[k].first], typeOf(schema, columns[k]));
        rewriteSubqueries(values);
        return;
    }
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
        rewriteSelect(select, false);
        items.erase(items.begin() + next, items.end());
        items.insert(items.end(), select.begin(), select.end());
        return;
    }
    fail(QStringLiteral("INSERT needs VALUES or SELECT"));
}

void Translator::rewriteUpdate(Nodes& items)
{
    const size_t set = findKeyword(items, m_sql, u"SET");
    if (set >= items.size()) {
        fail(QStringLiteral("UPDATE needs SET"));
        return;
    }
    size_t where = findKeyword(items, m_sql, u"WHERE", set);

    struct Source {
        Node* table;
        Node* alias;
    };
    std::vector<Source> sources;
    for (auto [a, b] : splitAtCommas(items, 1, set)) {
        if (b <= a || items[a]->kind != NodeKind::Name) {
            fail(QStringLiteral("UPDATE needs table names"));
            return;
        }
        Node* alias = nullptr;
        if (b - a >= 2)
            alias = items[b - 1];
        sources.push_back({items[a], alias});
    }

    auto assignments = splitAtCommas(items, set + 1, where);
    // Which table do the assignments change? The qualifier says, or else the table that has the column.
    size_t targetIndex = 0;
    if (sources.size() > 1 && !assignments.empty()) {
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

    Nodes rebuilt;
    rebuilt.push_back(items[0]);
    rebuilt.push_back(target.table);
    if (target.alias) {
        rebuilt.push_back(raw(u"AS"_qs));
        rebuilt.push_back(target.alias);
    }
    rebuilt.push_back(items[set]);
    for (size_t k = 0; k < assignments.size(); ++k) {
        auto [a, b] = assignments[k];
        Node* assignment = items[a];
        if (b - a != 1 || assignment->kind != NodeKind::Binary || assignment->op != u"="
            || assignment->items[0]->kind != NodeKind::Name) {
            fail(QStringLiteral("SET needs column = value"));
            return;
        }
        Node* column = assignment->items[0];
        // SQLite names the changed column without a qualifier.
        if (column->parts.size() > 1) {
            Node* bare = make(NodeKind::Name);
            bare->parts = {column->parts.back()};
            assignment->items[0] = bare;
            column = bare;
        }
        wrapForColumn(assignment->items[1], typeOf(schema, nameText(column, 0)));
        assignment->op = u":="_qs;  // an assignment, written without the parentheses of a comparison
        if (k > 0)
            rebuilt.push_back(raw(u","_qs));
        rebuilt.push_back(assignment);
    }
    if (sources.size() > 1) {
        rebuilt.push_back(raw(u"FROM"_qs));
        bool firstSource = true;
        for (size_t s = 0; s < sources.size(); ++s) {
            if (s == targetIndex)
                continue;
            if (!firstSource)
                rebuilt.push_back(raw(u","_qs));
            firstSource = false;
            rebuilt.push_back(sources[s].table);
            if (sources[s].alias) {
                rebuilt.push_back(raw(u"AS"_qs));
                rebuilt.push_back(sources[s].alias);
            }
        }
    }
    rebuilt.insert(rebuilt.end(), items.begin() + where, items.end());
    items = std::move(rebuilt);
    rewriteSubqueries(items);
}

QString Translator::columnDefinition(const Nodes& def)
{
    // name type[(n)] [constraints…]
    if (def.size() < 2 || def[0]->kind != NodeKind::Name) {
        fail(QStringLiteral("a column needs a name and a type"));
        return {};
    }
    QString out;
    emit(def[0], out);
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
        fail(QStringLiteral("a column needs a type"));
        return {};
    }
    const QString declaration = sqliteTypeFor(typeName, length, column);
    if (declaration.isEmpty()) {
        fail(QStringLiteral("unknown column type ") + typeName);
        return {};
    }
    out += u' ' + declaration;
    for (size_t i = 2; i < def.size(); ++i) {
        out += u' ';
        emit(def[i], out);
    }
    return out;
}

void Translator::rewriteCreate(Nodes& items)
{
    m_result.changesSchema = true;
    if (items.size() < 3 || !isKeywordLeaf(items[1], m_sql, u"TABLE"))
        return;  // CREATE [UNIQUE] INDEX … reads the same in both dialects
    Node* target = items[2];
    if (target->kind != NodeKind::Call) {
        fail(QStringLiteral("CREATE TABLE needs its columns"));
        return;
    }
    QString out = QStringLiteral("CREATE TABLE ") + quoteIdentifier(text(target->token)) + u'(';
    for (size_t a = 0; a < target->args.size(); ++a) {
        if (a > 0)
            out += QStringLiteral(", ");
        out += columnDefinition(target->args[a]);
    }
    out += u')';
    items = {raw(out)};
}

void Translator::rewriteAlter(Nodes& items)
{
    m_result.changesSchema = true;
    // ALTER TABLE t ADD [COLUMN] name type | ALTER TABLE t DROP [COLUMN] name
    if (items.size() < 5 || !isKeywordLeaf(items[1], m_sql, u"TABLE") || items[2]->kind != NodeKind::Name) {
        fail(QStringLiteral("ALTER TABLE needs a table"));
        return;
    }
    size_t i = 4;
    if (i < items.size() && isKeywordLeaf(items[i], m_sql, u"COLUMN"))
        ++i;
    QString out = QStringLiteral("ALTER TABLE ");
    emit(items[2], out);
    if (isKeywordLeaf(items[3], m_sql, u"ADD")) {
        out += QStringLiteral(" ADD COLUMN ") + columnDefinition(Nodes(items.begin() + i, items.end()));
    } else if (isKeywordLeaf(items[3], m_sql, u"DROP") && i + 1 == items.size()) {
        out += QStringLiteral(" DROP COLUMN ");
        emit(items[i], out);
    } else {
        fail(QStringLiteral("only ALTER TABLE … ADD and … DROP COLUMN are supported"));
        return;
    }
    items = {raw(out)};
}

void Translator::rewriteStatement(Nodes& items)
{
    if (items.empty()) {
        fail(QStringLiteral("empty statement"));
        return;
    }
    const Node* first = items[0];
    if (first->kind != NodeKind::Leaf || first->token->kind != TokenKind::Word) {
        fail(QStringLiteral("a statement must start with a keyword"));
        return;
    }
    const QString verb = upper(first->token);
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
        rewriteSubqueries(items);
    } else if (verb == u"CREATE") {
        rewriteCreate(items);
    } else if (verb == u"ALTER") {
        rewriteAlter(items);
    } else if (verb == u"DROP") {
        m_result.changesSchema = true;
        // Jet: DROP INDEX name ON table
        const size_t on = findKeyword(items, m_sql, u"ON");
        if (on < items.size())
            items.erase(items.begin() + on, items.end());
    } else {
        fail(QStringLiteral("unsupported statement ") + verb);
    }
}

// ---- emission ----------------------------------------------------------------------------

void Translator::emit(const Nodes& items, QString& out)
{
    bool first = true;
    for (const Node* n : items) {
        const bool comma = (n->kind == NodeKind::Leaf && n->token->kind == TokenKind::Comma)
            || (n->kind == NodeKind::Raw && n->op == u",");
        if (!first && !comma)
            out += u' ';
        first = false;
        emit(n, out);
    }
}

void Translator::emitLeaf(const Token* t, QString& out)
{
    const QStringView s = text(t);
    switch (t->kind) {
    case TokenKind::Word: {
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            out += u'1';
        else if (s.compare(u"false", Qt::CaseInsensitive) == 0)
            out += u'0';
        else if (s.size() <= 11 && clauseKeywords().contains(s.toString().toUpper()))
            out += s.toString().toUpper();
        else if (s.compare(u"NULL", Qt::CaseInsensitive) == 0)
            out += QStringLiteral("NULL");
        else
            out += quoteIdentifier(s);
        break;
    }
    case TokenKind::BracketName:
        out += quoteIdentifier(s);
        break;
    case TokenKind::String:
        out += quoteText(unquotedString(m_sql, *t));
        break;
    case TokenKind::Number:
        out += s;
        break;
    case TokenKind::Date: {
        std::optional<DateTime> date;
        // Jet reads #12/11/2006# as month/day/year.
        const QList<QStringView> parts = s.trimmed().split(u'/');
        if (parts.size() == 3 && parts[2].trimmed().size() == 4 && parts[0].trimmed().size() <= 2) {
            bool okMonth = false, okDay = false;
            const int month = parts[0].trimmed().toInt(&okMonth);
            const int day = parts[1].trimmed().toInt(&okDay);
            const QString ymd = parts[2].trimmed().toString() + u'-' + QString::number(month) + u'-' + QString::number(day);
            if (okMonth && okDay)
                date = parseDate(ymd);
        } else {
            date = parseDate(s);
        }
        if (!date) {
            fail(QStringLiteral("not a date: #") + s.toString() + u'#');
            return;
        }
        out += u'\'' + storedText(*date) + u'\'';
        break;
    }
    case TokenKind::Operator:
        out += s == u"!=" ? u"<>"_qs : s.toString();
        break;
    case TokenKind::Comma:
        out += u',';
        break;
    case TokenKind::Parameter:
        out += u'?';
        break;
    case TokenKind::NamedParameter:
        out += u':' + s.toString();
        break;
    case TokenKind::SystemVariable:
        if (s.compare(u"IDENTITY", Qt::CaseInsensitive) == 0)
            out += QStringLiteral("last_insert_rowid()");
        else
            fail(QStringLiteral("unknown @@") + s.toString());
        break;
    default:
        fail(QStringLiteral("unexpected token"));
    }
}

void Translator::emitName(const Node* node, QString& out)
{
    if (auto external = externalOf(node)) {
        // The same external table named twice in one statement is staged once.
        for (const ExternalTable& known : m_result.sources) {
            if (known.connect == external->connect && known.table == external->table) {
                external->alias = known.alias;
                break;
            }
        }
        if (external->alias.isEmpty()) {
            external->alias = QStringLiteral("jet_external_") + QString::number(m_result.sources.size() + 1);
            m_result.sources.push_back(*external);
        }
        if (external->kind == ExternalTable::Kind::Workbook)
            out += external->alias;
        else
            out += external->alias + u'.' + quoteIdentifier(external->table);
        return;
    }
    for (size_t i = 0; i < node->parts.size(); ++i) {
        if (i > 0)
            out += u'.';
        const Token* part = node->parts[i];
        if (part->kind == TokenKind::Operator)
            out += u'*';
        else if (node->parts.size() == 1 && part->kind == TokenKind::Word)
            emitLeaf(part, out);  // true, false, NULL and keywords
        else
            out += quoteIdentifier(text(part));
    }
}

void Translator::emitCall(const Node* node, QString& out)
{
    const QString name = text(node->token).toString().toLower();
    const auto& args = node->args;
    auto emitArg = [&](size_t i) {
        out += u'(';
        emit(args[i], out);
        out += u')';
    };
    if (name == u"iif") {
        if (args.size() != 3) {
            fail(QStringLiteral("IIf needs three arguments"));
            return;
        }
        out += QStringLiteral("(CASE WHEN ");
        emitArg(0);
        out += QStringLiteral(" THEN ");
        emitArg(1);
        out += QStringLiteral(" ELSE ");
        emitArg(2);
        out += QStringLiteral(" END)");
        return;
    }
    if (name == u"switch") {
        if (args.empty() || args.size() % 2 != 0) {
            fail(QStringLiteral("Switch needs pairs of arguments"));
            return;
        }
        out += QStringLiteral("(CASE");
        for (size_t i = 0; i < args.size(); i += 2) {
            out += QStringLiteral(" WHEN ");
            emitArg(i);
            out += QStringLiteral(" THEN ");
            emitArg(i + 1);
        }
        out += QStringLiteral(" END)");
        return;
    }
    if (name == u"isnull" && args.size() == 1) {
        out += u'(';
        emitArg(0);
        out += QStringLiteral(" IS NULL)");
        return;
    }
    if (jetFunctionNames().contains(name))
        out += QStringLiteral("jet_") + name;
    else
        out += quoteIdentifier(text(node->token));
    out += u'(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out += QStringLiteral(", ");
        emit(args[i], out);
    }
    out += u')';
}

void Translator::emit(const Node* node, QString& out)
{
    switch (node->kind) {
    case NodeKind::Leaf:
        emitLeaf(node->token, out);
        break;
    case NodeKind::Raw:
        out += node->op;
        break;
    case NodeKind::Name:
        emitName(node, out);
        break;
    case NodeKind::Group:
        out += u'(';
        emit(node->items, out);
        out += u')';
        break;
    case NodeKind::Call:
        emitCall(node, out);
        break;
    case NodeKind::Wrap:
        out += node->op + u'(';
        emit(node->items[0], out);
        out += u')';
        break;
    case NodeKind::Exists:
        out += QStringLiteral("EXISTS ");
        emit(node->items[0], out);
        break;
    case NodeKind::Unary: {
        const Node* operand = node->items[0];
        if (node->op == u"NOT" && isKeywordLeaf(operand, m_sql, u"NULL")) {
            out += QStringLiteral("NOT NULL");  // a column constraint
        } else if (node->op == u"+") {
            emit(operand, out);
        } else {
            out += u'(' + node->op + u' ';
            emit(operand, out);
            out += u')';
        }
        break;
    }
    case NodeKind::Between:
        out += u'(';
        emit(node->items[0], out);
        out += node->negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
        emit(node->items[1], out);
        out += QStringLiteral(" AND ");
        emit(node->items[2], out);
        out += u')';
        break;
    case NodeKind::Binary: {
        const Node* l = node->items[0];
        const Node* r = node->items[1];
        const QString& op = node->op;
        QString function;
        if (op == u"+") {
            // Jet's '+' joins texts and propagates Null; plain numbers can stay native.
            if (!(isNumberLiteral(l) && isNumberLiteral(r)))
                function = u"jet_add"_qs;
        } else if (op == u"&") {
            function = u"jet_amp"_qs;
        } else if (op == u"\\") {
            function = u"jet_intdiv"_qs;
        } else if (op == u"MOD") {
            function = u"jet_mod"_qs;
        } else if (op == u"^") {
            function = u"jet_pow"_qs;
        }
        if (op == u":=") {
            emit(l, out);
            out += QStringLiteral(" = ");
            emit(r, out);
            break;
        }
        if (!function.isEmpty()) {
            out += function + u'(';
            emit(l, out);
            out += QStringLiteral(", ");
            emit(r, out);
            out += u')';
            break;
        }
        out += u'(';
        if (op == u"/") {
            // Jet divides as floating point even for whole numbers.
            out += QStringLiteral("CAST(");
            emit(l, out);
            out += QStringLiteral(" AS REAL) / ");
            emit(r, out);
        } else if (op == u"XOR") {
            out += QStringLiteral("(");
            emit(l, out);
            out += QStringLiteral(") <> (");
            emit(r, out);
            out += u')';
        } else {
            emit(l, out);
            out += u' ';
            if (op == u"IS")
                out += node->negated ? QStringLiteral("IS NOT") : QStringLiteral("IS");
            else if (node->negated)
                out += QStringLiteral("NOT ") + op;
            else
                out += op == u"!=" ? u"<>"_qs : op;
            out += u' ';
            emit(r, out);
        }
        out += u')';
        break;
    }
    }
}

Translation Translator::run()
{
    TokenizeResult tokens = tokenize(m_sql);
    if (!tokens.error.isEmpty()) {
        m_result.error = tokens.error;
        return m_result;
    }
    m_tokens = std::move(tokens.tokens);
    Nodes items = parseSequence(false);
    if (m_error.isEmpty() && m_pos < qsizetype(m_tokens.size()))
        fail(QStringLiteral("unbalanced ')'"));
    if (m_error.isEmpty())
        rewriteStatement(items);
    QString sql;
    sql.reserve(m_sql.size() + m_sql.size() / 2);
    if (m_error.isEmpty())
        emit(items, sql);
    if (!m_error.isEmpty()) {
        m_result = Translation{};
        m_result.error = m_error;
        return m_result;
    }
    m_result.sql = std::move(sql);
    return m_result;
}

}  // namespace

Translation translate(QStringView jetSql, const SchemaLookup* schema)
{
    return Translator(jetSql, schema).run();
}

QString sqliteTypeFor(QStringView jetType, int length, QStringView column)
{
    const QString type = jetType.toString().toLower();
    const QString quoted = quoteIdentifier(column);
    auto text = [&](int limit) {
        return QStringLiteral("TEXT COLLATE NOCASE CHECK(length(%1) <= %2)").arg(quoted).arg(limit);
    };
    static const QSet<QString> texts = {u"text"_qs, u"char"_qs, u"varchar"_qs, u"string"_qs, u"nvarchar"_qs,
                                        u"nchar"_qs, u"alphanumeric"_qs, u"character"_qs};
    static const QSet<QString> memos = {u"memo"_qs, u"longtext"_qs, u"longchar"_qs, u"note"_qs, u"ntext"_qs};
    static const QSet<QString> integers = {u"long"_qs, u"integer"_qs, u"int"_qs, u"int4"_qs, u"short"_qs,
                                           u"smallint"_qs, u"int2"_qs, u"byte"_qs, u"tinyint"_qs, u"integer1"_qs};
    static const QSet<QString> counters = {u"counter"_qs, u"autoincrement"_qs, u"identity"_qs};
    static const QSet<QString> singles = {u"single"_qs, u"real"_qs, u"float4"_qs, u"ieeesingle"_qs};
    static const QSet<QString> doubles = {u"double"_qs, u"float"_qs, u"float8"_qs, u"number"_qs, u"numeric"_qs,
                                          u"decimal"_qs, u"currency"_qs, u"money"_qs, u"ieeedouble"_qs};
    static const QSet<QString> dates = {u"datetime"_qs, u"date"_qs, u"time"_qs, u"timestamp"_qs};
    static const QSet<QString> flags = {u"yesno"_qs, u"bit"_qs, u"logical"_qs, u"logical1"_qs, u"boolean"_qs};
    static const QSet<QString> blobs = {u"oleobject"_qs, u"longbinary"_qs, u"general"_qs, u"image"_qs,
                                        u"binary"_qs, u"varbinary"_qs};
    if (texts.contains(type))
        return text(length > 0 ? length : 255);
    if (memos.contains(type))
        return QStringLiteral("TEXT COLLATE NOCASE");
    if (counters.contains(type))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    if (integers.contains(type))
        return QStringLiteral("INTEGER");
    if (singles.contains(type))
        return QStringLiteral("REAL");
    if (doubles.contains(type))
        return QStringLiteral("DOUBLE");
    if (dates.contains(type))
        return QStringLiteral("DATETIME");
    if (flags.contains(type))
        return QStringLiteral("YESNO DEFAULT 0");
    if (blobs.contains(type))
        return QStringLiteral("BLOB");
    return {};
}

}  // namespace jet
