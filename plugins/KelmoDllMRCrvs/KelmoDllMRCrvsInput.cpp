// MR Curve Edit's mouse and key handlers: control-point picking and
// dragging (points and weight handles), curve-point picking and
// multi-resolution dragging, adding and deleting points, the support keys.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "KelmoDllMRCrvs.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSurfaceUnderPointer.h"
#include "geom.h"
#include "mvar.h"

namespace
{

// Divided by the view scale for picks in space, but used as it is, in parameter units, for picks
// in a surface's UV plane.
constexpr double kPickRadius = 0.025;
constexpr int kCurveSamples = 400;

VrnMdlrFuncInfoStruct *RecordOf(void *Data)
{
    // Both callbacks are registered with the function record as their data, which makes this cast
    // valid.
    return static_cast<VrnMdlrFuncInfoStruct *>(Data);
}

double ViewPickRadius(const VrnMdlrMouseEventStruct *Event)
{
    VornHmgnMatType view;
    std::memcpy(view, Event->ViewMat, sizeof(view));
    // Zooming in shrinks the radius in space so that it stays about the same on the screen: at
    // scale 5 it is 0.025 / 5 = 0.005. The small constant keeps the quotient finite for a zero
    // scale.
    return kPickRadius / (MatScaleFactorMatrix(view) + 1e-5);
}

// Distance from P to the line through Pt along unit Dir.
double LineDistance(const double P[3], const double Pt[3], const double Dir[3])
{
    const double d[3] = {P[0] - Pt[0], P[1] - Pt[1], P[2] - Pt[2]};
    // The part of the offset that runs along the line is removed and the rest measured, which is
    // right only for a Dir of unit length. An offset of (3, 4, 7) with Dir (0, 0, 1) leaves (3, 4,
    // 0), so the distance is 5.
    const double along = d[0] * Dir[0] + d[1] * Dir[1] + d[2] * Dir[2];
    double sum = 0;
    for (int c = 0; c < 3; c++) {
        const double q = d[c] - along * Dir[c];
        sum += q * q;
    }
    return std::sqrt(sum);
}

// The curve parameter whose point lies nearest to the line, and that
// distance: dense samples, then the nearest segment's interpolation.
double NearestParamToLine(const CagdCrvStruct *Crv, const double Pt[3], const double Dir[3],
                          double *Param)
{
    double t0, t1;
    // The huge distance makes the caller's radius test fail, so a curve without a domain counts as
    // not hit.
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return 1e30;
    double best = 1e30;
    // The distance along a curve can have several minima, so a coarse scan of 401 points finds the
    // right neighbourhood before anything is refined.
    for (int i = 0; i <= kCurveSamples; i++) {
        const double t = t0 + (t1 - t0) * i / kCurveSamples;
        double p[3];
        CagdCrvEvalToE3(Crv, t, p);
        const double d = LineDistance(p, Pt, Dir);
        if (d < best) {
            best = d;
            *Param = t;
        }
    }
    // Golden-section refinement around the best sample.
    double a = std::max(t0, *Param - (t1 - t0) / kCurveSamples);
    // The bracket reaches one sample step to each side and is clipped to the domain. On a domain
    // of 0 to 1 with the best sample at 0.5 it runs from 0.4975 to 0.5025.
    double b = std::min(t1, *Param + (t1 - t0) / kCurveSamples);
    // Each round keeps about 0.618 of the bracket, so 60 rounds shrink it to roughly 3e-13 of its
    // first width.
    for (int iter = 0; iter < 60; iter++) {
        const double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
        double p1[3], p2[3];
        CagdCrvEvalToE3(Crv, m1, p1);
        CagdCrvEvalToE3(Crv, m2, p2);
        if (LineDistance(p1, Pt, Dir) < LineDistance(p2, Pt, Dir))
            b = m2;
        else
            a = m1;
    }
    double p[3];
    const double t = (a + b) / 2;
    CagdCrvEvalToE3(Crv, t, p);
    const double d = LineDistance(p, Pt, Dir);
    // The refined parameter is taken only if it beats the sample, so the search can never return
    // something worse than the scan found.
    if (d < best) {
        best = d;
        *Param = t;
    }
    return best;
}

// Gives a control point in ordinary coordinates by undoing the stored weight factor. Coordinates
// from Dims upward become 0, so that a planar curve can be measured in space without reading
// arrays it does not have.
void EuclidOf(const CagdCrvStruct *Crv, int Index, int Dims, double Out[3])
{
    const double w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][Index] : 1.0;
    for (int c = 0; c < 3; c++)
        Out[c] = c < Dims ? Crv->Points[c + 1][Index] / w : 0.0;
}

