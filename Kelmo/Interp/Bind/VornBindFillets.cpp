// Fillets of trivariates, models and volumetric models across the gap
// between two surfaces or two trivariates' faces, blends between curves and
// surfaces, and the matching of two curves.
#include "VornBindFillets.h"

#include <cstdlib>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "cagd_blend.h"
#include "cagd_match.h"
#include "symb_blend.h"
#include "triv_fillet.h"
#include "vmdl_fillet.h"

namespace {

// Face Index of TV (0 to 5: u-min, u-max, v-min, v-max, w-min, w-max facing
// out; 6: all six linked in that order), or null with the message.
CagdSrfStruct *GetTVBoundarySrfs(const TrivTVStruct *TV, int Index)
{
    // The only range check on the face number, done before the trivariate is touched. Both ends
    // count as valid: 0 to 5 pick one face, 6 picks them all, so 7 or -1 ends here with the
    // message.
    if (Index < 0 || Index > 6) {
        VornNonFatalError("Fillet: Invalid face.");
        return nullptr;
    }
    // Filled as minimum and maximum per direction, u then v then w, which is the order the face
    // numbers follow. That lets one index serve both tables below.
    double bounds[6];
    if (!TrivTVDomain(TV, &bounds[0], &bounds[1], &bounds[2], &bounds[3], &bounds[4],
                      &bounds[5]))
        return nullptr;
    // Two faces share each direction, so f / 2 picks the direction and f the bound. For f = 3 that
    // is dirs[1], the constant v direction, taken at bounds[3], the v maximum.
    static const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    // The tail points at the link to fill next, first the head itself and then the Pnext of the
    // last face, so the first face needs no special case and the order of the numbers is kept.
    CagdSrfStruct *all = nullptr, **tail = &all;
    for (int f = 0; f < 6; ++f) {
        // A single face leaves a chain of one, while 6 lets all rounds through.
        if (Index != 6 && f != Index)
            continue;
        CagdSrfStruct *face = TrivSrfFromTV(TV, bounds[f], dirs[f / 2], TRUE);
        // One failed face drops the whole chain. The faces gathered so far are freed here because
        // the caller gets null and could not reach them.
        if (face == nullptr) {
            CagdSrfFreeList(all);
            return nullptr;
        }
        *tail = face;
        tail = &face->Pnext;
    }
    // The caller owns the chain and has to free it with CagdSrfFreeList.
    return all;
}

// The filleting method as the kernel's flag; Strict refuses any other value,
// else it is reported and the first method taken.
bool FilletMethod(double Method, bool Strict, int &Flag)
{
    // Flag is set even when the method is refused, so a strict caller must look at the return
    // value before using it.
    Flag = VornBindRound(Method);
    if (Flag == 0 || Flag == 1)
        return true;
    if (Strict) {
        VornNonFatalError("Unknown filleting method");
        return false;
    }
    // Without Strict the result is true in every case, which is why the callers that pass false
    // ignore it and go straight on with Flag.
    VornNonFatalError("Unkown filleting method");
    Flag = 0;
    return true;
}

// Every face pair of the two trivariate chains (the second's trivariates in
// the outer loop) handed to Make; a pair with an invalid face is skipped.
template <class MakeFn>
void ForEachFacePair(const VPObjectStruct *TV1, const VPObjectStruct *TV2, const double *Face1,
                     const double *Face2, MakeFn &&Make)
{
    // The nesting fixes the order of the results: with chains a, b and c, d the pairs come as (a,
    // c), (b, c), (a, d), (b, d).
    for (const TrivTVStruct *t2 = TV2->U.Trivars; t2 != nullptr; t2 = t2->Pnext)
        for (const TrivTVStruct *t1 = TV1->U.Trivars; t1 != nullptr; t1 = t1->Pnext) {
            // Faces are extracted anew for each pair, so Make may work on its own pair without
            // affecting the next one. An invalid face number is therefore reported once per pair,
            // not once per call.
            CagdSrfStruct *s1 = GetTVBoundarySrfs(t1, VornBindRound(*Face1));
            CagdSrfStruct *s2 = GetTVBoundarySrfs(t2, VornBindRound(*Face2));
            if (s1 != nullptr && s2 != nullptr)
                Make(s1, s2);
            // The faces stay owned by this loop and die at the end of each round, so Make must not
            // keep pointers to them. The frees stand outside the test so that a skipped pair still
            // gives back the face that was valid.
            CagdSrfFreeList(s1);
            CagdSrfFreeList(s2);
        }
}

// Starts from the kernel's defaults and replaces just the two tolerances, so the remaining
// settings stay as the library has them.
VMdlParamsStruct FilletParams(const double *Tol, const double *NumericTol)
{
    VMdlParamsStruct params = VMdlDefaultParams();
    params.Tolerance = *Tol;
    params.NumericTol = *NumericTol;
    return params;
}

} // namespace

