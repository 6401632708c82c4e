#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace queries {

// Ages and seniority as the age and seniority statistics show, select and sort them. One
// computation serves all three, so a list never shows an age that its own condition or order
// treats otherwise.

// No date: invalid, the stored empty date 1900-01-01, or the minimum date a Null reads as.
bool isEmptyDate(const QDate& date);

// The nominal age (虚岁): the difference of the calendar years plus one, so whoever is born in
// any month of 1980 is 29 for the whole of 2008. nullopt for no birth date or one after today.
std::optional<int> nominalAge(const QDate& birth, const QDate& today);
// The age as the list shows it; empty for none.
QString ageText(const QDate& birth, const QDate& today);

// Service since a start date in whole years and months and the days since the last monthly
// anniversary of the start date on or before today. An anniversary day a month lacks (the 31st,
// 29 February) falls on that month's last day.
struct Seniority {
    int years = 0;
    int months = 0;   // 0 to 11
    int days = 0;     // less than the days from that anniversary to the next
    bool operator==(const Seniority&) const = default;

    // "2年11个月14天".
    QString text() const;
};
// nullopt for no start date or one after today.
std::optional<Seniority> seniority(const QDate& start, const QDate& today);
// The seniority as the list shows it; empty for none.
QString seniorityText(const QDate& start, const QDate& today);

// The comparisons of the quick queries.
enum class Comparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// The comparison of an operator word ("等于", "小于", "大于", "不等于", "小于等于", "大于等于"); nullopt
// for any other text.
std::optional<Comparison> comparisonOfWord(const QString& word);
// The operator words of the quick queries in the order the lists offer them.
QStringList quickComparisonWords();

// A condition on an age or a date: a comparison with a bound, or a range with both ends included
// (a range whose first end lies after its second holds nothing).
template <typename T>
struct ValueCondition {
    enum class Kind { Compare, Between };
    Kind kind = Kind::Compare;
    Comparison comparison = Comparison::GreaterOrEqual;
    T first{};
    T second{};

    static ValueCondition compare(Comparison comparison, T bound) { return {Kind::Compare, comparison, bound, {}}; }
    static ValueCondition between(T from, T to) { return {Kind::Between, Comparison::GreaterOrEqual, from, to}; }

    bool matches(const T& value) const
    {
        if (kind == Kind::Between)
            return first <= value && value <= second;
        switch (comparison) {
        case Comparison::Equal:
            return value == first;
        case Comparison::NotEqual:
            return value != first;
        case Comparison::Less:
            return value < first;
        case Comparison::Greater:
            return value > first;
        case Comparison::LessOrEqual:
            return value <= first;
        case Comparison::GreaterOrEqual:
            return value >= first;
        }
        return false;
    }
    bool operator==(const ValueCondition&) const = default;
};

// A condition on the nominal age: an employee without an age matches none.
using AgeCondition = ValueCondition<int>;
bool ageMatches(const AgeCondition& condition, const QDate& birth, const QDate& today);

// The two start dates seniority is counted from.
enum class StartDate { StartedWork, Joined };   // 参加工作时间, 入本单位时间
QString startDateColumn(StartDate start);

// A condition on a start date (an earlier date means longer service): an employee without the
// date matches none.
struct StartDateCondition {
    StartDate start = StartDate::Joined;
    ValueCondition<QDate> dates;
    bool operator==(const StartDateCondition&) const = default;
};
bool startDateMatches(const ValueCondition<QDate>& condition, const QDate& start);

// An age typed into a number box: a whole number from 0 to 200, blanks at either end allowed;
// nullopt for anything else.
std::optional<int> parseAge(const QString& text);
// What the user is told when an age box holds no age.
QString notAnAgeMessage();

}  // namespace queries
