#pragma once

#include "queries/QueryConditions.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace queries {

// Custom query conditions saved under a name in 查询条件, one table row per condition row in ID
// order. A row keeps the grid's cells: 字段 the 项目名称, 比较符 the word, 值 the 比较值 cell with
// every ' written as |, 连接符; 日期 is the time of saving, the same on every row of one save.

struct SavedQuery {
    QString name;
    QString savedAt;   // as stored: the standard date text of the time of saving
};

// Every saved query, each once, in the order they were saved.
QList<SavedQuery> savedQueries();
// True when a query of this name is saved.
bool isQueryNameUsed(const QString& name);

// Saving a query: which step failed, if one did.
struct SaveResult {
    enum class Step { None, Begin, Remove, Row, Commit };
    Step failed = Step::None;
    int row = 0;   // Row: the condition row (from 1) that could not be stored
    bool ok() const { return failed == Step::None; }
    // The message of a failure ("添加第2行条件失败。", …); empty on success.
    QString message() const;
};

// Stores the rows under the name, replacing a query of the same name, in one transaction: either
// every row is stored and the old query gone, or nothing changes. The caller has asked before
// replacing.
SaveResult saveQuery(const QString& name, const QList<ConditionRow>& rows, const QDateTime& savedAt);

// A saved query read back; refused, with a message naming the row, when a row is not one the
// custom query could have written (an unknown field, a comparison not offered for it, a connector
// other than 并且 and 或者, a value not of the field's kind) or when it has no rows.
struct LoadedQuery {
    QList<ConditionRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
LoadedQuery loadQuery(const QString& name);

// The message of a query saved under `name`.
QString savedMessage(const QString& name);
// Why a value cannot be saved faithfully (the stored form writes ' as |, so a | would come back as
// a quote); nullopt when every row can be.
std::optional<QString> unsavableRow(const QList<ConditionRow>& rows);

}  // namespace queries
