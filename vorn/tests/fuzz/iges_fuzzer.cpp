// libFuzzer target: VPIgesLoadFile returning everything, groups kept.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    return fuzz_target::RunReader(Data, Size, "igs", [](const char *Path) {
        const VPIgesLoadParamsStruct params = {1, 1, 0, 1, 0, 1};
        return VPIgesLoadFile(Path, &params);
    });
}