double Distance(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

int Dims(const CagdCrvStruct *Crv)
{
    // Clamped to 2 to 3, because the output of EuclidOf has room for three coordinates only.
    return std::max(2, std::min(3, CAGD_NUM_OF_PT_COORD(Crv->PType)));
}

// A new weight for Point from the distance of its handle to Cursor (both
// seen in space), coordinates scaled so that the Euclidean point stays.
void SetWeightFromDistance(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, int Index,
                           double Distance)
{
    const double w = Crv->Points[0][Index];
    const double neww = KelmoMdlrDllCircRadius2FFWeight(FI, Distance);
    // A zero old weight cannot be divided by, and a zero new one would wipe out the coordinates
    // for good, so in both cases the point keeps its weight.
    if (w == 0 || neww == 0)
        return;
    // Stored coordinates are weight times position. With weight 2 and a stored 6 the position is
    // 3; a new weight of 4 turns the 6 into 12, and 12 / 4 is still 3.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Crv->PType); c++)
        Crv->Points[c][Index] *= neww / w;
    Crv->Points[0][Index] = neww;
}

// The pick counts only if it is the very surface the curve lies on, matched by name without regard
// to case; parameters from another surface would mean nothing for this curve.
bool IsSurfaceUnderCursor(const VrnMdlrMRCrvLclClass *Data, const VrnMdlrMouseEventStruct *Event)
{
    const VPObjectStruct *obj = Event->PObj;
    return obj != nullptr && (VP_IS_SRF_OBJ(obj) || VP_IS_TRIMSRF_OBJ(obj)) &&
           obj->ObjName != nullptr &&
           Data->SurfaceName != nullptr && strcasecmp(obj->ObjName, Data->SurfaceName) == 0;
}

// The pointer on the surface a curve is edited on: its point (in space) and
// parameters, when it is over the surface.
struct SurfacePointer {
    bool Over = false;
    double UV[2] = {0, 0};
    double Coord[3] = {0, 0, 0};
};

// Where the eye ray under the pointer first meets the surface the curve lies
// on. A surface drawn by its isolines is picked at the isoline nearest the
// pointer, which may lie on its back, and between isolines not at all, so
// the pick's own point and parameters serve only when the ray misses (near
// the outline, where the pick may still find the surface).
SurfacePointer LocateOnSurface(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMRCrvLclClass *Data,
                               const VrnMdlrMouseEventStruct *Event)
{
    SurfacePointer at;
    // No object matrix: the surface fetched is already placed where it is
    // shown. Its trimmed-away part does not stop the ray.
    const TrimSrfStruct *trimmed = nullptr;
    // Also yields the trimming, when there is any, for the ray test to take into account.
    const CagdSrfStruct *srf = VrnMdlrMRCrvSurface(FI, &trimmed);
    at.Over = VrnMdlrSurfaceUnderPointer(Event, srf, trimmed, nullptr, at.Coord, at.UV);
    if (!at.Over && IsSurfaceUnderCursor(Data, Event)) {
        at.Over = true;
        at.UV[0] = Event->UV[0];
        at.UV[1] = Event->UV[1];
        std::copy(Event->Coord, Event->Coord + 3, at.Coord);
    }
    return at;
}

// A press picks a point and starts a drag, moves change the point, and the release ends the drag.
// CtlPtDragging links the three, and moves or releases without it are left alone with a return of
// 0.
int ControlPointMouse(VrnMdlrFuncInfoStruct *FI, VrnMdlrMRCrvLclClass *Data,
                      VrnMdlrMouseEventStruct *Event, const SurfacePointer &OnSrf)
{
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        bool weight = false;
        // On a surface the points are picked at their images, near the
        // pointer's point on the surface.
        VrnMdlrMouseEventStruct at = *Event;
        if (OnSrf.Over)
            std::copy(OnSrf.Coord, OnSrf.Coord + 3, at.Coord);
        const int i = VrnMdlrMRCrvPickCtlPt(FI, &at, &weight);
        if (i < 0) {
            Data->Selected = -1;
            return 0;
        }
        // Saved at the press and not at the moves, so this handler adds one undo entry for a whole
        // drag.
        VrnMdlrMRCrvPushUndo(FI);
        Data->WeightPicked = weight;
        Data->Selected = i;
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        Data->CtlPtDragging = 1;
        // Temporary objects are not pickable during the drag, so the pointer does not catch on the
        // points the preview itself draws.
        Data->PickFilters.NarrowKind(FI, Data->PickFilters.Kind() & ~VRN_MDLR_KIND_TEMPORARY);
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!Data->CtlPtDragging)
            return 0;
        Data->CtlPtDragging = 0;
        // The kinds are passed without the mask used at the press, which makes the temporary
        // points pickable again.
        Data->PickFilters.NarrowKind(FI, Data->PickFilters.Kind());
        return 1;
    case VRN_MDLR_MOUSE_OTHER: {
        if (!Data->CtlPtDragging || Data->Selected < 0)
            return 0;
        const bool onSurface = VrnMdlrMRCrvOnSurface(FI);
        // The length test guards against an index left over from a longer curve.
        if (onSurface && Data->Selected < Data->UVCurve->Length) {
            CagdCrvStruct *uv = Data->UVCurve;
            const int i = Data->Selected;
            const bool rational = CAGD_IS_RATIONAL_PT(uv->PType);
            const double w = rational ? uv->Points[0][i] : 1.0;
            if (Data->WeightPicked && rational) {
                // Measured between the images of the point and the cursor on
                // the surface, then turned into a weight as in space.
                CagdCrvStruct *image = OnSrf.Over ? VrnMdlrMRCrvSurfaceImage(FI) : nullptr;
                if (image != nullptr) {
                    double p[3];
                    EuclidOf(image, i, 3, p);
                    CagdCrvFree(image);
                    SetWeightFromDistance(FI, uv, i, Distance(p, OnSrf.Coord));
                }
            } else if (OnSrf.Over) {
                const CagdSrfStruct *srf = VrnMdlrMRCrvSurface(FI);
                double u0, u1, v0, v1;
                CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
                const double u = uv->Points[1][i] / w, v = uv->Points[2][i] / w;
                const double eu = OnSrf.UV[0], ev = OnSrf.UV[1];
                // A jump of half the domain or more is taken as crossing the seam of a closed
                // surface and refused. On a domain of 0 to 1, going from u = 0.95 to 0.05 is a
                // step of 0.9 and is rejected, while 0.45 to 0.55 passes.
                if (std::fabs(u - eu) < (u1 - u0) / 2 && std::fabs(v - ev) < (v1 - v0) / 2) {
                    // The parameters are multiplied by the weight again, since that is how
                    // rational points are stored.
                    uv->Points[1][i] = eu * w;
                    uv->Points[2][i] = ev * w;
                } else {
                    KelmoMdlrDllStatusPrintf(FI, 0, "Motion crossed surface boundary that is disallowed.");
                }
            }
            VrnMdlrMRCrvRecompose(FI);
        } else if (!onSurface && Data->Selected < Data->Curve->Length) {
            CagdCrvStruct *crv = Data->Curve;
            const int i = Data->Selected;
            const int d = std::min(3, CAGD_NUM_OF_PT_COORD(crv->PType));
            const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
            if (Data->WeightPicked && rational) {
                double p[3];
                EuclidOf(crv, i, d, p);
                // The farther the pointer is from the point, the larger the handle circle being
                // asked for; the distance is turned into a weight while the point stays in place.
                SetWeightFromDistance(FI, crv, i, Distance(p, Event->Coord));
            } else {
                // The weight itself is not touched here, only the coordinates that carry it as a
                // factor.
                const double w = rational ? crv->Points[0][i] : 1.0;
                for (int c = 0; c < d; c++)
                    crv->Points[c + 1][i] = Event->Coord[c] * w;
            }
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    }
    default: return 0;
    }
}

