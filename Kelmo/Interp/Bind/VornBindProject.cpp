// Domains of freeforms extended at chosen ends, curves projected onto
// (trimmed) surfaces, and polygon meshes refined by subdivision schemes.
#include "VornBindProject.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "VornBindContours.h"
#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "cagd.h"
#include "ff_extension.h"
#include "geom.h"
#include "geom_subdiv.h"
#include "misc.h"
#include "mvar.h"
#include "mvar_crv_proj.h"
#include "triv.h"
#include "user_poly_crvs.h"
#include "user_ruled_fit.h"

namespace
{

// A direction-list member asks for its end when it is not (nearly) zero.
VornBType EndFlag(double D) { return std::fabs(D) >= 1e-5 ? TRUE : FALSE; }

// Copies the attributes of From onto a fresh result and passes a null result straight through, so
// callers can wrap a constructor call without testing it first.
VPObjectStruct *WithAttrs(VPObjectStruct *Result, const VPObjectStruct *From)
{
    if (Result != nullptr)
        VornBindCopyAttributes(Result, From);
    return Result;
}

// Dirs holds two numbers per direction, the low end and then the high end, while Epsilons holds
// one. With Dim 3 that makes 6 and 3 numbers, and a list that doesn't give them ends the call with
// null.
VPObjectStruct *ExtendMultivariate(const MvarMVStruct *MV, const VPObjectStruct *Dirs,
                                   const VPObjectStruct *Epsilons, int Dim)
{
    std::vector<double> d, e;
    if (!VornBindNumericParams(Dirs, "FFExtend", 2 * Dim, d) ||
        !VornBindNumericParams(Epsilons, "FFExtend", Dim, e))
        return nullptr;
    std::vector<VornBType> lo, hi;
    for (int i = 0; i < Dim; i++) {
        // Entry 2i is the low end of direction i and 2i + 1 its high end: for Dim 2 the list (1,
        // 0, 0, 1) extends the low end of direction 0 and the high end of direction 1.
        lo.push_back(EndFlag(d[static_cast<size_t>(2 * i)]));
        hi.push_back(EndFlag(d[static_cast<size_t>(2 * i + 1)]));
    }
    MvarMVStruct *ext = MvarMVExtension(MV, lo.data(), hi.data(), e.data());
    return ext != nullptr ? VPGenMULTIVARObject(ext) : nullptr;
}

// The polylines of a projection as a list of linear curves; none gives an
// empty list.
VPObjectStruct *CurvesOfPolylines(VornObjPtr Polys)
{
    // A null object, one that isn't a polygon object and one with no polylines give the same empty
    // list, so callers of this helper get a list even when the projection returned nothing.
    if (!Polys || !VP_IS_POLY_OBJ(Polys.get()) || Polys->U.Pl == nullptr)
        return VornBindList({});
    // Polys is held by value and is freed on return, so the curves must be built from its
    // polylines before that.
    CagdCrvStruct *crvs = UserPolylines2LinBsplineCrvs(Polys->U.Pl, TRUE);
    if (crvs == nullptr)
        return VornBindList({});
    return VPLnkListToListObject(crvs, VP_OBJ_CURVE);
}

} // namespace

