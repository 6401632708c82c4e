/*
 * Reads spreadsheet cells into rows of typed Cell values, either from an .xlsx zip package or from
 * an old compound-document .xls. open() loads the whole file, tells the format by its first bytes
 * and builds a Private. For an .xlsx it finds the workbook part through the package relationships,
 * lists every sheet with its part name, and loads the shared strings and per-style date flags that
 * later cell reads depend on; for an .xls it lists the sheet names through freexl. rows() then
 * parses one sheet on demand into a sparse row-by-column vector, through readCell() or xlsCell().
 * A failed open() leaves no Private, and open() and rows() record their message in m_error for
 * lastError().
 */
#include "platform/office/WorkbookReader.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace office {

namespace {

// Excel's own grid limits; rows and columns at or past them are dropped rather than allocated.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Checked against the size the archive declares and again while reading.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t(1) << 31;  // guards against zip bombs
constexpr double kLastSerial = 2958466;  // 10000-01-01, past Excel's last date
// parse_ws_pcdata_single keeps a whitespace-only text node when it is its element's only child, so
// a <t> holding a single space keeps it instead of reading as empty.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Element names compared without their prefix: writers use x:, s:, or none.
std::string_view localName(const char* name)
{
    // The last colon decides: "x:row" and "row" both give "row".
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

bool isElement(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && localName(node.name()) == name;
}

pugi::xml_node childElement(const pugi::xml_node& parent, std::string_view name)
{
    // Returns a null node when no child matches; pugixml calls on a null node give null nodes and
    // empty values, so chained lookups such as childElement(root, "numFmts").first_child() need no
    // checks.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (isElement(c, name))
            return c;
    }
    return {};
}

// Attributes by local name, for r:id whose prefix differs between writers.
const char* attributeByLocalName(const pugi::xml_node& node, std::string_view name)
{
    // Returns "" rather than null when absent, so the result can go straight into a map lookup.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (localName(a.name()) == name)
            return a.value();
    }
    return "";
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Text content of an element, CDATA included.
void appendText(const pugi::xml_node& node, std::string& out)
{
    // Only direct text and CDATA children are taken; text in nested elements is not.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    }
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Office writes characters XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_x).
QString unescapeOoxml(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // A code needs seven characters, "_x", four hex digits and "_": "_x0041_" becomes "A" and
        // advances seven places, and "_x005F_x" yields "_" followed by a literal "x". A sequence
        // with any non-hex digit is copied unchanged, one character at a time.
        if (text[i] == u'_' && i + 6 < n && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int h = hexValue(text[i + k]);
                hex = h >= 0;
                code = code * 16 + h;
            }
            if (hex) {
                out += QChar(char16_t(code));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The string of a shared string item or inline string: plain <t>, or rich text runs <r><t>.
// Phonetic runs (<rPh>) are annotations, not part of the value.
QString stringItem(const pugi::xml_node& item)
{
    std::string utf8;
    // Only <t> children and the <t> inside each <r> are collected, so <rPh> and anything else is
    // skipped; the pieces join as UTF-8 and are unescaped once at the end.
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (isElement(c, "t")) {
            appendText(c, utf8);
        } else if (isElement(c, "r")) {
            for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
                if (isElement(t, "t"))
                    appendText(t, utf8);
            }
        }
    }
    return unescapeOoxml(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

// A format code shows a date or time when it has y, m, d, h or s outside quoted text, escaped
// characters and [colour]/[$locale] brackets; [h], [mm], [ss] are elapsed times.
bool isDateCode(std::string_view code)
{
    // Traced: "0.00" gives false, "yyyy-mm-dd" gives true at its first y, "[Red]0" skips the
    // bracket and gives false, "[h]:mm" is true at the bracket, and "\"days\" 0" skips the quoted
    // word. An unclosed quote or bracket makes the code count as no date.
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        switch (c) {
        case '"': {
            const size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
            break;
        }
        // Backslash escapes, underscore spacing and asterisk fill each take the next character,
        // which is skipped, so "\d" or "_)" does not count as a date letter.
        case '\\':
        case '_':
        case '*':
            ++i;
            break;
        case '[': {
            const size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            i = close;
            break;
        }
        default:
            // OR with 0x20 folds upper-case letters to lower case, so "YYYY" and "MM" count too.
            switch (c | 0x20) {
            case 'y': case 'm': case 'd': case 'h': case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

// readStyles() only reaches this when no custom numFmt uses the id; 14 to 22 and 45 to 47 are the
// built-in date and time formats.
bool isBuiltInDateFormat(int id)
{
    // 27-36 and 50-58 are the East Asian date formats; Chinese Excel uses them without
    // defining them in the file.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Excel's 1900 date system counts the nonexistent 1900-02-29 as serial 60, so serials before it
// start a day later than the rest.
QDateTime serialToDateTime(double serial, bool date1904)
{
    // NaN fails serial >= 0 too, so negative, NaN and too-large serials all give an invalid
    // QDateTime, which readCell() then keeps as a plain number.
    if (!(serial >= 0) || serial >= kLastSerial)
        return {};
    // Rounding to whole milliseconds before splitting absorbs floating-point noise: a third of a
    // day becomes 28800000 ms, exactly 08:00:00.
    const qint64 ms = std::llround(serial * 86400000.0);
    const qint64 days = ms / 86400000;
    const int msOfDay = int(ms % 86400000);
    // Serial 1 counts one day from the earlier base; from 60 on, the later base absorbs the
    // phantom day, so serials 59 and 60 give the same date.
    QDate base;
    if (date1904)
        base = QDate(1904, 1, 1);
    else
        base = days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Stamped UTC so the wall-clock fields stay as computed, with no local time-zone shift.
    return QDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(msOfDay), Qt::UTC);
}

// Strict OOXML and LibreOffice can store dates as ISO 8601 text (t="d").
QDateTime isoToDateTime(const QString& text)
{
    // A parsed offset is dropped: the date and time fields are re-stamped as UTC as written.
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dt.isValid())
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    // Text that is not a full timestamp still gives midnight of a date when its first ten
    // characters form one.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

bool parseNumber(std::string_view text, double& value)
{
    // from_chars accepts neither surrounding spaces nor a leading '+', so both are stripped first:
    // " +1.5 " gives 1.5. The whole rest must parse, so "12abc" fails; "inf" and "nan" parse but
    // fail the finiteness test, and "1e999" fails through ec.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool parseIndex(std::string_view text, long long& value)
{
    // The whole text must be an integer: "" and "3 " fail, while a leading minus parses, so
    // callers check the range themselves.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "AB12" → row 11, column 27; a reference without digits gives row -1.
bool parseReference(const char* ref, int& row, int& column)
{
    // "$AB$12" gives the same as "AB12", and letters are case-folded. Four letters, a column past
    // XFD, row 0, a row past kMaxRows, or any trailing character such as ":" reject the whole
    // reference.
    const char* p = ref;
    if (*p == '$')
        ++p;
    long col = 0;
    int letters = 0;
    for (; std::isalpha(static_cast<unsigned char>(*p)); ++p, ++letters) {
        if (letters == 3)
            return false;
        col = col * 26 + ((*p | 0x20) - 'a' + 1);
    }
    if (letters == 0 || col > kMaxColumns)
        return false;
    if (*p == '$')
        ++p;
    long r = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        r = r * 10 + (*p - '0');
        if (r > kMaxRows)
            return false;
    }
    if (*p != '\0' || (digits > 0 && r == 0))
        return false;
    column = int(col - 1);
    row = digits > 0 ? int(r - 1) : -1;
    return true;
}

std::string directoryOf(const std::string& part)
{
    // "xl/workbook.xml" gives "xl/"; a name without a slash, including "", gives "", so targets
    // resolve from the package root.
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part into a zip entry name.
std::string resolveTarget(const std::string& sourceDir, std::string target)
{
    // Targets are URIs, so percent escapes are decoded and backslashes turned into slashes before
    // joining.
    target = QUrl::fromPercentEncoding(QByteArray::fromStdString(target)).toStdString();
    for (char& c : target) {
        if (c == '\\')
            c = '/';
    }
    // A leading slash means the package root; its empty first segment is dropped below, so
    // "/xl/styles.xml" gives "xl/styles.xml".
    const std::string joined = !target.empty() && target.front() == '/' ? target : sourceDir + target;
    std::vector<std::string> segments;
    size_t start = 0;
    // Empty and "." segments are dropped, and ".." removes the previous segment or is ignored at
    // the root: from "xl/", "../media/a.png" gives "media/a.png".
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& s : segments) {
        if (!result.empty())
            result += '/';
        result += s;
    }
    return result;
}

// A relationship's type URI, with its target already resolved to an entry name.
struct Relationship {
    std::string type;
    std::string target;
};


// freexl gives dates and times as text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
Cell xlsDateCell(unsigned char type, const char* text)
{
    Cell cell;
    // Null text reads as empty.
    const QString value = QString::fromLatin1(text ? text : "");
    QDateTime date;
    if (type == FREEXL_CELL_TIME) {
        // A time alone is a time of Excel's day 0, as Access reads it.
        const QTime time = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            date = QDateTime(QDate(1899, 12, 30), time, Qt::UTC);
    } else if (type == FREEXL_CELL_DATETIME) {
        // Parsed as local time, then re-stamped as UTC with the same fields.
        date = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (date.isValid())
            date = QDateTime(date.date(), date.time(), Qt::UTC);
    } else {
        const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            date = QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    // Text that does not parse in the expected form is kept as text; empty text leaves the cell
    // Empty.
    if (date.isValid()) {
        cell.type = Cell::Type::Date;
        cell.date = date;
    } else if (!value.isEmpty()) {
        cell.type = Cell::Type::Text;
        cell.text = value;
    }
    return cell;
}

Cell xlsCell(const FreeXL_CellValue& value)
{
    Cell cell;
    // Integers and finite doubles become numbers, non-empty texts become text, the three date
    // kinds go to xlsDateCell(), and every other type stays Empty.
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.type = Cell::Type::Number;
        cell.number = value.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        if (std::isfinite(value.value.double_value)) {
            cell.type = Cell::Type::Number;
            cell.number = value.value.double_value;
        }
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        if (value.value.text_value && *value.value.text_value) {
            cell.type = Cell::Type::Text;
            cell.text = QString::fromUtf8(value.value.text_value);
        }
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell = xlsDateCell(value.type, value.value.text_value);
        break;
    default:
        break;
    }
    return cell;
}

QString xlsError(int code)
{
    // Gives the end of an "it ..." clause for the messages of open() and xlsRows(); an unlisted
    // code shows its number.
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("it cannot be read");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("there is not enough memory");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("it holds no workbook");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("its texts are in an unknown encoding");
    default:
        return QStringLiteral("it is damaged (%1)").arg(code);
    }
}

} // namespace

QString Cell::toText() const
{
    switch (type) {
    case Type::Empty:
        return {};
    case Type::Text:
    case Type::Error:
        return text;
    case Type::Bool:
        return boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // Midnight prints the date alone; any other time prints with seconds.
    case Type::Date:
        return date.time() == QTime(0, 0) ? date.toString(QStringLiteral("yyyy-MM-dd"))
                                          : date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case Type::Number:
        // Whole numbers below 1e15 print as integers, 3.0 as "3", and the qint64 cast is in range
        // there; the rest, 1e15 included, use 'g' with 15 digits, so 1e15 prints as "1e+15".
        if (number == std::trunc(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        // 15 significant digits, as Excel shows them, hides binary noise such as 0.1 + 0.2.
        return QString::number(number, 'g', 15);
    }
    return {};
}

struct WorkbookReader::Private {
    QByteArray bytes;  // the archive; libzip reads from it in place
    // Set for an .xlsx; for an .xls, xls is set instead, and rows() chooses its path by xls.
    zip_t* zip = nullptr;
    const void* xls = nullptr;  // an old-format workbook, read by freexl instead
    struct Sheet {
        QString name;
        // Empty for .xls sheets, which freexl reads by position.
        std::string part;
    };
    std::vector<Sheet> sheets;
    // Indexed by the number in a t="s" cell's value.
    std::vector<QString> sharedStrings;
    std::vector<bool> dateStyles;  // per cellXfs entry
    // Read from workbookPr; selects the 1904 base in serialToDateTime().
    bool date1904 = false;

    ~Private()
    {
        // zip_discard closes the archive without writing anything back.
        if (zip)
            zip_discard(zip);
        if (xls)
            freexl_close(xls);
    }

    bool hasPart(const std::string& name) const
    {
        // An empty name never counts as a part, so callers can pass an unresolved target and fall
        // back to a fixed name.
        return !name.empty() && zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // Part names are case-insensitive in the packaging rules.
    bool readPart(const std::string& name, std::string& out, QString& error) const
    {
        const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) {
            error = QStringLiteral("The workbook has no part %1.").arg(QString::fromStdString(name));
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // The declared size is checked first; when stat fails, the loop's own size check still
        // applies.
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > kMaxPartSize) {
            error = QStringLiteral("The part %1 is too large.").arg(QString::fromStdString(name));
            return false;
        }
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(index), 0);
        if (!file) {
            error = QStringLiteral("Could not read %1: %2").arg(QString::fromStdString(name), QString::fromUtf8(zip_strerror(zip)));
            return false;
        }
        out.clear();
        if (st.valid & ZIP_STAT_SIZE)
            out.reserve(size_t(st.size));
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
            out.append(buffer, size_t(n));
            // Stopping here leaves n positive, so the read counts as failed below.
            if (out.size() > kMaxPartSize)
                break;
        }
        // n is 0 at the end of the entry and negative on a read error.
        const bool ok = n == 0;
        if (!ok)
            error = QStringLiteral("Could not read %1: %2").arg(QString::fromStdString(name), QString::fromUtf8(zip_file_strerror(file)));
        zip_fclose(file);
        return ok;
    }

    bool parsePart(const std::string& name, std::string& buffer, pugi::xml_document& doc, QString& error) const
    {
        if (!readPart(name, buffer, error))
            return false;
        // load_buffer_inplace parses inside buffer and the nodes point into it, so buffer must
        // outlive doc; callers declare buffer first so it is destroyed last.
        const pugi::xml_parse_result result = doc.load_buffer_inplace(buffer.data(), buffer.size(), kParseOptions);
        if (!result) {
            error = QStringLiteral("The part %1 is damaged: %2").arg(QString::fromStdString(name), QString::fromUtf8(result.description()));
            return false;
        }
        return true;
    }

    // Relationships of a part by id; targets resolved to entry names. Missing .rels is not an error.
    std::map<std::string, Relationship> relationships(const std::string& part) const
    {
        std::map<std::string, Relationship> result;
        const std::string dir = directoryOf(part);
        // For "xl/workbook.xml" this looks in "xl/_rels/workbook.xml.rels"; the empty part name
        // gives "_rels/.rels", the package's own relationships.
        const std::string relsName = dir + "_rels/" + part.substr(dir.size()) + ".rels";
        if (!hasPart(relsName))
            return result;
        std::string buffer;
        pugi::xml_document doc;
        QString ignored;
        // An unreadable .rels is treated like a missing one.
        if (!parsePart(relsName, buffer, doc, ignored))
            return result;
        for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
            if (!isElement(r, "Relationship"))
                continue;
            // External targets are URLs rather than parts, so they are left out.
            if (std::string_view(r.attribute("TargetMode").value()) == "External")
                continue;
            // A repeated Id keeps its last entry.
            result[r.attribute("Id").value()] = Relationship{r.attribute("Type").value(),
                                                             resolveTarget(dir, r.attribute("Target").value())};
        }
        return result;
    }

    static std::string targetOfType(const std::map<std::string, Relationship>& rels, std::string_view type)
    {
        // Matching on the end of the type URI accepts the transitional and strict namespaces
        // alike; when several match, the one with the smallest Id in string order wins.
        for (const auto& [id, rel] : rels) {
            if (endsWith(rel.type, type))
                return rel.target;
        }
        return {};
    }

    void readSharedStrings(const std::string& part)
    {
        std::string buffer;
        pugi::xml_document doc;
        QString ignored;
        // A missing or broken part leaves no strings, and t="s" cells then read as Empty.
        if (part.empty() || !hasPart(part) || !parsePart(part, buffer, doc, ignored))
            return;
        const pugi::xml_node sst = doc.document_element();
        long long count = 0;
        // uniqueCount is only a hint; the reservation is capped at 2^20 entries so a wrong count
        // cannot force a huge allocation.
        if (parseIndex(sst.attribute("uniqueCount").value(), count) && count > 0)
            sharedStrings.reserve(size_t(std::min<long long>(count, 1 << 20)));
        for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
            // Every <si> is kept, an empty one too, so positions stay aligned with the indices
            // that cells use.
            if (isElement(si, "si"))
                sharedStrings.push_back(stringItem(si));
        }
    }

    void readStyles(const std::string& part)
    {
        std::string buffer;
        pugi::xml_document doc;
        QString ignored;
        if (part.empty() || !hasPart(part) || !parsePart(part, buffer, doc, ignored))
            return;
        const pugi::xml_node root = doc.document_element();
        std::map<int, bool> custom;
        // A numFmt without an id is stored under -1.
        for (pugi::xml_node f = childElement(root, "numFmts").first_child(); f; f = f.next_sibling()) {
            if (isElement(f, "numFmt"))
                custom[f.attribute("numFmtId").as_int(-1)] = isDateCode(f.attribute("formatCode").value());
        }
        for (pugi::xml_node xf = childElement(root, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
            if (!isElement(xf, "xf"))
                continue;
            // The position in cellXfs is the style index that a cell's s attribute names; a custom
            // numFmt with this id wins over the built-in meaning of the same id.
            const int id = xf.attribute("numFmtId").as_int(0);
            const auto it = custom.find(id);
            dateStyles.push_back(it != custom.end() ? it->second : isBuiltInDateFormat(id));
        }
    }

    Cell readCell(const pugi::xml_node& c) const
    {
        Cell cell;
        // Empty when the cell has no t attribute, which makes it a number cell below.
        const std::string_view type = c.attribute("t").value();
        const pugi::xml_node v = childElement(c, "v");
        const char* raw = v ? v.text().get() : "";
        if (type == "s") {
            long long index = -1;
            // A malformed or out-of-range index leaves the cell Empty.
            if (parseIndex(raw, index) && index >= 0 && index < (long long)sharedStrings.size()) {
                cell.type = Cell::Type::Text;
                cell.text = sharedStrings[size_t(index)];
            }
        } else if (type == "inlineStr") {
            // Inline strings keep their text in <is>, not <v>, which is why this branch comes
            // before the check for a missing <v>.
            const pugi::xml_node is = childElement(c, "is");
            cell.type = Cell::Type::Text;
            cell.text = is ? stringItem(is) : unescapeOoxml(QString::fromUtf8(raw));
        } else if (!v) {
            // A formula that was never calculated, or a cell that only carries a style.
        } else if (type == "str") {
            // t="str" is a formula's cached string result.
            cell.type = Cell::Type::Text;
            cell.text = unescapeOoxml(QString::fromUtf8(raw));
        } else if (type == "b") {
            cell.type = Cell::Type::Bool;
            const std::string_view b = raw;
            // Only "1", "true" and "TRUE" count as true; "0" and anything else read as false.
            cell.boolean = b == "1" || b == "true" || b == "TRUE";
        } else if (type == "e") {
            cell.type = Cell::Type::Error;
            // The error code text as stored, such as "#DIV/0!".
            cell.text = QString::fromUtf8(raw);
        } else if (type == "d") {
            const QString text = QString::fromUtf8(raw).trimmed();
            cell.date = isoToDateTime(text);
            if (cell.date.isValid()) {
                cell.type = Cell::Type::Date;
            } else if (!text.isEmpty()) {
                cell.type = Cell::Type::Text;
                cell.text = text;
            }
        } else if (double number = 0; parseNumber(raw, number)) {
            cell.type = Cell::Type::Number;
            cell.number = number;
            long long style = 0;
            const char* s = c.attribute("s").value();
            // A number becomes a date only when its style index is valid and that style's format
            // is a date one; a serial that serialToDateTime() rejects stays a Number.
            if (*s && parseIndex(s, style) && style >= 0 && style < (long long)dateStyles.size() && dateStyles[size_t(style)]) {
                cell.date = serialToDateTime(number, date1904);
                if (cell.date.isValid())
                    cell.type = Cell::Type::Date;
            }
        } else if (*raw) {
            // Not a number after all; keep what the file says rather than lose it.
            cell.type = Cell::Type::Text;
            cell.text = QString::fromUtf8(raw);
        }
        // Empty strings of any origin come back as Empty, so rows() skips them.
        if (cell.type == Cell::Type::Text && cell.text.isEmpty())
            cell.type = Cell::Type::Empty;
        return cell;
    }
};

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;
WorkbookReader::WorkbookReader(WorkbookReader&&) noexcept = default;
WorkbookReader& WorkbookReader::operator=(WorkbookReader&&) noexcept = default;

bool WorkbookReader::open(const QString& path, QString* error)
{
    // Any earlier workbook is dropped first, so a failed open() leaves the reader with none.
    d.reset();
    m_error.clear();
    // Records the message in m_error and *error, drops the partial Private, and returns false for
    // `return fail(...)`.
    auto fail = [&](const QString& message) {
        m_error = message;
        if (error)
            *error = message;
        d.reset();
        return false;
    };

    auto p = std::make_unique<Private>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
    // The whole file is read into memory; for an .xlsx libzip reads from these bytes.
    p->bytes = file.readAll();
    file.close();

    // An old-format workbook is a compound document; an .xlsx is a zip archive.
    static const QByteArray oleSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    if (p->bytes.startsWith(oleSignature)) {
        // freexl reads the file again by its path, so the copy is not kept.
        p->bytes.clear();
        const int rc = freexl_open(QFile::encodeName(path).constData(), &p->xls);
        if (rc != FREEXL_OK)
            return fail(QStringLiteral("%1 cannot be read as an .xls workbook: %2.").arg(path, xlsError(rc)));
        unsigned int info = 0;
        if (freexl_get_info(p->xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
            return fail(QStringLiteral("%1 is protected by a password; save it without one first.").arg(path));
        unsigned int count = 0;
        if (freexl_get_info(p->xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            count = 0;
        // Sheet numbers are passed to freexl as unsigned short, hence the bound at 0xFFFF.
        for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(p->xls, static_cast<unsigned short>(i), &name) != FREEXL_OK)
                return fail(QStringLiteral("%1 cannot be read as an .xls workbook: %2.").arg(path, xlsError(FREEXL_CRAFTED_FILE)));
            // .xls sheets keep an empty part name.
            p->sheets.push_back({QString::fromUtf8(name ? name : ""), std::string()});
        }
        if (p->sheets.empty())
            return fail(QStringLiteral("%1 has no sheets.").arg(path));
        d = std::move(p);
        if (error)
            error->clear();
        return true;
    }

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The source reads p->bytes in place without taking them, which is why Private keeps bytes for
    // as long as zip.
    zip_source_t* source = zip_source_buffer_create(p->bytes.constData(), zip_uint64_t(p->bytes.size()), 0, &zerr);
    if (source) {
        p->zip = zip_open_from_source(source, ZIP_RDONLY, &zerr);
        // When opening fails, zip_open_from_source does not take the source, so it is freed here;
        // on success the archive owns it.
        if (!p->zip)
            zip_source_free(source);
    }
    if (!p->zip) {
        const QString reason = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return fail(QStringLiteral("%1 is not an .xlsx workbook (%2).").arg(path, reason));
    }
    zip_error_fini(&zerr);

    // The package relationships, read under the empty part name, name the workbook part;
    // "xl/workbook.xml" is used when they name no existing part.
    std::string workbookPart = Private::targetOfType(p->relationships(std::string()), "/officeDocument");
    if (!p->hasPart(workbookPart))
        workbookPart = "xl/workbook.xml";
    std::string buffer;
    pugi::xml_document doc;
    QString message;
    if (!p->parsePart(workbookPart, buffer, doc, message))
        return fail(QStringLiteral("%1 is not an .xlsx workbook: %2").arg(path, message));
    const pugi::xml_node workbook = doc.document_element();
    // The root is compared by local name, so a prefixed workbook element also passes.
    if (!isElement(workbook, "workbook"))
        return fail(QStringLiteral("%1 is not an .xlsx workbook (it holds no worksheets).").arg(path));

    const std::string_view date1904 = childElement(workbook, "workbookPr").attribute("date1904").value();
    // Only "1" and "true" select the 1904 date system.
    p->date1904 = date1904 == "1" || date1904 == "true";

    const auto rels = p->relationships(workbookPart);
    const std::string dir = directoryOf(workbookPart);
    int position = 0;
    // position counts sheet elements only, so the third sheet's fallback is
    // "worksheets/sheet3.xml" beside the workbook part.
    for (pugi::xml_node s = childElement(workbook, "sheets").first_child(); s; s = s.next_sibling()) {
        if (!isElement(s, "sheet"))
            continue;
        ++position;
        // The r:id is found by local name because its prefix varies; a sheet whose id names no
        // existing part falls back by position.
        const auto rel = rels.find(attributeByLocalName(s, "id"));
        std::string part = rel != rels.end() ? rel->second.target : std::string();
        if (!p->hasPart(part))
            part = dir + "worksheets/sheet" + std::to_string(position) + ".xml";
        p->sheets.push_back({QString::fromUtf8(s.attribute("name").value()), part});
    }
    if (p->sheets.empty())
        return fail(QStringLiteral("%1 has no sheets.").arg(path));

    // Both lookups fall back to fixed names beside the workbook part; a failure in either is
    // ignored and only costs the strings or the date detection.
    std::string shared = Private::targetOfType(rels, "/sharedStrings");
    p->readSharedStrings(shared.empty() ? dir + "sharedStrings.xml" : shared);
    std::string styles = Private::targetOfType(rels, "/styles");
    p->readStyles(styles.empty() ? dir + "styles.xml" : styles);

    d = std::move(p);
    if (error)
        error->clear();
    return true;
}

QStringList WorkbookReader::sheetNames() const
{
    QStringList names;
    if (d) {
        for (const auto& s : d->sheets)
            names << s.name;
    }
    return names;
}

// Exact match first, then case-insensitive; within each pass, the first sheet in order wins.
int WorkbookReader::sheetIndex(const QString& name) const
{
    if (!d)
        return -1;
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        if (d->sheets[i].name == name)
            return int(i);
    }
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::vector<std::vector<Cell>> WorkbookReader::rows(const QString& sheet) const
{
    const int index = sheetIndex(sheet);
    if (index < 0) {
        // The rows(int) overload clears m_error itself, so this message stays only when the name
        // is unknown.
        m_error = QStringLiteral("There is no sheet named %1.").arg(sheet);
        return {};
    }
    return rows(index);
}

std::vector<std::vector<Cell>> WorkbookReader::rows(int sheet) const
{
    m_error.clear();
    std::vector<std::vector<Cell>> result;
    if (!d || sheet < 0 || sheet >= int(d->sheets.size())) {
        m_error = QStringLiteral("There is no sheet %1.").arg(sheet);
        return result;
    }
    // .xls sheets take the freexl path; the index was checked above.
    if (d->xls)
        return xlsRows(sheet);
    const auto& info = d->sheets[size_t(sheet)];
    std::string buffer;
    pugi::xml_document doc;
    // parsePart writes its message into m_error, which is then prefixed with the sheet name.
    if (!d->parsePart(info.part, buffer, doc, m_error)) {
        m_error = QStringLiteral("Sheet %1: %2").arg(info.name, m_error);
        return result;
    }
    // Chart sheets and dialog sheets have no cells.
    const pugi::xml_node sheetData = childElement(doc.document_element(), "sheetData");

    // A null sheetData makes this loop run zero times, giving an empty result with no error;
    // rowIndex starts at -1 so a first row without r becomes row 0.
    int rowIndex = -1;
    for (pugi::xml_node row = sheetData.first_child(); row; row = row.next_sibling()) {
        if (!isElement(row, "row"))
            continue;
        // r is optional on rows and cells; without it they follow the previous one.
        const int r = row.attribute("r").as_int(0);
        // A missing, zero or negative r counts as absent: after a row with r="5" (index 4), an
        // unnumbered row gets index 5.
        rowIndex = r > 0 ? r - 1 : rowIndex + 1;
        // A row at or past the limit ends the whole sheet, not just that row.
        if (rowIndex >= kMaxRows)
            break;
        int columnIndex = -1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!isElement(c, "c"))
                continue;
            int refRow = -1;
            int refColumn = -1;
            const char* ref = c.attribute("r").value();
            // A cell's own reference overrides the row's r; a reference without digits sets only
            // the column, and a malformed one counts as absent, placing the cell right after the
            // previous one.
            if (*ref && parseReference(ref, refRow, refColumn)) {
                columnIndex = refColumn;
                if (refRow >= 0)
                    rowIndex = refRow;
            } else {
                ++columnIndex;
            }
            // The column limit ends only this row.
            if (columnIndex >= kMaxColumns)
                break;
            Cell cell = d->readCell(c);
            // Empty cells never grow result, so trailing empty rows and columns are absent and
            // rows differ in length, with gaps filled by default Empty cells: a sheet whose only
            // value is in C3 gives three rows, the first two empty and the third holding three
            // cells.
            if (cell.type == Cell::Type::Empty)
                continue;
            if (result.size() <= size_t(rowIndex))
                result.resize(size_t(rowIndex) + 1);
            auto& cells = result[size_t(rowIndex)];
            if (cells.size() <= size_t(columnIndex))
                cells.resize(size_t(columnIndex) + 1);
            cells[size_t(columnIndex)] = std::move(cell);
        }
    }
    return result;
}

std::vector<std::vector<Cell>> WorkbookReader::xlsRows(int sheet) const
{
    std::vector<std::vector<Cell>> result;
    const QString& name = d->sheets[size_t(sheet)].name;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    // freexl reads cells from its active worksheet, so the sheet is selected before its dimensions
    // and cells are asked for.
    int rc = freexl_select_active_worksheet(d->xls, static_cast<unsigned short>(sheet));
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(d->xls, &rowCount, &columnCount);
    if (rc != FREEXL_OK) {
        m_error = QStringLiteral("Sheet %1: %2").arg(name, xlsError(rc));
        return result;
    }
    // Rows are capped here; columns are limited in the loop below.
    rowCount = std::min<unsigned int>(rowCount, kMaxRows);
    for (unsigned int r = 0; r < rowCount; ++r) {
        for (unsigned short c = 0; c < columnCount && c < kMaxColumns; ++c) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(d->xls, r, c, &value);
            // Any failing cell discards the rows read so far and returns an empty result with
            // m_error set.
            if (rc != FREEXL_OK) {
                m_error = QStringLiteral("Sheet %1: %2").arg(name, xlsError(rc));
                return {};
            }
            Cell cell = xlsCell(value);
            if (cell.type == Cell::Type::Empty)
                continue;
            if (result.size() <= r)
                result.resize(size_t(r) + 1);
            auto& cells = result[r];
            if (cells.size() <= c)
                cells.resize(size_t(c) + 1);
            cells[c] = std::move(cell);
        }
    }
    return result;
}

// m_error holds the message of the last open() or rows() call; rows() clears it on entry through
// its int overload.
QString WorkbookReader::lastError() const
{
    return m_error;
}

} // namespace office
