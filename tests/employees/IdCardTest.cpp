// The identity-card check: birth date, sex and region derived from the number.

#include "ProgramDirFixture.h"

#include "employees/IdCard.h"

#include <optional>
#include <vector>

namespace {

using employees::checkIdCard;

class IdCard : public testsupport::ProgramDirFixture {};

std::optional<QString> text(const char16_t* value)
{
    return value ? std::optional<QString>(QString::fromUtf16(value)) : std::nullopt;
}

const char16_t kLength[] = u"你输入的身份证位数不对！";
const char16_t kYear[] = u"你输入的身份证中“年份超限”";
const char16_t kMonth[] = u"你输入的身份证中“月份超限”";
const char16_t kDay[] = u"你输入的身份证中“日期超限”";

TEST_F(IdCard, ChecksTheDateAndDerivesBirthDateAndSex)
{
    struct Case {
        const char16_t* id;
        const char16_t* birth;     // the result; the current text is 1970-07-07
        const char16_t* sex;       // nullptr: left unset
        const char16_t* warning;   // nullptr: none
    };
    const std::vector<Case> cases = {
        {u"110101800315123", u"1980-03-15", u"男", nullptr},      // 15th character
        {u"110101800315128", u"1980-03-15", u"女", nullptr},
        {u"11010119900228002X", u"1990-02-28", u"女", nullptr},   // 17th character
        {u"110101200012310017", u"2000-12-31", u"男", nullptr},
        {u"110101190001010010", u"1900-01-01", u"男", nullptr},   // year limits included
        {u"110101208012310020", u"2080-12-31", u"女", nullptr},
        {u"1101018003151", u"1970-07-07", nullptr, kLength},
        {u"1101011980031512345", u"1970-07-07", nullptr, kLength},
        {u" 110101800315123", u"1970-07-07", u"男", kLength},      // the check counts the spaces
        {u"110101800015123", u"1970-07-07", u"男", kMonth},        // the sex is derived all the same
        {u"110101801315123", u"1970-07-07", u"男", kMonth},
        {u"110101800300123", u"1970-07-07", u"男", kDay},
        {u"110101800332123", u"1970-07-07", u"男", kDay},
        {u"1101011980AB15123X", u"1970-07-07", u"男", kMonth},     // letters are no month
        {u"110101189912310010", u"1970-07-07", u"男", kYear},
        {u"110101208101010020", u"1970-07-07", u"女", kYear},
        {u"110101189913320010", u"1970-07-07", u"男", kYear},      // the year is checked first
        {u"110101198013010010", u"1970-07-07", u"男", kMonth},
        {u"110101198012320010", u"1970-07-07", u"男", kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.id).toStdString());
        const employees::IdCardResult result = checkIdCard(QString::fromUtf16(c.id), u"1970-07-07"_qs);
        EXPECT_EQ(result.birthDate, QString::fromUtf16(c.birth));
        EXPECT_EQ(result.sex, text(c.sex));
        EXPECT_EQ(result.warning, text(c.warning));
    }
}

TEST_F(IdCard, TakesNativePlaceAndRemarkFromTheRegionTable)
{
    exec(u"insert into 身份证号(地区代码,地区名称,邮政编码,区号) values('990101','测试县','123456','0999')"_qs);
    struct Case {
        const char16_t* id;
        const char16_t* nativePlace;   // nullptr: native place and remark left unset
        const char16_t* remark;
    };
    const std::vector<Case> cases = {
        {u"990101800315123", u"测试县", u"【邮政编码】:123456；【区号】:0999"},
        {u"99010119900228002X", u"测试县", u"【邮政编码】:123456；【区号】:0999"},
        {u"990101800015123", u"测试县", u"【邮政编码】:123456；【区号】:0999"},   // despite the warning
        {u"110101800315123", u"北京市东城区", u"【邮政编码】:；【区号】:010"},    // shipped with the database
        {u"000000800315123", nullptr, nullptr},
        {u"99'101800315123", nullptr, nullptr},
        {u"9901018003151", nullptr, nullptr},                                   // wrong length: no lookup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.id).toStdString());
        const employees::IdCardResult result = checkIdCard(QString::fromUtf16(c.id), {});
        EXPECT_EQ(result.nativePlace, text(c.nativePlace));
        EXPECT_EQ(result.remark, text(c.remark));
    }
}

}  // namespace
