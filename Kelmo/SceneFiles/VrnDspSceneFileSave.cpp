// Saving: scene files, data files and exports, save-again and numbered saves.
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspSafeFileWriter.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspUnsavedWork.h"

namespace
{

// Shown in the export branch of VrnDspDbSaveFile; the data and scene modes write without asking
// it.
constexpr const char *kExportQuestion =
    "You are about to export a model to a different file format.\n"
    "This operation requires minor modifications to the geometry\n"
    "(such as the application of transform matrices to objects)";

// The path without its extension (dots in folders do not count).
std::string WithoutExtension(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    const size_t dot = Path.rfind('.');
    // With "/a.b/part" the last dot (index 2) lies before the last slash (index 4), so the path
    // comes back whole; "/a.b/part.vtd" gives "/a.b/part".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Path;
    return Path.substr(0, dot);
}

// The extension of the file-name component, without the dot; "" when none.
std::string Extension(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    const size_t dot = Path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    // Just the last extension counts: "part.vtd.gz" gives "gz", which IsKernelTextOrScene then
    // rejects.
    return Path.substr(dot + 1);
}

// Expects the extension without its dot, as Extension() returns it; case does not matter, so "VTD"
// passes, while "" and "vbd" do not.
bool IsKernelTextOrScene(const std::string &Extension)
{
    return strcasecmp(Extension.c_str(), "vtd") == 0 || strcasecmp(Extension.c_str(), "ktd") == 0;
}

// Writes the script page next to the saved file: "/a/room.ktd" gives "/a/room_Kelmo" plus the
// frame's script extension. Both script settings must be on, and a null Object (all scenes) writes
// no script.
void SaveScriptWithScene(VrnDBClass *Db, const std::string &Path, VrnDspDbObjectClass *Object)
{
    const VrnDspConfigPanelPropsStruct &settings = Db->ConfigPanelSettings;
    if (Object == nullptr || !settings.InterpGenerateScript || !settings.InterpAutoSave)
        return;
    VrnDspDbObjectSceneClass *scene = VrnDBClass::GetSceneOfObject(Object);
    // The page belongs to the whole scene, so an object saved from below the geometry root gets no
    // script.
    const bool isSceneOrRoot =
        Object->Kind == kVrnDspDbKindScene || Object->GetName() == "GeomRoot";
    if (scene == nullptr || !isSceneOrRoot)
        return;
    VrnDspSceneFileHooks &frame = VrnDspGetSceneFileHooks();
    const std::string scriptPath = WithoutExtension(Path) + "_Kelmo" + frame.ScriptExtension();
    frame.SaveScriptPage(scene->GetSceneName().c_str(), scriptPath.c_str());
}

// Writes the object (or all scenes) to Path as a data or scene file.
bool WriteKernelFile(VrnDBClass *Db, const std::string &Path, VrnDspDbObjectClass *Object,
                     int Mode)
{
    VrnDspSafeFileWriter writer(Path);
    if (!writer.IsOpen()) {
        KelmoLogWarnPrintf("Cannot open file \"%s\".\n", Path.c_str());
        return false;
    }
    if (Object != nullptr)
        Object->Save(writer.File(), 0, Mode);
    else
        Db->WriteAllScenes(writer.File(), Mode);
    // The commit's result is the function's result, so a failure at this last step also keeps the
    // caller from clearing the unsaved flag or recording the path.
    return writer.Commit(VrnDspBackupPath(Path));
}

} // namespace

