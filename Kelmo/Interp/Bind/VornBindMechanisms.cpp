// Expanding scissor structures (the argument checks the kernel relies on,
// then the straight-link or the angulated-link model) and spheres packed on
// surfaces and meshes.
#include "VornBindMechanisms.h"

#include <cstdio>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "geom.h"
#include "user_hoberman.h"
#include "user_packing.h"

VPObjectStruct *VornHoberGenExpandingMdl(VPObjectStruct *Crv, const double *Type,
                                         const double *Offset, const double *Scissors,
                                         const double *Cycles, const double *Pins,
                                         const double *Thickness, const double *A,
                                         const double *B, const double *C, const double *D)
{
    if (!(Pins[0] < Pins[1])) {
        std::fprintf(stderr, "Pin extension must be larger than pin diameter.\n");
        return nullptr;
    }
    const int scissors = VornBindRound(*Scissors);
    if (scissors <= 0) {
        std::fprintf(stderr, "Number of scissors must be positive.\n");
        return nullptr;
    }
    if (!(*Thickness > 0.0)) {
        std::fprintf(stderr, "Thickness must be positive.\n");
        return nullptr;
    }
    switch (VornBindRound(*Type)) {
    case 0:
        return UserHoberConstRadMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                    *Thickness, *A, VornBindRound(*C), *D);
    case 1:
        return UserHoberConstAngleMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                      *Thickness, *A, *B, VornBindRound(*C), *D);
    default:
        VornNonFatalError("Hoberman: Invalid Hoberman type - only 0 or 1.\n");
        return nullptr;
    }
}

VPObjectStruct *VornSpherePacking(VPObjectStruct *Obj, const double *Radius, const double *Seed,
                                  const double *Rounds)
{
    UserSpkBorderStruct *border = nullptr;
    bool surface = false;
    if (VP_IS_SRF_OBJ(Obj)) {
        border = UserSpkSurfObjBorderNew(Obj, 0.001, 1e-8);
        surface = true;
    }
    else if (VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj)) {
        // The region is read as triangle fans of convex polygons: a convex
        // copy, the argument stays as it is.
        VornObjPtr convex(GMConvexPolyObject(Obj, FALSE));
        if (!convex)
            return nullptr;
        border = UserSpkPolyObjBorderNew(convex.get(), 2.1 * *Radius, *Radius);
    }
    else {
        std::printf("Given object to pack spheres in is neither a SURFACE nor a POLYGON object.\n");
        return nullptr;
    }
    if (border == nullptr)
        return nullptr;
    VPObjectStruct *spheres = UserSpkSolveForBorder(border, *Radius, *Seed, VornBindTrunc(*Rounds));
    if (surface)
        UserSpkSurfObjBorderDelete(border);
    else
        UserSpkPolyObjBorderDelete(border);
    return spheres;
}
