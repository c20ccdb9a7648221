// Models and their parts: allocation and free.
#include "mdl.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/srf_boundary.h"
#include "mdl/mdl_records.h"
#include "common/exception_guard.h"

namespace vorn::mdl
{

// Allocates and frees models and the records they are made of. A model owns two lists: trimmed
// surfaces, which own their surface and loops, and trimming segments, which own their curves.
// Loops reach the segments through references, and segments point back at the trimmed surfaces,
// but neither link owns its target. MdlModelFree can therefore release the two lists one after the
// other, and MdlModelNewFromSrf relies on it to clear away a half-built model.
void FreeTrimSegs(MdlTrimSegStruct *Segs)
{
    FreeChain(Segs, [](MdlTrimSegStruct *seg) {
        CagdCrvFree(seg->UVCrvFirst);
        CagdCrvFree(seg->UVCrvSecond);
        CagdCrvFree(seg->EucCrv);
        AttrFreeAttributes(&seg->Attr);
        VornFree(seg);
    });
}

// The segment itself is left alone: two faces sharing an edge each hold a reference to the same
// segment, and freeing it here would free it twice.
void FreeSegRefs(MdlTrimSegRefStruct *Refs)
{
    FreeChain(Refs, [](MdlTrimSegRefStruct *ref) {
        AttrFreeAttributes(&ref->Attr);
        VornFree(ref);
    });
}

void FreeLoops(MdlLoopStruct *Loops)
{
    FreeChain(Loops, [](MdlLoopStruct *loop) {
        FreeSegRefs(loop->SegRefList);
        AttrFreeAttributes(&loop->Attr);
        VornFree(loop);
    });
}

void FreeTrimSrfs(MdlTrimSrfStruct *TrimSrfs)
{
    FreeChain(TrimSrfs, [](MdlTrimSrfStruct *trimSrf) {
        CagdSrfFree(trimSrf->Srf);
        FreeLoops(trimSrf->LoopList);
        AttrFreeAttributes(&trimSrf->Attr);
        VornFree(trimSrf);
    });
}

} // namespace vorn::mdl

namespace
{

// The zeroed memory leaves Pnext, Attr and every field not set afterwards null, so a new record is
// a list of one. No constructor runs, so the records must remain plain data.
template <typename Record> Record *NewRecord()
{
    return static_cast<Record *>(vorn::AllocZeroed(sizeof(Record)));
}

} // namespace

