#include "queries/ChartPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <gif_lib.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// A picture as GIF holds it: an index a pixel, row after row, into at most 256 colours.
struct IndexedPicture {
    std::vector<GifByteType> pixels;
    std::vector<GifColorType> colours;
};

GifColorType gifColour(QRgb rgb)
{
    return GifColorType{GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)), GifByteType(qBlue(rgb))};
}

// The picture's own colours, when it has no more than 256 of them (as a chart mostly has).
bool exactColours(const QImage& rgb, IndexedPicture& out)
{
    QHash<QRgb, GifByteType> indexOf;
    out.pixels.resize(size_t(rgb.width()) * size_t(rgb.height()));
    out.colours.clear();
    GifByteType* pixel = out.pixels.data();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = line[x] & RGB_MASK;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (out.colours.size() == 256)
                    return false;
                found = indexOf.insert(colour, GifByteType(out.colours.size()));
                out.colours.push_back(gifColour(colour));
            }
            *pixel++ = *found;
        }
    }
    return true;
}

// 256 colours chosen by giflib's median cut, for pictures with more.
bool quantisedColours(const QImage& rgb, IndexedPicture& out)
{
    const size_t count = size_t(rgb.width()) * size_t(rgb.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t i = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++i) {
            red[i] = GifByteType(qRed(line[x]));
            green[i] = GifByteType(qGreen(line[x]));
            blue[i] = GifByteType(qBlue(line[x]));
        }
    }
    int colourCount = 256;
    out.pixels.resize(count);
    out.colours.assign(256, GifColorType{0, 0, 0});
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &colourCount, red.data(), green.data(),
                          blue.data(), out.pixels.data(), out.colours.data()) != GIF_OK)
        return false;
    out.colours.resize(size_t(std::clamp(colourCount, 1, 256)));
    return true;
}

// giflib's output callback: the bytes go to the QByteArray given to EGifOpen.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

}  // namespace

QString picturePath(const QString& chosen)
{
    return pictureFormat(chosen).isEmpty() ? chosen + u".jpg" : chosen;
}

QByteArray pictureFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"bmp")
        return "bmp";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "jpg";
    if (suffix == u"gif")
        return "gif";
    return {};
}

QByteArray encodeGif(const QImage& picture)
{
    // GIF stores width and height in 16 bits; a larger picture would be cut short silently.
    if (picture.isNull() || picture.width() > 0xffff || picture.height() > 0xffff)
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    IndexedPicture indexed;
    if (!exactColours(rgb, indexed) && !quantisedColours(rgb, indexed))
        return {};

    // giflib takes colour maps of a power of two entries only.
    int tableBits = 1;
    while ((size_t(1) << tableBits) < indexed.colours.size())
        ++tableBits;
    indexed.colours.resize(size_t(1) << tableBits, GifColorType{0, 0, 0});
    const std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(
        GifMakeMapObject(1 << tableBits, indexed.colours.data()), &GifFreeMapObject);
    if (!map)
        return {};

    QByteArray out;
    int error = E_GIF_SUCCEEDED;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        return {};
    const int width = rgb.width();
    bool ok = EGifPutScreenDesc(gif, width, rgb.height(), 8, 0, map.get()) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, width, rgb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rgb.height(); ++y)
        ok = EGifPutLine(gif, indexed.pixels.data() + size_t(y) * size_t(width), width) == GIF_OK;
    // Closing writes the trailer and frees the handle, also after a failed step.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? out : QByteArray();
}

bool writePicture(const QImage& picture, const QString& path)
{
    const QByteArray format = pictureFormat(path);
    if (format.isEmpty() || picture.isNull())
        return false;
    QByteArray bytes;
    if (format == "gif") {
        bytes = encodeGif(picture);
        if (bytes.isEmpty())
            return false;
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Pictures of windows are opaque; BMP and JPEG take them without an alpha channel.
        const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
        if (!opaque.save(&buffer, format.constData(), format == "jpg" ? 90 : -1))
            return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

}  // namespace queries
