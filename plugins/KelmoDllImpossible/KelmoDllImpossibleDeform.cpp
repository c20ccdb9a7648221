// The depth edits of impossible objects (see the header).
#include "KelmoDllImpossibleDeform.h"

#include <cmath>

#include "attr.h"
#include "geom.h"
#include "geom_geodesic.h"

namespace
{

constexpr double kHalfPi = 1.5707963267948966;
// A vertex counts as inside a selection plane down to this below it.
constexpr double kRectSlack = 0.00001;

double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// Every vertex of every polygon, once, whether its list is a ring or a chain.
template <class Visit> void ForEachVertex(VPObjectStruct *Obj, Visit Fn)
{
    // The successor is read before Fn runs. Meeting the first vertex again ends a ring and null
    // ends a chain, so a ring of one vertex is visited once. A corner shared by polygons is a
    // separate vertex in each list; edits that depend only on position and marks move equal copies
    // alike.
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        for (VPVertexStruct *v = first; v != nullptr;) {
            VPVertexStruct *next = v->Pnext;
            Fn(v);
            v = next == first ? nullptr : next;
        }
    }
}

void MoveAlong(double P[3], const double Dir[3], double Amount)
{
    for (int k = 0; k < 3; k++)
        P[k] += Amount * Dir[k];
}

// The smooth fall-off shared by the local modes: 1 at X = 0, 0 from X = 1.
double Falloff(double X, double Power)
{
    // With power 3, X = 0.25 gives cos(pi/8)^3, about 0.79. The cut at 1 is needed because the
    // cosine turns negative beyond it, and pow gives NaN for a negative base with a fractional
    // power.
    return X < 1.0 ? std::pow(std::cos(kHalfPi * X), Power) : 0.0;
}

// The planes of the line of operation: through each end, facing the other,
// and through the line along the view direction.
struct LinePlanes {
    double N1[3] = {0, 0, 0}, D1 = 0, N2[3] = {0, 0, 0}, D2 = 0, N3[3] = {0, 0, 0}, D3 = 0;

    LinePlanes() = default;
    // The offsets make each plane zero at its own end and positive towards the other. For P1 =
    // (0,0,0), P2 = (2,0,0) and Dir = (0,0,1), a vertex at x = 1 gives 1 and 1, and one at x = 3
    // gives 3 and -1, so it lies beyond P2. N3 is then (0,1,0), and its plane value is the signed
    // sideways distance.
    LinePlanes(const double Dir[3], const double P1[3], const double P2[3])
    {
        for (int k = 0; k < 3; k++) {
            N1[k] = P2[k] - P1[k];
            N2[k] = P1[k] - P2[k];
        }
        ImpNormalize(N1);
        ImpNormalize(N2);
        // N1 must already be normalised here; the product is normalised again because Dir need not
        // be perpendicular to the line.
        GMVecCrossProd(N3, Dir, N1);
        ImpNormalize(N3);
        D1 = -Dot(N1, P1);
        D2 = -Dot(N2, P2);
        D3 = -Dot(N3, P1);
    }
};

} // namespace

void ImpNormalize(double V[3])
{
    const double length = std::sqrt(Dot(V, V));
    if (length < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return;
    }
    for (int k = 0; k < 3; k++)
        V[k] /= length;
}

bool ImpIsPolygons(const VPObjectStruct *Obj)
{
    // The null test has to come first, and the polygon kind is asked only of a polygon object.
    return Obj != nullptr && VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj);
}

void ImpUpdateModel(VPObjectStruct *Obj, bool Clear)
{
    if (!ImpIsPolygons(Obj))
        return;
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        if (Clear) {
            VPVertexStruct *first = pl->PVertex;
            for (VPVertexStruct *v = first; v != nullptr;) {
                // Without the left-out mark a vertex takes part in local edits again. The stored
                // geodesic distance is not removed.
                AttrIDFreeOneAttribute(&v->Attr, kImpLeftOutAttr);
                AttrIDFreeOneAttribute(&v->Attr, VORN_ATTR_ID_RGB);
                v = v->Pnext == first ? nullptr : v->Pnext;
            }
        }
        // Moving vertices does not change the stored plane, so it has to be computed again after
        // an edit.
        VPUpdatePolyPlane(pl);
    }
}

