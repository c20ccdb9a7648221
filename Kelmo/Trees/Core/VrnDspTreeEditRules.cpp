/*
 * Turns edits in the tree into names, drop targets and a new sibling order. The id split off when
 * a label edit starts has to be passed back when the edit is confirmed, or the object gets a fresh
 * one. A drag is first allowed or denied, and the drop is then judged against the database's copy
 * buffer, which must be filled by then. These steps return a decision and leave the tree alone;
 * only the exchange of siblings changes the scene list, the children and the kernel list.
 */
#include "VrnDspTreeEditRules.h"

#include <algorithm>

#include "VrnDB.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "vp.h"

namespace
{

constexpr size_t kMaxSceneNameLength = 255;

bool IsList(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ;
}

// An object counts as below itself, so dropping a folder onto itself is caught by the same test.
bool Below(const VrnDspDbObjectClass *Object, const VrnDspDbObjectClass *Ancestor)
{
    for (; Object != nullptr; Object = Object->Parent)
        if (Object == Ancestor)
            return true;
    return false;
}

// Kind 2 holds children when it is a folder of any sort; cameras and lights
// only as their containers.
bool HoldsChildren(const VrnDspDbObjectClass *Object)
{
    // A geometry object without a kernel object is taken as a folder even when it is empty.
    if (Object->Kind == kVrnDspDbKindGeometry)
        return !Object->Children.empty() || Object->IsContainer || Object->KernelObj == nullptr ||
               IsList(Object->KernelObj);
    return Object->IsContainer;
}

// A position in the scene list, the parent's kernel list, or (for a
// container without kernel list) among the parent's children; -1 when none.
int PositionOf(VrnDBClass &Db, const VrnDspDbObjectClass *Object)
{
    // The kernel list takes precedence over the children when both are available, so the index
    // fits the list that VrnDspSwapSiblingObjects writes to.
    if (Object->Kind == kVrnDspDbKindScene) {
        for (size_t i = 0; i < Db.Scenes.size(); i++)
            if (Db.Scenes[i].get() == Object)
                return static_cast<int>(i);
        return -1;
    }
    const VrnDspDbObjectClass *parent = Object->Parent;
    if (parent == nullptr)
        return -1;
    if (IsList(parent->KernelObj) && Object->KernelObj != nullptr)
        return VPListObjectFind(parent->KernelObj, Object->KernelObj);
    return parent->ChildIndex(Object);
}

} // namespace

VrnDspLabelEdit VrnDspStartLabelEdit(const std::string &Label)
{
    VrnDspLabelEdit edit;
    edit.Shown = Label;
    std::string base;
    // When the label has no usable id, the whole label is shown. A returned value of 0 or less is
    // stored as it is, and VrnDspEditedName turns it into -1.
    edit.PendingId = VrnDspDbEditableNameId(Label, &base);
    if (edit.PendingId > 0)
        edit.Shown = base;
    return edit;
}

std::string VrnDspEditedName(const VrnDspDbObjectClass *Object, const std::string &Label,
                             int64_t PendingId)
{
    if (Object != nullptr && Object->Kind == kVrnDspDbKindScene)
        return Label.substr(0, kMaxSceneNameLength);
    return VrnDspDbMakeUniqueName(Label.c_str(), PendingId > 0 ? PendingId : -1, false);
}

bool VrnDspMayDrag(const VrnDspDbObjectClass *Object, bool Fixed, bool TopTwoLevels)
{
    if (TopTwoLevels || Fixed || Object == nullptr || !Object->Selectable)
        return false;
    // Only direct children are examined. An object without children passes, since all_of is true
    // for an empty range.
    return std::all_of(Object->Children.begin(), Object->Children.end(),
                       [](const VrnDspDbObjectClass *Child) { return Child->Selectable; });
}

VrnDspDropDecision VrnDspDecideDrop(const VrnDBClass &Db, VrnDspDbObjectClass *DropObject,
                                    VrnDspDbObjectClass *ParentObject,
                                    const VrnDspDbObjectList &Dragged, bool Move)
{
    VrnDspDropDecision decision;
    // The first failing test supplies the message. Target is set only at the very end, so a
    // non-null Target means that all tests have passed.
    if (Db.CopyBuffer.empty()) {
        decision.Refusal = "Drop: Copy buffer empty - nothing to paste.\n";
        return decision;
    }
    if (DropObject == nullptr) {
        decision.Refusal = "Drop: Invalid destination to drop into.\n";
        return decision;
    }
    // Every held object must match, so a buffer with one camera among geometry is refused for
    // either destination. After this loop, one check of the drop object's kind covers the buffer
    // as well.
    for (const auto &held : Db.CopyBuffer)
        if (held->Kind != DropObject->Kind) {
            decision.Refusal = "Drop: Cannot drop into object of different type.\n";
            return decision;
        }
    if (DropObject->Kind != kVrnDspDbKindGeometry && DropObject->Kind != kVrnDspDbKindCamera &&
        DropObject->Kind != kVrnDspDbKindLight) {
        decision.Refusal = "Drop: Unsupported object type for drag-and-drop.\n";
        return decision;
    }
    VrnDspDbObjectClass *target = HoldsChildren(DropObject) ? DropObject : ParentObject;
    if (target == nullptr) {
        decision.Refusal = "Drop: Invalid destination to drop into.\n";
        return decision;
    }
    // The resolved target is tested, not the object under the mouse. Dropping folder F onto a
    // plain object inside F resolves to F, and that is refused. A copy skips this test, as nothing
    // is deleted afterwards.
    if (Move)
        for (const VrnDspDbObjectClass *dragged : Dragged)
            if (Below(target, dragged)) {
                decision.Refusal = "Drop: Cannot move an object into itself or into its own objects.\n";
                return decision;
            }
    decision.Target = target;
    return decision;
}

int VrnDspSwapSiblingObjects(VrnDBClass &Db, VrnDspDbObjectClass *A, VrnDspDbObjectClass *B)
{
    if (A == nullptr || B == nullptr || A == B || A->Kind != B->Kind)
        return -1;
    // Both positions are read before anything moves. With A at 1 and B at 3, f is 3 and g is 1,
    // and the function returns 3.
    const int f = PositionOf(Db, B);
    const int g = PositionOf(Db, A);
    if (f < 0 || g < 0)
        return -1;
    if (A->Kind == kVrnDspDbKindScene) {
        std::swap(Db.Scenes[static_cast<size_t>(f)], Db.Scenes[static_cast<size_t>(g)]);
        return f;
    }
    VrnDspDbObjectClass *parent = A->Parent;
    if (parent == nullptr || parent != B->Parent)
        return -1;
    auto &children = parent->Children;
    auto a = std::find(children.begin(), children.end(), A);
    auto b = std::find(children.begin(), children.end(), B);
    if (a == children.end() || b == children.end())
        return -1;
    std::iter_swap(a, b);
    // The kernel list has to follow the children, or the two orders would drift apart. B's kernel
    // object goes to A's old index and A's to B's.
    if (IsList(parent->KernelObj) && A->KernelObj != nullptr && B->KernelObj != nullptr) {
        VPListObjectInsert(parent->KernelObj, g, B->KernelObj);
        VPListObjectInsert(parent->KernelObj, f, A->KernelObj);
    }
    return f;
}
