/*
 * Measures how far a pick ray passes from a kernel object and records where it hit.
 * VrnDspPickMeasure clears the hit, rejects the object by its bounding box, then hands it to a
 * measure chosen by object type and display properties. Those measures return a distance, with
 * VORN_INFINITY for nothing measured, and fill the shared hit record. VrnDspPickSurfaceByRay
 * instead intersects the ray with the surfaces themselves and reports through the hit alone.
 * VrnDspPickBuildRay makes the ray the others take; its direction isn't normalised, and a larger
 * ray parameter means nearer the viewer.
 */
#include "VrnDspPickDistance.h"

#include <algorithm>
#include <cmath>

#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "mvar.h"
#include "trim.h"
#include "trim_uv_extra.h"
#include "user.h"
#include "vp.h"

namespace {

// Direction tags of a polygon: how a picked vertex's UV maps to parameters.
constexpr int kDirectionTagUWV = 1302;
constexpr int kDirectionTagUVW = 1303;

// Projects Point onto the ray's line and returns its position in units of Dir, which needn't have
// length 1. With Start (0,0,-5), Dir (0,0,10) and Point (1,0,0), the offset is (1,0,5) and the
// result 50 / 100 = 0.5. A zero Dir gives 0 instead of a division by zero.
double ParamOnRay(const VrnDspPickRayStruct &Ray, const double Point[3])
{
    const double length2 = GMVecDotProd(Ray.Dir, Ray.Dir);
    if (length2 <= 0.0)
        return 0.0;
    const double offset[3] = {Point[0] - Ray.Start[0], Point[1] - Ray.Start[1],
                              Point[2] - Ray.Start[2]};
    return GMVecDotProd(offset, Ray.Dir) / length2;
}

void CopyPoint(double To[3], const double From[3])
{
    To[0] = From[0];
    To[1] = From[1];
    To[2] = From[2];
}

// Lines and points of a wireframe are seen through one another: of those
// passing within the pick threshold of the ray (the front and the back of a
// sphere seen along its axis fall onto each other) the one nearest the viewer
// is picked, the one of the larger ray parameter; when none is that near, the
// one nearest the ray.
struct SeeThroughChoice {
    double Threshold = 0.0;
    double Distance = VORN_INFINITY;
    bool Within = false;
    double RayParam = -VORN_INFINITY;
    double Point[3] = {0.0, 0.0, 0.0};
    VPPolygonStruct *Polygon = nullptr;

