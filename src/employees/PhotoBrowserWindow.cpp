/*
 * Builds a captionless modal dialog in which the user picks a card kind, optionally narrows it by
 * a search field and value, and sees the matching cards in a PhotoCardView. Every query goes
 * through load(), which reads the card template on first use and keeps it, then reads the card
 * list and hands the view the template, the shared list and a reader that fetches each image by
 * ID. A click on the sheet reports a sheet row, which the window turns into a card number,
 * highlights in the view and uses to enable 视图, 导出 and 打印. Each load resets the selection to 0;
 * view and export look the card up again through selected().
 */
#include "employees/PhotoBrowserWindow.h"

#include "employees/PhotoCardView.h"
#include "employees/PictureViewerWindow.h"
#include "organization/DepartmentTree.h"
#include "platform/print/Preview.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ImageFile.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// Shown by view() when no loaded card is selected or the selected card has an empty number.
const QString kNothingToView = u"选中行没有可查看的图片。"_s;

}  // namespace

PhotoBrowserWindow::PhotoBrowserWindow(const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_programDirectory(programDirectory)
{
    setObjectName(u"PhotoBrowserWindow"_s);
    setWindowTitle({});
    resize(720, 540);

    m_entries = new QComboBox(this);
    m_entries->setObjectName(u"项目组合框"_s);
    // The separator keeps its place: the entries go by index.
    for (const CardListEntry& entry : cardListEntries()) {
        // insertSeparator at the end also adds an item, so combo index i always matches
        // cardListEntries()[i]; showEntry and quickQuery index the table with the combo's index.
        if (entry.kind)
            m_entries->addItem(entry.text);
        else
            m_entries->insertSeparator(m_entries->count());
    }
    m_fields = new QComboBox(this);
    m_fields->setObjectName(u"条件组合框"_s);
    for (const CardSearchField& field : cardSearchFields())
        m_fields->addItem(field.text);
    m_value = new QComboBox(this);
    m_value->setObjectName(u"值组合框"_s);
    // Editable so a name or short code can be typed; NoInsert keeps typed text out of the item
    // list, and quickQuery reads it through currentText().
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumContentsLength(10);

    // Opening shows the texts "员工照片" and "按状态" with nothing chosen yet.
    m_entries->setPlaceholderText(u"员工照片"_s);
    // Index -1 shows the placeholder and means nothing is chosen, so quickQuery does nothing until
    // the user activates an entry and a field.
    m_entries->setCurrentIndex(-1);
    m_fields->setPlaceholderText(u"按状态"_s);
    m_fields->setCurrentIndex(-1);
    m_value->setCurrentIndex(-1);
    m_value->clearEditText();

    auto* search = ui::makeButton(this, {}, u"查询按钮"_s);
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->setToolTip(u"查询"_s);
    search->setFixedSize(30, 30);
    m_view = ui::makeButton(this, u"视图"_s, u"视图按钮"_s);
    m_export = ui::makeButton(this, u"导出"_s, u"导出按钮"_s);
    m_print = ui::makeButton(this, u"打印"_s, u"打印按钮"_s);
    QPushButton* close = ui::makeButton(this, u"关闭"_s, u"关闭按钮"_s);
    for (QPushButton* button : {m_view, m_export, m_print, close})
        button->setFixedSize(45, 30);
    // These stay disabled until a card is clicked, because they act on the selected card or need a
    // loaded list.
    for (QPushButton* button : {m_view, m_export, m_print})
        button->setEnabled(false);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"选择显示项目"_s, this));
    strip->addWidget(m_entries);
    strip->addSpacing(6);
    strip->addWidget(new QLabel(u"查询"_s, this));
    strip->addWidget(m_fields);
    strip->addWidget(m_value, 1);
    strip->addWidget(search);
    strip->addSpacing(6);
    for (QPushButton* button : {m_view, m_export, m_print, close})
        strip->addWidget(button);

    m_sheet = new PhotoCardView(this);
    m_sheet->setObjectName(u"证卡表格"_s);
    m_sheet->setMinimumSize(200, 150);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(u"状态栏"_s);
    statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(strip);
    layout->addWidget(m_sheet, 1);
    layout->addWidget(statusBar);

    // QComboBox::activated fires only on a user choice, so setCurrentIndex inside showEntry does
    // not call showEntry again.
    connect(m_entries, &QComboBox::activated, this, &PhotoBrowserWindow::showEntry);
    connect(m_fields, &QComboBox::activated, this, &PhotoBrowserWindow::fieldChosen);
    connect(search, &QPushButton::clicked, this, &PhotoBrowserWindow::quickQuery);
    connect(m_sheet, &PhotoCardView::rowClicked, this, &PhotoBrowserWindow::rowClicked);
    connect(m_view, &QPushButton::clicked, this, &PhotoBrowserWindow::view);
    connect(m_export, &QPushButton::clicked, this, &PhotoBrowserWindow::exportImage);
    connect(m_print, &QPushButton::clicked, this, &PhotoBrowserWindow::printCards);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

PhotoBrowserWindow::~PhotoBrowserWindow() = default;

