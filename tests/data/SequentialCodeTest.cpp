// Running codes: the highest code so far plus one, at the width of the pattern.

#include "ProgramDirFixture.h"

#include "data/DataHelpers.h"

#include <QStringList>
#include <vector>

namespace {

// Runs each test in a prepared program folder and collects every failure report as "title:text",
// so that a test can check what the user would have been told.
class SequentialCode : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        data::setFailureReporter([this](const QString& text, const QString& title) { reported << title + u':' + text; });
    }
    QStringList reported;
};

TEST_F(SequentialCode, FollowsTheHighestCodeInTextOrderPaddedToThePattern)
{
    struct Case {
        const char16_t* what;
        QStringList codes;   // in the order added; a null string is a Null value
        const char16_t* pattern;
        const char16_t* expected;
    };
    // For example, in "text order" 00000010 sorts after 00000009 as text, so 10 + 1 gives
    // 00000011. In "a long code keeps the last digits", 123456789 + 1 = 123456790, cut to the
    // pattern's width of three as 790.
    const std::vector<Case> cases = {
        {u"first ever", {}, u"00000001", u"00000001"},
        {u"second", {u"00000001"_qs}, u"00000001", u"00000002"},
        {u"carries", {u"00000009"_qs}, u"00000001", u"00000010"},
        {u"the highest, not the latest", {u"00000007"_qs, u"00000003"_qs}, u"00000001", u"00000008"},
        {u"text order", {u"00000009"_qs, u"00000010"_qs}, u"00000001", u"00000011"},
        {u"a short code is padded", {u"12"_qs}, u"00000001", u"00000013"},
        {u"a long code keeps the last digits", {u"123456789"_qs}, u"001", u"790"},
        {u"three digits", {u"001"_qs, u"002"_qs}, u"001", u"003"},
        {u"only empty values", {u""_qs, QString()}, u"00000001", u"00000001"},
        {u"empty values sort first", {u"00000004"_qs, u""_qs, QString()}, u"00000001", u"00000005"},
        {u"a code without digits counts as 0", {u"X"_qs}, u"00000001", u"00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.what).toStdString());
        // The table is emptied before each case, so that codes from earlier cases do not count.
        exec(u"delete from 员工离职"_qs);
        for (const QString& code : c.codes)
            exec(u"insert into 员工离职(离职单号) values(" + (code.isNull() ? u"null"_qs : u'\'' + code + u'\'') + u')');
        EXPECT_EQ(data::nextSequentialCode(u"员工离职"_qs, u"离职单号"_qs, QString::fromUtf16(c.pattern)),
                  QString::fromUtf16(c.expected));
    }
    // No case here may raise a report.
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_F(SequentialCode, AnUnreadableTableIsReportedAndGivesTheErrorCode)
{
    exec(u"insert into 员工复职(复职单号) values('00000004')"_qs);
    // Dropping the table after the insert makes the read fail, whatever rows it held.
    exec(u"drop table 员工复职"_qs);
    EXPECT_EQ(data::nextSequentialCode(u"员工复职"_qs, u"复职单号"_qs, u"00000001"_qs), u"编号错误");
    // Exactly one report is made; its message names the table.
    EXPECT_EQ(reported, QStringList{u"温馨提示:读取[员工复职]编号失败。"_qs});
}

}  // namespace
