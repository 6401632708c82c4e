#pragma once

namespace testsupport {

// The program's process-wide hooks — where message boxes and dialogs are answered, windows are run,
// previews, PDF names and workbooks go, failures are reported, the editor's outside buttons lead,
// reports read, settings are kept, passwords hashed and the session's program directory — put back to what a program that installed
// none has, when one of these is made and again when it goes. ProgramDirFixture holds one; every test of every
// test program also runs inside one, so a hook a test leaves behind never answers for the next.
class HookReset {
public:
    HookReset() { resetAll(); }
    ~HookReset() { resetAll(); }
    HookReset(const HookReset&) = delete;
    HookReset& operator=(const HookReset&) = delete;

    static void resetAll();
};

}  // namespace testsupport
