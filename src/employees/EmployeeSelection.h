#pragma once

#include "platform/jet/JetParser.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace employees {

// Which employees of 员工列表, and in which order: what the list shows, and what the cards, the
// list export and the other subsystems take from it. A value; it turns into SQL only through
// selectionSql(), where every text and date it holds is quoted.
class EmployeeSelection {
public:
    struct SortKey {
        QString column;   // a column of 员工列表 (or ID)
        bool ascending = true;
        bool operator==(const SortKey&) const = default;
    };
    struct Category {
        QString column;   // a text column of 员工列表
        QString value;    // the column's value begins with it
        bool operator==(const Category&) const = default;
    };

    // Everybody, in ID order.
    EmployeeSelection() = default;

    // 状态 equal to it; nullopt for every status.
    std::optional<QString> status;
    // The department with this code and every department under it; empty (or the root "0") for
    // every department.
    QString departmentCode;
    // 简码 or 姓名 begins with it (see shortCodeOrNameCondition); empty for no search.
    QString searchPrefix;
    // 入本单位时间 from this day on, and up to this day (both included).
    std::optional<QDate> joinedSince;
    std::optional<QDate> joinedUntil;
    // On probation on this day: 是否试用 and the day within the probation dates.
    std::optional<QDate> onProbationOn;
    // Holds a certificate (证件资料.证件名称) of this kind.
    QString certificateKind;
    // Only the employees with these IDs (none when empty); nullopt for no such limit.
    std::optional<QList<qint64>> ids;

    // A value of the category tree: the column's value begins with the value. False, leaving the
    // selection as it was, when the column is no column of the list.
    bool setCategory(const QString& column, const QString& value);
    const std::optional<Category>& category() const { return m_category; }

    // A saved condition over the list's columns, such as "性别='女' and 出生年月>#1980-1-1#". Refused
    // (false, the reason in *error) when it did not parse or names anything that is no column of
    // the list; the selection keeps its condition then.
    bool setCondition(const jet::Expression& condition, QString* error = nullptr);
    void clearCondition() { m_condition.reset(); }
    const std::optional<jet::Expression>& condition() const { return m_condition; }

    // The order: the columns in turn, equal rows by ID in the direction of the first column. Texts
    // sort in Chinese (pinyin) order, dates and numbers by value. False, leaving the order as it
    // was, when a column is no column of the list.
    bool setSort(const QList<SortKey>& keys);
    void sortBy(const QString& column, bool ascending) { setSort({{column, ascending}}); }
    void clearSort() { m_sort.clear(); }
    const QList<SortKey>& sort() const { return m_sort; }

    // The same selection without its order.
    EmployeeSelection unsorted() const;

private:
    std::optional<Category> m_category;
    std::optional<jet::Expression> m_condition;
    QList<SortKey> m_sort;
};

// A selection as the program's SQL on 员工列表.
struct SelectionSql {
    QString condition;   // the where condition without "where"; empty for everybody
    QString order;       // "order by …", ID last

    // "where …" and the order, ready to follow "select … from 员工列表 ".
    QString whereAndOrder() const;
};

SelectionSql selectionSql(const EmployeeSelection& selection);

// The one search by the start of a short code or a name (and the number, when asked), as the list's
// search boxes, the employee look-ups and the attendance registers use it:
// "(简码 like 'ZS%' or 姓名 like 'ZS%')", latin letters in either case, % and _ standing for
// themselves. Empty for an empty prefix.
QString shortCodeOrNameCondition(const QString& prefix, bool matchNumber = false);

// The message when a condition names something the list does not have.
QString unknownColumnMessage(const QString& name);

}  // namespace employees
