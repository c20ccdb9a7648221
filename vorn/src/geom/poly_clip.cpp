// Polygons and polylines clipped against a plane: the parts on its positive
// side, on its negative side, and the ones lying in it.
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace {

// Sorts polygons or polylines by a plane into three new chains, leaving the input untouched. The
// entry function scales the plane to a unit normal and sets a tolerance from the data, then copies
// pieces lying wholly in the plane and clips the rest twice, once per side, with the sign of the
// distance flipped for the negative side. The clippers gather copied vertices and new crossing
// points in a vector, which AddPiece turns into a polygon at the end of the right chain.
constexpr double kOnPlaneTol = 1e-10;

struct Clipper {
    double N[3], D;
    double Tol;

    // Signed distance from the plane, true to scale only because N has unit length and D was
    // divided by the same factor.
    double Side(const double *P) const { return N[0] * P[0] + N[1] * P[1] + N[2] * P[2] + D; }
};

// A vertex between A and B where the plane cuts (its normal interpolated
// when both have one).
VPVertexStruct *Crossing(const VPVertexStruct *A, const VPVertexStruct *B, double Da, double Db)
{
    VPVertexStruct *v = VPAllocVertex2(nullptr);
    if (v == nullptr)
        return nullptr;
    // Callers pass distances of opposite sign, both beyond the tolerance, so the divisor cannot be
    // zero. Da = 3 and Db = -1 give t = 0.75. Flipping both signs gives the same t, so the pieces
    // on the two sides meet at the same point.
    const double t = Da / (Da - Db);
    for (int c = 0; c < 3; ++c)
        v->Coord[c] = A->Coord[c] + t * (B->Coord[c] - A->Coord[c]);
    if ((A->Tags & VP_VRTX_NORMAL_TAG) && (B->Tags & VP_VRTX_NORMAL_TAG)) {
        for (int c = 0; c < 3; ++c)
            v->Normal[c] = A->Normal[c] + t * (B->Normal[c] - A->Normal[c]);
        // A blend of two unit normals is shorter than one, so it is scaled back.
        GMVecNormalize(v->Normal);
        v->Tags |= VP_VRTX_NORMAL_TAG;
    }
    return v;
}

// Appends a chain of vertices as a polygon (planes copied from From) to List.
void AddPiece(std::vector<VPVertexStruct *> &Vs, const VPPolygonStruct *From,
              VPPolygonStruct **&Tail, size_t MinVertices)
{
    // AddPiece takes over the vertices: they end up in the new polygon or are freed, and the
    // vector is left empty for the next run.
    if (Vs.size() < MinVertices) {
        for (VPVertexStruct *v : Vs)
            VPFreeVertex(v);
        Vs.clear();
        return;
    }
    for (size_t i = 0; i < Vs.size(); ++i)
        Vs[i]->Pnext = i + 1 < Vs.size() ? Vs[i + 1] : nullptr;
    VPPolygonStruct *pl = VPAllocPolygon(From->Tags, Vs.front(), nullptr);
    if (pl == nullptr) {
        VPFreeVertexList(Vs.front());
        Vs.clear();
        return;
    }
    // Clipping does not tilt a polygon, so the source's plane still holds for the piece.
    std::copy(From->Plane, From->Plane + 4, pl->Plane);
    pl->Attr = AttrCopyAttributes(From->Attr);
    // The minimum also tells the two kinds apart: 3 means a closed polygon, while polylines pass 2
    // and stay open chains.
    if (MinVertices >= 3)
        vorn::ShapeVertexList(pl->PVertex);
    *Tail = pl;
    Tail = &pl->Pnext;
    Vs.clear();
}

// Sutherland and Hodgman: the closed polygon's part on the side Sign.
void ClipPolygon(const Clipper &C, const VPPolygonStruct *Pl, double Sign,
                 VPPolygonStruct **&Tail)
{
    std::vector<const VPVertexStruct *> vs;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *V) { vs.push_back(V); });
    std::vector<VPVertexStruct *> out;
    for (size_t i = 0; i < vs.size(); ++i) {
        // The modulo joins the last vertex to the first, so the closing edge is clipped as well.
        const VPVertexStruct *a = vs[i], *b = vs[(i + 1) % vs.size()];
        const double da = Sign * C.Side(a->Coord), db = Sign * C.Side(b->Coord);
        // A vertex on the plane within the tolerance passes for both signs and so belongs to both
        // sides.
        if (da >= -C.Tol)
            out.push_back(VPCopyVertex(a));
        // Both ends must lie clearly off the plane; otherwise the crossing would nearly repeat a
        // vertex already kept. A square with corners at distances 1, 1, -1, -1 gives two corners
        // and two crossings on each side.
        if ((da > C.Tol && db < -C.Tol) || (da < -C.Tol && db > C.Tol))
            out.push_back(Crossing(a, b, da, db));
    }
    for (VPVertexStruct *&v : out)
        if (v != nullptr)
            v->Pnext = nullptr;
    // A polygon that only touches the plane with a corner or an edge gives one or two vertices on
    // the far side, which are dropped here.
    AddPiece(out, Pl, Tail, 3);
}

