#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QWidget;

namespace ui {

// The filter the image exports offer.
inline const QString kImageFileFilter = QStringLiteral("图片|*jpg;*.bmp;*.gif");

// The save dialog of an image export; a name without an extension gets ".jpg". Empty when the user
// cancels.
QString saveImageFileName(QWidget* parent, const QString& caption, const QString& filter = kImageFileFilter);

// Writes the bytes as the whole file: a write that fails leaves no part of it, and tells the user
// "不能写入文件“…”。". False then.
bool writeFileBytes(QWidget* parent, const QString& path, const QByteArray& bytes);

// Writes the image encoded as the file's extension says (.jpg, .bmp, .png, …); the user is told as
// above when it cannot be written in that form.
bool writeImageFile(QWidget* parent, const QString& path, const QImage& image);

}  // namespace ui
