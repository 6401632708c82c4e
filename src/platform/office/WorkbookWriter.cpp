/*
 * Collects a workbook's sheets, column widths and cell values in memory and only turns them into
 * an .xlsx file when close() is called. Each write call goes through Private::cell(), which checks
 * the sheet and position and records the first problem in Private::error instead of failing at
 * once. close() hands the collected cells to libxlsxwriter in row-major order, writing into a
 * hidden temporary file beside the target. It then reads the zip package back to check it, flushes
 * it to disk and renames it over the target. Once any call has recorded an error, close() writes
 * nothing and the writer cannot be reused after close().
 */
#include "platform/office/WorkbookWriter.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryFile>

#include <pugixml.hpp>
#include <xlsxwriter.h>
#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

namespace office {

namespace {

// Excel's fixed sheet limits: a row index must stay below 1048576 and a column index below 16384,
// so the largest column index needs 14 bits.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxSheetName = 31;
constexpr int kMaxDecimals = 30;      // Excel refuses longer number formats
constexpr double kMaxColumnWidth = 255;
// Fifteen nines; writeValue() sends any 64-bit integer of larger magnitude out as text, because a
// double of that size would lose its low digits in Excel.
constexpr qint64 kMaxExactInteger = 999999999999999;  // Excel keeps 15 significant digits

// None marks a cell that only setBold() has touched; Blank is an explicitly empty value. Both are
// written only when bold, as a formatted blank cell.
enum class Kind { None, Blank, Text, Number, Bool, Date, DateTime };

// One buffered cell value: number also carries Bool as 1 or 0, and decimals of -1 means the
// General format.
struct Pending {
    Kind kind = Kind::None;
    bool bold = false;
    int decimals = -1;
    double number = 0;
    QString text;
    QDate date;
    QTime time;
};

// One sheet's buffered content; widths are keyed by zero-based column, and a later width for the
// same column replaces the earlier one.
struct Sheet {
    QString name;
    std::map<int, double> widths;
    // Keyed row-major so close() writes rows in order.
    std::map<quint64, Pending> cells;
};

// The row goes in the high bits and the column in the low 16, so ascending keys follow rows and
// then columns. Example: row 3, column 5 gives (3 << 16) | 5 = 196613.
quint64 cellKey(int row, int column) { return (quint64(row) << 16) | quint64(column); }

// Converts a zero-based column to Excel letters, used only in error messages. Example: column 27
// makes c 28, giving 'B', then c 1, giving 'A', so the result is "AB".
QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// Cuts to at most `length` UTF-16 units without splitting a surrogate pair.
QString truncated(QString text, int length)
{
    if (text.size() <= length)
        return text;
    // A high surrogate at the last kept position would lose its partner. With length 31 and a pair
    // at positions 30 and 31, both are dropped and 30 units remain.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

// Makes a name Excel accepts. Example: "'Q1: sales'" becomes "'Q1_ sales'", then loses both
// apostrophes to give "Q1_ sales". A name left empty becomes "Sheet".
QString validSheetName(QString name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar& c : name) {
        // Control characters below 0x20 and the characters Excel forbids in sheet names each
        // become an underscore.
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    }
    name = name.trimmed();
    // Excel rejects a leading or trailing apostrophe; truncating can expose a new one.
    for (;;) {
        while (name.startsWith(u'\''))
            name.remove(0, 1);
        while (name.endsWith(u'\''))
            name.chop(1);
        if (name.size() <= kMaxSheetName)
            break;
        // Trimming after the cut stops a trailing space from being kept; the loop then strips any
        // apostrophe the cut has exposed.
        name = truncated(name, kMaxSheetName).trimmed();
    }
    return name.isEmpty() ? QStringLiteral("Sheet") : name;
}

// Excel reads _xHHHH_ in a string as an escaped character, so a literal one needs its
// underscore escaped as _x005F_ to come back unchanged.
QString escapeLiteralEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Only an underscore followed by x, four hex digits and an underscore matches. The captured
    // tail is kept, so "_x0041_" becomes "_x005F_x0041_".
    static const QRegularExpression pattern(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString result = text;
    result.replace(pattern, QStringLiteral("_x005F_\\1"));
    return result;
}

QString lxwMessage(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// libxlsxwriter 1.1.4 ignores failed writes to its temporary files and then reports success
// for a package with cut-off parts (seen with a full disk). So the package is read back: every
// entry must pass its CRC and every XML part must be well-formed.
bool verifyPackage(const QString& path, int sheetCount, QString& problem)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip reject an archive whose central directory and local headers
    // disagree.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        problem = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    // zip_discard() closes the archive read-only without writing anything back, on every return
    // path below.
    const auto discard = qScopeGuard([zip] { zip_discard(zip); });
    for (const std::string& part : {std::string("xl/workbook.xml"), std::string("[Content_Types].xml")}) {
        if (zip_name_locate(zip, part.c_str(), 0) < 0) {
            problem = QStringLiteral("%1 is missing").arg(QString::fromStdString(part));
            return false;
        }
    }
    // libxlsxwriter names worksheet parts sheet1.xml, sheet2.xml and so on in the order the sheets
    // were added.
    for (int i = 1; i <= sheetCount; ++i) {
        const std::string part = "xl/worksheets/sheet" + std::to_string(i) + ".xml";
        if (zip_name_locate(zip, part.c_str(), 0) < 0) {
            problem = QStringLiteral("%1 is missing").arg(QString::fromStdString(part));
            return false;
        }
    }
    std::string content;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file) {
            problem = QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(zip)));
            return false;
        }
        content.clear();
        char buffer[65536];
        zip_int64_t n;
        // Each entry is read to its end because libzip checks the CRC only then and reports a
        // mismatch as a negative return from zip_fread().
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, size_t(n));
        // The message is taken before zip_fclose() frees the file handle that holds it.
        if (n < 0)
            problem = QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_file_strerror(file)));
        zip_fclose(file);
        if (n < 0)
            return false;
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"))) {
            pugi::xml_document doc;
            // load_buffer_inplace parses inside content, which is cleared and refilled for each
            // entry. parse_minimal is enough to detect a part cut off in the middle.
            const pugi::xml_parse_result parsed = doc.load_buffer_inplace(content.data(), content.size(), pugi::parse_minimal);
            if (!parsed) {
                problem = QStringLiteral("%1 is cut off or damaged (%2)").arg(name, QString::fromUtf8(parsed.description()));
                return false;
            }
        }
    }
    return true;
}

