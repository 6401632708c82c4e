/*
 * Keeps the 基本设置 lists: the fixed table of maintained categories with the 员工列表 column each one
 * fills, reads and checks of entries, and the three changes of an entry. Each change runs its
 * statements in one data::Transaction and commits only when all of them succeeded; an early return
 * leaves it uncommitted, to be rolled back. Renames and deletes reach dependent rows by the old
 * name text, so employeeColumnOf and the 工资类别 and 证件资料 cases decide which other tables are
 * touched.
 */
#include "organization/BasicSettings.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

using namespace Qt::StringLiterals;

namespace organization {
namespace {

const QString kSalaryCategory = u"工资类别"_s;
const QString kDocuments = u"证件资料"_s;

}  // namespace

const QList<BasicCategory>& basicCategories()
{
    // Built once. 工资类别 must stay at index 8 for employeeEditorListsCategory, and 教师资格 entries live
    // in the 执业资格 column.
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
    // Example: 教师资格 yields 执业资格; 证件资料 and unlisted names yield the empty string.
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
    // Indexes 0 to 8 are 职务 through 工资类别; the table has 15 entries, so the fixed bound stays in
    // range.
    for (qsizetype i = 0; i <= 8; ++i) {
        if (categories[i].name == category)
            return true;
    }
    return false;
}

QList<CategoryEntry> categoryEntries(const QString& category)
{
    QList<CategoryEntry> entries;
    // Field positions count from 1 in select order: field(1) is ID and field(2) is 名称.
    data::RecordSet rs = data::mainDb().query(u"select ID,名称 from 基本设置 where 类别=" + data::sqlQuote(category)
                                              + u" order by ID");
    for (rs.first(); !rs.atEnd(); rs.next())
        entries << CategoryEntry{rs.field(1).toInt(), rs.field(2).toText()};
    rs.close();
    return entries;
}

QStringList categoryNames(const QString& category)
{
    QStringList names;
    for (const CategoryEntry& entry : categoryEntries(category))
        names << entry.name;
    return names;
}

bool categoryEntryExists(const QString& category, const QString& name)
{
    return data::basicSettingExists(name, category);
}

bool categoryEntryTakenByOther(const QString& category, const QString& newName, const QString& oldName)
{
    return data::basicSettingDuplicateOnEdit(newName, oldName, category);
}

bool categoryEntryInUse(const QString& category, const QString& name)
{
    const QString column = employeeColumnOf(category);
    // An empty column returns false before any query; otherwise any matching employee makes the
    // entry in use.
    return !column.isEmpty() && data::countMatches(u"员工列表"_s, column, name);
}

EntryResult addCategoryEntry(const QString& category, const QString& name, qint64* newId)
{
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen() || !db.execute(u"INSERT INTO 基本设置(类别,名称) VALUES(?,?)"_s, QVariantList{category, name}))
        return EntryResult::EntryFailed;
    // Read before the template insert, which takes an ID of its own.
    const qint64 id = data::lastInsertId();
    if (category == kSalaryCategory && !db.execute(u"insert into 工资模板(名称) values(?)"_s, QVariant(name)))
        return EntryResult::TemplateFailed;
    if (!transaction.commit())
        return EntryResult::EntryFailed;
    // newId may be null and is written only after the commit, so a caller never gets the ID of a
    // rolled-back row.
    if (newId)
        *newId = id;
    return EntryResult::Done;
}

EntryResult renameCategoryEntry(const EntryRename& rename)
{
    struct Step {
        QString sql;
        QVariantList values;
        EntryResult failure;
    };
    QList<Step> steps = {{u"update 基本设置 SET 名称=? where ID=?"_s, {rename.newName, rename.id}, EntryResult::EntryFailed}};
    const QVariantList names = {rename.newName, rename.oldName};
    const QString column = employeeColumnOf(rename.category);
    // Example: a 工资类别 rename builds three steps (基本设置, the 工资类别 column of 员工列表, 工资模板); a 证件资料
    // rename builds two, since it has no column. Only the column name is spliced into the text.
    if (!column.isEmpty())
        steps << Step{u"update 员工列表 set " + column + u"=? where " + column + u"=?", names,
                      EntryResult::EmployeesFailed};
    if (rename.category == kSalaryCategory)
        steps << Step{u"update 工资模板 set 名称=? where 名称=?"_s, names, EntryResult::TemplateFailed};
    if (rename.category == kDocuments)
        steps << Step{u"update 证件资料 set 证件名称=? where 证件名称=?"_s, names, EntryResult::DocumentsFailed};

    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return EntryResult::EntryFailed;
    // The first failing step returns its own result; the uncommitted transaction then undoes the
    // steps before it.
    for (const Step& step : steps) {
        if (!db.execute(step.sql, step.values))
            return step.failure;
    }
    return transaction.commit() ? EntryResult::Done : EntryResult::EntryFailed;
}

EntryResult deleteCategoryEntry(const QString& category, qint64 id, const QString& name)
{
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen() || !db.execute(u"delete from 基本设置 where ID=?"_s, QVariant(id)))
        return EntryResult::EntryFailed;
    // Adding the name again would otherwise make a second template.
    if (category == kSalaryCategory && !db.execute(u"delete from 工资模板 where 名称=?"_s, QVariant(name)))
        return EntryResult::TemplateFailed;
    // Logged inside the transaction, so a failed log undoes the delete too.
    if (!data::logAction(u"删除" + category + name + u"成功！"))
        return EntryResult::LogFailed;
    return transaction.commit() ? EntryResult::Done : EntryResult::EntryFailed;
}

}  // namespace organization
