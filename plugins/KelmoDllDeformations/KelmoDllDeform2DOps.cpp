// The planar deformation's operations on its local data: reset, the view
// it belongs to, the surfaces and the handle table, and the object's
// parameter form and its deformed copy.
#include <cmath>
#include <cstring>

#include "KelmoDllDeform2D.h"
#include "attr.h"
#include "geom_map_pts.h"
#include "cagd_srf_extra.h"

namespace
{

// Null when the local data is of another class. The functions below use the result directly, so FI
// must already hold this class's data.
VrnMdlrDeform2DLclClass *Data(VrnMdlrFuncInfoStruct *FI)
{
    return dynamic_cast<VrnMdlrDeform2DLclClass *>(FI->LclData());
}

// The rotation taking z to the plane normal and its inverse.
void PlaneFrame(const double Plane[4], VornHmgnMatType M, VornHmgnMatType Inv)
{
    const VornVecType n = {Plane[0], Plane[1], Plane[2]};
    GMGenMatrixZ2Dir(M, n);
    // Inv takes the plane normal to z. It is a rotation without translation, so the plane keeps
    // its distance from the origin and becomes z = -d; with d = -2 it lies at z = 2.
    MatInverseMatrix(M, Inv);
}

// Adapter for GMMapObjectPoints, which hands each point over with an untyped pointer. The map is
// not const here because the conversion records its failure flags in it.
void ToParam(double Pt[3], void *Map)
{
    KelmoDeform2DPtToParam(*static_cast<KelmoDeform2DMapStruct *>(Map), Pt);
}

void FromParam(double Pt[3], void *Map)
{
    KelmoDeform2DParamToPt(*static_cast<const KelmoDeform2DMapStruct *>(Map), Pt);
}

// A snapshot for one mapping pass. The corners and the plane are copied, but the two surfaces are
// borrowed, so the map must not outlive them. Both flags start false. The corners are the ones
// last written by Deform2DPrepareObj.
KelmoDeform2DMapStruct MapOf(const VrnMdlrDeform2DLclClass *D)
{
    KelmoDeform2DMapStruct map;
    std::memcpy(map.Pt00, D->Pt00, sizeof(map.Pt00));
    std::memcpy(map.Pt10, D->Pt10, sizeof(map.Pt10));
    std::memcpy(map.Pt01, D->Pt01, sizeof(map.Pt01));
    std::memcpy(map.Pt11, D->Pt11, sizeof(map.Pt11));
    std::memcpy(map.Plane, D->ProjPlane, sizeof(map.Plane));
    map.Bilinear = D->BilinearSrf;
    map.Deform = D->DeformSrf;
    map.InteriorOnly = D->InteriorOnly != 0;
    return map;
}

// Descends through nested lists; a null member ends each one.
void FreeAllAttributes(VPObjectStruct *Obj)
{
    AttrFreeAttributes(&Obj->Attr);
    if (VP_IS_OLST_OBJ(Obj))
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            FreeAllAttributes(member);
}

// Each leaf to parameter form, its warnings given once per leaf.
void LeavesToParam(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform2DLclClass *D, VPObjectStruct *Obj)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            LeavesToParam(FI, D, member);
        return;
    }
    // Refining comes before the mapping, so the added vertices are converted along with the old
    // ones. The frame change was a rotation, so lengths here are still those of the world. Zero
    // leaves the polygons as they are.
    if (VP_IS_POLY_OBJ(Obj) && D->DeformParams[0] > 0)
        VrnMdlrTriangulatePolys(Obj, D->DeformParams[0]);
    // The map is made anew for each leaf; a shared one would carry one leaf's flags over to the
    // next.
    KelmoDeform2DMapStruct map = MapOf(D);
    GMMapObjectPoints(Obj, ToParam, &map);
    if (map.InverseFailed)
        KelmoMdlrDllPrintf(FI, 2, "Failed to compute the inverse of the bilinear.\n");
    if (map.Outside)
        KelmoMdlrDllPrintf(FI, 1,
                           "Warning: some to-be-deformed vertices are out of bilinear domain.\n");
}

// Reaches the polygon leaves of nested lists; polylines and other geometry pass through unchanged.
void BlendNormals(VPObjectStruct *Obj, double Value)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            BlendNormals(member, Value);
        return;
    }
    if (VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj))
        GMBlendNormalsToVertices(Obj->U.Pl, Value);
}

} // namespace

