/*
 * Holds a picture as the raw bytes of its file together with a pixmap decoded from them, and shows
 * that pixmap scaled to fit the label. setBytes is the one path that replaces both, and every
 * repaint goes through showScaled, on a new picture and on each resize. The context-menu commands
 * load, save or clear through setBytes and then emit changed, so programmatic setBytes calls stay
 * silent.
 */
#include "ui/PictureBox.h"

#include "ui/Dialogs.h"
#include "ui/ImageFile.h"
#include "ui/Messages.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(60, 60);
}

void PictureBox::setBytes(const QByteArray& bytes)
{
    m_bytes = bytes;
    // Resetting first means empty or undecodable bytes leave a null pixmap, so showScaled clears
    // the label instead of keeping the previous picture.
    m_pixmap = QPixmap();
    if (!bytes.isEmpty())
        m_pixmap.loadFromData(bytes);
    showScaled();
}

void PictureBox::showScaled()
{
    if (m_pixmap.isNull()) {
        clear();
        return;
    }
    // Scaling always starts from the kept full-size pixmap, so shrinking and then growing the box
    // does not lose detail.
    setPixmap(m_pixmap.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

void PictureBox::loadFromFile()
{
    const QString path = Dialogs::openFile(this, u"载入"_qs, u"图片|*jpg;*.bmp;*.gif"_qs);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::failed(this, u"不能读取文件“"_qs + path + u"”。"_qs);
        return;
    }
    setBytes(file.readAll());
    Q_EMIT changed();
}

void PictureBox::saveToFile()
{
    const QString path = saveImageFileName(this, u"另存"_qs, u"图片|*.jpg"_qs);
    // Writes the kept bytes rather than the shown pixmap, so the saved file matches the loaded
    // file exactly.
    if (!path.isEmpty())
        writeFileBytes(this, path, m_bytes);
}

void PictureBox::clearPicture()
{
    setBytes({});
    Q_EMIT changed();
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event)
{
    // While not editable, a right click opens no menu at all.
    if (!m_editable)
        return;
    QMenu menu(u"图片"_qs, this);
    menu.setObjectName(u"图片"_qs);
    menu.addAction(u"载入"_qs, this, &PictureBox::loadFromFile);
    menu.addAction(u"另存"_qs, this, &PictureBox::saveToFile);
    menu.addAction(u"清除"_qs, this, &PictureBox::clearPicture);
    menu.exec(event->globalPos());
}

}  // namespace ui
