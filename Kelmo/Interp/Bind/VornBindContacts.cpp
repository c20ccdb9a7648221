// Motions of a planar curve touching two obstacles at once, the positions
// of a Stewart platform's top triangle, as polylines and triangles, and
// circles packed in a closed curve, the curves of a surface at a given
// distance from a point, offsets and spirals on surfaces, developable
// strips, orthogonal nets and random covers.
#include "VornBindContacts.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "mvar.h"
#include "mvar_crv_on_srf.h"
#include "mvar_dist_crv.h"
#include "mvar_stewart.h"
#include "mvar_two_contact.h"
#include "prim.h"
#include "symb.h"
#include "symb_frame_srfs.h"
#include "user_packing.h"
#include "user_shape_cover.h"

// Unpacks script arguments, hands them to the multivariate, symbolic and packing solvers, and
// wraps what comes back as script objects. Numbers arrive by address as doubles, and several are
// rounded to integers on the way. Curves needed only during a call sit in owning pointers, so
// early returns free them, while curve lists that form an answer go to VornBindPiecesList. A null
// answer from a solver is passed on as null without a message, except for the Stewart platform,
// which returns an empty polygon object. The offset function adds a trimming pass of its own after
// the solver.
VPObjectStruct *VornCurves2ContactAnal(VPObjectStruct *Crv, VPObjectStruct *Obstacles,
                                       const double *Step, const double *SubdivTol,
                                       const double *NumericTol)
{
    // The obstacles: the second argument's curves, or the curves of a list.
    VornCrvPtr obstacles;
    // Remembers the end of the chain between calls of add, so curves from several list members
    // join one list in their given order.
    CagdCrvStruct *tail = nullptr;
    auto add = [&](const VPObjectStruct *Obj) {
        // The curves are copied because chaining them rewrites Pnext, which would otherwise relink
        // the script's own objects.
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            VornBindAppend(obstacles, tail, CagdCrvCopy(c));
    };
    if (VP_IS_CRV_OBJ(Obstacles))
        add(Obstacles);
    else
        for (const VPObjectStruct *m : VornBindListMembers(Obstacles)) {
            // One wrong member refuses the whole call; the copies made so far are freed with
            // obstacles.
            if (!VP_IS_CRV_OBJ(m)) {
                VornNonFatalError("C2Contact: Expected a curve or a list of obstacle curves.\n");
                return nullptr;
            }
            add(m);
        }
    VornOwned<MvarPolylineStruct> motions(Mvar2CntctCompute2CntctMotion(
        Crv->U.Crvs, obstacles.get(), *Step, *SubdivTol, *NumericTol));
    // The conversion only borrows the motions, which are freed on return.
    return motions ? MvarCnvrtMVPolysToVornPolys(motions.get()) : nullptr;
}

