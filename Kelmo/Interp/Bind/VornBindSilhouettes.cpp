// Silhouettes and boundaries of meshes and freeforms, isoclines,
// orthotomics and duals, and the reflection, highlight lines of surfaces
// for judging their fairness.
#include "VornBindSilhouettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "VornBindContours.h"
#include "VornBindConventions.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "cagd.h"
#include "cagd_srf_extra.h"
#include "contours.h"
#include "geom.h"
#include "misc.h"
#include "mvar.h"
#include "srf_silhouette.h"
#include "symb.h"
#include "symb_arcs.h"
#include "symb_orthotomic.h"
#include "symb_reflect_lines.h"
#include "trim.h"
#include "user_mold_relief.h"
#include "triv.h"
#include "triv_iga.h"
#include "vg.h"

namespace
{

// Extracts characteristic curves and points from meshes and freeforms, dispatching on the object's
// kind and wrapping kernel results as polylines, curves, surfaces or lists. Empty polyline results
// become null here, through one shared helper. Reflection lines take a longer path: a field
// surface is generated for each line or circle, contoured in parameter space, and filtered vertex
// by vertex against the view direction before it joins the results. The pole routine either
// reports where the poles lie or splits the freeform there, as its option asks.
VPObjectStruct *PolylinesOrNothing(VPPolygonStruct *Pls)
{
    return Pls != nullptr ? VPGenPOLYLINEObject(Pls) : nullptr;
}

// What a reflection field was generated for: a line through P along D, or a circle. For a circle P
// and D are zero and never read, since the filter uses them only when IsLine is set.
struct ReflectionLine {
    bool IsLine;
    double P[3], D[3];
};

// The contour vertices of the reflection surfaces kept where the reflected
// ray can reach the line: near-grazing vertices (|V . N| < 0.01) go, and
// for lines the vertices whose reflected ray meets the line's carrier
// behind the surface. A dropped vertex cuts its polyline.
// Kept vertices become the surface point, or (u, v, 0) when Parametric.
VPPolygonStruct *ReflectionLinesFilter(const CagdSrfStruct *S, const ReflectionLine &L,
                                       const double *V, VPPolygonStruct *Pls, bool Parametric)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    // A zero view vector stands for highlight lines, which involve no eye; with no reflected ray
    // to test, every vertex is kept.
    const bool noView = V[0] == 0 && V[1] == 0 && V[2] == 0;
    // Each run is a stretch of consecutive kept vertices and becomes one polyline of the result.
    std::vector<std::vector<std::array<double, 3>>> runs;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        std::vector<std::array<double, 3>> run;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            // Contour vertices carry surface parameters in their first two coordinates. Clamping
            // keeps one that lies slightly outside the domain from being evaluated there.
            const double u = std::clamp(v->Coord[0], u0, u1), w = std::clamp(v->Coord[1], v0, v1);
            double pos[3];
            CagdSrfEvalToE3(S, u, w, pos);
            bool keep = true;
            if (!noView) {
                double n[3] = {0, 0, 0};
                CagdSrfNormalToData(S, u, w, TRUE, n);
                // The cosine between view and normal when both have unit length. Its sign depends
                // on the normal's orientation, hence the absolute value in the grazing test.
                const double d = V[0] * n[0] + V[1] * n[1] + V[2] * n[2];
                if (std::fabs(d) < 0.01) {
                    keep = false;
                } else if (L.IsLine) {
                    // R = 2 (V . N) N - V. With V = (0, 0, 1) and N = (0.6, 0, 0.8), d is 0.8 and
                    // R is (0.96, 0, 0.28). Flipping N flips d as well, so R stays the same.
                    double r[3], pt1[3], pt2[3], t1 = 0, t2 = 0;
                    for (int k = 0; k < 3; k++)
                        r[k] = 2 * d * n[k] - V[k];
                    // t1 is the parameter along R, measured from the surface point, of the place
                    // where the ray and the line come closest; t2, on the line itself, is not
                    // needed.
                    GM2PointsFromLineLine(pos, r, L.P, L.D, pt1, &t1, pt2, &t2);
                    // R mirrors V (surface to eye) about the normal and does
                    // not depend on the normal's orientation; the line is
                    // seen where it lies ahead along R.
                    keep = t1 > 0;
                }
            }
            // A dropped vertex closes the current run. Of five vertices with the third dropped,
            // the first two and the last two form separate polylines. The emptiness test keeps
            // successive drops from adding empty runs.
            if (!keep) {
                if (!run.empty())
                    runs.push_back(std::move(run));
                // A moved-from vector has an unspecified content, so it is cleared before it is
                // filled again.
                run.clear();
                continue;
            }
            if (Parametric)
                run.push_back({u, w, 0});
            else
                run.push_back({pos[0], pos[1], pos[2]});
        }
        // The last run has no dropped vertex to close it. Storing it here also keeps vertices of
        // different input polylines apart.
        if (!run.empty())
            runs.push_back(std::move(run));
    }
    // The input list is consumed: its vertices have been copied into runs, and the caller must
    // replace its pointer with the returned one.
    VPFreePolygonList(Pls);
    VPPolygonStruct *out = nullptr;
    // Both allocators link the new element in front of the one given, so walking runs and vertices
    // backwards restores their original order. With no runs the result is null.
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        VPVertexStruct *head = nullptr;
        for (auto p = r->rbegin(); p != r->rend(); ++p) {
            head = VPAllocVertex2(head);
            std::copy(p->begin(), p->end(), head->Coord);
        }
        out = VPAllocPolygon(0, head, out);
    }
    return out;
}

} // namespace

