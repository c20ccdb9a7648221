// Opening data and scene files: the search path, the kernel read with the
// format's load block, the clean-up of old numbering and string objects,
// scene-file recognition, and the insertion of plain geometry, cameras and
// lights into a scene with their ids renumbered above the counter.
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <vector>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraParams.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbKernelWalk.h"
#include "VrnDspDbLightParams.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFileTypeIO.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "misc.h"
#include "VrnDspUnsavedWork.h"
#include "vp.h"
#include "vp_read_refusals.h"

namespace
{

// The search path's buffer must hold at least this many bytes.
constexpr size_t kSearchPathBuffer = 4096;

// "_#0" and "_00" mark ids of old files; the character after the '_' becomes '@'.
size_t FindOldMarker(const std::string &Text)
{
    // A search without a match gives npos, the largest size_t, so the minimum is the earlier
    // marker, or npos when there is neither.
    const size_t hash = Text.find("_#0");
    const size_t zeros = Text.find("_00");
    return std::min(hash, zeros);
}

std::string RenumberAll(std::string Text)
{
    // Each pass removes one marker and creates none, since '@' is part of neither pattern, so the
    // loop ends. For example "a_00_#05" becomes "a_@0_#05" and then "a_@0_@05".
    for (size_t at = FindOldMarker(Text); at != std::string::npos; at = FindOldMarker(Text))
        Text[at + 1] = '@';
    return Text;
}

void UpdateOldNumbering(VPObjectStruct *Top)
{
    // One warning stands for the whole file, with the first renamed object as its example.
    bool reported = false;
    VrnDspDbForEachInHierarchy(Top, [&](VPObjectStruct *Object) {
        std::string name = VPGetObjectName(Object);
        const size_t at = FindOldMarker(name);
        if (at != std::string::npos) {
            name[at + 1] = '@';
            VPSetObjectName(Object, name.c_str());
            if (!reported)
                KelmoLogWarnPrintf("Old object numbering convention found in file and updated "
                                   "(For example \"%s\").\n",
                                   name.c_str());
            reported = true;
        }
        // Dependents and parameters refer to other objects by name, so their text gets the same
        // change as the names; otherwise the references would no longer match. RenumberAll works
        // on a copy of its own, so the attribute is not read while it is being replaced.
        if (const char *dependents = AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_DEPENDENTS))
            VrnDspAppendQuotedStrAttrib(Object, RenumberAll(dependents).c_str(), true);
        if (const char *coding = AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_PARAMS))
            AttrIDSetObjectStrAttrib(Object, VRN_DSP_ATTR_PARAMS, RenumberAll(coding).c_str());
    });
}

void StringsToNumbers(VPObjectStruct *Top)
{
    VrnDspDbForEachInHierarchy(Top, [](VPObjectStruct *Object) {
        if (Object->ObjType != VP_OBJ_STRING)
            return;
        KelmoLogWarnPrintf(
            "String object type \"%s\" detected and ignored (forced to numeric type).\n",
            VPGetObjectName(Object));
        // The type must change before the number is set, because the object's data is laid out for
        // the new type. The text of the string is lost and the value becomes 0.
        VPReallocNewTypeObject(Object, VP_OBJ_NUMERIC);
        Object->U.R = 0.0;
    });
}

