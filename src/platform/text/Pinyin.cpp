/*
 * Maps Han characters to toneless lower-case pinyin through one process-wide ICU transliterator
 * guarded by a mutex, remembering each code point's answer. pinyinInitials walks the UTF-16 text
 * and joins surrogate pairs, so a character beyond the basic plane is looked up as one code point.
 * Each character with a reading is replaced by the upper-cased first letter of that reading.
 */
#include "platform/text/Pinyin.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>
#include <memory>
#include <unicode/translit.h>
#include <unicode/uscript.h>

namespace text {

namespace {

bool isHan(char32_t codePoint)
{
    UErrorCode status = U_ZERO_ERROR;
    // An invalid code point sets a failure status and so counts as not Han.
    return uscript_getScript(UChar32(codePoint), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// Creating the transliterator loads its rules (about a tenth of a second), so it is made once and
// every answer is remembered.
class Readings {
public:
    static Readings& instance()
    {
        // A function-local static is constructed once, even with several threads calling, so the
        // rules are loaded on the first reading asked for.
        static Readings readings;
        return readings;
    }

    QString of(char32_t codePoint)
    {
        // The one lock covers the lookup, the transliteration and the insertion, so the single
        // transliterator is only used by one thread at a time.
        QMutexLocker lock(&m_mutex);
        auto it = m_cache.constFind(codePoint);
        if (it != m_cache.constEnd())
            return it.value();
        const QString reading = transliterate(codePoint);
        // Empty answers are cached too, so non-Han characters and characters without a reading are
        // not transliterated again.
        m_cache.insert(codePoint, reading);
        return reading;
    }

private:
    Readings()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_transliterator.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            qWarning("pinyin readings unavailable: ICU Han-Latin failed (%s)", u_errorName(status));
            // With the pointer reset, transliterate returns empty for every character from then
            // on.
            m_transliterator.reset();
        }
    }

    QString transliterate(char32_t codePoint) const
    {
        if (!m_transliterator || !isHan(codePoint))
            return {};
        icu::UnicodeString one{static_cast<UChar32>(codePoint)};
        m_transliterator->transliterate(one);
        QString reading;
        // Copies the leading ASCII letters, lower-cased, and stops at the first other unit: an
        // output "Lu" becomes "lu".
        for (int32_t i = 0; i < one.length(); ++i) {
            const char16_t u = one.charAt(i);
            if (u >= u'A' && u <= u'Z')
                reading += QChar(char16_t(u - u'A' + u'a'));
            else if (u >= u'a' && u <= u'z')
                reading += QChar(u);
            else
                break;   // a character left untouched gives no letter; a second syllable is dropped
        }
        return reading;
    }

    QMutex m_mutex;
    QHash<char32_t, QString> m_cache;
    std::unique_ptr<icu::Transliterator> m_transliterator;
};

}  // namespace

QString pinyinReading(char32_t codePoint)
{
    // ASCII is never Han, so it skips the lock and the cache.
    if (codePoint < 0x80)
        return {};
    return Readings::instance().of(codePoint);
}

QString pinyinInitials(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t codePoint = c.unicode();
        qsizetype width = 1;
        // A lone surrogate stays one unit and is looked up by its own value, which is not Han, so
        // it is copied unchanged.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text[i + 1]);
            width = 2;
        }
        const QString reading = pinyinReading(codePoint);
        if (reading.isEmpty())
            out += QStringView(text).mid(i, width);
        else
            out += reading.front().toUpper();
        // Skips the low surrogate of a pair; the loop's ++i supplies the remaining step.
        i += width - 1;
    }
    return out;
}

}  // namespace text
