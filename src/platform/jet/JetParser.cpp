/*
 * Parses Jet SQL tokens held in a SyntaxTree, either as a whole statement or as one user-written
 * expression. Parser is a precedence-climbing parser: parseSequence walks clause keywords and
 * commas, parseExpression and parsePrefix build Name, Call, Binary, Unary, Between, Group and Leaf
 * nodes through the tree, and every error goes to the tree's fail(), which the methods poll
 * through failed() to stop early. In statement mode the result is a flat list; in expression mode
 * the grammar is narrower, and each call is checked against functionArity. parseParts tokenizes,
 * parses and emits the SQLite text once, then parseExpression and parseFormula package the nodes
 * into Expression or Formula objects that share the tree through a shared_ptr, so the nodes stay
 * valid as long as any of them lives.
 */
#include "platform/jet/JetParser.h"

#include "platform/jet/JetEmitter.h"
#include "platform/jet/JetFunctions.h"

#include <QSet>

namespace jet {

using namespace Qt::StringLiterals;

bool isClauseKeyword(const QString& upperWord)
{
    static const QSet<QString> words = {
        u"SELECT"_s, u"DISTINCT"_s, u"DISTINCTROW"_s, u"TOP"_s, u"PERCENT"_s, u"FROM"_s,
        u"WHERE"_s, u"GROUP"_s, u"BY"_s, u"HAVING"_s, u"ORDER"_s, u"ASC"_s, u"DESC"_s,
        u"INSERT"_s, u"INTO"_s, u"VALUES"_s, u"UPDATE"_s, u"SET"_s, u"DELETE"_s,
        u"CREATE"_s, u"ALTER"_s, u"DROP"_s, u"TABLE"_s, u"COLUMN"_s, u"ADD"_s, u"AS"_s,
        u"ON"_s, u"JOIN"_s, u"INNER"_s, u"LEFT"_s, u"RIGHT"_s, u"OUTER"_s, u"UNION"_s,
        u"ALL"_s, u"INDEX"_s, u"PRIMARY"_s, u"KEY"_s, u"CONSTRAINT"_s, u"UNIQUE"_s,
        u"REFERENCES"_s, u"DEFAULT"_s,
    };
    // The length test skips the set lookup for longer words; 11 is the length of DISTINCTROW, the
    // longest entry.
    return upperWord.size() <= 11 && words.contains(upperWord);
}

// One parser for statements and for user-written expressions. In a statement, clause keywords and
// commas stand between the expressions; an expression is held to a narrower grammar (see JetParser.h).
class Parser {
public:
    enum class Mode { Statement, Expression };

    // m_tokens is a reference to the tree's token vector, so the tokens must already be stored in
    // the tree before a Parser is built, as parseStatement and parseParts do.
    Parser(SyntaxTree& tree, Mode mode) : m_tree(tree), m_tokens(tree.tokens()), m_mode(mode) {}

    Nodes statement();
    // One expression, optionally followed by WHERE and a condition.
    void formula(Node** value, Node** condition, bool allowCondition);

private:
    const Token* peek(qsizetype ahead = 0) const
    {
        const qsizetype i = m_pos + ahead;
        // Past the last token this gives nullptr, and every caller treats null as the end of
        // input.
        return i < qsizetype(m_tokens.size()) ? &m_tokens[i] : nullptr;
    }
    QStringView text(const Token* t) const { return m_tree.text(t); }
    bool isWord(const Token* t, QStringView word) const { return m_tree.isWord(t, word); }
    bool isClauseKeywordAt(qsizetype ahead) const;
    bool expressionMode() const { return m_mode == Mode::Expression; }
    void fail(const QString& message) { m_tree.fail(message); }
    bool failed() const { return m_tree.failed(); }
    Node* leaf(const Token* t)
    {
        Node* n = m_tree.make(NodeKind::Leaf);
        n->token = t;
        return n;
    }
    QString describe(const Token* t) const
    {
        return t ? u"'"_s + text(t).toString() + u'\'' : u"the end"_s;
    }

