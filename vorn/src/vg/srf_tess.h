// The surface tessellator shared by surfaces, trimmed surfaces, trivariate
// boundaries and models: a tensor grid of parameters chosen from the fineness,
// evaluated once, meshed cell by cell (optionally only where a trimming region
// keeps the cell).
#ifndef VORN_VG_SRF_TESS_H
#define VORN_VG_SRF_TESS_H

#include <vector>

#include "vg/srf_grid_eval.h"
#include "vp.h"

namespace vorn::vg {

class TrimRegion;

struct SrfTessParams {
    double FineNess = 10.0; // uniform: segments per direction; optimal: tolerance
    bool Optimal = false;
    bool Normals = true;
    bool FourPerFlat = false;
    bool UV = true;
    bool ClipPoles = false;     // drop the zero-area triangles of collapsed edges
    bool MergeCoplanar = false; // merge coplanar neighbouring cells
};

// The settings of Cagd2PolyClipPolysAtPoles / CagdSrf2PolygonMergeCoplanar.
void ApplyTessSettings(SrfTessParams &P);

// Limits of the grid, whatever the fineness asks.
constexpr int kMaxGridLinesPerDir = 4096;

// The u and v parameters of the grid: every knot of the domain is a grid line.
// Uniform: FineNess segments per direction spread over the knot spans (at least
// one per span). Optimal: per knot span, as many segments as make the cells'
// edge midpoints and centres lie within FineNess of the flat cells, chosen per
// span column and span row so the grid stays a tensor grid (no cracks).
void ChooseSrfGrid(const SrfEvaluator &E, const SrfTessParams &P, std::vector<double> &Us,
                   std::vector<double> &Vs);

// Tolerance-driven triangles of the whole surface (P.FineNess the tolerance):
// rows of constant v as high as the curvature across them allows, each
// filled with the strip between its two boundary isolines, which are sampled
// to the chord tolerance on their own; crack-free. FourPerFlat and coplanar
// merging do not apply.
VPPolygonStruct *MeshSrfAdaptive(const SrfEvaluator &E, const SrfTessParams &P);

// Polygons (triangles; or merged convex polygons) of the grid, over the whole
// domain or, with Region, over the part of it that the region keeps.
VPPolygonStruct *MeshSrfGrid(const SrfEvaluator &E, const SrfTessParams &P,
                             const std::vector<double> &Us, const std::vector<double> &Vs,
                             const TrimRegion *Region);

} // namespace vorn::vg

#endif
