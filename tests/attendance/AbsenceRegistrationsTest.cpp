// The absence registrations: the last day an amount reaches, the amounts a registration takes, and
// writes by ID on a real database whose last day follows the category's stored unit.

#include "ProgramDirFixture.h"

#include "attendance/AbsenceRegistrations.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

// Day amounts round to the nearest whole day with halves going up, and the end is that many days
// counted from the start. For example 2.5 rounds to 3, giving Monday, Tuesday and Wednesday the
// 8th, while 1.49 rounds to 1 and ends on the Monday. Zero and negative amounts end on the start.
// Hour and minute amounts always end on the start day, even 36 hours. Thirty days from May 6 end
// on June 4.
TEST(AbsenceEndDate, HalvesRoundUpAndNoAbsenceEndsBeforeItStarts)
{
    const QDate monday(2024, 5, 6);
    const struct {
        double amount;
        AbsenceUnit unit;
        QDate end;
    } cases[] = {
        {0.5, AbsenceUnit::Day, monday},
        {1, AbsenceUnit::Day, monday},
        {1.5, AbsenceUnit::Day, monday.addDays(1)},
        {2, AbsenceUnit::Day, monday.addDays(1)},
        {2.5, AbsenceUnit::Day, monday.addDays(2)},
        {3, AbsenceUnit::Day, monday.addDays(2)},
        {3.5, AbsenceUnit::Day, monday.addDays(3)},
        {0.7, AbsenceUnit::Day, monday},
        {1.49, AbsenceUnit::Day, monday},
        {0.3, AbsenceUnit::Day, monday},
        {0, AbsenceUnit::Day, monday},
        {-2, AbsenceUnit::Day, monday},
        {30, AbsenceUnit::Day, QDate(2024, 6, 4)},
        {2, AbsenceUnit::Hour, monday},
        {36, AbsenceUnit::Hour, monday},
        {90, AbsenceUnit::Minute, monday},
    };
    for (const auto& c : cases) {
        // The trace names the amount and the unit so a failing row can be found.
        SCOPED_TRACE(QString::number(c.amount).toStdString() + " " + unitText(c.unit).toStdString());
        EXPECT_EQ(absenceEndDate(monday, c.amount, c.unit), c.end);
    }
    // The end moves with the start given after the amount.
    EXPECT_EQ(absenceEndDate(QDate(2024, 5, 31), 2.5, AbsenceUnit::Day), QDate(2024, 6, 2));
}

// Accepts trimmed digits with at most one dot, leading zeros included, and only values above zero.
// It refuses signs, exponents, inf, nan, commas, a second dot, full-width digits and trailing
// text.
TEST(AbsenceAmount, TakesOnlyPlainDecimalsAboveZero)
{
    const struct {
        const char16_t* text;
        std::optional<double> amount;
    } cases[] = {
        {u"1", 1.0},   {u"0.5", 0.5}, {u" 2.5 ", 2.5}, {u".5", 0.5},   {u"3.", 3.0},   {u"007", 7.0},
        {u"", {}},     {u" ", {}},    {u"0", {}},      {u"0.0", {}},   {u"00", {}},    {u".0", {}},
        {u"-1", {}},   {u"-0.5", {}}, {u"+1", {}},     {u"1e2", {}},   {u"inf", {}},   {u"nan", {}},
        {u"1,5", {}},  {u"1.5.1", {}}, {u"１", {}},    {u"1 or 1=1", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseAbsenceAmount(text), c.amount);
    }
}

// Works on a real database with one day category that deducts pay (KQ_001) and one hour category
// that does not (KQ_002).
class AbsenceRegistrations : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        ASSERT_EQ(addCategory({u"KQ_001"_s, u"事假"_s, AbsenceUnit::Day, true}).step, CategoryAddition::Step::Added);
        ASSERT_EQ(addCategory({u"KQ_002"_s, u"迟到"_s, AbsenceUnit::Hour, false}).step, CategoryAddition::Step::Added);
    }

    QStringList registrations()
    {
        // Ordering by ID keeps the comparisons stable. Dates come back as text such as 2024年5月6日.
        return rows(u"select ID,员工ID,缺勤类别,缺勤时间,登记时间,终止时间,备注 from 缺勤登记 order by ID"_s);
    }

    const QDate monday{2024, 5, 6};
};