    // Takes Candidate if it beats the choice so far. Its coordinates are copied, but Owner is kept
    // as a plain pointer, so the polygon list must outlive the use of the choice.
    void Offer(const VrnDspPickRayStruct &Ray, const double Candidate[3], VPPolygonStruct *Owner)
    {
        const double distance = GMDistPointLine(Candidate, Ray.Start, Ray.Dir);
        const double param = ParamOnRay(Ray, Candidate);
        const bool within = distance < Threshold;
        // Once a candidate within the threshold is held, one outside can't replace it. With
        // Threshold 0.1, distance 0.05 at parameter 0.4 gives way to distance 0.08 at parameter
        // 0.6, and distance 0.5 is then refused at whatever parameter. Ties keep the earlier
        // candidate. With Threshold 0 nothing counts as within, so the nearest to the ray wins.
        const bool better = within ? !Within || param > RayParam : !Within && distance < Distance;
        if (!better)
            return;
        Distance = distance;
        Within = within;
        RayParam = param;
        CopyPoint(Point, Candidate);
        Polygon = Owner;
    }
};

// The point of the segment A-B nearest to the ray's line: the distance to the
// line is convex along the segment, so the free minimum clamped to the
// segment is the nearest point.
void NearestOnSegment(const VrnDspPickRayStruct &Ray, const double A[3], const double B[3],
                      double Out[3])
{
    double edge[3], offset[3];
    for (int i = 0; i < 3; i++) {
        edge[i] = B[i] - A[i];
        offset[i] = A[i] - Ray.Start[i];
    }
    const double length2 = GMVecDotProd(Ray.Dir, Ray.Dir);
    // Stays 0, which yields A, when the ray has no direction or the segment runs parallel to it,
    // where each point of the segment is equally far.
    double fraction = 0.0;
    if (length2 > 0.0) {
        // Subtracting the parts along Dir leaves the edge and offset as seen across the ray, where
        // the distance to the line is a plain length. With Start at the origin, Dir (0,0,1), A
        // (-1,1,0) and B (3,1,0), the edge is (4,0,0) and the offset (-1,1,0), so the fraction is
        // 4 / 16 = 0.25 and the nearest point (0,1,0).
        const double edgeAlong = GMVecDotProd(edge, Ray.Dir) / length2;
        const double offsetAlong = GMVecDotProd(offset, Ray.Dir) / length2;
        double edgeAcross[3], offsetAcross[3];
        for (int i = 0; i < 3; i++) {
            edgeAcross[i] = edge[i] - edgeAlong * Ray.Dir[i];
            offsetAcross[i] = offset[i] - offsetAlong * Ray.Dir[i];
        }
        const double across2 = GMVecDotProd(edgeAcross, edgeAcross);
        if (across2 > 0.0)
            fraction = std::clamp(-GMVecDotProd(offsetAcross, edgeAcross) / across2, 0.0, 1.0);
    }
    for (int i = 0; i < 3; i++)
        Out[i] = A[i] + fraction * edge[i];
}

// The lines of the polylines (closed ones joined back to their first vertex)
// as a wireframe shows them, chosen as above.
double MeasureSeeThroughLines(VPPolygonStruct *Polylines, bool Closed,
                              const VrnDspPickRayStruct &Ray, double Threshold,
                              bool RecordPolygon, VrnDspPickHitStruct *Hit)
{
    // One choice is shared by all polylines, so they compete with each other as well as their own
    // segments do.
    SeeThroughChoice choice;
    choice.Threshold = Threshold;
    for (VPPolygonStruct *pl = Polylines; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        if (first == nullptr)
            continue;
        // A lone vertex, ended by null or linked to itself, has no segment and is offered as a
        // point.
        if (first->Pnext == nullptr || first->Pnext == first) {
            choice.Offer(Ray, first->Coord, pl);
            continue;
        }
        // Serves both null-ended and circular vertex lists. For a null-ended A, B, C with Closed
        // set, this loop offers AB, BC and CA; for a circular one it stops before C, and CA is
        // offered below.
        for (VPVertexStruct *v = first; v != nullptr && v->Pnext != first; v = v->Pnext) {
            const bool last = v->Pnext == nullptr;
            if (last && !Closed)
                break;
            double nearest[3];
            NearestOnSegment(Ray, v->Coord, last ? first->Coord : v->Pnext->Coord, nearest);
            choice.Offer(Ray, nearest, pl);
        }
        // A circular list's last vertex joins back to the first.
        VPVertexStruct *tail = first;
        while (tail->Pnext != nullptr && tail->Pnext != first)
            tail = tail->Pnext;
        // True only for circular lists, so the closing edge of a null-ended list isn't offered
        // twice.
        if (Closed && tail->Pnext == first) {
            double nearest[3];
            NearestOnSegment(Ray, tail->Coord, first->Coord, nearest);
            choice.Offer(Ray, nearest, pl);
        }
    }
    // No candidate was taken, for example because no polyline had a vertex; Hit keeps its values.
    if (choice.Polygon == nullptr)
        return VORN_INFINITY;
    if (RecordPolygon)
        Hit->Polygon = choice.Polygon;
    CopyPoint(Hit->Point, choice.Point);
    Hit->RayParam = choice.RayParam;
    // The distance of the chosen point, which may be larger than that of another candidate within
    // the threshold.
    return choice.Distance;
}

// A single point: the hit is the point itself.
double MeasurePoint(const double Point[3], const VrnDspPickRayStruct &Ray, VrnDspPickHitStruct *Hit)
{
    CopyPoint(Hit->Point, Point);
    Hit->RayParam = ParamOnRay(Ray, Point);
    Hit->PolylineHit = false;
    return GMDistPointLine(Point, Ray.Start, Ray.Dir);
}

// The vertices of all polygons, seen through one another.
double MeasureVertices(VPPolygonStruct *Polygons, const VrnDspPickRayStruct &Ray,
                       double Threshold, VrnDspPickHitStruct *Hit)
{
    SeeThroughChoice choice;
    choice.Threshold = Threshold;
    for (VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        // The check after the step ends a circular list once it is back at the first vertex, while
        // the loop condition ends a null-ended or empty one.
        for (VPVertexStruct *v = first; v != nullptr;) {
            choice.Offer(Ray, v->Coord, pl);
            v = v->Pnext;
            if (v == first)
                break;
        }
    }
    if (choice.Polygon == nullptr)
        return VORN_INFINITY;
    Hit->Polygon = choice.Polygon;
    CopyPoint(Hit->Point, choice.Point);
    Hit->RayParam = choice.RayParam;
    return choice.Distance;
}

// Unlike the see-through measures, this takes the point, the ray parameter and the polygon
// straight from the library search, and writes Hit only when that search found something.
double MeasureFaces(VPPolygonStruct *Polygons, const VrnDspPickRayStruct &Ray,
                    VrnDspPickHitStruct *Hit)
{
    VPPolygonStruct *hitPolygon = nullptr;
    double point[3] = {0.0, 0.0, 0.0};
    double param = VORN_INFINITY;
    const double distance =
        UserMinDistLinePolygonList(Ray.Start, Ray.Dir, Polygons, &hitPolygon, point, &param);
    if (distance >= VORN_INFINITY)
        return VORN_INFINITY;
    Hit->Polygon = hitPolygon;
    CopyPoint(Hit->Point, point);
    Hit->RayParam = param;
    return distance;
}

// Polylines: the hit's ray parameter is that of the ray's point nearest to
// the hit point. *CurveParam receives the position along the polyline.
double MeasurePolylines(VPPolygonStruct *Polylines, int PolyType, const VrnDspPickRayStruct &Ray,
                        bool RecordPolygon, VrnDspPickHitStruct *Hit, double *CurveParam)
{
    VPPolygonStruct *hitPolyline = nullptr;
    double point[3] = {0.0, 0.0, 0.0};
    double curveParam = 0.0;
    const double distance = UserMinDistLinePolylineList(Ray.Start, Ray.Dir, Polylines, PolyType,
                                                        &hitPolyline, point, &curveParam);
    // Hit and CurveParam are written only past this point, so a miss leaves both untouched.
    if (distance >= VORN_INFINITY || hitPolyline == nullptr)
        return VORN_INFINITY;
    if (RecordPolygon)
        Hit->Polygon = hitPolyline;
    CopyPoint(Hit->Point, point);
    Hit->RayParam = ParamOnRay(Ray, point);
    if (CurveParam != nullptr)
        *CurveParam = curveParam;
    return distance;
}

// The order of the tests decides: showing points overrides solid display, faces are measured only
// for polygons drawn solid, and the rest is picked along its lines.
double MeasurePolyObject(VPObjectStruct *K, const VrnDspOglObjectPropsClass &Props,
                         const VrnDspPickRayStruct &Ray, double Threshold,
                         VrnDspPickHitStruct *Hit)
{
    Hit->PolylineHit = VP_IS_POLYLINE_OBJ(K);
    if (Props.DrwPts.GetValue() || VP_IS_POINTLIST_OBJ(K))
        return MeasureVertices(K->U.Pl, Ray, Threshold, Hit);
    if (VP_IS_POLYGON_OBJ(K) && Props.DrwSolid.GetValue())
        return MeasureFaces(K->U.Pl, Ray, Hit);
    return MeasureSeeThroughLines(K->U.Pl, true, Ray, Threshold, true, Hit);
}

// Works on the polyline cached on the curve, so a curve without that cache can't be hit. Threshold
// isn't passed on: the nearest place on the polylines is reported however far it is, and the
// caller compares the distance.
double MeasureCurve(VPObjectStruct *K, const VrnDspPickRayStruct &Ray, VrnDspPickHitStruct *Hit)
{
    VPObjectStruct *cache = AttrIDGetObjectObjAttrib(K, VORN_ATTR_ID_POLYLINE_CACHE);
    if (cache == nullptr || cache->ObjType != VP_OBJ_POLY)
        return VORN_INFINITY;
    double along = 0.0;
    const double distance = MeasurePolylines(cache->U.Pl, USER_MIN_DIST_OPEN_POLYLINES, Ray, true,
                                             Hit, &along);
    if (distance >= VORN_INFINITY)
        return distance;
    // The hit polyline belongs to the cache object, so Object is changed from the curve to the
    // cache to match Polygon.
    Hit->Object = cache;
    Hit->Params[0] = along;
    Hit->Params[1] = Hit->Params[2] = VORN_INFINITY;
    Hit->PolylineHit = true;
    return distance;
}

// The parameter values of a point on a cached polygon, from its vertices' UVs
// and the polygon's direction tag.
void TakeSurfaceParams(VPPolygonStruct *Polygon, const double Point[3], VrnDspPickHitStruct *Hit)
{
    // A temporary vertex placed at the hit point, because the interpolation takes a vertex and
    // leaves the UV in its attributes. It is freed at the end whether or not the interpolation
    // succeeded, so uv must not be used after that.
    VPVertexStruct *probe = VPAllocVertex(0, nullptr, nullptr);
    if (probe == nullptr)
        return;
    CopyPoint(probe->Coord, Point);
    if (GMInterpVrtxUVFromPl(probe, Polygon)) {
        const float *uv = AttrIDGetUVAttrib(probe->Attr, VORN_ATTR_ID_VERTEX_UV);
        if (uv != nullptr) {
            const double u = uv[0], v = uv[1];
            const float *tag = AttrIDGetUVAttrib(Polygon->Attr, kVrnDspAttrDirectionTag);
            // Without a tag only two parameters exist, and Params[2] keeps the VORN_INFINITY that
            // MeasureSurface set.
            if (tag == nullptr) {
                Hit->Params[0] = u;
                Hit->Params[1] = v;
            } else {
                // The tag holds the direction as a float, hence the rounding, and the fixed third
                // parameter w. For u 0.2, v 0.7 and w 0.5, tag 1302 gives (0.2, 0.5, 0.7), 1303
                // gives (0.2, 0.7, 0.5) and other tags give (0.5, 0.2, 0.7).
                const int a = static_cast<int>(std::lround(tag[0]));
                const double w = tag[1];
                const double uwv[3] = {u, w, v}, uvw[3] = {u, v, w}, wuv[3] = {w, u, v};
                const double *chosen = a == kDirectionTagUWV ? uwv : a == kDirectionTagUVW ? uvw : wuv;
                CopyPoint(Hit->Params, chosen);
            }
        }
    }
    VPFreeVertex(probe);
}

// Prefers the cached polygons when they are shown, and falls back to the cached isolines when they
// are missing or none of solid, wireframe and points is on. Only the solid case looks up surface
// parameters.
double MeasureSurface(VPObjectStruct *K, const VrnDspOglObjectPropsClass &Props,
                      const VrnDspPickRayStruct &Ray, double Threshold, VrnDspPickHitStruct *Hit)
{
    Hit->Params[2] = VORN_INFINITY;
    VPObjectStruct *faces = AttrIDGetObjectObjAttrib(K, VORN_ATTR_ID_POLYGON_CACHE);
    if (faces != nullptr && faces->ObjType != VP_OBJ_POLY)
        faces = nullptr;
    if (Props.DrwPgns.GetValue() && faces != nullptr) {
        if (Props.DrwSolid.GetValue()) {
            Hit->PolylineHit = VP_IS_POLYLINE_OBJ(faces);
            const double distance = MeasureFaces(faces->U.Pl, Ray, Hit);
            if (distance < VORN_INFINITY && Hit->Polygon != nullptr)
                TakeSurfaceParams(Hit->Polygon, Hit->Point, Hit);
            return distance;
        }
        if (Props.DrwWrfrm.GetValue() || Props.DrwPts.GetValue()) {
            Hit->PolylineHit = VP_IS_POLYLINE_OBJ(faces);
            return MeasureSeeThroughLines(faces->U.Pl, true, Ray, Threshold, true, Hit);
        }
    }
    if (!Props.DrwSIsos.GetValue() && !Props.DrwKnotLns.GetValue())
        return VORN_INFINITY;
    VPObjectStruct *isolines = AttrIDGetObjectObjAttrib(K, VORN_ATTR_ID_POLYLINE_CACHE);
    if (isolines == nullptr || isolines->ObjType != VP_OBJ_POLY)
        return VORN_INFINITY;
    Hit->PolylineHit = VP_IS_POLYLINE_OBJ(isolines);
    // Isolines are open, so their ends aren't joined, and no polygon is recorded for them.
    return MeasureSeeThroughLines(isolines->U.Pl, false, Ray, Threshold, false, Hit);
}

double MeasureControlPoint(VPObjectStruct *K, const VrnDspPickRayStruct &Ray,
                           VrnDspPickHitStruct *Hit)
{
    // The coerced point is a separate object that must be freed here, so its coordinates are
    // copied out before the free.
    CagdCtlPtStruct *euclidean = CagdCoercePointTo(&K->U.CtlPt);
    if (euclidean == nullptr)
        return VORN_INFINITY;
    const double point[3] = {euclidean->Coords[1], euclidean->Coords[2], euclidean->Coords[3]};
    CagdCtlPtFree(euclidean);
    return MeasurePoint(point, Ray, Hit);
}

} // namespace

