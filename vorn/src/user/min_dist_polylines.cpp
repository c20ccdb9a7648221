// Distance from a line to polylines (open or closed) or to point lists, with
// the curve parameter of the nearest point.
#include "attr.h"
#include "common/poly_walk.h"
#include "user.h"
#include "user/line_geometry.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::user;

// The best candidate over all polylines so far. From stays null until Consider accepts one, which
// is how the entry point tells that nothing was measured.
struct PolylineHit {
    Approach Near;
    VPPolygonStruct *Polyline = nullptr;
    const VPVertexStruct *From = nullptr; // the hit segment's vertices (To null for a point)
    const VPVertexStruct *To = nullptr;
    int FromIndex = 0;
};

// Replaces all fields together, so the approach and the vertices it came from stay matched. A tie
// keeps the earlier candidate.
void Consider(PolylineHit &Best, const Approach &A, VPPolygonStruct *Pl, const VPVertexStruct *From,
              const VPVertexStruct *To, int FromIndex)
{
    if (A.Dist >= Best.Near.Dist)
        return;
    Best.Near = A;
    Best.Polyline = Pl;
    Best.From = From;
    Best.To = To;
    Best.FromIndex = FromIndex;
}

void MeasurePolyline(PolylineHit &Best, VPPolygonStruct *Pl, int PolyType, const double P[3],
                     const double D[3])
{
    VPVertexStruct *first = Pl->PVertex;
    const bool single = first->Pnext == nullptr || first->Pnext == first;
    int index = 0;
    vorn::ForEachVertex(first, [&](VPVertexStruct *V) {
        // Counted before any return, so i is the vertex's position in its own polyline, starting
        // at 0 for each.
        const int i = index++;
        if (PolyType == USER_MIN_DIST_POINT_LIST || single) {
            Consider(Best, PointApproach(P, D, V->Coord), Pl, V, nullptr, i);
            return;
        }
        const bool last = V->Pnext == nullptr || V->Pnext == first;
        if (last && PolyType != USER_MIN_DIST_CLOSED_POLYLINES)
            return;
        const VPVertexStruct *next = last ? first : V->Pnext;
        Consider(Best, SegmentApproach(P, D, V->Coord, next->Coord), Pl, V, next, i);
    });
}

// Prefers the first component of the UV attributes, interpolated along the segment, and falls back
// on the vertex index when either end lacks them. With s = 0.25, ends at 0.5 and 0.9 give 0.6,
// while a segment from vertex 3 without attributes gives 3.25. On the closing segment of four
// vertices the fallback runs from 3 to 4, whereas the attributes run back to the first vertex's
// value.
double CurveParamOf(const PolylineHit &Hit)
{
    const float *fromUV = AttrIDGetUVAttrib(Hit.From->Attr, VORN_ATTR_ID_VERTEX_UV);
    if (Hit.To == nullptr)
        return fromUV != nullptr ? fromUV[0] : Hit.FromIndex;
    const float *toUV = AttrIDGetUVAttrib(Hit.To->Attr, VORN_ATTR_ID_VERTEX_UV);
    const double s = Hit.Near.SegS;
    if (fromUV != nullptr && toUV != nullptr)
        return fromUV[0] + s * (static_cast<double>(toUV[0]) - fromUV[0]);
    return Hit.FromIndex + s;
}

} // namespace

extern "C" {

double UserMinDistLinePolylineList(const VornPointType LinePt, const VornVecType LineDir,
                                   VPPolygonStruct *Pls, int PolyType, VPPolygonStruct **HitPl,
                                   VornPointType HitPt, double *CurveParam)
try {
    if (LinePt == nullptr || LineDir == nullptr) {
        VornFatalError("UserMinDistLinePolylineList: missing line\n");
        return VORN_INFINITY;
    }
    PolylineHit best;
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        if (pl->PVertex != nullptr)
            MeasurePolyline(best, pl, PolyType, LinePt, LineDir);
    if (HitPl != nullptr)
        *HitPl = best.Polyline;
    if (HitPt != nullptr)
        for (int i = 0; i < 3; ++i)
            HitPt[i] = best.Near.Point[i];
    // CurveParamOf reads From without a test, so it may be called only after a hit; otherwise the
    // parameter is VORN_INFINITY.
    if (CurveParam != nullptr)
        *CurveParam = best.From != nullptr ? CurveParamOf(best) : VORN_INFINITY;
    return best.Near.Dist;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
