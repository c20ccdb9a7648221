// Freeforms composed with freeforms, curves decomposed, surfaces unrolled
// into flat strips, and iso-curves or iso-surfaces spaced adaptively.
#include "VornBindCompose.h"

#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "cagd.h"
#include "misc.h"
#include "mvar.h"
#include "mvar_trim_compose.h"
#include "symb.h"
#include "symb_adap_iso.h"
#include "symb_compose_pieces.h"
#include "symb_strips.h"
#include "trim_strips.h"
#include "triv.h"
#include "triv_adap_iso.h"

namespace
{

// The minimum subdivision level asked for by the freeform object.
constexpr VornAttrIDType kMinLevelAttr = 178;
// The tolerance a curve of curves wraps its outer curve's ends with.
constexpr double kComposeEps = 1e-5;

template <class T> T *Reversed(T *Chain)
{
    T *out = nullptr;
    while (Chain != nullptr) {
        T *next = Chain->Pnext;
        Chain->Pnext = out;
        out = Chain;
        Chain = next;
    }
    return out;
}

// Walks F2's curves and composes F1 with them one at a time; F1's own chain is not walked, so its
// head curve is the outer one throughout. A single failed composition abandons the whole result,
// unlike the surface-curve case in ComposeSurface, which drops the failed curve and goes on.
VPObjectStruct *ComposeCurve(const VPObjectStruct *F1, const VPObjectStruct *F2)
{
    if (!VP_IS_CRV_OBJ(F2)) {
        VornNonFatalError(
            "Curve as first and non-curve as second composition parameter is not allowed.");
        return nullptr;
    }
    // head owns the results and tail marks where the next one is joined, so an early return
    // releases whatever has been gathered so far.
    VornCrvPtr head;
    CagdCrvStruct *tail = nullptr;
    for (const CagdCrvStruct *c = F2->U.Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *composed = SymbComposePeriodicCrvCrv(F1->U.Crvs, c, kComposeEps);
        if (composed == nullptr)
            return nullptr;
        VornBindAppend(head, tail, composed);
    }
    return head ? VPGenCRVObject(head.release()) : nullptr;
}

// The kind of F2 decides the kind of the result: surfaces give surfaces, curves give curves on F1.
// The two branches treat failure differently. One failed surface ends the call with null, while a
// failed curve is left out and null comes back only when no curve succeeded.
VPObjectStruct *ComposeSurface(const VPObjectStruct *F1, const VPObjectStruct *F2,
                               const VPObjectStruct *Third)
{
    if (VP_IS_SRF_OBJ(F2)) {
        VornSrfPtr head;
        CagdSrfStruct *tail = nullptr;
        for (const CagdSrfStruct *s = F2->U.Srfs; s != nullptr; s = s->Pnext) {
            CagdSrfStruct *composed = SymbComposeSrfSrf(F1->U.Srfs, s);
            if (composed == nullptr)
                return nullptr;
            VornBindAppend(head, tail, composed);
        }
        return head ? VPGenSRFObject(head.release()) : nullptr;
    }
    if (!VP_IS_CRV_OBJ(F2)) {
        VornNonFatalError("Surface as first and curve/surface as second composition parameter "
                          "only is allowed.");
        return nullptr;
    }
    // Third matters only for curves here, and only as a number that rounds to non-zero. An object
    // of another kind is ignored without a warning and gives the plain composition.
    const bool periodic =
        Third != nullptr && VP_IS_NUM_OBJ(Third) && VornBindRound(Third->U.R) != 0;
    VornCrvPtr head;
    CagdCrvStruct *tail = nullptr;
    for (const CagdCrvStruct *c = F2->U.Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *composed = periodic ? SymbComposePeriodicSrfCrv(F1->U.Srfs, c, kComposeEps)
                                           : SymbComposeSrfCrv(F1->U.Srfs, c, 0, 0.0);
        // With failures skipped, the result may hold fewer curves than F2, so its positions cannot
        // be matched to F2's.
        if (composed != nullptr)
            VornBindAppend(head, tail, composed);
    }
    return head ? VPGenCRVObject(head.release()) : nullptr;
}

// The freeforms of F2 (a chain of one kind) as multivariates, in order.
std::vector<VornMVPtr> AsMultivariates(const VPObjectStruct *F2)
{
    // The last branch takes F2 for a trivariate without testing it; ComposeTrivariate has already
    // turned other kinds away. A failed conversion is stored as a null entry, which the caller
    // tests before using it.
    std::vector<VornMVPtr> out;
    if (VP_IS_CRV_OBJ(F2))
        for (const CagdCrvStruct *c = F2->U.Crvs; c != nullptr; c = c->Pnext)
            out.emplace_back(MvarCnvrtCrvToMV(c));
    else if (VP_IS_SRF_OBJ(F2))
        for (const CagdSrfStruct *s = F2->U.Srfs; s != nullptr; s = s->Pnext)
            out.emplace_back(MvarCnvrtSrfToMV(s));
    else
        for (const TrivTVStruct *t = F2->U.Trivars; t != nullptr; t = t->Pnext)
            out.emplace_back(MvarCnvrtTVToMV(t));
    return out;
}

// The trivariate composed with each surface of F2 where that surface lies
// inside its domain: a list of the untrimmed pieces as one surface object
// followed by the trimmed ones as one trimmed-surface object (only the latter,
// possibly empty, when there is no untrimmed piece). Each class gathers its
// pieces in the reverse of the order they come in.
VPObjectStruct *TrimComposeTrivariate(const MvarMVStruct *Outer, const VPObjectStruct *F2)
{
    // Both chains are raw pointers whose ownership passes to the returned objects at the end. For
    // example, untrimmed A followed by trimmed B and C gives a list of two objects, the first
    // holding A and the second holding C, B.
    CagdSrfStruct *srfs = nullptr;
    TrimSrfStruct *trims = nullptr;
    for (const CagdSrfStruct *s = F2->U.Srfs; s != nullptr; s = s->Pnext) {
        MvarComposedSrfStruct *pieces = MvarTrimComposeMVSrf(Outer, s);
        for (MvarComposedSrfStruct *p = pieces; p != nullptr; p = p->Pnext) {
            if (p->IsTrimmed) {
                p->TrimSrf->Pnext = trims;
                trims = p->TrimSrf;
                // The piece now belongs to the trims chain. Clearing the pointer keeps
                // MvarComposedSrfFreeList from freeing it along with the wrapper.
                p->TrimSrf = nullptr;
            } else {
                p->Srf->Pnext = srfs;
                srfs = p->Srf;
                p->Srf = nullptr;
            }
        }
        MvarComposedSrfFreeList(pieces);
    }
    if (srfs == nullptr)
        return VornBindList({VPGenTRIMSRFObject(trims)});
    if (trims == nullptr)
        return VornBindList({VPGenSRFObject(srfs)});
    return VornBindList({VPGenSRFObject(srfs), VPGenTRIMSRFObject(trims)});
}

// Works through multivariates: F1's head trivariate and the members of F2 are converted, composed,
// and converted back to the kind that matches their dimension. The presence of Third, not its
// value, selects the trimmed route for surfaces, so passing 0 selects it too. For curves and
// trivariates Third has no effect.
VPObjectStruct *ComposeTrivariate(const VPObjectStruct *F1, const VPObjectStruct *F2,
                                  const VPObjectStruct *Third)
{
    if (!VP_IS_CRV_OBJ(F2) && !VP_IS_SRF_OBJ(F2) && !VP_IS_TRIVAR_OBJ(F2)) {
        VornNonFatalError("Expected Crv, Srf, or TV.");
        return nullptr;
    }
    VornMVPtr outer(MvarCnvrtTVToMV(F1->U.Trivars));
    if (!outer)
        return nullptr;
    if (Third != nullptr && VP_IS_SRF_OBJ(F2))
        return TrimComposeTrivariate(outer.get(), F2);
    // Each composition goes in front of those before it: the result holds
    // them in the reverse of F2's order.
    VornCrvPtr crvs;
    VornSrfPtr srfs;
    VornTVPtr tvs;
    for (VornMVPtr &g : AsMultivariates(F2)) {
        if (!g)
            return nullptr;
        VornMVPtr composed(MvarMVCompose(outer.get(), g.get(), nullptr, TRUE));
        if (!composed)
            return nullptr;
        // The composition has as many parameters as its inner function, and F2 holds one kind, so
        // one of the three chains gets filled. That is why the end can pick the chain by F2's
        // kind.
        switch (composed->Dim) {
        case 1: {
            CagdCrvStruct *c = MvarCnvrtMVToCrv(composed.get());
            if (c == nullptr)
                return nullptr;
            // The old head has to be released before reset: otherwise crvs would still own it and
            // free the chain that now hangs behind c. The surface and trivariate cases depend on
            // the same order.
            c->Pnext = crvs.release();
            crvs.reset(c);
            break;
        }
        case 2: {
            CagdSrfStruct *s = MvarCnvrtMVToSrf(composed.get(), FALSE);
            if (s == nullptr)
                return nullptr;
            s->Pnext = srfs.release();
            srfs.reset(s);
            break;
        }
        case 3: {
            TrivTVStruct *t = MvarCnvrtMVToTV(composed.get());
            if (t == nullptr)
                return nullptr;
            t->Pnext = tvs.release();
            tvs.reset(t);
            break;
        }
        default:
            VornNonFatalError("Expected MV of Dim 1 to 3 only.");
            return nullptr;
        }
    }
    if (VP_IS_CRV_OBJ(F2))
        return VPGenCRVObject(crvs.release());
    if (VP_IS_SRF_OBJ(F2))
        return VPGenSRFObject(srfs.release());
    return VPGenTRIVARObject(tvs.release());
}

// Composes a single pair, without walking either chain. Third may be a list of numbers that is
// handed to MvarMVCompose as an array of ints; any other kind of Third is ignored.
VPObjectStruct *ComposeMultivariate(const VPObjectStruct *F1, const VPObjectStruct *F2,
                                    const VPObjectStruct *Third)
{
    if (!VP_IS_MVAR_OBJ(F2)) {
        VornFatalError("Multivar is not yet supported.");
        return nullptr;
    }
    std::vector<int> axes;
    if (Third != nullptr && VP_IS_OLST_OBJ(Third)) {
        for (const VPObjectStruct *m : VornBindListMembers(Third)) {
            if (!VP_IS_NUM_OBJ(m)) {
                VornNonFatalError("Non numeric value detected in list.");
                return nullptr;
            }
            // These entries go through VornBindTrunc, whereas the other whole-number arguments in
            // these functions go through VornBindRound.
            axes.push_back(VornBindTrunc(m->U.R));
        }
    }
    // An empty list is passed as null, just like an absent one, so the two behave the same.
    MvarMVStruct *composed = MvarMVCompose(F1->U.MultiVars, F2->U.MultiVars,
                                           axes.empty() ? nullptr : axes.data(), TRUE);
    return composed != nullptr ? VPGenMULTIVARObject(composed) : nullptr;
}

// Script numbers are doubles, so the value is rounded before the cast; a direction computed as
// 1.9999999 would otherwise be cut to 1.
CagdSrfDirType AsDir(double X)
{
    return static_cast<CagdSrfDirType>(VornBindRound(X));
}

} // namespace