// Amount may be 0: nothing moves then, but the colours are painted again, which is how the arrow
// keys show a new zone.
void ImpLocalDeform(VPObjectStruct *Obj, const ImpLocalShape &Shape, const double Dir[3],
                    double P1[3], double P2[3], double Amount)
{
    if (ImpIsPolygons(Obj)) {
        // The end planes only mean something for a line: a point of
        // operation (P1 = P2) would only make zero directions.
        const bool line = Shape.Mode == kImpModeLine;
        const LinePlanes planes = line ? LinePlanes(Dir, P1, P2) : LinePlanes();
        double mid[3];
        for (int k = 0; k < 3; k++)
            mid[k] = (P1[k] + P2[k]) / 2;
        const double zone2 = Shape.Zone * Shape.Zone;
        ForEachVertex(Obj, [&](VPVertexStruct *v) {
            const double *p = v->Coord;
            double w = 0.0;
            // A vertex that was never marked does not compare equal to 1, so without a rectangle
            // selection the whole model takes part.
            if (AttrIDGetIntAttrib(v->Attr, kImpLeftOutAttr) != 1) {
                if (line) {
                    // Both tests are strict, so a line of no length, whose planes give 0
                    // everywhere, moves nothing.
                    if (Dot(planes.N1, p) + planes.D1 > 0 && Dot(planes.N2, p) + planes.D2 > 0) {
                        // Squaring drops the sign, so both sides of the line fall off alike. With
                        // Zone 0.1 and d 0.05 the argument is 0.25.
                        const double d = Dot(planes.N3, p) + planes.D3;
                        w = Falloff(d * d / zone2, Shape.Power);
                    }
                } else if (Shape.Mode == kImpModeEucPoint) {
                    double d = 0.0;
                    if (Shape.Dist3D) {
                        double r[3];
                        for (int k = 0; k < 3; k++)
                            r[k] = p[k] - mid[k];
                        d = std::sqrt(Dot(r, r));
                    } else {
                        // Distance to the view line ignores depth, so vertices behind one another
                        // on the screen get the same weight.
                        d = GMDistPointLine(p, mid, Dir);
                    }
                    w = Falloff(d * d / zone2, Shape.Power);
                } else if (Shape.Mode == kImpModeGeodesicPoint) {
                    // Relies on ImpGeodesicDist having run for the current point and zone.
                    const double g = AttrIDGetRealAttrib(v->Attr, kImpGeodesicAttr);
                    w = Falloff(g / Shape.Zone, Shape.Power);
                }
            }
            if (Shape.Mode != kImpModeGeodesicPoint) {
                int rgb[3];
                // The cast cuts the fraction off: w = 0.5 between 100 and 255 gives 177.5, stored
                // as 177.
                for (int k = 0; k < 3; k++)
                    rgb[k] = static_cast<int>(w * Shape.Full[k] + (1 - w) * Shape.Free[k]);
                AttrIDSetRGBColor(&v->Attr, rgb[0], rgb[1], rgb[2]);
            }
            if (w > 0)
                MoveAlong(v->Coord, Dir, w * Amount);
        });
    }
    // The surface at the point or line of operation moves by the full Amount, so the ends move
    // with it. The next application then measures from the new place.
    MoveAlong(P1, Dir, Amount);
    MoveAlong(P2, Dir, Amount);
}

void ImpConicDeform(VPObjectStruct *Obj, const double Dir[3], const double Center[3],
                    double Amount)
{
    if (!ImpIsPolygons(Obj))
        return;
    // A move along Dir does not change the distance from an axis along Dir, so small steps add up:
    // amounts 0.1 and 0.2 give the same model as 0.3 at once.
    ForEachVertex(Obj, [&](VPVertexStruct *v) {
        MoveAlong(v->Coord, Dir, Amount * GMDistPointLine(v->Coord, Center, Dir));
    });
}

void ImpLinearSkew(VPObjectStruct *Obj, const double Up[3], const double Depth[3], double Dx)
{
    if (!ImpIsPolygons(Obj))
        return;
    // The plane through the origin across Up stays fixed and its two sides move in opposite
    // directions: with Dx = 0.2, a height of 3 moves by 0.6 and a height of -3 by -0.6.
    ForEachVertex(Obj, [&](VPVertexStruct *v) { MoveAlong(v->Coord, Depth, Dx * Dot(v->Coord, Up)); });
}