// A press near the curve stores the parameter that was hit, and each move passes the displacement
// since the previous move to the decomposition's edit. Positions are UV parameters for a curve on
// a surface and space coordinates otherwise, and the two are never mixed within one drag.
int MultiResMouse(VrnMdlrFuncInfoStruct *FI, VrnMdlrMRCrvLclClass *Data,
                  VrnMdlrMouseEventStruct *Event, const SurfacePointer &OnSrf)
{
    const bool onSurface = VrnMdlrMRCrvOnSurface(FI);
    // Being a reference, it lets an edited curve be stored straight into the field it came from.
    CagdCrvStruct *&work = onSurface ? Data->UVCurve : Data->Curve;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        // For a UV curve the line through the pointer runs along z, so the distance to it is the
        // plain distance in the parameter plane.
        double pt[3], dir[3] = {0, 0, 1}, radius = kPickRadius;
        if (onSurface) {
            if (!OnSrf.Over)
                return 0;
            pt[0] = OnSrf.UV[0];
            pt[1] = OnSrf.UV[1];
            pt[2] = 0;
        } else {
            for (int c = 0; c < 3; c++)
                pt[c] = Event->Coord[c];
            VornHmgnMatType view, inverse;
            std::memcpy(view, Event->ViewMat, sizeof(view));
            // The inverse view matrix turns the viewing axis into a direction in space. It is
            // scaled to unit length because LineDistance needs that; if the matrix cannot be
            // inverted, the z axis is used instead.
            if (MatInverseMatrix(view, inverse)) {
                const double z[3] = {0, 0, 1};
                MatMultVecby4by4(dir, z, inverse);
                const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
                if (len > 0)
                    for (double &c : dir)
                        c /= len;
                else
                    dir[0] = dir[1] = 0, dir[2] = 1;
            }
            radius = ViewPickRadius(Event);
        }
        double param = 0;
        // A miss returns before the undo entry and the drag state are touched, so clicking beside
        // the curve has no effect.
        if (NearestParamToLine(work, pt, dir, &param) >= radius)
            return 0;
        VrnMdlrMRCrvPushUndo(FI);
        Data->MRParam = param;
        for (int c = 0; c < 3; c++)
            Data->LastPos[c] = onSurface ? (c < 2 ? OnSrf.UV[c] : 0.0) : Event->Coord[c];
        Data->PickFilters.NarrowKind(FI, Data->PickFilters.Kind() & ~VRN_MDLR_KIND_TEMPORARY);
        Data->MRDragging = 1;
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!Data->MRDragging)
            return 0;
        Data->PickFilters.NarrowKind(FI, Data->PickFilters.Kind());
        Data->MRDragging = 0;
        return 1;
    case VRN_MDLR_MOUSE_OTHER: {
        if (!Data->MRDragging)
            return 0;
        // Off the surface the drag waits (the pick would give no parameters).
        if (onSurface && !OnSrf.Over)
            return 1;
        double pos[3];
        for (int c = 0; c < 3; c++)
            pos[c] = onSurface ? (c < 2 ? OnSrf.UV[c] : 0.0) : Event->Coord[c];
        const double d[3] = {pos[0] - Data->LastPos[0], pos[1] - Data->LastPos[1],
                             pos[2] - Data->LastPos[2]};
        // Updated at every move, so each step hands over only its own increment. Moving from 1.0
        // to 1.2 and then to 1.5 gives 0.2 and 0.3, which together make up the whole way.
        for (int c = 0; c < 3; c++)
            Data->LastPos[c] = pos[c];
        if (Data->Decomp != nullptr) {
            CagdCrvStruct *edited =
                VrnMdlrMRDecompEdit(*Data->Decomp, work, Data->Support / 100.0, Data->MRParam, d);
            // The old curve is freed only when the edit delivered a new one; otherwise it stays in
            // use and the drag can go on.
            if (edited != nullptr) {
                CagdCrvFree(work);
                work = edited;
                if (onSurface)
                    VrnMdlrMRCrvRecompose(FI);
            }
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    }
    default: return 0;
    }
}

