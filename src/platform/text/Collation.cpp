/*
 * Compares strings and builds sort keys in ICU's "zh" collation. Each thread opens its own
 * collator on its first call and closes it when the thread ends. When opening fails, both
 * functions fall back: comparison by UTF-16 code units, and the UTF-8 bytes as the key.
 */
#include "platform/text/Collation.h"

#include <QtGlobal>
#include <unicode/ucol.h>

namespace text {

namespace {

// Opening a collator reads its tailoring; a thread keeps the one it opened.
UCollator* collator()
{
    struct Holder {
        UCollator* collator = nullptr;
        Holder()
        {
            UErrorCode status = U_ZERO_ERROR;
            collator = ucol_open("zh", &status);
            if (U_FAILURE(status)) {
                qWarning("Chinese collation unavailable: %s", u_errorName(status));
                collator = nullptr;
            }
        }
        ~Holder()
        {
            if (collator)
                ucol_close(collator);
        }
    };
    // Built the first time each thread calls this. A failed open warns once for that thread, and
    // the null it keeps means no later retry.
    thread_local Holder holder;
    return holder.collator;
}

const UChar* chars(QStringView text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

}  // namespace

int compareChinese(QStringView a, QStringView b)
{
    UCollator* c = collator();
    if (!c)
        return a.compare(b);
    // Lengths are passed explicitly, so the views need no terminating zero. UCOL_EQUAL falls to
    // the default and gives 0.
    switch (ucol_strcoll(c, chars(a), int32_t(a.size()), chars(b), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

QByteArray chineseSortKey(QStringView text)
{
    UCollator* c = collator();
    if (!c)
        return text.toUtf8();
    // First guess is four bytes per UTF-16 unit plus 16; three characters get a 28-byte buffer.
    QByteArray key(int(text.size()) * 4 + 16, Qt::Uninitialized);
    int32_t length = ucol_getSortKey(c, chars(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()),
                                     int32_t(key.size()));
    // When the buffer is too small, ucol_getSortKey returns the length it needs, so the second
    // call gets an exact buffer. A length of 0 from an error leaves the key empty after
    // truncation.
    if (length > key.size()) {
        key.resize(length);
        length = ucol_getSortKey(c, chars(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()),
                                 int32_t(key.size()));
    }
    // The key ends in a zero byte that takes no part in the order.
    key.truncate(std::max(length - 1, 0));
    return key;
}

}  // namespace text