// Picks the extension routine by the kind of FF. Curves and surfaces go to the B-spline routines,
// trivariates and multivariates through ExtendMultivariate, and other kinds give null without a
// message. N is rounded to an integer and reaches the curve and surface routines only.
VPObjectStruct *FreeformDomainExtend(VPObjectStruct *FF, VPObjectStruct *Dirs,
                                     VPObjectStruct *Epsilons, const double *N)
{
    const int n = VornBindRound(*N);
    const std::vector<VPObjectStruct *> d = VornBindListMembers(Dirs),
                                        e = VornBindListMembers(Epsilons);
    if (VP_IS_CRV_OBJ(FF)) {
        // List lengths are checked before the numbers are read, so a wrong count gets a message
        // that names the expected sizes.
        if (d.size() != 2 || e.size() != 1) {
            VornNonFatalError("FFExtend: Expected two elements in dir extension and one in epsilons.");
            return nullptr;
        }
        std::vector<double> dv, ev;
        if (!VornBindNumericParams(Dirs, "FFExtend", 2, dv) ||
            !VornBindNumericParams(Epsilons, "FFExtend", 1, ev))
            return nullptr;
        // EndFlag turns the numbers into switches, so size and sign don't matter beyond the
        // threshold: -1 and 5 both ask for the end, 1e-6 does not. How far to extend comes from
        // the epsilon.
        CagdCrvStruct *c = BspCrvExtension(FF->U.Crvs, EndFlag(dv[0]), EndFlag(dv[1]), ev[0], n);
        return WithAttrs(c != nullptr ? VPGenCRVObject(c) : nullptr, FF);
    }
    if (VP_IS_SRF_OBJ(FF)) {
        if (d.size() != 4 || e.size() != 2) {
            VornNonFatalError("FFExtend: Expected four elements in dir extension and two in epsilons.");
            return nullptr;
        }
        std::vector<double> dv, ev;
        if (!VornBindNumericParams(Dirs, "FFExtend", 4, dv) ||
            !VornBindNumericParams(Epsilons, "FFExtend", 2, ev))
            return nullptr;
        CagdSrfStruct *s = BspSrfExtension(FF->U.Srfs, EndFlag(dv[0]), EndFlag(dv[1]),
                                           EndFlag(dv[2]), EndFlag(dv[3]), ev[0], ev[1], n);
        return WithAttrs(s != nullptr ? VPGenSRFObject(s) : nullptr, FF);
    }
    if (VP_IS_TRIVAR_OBJ(FF)) {
        // A trivariate is extended as a three-dimensional multivariate and converted back. Both
        // intermediates sit in owning pointers, so the early returns below release them.
        VornMVPtr mv(MvarCnvrtTVToMV(FF->U.Trivars));
        if (!mv)
            return nullptr;
        VornObjPtr ext(ExtendMultivariate(mv.get(), Dirs, Epsilons, 3));
        if (!ext)
            return nullptr;
        TrivTVStruct *tv = MvarCnvrtMVToTV(ext->U.MultiVars);
        // Attributes are taken from FF, as the intermediate object was built without them.
        return WithAttrs(tv != nullptr ? VPGenTRIVARObject(tv) : nullptr, FF);
    }
    if (VP_IS_MVAR_OBJ(FF)) {
        const int dim = FF->U.MultiVars->Dim;
        // The dimension sets how many numbers are expected, 2 to 6 for Dirs and 1 to 3 for
        // Epsilons, so it is checked before the lists are read.
        if (dim < 1 || dim > 3) {
            VornNonFatalError("FFExtend: multivariates of dimension 1 to 3 only.");
            return nullptr;
        }
        return WithAttrs(ExtendMultivariate(FF->U.MultiVars, Dirs, Epsilons, dim), FF);
    }
    return nullptr;
}

// Method chooses the algorithm: 0 and 1 orthogonal projection, 20 and 21 the inverse projection, 3
// and the 4xx codes the two MvarProjCrvOnSrf routines. The polylines found then go through
// CurvesOfPolylines. Trimming is taken into account in methods 0 and 1 only, since the others work
// on the underlying surface s.
VPObjectStruct *CrvOrthoProjOnSrf(VPObjectStruct *Crv, VPObjectStruct *Srf, const double *Tol,
                                  const double *Method)
{
    int method = VornBindRound(*Method);
    const bool trimmed = VP_IS_TRIMSRF_OBJ(Srf);
    const CagdSrfStruct *s = trimmed ? Srf->U.TrimSrfs->Srf : Srf->U.Srfs;
    switch (method) {
    case 0:
    case 1: {
        VornObjPtr polys;
        {
            // The inner braces end the life of scope once the projection and its conversion are
            // done, so it doesn't cover the evaluation that follows.
            VornBindMultMethodScope scope(0);
            VornOwned<MvarPolylineStruct> pls(
                trimmed ? MvarMVOrthoCrvProjOnTrimSrf(Crv->U.Crvs, Srf->U.TrimSrfs, *Tol)
                        : MvarMVOrthoCrvProjOnSrf(Crv->U.Crvs, s, *Tol));
            if (pls)
                polys.reset(MvarCnvrtMVPolysToVornPolys2(pls.get(), TRUE));
        }
        // Method 0 leaves the vertices as surface parameters (u, v). Method 1 replaces them with
        // the points of the surface at those parameters.
        if (method == 1 && polys && VP_IS_POLY_OBJ(polys.get()))
            for (VPPolygonStruct *pl = polys->U.Pl; pl != nullptr; pl = pl->Pnext)
                for (VPVertexStruct *v = pl->PVertex; v != nullptr;) {
                    double e3[3];
                    // Coord[0] and Coord[1] are both input and output, so the point goes into e3
                    // first and is copied over afterwards.
                    CagdSrfEvalToE3(s, v->Coord[0], v->Coord[1], e3);
                    v->Coord[0] = e3[0];
                    v->Coord[1] = e3[1];
                    v->Coord[2] = e3[2];
                    // A closed vertex list comes back to its first vertex.
                    v = v->Pnext != pl->PVertex ? v->Pnext : nullptr;
                }
        return CurvesOfPolylines(std::move(polys));
    }
    case 2:
        std::fputs("Warning: mode 2 is obsolete - employ modes 20/21.\n", stderr);
        // Carries on as method 20, so the last argument of the projection call below becomes 0.
        method = 20;
        [[fallthrough]];
    case 20:
    case 21: {
        MvarInverseCrvOnSrfProjPrepStruct *prep = MvarInverseCrvOnSrfProjPrep(s);
        VornOwned<MvarPolylineStruct> pls(
            MvarInverseCrvOnSrfProj(Crv->U.Crvs, s, prep, *Tol, 0, 0, method == 21 ? 1 : 0));
        // prep serves the projection call only and has no owning pointer, so it is freed by hand
        // right after it.
        MvarInverseCrvOnSrfProjFree(prep);
        return CurvesOfPolylines(
            VornObjPtr(pls ? MvarCnvrtMVPolysToVornPolys2(pls.get(), TRUE) : nullptr));
    }
    case 3: {
        // The two tolerances keep a fixed ratio: a Tol of 0.01 gives 0.003 and 0.01.
        VornOwned<MvarPolylineStruct> pls(MvarProjCrvOnSrf2(Crv->U.Crvs, s, 0.3 * *Tol, *Tol, 1e-12));
        return CurvesOfPolylines(
            VornObjPtr(pls ? MvarCnvrtMVPolysToVornPolys2(pls.get(), TRUE) : nullptr));
    }
    case 412:
    case 413:
    case 423:
    case 4123: {
        // The digits after the leading 4 name the axes: 412 becomes 12 and 423 becomes 23.
        // Subtracting 400 from 4123 would give 3723, so that code is mapped to 123 by itself.
        const int axes = method == 4123 ? 123 : method - 400;
        VornOwned<MvarPolylineStruct> pls(
            MvarProjCrvOnSrf1(Crv->U.Crvs, s, axes, 0.3 * *Tol, *Tol, 1e-12));
        return CurvesOfPolylines(VornObjPtr(
            pls ? MvarCnvrtMVPolysToVornPolys2(pls.get(), method == 4123 ? FALSE : TRUE) : nullptr));
    }
    default:
        VornNonFatalError("CSrfProj: invalid projection type");
        return nullptr;
    }
}

