// The scene database's life cycle and the upkeep of its lists.
#include "VrnDB.h"

#include <algorithm>
#include <cstring>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileHooks.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Drops Object from a list of references.
void DropReference(VrnDspDbObjectList &List, const VrnDspDbObjectClass *Object)
{
    // Takes out every entry equal to Object and keeps the order of the rest. Only addresses are
    // compared, and a list without Object is left as it is.
    List.erase(std::remove(List.begin(), List.end(), Object), List.end());
}

} // namespace

// The selection lists, their hooks and TransformControl get the this pointer from member
// initializers in the header, so they see the database before this body has filled in the settings
// and helper objects.
VrnDBClass::VrnDBClass() : DefaultObjectProps(0, nullptr)
{
    VrnDspConfigPanelPropsInit(&ConfigPanelSettings);
    VrnDspConfigPanelPropsInit(&ConfigPanelBackup);
    VrnDspGridShadowPropsInit(&GridShadowSettings);
    VrnDspGridShadowPropsInit(&GridShadowBackup);
    VrnDspAxesPropsInit(&AxesSettings);
    VrnDspMouseSensePropsInit(&MouseSense);
    VrnDspMouseSensePropsInit(&MouseSenseBackup);
    MatGenUnitMat(ScratchMatrix);

    // IsInTransformSet reads this root's Children without a null test, so the root has to exist
    // from here until the destructor.
    TransformSetRoot = std::make_unique<VrnDspDbObjectClass>(
        nullptr, kVrnDspDbKindTransformSet, nullptr, true, false);
    Grid = std::make_unique<VrnDspDbObjectClass>(VPGenPolyObject("Grid", nullptr, nullptr),
                                                 kVrnDspDbKindGrid, nullptr, true, false);
    SelectionFolder = std::make_unique<VrnDspDbObjectClass>(
        VPGenListObject("SelectionFolder", nullptr, nullptr), kVrnDspDbKindGeometry, nullptr, true,
        false);
}

// References go before owners. Clearing the transform set writes to its objects, so it must happen
// while they still live, and the selection folder is emptied first so that its kernel list holds
// no elements of other objects when it goes. Once both helpers are reset, the null tests in
// ForgetObject skip them.
VrnDBClass::~VrnDBClass()
{
    ClearTransformSetReferences();
    HighlightedObject = nullptr;
    EmptySelectionFolder();
    SelectionFolder.reset();
    TransformSetRoot.reset();
    ActiveScene = nullptr;
    Axes = nullptr;
    CopyBuffer.clear();
    Scenes.clear();
    AxesVariants.clear();
    TempDisplayObjects.clear();
    ListParamPreviews.clear();
    Grid.reset();
}

VrnDspConfigPanelPropsStruct *VrnDBClass::ConfigPanelProps(const VrnDspConfigPanelPropsStruct *Props)
{
    // The whole record is copied, so a caller who wants to change one field should start from the
    // current values.
    if (Props != nullptr)
        ConfigPanelSettings = *Props;
    return &ConfigPanelSettings;
}

// The returned pointer stays valid when the scene list grows, because the vector moves only the
// owning pointers. The scene is neither made active nor given a tree item here.
VrnDspDbObjectSceneClass *VrnDBClass::AddScene(std::unique_ptr<VrnDspDbObjectSceneClass> Scene)
{
    Scenes.push_back(std::move(Scene));
    return Scenes.back().get();
}

// The walk starts at Object itself, so a scene yields itself. The result is null when the parent
// chain ends without a scene.
VrnDspDbObjectSceneClass *VrnDBClass::GetSceneOfObject(VrnDspDbObjectClass *Object)
{
    for (; Object != nullptr; Object = Object->Parent)
        if (Object->Kind == kVrnDspDbKindScene)
            return dynamic_cast<VrnDspDbObjectSceneClass *>(Object);
    return nullptr;
}

void VrnDBClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    ActiveScene = Scene;
    VrnDspGetTreeHooks().SetActiveScene(Scene);
}

void VrnDBClass::AddToActiveScene(VrnDspDbObjectClass *Object, int FunctionId)
{
    if (ActiveScene == nullptr || Object == nullptr)
        return;
    // The object is linked first because its tree item goes under the item of the folder that
    // AddGeometry returns.
    VrnDspDbObjectClass *folder = ActiveScene->AddGeometry(Object);
    Object->TreeItem = VrnDspGetTreeHooks().AddObject(Object, folder->TreeItem, FunctionId);
    VrnDspRebuildDependencyWindowSoon();
}

void VrnDBClass::AddTempDisplayObject(std::unique_ptr<VrnDspDbObjectClass> Object)
{
    if (Object != nullptr)
        TempDisplayObjects.push_back(std::move(Object));
}

bool VrnDBClass::IsTempDisplayObject(const VrnDspDbObjectClass *Object) const
{
    return std::any_of(TempDisplayObjects.begin(), TempDisplayObjects.end(),
                       [Object](const auto &Owned) { return Owned.get() == Object; });
}

