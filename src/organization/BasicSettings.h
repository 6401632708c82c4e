#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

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

// The 名称 of every entry of `category` in ID order.
QStringList categoryNames(const QString& category);

// Clears `list` and adds the 名称 of every entry of `category` in ID order, each carrying its ID.
void FillCategoryCombo(QComboBox* list, const QString& category);

}  // namespace organization
