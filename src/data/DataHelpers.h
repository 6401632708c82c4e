#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace data {

// Shared look-ups that many windows run before they write. Table and column names come from the
// program's own code and are checked against the database; a name it does not have, or a failing
// count, counts as no match.

// True when some row of `table` has `value` in `column` (a date compared as a date with isDate).
bool recordExists(const QString& table, const QString& column, const QString& value, bool isDate = false);
// True when `newValue` is taken and differs from `oldValue`: keeping one's own value is no duplicate.
bool duplicateOnEdit(const QString& table, const QString& column, const QString& newValue,
                     const QString& oldValue, bool isDate = false);
bool countMatches(const QString& table, const QString& column, const QString& value);
bool basicSettingExists(const QString& name, const QString& category);
bool basicSettingDuplicateOnEdit(const QString& newName, const QString& oldName, const QString& category);
// The first field of every row of "select column from table [where …]", in the statement's order;
// none when it fails. What a drop-down list offers.
QStringList firstFieldValues(const QString& table, const QString& column, const QString& where = {});
// The autonumber ID the last insert of the session received.
qint64 lastInsertId();

// The text a running code takes when it could not be made.
inline constexpr char16_t kCodeError[] = u"编号错误";

// The next running code of `column` in `table` (form numbers, user numbers, …): the number of the
// last value in text order plus one, zero-padded to the length of `pattern` ("00000001"), of which
// only the last digits are kept; `pattern` itself when the table has no value yet. When the codes
// cannot be read it reports "读取[table]编号失败。" and gives kCodeError.
QString nextSequentialCode(const QString& table, const QString& column, const QString& pattern);

// Appends a row to the program log; the operator is the session's user. A failure is reported
// through the failure reporter; the caller's action stands.
bool writeLog(const QString& dateText, const QString& content);
// Logs what the session's user did, now: the entry's text is the user's name followed by `action`.
bool logAction(const QString& action);
// The same entry as one step of a store action's transaction: nothing is reported here, the action
// fails as a whole (rolled back with its entry) and its caller says so.
bool logActionStep(const QString& action);

// How the data layer reports a failure to the user (text, title); the windows install a message
// box here. Without one the text goes to standard error.
using FailureReporter = std::function<void(const QString& text, const QString& title)>;
void setFailureReporter(FailureReporter reporter);
void reportFailure(const QString& text, const QString& title);

}  // namespace data
