// libFuzzer target: VPSTLLoadFile with the file's own form deciding.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    return fuzz_target::RunReader(Data, Size, "stl", [](const char *Path) {
        const VPSTLLoadParamsStruct params = {0, 0, 0, 1};
        return VPSTLLoadFile(Path, &params);
    });
}
