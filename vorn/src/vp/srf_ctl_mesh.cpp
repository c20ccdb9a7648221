// The control mesh of a surface as polylines: one per row (along u) and one per
// column (along v) of its control points, in Euclidean 3D.
#include "common/poly_walk.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

// A polyline through Count Euclidean points of Srf's mesh, From + k * Stride;
// a periodic direction closes back to its first point.
VPPolygonStruct *MeshLine(const CagdSrfStruct *Srf, int From, int Stride, int Count, bool Periodic,
                          VPPolygonStruct *Pnext)
{
    const int numPoints = Count + (Periodic ? 1 : 0);
    VPVertexStruct *first = nullptr;
    // Vertices are prepended, so the walk runs from the end.
    for (int k = numPoints - 1; k >= 0; --k) {
        VPVertexStruct *v = VPAllocVertex2(first);
        if (v == nullptr) {
            VPFreeVertexList(first);
            return nullptr;
        }
        CagdCoerceToE3(v->Coord, Srf->Points, From + (k % Count) * Stride, Srf->PType);
        first = v;
    }
    vorn::ShapeVertexList(first);
    VPPolygonStruct *pl = VPAllocPolygon(0, first, Pnext);
    if (pl == nullptr)
        VPFreeVertexList(first);
    return pl;
}

// Prepends the rows and columns of one surface to Lines; false on failure.
bool AddMeshLines(const CagdSrfStruct *Srf, VPPolygonStruct *&Lines)
{
    const int uLength = Srf->ULength, vLength = Srf->VLength;
    for (int col = uLength - 1; col >= 0; --col) {
        VPPolygonStruct *pl = MeshLine(Srf, col, uLength, vLength, Srf->VPeriodic, Lines);
        if (pl == nullptr)
            return false;
        Lines = pl;
    }
    for (int row = vLength - 1; row >= 0; --row) {
        VPPolygonStruct *pl = MeshLine(Srf, row * uLength, 1, uLength, Srf->UPeriodic, Lines);
        if (pl == nullptr)
            return false;
        Lines = pl;
    }
    return true;
}

} // namespace

extern "C" {

VPObjectStruct *VPSurface2CtlMesh(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr || Srf->ULength < 1 || Srf->VLength < 1) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Built from the last surface of the chain backwards, so that the result
    // lists every surface's rows, then its columns, in the chain's order.
    const int count = CagdListLength(Srf);
    VPPolygonStruct *lines = nullptr;
    for (int i = count - 1; i >= 0; --i) {
        if (!AddMeshLines(static_cast<const CagdSrfStruct *>(CagdListNth(Srf, i)), lines)) {
            VPFreePolygonList(lines);
            return nullptr;
        }
    }
    return VPGenPOLYLINEObject(lines);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
