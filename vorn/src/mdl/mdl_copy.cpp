// Deep copy of models: the parts are copied and every cross-reference (a
// segment's surfaces, a loop's segments) is redirected to the matching part of
// the copy, the part at the same position of the copy's list. A reference to
// something outside the model becomes null.
#include "mdl.h"

#include <unordered_map>

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "mdl/mdl_records.h"
#include "common/exception_guard.h"

namespace
{

// Original part -> its copy; built while copying, so a lookup costs O(1)
// instead of the list walk of an index search.
template <typename Record> using CopyMap = std::unordered_map<const Record *, Record *>;

template <typename Record> Record *Lookup(const CopyMap<Record> &Map, const Record *Original)
{
    auto it = Map.find(Original);
    return it == Map.end() ? nullptr : it->second;
}

template <typename Record> Record *NewRecord(const Record *Src)
{
    auto *copy = static_cast<Record *>(vorn::AllocZeroed(sizeof(Record)));
    if (copy != nullptr)
        copy->Attr = AttrCopyAttributes(Src->Attr);
    return copy;
}

bool CopyCurve(CagdCrvStruct *&Dst, const CagdCrvStruct *Src)
{
    Dst = CagdCrvCopy(Src);
    return Src == nullptr || Dst != nullptr;
}

// Segments without their surface references (set once the surfaces exist). On
// failure the partial list is returned with Ok false, for the caller to free.
MdlTrimSegStruct *CopySegs(const MdlTrimSegStruct *Segs, CopyMap<MdlTrimSegStruct> &Map, bool &Ok)
{
    MdlTrimSegStruct *head = nullptr;
    MdlTrimSegStruct **tail = &head;
    for (const MdlTrimSegStruct *seg = Segs; Ok && seg != nullptr; seg = seg->Pnext) {
        MdlTrimSegStruct *copy = NewRecord(seg);
        if (copy == nullptr) {
            Ok = false;
            break;
        }
        *tail = copy;
        tail = &copy->Pnext;
        copy->Tags = seg->Tags;
        Ok = CopyCurve(copy->UVCrvFirst, seg->UVCrvFirst) &&
             CopyCurve(copy->UVCrvSecond, seg->UVCrvSecond) && CopyCurve(copy->EucCrv, seg->EucCrv);
        Map[seg] = copy;
    }
    return head;
}

MdlTrimSegRefStruct *CopyRefs(const MdlTrimSegRefStruct *Refs,
                              const CopyMap<MdlTrimSegStruct> &SegMap, bool &Ok)
{
    MdlTrimSegRefStruct *head = nullptr;
    MdlTrimSegRefStruct **tail = &head;
    for (const MdlTrimSegRefStruct *ref = Refs; ref != nullptr; ref = ref->Pnext) {
        MdlTrimSegRefStruct *copy = NewRecord(ref);
        if (copy == nullptr) {
            Ok = false;
            break;
        }
        copy->TrimSeg = Lookup(SegMap, ref->TrimSeg);
        copy->Reversed = ref->Reversed;
        copy->Tags = ref->Tags;
        *tail = copy;
        tail = &copy->Pnext;
    }
    return head;
}

MdlLoopStruct *CopyLoops(const MdlLoopStruct *Loops, const CopyMap<MdlTrimSegStruct> &SegMap,
                         bool &Ok)
{
    MdlLoopStruct *head = nullptr;
    MdlLoopStruct **tail = &head;
    for (const MdlLoopStruct *loop = Loops; Ok && loop != nullptr; loop = loop->Pnext) {
        MdlLoopStruct *copy = NewRecord(loop);
        if (copy == nullptr) {
            Ok = false;
            break;
        }
        *tail = copy;
        tail = &copy->Pnext;
        copy->SegRefList = CopyRefs(loop->SegRefList, SegMap, Ok);
    }
    return head;
}

// On failure the partial list is returned with Ok false, for the caller to free.
MdlTrimSrfStruct *CopyTrimSrfs(const MdlTrimSrfStruct *TrimSrfs,
                               const CopyMap<MdlTrimSegStruct> &SegMap,
                               CopyMap<MdlTrimSrfStruct> &SrfMap, bool &Ok)
{
    MdlTrimSrfStruct *head = nullptr;
    MdlTrimSrfStruct **tail = &head;
    for (const MdlTrimSrfStruct *trimSrf = TrimSrfs; Ok && trimSrf != nullptr;
         trimSrf = trimSrf->Pnext) {
        MdlTrimSrfStruct *copy = NewRecord(trimSrf);
        if (copy == nullptr) {
            Ok = false;
            break;
        }
        *tail = copy;
        tail = &copy->Pnext;
        copy->Srf = CagdSrfCopy(trimSrf->Srf);
        Ok = trimSrf->Srf == nullptr || copy->Srf != nullptr;
        copy->LoopList = CopyLoops(trimSrf->LoopList, SegMap, Ok);
        SrfMap[trimSrf] = copy;
    }
    return head;
}

} // namespace

extern "C" {

MdlModelStruct *MdlModelCopy(const MdlModelStruct *Model)
try {
    if (Model == nullptr)
        return nullptr;
    MdlModelStruct *copy = NewRecord(Model);
    if (copy == nullptr)
        return nullptr;

    CopyMap<MdlTrimSegStruct> segMap;
    CopyMap<MdlTrimSrfStruct> srfMap;
    bool ok = true;
    copy->TrimSegList = CopySegs(Model->TrimSegList, segMap, ok);
    if (ok)
        copy->TrimSrfList = CopyTrimSrfs(Model->TrimSrfList, segMap, srfMap, ok);
    if (!ok) {
        MdlModelFree(copy);
        return nullptr;
    }
    for (const auto &[original, segCopy] : segMap) {
        segCopy->SrfFirst = Lookup(srfMap, original->SrfFirst);
        segCopy->SrfSecond = Lookup(srfMap, original->SrfSecond);
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlModelCopyList(const MdlModelStruct *ModelList)
{
    return vorn::CopyChain(ModelList, MdlModelCopy, MdlModelFree);
}

int MdlGetTrimSegIndex(const MdlModelStruct *Model, const MdlTrimSegStruct *Seg)
try {
    if (Model == nullptr || Seg == nullptr)
        return -1;
    int index = 0;
    for (const MdlTrimSegStruct *s = Model->TrimSegList; s != nullptr; s = s->Pnext, ++index)
        if (s == Seg)
            return index;
    return -1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

int MdlGetTrimSrfIndex(const MdlModelStruct *Model, const MdlTrimSrfStruct *Srf)
try {
    if (Model == nullptr || Srf == nullptr)
        return -1;
    int index = 0;
    for (const MdlTrimSrfStruct *s = Model->TrimSrfList; s != nullptr; s = s->Pnext, ++index)
        if (s == Srf)
            return index;
    return -1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

} // extern "C"