    Nodes parseSequence(bool stopAtComma);
    Nodes parseExpressionList();
    Node* parseExpression(int minPrecedence);
    Node* parseOperand(int minPrecedence, const QString& after);
    Node* parsePrefix();
    Node* parseName();
    Node* parseCall();
    int infixPrecedence(QString* op, bool* negated) const;
    bool checkExpressionTokens();
    void checkCall(const Node* call);

    SyntaxTree& m_tree;
    const std::vector<Token>& m_tokens;
    Mode m_mode;
    qsizetype m_pos = 0;
};

bool Parser::isClauseKeywordAt(qsizetype ahead) const
{
    const Token* t = peek(ahead);
    // The length check runs before upper(), so long words are rejected without building an
    // upper-case copy.
    if (!t || t->kind != TokenKind::Word || t->length > 11)
        return false;
    if (!isClauseKeyword(m_tree.upper(t)))
        return false;
    // left( and right( are the text functions, not joins.
    if ((isWord(t, u"LEFT") || isWord(t, u"RIGHT")) && peek(ahead + 1) && peek(ahead + 1)->kind == TokenKind::LeftParen)
        return false;
    return true;
}

// This stops at ')' without consuming it, so the enclosing Group or call can check for it. With
// stopAtComma set, as for call arguments in statement mode, it also stops at a comma; otherwise it
// keeps the comma as a leaf so the flat list keeps its separators.
Nodes Parser::parseSequence(bool stopAtComma)
{
    Nodes items;
    while (const Token* t = peek()) {
        if (failed())
            break;
        if (t->kind == TokenKind::RightParen)
            break;
        if (t->kind == TokenKind::Comma) {
            if (stopAtComma)
                break;
            items.push_back(leaf(t));
            ++m_pos;
            continue;
        }
        if (t->kind == TokenKind::Semicolon) {
            // A ';' is accepted only as the very last token. Anything after it fails the parse.
            if (m_pos + 1 != qsizetype(m_tokens.size()))
                fail(u"only one statement at a time"_s);
            ++m_pos;
            break;
        }
        if (isClauseKeywordAt(0)) {
            items.push_back(leaf(t));
            ++m_pos;
            // TOP takes a bare count: "TOP 1 *" must not read as a multiplication.
            if (isWord(t, u"TOP") && peek() && peek()->kind == TokenKind::Number) {
                items.push_back(leaf(peek()));
                ++m_pos;
            }
            continue;
        }
        // A null result means parsePrefix met a token that cannot begin an operand and did not
        // fail itself, as in its default case, so the error names that token here.
        Node* n = parseExpression(0);
        if (!n) {
            fail(u"unexpected "_s + describe(t));
            break;
        }
        items.push_back(n);
    }
    return items;
}

// Expressions separated by commas: the inside of parentheses in expression mode.
Nodes Parser::parseExpressionList()
{
    Nodes items;
    for (;;) {
        Node* n = parseExpression(0);
        if (!n) {
            fail(u"unexpected "_s + describe(peek()));
            return items;
        }
        items.push_back(n);
        // Anything other than a comma ends the list, and the Group case of parsePrefix then checks
        // for the ')'.
        if (failed() || !peek() || peek()->kind != TokenKind::Comma)
            return items;
        items.push_back(leaf(peek()));
        ++m_pos;
    }
}

// The precedence table runs OR/XOR 1, AND 2, prefix NOT 3, comparisons, LIKE, IN, IS and BETWEEN
// 4, '&' 5, '+'/'-' 6, Mod 7, '\' 8, '*'/'/' 9, unary sign 10, and '^' 11. A return of -1 means
// the token is not an infix operator, which ends the loop in parseExpression.
int Parser::infixPrecedence(QString* op, bool* negated) const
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
    const QString word = m_tree.upper(t);
    if (word == u"NOT") {
        const Token* next = peek(1);
        // For NOT LIKE, NOT IN and NOT BETWEEN, op is set to the second word and negated is set,
        // so the caller skips both tokens.
        if (isWord(next, u"LIKE") || isWord(next, u"IN") || isWord(next, u"BETWEEN")) {
            *negated = true;
            *op = m_tree.upper(next);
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

// An operand that must be there, as after a prefix operator: "-" alone is refused, not passed on empty.
Node* Parser::parseOperand(int minPrecedence, const QString& after)
{
    Node* n = parseExpression(minPrecedence);
    if (!n)
        fail(u"missing operand after "_s + after);
    return n;
}

// This is precedence climbing. For "a + b * c", '+' (6) is consumed and the right side is parsed
// at 7, which still takes '*' (9), giving a + (b*c). For "a - b - c", the right side at 7 stops at
// the second '-' (6), so the result is (a-b)-c.
Node* Parser::parseExpression(int minPrecedence)
{
    Node* left = parsePrefix();
    while (left && !failed()) {
        QString op;
        bool negated = false;
        const int precedence = infixPrecedence(&op, &negated);
        if (precedence < 0 || precedence < minPrecedence)
            break;
        // This skips the operator, or both words of a NOT form.
        m_pos += negated ? 2 : 1;
        if (op == u"BETWEEN") {
            // The bounds are parsed at 5 so that neither the separating AND (2) nor a comparison
            // (4) is swallowed. In "x BETWEEN 1 AND 5", low is 1 and parsing stops at AND.
            Node* low = parseOperand(5, op);
            if (!low)
                return left;
            if (!isWord(peek(), u"AND")) {
                fail(u"BETWEEN without AND"_s);
                return left;
            }
            ++m_pos;
            Node* high = parseOperand(5, u"AND"_s);
            if (!high)
                return left;
            Node* n = m_tree.make(NodeKind::Between);
            n->negated = negated;
            // Items are stored in the order tested value, low bound, high bound.
            n->items = {left, low, high};
            left = n;
            continue;
        }
        Node* n = m_tree.make(NodeKind::Binary);
        n->op = op;
        n->negated = negated;
        Node* right = nullptr;
        if (op == u"IS") {
            if (isWord(peek(), u"NOT")) {
                n->negated = true;
                ++m_pos;
            }
            // Only a prefix is read after IS, so in "a IS NULL AND b" the AND is left for the loop
            // to join.
            right = parsePrefix();
            if (right && expressionMode() && !isKeywordLeaf(right, m_tree.source(), u"NULL")) {
                fail(u"IS needs NULL"_s);
                return left;
            }
        } else if (op == u"IN") {
            // The IN operand is a single prefix, which in expression mode must be a parenthesised
            // Group.
            right = parsePrefix();
            if (right && expressionMode() && right->kind != NodeKind::Group) {
                fail(u"IN needs a list in parentheses"_s);
                return left;
            }
        } else {
            // Parsing the right side one level higher makes every binary operator, '^' included,
            // group from the left.
            right = parseExpression(precedence + 1);
        }
        if (!right) {
            fail(u"missing operand after "_s + op);
            return left;
        }
        n->items = {left, right};
        left = n;
    }
    return left;
}

// The first part is the current Word or BracketName. Each ".part" adds one part, and '.*' is kept
// only in statement mode, as in "t.*".
Node* Parser::parseName()
{
    Node* n = m_tree.make(NodeKind::Name);
    n->parts.push_back(peek());
    ++m_pos;
    while (peek() && peek()->kind == TokenKind::Dot) {
        const Token* part = peek(1);
        const bool star = part && part->kind == TokenKind::Operator && text(part) == u"*";
        if (!part || !(part->kind == TokenKind::Word || part->kind == TokenKind::BracketName || star)) {
            fail(u"a name must follow '.'"_s);
            break;
        }
        if (star && expressionMode()) {
            fail(u"'.*' has no place in an expression"_s);
            break;
        }
        n->parts.push_back(part);
        m_pos += 2;
    }
    // In expression mode a name that externalTableOf reports as an external table is refused.
    if (expressionMode() && !failed() && externalTableOf(m_tree, n))
        fail(u"an external table has no place in an expression"_s);
    return n;
}

// Precondition: the current token is the function name and the next one is '('; adding 2 skips
// both. "f()" gives a call with no arguments. In expression mode each argument is one expression
// wrapped as a one-item Nodes; in statement mode it is a whole sequence up to ',' or ')'.
Node* Parser::parseCall()
{
    Node* n = m_tree.make(NodeKind::Call);
    n->token = peek();
    m_pos += 2;
    if (peek() && peek()->kind == TokenKind::RightParen) {
        ++m_pos;
        return n;
    }
    for (;;) {
        if (expressionMode()) {
            Node* arg = parseExpression(0);
            if (!arg) {
                fail(u"unexpected "_s + describe(peek()) + u" in the arguments of "_s + text(n->token).toString());
                return n;
            }
            n->args.push_back({arg});
        } else {
            n->args.push_back(parseSequence(true));
        }
        if (failed())
            return n;
        const Token* sep = peek();
        if (!sep) {
            fail(u"missing ')'"_s);
            return n;
        }
        if (sep->kind != TokenKind::Comma && sep->kind != TokenKind::RightParen) {
            fail(u"unexpected "_s + describe(sep) + u" in the arguments of "_s + text(n->token).toString());
            return n;
        }
        ++m_pos;
        if (sep->kind == TokenKind::RightParen)
            return n;
    }
}

Node* Parser::parsePrefix()
{
    const Token* t = peek();
    if (!t) {
        fail(u"unexpected end of statement"_s);
        return nullptr;
    }
    switch (t->kind) {
    case TokenKind::Operator: {
        const QStringView o = text(t);
        // A bare '*' is a leaf only in statements, as in SELECT *.
        if (o == u"*" && !expressionMode()) {
            ++m_pos;
            return leaf(t);
        }
        if (o == u"-" || o == u"+") {
            ++m_pos;
            // The operand is parsed at 10, so "-a^2" is -(a^2) because '^' is 11, while "-a*b" is
            // (-a)*b because '*' is 9.
            Node* operand = parseOperand(10, u"'"_s + o.toString() + u'\'');
            if (!operand)
                return nullptr;
            Node* n = m_tree.make(NodeKind::Unary);
            n->op = o.toString();
            n->items = {operand};
            return n;
        }
        fail(u"unexpected '"_s + o.toString() + u'\'');
        return nullptr;
    }
    case TokenKind::LeftParen: {
        ++m_pos;
        Node* n = m_tree.make(NodeKind::Group);
        n->items = expressionMode() ? parseExpressionList() : parseSequence(false);
        if (failed())
            return n;
        if (!peek() || peek()->kind != TokenKind::RightParen) {
            fail(u"missing ')'"_s);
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
            // The operand is parsed at 3, so it takes comparisons but stops at AND and OR: "NOT a
            // = 1 AND b" becomes (NOT (a = 1)) AND b.
            Node* operand = parseOperand(3, u"NOT"_s);
            if (!operand)
                return nullptr;
            Node* n = m_tree.make(NodeKind::Unary);
            n->op = u"NOT"_s;
            n->items = {operand};
            return n;
        }
        if (isWord(t, u"EXISTS")) {
            if (expressionMode()) {
                fail(u"EXISTS has no place in an expression"_s);
                return nullptr;
            }
            ++m_pos;
            Node* n = m_tree.make(NodeKind::Exists);
            Node* group = parsePrefix();
            // A failed Exists node is still returned; the fail() call is what stops the callers.
            if (!group || group->kind != NodeKind::Group) {
                fail(u"EXISTS needs a subquery"_s);
                return n;
            }
            n->items = {group};
            return n;
        }
        if (expressionMode() && isClauseKeywordAt(0)) {
            fail(u"'"_s + text(t).toString() + u"' has no place in an expression"_s);
            return nullptr;
        }
        const Token* next = peek(1);
        // A word followed by '(' is a call, unless it is a clause keyword, which falls through to
        // parseName instead.
        if (next && next->kind == TokenKind::LeftParen && !isClauseKeywordAt(0)) {
            Node* call = parseCall();
            if (expressionMode() && !failed())
                checkCall(call);
            return call;
        }
        return parseName();
    }
    case TokenKind::Parameter:
    case TokenKind::NamedParameter:
    case TokenKind::SystemVariable:
        if (expressionMode()) {
            fail(u"a parameter has no place in an expression"_s);
            return nullptr;
        }
        // In statement mode parameters and system variables become leaves like literals.
        [[fallthrough]];
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Date:
        ++m_pos;
        return leaf(t);
    default:
        // No error is raised here; the caller reports the token, as "unexpected" or "missing
        // operand".
        return nullptr;
    }
}

// Only expression-mode calls reach this check. The argument count is the number of entries in
// args, one per argument, and a function unknown to functionArity is refused.
void Parser::checkCall(const Node* call)
{
    const QString name = text(call->token).toString();
    const auto arity = functionArity(name);
    if (!arity) {
        fail(u"unknown function "_s + name);
        return;
    }
    const int count = int(call->args.size());
    if (count < arity->min || count > arity->max)
        fail(u"wrong number of arguments to "_s + name);
}

// What the grammar alone would let through: Jet reads "--" as two minus signs, but a reader takes it
// for a comment, and a ';' would start a second statement.
bool Parser::checkExpressionTokens()
{
    const Token* previous = nullptr;
    for (const Token& t : m_tokens) {
        if (t.kind == TokenKind::Semicolon) {
            fail(u"a second statement has no place in an expression"_s);
            return false;
        }
        if (previous && previous->kind == TokenKind::Operator && t.kind == TokenKind::Operator
            && previous->start + previous->length == t.start) {
            const QString pair = text(previous).toString() + text(&t).toString();
            if (pair == u"--" || pair == u"/*" || pair == u"*/") {
                fail(u"a comment ('"_s + pair + u"') has no place in an expression"_s);
                return false;
            }
        }
        previous = &t;
    }
    return true;
}

// parseSequence stops at a ')' it does not own, so any token left over means an unmatched ')'. A
// final ';' is consumed, so it is not flagged.
Nodes Parser::statement()
{
    Nodes items = parseSequence(false);
    if (!failed() && m_pos < qsizetype(m_tokens.size()))
        fail(u"unbalanced ')'"_s);
    return items;
}

// Both outputs are cleared first and value is set only after the trailing-token check, so on any
// failure both stay null.
void Parser::formula(Node** value, Node** condition, bool allowCondition)
{
    *value = nullptr;
    *condition = nullptr;
    if (!checkExpressionTokens())
        return;
    if (m_tokens.empty()) {
        fail(u"empty expression"_s);
        return;
    }
    Node* v = parseExpression(0);
    if (failed())
        return;
    if (!v) {
        fail(u"unexpected "_s + describe(peek()));
        return;
    }
    // WHERE is accepted only when allowCondition is set; otherwise it is left over and refused as
    // trailing text.
    if (allowCondition && isWord(peek(), u"WHERE")) {
        ++m_pos;
        if (!peek()) {
            fail(u"WHERE needs a condition"_s);
            return;
        }
        Node* c = parseExpression(0);
        if (failed())
            return;
        if (!c) {
            fail(u"unexpected "_s + describe(peek()));
            return;
        }
        *condition = c;
    }
    if (const Token* rest = peek()) {
        fail(u"unexpected "_s + describe(rest) + u" after the expression"_s);
        *condition = nullptr;
        return;
    }
    *value = v;
}

Nodes parseStatement(SyntaxTree& tree)
{
    // The tokens are moved into the tree before the Parser is built, because the Parser only keeps
    // a reference to them.
    TokenizeResult tokens = tokenize(tree.source());
    if (!tokens.error.isEmpty()) {
        tree.fail(tokens.error);
        return {};
    }
    tree.tokens() = std::move(tokens.tokens);
    return Parser(tree, Parser::Mode::Statement).statement();
}

// ---- expressions ---------------------------------------------------------------------------------------

namespace {

// Parses `text` into a tree shared by the value and the condition, and writes each in SQLite's
// dialect once: a part that cannot be written (a date literal that is no date, IIf with two
// arguments) is refused here rather than when the statement runs.
struct ParsedFormula {
    std::shared_ptr<SyntaxTree> tree;
    Node* value = nullptr;
    Node* condition = nullptr;
    QString valueSql;
    QString conditionSql;
};

ParsedFormula parseParts(QStringView text, bool allowCondition)
{
    ParsedFormula parsed;
    // The tree is created before tokenizing, so callers can always read the error from
    // parsed.tree, even when tokenizing fails.
    parsed.tree = std::make_shared<SyntaxTree>(text.toString());
    SyntaxTree& tree = *parsed.tree;
    TokenizeResult tokens = tokenize(tree.source());
    if (!tokens.error.isEmpty()) {
        tree.fail(tokens.error);
        return parsed;
    }
    tree.tokens() = std::move(tokens.tokens);
    Parser(tree, Parser::Mode::Expression).formula(&parsed.value, &parsed.condition, allowCondition);
    if (tree.failed())
        return parsed;
    Emitter emitter(tree, nullptr);
    // The SQLite text is emitted only after a clean parse, which is why a part that cannot be
    // emitted is refused at parse time rather than when the statement runs.
    emitter.emit(parsed.value, parsed.valueSql);
    if (parsed.condition)
        emitter.emit(parsed.condition, parsed.conditionSql);
    return parsed;
}

// This is a pre-order walk: the node first, then its items, then each argument's nodes in turn. It
// assumes no child pointer is null.
void visitNode(const Node* node, const std::function<void(const Node&)>& visitor)
{
    visitor(*node);
    for (const Node* item : node->items)
        visitNode(item, visitor);
    for (const Nodes& arg : node->args)
        for (const Node* item : arg)
            visitNode(item, visitor);
}

}  // namespace

void Expression::visit(const std::function<void(const Node&)>& visitor) const
{
    if (m_root)
        visitNode(m_root, visitor);
}

QStringList Expression::names() const
{
    QStringList names;
    const QStringView source = m_tree ? m_tree->source() : QStringView();
    visit([&](const Node& n) {
        if (n.kind != NodeKind::Name)
            return;
        // NULL, TRUE and FALSE come out of the parser as Name nodes, so they are skipped here by
        // their keyword text.
        if (isKeywordLeaf(&n, source, u"NULL") || isKeywordLeaf(&n, source, u"TRUE")
            || isKeywordLeaf(&n, source, u"FALSE"))
            return;
        QString name;
        for (size_t i = 0; i < n.parts.size(); ++i) {
            if (i > 0)
                name += u'.';
            name += n.parts[i]->text(source);
        }
        // The contains check keeps the first appearance, so the list stays in reading order with
        // no duplicates.
        if (!names.contains(name))
            names << name;
    });
    return names;
}

QStringList Expression::functions() const
{
    QStringList functions;
    visit([&](const Node& n) {
        if (n.kind != NodeKind::Call)
            return;
        // Names are lowered, so "Left" and "LEFT" are listed once.
        const QString name = text(n.token).toString().toLower();
        if (!functions.contains(name))
            functions << name;
    });
    return functions;
}

QString Expression::jetText() const
{
    // m_root is null after a failed parse, and then the result is an empty string.
    return m_root ? jetTextOf(*m_tree, m_root) : QString();
}

// The tree is kept even on failure, but m_root stays null, so ok() reports false and error()
// carries the reason.
Expression parseExpression(QStringView text)
{
    ParsedFormula parsed = parseParts(text, false);
    Expression e;
    e.m_tree = parsed.tree;
    if (parsed.tree->failed()) {
        e.m_error = parsed.tree->error();
        return e;
    }
    e.m_root = parsed.value;
    e.m_sqlite = parsed.valueSql;
    return e;
}

Formula parseFormula(QStringView text)
{
    ParsedFormula parsed = parseParts(text, true);
    Formula f;
    if (parsed.tree->failed()) {
        f.error = parsed.tree->error();
        // On failure the error is copied into value as well, so value.ok() and value.error() agree
        // with the Formula.
        f.value.m_tree = parsed.tree;
        f.value.m_error = f.error;
        return f;
    }
    f.value.m_tree = parsed.tree;
    f.value.m_root = parsed.value;
    f.value.m_sqlite = parsed.valueSql;
    // condition is set only when a WHERE part was parsed, and it shares the same tree as the
    // value.
    if (parsed.condition) {
        Expression c;
        c.m_tree = parsed.tree;
        c.m_root = parsed.condition;
        c.m_sqlite = parsed.conditionSql;
        f.condition = std::move(c);
    }
    return f;
}

}  // namespace jet
