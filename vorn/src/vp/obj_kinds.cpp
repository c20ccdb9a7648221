// The table of object kinds, and the payload operations of the kinds that are
// neither plain values nor one owned pointer (lists, control points).
#include "obj_kinds.h"

#include <cstring>

#include "obj_internal.h"

namespace vorn::vp {

VornHmgnMatType *CopyMatrix(const VornHmgnMatType *Src)
{
    auto *mat = static_cast<VornHmgnMatType *>(VornMalloc(sizeof(VornHmgnMatType)));
    if (mat != nullptr)
        std::memcpy(mat, Src, sizeof(VornHmgnMatType));
    return mat;
}

VPInstanceStruct *CopyInstance(const VPInstanceStruct *Src)
{
    auto *instance = static_cast<VPInstanceStruct *>(VornMalloc(sizeof(VPInstanceStruct)));
    if (instance == nullptr)
        return nullptr;
    std::memcpy(instance->Mat, Src->Mat, sizeof(instance->Mat));
    instance->Name = VornStrdup(Src->Name);
    return instance;
}

void FreeInstance(VPInstanceStruct *Instance)
{
    if (Instance == nullptr)
        return;
    VornFree(Instance->Name);
    VornFree(Instance);
}

namespace {

// The list's entries, each a shared or owned object.
struct ListKind {
    static constexpr VPObjStructType Kind = VP_OBJ_LIST_OBJ;

    static void Free(VPObjectStruct *List)
    {
        VPObjectStruct **elements = List->U.Lst.PObjList;
        if (elements == nullptr)
            return;
        // Entries placed past a gap by VPListObjectInsert are owned too, so every
        // entry of the array is visited, not only those before the first null.
        for (int i = 0; i < List->U.Lst.ListMaxLen; ++i)
            VPFreeObject(elements[i]);
        VornFree(elements);
    }

    static bool Copy(VPObjectStruct *Dest, const VPObjectStruct *Src, bool CopyAll, int Depth)
    {
        if (Depth >= kMaxListDepth) {
            VornFatalError("VPCopyObject: list nested too deep\n");
            return false;
        }
        int length = ListLength(Src);
        if (!ListReserve(Dest, length + 1))
            return false;
        for (int i = 0; i < length; ++i) {
            VPObjectStruct *element =
                CopyObjectAtDepth(Src->U.Lst.PObjList[i], CopyAll, Depth + 1);
            if (element == nullptr)
                return false; // what was copied so far is freed with Dest
            Dest->U.Lst.PObjList[i] = element;
        }
        return true;
    }
};

// A control point by value, with attributes of its own.
struct CtlPtKind {
    static constexpr VPObjStructType Kind = VP_OBJ_CTLPT;

    static void Free(VPObjectStruct *Obj) { AttrFreeAttributes(&Obj->U.CtlPt.Attr); }

    static bool Copy(VPObjectStruct *Dest, const VPObjectStruct *Src, bool, int)
    {
        Dest->U.CtlPt = Src->U.CtlPt;
        Dest->U.CtlPt.Pnext = nullptr;
        Dest->U.CtlPt.Attr = AttrCopyAttributes(Src->U.CtlPt.Attr);
        return true;
    }
};

template <typename K>
constexpr KindOps Row(const char *Name)
{
    return {K::Kind, Name, K::Free, K::Copy};
}

constexpr KindOps kKinds[VP_OBJ_TYPE_COUNT] = {
    Row<UndefKind>("undefined"),   Row<PolyKind>("poly"),
    Row<NumericKind>("numeric"),   Row<PointKind>("point"),
    Row<VectorKind>("vector"),     Row<PlaneKind>("plane"),
    Row<MatrixKind>("matrix"),     Row<CurveKind>("curve"),
    Row<SurfaceKind>("surface"),   Row<StringKind>("string"),
    Row<ListKind>("list"),         Row<CtlPtKind>("ctlpt"),
    Row<TrimSrfKind>("trimsrf"),   Row<TrivarKind>("trivar"),
    Row<InstanceKind>("instance"), Row<TriSrfKind>("trisrf"),
    Row<ModelKind>("model"),       Row<MultiVarKind>("multivar"),
    Row<VModelKind>("vmodel"),     Row<VoxelVModelKind>("voxel vmodel"),
};

constexpr bool RowsInKindOrder()
{
    for (int i = 0; i < VP_OBJ_TYPE_COUNT; ++i)
        if (kKinds[i].Kind != i)
            return false;
    return true;
}
static_assert(RowsInKindOrder(), "kKinds is indexed by ObjType");

} // namespace

const KindOps &OpsOf(VPObjStructType Kind)
{
    return kKinds[Kind];
}

} // namespace vorn::vp
