// Untrimming, approximation and deformation services of the fabrication
// tools.
#include "VornBindUntrim.h"

#include <cstdio>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "geom.h"
#include "geom_poly_smooth.h"
#include "mvar_dvlp_approx.h"
#include "user_ruled_approx.h"
#include "symb_map_uv.h"
#include "symb_compose_tile.h"
#include "trim_untrim.h"
#include "triv_compose_tile.h"
#include "triv_ffd.h"
#include "user_poly_round.h"
#include "vg.h"
#include "vmdl_untrim.h"

// Named: the room compiles its files in batches.
namespace bind_untrim {

// The combined weight's factors for the length of one call, restored on
// every path.
class CombinedFactors {
  public:
    // The three factors are global to the kernel. The constructor copies them out before a caller
    // sets others, and the destructor writes the same three back, so an object of this class has
    // to exist before the first change.
    CombinedFactors() { CagdQuadGetQuadSrfCombinedWeightFactors(&Saved[0], &Saved[1], &Saved[2]); }
    ~CombinedFactors() { CagdQuadSetQuadSrfCombinedWeightFactors(Saved[0], Saved[1], Saved[2]); }
    // Copying is deleted because each copy would write the factors back at its own end, possibly
    // over values set in between.
    CombinedFactors(const CombinedFactors &) = delete;
    CombinedFactors &operator=(const CombinedFactors &) = delete;

  private:
    double Saved[3] = {1, 1, 1};
};

// Run false does not mean failure: no untrimming is done and a null result goes through the same
// conversion, so the script gets whatever object that makes of no result. Only an untrimming that
// was run and gave nothing returns null directly.
VPObjectStruct *UntrimResult(const TrimSrfStruct *TrimSrf, CagdQuadSrfWeightFuncType Weight,
                             int Samples, bool Run)
{
    TrimUntrimResultStruct *result = Run ? TrimUntrimTrimSrf(TrimSrf, Weight, Samples, 0) : nullptr;
    if (Run && result == nullptr)
        return nullptr;
    // The conversion reads the result list, so the list can be freed only after it.
    VPObjectStruct *obj = TrimUntrimmingResultToObj(result);
    TrimUntrimmingResultFreeList(result);
    return obj;
}

// The number of weights picks the measure. An empty list untrims with no weight function, one
// member is a code from 1 to 3, and three members are the factors of the combined weight. A list
// (2) takes the conformal weight, while (1, 0.5, 2) sets those three factors first. Two members,
// or more than three, are refused with a message.
VPObjectStruct *UntrimSurface(const TrimSrfStruct *TrimSrf, const VPObjectStruct *Weights,
                              int Samples)
{
    const std::vector<VPObjectStruct *> w = VornBindListMembers(Weights);
    if (w.empty())
        return UntrimResult(TrimSrf, nullptr, Samples, true);
    if (w.size() == 1) {
        // A code that names no weight skips the untrimming.
        if (w[0]->ObjType != VP_OBJ_NUMERIC)
            return UntrimResult(TrimSrf, nullptr, Samples, false);
        switch (VornBindTrunc(w[0]->U.R)) {
        case 1: return UntrimResult(TrimSrf, CagdQuadSrfJacobianWeight, Samples, true);
        case 2: return UntrimResult(TrimSrf, CagdQuadSrfConformWeight, Samples, true);
        case 3: return UntrimResult(TrimSrf, CagdQuadSrfRegularPolyWeight, Samples, true);
        default: return UntrimResult(TrimSrf, nullptr, Samples, false);
        }
    }
    if (w.size() == 3) {
        // Built before the factors are touched and destroyed after the return expression has been
        // evaluated, so the untrimming still runs with the new factors and the old ones come back
        // afterwards.
        CombinedFactors keep;
        double f[3];
        for (int i = 0; i < 3; ++i) {
            // The members are all checked before the setter is called, so a list such as (1, "a",
            // 2) is refused with the kernel's factors unchanged.
            if (w[static_cast<size_t>(i)]->ObjType != VP_OBJ_NUMERIC) {
                VornNonFatalError("Untrimming: Invalid weight function settings.");
                return nullptr;
            }
            f[i] = w[static_cast<size_t>(i)]->U.R;
        }
        CagdQuadSetQuadSrfCombinedWeightFactors(f[0], f[1], f[2]);
        return UntrimResult(TrimSrf, CagdQuadSrfCombinedWeight, Samples, true);
    }
    VornNonFatalError("Untrimming: Invalid weight function settings.");
    return nullptr;
}

// Params is either empty or exactly two numbers, the first passed on as an integer and the second
// as a real. The flag ahead of them tells the kernel whether they were given: with an empty list
// it is 0 and both values go in as zero.
VPObjectStruct *UntrimVModel(const VMdlVModelStruct *VModel, const VPObjectStruct *Params)
{
    const std::vector<VPObjectStruct *> p = VornBindListMembers(Params);
    if (!p.empty() && p.size() != 2) {
        VornNonFatalError("Untrimming: Invalid number of arguments");
        return nullptr;
    }
    if (p.size() == 2 && (p[0]->ObjType != VP_OBJ_NUMERIC || p[1]->ObjType != VP_OBJ_NUMERIC)) {
        VornNonFatalError("Untrimming: Invalid argument, expected a numeric value.");
        return nullptr;
    }
    const bool given = p.size() == 2;
    TrivTVStruct *tvs = VMdlUntrimVModel(nullptr, VModel, nullptr, nullptr, given ? 1 : 0,
                                         given ? VornBindTrunc(p[0]->U.R) : 0,
                                         given ? p[1]->U.R : 0.0);
    if (tvs == nullptr)
        return nullptr;
    std::vector<VPObjectStruct *> members;
    // The kernel returns one chain, and each trivariate becomes an object of its own. The next
    // pointer is saved before the link is cut; without the cut, the first object would hold the
    // whole chain and each later one a tail of it.
    while (tvs != nullptr) {
        TrivTVStruct *next = tvs->Pnext;
        tvs->Pnext = nullptr;
        members.push_back(VPGenTRIVARObject(tvs));
        tvs = next;
    }
    return VornBindList(members);
}

// The kernel's multiplication method for the length of one call.
class MultMethod {
  public:
    // With Set false the object does nothing at either end. With Set true it switches the kernel
    // to method 0 and keeps the value that call returns as the method to put back.
    explicit MultMethod(bool Set) : Active(Set)
    {
        if (Active)
            Saved = BspMultComputationMethod(0);
    }
    ~MultMethod()
    {
        // Without this test an idle object would set the kernel to the initial value of Saved,
        // which was never read from the kernel.
        if (Active)
            BspMultComputationMethod(Saved);
    }
    // A copy would restore the method a second time, at the end of its own life.
    MultMethod(const MultMethod &) = delete;
    MultMethod &operator=(const MultMethod &) = delete;

