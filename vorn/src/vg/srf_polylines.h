// Polylines of surfaces: iso curves sampled on the surface itself (over the
// whole domain or over given parameter intervals), knot lines, boundaries and
// control meshes.
#ifndef VORN_VG_SRF_POLYLINES_H
#define VORN_VG_SRF_POLYLINES_H

#include <vector>

#include "vg/poly_build.h"
#include "vg/srf_grid_eval.h"

namespace vorn::vg {

// The iso curve of direction Dir (0: u = C, running along v; 1: v = C, along
// u) over [T0, T1], sampled with the curve rules (a uniform count scaled by
// the interval's share of the domain).
void AppendIsoline(const SrfEvaluator &E, int Dir, double C, double T0, double T1,
                   double SamplesOrTol, bool Optimal, PolyList &Out);

// Count iso parameters spread over [Min, Max]: both ends included from 2 on,
// the middle for 1.
std::vector<double> IsoParams(int Count, double Min, double Max);

// Isolines over the whole domain; knot lines (iso curves at interior
// knots); the four boundary iso curves; the control mesh.
void AppendIsolines(const SrfEvaluator &E, const int Counts[2], double SamplesOrTol,
                    bool Optimal, PolyList &Out);
void AppendKnotLines(const SrfEvaluator &E, double SamplesOrTol, bool Optimal, PolyList &Out);
void AppendBoundary(const SrfEvaluator &E, double SamplesOrTol, bool Optimal, PolyList &Out);
void AppendCtlMesh(const SrfEvaluator &E, PolyList &Out);

} // namespace vorn::vg

#endif
