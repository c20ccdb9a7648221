// Points, lines, planes and circles through the kernel's elementary
// constructions; a line is a point and a direction, a plane its four
// coefficients, a circle in space a centre, a normal and a radius.
#include "VornBindElementary.h"

#include "VornBindConventions.h"
#include "bool.h"
#include "bool_self.h"
#include "geom.h"
#include "geom_elementary.h"
#include "symb_env_offset.h"
#include "user_view_maps.h"
#include "user_z_motion.h"

namespace
{

VPObjectStruct *PointOf(const double *P)
{
    return VPGenPTObject(&P[0], &P[1], &P[2]);
}

// A polyline of the segment from A to B.
VPObjectStruct *Segment(const double *A, const double *B)
{
    // The vertices are made back to front, because the first one is given its successor when it is
    // allocated. The coordinates can be filled in afterwards, in either order.
    VPVertexStruct *second = VPAllocVertex2(nullptr);
    VPVertexStruct *first = VPAllocVertex2(second);
    for (int k = 0; k < 3; k++) {
        first->Coord[k] = A[k];
        second->Coord[k] = B[k];
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr));
}

} // namespace

double DistPointLine(const double *Pt, const double *LinePt, const double *LineDir)
{
    return GMDistPointLine(Pt, LinePt, LineDir);
}

double DistPointPlane(const double *Pt, const double *Plane)
{
    return GMDistPointPlane(Pt, Plane);
}

VPObjectStruct *PlaneFrom3Points(const double *Pt1, const double *Pt2, const double *Pt3)
{
    VornPlaneType plane;
    // Three points on one line fix no plane. On failure nothing is returned, so the unset
    // coefficients never reach an object.
    if (!GMPlaneFrom3Points(plane, Pt1, Pt2, Pt3))
        return nullptr;
    return VPGenPLANEObject(&plane[0], &plane[1], &plane[2], &plane[3]);
}

VPObjectStruct *PointFromLinePlane(const double *LinePt, const double *LineDir,
                                   const double *Plane)
{
    VornPointType pt;
    // The kernel also reports the line parameter of the intersection; it is needed for the call
    // only and then dropped.
    double t;
    // A line parallel to the plane has no single intersection point, so the call can fail and the
    // result is then null.
    if (!GMPointFromLinePlane(LinePt, LineDir, Plane, pt, &t))
        return nullptr;
    return VPGenPTObject(&pt[0], &pt[1], &pt[2]);
}

double DistLineLine(const double *Pt1, const double *Dir1, const double *Pt2,
                    const double *Dir2)
{
    return GMDistLineLine(Pt1, Dir1, Pt2, Dir2);
}

VPObjectStruct *PointFromPointLine(const double *Pt, const double *LinePt, const double *LineDir)
{
    VornPointType nearest;
    // There is no failure to test for here: a point has a nearest point on any line whose
    // direction is not zero.
    GMPointFromPointLine(Pt, LinePt, LineDir, nearest);
    return PointOf(nearest);
}

VPObjectStruct *TwoPointsFromLineLine(const double *Pt1, const double *Dir1, const double *Pt2,
                                      const double *Dir2)
{
    VornPointType p1, p2;
    double t1, t2;
    // Parallel lines have no unique closest pair. Failure gives null here, while the two circle
    // functions below answer with an empty list.
    if (!GM2PointsFromLineLine(Pt1, Dir1, Pt2, Dir2, p1, &t1, p2, &t2))
        return nullptr;
    return VornBindList({PointOf(p1), PointOf(p2)});
}

VPObjectStruct *TwoPointsFromCircCirc(const double *Center1, const double *Normal1,
                                      const double *Radius1, const double *Center2,
                                      const double *Normal2, const double *Radius2)
{
    VornPointType p1, p2;
    // The count decides which of the two points may be read: none for zero or less, both for 2,
    // and only p1 otherwise.
    const int n =
        GM2PointsFromCircCirc3D(Center1, Normal1, *Radius1, Center2, Normal2, *Radius2, p1, p2);
    // Circles that do not meet are a normal outcome, so the script gets a list without members
    // instead of no object.
    if (n <= 0)
        return VornBindList({});
    if (n == 2)
        return VornBindList({PointOf(p1), PointOf(p2)});
    return VornBindList({PointOf(p1)});
}