// The file name without folders (either slash) and without extension (from its first '.').
std::string FileBaseName(const std::string &Path)
{
    // For example "/data/part.v2.vtd" gives "part", and a name that begins with a dot gives an
    // empty string, which InsertPlainData checks for.
    const size_t slash = Path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// The file as the search path finds it; "" when it is nowhere.
std::string FindFile(const char *Path)
{
    // With an error code the test does not throw for a path that cannot be examined; such a path
    // simply goes on to the search.
    std::error_code error;
    if (std::filesystem::is_regular_file(Path, error))
        return Path;
    // A path that names an existing file wins over the search path, which is asked only when there
    // is no such file.
    std::vector<char> found(kSearchPathBuffer, '\0');
    return searchpath(Path, found.data()) != nullptr ? std::string(found.data()) : std::string();
}

// The objects the kernel's reader left out, each in the log as the reader
// named it, then how many: the rest of the file is loaded.
void ReportLeftOut(const std::string &Path)
{
    const int refused = VPReadRefusedCount();
    if (refused <= 0)
        return;
    // A message may be null. That object then has no line of its own but is still part of the
    // total below.
    for (int i = 0; i < refused; i++)
        if (const char *why = VPReadRefusedMessage(i))
            KelmoLogWarnPrintf("%s", why);
    KelmoLogWarnPrintf("%d object%s of \"%s\" could not be read and %s left out; the others "
                       "are loaded.\n",
                       refused, refused == 1 ? "" : "s", Path.c_str(), refused == 1 ? "was" : "were");
}

// The kernel read with the block's defaults, as a whole hierarchy.
VPObjectStruct *ReadDataFile(const std::string &Path, const VrnDspFileTypeParamsStruct *Params)
{
    VPSetFlattenObjects(FALSE);
    // Propagation is switched off only for the read, and the previous setting is put back before
    // the result is looked at, so a failed read restores it too.
    const VornBType propagate = VPSetPropagateAttrs(FALSE);
    VPObjectStruct *loaded = VrnDspReadDataFile(Path.c_str(), Params);
    VPSetPropagateAttrs(propagate);
    if (loaded != nullptr)
        ReportLeftOut(Path);
    if (loaded == nullptr) {
        KelmoLogWarnPrintf("Cannot open file at path \"%s\".\n", Path.c_str());
        // The kernel's reason otherwise shows only in the passing status line.
        if (const char *why = VPHasError())
            KelmoLogWarnPrintf("%s", why);
        return nullptr;
    }
    // The caller must go on with the returned pointer, as resolving instances may give back
    // another object than the one read.
    return VPResolveInstances(loaded);
}

VrnDspDbObjectSceneClass *ChooseScene(VrnDBClass *Db, int Target, VrnDspDbObjectSceneClass *Scene)
{
    // Scene matters only for kVrnDspLoadToGivenScene; for other targets it is ignored and the
    // active scene is used.
    if (Target != kVrnDspLoadToGivenScene)
        return Db->GetActiveScene();
    if (Scene != nullptr)
        return Scene;
    // The hook has the first chance to make a scene. Only when it returns null is one made
    // directly in the database and announced through AddSceneItem.
    if (VrnDspDbObjectSceneClass *created = VrnDspGetSceneFileHooks().CreateDefaultScene())
        return created;
    // The index passed is the number of scenes before the call, which is the position after the
    // last one. With two scenes it is 2.
    VrnDspDbObjectSceneClass *created =
        Db->NewScene(nullptr, static_cast<int>(Db->Scenes.size()));
    VrnDspGetSceneFileHooks().AddSceneItem(created, static_cast<int>(Db->Scenes.size()) - 1);
    return created;
}

// Plain data into the scene (Object taken over); false when refused.
// Geometry sets Wrapper to its new scene object.
bool InsertPlainData(VrnDBClass *Db, VPObjectStruct *Object, int Kind,
                     VrnDspDbObjectSceneClass *Scene, const std::string &Path,
                     VrnDspDbObjectClass **Wrapper)
{
    const char *name = VPGetObjectName(Object);
    // The light mark is looked at first, so an object with both marks becomes a light.
    const bool light = AttrIDGetObjectStrAttrib(Object, kVrnDspAttrLightMark) != nullptr;
    const bool camera = !light && AttrIDGetObjectStrAttrib(Object, kVrnDspAttrCameraMark) != nullptr;
    if (light || camera) {
        Db->InsertKernelObject(Object, light ? kVrnDspDbKindLight : kVrnDspDbKindCamera, Scene);
        // Cameras and lights are freed here after the insertion, while geometry further down is
        // handed to the scene and must not be freed.
        VPFreeObject(Object);
        return true;
    }
    const bool cameras = VrnDspNameHasKeyword(name, kVrnDspKeyCameras);
    const bool lights = VrnDspNameHasKeyword(name, kVrnDspKeyLights);
    // The keyword counts only on a list. A single object with such a name goes on as plain data of
    // the given Kind. If the name holds both keywords, the elements become cameras.
    if ((cameras || lights) && Object->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(Object, i); ++i)
            Db->InsertKernelObject(element, cameras ? kVrnDspDbKindCamera : kVrnDspDbKindLight,
                                   Scene);
        VPFreeObject(Object);
        return true;
    }
    // Only unnamed data takes its name from the file, cleaned to a valid object name first. A name
    // that came with the data is kept.
    if (*name == '\0') {
        const std::string base = FileBaseName(Path);
        if (!base.empty())
            VPSetObjectName(Object, VrnDspDbSanitizeName(base.c_str()).c_str());
    }
    // The result is an optional shift: an empty one means refusal, while a shift of 0 is a success
    // with nothing to move. It must come before the insertion, so that the new ids do not meet
    // those already in the database.
    if (!Db->RenumberLoadedIds(Object, Path.c_str())) {
        VPFreeObject(Object);
        return false;
    }
    *Wrapper = Db->InsertKernelObject(Object, Kind, Scene);
    return *Wrapper != nullptr;
}

} // namespace

