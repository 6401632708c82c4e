/*
 * Shows one stored image of a card kind at a time in a modal window and lets the user step to its
 * neighbours or export it. The constructor lays out a fixed-size label panel, a column of four
 * buttons built from a table of member-function pointers, and a two-pane status bar, then shows
 * the first ID if one was given. showImage is the single path that changes state. It asks
 * readViewerImage for the image at, before or after an ID, and on success updates m_currentId,
 * m_image, the panel, both panes and the buttons. openPictureViewerFromEditor takes the starting
 * ID from the editor's pictures grid and opens the viewer over the editor.
 */
#include "employees/PictureViewerWindow.h"

#include "employees/EmployeeEditorDialog.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/ImageFile.h"
#include "ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace employees {

PictureViewerWindow::PictureViewerWindow(CardKind kind, std::optional<qint64> firstId, QWidget* parent)
    : QDialog(parent), m_kind(kind)
{
    setObjectName(u"PictureViewerWindow"_s);
    setWindowTitle(u"图片浏览"_s);
    resize(560, 420);

    // The image is stretched over the whole panel, whatever its own proportions.
    m_panel = new QLabel(this);
    m_panel->setObjectName(u"图片面板"_s);
    m_panel->setFixedSize(450, 368);
    m_panel->setScaledContents(true);
    m_panel->setFrameShape(QFrame::NoFrame);
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Base);

    // Each entry ties a caption and a standard icon to the pointer that receives the created
    // button and to the slot its click runs; a null action means the button is connected
    // separately.
    struct Button {
        QString caption;
        QStyle::StandardPixmap icon;
        QPushButton** slot;
        void (PictureViewerWindow::*action)();
    };
    // The exit button has no member, so this local receives it through the table's slot pointer
    // and is connected to accept only after the loop has filled it.
    QPushButton* exit = nullptr;
    const Button buttons[] = {
        {u"上一张"_s, QStyle::SP_ArrowUp, &m_previous, &PictureViewerWindow::showPrevious},
        {u"下一张"_s, QStyle::SP_ArrowDown, &m_next, &PictureViewerWindow::showNext},
        {u"导出"_s, QStyle::SP_DialogSaveButton, &m_export, &PictureViewerWindow::exportImage},
        {u"退出"_s, QStyle::SP_DialogCloseButton, &exit, nullptr},
    };
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    for (const Button& b : buttons) {
        QPushButton* button = ui::makeButton(this, b.caption, b.caption + u"按钮"_s);
        button->setIcon(style()->standardIcon(b.icon));
        button->setFixedSize(56, 50);
        *b.slot = button;
        if (b.action)
            connect(button, &QPushButton::clicked, this, b.action);
        column->addWidget(button);
    }
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    column->addStretch(1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    for (int pane = 0; pane < 2; ++pane) {
        m_panes[pane] = new QLabel(statusBar);
        // The panes are named with 1 and 2 while m_panes is indexed from 0.
        m_panes[pane]->setObjectName(QString(u"状态栏窗格"_s + QString::number(pane + 1)));
        statusBar->addWidget(m_panes[pane], 1);
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(1, 1, 4, 0);
    body->addWidget(m_panel, 0, Qt::AlignTop);
    body->addStretch(1);
    body->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);

    // Nothing shown yet: nothing to step from and nothing to export.
    for (QPushButton* button : {m_previous, m_next, m_export})
        button->setEnabled(false);
    if (firstId)
        showImage(*firstId, ViewerStep::At);
}

QString PictureViewerWindow::statusText(int pane) const
{
    // Any pane other than 0 or 1 gives an empty string instead of reading past the two-element
    // array.
    return pane >= 0 && pane < 2 ? m_panes[pane]->text() : QString();
}

void PictureViewerWindow::showImage(qint64 id, ViewerStep step)
{
    const std::optional<ViewerImage> found = readViewerImage(m_kind, id, step);
    if (!found)
        return;
    // The found record's ID becomes current, not the requested one, so each Previous or Next step
    // starts from the image actually shown.
    m_currentId = found->id;
    m_image = QImage::fromData(found->bytes);
    m_panel->setPixmap(QPixmap::fromImage(m_image));
    // Bytes that QImage cannot decode still make the record current and fill the panes, but they
    // empty the panel; the size then reads 0×0 and export is disabled.
    if (m_image.isNull())
        m_panel->clear();
    m_panes[0]->setText(u"员工编号:"_s + found->number + u"     员工姓名:"_s + found->name);
    m_panes[1]->setText(u"图片类型:"_s + found->type + u"     图片尺寸:"_s + QString::number(m_image.width()) + u"×"_s
                        + QString::number(m_image.height()));
    const ViewerIdRange range = viewerIdRange(m_kind);
    // Stepping is switched off only at the ends of the range: on the highest ID 下一张 is disabled,
    // on the lowest 上一张, and with a single record both.
    m_next->setEnabled(m_currentId != range.highest);
    m_previous->setEnabled(m_currentId != range.lowest);
    m_export->setEnabled(!m_image.isNull());
}

void PictureViewerWindow::showPrevious()
{
    showImage(m_currentId, ViewerStep::Previous);
}

void PictureViewerWindow::showNext()
{
    showImage(m_currentId, ViewerStep::Next);
}

void PictureViewerWindow::exportImage()
{
    if (m_image.isNull())
        return;
    // An empty path means the file dialog was cancelled, and nothing is written.
    const QString path = ui::saveImageFileName(this, u"导出"_s);
    if (!path.isEmpty())
        ui::writeImageFile(this, path, m_image);
}

void openPictureViewerFromEditor(EmployeeEditorDialog& editor)
{
    std::optional<qint64> id;
    if (ui::Grid* grid = editor.pageGrid(EmployeeEditorDialog::PicturesPage); grid && grid->rowCount() > grid->fixedRows()) {
        // When the current row is a header row, or there is no current row, the first data row
        // becomes current, so the grid and the viewer show the same record; column 0 holds its ID.
        if (grid->currentRow() < grid->fixedRows())
            grid->setCurrentCell(grid->fixedRows(), 1);
        id = grid->text(grid->currentRow(), 0).toLongLong();
    }
    // Without an ID the viewer opens with an empty panel and with 上一张, 下一张 and 导出 disabled.
    PictureViewerWindow viewer(CardKind::Pictures, id, &editor);
    ui::openModal(&viewer);
}

}  // namespace employees
