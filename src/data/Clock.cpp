/*
 * Keeps an optional fixed day that today() and now() use instead of the system date, and gives the
 * Jet layer a matching clock.
 */
#include "data/Clock.h"

#include "platform/jet/JetConvert.h"

namespace data {
namespace {

QDate& fixedDay()
{
    // Invalid by default, which means the system date is used.
    static QDate day;
    return day;
}

}  // namespace

QDate today()
{
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

QDateTime now()
{
    const QDateTime real = QDateTime::currentDateTime();
    return fixedDay().isValid() ? QDateTime(fixedDay(), real.time()) : real;
}

void setToday(const QDate& day)
{
    fixedDay() = day;
    if (day.isValid())
        jet::setClock([] { return now(); });
    else
        jet::setClock({});
}

}  // namespace data
