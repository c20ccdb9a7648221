// Inserting, finding, replacing and sorting the objects of the database.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspUnsavedWork.h"
#include "vp.h"

// Links objects into scenes, finds them by name, swaps one for another in place and sorts folders.
// A change has to reach up to three places: the parent's Children, the parent's kernel list if it
// has one, and the hierarchy tree behind VrnDspGetTreeHooks. Objects are linked before their tree
// item is made, because that item hangs under the parent's. Lookups rely on each scene's
// FindObject and try exact names before prefixes. A replacement puts the new object in before the
// old one leaves, which preserves the position.
void VrnDBClass::InsertObject(VrnDspDbObjectClass *Object, int ObjectKind,
                              VrnDspDbObjectSceneClass *Scene, int FunctionId)
{
    if (Object == nullptr)
        return;
    bool linked = false;
    VrnDspTreeItemId parentItem = nullptr;
    if (Scene != nullptr && ObjectKind == kVrnDspDbKindGeometry) {
        parentItem = Scene->AddGeometry(Object)->TreeItem;
        linked = true;
    } else if (Scene != nullptr &&
               (ObjectKind == kVrnDspDbKindCamera || ObjectKind == kVrnDspDbKindLight)) {
        VrnDspDbObjectClass *container = ObjectKind == kVrnDspDbKindCamera
                                             ? static_cast<VrnDspDbObjectClass *>(Scene->Cameras.get())
                                             : static_cast<VrnDspDbObjectClass *>(Scene->Lights.get());
        // A refused child leaves linked false, so it gets no tree item.
        linked = container->AddChild(Object, false);
        parentItem = container->TreeItem;
    } else if (ObjectKind == kVrnDspDbKindAxes && Axes == nullptr) {
        Axes = Object;
        // The axes object is one of the variants, which own it.
        bool owned = std::any_of(AxesVariants.begin(), AxesVariants.end(),
                                 [Object](const auto &Variant) { return Variant.get() == Object; });
        // The list becomes the owner of the raw pointer, so nothing else may own an axes object
        // passed in here.
        if (!owned)
            AxesVariants.emplace_back(Object);
        linked = true;
    }
    if (linked)
        Object->TreeItem = VrnDspGetTreeHooks().AddObject(Object, parentItem, FunctionId);

    // From here on the steps also run for an object that was linked nowhere.
    if (Object->KernelObj != nullptr && VrnDspDbKernelObjName(Object->KernelObj)[0] == '\0')
        VrnDspDbSetKernelObjName(Object->KernelObj, "None");
    VrnDspNoteProcessedObject(Object->GetName());
    VrnDspRebuildDependencyWindowSoon();

    if (Object->KernelObj != nullptr &&
        AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE) == 1) {
        Object->SetVisible(0, false);
        // The mark is used up once applied, so a later insertion does not hide the object again.
        AttrIDFreeObjectAttribute(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE);
    }
}

// An exact match in any scene beats a prefix match in an earlier one: with CRATE_@000013 in the
// first scene and CRATE in the second, CRATE finds the second. Among equal matches the scene order
// decides.
VrnDspDbObjectClass *VrnDBClass::FindObjectByName(const char *Name, bool ActiveSceneOnly,
                                                  bool ByPrefix, bool WithTemporary)
{
    if (Name == nullptr)
        return nullptr;
    // This branch returns by itself, so WithTemporary has no effect together with ActiveSceneOnly.
    if (ActiveSceneOnly) {
        if (ActiveScene == nullptr)
            return nullptr;
        VrnDspDbObjectClass *found = ActiveScene->FindObject(Name, false);
        if (found == nullptr && ByPrefix)
            found = ActiveScene->FindObject(Name, true);
        return found;
    }
    for (const auto &scene : Scenes)
        if (VrnDspDbObjectClass *found = scene->FindObject(Name, false))
            return found;
    if (ByPrefix)
        for (const auto &scene : Scenes)
            if (VrnDspDbObjectClass *found = scene->FindObject(Name, true))
                return found;
    if (!WithTemporary)
        return nullptr;

    // The temporary objects and all their descendants, a list at a time.
    VrnDspDbObjectList top;
    // AddTempDisplayObject turns null away, so the loops below dereference without a test.
    for (const auto &object : TempDisplayObjects)
        top.push_back(object.get());
    std::vector<VrnDspDbObjectList> stack{top};
    while (!stack.empty()) {
        VrnDspDbObjectList list = std::move(stack.back());
        stack.pop_back();
        // Children are queued before this list is compared, yet a match among the siblings still
        // wins because the function returns at once. The list queued last is searched next. Names
        // must match in full here, ignoring case, even with ByPrefix.
        for (VrnDspDbObjectClass *object : list)
            if (!object->Children.empty())
                stack.push_back(object->Children);
        for (VrnDspDbObjectClass *object : list)
            if (strcasecmp(object->GetName().c_str(), Name) == 0)
                return object;
    }
    return nullptr;
}

VrnDspDbObjectClass *VrnDBClass::FindResult(const char *GivenName, bool ActiveSceneOnly,
                                            bool IgnoreId)
{
    // A negative id means the name carries none. Loose only adds the prefix pass; an exact match
    // is still tried first, and temporary objects are left out.
    const bool loose = IgnoreId || VrnDspDbGetNameId(GivenName) < 0;
    return FindObjectByName(GivenName, ActiveSceneOnly, loose, false);
}

