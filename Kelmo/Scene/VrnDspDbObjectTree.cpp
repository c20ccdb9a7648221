// The child tree of scene objects: adding, inserting and unlinking children
// with the folder's kernel list kept in step, walks and look-ups by name.
//
// Display name (GetName): the kernel object's name; without a kernel object
// the kind's name (the scene's name for a scene); under a root that names its
// subtree (cameras, lights, axes) the root's kernel name.
#include <algorithm>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "vg.h"
#include "vp.h"

namespace
{

bool IsList(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ;
}

const char *KindDisplayName(int Kind)
{
    switch (Kind) {
    case kVrnDspDbKindConfig:
        return "Config";
    case kVrnDspDbKindGeometry:
        return "Geometry";
    case kVrnDspDbKindModel:
        return "Model";
    case kVrnDspDbKindCamera:
        return "Cameras";
    case kVrnDspDbKindLight:
        return "Lights";
    case kVrnDspDbKindAxes:
        return "Axes";
    case kVrnDspDbKindTempGeometry:
        return "TempGeometry";
    default:
        return "Undefined";
    }
}

bool NameEquals(const std::string &A, const char *B)
{
    return B != nullptr && strcasecmp(A.c_str(), B) == 0;
}

// An object is a leaf here when it has a non-list kernel object and no children yet. One without a
// kernel object, or one that already has children, accepts more.
bool RefusesChildren(const VrnDspDbObjectClass &Object)
{
    if (!Object.Children.empty() || Object.IsContainer || Object.KernelObj == nullptr ||
        IsList(Object.KernelObj))
        return false;
    KelmoLogPrintMsg("Attempt to add a child to a leaf node ignored.\n", kKelmoLogError);
    return true;
}

// A new wrapper for one element of this object's kernel list: a copy of the
// wrapper it was copied with (of that wrapper's class), else a fresh one.
VrnDspDbObjectClass *WrapElement(VrnDspDbObjectClass *Owner, VPObjectStruct *Element,
                                 const VrnDspDbObjectClass *CopyFrom, int PlainKind)
{
    // The virtual clone keeps the class of the copied wrapper, so a camera part stays a camera
    // part whatever the owner's kind is.
    if (CopyFrom != nullptr)
        return CopyFrom->CloneWith(Element);
    if (Owner->Kind == kVrnDspDbKindCamera)
        return new VrnDspDbObjectCameraClass(Element, nullptr, false, false);
    if (Owner->Kind == kVrnDspDbKindLight)
        return new VrnDspDbObjectLightClass(Element, nullptr, false, false);
    return new VrnDspDbObjectClass(Element, PlainKind, Owner, IsList(Element), false);
}

// Links the wrapper without touching the kernel list, unlike AddChild; when a list is being
// wrapped, the element is already in it. Parent and Root are set before the properties are synced,
// so the sync runs on an object that has its place in the tree.
void AdoptChild(VrnDspDbObjectClass *Owner, VrnDspDbObjectClass *Child)
{
    VrnDspNoteSceneChange();
    Owner->Children.push_back(Child);
    Child->Parent = Owner;
    Child->SetRootRecursive(Owner->Root);
    Child->SyncPropsFromKernel(false, false);
}

} // namespace

std::string VrnDspDbObjectClass::GetName(bool KernelOnly) const
{
    // The kernel-only form bypasses both the kind names and the naming by the root, so a glyph
    // part yields its own name.
    if (KernelOnly)
        return VrnDspDbKernelObjName(KernelObj);
    if (KernelObj == nullptr) {
        if (Kind == kVrnDspDbKindScene) {
            auto *scene = dynamic_cast<const VrnDspDbObjectSceneClass *>(this);
            return scene != nullptr ? scene->GetSceneName() : std::string();
        }
        return KindDisplayName(Kind);
    }
    if (Root != nullptr && Root->NamesSubtree && Root->KernelObj != nullptr)
        return VrnDspDbKernelObjName(Root->KernelObj);
    return VrnDspDbKernelObjName(KernelObj);
}