bool VrnDspLineCrossesWidenedBox(const VrnDspPickRayStruct &Ray, const double *Min,
                                 const double *Max, double Margin)
{
    // The range of line parameters inside the slabs tested so far. It starts unbounded both ways
    // because the whole line counts, not just the part beyond Start.
    double low = -VORN_INFINITY, high = VORN_INFINITY;
    for (int i = 0; i < 3; ++i) {
        const double min = Min[i] - Margin, max = Max[i] + Margin;
        // A line parallel to this slab has no crossing parameters, and dividing by the zero
        // component must be avoided. It is either inside the slab throughout or misses the box.
        if (Ray.Dir[i] == 0.0) {
            if (Ray.Start[i] < min || Ray.Start[i] > max)
                return false;
            continue;
        }
        double t0 = (min - Ray.Start[i]) / Ray.Dir[i], t1 = (max - Ray.Start[i]) / Ray.Dir[i];
        // A negative direction component meets the upper side first, so the two are put in order.
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        // If x allows 0.2 to 0.4 and y allows 0.5 to 0.7, low becomes 0.5 and high 0.4, and no
        // point is in both slabs. Merely touching, with low equal to high, still counts as
        // crossing.
        if (low > high)
            return false;
    }
    return true;
}

double VrnDspPickMeasure(VPObjectStruct *K, const VrnDspOglObjectPropsClass &Props,
                         const VrnDspPickRayStruct &Ray, double Threshold,
                         VrnDspPickHitStruct *Hit)
{
    *Hit = VrnDspPickHitStruct();
    if (K == nullptr || !K->BBoxValid)
        return VORN_INFINITY;
    // The box distance must be strictly below the limit, so a limit of 0 would reject even a ray
    // through the box. The substitute serves the box tests only; the measures still receive the
    // original Threshold.
    const double boxLimit = Threshold == 0.0 ? 1e-5 : Threshold;
    if (!VrnDspLineCrossesWidenedBox(Ray, K->BBox[0], K->BBox[1], boxLimit) ||
        !(UserMinDistLineBBox(Ray.Start, Ray.Dir, K->BBox) < boxLimit))
        return VORN_INFINITY;
    // The box tests above used the multivariate's own box. From here on its polygonal form, if
    // present, takes its place and becomes the hit object.
    if (K->ObjType == VP_OBJ_MULTIVAR) {
        VPObjectStruct *polygonal = AttrIDGetObjectObjAttrib(K, kVrnDspAttrPolygonalForm);
        if (polygonal != nullptr)
            K = polygonal;
    }
    // Set before measuring, so Object can be non-null although VORN_INFINITY is returned; a hit is
    // told by the returned distance.
    Hit->Object = K;

    switch (K->ObjType) {
    case VP_OBJ_POLY:
        return MeasurePolyObject(K, Props, Ray, Threshold, Hit);
    case VP_OBJ_POINT:
        return MeasurePoint(K->U.Pt, Ray, Hit);
    case VP_OBJ_VECTOR:
        return MeasurePoint(K->U.Vec, Ray, Hit);
    case VP_OBJ_CURVE:
        return MeasureCurve(K, Ray, Hit);
    case VP_OBJ_CTLPT:
        return MeasureControlPoint(K, Ray, Hit);
    default:
        // Every other freeform is measured by its surfaces.
        return VP_IS_FFGEOM_OBJ(K) ? MeasureSurface(K, Props, Ray, Threshold, Hit) : VORN_INFINITY;
    }
}

