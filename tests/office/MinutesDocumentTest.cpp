// The minutes of a meeting as a Word document: where they are written, under which name, and what
// python-docx reads in them (fonts, sizes, alignment, margins and the blank-padded lines).

#include "MeetingFixture.h"

#include "office/MinutesDocument.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using officedesk::Meeting;

namespace {

// Gives the MeetingFixture tests their own suite name; home() comes from the fixture and holds the
// WORD folder these tests read.
class MinutesDocument : public officetest::MeetingFixture {};

// Tests one full write. The subject is too long for a file name and holds '/', so it must stay
// inside WORD and be cut. The written document is then read back paragraph by paragraph.
TEST_F(MinutesDocument, ALongSubjectWithASlashStaysInWORDAndTheMinutesReadBackInTheirLayout)
{
    if (!officetest::hasPythonDocx())
        GTEST_SKIP() << "/usr/bin/python3 with python-docx is not available";
    Meeting meeting;
    meeting.number = u"00000012"_s;
    meeting.date = u"2026年12月3日"_s;
    meeting.place = u"三楼'会议室'"_s;
    meeting.attendees = u"张三、李四"_s;
    meeting.absentees = u"王五"_s;
    meeting.chair = u"张三"_s;
    meeting.recorder = u"李四"_s;
    meeting.copyTo = u"办公室"_s;
    meeting.reportTo = u"总经理"_s;
    meeting.subject = u"../关于人事/档案制度的修订"_s + QString(100, u'长');
    meeting.signature = u"张三"_s;
    meeting.content = u"第一条 \"试行\"\r\n第二条"_s;

    // writeMinutes reports through MinutesFile: written says whether the file exists, and error
    // explains a failure.
    const officedesk::MinutesFile file = officedesk::writeMinutes(meeting, u"朔岚科技"_s);
    ASSERT_TRUE(file.written) << file.error.toStdString();
    const QFileInfo written(file.path);
    EXPECT_TRUE(written.isFile());
    // Even with "../" in the subject, the file sits directly in WORD and not one folder up.
    EXPECT_EQ(written.absoluteDir(), QDir(home().path(u"WORD"_s)));
    const QString name = written.fileName();
    // Each '/' became '_', so ".." is left as plain text with no separator after it. The start of
    // the subject survives the cut.
    EXPECT_TRUE(name.startsWith(u"朔岚科技会议纪要(.._关于人事_档案制度的修订长长"_s)) << name.toStdString();
    // The cut falls inside the subject, so the closing parenthesis and the extension are always
    // kept.
    EXPECT_TRUE(name.endsWith(u"长).docx"_s)) << name.toStdString();
    // QFile::encodeName gives the name in the platform's file-name encoding. The limit applies to
    // those bytes, not to characters.
    EXPECT_LE(QFile::encodeName(name).size(), 240);
    // Nothing else in WORD: no temporary file left behind.
    EXPECT_EQ(QDir(home().path(u"WORD"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    const QJsonObject document = officetest::readDocx(file.path);
    // The four margin values are compared exactly, in the order readDocx reports them.
    EXPECT_EQ(document[u"margins"_s].toArray(), (QJsonArray{79, 63, 103, 79}));
    // One expected paragraph: its alignment as python-docx names it, its full text, and the font
    // of each run.
    struct Line {
        const char* align;
        QString text;
        QStringList fonts;   // of the runs, in order
    };
    // A label run followed by a value run. Lines holding two items repeat the pair.
    const QStringList labelValue = {u"黑体"_s, u"仿宋_GB2312"_s};
    const QStringList twoItems = labelValue + labelValue;
    const QStringList value = {u"仿宋_GB2312"_s};
    const Line lines[] = {
        {"CENTER", u"【朔岚科技会议纪要】"_s, {u"方正小标宋简体"_s}},
        {"CENTER", {}, {}},
        // The number takes 25 bytes and the chair 23, blanks included, so 日期 and 记录人 line up.
        {"LEFT", u"编号：00000012"_s + QString(17, u' ') + u"日期：2026年12月3日"_s, twoItems},
        {"LEFT", u"地点：三楼'会议室'"_s, labelValue},
        {"LEFT", u"参会人员：张三、李四"_s, labelValue},
        {"LEFT", u"缺会人员：王五"_s, labelValue},
        {"LEFT", u"主持人：张三"_s + QString(19, u' ') + u"记录人：李四"_s, twoItems},
        {"LEFT", u"议题："_s + meeting.subject, labelValue},
        {"LEFT", u"内容："_s, {u"黑体"_s}},
        {"LEFT", u"第一条 \"试行\""_s, value},
        {"LEFT", u"第二条"_s, value},
        {"LEFT", {}, {}},
        {"LEFT", u"报送：总经理"_s, labelValue},
        {"LEFT", u"抄送：办公室"_s, labelValue},
        {"RIGHT", u"签署：张三"_s, labelValue},
    };
    // The count must match exactly, so an extra or missing paragraph fails here before any text is
    // compared.
    const QJsonArray paragraphs = document[u"paragraphs"_s].toArray();
    ASSERT_EQ(paragraphs.size(), qsizetype(std::size(lines)));
    for (qsizetype k = 0; k < paragraphs.size(); ++k) {
        const QJsonObject paragraph = paragraphs[k].toObject();
        const Line& line = lines[k];
        EXPECT_EQ(paragraph[u"align"_s].toString(), QString::fromLatin1(line.align)) << k;
        EXPECT_EQ(paragraph[u"text"_s].toString(), line.text) << k;
        QStringList fonts;
        // Only the heading paragraph (index 0) is 24 points and every other run is 16. Empty
        // paragraphs have no runs, so they check no size and expect an empty font list.
        const double size = k == 0 ? 24 : 16;
        for (const QJsonValue run : paragraph[u"runs"_s].toArray()) {
            fonts << run[u"font"_s].toString();
            EXPECT_EQ(run[u"size"_s].toDouble(), size) << k;
        }
        EXPECT_EQ(fonts, line.fonts) << k;
    }
}

// Calls minutesFileName directly, without writing a file. Each case checks the exact name where
// one is given, then the rules every name must keep.
TEST(MinutesFileName, NoPartCanLeaveTheFolderAndALongNameIsCutBetweenCharacters)
{
    struct Case {
        QString unit;
        QString subject;
        QString expected;   // empty: checked by length below
    };
    // One hundred of these are 200 UTF-16 units. A cut between the two units of one character
    // would leave half a character, which the round trip at the end of the loop catches.
    const QString wide = QString::fromUtf16(u"\U00020000");   // four bytes, two UTF-16 units
    // First case: every character in "/\:*?"<>|" and the control character U+0001 turns into '_'.
    // Second: the unit is cleaned the same way as the subject. Third: an empty subject still keeps
    // its parentheses.
    const Case cases[] = {
        {u"朔岚"_s, u"a/b\\c:d*e?f\"g<h>i|j\u0001k"_s, u"朔岚会议纪要(a_b_c_d_e_f_g_h_i_j_k).docx"_s},
        {u"../总部"_s, u"年会"_s, u".._总部会议纪要(年会).docx"_s},
        {u"朔岚"_s, {}, u"朔岚会议纪要().docx"_s},
        {u"朔岚"_s, wide.repeated(100), {}},
        {QString(200, u'岚'), u"年会"_s, {}},
    };
    for (const Case& c : cases) {
        const QString name = officedesk::minutesFileName(c.unit, c.subject);
        // An empty expected name means the case only has to pass the general checks below.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(name, c.expected);
        }
        EXPECT_LE(QFile::encodeName(name).size(), 240) << name.toStdString();
        EXPECT_TRUE(name.endsWith(u").docx"_s)) << name.toStdString();
        EXPECT_FALSE(name.contains(u'/'));
        // No half of a character: the name survives the trip to bytes and back.
        EXPECT_EQ(QFile::decodeName(QFile::encodeName(name)), name);
    }
}

}  // namespace
