// "Crv Trans On Srf": a curve on a surface moved, turned and scaled in the
// surface's uv plane with a controller drawn on the surface.
#include <cmath>
#include <cstring>
#include <string>

#include "KelmoDllSrfSketch.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspSettingsProps.h"
#include "VrnMdlrPickFilters.h"
#include "geom.h"
#include "prim_controller.h"
#include "symb.h"

namespace
{

// What a drag does to the uv curve. SelectMode chooses it from the handle and the key held,
// StepMatrix acts on it, and kModeNone means that no drag starts.
enum { kModeNone, kModeScaleU, kModeScaleV, kModeScaleUV, kModeTranslate, kModeRotate };

// Only surfaces, lists and trimmed surfaces are picked: the pointer's uv
// comes from the surface under it.
constexpr int kSrfPickMask = 2688;

// State that lives between the calls of the function and the mouse events, both of which work on
// it. UVCrv is the curve being edited and Controller its handles, also in uv; both are owned here
// and must get the same transformations to stay together.
struct SrfCrvTransformData : VrnMdlrLclDataClass {
    explicit SrfCrvTransformData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
    }
    ~SrfCrvTransformData() override { Clear(); }
    // The pointers are set to null after the free, since the destructor calls this again after OK
    // or Cancel have already cleared the record.
    void Clear()
    {
        CagdCrvFreeList(UVCrv);
        VPFreeObject(Controller);
        UVCrv = nullptr;
        Controller = nullptr;
        SrfName.clear();
    }
    VrnMdlrObjParamStruct Crv;
    bool CtrlDown = false, ShiftDown = false, Dragging = false;
    int Mode = kModeNone;
    VrnMdlrPickFilters PickFilters;
    double PrevUV[2] = {0, 0}, CurUV[2] = {0, 0};
    // Scale, Translate and RotAngle hold the latest mouse step alone, while the Total fields
    // gather the steps since the button went down and serve the status line.
    double Scale[2] = {1, 1}, Translate[2] = {0, 0}, RotAngle = 0;
    double TotalScale[2] = {1, 1}, TotalTranslate[2] = {0, 0}, TotalRotAngle = 0;
    CagdCrvStruct *UVCrv = nullptr;
    VPObjectStruct *Controller = nullptr;
    // The surface is remembered by name and looked up at each use, so no pointer to an object of
    // the scene is kept between events.
    std::string SrfName;
};

// The surface is borrowed from the scene and must not be freed. An empty name gives null silently,
// as before a curve is loaded; a name that finds no surface is reported.
const CagdSrfStruct *FindSurface(VrnMdlrFuncInfoStruct *FI, const SrfCrvTransformData *Data)
{
    if (Data->SrfName.empty())
        return nullptr;
    VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, Data->SrfName.c_str(), 2, false);
    if (obj != nullptr && VP_IS_SRF_OBJ(obj) && obj->U.Srfs != nullptr)
        return obj->U.Srfs;
    KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find the surface \"%s\" the curve is on.",
                             Data->SrfName.c_str());
    return nullptr;
}

// Centre of the bounding box of the first curve in the chain: a box from (0.2, 0.4) to (0.6, 0.8)
// gives (0.4, 0.6). The copy is there so that the chain can be cut without touching the const
// input.
void BoxCentre(const CagdCrvStruct *Crv, double C[2])
{
    CagdBBoxStruct box;
    CagdCrvStruct *one = CagdCrvCopy(Crv);
    one->Pnext = nullptr;
    CagdCrvBBox(one, &box);
    CagdCrvFree(one);
    C[0] = (box.Min[0] + box.Max[0]) / 2;
    C[1] = (box.Min[1] + box.Max[1]) / 2;
}

// Builds the handles round the uv box of the curve and replaces the earlier ones. The surface is
// looked up only to make sure it exists, so SrfName and UVCrv must both be set before the call.
void BuildController(VrnMdlrFuncInfoStruct *FI, SrfCrvTransformData *Data)
{
    if (FindSurface(FI, Data) == nullptr || Data->UVCrv == nullptr)
        return;
    CagdBBoxStruct box;
    CagdCrvStruct *one = CagdCrvCopy(Data->UVCrv);
    one->Pnext = nullptr;
    CagdCrvBBox(one, &box);
    CagdCrvFree(one);
    VPFreeObject(Data->Controller);
    Data->Controller = PrimGenTransformController2DCrvs(&box);
}

