/*
 * Reads and writes the memo table through the main database. readMemos lists a date range, addMemo
 * inserts, and changeMemo updates inside a transaction that also writes the program log.
 * deleteMemo hands the logged removal to deleteLoggedRow. Values from a Memo reach SQL as bound
 * values; only numeric IDs and date literals are built into the statement text.
 */
#include "office/Memos.h"

#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

// The stored title of a memo; nullopt when it cannot be read or no memo has the ID.
std::optional<QString> storedTitle(qint64 id)
{
    // The ID is formatted as a number, so it needs no binding. Fields are counted from 1 here, as
    // this one-column query reads field(1).
    data::RecordSet rs = db().query(u"select 标题 from 备忘录 where ID="_s + QString::number(id));
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return rs.field(1).toText();
}

}  // namespace

const QStringList& memoTypes()
{
    static const QStringList types{u"计划"_s, u"会议"_s, u"约会"_s, u"其他"_s};
    return types;
}

DateRange monthToDate()
{
    const QDate today = data::today();
    // On the 17th of a month, say, the range runs from the 1st to the 17th; on the 1st it is that
    // single day.
    return {QDate(today.year(), today.month(), 1), today};
}

std::optional<QList<Memo>> readMemos(const DateRange& range)
{
    const QString sql = u"select ID,类型,日期,标题,是否执行,内容 from 备忘录 where (日期 between "_s
        + data::sqlDateLiteral(range.from) + u" and "_s + data::sqlDateLiteral(range.to) + u") order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<Memo> memos;
    for (; !rs.atEnd(); rs.next())
        memos << Memo{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toDate().date, rs.field(4).toText(),
                      rs.field(5).toBool(), rs.field(6).toText()};
    // A read that fails partway through gives nullopt rather than a shortened list.
    if (rs.failed())
        return std::nullopt;
    return memos;
}

MemoAddition addMemo(const Memo& memo)
{
    MemoAddition result;
    if (memo.type.isEmpty() || memo.title.isEmpty()) {
        result.step = MemoAddition::Step::Incomplete;
        return result;
    }
    // A failed insert leaves result at its default step, InsertFailed.
    if (!db().execute(u"insert into 备忘录(类型,日期,标题,是否执行,内容) values(?,?,?,?,?)"_s,
                      QVariantList{memo.type, memo.date, memo.title, memo.done, memo.content}))
        return result;
    result.id = data::lastInsertId();
    result.step = MemoAddition::Step::Added;
    return result;
}

MemoChange changeMemo(const Memo& memo)
{
    MemoChange result;
    data::Transaction transaction;
    if (!transaction.isOpen())
        return result;
    // The title is read before the update so that the log can name the title the memo had. A memo
    // gone since it was listed stops here with nothing written.
    const auto oldTitle = storedTitle(memo.id);
    if (!oldTitle) {
        result.step = MemoChange::Step::Missing;
        return result;
    }
    if (!db().execute(u"update 备忘录 set 类型=?,日期=?,标题=?,是否执行=?,内容=? where ID=?"_s,
                      QVariantList{memo.type, memo.date, memo.title, memo.done, memo.content, memo.id}))
        return result;
    // No changed row means the memo vanished between the read and the update; it is reported as
    // Missing.
    if (db().changes() != 1) {
        result.step = MemoChange::Step::Missing;
        return result;
    }
    if (!data::logActionStep(u"修改"_s + *oldTitle + u"备忘录成功！"_s)) {
        result.step = MemoChange::Step::LogFailed;
        return result;
    }
    // A transaction that does not open or does not commit leaves the step at its default,
    // UpdateFailed.
    if (transaction.commit())
        result.step = MemoChange::Step::Changed;
    return result;
}

RowDeletion deleteMemo(qint64 id)
{
    // The log line reads 删除, then the memo's stored title, then 备忘录成功！.
    return deleteLoggedRow(u"备忘录"_s, u"标题"_s, id, u"备忘录成功！"_s);
}

}  // namespace officedesk
