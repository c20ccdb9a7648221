// Reading scene files: recognising scene data among loaded objects, checking
// the whole file before anything is built (a damaged file loads nothing),
// renumbering its ids above the counter, and decoding each KELMO_SCENE into
// a new scene with its display state, geometry, cameras and lights.
#include <cstring>
#include <limits>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSettingsRecords.h"
#include "vp.h"

namespace
{

bool IsList(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ;
}

const char *StrAttr(const VPObjectStruct *Object, const char *Name)
{
    return AttrGetStrAttrib(Object->Attr, Name);
}

int IntAttr(const VPObjectStruct *Object, const char *Name)
{
    return AttrGetIntAttrib(Object->Attr, Name);
}

// A camera or light section holds points only (or is one point).
bool IsPointSection(const VPObjectStruct *Section)
{
    if (!IsList(Section))
        return Section->ObjType == VP_OBJ_POINT;
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(Section, i); ++i)
        if (element->ObjType != VP_OBJ_POINT)
            return false;
    return true;
}

bool IdSpanFits(const VPObjectStruct *Object)
{
    int64_t min = 0, max = 0;
    VrnDspDbGetIdRange(Object, &min, &max);
    return max < min || (max - min <= kVrnDspMaxLoadedIdSpan && max <= kVrnDspMaxLoadedId);
}

// What makes a KELMO_SCENE object unusable, or "" when it is sound.
std::string SceneProblem(const VPObjectStruct *Scene)
{
    if (!IsList(Scene) || !VrnDspNameHasKeyword(VPGetObjectName(Scene), kVrnDspKeyScene))
        return "an element is not a scene";
    for (int i = 0; VPObjectStruct *section = VPListObjectGet(Scene, i); ++i) {
        const char *name = VPGetObjectName(section);
        if ((VrnDspNameHasKeyword(name, kVrnDspKeyCameras) ||
             VrnDspNameHasKeyword(name, kVrnDspKeyLights)) &&
            !IsPointSection(section))
            return std::string("the section ") + name + " holds objects that are not points";
    }
    if (!IdSpanFits(Scene))
        return "its object ids span too wide a range";
    return std::string();
}

// Takes the elements out of a loaded list, in order, leaving the list empty
// (its elements are then owned by the caller).
std::vector<VPObjectStruct *> TakeElements(VPObjectStruct *List)
{
    std::vector<VPObjectStruct *> elements;
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(List, i); ++i)
        elements.push_back(element);
    VPListObjectInsert(List, 0, nullptr);
    return elements;
}

void ApplyContainerState(VrnDspDbObjectClass *Container, const VPObjectStruct *Section,
                         bool ReadExpanded)
{
    VrnDspSceneFileHooks &frame = VrnDspGetSceneFileHooks();
    const int expanded = IntAttr(Section, kVrnDspKeyExpanded);
    if (ReadExpanded && (expanded == 0 || expanded == 1))
        frame.SetItemExpanded(Container->GetTreeItem(), expanded == 1);
    const int invisible = IntAttr(Section, kVrnDspKeyInvisible);
    if (invisible == 0 || invisible == 1)
        frame.SetItemHiddenColour(Container->GetTreeItem(), invisible == 1);
}

// The highest the id counter may reach after a load: every later file of the
// widest allowed span can still be moved above it below kVrnDspMaxLoadedId.
constexpr int64_t kMaxCounterAfterLoad = kVrnDspMaxLoadedId - kVrnDspMaxLoadedIdSpan;

// How the ids Min .. Max of a loaded object move above Counter: the shift,
// and in NewCounter the counter after the load. No value, with Problem set,
// when they cannot be renumbered within the counter's range.
std::optional<int64_t> PlanShift(int64_t Min, int64_t Max, int64_t Counter, int64_t &NewCounter,
                                 const char *&Problem)
{
    if (Max < Min) {
        // No ids: the counter still moves on, as after a load with ids.
        NewCounter = Counter + 4;
        Problem = "cannot be numbered: the id counter is exhausted";
        return NewCounter <= kMaxCounterAfterLoad ? std::optional<int64_t>(0) : std::nullopt;
    }
    Problem = "span too wide a range";
    if (Min < 0 || Max - Min > kVrnDspMaxLoadedIdSpan || Counter > kMaxCounterAfterLoad)
        return std::nullopt;
    // Every id in use is at most the counter: ids above it are free and stay
    // as they are (the names a saved script uses keep working); lower ones
    // move above it together, so the names the codings use still match.
    const int64_t shift = Min > Counter ? 0 : Counter - Min + 1;
    Problem = "cannot be renumbered within the id counter's range";
    if (Max > kMaxCounterAfterLoad - 1 - shift)
        return std::nullopt;
    NewCounter = Max + shift + 1;
    return shift;
}