// Dispatches on the outer freeform F1, and each branch checks F2 for itself. Third changes meaning
// with F1: a periodic flag for a surface with curves, a mere presence test for a trivariate with
// surfaces, a list of numbers for multivariates, and nothing for a curve. A null F1 or F2 gives
// null without a message.
VPObjectStruct *FreeformComposition(VPObjectStruct *F1, VPObjectStruct *F2, VPObjectStruct *Third)
{
    if (F1 == nullptr || F2 == nullptr)
        return nullptr;
    if (VP_IS_CRV_OBJ(F1))
        return ComposeCurve(F1, F2);
    if (VP_IS_SRF_OBJ(F1))
        return ComposeSurface(F1, F2, Third);
    if (VP_IS_TRIVAR_OBJ(F1))
        return ComposeTrivariate(F1, F2, Third);
    if (VP_IS_MVAR_OBJ(F1))
        return ComposeMultivariate(F1, F2, Third);
    VornFatalError("Curve or surface or trivar as first parameter only.");
    return nullptr;
}

// When the library returns no parts the script gets an empty list instead of null, so a caller can
// count the members without a special case.
VPObjectStruct *CrvDecomposition(VPObjectStruct *Crv)
{
    CagdCrvStruct *parts = SymbDecomposeCrvCrv(Crv->U.Crvs);
    return parts != nullptr ? VPLnkListToListObject(parts, VP_OBJ_CURVE) : VornBindList({});
}