// A non-zero TransformMode is enough; the list is searched only for mode 0. Object is
// dereferenced, so it must still be alive, unlike in IsTempDisplayObject, which only compares
// addresses.
bool VrnDBClass::IsInTransformSet(const VrnDspDbObjectClass *Object) const
{
    if (Object == nullptr)
        return false;
    if (Object->TransformMode != 0)
        return true;
    const VrnDspDbObjectList &set = TransformSetRoot->Children;
    return std::find(set.begin(), set.end(), Object) != set.end();
}

// On true the scene object has been destroyed and the caller's pointer is dead. On false nothing
// was deleted, so a loop over the list must step past that entry.
bool VrnDBClass::RemoveTempDisplayObject(VrnDspDbObjectClass *Object, bool FreeKernelObject)
{
    if (Object == nullptr || Object->KernelObj == nullptr || IsInTransformSet(Object))
        return false;
    if (HighlightedObject == Object) {
        Object->Highlighted = 0;
        HighlightedObject = nullptr;
    }
    auto it = std::find_if(TempDisplayObjects.begin(), TempDisplayObjects.end(),
                           [Object](const auto &Owned) { return Owned.get() == Object; });
    if (it == TempDisplayObjects.end())
        return false;
    // Ownership moves to a local first, so the list is already consistent when the object is
    // destroyed at the return.
    std::unique_ptr<VrnDspDbObjectClass> removed = std::move(*it);
    TempDisplayObjects.erase(it);
    // A preview's kernel object stays with the modelling function that made it.
    if (!FreeKernelObject ||
        AttrIDGetObjectIntAttrib(removed->KernelObj, VRN_DSP_ATTR_TEMP_PREVIEW) == 1)
        removed->DetachKernelObject(true);
    return true;
}

void VrnDBClass::ClearTempDisplayObjects()
{
    size_t index = 0;
    while (index < TempDisplayObjects.size()) {
        // A removal shifts the next object into this index, so only a refusal advances it. With A,
        // B, C and B in the transform set, A goes at index 0, B is refused there, C goes at index
        // 1, and B remains.
        if (!RemoveTempDisplayObject(TempDisplayObjects[index].get(), true))
            ++index;
    }
}

void VrnDBClass::EmptySelectionFolder()
{
    if (SelectionFolder == nullptr)
        return;
    SelectionFolder->Children.clear();
    // Ends the list at 0 without freeing: the elements belong to their objects.
    if (SelectionFolder->KernelObj != nullptr)
        VPListObjectInsert(SelectionFolder->KernelObj, 0, nullptr);
}

VrnDspDbObjectClass *VrnDBClass::FillSelectionFolder(const VrnDspDbObjectList &Objects)
{
    // Objects must not be the folder's own Children, which this call empties.
    EmptySelectionFolder();
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        if (object->KernelObj != nullptr)
            VPListObjectAppend(SelectionFolder->KernelObj, object->KernelObj);
        // Objects without a kernel object are listed here too, so positions in Children and in the
        // kernel list can differ. Parent is not changed.
        SelectionFolder->Children.push_back(object);
    }
    return SelectionFolder.get();
}

void VrnDBClass::ClearTransformSetReferences()
{
    if (TransformSetRoot == nullptr)
        return;
    for (VrnDspDbObjectClass *object : TransformSetRoot->Children)
        object->TransformMode = 0;
    TransformSetRoot->Children.clear();
}

// Each call overwrites ScratchMatrix, so copy the result before asking for another object. A null
// object leaves the unit matrix there.
bool VrnDBClass::GetObjectWorldMatrix(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr) {
        MatGenUnitMat(ScratchMatrix);
        return false;
    }
    return Object->GetWorldMatrix(ScratchMatrix);
}

// Call this while Object is still intact, since its KernelObj is read below. The owning lists,
// such as Scenes, TempDisplayObjects and CopyBuffer, are not touched; their entries are the
// deleting code's task.
void VrnDBClass::ForgetObject(VrnDspDbObjectClass *Object)
{
    VrnDspGetCameraViewHooks().ObjectGoing(Object);
    if (HighlightedObject == Object)
        HighlightedObject = nullptr;
    if (DisplayStateSource == Object)
        DisplayStateSource = nullptr;
    if (Axes == Object)
        Axes = nullptr;
    if (static_cast<VrnDspDbObjectClass *>(CurrentCamera) == Object)
        CurrentCamera = nullptr;
    if (static_cast<VrnDspDbObjectClass *>(CameraUnderTransform) == Object)
        CameraUnderTransform = nullptr;
    if (ActiveScene != nullptr && static_cast<VrnDspDbObjectClass *>(ActiveScene) == Object)
        ActiveScene = nullptr;
    if (TransformSetRoot != nullptr && TransformSetRoot.get() != Object)
        DropReference(TransformSetRoot->Children, Object);
    if (SelectionFolder != nullptr && SelectionFolder.get() != Object) {
        VrnDspDbObjectList &held = SelectionFolder->Children;
        // The kernel list is touched only if the folder really held the object.
        if (std::find(held.begin(), held.end(), Object) != held.end()) {
            DropReference(held, Object);
            if (Object->KernelObj != nullptr && SelectionFolder->KernelObj != nullptr)
                VPListObjectDelete2(SelectionFolder->KernelObj, Object->KernelObj, FALSE);
        }
    }
}