VPObjectStruct *GenTrivSrfSrfFilletObject(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                          const double *Tension1, const double *WOrder,
                                          const double *WLength, const double *Tension2,
                                          const double *NormalLength, const double *A8,
                                          const double *A9, const double *Method)
{
    int flag = 0;
    // An unknown method stops this function before any kernel work, unlike the three functions
    // below, which report it and go on with method 0.
    if (!FilletMethod(*Method, true, flag))
        return nullptr;
    // The two surfaces are handed over as they are, with no face extraction, so nothing has to be
    // freed here afterwards.
    TrivTVStruct *tv = TrivTVFillet(Srf1->U.Srfs, Srf2->U.Srfs, *Tension1, VornBindRound(*WOrder),
                                    VornBindRound(*WLength), *Tension2,
                                    VornBindRound(*NormalLength), *A8, *A9, flag, TRUE, nullptr,
                                    nullptr);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *GenTrivTVTVFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                        const double *Face1, const double *Face2,
                                        const double *Tension1, const double *WOrder,
                                        const double *WLength, const double *Tension2,
                                        const double *NormalLength, const double *A10,
                                        const double *A11, const double *Method)
{
    int flag = 0;
    // Called once ahead of the loop, so a wrong method is reported a single time however many
    // pairs follow.
    FilletMethod(*Method, false, flag);
    TrivTVStruct *result = nullptr;
    ForEachFacePair(TV1, TV2, Face1, Face2, [&](CagdSrfStruct *S1, CagdSrfStruct *S2) {
        TrivTVStruct *tv = TrivTVFillet(S1, S2, *Tension1, VornBindRound(*WOrder),
                                        VornBindRound(*WLength), *Tension2,
                                        VornBindRound(*NormalLength), *A10, *A11, flag, TRUE,
                                        nullptr, nullptr);
        // The head is assigned again on each round because it is null before the first fillet.
        // Results line up in the order in which the pairs are visited.
        result = static_cast<TrivTVStruct *>(CagdListAppend(result, tv));
    });
    // Null comes back when no pair gave a fillet, for instance when the face number was invalid.
    // Otherwise one object carries the whole chain.
    return result != nullptr ? VPGenTRIVARObject(result) : nullptr;
}

VPObjectStruct *GenModelFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                     const double *Face1, const double *Face2,
                                     const double *Tension1, const double *WOrder,
                                     const double *WLength, const double *Tension2,
                                     const double *NormalLength, const double *Tol,
                                     const double *NumericTol, const double *Method)
{
    int flag = 0;
    FilletMethod(*Method, false, flag);
    MdlModelStruct *result = nullptr;
    ForEachFacePair(TV1, TV2, Face1, Face2, [&](CagdSrfStruct *S1, CagdSrfStruct *S2) {
        const VMdlParamsStruct params = FilletParams(Tol, NumericTol);
        // The kernel delivers the model through an output argument, so the pointer starts as null
        // to have a defined value before the call.
        MdlModelStruct *model = nullptr;
        VMdlCreateFillet(&params, S1, S2, *Tension1, VornBindRound(*WOrder),
                         VornBindRound(*WLength), *Tension2, VornBindRound(*NormalLength), flag,
                         TRUE, nullptr, &model, nullptr, nullptr);
        // Same gathering as for the trivariates, with models as the links, so two chains of two
        // trivariates can give up to four models in one object.
        result = static_cast<MdlModelStruct *>(CagdListAppend(result, model));
    });
    return result != nullptr ? VPGenMODELObject(result) : nullptr;
}

