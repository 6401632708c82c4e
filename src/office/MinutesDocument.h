#pragma once

#include "office/Meetings.h"
#include "platform/office/DocxWriter.h"

#include <QString>
#include <functional>

namespace officedesk {

// The minutes of one meeting as a Word document, in the layout of the organisation's minutes: the
// title 【<unit>会议纪要】 centred in 方正小标宋简体 24 pt, then the labels in 黑体 and the values in
// 仿宋_GB2312, 16 pt, the signature on the right.
office::DocxWriter minutesDocument(const Meeting& meeting, const QString& unitName);

// "<unit>会议纪要(<subject>).docx": neither part can add a folder to the name, and a long subject is
// cut so that the name stays within what a file system allows.
QString minutesFileName(const QString& unitName, const QString& subject);

struct MinutesFile {
    bool written = false;
    QString path;    // where it was written (or was to be)
    QString error;   // why it was not
};
// Writes the document into the WORD folder of the program directory (made when missing).
MinutesFile writeMinutes(const Meeting& meeting, const QString& unitName);

// Opens written minutes, by default with the desktop's program for documents; false when none
// could. Tests replace it.
using MinutesOpener = std::function<bool(const QString& path)>;
void setMinutesOpener(MinutesOpener opener);
bool openMinutes(const QString& path);

}  // namespace officedesk