VrnDspDbObjectSceneClass *VrnDBClass::FindSceneByName(const char *Name) const
{
    if (Name == nullptr)
        return nullptr;
    // With duplicate names, ignoring case, the first scene in list order is returned.
    for (const auto &scene : Scenes)
        if (strcasecmp(scene->GetSceneName().c_str(), Name) == 0)
            return scene.get();
    return nullptr;
}

namespace
{

// The replaced object leaves through DeleteObject, so its tree item, its
// selection and its panels go with it. It unlinks its name from its
// parameters; the new object usually bears that name, so the links the new
// object's own coding names are kept.
void RemoveReplaced(VrnDBClass &Db, VrnDspDbObjectClass *OldObject, VrnDspDbObjectClass *NewObject)
{
    // Outside a scene the object is deleted directly, without the relinking of parameters below.
    if (VrnDBClass::GetSceneOfObject(OldObject) == nullptr) {
        delete OldObject;
        return;
    }
    VrnDspDbKernelObjects linked;
    // The parameters must be collected before DeleteObject, which unlinks the shared name from
    // them.
    if (NewObject->KernelObj != nullptr)
        linked = VrnDspDbDependencyStruct{NewObject->KernelObj, nullptr}.GetParameters(true);
    Db.DeleteObject(OldObject, false, true);
    const std::string name = NewObject->GetName();
    for (VPObjectStruct *parameter : linked)
        VrnDspDbAddDependentName(parameter, name.c_str());
}

} // namespace

// The early returns change nothing, and NewObject then stays with the caller.
void VrnDBClass::ReplaceObject(VrnDspDbObjectClass *OldObject, VrnDspDbObjectClass *NewObject,
                               int FunctionId)
{
    if (OldObject == nullptr || NewObject == nullptr || OldObject->Parent == nullptr)
        return;
    VrnDspDbObjectClass *parent = OldObject->Parent;
    int index = parent->ChildIndex(OldObject);
    if (index < 0)
        return;
    VrnDspSetSceneChanged(true);
    VPObjectStruct *list = parent->KernelObj;
    if (!parent->IsContainer && list != nullptr && list->ObjType != VP_OBJ_LIST_OBJ &&
        parent->Children.empty()) {
        KelmoLogPrintMsg("Attempt to add a child to a leaf node ignored.\n", kKelmoLogError);
        return;
    }
    VrnDspNoteSceneChange();
    // The new object goes in front of the old one: if the old one was child 2, the new one is now
    // 2 and the old one 3 until RemoveReplaced runs.
    parent->Children.insert(parent->Children.begin() + index, NewObject);
    if (list != nullptr && list->ObjType == VP_OBJ_LIST_OBJ && NewObject->KernelObj != nullptr) {
        // The new element takes the old one's slot; the old one is then freed alone.
        int kernelIndex = VPListObjectFind(list, OldObject->KernelObj);
        if (kernelIndex >= 0)
            VPListObjectInsert(list, kernelIndex, NewObject->KernelObj);
        else
            VPListObjectInsert2(list, index, NewObject->KernelObj);
    }
    NewObject->Parent = parent;
    NewObject->TreeItem =
        VrnDspGetTreeHooks().AddObject(NewObject, parent->TreeItem, FunctionId, index + 1);
    RemoveReplaced(*this, OldObject, NewObject);
    // Selecting comes after the removal, which takes the old object's selection with it.
    VrnDspGetTreeHooks().SelectItem(NewObject->TreeItem);
    VrnDspGetTreeHooks().RebuildDependencyWindow();
}

// Tree, Children and kernel list are sorted separately. The last two agree only as long as an
// object's GetName and its kernel object's name sort alike.
void VrnDBClass::SortChildren(VrnDspDbObjectClass *Folder)
{
    if (Folder == nullptr)
        return;
    VrnDspGetTreeHooks().SortChildren(Folder->TreeItem);
    VrnDspNoteSceneChange();
    // Byte order (upper case first). Stable sorts keep the kernel list and the
    // children in the same order when names are equal.
    std::stable_sort(Folder->Children.begin(), Folder->Children.end(),
                     [](const VrnDspDbObjectClass *A, const VrnDspDbObjectClass *B) {
                         // Digits compare as characters too, so BOX_10 comes before BOX_9.
                         return std::strcmp(A->GetName().c_str(), B->GetName().c_str()) < 0;
                     });
    VPObjectStruct *list = Folder->KernelObj;
    if (list == nullptr || list->ObjType != VP_OBJ_LIST_OBJ)
        return;
    // The elements are copied out because the write-back overwrites slot by slot. Sorting B, A in
    // place gives A, A after the first write, and B would be lost without this copy.
    std::vector<VPObjectStruct *> elements;
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(list, i); ++i)
        elements.push_back(element);
    std::stable_sort(elements.begin(), elements.end(),
                     [](const VPObjectStruct *A, const VPObjectStruct *B) {
                         return std::strcmp(VrnDspDbKernelObjName(A), VrnDspDbKernelObjName(B)) < 0;
                     });
    for (size_t i = 0; i < elements.size(); ++i)
        VPListObjectInsert(list, static_cast<int>(i), elements[i]);
}
