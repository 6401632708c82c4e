/*
 * Turns a parsed Jet SQL syntax tree into SQLite SQL text, and can also write a tree back out as
 * Jet text. Emitter::emit dispatches on node kind to emitLeaf, emitName, emitCall and emitBinary,
 * all appending to one output string. Literals pass through writeLiteral, which rewrites dates
 * into stored text, and noteUse records where each literal lands. Jet operators whose meaning
 * differs become jet_ function calls. External "[connect].table" names get hashed aliases and are
 * collected in m_result->sources. writeJet and jetTextOf serialize a subtree in Jet syntax,
 * wrapping operations in parentheses so the text stays a single operand.
 */
#include "platform/jet/JetEmitter.h"

#include "platform/jet/JetConvert.h"
#include "platform/jet/JetFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace jet {

using namespace Qt::StringLiterals;

namespace {

// A comma can arrive as a comma token leaf or as a raw "," node.
bool isComma(const Node* n)
{
    return (n->kind == NodeKind::Leaf && n->token->kind == TokenKind::Comma) || (n->kind == NodeKind::Raw && n->op == u",");
}

// A number literal other than zero: dividing by it needs no check at run time.
bool isNonZeroNumber(const Node* n, SyntaxTree& tree)
{
    if (!isNumberLiteral(n))
        return false;
    tree.pin(n->token);
    // A literal whose text does not convert to a double counts as possibly zero, so the division
    // goes through jet_div.
    bool ok = false;
    const double v = tree.text(n->token).toDouble(&ok);
    return ok && v != 0;
}

// The function that carries a Jet operator whose meaning differs from SQLite's, or empty where the
// native operator serves.
QString operatorFunction(const Node* node, SyntaxTree& tree)
{
    // Only binary nodes map to functions; unary and other nodes stay native.
    if (node->kind != NodeKind::Binary)
        return {};
    const QString& op = node->op;
    const Node* l = node->items[0];
    const Node* r = node->items[1];
    // Jet's '+' joins texts and propagates Null; plain numbers can stay native.
    if (op == u"+")
        return isNumberLiteral(l) && isNumberLiteral(r) ? QString() : u"jet_add"_s;
    if (op == u"&")
        return u"jet_amp"_s;
    if (op == u"\\")
        return u"jet_intdiv"_s;
    if (op == u"MOD")
        return u"jet_mod"_s;
    if (op == u"^")
        return u"jet_pow"_s;
    // Jet fails on a zero divisor where SQLite would give Null; a literal divisor other than zero cannot
    // be zero and stays native.
    if (op == u"/" && !isNonZeroNumber(r, tree))
        return u"jet_div"_s;
    return {};
}

// The operands of a chain of left-associative operations, (((a op b) op c) op d): a, b, c, d. `sameOperation`
// says whether a binary node belongs to the chain.
template <typename Same>
std::vector<const Node*> chainOperands(const Node* node, Same sameOperation)
{
    // Walks down the left children while `sameOperation` holds and collects each right child, then
    // the leftmost operand, and reverses the list into source order: ((a-b)-c) gives c, b, a and
    // then a, b, c. A right-nested operand such as (b-c) in a-(b-c) stays one operand.
    std::vector<const Node*> operands;
    const Node* spine = node;
    for (; spine->kind == NodeKind::Binary && sameOperation(spine); spine = spine->items[0])
        operands.push_back(spine->items[1]);
    operands.push_back(spine);
    std::reverse(operands.begin(), operands.end());
    return operands;
}

// Operator functions that take any number of operands, folding them from the left.
bool foldsOperands(const QString& function)
{
    // jet_intdiv, jet_mod and jet_pow are not listed here and always get two arguments.
    return function == u"jet_add" || function == u"jet_amp" || function == u"jet_div";
}

}  // namespace

// A name stays bare only if it is nonempty, does not start with a digit and holds only letters,
// digits or '_', with non-ASCII letters, marks and surrogates also allowed. Pure-ASCII names are
// also checked against SQLite's keywords. Anything else is double-quoted with inner quotes
// doubled: Order becomes "Order" and my col becomes "my col".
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
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// Single quotes inside are doubled: O'Brien becomes 'O''Brien'.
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

