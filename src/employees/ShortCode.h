#pragma once

#include <QString>

namespace employees {

// The short code (简码) of a name, which the quick searches match by prefix.
// The name is taken in full-width form; for each of its characters:
// - a Chinese character whose first Mandarin reading starts with an initial consonant gives the
//   first letter of that initial: 张 zhang → Z, 刘 liu → L. y and w count as initials (杨 → Y,
//   王 → W), and so do the syllabic nasals (嗯 n → N);
// - a Chinese character whose reading starts with a vowel a, o or e has no initial consonant and is
//   kept as the character itself: 安 an → 安, 欧 ou → 欧, 爱 ai → 爱, 鄂 e → 鄂, 二 er → 二;
// - every other character (Latin letters, digits, punctuation, Chinese characters without a
//   reading) is kept as it is.
// The pieces are joined, turned back to half width and upper case: 张三 → ZS, 刘Ab → LAB,
// 欧阳 → 欧Y, 安娜 → 安N. "First reading" is the one ICU's Han-Latin gives for the character alone
// (text::pinyinReading), so 单 → D, 曾 → C, 区 → Q.
// The result is cut to at most 10 characters (a surrogate pair is never split), because the column
// 员工列表.简码 holds text(10).
QString makeShortCode(const QString& name);

inline constexpr qsizetype kShortCodeLength = 10;

}  // namespace employees
