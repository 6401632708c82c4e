#include "ui/PasswordBox.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace ui {
namespace {

// The desktop's own style in every respect but the password character.
class StarPasswordStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void maskAsPassword(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    // Owned by the box; the line edit reads the character again when its style changes.
    auto* style = new StarPasswordStyle;
    style->setParent(box);
    box->setStyle(style);
}

}  // namespace ui