VPObjectStruct *FreeFormSilhouette(VPObjectStruct *Obj, const double *ViewDir, const double *A,
                                   const double *N)
{
    // A and N matter only to the surface branch; a polygonal object needs just the view direction.
    if (VP_IS_SRF_OBJ(Obj))
        return PolylinesOrNothing(
            SymbSrfSilhouette(Obj->U.Srfs, ViewDir, *A, VornBindRound(*N) != 0 ? TRUE : FALSE));
    if (!VP_IS_POLY_OBJ(Obj))
        return nullptr;
    // The silhouette extractor wants a matrix taking the view direction to Z. The generated one
    // goes the opposite way, and since it is a rotation its transpose is its inverse.
    VornHmgnMatType toDir, toZ;
    GMGenMatrixZ2Dir(toDir, ViewDir);
    MatTranspMatrix(toDir, toZ);
    return GMSilExtractSilDirect(Obj, toZ);
}

VPObjectStruct *FreeFormPolarSilhouette(VPObjectStruct *Srf, const double *Axis, const double *A,
                                        const double *N)
{
    return PolylinesOrNothing(SymbSrfPolarSilhouette(Srf->U.Srfs, Axis, *A,
                                                     VornBindRound(*N) != 0 ? TRUE : FALSE));
}

VPObjectStruct *FreeFormTopoAspectGraph(VPObjectStruct *Srf, const double *A)
{
    return PolylinesOrNothing(UserSrfTopoAspectGraph(Srf->U.Srfs, *A));
}

VPObjectStruct *FreeFormSilhInflections(VPObjectStruct *Srf, const double *ViewDir,
                                        const double *SubdivTol, const double *NumericTol)
{
    VornOwned<MvarPtStruct> pts(MvarSrfSilhInflections(Srf->U.Srfs, ViewDir, *SubdivTol, *NumericTol));
    // No inflections gives null rather than an empty list.
    if (!pts)
        return nullptr;
    std::vector<VPObjectStruct *> members;
    for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext) {
        // The solver's point may have a single coordinate, so Pt[1] is read only when Dim allows
        // it; otherwise v is 0.
        double u = p->Pt[0], v = p->Dim > 1 ? p->Pt[1] : 0, z = 0;
        members.push_back(VPGenPTObject(&u, &v, &z));
    }
    return VornBindList(members);
}

VPObjectStruct *FreeFormBoundary(VPObjectStruct *Obj)
{
    if (VP_IS_POLY_OBJ(Obj))
        return GMSilExtractBndry(Obj);
    if (VP_IS_SRF_OBJ(Obj)) {
        // The array starts out null, so sides the kernel leaves unset are skipped and the list may
        // hold fewer than four curves.
        CagdCrvStruct *crvs[4] = {};
        if (!CagdBndryCrvsFromSrf(Obj->U.Srfs, crvs))
            return nullptr;
        std::vector<VPObjectStruct *> members;
        for (CagdCrvStruct *c : crvs)
            if (c != nullptr)
                members.push_back(VPGenCRVObject(c));
        return VornBindList(members);
    }
    if (VP_IS_TRIMSRF_OBJ(Obj)) {
        CagdCrvStruct *crvs = TrimGetTrimmingCurves(Obj->U.TrimSrfs, FALSE, TRUE);
        return VornBindPiecesList(crvs, nullptr);
    }
    // A trivariate is handled like a surface one dimension up: up to six boundary surfaces in
    // place of four curves.
    if (VP_IS_TRIVAR_OBJ(Obj)) {
        CagdSrfStruct *srfs[6] = {};
        if (!TrivBndrySrfsFromTVToData(Obj->U.Trivars, 1, 0, srfs))
            return nullptr;
        std::vector<VPObjectStruct *> members;
        for (CagdSrfStruct *s : srfs)
            if (s != nullptr)
                members.push_back(VPGenSRFObject(s));
        return VornBindList(members);
    }
    return nullptr;
}