// 'A', 'B' and 'D' on the edited curve; a new curve or null.
CagdCrvStruct *EditByKey(VrnMdlrFuncInfoStruct *FI, VrnMdlrMRCrvLclClass *Data,
                         const CagdCrvStruct *Crv, int Key)
{
    const int sel = Data->Selected;
    if (Key == 'd') {
        if (sel < 0) {
            KelmoMdlrDllStatusPrintf(FI, 0, "No control point selected to delete.");
            return nullptr;
        }
        // One point fewer must still leave at least Order points, so a curve of order 4 with 4
        // points cannot lose any, while one with 5 can.
        if (Crv->Order >= Crv->Length) {
            KelmoMdlrDllStatusPrintf(FI, 0, "A curve must have at least Order control points.");
            return nullptr;
        }
        CagdCrvStruct *crv = CagdCrvDeletePoint(Crv, sel);
        // Deleting the last point would leave the selection beyond the end: with 5 points and
        // index 4 it moves to 3.
        if (crv != nullptr && Data->Selected > crv->Length - 1)
            Data->Selected = crv->Length - 1;
        return crv;
    }
    const bool after = Key == 'a';
    if (sel < 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, after ? "No control point selected to add a new one after."
                                              : "No control point selected to add a new one before.");
        return nullptr;
    }
    // The new point goes between two neighbours, so adding after needs a next point, and adding
    // before needs a previous one. These two tests also keep the node indices below within range.
    if (after && sel >= Crv->Length - 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Cannot add a point after last one.");
        return nullptr;
    }
    if (!after && sel == 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Cannot add a point before first one.");
        return nullptr;
    }
    // A periodic curve carries Order - 1 further knots for its wrapped points: 6 points of order 4
    // have 13 knots instead of 10.
    const int kvLen = Crv->Length + Crv->Order + (Crv->Periodic ? Crv->Order - 1 : 0);
    double *nodes = BspKnotNodes(Crv->KnotVector, kvLen, Crv->Order);
    if (nodes == nullptr)
        return nullptr;
    // Each control point has a node, a parameter value near which it has its main influence.
    // Inserting a knot halfway between two nodes places the new point between their points: nodes
    // 0.2 and 0.4 give 0.3.
    const double t = after ? (nodes[sel] + nodes[sel + 1]) / 2 : (nodes[sel - 1] + nodes[sel]) / 2;
    VornFree(nodes);
    return CagdCrvRefineAtParams(Crv, FALSE, &t, 1);
}

} // namespace