bool VrnDspDbLoadFile(VrnDBClass *Db, const char *Path, int Kind, int Target,
                      VrnDspDbObjectSceneClass *Scene, const VrnDspFileTypeParamsStruct *Params)
{
    if (Db == nullptr || Path == nullptr || *Path == '\0')
        return false;
    const std::string found = FindFile(Path);
    if (found.empty())
        return false;
    VPObjectStruct *loaded = ReadDataFile(found, Params);
    if (loaded == nullptr)
        return false;
    // Names are updated before anything looks at them, because scene recognition, renumbering and
    // insertion come later and should see the new form only.
    UpdateOldNumbering(loaded);

    VrnDspRedrawSuspension suspended;
    AttrPropagateAttr(loaded, "animation");
    KelmoLogInfoPrintf("Read geometry file \"%s\".\n", found.c_str());
    StringsToNumbers(loaded);
    // What a file brings is saved already: loading leaves the unsaved state
    // as it was before.
    struct KeepChanged {
        // The flag is read when this object is made and written back by its destructor, so each
        // return below restores it, the failing ones included.
        bool Before;
        ~KeepChanged() { VrnDspSetSceneChanged(Before); }
    } keep{VrnDspSceneChanged()};

    VrnDspDbObjectClass *wrapper = nullptr;
    if (VrnDBClass::IsSceneFileObject(loaded)) {
        const bool read = Db->LoadSceneFile(loaded, found.c_str());
        // The tree is freed whether or not the scenes could be read, so LoadSceneFile must leave
        // nothing in the database that still points into it.
        VPFreeObject(loaded);
        if (!read)
            return false;
    } else if (Target == kVrnDspLoadSceneFilesOnly) {
        KelmoLogErrPrintf(
            "The input file \"%s\" contains no scenes, please use \"Load Geometry\" option.\n",
            found.c_str());
        VPFreeObject(loaded);
        return false;
    } else {
        VrnDspDbObjectSceneClass *scene = ChooseScene(Db, Target, Scene);
        if (scene == nullptr) {
            VPFreeObject(loaded);
            return false;
        }
        // InsertPlainData has taken the object over even when it fails, so freeing it here would
        // free it twice.
        if (!InsertPlainData(Db, loaded, Kind, scene, found, &wrapper))
            return false;
        Db->SetActiveScene(scene);
        VrnDspGetFrameHooks().MakeActiveScene(scene);
    }

    VrnDspSceneFileHooks &frame = VrnDspGetSceneFileHooks();
    frame.RefreshAnimationManager();
    // There is a wrapper only for plain data that became a scene object. Scene files, cameras and
    // lights leave the views where they are.
    if (wrapper != nullptr)
        frame.CentreViewsOn(wrapper);
    if (Kind == kVrnDspDbKindGeometry)
        Db->LastLoadedPath = found;
    frame.RenderAllWindows();
    return true;
}

