#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace employees {

struct SubRecordKind;

// A statement that keeps the employee's own row in step with a record (his post after a job
// change, his department after a transfer). It must change exactly one row.
struct EmployeeSync {
    QString sql;
    QVariantList values;
};
// 职务 of the employee with this number, or of the one with this ID.
EmployeeSync syncPostByNumber(const QString& employeeNumber, const QString& post);
EmployeeSync syncPostById(qint64 employeeId, const QString& post);
// 部门编号 and 部门名称 of the employee.
EmployeeSync syncDepartmentByNumber(const QString& employeeNumber, const QString& code, const QString& name);
EmployeeSync syncDepartmentById(qint64 employeeId, const QString& code, const QString& name);

enum class StoreResult { Done, RecordFailed, SyncFailed };

// The values of a record in the order of the kind's columns: texts, numbers, and dates as SQL
// date texts. Kinds with a picture add its bytes.
struct SubRecordValues {
    QVariantList values;
    QByteArray picture;
};

// Runs a statement that must change one row, and with a sync the sync too, in one transaction (the
// caller's, when one is open; the caller then commits); *newId (when given) receives the ID an
// insert made.
StoreResult writeRecord(const QString& sql, const QVariantList& values, const std::optional<EmployeeSync>& sync,
                        qint64* newId = nullptr);

// Adds a record for the employee and returns its ID in *newId; with a sync, the record and the
// employee's row change in one transaction or not at all.
StoreResult addSubRecord(const SubRecordKind& kind, const QString& employeeNumber, const SubRecordValues& record,
                         const std::optional<EmployeeSync>& sync, qint64* newId);
// Rewrites the record with this ID; a record that no longer exists is a failure.
StoreResult updateSubRecord(const SubRecordKind& kind, qint64 id, const SubRecordValues& record,
                            const std::optional<EmployeeSync>& sync);
// Deletes the record with this ID; false when it failed or there was no such record.
bool deleteSubRecord(const SubRecordKind& kind, qint64 id);

// The employee's records of one kind in ID order, each as its ID and then the texts its grid shows:
// dates as date texts (the empty date left empty where the kind shows it so), work history's
// period as "start - end".
QList<QStringList> subRecordTexts(const SubRecordKind& kind, const QString& employeeNumber);

// The picture of a kind-8 record.
QByteArray subRecordPicture(qint64 id);

}  // namespace employees
