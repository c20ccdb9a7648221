// The object kinds, each described once: where its payload sits in the
// object's union and how that payload is copied and freed. Allocation, copies,
// constructors, kind names and coercions all work from these descriptions.
#ifndef VORN_VP_OBJ_KINDS_H
#define VORN_VP_OBJ_KINDS_H

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>

#include "vp.h"

namespace vorn::vp {

using Payload = decltype(VPObjectStruct::U);

// What the object code does with one kind's payload, by ObjType.
struct KindOps {
    VPObjStructType Kind;
    const char *Name; // as messages print it
    // Releases what the payload owns (the union is cleared by the caller).
    void (*Free)(VPObjectStruct *Obj);
    // Fills Dest (an empty object of the kind) with a copy of Src's payload;
    // false when a copy failed, Dest then holding what was copied so far.
    bool (*Copy)(VPObjectStruct *Dest, const VPObjectStruct *Src, bool CopyAll, int Depth);
};

// Kind must be a valid object type.
const KindOps &OpsOf(VPObjStructType Kind);

// Kinds whose payload is plain reals (one, or a small array).
template <VPObjStructType K, auto Member>
struct ValueKind {
    static constexpr VPObjStructType Kind = K;
    static constexpr std::size_t Count =
        sizeof(std::declval<Payload &>().*Member) / sizeof(double);
    static std::span<double> Slots(VPObjectStruct *Obj) { return SlotsOf(Obj->U.*Member); }
    static void Free(VPObjectStruct *) {}
    static bool Copy(VPObjectStruct *Dest, const VPObjectStruct *Src, bool, int)
    {
        Dest->U = Src->U;
        return true;
    }

  private:
    static std::span<double> SlotsOf(double &Value) { return {&Value, 1}; }
    template <std::size_t N>
    static std::span<double> SlotsOf(double (&Values)[N])
    {
        return Values;
    }
};

// An undefined object holds nothing; its zeroed union is copied like a value.
using UndefKind = ValueKind<VP_OBJ_UNDEF, &Payload::R>;
using NumericKind = ValueKind<VP_OBJ_NUMERIC, &Payload::R>;
using PointKind = ValueKind<VP_OBJ_POINT, &Payload::Pt>;
using VectorKind = ValueKind<VP_OBJ_VECTOR, &Payload::Vec>;
using PlaneKind = ValueKind<VP_OBJ_PLANE, &Payload::Plane>;

// Kinds whose payload is one owned pointer: a chain of records, or one block.
// CopyWhole copies the whole chain, CopyFirst its first record only (asked for
// by CopyAll FALSE); kinds that are always copied whole name one copy twice.
template <VPObjStructType K, auto Member, auto CopyWhole, auto CopyFirst, auto FreeWhole>
struct PointerKind {
    using Record =
        std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<Payload &>().*Member)>>;
    static constexpr VPObjStructType Kind = K;

    static Record *&Of(VPObjectStruct *Obj) { return Obj->U.*Member; }
    static const Record *Of(const VPObjectStruct *Obj) { return Obj->U.*Member; }
    static void FreeList(Record *Chain) { FreeWhole(Chain); }
    static void Free(VPObjectStruct *Obj) { FreeWhole(Of(Obj)); }
    static bool Copy(VPObjectStruct *Dest, const VPObjectStruct *Src, bool CopyAll, int)
    {
        const Record *source = Of(Src);
        if (source == nullptr)
            return true;
        Of(Dest) = CopyAll ? CopyWhole(source) : CopyFirst(source);
        return Of(Dest) != nullptr;
    }
    // A new object owning Payload.
    static VPObjectStruct *Wrap(const char *Name, Record *Payload, VPObjectStruct *Pnext)
    {
        VPObjectStruct *obj = VPAllocObject(Name, K, Pnext);
        if (obj != nullptr)
            Of(obj) = Payload;
        return obj;
    }
};

// Src is not null.
VornHmgnMatType *CopyMatrix(const VornHmgnMatType *Src);
VPInstanceStruct *CopyInstance(const VPInstanceStruct *Src);
void FreeInstance(VPInstanceStruct *Instance);

// Polygon lists, matrices, strings and instances are always copied whole.
using PolyKind = PointerKind<VP_OBJ_POLY, &Payload::Pl, VPCopyPolygonList, VPCopyPolygonList,
                             VPFreePolygonList>;
using MatrixKind =
    PointerKind<VP_OBJ_MATRIX, &Payload::Mat, CopyMatrix, CopyMatrix, VornFree>;
using StringKind = PointerKind<VP_OBJ_STRING, &Payload::Str, VornStrdup, VornStrdup, VornFree>;
using InstanceKind = PointerKind<VP_OBJ_INSTANCE, &Payload::Instance, CopyInstance,
                                 CopyInstance, FreeInstance>;

using CurveKind = PointerKind<VP_OBJ_CURVE, &Payload::Crvs, CagdCrvCopyList, CagdCrvCopy,
                              CagdCrvFreeList>;
using SurfaceKind = PointerKind<VP_OBJ_SURFACE, &Payload::Srfs, CagdSrfCopyList, CagdSrfCopy,
                                CagdSrfFreeList>;
using TrimSrfKind = PointerKind<VP_OBJ_TRIMSRF, &Payload::TrimSrfs, TrimSrfCopyList,
                                TrimSrfCopy, TrimSrfFreeList>;
using TrivarKind = PointerKind<VP_OBJ_TRIVAR, &Payload::Trivars, TrivTVCopyList, TrivTVCopy,
                               TrivTVFreeList>;
using TriSrfKind = PointerKind<VP_OBJ_TRISRF, &Payload::TriSrfs, TrngTriSrfCopyList,
                               TrngTriSrfCopy, TrngTriSrfFreeList>;
using ModelKind = PointerKind<VP_OBJ_MODEL, &Payload::Mdls, MdlModelCopyList, MdlModelCopy,
                              MdlModelFreeList>;
using MultiVarKind = PointerKind<VP_OBJ_MULTIVAR, &Payload::MultiVars, MvarMVCopyList,
                                 MvarMVCopy, MvarMVFreeList>;
using VModelKind = PointerKind<VP_OBJ_VMODEL, &Payload::VMdls, VMdlVModelCopyList,
                               VMdlVModelCopy, VMdlVModelFreeList>;
using VoxelVModelKind =
    PointerKind<VP_OBJ_VXL_VMODEL, &Payload::VxlVMdls, VMdlVoxelVModelCopyList,
                VMdlVoxelVModelCopy, VMdlVoxelVModelFreeList>;

} // namespace vorn::vp

#endif
