#pragma once

#include "platform/jet/JetAst.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

namespace jet {

struct Formula;

// ---- user-written expressions -------------------------------------------------------------------------
//
// Payroll formulas and saved query conditions are user text that ends up in statements. They are parsed
// here as one expression and refused unless they are nothing more: no second statement, no comment, no
// subquery, no parameter, no function outside the Jet library, nothing after the expression. A caller
// checks the names an expression reads and puts the statement together from jetText(), so the stored
// text itself never runs.

class Expression {
public:
    Expression() = default;

    bool ok() const { return m_root != nullptr; }
    // Why the text was refused; empty when ok().
    const QString& error() const { return m_error; }

    // The parsed tree: Name, Call, Binary, Unary, Between, Group (an IN list or parentheses) and Leaf
    // (literals) nodes. Token texts are read with text().
    const Node* root() const { return m_root; }
    QStringView text(const Token* token) const { return m_tree->text(token); }
    // Every node, parents before their children, in the order they are written.
    void visit(const std::function<void(const Node&)>& visitor) const;

    // The names read, each once, in the order they first appear, without brackets; the parts of a
    // qualified name are joined by '.'. The constants NULL, TRUE and FALSE are not names.
    QStringList names() const;
    // The functions called, each once, lower-case.
    QStringList functions() const;

    // The expression written again from its parts, in the Jet dialect: each operation in parentheses,
    // texts quoted anew, bracket names in brackets. It parses to the same tree, so it can go into a
    // statement that MainDb runs.
    QString jetText() const;
    // The expression in SQLite's dialect, as the translator writes it inside a statement.
    QString sqliteText() const { return m_sqlite; }

private:
    friend Expression parseExpression(QStringView text);
    friend Formula parseFormula(QStringView text);
    std::shared_ptr<const SyntaxTree> m_tree;
    const Node* m_root = nullptr;
    QString m_error;
    QString m_sqlite;
};

// One expression, such as a payroll formula "a20-a21" or a condition "a05 > 0 and 员工类别 = '正式员工'".
Expression parseExpression(QStringView text);

// An expression optionally followed by WHERE and a condition, as payroll formulas are stored:
// "a01*0.08 where 员工类别='合同工'".
struct Formula {
    Expression value;
    std::optional<Expression> condition;
    QString error;   // from whichever part was refused; empty on success

    bool ok() const { return error.isEmpty(); }
};
Formula parseFormula(QStringView text);

// ---- statements -----------------------------------------------------------------------------------------

// Parses the tokens of `tree` as one statement: a flat list of clause keywords, commas and expressions
// ("SELECT", a, ",", b, "FROM", t, "WHERE", a = 1). Problems go to tree.fail(); the list is then incomplete.
Nodes parseStatement(SyntaxTree& tree);

}  // namespace jet
