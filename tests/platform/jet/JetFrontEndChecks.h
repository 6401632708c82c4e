#pragma once

// What must hold for any text given to the Jet front end, checked on one text at a time. Shared by the
// mutation test of the suite and by the libFuzzer target (tests/platform/jet/fuzz), so it uses no
// test framework: a broken rule comes back as a description.

#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetParser.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/JetTranslator.h"

#include <QString>
#include <sqlite3.h>
#include <string>

namespace jetcheck {

using namespace Qt::StringLiterals;

// The tables the corpus names most, so that date normalisation and multi-table updates take part.
class CorpusSchema : public jet::SchemaLookup {
public:
    std::vector<jet::Column> columns(QStringView table) const override
    {
        using jet::ColumnType;
        if (table.compare(u"员工列表", Qt::CaseInsensitive) == 0)
            return {{u"ID"_s, ColumnType::Integer}, {u"编号"_s, ColumnType::Text}, {u"姓名"_s, ColumnType::Text},
                    {u"出生年月"_s, ColumnType::DateTime}, {u"入本单位时间"_s, ColumnType::DateTime}};
        if (table.compare(u"考勤汇总", Qt::CaseInsensitive) == 0)
            return {{u"员工ID"_s, ColumnType::Integer}, {u"当月天数"_s, ColumnType::Integer},
                    {u"考勤月"_s, ColumnType::DateTime}};
        return {};
    }
};

// An in-memory database with the same tables and the function library, to have SQLite read what the
// translator writes.
class FrontEndProbe {
public:
    FrontEndProbe()
    {
        sqlite3_open(":memory:", &m_db);
        jet::registerFunctions(m_db);
        sqlite3_exec(m_db,
                     "CREATE TABLE 员工列表(ID INTEGER PRIMARY KEY, 编号 TEXT, 姓名 TEXT, 出生年月 DATETIME, "
                     "入本单位时间 DATETIME, 状态 TEXT, 部门编号 TEXT, 部门名称 TEXT, 是否试用 INTEGER);"
                     "CREATE TABLE 考勤汇总(员工ID INTEGER, 当月天数 INTEGER, 出勤天数 INTEGER, 考勤月 DATETIME);"
                     "CREATE TABLE t(a, b, x, ID, 是否使用);"
                     "CREATE TABLE u(y);",
                     nullptr, nullptr, nullptr);
    }
    ~FrontEndProbe() { sqlite3_close(m_db); }
    FrontEndProbe(const FrontEndProbe&) = delete;
    FrontEndProbe& operator=(const FrontEndProbe&) = delete;

    // Empty when every rule holds for `text`; otherwise the first rule broken.
    std::string check(const QString& text)
    {
        if (std::string broken = checkTokens(text); !broken.empty())
            return broken;
        static const CorpusSchema schema;
        for (const jet::SchemaLookup* lookup : {static_cast<const jet::SchemaLookup*>(&schema),
                                                static_cast<const jet::SchemaLookup*>(nullptr)}) {
            if (std::string broken = checkTranslation(jet::translate(text, lookup)); !broken.empty())
                return broken;
        }
        if (std::string broken = checkCache(text, &schema); !broken.empty())
            return broken;
        if (std::string broken = checkExpression(jet::parseExpression(text)); !broken.empty())
            return broken;
        return checkFormula(jet::parseFormula(text));
    }

private:
    // The text with its literals given other values: a text that is or is not a date, a zero and a
    // divisor that is not, a date that is no date.
    static QStringList siblings(const QString& text)
    {
        const jet::TokenizeResult tokens = jet::tokenize(text);
        struct Values {
            const char16_t* string;
            const char16_t* number;
            const char16_t* date;
        };
        static const Values variants[] = {
            {u"2006-1-5", u"0", u"2001-2-3"},
            {u"x", u"7", u"12/11/2006"},
            {u"", u"2.5", u"2006-2-30"},
        };
        QStringList out;
        for (const Values& v : variants) {
            QString sibling = text;
            for (auto t = tokens.tokens.rbegin(); t != tokens.tokens.rend(); ++t) {
                if (t->kind == jet::TokenKind::String)
                    sibling.replace(t->start, t->length, QString::fromUtf16(v.string));
                else if (t->kind == jet::TokenKind::Number)
                    sibling.replace(t->start, t->length, QString::fromUtf16(v.number));
                else if (t->kind == jet::TokenKind::Date)
                    sibling.replace(t->start, t->length, QString::fromUtf16(v.date));
            }
            if (sibling != text)
                out.append(sibling);
        }
        return out;
    }

    static std::string sameTranslation(const jet::Translation& cached, const jet::Translation& fresh)
    {
        if (cached.sql == fresh.sql && cached.error == fresh.error && cached.changesSchema == fresh.changesSchema
            && cached.sources.size() == fresh.sources.size() && cached.target.has_value() == fresh.target.has_value())
            return {};
        return "a cached translation differs from a fresh one: " + cached.sql.toStdString() + cached.error.toStdString()
            + " / " + fresh.sql.toStdString() + fresh.error.toStdString();
    }

