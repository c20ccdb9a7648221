// Regular parameter grids over curves, surfaces and trivariates, whole or
// split into their Bezier pieces, evaluated to Euclidean points. All three go
// through the kernel's tensor-product working form, so one sampler serves
// one, two and three parametric directions.
#ifndef VORN_PRSR_FORMATS_FEM_SPLINE_SAMPLER_H
#define VORN_PRSR_FORMATS_FEM_SPLINE_SAMPLER_H

#include <array>
#include <vector>

#include "common/tensor_spline.h"
#include "vp.h"

namespace vorn::prsr::formats::fem
{

// The working form of a record, checked (failures reported by the record's
// family, false).
bool SplineOfCurve(const CagdCrvStruct *Crv, tensor::Spline &Out);
bool SplineOfSurface(const CagdSrfStruct *Srf, tensor::Spline &Out);
bool SplineOfTrivariate(const TrivTVStruct *TV, tensor::Spline &Out);

// A piece of a freeform: its spline (evaluated over its own domain) and the
// box [Lo, Hi] of the freeform's parameters that the piece covers.
struct SplinePiece {
    tensor::Spline Spline;
    double Lo[tensor::kMaxDims] = {0, 0, 0};
    double Hi[tensor::kMaxDims] = {1, 1, 1};
};

// The whole spline (every direction opened), or with BezierOnly one piece per
// knot span box, direction 0 fastest.
bool SplitIntoPieces(tensor::Spline S, bool BezierOnly, std::vector<SplinePiece> &Pieces);

// Counts[d] equally spaced parameters per direction of a piece (unused
// directions 1) and the Euclidean points there, direction 0 fastest.
struct SampleGrid {
    int Counts[tensor::kMaxDims] = {1, 1, 1};
    std::vector<double> Params[tensor::kMaxDims]; // the freeform's parameters
    std::vector<std::array<double, 3>> Points;

    int Index(int I, int J, int K) const { return I + Counts[0] * (J + Counts[1] * K); }
};
void SampleOnGrid(const SplinePiece &Piece, const int Counts[tensor::kMaxDims], SampleGrid &Out);

} // namespace vorn::prsr::formats::fem

#endif