  private:
    bool Active;
    int Saved = 0;
};

// Recurses through nested lists and accepts only when each leaf is a curve or a surface. An empty
// list is refused at any depth, so a list holding one curve and one empty list fails as a whole.
bool CurvesOrSurfaces(const VPObjectStruct *Obj)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        const std::vector<VPObjectStruct *> m = VornBindListMembers(Obj);
        if (m.empty())
            return false;
        for (const VPObjectStruct *o : m)
            if (!CurvesOrSurfaces(o))
                return false;
        return true;
    }
    return VP_IS_CRV_OBJ(Obj) || VP_IS_SRF_OBJ(Obj);
}

// A parameter-space curve of the analysis in space: a ruling (two points)
// as the straight segment between its ends' surface points, any other as
// its image on the surface.
CagdCrvStruct *MappedCurve(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, bool Ruling)
{
    if (!Ruling)
        return SymbMapUVCrv2E3(Crv, Srf);
    // Only the ends of the ruling are evaluated. Their first two coordinates are the surface
    // parameters, so a ruling from (0, 0) to (1, 0.5) becomes the segment between the surface
    // points at those two parameter pairs. Mapping the whole curve would instead give a curve
    // lying on the surface.
    double t0, t1, a[3], b[3], pa[3], pb[3];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToE3(Crv, t0, a);
    CagdCrvEvalToE3(Crv, t1, b);
    // A failed evaluation gives null, which CurveList takes as a curve to leave out.
    if (!CagdSrfEvalToE3(Srf, a[0], a[1], pa) || !CagdSrfEvalToE3(Srf, b[0], b[1], pb))
        return nullptr;
    return CagdMergePtPt2(pa, pb);
}

