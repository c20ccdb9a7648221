// The knot display beside the edited freeform: an axis above its view box,
// the knots as marks along it and the basis functions over it.
#include <cstdio>
#include <vector>

#include "SplineEdit.h"
#include "attr.h"
#include "geom.h"
#include "user_lin_crvs.h"
#include "vp.h"

namespace SplineEdit
{
namespace
{

// Reduces the current view matrix to its rotation factor, so that boxes and heights are measured
// along the screen's axes. On false, Rotation is left unset and must not be used.
bool ViewRotation(VrnMdlrFuncInfoStruct *FI, VornHmgnMatType Rotation)
{
    VornHmgnMatType view;
    if (!KelmoMdlrDllGetViewMat(FI, &view[0][0]))
        return false;
    MatRotateFactorMatrix(view, Rotation);
    return true;
}

// Result = A * B (row vectors: A applies first).
void Then(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B)
{
    // The product is built apart because Result may be one of the operands, as in Then(map, map,
    // inverse) below; writing in place would overwrite entries still to be read.
    VornHmgnMatType product;
    MatMultTwo4by4(product, A, B);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Result[i][j] = product[i][j];
}

} // namespace

Box ViewBox(VornHmgnMatType Rotation, double *const *Points, int N, CagdPointType PType)
{
    // Since the box starts at the origin, points with x from 2 to 5 give 0 to 5, and no points
    // give a zero box.
    Box box;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = N - 1; i >= 0; i--) {
        double p[3] = {0, 0, 0}, q[3];
        // Rational coordinates are stored multiplied by their weight: 6 with weight 2 is position
        // 3. Missing coordinates stay 0 and those past the third are ignored.
        for (int c = 0; c < coords && c < 3; c++)
            p[c] = rational ? Points[c + 1][i] / Points[0][i] : Points[c + 1][i];
        MatMultPtby4by4(q, p, Rotation);
        for (int c = 0; c < 3; c++) {
            if (q[c] > box.Max[c])
                box.Max[c] = q[c];
            if (q[c] < box.Min[c])
                box.Min[c] = q[c];
        }
    }
    return box;
}

bool ShowKnots(VrnMdlrFuncInfoStruct *FI, int Order, int Count, int EndCond, const double *KV,
               const Box &Bound, KnotAxis &Axis)
{
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    const double mark = 0.1 * (props != nullptr ? props->PointSize : 0.1);
    VornHmgnMatType rotation, inverse;
    if (!ViewRotation(FI, rotation) || !MatInverseMatrix(rotation, inverse)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Failed to process view. Cannot display knot sequence and basis functions.");
        return false;
    }
    // Heights are in the rotated view frame; a higher order lifts the axis further, by 0.05 for
    // order 4 and a mark of 0.01.
    const double height = Bound.Max[1] + (Order + 1) * mark;
    const double z = (Bound.Min[2] + Bound.Max[2]) / 2;
    const double start[3] = {Bound.Min[0], height, z}, end[3] = {Bound.Max[0], height, z};
    // Back to world coordinates, the frame in which DragKnot compares the pointer with the axis.
    MatMultPtby4by4(Axis.Start, start, inverse);
    MatMultPtby4by4(Axis.End, end, inverse);
    if (CagdCrvStruct *line = CagdMergePtPt2(Axis.Start, Axis.End)) {
        VPObjectStruct *axis = VPGenCRVObject(line);
        VPSetObjectName(axis, "KnotAxis");
        KelmoMdlrDllAddTempDisplayObject(FI, axis, false, 3, 1, false);
    }

    // The knots on [0, 1] (the domain's ends), so that the box's width maps
    // them onto the axis.
    const int total = Count + Order;
    // With order 3, 4 points and knots 0 0 0 1 2 2 2, the domain is KV[2] = 0 to KV[4] = 2, so
    // knot 1 becomes 0.5. Knots outside the domain fall below 0 or above 1, past the axis' ends.
    const double t0 = KV[Order - 1], t1 = KV[Count];
    std::vector<double> unit(KV, KV + total);
    // An empty domain would divide by zero, so its knots stay unscaled.
    if (t1 > t0)
        for (double &t : unit)
            t = (t - t0) / (t1 - t0);
    VornHmgnMatType map, scale, move;
    MatGenMatScale(Bound.Max[0] - Bound.Min[0], Bound.Max[1] - Bound.Min[1], 1, scale);
    MatGenMatTrans(Bound.Min[0], height, 0, move);
    // Scaling must come first, or the offset would be scaled too. For a box from x = 1 to 5, knot
    // 0.5 goes to 2 and then to 3.
    Then(map, scale, move);
    Then(map, map, inverse);

    if (CagdCrvStruct *marks = BspGenKnotsGeometryAsCurves(Order, Count, unit.data(), mark)) {
        VPPolygonStruct *lines = UserCnvrtLinBspCrvs2VornPolylines(marks, TRUE);
        CagdCrvFreeList(marks);
        if (lines != nullptr) {
            VPObjectStruct *plain = VPGenPOLYLINEObject(lines);
            // The circular-list setting outlives this call, so it is switched off for the open
            // polylines and then put back.
            const VornBType circular = VPSetPolyListCirc(FALSE);
            VPObjectStruct *seq = GMTransformObject(plain, map);
            VPSetPolyListCirc(circular);
            VPFreeObject(plain);
            if (seq != nullptr) {
                // HandleMouse compares this exact name to tell knot marks from control points.
                VPSetObjectName(seq, "KnotSeq");
                if (EndCond == kEndGeneral)
                    KelmoMdlrDllAddTempDisplayObject(FI, seq, false, 3, 3, false);
                else
                    KelmoMdlrDllAddTempDisplayObject(FI, seq, false, 1, 1, false);
            }
        }
    }
    if (CagdCrvStruct *basis = BspGenBasisFuncsAsCurves(Order, Count, unit.data())) {
        for (CagdCrvStruct *crv = basis; crv != nullptr; crv = crv->Pnext)
            CagdCrvMatTransform(crv, map);
        VPObjectStruct *list = VPLnkListToListObject(basis, VP_OBJ_CURVE);
        for (int j = 0; VPObjectStruct *member = VPListObjectGet(list, j); j++) {
            char name[32];
            std::snprintf(name, sizeof(name), "BasisFunc%d", j + 2);
            VPSetObjectName(member, name);
            const int i = j + 1;
            // The low three bits of i choose the channels: 1 gives (255, 128, 128), 2 gives (128,
            // 255, 128), and the colours repeat after eight functions.
            AttrIDSetObjectRGBColor(member, (i & 1) ? 255 : 128, (i & 2) ? 255 : 128,
                                    (i & 4) ? 255 : 128);
        }
        KelmoMdlrDllAddTempDisplayObject(FI, list, false, 3, 0, false);
    }
    // Marks or basis curves that could not be built are skipped without changing the result.
    return true;
}

} // namespace SplineEdit