const char *VrnDspDbObjectClass::SetName(const char *Name)
{
    return VrnDspDbSetKernelObjName(KernelObj, Name != nullptr ? Name : "NONE");
}

void VrnDspDbObjectClass::SetUniqueName(const char *Name)
{
    // The id is drawn once and kept, so a later rename builds on the same number. It is assigned
    // even when there is no kernel object to carry the name.
    if (UniqueId < 0)
        UniqueId = VrnDspDbNextId(false);
    std::string unique = VrnDspDbMakeUniqueName(Name, UniqueId, false);
    if (KernelObj != nullptr)
        SetName(unique.c_str());
}

// An empty list is not a leaf, and neither is a wrapper without a kernel object.
bool VrnDspDbObjectClass::IsLeaf() const
{
    return Children.empty() && KernelObj != nullptr && !IsList(KernelObj);
}

int VrnDspDbObjectClass::ChildIndex(const VrnDspDbObjectClass *Child) const
{
    auto it = std::find(Children.begin(), Children.end(), Child);
    return it == Children.end() ? -1 : static_cast<int>(it - Children.begin());
}

// On false nothing has been linked and the child is still the caller's to delete, as NewSubFolder
// does. Parent is set here, while Root is left as it was.
bool VrnDspDbObjectClass::AddChild(VrnDspDbObjectClass *Child, bool AddTreeItem)
{
    if (Child == nullptr || RefusesChildren(*this))
        return false;
    // The kernel list and Children grow together, which keeps their order the same; a child
    // without a kernel object is entered in Children alone.
    if (IsList(KernelObj) && Child->KernelObj != nullptr)
        VPListObjectAppend(KernelObj, Child->KernelObj);
    VrnDspNoteSceneChange();
    Children.push_back(Child);
    Child->Parent = this;
    if (AddTreeItem)
        Child->TreeItem = VrnDspGetTreeHooks().InsertItem(Child, TreeItem);
    return true;
}

bool VrnDspDbObjectClass::InsertChild(VrnDspDbObjectClass *Child, int Index)
{
    if (Child == nullptr || RefusesChildren(*this))
        return false;
    // Out-of-range positions are pulled in: with 3 children, -1 becomes 0 and 9 becomes 3, which
    // appends.
    Index = std::clamp(Index, 0, static_cast<int>(Children.size()));
    if (IsList(KernelObj) && Child->KernelObj != nullptr) {
        // Children without a kernel object have no element in the list.
        int kernelIndex = static_cast<int>(
            std::count_if(Children.begin(), Children.begin() + Index,
                          [](const VrnDspDbObjectClass *c) { return c->KernelObj != nullptr; }));
        VPListObjectInsert2(KernelObj, kernelIndex, Child->KernelObj);
    }
    VrnDspNoteSceneChange();
    Children.insert(Children.begin() + Index, Child);
    Child->Parent = this;
    return true;
}

VrnDspDbObjectClass *VrnDspDbObjectClass::AddKernelChild(VPObjectStruct *KernelObject,
                                                         int ChildKind)
{
    if (KernelObject == nullptr)
        return nullptr;
    // If the kernel object already has a wrapper, the new child is a clone of it. ChildKind
    // matters just for a plain wrapper, when the owner is neither a camera nor a light folder.
    VrnDspDbObjectClass *child =
        WrapElement(this, KernelObject, VrnDspDbObjectOf(KernelObject), ChildKind);
    AdoptChild(this, child);
    return child;
}

void VrnDspDbObjectClass::BuildChildrenFromList(VPObjectStruct *KernelObject,
                                                const VrnDspDbObjectClass *CopySource)
{
    if (!IsList(KernelObject))
        return;
    // No view draws a half-built tree: redrawing is suspended for the build
    // and then left as it was (a loader may have suspended it already).
    VrnDspSceneFrameHooks &frame = VrnDspGetFrameHooks();
    const bool suspended = frame.RedrawSuspended();
    frame.SetRedrawSuspended(true);
    // The walk ends at the first index for which the list returns no element.
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i) {
        // An element copied with its wrapper is wrapped by a copy of that wrapper;
        // copied lists pair their elements with the source's children by index.
        const VrnDspDbObjectClass *copyFrom = VrnDspDbObjectOf(element);
        // The element's own wrapper takes precedence over the pairing by index. Elements beyond
        // the source's children get a fresh wrapper: with 5 elements and 3 source children, those
        // at 3 and 4.
        if (copyFrom == nullptr && CopySource != nullptr &&
            i < static_cast<int>(CopySource->Children.size()))
            copyFrom = CopySource->Children[i];
        AdoptChild(this, WrapElement(this, element, copyFrom, Kind));
    }
    frame.SetRedrawSuspended(suspended);
}