// Object must not be null, as its properties are read at once; a null K is allowed and gives
// VORN_INFINITY.
double VrnDspDbPickDistance(const VrnDspDbObjectClass *Object, VPObjectStruct *K,
                            const VrnDspPickRayStruct &Ray, double Threshold,
                            VrnDspPickHitStruct *Hit)
{
    return VrnDspPickMeasure(K, Object->OglProps, Ray, Threshold, Hit);
}

void VrnDspPickSurfaceByRay(VPObjectStruct *K, const VrnDspPickRayStruct &Ray,
                            VrnDspPickHitStruct *Hit)
{
    *Hit = VrnDspPickHitStruct();
    if (K == nullptr || (!VP_IS_SRF_OBJ(K) && !VP_IS_TRIMSRF_OBJ(K)))
        return;
    // The box first: most objects lie nowhere near the ray.
    if (K->BBoxValid && !(UserMinDistLineBBox(Ray.Start, Ray.Dir, K->BBox) < 1e-5))
        return;
    // Starts below every finite parameter, so the first accepted meeting is taken even if its
    // parameter is negative. It is shared by all calls of offer, which makes the surfaces of a
    // list compete.
    double best = -VORN_INFINITY;
    const auto offer = [&](const CagdSrfStruct *Srf, const TrimSrfStruct *Trimmed) {
        // One surface at a time: the solver reads no list.
        CagdSrfStruct *single = CagdSrfCopy(Srf);
        if (single == nullptr)
            return;
        MvarPtStruct *meetings = MvarLineSrfInter(Ray.Start, Ray.Dir, single, 1e-3, 1e-10);
        for (const MvarPtStruct *m = meetings; m != nullptr; m = m->Pnext) {
            if (m->Dim < 2)
                continue;
            // The solver's points are the surface parameters, not positions in space; the position
            // is evaluated below.
            const double uv[2] = {m->Pt[0], m->Pt[1]};
            // Drops meetings with the untrimmed surface that fall in a part cut away, so what lies
            // behind a hole can still be found.
            if (Trimmed != nullptr && !TrimIsPointInsideTrimSrfUV(Trimmed, uv))
                continue;
            double point[3];
            if (!CagdSrfEvalToE3(single, uv[0], uv[1], point))
                continue;
            const double param = ParamOnRay(Ray, point);
            // Of meetings at 0.3 and 0.6 the one at 0.6 stays, whatever order they come in. Hit is
            // written only on such an improvement.
            if (param <= best)
                continue;
            best = param;
            Hit->Object = K;
            Hit->Params[0] = uv[0];
            Hit->Params[1] = uv[1];
            Hit->Params[2] = VORN_INFINITY;
            CopyPoint(Hit->Point, point);
            Hit->RayParam = param;
        }
        // Each call frees its own meetings and surface copy. The evaluation above reads the copy,
        // so it can't be freed before the loop ends.
        MvarPtFreeList(meetings);
        CagdSrfFree(single);
    };
    if (VP_IS_SRF_OBJ(K)) {
        for (const CagdSrfStruct *srf = K->U.Srfs; srf != nullptr; srf = srf->Pnext)
            offer(srf, nullptr);
    } else {
        for (const TrimSrfStruct *trimmed = K->U.TrimSrfs; trimmed != nullptr;
             trimmed = trimmed->Pnext)
            if (trimmed->Srf != nullptr)
                offer(trimmed->Srf, trimmed);
    }
}