// Only a two-part name whose first part is bracketed can be external. The bracket text is split on
// ';' into key=value settings with case-insensitive keys, and pieces without '=' are skipped. A
// name that is neither a workbook nor path-like returns nullopt and is emitted as an ordinary
// qualified name.
std::optional<ExternalTable> externalTableOf(const SyntaxTree& tree, const Node* name)
{
    if (name->kind != NodeKind::Name || name->parts.size() != 2 || name->parts[0]->kind != TokenKind::BracketName)
        return std::nullopt;
    const QString connect = tree.text(name->parts[0]).toString().trimmed();
    ExternalTable table;
    table.connect = connect;
    table.table = tree.text(name->parts[1]).toString();
    const QStringList settings = connect.split(u';');
    // The kind depends only on the connect text starting with "Excel", in any case.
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
    // An explicit Database setting wins; otherwise the whole connect text is the path.
    table.file = database.isEmpty() ? connect : database;
    return table;
}

QString externalAlias(const ExternalTable& table)
{
    // Named after what it stands for, so that every statement naming the same file (or sheet) uses
    // the same name: a file attached for one statement of a transaction serves the next ones too.
    QString key;
    QString prefix;
    if (table.kind == ExternalTable::Kind::Database) {
        prefix = u"jet_db_"_s;
        // The path is made absolute and cleaned so that different spellings of the same file give
        // one key.
        key = QDir::cleanPath(QFileInfo(table.file).absoluteFilePath());
    } else {
        prefix = u"jet_sheet_"_s;
        // The lowered sheet name and the header flag are part of the key, so the same sheet read
        // with and without a header gets two aliases.
        key = QDir::cleanPath(QFileInfo(table.file).absoluteFilePath()) + u'\n' + table.table.toLower()
            + (table.header ? u"\nHDR"_s : u"\n"_s);
    }
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    // The first 8 bytes of the digest give a 16-hex-digit suffix.
    return prefix + QString::fromLatin1(digest.left(8).toHex());
}

// Returns false only when a date literal does not parse; text and number literals always succeed.
bool writeLiteral(QString& out, QStringView source, const Token& token, Emitter::LiteralUse::How how)
{
    using How = Emitter::LiteralUse::How;
    const QStringView s = token.text(source);
    std::optional<DateTime> date;
    switch (how) {
    case How::Text:
        // The raw text has its own quote doubled; in single quotes only a single quote is.
        out += u'\'';
        // Fast path: with neither the token's own quote nor a single quote inside, the raw text is
        // copied. Otherwise the text is unquoted and requoted, and the outer quotes added by
        // quoteText are sliced off because this code writes its own.
        if (!s.contains(token.quote) && !s.contains(u'\''))
            out += s;
        else
            out += quoteText(unquotedString(source, token)).sliced(1).chopped(1);
        out += u'\'';
        return true;
    case How::Number:
        out += s;
        return true;
    case How::StoredDate:
        date = parseDate(unquotedString(source, token));
        break;
    case How::Date: {
        // Jet reads #12/11/2006# as month/day/year.
        const QList<QStringView> parts = s.trimmed().split(u'/');
        // Only the m/d/yyyy shape is reordered, so #12/11/2006# becomes "2006-12-11". Other shapes
        // go to parseDate as written, and a non-numeric month or day leaves `date` empty.
        if (parts.size() == 3 && parts[2].trimmed().size() == 4 && parts[0].trimmed().size() <= 2) {
            bool okMonth = false, okDay = false;
            const int month = parts[0].trimmed().toInt(&okMonth);
            const int day = parts[1].trimmed().toInt(&okDay);
            const QString ymd =
                parts[2].trimmed().toString() + u'-' + QString::number(month) + u'-' + QString::number(day);
            if (okMonth && okDay)
                date = parseDate(ymd);
        } else {
            date = parseDate(s);
        }
        break;
    }
    }
    // The caller reports a failed date with the literal's text.
    if (!date)
        return false;
    out += u'\'';
    out += storedText(*date);
    out += u'\'';
    return true;
}

// ---- SQLite ---------------------------------------------------------------------------------------------

void Emitter::emit(const Nodes& items, QString& out)
{
    // Items are separated by one blank, except that no blank goes before a comma.
    bool first = true;
    for (const Node* n : items) {
        if (!first && !isComma(n))
            out += u' ';
        first = false;
        emit(n, out);
    }
}

