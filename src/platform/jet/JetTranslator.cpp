#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetAst.h"
#include "platform/jet/JetConvert.h"
#include "platform/jet/JetEmitter.h"
#include "platform/jet/JetParser.h"
#include "platform/jet/JetRewriter.h"

#include <QSet>

#include <algorithm>

#include <memory>

namespace jet {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCacheLimit = 4096;
// Long statements carry their values and are rarely run twice; keeping them only costs memory.
constexpr qsizetype kCachedStatementLimit = 2000;

bool isLiteral(const Token& t)
{
    return t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Date;
}

// The front end in three steps over one tree: parse the tokens into clauses and expressions, rewrite
// the Jet forms into SQLite's, then write the text. With `uses`, where each literal went is noted.
Translation translateTree(SyntaxTree& tree, const SchemaLookup* schema, std::vector<Emitter::LiteralUse>* uses)
{
    Translation result;
    Nodes items = parseStatement(tree);
    Emitter emitter(tree, &result);
    if (!tree.failed())
        Rewriter(tree, schema, result, emitter).rewriteStatement(items);
    QString sql;
    if (!tree.failed()) {
        const QStringView source = tree.source();
        sql.reserve(source.size() + source.size() / 2);
        emitter.recordLiterals(uses);
        emitter.emit(items, sql);
    }
    if (tree.failed()) {
        result = Translation{};
        result.error = tree.error();
        return result;
    }
    result.sql = std::move(sql);
    return result;
}

// The statement with its literal values left out: statements with the same key differ in those values
// only. A literal's place is marked with its kind, a character no word, name or operator outside
// brackets can hold.
QString shapeKey(QStringView sql, const std::vector<const Token*>& literals)
{
    QString key;
    key.reserve(sql.size());
    qsizetype copied = 0;
    for (const Token* t : literals) {
        key += sql.mid(copied, t->start - copied);
        key += QChar(0xE000 + int(t->kind));
        copied = t->start + t->length;
    }
    key += sql.mid(copied);
    return key;
}

}  // namespace

Translation translate(QStringView jetSql, const SchemaLookup* schema)
{
    SyntaxTree tree(jetSql);
    return translateTree(tree, schema, nullptr);
}

// A translation cut at its literals: pieces[0], the text of the first literal written in, pieces[1], …
struct TranslationCache::Shape {
    struct Slot {
        size_t literal;                  // which literal of the statement, in order
        Emitter::LiteralUse::How how;
        bool bindable;
    };
    std::vector<QString> pieces;         // one more than the slots
    qsizetype size = 0;                  // of the pieces together
    size_t literalCount = 0;
    std::vector<Slot> slots;
    std::vector<std::pair<size_t, QString>> pinned;   // literals that must be as they were, with their text
                                                      // (the quotes around a text are part of the shape)
    Translation translation;             // all but the text

    std::optional<QString> fill(QStringView sql, const std::vector<const Token*>& literals,
                                std::vector<QVariant>* bound) const
    {
        if (literals.size() != literalCount)
            return std::nullopt;
        for (const auto& [index, text] : pinned)
            if (literals[index]->text(sql) != text)
                return std::nullopt;
        QString out;
        out.reserve(size + sql.size());
        out += pieces[0];
        for (size_t i = 0; i < slots.size(); ++i) {
            const Token& literal = *literals[slots[i].literal];
            if (!bound || !slots[i].bindable || !bind(sql, literal, slots[i].how, *bound)) {
                if (!writeLiteral(out, sql, literal, slots[i].how))
                    return std::nullopt;
            } else {
                out += u'?';
            }
            out += pieces[i + 1];
        }
        return out;
    }

    // The literal's value as a parameter takes it: a text as it reads, a date text in its stored form, a
    // whole number that is sure to fit. False for anything else.
    static bool bind(QStringView sql, const Token& literal, Emitter::LiteralUse::How how, std::vector<QVariant>& bound)
    {
        using How = Emitter::LiteralUse::How;
        switch (how) {
        case How::Text:
            bound.emplace_back(unquotedString(sql, literal));
            return true;
        case How::Number: {
            const QStringView digits = literal.text(sql);
            if (digits.isEmpty() || digits.size() > 18 || (digits.size() > 1 && digits[0] == u'0'))
                return false;
            for (QChar c : digits)
                if (c < u'0' || c > u'9')
                    return false;
            bound.emplace_back(digits.toLongLong());
            return true;
        }
        case How::StoredDate:
            if (const std::optional<DateTime> date = parseDate(unquotedString(sql, literal))) {
                bound.emplace_back(storedText(*date));
                return true;
            }
            return false;
        case How::Date:
            return false;
        }
        return false;
    }
};

TranslationCache::TranslationCache() = default;
TranslationCache::~TranslationCache() = default;

void TranslationCache::clear()
{
    m_statements.clear();
    m_shapes.clear();
}

Translation TranslationCache::translate(const QString& jetSql, const SchemaLookup* schema)
{
    return translate(jetSql, schema, nullptr);
}

