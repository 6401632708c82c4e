#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetAst.h"
#include "platform/jet/JetEmitter.h"
#include "platform/jet/JetParser.h"
#include "platform/jet/JetRewriter.h"

#include <QSet>

namespace jet {

using namespace Qt::StringLiterals;

// The front end in three steps over one tree: parse the tokens into clauses and expressions, rewrite
// the Jet forms into SQLite's, then write the text.
Translation translate(QStringView jetSql, const SchemaLookup* schema)
{
    SyntaxTree tree(jetSql);
    Translation result;
    Nodes items = parseStatement(tree);
    Emitter emitter(tree, &result);
    if (!tree.failed())
        Rewriter(tree, schema, result, emitter).rewriteStatement(items);
    QString sql;
    if (!tree.failed()) {
        sql.reserve(jetSql.size() + jetSql.size() / 2);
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
