// How a printed cell sets a text longer than its room: smaller first, then on more lines, and
// cut only when nothing else helps.

#include "platform/print/CellText.h"
#include "platform/print/Sheet.h"

#include "Application.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Which outcome a case must reach. OwnSize keeps scale 1 and the text's own lines. Shrunk keeps
// one line at a smaller scale. Wrapped adds lines. Clipped still overflows at the smallest allowed
// scale.
enum class Expect { OwnSize, Shrunk, Wrapped, Clipped };

// One row of the table below. The cell is in 0.1 mm, which is one pixel of the 254 dpi device, so
// widths measured on the device compare directly with it.
struct FitCase {
    const char* what;
    QString text;
    double pointSize;
    QSizeF cell;   // 0.1 mm
    bool wrap;
    Expect expect;
};

TEST(CellText, TooLongTextShrinksThenWrapsWithinTheCellAndIsCutOnlyAtTheSmallestSize)
{
    testsupport::ensureApplication();
    // At 254 dpi a pixel is 0.1 mm and a font's size in points is its printed size.
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(10000);
    device.setDotsPerMeterY(10000);
    // Padding is 1 mm left and right and 0.5 mm top and bottom. A 300-wide cell therefore leaves
    // 280 (28 mm) for a line.
    const QMarginsF padding(10, 5, 10, 5);

    const QString email = u"zhang.xiaoming.personnel@shuolan-edu.com"_s;
    const QString sentence = u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥"_s;
    // Every cell is 300 wide. Heights are 100 or 200, so at most one or two lines fit at the
    // font's own size.
    const FitCase cases[] = {
        {"a short value", u"张三"_s, 10.5, {300, 100}, false, Expect::OwnSize},
        {"its own line breaks", u"上行\n下行"_s, 10.5, {300, 200}, false, Expect::OwnSize},
        {"an ID number a little too wide", u"11010519491231002X"_s, 10.5, {300, 100}, false, Expect::Shrunk},
        {"an e-mail address far too wide for one line", email, 10.5, {300, 100}, false, Expect::Wrapped},
        {"a wrapping cell whose lines are too many at its size", sentence + sentence, 10.5, {300, 200}, true,
         Expect::Wrapped},
        {"a text no size lets fit", sentence.repeated(6), 10.5, {300, 100}, false, Expect::Clipped},
        {"a small font stops at 5 pt", sentence.repeated(6), 7, {300, 100}, false, Expect::Clipped},
        {"a font below 5 pt keeps its size", sentence.repeated(6), 4.5, {300, 100}, false, Expect::Clipped},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fit and the test's own measurements both use this font, with hinting and shaping
        // preferences set once here. The copy made below for measuring carries the same settings.
        QFont font(print::resolveFontFamily(u"宋体"_s));
        font.setPointSizeF(c.pointSize);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferNoShaping);
        const QRectF cell(QPointF(0, 0), c.cell);
        const print::CellTextFit fit =
            print::fitCellText({c.text, font, c.pointSize, Qt::AlignLeft | Qt::AlignVCenter, c.wrap}, cell, padding, &device);

        // The lowest scale the fit may reach: 0.6 of the size, or 5 pt if that is larger, and
        // never above 1. For 10.5 pt, 5/10.5 ≈ 0.48 gives 0.6 (6.3 pt). For 7 pt it gives ≈ 0.714,
        // exactly 5 pt. For 4.5 pt, 5/4.5 ≈ 1.11 is capped to 1, so the size is kept.
        const double smallest = std::min(1.0, std::max(0.6, 5 / c.pointSize));
        EXPECT_EQ(fit.clipped, c.expect == Expect::Clipped);
        // The 1e-9 allows for rounding in the fit's own computation of the same floor.
        EXPECT_GE(fit.scale, smallest - 1e-9);
        EXPECT_LE(fit.scale, 1.0);
        // Whatever the size, no character is lost on the way to the lines.
        EXPECT_EQ(fit.lines.join(QString()), QString(c.text).remove(u'\n'));

        // Measures at the size the fit chose, against the 280-wide room inside the padding.
        QFont printed(font);
        printed.setPointSizeF(c.pointSize * fit.scale);
        const QFontMetricsF metrics(printed, &device);
        const double room = c.cell.width() - padding.left() - padding.right();
        // Only fits that succeeded must lie inside the cell. Each line may exceed the room by half
        // a pixel (0.05 mm). Stacked lines must fit the cell's full height, while a single line is
        // not checked against height.
        if (c.expect != Expect::Clipped) {
            for (const QString& line : fit.lines)
                EXPECT_LE(metrics.horizontalAdvance(line), room + 0.5) << line.toStdString();
            if (fit.lines.size() > 1) {
                EXPECT_LE(fit.lines.size() * metrics.height(), c.cell.height() + 0.5);
            }
        }
        switch (c.expect) {
        case Expect::OwnSize:
            EXPECT_EQ(fit.scale, 1.0);
            // The text's own line breaks survive as lines, and nothing else splits it.
            EXPECT_EQ(fit.lines, c.text.split(u'\n'));
            break;
        case Expect::Shrunk: {
            EXPECT_LT(fit.scale, 1.0);
            EXPECT_EQ(fit.lines, QStringList{c.text});
            // No smaller than it has to be.
            QFont larger(font);
            // A 5% larger size must overflow. This bounds the chosen scale to within 5% of the
            // largest that fits.
            larger.setPointSizeF(c.pointSize * fit.scale * 1.05);
            EXPECT_GT(QFontMetricsF(larger, &device).horizontalAdvance(c.text), room);
            break;
        }
        case Expect::Wrapped:
            // A wrapping cell was given a text needing many lines, so it needs more than three
            // lines and must also shrink. A non-wrapping cell only needs to break at all.
            EXPECT_GT(fit.lines.size(), c.wrap ? 3 : 1);
            if (c.wrap) {
                EXPECT_LT(fit.scale, 1.0);
            }
            break;
        case Expect::Clipped:
            // A clipped text sits exactly at the floor, and its lines still stand taller than the
            // cell.
            EXPECT_DOUBLE_EQ(fit.scale, smallest);
            EXPECT_GT(fit.lines.size() * metrics.height(), c.cell.height());
            break;
        }
    }
}

}  // namespace