VPObjectStruct *GenVMdlFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                    const double *Face1, const double *Face2,
                                    const double *Tension1, const double *WOrder,
                                    const double *WLength, const double *Tension2,
                                    const double *NormalLength, const double *Tol,
                                    const double *NumericTol, const double *Method)
{
    int flag = 0;
    FilletMethod(*Method, false, flag);
    VMdlVModelStruct *result = nullptr;
    ForEachFacePair(TV1, TV2, Face1, Face2, [&](CagdSrfStruct *S1, CagdSrfStruct *S2) {
        const VMdlParamsStruct params = FilletParams(Tol, NumericTol);
        // Here the volumetric model is the return value, so there is no output pointer to prepare
        // as in GenModelFilletObject.
        VMdlVModelStruct *vmodel =
            VMdlCreateFillet2(&params, S1, S2, *Tension1, VornBindRound(*WOrder),
                              VornBindRound(*WLength), *Tension2, VornBindRound(*NormalLength),
                              flag, FALSE);
        result = static_cast<VMdlVModelStruct *>(CagdListAppend(result, vmodel));
    });
    return result != nullptr ? VPGenVMODELObject(result) : nullptr;
}

VPObjectStruct *GenBlendHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                      VPObjectStruct *Dir1, VPObjectStruct *Dir2,
                                      VPObjectStruct *Shape1, VPObjectStruct *Shape2)
{
    CagdSrfStruct *srf = SymbShapeBlendSrf(Pos1->U.Crvs, Pos2->U.Crvs, Dir1->U.Crvs, Dir2->U.Crvs,
                                           Shape1->U.Crvs, Shape2->U.Crvs);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

// A curve scale passes 1.0 and the curve, a number passes itself.
VPObjectStruct *GenBlendHermiteOnSrfObject(VPObjectStruct *Srf, VPObjectStruct *Crv1,
                                           VPObjectStruct *Crv2, const double *Width,
                                           VPObjectStruct *Scale1, VPObjectStruct *Scale2)
{
    // The object type decides which member of the union U may be read: Crvs for a curve, R
    // otherwise. Each scale is tested by itself, so one may be a curve and the other a number. A
    // number 0.5 goes on as 0.5 with a null curve.
    const bool crv1 = Scale1->ObjType == VP_OBJ_CURVE, crv2 = Scale2->ObjType == VP_OBJ_CURVE;
    CagdSrfStruct *srf = SymbShapeBlendOnSrf(
        Srf->U.Srfs, Crv1->U.Crvs, Crv2->U.Crvs, *Width, crv1 ? 1.0 : Scale1->U.R,
        crv1 ? Scale1->U.Crvs : nullptr, crv2 ? 1.0 : Scale2->U.R, crv2 ? Scale2->U.Crvs : nullptr);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *GenBlendTwoSurface(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                   const double *Order, const double *Factor)
{
    CagdSrfStruct *srf =
        CagdBlendTwoSurfaces(Srf1->U.Srfs, Srf2->U.Srfs, VornBindRound(*Order), *Factor);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *MatchTwoCurves(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Reduce,
                               const double *SampleSet, const double *ReparamOrder,
                               const double *Rotate, const double *NormKind,
                               const double *MaxSlope)
{
    // The number carries two choices: its size selects the norm and its sign sets a separate flag
    // in the call below. So -2 takes the morph norm with the flag on, and 2 the same norm with it
    // off.
    const int kind = VornBindRound(*NormKind);
    CagdMatchNormFuncType norm;
    switch (std::abs(kind)) {
    case 1: norm = CagdMatchRuledNorm; break;
    case 2: norm = CagdMatchMorphNorm; break;
    case 4: norm = CagdMatchBisectorNorm; break;
    case 5: norm = CagdMatchRuled2Norm; break;
    // Any other value, 0 and 3 among them, ends at the distance norm without a message.
    default: norm = CagdMatchDistNorm; break;
    }
    CagdCrvStruct *crv = CagdMatchingTwoCurves(
        Crv1->U.Crvs, Crv2->U.Crvs, VornBindRound(*Reduce), VornBindRound(*SampleSet),
        VornBindRound(*ReparamOrder), VornBindRound(*Rotate) != 0, *NormKind < 0, FALSE,
        VornBindRound(*MaxSlope), norm);
    if (crv == nullptr) {
        // Printed as ordinary output rather than raised through VornNonFatalError. The caller
        // still sees the failure as null.
        VornInterpPutStr("FFMATCH: failed to match the two curves.");
        return nullptr;
    }
    return VPGenCRVObject(crv);
}