// Every uv curve composed with the surface, in one curve object.
VPObjectStruct *ComposeOnSrf(VrnMdlrFuncInfoStruct *FI, const SrfCrvTransformData *Data)
{
    const CagdSrfStruct *srf = FindSurface(FI, Data);
    if (srf == nullptr)
        return nullptr;
    CagdCrvStruct *chain = nullptr;
    for (const CagdCrvStruct *c = Data->UVCrv; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *one = CagdCrvCopy(c);
        one->Pnext = nullptr;
        CagdCrvStruct *euclid = SymbComposeSrfCrv(srf, one, 0, 0.0);
        CagdCrvFree(one);
        if (euclid != nullptr) {
            // Prepending turns the order of the chain round, and a curve whose composition fails
            // is left out. Null is returned only if none is left.
            euclid->Pnext = chain;
            chain = euclid;
        }
    }
    return chain != nullptr ? VPGenCRVObject(chain) : nullptr;
}

const char *ResultName(const SrfCrvTransformData *Data)
{
    const char *name = Data->GetName();
    return name != nullptr && name[0] != '\0' ? name : "CrvOnSrfTr";
}

void Insert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    VrnMdlrInsertResult(FI, Obj, Name);
}

// The preview is the composed curve alone. The uv twin and the surface name are attached only on
// OK or Apply, in SrfCrvTransform.
void InsertPreview(VrnMdlrFuncInfoStruct *FI, const SrfCrvTransformData *Data)
{
    if (VPObjectStruct *obj = ComposeOnSrf(FI, Data))
        Insert(FI, obj, ResultName(Data));
}

void ShowController(VrnMdlrFuncInfoStruct *FI, const SrfCrvTransformData *Data)
{
    const CagdSrfStruct *srf = FindSurface(FI, Data);
    if (srf == nullptr || Data->Controller == nullptr)
        return;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Data->Controller, i); i++) {
        // The handles are kept in uv and mapped onto the surface only for display, so they bend
        // with it. The original uv members stay in Controller for hit testing.
        CagdCrvStruct *euclid = SymbComposeSrfCrv(srf, member->U.Crvs, 0, 0.0);
        if (euclid == nullptr)
            continue;
        VPObjectStruct *obj = VPGenCRVObject(euclid);
        const char *name = member->ObjName != nullptr ? member->ObjName : "";
        if (std::strcmp(name, "R") == 0)
            AttrIDSetObjectRGBColor(obj, 170, 125, 166);
        else if (std::strcmp(name, "XY") == 0)
            AttrIDSetObjectRGBColor(obj, 141, 179, 117);
        else
            AttrIDSetObjectRGBColor(obj, 255, 128, 64);
        // The number is the member's place in Controller, counted from 1, as in "X_1". It keeps to
        // that place even when an earlier member could not be composed.
        const std::string label = std::string(name) + "_" + std::to_string(i + 1);
        VornFree(obj->ObjName);
        obj->ObjName = VornStrdup(label.c_str());
        AttrIDSetObjectIntAttrib(obj, 285, 2); // drawn thicker
        VPListObjectAppend(list, obj);
    }
    VornFree(list->ObjName);
    list->ObjName = VornStrdup("TransCntrlr2D");
    KelmoMdlrDllAddTempDisplayObject(FI, list, false, 3, 3, true);
}

void SelectMode(SrfCrvTransformData *Data, const char *Name)
{
    if (Name == nullptr) {
        Data->Mode = kModeNone;
        return;
    }
    const bool x = std::strcmp(Name, "X") == 0, y = std::strcmp(Name, "Y") == 0,
               xy = std::strcmp(Name, "XY") == 0;
    // Ctrl wins when both keys are down. With Ctrl, X and Y both move freely in u and v and XY
    // rotates; with Shift, X scales u, Y scales v and XY scales both. With neither key the mode
    // stays as it was, which is kModeNone after a button release.
    if (Data->CtrlDown)
        Data->Mode = x || y ? kModeTranslate : xy ? kModeRotate : kModeNone;
    else if (Data->ShiftDown)
        Data->Mode = x ? kModeScaleU : y ? kModeScaleV : xy ? kModeScaleUV : kModeNone;
}

bool NearestHandle(SrfCrvTransformData *Data)
{
    // The limit is 0.1 in uv units, whatever the size of the surface's domain. A pointer at (0.5,
    // 0.5) and a handle centred at (0.53, 0.54) give 0.0025, a hit. As best shrinks with each hit,
    // the nearest handle wins; with none in reach the name stays null and the mode becomes
    // kModeNone.
    double best = 0.01; // squared uv distance
    const char *name = nullptr;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Data->Controller, i); i++) {
        double c[2];
        BoxCentre(member->U.Crvs, c);
        const double d2 = (Data->CurUV[0] - c[0]) * (Data->CurUV[0] - c[0]) +
                          (Data->CurUV[1] - c[1]) * (Data->CurUV[1] - c[1]);
        if (d2 < best) {
            best = d2;
            name = member->ObjName;
        }
    }
    SelectMode(Data, name);
    return Data->Mode != kModeNone;
}

