// Emitting the polygons of a surface tessellation: one polygon per call, or
// every cell of a plain grid at once, the corners carrying position, normal
// and (u, v) as the parameters ask; zero-area triangles dropped when poles
// are clipped. Records come from the output list's supply.
#ifndef VORN_VG_SRF_MESHER_H
#define VORN_VG_SRF_MESHER_H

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
    Mesher(const SrfTessParams &Params, PolyList &Out);

    // A polygon through Pts (counter-clockwise in uv); Internal[k] tags the
    // edge from Pts[k] to the next one.
    void Emit(const MeshPt *Pts, const bool *Internal, int NumPts);

    // The two triangles (p00, p10, p11) and (p00, p11, p01) of every cell of
    // the grid Samples[j * NumU + i] at (Us[i], Vs[j]), row by row: what
    // Emit makes of them one by one, with less work per triangle.
    void EmitGrid(const SrfSample *Samples, const double *Us, int NumU, const double *Vs,
                  int NumV);

    static bool ZeroArea(const double A[3], const double B[3], const double C[3]);

  private:
    // A triangle; InternalMask bit k tags the edge from corner k.
    void Triangle(const MeshPt &A, const MeshPt &B, const MeshPt &C, int InternalMask);
    VPVertexStruct *Corner(const MeshPt &Pt, bool Internal);

    const SrfTessParams &Prm;
    PolyList &List;
    bool Circular; // rings rather than null-ended chains (VPGetPolyListCirc)
};

} // namespace vorn::vg

#endif