// Data and scene modes go through WriteKernelFile, other modes through VrnDspDbExport. Each
// failure returns before LastSavedPath and LastSavedObjectId are set, so save-again and numbered
// saves keep pointing at the last save that worked.
bool VrnDspDbSaveFile(VrnDBClass *Db, const char *Path, VrnDspDbObjectClass *Object, int Mode,
                      const VrnDspFileTypeParamsStruct *Params)
{
    if (Db == nullptr || Path == nullptr || *Path == '\0')
        return false;
    const std::string path = Path;
    SaveScriptWithScene(Db, path, Object);
    if (Mode == kVrnDspSaveModeData || Mode == kVrnDspSaveModeScene) {
        if (!WriteKernelFile(Db, path, Object, Mode))
            return false;
        // A saved scene (or all of them) is no unsaved work any more; one
        // object saved on its own leaves the scene as it was.
        if (Object == nullptr || dynamic_cast<VrnDspDbObjectSceneClass *>(Object) != nullptr)
            VrnDspSetSceneChanged(false);
        const std::string name = Object != nullptr ? Object->GetName() : "all scenes";
        KelmoLogInfoPrintf(Mode == kVrnDspSaveModeScene ? "Saved \"%s\" to KELMO ktd file \"%s\".\n"
                                                        : "Saved \"%s\" to VORN vtd file \"%s\".\n",
                           name.c_str(), Path);
        // Saving all scenes has no single object id to remember, so the recorded path and id stay
        // those of the earlier save.
        if (Object == nullptr)
            return true;
    } else {
        if (Object == nullptr)
            return false;
        // Asked before the attributes are synchronised and the file is written, so a declined
        // export reaches neither step.
        if (!VrnDspAskConfirm(kExportQuestion, false))
            return false;
        VrnDspDbSyncAttributes(Object->KernelObj, true);
        if (!VrnDspDbExport(Object, Path, Params, VrnDspBackupPath(path))) {
            KelmoLogWarnPrintf("Failed to export to file \"%s\".\n", Path);
            return false;
        }
        KelmoLogInfoPrintf("Exported file \"%s\" completed.\n", Path);
    }
    // Path and id are set together because the numbered save looks the object up by the id and
    // builds its file name from the path. Object cannot be null here: both branches have returned
    // in that case.
    Db->LastSavedPath = path;
    Db->LastSavedObjectId = Object->UniqueId;
    return true;
}

// A saved path wins over a loaded one. With nothing saved yet and "/m/part.stl" loaded, the scene
// goes to "/m/part.vtd" without a question, while a loaded "/m/part.vtd" asks before it is
// overwritten.
void VrnDspDbSaveAgain(VrnDBClass *Db, VrnDspDbObjectClass *Object)
{
    if (Db == nullptr)
        return;
    const bool fromSave = !Db->LastSavedPath.empty();
    std::string path = fromSave ? Db->LastSavedPath : Db->LastLoadedPath;
    if (path.empty()) {
        KelmoLogWarnPrintf("No object was saved/loaded yet.\n");
        return;
    }
    if (path.find(".vtd") != std::string::npos || path.find(".ktd") != std::string::npos) {
        if (!VrnDspAskConfirm("Are you sure you want to overwrite the existing file:\n" + path,
                              false))
            return;
    } else if (!fromSave) {
        path = WithoutExtension(path) + ".vtd";
    }
    // Scene mode does not use the format parameters, so null is enough.
    VrnDspDbSaveFile(Db, path.c_str(), Object, kVrnDspSaveModeScene, nullptr);
}

// Leaves LastSavedPath and the saved id alone, so repeated calls count on from one base name:
// "/m/a.ktd" with the counter at 7 gives "/m/a_0007.ktd", then "/m/a_0008.ktd".
void VrnDspDbSaveLastObjectNumbered(VrnDBClass *Db)
{
    if (Db == nullptr)
        return;
    if (Db->LastSavedPath.empty()) {
        KelmoLogWarnPrintf("No object was saved yet.\n");
        return;
    }
    VrnDspDbObjectSceneClass *scene = Db->GetActiveScene();
    VrnDspDbObjectClass *object = nullptr;
    if (scene != nullptr) {
        // The search covers the active scene's geometry tree and then the scene itself; an object
        // of another scene ends in the warning below.
        object = scene->GeomRoot->FindById(Db->LastSavedObjectId);
        if (object == nullptr && scene->UniqueId == Db->LastSavedObjectId)
            object = scene;
    }
    if (object == nullptr) {
        KelmoLogWarnPrintf("Failed to find last saved object - possibly deleted or not a "
                           "Geometry (folder) object.\n");
        return;
    }
    std::string base = Db->LastSavedPath;
    std::string extension = Extension(base);
    // A foreign extension stays in the base name: "/m/part.stl" with the counter at 3 becomes
    // "/m/part.stl_0003.vtd".
    if (IsKernelTextOrScene(extension))
        base = WithoutExtension(base);
    else
        extension = "vtd";
    // The counter moves on even when the file then cannot be opened. Four digits are a minimum
    // width, so 12345 is written in full.
    const std::string path = base + VrnDspFormatText("_%04lld.", static_cast<long long>(
                                                                     Db->NumberedSaveCounter++)) +
                             extension;
    VrnDspSafeFileWriter writer(path);
    if (!writer.IsOpen()) {
        KelmoLogWarnPrintf("Cannot open file \"%s\".\n", path.c_str());
        return;
    }
    object->Save(writer.File(), 0, object->LastSaveMode);
    if (writer.Commit(std::string()))
        KelmoLogInfoPrintf("Saved \"%s\" to %s file \"%s\".\n", object->GetName().c_str(),
                           extension.c_str(), path.c_str());
}
