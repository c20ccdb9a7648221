// The bend-and-twist deformation's handler: a rod through the object's box
// whose dragged handles bend, twist, stretch, turn and move it.
#include <cassert>
#include <cstring>

#include "KelmoDllDeform2D.h"
#include "KelmoDllDeform3D.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspColor.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"

namespace
{

// The first attribute is dropped from an object when it is taken for deforming, the second from a
// result before it is inserted.
constexpr VornAttrIDType kObjMatrixAttr = 367, kWrapperAttr = 479;
// Serves as the upper limit of input 3, the maximal edge length, which is in effect unbounded
// above.
constexpr double kKernelInfinity = 2.3197171528332553e25;

// Null when the local data is missing or of another class.
VrnMdlrDeform3DLclClass *Local(VrnMdlrFuncInfoStruct *FI)
{
    return dynamic_cast<VrnMdlrDeform3DLclClass *>(FI->LclData());
}


// An empty name counts as none, so the object is then given a null name.
void Name(VPObjectStruct *Obj, const VrnMdlrDeform3DLclClass *D)
{
    const char *name = D->GetName();
    VPSetObjectName(Obj, name != nullptr && name[0] != '\0' ? name : nullptr);
}

// The deformed working copy, named; null (with the message) when the sweep
// could not be made.
VPObjectStruct *Deformed(VrnMdlrFuncInfoStruct *FI, const VrnMdlrDeform3DLclClass *D)
{
    // Each result is computed afresh from WorkObj, never from the previous result, so repeated
    // updates do not add up. The caller receives a new object.
    VPObjectStruct *r = Deform3DCtrlApply(D->Controller, D->WorkObj, D->SmoothNormals);
    if (r == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 1, "No deformation is defined yet.");
        return nullptr;
    }
    Name(r, D);
    return r;
}

// Obj stays as it is; a length of 0 copies without splitting polygons.
VPObjectStruct *RefinedCopy(const VPObjectStruct *Obj, double MaxEdgeLen)
{
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, false);
    if (copy != nullptr && MaxEdgeLen > 0)
        VrnMdlrTriangulatePolys(copy, MaxEdgeLen);
    return copy;
}

// Ends a session but keeps the local data. The null Controller makes the next VrnMdlrDeform3D call
// start a new session, and the null OrigObj makes it take the object again.
void Finish(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform3DLclClass *D)
{
    delete D->Controller;
    D->Controller = nullptr;
    VPFreeObject(D->OrigObj);
    VPFreeObject(D->WorkObj);
    D->OrigObj = D->WorkObj = nullptr;
    D->Dragging = 0;
    (void)FI;
}

void SetBoolProp(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props, const char *Name,
                 bool Value)
{
    KelmoMdlrDllSetOGLProp(FI, Props, Name, VRN_MDLR_OGL_PROP_BOOL, &Value);
}

// The host paints a shown list in one highlight colour; each part of the
// controller keeps its own (its list's where it has none), in every way
// the part may be drawn. Parts made of several pieces are lists too.
void ShowOwnColours(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Shown, bool HasColour = false,
                    int R = 0, int G = 0, int B = 0)
{
    // A part's own colour replaces the inherited one. The rod's list carries (50, 100, 255), so
    // its member gets that colour unless it has one itself.
    if (AttrIDGetObjectRGBColor(Shown, &R, &G, &B))
        HasColour = true;
    if (VP_IS_OLST_OBJ(Shown)) {
        for (int i = 0; VPObjectStruct *part = VPListObjectGet(Shown, i); i++)
            ShowOwnColours(FI, part, HasColour, R, G, B);
        return;
    }
    // Without an own or inherited colour the host's properties are not even looked up, and the
    // part keeps the host's colour.
    VrnDspOglObjectPropsClass *props =
        HasColour ? KelmoMdlrDllGetObjectOGLProps(FI, Shown) : nullptr;
    if (props == nullptr)
        return;
    const VrnDspRGBColorStruct colour(static_cast<unsigned char>(R), static_cast<unsigned char>(G),
                                      static_cast<unsigned char>(B));
    for (const char *name : {"FFaceClr", "IsoSClr", "WireClr"})
        KelmoMdlrDllSetOGLProp(FI, props, name, VRN_MDLR_OGL_PROP_COLOR, &colour);
}

} // namespace

