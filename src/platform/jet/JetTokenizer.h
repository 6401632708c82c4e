#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace jet {

enum class TokenKind {
    Word,            // identifier or keyword: 员工列表, select, a01
    BracketName,     // [名称]; text() is the content without brackets
    String,          // 'text' or "text"; text() is the raw content, quotes still doubled
    Number,          // 12, 1.5, 1e3
    Date,            // #2006-12-11#; text() is the content without number signs
    Operator,        // = <> < > <= >= + - * / \ & ^
    Comma,
    Dot,
    LeftParen,
    RightParen,
    Semicolon,
    Parameter,       // ?
    NamedParameter,  // :name; text() is the name without the colon
    SystemVariable,  // @@IDENTITY; text() is the name without @@
};

struct Token {
    TokenKind kind;
    qsizetype start = 0;   // offset of the token's text (see TokenKind) in the statement
    qsizetype length = 0;
    QChar quote;           // String: the quote character used

    QStringView text(QStringView source) const { return source.mid(start, length); }
};

struct TokenizeResult {
    std::vector<Token> tokens;
    QString error;   // empty on success
};

// Splits a Jet SQL statement into tokens. Jet has no comments, so "--" is two minus signs.
// A number glued to a word ("ID>5and") ends where the digits end, as in Jet.
TokenizeResult tokenize(QStringView sql);

// The value of a String token: the content with doubled quotes made single.
QString unquotedString(QStringView source, const Token& token);

// A copy of the statement with every string and date literal replaced by '?', for diagnostics
// that must not carry user data (passwords among them).
QString maskLiterals(QStringView sql);

}  // namespace jet
