/*
 * Maps each Paper value to a display name and a size in millimetres through one table, turns typed
 * names back into Paper values, builds the QPageSize a printer or PDF writer needs, and maps
 * Windows names of Chinese fonts to the families used instead. paperSize, paperName and pageSize
 * all go through info(), so a new paper needs a table row, plus a case in pageSize if Qt has a
 * standard size for it.
 */
#include "platform/print/Sheet.h"

#include <QFontDatabase>
#include <QHash>
#include <QPageSize>

namespace print {

namespace {

// Width and height are in millimetres, portrait, and the name is UTF-8 because the Chinese names
// are not ASCII.
struct PaperInfo {
    Paper paper;
    const char* name;
    double width;
    double height;
};

// 四开 is the trimmed quarter of the common 787×1092 sheet; 十六开 and 三十二开 halve it again, which
// is also the 16K office paper sold for printers.
constexpr PaperInfo papers[] = {
    {Paper::A3, "A3", 297, 420},
    {Paper::A4, "A4", 210, 297},
    {Paper::A5, "A5", 148, 210},
    {Paper::B4, "B4", 257, 364},
    {Paper::B5, "B5", 182, 257},
    {Paper::Kai4, "四开", 390, 543},
    {Paper::Kai16, "十六开", 195, 271},
    {Paper::Kai32, "三十二开", 135, 195},
};

const PaperInfo& info(Paper paper)
{
    for (const PaperInfo& p : papers)
        if (p.paper == paper)
            return p;
    // A value with no row falls back to A4, so every caller still gets a size and a name.
    return papers[1];
}

}  // namespace

QSizeF paperSize(Paper paper)
{
    const PaperInfo& p = info(paper);
    return {p.width, p.height};
}

QString paperName(Paper paper)
{
    return QString::fromUtf8(info(paper).name);
}

bool paperFromName(const QString& name, Paper* paper)
{
    static const QHash<QString, Paper> aliases = {
        {QStringLiteral("4开"), Paper::Kai4},     {QStringLiteral("16开"), Paper::Kai16},
        {QStringLiteral("32开"), Paper::Kai32},   {QStringLiteral("16K"), Paper::Kai16},
        {QStringLiteral("32K"), Paper::Kai32},    {QStringLiteral("4K"), Paper::Kai4},
    };
    // Upper-casing lets "a4" and "16k" match; the Chinese names have no case. Table names are
    // tried before the aliases.
    const QString key = name.trimmed().toUpper();
    for (const PaperInfo& p : papers) {
        if (key == QString::fromUtf8(p.name)) {
            *paper = p.paper;
            return true;
        }
    }
    const auto it = aliases.find(key);
    if (it == aliases.end())
        return false;
    *paper = it.value();
    return true;
}

QPageSize pageSize(Paper paper)
{
    switch (paper) {
    case Paper::A3: return QPageSize(QPageSize::A3);
    case Paper::A4: return QPageSize(QPageSize::A4);
    case Paper::A5: return QPageSize(QPageSize::A5);
    // Qt's plain B4 and B5 are the ISO sizes; the JIS ones match the 257×364 and 182×257 mm rows.
    case Paper::B4: return QPageSize(QPageSize::JisB4);
    case Paper::B5: return QPageSize(QPageSize::JisB5);
    default: break;
    }
    // Sizes Qt does not name get a custom millimetre size under the table's name; ExactMatch keeps
    // Qt from swapping in a nearby standard size.
    return QPageSize(paperSize(paper), QPageSize::Millimeter, paperName(paper), QPageSize::ExactMatch);
}

QString resolveFontFamily(const QString& family)
{
    static const QString sans = QStringLiteral("Noto Sans CJK SC");
    static const QString serif = QStringLiteral("Noto Serif CJK SC");
    // Windows names of the Chinese fonts the templates and windows ask for.
    static const QHash<QString, QString> windowsNames = {
        {QStringLiteral("黑体"), sans},         {QStringLiteral("SimHei"), sans},
        {QStringLiteral("微软雅黑"), sans},     {QStringLiteral("Microsoft YaHei"), sans},
        {QStringLiteral("宋体"), serif},        {QStringLiteral("SimSun"), serif},
        {QStringLiteral("新宋体"), serif},      {QStringLiteral("NSimSun"), serif},
        {QStringLiteral("仿宋"), serif},        {QStringLiteral("仿宋_GB2312"), serif},
        {QStringLiteral("FangSong"), serif},    {QStringLiteral("楷体"), serif},
        {QStringLiteral("楷体_GB2312"), serif}, {QStringLiteral("KaiTi"), serif},
    };
    const QString name = family.trimmed();
    if (name.isEmpty())
        return serif;
    const auto it = windowsNames.find(name);
    if (it != windowsNames.end())
        return it.value();
    // Any other name, once trimmed, is passed through as given.
    return name;
}

}  // namespace print
