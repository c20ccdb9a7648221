// The bend-and-twist deformation's input: mouse drags of the handles, and
// tracked hands (hover, grab, drag, gestures) and dropped objects through
// generic events.
#include <cassert>
#include <cstring>
#include <vector>

#include "KelmoDllDeform3D.h"
#include "VrnMdlrDropEvent.h"
#include "VrnMdlrHandGestures.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// Turns mouse events and generic events into handle drags on the controller kept in the function's
// local data. Both paths map an object's name to a handle id, note where the press or grab
// happened, and pass the offset from that point to Deform3DCtrlDrag while Dragging is 1. Hands
// must hover over a handle first, since a grab reuses the id and highlight that the hover left
// behind. A dropped object is only recorded when its event comes, and a later spatial event hands
// it to the deformation.
constexpr int kHandGrab = 1, kHandHover = 2, kHandDrag = 3;
constexpr int kObjByNameFlags = 2;

// The cast gives null for local data of another class just as for a null FI, so callers need a
// single null test.
VrnMdlrDeform3DLclClass *Local(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? dynamic_cast<VrnMdlrDeform3DLclClass *>(FI->LclData()) : nullptr;
}

bool Highlighted(const VrnMdlrDeform3DLclClass *D)
{
    // A null name and a name that begins with None both mean that nothing is highlighted.
    return D->HighlightName != nullptr && std::strncmp(D->HighlightName, "None", 4) != 0;
}

void SetHighlightName(VrnMdlrDeform3DLclClass *D, const char *Name)
{
    // The old name is freed before the new one is copied, so Name must not point into
    // D->HighlightName.
    VornFree(D->HighlightName);
    D->HighlightName = VornStrdup(Name);
}

void Unhighlight(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform3DLclClass *D)
{
    // The handle is looked up again by its name, and the stored name goes back to None even when
    // no such object is found.
    if (VPObjectStruct *h = KelmoMdlrDllGetObjByName(FI, D->HighlightName, kObjByNameFlags, false))
        KelmoMdlrDllHighlightObject(FI, h, false);
    SetHighlightName(D, "None");
}

// The handle under the first hand (its id kept in HandleId), or null.
VPObjectStruct *HandleUnderCursor(VrnMdlrDeform3DLclClass *D,
                                  const VrnMdlrSpatialMMouseEventStruct &P)
{
    VPObjectStruct *under = VrnMdlrSpatialPicked(P, 0);
    if (under == nullptr)
        return nullptr;
    // An object that is no handle gives id 0, which also wipes the id of the last hover.
    D->HandleId = Deform3DCtrlHandleId(under->ObjName);
    return D->HandleId != 0 ? under : nullptr;
}

// Hover highlights the handle under the hand; a grab over a highlighted
// handle starts dragging it (true).
bool Hover(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform3DLclClass *D,
           const VrnMdlrSpatialMMouseEventStruct &P)
{
    switch (P.EventCode[0]) {
    case kHandGrab:
        // A grab does not pick again; it relies on the HandleId stored by the hover that set the
        // highlight.
        if (!Highlighted(D))
            return false;
        Unhighlight(FI, D);
        return true;
    case kHandHover:
        // A hover event also ends a running drag.
        D->Dragging = 0;
        if (VPObjectStruct *h = HandleUnderCursor(D, P)) {
            KelmoMdlrDllHighlightObject(FI, h, true);
            SetHighlightName(D, h->ObjName);
        } else if (Highlighted(D))
            Unhighlight(FI, D);
        return false;
    default: return false;
    }
}

void TakeDrop(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform3DLclClass *D)
{
    if (D->DroppedObj != nullptr) {
        D->Object.Set(D->DroppedObj, nullptr);
        Deform3DTakeObject(FI, D->DroppedObj);
    } else
        D->Object.Set(nullptr, nullptr);
    // DropLocked stays set here, so Dropped ignores further drops until a closing gesture clears
    // it.
    D->DropPending = 0;
    KelmoMdlrDllRequestIntermediateUpdate(FI, false);
}