// Has two outcomes. A non-zero Sections returns the cross-section curves of the strips and
// discards the strips themselves; zero returns the strips, trimmed ones for a trimmed surface.
// Spacing is passed on as a pointer, not as a single value.
VPObjectStruct *SrfsPrisa(VPObjectStruct *Srf, const double *Samples, const double *Epsilon,
                          const double *Dir, const double *Spacing, const double *Sections)
{
    const int samples = VornBindRound(*Samples);
    const CagdSrfDirType dir = AsDir(*Dir);
    if (VornBindRound(*Sections) != 0) {
        // The strips stay in place (a negative tolerance) so that their
        // sections are those of the surface.
        const CagdSrfStruct *srf =
            VP_IS_TRIMSRF_OBJ(Srf) ? Srf->U.TrimSrfs->Srf : Srf->U.Srfs;
        // Taking the absolute value first makes the tolerance negative whichever sign the script
        // gave: 0.01 and -0.01 both become -0.01. A trimmed input is represented by its underlying
        // surface here, so its trimming curves do not affect the sections.
        CagdSrfStruct *strips = SymbAllPrisaSrfs(srf, samples, -std::fabs(*Epsilon), dir, Spacing);
        if (strips == nullptr)
            return nullptr;
        // The sections are taken in the U direction whatever dir the strips were made with. The
        // strips can be freed only after this call has read them.
        CagdCrvStruct *sections = SymbPrisaGetCrossSections(strips, CAGD_CONST_U_DIR, Spacing);
        CagdSrfFreeList(strips);
        return sections != nullptr ? VPLnkListToListObject(sections, VP_OBJ_CURVE) : nullptr;
    }
    if (VP_IS_TRIMSRF_OBJ(Srf)) {
        TrimSrfStruct *strips = TrimAllPrisaSrfs(Srf->U.TrimSrfs, samples, *Epsilon, dir, Spacing);
        return strips != nullptr ? VPLnkListToListObject(strips, VP_OBJ_TRIMSRF) : nullptr;
    }
    CagdSrfStruct *strips = SymbAllPrisaSrfs(Srf->U.Srfs, samples, *Epsilon, dir, Spacing);
    return strips != nullptr ? VPLnkListToListObject(strips, VP_OBJ_SURFACE) : nullptr;
}