TEST_F(AbsenceRegistrations, WritesByIdWithTheLastDayOfTheStoredUnit)
{
    // 1.5 days from Monday end on Tuesday the 7th. The note with its apostrophe is stored as
    // given.
    const RegistrationWrite added = addRegistration(3, {u"KQ_001"_s, 1.5, monday, u"O'Brien 的事"_s});
    ASSERT_EQ(added.step, RegistrationWrite::Step::Written);
    EXPECT_EQ(added.end, QDate(2024, 5, 7));
    // Two hours end on the start day. An empty note leaves the last field empty.
    const RegistrationWrite second = addRegistration(4, {u"KQ_002"_s, 2, monday, {}});
    ASSERT_EQ(second.step, RegistrationWrite::Step::Written);
    EXPECT_EQ(registrations(),
              (QStringList{QString::number(added.id) + u"|3|KQ_001|1.5|2024年5月6日|2024年5月7日|O'Brien 的事"_s,
                           QString::number(second.id) + u"|4|KQ_002|2|2024年5月6日|2024年5月6日|"_s}));

    // A change keeps the employee; moving to a day category stretches the end with the amount.
    const RegistrationWrite changed = changeRegistration(second.id, {u"KQ_001"_s, 3, QDate(2024, 5, 30), u"改"_s});
    // Three days from May 30 end on June 1.
    EXPECT_EQ(changed.step, RegistrationWrite::Step::Written);
    EXPECT_EQ(changed.end, QDate(2024, 6, 1));
    // The change keeps employee 4 and replaces the category, amount, dates and note.
    EXPECT_EQ(registrations().at(1),
              QString::number(second.id) + u"|4|KQ_001|3|2024年5月30日|2024年6月1日|改"_s);

    // The unit that counts is the stored one.
    exec(u"update 缺勤类别 set 计时单位='小时' where 编号='KQ_001'"_s);
    // With the stored unit now 小时, 3 of KQ_001 end on the start day. The write reads the unit from
    // the category table.
    EXPECT_EQ(changeRegistration(second.id, {u"KQ_001"_s, 3, monday, {}}).end, monday);

    // The first delete removes the row. A second delete of the same ID finds nothing and returns
    // false.
    EXPECT_TRUE(deleteRegistration(added.id));
    EXPECT_FALSE(deleteRegistration(added.id));
    EXPECT_EQ(registrations().size(), 1);
}

TEST_F(AbsenceRegistrations, RefusedWritesLeaveTheRegistrationsAsTheyWere)
{
    const RegistrationWrite kept = addRegistration(1, {u"KQ_001"_s, 1, monday, u"原"_s});
    ASSERT_EQ(kept.step, RegistrationWrite::Step::Written);
    const QStringList before = registrations();
    const struct {
        const char* why;
        // Adds in this table use employee 2, and changes target the given ID.
        qint64 id;   // 0 adds
        AbsenceEntry entry;
        RegistrationWrite::Step step;
    } cases[] = {
        {"zero", 0, {u"KQ_001"_s, 0, monday, {}}, RegistrationWrite::Step::BadAmount},
        {"negative", kept.id, {u"KQ_001"_s, -1, monday, {}}, RegistrationWrite::Step::BadAmount},
        {"no start", 0, {u"KQ_001"_s, 1, QDate(), {}}, RegistrationWrite::Step::NoStart},
        {"no category", 0, {u"KQ_009"_s, 1, monday, {}}, RegistrationWrite::Step::UnknownCategory},
        {"quoted code", kept.id, {u"KQ_001' or '1'='1"_s, 1, monday, {}}, RegistrationWrite::Step::UnknownCategory},
        {"no such row", kept.id + 100, {u"KQ_001"_s, 2, monday, {}}, RegistrationWrite::Step::WriteFailed},
        {"note too long", kept.id, {u"KQ_001"_s, 2, monday, QString(256, u'备')}, RegistrationWrite::Step::WriteFailed},
        {"note too long on add", 0, {u"KQ_001"_s, 2, monday, QString(256, u'备')}, RegistrationWrite::Step::WriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Adds and changes both run, so each refusal is checked on both paths where a case has
        // one.
        const RegistrationWrite write = c.id ? changeRegistration(c.id, c.entry) : addRegistration(2, c.entry);
        EXPECT_EQ(write.step, c.step);
        // After every case the table must match the snapshot taken before the loop.
        EXPECT_EQ(registrations(), before);
    }
}

}  // namespace
