/*
 * Fills a combo box with one 基本设置 list's names in ID order, each item's data holding its ID.
 */
#include "organization/CategoryCombo.h"

#include "organization/BasicSettings.h"

#include <QComboBox>

namespace organization {

void FillCategoryCombo(QComboBox* list, const QString& category)
{
    if (!list)
        return;
    list->clear();
    for (const CategoryEntry& entry : categoryEntries(category))
        list->addItem(entry.name, entry.id);
}

}  // namespace organization
