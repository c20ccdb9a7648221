// The geometry of a clip: the stroke's fitted curve, the wall through it and
// the subtraction of the wall from the mesh.
#include <cmath>

#include "KelmoDllPolyMeshEdit.h"
#include "bool.h"
#include "cagd_interp_pts.h"
#include "geom.h"
#include "prim.h"

namespace
{

constexpr double kKernelInfinity = 2.3197171528332553e25;

// The Boolean library's fatal errors land here: the code is kept and the
// library returns null to the subtraction, which reports it.
int BoolErrorCode = 0;
void PolyMeshEditBoolFatalError(int ErrCode) { BoolErrorCode = ErrCode != 0 ? ErrCode : -1; }

} // namespace

CagdCrvStruct *PolyMeshEditFitStroke(const std::vector<MeshEditPoint> &Points,
                                     const double *ViewDir, const double *Through)
{
    const int n = static_cast<int>(Points.size());
    if (n < 2)
        return nullptr;
    const int order = std::min(n, 4);
    int length = std::max(order, n / 5);
    // Flattened across the viewing direction, so the wall stands straight
    // along the view: through Through when given (the mesh's centre: stroke
    // points that missed the mesh lie on the ground plane, possibly far off
    // in depth, and the wall must still reach the mesh), else through the
    // nearest point.
    double v[3] = {0, 0, 0}, m = kKernelInfinity;
    if (ViewDir != nullptr) {
        for (int k = 0; k < 3; k++)
            v[k] = ViewDir[k];
        GMVecNormalize(v);
        if (Through != nullptr)
            m = GMVecDotProd(v, Through);
        else
            for (const MeshEditPoint &p : Points)
                m = std::fmin(m, GMVecDotProd(v, p.data()));
    }
    CagdPtStruct *head = nullptr, **tail = &head;
    for (const MeshEditPoint &p : Points) {
        CagdPtStruct *pt = CagdPtNew();
        const double shift = ViewDir != nullptr ? m - GMVecDotProd(v, p.data()) : 0.0;
        for (int k = 0; k < 3; k++)
            pt->Pt[k] = p[k] + shift * v[k];
        *tail = pt;
        tail = &pt->Pnext;
    }
    CagdCrvStruct *crv = nullptr;
    for (; crv == nullptr && length >= order; --length)
        crv = BspCrvInterpPts(head, order, length, CAGD_CHORD_LEN_PARAM, FALSE);
    CagdPtFreeList(head);
    return crv;
}

VPObjectStruct *PolyMeshEditMakeWall(const CagdCrvStruct *Crv, double Tol, double Depth,
                                     const double ViewDir[3])
{
    VPPolygonStruct *line = VPCurve2Polylines(Crv, Tol, TRUE);
    if (line == nullptr || line->PVertex == nullptr || line->PVertex->Pnext == nullptr) {
        VPFreePolygonList(line);
        return nullptr;
    }
    VPObjectStruct *polyline = VPGenPOLYLINEObject(line);
    VornHmgnMatType back;
    MatGenMatTrans(-Depth * ViewDir[0], -Depth * ViewDir[1], -Depth * ViewDir[2], back);
    VPObjectStruct *moved = GMTransformObject(polyline, back);
    VPFreeObject(polyline);
    if (moved == nullptr)
        return nullptr;
    const double through[3] = {2 * Depth * ViewDir[0], 2 * Depth * ViewDir[1],
                               2 * Depth * ViewDir[2]};
    VPObjectStruct *wall = PrimGenEXTRUDEObject(moved, through, 0);
    VPFreeObject(moved);
    if (wall != nullptr && VP_IS_POLY_OBJ(wall))
        GMBlendNormalsToVertices(wall->U.Pl, 180.0);
    return wall;
}

VPObjectStruct *PolyMeshEditSubtract(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Mesh,
                                     const VPObjectStruct *Wall)
{
    const VornBType circular = VPSetPolyListCirc(TRUE);
    BoolSetHandleCoplanarPoly(TRUE);
    const BoolFatalErrorFuncType previousHandler =
        BoolSetFatalErrorFunc(PolyMeshEditBoolFatalError);
    BoolErrorCode = 0;

    // Worked in the unit box around the mesh, where the library's tolerances
    // are meant to be.
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Mesh, &box, FALSE);
    double size = 0.0, centre[3];
    for (int k = 0; k < 3; k++) {
        size = std::fmax(size, box.Max[k] - box.Min[k]);
        centre[k] = 0.5 * (box.Min[k] + box.Max[k]);
    }
    size += 1e-5;
    VornHmgnMatType toUnit, scale, fromUnit;
    MatGenMatTrans(-centre[0], -centre[1], -centre[2], toUnit);
    MatGenMatUnifScale(1.0 / size, scale);
    MatMultTwo4by4(toUnit, toUnit, scale);
    if (!MatInverseMatrix(toUnit, fromUnit)) {
        MatGenUnitMat(toUnit);
        MatGenUnitMat(fromUnit);
    }
    VPObjectStruct *a = GMTransformObject(Mesh, toUnit);
    VPObjectStruct *w = GMTransformObject(Wall, toUnit);
    VPObjectStruct *raw = a != nullptr && w != nullptr ? BooleanSUB(a, w) : nullptr;
    VPObjectStruct *result = nullptr;
    if (raw != nullptr) {
        AttrFreeAttributes(&raw->Attr);
        result = GMTransformObject(raw, fromUnit);
        VPFreeObject(raw);
    }
    if (a != nullptr)
        VPFreeObject(a);
    if (w != nullptr)
        VPFreeObject(w);
    VPSetPolyListCirc(circular);
    BoolSetFatalErrorFunc(previousHandler);

    if (BoolErrorCode != 0)
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", "Failed to compute requested subtraction operation.");
    if (result == nullptr || result->U.Pl == nullptr) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "%s",
            "Result is empty - objects might be singular or do not completely intersect.");
        if (result != nullptr)
            VPFreeObject(result);
        return nullptr;
    }
    return result;
}
