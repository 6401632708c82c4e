#pragma once

#include "office/RowDeletion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace officedesk {

// The memos 备忘录: dated notes with a done flag, which the reminder panel also counts.

// The types the memo window offers: 计划, 会议, 约会, 其他.
const QStringList& memoTypes();

struct Memo {
    qint64 id = 0;
    QString type;      // 类型
    QDate date;        // 日期
    QString title;     // 标题
    bool done = false; // 是否执行
    QString content;   // 内容
};

// The days a memo list covers, both included.
struct DateRange {
    QDate from;
    QDate to;
};
// From the first of the current month to today, as the memo list opens.
DateRange monthToDate();

// The memos dated within the range, in ID order; nullopt when they cannot be read.
std::optional<QList<Memo>> readMemos(const DateRange& range);

struct MemoAddition {
    enum class Step {
        Added,
        Incomplete,     // the type or the title is empty; nothing ran
        InsertFailed,
    };
    Step step = Step::InsertFailed;
    qint64 id = 0;   // the new memo's ID when added
};
// A new memo with the memo's values (its id is not used).
MemoAddition addMemo(const Memo& memo);

struct MemoChange {
    enum class Step {
        Changed,
        Missing,        // no memo has the ID (deleted meanwhile); nothing was written
        UpdateFailed,   // nothing changed
        LogFailed,      // the program log's entry; nothing changed
    };
    Step step = Step::UpdateFailed;
};
// Writes the values into the memo with memo.id; the log names the title it had before.
MemoChange changeMemo(const Memo& memo);

// Removes the memo; the log names the title it was stored with.
RowDeletion deleteMemo(qint64 id);

}  // namespace officedesk
