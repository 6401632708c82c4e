#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

enum class ColumnType { Unknown, Text, Integer, Real, YesNo, DateTime, Blob };

struct Column {
    QString name;
    ColumnType type = ColumnType::Unknown;
};

// What the translator needs to know of the database: the columns of a table, in order.
class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // Empty when the table is unknown. Table names compare case-insensitively.
    virtual std::vector<Column> columns(QStringView table) const = 0;
};

// A table that lives outside the database: a workbook sheet or a table of another database file.
// Its path never reaches SQLite inside SQL text; the statement names it by `alias`.
struct ExternalTable {
    enum class Kind { Workbook, Database };
    Kind kind = Kind::Workbook;
    QString connect;      // the bracketed text as written: "Excel 8.0;HDR=yes;Database=C:\a.xls"
    QString file;         // the file it names
    QString table;        // sheet name without the trailing '$', or the table of the other database
    bool header = true;   // workbook: first row holds the column names
    QString alias;        // the name the translated statement uses (a staged table or an attached schema)
};

struct Translation {
    QString sql;                              // one SQLite statement
    QString error;                            // why the text could not be translated; empty on success
    bool changesSchema = false;               // tables or columns are created, altered or dropped
    std::optional<ExternalTable> target;      // SELECT … INTO a workbook: `sql` is the plain SELECT
    std::vector<ExternalTable> sources;       // external tables the statement reads or writes

    bool ok() const { return error.isEmpty(); }
};

// Translates one Jet SQL statement into SQLite's dialect: JetTokenizer splits it, JetParser reads it
// into nodes (JetAst), JetRewriter reshapes the Jet forms and JetEmitter writes SQLite's text.
// `schema` may be null; then writes into date-time columns are not normalised and multi-table updates
// pick their target by qualifier only.
Translation translate(QStringView jetSql, const SchemaLookup* schema);

// Translations kept for a session that runs the same statements again and again. Statements that differ
// only in their literal values (one UPDATE per row, say) share one translation with the values cut out;
// the values of the next such statement are written into it as the emitter would write them, so the text
// is the one a fresh translation gives. A literal whose value shapes more than its own text (a TOP count,
// a divisor, a text that may or may not be a date) is kept as part of the shape.
class TranslationCache {
public:
    TranslationCache();
    ~TranslationCache();
    TranslationCache(const TranslationCache&) = delete;
    TranslationCache& operator=(const TranslationCache&) = delete;

    Translation translate(const QString& jetSql, const SchemaLookup* schema);
    // The same, for running: with `bound`, values that a statement giving no rows writes into a column or
    // compares may come back in `bound` (texts and whole numbers, in order), their places in the text
    // taken by '?'. A statement with parameters of its own keeps its literals in the text.
    Translation translate(const QString& jetSql, const SchemaLookup* schema, std::vector<QVariant>* bound);
    // After the schema changed: translations may depend on the columns' types.
    void clear();

private:
    struct Shape;
    QHash<QString, Translation> m_statements;
    QHash<QString, std::shared_ptr<const Shape>> m_shapes;
};

// The SQLite type declaration for a Jet type name as written in CREATE TABLE or ALTER TABLE … ADD
// ("text", "long", "numeric", "datetime", "yesno", …); `length` is the text size, 0 when none.
// Empty when the type is unknown.
QString sqliteTypeFor(QStringView jetType, int length, QStringView column);

}  // namespace jet
