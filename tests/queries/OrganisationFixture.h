#pragma once

#include "Application.h"
#include "Builders.h"
#include "ProgramDirFixture.h"

#include "data/WorkstationSettings.h"

namespace testsupport {

// A program directory whose organisation has 办公室 (01) with 文书科 (0101) under it, and 教务处 (02).
class OrganisationFixture : public ProgramDirFixture {
protected:
    void SetUp() override
    {
        ensureApplication();
        ProgramDirFixture::SetUp();
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        DepartmentBuilder()
            .add(QStringLiteral("01"), QStringLiteral("办公室"))
            .add(QStringLiteral("0101"), QStringLiteral("文书科"))
            .add(QStringLiteral("02"), QStringLiteral("教务处"))
            .insert();
    }
};

}  // namespace testsupport