void ReportIdProblem(const char *Path, const char *Problem)
{
    KelmoLogErrPrintf("The object ids of file \"%s\" %s. Nothing loaded.\n",
                      Path != nullptr ? Path : "", Problem);
}

} // namespace

bool VrnDBClass::IsSceneFileObject(const VPObjectStruct *Object)
{
    if (Object == nullptr)
        return false;
    const char *name = VPGetObjectName(Object);
    return VrnDspNameHasKeyword(name, kVrnDspKeyScenesList) ||
           VrnDspNameHasKeyword(name, kVrnDspKeyScene);
}

std::optional<int64_t> VrnDBClass::RenumberLoadedIds(VPObjectStruct *Object, const char *Path)
{
    int64_t min = 0, max = 0;
    VrnDspDbGetIdRange(Object, &min, &max);
    const int64_t counter = VrnDspDbSetIdCounter(0);
    int64_t next = counter;
    const char *problem = "";
    const std::optional<int64_t> shift = PlanShift(min, max, counter, next, problem);
    if (!shift) {
        ReportIdProblem(Path, problem);
        return std::nullopt;
    }
    if (*shift != 0) {
        VrnDspDbShiftKernelIds(Object, *shift);
        VrnDspDbShiftAttribIds(Object, *shift);
    }
    VrnDspDbSetIdCounter(next);
    return shift;
}

bool VrnDBClass::LoadSceneFile(VPObjectStruct *Object, const char *Path)
{
    const char *path = Path != nullptr ? Path : "";
    if (Object == nullptr)
        return false;
    const bool isList = VrnDspNameHasKeyword(VPGetObjectName(Object), kVrnDspKeyScenesList);
    if (isList && !IsList(Object)) {
        KelmoLogErrPrintf(
            "Failed to load data, the input file \"%s\" must contain list of scenes.\n", path);
        return false;
    }
    // The whole file is checked first: a damaged file creates no scene at all.
    std::vector<VPObjectStruct *> scenes;
    if (isList)
        for (int i = 0; VPObjectStruct *scene = VPListObjectGet(Object, i); ++i)
            scenes.push_back(scene);
    else
        scenes.push_back(Object);
    for (VPObjectStruct *scene : scenes) {
        const std::string problem = SceneProblem(scene);
        if (!problem.empty()) {
            KelmoLogErrPrintf("The scene file \"%s\" is damaged (%s). Nothing loaded.\n", path,
                              problem.c_str());
            return false;
        }
    }

    // The scenes are renumbered one after the other: all of them must fit
    // within the counter's range, or nothing (not the counter) changes.
    int64_t planned = VrnDspDbSetIdCounter(0);
    for (VPObjectStruct *scene : scenes) {
        int64_t min = 0, max = 0;
        VrnDspDbGetIdRange(scene, &min, &max);
        const char *problem = "";
        if (!PlanShift(min, max, planned, planned, problem)) {
            ReportIdProblem(path, problem);
            return false;
        }
    }

    VrnDspRedrawSuspension suspended;
    if (isList) {
        const char *props = StrAttr(Object, kVrnDspKeyObjProps);
        if (props != nullptr && Axes != nullptr) {
            Axes->ApplyPropsString(props, AttrGetObjAttrib(Object->Attr, kVrnDspKeyObjAnimProps));
            VrnDspGetSceneFileHooks().SetItemHiddenColour(Axes->GetTreeItem(), !Axes->IsVisible());
        }
        for (size_t i = 0; i < scenes.size(); ++i)
            LoadScene(scenes[i], false, static_cast<int>(i));
    } else {
        LoadScene(Object, true, 0);
    }
    return true;
}

