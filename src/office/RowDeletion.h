#pragma once

#include <QString>

namespace officedesk {

struct RowDeletion {
    enum class Step {
        Deleted,
        Missing,        // no row has the ID; nothing ran
        DeleteFailed,   // nothing changed
        LogFailed,      // the program log's entry; nothing changed
    };
    Step step = Step::DeleteFailed;
};

// Deletes the row with the ID from one of the office tables and logs "删除" + the text the row held
// in `column` + `logEnding`, both in one transaction. Table and column are the callers' own names.
RowDeletion deleteLoggedRow(const QString& table, const QString& column, qint64 id, const QString& logEnding);

}  // namespace officedesk