// Makes new curves, mapped or copied, and leaves the incoming chain to the caller, who still has
// to free it. A curve that cannot be mapped is dropped, so the list can be shorter than the chain
// and positions need not match.
VPObjectStruct *CurveList(CagdCrvStruct *Crvs, const CagdSrfStruct *Srf, bool Mapped,
                          bool Rulings)
{
    std::vector<VPObjectStruct *> members;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *out = nullptr;
        if (Mapped) {
            // Only a curve with two control points counts as a ruling. A longer one in the rulings
            // chain is mapped onto the surface like the lines.
            out = MappedCurve(c, Srf, Rulings && c->Length == 2);
            // Mapping builds a new curve, so the attributes of a line are carried over by hand.
            // Mapped rulings go without them.
            if (out != nullptr && !Rulings)
                out->Attr = AttrCopyAttributes(c->Attr);
        } else {
            out = CagdCrvCopy(c);
        }
        if (out != nullptr) {
            // Each curve becomes a list member by itself and must not bring a chain along.
            out->Pnext = nullptr;
            members.push_back(VPGenCRVObject(out));
        }
    }
    return VornBindList(members);
}

} // namespace bind_untrim

// Deform and Method together choose the kernel call. Method 0 uses the free-form deformation calls
// and any other value the composition calls, each with a variant for trivariates and one for
// surfaces. A deformation that is neither gives null.
VPObjectStruct *VornObjectTileFFD(VPObjectStruct *Tile, VPObjectStruct *Deform, const double *U,
                                  const double *V, const double *W, const double *Reserved,
                                  const double *Method, const double *MaxEdgeLen)
{
    using namespace bind_untrim;
    const int method = VornBindRound(*Method);
    // Method 1 composes with the multiplication method the kernel has at the time, while 2 and
    // above switch it to 0. The guard stands ahead of the branches so that each return below
    // restores the former method.
    MultMethod keep(method > 1);
    const int reserved = VornBindRound(*Reserved);
    if (VP_IS_TRIVAR_OBJ(Deform)) {
        if (method != 0)
            return TrivComposeTileObjectInTV(Tile, Deform->U.Trivars, *U, *V, *W, reserved,
                                             *MaxEdgeLen);
        return TrivFFDTileObjectInTV(Tile, Deform->U.Trivars, *U, *V, *W, reserved, *MaxEdgeLen,
                                     0.0);
    }
    if (!VP_IS_SRF_OBJ(Deform))
        return nullptr;
    if (method != 0) {
        // The surface composition takes curves and surfaces only, so other tiles are turned away
        // here. The trivariate branch above has no such limit, and this call does without W and
        // the edge length.
        if (!CurvesOrSurfaces(Tile)) {
            std::fputs("Input tile must be either curve(s) or surface(s), for a surface "
                       "deformation\n",
                       stderr);
            return nullptr;
        }
        return SymbComposeTileObjectInSrf(Tile, Deform->U.Srfs, *U, *V, reserved);
    }
    // The free-form deformation works in a volume, so the surface is first raised to a trivariate
    // along W. The pointer keeps that volume alive until the deformation has returned.
    VornTVPtr raised(TrivCnvrtSrfToTV(Deform->U.Srfs, CAGD_CONST_W_DIR));
    if (!raised)
        return nullptr;
    return TrivFFDTileObjectInTV(Tile, raised.get(), *U, *V, *W, reserved, *MaxEdgeLen, 0.0);
}