VPObjectStruct *FreeFormIsocline(VPObjectStruct *Srf, const double *ViewDir, const double *A,
                                 const double *B, const double *N, const double *M)
{
    // M selects the output: 0 gives the isocline curves, any other value the pieces of the mold
    // relief call. Its sign becomes that call's flag, 1 for positive and 0 for negative.
    const int m = VornBindRound(*M);
    if (m == 0)
        return PolylinesOrNothing(SymbSrfIsocline(Srf->U.Srfs, ViewDir, *A, *B,
                                                  VornBindRound(*N) != 0 ? TRUE : FALSE));
    // A and B reach the two relief calls in different positions: here the flag stands between
    // them, in the ruled relief call they are adjacent.
    VPObjectStruct *parts = VornBindPiecesList(
        UserMoldReliefAngle2Srf(Srf->U.Srfs, ViewDir, *A, m > 0 ? 1 : 0, *B), nullptr);
    // Only -2 adds the ruled relief. M = 1 or M = -1 returns the pieces alone, while M = -2
    // returns a list of two members, pieces first and relief second.
    if (m != -2)
        return parts;
    VPObjectStruct *relief =
        VornBindPiecesList(UserMoldRuledRelief2Srf(Srf->U.Srfs, ViewDir, *A, *B), nullptr);
    return VornBindList({parts, relief});
}

VPObjectStruct *FreeFormOrthotomic(VPObjectStruct *Obj, const double *Pt, const double *K)
{
    // The result has the same kind as the input, and a kernel call that yields nothing is passed
    // on as null.
    if (VP_IS_CRV_OBJ(Obj)) {
        CagdCrvStruct *c = SymbCrvOrthotomic(Obj->U.Crvs, Pt, *K);
        return c != nullptr ? VPGenCRVObject(c) : nullptr;
    }
    if (VP_IS_SRF_OBJ(Obj)) {
        CagdSrfStruct *s = SymbSrfOrthotomic(Obj->U.Srfs, Pt, *K);
        return s != nullptr ? VPGenSRFObject(s) : nullptr;
    }
    VornFatalError("ORTHOTOMC: Invalid freeform to check for orthotomics!");
    return nullptr;
}

VPObjectStruct *FreeFormDuality(VPObjectStruct *Obj)
{
    // As with orthotomics, a curve gives a curve and a surface a surface; other kinds are reported
    // and give null.
    if (VP_IS_CRV_OBJ(Obj)) {
        CagdCrvStruct *c = SymbCrvDual(Obj->U.Crvs);
        return c != nullptr ? VPGenCRVObject(c) : nullptr;
    }
    if (VP_IS_SRF_OBJ(Obj)) {
        CagdSrfStruct *s = SymbSrfDual(Obj->U.Srfs);
        return s != nullptr ? VPGenSRFObject(s) : nullptr;
    }
    VornNonFatalError("Expecting a curve or a surface.");
    return nullptr;
}

// The zero set of a reflection field (taken over) as the lines or circles
// it marks on S, kept in Results when any are left.
void ContourReflectionField(CagdSrfStruct *Field, const CagdSrfStruct *S, const ReflectionLine &L,
                            const double *ViewDir, double Resolution, bool Parametric,
                            std::vector<VornObjPtr> &Results)
{
    // Wrapping the field at once hands it to an owner, so it is released on the early return below
    // as well.
    VornObjPtr fieldObj(VPGenSRFObject(Field));
    static const double kPlane[4] = {1.0, 0.0, 0.0, 1.280791e-06};
    VornObjPtr cntr(ContourFreeform(fieldObj.get(), kPlane, &Resolution, nullptr, nullptr));
    if (!cntr || !VP_IS_POLY_OBJ(cntr.get()))
        return;
    // The filter frees the old polylines, so its result must go straight back into cntr; otherwise
    // cntr would go on holding freed memory.
    cntr->U.Pl = ReflectionLinesFilter(S, L, ViewDir, cntr->U.Pl, Parametric);
    if (cntr->U.Pl != nullptr)
        Results.push_back(std::move(cntr));
}