VrnDspDbObjectSceneClass *VrnDBClass::LoadScene(VPObjectStruct *SceneObject, bool MakeActive,
                                                int Index)
{
    if (!IsList(SceneObject))
        return nullptr;
    // Ids that cannot be renumbered make no scene (reported there).
    const std::optional<int64_t> shift = RenumberLoadedIds(SceneObject, nullptr);
    if (!shift)
        return nullptr;
    if (*shift != 0)
        VrnDspGetEditingHooks().ShiftAntNestIds(*shift);
    VrnDspSceneFileHooks &frame = VrnDspGetSceneFileHooks();
    VrnDspDbObjectSceneClass *scene = NewScene(StrAttr(SceneObject, kVrnDspKeySceneName), Index);
    if (scene == nullptr)
        return nullptr;
    frame.AddSceneItem(scene, Index);
    frame.OpenScriptPage(scene->GetSceneName().c_str(), Index);

    VrnDspRedrawSuspension suspended;
    const char *grid = StrAttr(SceneObject, kVrnDspKeyGridShadow);
    if (grid != nullptr && *grid != '\0') {
        VrnDspGridShadowPropsStruct record{};
        VrnDspGridShadowPropsInit(&record);
        VrnDspGridShadowPropsFromHex(&record, grid);
        GridShadowSettings = record;
        UpdateGridGeometry();
        const bool shown = record.ShowXYPlane || record.ShowXZPlane || record.ShowYZPlane;
        if (Grid != nullptr)
            VrnDspGetSelectionHooks().PropagateVisibility(Grid.get(), shown);
    }
    const int setup = IntAttr(SceneObject, kVrnDspKeySetup);
    if (setup != VORN_ATTR_MISSING_INT)
        frame.SetWindowSetup(setup);
    const int windows = frame.WindowCount();
    for (int i = 0; i < windows; ++i)
        frame.DecodeWindowProps(
            i, StrAttr(SceneObject, VrnDspWindowKey(kVrnDspKeyWinProps, i).c_str()),
            AttrGetObjAttrib(SceneObject->Attr, VrnDspWindowKey(kVrnDspKeyWinAnimProps, i).c_str()));

    for (VPObjectStruct *section : TakeElements(SceneObject)) {
        const char *name = VPGetObjectName(section);
        if (VrnDspNameHasKeyword(name, kVrnDspKeyGeometry)) {
            if (IsList(section)) {
                for (VPObjectStruct *element : TakeElements(section))
                    InsertKernelObject(element, kVrnDspDbKindGeometry, scene);
                VPFreeObject(section);
            } else {
                InsertKernelObject(section, kVrnDspDbKindGeometry, scene);
            }
            continue;
        }
        const bool lights = VrnDspNameHasKeyword(name, kVrnDspKeyLights);
        const bool cameras = !lights && VrnDspNameHasKeyword(name, kVrnDspKeyCameras);
        if (lights || cameras) {
            const int kind = lights ? kVrnDspDbKindLight : kVrnDspDbKindCamera;
            if (IsList(section)) {
                for (int i = 0; VPObjectStruct *element = VPListObjectGet(section, i); ++i)
                    InsertKernelObject(element, kind, scene);
                VrnDspDbObjectClass *container = lights
                                                     ? static_cast<VrnDspDbObjectClass *>(scene->Lights.get())
                                                     : scene->Cameras.get();
                ApplyContainerState(container, section, lights);
            } else {
                InsertKernelObject(section, kind, scene);
            }
            VPFreeObject(section);
            continue;
        }
        KelmoLogWarnPrintf("Failed to process data named \"%s\".\n", name);
        VPFreeObject(section);
    }

    if (MakeActive || IntAttr(SceneObject, kVrnDspKeyActiveScene) == 1) {
        SetActiveScene(scene);
        VrnDspGetFrameHooks().MakeActiveScene(scene);
    }
    std::vector<std::string> cameraTexts;
    for (int i = 0; i < windows; ++i) {
        const char *text = StrAttr(SceneObject, VrnDspWindowKey(kVrnDspKeyCameraProps, i).c_str());
        cameraTexts.emplace_back(text != nullptr ? text : "");
    }
    frame.DecodeCameras(cameraTexts);
    const char *panes = StrAttr(SceneObject, kVrnDspKeyPanesLayout);
    if (panes != nullptr && *panes != '\0')
        frame.LoadPanesLayout(panes);
    const char *views = StrAttr(SceneObject, kVrnDspKeyViewsLayout);
    if (views != nullptr && *views != '\0')
        frame.LoadViewsLayout(views);
    frame.RenderAllWindows();
    return scene;
}