    // A cache that has translated a statement of the same shape with other values writes what a fresh
    // translation writes, whichever of the two it saw first.
    // With values bound, SQLite's text of the statement with its values written in is the fresh one.
    std::string checkCache(const QString& text, const jet::SchemaLookup* schema)
    {
        const jet::Translation fresh = jet::translate(text, schema);
        for (const QString& sibling : siblings(text)) {
            jet::TranslationCache seenSibling;
            seenSibling.translate(sibling, schema);
            if (std::string broken = sameTranslation(seenSibling.translate(text, schema), fresh); !broken.empty())
                return broken + " (after " + sibling.toStdString() + ")";
            std::vector<QVariant> bound;
            const jet::Translation run = seenSibling.translate(text, schema, &bound);
            if (!bound.empty()) {
                if (std::string broken = sameWhenBound(run.sql, bound, fresh.sql); !broken.empty())
                    return broken + " (after " + sibling.toStdString() + ")";
            }
            jet::TranslationCache seenText;
            seenText.translate(text, schema);
            if (std::string broken = sameTranslation(seenText.translate(sibling, schema), jet::translate(sibling, schema));
                !broken.empty())
                return broken + " (for " + sibling.toStdString() + ")";
        }
        return {};
    }

    static std::string checkTokens(const QString& text)
    {
        const jet::TokenizeResult tokens = jet::tokenize(text);
        if (!tokens.error.isEmpty())
            return tokens.tokens.empty() ? std::string() : "tokens kept after a tokenizer error";
        for (const jet::Token& t : tokens.tokens)
            if (t.start < 0 || t.length < 0 || t.start + t.length > text.size())
                return "a token reaches outside the text";
        jet::maskLiterals(text);
        return {};
    }

    std::string sameWhenBound(const QString& sql, const std::vector<QVariant>& bound, const QString& fresh)
    {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return {};  // a table the probe lacks
        }
        std::string broken;
        if (sqlite3_bind_parameter_count(statement) != int(bound.size()))
            broken = "bound values do not match the placeholders of " + sql.toStdString();
        for (size_t i = 0; broken.empty() && i < bound.size(); ++i) {
            if (bound[i].metaType().id() == QMetaType::LongLong) {
                sqlite3_bind_int64(statement, int(i + 1), bound[i].toLongLong());
            } else {
                const QByteArray value = bound[i].toString().toUtf8();
                sqlite3_bind_text(statement, int(i + 1), value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
        }
        if (broken.empty()) {
            char* expanded = sqlite3_expanded_sql(statement);
            if (!expanded || QString::fromUtf8(expanded) != fresh)
                broken = "bound values mean another statement: " + std::string(expanded ? expanded : "") + " / "
                    + fresh.toStdString();
            sqlite3_free(expanded);
        }
        sqlite3_finalize(statement);
        return broken;
    }

    std::string checkTranslation(const jet::Translation& t)
    {
        if (!t.ok())
            return t.sql.isEmpty() ? std::string() : "a refused statement still has SQL";
        if (t.sql.trimmed().isEmpty())
            return "an accepted statement has no SQL";
        // Whatever SQLite accepts of the translation must be the whole of it: one statement, nothing after.
        const QByteArray utf8 = t.sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        std::string broken;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, &tail) == SQLITE_OK && tail
            && !QByteArray(tail).trimmed().isEmpty())
            broken = "the translation holds a second statement: " + t.sql.toStdString();
        sqlite3_finalize(statement);
        return broken;
    }

    static std::string checkExpression(const jet::Expression& e)
    {
        if (!e.ok())
            return e.error().isEmpty() ? "a refused expression gives no reason" : std::string();
        if (!e.error().isEmpty() || e.jetText().isEmpty() || e.sqliteText().isEmpty())
            return "an accepted expression lacks its texts";
        // Written again from its parts, the expression reads back as itself.
        const jet::Expression again = jet::parseExpression(e.jetText());
        if (!again.ok())
            return "the rebuilt text is refused: " + e.jetText().toStdString() + " / " + again.error().toStdString();
        if (again.jetText() != e.jetText())
            return "the rebuilt text changes when rebuilt: " + e.jetText().toStdString();
        if (again.sqliteText() != e.sqliteText() && again.sqliteText() != u'(' + e.sqliteText() + u')')
            return "the rebuilt text means something else: " + e.sqliteText().toStdString() + " / "
                + again.sqliteText().toStdString();
        if (again.names() != e.names() || again.functions() != e.functions())
            return "the rebuilt text reads other names: " + e.jetText().toStdString();
        // In a statement, the statement parser reads it as the expression parser does.
        const jet::Translation select = jet::translate(QString(u"select "_s + e.jetText()), nullptr);
        if (!select.ok() || select.sql != u"SELECT "_s + again.sqliteText())
            return "a statement reads the expression otherwise: " + e.jetText().toStdString() + " / "
                + select.sql.toStdString() + select.error.toStdString();
        return {};
    }

    static std::string checkFormula(const jet::Formula& f)
    {
        if (!f.ok())
            return f.value.ok() ? "a refused formula keeps its value" : std::string();
        if (std::string broken = checkExpression(f.value); !broken.empty())
            return broken;
        if (!f.condition)
            return {};
        if (std::string broken = checkExpression(*f.condition); !broken.empty())
            return broken;
        const jet::Formula again = jet::parseFormula(QString(f.value.jetText() + u" where "_s + f.condition->jetText()));
        if (!again.ok() || !again.condition || again.value.jetText() != f.value.jetText()
            || again.condition->jetText() != f.condition->jetText())
            return "the rebuilt formula splits otherwise: " + f.value.jetText().toStdString();
        return {};
    }

    sqlite3* m_db = nullptr;
};

}  // namespace jetcheck
