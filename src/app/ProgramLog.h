#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace app {

// Which entries of the program log to list. No operator and no other choice: every entry, in the
// order they were written.
struct LogFilter {
    // The operator's name, or the start of it; empty for every operator.
    QString operatorName;
    // Entries written on these days, in day order.
    std::optional<std::pair<QDate, QDate>> days;
    // Entries whose text holds this, in the order they were written.
    std::optional<QString> content;
};

struct LogEntry {
    qint64 id = 0;
    QString date;
    QString content;
};

// False, with no entries, when the log could not be read.
bool loadLogEntries(const LogFilter& filter, std::vector<LogEntry>* entries);
bool deleteLogEntry(qint64 id);
// Deletes the entries more than `days` days old.
bool deleteLogEntriesOlderThan(int days);

// The names of the program's users, in the order they were added.
QStringList userNames();

}  // namespace app
