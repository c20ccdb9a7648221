// Extrusion of a curve (or a chain of curves) along a vector, tapered
// towards a scaled copy, optionally a closed solid with a bottom and a top
// cap.
#include "KelmoDllSurfaceConstructors.h"

#include <cmath>

#include "VrnDspBasicDefs.h"
#include "geom.h"
#include "geom_fit_data.h"
#include "symb_srf_extra.h"
#include "vp.h"

namespace
{

// A sketched curve's uv twin (an object attribute).
constexpr int kKelmoSrfUVCrvAttr = 656;

// The taper's transform: scaled by Taper about the curve's box centre, then
// moved by V; a plain move by V when the taper is 1.
void ExtrudeTransform(const CagdCrvStruct *Crv, double Taper, const double V[3],
                      VornHmgnMatType Mat)
{
    if (Taper == 1.0) {
        MatGenMatTrans(V[0], V[1], V[2], Mat);
        return;
    }
    CagdBBoxStruct box;
    CagdCrvBBox(Crv, &box);
    double centre[3];
    for (int c = 0; c < 3; c++)
        centre[c] = (box.Min[c] + box.Max[c]) / 2;
    VornHmgnMatType toOrigin, scale, back, tmp;
    MatGenMatTrans(-centre[0], -centre[1], -centre[2], toOrigin);
    MatGenMatUnifScale(Taper, scale);
    MatGenMatTrans(centre[0] + V[0], centre[1] + V[1], centre[2] + V[2], back);
    MatMultTwo4by4(tmp, toOrigin, scale);
    MatMultTwo4by4(Mat, tmp, back);
}

CagdCrvStruct *Transformed(const CagdCrvStruct *Crv, VornHmgnMatType Mat)
{
    CagdCrvStruct *copy = CagdCrvCopy(Crv);
    if (copy != nullptr)
        CagdCrvMatTransform(copy, Mat);
    return copy;
}

// The caps of a closed curve: the bottom reversed (facing away from the
// walls), the top moved by the taper's transform.
VPObjectStruct *Caps(const CagdCrvStruct *Crv, VornHmgnMatType Mat, int JacobianIters,
                     const char *Name)
{
    CagdCrvStruct *reversed = CagdCrvReverse(Crv);
    CagdCrvStruct *moved = Transformed(Crv, Mat);
    CagdSrfStruct *bottom = reversed != nullptr ? CagdSrfFromNBndryCrvs(reversed, TRUE) : nullptr;
    CagdSrfStruct *top = moved != nullptr ? CagdSrfFromNBndryCrvs(moved, TRUE) : nullptr;
    CagdCrvFree(reversed);
    CagdCrvFree(moved);
    for (CagdSrfStruct *cap : {bottom, top})
        if (cap != nullptr && JacobianIters > 0)
            SymbSrfJacobianImprove(cap, 0.0, JacobianIters);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VornFree(list->ObjName);
    list->ObjName = VornStrdup(Name != nullptr ? Name : "");
    int count = 0;
    for (CagdSrfStruct *cap : {bottom, top})
        if (cap != nullptr)
            VPListObjectInsert(list, count++, VPGenSRFObject(cap));
    VPListObjectInsert(list, count, nullptr);
    return list;
}

} // namespace

void SrfCreateExtrudeFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfExtrudeData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, -kKelmoSrfInfinity, kKelmoSrfInfinity, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, kKelmoSrfInfinity, 4, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 0, 10000, 6, 0);
        KelmoMdlrDllPushGenericEventFunc(FI, SrfCreateExtrudeGenericEventCB, false, FI, 0, 1.0);
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Crv.GetObj());
    if (crv == nullptr)
        return;
    KelmoMdlrDllEnableInputParameter(FI, data->Solid != 0, 6, -1);
    // A negative scale extrudes the same way with reversed walls; a zero one
    // would give degenerate walls. The panel shows the value used.
    const bool negate = data->Scale < 0;
    if (negate)
        data->Scale = -data->Scale;
    else if (data->Scale == 0)
        data->Scale = 1e-5;
    const double v[3] = {data->Dir[0] * data->Scale, data->Dir[1] * data->Scale,
                         data->Dir[2] * data->Scale};
    VornHmgnMatType mat;
    ExtrudeTransform(crv, data->Taper, v, mat);
    const bool closed = CagdIsClosedCrv(crv) != FALSE;
    // A curve sketched on a surface carries its uv twin and its surface's
    // name; the curve parameter's scene object is the one that carries them.
    VPObjectStruct *sketched = nullptr;
    const CagdCrvStruct *uvCrvs = nullptr;
    if (VPObjectStruct *source = data->Crv.Name != nullptr
                                     ? KelmoMdlrDllGetObjByName(FI, data->Crv.Name, 2, false)
                                     : nullptr) {
        const char *srfName = VrnDspGetObjParamString(source, true);
        VPObjectStruct *uv = AttrIDGetObjectObjAttrib(source, kKelmoSrfUVCrvAttr);
        VPObjectStruct *srfObj = srfName != nullptr && srfName[0] != '\0'
                                     ? KelmoMdlrDllGetObjByName(FI, srfName, 2, false)
                                     : nullptr;
        if (srfObj != nullptr && uv != nullptr && VP_IS_CRV_OBJ(uv)) {
            const CagdSrfStruct *geom = VP_IS_SRF_OBJ(srfObj) ? srfObj->U.Srfs
                                        : VP_IS_TRIMSRF_OBJ(srfObj) && srfObj->U.TrimSrfs != nullptr
                                            ? srfObj->U.TrimSrfs->Srf
                                            : nullptr;
            sketched = srfObj;
            uvCrvs = uv->U.Crvs;
            if (geom != nullptr && !CagdAreClosedCrvs(uvCrvs, geom))
                sketched = nullptr;
        }
    }
    KelmoMdlrDllEnableInputParameter(FI, closed || sketched != nullptr, 5, -1);

    VPObjectStruct *result = nullptr;
    bool sketchCaps = false;
    if (data->Solid && sketched != nullptr) {
        if (!VP_IS_SRF_OBJ(sketched) && !VP_IS_TRIMSRF_OBJ(sketched)) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Sketched object is not a surface.");
            return;
        }
        TrimSrfStruct *caps = VP_IS_SRF_OBJ(sketched)
                                  ? VrnMdlrSrfExtrudeCapsOnSrf(FI, sketched->U.Srfs, uvCrvs)
                                  : VrnMdlrSrfExtrudeCapsOnTrimSrf(FI, sketched->U.TrimSrfs, uvCrvs);
        if (caps != nullptr) {
            // The first cap stays on the sketched surface, the rest move to the far end.
            result = VPGenLISTObject(nullptr);
            VornFree(result->ObjName);
            result->ObjName = VornStrdup(data->GetName() != nullptr ? data->GetName() : "");
            if (caps->Pnext == nullptr)
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct the top cap.");
            for (TrimSrfStruct *cap = caps->Pnext; cap != nullptr; cap = cap->Pnext)
                TrimSrfMatTransform(cap, mat);
            while (caps != nullptr) {
                TrimSrfStruct *next = caps->Pnext;
                caps->Pnext = nullptr;
                VPListObjectAppend(result, VPGenTRIMSRFObject(caps));
                caps = next;
            }
            sketchCaps = true;
        }
    } else if (data->Solid) {
        if (closed)
            result = Caps(crv, mat, data->JacobianIters, data->GetName());
        else
            KelmoMdlrDllStatusPrintf(FI, 0, "Can add caps only if extruded curve is closed.  Ignored.");
    }
    CagdSrfStruct *walls = nullptr;
    for (const CagdCrvStruct *c = crv; c != nullptr; c = c->Pnext) {
        CagdSrfStruct *wall = nullptr;
        if (data->Taper == 1.0) {
            CagdVecStruct vec = {};
            for (int i = 0; i < 3; i++)
                vec.Vec[i] = v[i];
            wall = CagdExtrudeSrf(c, &vec);
        } else {
            CagdCrvStruct *far = Transformed(c, mat);
            wall = far != nullptr ? CagdRuledSrf(c, far, 2, 2) : nullptr;
            CagdCrvFree(far);
        }
        if (wall != nullptr) {
            wall->Pnext = walls;
            walls = wall;
        }
    }
    if (walls == nullptr) {
        VPFreeObject(result);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct an extruded surface.");
        return;
    }
    // Rebuilding the chain front first puts the walls back in curve order.
    CagdSrfStruct *ordered = nullptr;
    while (walls != nullptr) {
        CagdSrfStruct *next = walls->Pnext;
        walls->Pnext = nullptr;
        CagdSrfStruct *wall = negate ? CagdSrfReverse(walls) : walls;
        if (negate)
            CagdSrfFree(walls);
        if (wall != nullptr) {
            wall->Pnext = ordered;
            ordered = wall;
        }
        walls = next;
    }
    if (result == nullptr)
        result = VPGenLISTObject(nullptr);
    const int count = VPListObjectLength(result);
    VPListObjectInsert(result, count, VPGenSRFObject(ordered));
    VPListObjectInsert(result, count + 1, nullptr);
    InsertNamedResult(FI, result, data->GetName());
    if (sketchCaps)
        KelmoMdlrDllSetObjectVisible(FI, sketched, false);
}