// Fills Mat with the transformation for the pointer's way since the last event and adds that step
// to the totals. Mat is set only when true is returned.
bool StepMatrix(VrnMdlrFuncInfoStruct *FI, SrfCrvTransformData *Data, VornHmgnMatType Mat)
{
    const VrnDspMouseSensePropsStruct *sense = KelmoMdlrDllGetMouseSenseProps(FI);
    const double s = sense != nullptr ? sense->MouseFactor : 1.0;
    const double du = Data->CurUV[0] - Data->PrevUV[0], dv = Data->CurUV[1] - Data->PrevUV[1];
    // Movement in u and v counts together: with a mouse factor of 1, a step of 0.05 in u alone
    // gives 0.1 and hence a scale of 1.1.
    const double a = 2 * s * (du + dv);
    double c[2];
    BoxCentre(Data->UVCrv, c);
    VornHmgnMatType toOrigin, step, back, tmp;
    MatGenMatTrans(-c[0], -c[1], 0, toOrigin);
    MatGenMatTrans(c[0], c[1], 0, back);
    switch (Data->Mode) {
    case kModeScaleU:
    case kModeScaleV:
    case kModeScaleUV:
        Data->Scale[0] = Data->Mode == kModeScaleV ? 1 : 1 + a;
        Data->Scale[1] = Data->Mode == kModeScaleU ? 1 : 1 + a;
        MatGenMatScale(Data->Scale[0], Data->Scale[1], 1, step);
        // Scales multiply where the other totals add up: two steps of 1.1 show as 1.21.
        Data->TotalScale[0] *= Data->Scale[0];
        Data->TotalScale[1] *= Data->Scale[1];
        break;
    case kModeTranslate:
        Data->Translate[0] = du;
        Data->Translate[1] = dv;
        // A translation needs no pivot, so it is written straight to Mat and skips the product
        // below.
        MatGenMatTrans(du, dv, 0, Mat);
        Data->TotalTranslate[0] += du;
        Data->TotalTranslate[1] += dv;
        return true;
    case kModeRotate:
        Data->RotAngle = du + dv;
        MatGenMatRotZ1(Data->RotAngle, step);
        Data->TotalRotAngle += Data->RotAngle;
        break;
    default:
        return false;
    }
    // Points are row vectors in this library, so the matrices act from left to right: centre to
    // origin, scale or turn, then back. In another order the curve would drift away from its place
    // while being scaled or turned.
    MatMultTwo4by4(tmp, toOrigin, step);
    MatMultTwo4by4(Mat, tmp, back);
    return true;
}

void ShowStatus(VrnMdlrFuncInfoStruct *FI, const SrfCrvTransformData *Data)
{
    // The angle is kept in radians and converted for display, so 0.5 shows as 28.65 degrees.
    if (Data->Mode == kModeTranslate)
        KelmoMdlrDllStatusPrintf(FI, 0, "Translate: U = %.2lf, V = %.2lf", Data->TotalTranslate[0],
                                 Data->TotalTranslate[1]);
    else if (Data->Mode == kModeRotate)
        KelmoMdlrDllStatusPrintf(FI, 0, "Rotation: %.2lf degs.", Data->TotalRotAngle * 57.29577951308232);
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "Scale: U = %.2lf, V = %.2lf", Data->TotalScale[0],
                                 Data->TotalScale[1]);
}

// Loads the named curve on a surface into the working record; false (with
// the status) when it is not one.
bool LoadCurve(VrnMdlrFuncInfoStruct *FI, SrfCrvTransformData *Data)
{
    VPObjectStruct *obj =
        Data->Crv.Name != nullptr ? KelmoMdlrDllGetObjByName(FI, Data->Crv.Name, 2, false) : nullptr;
    if (obj == nullptr)
        return false;
    const VPObjectStruct *uv = VP_IS_CRV_OBJ(obj) ? AttrIDGetObjectObjAttrib(obj, kKelmoUVCrvAttr) : nullptr;
    const char *srfName = VrnDspGetObjParamString(obj, true);
    VPObjectStruct *srf = srfName != nullptr && srfName[0] != '\0'
                              ? KelmoMdlrDllGetObjByName(FI, srfName, 2, false)
                              : nullptr;
    // All checks come before Clear, so a failed load leaves the curve loaded earlier untouched. A
    // trimmed surface is turned down as well.
    if (uv == nullptr || !VP_IS_CRV_OBJ(uv) || uv->U.Crvs == nullptr || srf == nullptr ||
        !VP_IS_SRF_OBJ(srf)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Input curve is not a curve on a single surfaces.");
        return false;
    }
    Data->Clear();
    Data->SrfName = srfName;
    // The record works on its own copy, so dragging does not alter the uv twin stored with the
    // curve in the scene.
    Data->UVCrv = CagdCrvCopy(uv->U.Crvs);
    Data->UVCrv->Pnext = nullptr;
    BuildController(FI, Data);
    return true;
}

} // namespace