// Takes the object out of the selection, the kernel list and the tree, in that order, and does not
// delete it. The first steps still need Parent and KernelObj, so Parent is cleared near the end.
void VrnDspDbObjectClass::Unlink()
{
    VrnDspNoteSceneChange();
    if (VrnDspGetSelectionHooks().IsSelected(this)) {
        VrnDspGetSelectionHooks().RemoveFromSelection(this);
        KelmoLogPrintMsg("Deletion of an object that is selected - removed from selection.\n",
                         kKelmoLogInfo);
    }
    if (KernelObj != nullptr) {
        VGActiveFreePolyIsoAttribute(KernelObj, TRUE, TRUE, TRUE, TRUE);
        FreeDisplayLists();
        // The kernel list has to lose the element along with Children, or the two would no longer
        // match by index.
        if (Parent != nullptr && IsList(Parent->KernelObj))
            VPListObjectDelete2(Parent->KernelObj, KernelObj, FALSE);
    }
    if (Parent != nullptr) {
        auto &siblings = Parent->Children;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        // A wrapper that names a parent but is not among its children is tolerated.
        if (it != siblings.end())
            siblings.erase(it);
    }
    Parent = nullptr;
    // The whole subtree loses its root, since its parts would otherwise go on taking their name
    // from a tree they have left.
    SetRootRecursive(nullptr);
    VrnDspDbReleaseIds(this);
}

void VrnDspDbObjectClass::SetRootRecursive(VrnDspDbObjectClass *NewRoot)
{
    Root = NewRoot;
    for (VrnDspDbObjectClass *child : Children)
        child->SetRootRecursive(NewRoot);
}

// Looks at direct children and ignores case. With equal names the first child wins, and a null
// name finds nothing.
VrnDspDbObjectClass *VrnDspDbObjectClass::FindChild(const char *Name) const
{
    for (VrnDspDbObjectClass *child : Children)
        if (NameEquals(child->GetName(), Name))
            return child;
    return nullptr;
}

// The object itself is tested before its children, so among equal names the outermost on a branch
// is found. Under a root that names its subtree, parts with a kernel object answer to the root's
// name as well.
VrnDspDbObjectClass *VrnDspDbObjectClass::FindInSubtree(const char *Name)
{
    if (NameEquals(GetName(), Name))
        return this;
    for (VrnDspDbObjectClass *child : Children)
        if (VrnDspDbObjectClass *found = child->FindInSubtree(Name))
            return found;
    return nullptr;
}

// SetUniqueName treats a negative UniqueId as not yet given, so a negative Id does not identify
// one object.
VrnDspDbObjectClass *VrnDspDbObjectClass::FindById(int64_t Id)
{
    if (UniqueId == Id)
        return this;
    for (VrnDspDbObjectClass *child : Children)
        if (VrnDspDbObjectClass *found = child->FindById(Id))
            return found;
    return nullptr;
}

VrnDspDbObjectClass *VrnDspDbObjectClass::GetCameraOrLightTop()
{
    if (Kind != kVrnDspDbKindCamera && Kind != kVrnDspDbKindLight)
        return nullptr;
    // In the chain scene, Cameras, camera, part, the climb from the part passes its parent because
    // its grandparent is Cameras, and stops at the camera, whose grandparent is the scene. Called
    // on the Cameras folder itself, it returns that folder, which has no grandparent.
    VrnDspDbObjectClass *object = this;
    while (object->Parent != nullptr) {
        VrnDspDbObjectClass *grandParent = object->Parent->Parent;
        if (grandParent == nullptr || grandParent->Kind == kVrnDspDbKindScene)
            return object;
        object = object->Parent;
    }
    return object;
}