// Flushes the file to the disk, so the rename never exposes a file the system has not stored.
bool syncFile(const QString& path)
{
    // fsync() works on a descriptor opened read-only as well, so the file does not have to be
    // opened for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

struct WorkbookWriter::Private {
    QString path;
    QString error;
    bool closed = false;
    std::vector<Sheet> sheets;

    // Keeps only the first message, so lastError() reports the problem that started a chain of
    // failures.
    void fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
    }

    // Returns the cell's buffered slot, creating an empty one through map operator[] on first
    // access. Returns null and records an error for a closed writer, an unknown sheet or a
    // position outside Excel's limits.
    Pending* cell(int sheet, int row, int column)
    {
        if (closed) {
            fail(QStringLiteral("A cell was written after the workbook was closed."));
            return nullptr;
        }
        if (sheet < 0 || sheet >= int(sheets.size())) {
            fail(QStringLiteral("Sheet %1 does not exist.").arg(sheet));
            return nullptr;
        }
        if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
            fail(QStringLiteral("Cell (row %1, column %2) of sheet \"%3\" lies outside what Excel can hold.")
                     .arg(row).arg(column).arg(sheets[size_t(sheet)].name));
            return nullptr;
        }
        return &sheets[size_t(sheet)].cells[cellKey(row, column)];
    }

    // Replaces the value but keeps the bold flag, which setBold() may have set first.
    Pending* value(int sheet, int row, int column, Kind kind)
    {
        // Each write resets every other field. Writing a number over text clears the text, and a
        // bold flag set earlier survives.
        Pending* p = cell(sheet, row, column);
        if (p) {
            const bool bold = p->bold;
            *p = Pending{};
            p->kind = kind;
            p->bold = bold;
        }
        return p;
    }

    // Sheet names clash regardless of case, as in Excel, so "data" is taken once "Data" exists.
    bool nameTaken(const QString& name) const
    {
        // Excel reserves History for its change tracking sheet.
        if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
            return true;
        for (const Sheet& s : sheets) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    bool writeWorkbook(lxw_workbook* workbook);
    bool commit(const QString& tempPath);
};

