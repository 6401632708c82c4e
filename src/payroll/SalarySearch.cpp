/*
 * Maps the five search fields onto SalaryFilter parts and wires the field combo so that it refills
 * the value combo. setUpSearchBoxes loads the field names in SearchField order, and fieldOf relies
 * on that order when it casts the index to the enum.
 */
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "payroll/SalarySearch.h"

#include "organization/BasicSettings.h"
#include "organization/Departments.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace payroll {

const QStringList& searchFieldNames()
{
    static const QStringList names{u"编号"_s, u"姓名"_s, u"部门"_s, u"员工类别"_s, u"工资类别"_s};
    return names;
}

SalaryFilter searchFilter(SearchField field, const QString& value)
{
    SalaryFilter filter;
    switch (field) {
    case SearchField::Number:
        filter.numberPrefix = value;
        break;
    case SearchField::Name:
        filter.namePrefix = value;
        break;
    case SearchField::Department:
        // section keeps the text before the first ">>": "01>>办公室" gives "01", and a bare "01"
        // stays whole.
        filter.departmentCode = value.section(u">>"_s, 0, 0);
        break;
    case SearchField::StaffKind:
        filter.staffKindPrefix = value;
        break;
    case SearchField::PayClass:
        filter.payClassPrefix = value;
        break;
    }
    return filter;
}

SearchField fieldOf(const QComboBox* field)
{
    // The index is clamped to 0 … 4, so −1 from an empty box reads as Number.
    return SearchField(qBound(0, field->currentIndex(), int(searchFieldNames().size()) - 1));
}

void setUpSearchBoxes(QComboBox* field, QComboBox* value)
{
    const auto refill = [field, value] {
        value->clear();
        switch (fieldOf(field)) {
        case SearchField::Number:
        case SearchField::Name:
            // 编号 and 姓名 offer no list, so the value is left empty for typing; the return skips
            // choosing a first entry.
            value->clearEditText();
            return;
        case SearchField::Department:
            organization::fillDepartmentCombo(value);
            break;
        case SearchField::StaffKind:
        case SearchField::PayClass:
            organization::FillCategoryCombo(value, field->currentText());
            break;
        }
        if (value->count() > 0)
            value->setCurrentIndex(0);
    };
    value->setEditable(true);
    field->clear();
    field->addItems(searchFieldNames());
    // This is connected after addItems, so loading the names does not refill. The setCurrentIndex
    // below then fires the refill once, for 工资类别.
    QObject::connect(field, &QComboBox::currentIndexChanged, value, refill);
    field->setCurrentIndex(int(SearchField::PayClass));
}

}  // namespace payroll
