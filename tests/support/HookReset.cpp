/*
 * Puts every process-wide hook back to an empty handler or null through each subsystem's setter.
 * It also wraps each test in a HookReset through a gtest listener that is registered while static
 * objects are initialised, so hooks are cleared when a test starts and again when it ends.
 */
#include "HookReset.h"

#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/Passwords.h"
#include "data/ProgramDirectory.h"
#include "data/WorkstationSettings.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Secrets.h"
#include "platform/print/Preview.h"
#include "platform/report/DataSource.h"
#include "ui/Dialogs.h"
#include "ui/ExportGrid.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

void HookReset::resetAll()
{
    ui::Messages::setHandler({});
    ui::Dialogs::setHandler({});
    ui::setModalHandler({});
    ui::exporting::setWorkbookOpener({});
    print::setPreviewHandler({});
    print::setPdfFileChooser({});
    report::setDefaultDataSource(nullptr);
    data::setFailureReporter({});
    data::setPasswordHasher({});
    data::WorkstationSettings::setCurrentPath({});
    data::setProgramDirectory({});
    data::setToday({});
    desktop::setSecretStore(nullptr);
    desktop::setLauncher({});
}

namespace {

// Wraps every test, fixture or not, in a HookReset.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    // The HookReset made at the start is destroyed at the end, which resets the hooks a second
    // time before the next test.
    void OnTestStart(const ::testing::TestInfo&) override { m_reset = std::make_unique<HookReset>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_reset.reset(); }

    std::unique_ptr<HookReset> m_reset;
};

// Every test program links this file (the support library is linked object by object).
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();

}  // namespace

}  // namespace testsupport
