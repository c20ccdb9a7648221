// libFuzzer target: the input read as a kernel data file, the way a scene
// file is opened (no flattening, no attribute propagation, instances
// resolved), and handed to the scene-file reader of a fresh database when it
// is a scene file. The id counter starts where it started for every input,
// so that a file near the counter's limit cannot change what later inputs do.
// Messages go nowhere; a crash, a leak or undefined behaviour is the finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "VrnDB.h"
#include "VrnDspDbNames.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "misc.h"
#include "vp.h"

namespace
{

void Silent(const char *) {}

class SilentLog : public KelmoLogNoFrameOutput
{
  public:
    void LogText(const char *) override {}
    void ShowText(const char *) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static SilentLog log;
    static int64_t startCounter = 0;
    static const std::string path = [] {
        VornSetInfoMsgFunc(Silent);
        VornSetWarningMsgFunc(Silent);
        VornSetFatalErrorFunc(Silent);
        KelmoLogSetNoFrameOutput(&log);
        startCounter = VrnDspDbSetIdCounter(0);
        VrnDspDbSetIdCounter(startCounter);
        const char *dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr ? dir : "/tmp") + "/kelmo_scene_fuzz_" +
               std::to_string(::getpid()) + ".ktd";
    }();
    // A new file each time: ext4 flushes a file rewritten in place at close.
    ::unlink(path.c_str());
    if (FILE *file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(Data, 1, Size, file);
        std::fclose(file);
    }

    VrnDspDbSetIdCounter(startCounter);
    VPSetFlattenObjects(FALSE);
    const VornBType propagate = VPSetPropagateAttrs(FALSE);
    const char *names[] = {path.c_str()};
    VPObjectStruct *loaded = VPGetDataFiles(names, 1, TRUE, FALSE);
    VPSetPropagateAttrs(propagate);
    if (loaded == nullptr)
        return 0;
    loaded = VPResolveInstances(loaded);
    if (loaded != nullptr && VrnDBClass::IsSceneFileObject(loaded)) {
        auto db = std::make_unique<VrnDBClass>();
        VrnDspSetDB(db.get());
        db->LoadSceneFile(loaded, path.c_str());
        db.reset();
        VrnDspSetDB(nullptr);
    }
    VPFreeObject(loaded);
    return 0;
}