void Spatial(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct p;
    std::memcpy(&p, Event->Data, sizeof(p));
    VrnMdlrFuncInfoStruct *fi = p.FuncInfo != nullptr ? p.FuncInfo : Event->FuncInfo;
    VrnMdlrDeform3DLclClass *d = Local(fi);
    assert(d != nullptr && "LclData != NULL");
    if (d == nullptr || d->Controller == nullptr)
        return;
    if (d->DropPending && d->DropLocked)
        TakeDrop(fi, d);
    double x = 0, y = 0;
    VrnMdlrSpatialScreen(p, 0, x, y);
    if (Hover(fi, d, p)) {
        d->StartX = x, d->StartY = y;
        d->Dragging = 1;
        KelmoMdlrDllRequestIntermediateUpdate(fi, false);
    }
    if (p.EventCode[0] == kHandDrag && d->Dragging == 1) {
        // Hands have no view matrix of their own: the active view's turn.
        VornHmgnMatType view, rot;
        MatGenUnitMat(view);
        KelmoMdlrDllGetViewMat(fi, &view[0][0]);
        MatRotateFactorMatrix(view, rot);
        const uint8_t *ui = VrnMdlrSpatialUIStateOf(p);
        const bool shift = ui != nullptr && ui[2] != 0;
        // Exactly one of Ctrl and Shift is passed as held, because a twist drag with neither
        // changes nothing. Offsets are quartered: a hand 1 unit across from its start gives 0.25,
        // which is 90 degrees on a twist handle.
        Deform3DCtrlDrag(d->Controller, d->HandleId, !shift, shift, (d->StartX - x) / 4,
                         (d->StartY - y) / 4, 1.0, rot);
        KelmoMdlrDllRequestIntermediateUpdate(fi, false);
    }
    if (p.EventCode[1] == kHandDrag) {
        d->HandleScale = KelmoMdlrDllHandleMMouseSecondaryEventModifier(
            fi, reinterpret_cast<const double *>(Event->Data), 1, &d->SecondaryState,
            &d->SecondaryRef, 2, true);
        d->Controller->SetHandleScale(d->HandleScale);
        // SetHandleScale only stores the number, so the handles have to be rebuilt with it.
        Deform3DCtrlRebuild(d->Controller);
        // Scaling with the second hand cancels the first hand's drag, which then needs a new grab.
        d->Dragging = 0;
        KelmoMdlrDllRequestIntermediateUpdate(fi, false);
    } else
        d->SecondaryState = false;
    if (const int event = VrnMdlrClosingGestureEvent(p.EventCode[0])) {
        // Clearing the lock along with the pending drop lets Dropped accept objects again.
        d->DropPending = d->DropLocked = 0;
        d->DroppedObj = nullptr;
        d->Dragging = 0;
        KelmoMdlrDllTriggerModelingFunc(fi, event);
        KelmoMdlrDllRequestIntermediateUpdate(fi, false);
    }
}

void Dropped(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrDeform3DLclClass *d = Local(Event->FuncInfo);
    if (d == nullptr || d->DropLocked)
        return;
    const std::vector<VPObjectStruct *> dropped = VrnMdlrDroppedObjects(*Event);
    VPObjectStruct *one = dropped.size() == 1 ? dropped[0] : nullptr;
    // Two objects dropped together count as none, and so does one that is neither polygonal nor a
    // surface.
    if (one != nullptr && (VP_IS_POLY_OBJ(one) || VP_IS_SRF_OBJ(one))) {
        d->DroppedObj = one;
        d->DropLocked = d->DropPending = 1;
    } else
        d->DroppedObj = nullptr;
}

} // namespace

int Deform3DMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrDeform3DLclClass *d = Local(fi);
    if (d == nullptr || d->Controller == nullptr)
        return 0;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        d->TakeKeys(Event->Modifiers);
        d->HandleId = 0;
        if (Event->PObj != nullptr && Event->PObj->ObjName != nullptr) {
            d->StartX = Event->WinX, d->StartY = Event->WinY;
            d->HandleId = Deform3DCtrlHandleId(Event->PObj->ObjName);
            if (d->HandleId != 0) {
                d->Dragging = 1;
                // Moves are measured from the press, so this saved state is the base for each of
                // them: dragging to 0.1 and then to 0.25 ends where 0.25 alone would.
                Deform3DCtrlSaveState(d->Controller);
            }
        }
        return 1;
    case VRN_MDLR_MOUSE_OTHER: {
        if (d->Dragging == 1) {
            VornHmgnMatType view, rot;
            std::memcpy(view, Event->ViewMat, sizeof(view));
            MatRotateFactorMatrix(view, rot);
            // Cursor motion in the view plane, in scene units.
            const double s = MatScaleFactorMatrix(view);
            // With a view scale of 2, 10 units of cursor motion become 5 in the scene; a scale
            // that is not positive falls back to 1.
            const double scale = s > 0 ? 1 / s : 1;
            Deform3DCtrlDrag(d->Controller, d->HandleId, d->CtrlDown, d->ShiftDown,
                             d->StartX - Event->WinX, d->StartY - Event->WinY, scale, rot);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        // A release with no drag running leaves no undo step pending.
        if (d->Dragging == 1) {
            d->Dragging = 0;
            d->HandleId = 0;
            d->PushUndoPending = 1;
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        return 1;
    default: return 0;
    }
}

int Deform3DGenericCB(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr)
        return 0;
    if (Event->Type == VRN_MDLR_GENERIC_SPATIAL)
        Spatial(Event);
    else if (Event->Type == VRN_MDLR_GENERIC_SELECTION)
        Dropped(Event);
    return 0;
}
