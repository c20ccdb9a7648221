// Construction, copying and destruction of scene objects, and the link to the
// wrapped kernel object.
#include "VrnDspDbObject.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "geom.h"
#include "vg.h"
#include "vp.h"

namespace
{

// Ties scene objects to the kernel objects they wrap, from construction through relinking to
// destruction. Construction sets up display properties, name, id and bounding box and builds
// children from a kernel list, while an attribute on the kernel object points back to its scene
// object. Freeing a folder's kernel list takes its elements with it, so the destructor makes
// descendants forget those pointers before it deletes them.
VrnDspDbObjectSceneClass *ActiveSceneOfDb()
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? db->GetActiveScene() : nullptr;
}

// Adds the elements of List at all depths, but not List itself. It reads the list, so it has to
// run before the list is freed.
void CollectListHierarchy(VPObjectStruct *List, std::unordered_set<const VPObjectStruct *> &Held)
{
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ)
        return;
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(List, i); ++i) {
        Held.insert(element);
        CollectListHierarchy(element, Held);
    }
}

// Descendants whose kernel objects went with a freed list must not free them again.
void ForgetFreedKernelObjects(VrnDspDbObjectClass *Object,
                              const std::unordered_set<const VPObjectStruct *> &Freed)
{
    for (VrnDspDbObjectClass *child : Object->Children) {
        // Only the pointer value is looked up; the kernel object behind it is already gone and
        // must not be read here.
        if (Freed.count(child->KernelObj) != 0)
            child->KernelObj = nullptr;
        ForgetFreedKernelObjects(child, Freed);
    }
}

} // namespace

// ParentObject is recorded and supplies Root, but this constructor does not enter the object in
// the parent's Children.
VrnDspDbObjectClass::VrnDspDbObjectClass(VPObjectStruct *KernelObject, int ObjectKind,
                                         VrnDspDbObjectClass *ParentObject, bool Container,
                                         bool NoNewId)
    : OglProps(VrnDspOglObjectPropsClass(VP_OBJ_POLY, nullptr), this), Parent(ParentObject),
      KernelObj(KernelObject), RefOglProps(OglProps),
      Root(ParentObject != nullptr ? ParentObject->Root : this),
      UniqueId(NoNewId ? 0 : VrnDspDbNextId(false)), Kind(ObjectKind),
      NamesSubtree(ObjectKind != kVrnDspDbKindGeometry && ObjectKind != kVrnDspDbKindScene &&
                   ObjectKind != kVrnDspDbKindTransCtrl),
      IsContainer(Container)
{
    VrnDspNoteSceneChange();
    MatGenUnitMat(Matrix);
    VrnDspDbObjectSceneClass *activeScene = ActiveSceneOfDb();
    if (activeScene != nullptr && activeScene != this) {
        OglProps = activeScene->OglProps;
        RefOglProps = OglProps;
        SetPropsOwner();
    }

    // Geometry directly under a scene keeps its kernel name and the counter's id; geometry without
    // a parent does go through the naming below.
    bool parentIsScene = ParentObject != nullptr && ParentObject->Kind == kVrnDspDbKindScene;
    if (!NoNewId && Kind == kVrnDspDbKindGeometry && KernelObj != nullptr && !parentIsScene) {
        std::string name = VrnDspDbKernelObjName(KernelObj);
        if (name.empty()) {
            SetName(VrnDspDbMakeUniqueName("NONE", UniqueId, false).c_str());
        } else {
            // An id already in the name replaces the one just drawn from the counter:
            // "BOX_@000123" gives UniqueId 123. A system variable without an id keeps its name and
            // gets -1. Any other name has the new id written in.
            int64_t id = VrnDspDbGetNameId(name.c_str());
            if (id < 0 && !VrnDspGetInterpHooks().IsSystemVariable(name.c_str()))
                SetName(VrnDspDbMakeUniqueName(name.c_str(), UniqueId, false).c_str());
            else
                UniqueId = id;
        }
        SetBackPointer();
        UpdateBBox();
    }

    if (KernelObj != nullptr)
        AttachKernelObject(activeScene != this ? activeScene : nullptr);

    // This comes after AttachKernelObject, which builds the children that must become unselectable
    // too.
    if (KernelObj != nullptr &&
        AttrIDGetObjectIntAttrib(KernelObj, VRN_DSP_ATTR_UNSELECTABLE) == 1) {
        Selectable = false;
        for (VrnDspDbObjectClass *child : Children)
            child->SetSelectable(0, true);
    }
}

