// Edit Curve in the view: the knot line with its knot marks and the basis
// functions shown beside the curve, and Ctrl+Shift dragging of control
// points and (with general end conditions) knots.
#include <cmath>
#include <cstdio>

#include "KelmoDllCurves.h"
#include "VrnMdlrHostWords.h"
#include "geom.h"
#include "user.h"

namespace
{

// Shows a curve's knots and basis functions beside its bounding box and turns mouse events into
// edits of the knot table. VrnMdlrCrvEditShowBasis stores the ends of the knot line in the edit
// data. VrnMdlrCrvEditMouseCB later reads those ends, to find the pressed knot and to turn a
// cursor position into a fraction of the line, so the display has to run before knots can be
// dragged. Picking and dragging both take the domain from KnotDomain and so agree on what the
// line's ends mean. Events that do not concern knots go on to VrnMdlrCrvDragCtlPts.
constexpr double kDegree = 0.017453292519943295;

// The domain of a knot table: false when it has no positive size.
bool KnotDomain(KelmoMdlrDllListValsClass *Knots, int Order, double &KMin, double &KMax)
{
    const int len = Knots->GetLength();
    // This test comes before the reads: with at least 2 * Order knots both indices below are
    // valid. On failure the outputs may be unset, so callers check the result first.
    if (Order < 1 || len < 2 * Order)
        return false;
    // Order 4 with the knots 0 0 0 0 0.3 0.7 1 1 1 1 reads indices 3 and 6, which gives the domain
    // [0, 1].
    KMin = Knots->GetNumber(Order - 1);
    KMax = Knots->GetNumber(len - Order);
    return KMax - KMin > 0.0;
}

// 1 to 4 for +X, -X, +Y, -Y pointing most upward on the screen, 0 when no
// view is known.
int ViewSide(VrnMdlrFuncInfoStruct *FI)
{
    double mat[16];
    if (!KelmoMdlrDllGetViewMat(FI, mat))
        return 0;
    const double dirs[4][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    int side = 0;
    double best = -VORN_INFINITY;
    for (int i = 0; i < 4; i++) {
        // Row vectors: y' = sum_k v_k M[k][1].
        const double y = dirs[i][0] * mat[1] + dirs[i][1] * mat[5] + dirs[i][2] * mat[9];
        if (y > best) {
            best = y;
            side = i + 1;
        }
    }
    return side;
}

void TransformChain(CagdCrvStruct *Chain, VornHmgnMatType Mat)
{
    for (CagdCrvStruct *crv = Chain; crv != nullptr; crv = crv->Pnext)
        CagdCrvMatTransform(crv, Mat);
}

} // namespace

bool VrnMdlrCrvEditDragKnot(KelmoMdlrDllListValsClass *Knots, int Order, int Index, double T,
                            double SelectionDist)
{
    double kmin, kmax;
    if (!KnotDomain(Knots, Order, kmin, kmax) || Index < 0 || Index >= Knots->GetLength())
        return false;
    // With a domain of [2, 6] and T = 0.25 the new value is 2 + 4 * 0.25 = 3. SelectionDist below
    // is compared in these knot units, not in distances on the screen.
    double value = kmin + (kmax - kmin) * T;
    for (int i = 0; i < Knots->GetLength(); i++)
        if (i != Index && std::fabs(Knots->GetNumber(i) - value) < SelectionDist) {
            // Copying the neighbour's exact value makes a true multiple knot instead of two nearly
            // equal ones. The first knot in range wins, even if a later one is nearer.
            value = Knots->GetNumber(i);
            break;
        }
    Knots->SetNumber(Index, value);
    // The moved knot may have passed its neighbours. KnotDomain reads the domain by position,
    // which works only on a table in ascending order.
    Knots->Sort(sizeof(double), VrnMdlrCrvCompareReals);
    return true;
}

int VrnMdlrCrvEditPickKnot(KelmoMdlrDllListValsClass *Knots, int Order, const double Start[3],
                           const double End[3], const double Coord[3])
{
    double kmin, kmax;
    if (!KnotDomain(Knots, Order, kmin, kmax))
        return -1;
    int best = -1;
    double bestDist = 0;
    // Leaves out the first and last Order knots, so those that bound the domain cannot be picked.
    // Order 4 with 10 knots tests indices 4 and 5; with 8 knots the loop does not run and the
    // result is -1.
    for (int i = Order; i <= Knots->GetLength() - Order - 1; i++) {
        const double f = (Knots->GetNumber(i) - kmin) / (kmax - kmin);
        const double x = Start[0] + f * (End[0] - Start[0]) - Coord[0];
        const double y = Start[1] + f * (End[1] - Start[1]) - Coord[1];
        const double d = x * x + y * y;
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

void VrnMdlrCrvEditShowBasis(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvEditCrvLclClass *Data,
                             const CagdCrvStruct *Crv)
{
    CagdBBoxStruct box;
    if (!CagdCrvBBox(Crv, &box))
        return;
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    const double gap = 0.1 * (props != nullptr ? props->PointSize : 1.0);
    const double k = (Crv->Order + 1) * gap;
    const int side = ViewSide(FI);
    if (side == 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "View invalid.  Cannot display basis functions and knots.");
        return;
    }
    double *s = Data->KnotLineStart, *e = Data->KnotLineEnd;
    for (int j = 0; j < 3; j++) {
        s[j] = box.Min[j];
        e[j] = box.Max[j];
    }
    double angle = 0, sx = 1, sy = 1;
    const double dx = box.Max[0] - box.Min[0], dy = box.Max[1] - box.Min[1];
    // The line goes on the side of the box that faces up on the screen, and the functions grow
    // away from the box. In case 1 the turn by 90 degrees takes (x, y) to (-y, x): the knot axis,
    // scaled by dy, runs along +Y, and the negative sy sends function values toward +X, a value of
    // 1 reaching a quarter of dy.
    switch (side) {
    case 1: angle = 90, sx = dy, sy = -0.25 * std::fabs(dy), e[0] += k, s[0] = e[0]; break;
    case 2: angle = 270, sx = -dy, sy = -0.25 * std::fabs(dy), s[0] -= k, e[0] = s[0]; break;
    case 3: angle = 0, sx = dx, sy = 0.25 * std::fabs(dx), e[1] += k, s[1] = e[1]; break;
    default: angle = 180, sx = -dx, sy = 0.25 * std::fabs(dx), s[1] -= k, e[1] = s[1]; break;
    }
    s[2] = e[2] = 0;
    if (CagdCrvStruct *line = CagdMergePtPt2(s, e))
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(line), false, 3, 1, false);

    // The knots mapped onto [0, 1] so that the scale takes them to the line.
    const bool bezier = CAGD_IS_BEZIER_CRV(Crv);
    const int len = Crv->Length, order = Crv->Order;
    // A periodic curve wraps around its control points, so its knot vector serves order - 1 more
    // of them: 6 points of order 4 count as 9.
    const int count = Crv->Periodic ? len + order - 1 : len;
    double *knots = static_cast<double *>(VornMalloc(sizeof(double) * (count + order)));
    if (bezier)
        BspKnotUniformOpen(len, order, knots);
    else
        BspKnotCopy(knots, Crv->KnotVector, count + order);
    // Both ends are read before the loop because the loop overwrites the elements they come from.
    const double kmin = knots[order - 1], kmax = knots[count];
    if (kmax - kmin > 0)
        for (int i = 0; i < count + order; i++)
            knots[i] = (knots[i] - kmin) / (kmax - kmin);
    VornHmgnMatType mat, step;
    // Points are row vectors, so the matrices apply from left to right: scale, rotate, then move
    // to the line's start. Scaling after a turn of 90 degrees would swap the roles of sx and sy.
    MatGenMatScale(sx, sy, 1, mat);
    MatGenMatRotZ1(angle * kDegree, step);
    MatMultTwo4by4(mat, mat, step);
    MatGenMatTrans(std::fmin(s[0], e[0]), std::fmin(s[1], e[1]), 0, step);
    MatMultTwo4by4(mat, mat, step);

    // The mouse callback accepts a knot press under the same condition, using IsBspline from the
    // edit data. Keep the two in step, so that the display matches what can be dragged.
    const bool general = !bezier && Data->EndConditions == CAGD_END_COND_GENERAL;
    if (CagdCrvStruct *marks = BspGenKnotsGeometryAsCurves(order, count, knots, gap)) {
        TransformChain(marks, mat);
        VPObjectStruct *seq = VPLnkListToListObject(marks, VP_OBJ_CURVE);
        VPSetObjectName(seq, "KnotSeq");
        KelmoMdlrDllAddTempDisplayObject(FI, seq, false, general ? 3 : 1, general ? 3 : 1, false);
    }
    if (CagdCrvStruct *basis = BspGenBasisFuncsAsCurves(order, count, knots)) {
        TransformChain(basis, mat);
        VPObjectStruct *list = VPLnkListToListObject(basis, VP_OBJ_CURVE);
        for (int p = 1; VPObjectStruct *member = VPListObjectGet(list, p - 1); p++) {
            char name[32];
            std::snprintf(name, sizeof(name), "BasisFunc%d", p + 1);
            VPSetObjectName(member, name);
            char rgb[32];
            std::snprintf(rgb, sizeof(rgb), "%d,%d,%d", (p & 1) ? 255 : 128, (p & 2) ? 255 : 128,
                          (p & 4) ? 255 : 128);
            AttrIDSetObjectStrAttrib(member, VRN_DSP_ATTR_RGB, rgb);
        }
        KelmoMdlrDllAddTempDisplayObject(FI, list, false, 3, 0, false);
    }
    VornFree(knots);
}

int VrnMdlrCrvEditMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (fi == nullptr || fi->_LclData == nullptr)
        return false;
    auto *data = dynamic_cast<VrnMdlrCrvEditCrvLclClass *>(fi->_LclData);
    if (data == nullptr)
        return false;
    const VrnMdlrCrvDragState state{&data->Dragging, &data->PickedCtlPt, &data->PickFilters};
    const bool general = data->EndConditions == CAGD_END_COND_GENERAL && data->IsBspline;
    const bool overKnots = Event->PObj != nullptr && !VP_IS_POINTLIST_OBJ(Event->PObj);
    // Presses on the knot display and motions of a knot drag are ours;
    // everything else is the shared control-point drag.
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN && overKnots && VP_IS_POLY_OBJ(Event->PObj) &&
        (Event->Modifiers & (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) ==
            (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) {
        if (!general)
            return false;
        const int index = VrnMdlrCrvEditPickKnot(data->Knots.Get(), data->Order,
                                                 data->KnotLineStart, data->KnotLineEnd,
                                                 Event->Coord);
        if (index < 0)
            return false;
        KelmoMdlrDllCaptureCursorFocus(fi, Event, true);
        data->PickFilters.Narrow(fi, data->PickFilters.Kind(),
                                 data->PickFilters.Geom() & ~kCrvCurveGeomBit);
        data->PickedKnot = index;
        data->Dragging = true;
        return true;
    }
    if (Event->Type == VRN_MDLR_MOUSE_OTHER && data->Dragging && data->PickedCtlPt < 0 &&
        data->PickedKnot >= 0 && general) {
        double c[3] = {Event->Coord[0], Event->Coord[1], Event->Coord[2]};
        double dir[3];
        if (KelmoMdlrDllGetViewDir(fi, dir) && dir[2] != 0) {
            // Slides the cursor along the view direction to the plane Z = 0, where the knot line
            // lies. From (1, 2, 4) with direction (0, 1, 2), t is 2 and the point becomes (1, 0,
            // 0).
            const double t = c[2] / dir[2];
            c[0] -= t * dir[0], c[1] -= t * dir[1], c[2] = 0;
        }
        for (int j = 0; j < 3; j++)
            data->CursorOnPlane[j] = c[j];
        const double *s = data->KnotLineStart, *e = data->KnotLineEnd;
        const double lx = e[0] - s[0], ly = e[1] - s[1], lz = e[2] - s[2];
        const double len2 = lx * lx + ly * ly + lz * lz;
        // A box without extent along the line's axis gives a line of zero length, and the
        // projection would divide by zero.
        if (len2 > 0) {
            // The fraction is 0 at s and 1 at e. For a line from (0, 5, 0) to (10, 5, 0) and a
            // cursor at (4, 7, 0) it is 40 / 100 = 0.4.
            const double t = (lx * (c[0] - s[0]) + ly * (c[1] - s[1]) + lz * (c[2] - s[2])) / len2;
            VrnMdlrCrvEditDragKnot(data->Knots.Get(), data->Order, data->PickedKnot, t,
                                   data->SelectionDist);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        return true;
    }
    // Forgets the knot but leaves Dragging set and does not return, so the shared handler still
    // sees the release as the end of a drag.
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_UP && data->Dragging)
        data->PickedKnot = -1;
    return VrnMdlrCrvDragCtlPts(fi, Event, data->CtlPts.Get(), state);
}
