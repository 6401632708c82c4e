#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace queries {

// The chart window's pictures as files: bmp, jpg and gif, chosen by the file's extension.

// The file a picture is saved as: the name as given when its extension is one of the picture
// formats, else with ".jpg" added.
QString picturePath(const QString& chosen);
// The image format ("bmp", "jpg", "gif") of a path's extension; empty for any other.
QByteArray pictureFormat(const QString& path);
// Writes the picture in the format of the path's extension (replacing the file only when the
// whole picture was written). False for another extension or when the file cannot be written.
bool writePicture(const QImage& picture, const QString& path);
// The picture as a GIF file, written by giflib (Qt reads GIF but does not write it): at most
// 256 colours, taken exactly when the picture has no more, else chosen by giflib's median cut.
// Empty when the picture is null, wider or taller than GIF allows, or giflib fails.
QByteArray encodeGif(const QImage& picture);

}  // namespace queries
