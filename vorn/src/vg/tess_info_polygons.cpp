// Surface chains to polygons by settings the caller keeps: the same
// tessellators the drawing uses, one call per surface of the chain.
#include "vg_tess.h"

#include "vg.h"
#include "common/exception_guard.h"

namespace
{

// Converts a chain of plain or trimmed surfaces into one polygon list, using a settings record
// that VPTSrf2PlysInitTessInfo2 fills beforehand. Each surface is tessellated separately and
// Append joins the results in chain order. FineNess is a tolerance when Optimal is set and a
// segment count otherwise, which is why there are two defaults.
constexpr double kDefaultSegments = 10.0;
constexpr double kDefaultTolerance = 0.01;

// Appends List to the end of *Tail's chain and moves *Tail to its last polygon.
void Append(VPPolygonStruct *&Head, VPPolygonStruct *&Tail, VPPolygonStruct *List)
{
    // A surface that gave no polygon leaves both pointers untouched, so the chain simply continues
    // with the next one.
    if (List == nullptr)
        return;
    if (Head == nullptr)
        Head = List;
    else
        Tail->Pnext = List;
    // Tail is left at the true last polygon, so the next call links there without walking the
    // whole chain again. It is meaningful only while Head is not null.
    Tail = List;
    while (Tail->Pnext != nullptr)
        Tail = Tail->Pnext;
}

} // namespace

void VPTSrf2PlysInitTessInfo2(VPTessInfoStruct *Info, int Optimal, double FineNess,
                              int ComputeNormals, int FourPerFlat, int ComputeUV, const void *)
{
    if (Info == nullptr) {
        VornFatalError("VPTSrf2PlysInitTessInfo2: no settings record");
        return;
    }
    Info->Optimal = Optimal != 0;
    // Zero, negative and NaN values select the default: FineNess 0 becomes 0.01 with Optimal and
    // 10 without.
    Info->FineNess = FineNess > 0.0 ? FineNess : (Optimal ? kDefaultTolerance : kDefaultSegments);
    Info->ComputeNormals = ComputeNormals != 0;
    Info->FourPerFlat = FourPerFlat != 0;
    Info->ComputeUV = ComputeUV != 0;
}

VPPolygonStruct *VPSurface2Polygons(const CagdSrfStruct *Srf, const VPTessInfoStruct *Info)
try {
    if (Srf == nullptr || Info == nullptr) {
        VornFatalError("VPSurface2Polygons: no surface or no settings");
        return nullptr;
    }
    VPPolygonStruct *head = nullptr, *tail = nullptr;
    for (const CagdSrfStruct *srf = Srf; srf != nullptr; srf = srf->Pnext) {
        // The same FineNess goes to either tessellator, so its meaning must match the Optimal flag
        // it was set with.
        VPPolygonStruct *polys =
            Info->Optimal ? CagdSrfAdap2Polygons(srf, Info->FineNess, Info->ComputeNormals,
                                                 Info->FourPerFlat, Info->ComputeUV)
                          : CagdSrf2Polygons(srf, Info->FineNess, Info->ComputeNormals,
                                             Info->FourPerFlat, Info->ComputeUV);
        Append(head, tail, polys);
    }
    // The error is raised only when the whole chain gave nothing; if some surfaces gave polygons,
    // those are returned without a message.
    if (head == nullptr)
        VornFatalError("VPSurface2Polygons: the surfaces gave no polygon");
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *VPTrimSrf2Polygons(const TrimSrfStruct *TrimSrf, const VPTessInfoStruct *Info)
try {
    if (TrimSrf == nullptr || Info == nullptr) {
        VornFatalError("VPTrimSrf2Polygons: no trimmed surface or no settings");
        return nullptr;
    }
    VPPolygonStruct *head = nullptr, *tail = nullptr;
    // Trimmed surfaces use a single tessellator that takes Optimal as an argument, so no branch is
    // needed here.
    for (const TrimSrfStruct *srf = TrimSrf; srf != nullptr; srf = srf->Pnext)
        Append(head, tail,
               TrimSrf2Polygons(srf, Info->FineNess, Info->Optimal, Info->ComputeNormals,
                                Info->FourPerFlat, Info->ComputeUV));
    if (head == nullptr)
        VornFatalError("VPTrimSrf2Polygons: the trimmed surfaces gave no polygon");
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
