// Applications of the multivariate solver: circle packings in triangles,
// ray traps, cycles of maps, accessibility, flecnodal points and curves, and
// bitangents.
#include <vector>

#include "VornBindConventions.h"
#include "VornBindMvarSolvers.h"
#include "VornInterpErrors.h"

namespace {

// PackCircles stores the radius and the centre under these three ids on every circle curve it
// makes, so a reader of the result need not derive them from the curve.
constexpr int kAttrCircleRadius = 231;
constexpr int kAttrCircleX = 232;
constexpr int kAttrCircleY = 233;
// This id is read from the solver's solution points and is not set here; a nonzero value counts as
// inside the triangle.
constexpr int kAttrInsideTriangle = 365;

using PackFunc = MvarPtStruct *(*)(const double *, double, double);

// Each solution's coordinates read as (x, y, r) triples, a list of circles.
VPObjectStruct *PackCircles(const double *P1, const double *P2, const double *P3,
                            const double *Filter, const double *A, const double *B,
                            PackFunc Pack, int Circles)
{
    // The solver takes the corners as one flat array: P1 fills entries 0 to 2, P2 entries 3 to 5
    // and P3 entries 6 to 8.
    double triangle[9];
    for (int c = 0; c < 3; ++c) {
        triangle[c] = P1[c];
        triangle[3 + c] = P2[c];
        triangle[6 + c] = P3[c];
    }
    // The owner keeps the whole solution list alive while the loop below walks it with plain
    // pointers, and releases it on return.
    VornOwned<MvarPtStruct> solutions(Pack(triangle, *A, *B));
    // No solutions at all gives null, whereas solutions that are all filtered out below still give
    // a list object built from an empty vector.
    if (solutions == nullptr)
        return nullptr;
    // A Filter that rounds to nonzero drops the solutions not marked as inside; with zero both
    // kinds stay and differ by colour.
    const bool interiorOnly = VornBindRound(*Filter) != 0;
    std::vector<VPObjectStruct *> kept;
    for (const MvarPtStruct *s = solutions.get(); s != nullptr; s = s->Pnext) {
        // Each circle uses three coordinates, so three circles need Dim of at least 9 and six need
        // 18; shorter points are skipped, as the loop below would read past their end.
        if (s->Dim < 3 * Circles)
            continue;
        const bool inside = AttrIDGetIntAttrib(s->Attr, kAttrInsideTriangle) != 0;
        if (!inside && interiorOnly)
            continue;
        std::vector<VPObjectStruct *> circles;
        for (int i = 0; i < Circles; ++i) {
            // Circle i starts at coordinate 3 * i; for i = 1 the values are Pt[3], Pt[4] and
            // Pt[5].
            const double x = s->Pt[3 * i], y = s->Pt[3 * i + 1], r = s->Pt[3 * i + 2];
            const double centre[3] = {x, y, 0.0};
            CagdCrvStruct *crv = BspCrvCreateCircle(centre, r);
            // A circle that cannot be built is left out, so the inner list may hold fewer than
            // Circles members and a position in it is not a sure circle index.
            if (crv == nullptr)
                continue;
            VPObjectStruct *obj = VPGenCRVObject(crv);
            AttrIDSetObjectRealAttrib(obj, kAttrCircleX, x);
            AttrIDSetObjectRealAttrib(obj, kAttrCircleY, y);
            AttrIDSetObjectRealAttrib(obj, kAttrCircleRadius, r);
            // With the filter on, the else branch cannot be reached, because outside solutions
            // have already been skipped.
            if (inside)
                AttrIDSetObjectRGBColor(obj, 0, 255, 100);
            else
                AttrIDSetObjectRGBColor(obj, 255, 0, 200);
            circles.push_back(obj);
        }
        // Each kept solution becomes its own inner list, so the final result is a list of packings
        // and not one flat list of circles.
        kept.push_back(VornBindList(circles));
    }
    return VornBindList(kept);
}

} // namespace

VPObjectStruct *MultiVarPack3CircsInTri(const double *P1, const double *P2, const double *P3,
                                        const double *Filter, const double *A, const double *B)
{
    // The solver and the circle count must agree, since the count decides how many coordinates
    // PackCircles reads from every solution.
    return PackCircles(P1, P2, P3, Filter, A, B, Mvar3CircsInTriangles, 3);
}

VPObjectStruct *MultiVarPack6CircsInTri(const double *P1, const double *P2, const double *P3,
                                        const double *Filter, const double *A, const double *B)
{
    // Same path as the three-circle case, with 18 coordinates per solution in place of 9.
    return PackCircles(P1, P2, P3, Filter, A, B, Mvar6CircsInTriangles, 6);
}

