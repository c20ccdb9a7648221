/*
 * Turns the records of one freeform kind into records of another and hangs them on a new object
 * that carries the source's name and attributes. IsFreeformKindConversion settles whether a pair
 * of kinds is handled; CoerceFreeformKind then counts on that answer, because it reads the union
 * member the pair implies. For the wanted kind it picks a converter for one record, MapChain runs
 * it along the chain, and Wrap stores the untyped result under the matching union member. The
 * source is only read, so a converter that needs a surface or trivariate to keep is handed a copy.
 */
#include "coerce_kind.h"

#include "attr.h"
#include "coerce_repr.h"
#include "mdl.h"
#include "mvar.h"
#include "trim.h"
#include "triv.h"
#include "vmdl.h"

namespace vorn::vp {

namespace {

// Converts each record of a chain; the results are chained in order. Null
// (everything made so far freed) when one fails.
template <typename From, typename To, typename Convert, typename Free>
To *MapChain(const From *Chain, Convert &&Make, Free &&FreeOne)
{
    // tail is the link to fill next, at first head itself, so the first record needs no special
    // case and an empty chain gives null.
    To *head = nullptr, **tail = &head;
    for (const From *record = Chain; record != nullptr; record = record->Pnext) {
        To *made = Make(record);
        // One failed record drops the whole result, so a caller gets either every record converted
        // or none. Pnext is read before FreeOne, since the record is gone afterwards.
        if (made == nullptr) {
            while (head != nullptr) {
                To *next = head->Pnext;
                FreeOne(head);
                head = next;
            }
            return nullptr;
        }
        *tail = made;
        // Make may return several linked records, so tail moves to the null link of the last one.
        // If it stopped at the first, the next assignment would cut off the rest.
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return head;
}

// The dimension is taken from the head record. Another kind or an empty chain gives 0, which
// matches none of the dimensions 1 to 3 asked for below. The kind is tested first because U is a
// union and MultiVars means something only for a multivariate.
int MvarDim(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_MULTIVAR && Obj->U.MultiVars != nullptr ? Obj->U.MultiVars->Dim
                                                                         : 0;
}

// A model face of a trimmed surface: its surface and one loop per trimming
// loop, each segment of the loop its own model segment.
MdlModelStruct *TrimSrfToModel(const TrimSrfStruct *TrimSrf)
{
    CagdSrfStruct *srf = CagdSrfCopy(TrimSrf->Srf);
    if (srf == nullptr)
        return nullptr;
    // The face is made before its loops because every segment has to point back at it; the loops
    // are attached at the end. Once this call succeeds the face owns srf, which is why srf is
    // freed here only on failure.
    MdlTrimSrfStruct *face = MdlTrimSrfNew(srf, nullptr);
    if (face == nullptr) {
        CagdSrfFree(srf);
        return nullptr;
    }
    // Two structures grow side by side: one flat list of segments across all loops, which goes to
    // the model, and for each loop a list of references into it. Two loops of 4 and 1 segments
    // give 5 model segments and reference lists of 4 and 1.
    MdlTrimSegStruct *segments = nullptr, **segTail = &segments;
    MdlLoopStruct *loops = nullptr, **loopTail = &loops;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        MdlTrimSegRefStruct *refs = nullptr, **refTail = &refs;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            // The second parameter curve and the second face stay null, as a segment here borders
            // this one face. A missing UV or Euclidean curve is passed on as null.
            MdlTrimSegStruct *modelSeg = MdlTrimSegNew(
                seg->UVCrv != nullptr ? CagdCrvCopy(seg->UVCrv) : nullptr, nullptr,
                seg->EucCrv != nullptr ? CagdCrvCopy(seg->EucCrv) : nullptr, face, nullptr);
            *segTail = modelSeg;
            segTail = &modelSeg->Pnext;
            *refTail = MdlTrimSegRefNew(modelSeg, FALSE);
            refTail = &(*refTail)->Pnext;
        }
        *loopTail = MdlLoopNew(refs);
        loopTail = &(*loopTail)->Pnext;
    }
    face->LoopList = loops;
    return MdlModelNew(face, segments);
}

// Payload must really be a chain of the type that Kind selects: it arrives as void *, so the casts
// below cannot catch a mismatch.
VPObjectStruct *Wrap(const VPObjectStruct *Obj, int Kind, void *Payload)
{
    // A null payload means a failed conversion or an empty source chain; both give a null object.
    if (Payload == nullptr)
        return nullptr;
    VPObjectStruct *result = NewLike(Obj, static_cast<VPObjStructType>(Kind));
    if (result == nullptr)
        return nullptr;
    switch (Kind) {
    case VP_OBJ_CURVE: result->U.Crvs = static_cast<CagdCrvStruct *>(Payload); break;
    case VP_OBJ_SURFACE: result->U.Srfs = static_cast<CagdSrfStruct *>(Payload); break;
    case VP_OBJ_TRIMSRF: result->U.TrimSrfs = static_cast<TrimSrfStruct *>(Payload); break;
    case VP_OBJ_TRIVAR: result->U.Trivars = static_cast<TrivTVStruct *>(Payload); break;
    case VP_OBJ_MODEL: result->U.Mdls = static_cast<MdlModelStruct *>(Payload); break;
    case VP_OBJ_MULTIVAR: result->U.MultiVars = static_cast<MvarMVStruct *>(Payload); break;
    case VP_OBJ_VMODEL: result->U.VMdls = static_cast<VMdlVModelStruct *>(Payload); break;
    default: break;
    }
    return result;
}

} // namespace