// The first three parameters must be numbers for either method. Method 1 also needs the fourth and
// fifth and takes an optional sixth, 0 when absent; method 3 uses only the second and third, as
// reals. Both work on a copy, so the caller's meshes keep their shape whether or not the rounding
// succeeds.
VPObjectStruct *VornPolyMeshRound(const double *Method, VPObjectStruct *Mesh, VPObjectStruct *Edge,
                                  VPObjectStruct *Params)
{
    using namespace bind_untrim;
    const std::vector<VPObjectStruct *> p = VornBindListMembers(Params);
    // False for a missing member as well as for one that is no number, so the tests below need no
    // separate check of the list's length.
    auto number = [&](size_t I) { return I < p.size() && p[I]->ObjType == VP_OBJ_NUMERIC; };
    // The first parameter has no effect beyond this message, yet it must be present, because the
    // next check refuses a list without it.
    if (number(0))
        std::fprintf(stderr, "SmoothNormal set to %d but is not supported.\n",
                     VornBindTrunc(p[0]->U.R));
    if (!number(0) || !number(1) || !number(2)) {
        std::fputs("Parameters' lists is wrong.\n", stderr);
        return nullptr;
    }
    // The edge may come inside a list, of which the first member counts. Method 1 can do without
    // an edge and then passes null; method 3 requires a polyline.
    if (VP_IS_OLST_OBJ(Edge))
        Edge = VPListObjectGet(Edge, 0);
    const int method = VornBindRound(*Method);
    if (method == 1) {
        if (!VP_IS_POLY_OBJ(Mesh) || !VP_IS_POLYGON_OBJ(Mesh)) {
            std::fputs("Input does not contain a polygonal mesh.\n", stderr);
            return nullptr;
        }
        if (!number(3) || !number(4)) {
            std::fputs("Parameters' lists is wrong.\n", stderr);
            return nullptr;
        }
        VornObjPtr copy(VPCopyObject(nullptr, Mesh, FALSE));
        const VPPolygonStruct *fixed =
            Edge != nullptr && VP_IS_POLY_OBJ(Edge) ? Edge->U.Pl : nullptr;
        // On failure the copy is freed by its pointer, and on success release hands it to the
        // caller.
        if (!copy || !GMPolyMeshSmoothing(copy.get(), fixed, VornBindRound(p[3]->U.R), p[4]->U.R,
                                          VornBindTrunc(p[1]->U.R), p[2]->U.R,
                                          number(5) ? VornBindRound(p[5]->U.R) : 0))
            return nullptr;
        // The normals are blended after the smoothing, since those made earlier would belong to
        // the old shape.
        GMBlendNormalsToVertices(copy->U.Pl, 180);
        return copy.release();
    }
    if (method == 3) {
        if (!VP_IS_OLST_OBJ(Mesh)) {
            std::fputs("Input does not contain 2 polygonal meshes in a list.\n", stderr);
            return nullptr;
        }
        // Copying the list copies both meshes with it. m0 and m1 point into that copy and are
        // freed or handed over with it, not separately.
        VornObjPtr copy(VPCopyObject(nullptr, Mesh, FALSE));
        VPObjectStruct *m0 = copy ? VPListObjectGet(copy.get(), 0) : nullptr;
        VPObjectStruct *m1 = m0 != nullptr ? VPListObjectGet(copy.get(), 1) : nullptr;
        if (m0 == nullptr || m1 == nullptr || !VP_IS_POLY_OBJ(m0) || !VP_IS_POLYGON_OBJ(m0) ||
            !VP_IS_POLY_OBJ(m1) || !VP_IS_POLYGON_OBJ(m1)) {
            std::fputs("Input does not contain 2 polygonal meshes.\n", stderr);
            return nullptr;
        }
        if (Edge == nullptr || !VP_IS_POLY_OBJ(Edge) || !VP_IS_POLYLINE_OBJ(Edge)) {
            std::fputs("Input does not contain a polyline edge.\n", stderr);
            return nullptr;
        }
        if (!User2PolyMeshRoundEdge(m0->U.Pl, m1->U.Pl, Edge->U.Pl, p[1]->U.R, p[2]->U.R))
            return nullptr;
        GMBlendNormalsToVertices(m0->U.Pl, 180);
        GMBlendNormalsToVertices(m1->U.Pl, 180);
        // The meshes were changed in place, so a bounding box computed earlier no longer fits and
        // has to be marked invalid.
        m0->BBoxValid = m1->BBoxValid = FALSE;
        return copy.release();
    }
    std::fputs("Round method type illegal.\n", stderr);
    return nullptr;
}

// Samples matters only for a trimmed surface. For a volumetric model the Weights list holds its
// two optional numbers instead, and any other object gives null without a message.
VPObjectStruct *VornUntrimming(VPObjectStruct *Obj, VPObjectStruct *Weights, const double *Samples)
{
    using namespace bind_untrim;
    if (VP_IS_TRIMSRF_OBJ(Obj))
        return UntrimSurface(Obj->U.TrimSrfs, Weights, VornBindRound(*Samples));
    if (VP_IS_VMODEL_OBJ(Obj))
        return UntrimVModel(Obj->U.VMdls, Weights);
    return nullptr;
}

