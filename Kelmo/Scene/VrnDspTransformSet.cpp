// The interactive-transformation set: references to the objects that the
// transform controller moves; a camera is followed by the view instead.
#include <algorithm>

#include "VrnDB.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspSelectionList.h"

namespace {

// The object may be a part of a camera, so its top object is tried first. The result is null if
// the object tried is not a camera.
VrnDspDbObjectCameraClass *CameraOf(VrnDspDbObjectClass *Object)
{
    VrnDspDbObjectClass *top = Object->GetCameraOrLightTop();
    return dynamic_cast<VrnDspDbObjectCameraClass *>(top != nullptr ? top : Object);
}

void MarkForRedraw(VrnDspDbObjectClass *Object)
{
    Object->GetSetLstNeedsUpd(1);
}

} // namespace

// A nonzero TransformMode marks an object as already taken, so adding it twice does nothing. The
// controller is freed because its box and geometry fit the former set.
void VrnDBClass::AddToTransformSet(VrnDspDbObjectClass *Object, int Mode)
{
    if (Object == nullptr || Object->TransformMode != 0)
        return;
    Object->TransformMode = Mode;
    if (Object->Kind != kVrnDspDbKindCamera) {
        TransformSetRoot->Children.push_back(Object);
        MarkForRedraw(Object);
        FreeTransformController();
        return;
    }
    // A camera is not put in the set; it is remembered in CameraUnderTransform, and the active
    // window takes over its parameters.
    VrnDspDbObjectCameraClass *camera = CameraOf(Object);
    if (camera == nullptr)
        return;
    CameraUnderTransform = camera;
    VrnDspCameraViewHooks &views = VrnDspGetCameraViewHooks();
    const int window = views.ActiveWindow();
    // A negative index means there is no window to set up, but the camera panel opens all the
    // same.
    if (window >= 0) {
        views.SetWindowCamera(window, camera->Params);
        views.SetWindowPerspective(window, camera->Params.Perspective == 1);
    }
    views.OpenCameraPanel(camera);
}

void VrnDBClass::RemoveFromTransformSet(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    Object->TransformMode = 0;
    if (static_cast<VrnDspDbObjectClass *>(CameraUnderTransform) == Object)
        CameraUnderTransform = nullptr;
    // The walk uses a copy because the recursion erases from the TransformSetRoot list, which
    // would be the very list being walked if Object were that root.
    const VrnDspDbObjectList children = Object->Children;
    for (VrnDspDbObjectClass *child : children) {
        if (child == nullptr)
            break;
        RemoveFromTransformSet(child);
    }
    VrnDspDbObjectList &set = TransformSetRoot->Children;
    // Most descendants need not be in the set themselves; they still get their mode cleared and
    // are marked for redrawing.
    const auto found = std::find(set.begin(), set.end(), Object);
    if (found != set.end())
        set.erase(found);
    MarkForRedraw(Object);
    FreeTransformController();
}

void VrnDBClass::ClearTransformSet()
{
    // The highlight goes with the controller; its flag is switched off too so
    // that no object stays drawn highlighted without being the highlight.
    if (HighlightedObject != nullptr)
        SetHighlightRecursive(HighlightedObject, 0);
    HighlightedObject = nullptr;
    // The modes must be cleared before the list is emptied, since a leftover nonzero mode would
    // make AddToTransformSet refuse the object later. The list holds plain pointers, so emptying
    // it deletes no objects.
    for (VrnDspDbObjectClass *object : TransformSetRoot->Children) {
        object->TransformMode = 0;
        MarkForRedraw(object);
    }
    if (CameraUnderTransform != nullptr) {
        CameraUnderTransform->TransformMode = 0;
        CameraUnderTransform = nullptr;
    }
    TransformSetRoot->Children.clear();
    if (PolygonSelection)
        PolygonSelection->Clear();
    TransformController.reset();
}

// Without a controller the highlight is left alone, whereas ClearTransformSet removes it in either
// case.
void VrnDBClass::FreeTransformController()
{
    if (TransformController == nullptr)
        return;
    if (HighlightedObject != nullptr) {
        SetHighlightRecursive(HighlightedObject, 0);
        HighlightedObject = nullptr;
    }
    TransformController.reset();
}

// With Refresh false only the matrix is reset, and updating the views is left to the caller. For
// geometry that also leaves the script and the transform panel unchanged.
void VrnDBClass::ResetObjectMatrix(VrnDspDbObjectClass *Object, bool Refresh)
{
    if (Object == nullptr)
        return;
    if (Object->Kind == kVrnDspDbKindGeometry) {
        // The object's own reset also drops a modelling-list transformation
        // and updates the dependents.
        Object->ResetMatrix();
        if (Refresh) {
            // The script no longer moves the object either.
            VrnDspGetEditingHooks().RemoveTransformFromScript(Object->GetName().c_str());
            VrnDspGetFrameHooks().RefreshTransformPanel();
            VrnDspGetFrameHooks().RefreshAllViews();
        }
    } else if (Object->Kind == kVrnDspDbKindLight) {
        Object->ResetMatrix();
        if (Refresh)
            VrnDspGetFrameHooks().RefreshAllViews();
    } else {
        VrnDspGetFrameHooks().StatusMessage(
            "Can reset object matrix on geometry or light objects only.\n");
    }
}