bool WorkbookWriter::Private::writeWorkbook(lxw_workbook* workbook)
{
    // One format per (kind, bold) pair, created the first time it is needed and shared by every
    // cell that uses it.
    std::map<std::pair<int, bool>, lxw_format*> formats;
    // Format kinds: -1 General, 0..30 decimals, 100 date, 101 date and time.
    auto format = [&](int kind, bool bold) -> lxw_format* {
        // Plain General cells need no format, and a null format gives libxlsxwriter's default.
        if (kind < 0 && !bold)
            return nullptr;
        lxw_format*& f = formats[{kind, bold}];
        if (!f) {
            f = workbook_add_format(workbook);
            if (bold)
                format_set_bold(f);
            if (kind == 100) {
                format_set_num_format(f, "yyyy-mm-dd");
            } else if (kind == 101) {
                format_set_num_format(f, "yyyy-mm-dd hh:mm:ss");
            } else if (kind >= 0) {
                // Builds the decimals pattern: kind 0 gives "0" and kind 2 gives "0.00".
                const QByteArray code = kind == 0 ? QByteArray("0") : "0." + QByteArray(kind, '0');
                format_set_num_format(f, code.constData());
            }
        }
        return f;
    };

    for (const Sheet& sheet : sheets) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(workbook, name.constData());
        if (!ws) {
            fail(QStringLiteral("Sheet \"%1\" could not be added.").arg(sheet.name));
            return false;
        }
        // Widths are applied before any cell is written, in ascending column order.
        for (const auto& [column, width] : sheet.widths) {
            const lxw_error e = worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr);
            if (e != LXW_NO_ERROR) {
                fail(QStringLiteral("Column width in sheet \"%1\": %2").arg(sheet.name, lxwMessage(e)));
                return false;
            }
        }
        for (const auto& [key, p] : sheet.cells) {
            // Decodes cellKey(): key 196613 gives row 3 and column 5.
            const auto row = lxw_row_t(key >> 16);
            const auto col = lxw_col_t(key & 0xFFFF);
            lxw_error e = LXW_NO_ERROR;
            switch (p.kind) {
            case Kind::None:
            case Kind::Blank:
                // A cell that only carries bold is written as a formatted blank; a plain blank is
                // left out of the file entirely.
                if (p.bold)
                    e = worksheet_write_blank(ws, row, col, format(-1, true));
                break;
            case Kind::Text: {
                const QByteArray utf8 = escapeLiteralEscapes(p.text).toUtf8();
                e = worksheet_write_string(ws, row, col, utf8.constData(), format(-1, p.bold));
                break;
            }
            case Kind::Number:
                e = worksheet_write_number(ws, row, col, p.number, format(p.decimals, p.bold));
                break;
            case Kind::Bool:
                e = worksheet_write_boolean(ws, row, col, p.number != 0, format(-1, p.bold));
                break;
            case Kind::Date:
            case Kind::DateTime: {
                lxw_datetime dt{p.date.year(), p.date.month(), p.date.day(), 0, 0, 0};
                if (p.kind == Kind::DateTime) {
                    dt.hour = p.time.hour();
                    dt.min = p.time.minute();
                    // Milliseconds become a fraction of a second, so 12:30:05.250 is written with
                    // sec 5.25.
                    dt.sec = p.time.second() + p.time.msec() / 1000.0;
                }
                // Dates use the format of kind 100 and date-times the format of kind 101, each
                // shown in ISO order.
                e = worksheet_write_datetime(ws, row, col, &dt, format(p.kind == Kind::Date ? 100 : 101, p.bold));
                break;
            }
            }
            if (e != LXW_NO_ERROR) {
                // The position is given the way Excel shows it, so row 3, column 5 appears as F4.
                fail(QStringLiteral("Cell %1%2 of sheet \"%3\": %4")
                         .arg(columnName(int(col))).arg(row + 1).arg(sheet.name, lxwMessage(e)));
                return false;
            }
        }
    }
    return true;
}

