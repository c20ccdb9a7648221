// Gathering every object of one kind from a hierarchy into one chain.
#include "obj_internal.h"
#include "common/exception_guard.h"

namespace {

// Walks an object hierarchy and joins copies of what the matching objects hold into one chain,
// leaving the source untouched. The traversal calls Visit for the objects it meets, and the shared
// Gathered carries the wanted type, the chain so far and the failure flag between calls. After the
// walk the chain is handed to the caller, or freed whole if a copy failed.
struct Gathered {
    VPObjStructType Type;
    void *Head = nullptr;
    // Address of the link to fill next. Starting at Head spares the first append a special case,
    // but the struct then points into itself, so a copy of it would still append to the original.
    void **Tail = &Head;
    bool Failed = false;
};

// Appends a chain of records whose first member is their Pnext link.
template <class Rec> void AppendChain(Gathered &G, Rec *Chain)
{
    // A null chain fails the whole gathering, so the caller does not get a partial result.
    if (Chain == nullptr) {
        G.Failed = true;
        return;
    }
    *G.Tail = Chain;
    // One object may hold several records. After a chain of two, Tail is the second one's link,
    // and a following chain of three makes five in visiting order.
    while (Chain->Pnext != nullptr)
        Chain = Chain->Pnext;
    G.Tail = reinterpret_cast<void **>(&Chain->Pnext);
}

void Visit(VPObjectStruct *Obj, VornHmgnMatType /*Mat*/, void *Data)
{
    Gathered &g = *static_cast<Gathered *>(Data);
    // A failure does not stop the traversal, so later visits return here without copying.
    if (g.Failed || Obj->ObjType != g.Type)
        return;
    switch (g.Type) {
    case VP_OBJ_POLY:
        AppendChain(g, VPCopyPolygonList(Obj->U.Pl));
        break;
    case VP_OBJ_CURVE:
        AppendChain(g, CagdCrvCopyList(Obj->U.Crvs));
        break;
    case VP_OBJ_SURFACE:
        AppendChain(g, CagdSrfCopyList(Obj->U.Srfs));
        break;
    case VP_OBJ_TRIMSRF:
        AppendChain(g, TrimSrfCopyList(Obj->U.TrimSrfs));
        break;
    case VP_OBJ_TRIVAR:
        AppendChain(g, TrivTVCopyList(Obj->U.Trivars));
        break;
    case VP_OBJ_TRISRF:
        AppendChain(g, TrngTriSrfCopyList(Obj->U.TriSrfs));
        break;
    case VP_OBJ_MODEL:
        AppendChain(g, MdlModelCopyList(Obj->U.Mdls));
        break;
    case VP_OBJ_MULTIVAR:
        AppendChain(g, MvarMVCopyList(Obj->U.MultiVars));
        break;
    case VP_OBJ_VMODEL:
        AppendChain(g, VMdlVModelCopyList(Obj->U.VMdls));
        break;
    // Kinds without a case above are gathered as whole objects, so the chain then consists of
    // VPObjectStruct, not of payload records.
    default: {
        VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
        // Cuts the copy loose so that exactly one object is appended; AppendChain would follow its
        // link further.
        if (copy != nullptr)
            copy->Pnext = nullptr;
        AppendChain(g, copy);
        break;
    }
    }
}

// Must pair with the switch in Visit: a type given its own case in only one of them would be freed
// as the wrong kind of record.
void FreeGathered(VPObjStructType Type, void *Chain)
{
    switch (Type) {
    case VP_OBJ_POLY: VPFreePolygonList(static_cast<VPPolygonStruct *>(Chain)); break;
    case VP_OBJ_CURVE: CagdCrvFreeList(static_cast<CagdCrvStruct *>(Chain)); break;
    case VP_OBJ_SURFACE: CagdSrfFreeList(static_cast<CagdSrfStruct *>(Chain)); break;
    case VP_OBJ_TRIMSRF: TrimSrfFreeList(static_cast<TrimSrfStruct *>(Chain)); break;
    case VP_OBJ_TRIVAR: TrivTVFreeList(static_cast<TrivTVStruct *>(Chain)); break;
    case VP_OBJ_TRISRF: TrngTriSrfFreeList(static_cast<TrngTriangSrfStruct *>(Chain)); break;
    case VP_OBJ_MODEL: MdlModelFreeList(static_cast<MdlModelStruct *>(Chain)); break;
    case VP_OBJ_MULTIVAR: MvarMVFreeList(static_cast<MvarMVStruct *>(Chain)); break;
    case VP_OBJ_VMODEL: VMdlVModelFreeList(static_cast<VMdlVModelStruct *>(Chain)); break;
    default: VPFreeObjectList(static_cast<VPObjectStruct *>(Chain)); break;
    }
}

} // namespace

extern "C" {

// The caller owns the chain and must cast it to the record type that Type implies. Null can mean a
// failure or simply no object of that type.
void *VPHierarchyObjToLinkedList(const VPObjectStruct *Obj, VPObjStructType Type)
try {
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    Gathered g;
    g.Type = Type;
    // Obj alone, not the objects its Pnext may lead to.
    VPTraverseObjHierarchy(const_cast<VPObjectStruct *>(Obj), nullptr, Visit, &g);
    if (g.Failed) {
        FreeGathered(Type, g.Head);
        return nullptr;
    }
    return g.Head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
