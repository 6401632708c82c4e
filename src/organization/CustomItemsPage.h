#pragma once

#include "organization/CustomItems.h"

class QLabel;
class QWidget;

namespace organization {

// How an item's label and value box show its definition, on the employee editor's 自定义项 page
// and on the input page of "自定义项编辑" alike: the label reads the item's name, the box is the
// item's width, and both are seen only while the item is in use.
void showCustomItem(QLabel& label, QWidget& box, const CustomItem& item);

}  // namespace organization