VPObjectStruct *ReflectionLines(VPObjectStruct *Srf, const double *ViewDir, VPObjectStruct *Spec,
                                const double *N)
{
    const double resolution = GetResolution();
    VornBindMultMethodScope method(0);
    std::vector<VornObjPtr> results;
    const CagdSrfStruct *s = Srf->U.Srfs;
    // N near zero asks for parameters; any other value gives points on the surface.
    const bool parametric = std::fabs(*N) < 1e-5;
    const bool noView = ViewDir[0] == 0 && ViewDir[1] == 0 && ViewDir[2] == 0;
    // Spec is a pair: a head that fixes the kind of reflection and a list of members, each giving
    // one line or circle. A vector head is the common direction of lines through the member
    // points; a point head goes with opening angles given as numbers.
    const VPObjectStruct *head = VP_IS_OLST_OBJ(Spec) ? VPListObjectGet(Spec, 0) : nullptr;
    const VPObjectStruct *members = VP_IS_OLST_OBJ(Spec) ? VPListObjectGet(Spec, 1) : nullptr;
    if (head != nullptr && members != nullptr && VP_IS_OLST_OBJ(members) && VP_IS_VEC_OBJ(head)) {
        ReflectionLine line{true, {0, 0, 0}, {head->U.Vec[0], head->U.Vec[1], head->U.Vec[2]}};
        for (const VPObjectStruct *p : VornBindListMembers(members)) {
            if (!VP_IS_POINT_OBJ(p)) {
                // A member of the wrong kind is reported and skipped, and the remaining ones are
                // still processed.
                VornNonFatalError("Expecting a point on reflection line.");
                continue;
            }
            std::copy(p->U.Pt, p->U.Pt + 3, line.P);
            // Without a view direction the highlight generator is used, which needs only the line;
            // the filter makes the same zero test and keeps all its vertices.
            CagdSrfStruct *field = noView ? SymbHighlightLnGen(s, line.P, line.D)
                                          : SymbRflctLnGen(s, ViewDir, line.P, line.D);
            if (field == nullptr)
                continue;
            ContourReflectionField(field, s, line, ViewDir, resolution, parametric, results);
        }
        // The cleanup must match the generator chosen in the loop, and it waits until the last
        // line is done because all of them work on the same s.
        if (noView)
            SymbHighlightLnFree(s);
        else
            SymbRflctLnFree(s);
    } else if (head != nullptr && members != nullptr && VP_IS_OLST_OBJ(members) &&
               VP_IS_POINT_OBJ(head)) {
        // One record serves all circles: just IsLine = false matters to the filter, which then
        // applies the grazing test alone.
        const ReflectionLine circle{false, {0, 0, 0}, {0, 0, 0}};
        for (const VPObjectStruct *a : VornBindListMembers(members)) {
            if (!VP_IS_NUM_OBJ(a)) {
                VornNonFatalError("Expecting a cone's opening angle for reflection circle.");
                continue;
            }
            CagdSrfStruct *field = SymbRflctCircGen(s, ViewDir, head->U.Pt, a->U.R);
            if (field == nullptr)
                continue;
            ContourReflectionField(field, s, circle, ViewDir, resolution, parametric, results);
        }
        SymbRflctCircFree(s);
    }
    std::vector<VPObjectStruct *> out;
    // Until now the contours were held by owning pointers; release hands each over to the list. A
    // Spec of neither form leaves results empty.
    for (VornObjPtr &r : results)
        out.push_back(r.release());
    return VornBindList(out);
}

VPObjectStruct *FreeFormSplitAtPoles(VPObjectStruct *FF, const double *A, const double *B,
                                     const double *C, const double *Op)
{
    // Op 0 reports the poles and 1 splits the freeform at them, for curves and surfaces alike; 2
    // subdivides and applies to surfaces only.
    const int op = VornBindRound(*Op);
    if (VP_IS_CRV_OBJ(FF)) {
        if (op == 0) {
            // A curve's poles are single parameters, so they are gathered from Pt[0] and returned
            // as a list of numbers. A surface's poles form curves in its domain and come back as
            // polylines.
            VornOwned<CagdPtStruct> poles(SymbSplitRationalCrvsPoles(FF->U.Crvs, *B));
            std::vector<double> params;
            for (const CagdPtStruct *p = poles.get(); p != nullptr; p = p->Pnext)
                params.push_back(p->Pt[0]);
            return VornBindNumberList(params.data(), static_cast<int>(params.size()));
        }
        if (op == 1)
            return VornBindPiecesList(SymbCrvSplitPoleParams(FF->U.Crvs, *B, *C), nullptr);
    } else if (VP_IS_SRF_OBJ(FF)) {
        if (op == 0) {
            VornOwned<MvarPolylineStruct> poles(MvarRationalSrfsPoles(FF->U.Srfs, *A, *B));
            VPObjectStruct *pls = poles ? MvarCnvrtMVPolysToVornPolys2(poles.get(), TRUE) : nullptr;
            return VornBindList({pls});
        }
        if (op == 1)
            return VornBindPiecesList(MvarSrfSplitPoleParams(FF->U.Srfs, *A, *B, *C), nullptr);
        if (op == 2)
            return VornBindPiecesList(CagdSrfSubdivAtPoles(FF->U.Srfs, *A), nullptr);
    } else {
        VornFatalError("FFSpltPoles: Invalid freeform to split at poles!");
        return nullptr;
    }
    // Reached when the freeform is valid but the option does not apply to it, for example Op = 2
    // on a curve.
    VornFatalError("FFSpltPoles: Invalid option to apply!");
    return nullptr;
}