Translation TranslationCache::translate(const QString& jetSql, const SchemaLookup* schema, std::vector<QVariant>* bound)
{
    if (bound)
        bound->clear();
    const auto known = m_statements.constFind(jetSql);
    if (known != m_statements.constEnd())
        return known.value();
    if (jetSql.size() > kCachedStatementLimit)
        return jet::translate(jetSql, schema);

    TokenizeResult tokenized = tokenize(jetSql);
    if (!tokenized.error.isEmpty())
        return jet::translate(jetSql, schema);
    std::vector<const Token*> literals;
    for (const Token& t : tokenized.tokens)
        if (isLiteral(t))
            literals.push_back(&t);
    const QString key = shapeKey(jetSql, literals);
    const auto shaped = m_shapes.constFind(key);
    if (shaped != m_shapes.constEnd()) {
        const Shape& shape = *shaped.value();
        if (std::optional<QString> sql = shape.fill(jetSql, literals, bound)) {
            Translation t = shape.translation;
            t.sql = std::move(*sql);
            return t;
        }
        if (bound)
            bound->clear();  // a literal did not fit the shape: the values written so far go too
    }

    SyntaxTree tree(jetSql);
    std::vector<Emitter::LiteralUse> uses;
    Translation t = translateTree(tree, schema, &uses);
    // What reaches outside the database or changes it is translated each time.
    if (!t.ok() || t.changesSchema || !t.sources.empty() || t.target)
        return t;
    if (m_statements.size() >= kCacheLimit)
        m_statements.clear();
    m_statements.insert(jetSql, t);

    // The parser's tokens are the same as the ones above: the same text, the same tokenizer.
    const std::vector<Token>& parsed = tree.tokens();
    if (parsed.size() != tokenized.tokens.size())
        return t;
    auto literalIndex = [&](const Token* token) {
        size_t index = 0;
        for (const Token& p : parsed) {
            if (&p == token)
                return index;
            if (isLiteral(p))
                ++index;
        }
        return literals.size();
    };
    auto shape = std::make_shared<Shape>();
    // Values bound for the statement would be numbered among its own parameters.
    const bool ownParameters = std::any_of(parsed.begin(), parsed.end(), [](const Token& p) {
        return p.kind == TokenKind::Parameter || p.kind == TokenKind::NamedParameter;
    });
    std::vector<bool> written(literals.size(), false);
    qsizetype copied = 0;
    for (const Emitter::LiteralUse& use : uses) {
        const size_t index = literalIndex(use.token);
        if (index >= literals.size() || use.start < copied)
            return t;
        shape->pieces.push_back(t.sql.mid(copied, use.start - copied));
        shape->slots.push_back({index, use.how, use.bindable && !ownParameters});
        written[index] = true;
        copied = use.end;
    }
    shape->pieces.push_back(t.sql.mid(copied));
    for (const QString& piece : shape->pieces)
        shape->size += piece.size();
    shape->literalCount = literals.size();
    std::vector<bool> pinned(literals.size(), false);
    for (const Token* token : tree.pinned()) {
        const size_t index = literalIndex(token);
        if (index < literals.size())
            pinned[index] = true;
    }
    // A literal not written into the text, or one whose value decided more, must stay as it is.
    for (size_t i = 0; i < literals.size(); ++i)
        if (pinned[i] || !written[i])
            shape->pinned.emplace_back(i, literals[i]->text(jetSql).toString());
    shape->translation = t;
    shape->translation.sql.clear();
    if (m_shapes.size() >= kCacheLimit)
        m_shapes.clear();
    m_shapes.insert(key, std::move(shape));
    return t;
}

QString sqliteTypeFor(QStringView jetType, int length, QStringView column)
{
    const QString type = jetType.toString().toLower();
    const QString quoted = quoteIdentifier(column);
    auto text = [&](int limit) {
        return u"TEXT COLLATE NOCASE CHECK(length(%1) <= %2)"_s.arg(quoted).arg(limit);
    };
    static const QSet<QString> texts = {u"text"_s, u"char"_s, u"varchar"_s, u"string"_s, u"nvarchar"_s,
                                        u"nchar"_s, u"alphanumeric"_s, u"character"_s};
    static const QSet<QString> memos = {u"memo"_s, u"longtext"_s, u"longchar"_s, u"note"_s, u"ntext"_s};
    static const QSet<QString> integers = {u"long"_s, u"integer"_s, u"int"_s, u"int4"_s, u"short"_s,
                                           u"smallint"_s, u"int2"_s, u"byte"_s, u"tinyint"_s, u"integer1"_s};
    static const QSet<QString> counters = {u"counter"_s, u"autoincrement"_s, u"identity"_s};
    static const QSet<QString> singles = {u"single"_s, u"real"_s, u"float4"_s, u"ieeesingle"_s};
    static const QSet<QString> doubles = {u"double"_s, u"float"_s, u"float8"_s, u"number"_s, u"numeric"_s,
                                          u"decimal"_s, u"currency"_s, u"money"_s, u"ieeedouble"_s};
    static const QSet<QString> dates = {u"datetime"_s, u"date"_s, u"time"_s, u"timestamp"_s};
    static const QSet<QString> flags = {u"yesno"_s, u"bit"_s, u"logical"_s, u"logical1"_s, u"boolean"_s};
    static const QSet<QString> blobs = {u"oleobject"_s, u"longbinary"_s, u"general"_s, u"image"_s,
                                        u"binary"_s, u"varbinary"_s};
    if (texts.contains(type))
        return text(length > 0 ? length : 255);
    if (memos.contains(type))
        return u"TEXT COLLATE NOCASE"_s;
    if (counters.contains(type))
        return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    if (integers.contains(type))
        return u"INTEGER"_s;
    if (singles.contains(type))
        return u"REAL"_s;
    if (doubles.contains(type))
        return u"DOUBLE"_s;
    if (dates.contains(type))
        return u"DATETIME"_s;
    if (flags.contains(type))
        return u"YESNO DEFAULT 0"_s;
    if (blobs.contains(type))
        return u"BLOB"_s;
    return {};
}

}  // namespace jet