bool VrnDspDbLoadGeometryInto(VrnDBClass *Db, const char *Path, VrnDspDbObjectSceneClass *Scene)
{
    if (Db == nullptr || Scene == nullptr || Path == nullptr || *Path == '\0')
        return false;
    const std::string found = FindFile(Path);
    if (found.empty())
        return false;
    VPObjectStruct *loaded = ReadDataFile(found, nullptr);
    if (loaded == nullptr)
        return false;
    // The preparation is the same as in VrnDspDbLoadFile, but the unsaved flag is not put back
    // here: it stays as the insertions leave it.
    UpdateOldNumbering(loaded);
    VrnDspRedrawSuspension suspended;
    AttrPropagateAttr(loaded, "animation");
    KelmoLogInfoPrintf("Read geometry file \"%s\".\n", found.c_str());
    StringsToNumbers(loaded);
    // A selection is recognised by its exact name and by being a list, and is tested before scene
    // files and plain data. Its members enter the scene one by one instead of as a single list
    // object.
    const bool selection = loaded->ObjType == VP_OBJ_LIST_OBJ &&
                           std::strcmp(VPGetObjectName(loaded), kVrnDspKeySelectionFolder) == 0;
    if (selection) {
        const std::optional<int64_t> shift = Db->RenumberLoadedIds(loaded, found.c_str());
        if (!shift) {
            VPFreeObject(loaded);
            return false;
        }
        // Ids kept outside the loaded tree have to move by the same amount, or they would still
        // point to the old numbers. A shift of 0 needs no such step.
        if (*shift != 0)
            VrnDspGetEditingHooks().ShiftAntNestIds(*shift);
        // The pointers are collected before the list is emptied, since they cannot be reached
        // through it afterwards. A null in slot 0 ends the list there, so freeing it removes the
        // container but not the members.
        std::vector<VPObjectStruct *> members;
        for (int k = 0; VPObjectStruct *member = VPListObjectGet(loaded, k); ++k)
            members.push_back(member);
        VPListObjectInsert(loaded, 0, nullptr); // the scene takes them over
        VPFreeObject(loaded);
        for (VPObjectStruct *member : members)
            Db->InsertKernelObject(member, kVrnDspDbKindGeometry, Scene);
    } else if (!VrnDBClass::IsSceneFileObject(loaded)) {
        // The wrapper is required by InsertPlainData but not used here, because this way of
        // loading does not move the views.
        VrnDspDbObjectClass *wrapper = nullptr;
        if (!InsertPlainData(Db, loaded, kVrnDspDbKindGeometry, Scene, found, &wrapper))
            return false;
    } else {
        std::vector<VPObjectStruct *> scenes;
        // A file holds either a list of scenes or one scene as its top object. Both end up in the
        // same vector, so the loop below treats them alike.
        if (VrnDspNameHasKeyword(VPGetObjectName(loaded), kVrnDspKeyScenesList))
            for (int i = 0; VPObjectStruct *scene = VPListObjectGet(loaded, i); ++i)
                scenes.push_back(scene);
        else
            scenes.push_back(loaded);
        for (VPObjectStruct *scene : scenes) {
            if (scene->ObjType != VP_OBJ_LIST_OBJ)
                continue;
            // The scene's ids move past the database's, as a loaded scene's do.
            const std::optional<int64_t> shift = Db->RenumberLoadedIds(scene, found.c_str());
            // Scenes handled before a refusal stay in the target: their elements were already
            // detached from the loaded tree, so freeing it does not touch them.
            if (!shift) {
                VPFreeObject(loaded);
                return false;
            }
            if (*shift != 0)
                VrnDspGetEditingHooks().ShiftAntNestIds(*shift);
            for (int i = 0; VPObjectStruct *section = VPListObjectGet(scene, i); ++i) {
                if (!VrnDspNameHasKeyword(VPGetObjectName(section), kVrnDspKeyGeometry))
                    continue; // cameras, lights and the scene's settings stay out
                if (section->ObjType != VP_OBJ_LIST_OBJ) {
                    // A section that is a single object cannot be emptied like a list and is freed
                    // with the loaded tree, so the scene gets a copy.
                    Db->InsertKernelObject(VPCopyObject(nullptr, section, true),
                                           kVrnDspDbKindGeometry, Scene);
                    continue;
                }
                // As with a selection, the elements are collected first and the section then
                // emptied, so that freeing the loaded tree at the end does not free what the scene
                // now owns.
                std::vector<VPObjectStruct *> elements;
                for (int k = 0; VPObjectStruct *element = VPListObjectGet(section, k); ++k)
                    elements.push_back(element);
                VPListObjectInsert(section, 0, nullptr); // the scene takes them over
                for (VPObjectStruct *element : elements)
                    Db->InsertKernelObject(element, kVrnDspDbKindGeometry, Scene);
            }
        }
        VPFreeObject(loaded);
    }
    Db->LastLoadedPath = found;
    VrnDspGetSceneFileHooks().RenderAllWindows();
    return true;
}