// The table, both surfaces and the parameter object belong to the local data.
VrnMdlrDeform2DLclClass::~VrnMdlrDeform2DLclClass()
{
    delete CtlPts;
    CagdSrfFree(BilinearSrf);
    CagdSrfFree(DeformSrf);
    VPFreeObject(DeformObj);
}

// Writes the unit normal only; ProjPlane[3] is left alone. A direction of (0, 3, 4) has length 5
// and gives (0, 0.6, 0.8). A zero direction warns and keeps the previous normal.
void Deform2DNormalFromDir(VrnMdlrDeform2DLclClass *D)
{
    const double len = std::sqrt(D->ProjDir[0] * D->ProjDir[0] + D->ProjDir[1] * D->ProjDir[1] +
                                 D->ProjDir[2] * D->ProjDir[2]);
    if (len < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return;
    }
    for (int i = 0; i < 3; i++)
        D->ProjPlane[i] = D->ProjDir[i] / len;
}

// Back to the state before any corner was clicked: quad mode, an empty table and the plane normal
// along z.
void Deform2DReset(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    d->Dragging = 0;
    d->SelectedCtlPt = -1;
    d->Mode = kDeform2DModeQuad;
    CagdSrfFree(d->DeformSrf);
    CagdSrfFree(d->BilinearSrf);
    VPFreeObject(d->DeformObj);
    // Other functions take a null DeformSrf to mean that no deformation is defined, so the freed
    // pointers must be cleared at once.
    d->DeformSrf = d->BilinearSrf = nullptr;
    d->DeformObj = nullptr;
    d->CtlPts->Reset(0, VRN_MDLR_CTLPT_TABLE_EXPR);
    d->DeformType.SetIndex(1);
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    d->ProjPlane[0] = d->ProjPlane[1] = 0, d->ProjPlane[2] = 1;
}

void Deform2DCaptureView(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    KelmoMdlrDllGetCrntViewCameraProps(FI, &d->ProjCamera);
    // The direction runs from the look-at point to the eye, so the normal faces the viewer: eye
    // (0, 0, 10) and look-at (0, 0, 2) give (0, 0, 8), and the normal (0, 0, 1).
    for (int i = 0; i < 3; i++)
        d->ProjDir[i] = d->ProjCamera.EyePos[i] - d->ProjCamera.LookAt[i];
    Deform2DNormalFromDir(d);
}

// Row i of the table is control point i in the surface's own order, the order Deform2DCtlPtsToSrf
// relies on to write the rows back. Without Resize, the rows present are overwritten as far as
// both sides reach.
void Deform2DSrfToCtlPts(VrnMdlrFuncInfoStruct *FI, bool Resize)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    const CagdSrfStruct *srf = d->DeformSrf;
    if (srf == nullptr)
        return;
    const int n = srf->ULength * srf->VLength;
    if (Resize)
        d->CtlPts->Reset(n, VRN_MDLR_CTLPT_TABLE_EXPR);
    for (int i = 0; i < n && i < d->CtlPts->GetLength(); i++) {
        CagdCtlPtStruct pt{};
        pt.PtType = CAGD_PT_E3_TYPE;
        pt.Coords[1] = srf->Points[1][i];
        pt.Coords[2] = srf->Points[2][i];
        // A surface without a third coordinate lies at z = 0.
        pt.Coords[3] = srf->Points[3] != nullptr ? srf->Points[3][i] : 0;
        d->CtlPts->SetCtlPt(i, &pt);
    }
}

// Writes the handles into the deformation surface in place. The bilinear surface is not touched,
// so it keeps the shape the handles started from. Without a surface, or when the row count differs
// from the mesh size, nothing is written and the result is false.
bool Deform2DCtlPtsToSrf(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    CagdSrfStruct *srf = d->DeformSrf;
    if (srf == nullptr || d->CtlPts->GetLength() != srf->ULength * srf->VLength)
        return false;
    for (int i = 0; i < d->CtlPts->GetLength(); i++) {
        const CagdCtlPtStruct *pt = d->CtlPts->GetCtlPt(i);
        srf->Points[1][i] = pt->Coords[1];
        srf->Points[2][i] = pt->Coords[2];
        if (srf->Points[3] != nullptr)
            srf->Points[3][i] = pt->Coords[3];
    }
    return true;
}