// Checks that the list is uniform, chains copies of the geometry, then runs the planar solver for
// curves or the 3D one for surfaces. Bad input prints a line and returns null, while a search
// without result returns an empty list, so callers can tell the two apart.
VPObjectStruct *MultivarRayTrap(VPObjectStruct *List, const double *N, const double *A,
                                const double *B, const double *M)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (members.empty()) {
        VornInterpPutStr("Empty list of curves/surfaces detected.\n");
        return nullptr;
    }
    // The first member fixes the kind for the whole list; this access relies on the empty check
    // above.
    const VPObjStructType kind = members[0]->ObjType;
    if (kind != VP_OBJ_CURVE && kind != VP_OBJ_SURFACE) {
        VornInterpPutStr("Only curves or surfaces expected in list.\n");
        return nullptr;
    }
    for (const VPObjectStruct *m : members)
        if (m->ObjType != kind) {
            VornInterpPutStr(kind == VP_OBJ_CURVE ? "Only curves expected in list.\n"
                                                  : "Only surfaces expected in list.\n");
            return nullptr;
        }
    // The members' first freeforms, copied into one chain in list order (the
    // arguments stay as they are).
    VornOwned<MvarPtStruct> traps;
    if (kind == VP_OBJ_CURVE) {
        // tail points at the link to fill next, so copies are appended in order without walking
        // the chain again.
        CagdCrvStruct *chain = nullptr, **tail = &chain;
        for (const VPObjectStruct *m : members) {
            *tail = CagdCrvCopy(m->U.Crvs);
            // Without this stop the next statement would follow a null link.
            if (*tail == nullptr)
                break;
            tail = &(*tail)->Pnext;
        }
        // The owner takes the head before the solver runs, while chain stays usable as a plain
        // pointer for the call.
        VornCrvPtr owned(chain);
        traps.reset(MvarComputeRayTraps(chain, VornBindRound(*N), *A, *B, VornBindRound(*M)));
    }
    else {
        CagdSrfStruct *chain = nullptr, **tail = &chain;
        for (const VPObjectStruct *m : members) {
            *tail = CagdSrfCopy(m->U.Srfs);
            if (*tail == nullptr)
                break;
            tail = &(*tail)->Pnext;
        }
        VornSrfPtr owned(chain);
        traps.reset(MvarComputeRayTraps3D(chain, VornBindRound(*N), *A, *B, VornBindRound(*M)));
    }
    // Null from the solver means no traps were found or returned, and the user sees an empty list.
    if (traps == nullptr)
        return VornBindList({});
    return MvarCnvrtMVPtsToCtlPts(traps.get(), -1.0);
}

// Picks the curve or the surface solver by the object's kind. Unlike MultivarRayTrap, a search
// without cycles returns null, the same value as for an unsupported object.
VPObjectStruct *MultivarCtrlCycle(VPObjectStruct *FF, const double *N, const double *A,
                                  const double *B)
{
    VornOwned<MvarPtStruct> cycles;
    if (FF->ObjType == VP_OBJ_CURVE)
        cycles.reset(MvarCtrlComputeCrvNCycle(FF->U.Crvs, VornBindRound(*N), *A, *B));
    else if (FF->ObjType == VP_OBJ_SURFACE)
        cycles.reset(MvarCtrlComputeSrfNCycle(FF->U.Srfs, VornBindRound(*N), *A, *B));
    else {
        VornInterpPutStr("Only curve or surface expected as (control) function.\n");
        return nullptr;
    }
    return cycles != nullptr ? MvarCnvrtMVPtsToCtlPts(cycles.get(), -1.0) : nullptr;
}

VPObjectStruct *SurfaceAccessibility(VPObjectStruct *Srf1, VPObjectStruct *X,
                                     VPObjectStruct *Srf2, const double *A, const double *B)
{
    // X is optional in effect: an object of any other kind is taken as no orientation surface and
    // passes null to the solver. Srf1 and Srf2 are read as surfaces without a check, so the caller
    // must ensure their kind.
    const CagdSrfStruct *orient = X->ObjType == VP_OBJ_SURFACE ? X->U.Srfs : nullptr;
    VornOwned<MvarPolylineStruct> polys(MvarSrfAccessibility(Srf1->U.Srfs, orient, Srf2->U.Srfs, *A, *B));
    return polys != nullptr ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
}

VPObjectStruct *SurfaceFlecnodals(VPObjectStruct *SrfObj, const double *A, const double *B,
                                  const double *M)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    // M chooses the form of the answer: a value rounding to 3 traces flecnodal curves, and every
    // other value looks for isolated points.
    if (VornBindRound(*M) == 3) {
        // The first number, the step, is a tenth of A; with A = 0.01 the call gets 0.001, 0.01 and
        // B.
        VornOwned<MvarPolylineStruct> polys(MvarSrfFlecnodalCrvs(srf, *A / 10.0, *A, *B));
        return polys != nullptr ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
    }
    VornOwned<MvarPtStruct> pts(MvarSrfFlecnodalPts(srf, *A, *B));
    return pts != nullptr ? MvarCnvrtMVPtsToCtlPts(pts.get(), -1.0) : nullptr;
}

VPObjectStruct *SurfaceBiTangents(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                                  const double *B)
{
    // Both conversions run before the check, so if just one fails the other is released by its
    // owner on the early return.
    VornMVPtr m1(MvarCnvrtSrfToMV(Srf1->U.Srfs)), m2(MvarCnvrtSrfToMV(Srf2->U.Srfs));
    if (m1 == nullptr || m2 == nullptr)
        return nullptr;
    VornOwned<MvarPolylineStruct> polys(MvarMVBiTangents(m1.get(), m2.get(), *A, *B));
    // The multivariates are released once the solver has returned and before the result is
    // converted, so nothing below may use m1 or m2.
    m1.reset();
    m2.reset();
    return polys != nullptr ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
}
