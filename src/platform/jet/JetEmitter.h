#pragma once

#include "platform/jet/JetAst.h"
#include "platform/jet/JetTranslator.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace jet {

// Writes parsed (and rewritten) nodes as SQLite text: Jet's literals, operators and functions become
// SQLite's, names are quoted where SQLite needs it. Problems (a date literal that is no date, IIf
// without three arguments) go to the tree's fail().
class Emitter {
public:
    // Where the text of one literal went in the output, and how it was written there.
    struct LiteralUse {
        enum class How { Text, Number, Date, StoredDate };
        const Token* token;
        qsizetype start;
        qsizetype end;
        How how;
        bool bindable;
    };

    // External tables that names refer to are registered in `result`; without one, such names are
    // written as ordinary names.
    Emitter(SyntaxTree& tree, Translation* result) : m_tree(tree), m_result(result) {}

    void emit(const Nodes& items, QString& out);
    void emit(const Node* node, QString& out);
    // Notes in `uses` where each literal is written by the calls that follow.
    void recordLiterals(std::vector<LiteralUse>* uses) { m_uses = uses; }

private:
    void emitLeaf(const Token* t, QString& out);
    void emitName(const Node* node, QString& out);
    void emitCall(const Node* node, QString& out);
    void emitBinary(const Node* node, QString& out);
    QStringView text(const Token* t) const { return m_tree.text(t); }
    void fail(const QString& message) { m_tree.fail(message); }

    void noteUse(const Token* t, qsizetype start, const QString& out, LiteralUse::How how)
    {
        if (m_uses)
            m_uses->push_back({t, start, out.size(), how, m_bindable});
    }

    SyntaxTree& m_tree;
    Translation* m_result;
    std::vector<LiteralUse>* m_uses = nullptr;
    bool m_bindable = false;   // the leaf being written is a bindable node
};

// Writes a literal as SQLite's text has it, the same for the emitter and for a translation that is
// filled with another statement's literals; false, with nothing written, when the literal is not what
// its place needs (a date literal that is no date).
bool writeLiteral(QString& out, QStringView source, const Token& token, Emitter::LiteralUse::How how);

// A parsed expression written back in the Jet dialect, from its parts: every operation in parentheses,
// texts quoted anew with single quotes, bracket names in brackets.
QString jetTextOf(const SyntaxTree& tree, const Node* node);

// A name as SQLite needs it: bare when it can be, else in double quotes.
QString quoteIdentifier(QStringView name);
// A text literal in single quotes, quotes inside doubled.
QString quoteText(QStringView value);

// The external table a two-part name such as [Excel 8.0;Database=F].[sheet$] or [F.mdb].table stands for.
std::optional<ExternalTable> externalTableOf(const SyntaxTree& tree, const Node* name);
// The name a statement uses for an external table: the same for every statement that names the same
// sheet, or any table of the same database file.
QString externalAlias(const ExternalTable& table);

}  // namespace jet