// Finds the control point, or the weight handle of a rational curve, nearest to the event's
// position. Returns its index with WeightFlag telling which of the two it is, or -1 if nothing
// lies within the radius.
int VrnMdlrMRCrvPickCtlPt(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct *Event,
                          bool *WeightFlag)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    CagdCrvStruct *image = VrnMdlrMRCrvSurfaceImage(FI);
    const CagdCrvStruct *p = image != nullptr ? image : data->Curve;
    const int d = Dims(p);
    const bool rational = CAGD_IS_RATIONAL_PT(p->PType);
    const double radius = ViewPickRadius(Event);
    // Both searches start at the pick radius, so anything at that distance or farther never
    // becomes a candidate.
    double bestPoint = radius, bestHandle = radius;
    int point = -1, handle = -1;
    for (int i = 0; i < p->Length; i++) {
        double e[3];
        EuclidOf(p, i, d, e);
        const double dp = Distance(e, Event->Coord);
        if (rational) {
            // The handle is a circle around the point with a radius derived from the weight, so
            // what counts is the distance to its rim. At 0.30 from the point with a radius of
            // 0.29, the rim is only 0.01 away. When point and rim are equally near, the point
            // wins.
            const double dh = std::fabs(dp - KelmoMdlrDllFFWeight2CircRadius(FI, p->Points[0][i]));
            if (dh < bestHandle) {
                bestHandle = dh;
                handle = i;
            }
        }
        if (dp < bestPoint) {
            bestPoint = dp;
            point = i;
        }
    }
    if (image != nullptr)
        CagdCrvFree(image);
    *WeightFlag = handle >= 0 && bestPoint > bestHandle;
    return *WeightFlag ? handle : point;
}