void PhotoBrowserWindow::showEntry(int index)
{
    const auto& entries = cardListEntries();
    // The separator (no kind) and out-of-range indexes load nothing.
    if (index < 0 || size_t(index) >= entries.size() || !entries[size_t(index)].kind)
        return;
    // Keeps the combo in step when showEntry is called directly rather than from the combo.
    if (index != m_entries->currentIndex())
        m_entries->setCurrentIndex(index);
    load(cardFilter(entries[size_t(index)]));
}

void PhotoBrowserWindow::fieldChosen(int index)
{
    // The value list depends on the field: department entries for 按部门, 在职/离职 for 状态, and free text
    // for 姓名 and 简码.
    m_value->clear();
    m_value->clearEditText();
    const auto& fields = cardSearchFields();
    if (index >= 0 && size_t(index) < fields.size()) {
        if (fields[size_t(index)].department)
            organization::fillDepartmentCombo(m_value);
        else if (fields[size_t(index)].column == u"状态")
            m_value->addItems({u"在职"_s, u"离职"_s});
    }
    // Adding items to an empty combo selects the first one, so the choice and the edit text are
    // cleared again to leave the value empty.
    m_value->setCurrentIndex(-1);
    m_value->clearEditText();
}

void PhotoBrowserWindow::quickQuery()
{
    const auto& entries = cardListEntries();
    const auto& fields = cardSearchFields();
    const int entry = m_entries->currentIndex();
    const int field = m_fields->currentIndex();
    // An entry with a kind and a field are both required; an empty value is still passed on and
    // still narrows by that column.
    if (entry < 0 || size_t(entry) >= entries.size() || !entries[size_t(entry)].kind || field < 0
        || size_t(field) >= fields.size())
        return;
    load(cardFilter(entries[size_t(entry)], &fields[size_t(field)], m_value->currentText()));
}

void PhotoBrowserWindow::load(const PhotoCardFilter& filter)
{
    // The sheet changes below, so the old card number would point at another card.
    m_selected = 0;
    // A failed read leaves m_templateRead false, so the next load tries the template again.
    if (!m_templateRead) {
        m_templateRead = m_card.load(m_programDirectory);
        if (!m_templateRead) {
            // On failure the old list is dropped and the view shows nothing.
            m_cards.reset();
            m_sheet->clear();
            ui::Messages::failed(this, u"读取表格模板失败。"_s);
            return;
        }
    }
    // The list is shared read-only between this window, the view and any print job.
    m_cards = std::make_shared<const PhotoCards>(readPhotoCards(filter));
    // The images are not in the list; the view reads each one by ID when its card is drawn.
    m_sheet->setCards(m_card, m_cards, storedCardImages(filter.kind));
}

void PhotoBrowserWindow::rowClicked(int row)
{
    // rowAt reports 0 where no card is, and the view does not emit it.
    if (row <= 0)
        return;
    // Sheet rows 1–8 are card 1 and 9–16 card 2: row 8 gives 15/8 = 1, row 9 gives 16/8 = 2.
    m_selected = (row + 7) / 8;
    m_sheet->setSelectedCard(m_selected);
    for (QPushButton* button : {m_view, m_export, m_print})
        button->setEnabled(true);
}

const PhotoCard* PhotoBrowserWindow::selected() const
{
    // The view shows the template's empty card when the list is empty, so card 1 can be selected
    // with no card behind it.
    if (!m_cards || m_selected < 1 || size_t(m_selected) > m_cards->cards.size())
        return nullptr;
    return &m_cards->cards[size_t(m_selected) - 1];
}

void PhotoBrowserWindow::view()
{
    const PhotoCard* card = selected();
    if (!card || card->number.isEmpty()) {
        ui::Messages::information(this, kNothingToView, u"温馨提示"_s);
        return;
    }
    // The viewer opens on this card's ID within the loaded kind.
    PictureViewerWindow viewer(m_cards->kind, card->id, this);
    ui::openModal(&viewer);
}

void PhotoBrowserWindow::exportImage()
{
    const PhotoCard* card = selected();
    if (!card)
        return;
    // An empty path means the save dialog was cancelled.
    const QString path = ui::saveImageFileName(this, u"导出"_s);
    if (path.isEmpty())
        return;
    // The image as it is stored, byte for byte.
    ui::writeFileBytes(this, path, cardImage(m_cards->kind, card->id));
}

void PhotoBrowserWindow::printCards()
{
    if (!m_templateRead)
        return;
    // Every loaded card is printed, not only the selected one; PhotoCardPrint takes its own copy
    // of the sheet.
    PhotoCardPrint cards(m_card, m_cards, storedCardImages(m_cards ? m_cards->kind : CardKind::Photos));
    print::showPreview(cards, this, u"证卡图片"_s);
}

void openPhotoBrowser(QWidget* parent, const QString& programDirectory)
{
    // The dialog lives on the stack for the length of the modal run.
    PhotoBrowserWindow browser(programDirectory, parent);
    ui::openModal(&browser);
}

}  // namespace employees
