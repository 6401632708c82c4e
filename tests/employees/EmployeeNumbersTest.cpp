// The proposed number of a new employee, read from the numbering settings and the register.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "employees/EmployeeNumberPrompt.h"
#include "employees/EmployeeNumbers.h"

#include <QStringList>
#include <vector>

using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Checks nextEmployeeNumber, which proposes a new employee number from the prefix and start number
// in 编号设置 and the employees already in 员工列表. setNumbering rewrites every row of 编号设置, addEmployees
// inserts employees in the order given, and messages records each message box shown. If a table
// cannot be read, the function gives the error number and shows one message naming that table.
class EmployeeNumbers : public testsupport::ProgramDirFixture {
protected:
    void setNumbering(const QString& prefix, const QString& start)
    {
        exec(QStringLiteral("update 编号设置 set 前缀='%1',起始号='%2'").arg(prefix, start));
    }
    void addEmployees(const QStringList& numbers)
    {
        for (const QString& number : numbers)
            testsupport::EmployeeBuilder().number(number).name(u"某人"_qs).insert();
    }
    ScriptedMessages messages;
};

TEST_F(EmployeeNumbers, FollowsTheLatestNumberWithThePrefixAtTheWidthOfTheStart)
{
    struct Case {
        const char16_t* prefix;
        const char16_t* start;
        QStringList numbers;   // in the order added
        const char16_t* expected;
    };
    // The most recently added number with the prefix is incremented, then cut or padded to the
    // width of the start. E0123 with start 01 gives 124, kept as 24; E12 with start 00001 gives
    // 13, padded to 00013; HR41 with start 1 gives 42, kept as 2.
    const std::vector<Case> cases = {
        {u"E", u"0001", {}, u"E0001"},
        {u"E", u"0001", {u"E0001"_qs}, u"E0002"},
        {u"A", u"0001", {u"A9999"_qs}, u"A0000"},                 // only the last digits remain
        {u"HR", u"007", {u"E0001"_qs, u"X0100"_qs}, u"HR007"},     // none with the prefix
        // The most recently added one counts, not the largest; other prefixes are skipped.
        {u"E", u"0001", {u"E0005"_qs, u"E0003"_qs, u"X0100"_qs, u"Z9"_qs}, u"E0004"},
        {u"E", u"01", {u"E0123"_qs}, u"E24"},
        {u"E", u"00001", {u"E12"_qs}, u"E00013"},
        {u"HR", u"1", {u"HR41"_qs}, u"HR2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        // Each case starts from an empty register.
        exec(u"delete from 员工列表"_qs);
        setNumbering(QString::fromUtf16(c.prefix), QString::fromUtf16(c.start));
        addEmployees(c.numbers);
        const QString number = employees::nextEmployeeNumber(nullptr);
        EXPECT_EQ(number, QString::fromUtf16(c.expected));
        EXPECT_FALSE(employees::isNumberError(number));
    }
    // No case shows a message.
    EXPECT_TRUE(messages.shown().isEmpty());
}

struct BrokenTable {
    const char16_t* breakIt;
    const char16_t* message;
};

// Each parameter breaks one table with an SQL statement and gives the message expected for it.
class UnreadableNumbering : public EmployeeNumbers, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(UnreadableNumbering, GivesTheErrorNumberAndSaysWhichTable)
{
    addEmployees({u"E0001"_qs});
    exec(QString::fromUtf16(GetParam().breakIt));
    const QString number = employees::nextEmployeeNumber(nullptr);
    EXPECT_EQ(number, u"编号错误");
    EXPECT_TRUE(employees::isNumberError(number));
    ASSERT_EQ(messages.shown().size(), 1);
    // The box has no icon and only an OK button.
    EXPECT_EQ(messages.last(), (Messages::Box{QString::fromUtf16(GetParam().message), u"温馨提示"_qs,
                                              Messages::Icon::None, Messages::Buttons::Ok}));
}

INSTANTIATE_TEST_SUITE_P(EmployeeNumbers, UnreadableNumbering,
                         ::testing::Values(BrokenTable{u"alter table 编号设置 drop column 前缀", u"读取编号设置信息失败。"},
                                           BrokenTable{u"drop table 员工列表",
                                                       u"读取员工列表编号信息失败。"}));

}  // namespace