// Finds the pointer's place on the surface once and hands it to the handler of the active mode, so
// that picking and dragging work from the same position.
int VrnMdlrMRCrvMouseCB(VrnMdlrMouseEventStruct *Event)
{
    VrnMdlrFuncInfoStruct *fi = RecordOf(Event->Data);
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(fi);
    if (data->Curve == nullptr)
        return 1;
    SurfacePointer onSrf;
    // The ray test is limited to presses and running drags; plain pointer movement does not need
    // the result. For a space curve Over stays false.
    if (VrnMdlrMRCrvOnSurface(fi) &&
        (Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN || data->CtlPtDragging || data->MRDragging))
        onSrf = LocateOnSurface(fi, data, Event);
    return data->CtlPtEdit ? ControlPointMouse(fi, data, Event, onSrf)
                           : MultiResMouse(fi, data, Event, onSrf);
}

int VrnMdlrMRCrvKeyCB(VrnMdlrKeyEventStruct *Event)
{
    VrnMdlrFuncInfoStruct *fi = RecordOf(Event->Data);
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(fi);
    if (data->Curve == nullptr)
        return 0;
    // Letters are folded to lower case, so 'D' and 'd' act alike; other codes, such as the arrow
    // keys, pass through unchanged.
    const int key = Event->KeyCode >= 'A' && Event->KeyCode <= 'Z' ? Event->KeyCode - 'A' + 'a'
                                                                   : Event->KeyCode;
    if (data->CtlPtEdit) {
        // Adding or deleting a point would shift the indices under a running drag, so the keys are
        // ignored until it ends.
        if (data->CtlPtDragging || Event->Modifiers != 0)
            return 0;
        if (key != 'a' && key != 'b' && key != 'd')
            return 0;
        const bool onSurface = VrnMdlrMRCrvOnSurface(fi);
        CagdCrvStruct *&edited = onSurface ? data->UVCurve : data->Curve;
        CagdCrvStruct *crv = EditByKey(fi, data, edited, key);
        if (crv != nullptr) {
            // Inserting or deleting changes the number of knots, so the chosen end condition is
            // applied anew. The finished curve replaces the old one only after that, and a refused
            // key leaves the old one in place.
            crv = VrnMdlrMRCrvApplyEndCond(crv, data->EndCond);
            CagdCrvFree(edited);
            edited = crv;
            if (onSurface)
                VrnMdlrMRCrvRecompose(fi);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        return 1;
    }
    if (data->MRDragging)
        return 0;
    // Ctrl makes the arrow keys ten times as fast. The limits still hold: 95 + 10 stops at 100,
    // and 3 - 10 stops at 1.
    const int step = (Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0 ? 10 : 1;
    if (key == VRN_MDLR_KEY_UP) {
        if (data->Support < 100)
            data->Support = std::min(100, data->Support + step);
    } else if (key == VRN_MDLR_KEY_DOWN) {
        if (data->Support > 1)
            data->Support = std::max(1, data->Support - step);
    } else {
        return 0;
    }
    // The panel has to learn the new value, because Edit reads all parameters back from it at the
    // start of the update requested next.
    KelmoMdlrDllSetInputParameter(fi, 6, &data->Support);
    KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return 1;
}
