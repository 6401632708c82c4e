/*
 * Holds the colour in m_colour and shows it as a 44×12 swatch with a dark grey outline and its
 * #rrggbb name as tool tip. A click opens Dialogs::colour on that colour, and only a chosen colour
 * is stored and emitted.
 */
#include "ui/ColourButton.h"

#include "ui/Dialogs.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

ColourButton::ColourButton(const QString& objectName, QWidget* parent) : QPushButton(parent)
{
    setObjectName(objectName);
    setAutoDefault(false);
    setColour(Qt::black);
    connect(this, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> chosen = Dialogs::colour(window(), m_colour)) {
            setColour(*chosen);
            Q_EMIT colourChosen(*chosen);
        }
    });
}

void ColourButton::setColour(const QColor& colour)
{
    m_colour = colour;
    QPixmap swatch(44, 12);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::darkGray);
    // Shrunk by one pixel so that the outline's right and bottom edges fall inside the pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
    setIconSize(swatch.size());
    setToolTip(colour.name());
}

}  // namespace ui
