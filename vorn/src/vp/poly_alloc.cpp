// Vertices and polygons: allocation, copies and frees. A polygon's vertex list
// is either a ring (the last vertex points back to the first) or a null-ended
// chain; every walk here accepts both and copies keep the shape. The records
// live in the kernel's record pool (common/record_pool.h); lists are given
// back to it in batches.
#include "vp.h"

#include <cstring>

#include "common/record_chain.h"
#include "common/record_pool.h"
#include "vp/chain_build.h"
#include "common/exception_guard.h"

namespace {

template <typename T> T *AllocZeroed()
{
    void *cell = nullptr;
    if (!vorn::pool::TakeCells(&cell, 1))
        return nullptr;
    std::memset(cell, 0, sizeof(T));
    return static_cast<T *>(cell);
}

// How far ahead of the polygon being freed the list walk prefetches, and how
// much: a triangle with its three vertices fills four 80-byte cells. Their
// attribute records (32 bytes each) are prefetched about as many records ahead.
constexpr size_t kFreePrefetchAhead = 4096;
constexpr size_t kFreePrefetchSpan = 4 * sizeof(VPVertexStruct);
constexpr size_t kAttrPrefetchAhead = kFreePrefetchAhead / sizeof(VPVertexStruct) * 32;

// The cells that a list walk gives back: records and attribute records.
struct Returns {
    vorn::pool::CellReturns Records;
    vorn::pool::CellReturns Attributes{vorn::pool::CellKind::Attribute};
};

// A vertex's lone uv value (what tessellations hang on every vertex) owns
// nothing beside its record, which goes straight back with the others.
bool LoneUVValue(const VornAttribStruct *A)
{
    return A->Pnext == nullptr && A->Type == VORN_ATTR_UV && A->Name == nullptr;
}

void FreeVertexList(VPVertexStruct *VFirst, Returns &Back)
{
    VPVertexStruct *v = VFirst;
    while (v != nullptr) {
        VPVertexStruct *next = v->Pnext;
        if (v->Attr != nullptr) {
            // Attribute records (uv values) are made vertex after vertex in
            // their own pool: ask for those of the vertices ahead too.
            __builtin_prefetch(reinterpret_cast<const char *>(v->Attr) + kAttrPrefetchAhead);
            if (LoneUVValue(v->Attr))
                Back.Attributes.Add(v->Attr);
            else
                AttrFreeAttributes(&v->Attr);
        }
        Back.Records.Add(v);
        v = next == VFirst ? nullptr : next;
    }
}

void FreePolygon(VPPolygonStruct *P, Returns &Back)
{
    FreeVertexList(P->PVertex, Back);
    if (P->Attr != nullptr)
        AttrFreeAttributes(&P->Attr);
    Back.Records.Add(P);
}

} // namespace