// Fits a ruled surface and stores the two error values that the fit reports on the result as real
// attributes, so a caller gets them along with the surface.
VPObjectStruct *RuledSrfFit(VPObjectStruct *Srf, const double *Dir, const double *Extend,
                            const double *Samples)
{
    double error = 0, meanError = 0;
    CagdSrfStruct *fit = UserRuledSrfFit(Srf->U.Srfs, VornBindRound(*Dir), *Extend,
                                         VornBindRound(*Samples), &error, &meanError);
    if (fit == nullptr)
        return nullptr;
    VPObjectStruct *out = VPGenSRFObject(fit);
    AttrIDSetObjectRealAttrib(out, 297, error);
    AttrIDSetObjectRealAttrib(out, 410, meanError);
    return out;
}

// Refines a copy of the mesh with one scheme: 0 Catmull-Clark, 1 Loop, 2 Butterfly, the only one
// that uses W. Splitting into triangles comes next, then normals, so the normals belong to the
// final polygons.
VPObjectStruct *VornSubdivSurface(VPObjectStruct *Poly, const double *Scheme,
                                  const double *Iterations, const double *Normals,
                                  const double *Triangles, const double *W)
{
    const int scheme = VornBindRound(*Scheme), iterations = VornBindRound(*Iterations);
    if (scheme < 0 || scheme > 2) {
        VornNonFatalError("PSubdiv: An invalid selected subdivision scheme ignored.");
        return nullptr;
    }
    // Fewer than one iteration: the mesh itself goes through the steps below.
    VornObjPtr result(VPCopyObject(nullptr, Poly, FALSE));
    for (int i = 0; i < iterations && result; i++) {
        VPObjectStruct *next = scheme == 0   ? GMSubCatmullClark(result.get())
                               : scheme == 1 ? GMSubLoop(result.get())
                                             : GMSubButterfly(result.get(), *W);
        // The old mesh is the input of the step, so it is released only after next exists. A
        // failed step leaves result null, which ends the loop and makes the function return null.
        result.reset(next);
    }
    if (!result)
        return nullptr;
    if (VornBindRound(*Triangles) != 0) {
        result.reset(GMConvertPolysToTriangles(result.get()));
        if (!result)
            return nullptr;
    }
    if (VornBindRound(*Normals) != 0) {
        // Blended normals are shared between neighbouring polygons, with 180 degrees as the angle
        // limit. The other branch gives flat shading, where a vertex takes the normal of its own
        // polygon.
        GMBlendNormalsToVertices(result->U.Pl, 180.0);
    } else {
        for (VPPolygonStruct *pl = result->U.Pl; pl != nullptr; pl = pl->Pnext) {
            // The plane is recomputed first because its first three coefficients become the vertex
            // normals below.
            GMUpdatePolygonPlane(pl);
            VPVertexStruct *v = pl->PVertex;
            // Handles both closed and null-terminated vertex lists. The test comes after the body
            // because a closed list starts at the very vertex that ends it, and a null v leaves
            // through the break.
            do {
                if (v == nullptr)
                    break;
                for (int k = 0; k < 3; k++)
                    v->Normal[k] = pl->Plane[k];
                // The tag marks the normal as set, so it has to go with the values written above.
                v->Tags |= VP_VRTX_NORMAL_TAG;
                v = v->Pnext;
            } while (v != pl->PVertex);
        }
    }
    return GMConvexPolyObject(result.release(), TRUE);
}
