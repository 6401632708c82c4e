/*
 * Saves image exports. The user picks a path, the image is encoded in memory in the format its
 * extension names, and the bytes go through QSaveFile so a failed write leaves no partial file.
 * Each failure shows the same message and returns false.
 */
#include "ui/ImageFile.h"

#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

void cannotWrite(QWidget* parent, const QString& path)
{
    Messages::failed(parent, u"不能写入文件“"_s + path + u"”。"_s);
}

}  // namespace

QString saveImageFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    QString path = Dialogs::saveFile(parent, caption, filter);
    // Trailing dots are dropped before ".jpg" is added, so "a." becomes "a.jpg".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        while (path.endsWith(u'.'))
            path.chop(1);
        path += u".jpg"_s;
    }
    return path;
}

bool writeFileBytes(QWidget* parent, const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // commit replaces the target only after all the bytes are written; a short write also counts
    // as failing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        cannotWrite(parent, path);
        return false;
    }
    return true;
}

bool writeImageFile(QWidget* parent, const QString& path, const QImage& image)
{
    // The extension is lowercased, so "a.PNG" looks for the "png" writer.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        cannotWrite(parent, path);
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, format.constData())) {
        cannotWrite(parent, path);
        return false;
    }
    return writeFileBytes(parent, path, bytes);
}

}  // namespace ui
