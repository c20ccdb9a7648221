// The slicing plane of the planar-section mode: made at the geometry's mid
// height, moved by the user with the host's transformation tool, each move
// re-running the function, and read back as a plane equation.
#include "KelmoDllVolVisual.h"

#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Kernel attributes: the plane's transparency and the host's mark for a
// temporary object the function keeps (not freed with the others).
constexpr VornAttrIDType kTransparencyAttr = 620;
constexpr VornAttrIDType kTempPreviewAttr = 92;

void PlaneMoved(VrnMdlrFuncInfoStruct *FI, int Stage)
{
    auto *data = FI != nullptr ? dynamic_cast<VrnMdlrVolVisLclClass *>(FI->LclData()) : nullptr;
    if (data == nullptr)
        return;
    if (Stage == 0) {
        if (data->SlicePlane == nullptr)
            return;
        if (const double *m = KelmoMdlrDllGetObjectMatrix(FI, data->SlicePlane)) {
            for (int i = 0; i < 16; i++)
                data->SlicePlaneMat[i] = m[i];
            data->HasSlicePlaneMat = true;
        } else {
            data->HasSlicePlaneMat = false;
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    } else if (Stage == 1) {
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    }
}

} // namespace

void VolVisSlicePlaneOn(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D)
{
    if (D->SlicePlane != nullptr || D->GeometryObj() == nullptr)
        return;
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(D->GeometryObj(), &box, TRUE) == nullptr || box.Dim <= 0)
        return;
    const double dx = box.Max[0] - box.Min[0], dy = box.Max[1] - box.Min[1];
    CagdSrfStruct *srf = CagdPrimPlaneSrf(box.Min[0] - dx, box.Min[1] - dy, box.Max[0] + dx,
                                          box.Max[1] + dy, (box.Min[2] + box.Max[2]) / 2);
    if (srf == nullptr)
        return;
    VPObjectStruct *plane = VPGenSrfObject("Plane", srf, nullptr);
    AttrIDSetObjectRealAttrib(plane, kTransparencyAttr, 0.7);
    AttrIDSetObjectIntAttrib(plane, kTempPreviewAttr, 1);
    D->SlicePlane = plane;
    D->HasSlicePlaneMat = false;
    KelmoMdlrDllAddTempDisplayObject(FI, plane, false, 3, 3, false);
    D->PlaneUpdate = {PlaneMoved, FI};
    KelmoMdlrDllTempObjTransform(FI, plane, true, &D->PlaneUpdate, false);
}

void VolVisSlicePlaneOff(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D)
{
    if (D->SlicePlane == nullptr)
        return;
    // Forgotten first: ending the transformation updates the panel, which
    // runs the function again, and that run must not cut with a plane on
    // its way out (the host may already have let it go).
    VPObjectStruct *plane = D->SlicePlane;
    D->SlicePlane = nullptr;
    D->HasSlicePlaneMat = false;
    AttrIDFreeObjectAttribute(plane, kTempPreviewAttr);
    KelmoMdlrDllTempObjTransform(FI, plane, false, &D->PlaneUpdate, false);
    // Without its keep mark the host frees it: no plane is left on show.
    KelmoMdlrDllRemoveTempDisplayObject(FI, plane, true);
}

bool VolVisPlaneEquation(const VrnMdlrVolVisLclClass *D, double Plane[4])
{
    const VPObjectStruct *plane = D->SlicePlane;
    if (plane == nullptr || plane->ObjType != VP_OBJ_SURFACE || plane->U.Srfs == nullptr)
        return false;
    VornHmgnMatType mat;
    if (D->HasSlicePlaneMat) {
        for (int i = 0; i < 16; i++)
            mat[i / 4][i % 4] = D->SlicePlaneMat[i];
    } else {
        MatGenUnitMat(mat);
    }
    VPObjectStruct *moved = GMTransformObject(plane, mat);
    if (moved == nullptr || moved->ObjType != VP_OBJ_SURFACE)
        return false;
    const CagdSrfStruct *srf = moved->U.Srfs;
    double u0, u1, v0, v1;
    CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
    const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
    double n[3] = {0, 0, 1}, buf[CAGD_MAX_PT_SIZE] = {}, p[3] = {0, 0, 0};
    const bool ok = CagdSrfNormalToData(srf, u, v, TRUE, n) && CagdSrfEvalToData(srf, u, v, buf);
    if (ok) {
        // The evaluated point: weight first when rational.
        const bool rational = CAGD_IS_RATIONAL_PT(srf->PType);
        const int coords = CAGD_NUM_OF_PT_COORD(srf->PType);
        for (int k = 0; k < 3 && k < coords; k++)
            p[k] = rational ? (buf[0] != 0 ? buf[k + 1] / buf[0] : 0) : buf[k];
    }
    VPFreeObject(moved);
    if (!ok)
        return false;
    Plane[0] = n[0];
    Plane[1] = n[1];
    Plane[2] = n[2];
    Plane[3] = -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2]);
    return true;
}