// An open polyline's runs on the side Sign, each a polyline of its own.
void ClipPolyline(const Clipper &C, const VPPolygonStruct *Pl, double Sign,
                  VPPolygonStruct **&Tail)
{
    std::vector<const VPVertexStruct *> vs;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *V) { vs.push_back(V); });
    std::vector<VPVertexStruct *> run;
    for (size_t i = 0; i < vs.size(); ++i) {
        const double d = Sign * C.Side(vs[i]->Coord);
        if (d >= -C.Tol)
            run.push_back(VPCopyVertex(vs[i]));
        if (i + 1 == vs.size())
            break;
        const double dn = Sign * C.Side(vs[i + 1]->Coord);
        if (d > C.Tol && dn < -C.Tol) {
            run.push_back(Crossing(vs[i], vs[i + 1], d, dn));
            // The line leaves the wanted side, so the run ends at the crossing and becomes a
            // piece. Distances 1, -1, -1, 1 give two positive pieces of two vertices each.
            AddPiece(run, Pl, Tail, 2);
        } else if (d < -C.Tol && dn > C.Tol) {
            run.push_back(Crossing(vs[i], vs[i + 1], d, dn));
        } else if (d < -C.Tol) {
            AddPiece(run, Pl, Tail, 2);
        }
    }
    AddPiece(run, Pl, Tail, 2);
}

} // namespace

extern "C" {

// Negative and InPlane must be valid pointers, as both are cleared before anything else. A null
// result may just mean that nothing lies on the positive side.
VPPolygonStruct *GMClipPolysAgainstPlane(const VPPolygonStruct *Pls, VPPolygonStruct **Negative,
                                         VPPolygonStruct **InPlane, const double Plane[4],
                                         VornBType Polygons)
try {
    *Negative = *InPlane = nullptr;
    const double len = std::sqrt(Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2]);
    if (!(len > 0.0)) {
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    Clipper c{{Plane[0] / len, Plane[1] / len, Plane[2] / len}, Plane[3] / len, 0.0};
    // The tolerance follows the data's size.
    double size = 1.0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *V) {
                                for (double x : V->Coord)
                                    size = std::fmax(size, std::fabs(x));
                            });
    // Size is at least 1, so small data keeps the base tolerance, while coordinates up to 1000
    // raise it to 1e-7.
    c.Tol = kOnPlaneTol * size;
    // Each tail points at the null pointer that the next piece will fill, which keeps the pieces
    // in input order.
    VPPolygonStruct *positive = nullptr, **posTail = &positive, **negTail = Negative,
                    **inTail = InPlane;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        // A piece without vertices leaves this true and is copied to the in-plane chain.
        bool inPlane = true;
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *V) {
                                inPlane = inPlane && std::fabs(c.Side(V->Coord)) <= c.Tol;
                            });
        if (inPlane) {
            VPPolygonStruct *copy = VPCopyPolygon(pl);
            if (copy != nullptr) {
                copy->Pnext = nullptr;
                *inTail = copy;
                inTail = &copy->Pnext;
            }
            continue;
        }
        if (Polygons) {
            ClipPolygon(c, pl, 1.0, posTail);
            ClipPolygon(c, pl, -1.0, negTail);
        } else {
            ClipPolyline(c, pl, 1.0, posTail);
            ClipPolyline(c, pl, -1.0, negTail);
        }
    }
    return positive;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
