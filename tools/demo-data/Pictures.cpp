/*
 * Draws a handful of small pictures with QPainter (identity portraits, scanned cards, notice
 * scenes and document pages) and encodes each one to image-file bytes. Every shape, colour and
 * position comes from fixed numbers and the variant index, with no randomness, so the output
 * depends only on the variant and the encoder. make() renders 6 male and 6 female portraits and 3
 * of each other kind. pictureSet() keeps that result in a function-local static that is built on
 * the first call and shared by every later caller.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace demodata {
namespace {

// Returns the encoded file bytes, or an empty array if the writer fails. In that case anything
// already written to the buffer is dropped, so callers see either a whole file or nothing.
QByteArray encode(const QImage& image)
{
    // The QBuffer wraps bytes directly, so everything the writer emits lands in the array returned
    // below. The buffer must be open for writing before the writer touches it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is what the picture browser exports by default; PNG keeps the demo working without the
    // JPEG plug-in.
    QImageWriter writer(&buffer, QImageWriter::supportedImageFormats().contains("jpeg") ? "jpeg" : "png");
    // Quality runs from 0 to 100, and lower values give smaller files.
    writer.setQuality(65);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Format_RGB32 has no alpha channel, and the fill covers every pixel, so the encoder never sees an
// unset pixel.
QImage canvas(int width, int height, const QColor& background)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// Lines of grey standing for printed text.
void textLines(QPainter& p, const QRectF& area, int lines, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal step = area.height() / lines;
    for (int i = 0; i < lines; ++i) {
        const qreal width = area.width() * (i % 3 == 2 ? 0.6 : 1.0);
        p.drawRect(QRectF(area.left(), area.top() + i * step + step * 0.3, width, step * 0.35));
    }
}

void person(QPainter& p, const QRectF& box, const QColor& skin, const QColor& hair, const QColor& clothes,
            bool longHair)
{
    // Every coordinate is a fraction of the box, so the same figure serves the 90×110 portrait,
    // the 62×76 card photo and the 22×30 people in a scene.
    const qreal w = box.width(), h = box.height();
    const qreal cx = box.center().x();
    p.setPen(Qt::NoPen);
    // Shoulders, then neck, then head, then hair over it.
    p.setBrush(clothes);
    p.drawRoundedRect(QRectF(box.left() + w * 0.08, box.top() + h * 0.72, w * 0.84, h * 0.4), w * 0.3, w * 0.3);
    p.setBrush(skin.darker(110));
    p.drawRect(QRectF(cx - w * 0.09, box.top() + h * 0.55, w * 0.18, h * 0.2));
    // Long hair is drawn before the face, so the head ellipse covers its middle and only the sides
    // show. Drawing it afterwards would hide the face.
    if (longHair) {
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(cx - w * 0.3, box.top() + h * 0.12, w * 0.6, h * 0.6), w * 0.25, w * 0.25);
    }
    p.setBrush(skin);
    p.drawEllipse(QRectF(cx - w * 0.23, box.top() + h * 0.18, w * 0.46, h * 0.46));
    p.setBrush(hair);
    // The fringe: one cubic curve arches over the crown from temple to temple, and a second comes
    // back lower across the forehead, closing a crescent that is painted over the top of the head.
    QPainterPath top;
    top.moveTo(cx - w * 0.25, box.top() + h * 0.36);
    top.cubicTo(cx - w * 0.27, box.top() + h * 0.08, cx + w * 0.27, box.top() + h * 0.08, cx + w * 0.25,
                box.top() + h * 0.36);
    top.cubicTo(cx + w * 0.1, box.top() + h * 0.24, cx - w * 0.1, box.top() + h * 0.24, cx - w * 0.25,
                box.top() + h * 0.36);
    p.drawPath(top);
    // Eyes and mouth.
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(cx - w * 0.09, box.top() + h * 0.41), w * 0.025, w * 0.025);
    p.drawEllipse(QPointF(cx + w * 0.09, box.top() + h * 0.41), w * 0.025, w * 0.025);
    p.setPen(QPen(QColor(150, 70, 70), w * 0.02));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so the arc starts at 200° and sweeps 140° across the
    // bottom of its rectangle, giving a smile.
    p.drawArc(QRectF(cx - w * 0.07, box.top() + h * 0.46, w * 0.14, h * 0.06), 200 * 16, 140 * 16);
}

// An identity photo: 90×110, the size of the editor's picture box.
QImage portrait(int variant, bool female)
{
    // The background is chosen by variant % 3, the skin by (variant / 3) % 3 and the clothes by
    // variant % 4, and the hair is lightened 7% per step. Variant 4, for example, gets the light
    // grey background, the second skin tone, the first jacket and hair at lighter(128).
    static const QColor backgrounds[] = {QColor(67, 142, 219), QColor(230, 230, 232), QColor(200, 30, 40)};
    static const QColor skins[] = {QColor(241, 204, 170), QColor(224, 182, 146), QColor(198, 150, 112)};
    static const QColor clothes[] = {QColor(30, 40, 70), QColor(50, 50, 55), QColor(245, 245, 245), QColor(90, 30, 40)};
    QImage image = canvas(90, 110, backgrounds[variant % 3]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    person(p, QRectF(0, 0, 90, 110), skins[(variant / 3) % 3], QColor(25, 20, 20).lighter(100 + variant * 7),
           clothes[variant % 4], female);
    // A collar for the dark jackets.
    if (variant % 4 != 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPolygonF collar;
        collar << QPointF(36, 82) << QPointF(45, 96) << QPointF(54, 82);
        p.drawPolygon(collar);
    }
    return image;
}

// A scanned card or certificate: a tinted card with a photo, lines of text and a seal.
QImage paper(int variant)
{
    static const QColor tints[] = {QColor(214, 232, 240), QColor(246, 236, 214), QColor(236, 222, 222)};
    QImage image = canvas(240, 152, QColor(250, 250, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(tints[variant % 3]);
    p.drawRoundedRect(QRectF(6, 6, 228, 140), 8, 8);
    p.setBrush(QColor(67, 142, 219));
    p.setPen(Qt::NoPen);
    // Odd variants put the photo on the left (x 18), the text to its right (x 92) and the seal at
    // x 176. Even variants mirror this, with the photo at x 160, the text at x 18 and the seal at
    // x 100. Only variant 1 shows long hair.
    p.drawRect(QRectF(variant % 2 ? 18 : 160, 22, 62, 76));
    person(p, QRectF(variant % 2 ? 18 : 160, 22, 62, 76), QColor(236, 196, 160), QColor(30, 25, 25),
           QColor(40, 45, 70), variant == 1);
    textLines(p, QRectF(variant % 2 ? 92 : 18, 24, 128, 80), 5, QColor(120, 120, 130));
    p.setPen(QPen(QColor(200, 30, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(variant % 2 ? 176 : 100, 100, 36, 36));
    return image;
}

// A scene for the company's notices: sky, hills, a building and a banner.
QImage scene(int variant)
{
    static const QColor skies[] = {QColor(135, 190, 235), QColor(250, 200, 150), QColor(170, 200, 220)};
    QImage image = canvas(240, 160, skies[variant % 3]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    // The sun moves 70 px per variant (x 40, 110 and 180 for variants 0 to 2), and the hill's
    // first control point drops 10 px per variant, so the three scenes differ at a glance.
    p.drawEllipse(QPointF(40 + variant * 70, 35), 16, 16);
    p.setBrush(QColor(90, 150, 90));
    QPainterPath hills;
    hills.moveTo(0, 120);
    hills.cubicTo(60, 70 + variant * 10, 120, 130, 240, 90);
    hills.lineTo(240, 160);
    hills.lineTo(0, 160);
    p.drawPath(hills);
    p.setBrush(QColor(225, 225, 230));
    p.drawRect(QRectF(120, 62, 80, 70));
    p.setBrush(QColor(90, 120, 160));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(128 + column * 18, 70 + row * 20, 10, 12));
    p.setBrush(QColor(200, 30, 40));
    p.drawRect(QRectF(20, 130, 200, 18));
    textLines(p, QRectF(40, 132, 160, 14), 1, QColor(255, 230, 150));
    // A row of people in front.
    for (int k = 0; k < 4; ++k)
        person(p, QRectF(18 + k * 24, 96, 22, 30), QColor(236, 196, 160), QColor(30, 25, 25),
               k % 2 ? QColor(40, 45, 70) : QColor(180, 40, 50), k == variant);
    return image;
}

// A document page: a heading, text and a signature block.
QImage document(int variant)
{
    QImage image = canvas(150, 200, QColor(252, 252, 248));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Variant 1 gets a 5 px gold border and a red heading. The others get a 1 px grey border and a
    // dark heading.
    p.setPen(QPen(variant == 1 ? QColor(200, 160, 40) : QColor(180, 180, 180), variant == 1 ? 5 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 138, 188));
    textLines(p, QRectF(40, 18, 70, 14), 1, variant == 1 ? QColor(200, 30, 40) : QColor(60, 60, 70));
    textLines(p, QRectF(18, 44, 114, 100), 9, QColor(140, 140, 150));
    p.setPen(QPen(QColor(200, 30, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(92, 146, 36, 36));
    return image;
}

// The push order fixes the indices: portrait variants 0 to 5 in both photo lists, and variants 0
// to 2 in papers, publicity and other, with each group of lists filled in step.
PictureSet make()
{
    PictureSet set;
    for (int variant = 0; variant < 6; ++variant) {
        set.malePhotos.push_back(encode(portrait(variant, false)));
        set.femalePhotos.push_back(encode(portrait(variant, true)));
    }
    for (int variant = 0; variant < 3; ++variant) {
        set.papers.push_back(encode(paper(variant)));
        set.publicity.push_back(encode(scene(variant)));
        set.other.push_back(encode(document(variant)));
    }
    return set;
}

}  // namespace

// The static is initialised on the first call, and C++ guarantees this happens once even if
// several threads call at the same moment. Every call returns a reference to that same object.
const PictureSet& pictureSet()
{
    static const PictureSet set = make();
    return set;
}

}  // namespace demodata