bool WorkbookWriter::Private::commit(const QString& tempPath)
{
    const QFileInfo target(path);
    // The temporary file was created private; give the result the old file's permissions or
    // the usual ones for a new document.
    const QFileDevice::Permissions permissions = target.exists()
        ? target.permissions()
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The temporary file is given the target's current permissions, or owner read-write and read
    // for everyone else when no target exists yet.
    QFile::setPermissions(tempPath, permissions);

    // Unlike QFile::rename, this replaces an existing target in one step.
    std::error_code ec;
    // Both paths lie in the same folder because close() created the temporary file there, so the
    // rename does not cross file systems.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tempPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).toStdString()), ec);
    if (ec) {
        fail(QStringLiteral("Could not replace %1: %2").arg(path, QString::fromStdString(ec.message())));
        return false;
    }
    return true;
}

WorkbookWriter::WorkbookWriter(const QString& path)
    : d(std::make_unique<Private>())
{
    d->path = path;
}

WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString& name)
{
    const QString base = validSheetName(name);
    QString candidate = base;
    // Numbers a clashing name starting at 2: "Data" becomes "Data (2)" and then "Data (3)". A
    // 31-unit base is cut to 27 so that " (2)" still fits.
    for (int n = 2; d->nameTaken(candidate); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = truncated(base, kMaxSheetName - int(suffix.size())) + suffix;
    }
    // The returned index is the sheet's position, which is the handle every write call takes.
    d->sheets.push_back(Sheet{candidate, {}, {}});
    return int(d->sheets.size()) - 1;
}

QString WorkbookWriter::sheetName(int sheet) const
{
    return sheet >= 0 && sheet < int(d->sheets.size()) ? d->sheets[size_t(sheet)].name : QString();
}

void WorkbookWriter::setColumnWidth(int sheet, int column, double characters)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()) || column < 0 || column >= kMaxColumns) {
        d->fail(QStringLiteral("Column %1 of sheet %2 does not exist.").arg(column).arg(sheet));
        return;
    }
    // A NaN or infinite width is ignored without an error. Other widths are clamped, so -5 becomes
    // 0 and 300 becomes 255.
    if (!std::isfinite(characters))
        return;
    d->sheets[size_t(sheet)].widths[column] = std::clamp(characters, 0.0, kMaxColumnWidth);
}

void WorkbookWriter::writeText(int sheet, int row, int column, const QString& text)
{
    if (Pending* p = d->value(sheet, row, column, Kind::Text))
        p->text = text;
}

void WorkbookWriter::writeNumber(int sheet, int row, int column, double value, int decimals)
{
    // Excel has no NaN or infinity; keep what the program had as text rather than a wrong number.
    if (!std::isfinite(value)) {
        // The non-finite value is stored as the text QString::number() produces.
        writeText(sheet, row, column, QString::number(value));
        return;
    }
    if (Pending* p = d->value(sheet, row, column, Kind::Number)) {
        p->number = value;
        // Decimals are capped at 30, so 45 becomes 30; any negative value means General.
        p->decimals = decimals < 0 ? -1 : std::min(decimals, kMaxDecimals);
    }
}

void WorkbookWriter::writeDate(int sheet, int row, int column, const QDate& date)
{
    // An invalid date clears the cell. A year outside 1900 to 9999 cannot be an Excel date serial,
    // so 1899-12-31 is written as that ISO text instead.
    if (!date.isValid()) {
        d->value(sheet, row, column, Kind::Blank);
    } else if (date.year() < 1900 || date.year() > 9999) {
        writeText(sheet, row, column, date.toString(Qt::ISODate));
    } else if (Pending* p = d->value(sheet, row, column, Kind::Date)) {
        p->date = date;
    }
}

void WorkbookWriter::writeBool(int sheet, int row, int column, bool value)
{
    if (Pending* p = d->value(sheet, row, column, Kind::Bool))
        p->number = value ? 1 : 0;
}

