#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace organization {

// A list kept in 基本设置 and where employees hold its entries (by text, not by ID).
struct BasicCategory {
    QString name;
    QString employeeColumn;   // column of 员工列表; empty when employees do not hold the entry
};

// The lists "基本资料设置" maintains, in the order of its category list. 银行名称 is read by the
// employee editor but comes with the database and is not among them.
const QList<BasicCategory>& basicCategories();
// The 员工列表 column of a maintained category; empty for 证件资料 and unknown categories.
QString employeeColumnOf(const QString& category);
// True for the categories whose drop-down list the employee editor holds (职务 … 工资类别), which
// it reloads when "基本资料设置" changes one of them.
bool employeeEditorListsCategory(const QString& category);

// An entry of a list: its ID in 基本设置 and its 名称.
struct CategoryEntry {
    qint64 id = 0;
    QString name;
};
// Every entry of `category` in ID order.
QList<CategoryEntry> categoryEntries(const QString& category);
// The 名称 of every entry of `category` in ID order.
QStringList categoryNames(const QString& category);

// True when an employee of any status holds the entry; entries of lists that employees do not
// hold (证件资料) are never in use, the documents keep their own text.
bool categoryEntryInUse(const QString& category, const QString& name);
// True when `category` has an entry named `name`.
bool categoryEntryExists(const QString& category, const QString& name);
// True when another entry of `category` has `newName`: keeping one's own name is no duplicate.
bool categoryEntryTakenByOther(const QString& category, const QString& newName, const QString& oldName);

// The changes of an entry, each in one transaction together with everything that holds its name:
// the employees' column of the list, the salary template of a 工资类别 entry (which has one of
// the same name), the documents of a 证件资料 entry. Values enter the statements only as bound
// values.

// Which step stopped a change of an entry; the transaction has been rolled back by then.
enum class EntryResult {
    Done,
    EntryFailed,       // the row of 基本设置 (or the transaction's start or commit)
    EmployeesFailed,   // the employees' copies of the name
    TemplateFailed,    // the salary template
    DocumentsFailed,   // the documents' copies of the name
    LogFailed,         // the entry in the program log
};

// Adds the entry, and a salary template for a 工资类别 entry; *newId receives the entry's ID.
EntryResult addCategoryEntry(const QString& category, const QString& name, qint64* newId);

struct EntryRename {
    QString category;
    qint64 id = 0;
    QString oldName;   // the name the employees, template and documents hold now
    QString newName;
};
// Gives the entry its new name and carries the name into everything that holds the old one.
EntryResult renameCategoryEntry(const EntryRename& rename);

// Deletes the entry, and the salary template of a 工资类别 entry, and logs
// "删除<category><name>成功！". Whether it is in use is the caller's question (categoryEntryInUse).
EntryResult deleteCategoryEntry(const QString& category, qint64 id, const QString& name);

}  // namespace organization