VPObjectStruct *TwoTangentsFromCircCirc(const double *Center1, const double *Radius1,
                                        const double *Center2, const double *Radius2,
                                        const double *Outer)
{
    // The first index selects the tangent, the second its end: tans[1][0] to tans[1][1] is the
    // second segment.
    VornPointType tans[2][2];
    if (!GM2BiTansFromCircCirc(Center1, *Radius1, Center2, *Radius2, VornBindRound(*Outer),
                               tans))
        return VornBindList({});
    return VornBindList({Segment(tans[0][0], tans[0][1]), Segment(tans[1][0], tans[1][1])});
}

VPObjectStruct *BaryCentric3Pts(const double *Pt1, const double *Pt2, const double *Pt3,
                                const double *Pt)
{
    // The three weights are returned as the coordinates of a point. For the midpoint of Pt1 and
    // Pt2, the barycentric weights are 0.5, 0.5 and 0.
    double w[3];
    if (!GMBaryCentric3PtsToData(Pt1, Pt2, Pt3, Pt, w))
        return nullptr;
    return PointOf(w);
}

VPObjectStruct *PolyPolyIntersection(VPObjectStruct *Poly1, VPObjectStruct *Poly2)
{
    return BoolInterPolyPoly(Poly1, Poly2);
}

VPObjectStruct *PolySelfIntersection(VPObjectStruct *Poly)
{
    return BooleanSELF(Poly);
}

double ComputeZCollisions(VPObjectStruct *Obj1, VPObjectStruct *Obj2, const double *FineNess,
                          const double *Dir)
{
    return UserTwoObjMaxZRelMotion(Obj1, Obj2, *FineNess, VornBindRound(*Dir));
}

VPObjectStruct *CrvAngleMap(VPObjectStruct *Crv, const double *A, const double *B,
                            const double *N)
{
    // The map belongs to this function until it is either wrapped in an object or freed below, so
    // a new return path in between has to do one of the two.
    CagdSrfStruct *map = UserCrvAngleMap(Crv->U.Crvs, *A, *B);
    if (map == nullptr)
        return nullptr;
    const int n = VornBindRound(*N);
    // With N rounding to zero the map itself is the result and passes to the object, so it must
    // not be freed on this path.
    if (n == 0)
        return VPGenSRFObject(map);
    // For other values of N the map is only an input, and has to live until the extremes are
    // computed.
    VPObjectStruct *extremes = UserCrvOMDiagExtreme(Crv->U.Crvs, map, n);
    // Freed whether or not extremes were found; a null from the call above is simply returned.
    CagdSrfFree(map);
    return extremes;
}

VPObjectStruct *CrvViewMap(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *A,
                           const double *B, const double *N)
{
    // Here N goes straight to the kernel, unlike in CrvAngleMap, where it also chooses the kind of
    // result.
    return UserCrvViewMap(Crv1->U.Crvs, Crv2->U.Crvs, *A, *B, VornBindRound(*N));
}

VPObjectStruct *CurveEnvelopeOffset(VPObjectStruct *Crv, const double *D1, const double *D2)
{
    CagdSrfStruct *sheets = SymbEnvOffsetFromCrv(Crv->U.Crvs, *D1, *D2);
    if (sheets == nullptr)
        return nullptr;
    // A single sheet is returned as a plain surface and two as a list, so a script has to expect
    // either form.
    if (sheets->Pnext == nullptr)
        return VPGenSRFObject(sheets);
    CagdSrfStruct *second = sheets->Pnext;
    // The chain is cut before wrapping. Otherwise the second sheet would belong to its own object
    // and also hang behind the first one. The pointer to it must therefore be saved beforehand.
    sheets->Pnext = nullptr;
    return VornBindList({VPGenSRFObject(sheets), VPGenSRFObject(second)});
}
