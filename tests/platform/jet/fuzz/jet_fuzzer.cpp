// libFuzzer entry for the Jet front end: every input goes through the same rules as the suite's
// mutation test (JetFrontEndChecks.h); a broken rule aborts, so libFuzzer keeps the input.
// Built by cmake/JetFuzzer.cmake when the compiler is clang; run with scripts/fuzz-jet.sh.

#include "JetFrontEndChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Statements of the program are short; long inputs only slow the search down.
    if (size > 4096)
        return 0;
    static jetcheck::FrontEndProbe probe;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::string broken = probe.check(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