void Emitter::emitLeaf(const Token* t, QString& out)
{
    const QStringView s = text(t);
    switch (t->kind) {
    case TokenKind::Word: {
        // Jet's true and false become 1 and 0. Clause keywords are upper-cased. Any other word is
        // an identifier and is quoted when needed.
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            out += u'1';
        else if (s.compare(u"false", Qt::CaseInsensitive) == 0)
            out += u'0';
        else if (s.size() <= 11 && isClauseKeyword(s.toString().toUpper()))
            out += s.toString().toUpper();
        else if (s.compare(u"NULL", Qt::CaseInsensitive) == 0)
            out += u"NULL"_s;
        else
            out += quoteIdentifier(s);
        break;
    }
    case TokenKind::BracketName:
        out += quoteIdentifier(s);
        break;
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Date: {
        const auto how = t->kind == TokenKind::String ? LiteralUse::How::Text
            : t->kind == TokenKind::Number             ? LiteralUse::How::Number
                                                       : LiteralUse::How::Date;
        // The start offset lets noteUse find where the literal's text begins in `out`.
        const qsizetype start = out.size();
        if (!writeLiteral(out, m_tree.source(), *t, how)) {
            fail(u"not a date: #"_s + s.toString() + u'#');
            return;
        }
        noteUse(t, start, out, how);
        break;
    }
    case TokenKind::Operator:
        // Jet's != is written as SQL's <>.
        out += s == u"!=" ? u"<>"_s : s.toString();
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
        // @@IDENTITY becomes last_insert_rowid(); any other system variable fails.
        if (s.compare(u"IDENTITY", Qt::CaseInsensitive) == 0)
            out += u"last_insert_rowid()"_s;
        else
            fail(u"unknown @@"_s + s.toString());
        break;
    default:
        fail(u"unexpected token"_s);
    }
}

void Emitter::emitName(const Node* node, QString& out)
{
    // External tables are resolved only when there is a result to record their sources in;
    // otherwise the name is emitted part by part.
    if (m_result) {
        if (auto external = externalTableOf(m_tree, node)) {
            // The same external table (or database file) named twice in one statement is served once.
            external->alias = externalAlias(*external);
            const bool known = std::any_of(m_result->sources.begin(), m_result->sources.end(),
                                           [&](const ExternalTable& t) { return t.alias == external->alias; });
            if (!known)
                m_result->sources.push_back(*external);
            // A workbook is referenced by its alias alone, while a database table is qualified by
            // the alias of its attached file.
            if (external->kind == ExternalTable::Kind::Workbook)
                out += external->alias;
            else
                out += external->alias + u'.' + quoteIdentifier(external->table);
            return;
        }
    }
    for (size_t i = 0; i < node->parts.size(); ++i) {
        if (i > 0)
            out += u'.';
        const Token* part = node->parts[i];
        // An operator part is the star of a qualified t.* name.
        if (part->kind == TokenKind::Operator)
            out += u'*';
        else if (node->parts.size() == 1 && part->kind == TokenKind::Word)
            emitLeaf(part, out);  // true, false, NULL and keywords
        else
            out += quoteIdentifier(text(part));
    }
}

void Emitter::emitCall(const Node* node, QString& out)
{
    // The name is lowered for matching. IIf and Switch become CASE expressions, and IsNull with
    // one argument becomes an IS NULL test.
    const QString name = text(node->token).toString().toLower();
    const auto& args = node->args;
    // Each argument is wrapped in parentheses so it stays one operand inside CASE or IS NULL.
    auto emitArg = [&](size_t i) {
        out += u'(';
        emit(args[i], out);
        out += u')';
    };
    if (name == u"iif") {
        if (args.size() != 3) {
            fail(u"IIf needs three arguments"_s);
            return;
        }
        out += u"(CASE WHEN "_s;
        emitArg(0);
        out += u" THEN "_s;
        emitArg(1);
        out += u" ELSE "_s;
        emitArg(2);
        out += u" END)"_s;
        return;
    }
    if (name == u"switch") {
        // Switch needs a nonempty, even number of arguments. With no ELSE, a row where no
        // condition holds gives Null.
        if (args.empty() || args.size() % 2 != 0) {
            fail(u"Switch needs pairs of arguments"_s);
            return;
        }
        out += u"(CASE"_s;
        for (size_t i = 0; i < args.size(); i += 2) {
            out += u" WHEN "_s;
            emitArg(i);
            out += u" THEN "_s;
            emitArg(i + 1);
        }
        out += u" END)"_s;
        return;
    }
    if (name == u"isnull" && args.size() == 1) {
        out += u'(';
        emitArg(0);
        out += u" IS NULL)"_s;
        return;
    }
    // A known Jet function is called as jet_ plus its lowered name; any other function keeps its
    // own spelling, quoted if needed.
    if (jetFunctionNames().contains(name))
        out += u"jet_"_s + name;
    else
        out += quoteIdentifier(text(node->token));
    out += u'(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out += u", "_s;
        emit(args[i], out);
    }
    out += u')';
}