void VrnDspDbObjectClass::NewSubFolder()
{
    // Starting from a leaf, the new folder goes into the nearest enclosing folder. The kind is
    // tested after the climb, on the folder found and not on the object picked.
    VrnDspDbObjectClass *folder = this;
    while (folder != nullptr && !folder->IsContainer && !IsList(folder->KernelObj))
        folder = folder->Parent;
    if (folder == nullptr)
        return;
    if (folder->Kind != kVrnDspDbKindGeometry) {
        KelmoLogPrintMsg("SubFolder: new sub folder could be inserted into geometry only.\n",
                         kKelmoLogWarning);
        return;
    }
    VPObjectStruct *list = VPGenListObject("Folder", nullptr, nullptr);
    auto *subFolder = new VrnDspDbObjectClass(list, kVrnDspDbKindGeometry, folder, true, false);
    // If the parent refuses the child, it was linked nowhere and has to be deleted here.
    if (!folder->AddChild(subFolder, true))
        delete subFolder;
}

void VrnDspDbObjectClass::MakeActiveScene()
{
    if (Kind != kVrnDspDbKindScene) {
        KelmoLogPrintMsg("Set Active Scene: given object is not a scene object.\n",
                         kKelmoLogWarning);
        return;
    }
    VrnDspGetFrameHooks().MakeActiveScene(this);
}

void VrnDspDbObjectClass::MakeTargetFolder()
{
    if (!IsContainer && !IsList(KernelObj))
        return;
    // The kernel name is used because the display name of a folder without a kernel object is just
    // its kind. An empty name leaves the current target as it is.
    std::string name = GetName(true);
    VrnDBClass *db = VrnDspGetDB();
    if (!name.empty() && db != nullptr && db->GetActiveScene() != nullptr)
        db->GetActiveScene()->TargetFolderName = name;
}

void VrnDspDbCollectSubtree(VrnDspDbObjectClass *Object, VrnDspDbObjectList &List)
{
    List.clear();
    VrnDspDbForEachObject(Object, VrnDspDbCollectObjectCB, &List, false);
}

// The walk visits each object and the callback picks the leaves, because IsLeaf also demands that
// there are no children; LeavesOnly does not.
void VrnDspDbCollectLeaves(VrnDspDbObjectClass *Object, VrnDspDbObjectList &List)
{
    List.clear();
    VrnDspDbForEachObject(Object, VrnDspDbCollectLeafCB, &List, false);
}

// Visits the object before its children. The callback must not delete the object it is given,
// whose child array is read right afterwards.
void VrnDspDbForEachObject(VrnDspDbObjectClass *Object, VrnDspDbObjectCallback Callback,
                           void *Data, bool LeavesOnly)
{
    if (Object == nullptr)
        return;
    // LeavesOnly means a non-list kernel object, so an object with such a kernel object and
    // children of its own is still reported.
    if (!LeavesOnly || (Object->KernelObj != nullptr && !IsList(Object->KernelObj)))
        Callback(Object, Data);
    // A copy: a callback may change the child array.
    VrnDspDbObjectList children = Object->Children;
    // The copy guards the loop against changes to the array, not against a child being deleted
    // before its turn.
    for (VrnDspDbObjectClass *child : children)
        VrnDspDbForEachObject(child, Callback, Data, LeavesOnly);
}

void VrnDspDbCollectLeafCB(VrnDspDbObjectClass *Object, void *List)
{
    if (Object->IsLeaf())
        static_cast<VrnDspDbObjectList *>(List)->push_back(Object);
}

void VrnDspDbCollectObjectCB(VrnDspDbObjectClass *Object, void *List)
{
    static_cast<VrnDspDbObjectList *>(List)->push_back(Object);
}

// Drops the pointer without freeing the kernel object, which has to be released by whoever owns
// it.
void VrnDspDbClearKernelObjCB(VrnDspDbObjectClass *Object, void * /*Data*/)
{
    Object->KernelObj = nullptr;
}
