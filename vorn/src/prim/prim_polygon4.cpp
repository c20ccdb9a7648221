// One polygon from its corners, oriented away from an inner point.
#include "common/poly_walk.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

// Returns the new polygon in front of PolygonList, or null with that list untouched. Corners
// beyond N are not read, so the triangle form may leave the fourth null. The plane is found from
// the corners in the order given; Vin, which may be null, only decides whether that order is then
// reversed.
VPPolygonStruct *GenPolygon(const char *FuncName, int N, const double *const Corners[4],
                            const double *Vin, VornBType *VrtcsRvrsd, VPPolygonStruct *PolygonList)
{
    // Cleared before anything can fail, so the flag is also defined when null is returned.
    if (VrtcsRvrsd != nullptr)
        *VrtcsRvrsd = FALSE;
    VPVertexStruct *first = nullptr, **link = &first;
    for (int i = 0; i < N; i++) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        if (v == nullptr) {
            VPFreeVertexList(first);
            return nullptr;
        }
        for (int k = 0; k < 3; k++)
            v->Coord[k] = Corners[i][k];
        *link = v;
        link = &v->Pnext;
    }
    // No convex tag yet: four corners may form a concave outline, which the test below finds.
    VPPolygonStruct *poly = VPAllocPolygon(0, first, nullptr);
    if (poly == nullptr) {
        VPFreeVertexList(first);
        return nullptr;
    }
    if (!GMUpdatePolygonPlane(poly)) {
        VornFatalErrorPrintf("%s: the corners span no plane\n", FuncName);
        VPFreePolygon(poly);
        return nullptr;
    }
    // Convex when every corner turns the way of the order's own normal.
    bool convex = true;
    for (int i = 0; i < N; i++) {
        const double *a = Corners[(i + N - 1) % N], *b = Corners[i], *c = Corners[(i + 1) % N];
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        double turn[3];
        GMVecCrossProd(turn, e1, e2);
        // A zero turn, from corners in line, still counts as convex. For (0, 0), (4, 0), (1, 1),
        // (0, 4) with the normal along +Z, the turn at (1, 1) is -3 * 3 - 1 * (-1) = -8, so the
        // quad is not convex.
        if (GMVecDotProd(turn, poly->Plane) < 0.0)
            convex = false;
    }
    // A reversal below flips the turns and the normal together, so the tag stays right either way.
    if (convex)
        poly->Tags |= VP_POLY_CONVEX_TAG;

    const double *plane = poly->Plane;
    // The plane expression is positive on the normal's side. Plane (0, 0, 1, -2) and Vin (0, 0, 5)
    // give 3, so V1 V2 V3 V4 becomes V4 V3 V2 V1 and the plane (0, 0, -1, 2). A Vin lying on the
    // plane reverses nothing.
    if (Vin != nullptr &&
        plane[0] * Vin[0] + plane[1] * Vin[1] + plane[2] * Vin[2] + plane[3] > 0.0) {
        // Vin is on the normal's side: reverse the chain and the plane.
        VPVertexStruct *reversed = nullptr;
        for (VPVertexStruct *v = first; v != nullptr;) {
            VPVertexStruct *next = v->Pnext;
            v->Pnext = reversed;
            reversed = v;
            v = next;
        }
        poly->PVertex = first = reversed;
        for (int k = 0; k < 4; k++)
            poly->Plane[k] = -poly->Plane[k];
        if (VrtcsRvrsd != nullptr)
            *VrtcsRvrsd = TRUE;
    }
    vorn::ShapeVertexList(first);
    poly->Pnext = PolygonList;
    return poly;
}

} // namespace

extern "C" {

VPPolygonStruct *PrimGenPolygon4Vrtx(const VornVecType V1, const VornVecType V2,
                                     const VornVecType V3, const VornVecType V4,
                                     const VornVecType Vin, VornBType *VrtcsRvrsd,
                                     VPPolygonStruct *PolygonList)
try {
    const double *corners[4] = {V1, V2, V3, V4};
    return GenPolygon("PrimGenPolygon4Vrtx", 4, corners, Vin, VrtcsRvrsd, PolygonList);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *PrimGenPolygon3Vrtx(const VornVecType V1, const VornVecType V2,
                                     const VornVecType V3, const VornVecType Vin,
                                     VornBType *VrtcsRvrsd, VPPolygonStruct *PolygonList)
try {
    const double *corners[4] = {V1, V2, V3, nullptr};
    return GenPolygon("PrimGenPolygon3Vrtx", 3, corners, Vin, VrtcsRvrsd, PolygonList);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
