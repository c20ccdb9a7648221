/*
 * Decides by extension what becomes of files dropped on the main window or a script window, and
 * whether a dropped object name suits a list. The two drop functions walk the files in order and
 * leave the work to a host. The host methods defined here load geometry into the active scene and
 * note recent files in the configuration, while playing a test or loading a script only logs that
 * it is not available.
 */
#include "VrnDspFileDrops.h"

#include <strings.h>

#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspConfig.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspUtf8.h"
#include "vp.h"

namespace
{

bool SameExtension(const std::string &A, const std::string &B)
{
    return strcasecmp(A.c_str(), B.c_str()) == 0;
}

int KernelTypeOfList(int ListKind)
{
    switch (ListKind) {
    case kVrnDspDropOnCurveList:
        return VP_OBJ_CURVE;
    case kVrnDspDropOnSurfaceList:
        return VP_OBJ_SURFACE;
    case kVrnDspDropOnTrivariateList:
        return VP_OBJ_TRIVAR;
    default:
        return -1;
    }
}

} // namespace

void VrnDspFileDropHost::PlayTestScript(const std::string &Path)
{
    KelmoLogErrPrintf("Playing GUI test scripts: not available (\"%s\").\n", Path.c_str());
}

// False without a database as well as after a failed load; either way the file is not added to the
// recent files.
bool VrnDspFileDropHost::LoadGeometry(const std::string &Path)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && VrnDspDbLoadFile(db, Path.c_str(), kVrnDspDbKindGeometry,
                                             kVrnDspLoadToActiveScene, nullptr, nullptr);
}

void VrnDspFileDropHost::AddRecentFile(const std::string &Path)
{
    if (VrnDspConfigClass *config = VrnDspGetConfig())
        config->AddRecentFile(VrnDspUtf8ToWide(Path.c_str()));
}

void VrnDspFileDropHost::LoadScriptFile(const std::string &Path, bool)
{
    KelmoLogErrPrintf("Loading script files: not available (\"%s\").\n", Path.c_str());
}

// The dot is part of the result: "part.tar.gz" gives ".gz". In "/a.b/part" the last dot, at 2,
// lies before the name's start at 5, so the result is empty.
std::string VrnDspDroppedFileExtension(const std::string &Path)
{
    const size_t slash = Path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = Path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return std::string();
    return Path.substr(dot);
}

void VrnDspDropFilesOnMain(const std::vector<std::string> &Files, VrnDspFileDropHost &Host)
{
    for (const std::string &file : Files) {
        const std::string extension = VrnDspDroppedFileExtension(file);
        if (SameExtension(extension, ".tst")) {
            // A test script drives the whole program: it runs only when the
            // user says so, as a dropped script does.
            if (VrnDspAskYesNo(kVrnDspPlayDroppedTestQuestion, file))
                Host.PlayTestScript(file);
        } else if (SameExtension(extension, ".anxml")) {
            Host.SetBusy(true);
            Host.LoadAntNestDocument(file);
            Host.SetBusy(false);
        } else {
            // Files of other types, and those without an extension, are tried as geometry.
            Host.SetBusy(true);
            if (Host.LoadGeometry(file))
                Host.AddRecentFile(file);
            Host.SetBusy(false);
        }
    }
}

void VrnDspDropFilesOnScript(const std::vector<std::string> &Files, VrnDspFileDropHost &Host)
{
    const std::string expected = Host.ScriptExtension();
    if (expected.empty()) {
        KelmoLogErrPrintf("The active scene has no script window to load dropped files into.\n");
        return;
    }
    for (const std::string &file : Files) {
        // A file of the wrong type is reported and skipped; the ones after it are still handled.
        if (!SameExtension(VrnDspDroppedFileExtension(file), expected)) {
            KelmoLogErrPrintf("File type is wrong, Active interpreter file type is \"%s\".\n",
                              expected.c_str());
            continue;
        }
        const bool run = VrnDspAskYesNo(kVrnDspRunDroppedScriptQuestion, file);
        Host.LoadScriptFile(file, run);
    }
}

bool VrnDspDroppedNameFits(VrnDBClass *Db, const std::string &Name, int ListKind)
{
    const int wanted = KernelTypeOfList(ListKind);
    if (Db == nullptr || wanted < 0 || Name.empty())
        return false;
    for (const auto &scene : Db->Scenes) {
        if (scene == nullptr)
            break;
        // The first scene that has the name decides. If it is a curve there and a surface in a
        // later scene, a drop on the surface list is refused.
        if (VrnDspDbObjectClass *object = scene->FindObject(Name.c_str(), false))
            return object->KernelObj != nullptr && object->KernelObj->ObjType == wanted;
    }
    return false;
}
