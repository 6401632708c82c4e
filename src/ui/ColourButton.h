#pragma once

#include <QColor>
#include <QPushButton>

namespace ui {

// A button showing a colour as a swatch; a click offers the colour dialog (ui::Dialogs::colour),
// starting from it, and a colour chosen there becomes the button's and is announced.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    ColourButton(const QString& objectName, QWidget* parent);

    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

Q_SIGNALS:
    void colourChosen(const QColor& colour);

private:
    QColor m_colour;
};

}  // namespace ui