VPObjectStruct *VornPiecewiseRuledAlgApprox(VPObjectStruct *Srf, const double *Tolerance,
                                            const double *Mapped, const double *Dir,
                                            const double *Samples, const double *MinWidth,
                                            const double *Build)
{
    using namespace bind_untrim;
    // Of a trimmed surface only the underlying surface is used; its trimming curves play no part
    // in the analysis.
    const CagdSrfStruct *srf = VP_IS_SRF_OBJ(Srf)           ? Srf->U.Srfs
                               : Srf->ObjType == VP_OBJ_TRIMSRF ? Srf->U.TrimSrfs->Srf
                                                              : nullptr;
    if (srf == nullptr) {
        std::fprintf(stderr, "PRuledAlg: Wrong input surface type - ignored.\n");
        return nullptr;
    }
    const bool build = VornBindRound(*Build) != 0;
    // Rebuilding ruled surfaces needs the curves in the parameter space of the surface, so a
    // request to build overrides a request to map.
    const bool mapped = VornBindRound(*Mapped) != 0 && !build;
    CagdCrvStruct *rulings = nullptr;
    CagdCrvStruct *lines = MvarPiecewiseRuledAlgApproxLineAnalyze(
        srf, *Tolerance, &rulings, VornBindRound(*Dir), *Samples, *MinWidth);
    if (lines == nullptr) {
        // The analysis fills the rulings through a separate argument, so they are released even
        // when it returns no lines.
        CagdCrvFreeList(rulings);
        return nullptr;
    }
    // The result holds two lists, the lines first and the rulings second. CurveList made its own
    // curves, which is why both chains can be freed right after.
    VPObjectStruct *result = VornBindList({CurveList(lines, srf, mapped, false),
                                           CurveList(rulings, srf, mapped, true)});
    CagdCrvFreeList(lines);
    CagdCrvFreeList(rulings);
    if (!build)
        return result;
    // The curve lists are input to this step and are freed only once the surfaces exist. If
    // building fails, the script still gets the lists, in parameter space.
    VPObjectStruct *ruled = MvarPiecewiseRuledAlgApproxBuildRuledSrfs(srf, result);
    if (ruled == nullptr) {
        std::fprintf(stderr, "PRuledAlg: Failed to reconstructed the ruled surfaces.\n");
        return result;
    }
    VPFreeObject(result);
    return ruled;
}

// The two unnamed arguments keep their places in the argument order and are ignored.
VPObjectStruct *VornPiecewiseDvlpAlgApprox(VPObjectStruct *Srf, VPObjectStruct *Crv,
                                           const double *Tolerance, const double * /*Unused4*/,
                                           const double *Dir, const double *Samples,
                                           const double *MinWidth, const double *Width,
                                           const double * /*Unused9*/, const double *MaxPieces)
{
    const CagdSrfStruct *srf = VP_IS_SRF_OBJ(Srf)           ? Srf->U.Srfs
                               : Srf->ObjType == VP_OBJ_TRIMSRF ? Srf->U.TrimSrfs->Srf
                                                              : nullptr;
    if (srf == nullptr) {
        std::fprintf(stderr, "PDvlpAlg: Wrong input surface type - ignored.\n");
        return nullptr;
    }
    // A curve gives the one line to develop along; anything else none.
    CagdCrvStruct *crvs = nullptr;
    if (Crv->ObjType == VP_OBJ_CURVE && Crv->U.Crvs != nullptr) {
        // A copy is cut loose from any chain, so just the first curve reaches the analysis and the
        // caller's curves stay linked as they were.
        crvs = CagdCrvCopy(Crv->U.Crvs);
        crvs->Pnext = nullptr;
    }
    CagdSrfStruct *strips = MvarPiecewiseDvlpAlgApproxLineAnalyze(
        srf, *Tolerance, crvs, VornBindRound(*Dir), *Samples, *MinWidth, *Width,
        VornBindRound(*MaxPieces));
    // The copy is needed only during the analysis and is freed before the outcome is looked at, so
    // the null return does not leak it.
    CagdCrvFreeList(crvs);
    return strips == nullptr ? nullptr : VPGenSRFObject(strips);
}
