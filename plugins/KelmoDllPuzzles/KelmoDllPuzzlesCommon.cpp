// Kernel steps the puzzle functions share: polylines as curves, objects as
// polygons, Booleans with their error report, boxes.
#include <cmath>

#include "KelmoDllPuzzles.h"
#include "bool.h"
#include "geom.h"
#include "vg.h"

namespace
{

// Gives the puzzle functions their common geometry steps on top of the kernel. PzlBoolean runs
// both operands through PzlToPolygons, so a caller may pass freeforms or polygons, and installs
// the handler below only while the operation runs. Failures come back as null or false, which
// callers must test before using a result.
void PzlBoolFatalError(int ErrCode)
{
    KelmoMdlrDllStatusPrintf(nullptr, 0, "Fatal error: %s.", BoolDescribeError(ErrCode));
}

} // namespace

CagdCrvStruct *PzlPolylineCurve(const std::vector<std::array<double, 3>> &Pts)
{
    // An order 2 curve needs at least two control points.
    if (Pts.size() < 2)
        return nullptr;
    CagdCrvStruct *crv = BspCrvNew(static_cast<int>(Pts.size()), 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    // Three points give five knots with doubled ends, so the curve starts and ends exactly on the
    // outer points.
    BspKnotUniformOpen(crv->Length, 2, crv->KnotVector);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int k = 0; k < 3; k++)
            crv->Points[k + 1][i] = Pts[i][k];
    return crv;
}

VPObjectStruct *PzlToPolygons(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    // Copied even when already polygonal, so the caller owns the result in either case and can
    // free it without touching Obj.
    if (VP_IS_POLY_OBJ(Obj))
        return VPCopyObject(nullptr, Obj, false);
    VPFFCState state = {};
    state.DumpObjsAsPolylines = 0;
    state.DrawFFGeom = 1;
    state.FineNess = 0.0001;
    state.ComputeUV = 1;
    state.ComputeNrml = 1;
    state.FourPerFlat = 0;
    state.OptimalPolygons = 1;
    state.LinearOnePolyFlag = 1;
    VPObjectStruct *polys = VPConvertFreeForm(Obj, &state);
    if (polys != nullptr && (!VP_IS_POLY_OBJ(polys) || polys->U.Pl == nullptr)) {
        VPFreeObject(polys);
        return nullptr;
    }
    return polys;
}

VPObjectStruct *PzlBoolean(PzlBoolOp Op, const VPObjectStruct *A, const VPObjectStruct *B)
{
    VPObjectStruct *a = PzlToPolygons(A);
    VPObjectStruct *b = PzlToPolygons(B);
    VPObjectStruct *result = nullptr;
    if (a != nullptr && b != nullptr) {
        // The kernel reports a failure through the handler and returns null;
        // both settings are the process's, so they are put back.
        const int coplanar = BoolSetHandleCoplanarPoly(1);
        // Only the handler swap and the operation sit between saving and restoring, so no return
        // can skip the restore.
        const BoolFatalErrorFuncType previous = BoolSetFatalErrorFunc(PzlBoolFatalError);
        result = Op == PzlBoolOp::And ? BooleanAND(a, b) : BooleanSUB(a, b);
        BoolSetFatalErrorFunc(previous);
        BoolSetHandleCoplanarPoly(coplanar);
    }
    VPFreeObject(a);
    VPFreeObject(b);
    // An empty result counts as failure, so callers need only a null test.
    if (result != nullptr && (!VP_IS_POLY_OBJ(result) || result->U.Pl == nullptr)) {
        VPFreeObject(result);
        return nullptr;
    }
    return result;
}

bool PzlBox(const VPObjectStruct *Obj, double Min[3], double Max[3])
{
    GMBBBboxStruct box;
    if (Obj == nullptr || GMBBComputeBboxObject(Obj, &box, false) == nullptr)
        return false;
    for (int k = 0; k < 3; k++) {
        Min[k] = box.Min[k];
        Max[k] = box.Max[k];
        // Rejects NaN, infinite and inverted extents; Min and Max may then be partly written.
        if (!std::isfinite(Min[k]) || !std::isfinite(Max[k]) || Min[k] > Max[k])
            return false;
    }
    return true;
}
