#pragma once

// A fresh database with a department tree built row by row, and checks that the table and the
// trees agree.

#include "Application.h"
#include "ProgramDirFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace orgtest {

struct Row {
    qint64 id = 0;
    QString code;
    QString name;
    qint64 parentIndex = 0;
    qint64 iconIndex = 0;

    bool operator==(const Row&) const = default;
};

class DepartmentFixture : public testsupport::ProgramDirFixture {
protected:
    // Before any member widget of a derived fixture is made.
    DepartmentFixture() { testsupport::ensureApplication(); }

    // Appends a department row after the existing ones; its parent is the row whose code is the
    // code without its last two digits (the root for a top-level code).
    void addDepartment(const QString& code, const QString& name);
    // A chain of `levels` departments below the root: 01, 0101, 010101, … named 层1, 层2, …
    void addChain(int levels);
    void addEmployee(const QString& number, const QString& code, const QString& departmentName,
                     const QString& status = QStringLiteral("在职"));

    QList<Row> rows();
    QStringList logContents();
    // 部门名称 of the employee with this number.
    QString departmentOfEmployee(const QString& number, QString* code = nullptr);

    // The table holds exactly `expected` (code → name, in ID order), each 父索引 is its parent's
    // position, each 图片索引 fits its code, and every tree shows the same departments: each node's
    // ID names a row whose name is the node's text and whose parent is the node's parent.
    void expectConsistent(const QList<QPair<QString, QString>>& expected, const QList<QTreeWidget*>& trees);

    static QTreeWidgetItem* itemByText(QTreeWidget* tree, const QString& text);
};

}  // namespace orgtest
