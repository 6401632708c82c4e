#pragma once

// A small organisation for the windows that move an employee: two departments, the list of
// posts, and employees whose main-list rows the windows are given.

#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "employees/ListedEmployee.h"

#include <QStringList>

namespace movetest {

class MoveFixture : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override;

    // The employee as the main list would hand him over; the row's changes are recorded in
    // listChanges ("职务=科长", "removed").
    employees::ListedEmployee listed(const QString& number);

    testsupport::ScriptedMessages messages;
    QStringList listChanges;
};

}  // namespace movetest
