/*
 * Lists the saved queries by name and creation time so that one can be read back as condition
 * rows. A click on a row fills the two read-only boxes, and confirm loads the query named in the
 * name box, keeps its rows and accepts. The static choose builds the window, tells the user and
 * stops when no query is saved, runs it modally and returns the rows of an accepted import.
 */
#include "queries/ImportConditionsDialog.h"

#include "queries/SavedConditions.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {

ImportConditionsDialog::ImportConditionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"导入查询条件窗口"_s);
    setWindowTitle(u"导入查询条件"_s);
    resize(376, 283);

    m_list = new ui::Grid(this);
    m_list->setObjectName(u"查询列表"_s);
    m_list->setColumnCount(2);
    // Only the header row exists at this point; each saved query adds a row below it.
    m_list->setRowCount(1);
    m_list->setRowSelection(true);
    ui::setupGridHeader(*m_list, {u"查询名称"_s, u"创建时间"_s}, {150, 180});
    for (const SavedQuery& query : savedQueries()) {
        const int row = m_list->addRow();
        m_list->setText(row, 0, query.name);
        m_list->setText(row, 1, query.savedAt);
    }
    m_list->setAllReadOnly(true);

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"查询名称"_s);
    m_name->setReadOnly(true);
    m_time = new QLineEdit(this);
    m_time->setObjectName(u"创建时间"_s);
    m_time->setReadOnly(true);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"查询名称"_s, this), 0, 0);
    boxes->addWidget(m_name, 0, 1);
    boxes->addWidget(new QLabel(u"创建时间"_s, this), 1, 0);
    boxes->addWidget(m_time, 1, 1);

    auto* confirm = ui::makeButton(this, u"确认(&Y)"_s, u"确认按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&E)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(boxes);
    layout->addLayout(ui::buttonRow({confirm, cancel}));

    // Only a click chooses: the row the list makes current on its own is no choice of the user's.
    connect(m_list, &ui::Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    connect(confirm, &QPushButton::clicked, this, &ImportConditionsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QList<ConditionRow>> ImportConditionsDialog::choose(QWidget* parent)
{
    ImportConditionsDialog dialog(parent);
    // A list holding only its header row means nothing was saved.
    if (dialog.isEmpty()) {
        ui::Messages::hint(parent, u"当前没有可导入的查询。"_s);
        return std::nullopt;
    }
    // An accepted query with no rows also gives nullopt, so the caller's rows stay as they are.
    if (ui::openModal(&dialog) != QDialog::Accepted || dialog.rows().isEmpty())
        return std::nullopt;
    return dialog.rows();
}

bool ImportConditionsDialog::isEmpty() const
{
    return m_list->rowCount() <= 1;
}

void ImportConditionsDialog::rowChosen(int row)
{
    // Clicks on the header row or outside the data rows are ignored.
    if (row < 1 || row >= m_list->rowCount())
        return;
    m_name->setText(m_list->text(row, 0));
    m_time->setText(m_list->text(row, 1));
}

void ImportConditionsDialog::confirm()
{
    // Nothing chosen: the condition stays as it is.
    if (m_name->text().isEmpty()) {
        ui::Messages::hint(this, u"请先选择要导入的查询。"_s);
        return;
    }
    // The query is looked up by the name in the box, which only a click can have set.
    const LoadedQuery loaded = loadQuery(m_name->text());
    if (!loaded.ok()) {
        ui::Messages::hint(this, loaded.error);
        return;
    }
    // The rows are stored before accept so that choose can read them once the modal run returns.
    m_rows = loaded.rows;
    accept();
}

}  // namespace queries