void ImpViewScale(VPObjectStruct *Obj, double View[4][4], double ViewInv[4][4], double S)
{
    // The product is built from the right: into view space, scaling of z alone, and back. S = 1
    // leaves the model as it is; S = 1.1 takes view depth 2 to 2.2.
    VornHmgnMatType scale, tmp, m;
    MatGenMatScale(1, 1, S, scale);
    MatMultTwo4by4(tmp, scale, ViewInv);
    MatMultTwo4by4(m, View, tmp);
    GMTransformObjectInPlace(Obj, m);
}

VPObjectStruct *ImpRectPolyline(const double A[3], const double B[3], const double X[3],
                                const double Y[3])
{
    double c1[3], c1Other[3], c2[3], c2Other[3];
    // A and B may lie at different depths, so the two lines need not meet. The nearest point on
    // the first line is taken as the corner and the point on the other line is dropped.
    GM2PointsFromLineLine(A, X, B, Y, c1, nullptr, c1Other, nullptr);
    GM2PointsFromLineLine(B, X, A, Y, c2, nullptr, c2Other, nullptr);
    const double *corners[5] = {A, c1, B, c2, A};
    VPVertexStruct *first = nullptr;
    // Each new vertex is linked in front of the chain, so the corners are added from last to
    // first. A stands at both ends to close the outline.
    for (int i = 4; i >= 0; i--) {
        first = VPAllocVertex2(first);
        for (int k = 0; k < 3; k++)
            first->Coord[k] = corners[i][k];
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr));
}

void ImpRectSelect(VPObjectStruct *Obj, const double P1[3], const double P2[3],
                   const double X[3], const double Y[3], const int Free[3], const int Full[3])
{
    if (!ImpIsPolygons(Obj))
        return;
    // Four planes through the corners, each facing the other corner.
    struct Plane {
        double N[3], D;
    } planes[4];
    // Turning the plane towards the other corner makes the result independent of the drag
    // direction. With N = (1,0,0) through x = 2 and the other corner at x = 0, the value there is
    // -2, so N becomes (-1,0,0) and D becomes 2.
    auto make = [](Plane &Pl, const double N[3], const double Through[3], const double Other[3]) {
        for (int k = 0; k < 3; k++)
            Pl.N[k] = N[k];
        Pl.D = -Dot(N, Through);
        if (Dot(Pl.N, Other) + Pl.D < 0) {
            for (double &c : Pl.N)
                c = -c;
            Pl.D = -Pl.D;
        }
    };
    make(planes[0], X, P1, P2);
    make(planes[1], X, P2, P1);
    make(planes[2], Y, P1, P2);
    make(planes[3], Y, P2, P1);
    // No plane limits the depth, so vertices on the far side of the model are selected as well.
    ForEachVertex(Obj, [&](VPVertexStruct *v) {
        bool inside = true;
        for (const Plane &pl : planes)
            if (Dot(pl.N, v->Coord) + pl.D < -kRectSlack) {
                inside = false;
                break;
            }
        if (inside) {
            AttrIDSetRGBColor(&v->Attr, Full[0], Full[1], Full[2]);
        } else {
            // Marks are only added here, never taken away; the caller clears those of an earlier
            // selection when the drag begins.
            AttrIDSetIntAttrib(&v->Attr, kImpLeftOutAttr, 1);
            AttrIDSetRGBColor(&v->Attr, Free[0], Free[1], Free[2]);
        }
    });
}

bool ImpGeodesicDist(VPObjectStruct *Obj, const double P1[3], const double P2[3], double Zone)
{
    if (!ImpIsPolygons(Obj))
        return false;
    // In the point modes both ends are equal, so the midpoint is the picked point itself.
    double mid[3];
    for (int k = 0; k < 3; k++)
        mid[k] = (P1[k] + P2[k]) / 2;
    // The polygon nearest the point is found by the kernel (no start polygon).
    return GMApproxGeodesicDist(Obj->U.Pl, nullptr, mid, -Zone) >= 0;
}
