/*
 * Applies one item's definition: the label takes its name, the box width is clamped to 1–2000
 * pixels, and both follow its use flag.
 */
#include "organization/CustomItemsPage.h"

#include <QLabel>
#include <QWidget>

namespace organization {

void showCustomItem(QLabel& label, QWidget& box, const CustomItem& item)
{
    label.setText(item.name);
    box.setFixedWidth(qBound(1, item.width, kMaxItemWidth));
    label.setVisible(item.used);
    box.setVisible(item.used);
}

}  // namespace organization