VPObjectStruct *EvalStewartPlatformConfig(VPObjectStruct *Base, VPObjectStruct *Rods,
                                          const double *Top, VPObjectStruct *Params)
{
    if (!VP_IS_OLST_OBJ(Base) || !VP_IS_OLST_OBJ(Rods) || !VP_IS_OLST_OBJ(Params)) {
        VornNonFatalError("StewartPl: Incorrect input parameter type.\n");
        return nullptr;
    }
    // Packed as x, y, z per base point: the y of the second point lands in base[3 * 1 + 1] =
    // base[4].
    double base[9], rods[6];
    for (int i = 0; i < 3; i++) {
        // Asking for fixed positions and testing for null catches a list that is too short;
        // members past the third are not looked at.
        const VPObjectStruct *p = VPListObjectGet(Base, i);
        if (p == nullptr || !(VP_IS_POINT_OBJ(p) || VP_IS_VEC_OBJ(p))) {
            VornNonFatalError("StewartPl: Expected a base point.\n");
            return nullptr;
        }
        // Points and vectors keep their coordinates in different union members, so the type
        // chooses which one is read.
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
    // Ensures that the first three parameters exist, which is why they are used below without a
    // null test.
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
    // The type of the third parameter chooses the solver. A point is one corner of a search box
    // and makes the fourth parameter, the opposite corner, compulsory; a number selects the solver
    // that takes no box.
    if (VP_IS_POINT_OBJ(third)) {
        // The length test above covers only three members, so this one may be missing and needs
        // its own null test.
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
    // Created before the loop so that a platform without solutions still gives a valid, empty
    // object.
    VPObjectStruct *triangles = VPGenPOLYObject(nullptr);
    for (const MvarPtStruct *s = solutions.get(); s != nullptr; s = s->Pnext) {
        // Three vertices of three coordinates are read from each solution, at offsets 0, 3 and 6,
        // so fewer than 9 values cannot make a triangle.
        if (s->Dim < 9)
            continue;
        // The list so far is passed as the new triangle's successor, so each one goes in front and
        // the result runs in reverse order of the solutions.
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
    // The list is handed over and not freed here; Crv goes along as the source of the attributes.
    return circles != nullptr ? VornBindPiecesList(circles, Crv) : nullptr;
}

VPObjectStruct *DistCrvOfPtFromSrf(const double *Pt, VPObjectStruct *Srf, const double *Dist,
                                   const double *SubdivTol, const double *NumericTol,
                                   const double *Step, const double *InParamSpace)
{
    // InParamSpace is a flag that arrives as a number, hence the rounding; the distances and
    // tolerances go through unchanged.
    CagdCrvStruct *crvs = MvarDistCrvOfPtFromSrf(Pt, Srf->U.Srfs, *Dist, *SubdivTol, *NumericTol,
                                                 *Step, VornBindRound(*InParamSpace));
    // There is no input curve here, so the surface is the object the pieces are made from.
    return crvs != nullptr ? VornBindPiecesList(crvs, Srf) : nullptr;
}

VPObjectStruct *VornRandomCurveCover(VPObjectStruct *Crv, VPObjectStruct *Shape, const double *Size,
                                     const double *Tol, const double *MaxAngle, const double *Seed,
                                     const double *MaxShapes, const double *Trials)
{
    // Anything but a curve as the shape: circles of radius Size. One curve
    // object per copy (as CIRCPACK), so that a script reaches each of them.
    CagdCrvStruct *copies =
        UserSCvrCoverSrf(Crv->U.Crvs, VP_IS_CRV_OBJ(Shape) ? Shape->U.Crvs : nullptr, *Size, *Tol, *MaxAngle,
                         VornBindRound(*Seed), *MaxShapes, *Trials);
    return copies != nullptr ? VornBindPiecesList(copies, Crv) : nullptr;
}

VPObjectStruct *VornDevelopableStrip(const double *Pos1, const double *Tan1, const double *Nrml1,
                                     const double *Pos2, const double *Tan2, const double *Nrml2,
                                     const double *Width, const double *Tension, const double *Degree)
{
    // The choice is made on the rounded value: 0 or -1 takes the construction without a degree,
    // while 3 takes the second one and is passed on as its degree.
    const int degree = VornBindRound(*Degree);
    CagdSrfStruct *strip =
        degree <= 0 ? SymbSrfDevelopableSrfBetweenFrames(Pos1, Tan1, Nrml1, Pos2, Tan2, Nrml2, *Width, *Tension)
                    : SymbSrfDevelopableSrfBetweenFrames2(Pos1, Tan1, Nrml1, Pos2, Tan2, Nrml2, *Width, *Tension,
                                                          degree);
    return strip != nullptr ? VPGenSRFObject(strip) : nullptr;
}

VPObjectStruct *SrfOrthoNetwork(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Samples,
                                const double *Project)
{
    // Both the sample count and the projection flag are rounded to integers; only the surface
    // built from the two curves is returned.
    CagdSrfStruct *net =
        SymbOrthoNetSrf(Crv1->U.Crvs, Crv2->U.Crvs, VornBindRound(*Samples), VornBindRound(*Project));
    return net != nullptr ? VPGenSRFObject(net) : nullptr;
}

VPObjectStruct *EucSpiralCrvOnSurface(VPObjectStruct *Srf, const double *Loops, const double *Spacing,
                                      const double *U, const double *V, const double *Step,
                                      const double *InParamSpace)
{
    // Loops is rounded to a whole number, while the spacing, the start parameters and the step
    // stay real.
    CagdCrvStruct *crvs = MvarSpiralCrvOnSrf(Srf->U.Srfs, VornBindRound(*Loops), *Spacing, *U, *V, *Step,
                                             VornBindRound(*InParamSpace));
    return crvs != nullptr ? VornBindPiecesList(crvs, Srf) : nullptr;
}

VPObjectStruct *EucCrvOffsetOnSurface(VPObjectStruct *Crv, const double *InParamSpace, VPObjectStruct *Srf,
                                      const double *Dist, const double *Step, const double *Tol,
                                      const double *NumericTol, const double *Sides, const double *TrimTol,
                                      const double *Order)
{
    const CagdSrfStruct *srf = Srf->U.Srfs;
    // base is the curve in space in either case: a curve given in the surface's parameter domain
    // is first composed with the surface. The other branch copies, so that base can own its curve
    // both ways and the script's curve is left alone.
    VornCrvPtr base(VornBindRound(*InParamSpace) != 0 ? SymbComposeSrfCrv(srf, Crv->U.Crvs, 0, 0.0)
                                                      : CagdCrvCopy(Crv->U.Crvs));
    if (!base)
        return nullptr;
    CagdCrvStruct *offsets = MvarEucCrvOffsetOnSrf(base.get(), srf, *Dist, *Step, *Tol, *NumericTol,
                                                   VornBindRound(*Sides), VornBindRound(*Order));
    // A TrimTol of zero or less returns the offsets just as the solver gave them.
    if (*TrimTol > 0.0) {
        // Only the pieces of each offset that keep their distance from the
        // curve in space: what lies past a self-intersection goes.
        CagdCrvStruct *kept = nullptr;
        for (const CagdCrvStruct *o = offsets; o != nullptr; o = o->Pnext) {
            // A copy of this one offset, so that the composition does not depend on the rest of
            // the chain.
            VornCrvPtr single(CagdCrvCopy(o));
            if (!single)
                continue;
            // The offsets are curves in the surface's domain, but distance to base has to be
            // measured in space, so the trimming works on this image. An offset that cannot be
            // composed is left out of the result.
            VornCrvPtr e(SymbComposeSrfCrv(srf, single.get(), 0, 0.0));
            if (!e)
                continue;
            VornCrvPtr pieces(SymbCrvTrimGlblOffsetSelfInter(base.get(), e.get(), *Tol, *TrimTol, *NumericTol));
            for (const CagdCrvStruct *k = pieces.get(); k != nullptr; k = k->Pnext) {
                double t0, t1;
                if (!CagdCrvDomain(k, &t0, &t1))
                    continue;
                // The piece in space serves only for its parameter range, which the composed curve
                // shares with o. A piece over 0.2 to 0.7 cuts o at those values, so the result
                // stays in the surface's domain. New regions go to the front of kept, which
                // reverses their order.
                if (CagdCrvStruct *region = CagdCrvRegionFromCrv(o, t0, t1))
                    kept = static_cast<CagdCrvStruct *>(CagdListAppend(region, kept));
            }
        }
        // The regions are curves of their own, so the untrimmed offsets can go now. If nothing was
        // kept, offsets becomes null and so does the result.
        CagdCrvFreeList(offsets);
        offsets = kept;
    }
    return offsets != nullptr ? VornBindPiecesList(offsets, Crv) : nullptr;
}