// Rows 0 to 3 must hold the clicked corners on entry, since the call ends by replacing the table
// with the control points of the new surface. With fewer than four rows the existing surfaces
// stay.
void Deform2DBuildSrf(VrnMdlrFuncInfoStruct *FI, int UOrder, int VOrder)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    if (d->CtlPts->GetLength() < 4)
        return;
    // Each corner is brought onto the projection plane, so the quadrilateral is planar even if the
    // rows are slightly off it.
    CagdPtStruct corners[4] = {};
    for (int i = 0; i < 4; i++)
        GMPointFromPointPlane(d->CtlPts->GetCtlPt(i)->Coords + 1, d->ProjPlane, corners[i].Pt);
    CagdSrfFree(d->BilinearSrf);
    CagdSrfFree(d->DeformSrf);
    // The clicks go around the quadrilateral: 00, then u = 1, then (1, 1), then v = 1.
    d->BilinearSrf =
        CagdBilinearSrf(&corners[0], &corners[1], &corners[3], &corners[2], CAGD_PT_E3_TYPE);
    d->DeformSrf = nullptr;
    if (d->BilinearSrf == nullptr)
        return;
    // Order 2 is linear, which the bilinear surface already has. Raising the degree keeps the
    // shape and only adds handles: orders 3 and 4 give 3 x 4 = 12 control points.
    d->DeformSrf = UOrder > 2 || VOrder > 2 ? CagdSrfDegreeRaiseN(d->BilinearSrf, UOrder, VOrder)
                                            : CagdSrfCopy(d->BilinearSrf);
    Deform2DSrfToCtlPts(FI, true);
    if (d->ShowSrf != 0 && d->DeformSrf != nullptr) {
        // The shown object gets a copy, because DeformSrf stays with the local data and changes
        // with each drag.
        VPObjectStruct *shown = VPGenSRFObject(CagdSrfCopy(d->DeformSrf));
        VrnMdlrInsertResult(FI, shown, d->GetName());
    }
}

// First half of the deformation: a copy of Obj goes into the plane frame and its points become (u,
// v, h) there. Deform2DMapObj does the second half from that stored form, so a moved handle needs
// no new inversion.
void Deform2DPrepareObj(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    if (d->DeformSrf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 1, "No deformation is defined yet.");
        return;
    }
    if (Obj == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 1, "No to-be-deformed object has been selected yet.");
        return;
    }
    VornHmgnMatType m, inv;
    PlaneFrame(d->ProjPlane, m, inv);
    VPFreeObject(d->DeformObj);
    d->DeformObj = GMTransformObject(Obj, inv);
    if (d->DeformObj == nullptr)
        return;
    FreeAllAttributes(d->DeformObj);
    // The corners must be in the same frame as the object's points, so they are read from a
    // surface copy turned by the same matrix. DeformSrf itself stays in world coordinates.
    CagdSrfStruct *t = CagdSrfCopy(d->DeformSrf);
    CagdSrfMatTransform(t, inv);
    CagdSrfEvalToE3(t, 0, 0, d->Pt00);
    CagdSrfEvalToE3(t, 1, 0, d->Pt10);
    CagdSrfEvalToE3(t, 0, 1, d->Pt01);
    CagdSrfEvalToE3(t, 1, 1, d->Pt11);
    CagdSrfFree(t);
    // From here on DeformObj holds parameters, not positions.
    LeavesToParam(FI, d, d->DeformObj);
}

// ParamObj must be in the form Deform2DPrepareObj leaves. It is not modified: the points of a copy
// are mapped, and the caller receives that copy, or null with a status message.
VPObjectStruct *Deform2DMapObj(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *ParamObj)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    const double *n = d->ProjPlane;
    // A normal whose components add up to almost nothing counts as no plane, since the lift by h
    // would have no direction.
    if (d->DeformSrf == nullptr || std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) < 1e-5) {
        KelmoMdlrDllStatusPrintf(FI, 1, "No deformation is defined yet.");
        return nullptr;
    }
    if (ParamObj == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 1, "No to-be-deformed object has been selected yet.");
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, ParamObj, true);
    KelmoDeform2DMapStruct map = MapOf(d);
    GMMapObjectPoints(copy, FromParam, &map);
    // Blending follows the mapping because the normals depend on the new positions.
    if (d->DeformParams[1] != 0)
        BlendNormals(copy, d->DeformParams[1]);
    return copy;
}

// The undo list takes objects, so the surface is lent to a wrapper just for the push; DeformSrf
// remains the local data's own.
void Deform2DPushSrf(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrDeform2DLclClass *d = Data(FI);
    if (d->DeformSrf == nullptr)
        return;
    VPObjectStruct *wrapper = VPGenSRFObject(d->DeformSrf);
    FI->PushUndoObj(wrapper);
    // The wrapper does not own the surface: detach it before freeing.
    wrapper->U.Srfs = nullptr;
    VPFreeObject(wrapper);
}
