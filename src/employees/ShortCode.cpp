/*
 * Turns a name into its short code by looking up a pinyin reading for each code point. The name is
 * widened and walked by code point so that surrogate pairs stay together. Characters without a
 * reading or with a vowel-initial reading are kept, and the rest are replaced by their reading's
 * first letter. The result is then narrowed, uppercased and truncated.
 */
#include "employees/ShortCode.h"

#include "platform/text/Pinyin.h"
#include "platform/text/Width.h"

namespace employees {

namespace {

// Pinyin writes a syllable without an initial with a, o or e first (i, u and ü become y and w).
bool startsWithVowel(const QString& reading)
{
    // The reading must not be empty; makeShortCode checks that before calling.
    const char16_t first = reading.front().unicode();
    return first == u'a' || first == u'o' || first == u'e' || first == u'i' || first == u'u';
}

}  // namespace

QString makeShortCode(const QString& name)
{
    const QString wide = text::toFullWidth(name);
    QString code;
    code.reserve(wide.size());
    for (qsizetype i = 0; i < wide.size(); ++i) {
        char32_t codePoint = wide[i].unicode();
        qsizetype width = 1;
        if (wide[i].isHighSurrogate() && i + 1 < wide.size() && wide[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(wide[i], wide[i + 1]);
            width = 2;
        }
        const QString reading = text::pinyinReading(codePoint);
        if (reading.isEmpty() || startsWithVowel(reading))
            code += QStringView(wide).mid(i, width);
        else
            code += reading.front();
        i += width - 1;
    }
    code = text::toHalfWidth(code).toUpper();
    if (code.size() > kShortCodeLength) {
        qsizetype cut = kShortCodeLength;
        // If the cut would end on a high surrogate, one unit fewer is kept, so the result can be 9
        // units long.
        if (code[cut - 1].isHighSurrogate())
            --cut;
        code.truncate(cut);
    }
    return code;
}

}  // namespace employees