void Emitter::emitBinary(const Node* node, QString& out)
{
    const Node* l = node->items[0];
    const Node* r = node->items[1];
    const QString& op = node->op;
    // Jet's := assignment is written as =.
    if (op == u":=") {
        emit(l, out);
        out += u" = "_s;
        emit(r, out);
        return;
    }
    const QString function = operatorFunction(node, m_tree);
    // Non-folding operator functions take exactly two arguments.
    if (!function.isEmpty() && !foldsOperands(function)) {
        out += function + u'(';
        emit(l, out);
        out += u", "_s;
        emit(r, out);
        out += u')';
        return;
    }
    if (!function.isEmpty()) {
        // A chain of the same operator, a+b+c+…, is one call over all its operands, which folds from the
        // left as the nested calls would: SQLite's parser stack is fixed, and nesting one call per term
        // would overflow it on a long payroll sum. Past the engine's argument limit the call nests once.
        const std::vector<const Node*> operands = chainOperands(node, [&](const Node* n) {
            return operatorFunction(n, m_tree) == function;
        });
        constexpr size_t kMaxOperands = 100;
        // Number of nested calls. 250 operands give (250-2)/99 + 1 = 3 calls: the innermost takes
        // 100 operands, and each outer call takes the closed inner call plus up to 99 more.
        const size_t calls = operands.size() <= kMaxOperands ? 1 : (operands.size() - 2) / (kMaxOperands - 1) + 1;
        for (size_t c = 0; c < calls; ++c)
            out += function + u'(';
        size_t inCall = 0;
        for (size_t i = 0; i < operands.size(); ++i) {
            // When the current call is full it is closed, and the closed call becomes the first
            // argument of the enclosing one, so the count restarts at 1.
            if (inCall == kMaxOperands) {
                out += u')';
                inCall = 1;
            }
            if (i > 0)
                out += u", "_s;
            emit(operands[i], out);
            ++inCall;
        }
        out += u')';
        return;
    }
    // Negated forms are excluded because their operator text is written with NOT.
    if (!node->negated && (op == u"-" || op == u"*" || op == u"AND" || op == u"OR")) {
        // SQLite reads these left to right too, so a chain of one of them is written without the
        // parentheses that would otherwise nest once per term.
        const std::vector<const Node*> operands = chainOperands(node, [&](const Node* n) {
            // The chain stops at a different or negated operator, which becomes one operand.
            return n->op == op && !n->negated;
        });
        out += u'(';
        for (size_t i = 0; i < operands.size(); ++i) {
            if (i > 0)
                out += u' ' + op + u' ';
            emit(operands[i], out);
        }
        out += u')';
        return;
    }
    out += u'(';
    // Reached only for a divisor that is a nonzero number literal, since every other division
    // became jet_div above. The cast makes 7 / 2 give 3.5.
    if (op == u"/") {
        // Jet divides as floating point even for whole numbers.
        out += u"CAST("_s;
        emit(l, out);
        out += u" AS REAL) / "_s;
        emit(r, out);
    } else if (op == u"XOR") {
        out += u"("_s;
        emit(l, out);
        out += u") <> ("_s;
        emit(r, out);
        out += u')';
    } else {
        emit(l, out);
        out += u' ';
        // A negated IS becomes IS NOT; other negated operators get a NOT prefix, as in NOT LIKE or
        // NOT IN.
        if (op == u"IS")
            out += node->negated ? u"IS NOT"_s : u"IS"_s;
        else if (node->negated)
            out += u"NOT "_s + op;
        else
            out += op == u"!=" ? u"<>"_s : op;
        out += u' ';
        emit(r, out);
    }
    out += u')';
}

