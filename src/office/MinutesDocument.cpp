/*
 * Builds the minutes of a meeting as a Word document, writes it to a file and opens it.
 * minutesDocument lays out the title, the labelled lines and the minutes text, one paragraph per
 * line. writeMinutes puts the document under the WORD folder of the program directory, with the
 * name minutesFileName makes, and notes any failure with the main database. openMinutes goes
 * through a replaceable opener held in a function-local static.
 */
#include "office/MinutesDocument.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/FileNames.h"
#include "platform/text/Width.h"

#include <QDir>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

const office::CharFormat kTitle{u"方正小标宋简体"_s, 24};
const office::CharFormat kLabel{u"黑体"_s, 16};
const office::CharFormat kValue{u"仿宋_GB2312"_s, 16};

// Official minutes leave the wider margin on the left, for binding.
const office::PageMargins kMargins{.top = 79, .bottom = 63, .left = 103, .right = 79};

// The value columns of the two-item lines: the number, and the chair, are padded with blanks to
// these widths (bytes of the code page) so that 日期 and 记录人 line up under each other.
constexpr int kNumberBytes = 25;
constexpr int kChairBytes = 23;

MinutesOpener& opener()
{
    // Empty until setMinutesOpener gives it a function.
    static MinutesOpener current;
    return current;
}

// One left-aligned line of labels and values: label, value, label, value, …
void addLine(office::DocxWriter& document, std::initializer_list<QString> pieces)
{
    document.startParagraph(office::Alignment::Left, kValue);
    // The first piece is a label, so pieces alternate label, value, label, value; a line with one
    // piece, like 内容：, is only a label.
    bool label = true;
    for (const QString& piece : pieces) {
        document.addText(piece, label ? kLabel : kValue);
        label = !label;
    }
}

}  // namespace

office::DocxWriter minutesDocument(const Meeting& meeting, const QString& unitName)
{
    office::DocxWriter document;
    document.setPageMargins(kMargins);
    document.startParagraph(office::Alignment::Centre, kTitle);
    document.addText(u"【"_s + unitName + u"会议纪要】"_s, kTitle);
    // A second centred paragraph with no text leaves a blank line below the title.
    document.startParagraph(office::Alignment::Centre, kTitle);

    addLine(document, {u"编号："_s, text::padToCodePageBytes(meeting.number, kNumberBytes), u"日期："_s,
                       meetingDateText(meeting.date)});
    addLine(document, {u"地点："_s, meeting.place});
    addLine(document, {u"参会人员："_s, meeting.attendees});
    addLine(document, {u"缺会人员："_s, meeting.absentees});
    addLine(document, {u"主持人："_s, text::padToCodePageBytes(meeting.chair, kChairBytes), u"记录人："_s,
                       meeting.recorder});
    addLine(document, {u"议题："_s, meeting.subject});
    addLine(document, {u"内容："_s});
    // Each line of the minutes text is a paragraph of its own, as typed.
    QString content = meeting.content;
    // CRLF pairs become one break before lone CRs are turned into breaks, so "a\r\nb\rc" gives
    // three paragraphs, not four. Empty content still gives one empty paragraph.
    content.replace(u"\r\n"_s, u"\n"_s);
    content.replace(u'\r', u'\n');
    for (const QString& line : content.split(u'\n')) {
        document.startParagraph(office::Alignment::Left, kValue);
        document.addText(line, kValue);
    }
    // This empty paragraph separates the minutes text from the 报送 line.
    document.startParagraph(office::Alignment::Left, kValue);
    addLine(document, {u"报送："_s, meeting.reportTo});
    addLine(document, {u"抄送："_s, meeting.copyTo});
    document.startParagraph(office::Alignment::Right, kValue);
    document.addText(u"签署："_s, kLabel);
    document.addText(meeting.signature, kValue);
    return document;
}

QString minutesFileName(const QString& unitName, const QString& subject)
{
    const QString suffix = u").docx"_s;
    const QString title = u"会议纪要("_s;
    const int fixed = desktop::fileNameBytes(title + suffix);
    // The unit name is cut to leave room for the fixed title and suffix. The subject gets whatever
    // bytes remain, which is none when the unit name takes them all.
    const QString unit = desktop::cutToFileNameBytes(desktop::fileNamePart(unitName), desktop::kMaxFileNameBytes - fixed);
    const int room = desktop::kMaxFileNameBytes - fixed - desktop::fileNameBytes(unit);
    return unit + title + desktop::cutToFileNameBytes(desktop::fileNamePart(subject), room) + suffix;
}

MinutesFile writeMinutes(const Meeting& meeting, const QString& unitName)
{
    MinutesFile file;
    const QString home = data::programDirectory();
    if (home.isEmpty()) {
        file.error = u"No program directory is open."_s;
        return file;
    }
    const QDir folder(QDir(home).filePath(u"WORD"_s));
    // The path is set before the folder is made, so a failed result still tells where the file was
    // to go.
    file.path = folder.filePath(minutesFileName(unitName, meeting.subject));
    if (!QDir().mkpath(folder.path())) {
        file.error = u"The folder "_s + folder.path() + u" could not be made."_s;
        data::mainDb().noteFailure(file.error);
        return file;
    }
    file.written = minutesDocument(meeting, unitName).save(file.path, &file.error);
    if (!file.written)
        data::mainDb().noteFailure(file.error);
    return file;
}

void setMinutesOpener(MinutesOpener o)
{
    opener() = std::move(o);
}

bool openMinutes(const QString& path)
{
    // An empty opener falls back to the desktop's default program.
    return opener() ? opener()(path) : desktop::openWithDefaultProgram(path);
}

}  // namespace officedesk
