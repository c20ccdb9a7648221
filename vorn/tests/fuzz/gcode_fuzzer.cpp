// libFuzzer target: VPNCGCodeLoadFile with relative arc centres.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    return fuzz_target::RunReader(Data, Size, "nc", [](const char *Path) {
        const VPGcodeLoadParamsStruct params = {1, 1};
        return VPNCGCodeLoadFile(Path, &params);
    });
}
