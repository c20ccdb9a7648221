// Emitting the polygons of a surface tessellation: one polygon per call,
// its corners carrying position, normal and (u, v) as the parameters ask;
// zero-area triangles dropped when poles are clipped.
#ifndef VORN_VG_SRF_MESHER_H
#define VORN_VG_SRF_MESHER_H

#include <algorithm>

#include "vg/poly_build.h"
#include "vg/srf_tess.h"

namespace vorn::vg {

// A corner of an emitted polygon.
struct MeshPt {
    const double *P, *N;
    double UV[2];
};

class Mesher
{
  public:
    Mesher(const SrfTessParams &Params, PolyList &Out) : Prm(Params), List(Out) {}

    // A polygon through Pts (counter-clockwise in uv); Internal[k] tags the
    // edge from Pts[k] to the next one.
    void Emit(const MeshPt *Pts, const bool *Internal, int NumPts)
    {
        if (Prm.ClipPoles && NumPts == 3 && ZeroArea(Pts[0].P, Pts[1].P, Pts[2].P))
            return;
        VPVertexStruct *head = nullptr, *tail = nullptr;
        for (int k = 0; k < NumPts; ++k) {
            VPVertexStruct *v =
                NewVertex(Pts[k].P, Prm.Normals ? Pts[k].N : nullptr, Prm.UV ? Pts[k].UV : nullptr);
            if (v == nullptr) {
                VPFreeVertexList(head);
                return;
            }
            if (Internal != nullptr && Internal[k])
                v->Tags |= VP_VRTX_INTERNAL_TAG;
            if (tail == nullptr)
                head = v;
            else
                tail->Pnext = v;
            tail = v;
        }
        List.Append(NewPolygon(head, nullptr));
    }

    static bool ZeroArea(const double A[3], const double B[3], const double C[3])
    {
        double ab[3], ac[3], n[3];
        for (int c = 0; c < 3; ++c) {
            ab[c] = B[c] - A[c];
            ac[c] = C[c] - A[c];
        }
        n[0] = ab[1] * ac[2] - ab[2] * ac[1];
        n[1] = ab[2] * ac[0] - ab[0] * ac[2];
        n[2] = ab[0] * ac[1] - ab[1] * ac[0];
        const double area2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
        const double scale = std::max(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2],
                                      ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2]);
        return area2 <= 1e-24 * scale * scale;
    }

  private:
    const SrfTessParams &Prm;
    PolyList &List;
};

} // namespace vorn::vg

#endif
