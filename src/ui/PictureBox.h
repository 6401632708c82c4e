#pragma once

#include <QByteArray>
#include <QLabel>

namespace ui {

// A picture kept as the bytes of its file and shown scaled to the box. While editable, a right
// click offers the menu "图片": 载入 (from a file), 另存 (to a file) and 清除. The bytes are stored
// by the window that owns the box.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray& bytes);
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    // The menu's commands. A cancelled file dialog does nothing.
    void loadFromFile();
    void saveToFile();
    void clearPicture();

Q_SIGNALS:
    void changed();   // by one of the commands, not by setBytes

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showScaled();

    QByteArray m_bytes;
    QPixmap m_pixmap;
    bool m_editable = false;
};

}  // namespace ui