void Emitter::emit(const Node* node, QString& out)
{
    switch (node->kind) {
    case NodeKind::Leaf:
        // m_bindable holds the node's flag only while its leaf is emitted, so noteUse sees it and
        // the flag does not carry over to later nodes.
        m_bindable = node->bindable;
        emitLeaf(node->token, out);
        m_bindable = false;
        break;
    case NodeKind::Raw: {
        const qsizetype start = out.size();
        out += node->op;
        m_bindable = node->bindable;
        // The raw text is already a stored date, so it is recorded as a StoredDate literal.
        if (node->token)  // a date text put in its stored form
            noteUse(node->token, start, out, LiteralUse::How::StoredDate);
        m_bindable = false;
        break;
    }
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
        out += u"EXISTS "_s;
        emit(node->items[0], out);
        break;
    case NodeKind::Unary: {
        const Node* operand = node->items[0];
        // NOT NULL is kept as one phrase instead of becoming (NOT NULL).
        if (node->op == u"NOT" && isKeywordLeaf(operand, m_tree.source(), u"NULL")) {
            out += u"NOT NULL"_s;  // a column constraint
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
        out += node->negated ? u" NOT BETWEEN "_s : u" BETWEEN "_s;
        emit(node->items[1], out);
        out += u" AND "_s;
        emit(node->items[2], out);
        out += u')';
        break;
    case NodeKind::Binary:
        emitBinary(node, out);
        break;
    }
}

// ---- Jet ------------------------------------------------------------------------------------------------

namespace {

// The tree came from the parser, so operator precedence already holds in it: written in tree order,
// with parentheses only where the parser met them, the text parses to the same tree again. Tokens are
// kept apart by blanks, so "- -1" never turns into "--1".
void writeJet(const SyntaxTree& tree, const Node* node, QString& out);

// Uses the same spacing rule as Emitter::emit over items.
void writeJetItems(const SyntaxTree& tree, const Nodes& items, QString& out)
{
    bool first = true;
    for (const Node* n : items) {
        if (!first && !isComma(n))
            out += u' ';
        first = false;
        writeJet(tree, n, out);
    }
}

void writeJetToken(const SyntaxTree& tree, const Token* t, QString& out)
{
    const QStringView s = tree.text(t);
    switch (t->kind) {
    case TokenKind::BracketName:
        out += u'[' + s.toString() + u']';
        break;
    case TokenKind::String:
        // Every string is rewritten in single quotes, whatever quote it was written with.
        out += quoteText(unquotedString(tree.source(), *t));
        break;
    case TokenKind::Date:
        out += u'#' + s.toString() + u'#';
        break;
    case TokenKind::NamedParameter:
        out += u':' + s.toString();
        break;
    case TokenKind::SystemVariable:
        out += u"@@"_s + s.toString();
        break;
    default:
        // Words, numbers, operators, commas and parameters are copied as written.
        out += s;
        break;
    }
}

void writeJet(const SyntaxTree& tree, const Node* node, QString& out)
{
    switch (node->kind) {
    case NodeKind::Leaf:
        writeJetToken(tree, node->token, out);
        break;
    case NodeKind::Raw:
        out += node->op;
        break;
    case NodeKind::Name:
        for (size_t i = 0; i < node->parts.size(); ++i) {
            if (i > 0)
                out += u'.';
            writeJetToken(tree, node->parts[i], out);
        }
        break;
    case NodeKind::Group:
        out += u'(';
        writeJetItems(tree, node->items, out);
        out += u')';
        break;
    case NodeKind::Call:
        out += tree.text(node->token);
        out += u'(';
        for (size_t i = 0; i < node->args.size(); ++i) {
            if (i > 0)
                out += u", "_s;
            writeJetItems(tree, node->args[i], out);
        }
        out += u')';
        break;
    case NodeKind::Wrap:
        out += node->op + u'(';
        writeJet(tree, node->items[0], out);
        out += u')';
        break;
    case NodeKind::Exists:
        out += u"EXISTS "_s;
        writeJet(tree, node->items[0], out);
        break;
    case NodeKind::Unary:
        // A blank always follows a unary operator, so - -1 stays two tokens.
        out += node->op + u' ';
        writeJet(tree, node->items[0], out);
        break;
    case NodeKind::Between:
        writeJet(tree, node->items[0], out);
        out += node->negated ? u" NOT BETWEEN "_s : u" BETWEEN "_s;
        writeJet(tree, node->items[1], out);
        out += u" AND "_s;
        writeJet(tree, node->items[2], out);
        break;
    case NodeKind::Binary:
        writeJet(tree, node->items[0], out);
        out += u' ';
        // := goes back out as =, and negation is written as IS NOT or as a NOT prefix.
        if (node->op == u":=")
            out += u'=';
        else if (node->op == u"IS")
            out += node->negated ? u"IS NOT"_s : u"IS"_s;
        else
            out += node->negated ? u"NOT "_s + node->op : node->op;
        out += u' ';
        writeJet(tree, node->items[1], out);
        break;
    }
}

}  // namespace

QString jetTextOf(const SyntaxTree& tree, const Node* node)
{
    QString out;
    // Leaves, names, calls and groups are already single operands; any other kind is wrapped in
    // parentheses.
    const bool operand = node->kind == NodeKind::Leaf || node->kind == NodeKind::Name
        || node->kind == NodeKind::Call || node->kind == NodeKind::Group;
    // Parentheses around an operation, so the text stays one operand wherever a statement puts it.
    if (!operand)
        out += u'(';
    writeJet(tree, node, out);
    if (!operand)
        out += u')';
    return out;
}

}  // namespace jet
