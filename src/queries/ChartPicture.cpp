#include "queries/ChartPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <vector>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// Variable-length codes packed from the low bit up, in sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}
    void write(int code, int bits)
    {
        m_bits |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            put(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        if (m_count > 0)
            put(char(m_bits & 0xff));
        flushBlock();
        m_out += char(0);   // block terminator
    }

private:
    void put(char byte)
    {
        m_block += byte;
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out += char(m_block.size());
        m_out += m_block;
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

void putWord(QByteArray& out, int value)
{
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

// LZW of the indexes, as GIF wants it: clear code first, the code width growing with the table
// and the table started again before it passes 4095 entries.
void compress(const QImage& indexed, int minCodeSize, QByteArray& out)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    constexpr int kMaxCodes = 4095;
    std::vector<int> table(size_t(kMaxCodes + 1) * 256, -1);   // (prefix, index) → code
    std::vector<int> used;
    int next = end + 1;
    int width = minCodeSize + 1;
    CodeWriter writer(out);
    writer.write(clear, width);
    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int index = line[x];
            if (prefix < 0) {
                prefix = index;
                continue;
            }
            const size_t key = size_t(prefix) * 256 + size_t(index);
            if (table[key] >= 0) {
                prefix = table[key];
                continue;
            }
            writer.write(prefix, width);
            if (next < kMaxCodes) {
                table[key] = next;
                used.push_back(int(key));
                if (next == (1 << width) && width < 12)
                    ++width;
                ++next;
            } else {
                writer.write(clear, width);
                for (int k : used)
                    table[size_t(k)] = -1;
                used.clear();
                next = end + 1;
                width = minCodeSize + 1;
            }
            prefix = index;
        }
    }
    if (prefix >= 0)
        writer.write(prefix, width);
    writer.write(end, width);
    writer.finish();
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
    // Exact colours when there are few, as a chart mostly has; dithered cube colours otherwise.
    const QImage indexed = picture.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> colours = indexed.colorTable();
    int tableBits = 1;
    while ((1 << tableBits) < colours.size())
        ++tableBits;
    colours.resize(1 << tableBits, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out += char(0x80 | (7 << 4) | (tableBits - 1));   // a global table, 8 bits a primary
    out += char(0);                                     // background colour
    out += char(0);                                     // square pixels
    for (QRgb c : colours) {
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
    out += char(0x2c);   // the image
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out += char(0);
    const int minCodeSize = std::max(2, tableBits);
    out += char(minCodeSize);
    compress(indexed, minCodeSize, out);
    out += char(0x3b);
    return out;
}

bool writePicture(const QImage& picture, const QString& path)
{
    const QByteArray format = pictureFormat(path);
    if (format.isEmpty() || picture.isNull())
        return false;
    QByteArray bytes;
    if (format == "gif") {
        bytes = encodeGif(picture);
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
