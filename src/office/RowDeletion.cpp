/*
 * Deletes one row from an office table and writes the program log inside a single transaction; the
 * returned step tells where it stopped.
 */
#include "office/RowDeletion.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

using namespace Qt::StringLiterals;

namespace officedesk {

RowDeletion deleteLoggedRow(const QString& table, const QString& column, qint64 id, const QString& logEnding)
{
    RowDeletion result;
    data::MainDb& db = data::mainDb();
    data::Transaction transaction;
    if (!transaction.isOpen())
        return result;
    const QString where = u" where ID="_s + QString::number(id);
    // Only the numeric ID is formatted here; table and column go into the text as given.
    data::RecordSet rs = db.query(u"select "_s + column + u" from "_s + table + where);
    if (!rs.isValid() || rs.atEnd()) {
        result.step = RowDeletion::Step::Missing;
        return result;
    }
    const QString named = rs.field(1).toText();
    // The logged text is copied out before the record set is closed and the delete runs.
    rs.close();
    if (!db.execute(u"delete from "_s + table + where))
        return result;
    // No changed row means the row vanished between the select and the delete; it is reported as
    // Missing.
    if (db.changes() != 1) {
        result.step = RowDeletion::Step::Missing;
        return result;
    }
    if (!data::logActionStep(u"删除"_s + named + logEnding)) {
        result.step = RowDeletion::Step::LogFailed;
        return result;
    }
    // A transaction that does not open or does not commit leaves the step at its default,
    // DeleteFailed.
    if (transaction.commit())
        result.step = RowDeletion::Step::Deleted;
    return result;
}

}  // namespace officedesk
