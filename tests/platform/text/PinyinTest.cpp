/*
 * Checks the pinyin helpers. pinyinReading gives the toneless lowercase ASCII reading of a single
 * Han character, including one outside the Basic Multilingual Plane. It gives an empty string for
 * anything that is not Han or has no reading. pinyinInitials swaps each Han character for the
 * uppercase first letter of its reading and keeps every other character as it is. A timing run
 * bounds the cost of each call.
 */
#include "platform/text/Pinyin.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PinyinReading, GivesTheToneLessAsciiReadingOfAHanCharacterAlone)
{
    struct Case {
        // char32_t, so that a character beyond U+FFFF such as U+20000 fits in one case.
        char32_t character;
        const char16_t* reading;
    };
    const std::vector<Case> cases = {
        {U'张', u"zhang"}, {U'欧', u"ou"},   {U'鄂', u"e"},   {U'二', u"er"},
        {U'吕', u"lu"},    {U'女', u"nu"},   {U'〇', u"ling"},
        // Polyphonic surnames take the reading ICU gives out of context.
        {U'单', u"dan"},   {U'曾', u"ceng"}, {U'区', u"qu"},  {U'解', u"jie"},
        {U'仇', u"chou"},  {U'朴', u"pu"},   {U'查', u"cha"}, {U'覃', u"tan"},
        {U'长', u"zhang"},
        // Outside the basic block: CJK Extension B.
        {U'\U00020000', u"he"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::pinyinReading(c.character), QString::fromUtf16(c.reading))
            << "U+" << std::hex << unsigned(c.character);
}

TEST(PinyinReading, IsEmptyForCharactersThatAreNotHanOrHaveNoReading)
{
    // Latin, Cyrillic, kana, a full-width comma, the iteration mark 々 and a middle dot all give an
    // empty reading.
    for (char32_t c : {U'a', U'Z', U'5', U' ', U'é', U'Ж', U'ア', U'，', U'々', U'·'})
        EXPECT_EQ(text::pinyinReading(c), QString()) << "U+" << std::hex << unsigned(c);
}

TEST(PinyinInitials, TakesTheFirstLetterOfEveryHanCharacterAndKeepsTheRest)
{
    struct Case {
        const char16_t* text;
        const char16_t* initials;
    };
    // Digits, Latin letters, spaces, full-width brackets and the middle dot are kept. The
    // surrogate pair of 𠀀 becomes the single letter H, and 々 stays as it is.
    const std::vector<Case> cases = {
        {u"张三", u"ZS"},
        {u"欧阳娜娜", u"OYNN"},
        {u"刘Ab", u"LAb"},
        {u"王 小明", u"W XM"},
        {u"李2号（借调）", u"L2H（JD）"},
        {u"艾力·买买提", u"AL·MMT"},
        {u"𠀀字", u"HZ"},
        {u"々", u"々"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::pinyinInitials(QString::fromUtf16(c.text)), QString::fromUtf16(c.initials))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(PinyinInitials, HandlesAHundredThousandNamesInAFewSeconds)
{
    // Catches a transliterator made per call (a tenth of a second each).
    const QString surnames = u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗欧阳司马上官诸葛"_qs;
    const QString given = u"伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华建国志"_qs;
    QElapsedTimer timer;
    timer.start();
    qsizetype letters = 0;
    // Each name is one surname code unit plus two given-name code units. Two-character surnames
    // such as 欧阳 are split across names, so every name has exactly three Han characters and three
    // initials.
    for (int i = 0; i < 100000; ++i) {
        // Dividing by 7 and 13 varies which given characters pair with each surname.
        const QString name = surnames[i % surnames.size()] + given[(i / 7) % given.size()]
                             + given[(i / 13) % given.size()];
        letters += text::pinyinInitials(name).size();
    }
    // Three initials for each of 100000 names.
    EXPECT_EQ(letters, 300000);
    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
