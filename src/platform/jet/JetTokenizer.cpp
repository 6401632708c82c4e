/*
 * Splits a Jet statement into tokens in one left-to-right pass. Each token holds a kind, an offset
 * and a length into the caller's text, plus the quote used for texts. Quoted, bracketed and #date#
 * tokens cover only their content, without delimiters. unquotedString and maskLiterals work from
 * these offsets, so they need the same text that was tokenized.
 */
#include "platform/jet/JetTokenizer.h"

namespace jet {
namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == QChar(0x3000);
}

bool isWordStart(QChar c)
{
    if (c.unicode() < 128)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    // Beyond ASCII, any letter, digit, mark or surrogate half starts a word, so names in other
    // scripts, pairs included, stay single Word tokens.
    return c.isLetterOrNumber() || c.isMark() || c.isHighSurrogate() || c.isLowSurrogate();
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TokenizeResult tokenize(QStringView sql)
{
    TokenizeResult result;
    auto& out = result.tokens;
    out.reserve(sql.size() / 3 + 4);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Reports the offset where the failing token began, since i has not moved yet, and clears all
    // tokens so a failed result has none.
    auto fail = [&](const QString& message) {
        result.error = message + QStringLiteral(" at offset ") + QString::number(i);
        out.clear();
        return result;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        // Default for punctuation: one character at i, with kind and length set below.
        Token t{TokenKind::Word, i, 1, QChar()};
        // A doubled quote of the same kind stays inside; 'it''s' gives a token starting after the
        // opening quote with length 5.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return fail(QStringLiteral("unterminated text literal"));
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t = {TokenKind::String, i + 1, j - i - 1, c};
            i = j + 1;
        } else if (c == u'[') {
            // Brackets and number signs have no escape: the first closing ] or # ends the token.
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0)
                return fail(QStringLiteral("unterminated [name]"));
            t = {TokenKind::BracketName, i + 1, close - i - 1, QChar()};
            i = close + 1;
        } else if (c == u'#') {
            const qsizetype close = sql.indexOf(u'#', i + 1);
            if (close < 0)
                return fail(QStringLiteral("unterminated #date#"));
            t = {TokenKind::Date, i + 1, close - i - 1, QChar()};
            i = close + 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(sql[i + 1]))) {
            qsizetype j = i;
            while (j < n && isDigit(sql[j]))
                ++j;
            if (j < n && sql[j] == u'.') {
                ++j;
                while (j < n && isDigit(sql[j]))
                    ++j;
            }
            // An exponent only when digits follow; otherwise "1e" is a number glued to a word.
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && isDigit(sql[k])) {
                    while (k < n && isDigit(sql[k]))
                        ++k;
                    j = k;
                }
            }
            // 1e3 is one number; 1ex gives Number 1 then Word ex.
            t = {TokenKind::Number, i, j - i, QChar()};
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(sql[j]))
                ++j;
            t = {TokenKind::Word, i, j - i, QChar()};
            i = j;
        } else if (c == u'@' && i + 2 < n && sql[i + 1] == u'@' && isWordStart(sql[i + 2])) {
            // Only the name is kept in the token. A lone @ or : falls to the error below.
            qsizetype j = i + 2;
            while (j < n && isWordPart(sql[j]))
                ++j;
            t = {TokenKind::SystemVariable, i + 2, j - i - 2, QChar()};
            i = j;
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(sql[j]))
                ++j;
            t = {TokenKind::NamedParameter, i + 1, j - i - 1, QChar()};
            i = j;
        } else {
            switch (c.unicode()) {
            case u',': t.kind = TokenKind::Comma; break;
            case u'.': t.kind = TokenKind::Dot; break;
            case u'(': t.kind = TokenKind::LeftParen; break;
            case u')': t.kind = TokenKind::RightParen; break;
            case u';': t.kind = TokenKind::Semicolon; break;
            case u'?': t.kind = TokenKind::Parameter; break;
            // < may pair with > or =, and > only with =; ! is accepted only as !=.
            case u'<':
                t.kind = TokenKind::Operator;
                if (i + 1 < n && (sql[i + 1] == u'>' || sql[i + 1] == u'='))
                    t.length = 2;
                break;
            case u'>':
            case u'!':
                t.kind = TokenKind::Operator;
                if (i + 1 < n && sql[i + 1] == u'=')
                    t.length = 2;
                else if (c == u'!')
                    return fail(QStringLiteral("unexpected character '!'"));
                break;
            case u'=': case u'+': case u'-': case u'*': case u'/': case u'\\': case u'&': case u'^':
                t.kind = TokenKind::Operator;
                break;
            default:
                return fail(QStringLiteral("unexpected character '") + c + u'\'');
            }
            i += t.length;
        }
        out.push_back(t);
    }
    return result;
}

// Returns the raw content as it is when no quote occurs; otherwise each doubled pair keeps one
// quote, so it''s becomes it's.
QString unquotedString(QStringView source, const Token& token)
{
    QStringView raw = token.text(source);
    if (!raw.contains(token.quote))
        return raw.toString();
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        value += raw[i];
        if (raw[i] == token.quote)
            ++i;  // the second of a doubled pair
    }
    return value;
}

// On a tokenize error only the message is returned. Only the content is replaced, so the
// delimiters remain: 'pw' becomes '?' and a #date# becomes #?#.
QString maskLiterals(QStringView sql)
{
    const TokenizeResult tokens = tokenize(sql);
    if (!tokens.error.isEmpty())
        return QStringLiteral("<statement not shown: ") + tokens.error + u'>';
    QString out;
    qsizetype copied = 0;
    for (const Token& t : tokens.tokens) {
        if (t.kind != TokenKind::String && t.kind != TokenKind::Date)
            continue;
        out += sql.mid(copied, t.start - copied);
        out += u'?';
        copied = t.start + t.length;
    }
    out += sql.mid(copied);
    return out;
}

}  // namespace jet
