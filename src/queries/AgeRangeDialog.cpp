/*
 * Builds the age range window with two boxes that both start at 16. 确定 runs range(), stores its
 * result and accepts only when both boxes hold an age. choose() runs the window modally and hands
 * back what was confirmed.
 */
#include "queries/AgeRangeDialog.h"

#include "ui/Buttons.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {

AgeRangeDialog::AgeRangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AgeRangeWindow"_s);
    setWindowTitle(u"按年龄范围查询"_s);
    resize(236, 138);

    m_from = new QLineEdit(u"16"_s, this);
    m_from->setObjectName(u"起始年龄编辑框"_s);
    m_to = new QLineEdit(u"16"_s, this);
    m_to->setObjectName(u"终止年龄编辑框"_s);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(u"年龄范围"_s, this));
    range->addWidget(m_from);
    range->addWidget(new QLabel(u"至"_s, this));
    range->addWidget(m_to);

    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(range);
    layout->addStretch(1);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    connect(ok, &QPushButton::clicked, this, &AgeRangeDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<AgeCondition> AgeRangeDialog::range()
{
    // The from box is checked first, so when both are wrong it is the one that gets the focus and
    // the selection.
    for (QLineEdit* box : {m_from, m_to}) {
        if (!parseAge(box->text())) {
            ui::Messages::hint(this, notAnAgeMessage());
            box->setFocus();
            box->selectAll();
            return std::nullopt;
        }
    }
    // Parsing again here cannot fail, because both texts passed the loop.
    return AgeCondition::between(*parseAge(m_from->text()), *parseAge(m_to->text()));
}

void AgeRangeDialog::confirm()
{
    // Each press overwrites the stored range, so a refused press leaves it nullopt.
    m_confirmed = range();
    if (m_confirmed)
        accept();
}

std::optional<AgeCondition> AgeRangeDialog::choose(QWidget* parent)
{
    AgeRangeDialog dialog(parent);
    // The dialog lives on the stack, so its result is read before it is destroyed.
    if (ui::openModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    // Accepted implies a range, because accept() is only reached when range() gave one.
    return dialog.confirmed();
}

}  // namespace queries
