// Tessellation of a surface trimmed by loops of uv curves, shared by trimmed
// surfaces, models and the trimmed boundaries of V-models.
#ifndef VORN_VG_TRIM_TESS_H
#define VORN_VG_TRIM_TESS_H

#include <vector>

#include "mdl.h"
#include "vg/poly_build.h"
#include "vg/srf_tess.h"
#include "vg/uv_trim_region.h"

namespace vorn::vg {

// One closed loop: uv curves in order, each possibly to be run backwards.
struct UVLoop {
    std::vector<const CagdCrvStruct *> Crvs;
    std::vector<bool> Reversed;
};

std::vector<UVLoop> LoopsOfTrimSrf(const TrimSrfStruct *TrimSrf);
// The loops of a model's surface: each segment's uv curve on this surface.
std::vector<UVLoop> LoopsOfModelSrf(const MdlTrimSrfStruct *MdlSrf);

// The region of the sampled loops (false when a loop curve cannot be sampled).
bool BuildTrimRegion(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                     double SamplesOrTol, bool Optimal, TrimRegion &Region);

// Polygons of the trimmed surface (the whole surface without loops).
VPPolygonStruct *TrimmedPolygons(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                                 const SrfTessParams &P);
// Isolines clipped to the region; the loops themselves in 3D.
void AppendTrimmedIsolines(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                           const int Counts[2], double SamplesOrTol, bool Optimal, PolyList &Out);
void AppendTrimmedKnotLines(const SrfEvaluator &E, const std::vector<UVLoop> &Loops,
                            double SamplesOrTol, bool Optimal, PolyList &Out);
void AppendTrimLoops(const SrfEvaluator &E, const std::vector<UVLoop> &Loops, double SamplesOrTol,
                     bool Optimal, PolyList &Out);

} // namespace vorn::vg

#endif
