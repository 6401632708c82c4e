/*
 * Helpers for push buttons. makeButton names a button that Enter does not press unless it is made
 * the default, buttonRow right-aligns buttons behind a stretch, and addToStrip appends one widget.
 */
#include "ui/Buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void addToStrip(QHBoxLayout* strip, QWidget* widget)
{
    strip->addWidget(widget);
}

}  // namespace ui