// Everything restarts on Obj: the controller at rest around its box, OrigObj as a plain copy and
// WorkObj as the refined one.
bool Deform3DSetup(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj)
{
    VrnMdlrDeform3DLclClass *d = Local(FI);
    if (d == nullptr || d->Controller == nullptr || Obj == nullptr)
        return false;
    // This test comes before any free, so a rejected object leaves the running session as it was.
    if (!Deform3DCtrlInit(d->Controller, Obj)) {
        KelmoMdlrDllStatusPrintf(FI, 1, "Object has no extent to deform.");
        return false;
    }
    // OrigObj is freed before Obj is copied, so Obj must not be OrigObj itself. The caller keeps
    // Obj and may free it afterwards.
    VPFreeObject(d->OrigObj);
    d->OrigObj = VPCopyObject(nullptr, Obj, false);
    VPFreeObject(d->WorkObj);
    d->WorkObj = RefinedCopy(d->OrigObj, d->MaxEdgeLen);
    // The rebuild reads the scale, so it must be set first.
    d->Controller->SetHandleScale(d->HandleScale);
    Deform3DCtrlRebuild(d->Controller);
    return true;
}

void Deform3DTakeObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    KelmoMdlrDllSetObjectVisible(FI, Obj, true);
    AttrIDFreeObjectAttribute(Obj, kObjMatrixAttr);
    // Pushed only after a successful setup, so that undo can lead back to the undeformed object.
    if (Deform3DSetup(FI, Obj))
        FI->PushUndoObj(Obj);
    // Hidden once a working copy stands in for it, visible while there is none.
    KelmoMdlrDllSetObjectVisible(FI, Obj, Local(FI)->OrigObj == nullptr);
}

// Redraws the controller from its current vectors. The caller clears the old temporary objects
// first, otherwise they would pile up. The frames must have been made by Deform3DCtrlRebuild; a
// null one is skipped.
void Deform3DCtrlShow(Deform3DControllerStruct *C, VrnMdlrFuncInfoStruct *FI)
{
    // Normalised in place, so the controller itself is changed, not a copy.
    for (double *v : {C->Left.T, C->Left.N, C->Right.T, C->Right.N, C->Axis})
        GMVecNormalize(v);
    // The same ends the rod curve has: half the length to either side of the centre. Length 6
    // along x about the origin gives (-3, 0, 0) and (3, 0, 0).
    double p0[3], p1[3];
    for (int k = 0; k < 3; k++) {
        p0[k] = C->Center[k] - C->Length / 2 * C->Axis[k];
        p1[k] = C->Center[k] + C->Length / 2 * C->Axis[k];
    }
    const struct {
        const VPObjectStruct *Frame;
        const Deform3DEndStruct *End;
        const double *At;
    } ends[] = {{C->LeftObj, &C->Left, p0}, {C->RightObj, &C->Right, p1}};
    for (const auto &e : ends) {
        if (e.Frame == nullptr)
            continue;
        double b[3];
        // The frame's x goes to T and its z to T x N, which leaves y along N.
        GMVecCrossProd(b, e.End->T, e.End->N);
        VornHmgnMatType m;
        GMGenTransMatrixZ2Dir2(m, e.At, b, e.End->T, 1);
        if (VPObjectStruct *placed = GMTransformObject(e.Frame, m)) {
            KelmoMdlrDllAddTempDisplayObject(FI, placed, false, 1, 3, false);
            ShowOwnColours(FI, placed);
        }
    }
    VPObjectStruct *tube = Deform3DCtrlTube(C);
    if (tube == nullptr)
        return;
    // The colour goes on the list before ShowOwnColours runs, which passes it down to the tube.
    AttrIDSetObjectRGBColor(tube, 50, 100, 255);
    // Fetched now because the drawing properties below are set on the tube, not on the list around
    // it.
    VPObjectStruct *first = VPListObjectGet(tube, 0);
    KelmoMdlrDllAddTempDisplayObject(FI, tube, true, 3, 3, false);
    ShowOwnColours(FI, tube);
    // The rod is a plain tube: no isolines or knot lines on it.
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, first)) {
        SetBoolProp(FI, props, "DrwSIsos", false);
        SetBoolProp(FI, props, "DrwKnotLns", false);
    }
}