extern "C" {

// The model takes ownership of both lists.
MdlModelStruct *MdlModelNew(MdlTrimSrfStruct *TrimSrfList, MdlTrimSegStruct *TrimSegList)
{
    auto *model = NewRecord<MdlModelStruct>();
    // When the allocation fails, null is returned and the lists still belong to the caller.
    if (model != nullptr) {
        model->TrimSrfList = TrimSrfList;
        model->TrimSegList = TrimSegList;
    }
    return model;
}

// Takes ownership of the curves; the surfaces are references into the model.
MdlTrimSegStruct *MdlTrimSegNew(CagdCrvStruct *UVCrvFirst, CagdCrvStruct *UVCrvSecond,
                                CagdCrvStruct *EucCrv, MdlTrimSrfStruct *SrfFirst,
                                MdlTrimSrfStruct *SrfSecond)
{
    auto *seg = NewRecord<MdlTrimSegStruct>();
    // SrfSecond is null for an edge that borders one surface only; MdlModelIsClosed takes such a
    // segment as an open boundary.
    if (seg != nullptr) {
        seg->UVCrvFirst = UVCrvFirst;
        seg->UVCrvSecond = UVCrvSecond;
        seg->EucCrv = EucCrv;
        seg->SrfFirst = SrfFirst;
        seg->SrfSecond = SrfSecond;
    }
    return seg;
}

// Reversed says that the loop walks the edge against the direction of the segment's stored curves.
MdlTrimSegRefStruct *MdlTrimSegRefNew(MdlTrimSegStruct *TrimSeg, VornBType Reversed)
{
    auto *ref = NewRecord<MdlTrimSegRefStruct>();
    if (ref != nullptr) {
        ref->TrimSeg = TrimSeg;
        ref->Reversed = Reversed;
    }
    return ref;
}

MdlLoopStruct *MdlLoopNew(MdlTrimSegRefStruct *SegRefList)
{
    auto *loop = NewRecord<MdlLoopStruct>();
    if (loop != nullptr)
        loop->SegRefList = SegRefList;
    return loop;
}

// Either argument may be null and filled in later, as MdlModelNewFromSrf does with both.
MdlTrimSrfStruct *MdlTrimSrfNew(CagdSrfStruct *Srf, MdlLoopStruct *LoopList)
{
    auto *trimSrf = NewRecord<MdlTrimSrfStruct>();
    if (trimSrf != nullptr) {
        trimSrf->Srf = Srf;
        trimSrf->LoopList = LoopList;
    }
    return trimSrf;
}

// One trimmed surface whose single loop runs along the four edges of its domain,
// each edge a segment of the model bordering this surface only. Srf is taken
// over on success only.
MdlModelStruct *MdlModelNewFromSrf(CagdSrfStruct *Srf)
try {
    if (Srf == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    CagdCrvStruct *edges[4];
    if (!vorn::NewDomainBoundary(Srf, edges))
        return nullptr;

    // Parts join the model as soon as they exist, so that one MdlModelFree
    // cleans up after a failure; edges not yet handed over are freed here.
    int edgesOwnedFrom = 4;
    // Edges below edgesOwnedFrom are still held here, the others by segments of the model. If the
    // segment for edge 1 cannot be made, edgesOwnedFrom is 2: edges 0 and 1 are freed here, 2 and
    // 3 with the model.
    auto fail = [&](MdlModelStruct *model) -> MdlModelStruct * {
        for (int e = 0; e < edgesOwnedFrom; ++e)
            CagdCrvFree(edges[e]);
        MdlModelFree(model);
        return nullptr;
    };

    MdlModelStruct *model = MdlModelNew(nullptr, nullptr);
    if (model == nullptr)
        return fail(nullptr);
    MdlTrimSrfStruct *trimSrf = model->TrimSrfList = MdlTrimSrfNew(nullptr, nullptr);
    if (trimSrf == nullptr)
        return fail(model);
    MdlLoopStruct *loop = trimSrf->LoopList = MdlLoopNew(nullptr);
    if (loop == nullptr)
        return fail(model);

    // Segments and references are put at the front of their lists, so going from 3 down to 0
    // leaves both in the order 0, 1, 2, 3.
    for (int e = 3; e >= 0; --e) {
        MdlTrimSegStruct *seg = MdlTrimSegNew(edges[e], nullptr, nullptr, trimSrf, nullptr);
        if (seg == nullptr)
            return fail(model);
        // Lowered only once the segment exists, and followed at once by linking it into the model,
        // so that each edge has exactly one owner at every failure return.
        edgesOwnedFrom = e;
        seg->Pnext = model->TrimSegList;
        model->TrimSegList = seg;

        MdlTrimSegRefStruct *ref = MdlTrimSegRefNew(seg, FALSE);
        if (ref == nullptr)
            return fail(model);
        ref->Pnext = loop->SegRefList;
        loop->SegRefList = ref;
    }
    // Attached last, when nothing can fail any more; earlier, a failure would free the caller's
    // surface along with the model.
    trimSrf->Srf = Srf;
    return model;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void MdlModelFree(MdlModelStruct *Model)
try {
    if (Model == nullptr)
        return;
    // Neither of these two calls follows the links between the lists, so it does no harm that the
    // segments point at freed surfaces for a moment.
    vorn::mdl::FreeTrimSrfs(Model->TrimSrfList);
    vorn::mdl::FreeTrimSegs(Model->TrimSegList);
    AttrFreeAttributes(&Model->Attr);
    VornFree(Model);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MdlModelFreeList(MdlModelStruct *ModelList)
{
    vorn::FreeChain(ModelList, MdlModelFree);
}

} // extern "C"