// Sets up an extraction context, loads the optional minimum level and weight point into it, and
// then runs the extraction that Type asks for: 0 for rectangular regions, 1 for curves, 2 for
// curves with the skew distance function. The settings live in the context, so they must be made
// before the extraction starts.
VPObjectStruct *SrfAdapIsoCurves(VPObjectStruct *Srf, const double *Type, const double *A3,
                                 const double *A4, const double *A5, const double *A6,
                                 VPObjectStruct *Weight)
{
    // The destructor frees the context on each of the many returns below, so a new return path
    // needs no cleanup of its own.
    struct State {
        SymbAdapIsoExtractStruct *Ctx = SymbAdapIsoExtractInit();
        ~State() { SymbAdapIsoExtractFree(Ctx); }
    } state;
    if (state.Ctx == nullptr)
        return nullptr;
    // The attribute is read from the surface object. When it is not set, the setter is not called
    // and the context keeps the level it was initialised with.
    const int minLevel = AttrIDGetObjectIntAttrib(Srf, kMinLevelAttr);
    if (minLevel != VORN_ATTR_MISSING_INT)
        SymbAdapIsoSetExtractMinLevel(state.Ctx, minLevel);
    // Three outcomes are kept apart: a Weight that is not a list ends the call, a list of the
    // wrong shape gives a warning and the extraction runs unweighted, and an empty list means no
    // weighting and gives no warning.
    if (Weight != nullptr) {
        if (!VP_IS_OLST_OBJ(Weight)) {
            VornNonFatalError("Expected a list object for weight point info.");
            return nullptr;
        }
        const std::vector<VPObjectStruct *> members = VornBindListMembers(Weight);
        const bool wellFormed = members.size() == 3 &&
                                (VP_IS_POINT_OBJ(members[0]) || VP_IS_VEC_OBJ(members[0]) ||
                                 VP_IS_CTLPT_OBJ(members[0])) &&
                                VP_IS_NUM_OBJ(members[1]) && VP_IS_NUM_OBJ(members[2]);
        if (wellFormed) {
            double pt[3];
            VornBindPointE3(members[0], pt);
            if (!SymbAdapIsoSetWeightPt(state.Ctx, pt, members[1]->U.R, members[2]->U.R))
                return nullptr;
        } else if (!members.empty()) {
            VornNonFatalError("Expected a point, a scaling factor, and a width factor in the "
                              "WeightPt list.");
        }
    }
    switch (VornBindRound(*Type)) {
    case 1:
    case 2: {
        CagdCrvStruct *crvs = SymbAdapIsoExtract(
            state.Ctx, Srf->U.Srfs, nullptr,
            VornBindRound(*Type) == 2 ? &SymbAdapIsoSkewDistSqr : nullptr, AsDir(*A3), *A4,
            VornBindRound(*A5), VornBindRound(*A6));
        return crvs != nullptr ? VPGenCRVObject(crvs) : nullptr;
    }
    case 0:
        // A6 is passed before A5 here, the reverse of the order in the curve call above.
        return SymbAdapIsoExtractRectRgns(state.Ctx, Srf->U.Srfs, AsDir(*A3), *A4,
                                          VornBindRound(*A6), VornBindRound(*A5));
    default:
        VornNonFatalError("Invalid output typr requested.");
        return nullptr;
    }
}

