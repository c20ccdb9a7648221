// Multivariates: allocation, copy and free.
#include "mvar.h"

#include <cstring>

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// Builds, copies and frees the multivariate record, whose arrays are separate heap blocks. The
// functions that make a new record all lead to NewMultivariate, which checks kind, dimension,
// point type, lengths and orders before it allocates the record. A record starts zeroed and gains
// its arrays step by step, so when a step fails the half-built record goes to MvarMVFree and the
// caller gets null. The list functions hand the single-record copy and free to the chain helpers.
template <typename T> T *NewArray(int Count)
{
    return static_cast<T *>(vorn::AllocZeroed(sizeof(T) * Count));
}

// Null comes back for a null Src as well as for a failed allocation; MvarMVCopy treats both as
// failure.
template <typename T> T *CopyArray(const T *Src, int Count)
{
    if (Src == nullptr)
        return nullptr;
    T *dst = static_cast<T *>(VornMalloc(sizeof(T) * Count));
    if (dst != nullptr)
        std::memcpy(dst, Src, sizeof(T) * Count);
    return dst;
}

// Allocates the per-direction arrays of a record of dimension Dim.
bool AllocDirectionArrays(MvarMVStruct *MV, int Dim)
{
    // Dim is set before the arrays are made because MvarMVFree reads it to walk KnotVectors, even
    // in a half-built record.
    MV->Dim = Dim;
    MV->Lengths = NewArray<int>(Dim);
    MV->SubSpaces = NewArray<int>(Dim + 1);
    MV->Orders = NewArray<int>(Dim);
    MV->Periodic = NewArray<VornBType>(Dim);
    MV->KnotVectors = NewArray<double *>(Dim);
    return MV->Lengths != nullptr && MV->SubSpaces != nullptr && MV->Orders != nullptr &&
           MV->Periodic != nullptr && MV->KnotVectors != nullptr;
}

// Orders null means Bezier-equivalent orders (Orders = Lengths).
MvarMVStruct *NewMultivariate(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths,
                              const int *Orders)
{
    const bool bspline = GType == MVAR_BSPLINE_TYPE;
    if (!bspline && GType != MVAR_BEZIER_TYPE && GType != MVAR_POWER_TYPE) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (Dim < 1 || Lengths == nullptr) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (Orders == nullptr)
        Orders = Lengths;
    if (!vorn::CheckPointType(VornMvarFatalError, PType))
        return nullptr;
    for (int i = 0; i < Dim; ++i)
        if (!vorn::CheckDirection(VornMvarFatalError, Lengths[i], Orders[i], false))
            return nullptr;
    int meshSize = 0;
    if (!vorn::MeshSize(VornMvarFatalError, Lengths, Dim, meshSize))
        return nullptr;

    auto *mv = static_cast<MvarMVStruct *>(vorn::AllocZeroed(sizeof(MvarMVStruct)));
    if (mv == nullptr)
        return nullptr;
    mv->GType = GType;
    mv->PType = PType;
    bool ok = AllocDirectionArrays(mv, Dim) && vorn::AllocCtlMesh(mv->Points, PType, meshSize);
    if (ok) {
        // The first direction runs fastest. Lengths {2, 3, 4} give SubSpaces {1, 2, 6, 24}: point
        // (i, j, k) sits at i + 2j + 6k, and the extra last entry is the mesh size.
        int stride = 1;
        for (int i = 0; i < Dim; ++i) {
            mv->Lengths[i] = Lengths[i];
            mv->Orders[i] = Orders[i];
            mv->SubSpaces[i] = stride;
            stride *= Lengths[i];
        }
        mv->SubSpaces[Dim] = meshSize;
    }
    // Bezier and power records skip this loop and keep null entries in KnotVectors, so readers
    // must test for them.
    for (int i = 0; ok && bspline && i < Dim; ++i) {
        mv->KnotVectors[i] = vorn::NewDefaultKnotVector(Lengths[i], Orders[i], false);
        ok = mv->KnotVectors[i] != nullptr;
    }
    if (!ok) {
        MvarMVFree(mv);
        return nullptr;
    }
    return mv;
}

} // namespace

