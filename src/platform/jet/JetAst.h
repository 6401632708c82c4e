#pragma once

#include "platform/jet/JetTokenizer.h"

#include <QString>
#include <QStringView>
#include <deque>
#include <vector>

namespace jet {

enum class NodeKind {
    Leaf,     // one token: a literal, a clause keyword, '*', a comma, a parameter
    Name,     // words, bracket names and '*' joined by dots: t.[编号], t.*, NULL and TRUE as one-part names
    Group,    // ( … ): a sub-expression, a list or a subquery
    Call,     // a function call
    Binary,   // l op r, comparisons and LIKE, IN, IS among them
    Unary,    // -x, +x, NOT x
    Between,  // x [NOT] BETWEEN lo AND hi
    Exists,   // EXISTS (subquery)
    Raw,      // SQLite text the rewriter made
    Wrap,     // a helper function the rewriter put around one node
};

struct Node {
    NodeKind kind = NodeKind::Leaf;
    const Token* token = nullptr;           // Leaf; the function name of a Call; the literal a Raw was made from
    QString op;                             // upper-case operator of Binary/Unary; function of Wrap; text of Raw
    bool negated = false;                   // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT
    bool bindable = false;                  // a literal (or a Raw date made from one) that stands for a
                                            // value alone, which a bound parameter can take the place of
    std::vector<const Token*> parts;        // Name: the parts between the dots
    std::vector<Node*> items;               // Group: contents; Binary: l, r; Unary/Wrap: x; Between: x, lo, hi; Exists: group
    std::vector<std::vector<Node*>> args;   // Call: one item list per argument
};

using Nodes = std::vector<Node*>;

// A text with its tokens and the nodes parsed from it. Nodes point into the tokens and tokens into the
// text, so all of it lives and dies together. The first problem met by any stage (parser, rewriter,
// emitter) is kept here; later ones are consequences and are dropped.
class SyntaxTree {
public:
    // Keeps a copy of the text.
    explicit SyntaxTree(const QString& source) : m_owned(source), m_source(m_owned) {}
    // Only looks at the text, which must outlive the tree: the translator's case, where copying costs.
    explicit SyntaxTree(QStringView source) : m_source(source) {}
    SyntaxTree(const SyntaxTree&) = delete;
    SyntaxTree& operator=(const SyntaxTree&) = delete;

    QStringView source() const { return m_source; }
    std::vector<Token>& tokens() { return m_tokens; }
    const std::vector<Token>& tokens() const { return m_tokens; }
    QStringView text(const Token* t) const { return t->text(m_source); }
    QString upper(const Token* t) const { return text(t).toString().toUpper(); }
    bool isWord(const Token* t, QStringView word) const
    {
        return t && t->kind == TokenKind::Word && text(t).compare(word, Qt::CaseInsensitive) == 0;
    }

    Node* make(NodeKind kind)
    {
        m_arena.emplace_back();
        m_arena.back().kind = kind;
        return &m_arena.back();
    }
    Node* raw(const QString& sqliteText)
    {
        Node* n = make(NodeKind::Raw);
        n->op = sqliteText;
        return n;
    }

    // Marks a literal whose value decided more than its own text in the translation (a divisor that is
    // not zero, a TOP count): a statement that differs in it must be translated anew.
    void pin(const Token* t) { m_pinned.push_back(t); }
    const std::vector<const Token*>& pinned() const { return m_pinned; }

    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    QString m_owned;
    QStringView m_source;
    std::vector<Token> m_tokens;
    std::deque<Node> m_arena;   // a deque: nodes never move while more are made
    std::vector<const Token*> m_pinned;
    QString m_error;
};

inline bool isNumberLiteral(const Node* n)
{
    return n->kind == NodeKind::Leaf && n->token->kind == TokenKind::Number;
}

// A bare word, whether it stands as a keyword leaf or was read as a one-part name (NULL, TRUE).
inline bool isKeywordLeaf(const Node* n, QStringView source, QStringView word)
{
    const Token* t = n->kind == NodeKind::Leaf ? n->token
        : (n->kind == NodeKind::Name && n->parts.size() == 1) ? n->parts[0] : nullptr;
    return t && t->kind == TokenKind::Word && t->text(source).compare(word, Qt::CaseInsensitive) == 0;
}

// Words that structure a statement rather than start an expression (upper case).
bool isClauseKeyword(const QString& upperWord);

}  // namespace jet
