#pragma once

// A program directory on 14 December 2026 with meetings put straight into 会议记录, the minutes'
// opener caught, and python-docx to read the minutes written.

#include "ProgramDirFixture.h"
#include "Python.h"
#include "ScriptedUi.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "office/MinutesDocument.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace officetest {

inline bool hasPythonDocx()
{
    return testsupport::pythonHas(QStringLiteral("docx"));
}

// The document's margins and, for every paragraph, its alignment, text and runs (text, East Asian
// font, size in points).
inline QJsonObject readDocx(const QString& path)
{
    static const char* const script = R"(
import json, sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
s = d.sections[0]
out = {"margins": [s.top_margin.pt, s.bottom_margin.pt, s.left_margin.pt, s.right_margin.pt], "paragraphs": []}
for p in d.paragraphs:
    runs = [{"text": r.text, "font": r._element.rPr.rFonts.get(qn("w:eastAsia")), "size": r.font.size.pt}
            for r in p.runs]
    out["paragraphs"].append({"align": str(p.alignment).split(" ")[0], "text": p.text, "runs": runs})
print(json.dumps(out, ensure_ascii=False))
)";
    return QJsonDocument::fromJson(testsupport::runPython(script, {path})).object();
}

class MeetingFixture : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        data::setToday(QDate(2026, 12, 14));
        officedesk::setMinutesOpener([this](const QString& path) {
            opened << path;
            return openerFinds;
        });
    }
    void TearDown() override
    {
        officedesk::setMinutesOpener({});
        ProgramDirFixture::TearDown();
    }

    // A meeting as another session stored it.
    void storeMeeting(const QString& number, const QDate& date, const QString& subject, const QString& chair = {})
    {
        exec(QStringLiteral("insert into 会议记录(编号,时间,地点,参会人,缺会人,主持人,记录人,抄送,报送,议题,签署,内容) "
                            "values(%1,%2,'','','',%3,'','','',%4,'','')")
                 .arg(data::sqlQuote(number), data::sqlDate(date), data::sqlQuote(chair), data::sqlQuote(subject)));
    }

    testsupport::ScriptedMessages messages;
    testsupport::ScriptedModal modal;
    QStringList opened;        // what the minutes' opener was given
    bool openerFinds = true;   // whether it found a program for them
};

}  // namespace officetest