extern "C" {

MvarMVStruct *MvarMVNew(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths)
try {
    return NewMultivariate(Dim, GType, PType, Lengths, nullptr);
} catch (...) {
    // An exception must not cross the C interface, so it is reported here and becomes a null
    // result.
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarBzrMVNew(int Dim, const int *Lengths, CagdPointType PType)
try {
    return NewMultivariate(Dim, MVAR_BEZIER_TYPE, PType, Lengths, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarBspMVNew(int Dim, const int *Lengths, const int *Orders, CagdPointType PType)
try {
    // Refused here because NewMultivariate would read null as orders equal to lengths.
    if (Orders == nullptr) {
        VornMvarFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    return NewMultivariate(Dim, MVAR_BSPLINE_TYPE, PType, Lengths, Orders);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarPwrMVNew(int Dim, const int *Lengths, CagdPointType PType)
try {
    return NewMultivariate(Dim, MVAR_POWER_TYPE, PType, Lengths, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Deep copy of a single record. Pnext is not carried over, so the copy stands outside the source's
// list. A null MV gives null without an error report.
MvarMVStruct *MvarMVCopy(const MvarMVStruct *MV)
try {
    if (MV == nullptr)
        return nullptr;
    auto *copy = static_cast<MvarMVStruct *>(vorn::AllocZeroed(sizeof(MvarMVStruct)));
    if (copy == nullptr)
        return nullptr;
    const int dim = MV->Dim;
    copy->GType = MV->GType;
    copy->PType = MV->PType;
    copy->Dim = dim;
    copy->Attr = AttrCopyAttributes(MV->Attr);
    copy->Lengths = CopyArray(MV->Lengths, dim);
    copy->SubSpaces = CopyArray(MV->SubSpaces, dim + 1);
    copy->Orders = CopyArray(MV->Orders, dim);
    copy->Periodic = CopyArray(MV->Periodic, dim);
    copy->KnotVectors = NewArray<double *>(dim);
    // A source without Lengths, SubSpaces, Orders or Periodic also fails here, since CopyArray
    // passes its null on.
    bool ok = copy->Lengths != nullptr && copy->SubSpaces != nullptr && copy->Orders != nullptr &&
              copy->Periodic != nullptr && copy->KnotVectors != nullptr &&
              vorn::CopyCtlMesh(copy->Points, MV->Points, MV->PType, MVAR_CTL_MESH_LENGTH(MV));
    for (int i = 0; ok && i < dim; ++i) {
        // Normal for Bezier and power records; the copy keeps a null entry.
        if (MV->KnotVectors == nullptr || MV->KnotVectors[i] == nullptr)
            continue;
        copy->KnotVectors[i] = vorn::CopyDoubles(MV->KnotVectors[i], MVAR_MVAR_KV_LEN(MV, i));
        ok = copy->KnotVectors[i] != nullptr;
    }
    if (!ok) {
        MvarMVFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVCopyList(const MvarMVStruct *MVList)
{
    return vorn::CopyChain(MVList, MvarMVCopy, MvarMVFree);
}

// Releases one record with what it owns but does not follow Pnext, so read Pnext first when
// walking a list by hand.
void MvarMVFree(MvarMVStruct *MV)
try {
    if (MV == nullptr)
        return;
    vorn::FreeCtlMesh(MV->Points);
    // The knot vectors must go before the array holding their pointers. That array may be null in
    // a half-built record.
    if (MV->KnotVectors != nullptr)
        for (int i = 0; i < MV->Dim; ++i)
            VornFree(MV->KnotVectors[i]);
    VornFree(MV->KnotVectors);
    VornFree(MV->Lengths);
    VornFree(MV->SubSpaces);
    VornFree(MV->Orders);
    VornFree(MV->Periodic);
    AttrFreeAttributes(&MV->Attr);
    VornFree(MV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MvarMVFreeList(MvarMVStruct *MVList)
{
    vorn::FreeChain(MVList, MvarMVFree);
}

} // extern "C"