// Properties are layered: the scene's or the kernel type's defaults first, then the fineness
// scaling, then the values stored on the kernel object. Changing that order changes which value
// wins.
void VrnDspDbObjectClass::AttachKernelObject(VrnDspDbObjectClass *ScenePropsSource)
{
    SetBackPointer();
    if (ScenePropsSource != nullptr) {
        OglProps = ScenePropsSource->OglProps;
        RefOglProps = OglProps;
    } else {
        VrnDspOglObjectPropsClass typeDefaults(KernelObj->ObjType, nullptr);
        OglProps = typeDefaults;
    }
    SetPropsOwner();

    // The previous mode is put back right after the box is computed, so the switch does not affect
    // other box computations.
    VornBType previousMode = CagdIgnoreNonPosWeightBBox(TRUE);
    UpdateBBox();
    CagdIgnoreNonPosWeightBBox(previousMode);

    // GetMaxExtent depends on the bounding box, so UpdateBBox has to come first.
    double factor = VrnDspDbFinenessFactor(GetMaxExtent());
    if (factor != 1.0 && (OglProps->PgnOAprx.Value || OglProps->PlnOAprx.Value))
        VrnDspDbScaleFineness(&OglProps.Edit(), factor);

    IsPolyObject = KernelObj->ObjType == VP_OBJ_POLY;

    const VPObjectStruct *matrix = AttrIDGetObjectObjAttrib(KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX);
    if (matrix != nullptr && matrix->ObjType == VP_OBJ_MATRIX && matrix->U.Mat != nullptr)
        std::memcpy(Matrix, *matrix->U.Mat, sizeof(VornHmgnMatType));

    const char *props = AttrIDGetObjectStrAttrib(KernelObj, VRN_DSP_ATTR_OGL_PROPS);
    if (props != nullptr) {
        // Applied after the scaling, so stored fineness values are taken as they are and not
        // scaled again.
        ApplyPropsString(props, AttrIDGetObjectObjAttrib(KernelObj, VRN_DSP_ATTR_OGL_ANIM_PROPS));
    }
    // Loaded objects mostly hold the values of their neighbours: their
    // records are shared again once set.
    OglProps.Reshare();
    // Both records hold the same values once the object is set up.
    RefOglProps = OglProps;
    BuildChildrenFromList(KernelObj);
}

// The copy takes over Other's Parent without being entered in its Children. A copy of a root
// becomes its own root. Selection, display list, render cache and tree item are not copied and
// start at their defaults.
VrnDspDbObjectClass::VrnDspDbObjectClass(const VrnDspDbObjectClass &Other,
                                         VPObjectStruct *KernelObject)
    : OglProps(Other.OglProps), Parent(Other.Parent), RefOglProps(Other.RefOglProps),
      Root(Other.Root == &Other || Other.Parent == nullptr ? this : Other.Parent->Root),
      UniqueId(VrnDspDbNextId(false)), Kind(Other.Kind), NamesSubtree(Other.NamesSubtree),
      IsPolyObject(Other.IsPolyObject), NewMark(Other.NewMark), IsContainer(Other.IsContainer),
      Saveable(Other.Saveable), Selectable(Other.Selectable),
      AnimatedPropsCached(Other.AnimatedPropsCached)
{
    SetPropsOwner();
    KernelObj = KernelObject;
    if (KernelObj == nullptr && Other.KernelObj != nullptr)
        KernelObj = VPCopyObject(nullptr, Other.KernelObj, TRUE);
    if (KernelObj != nullptr) {
        // The name comes from Other even when KernelObject was passed in with a name of its own.
        SetUniqueName(VrnDspDbKernelObjName(Other.KernelObj));
        BuildChildrenFromList(KernelObj, &Other);
        UpdateBBox();
        // A full kernel copy can bring along the attribute that points to Other; this replaces it.
        SetBackPointer();
    }
    std::memcpy(Matrix, Other.Matrix, sizeof(VornHmgnMatType));
    DrawState.LstNeedsUpd = true;
    // A copy of hidden geometry is made visible.
    if (Kind == kVrnDspDbKindGeometry)
        SetVisible(1, false);
}

// This makes a plain VrnDspDbObjectClass, so a derived class must override it to be copied as its
// own type.
VrnDspDbObjectClass *VrnDspDbObjectClass::CloneWith(VPObjectStruct *KernelObject) const
{
    return new VrnDspDbObjectClass(*this, KernelObject);
}

