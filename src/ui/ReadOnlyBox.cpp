/*
 * Creates a named, read-only line edit owned by parent and holding the given text.
 */
#include "ui/ReadOnlyBox.h"

#include <QLineEdit>

namespace ui {

QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    return box;
}

}  // namespace ui
