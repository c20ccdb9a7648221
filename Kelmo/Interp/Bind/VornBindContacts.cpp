// Motions of a planar curve touching two obstacles at once, the positions
// of a Stewart platform's top triangle, as polylines and triangles, and
// circles packed in a closed curve, and the curves of a surface at a given
// distance from a point.
#include "VornBindContacts.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "mvar.h"
#include "mvar_dist_crv.h"
#include "mvar_stewart.h"
#include "mvar_two_contact.h"
#include "prim.h"
#include "user_packing.h"

VPObjectStruct *VornCurves2ContactAnal(VPObjectStruct *Crv, VPObjectStruct *Obstacles,
                                       const double *Step, const double *SubdivTol,
                                       const double *NumericTol)
{
    // The obstacles: the second argument's curves, or the curves of a list.
    VornCrvPtr obstacles;
    CagdCrvStruct *tail = nullptr;
    auto add = [&](const VPObjectStruct *Obj) {
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            VornBindAppend(obstacles, tail, CagdCrvCopy(c));
    };
    if (VP_IS_CRV_OBJ(Obstacles))
        add(Obstacles);
    else
        for (const VPObjectStruct *m : VornBindListMembers(Obstacles)) {
            if (!VP_IS_CRV_OBJ(m)) {
                VornNonFatalError("C2Contact: Expected a curve or a list of obstacle curves.\n");
                return nullptr;
            }
            add(m);
        }
    VornOwned<MvarPolylineStruct> motions(Mvar2CntctCompute2CntctMotion(
        Crv->U.Crvs, obstacles.get(), *Step, *SubdivTol, *NumericTol));
    return motions ? MvarCnvrtMVPolysToVornPolys(motions.get()) : nullptr;
}

VPObjectStruct *EvalStewartPlatformConfig(VPObjectStruct *Base, VPObjectStruct *Rods,
                                          const double *Top, VPObjectStruct *Params)
{
    if (!VP_IS_OLST_OBJ(Base) || !VP_IS_OLST_OBJ(Rods) || !VP_IS_OLST_OBJ(Params)) {
        VornNonFatalError("StewartPl: Incorrect input parameter type.\n");
        return nullptr;
    }
    double base[9], rods[6];
    for (int i = 0; i < 3; i++) {
        const VPObjectStruct *p = VPListObjectGet(Base, i);
        if (p == nullptr || !(VP_IS_POINT_OBJ(p) || VP_IS_VEC_OBJ(p))) {
            VornNonFatalError("StewartPl: Expected a base point.\n");
            return nullptr;
        }
        for (int k = 0; k < 3; k++)
            base[3 * i + k] = VP_IS_POINT_OBJ(p) ? p->U.Pt[k] : p->U.Vec[k];
    }
    for (int i = 0; i < 6; i++) {
        const VPObjectStruct *r = VPListObjectGet(Rods, i);
        if (r == nullptr || !VP_IS_NUM_OBJ(r)) {
            VornNonFatalError("StewartPl: Expected a rod length.\n");
            return nullptr;
        }
        rods[i] = r->U.R;
    }
    if (VPListObjectLength(Params) <= 2) {
        VornNonFatalError("StewartPl: Expected three/four parameters.\n");
        return nullptr;
    }
    const VPObjectStruct *subdiv = VPListObjectGet(Params, 0), *numeric = VPListObjectGet(Params, 1),
                         *third = VPListObjectGet(Params, 2);
    if (!VP_IS_NUM_OBJ(subdiv)) {
        VornNonFatalError("StewartPl: Expected subdivision tolerance.\n");
        return nullptr;
    }
    if (!VP_IS_NUM_OBJ(numeric)) {
        VornNonFatalError("StewartPl: Expected numeric tolerance.\n");
        return nullptr;
    }
    // Top holds the top triangle's edge lengths; the rods run P1 T1 P2 T2 P3
    // T3 around the platform.
    VornOwned<MvarPtStruct> solutions;
    if (VP_IS_POINT_OBJ(third)) {
        const VPObjectStruct *max = VPListObjectGet(Params, 3);
        if (max == nullptr || !VP_IS_POINT_OBJ(max)) {
            VornNonFatalError("StewartPl: Expected max domain location.\n");
            return nullptr;
        }
        solutions.reset(MvarStewartPlatformSolveInBox(base, rods, Top, third->U.Pt, max->U.Pt,
                                                      subdiv->U.R, numeric->U.R));
    }
    else if (VP_IS_NUM_OBJ(third))
        solutions.reset(MvarStewartPlatform2Solve(base, rods, Top, nullptr, subdiv->U.R, numeric->U.R));
    else {
        VornNonFatalError("StewartPl: Invalid first parameter type (either a point or number.\n");
        return nullptr;
    }
    VPObjectStruct *triangles = VPGenPOLYObject(nullptr);
    for (const MvarPtStruct *s = solutions.get(); s != nullptr; s = s->Pnext) {
        if (s->Dim < 9)
            continue;
        VPPolygonStruct *t = PrimGenPolygon3Vrtx(&s->Pt[0], &s->Pt[3], &s->Pt[6], nullptr, nullptr,
                                                 triangles->U.Pl);
        if (t != nullptr) // a flat triangle (reported) leaves the list as it was
            triangles->U.Pl = t;
    }
    return triangles;
}

VPObjectStruct *VornPackCircles(VPObjectStruct *Crv, const double *Radius, const double *Trials,
                                const double *Gap, const double *Tol)
{
    // One curve object per circle (with the curve's attributes), so that a
    // script reaches each of them.
    CagdCrvStruct *circles =
        UserPkPackCircles(Crv->U.Crvs, *Radius, VornBindRound(*Trials), *Gap, *Tol);
    return circles != nullptr ? VornBindPiecesList(circles, Crv) : nullptr;
}

VPObjectStruct *DistCrvOfPtFromSrf(const double *Pt, VPObjectStruct *Srf, const double *Dist,
                                   const double *SubdivTol, const double *NumericTol,
                                   const double *Step, const double *InParamSpace)
{
    CagdCrvStruct *crvs = MvarDistCrvOfPtFromSrf(Pt, Srf->U.Srfs, *Dist, *SubdivTol, *NumericTol,
                                                 *Step, VornBindRound(*InParamSpace));
    return crvs != nullptr ? VornBindPiecesList(crvs, Srf) : nullptr;
}