bool VrnDspPickBuildRay(VornHmgnMatType World, VornHmgnMatType View, bool Flip, double X, double Y,
                        VrnDspPickRayStruct *Ray, VornHmgnMatType Q, double *ScaleFactor)
{
    VornHmgnMatType mirror;
    MatGenMatScale(1.0, 1.0, Flip ? 1.0 : -1.0, mirror);
    // Q serves as both result and input of the second product, which relies on MatMultTwo4by4
    // allowing that. Q is overwritten even when the function then returns false, while Ray and
    // ScaleFactor are not.
    MatMultTwo4by4(Q, World, View);
    MatMultTwo4by4(Q, Q, mirror);
    const double determinant = MatDetMatrix(Q);
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-300)
        return false;
    VornHmgnMatType inverse;
    if (!MatInverseMatrix(Q, inverse))
        return false;
    // Carries the screen point back into object coordinates at two depths. With unit matrices,
    // Flip set and (X, Y) = (0.2, 0.3), Start is (0.2, 0.3, -5) and Dir (0, 0, 10), so z = 0 has
    // parameter 0.5 and z = 2 has 0.7. Without Flip the mirror gives a Start at z = 5 and Dir (0,
    // 0, -10).
    const double nearEnd[3] = {X, Y, -5.0};
    const double farEnd[3] = {X, Y, 5.0};
    double end[3];
    MatMultPtby4by4(Ray->Start, nearEnd, inverse);
    MatMultPtby4by4(end, farEnd, inverse);
    for (int i = 0; i < 3; i++)
        Ray->Dir[i] = end[i] - Ray->Start[i];
    *ScaleFactor = MatScaleFactorMatrix(Q);
    return true;
}
