// Motions of a planar curve touching two obstacles at once, and the
// positions of a Stewart platform's top triangle, as polylines and
// triangles.
#include "VornBindContacts.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "mvar.h"
#include "mvar_stewart.h"
#include "mvar_two_contact.h"
#include "prim.h"

VPObjectStruct *VornCurves2ContactAnal(VPObjectStruct *Crv, VPObjectStruct *Obstacles,
                                       const double *Step, const double *SubdivTol,
                                       const double *NumericTol)
{
    VornOwned<MvarPolylineStruct> motions(Mvar2CntctCompute2CntctMotion(
        Crv->U.Crvs, Obstacles->U.Crvs, *Step, *SubdivTol, *NumericTol));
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
    VornOwned<MvarPtStruct> solutions;
    if (VP_IS_POINT_OBJ(third)) {
        const VPObjectStruct *max = VPListObjectGet(Params, 3);
        if (max == nullptr || !VP_IS_POINT_OBJ(max)) {
            VornNonFatalError("StewartPl: Expected max domain location.\n");
            return nullptr;
        }
        // The general equations over a search box are not solved yet.
        VornNotAvailable("MvarStewartPlatformGenEqns");
        return nullptr;
    }
    if (!VP_IS_NUM_OBJ(third)) {
        VornNonFatalError("StewartPl: Invalid first parameter type (either a point or number.\n");
        return nullptr;
    }
    // The solver takes the top triangle's edge lengths and the usual
    // arrangement of the rods (P1 T1 P2 T2 P3 T3 around the platform).
    solutions.reset(MvarStewartPlatform2Solve(base, rods, Top, nullptr, subdiv->U.R, numeric->U.R));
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
