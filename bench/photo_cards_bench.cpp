// The photo browser on 10,000 employees with photos: the cards loaded and laid out on the sheet (the
// first screenful drawn, its photos read by ID), against reading the same IDs, texts and photo bytes
// from SQLite, in one run. The peak memory of each is measured in a process of its own, so that
// neither inherits the other's heap.

#include "CollectingReporter.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/RecordSet.h"
#include "employees/PhotoCardView.h"
#include "employees/PhotoCards.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kEmployees = 10000;
constexpr int kPhotoVariants = 12;
QString g_root;

// A few kilobytes of JPEG, as a scanned identity photo is; each employee's slightly different.
QByteArray photo(int variant)
{
    QImage image(150, 200, QImage::Format_RGB32);
    image.fill(QColor(200 + variant * 4, 210, 225));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(90, 70 + variant * 8, 60));
    p.drawEllipse(QRectF(45, 30, 60, 75));
    p.setBrush(QColor(40, 60, 120));
    p.drawRoundedRect(QRectF(20, 120, 110, 90), 30, 30);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

bool fillDatabase(data::MainDb& db)
{
    std::vector<QByteArray> photos;
    for (int v = 0; v < kPhotoVariants; ++v)
        photos.push_back(photo(v));
    if (!db.beginTransaction())
        return false;
    for (int i = 0; i < kEmployees; ++i) {
        const QString n = QString::number(i);
        if (!db.execute(u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,出生年月,身份证,职称,职务,照片) "
                        u"values('在职','E"
                            + n + u"','员工" + n + u"','01','文书科','1980-1-1','11010119800101" + n.rightJustified(4, u'0')
                            + u"','工程师','科员',?)",
                        QVariant(photos[size_t(i % kPhotoVariants)])))
            return false;
    }
    return db.commit();
}

// What the browser does for 员工照片: the card list read, then the sheet laid out and its first
// screen drawn.
int loadCards(QImage& screen)
{
    employees::PhotoCardSheet sheet;
    if (!sheet.load(g_root))
        return -1;
    auto cards = std::make_shared<const employees::PhotoCards>(
        employees::readPhotoCards(employees::cardFilter(employees::cardListEntries()[5])));
    employees::PhotoCardView view;
    view.resize(711, 436);
    view.setCards(sheet, cards, employees::storedCardImages(employees::CardKind::Photos));
    view.render(&screen);
    return int(cards->cards.size());
}

struct RawRow {
    qint64 id;
    QString number, name, department, birth, idCard, title, post;
    QByteArray photo;
};

// The same rows with their photos, read through the session and kept.
int readRows(std::vector<RawRow>& rows)
{
    data::RecordSet rs = data::mainDb().query(
        u"select 编号,姓名,部门名称,出生年月,身份证,职称,职务,照片,ID from 员工列表 where 照片 is not null order by ID"_qs);
    for (rs.first(); !rs.atEnd(); rs.next())
        rows.push_back({rs.field(9).toInt(), rs.field(1).toText(), rs.field(2).toText(), rs.field(3).toText(),
                        rs.field(4).toText(), rs.field(5).toText(), rs.field(6).toText(), rs.field(7).toText(),
                        rs.field(8).toBytes()});
    rs.close();
    return int(rows.size());
}

void CardsLoaded(benchmark::State& state)
{
    QImage screen(711, 436, QImage::Format_ARGB32_Premultiplied);
    int cards = 0;
    for (auto _ : state)
        cards = loadCards(screen);
    state.counters["cards"] = cards;
}

void RowsRead(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        std::vector<RawRow> kept;
        rows = readRows(kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["rows"] = rows;
}

// kB of a line of /proc/self/status.
long statusKb(const char* key)
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// In a child: the rise of the peak resident size over the resident size at the start, in kB.
int measureMemory(const char* what)
{
    const long before = statusKb("VmRSS:");
    QImage screen(711, 436, QImage::Format_ARGB32_Premultiplied);
    std::vector<RawRow> kept;
    const int count = std::strcmp(what, "cards") == 0 ? loadCards(screen) : readRows(kept);
    const long peak = statusKb("VmHWM:");
    std::printf("%ld %d\n", peak - before, count);
    return 0;
}

long childPeak(const QString& program, const QString& what, const QString& database)
{
    QProcess child;
    child.start(program, {u"--memory"_qs, what, database, g_root});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return -1;
    return QString::fromLatin1(child.readAllStandardOutput()).split(u' ').value(0).toLong();
}

}  // namespace

BENCHMARK(CardsLoaded)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RowsRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--memory") == 0) {
        g_root = QString::fromLocal8Bit(argv[4]);
        if (!data::mainDb().open(QString::fromLocal8Bit(argv[3])))
            return 1;
        // What the program has before the browser opens comes before the measurement: the session's
        // start-up and the fonts its windows draw with.
        data::RecordSet warm = data::mainDb().query(u"select count(*) from 员工列表"_qs);
        warm.close();
        employees::PhotoCardSheet card;
        if (card.load(g_root)) {
            QImage image(700, 300, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            painter.scale(image.logicalDpiX() / 254.0, image.logicalDpiX() / 254.0);
            card.sheet().paintRows(painter, 1, employees::PhotoCardSheet::kRows);
        }
        const int result = measureMemory(argv[2]);
        data::mainDb().close();
        return result;
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const data::ProgramDirectory home(dir.path());
    if (!home.layOut() || !data::mainDb().open(home.databasePath()) || !fillDatabase(data::mainDb())) {
        std::fprintf(stderr, "cannot prepare the database\n");
        return 1;
    }
    g_root = home.root();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cardsMs = reporter.real("CardsLoaded");
    const double rowsMs = reporter.real("RowsRead");
    if (rowsMs > 0)
        std::printf("ratio photo cards: %.2f (cards %.1f ms, raw read %.1f ms, %d employees)\n", cardsMs / rowsMs,
                    cardsMs, rowsMs, kEmployees);

    const QString self = QCoreApplication::applicationFilePath();
    const long cardsKb = childPeak(self, u"cards"_qs, home.databasePath());
    const long rawKb = childPeak(self, u"raw"_qs, home.databasePath());
    if (cardsKb >= 0 && rawKb > 0)
        std::printf("ratio photo cards memory: %.2f (peak rise: cards %ld kB, raw read %ld kB)\n",
                    double(cardsKb) / double(rawKb), cardsKb, rawKb);
    else
        std::printf("photo cards memory: not measured\n");
    data::mainDb().close();
    return 0;
}
