#pragma once

#include <QString>

class QComboBox;

namespace organization {

// Clears `list` and adds the 名称 of every entry of `category` (a list of 基本设置) in ID order,
// each carrying its ID.
void FillCategoryCombo(QComboBox* list, const QString& category);

}  // namespace organization