// Says yes or no from the kinds alone, without trying the conversion. A multivariate of dimension
// 2, for example, goes to a surface but not to a curve, and not straight to a model.
bool IsFreeformKindConversion(const VPObjectStruct *Obj, int Kind)
{
    const int from = Obj->ObjType;
    switch (Kind) {
    case VP_OBJ_CURVE: return MvarDim(Obj) == 1;
    case VP_OBJ_SURFACE: return MvarDim(Obj) == 2;
    case VP_OBJ_TRIVAR: return MvarDim(Obj) == 3;
    case VP_OBJ_TRIMSRF: return from == VP_OBJ_SURFACE;
    case VP_OBJ_MULTIVAR:
        return from == VP_OBJ_CURVE || from == VP_OBJ_SURFACE || from == VP_OBJ_TRIVAR;
    case VP_OBJ_MODEL: return from == VP_OBJ_SURFACE || from == VP_OBJ_TRIMSRF;
    case VP_OBJ_VMODEL: return from == VP_OBJ_TRIVAR;
    default: return false;
    }
}

// Call this only for a pair that IsFreeformKindConversion accepts. The branches with two or three
// possible sources test all but the last and let the final else take it, so an unaccepted kind
// would be read through the wrong union member.
VPObjectStruct *CoerceFreeformKind(const VPObjectStruct *Obj, int Kind)
{
    void *payload = nullptr;
    // Shared by the three conversions to multivariates, which differ only in source type and
    // converter.
    const auto freeMv = [](MvarMVStruct *MV) { MvarMVFree(MV); };
    switch (Kind) {
    case VP_OBJ_CURVE:
        payload = MapChain<MvarMVStruct, CagdCrvStruct>(
            Obj->U.MultiVars, [](const MvarMVStruct *MV) { return MvarCnvrtMVToCrv(MV); },
            [](CagdCrvStruct *Crv) { CagdCrvFree(Crv); });
        break;
    case VP_OBJ_SURFACE:
        payload = MapChain<MvarMVStruct, CagdSrfStruct>(
            Obj->U.MultiVars, [](const MvarMVStruct *MV) { return MvarCnvrtMVToSrf(MV, FALSE); },
            [](CagdSrfStruct *Srf) { CagdSrfFree(Srf); });
        break;
    case VP_OBJ_TRIVAR:
        payload = MapChain<MvarMVStruct, TrivTVStruct>(
            Obj->U.MultiVars, [](const MvarMVStruct *MV) { return MvarCnvrtMVToTV(MV); },
            [](TrivTVStruct *TV) { TrivTVFree(TV); });
        break;
    case VP_OBJ_TRIMSRF:
        payload = MapChain<CagdSrfStruct, TrimSrfStruct>(
            Obj->U.Srfs,
            [](const CagdSrfStruct *Srf) -> TrimSrfStruct * {
                CagdSrfStruct *copy = CagdSrfCopy(Srf);
                // The trimmed surface starts with no trimming curves and takes over the copy. The
                // copy is therefore freed here only when none was made; freeing it after success
                // would leave the result with a dangling surface.
                TrimSrfStruct *trimmed = copy != nullptr ? TrimSrfNew(copy, nullptr, TRUE) : nullptr;
                if (trimmed == nullptr && copy != nullptr)
                    CagdSrfFree(copy);
                return trimmed;
            },
            [](TrimSrfStruct *TrimSrf) { TrimSrfFree(TrimSrf); });
        break;
    case VP_OBJ_MULTIVAR:
        if (Obj->ObjType == VP_OBJ_CURVE)
            payload = MapChain<CagdCrvStruct, MvarMVStruct>(
                Obj->U.Crvs, [](const CagdCrvStruct *Crv) { return MvarCnvrtCrvToMV(Crv); }, freeMv);
        else if (Obj->ObjType == VP_OBJ_SURFACE)
            payload = MapChain<CagdSrfStruct, MvarMVStruct>(
                Obj->U.Srfs, [](const CagdSrfStruct *Srf) { return MvarCnvrtSrfToMV(Srf); }, freeMv);
        else
            payload = MapChain<TrivTVStruct, MvarMVStruct>(
                Obj->U.Trivars, [](const TrivTVStruct *TV) { return MvarCnvrtTVToMV(TV); }, freeMv);
        break;
    case VP_OBJ_MODEL:
        if (Obj->ObjType == VP_OBJ_SURFACE)
            payload = MapChain<CagdSrfStruct, MdlModelStruct>(
                Obj->U.Srfs,
                [](const CagdSrfStruct *Srf) -> MdlModelStruct * {
                    // The model is built on a copy, so that it does not share the surface with
                    // Obj.
                    CagdSrfStruct *copy = CagdSrfCopy(Srf);
                    return copy != nullptr ? MdlModelNewFromSrf(copy) : nullptr;
                },
                [](MdlModelStruct *Model) { MdlModelFree(Model); });
        else
            payload = MapChain<TrimSrfStruct, MdlModelStruct>(
                Obj->U.TrimSrfs, [](const TrimSrfStruct *TrimSrf) { return TrimSrfToModel(TrimSrf); },
                [](MdlModelStruct *Model) { MdlModelFree(Model); });
        break;
    case VP_OBJ_VMODEL:
        payload = MapChain<TrivTVStruct, VMdlVModelStruct>(
            Obj->U.Trivars,
            [](const TrivTVStruct *TV) -> VMdlVModelStruct * {
                // As with surfaces, the V-model is built from a copy and Obj keeps its own
                // trivariate.
                TrivTVStruct *copy = TrivTVCopy(TV);
                return copy != nullptr ? VMdlVModelFromTV(copy) : nullptr;
            },
            [](VMdlVModelStruct *VModel) { VMdlVModelFree(VModel); });
        break;
    default: break;
    }
    // An unknown Kind leaves payload null, so it too ends in a null result.
    return Wrap(Obj, Kind, payload);
}

} // namespace vorn::vp