void WorkbookWriter::writeValue(int sheet, int row, int column, const QVariant& value)
{
    // A null or invalid variant becomes a Blank cell, which replaces any earlier value while
    // keeping bold.
    if (!value.isValid() || value.isNull()) {
        d->value(sheet, row, column, Kind::Blank);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        writeBool(sheet, row, column, value.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        writeNumber(sheet, row, column, value.toDouble());
        return;
    case QMetaType::LongLong:
    case QMetaType::Long: {
        const qint64 v = value.toLongLong();
        // 999999999999999 is written as a number; 1000000000000000 and larger magnitudes go out as
        // their decimal text.
        if (v > kMaxExactInteger || v < -kMaxExactInteger)
            writeText(sheet, row, column, value.toString());
        else
            writeNumber(sheet, row, column, double(v));
        return;
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 v = value.toULongLong();
        if (v > quint64(kMaxExactInteger))
            writeText(sheet, row, column, value.toString());
        else
            writeNumber(sheet, row, column, double(v));
        return;
    }
    case QMetaType::QDate:
        writeDate(sheet, row, column, value.toDate());
        return;
    // Only the date and the time of day are kept and written as they read, with no time-zone
    // conversion.
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            d->value(sheet, row, column, Kind::Blank);
        } else if (dt.date().year() < 1900 || dt.date().year() > 9999) {
            writeText(sheet, row, column, dt.toString(Qt::ISODate));
        } else if (Pending* p = d->value(sheet, row, column, Kind::DateTime)) {
            p->date = dt.date();
            p->time = dt.time();
        }
        return;
    }
    default:
        // Every type not listed above, strings included, is written as the variant's string form.
        writeText(sheet, row, column, value.toString());
        return;
    }
}

void WorkbookWriter::setBold(int sheet, int row, int column)
{
    // Bold can be set before or after the value, because value() keeps the flag.
    if (Pending* p = d->cell(sheet, row, column))
        p->bold = true;
}

bool WorkbookWriter::close(QString* error)
{
    // Copies the recorded error to the caller, or clears the caller's string on success.
    auto report = [&](bool ok) {
        if (error)
            *error = ok ? QString() : d->error;
        return ok;
    };
    if (d->closed) {
        d->fail(QStringLiteral("The workbook has already been closed."));
        return report(false);
    }
    // Marked closed before any check, so a failed close still rejects later writes and a second
    // close.
    d->closed = true;
    // Frees the cells whatever happens; the writer cannot be used again.
    const auto release = qScopeGuard([this] { d->sheets.clear(); });
    // An error recorded by any earlier call makes close() fail without touching the disk.
    if (!d->error.isEmpty())
        return report(false);

    const QFileInfo target(d->path);
    if (d->path.isEmpty()) {
        d->fail(QStringLiteral("No file name was given for the workbook."));
        return report(false);
    }
    if (!QFileInfo(target.absolutePath()).isDir()) {
        d->fail(QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath()));
        return report(false);
    }
    if (target.isDir()) {
        d->fail(QStringLiteral("%1 is a folder.").arg(d->path));
        return report(false);
    }

    // Reserves a unique name beside the target, so the final rename stays on one file system.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // The file is only reserved here; libxlsxwriter reopens it by name and writes the workbook
    // into it.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        d->fail(QStringLiteral("Could not create a file in %1: %2").arg(target.absolutePath(), temp.errorString()));
        return report(false);
    }
    const QString tempPath = temp.fileName();
    temp.close();
    // Removes the temporary file on every failure below; it is dismissed only after the rename has
    // moved the file to the target.
    auto removeTemp = qScopeGuard([&] { QFile::remove(tempPath); });

    lxw_workbook_options options{};
    const QByteArray tempName = QFile::encodeName(tempPath);
    lxw_workbook* workbook = workbook_new_opt(tempName.constData(), &options);
    if (!workbook) {
        d->fail(QStringLiteral("Could not start the workbook (out of memory)."));
        return report(false);
    }
    if (!d->writeWorkbook(workbook)) {
        // Without workbook_close() the workbook must be freed here, and nothing is saved.
        lxw_workbook_free(workbook);
        return report(false);
    }
    // workbook_close() frees the workbook whether or not it succeeds.
    const lxw_error e = workbook_close(workbook);
    if (e != LXW_NO_ERROR) {
        d->fail(QStringLiteral("Could not write %1: %2").arg(d->path, lxwMessage(e)));
        return report(false);
    }
    QString problem;
    // The sheet count is read before the release guard clears the sheets when close() returns.
    if (!verifyPackage(tempPath, int(d->sheets.size()), problem)) {
        d->fail(QStringLiteral("Writing %1 failed; the disk may be full (%2).").arg(d->path, problem));
        return report(false);
    }
    if (!syncFile(tempPath)) {
        d->fail(QStringLiteral("Could not store %1 on the disk.").arg(d->path));
        return report(false);
    }
    // commit() records its own error message, so none is added here.
    if (!d->commit(tempPath))
        return report(false);
    removeTemp.dismiss();
    return report(true);
}

QString WorkbookWriter::lastError() const
{
    return d->error;
}

} // namespace office
