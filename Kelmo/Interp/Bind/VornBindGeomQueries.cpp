// Point covers of the hemisphere, the cone of a surface's normals and
// geodesic distances over a mesh and even spreads of parameters over
// freeforms, each through one or two kernel calls.
#include "VornBindGeomQueries.h"

#include <cmath>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "geom_geodesic.h"
#include "geom_point_cover.h"
#include "misc.h"
#include "symb_normal_cone.h"
#include "symb_pt_distrib.h"
#include "user.h"
#include "user_crv_visible.h"
#include "user_srf_visib_cones.h"
#include "user_min_dist_pt.h"

// Turns kernel results that come as arrays, chains or plain structures into interpreter objects,
// mostly lists. Each function calls the kernel, copies or unlinks the pieces one by one into a
// vector and hands that to VornBindList. The input geometry is only read, or copied first where
// the kernel works on a mesh. The functions share no state and can be called in any order.
VPObjectStruct *PointCoverOfHemiSphere(const double *Count)
{
    VornObjPtr cover(GMPointCoverOfUnitHemiSphere(static_cast<int>(std::lround(*Count))));
    std::vector<VPObjectStruct *> points;
    // Only the first polygon is read, as its vertices are the points. The object itself is
    // temporary and freed on return.
    if (cover && cover->U.Pl != nullptr)
        for (const VPVertexStruct *v = cover->U.Pl->PVertex; v != nullptr; v = v->Pnext)
            points.push_back(VPGenPTObject(&v->Coord[0], &v->Coord[1], &v->Coord[2]));
    return VornBindList(points);
}

VPObjectStruct *EvalSrfNormalsCone(VPObjectStruct *Srf)
{
    SymbNormalConeStruct cone;
    // The cone is filled only on success, so it must not be read before this test.
    if (!SymbNormalConeForSrfToData(Srf->U.Srfs, &cone)) {
        VornNonFatalError("Failed to create normal cone for given surface");
        return nullptr;
    }
    return VornBindList({VPGenVECObject(&cone.ConeAxis[0], &cone.ConeAxis[1], &cone.ConeAxis[2]),
                         VPGenNUMValObject(cone.ConeAngle)});
}

VPObjectStruct *VornPolyGeodesicDistance(VPObjectStruct *Polys, const double *Pt,
                                         const double *MaxDist)
{
    // The distance routine works on this copy, so the caller's mesh stays as it was.
    VornObjPtr copy(VPCopyObject(nullptr, Polys, FALSE));
    if (!copy)
        return nullptr;
    VPPolygonStruct *nearest = nullptr;
    VornPointType onMesh;
    // Finds the polygon closest to Pt. It points into the copy, so both calls must use the same
    // copy.
    UserMinDistPointPolylineList(Pt, copy->U.Pl, &nearest, onMesh, USER_MIN_DIST_OPEN_POLYLINES);
    GMApproxGeodesicDist(copy->U.Pl, nearest, Pt, *MaxDist);
    return copy.release();
}

VPObjectStruct *FreeformPointDistrib(VPObjectStruct *FF, const double *ParamUniform,
                                     const double *Count)
{
    const VornBType uniform = VornBindRound(*ParamUniform) != 0;
    const int n = VornBindRound(*Count);
    const bool curve = VP_IS_CRV_OBJ(FF);
    // The count of doubles depends on the kind: n for a curve, 2 * n for a surface with u and v
    // side by side. For a surface, point 2 is read from entries 4 and 5.
    double *params = curve ? SymbUniformAprxPtOnCrvDistrib(FF->U.Crvs, uniform, n)
                           : SymbUniformAprxPtOnSrfDistrib(FF->U.Srfs, uniform, n, 0);
    if (params == nullptr)
        return nullptr;
    // A curve's parameter t becomes (t, 0, 0), a surface's (u, v) (u, v, 0).
    std::vector<VPObjectStruct *> points;
    const double zero = 0.0;
    for (int i = 0; i < n; i++)
        points.push_back(curve ? VPGenPTObject(&params[i], &zero, &zero)
                               : VPGenPTObject(&params[2 * i], &params[2 * i + 1], &zero));
    // The array belongs to this function and is no longer needed once the points are made.
    VornFree(params);
    return VornBindList(points);
}

VPObjectStruct *CurveVisibility(VPObjectStruct *Crv, const double *View, const double *Tol)
{
    // The row hands points and vectors over as their coordinates alike: the
    // view is the point they reach.
    VornCrvPtr pieces(UserCrvVisibleRegions(Crv->U.Crvs, View, FALSE, *Tol));
    if (!pieces) {
        VornNonFatalError("CVisible: no visible curve segments detected!");
        return nullptr;
    }
    std::vector<VPObjectStruct *> curves;
    // Takes the chain apart: the head is released, the rest goes back to the owner, and the link
    // is cut so that each object holds one curve rather than all that follow.
    while (CagdCrvStruct *c = pieces.release()) {
        pieces.reset(c->Pnext);
        c->Pnext = nullptr;
        curves.push_back(VPGenCRVObject(c));
    }
    return VornBindList(curves);
}

VPObjectStruct *VisibConeDecomposition(VPObjectStruct *Srf, const double *MaxAngle,
                                       const double *SubdivTol)
{
    VPObjectStruct *chain = UserSrfVisibConeDecomp(Srf->U.Srfs, *MaxAngle, *SubdivTol);
    std::vector<VPObjectStruct *> pieces;
    while (chain != nullptr) {
        // The next link is saved before it is cut, or the rest of the chain would be lost.
        VPObjectStruct *next = chain->Pnext;
        chain->Pnext = nullptr;
        pieces.push_back(chain);
        chain = next;
    }
    // With no pieces this still builds a list, from an empty vector, and gives no message, unlike
    // CurveVisibility.
    return VornBindList(pieces);
}
