// The program's one clock: a fixed day is what C++ and the SQL functions Date() and Now() both see,
// and clearing it returns both to the system clock.

#include "ProgramDirFixture.h"

#include "data/Clock.h"

using namespace Qt::StringLiterals;
using testsupport::ProgramDirFixture;

namespace {

class Clock : public ProgramDirFixture {};

TEST_F(Clock, AFixedDayIsTheDayOfTheProgramAndOfItsSql)
{
    const QDate leapDay(2008, 2, 29);
    data::setToday(leapDay);
    EXPECT_EQ(data::today(), leapDay);
    EXPECT_EQ(data::now().date(), leapDay);
    EXPECT_EQ(scalar(u"select year(Date())*10000+month(Date())*100+day(Now())"_s).toInt(), 20080229);

    data::setToday({});
    EXPECT_EQ(data::today(), QDate::currentDate());
    EXPECT_EQ(scalar(u"select year(Date())"_s).toInt(), QDate::currentDate().year());
}

}  // namespace