// Entry point for each event of the function. One event only creates the local data. The others
// first make sure that a controller and a working copy exist, then apply the changed input, and
// last act on the event itself, so the switch sees an up-to-date controller.
void VrnMdlrDeform3D(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        auto *d = new VrnMdlrDeform3DLclClass(FI);
        d->HighlightName = VornStrdup("None");
        FI->LclData(d);
        return;
    }
    VrnMdlrDeform3DLclClass *d = Local(FI);
    assert(d != nullptr && "LclData != NULL");
    if (d == nullptr)
        return;
    KelmoMdlrDllGetInputParameters(FI);
    if (d->Controller == nullptr) {
        // The panel's first call (or the first after OK / Cancel).
        if (FI->RunCount == 0) {
            // Registered on the first run only; a session started after OK or Cancel gets a new
            // controller but no second pair of handlers.
            KelmoMdlrDllPushMouseEventFunc(FI, Deform3DMouseCB, 4291, 7, FI);
            KelmoMdlrDllPushGenericEventFunc(FI, Deform3DGenericCB, false, FI, 0, 1.0);
        }
        // Paired with the Restore calls under OK and Cancel.
        d->PickFilters.SaveAddingTemporaries(FI);
        KelmoMdlrDllSetRealInputDomain(FI, 0.1, 10, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, kKernelInfinity, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 360, 4, 0);
        d->Controller = new Deform3DControllerStruct;
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    auto *object = static_cast<VPObjectStruct *>(d->Object.GetObj());
    // Values 1 to 4 follow the parameter table: object, handle scale, edge length, smoothing.
    // Values 5 and 6 have no parameter there; 5 takes the object again and 6 puts the handles back
    // to rest.
    const int changed = FI->IntermediateWidgetMajor;
    if (object != nullptr && (d->OrigObj == nullptr || changed == 1 || changed == 5))
        Deform3DTakeObject(FI, object);
    if (d->OrigObj == nullptr)
        return;

    if (changed == 6) {
        // The handles go back to rest around the shape as it is now.
        if (VPObjectStruct *shape =
                Deform3DCtrlApply(d->Controller, d->WorkObj, d->SmoothNormals)) {
            // The setup copies the shape, so it can be freed right after. The deformation so far
            // becomes part of the new original.
            Deform3DSetup(FI, shape);
            VPFreeObject(shape);
        }
    } else if (changed == 2) {
        d->Controller->SetHandleScale(d->HandleScale);
        Deform3DCtrlRebuild(d->Controller);
    } else if (changed == 3 && d->MaxEdgeLen > 0) {
        // Refined again from OrigObj, so that one edge length is not applied on top of another.
        VPFreeObject(d->WorkObj);
        d->WorkObj = RefinedCopy(d->OrigObj, d->MaxEdgeLen);
    }

    switch (FI->Event) {
    case VRN_MDLR_EVENT_INTERMEDIATE:
        // Clearing must come before Deform3DCtrlShow, which adds the new temporary objects.
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        if (VPObjectStruct *r = Deformed(FI, d)) {
            AttrIDFreeObjectAttribute(r, kWrapperAttr);
            // The pending flag is used up by one result, so the further updates of a drag add no
            // undo entries of their own.
            VrnMdlrInsertResultAsNamed(FI, r, {.PushUndo = d->PushUndoPending != 0});
            d->PushUndoPending = 0;
        }
        Deform3DCtrlShow(d->Controller, FI);
        // Restricts picking to temporary objects, which is what the frames and the rod are.
        d->PickFilters.NarrowKind(FI, VRN_MDLR_KIND_TEMPORARY);
        break;
    case VRN_MDLR_EVENT_UNDO:
        if (VPObjectStruct *p = FI->PopUndoObj()) {
            Name(p, d);
            // The popped object becomes the new original, with the handles at rest around it.
            Deform3DSetup(FI, p);
            KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
            VrnMdlrInsertResultAsNamed(FI, p);
            d->Controller->SetHandleScale(d->HandleScale);
            Deform3DCtrlRebuild(d->Controller);
            Deform3DCtrlShow(d->Controller, FI);
        } else
            KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        break;
    case VRN_MDLR_EVENT_OK:
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        d->PickFilters.Restore(FI);
        // The result must be made before Finish frees the controller and the working copy.
        if (VPObjectStruct *r = Deformed(FI, d))
            VrnMdlrInsertResultAsNamed(FI, r);
        Finish(FI, d);
        break;
    // Unlike OK, the session goes on: controller, copies and filters stay.
    case VRN_MDLR_EVENT_APPLY:
        if (VPObjectStruct *r = Deformed(FI, d))
            VrnMdlrInsertResultAsNamed(FI, r);
        break;
    case VRN_MDLR_EVENT_CANCEL:
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        d->PickFilters.Restore(FI);
        // Deform3DTakeObject hid the object, so giving up has to show it again.
        if (object != nullptr)
            KelmoMdlrDllSetObjectVisible(FI, object, true);
        Finish(FI, d);
        break;
    default:
        break;
    }
}