// Extracts surfaces or curves from a trivariate, as Selector decides. Both directions are checked
// against the accepted values before they are cast to the enumeration, and a bad one gives a
// warning and null.
VPObjectStruct *TrivAdapIsoCurves(VPObjectStruct *TV, const double *Dir, const double *A3,
                                  const double *Selector, const double *A5)
{
    const int dir = VornBindRound(*Dir);
    if (dir != CAGD_CONST_U_DIR && dir != CAGD_CONST_V_DIR && dir != CAGD_CONST_W_DIR) {
        VornNonFatalError("Invalid adaptive surface extraction directions. Expected row/col/depth.");
        return nullptr;
    }
    const int attr = AttrIDGetObjectIntAttrib(TV, kMinLevelAttr);
    // An unset attribute becomes level 0, because the level is a plain argument of both extraction
    // calls.
    const int minLevel = attr != VORN_ATTR_MISSING_INT ? attr : 0;
    const CagdSrfDirType srfDir = static_cast<CagdSrfDirType>(dir);
    const int selector = VornBindRound(*Selector);
    if (selector == 0) {
        // A5 is rounded to a whole number for surfaces, while the curve call further down receives
        // it as the double it is.
        TrimSrfStruct *srfs =
            TrivAdapIsoExtractSrfs(TV->U.Trivars, srfDir, *A3, minLevel, VornBindRound(*A5));
        return srfs != nullptr ? VPGenTRIMSRFObject(srfs) : nullptr;
    }
    if (selector != CAGD_CONST_U_DIR && selector != CAGD_CONST_V_DIR && selector != 2) {
        VornNonFatalError("Invalid adaptive curve extraction directions. Expected row/col or 2 "
                          "for both (or 0 for adaptive surfaces).");
        return nullptr;
    }
    // The value 2 is translated to CAGD_CONST_W_DIR, which is how the request for both curve
    // directions reaches TrivAdapIsoExtractCrvs; other accepted values are cast as they are.
    const CagdSrfDirType crvDir =
        selector == 2 ? CAGD_CONST_W_DIR : static_cast<CagdSrfDirType>(selector);
    CagdCrvStruct *crvs = TrivAdapIsoExtractCrvs(TV->U.Trivars, srfDir, *A3, minLevel, crvDir, *A5);
    return crvs != nullptr ? VPGenCRVObject(crvs) : nullptr;
}
