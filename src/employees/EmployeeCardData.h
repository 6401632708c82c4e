#pragma once

#include "data/EmployeeColumns.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace employees {

class EmployeeSelection;

// A card is this many rows of the 员工卡.grd template.
inline constexpr int kCardRows = 18;

// Row, column and field of the card's values on the template, rows counted within one card.
struct CardCell {
    int row;
    int column;
    const char16_t* field;
};
inline constexpr CardCell kCardCells[] = {
    {4, 2, u"编号"},          {4, 4, u"姓名"},         {5, 2, u"性别"},         {5, 4, u"政治面貌"},
    {6, 2, u"身份证"},        {6, 4, u"出生年月"},     {7, 2, u"学历"},         {7, 4, u"毕业时间"},
    {8, 2, u"所学专业"},      {8, 4, u"毕业学校"},     {9, 2, u"员工类别"},     {9, 4, u"部门名称"},
    {9, 6, u"职务"},          {10, 2, u"参加工作时间"}, {10, 4, u"执业资格"},    {10, 6, u"职称"},
    {11, 2, u"入本单位时间"}, {11, 4, u"获取资格时间"}, {11, 6, u"获取职称时间"}, {12, 2, u"办公电话"},
    {12, 4, u"移动电话"},     {12, 6, u"家庭电话"},    {13, 2, u"籍贯"},        {13, 4, u"现住址"},
    {14, 2, u"电子邮箱"},     {14, 4, u"个人主页"},
};
static_assert(
    [] {
        for (const CardCell& cell : kCardCells)
            if (!data::isEmployeeColumn(cell.field))
                return false;
        return true;
    }(),
    "every card cell shows a column of 员工列表");

// What one employee's record card shows: his fields as the card prints them (dates as date texts,
// the empty date empty), his photo, and his work history and certificates as one text each.
struct EmployeeCardData {
    QHash<QString, QString> fields;   // by column name of 员工列表
    QByteArray photo;
    QString workHistory;
    QString certificates;
};

// Reads the cards of the selection's employees in its order and hands each to `card` as it is
// read. `progress` hears the number of each card and how many there are (counted only when a
// progress is given). False when the employees cannot be read.
bool readEmployeeCards(const EmployeeSelection& selection, const std::function<void(const EmployeeCardData&)>& card,
                       const std::function<void(int done, int total)>& progress = {});

}  // namespace employees
