// The Word document writer, read back by python-docx: fonts (Latin and East Asian), sizes, weight,
// alignment, margins, breaks within a paragraph, and the file left alone when a save fails.

#include "Python.h"

#include "platform/office/DocxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using office::Alignment;
using office::CharFormat;
using office::DocxWriter;

namespace {

// Every paragraph with its alignment and runs, and the margins of the first section, as JSON.
const char* const kDumpScript = R"(
import json, sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
s = d.sections[0]
out = {"margins": [s.top_margin.pt, s.bottom_margin.pt, s.left_margin.pt, s.right_margin.pt],
       "page": [round(s.page_width.mm), round(s.page_height.mm)], "paragraphs": []}
for p in d.paragraphs:
    runs = []
    for r in p.runs:
        fonts = r._element.rPr.rFonts
        runs.append({"text": r.text, "font": r.font.name, "eastAsia": fonts.get(qn("w:eastAsia")),
                     "size": r.font.size.pt, "bold": bool(r.font.bold)})
    align = p.alignment
    out["paragraphs"].append({"align": str(align).split(".")[-1].split(" ")[0] if align is not None else "",
                              "text": p.text, "runs": runs})
print(json.dumps(out, ensure_ascii=False))
)";

// Runs the python-docx script on the file and parses the JSON it prints. Output that is not JSON
// gives an empty object, so the later checks fail instead of crashing.
QJsonObject dump(const QString& path)
{
    return QJsonDocument::fromJson(testsupport::runPython(kDumpScript, {path})).object();
}

TEST(DocxWriter, PythonDocxReadsParagraphsRunsAndMargins)
{
    if (!testsupport::pythonHas(u"docx"_s))
        GTEST_SKIP() << "/usr/bin/python3 with python-docx is not available";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"纪要.docx"_s);

    // A format is a font name, a point size and an optional bold flag, as the bold read-back of
    // the value run shows.
    const CharFormat title{u"方正小标宋简体"_s, 24};
    const CharFormat label{u"黑体"_s, 16};
    const CharFormat value{u"仿宋_GB2312"_s, 10.5, true};
    DocxWriter writer;
    // Margins are in points, and the script reports them in points, so the same numbers come back.
    writer.setPageMargins({.top = 79, .bottom = 63, .left = 103, .right = 79});
    writer.startParagraph(Alignment::Centre, title);
    // The characters <, >, & and quotes must come back as literal text.
    writer.addText(u"【朔岚<公司> & \"子\"】"_s, title);
    // A paragraph given no text still counts, which makes the empty second paragraph.
    writer.startParagraph(Alignment::Centre, title);
    writer.startParagraph(Alignment::Left, value);
    writer.addText(u"编号："_s, label);
    // One paragraph holds runs in two formats; the label and the value become runs 0 and 1 of
    // paragraph 2.
    writer.addText(u"  01\t二\u0001三  "_s, value);
    writer.startParagraph(Alignment::Right, value);
    // CRLF inside a paragraph is expected to read back as a single line break.
    writer.addText(u"第一行\r\n第二行"_s, value);
    QString error;
    ASSERT_TRUE(writer.save(path, &error)) << error.toStdString();

    const QJsonObject doc = dump(path);
    EXPECT_EQ(doc[u"margins"_s].toArray(), (QJsonArray{79, 63, 103, 79}));
    // No page size is ever set, yet the page must read 210 by 297 mm.
    EXPECT_EQ(doc[u"page"_s].toArray(), (QJsonArray{210, 297}));
    const QJsonArray paragraphs = doc[u"paragraphs"_s].toArray();
    ASSERT_EQ(paragraphs.size(), 4);

    struct Expected {
        const char* align;
        QString text;
    };
    const Expected expected[] = {
        {"CENTER", u"【朔岚<公司> & \"子\"】"_s},
        {"CENTER", {}},
        // Blanks kept at both ends; the tab a tab; the control character left out.
        {"LEFT", u"编号：  01\t二三  "_s},
        {"RIGHT", u"第一行\n第二行"_s},
    };
    for (int k = 0; k < 4; ++k) {
        const QJsonObject p = paragraphs[k].toObject();
        EXPECT_EQ(p[u"align"_s].toString(), QString::fromLatin1(expected[k].align)) << k;
        EXPECT_EQ(p[u"text"_s].toString(), expected[k].text) << k;
    }

    // Fetches one run's JSON by paragraph index and run index.
    auto run = [&](int paragraph, int index) { return paragraphs[paragraph][u"runs"_s][index].toObject(); };
    const QJsonObject titleRun = run(0, 0);
    EXPECT_EQ(titleRun[u"font"_s].toString(), u"方正小标宋简体");
    // The one font name is applied to both Latin and East Asian text.
    EXPECT_EQ(titleRun[u"eastAsia"_s].toString(), u"方正小标宋简体");
    EXPECT_EQ(titleRun[u"size"_s].toDouble(), 24);
    // Bold only where asked: the title format leaves it off.
    EXPECT_FALSE(titleRun[u"bold"_s].toBool());
    const QJsonObject labelRun = run(2, 0);
    EXPECT_EQ(labelRun[u"eastAsia"_s].toString(), u"黑体");
    EXPECT_EQ(labelRun[u"size"_s].toDouble(), 16);
    const QJsonObject valueRun = run(2, 1);
    EXPECT_EQ(valueRun[u"eastAsia"_s].toString(), u"仿宋_GB2312");
    EXPECT_EQ(valueRun[u"size"_s].toDouble(), 10.5);
    EXPECT_TRUE(valueRun[u"bold"_s].toBool());
}

TEST(DocxWriter, AFailedSaveLeavesNoFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    DocxWriter writer;
    writer.addText(u"新的"_s, {u"黑体"_s, 16});

    QString error;
    // A missing parent folder makes save fail and fill the error text.
    EXPECT_FALSE(writer.save(dir.filePath(u"无此文件夹/纪要.docx"_s), &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder where the document was to go: nothing replaces it, nothing is left beside it.
    const QString taken = dir.filePath(u"纪要.docx"_s);
    ASSERT_TRUE(QDir().mkdir(taken));
    // A folder at the target path makes save fail, and the folder stays a folder.
    EXPECT_FALSE(writer.save(taken, &error));
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // Only that folder remains in the directory, so no temporary file was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"纪要.docx"_s});

    // A good save replaces an older file whole.
    const QString file = dir.filePath(u"旧.docx"_s);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A good save overwrites the three-byte file. The result is a zip package, so it starts with
    // PK.
    ASSERT_TRUE(writer.save(file, &error)) << error.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("PK"));
}

}  // namespace
