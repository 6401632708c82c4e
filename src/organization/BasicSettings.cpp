#include "organization/BasicSettings.h"

#include "data/MainDb.h"
#include "data/SqlText.h"

#include <QComboBox>

namespace organization {

const QList<BasicCategory>& basicCategories()
{
    static const QList<BasicCategory> categories = {
        {u"职务"_qs, u"职务"_qs},         {u"职称"_qs, u"职称"_qs},         {u"学历"_qs, u"学历"_qs},
        {u"政治面貌"_qs, u"政治面貌"_qs}, {u"民族"_qs, u"民族"_qs},         {u"员工类别"_qs, u"员工类别"_qs},
        {u"合同类别"_qs, u"合同类别"_qs}, {u"教师资格"_qs, u"执业资格"_qs}, {u"工资类别"_qs, u"工资类别"_qs},
        {u"证件资料"_qs, {}},             {u"单位类别"_qs, u"单位类别"_qs}, {u"岗位情况"_qs, u"岗位情况"_qs},
        {u"任教学科"_qs, u"任教学科"_qs}, {u"年级"_qs, u"年级"_qs},         {u"学段"_qs, u"学段"_qs},
    };
    return categories;
}

QString employeeColumnOf(const QString& category)
{
    for (const BasicCategory& c : basicCategories()) {
        if (c.name == category)
            return c.employeeColumn;
    }
    return {};
}

bool employeeEditorListsCategory(const QString& category)
{
    // The first nine of the window's categories, up to and including 工资类别.
    const QList<BasicCategory>& categories = basicCategories();
    for (qsizetype i = 0; i <= 8; ++i) {
        if (categories[i].name == category)
            return true;
    }
    return false;
}

QStringList categoryNames(const QString& category)
{
    QStringList names;
    data::RecordSet rs = data::mainDb().query(u"select 名称 from 基本设置 where 类别=" + data::sqlQuote(category)
                                              + u" order by ID");
    for (rs.first(); !rs.atEnd(); rs.next())
        names << rs.field(1).toText();
    rs.close();
    return names;
}

void FillCategoryCombo(QComboBox* list, const QString& category)
{
    if (!list)
        return;
    list->clear();
    data::RecordSet rs = data::mainDb().query(u"select 名称,ID from 基本设置 where 类别=" + data::sqlQuote(category)
                                              + u" order by ID");
    rs.first();
    while (!rs.atEnd()) {
        list->addItem(rs.field(1).toText(), rs.field(2).toInt());
        rs.next();
    }
    rs.close();
}

}  // namespace organization
