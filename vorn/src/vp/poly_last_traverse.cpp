// The last polygon of a chain and the hierarchy walk without user data.
#include "vp_poly_traverse.h"
#include "common/exception_guard.h"

extern "C" {

VPPolygonStruct *VPGetLastPoly(VPPolygonStruct *Pl)
{
    if (Pl == nullptr)
        return nullptr;
    while (Pl->Pnext != nullptr)
        Pl = Pl->Pnext;
    return Pl;
}

void VPTraverseObjListHierarchy(VPObjectStruct *ObjList, VPTraverseObjFuncType Func)
try {
    VPTraverseObjListHierarchy2(ObjList, Func, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
