// What every libFuzzer target of a foreign reader shares: the input written
// to a file of the reader's extension (the readers take file names), the
// reader run, its result freed. Messages go nowhere, so that the fuzzer's own
// output stays readable; a crash, a leak or an exception is the finding.
#ifndef VORN_TESTS_FUZZ_FUZZ_TARGET_H
#define VORN_TESTS_FUZZ_FUZZ_TARGET_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "misc.h"
#include "vp.h"

namespace fuzz_target {

inline void Silent(const char *) {}

// Runs Load on Data saved as a file ending in Extension; always 0.
template <typename Loader>
int RunReader(const uint8_t *Data, size_t Size, const char *Extension, Loader Load)
{
    static const std::string path = [&] {
        VornSetInfoMsgFunc(Silent);
        VornSetWarningMsgFunc(Silent);
        VornSetFatalErrorFunc(Silent);
        const char *dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr ? dir : "/tmp") + "/vorn_fuzz_" +
               std::to_string(::getpid()) + "." + Extension;
    }();
    // A new file each time: ext4 flushes a file rewritten in place at close.
    ::unlink(path.c_str());
    if (FILE *file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(Data, 1, Size, file);
        std::fclose(file);
    }
    VPFreeObject(Load(path.c_str()));
    return 0;
}

} // namespace fuzz_target

#endif
