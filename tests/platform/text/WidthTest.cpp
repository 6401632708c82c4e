/*
 * Checks the conversions between printable ASCII plus the space and their full-width forms, in
 * both directions. The space maps to U+3000 and '!' through '~' map to U+FF01 onward; characters
 * outside those ranges pass through unchanged. It also checks padding a string with spaces to a
 * byte count of the Chinese code page, where a Han character counts two bytes, ASCII one, and a
 * character beyond the Basic Multilingual Plane four.
 */
#include "platform/text/Width.h"

#include <gtest/gtest.h>

namespace {

TEST(Width, ConvertsPrintableAsciiAndTheSpaceBothWays)
{
    struct Case {
        const char16_t* half;
        const char16_t* full;
    };
    const Case cases[] = {
        {u"Ab 09", u"Ａｂ\u3000０９"},
        {u"!~", u"！～"},
        {u"O'Brien@x.cn", u"Ｏ＇Ｂｒｉｅｎ＠ｘ．ｃｎ"},
        {u"张三", u"张三"},   // no full-width form: unchanged
        {u"", u""},
    };
    // Every case is checked both ways, so each pair must be an exact round trip.
    for (const Case& c : cases) {
        const QString half = QString::fromUtf16(c.half);
        const QString full = QString::fromUtf16(c.full);
        EXPECT_EQ(text::toFullWidth(half), full) << half.toStdString();
        EXPECT_EQ(text::toHalfWidth(full), half) << full.toStdString();
    }
}

TEST(Width, RoundTripsEveryCharacterOfTheRanges)
{
    QString ascii;
    // Builds all 95 characters from the space to '~'.
    for (char16_t u = 0x20; u <= 0x7E; ++u)
        ascii += QChar(u);
    const QString full = text::toFullWidth(ascii);
    ASSERT_EQ(full.size(), ascii.size());
    EXPECT_EQ(full.front(), QChar(0x3000));
    for (qsizetype i = 1; i < full.size(); ++i)
        EXPECT_EQ(full[i].unicode(), 0xFF01 + (i - 1));
    EXPECT_EQ(text::toHalfWidth(full), ascii);
}

TEST(Width, LeavesCharactersOutsideTheRangesAlone)
{
    // Just outside both ranges, a control character, and full-width forms with no ASCII twin.
    const QString others = u"\u007F\t\u00A0\uFF00\uFF5F\uFFE5\u3001·"_qs;
    // Both directions must return the string unchanged.
    EXPECT_EQ(text::toFullWidth(others), others);
    EXPECT_EQ(text::toHalfWidth(others), others);
}

}  // namespace

namespace {

TEST(Width, PadsToBytesOfTheChineseCodePage)
{
    struct Case {
        const char16_t* text;
        int bytes;
        const char16_t* padded;
    };
    // "张三" is 4 bytes, padded to 7 with three spaces; "王a" is 3 bytes, padded to 4 with one; "张三丰"
    // is 6 bytes, more than 5, so it stays as it is.
    const Case cases[] = {
        {u"00000001", 12, u"00000001    "},
        {u"张三", 7, u"张三   "},            // two bytes a character
        {u"王a", 4, u"王a "},
        {u"\U00020000", 6, u"\U00020000  "},   // beyond the basic plane: four
        {u"", 3, u"   "},
        {u"张三丰", 5, u"张三丰"},          // longer than the width: left alone
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(text::padToCodePageBytes(text, c.bytes), QString::fromUtf16(c.padded)) << text.toStdString();
    }
    // 编号 counts 4 bytes, the full-width colon 2 and 0001 another 4, which makes 10.
    EXPECT_EQ(text::codePageBytes(u"编号：0001"_qs), 10);
}

}  // namespace