extern "C" {

VPVertexStruct *VPAllocVertex2(VPVertexStruct *Pnext)
{
    VPVertexStruct *v = AllocZeroed<VPVertexStruct>();
    if (v != nullptr)
        v->Pnext = Pnext;
    return v;
}

VPVertexStruct *VPAllocVertex(int Tags, VPPolygonStruct *PAdj, VPVertexStruct *Pnext)
{
    VPVertexStruct *v = VPAllocVertex2(Pnext);
    if (v != nullptr) {
        v->Tags = Tags;
        v->PAdj = PAdj;
    }
    return v;
}

VPPolygonStruct *VPAllocPolygon(int Tags, VPVertexStruct *V, VPPolygonStruct *Pnext)
{
    VPPolygonStruct *p = AllocZeroed<VPPolygonStruct>();
    if (p != nullptr) {
        p->Tags = Tags;
        p->PVertex = V;
        p->Pnext = Pnext;
    }
    return p;
}

// The copy is unlinked. Its PAdj is cleared: the adjacent polygon belongs to the
// source's polygon list, not to the copy's.
VPVertexStruct *VPCopyVertex(const VPVertexStruct *V)
try {
    if (V == nullptr)
        return nullptr;
    VPVertexStruct *v = VPAllocVertex2(nullptr);
    if (v == nullptr)
        return nullptr;
    v->Tags = V->Tags;
    v->IAux = V->IAux;
    std::memcpy(v->Coord, V->Coord, sizeof(v->Coord));
    std::memcpy(v->Normal, V->Normal, sizeof(v->Normal));
    v->Attr = AttrCopyAttributes(V->Attr);
    return v;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPVertexStruct *VPCopyVertexList(const VPVertexStruct *V)
try {
    if (V == nullptr)
        return nullptr;
    vorn::vp::ChainBuilder<VPVertexStruct> chain;
    const VPVertexStruct *src = V;
    do {
        VPVertexStruct *v = VPCopyVertex(src);
        if (v == nullptr) {
            VPFreeVertexList(chain.Head);
            return nullptr;
        }
        chain.Append(v);
        src = src->Pnext;
    } while (src != nullptr && src != V);
    if (src == V)
        *chain.Tail = chain.Head; // the source is a ring
    return chain.Head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The copy is unlinked; PAux (the caller's scratch pointer) is not carried over.
VPPolygonStruct *VPCopyPolygon(const VPPolygonStruct *P)
try {
    if (P == nullptr)
        return nullptr;
    VPPolygonStruct *p = VPAllocPolygon(P->Tags, nullptr, nullptr);
    if (p == nullptr)
        return nullptr;
    p->IAux = P->IAux;
    p->IAux2 = P->IAux2;
    p->IAux3 = P->IAux3;
    std::memcpy(p->Plane, P->Plane, sizeof(p->Plane));
    p->Attr = AttrCopyAttributes(P->Attr);
    if (P->PVertex != nullptr) {
        p->PVertex = VPCopyVertexList(P->PVertex);
        if (p->PVertex == nullptr) {
            VPFreePolygon(p);
            return nullptr;
        }
    }
    return p;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *VPCopyPolygonList(const VPPolygonStruct *P)
{
    return vorn::CopyChain(P, VPCopyPolygon, VPFreePolygon);
}

void VPFreeVertex(VPVertexStruct *V)
try {
    if (V == nullptr)
        return;
    AttrFreeAttributes(&V->Attr);
    void *cell = V;
    vorn::pool::ReturnCells(&cell, 1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPFreeVertexList(VPVertexStruct *VFirst)
try {
    Returns returns;
    FreeVertexList(VFirst, returns);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPFreePolygon(VPPolygonStruct *P)
try {
    if (P == nullptr)
        return;
    Returns returns;
    FreePolygon(P, returns);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPFreePolygonList(VPPolygonStruct *PList)
try {
    Returns returns;
    for (VPPolygonStruct *p = PList; p != nullptr;) {
        // The walk waits on every record it reaches. Tessellators lay a
        // polygon's vertices and the polygon, then the next ones, side by
        // side in the pool: the memory some records ahead is asked for by
        // address (a prefetch never faults, so other layouts only lose the
        // hint), one cache line per 64 bytes of the records walked.
        const char *ahead = reinterpret_cast<const char *>(p) + kFreePrefetchAhead;
        for (size_t line = 0; line < kFreePrefetchSpan; line += 64)
            __builtin_prefetch(ahead + line);
        VPPolygonStruct *next = p->Pnext;
        if (next != nullptr) {
            __builtin_prefetch(next);
            __builtin_prefetch(next->PVertex);
        }
        FreePolygon(p, returns);
        p = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

int VPPolyListLen(const VPPolygonStruct *P)
{
    int n = 0;
    for (; P != nullptr; P = P->Pnext)
        ++n;
    return n;
}

int VPVrtxListLen(const VPVertexStruct *V)
{
    int n = 0;
    for (const VPVertexStruct *v = V; v != nullptr; v = v->Pnext) {
        ++n;
        if (v->Pnext == V)
            break;
    }
    return n;
}

VPVertexStruct *VPGetLastVrtx(VPVertexStruct *V)
{
    if (V == nullptr)
        return nullptr;
    VPVertexStruct *v = V;
    while (v->Pnext != nullptr && v->Pnext != V)
        v = v->Pnext;
    return v;
}

} // extern "C"
