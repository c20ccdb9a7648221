// libFuzzer target: VPOBJLoadFile with groups split and normals smoothed.
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    return fuzz_target::RunReader(Data, Size, "obj", [](const char *Path) {
        const VPOBJLoadParamsStruct params = {1, 1, 1, 1};
        return VPOBJLoadFile(Path, &params);
    });
}
