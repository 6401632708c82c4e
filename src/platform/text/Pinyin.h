#pragma once

#include <QString>

namespace text {

// Mandarin readings come from ICU's "Han-Latin; Latin-ASCII" transliterator, applied to one
// character at a time, so a character always gets its reading out of context (单 → dan, 曾 → ceng,
// 区 → qu). The transliterator is made once per process and every character's reading is cached;
// all functions are safe to call from several threads.

// The reading of one Han character in lower-case ASCII without tone marks ("zhang", "lü" → "lu"),
// its first syllable when ICU gives more; empty for a character of another script and for a Han
// character ICU has no reading for.
QString pinyinReading(char32_t codePoint);

// The upper-case first letter of the reading of every Han character that has one; every other
// character (Latin letters, digits, punctuation, Han characters without a reading) is kept as it is.
// 张三 → ZS, 刘Ab → LAb.
QString pinyinInitials(const QString& text);

}  // namespace text