VrnDspDbObjectClass::~VrnDspDbObjectClass()
{
    VrnDspNoteSceneChange();
    if (VrnDspGetSelectionHooks().IsSelected(this)) {
        VrnDspGetSelectionHooks().RemoveFromSelection(this);
        KelmoLogPrintMsg("Deletion of an object that is selected - removed from selection.\n",
                         kKelmoLogInfo);
    }
    if (VrnDBClass *db = VrnDspGetDB())
        db->ForgetObject(this);

    VPObjectStruct *parentList = nullptr;
    if (Parent != nullptr) {
        // From the back: a folder deletes its children last first, so each is
        // found at once (from the front, deleting a folder of n objects took
        // n^2 / 2 comparisons).
        auto &siblings = Parent->Children;
        auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        // A reverse iterator's base() lies one element behind it, so stepping on once first gives
        // the forward iterator to this same child.
        if (it != siblings.rend())
            siblings.erase(std::next(it).base());
        if (Parent->KernelObj != nullptr && Parent->KernelObj->ObjType == VP_OBJ_LIST_OBJ)
            parentList = Parent->KernelObj;
    }

    if (KernelObj != nullptr) {
        VGActiveFreePolyIsoAttribute(KernelObj, TRUE, TRUE, TRUE, TRUE);
        // Must run while KernelObj is still set, because IsLeaf requires a kernel object.
        FreeDisplayLists();
        std::unordered_set<const VPObjectStruct *> freed;
        CollectListHierarchy(KernelObj, freed);
        // A copy that was never added is not in its parent's list: free it alone.
        if (parentList == nullptr || !VPListObjectDelete2(parentList, KernelObj, TRUE))
            VPFreeObject(KernelObj);
        // With this null, the children deleted below find no parent list and do not try to remove
        // themselves from the freed one.
        KernelObj = nullptr;
        ForgetFreedKernelObjects(this, freed);
    }

    // Each child's destructor erases it from Children, which is what ends this loop.
    while (!Children.empty())
        delete Children.back();
}

void VrnDspDbObjectClass::SetBackPointer()
{
    if (KernelObj == nullptr)
        return;
    AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_DB_OBJ_PTR);
    AttrIDSetObjectRefPtrAttrib(KernelObj, VRN_DSP_ATTR_DB_OBJ_PTR, this);
}

void VrnDspDbObjectClass::ClearBackPointer()
{
    if (KernelObj != nullptr)
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_DB_OBJ_PTR);
}

// The old kernel object is unlinked but not freed, so it must still be valid on entry and remains
// the caller's to dispose of. Without ResetProps the bounding box, IsPolyObject and Children keep
// their previous state.
void VrnDspDbObjectClass::SetKernelObject(VPObjectStruct *KernelObject, bool ResetProps)
{
    VrnDspNoteSceneChange();
    ClearBackPointer();
    KernelObj = KernelObject;
    SetBackPointer();
    if (!ResetProps || KernelObj == nullptr)
        return;
    VrnDspOglObjectPropsClass typeDefaults(KernelObj->ObjType, nullptr);
    OglProps = typeDefaults;
    SetPropsOwner();
    UpdateBBox();
    IsPolyObject = KernelObj->ObjType == VP_OBJ_POLY;
    BuildChildrenFromList(KernelObj);
}

// Gives up the kernel object without freeing it. Recursive is needed when a whole list is handed
// over; otherwise the children would still hold its elements and free them on deletion.
void VrnDspDbObjectClass::DetachKernelObject(bool Recursive)
{
    VrnDspNoteSceneChange();
    ClearBackPointer();
    KernelObj = nullptr;
    if (Recursive)
        for (VrnDspDbObjectClass *child : Children)
            child->DetachKernelObject(true);
}

void VrnDspDbObjectClass::FreeDisplayLists()
{
    // Id 0 counts as a real display list; -1 stands for none and prevents a second deletion.
    if (IsLeaf() && DisplayList >= 0) {
        VrnDspGetGraphicsHooks().DeleteDisplayList(DisplayList);
        DisplayList = -1;
    }
    for (VrnDspDbObjectClass *child : Children)
        child->FreeDisplayLists();
}

// The attribute is returned unchecked, so a kernel copy that kept it yields the source's scene
// object until SetBackPointer runs on the copy.
VrnDspDbObjectClass *VrnDspDbObjectOf(const VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr)
        return nullptr;
    return static_cast<VrnDspDbObjectClass *>(
        AttrIDGetObjectRefPtrAttrib(KernelObject, VRN_DSP_ATTR_DB_OBJ_PTR));
}
