#include "employees/ShortCode.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MakeShortCode, TakesInitialConsonantsAndKeepsCharactersWithoutOne)
{
    struct Case {
        const char16_t* name;
        const char16_t* code;
    };
    const std::vector<Case> cases = {
        {u"张三", u"ZS"},
        {u"王小明", u"WXM"},
        {u"杨洋", u"YY"},              // y and w count as initials
        {u"刘Ab", u"LAB"},
        {u"abc", u"ABC"},
        {u"ＡＢｃ", u"ABC"},           // full-width letters come back half-width
        // No initial consonant: the character stays.
        {u"欧阳", u"欧Y"},
        {u"安娜", u"安N"},
        {u"艾爱", u"艾爱"},
        {u"鄂尔多", u"鄂尔D"},         // e and er
        {u"王二", u"W二"},
        // Polyphonic surnames as ICU reads them out of context.
        {u"单田芳", u"DTF"},
        {u"曾国藩", u"CGF"},
        {u"区志", u"QZ"},
        {u"解缙", u"JJ"},
        {u"仇英", u"CY"},
        {u"朴正", u"PZ"},
        {u"查良", u"CL"},
        {u"覃斌", u"TB"},
        // Digits, punctuation and spaces are kept as they are.
        {u"李2号", u"L2H"},
        {u"张 三", u"Z S"},
        {u"O'Neil-王", u"O'NEIL-W"},
        {u"艾力·买买提", u"艾L·MMT"},
        {u"张（借调）", u"Z(JD)"},         // full-width punctuation comes back half-width
        {u"々", u"々"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(employees::makeShortCode(name), QString::fromUtf16(c.code)) << name.toStdString();
    }
}

TEST(MakeShortCode, IsCutToTheTenCharactersOfTheColumn)
{
    EXPECT_EQ(employees::makeShortCode(u"阿卜杜热合曼买买提艾力江"_qs), u"阿BDRHMMMT艾"_qs);
    EXPECT_EQ(employees::makeShortCode(u"abcdefghijkl"_qs), u"ABCDEFGHIJ"_qs);
    // A character outside the basic plane that would straddle the cut is left out whole.
    const QString nine = u"阿阿阿阿阿阿阿阿阿"_qs;
    EXPECT_EQ(employees::makeShortCode(nine + QString::fromUcs4(U"\U0001F600") + u"阿"_qs), nine);
}

}  // namespace