int CrvOnSrfMouseEvent(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    // The cast gives null when the local data is of another type, and the event is then passed on
    // as not handled.
    auto *data = fi != nullptr ? dynamic_cast<SrfCrvTransformData *>(fi->LclData()) : nullptr;
    if (data == nullptr)
        return 0;
    data->CurUV[0] = Event->UV[0];
    data->CurUV[1] = Event->UV[1];
    data->CtrlDown = (Event->Modifiers & 2) != 0;
    data->ShiftDown = (Event->Modifiers & 4) != 0;
    switch (Event->Type) {
    case 1:
        // NearestHandle reads CurUV and the key flags, so these are stored above before the
        // switch. The totals restart with each drag, while the curve keeps the result of earlier
        // ones.
        if (data->Controller != nullptr && data->UVCrv != nullptr && NearestHandle(data)) {
            data->PrevUV[0] = data->CurUV[0];
            data->PrevUV[1] = data->CurUV[1];
            data->Dragging = true;
            data->TotalTranslate[0] = data->TotalTranslate[1] = 0;
            data->TotalScale[0] = data->TotalScale[1] = 1;
            data->TotalRotAngle = 0;
        }
        return 1;
    case 2:
        data->Mode = kModeNone;
        data->Dragging = false;
        return 1;
    case 64: {
        VornHmgnMatType mat;
        if (data->Dragging && data->UVCrv != nullptr && StepMatrix(fi, data, mat)) {
            for (CagdCrvStruct *c = data->UVCrv; c != nullptr; c = c->Pnext)
                CagdCrvMatTransform(c, mat);
            ShowStatus(fi, data);
            // The handles take the same step as the curve; otherwise they would stay behind and
            // the next press would miss them.
            for (int i = 0; VPObjectStruct *member = VPListObjectGet(data->Controller, i); i++)
                CagdCrvMatTransform(member->U.Crvs, mat);
            InsertPreview(fi, data);
            ShowController(fi, data);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        // Each step starts where the last one ended. Measured from the press instead, a pointer
        // passing 0.1, 0.2 and 0.3 would move the curve by 0.6 in total rather than 0.3.
        data->PrevUV[0] = data->CurUV[0];
        data->PrevUV[1] = data->CurUV[1];
        return 1;
    }
    default:
        return 0;
    }
}

// Sets up the mouse handler and the pick filter on the first run, loads the curve, and then acts
// on the event. The dragging itself happens in CrvOnSrfMouseEvent, which shares the record.
void SrfCrvTransform(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfCrvTransformData>(FI, VrnMdlrFrame::Fetch);
    if (data == nullptr)
        return;
    KelmoMdlrDllGetInputParameters(FI);
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, CrvOnSrfMouseEvent, 4291, 6, FI);
        data->PickFilters.Narrow(FI, data->PickFilters.Kind(), kSrfPickMask);
    }
    // Number 1 is the curve parameter, so choosing another curve loads it afresh and drops the
    // edits made so far. Other changes keep the working curve.
    if ((FI->RunCount == 0 || FI->IntermediateWidgetMajor == 1) && !LoadCurve(FI, data))
        return;
    switch (FI->Event) {
    case VRN_MDLR_EVENT_OK:
    case VRN_MDLR_EVENT_APPLY:
    case VRN_MDLR_EVENT_CANCEL:
        if (FI->Event != VRN_MDLR_EVENT_CANCEL && data->UVCrv != nullptr) {
            if (VPObjectStruct *result = ComposeOnSrf(FI, data)) {
                // The result gets a copy of the uv curve, as the record still needs its own after
                // Apply. With the twin and the surface name attached, LoadCurve can accept the
                // result as input again.
                CagdCrvStruct *uv = CagdCrvCopy(data->UVCrv);
                uv->Pnext = nullptr;
                AttrIDSetObjectObjAttrib(result, kKelmoUVCrvAttr, VPGenCRVObject(uv), FALSE);
                VrnDspSetObjParamString(result, data->SrfName.c_str(), false);
                Insert(FI, result, ResultName(data));
            }
        }
        // Apply keeps the record and the pick filter, so dragging can go on from the curve just
        // inserted; OK and Cancel end the session and give both up.
        if (FI->Event != VRN_MDLR_EVENT_APPLY) {
            data->PickFilters.Restore(FI);
            data->Clear();
        }
        break;
    case VRN_MDLR_EVENT_INTERMEDIATE:
        if (data->UVCrv != nullptr) {
            InsertPreview(FI, data);
            ShowController(FI, data);
        }
        break;
    default:
        break;
    }
}
