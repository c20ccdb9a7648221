// Curves as polylines, appending polygon lists and collecting the objects of
// one kind from a hierarchy.
#include <vector>

#include "vg.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Gathers the objects of one type from nested lists, joins polygon chains and has curves sampled
// into polylines. The gathering goes depth first in list order and tests an object before entering
// it, so asking for the list type gives the lists themselves, outer before inner. The resulting
// array points at the hierarchy's own objects, not at copies.
void Collect(const VPObjectStruct *Obj, VPObjStructType Type, std::vector<VPObjectStruct *> &Out)
{
    if (Obj == nullptr)
        return;
    if (Obj->ObjType == Type)
        Out.push_back(const_cast<VPObjectStruct *>(Obj));
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            Collect(member, Type, Out);
}

} // namespace

extern "C" {

VPPolygonStruct *VPCurve2Polylines(const CagdCrvStruct *Crv, double SamplesOrTol,
                                   VornBType ByTolerance)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    return CagdCrv2Polyline(Crv, SamplesOrTol, ByTolerance);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *VPAppendPolyLists(VPPolygonStruct *PList1, VPPolygonStruct *PList2)
{
    if (PList1 == nullptr)
        return PList2;
    VPPolygonStruct *last = PList1;
    while (last->Pnext != nullptr)
        last = last->Pnext;
    // PList2 is linked in, not copied; it must not already be part of PList1, or the chain would
    // close into a loop.
    last->Pnext = PList2;
    return PList1;
}

VPObjectStruct **VPHierarchyObjToVector(const VPObjectStruct *Obj, VPObjStructType Type, int *Count)
try {
    std::vector<VPObjectStruct *> found;
    Collect(Obj, Type, found);
    if (Count != nullptr)
        *Count = static_cast<int>(found.size());
    // The extra slot holds the ending null, so finding nothing still gives an array, with just
    // that null.
    auto *out =
        static_cast<VPObjectStruct **>(VornMalloc(sizeof(VPObjectStruct *) * (found.size() + 1)));
    if (out == nullptr)
        return nullptr;
    for (size_t i = 0; i < found.size(); ++i)
        out[i] = found[i];
    out[found.size()] = nullptr;
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
