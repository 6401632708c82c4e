#pragma once

#include "platform/jet/JetAst.h"
#include "platform/jet/JetEmitter.h"
#include "platform/jet/JetTranslator.h"

namespace jet {

// Turns a parsed Jet statement into the shape SQLite expects, in place: TOP into LIMIT, DELETE * into
// DELETE, multi-table UPDATE into UPDATE … FROM, SELECT … INTO into CREATE TABLE … AS or a workbook
// target, Jet column types into SQLite's, and every write into a date column through jet_to_date.
// What the statement does beyond its text (schema changes, external tables) goes into `result`.
class Rewriter {
public:
    Rewriter(SyntaxTree& tree, const SchemaLookup* schema, Translation& result, Emitter& emitter)
        : m_tree(tree), m_sql(tree.source()), m_schema(schema), m_result(result), m_emitter(emitter)
    {
    }

    void rewriteStatement(Nodes& items);

private:
    void rewriteSelect(Nodes& items, bool topLevel);
    void keepInsertionOrder(Nodes& items);
    void rewriteSubqueries(Nodes& items);
    void rewriteInsert(Nodes& items);
    void rewriteUpdate(Nodes& items);
    void rewriteCreate(Nodes& items);
    void rewriteAlter(Nodes& items);
    void wrapForColumn(Node*& value, ColumnType type);
    void markComparedLiterals(Nodes& items);
    QString columnDefinition(const Nodes& def);
    std::vector<Column> tableColumns(QStringView table) const
    {
        return m_schema ? m_schema->columns(table) : std::vector<Column>{};
    }
    QString nameText(const Node* name, qsizetype part) const { return m_tree.text(name->parts[part]).toString(); }
    QStringView text(const Token* t) const { return m_tree.text(t); }
    void fail(const QString& message) { m_tree.fail(message); }

    SyntaxTree& m_tree;
    QStringView m_sql;
    const SchemaLookup* m_schema;
    Translation& m_result;
    Emitter& m_emitter;
};

}  // namespace jet
