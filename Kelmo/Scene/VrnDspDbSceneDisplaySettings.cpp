// Visibility through the tree, display properties on sets of objects and the
// active scene's animation time.
#include "VrnDB.h"
#include "VrnDspFrameServices.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSceneFileHooks.h"
#include "anim.h"
#include "geom.h"
#include "vp.h"

namespace {

// Writing through Edit keeps the change to this object even when its record is shared with others.
void ShowState(VrnDspDbObjectClass *Object, bool Visible)
{
    Object->OglProps.Edit().Visible.Value = Visible ? 1 : 0;
    VrnDspGetTreeHooks().UpdateVisibility(Object);
}

bool IsContainerObject(const VrnDspDbObjectClass *Object)
{
    return !Object->Children.empty() || Object->IsContainer;
}

} // namespace

// Visibility runs down to all descendants, but only showing also runs upwards, since an object
// inside a hidden folder must have its folders shown too. Hiding an object leaves its parents as
// they are.
void VrnDBClass::PropagateVisibility(VrnDspDbObjectClass *Object, bool Visible)
{
    if (Object == nullptr)
        return;
    // An object that is being transformed leaves the transform set before it is hidden.
    if (!Visible && Object->TransformMode != 0)
        RemoveFromTransformSet(Object);
    ShowState(Object, Visible);
    VrnDspRebuildDependencyWindowSoon();
    // Parents are switched with ShowState rather than by recursion, which would show all siblings
    // as well. The climb ends at the first parent that is not of the geometry kind.
    if (Visible && Object->Kind != kVrnDspDbKindScene)
        for (VrnDspDbObjectClass *folder = Object->Parent;
             folder != nullptr && folder->Kind == kVrnDspDbKindGeometry; folder = folder->Parent)
            ShowState(folder, true);

    if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Object)) {
        PropagateVisibility(scene->GeomRoot.get(), Visible);
        PropagateVisibility(scene->Cameras.get(), Visible);
        PropagateVisibility(scene->Lights.get(), Visible);
        return;
    }
    const VrnDspDbObjectList children = Object->Children;
    for (VrnDspDbObjectClass *child : children) {
        if (child == nullptr)
            break;
        PropagateVisibility(child, Visible);
    }
}

// Index selects the mode: -1 with Flag saves the current records as the reference, -1 without it
// restores them, and any other index sets one property from Value. Saving returns false because
// nothing displayed changes; restoring returns true.
bool VrnDBClass::SetObjectsOGLProperty(const VrnDspDbObjectList &Objects,
                                       const VrnDspOglObjectPropsClass *Value, int Index, bool Flag)
{
    VrnDspDbObjectList working;
    // Only a single selected container is widened to its subtree. Several selected objects are
    // taken exactly as listed.
    if (Objects.size() == 1 && Objects[0] != nullptr && IsContainerObject(Objects[0]) &&
        (Objects[0]->Kind == kVrnDspDbKindGeometry || Objects[0]->Kind == kVrnDspDbKindLight ||
         Objects[0]->Kind == kVrnDspDbKindAxes))
        VrnDspDbCollectSubtree(Objects[0], working);
    else
        working = Objects;

    if (Index == -1 && Flag) {
        for (VrnDspDbObjectClass *object : working)
            if (object != nullptr)
                object->RefOglProps = object->OglProps;
        return false;
    }
    if (Index == -1) {
        for (VrnDspDbObjectClass *object : working) {
            if (object == nullptr)
                continue;
            object->OglProps = object->RefOglProps.Get();
            object->SetPropsOwner();
            object->SyncPropsFromAttributes(false);
            object->GetSetLstNeedsUpd(1);
        }
        return true;
    }

    bool changed = false;
    for (VrnDspDbObjectClass *object : working) {
        if (object == nullptr)
            continue;
        if (Value == nullptr) {
            KelmoLogErrPrintf("Null object's OGL property detected and ignored.\n");
            continue;
        }
        // Cameras, lights and axes pass the value on to their direct children before taking it
        // themselves.
        if (object->Kind == kVrnDspDbKindCamera || object->Kind == kVrnDspDbKindLight ||
            object->Kind == kVrnDspDbKindAxes)
            for (VrnDspDbObjectClass *child : object->Children)
                if (child != nullptr)
                    child->SetOGLProperty(Value, Index, false);
        // Only objects that report a change are marked for update, so setting a value that changes
        // nothing triggers no rebuild here.
        if (object->SetOGLPropValue(Value, Index, false)) {
            object->GetSetLstNeedsUpd(1);
            changed = true;
        }
    }
    return changed;
}

void VrnDBClass::SetAnimationTime(double Time)
{
    // The frame's clock first: property values read it while they are drawn.
    if (VrnDspFrameServices *frame = VrnDspGetFrameServices())
        frame->SetAnimationTime(Time);
    if (ActiveScene == nullptr || ActiveScene->GeomRoot == nullptr)
        return;
    VPObjectStruct *geometry = ActiveScene->GeomRoot->KernelObj;
    if (geometry == nullptr)
        return;
    // The setter returns the previous mode, which is put back after the evaluation so that other
    // users of this global setting are not affected.
    const VornBType reverse = GMAnimSetReverseHierarchyMatProd(FALSE);
    GMAnimEvalAnimation(Time, geometry);
    VrnDspNoteSceneChange(); // the animation's matrices moved the objects
    GMAnimSetReverseHierarchyMatProd(reverse);
    // Only top-level objects with display-property animation are marked for an update.
    for (VrnDspDbObjectClass *top : ActiveScene->GeomRoot->Children)
        if (top != nullptr && top->KernelObj != nullptr && GMAnimHasDispPropAttrib(top->KernelObj))
            top->GetSetLstNeedsUpd(1);
}
