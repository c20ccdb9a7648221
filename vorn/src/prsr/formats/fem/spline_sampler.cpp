// Pieces of freeforms and their regular sample grids.
#include "prsr/formats/fem/spline_sampler.h"

#include <algorithm>
#include <memory>

#include "common/operand_checks.h"
#include "common/tensor_eval.h"
#include "misc.h"

namespace vorn::prsr::formats::fem
{

namespace
{

// The piece's parameter for the freeform's parameter T of direction D.
double LocalParam(const SplinePiece &Piece, int D, double T)
{
    const tensor::Direction &dir = Piece.Spline.Dir[D];
    // Piece.Lo and Piece.Hi are in the freeform's parameters, while the piece's spline may have a
    // domain of its own. On a piece from 2 to 4 whose spline runs from 0 to 1, T = 3 maps to 0.5.
    // An empty span maps to the start.
    const double span = Piece.Hi[D] - Piece.Lo[D];
    const double s = span > 0.0 ? (T - Piece.Lo[D]) / span : 0.0;
    // Rounding could push the result just past an end of the domain, hence the clamp.
    return std::clamp(dir.Min() + s * (dir.Max() - dir.Min()), dir.Min(), dir.Max());
}

} // namespace

bool SplineOfCurve(const CagdCrvStruct *Crv, tensor::Spline &Out)
{
    if (!CheckCrvOperand(VornCagdFatalError, Crv, true))
        return false;
    // Owns the converted curve until the function returns. Crv is pointed at it below, so it has
    // to outlive the copying of the control points.
    std::unique_ptr<CagdCrvStruct, decltype(&CagdCrvFreeList)> bezier(nullptr, CagdCrvFreeList);
    if (CAGD_IS_POWER_CRV(Crv)) {
        bezier.reset(CagdCnvrtPwr2BzrCrv(Crv));
        if (bezier == nullptr)
            return false;
        Crv = bezier.get();
    }
    Out = tensor::Spline();
    Out.Dims = 1;
    Out.PType = Crv->PType;
    tensor::Direction &dir = Out.Dir[0];
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        dir.Order = Crv->Order;
        dir.Length = Crv->Length;
        dir.Periodic = Crv->Periodic != FALSE;
        dir.KV.assign(Crv->KnotVector, Crv->KnotVector + CAGD_CRV_KV_LEN(Crv));
    } else {
        // A Bezier curve brings no knot vector, so one is made for it and later steps can treat
        // both kinds as B-splines.
        tensor::SetBezierKnots(dir, Crv->Length);
    }
    Out.Allocate();
    // Points[0] holds the weights and is used by rational curves only. Others start at Points[1],
    // so Out.Coords[0] is the weight for a rational curve and x otherwise.
    double *const *coords = Crv->Points + (CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1);
    for (int c = 0; c < Out.Size(); ++c)
        std::copy(coords[c], coords[c] + Crv->Length, Out.Coords[c].begin());
    return true;
}

bool SplineOfSurface(const CagdSrfStruct *Srf, tensor::Spline &Out)
{
    // The check comes first and short-circuits, so the conversion only sees a surface that passed
    // it.
    return CheckSrfOperand(VornCagdFatalError, Srf, true) &&
           tensor::FromSrf(Srf, Out, VornCagdFatalError);
}

bool SplineOfTrivariate(const TrivTVStruct *TV, tensor::Spline &Out)
{
    return CheckTVOperand(VornTrivFatalError, TV, true) &&
           tensor::FromTV(TV, Out, VornTrivFatalError);
}

// Takes S by value because it is opened in place and may be moved into the result. Pieces is
// cleared first and filled only after the last step that can fail, so it is empty whenever false
// is returned.
bool SplitIntoPieces(tensor::Spline S, bool BezierOnly, std::vector<SplinePiece> &Pieces)
{
    Pieces.clear();
    for (int d = 0; d < S.Dims; ++d)
        if (!tensor::MakeOpen(S, d)) {
            VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
            return false;
        }
    std::vector<double> breaks[tensor::kMaxDims];
    bool split = false;
    for (int d = 0; d < S.Dims; ++d) {
        breaks[d] = tensor::DomainBreaks(S.Dir[d]);
        // More than two breaks mean a break inside the domain, so there is something to split in
        // that direction.
        split = split || breaks[d].size() > 2;
    }
    if (!BezierOnly || !split) {
        SplinePiece whole;
        // The domain is read before S is moved away below.
        for (int d = 0; d < S.Dims; ++d) {
            whole.Lo[d] = S.Dir[d].Min();
            whole.Hi[d] = S.Dir[d].Max();
        }
        whole.Spline = std::move(S);
        Pieces.push_back(std::move(whole));
        return true;
    }
    std::vector<tensor::Spline> patches;
    if (!tensor::ToPatches(S, breaks, patches)) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    // Spans per direction, one fewer than the breaks: 0, 1, 2 gives two. Directions beyond S.Dims
    // stay at 1.
    int counts[tensor::kMaxDims] = {1, 1, 1};
    for (int d = 0; d < S.Dims; ++d)
        counts[d] = static_cast<int>(breaks[d].size()) - 1;
    Pieces.resize(patches.size());
    for (size_t p = 0; p < patches.size(); ++p) {
        // Decodes the patch number with the first direction running fastest, so it depends on
        // ToPatches delivering that order. With 2 by 3 spans, patch 5 gives 5 % 2 = 1, then 2 % 3
        // = 2: the second span in the first direction and the third in the second.
        int rest = static_cast<int>(p);
        for (int d = 0; d < S.Dims; ++d) {
            const size_t span = static_cast<size_t>(rest % counts[d]);
            rest /= counts[d];
            // The range is kept in the freeform's own parameters, so samples of different patches
            // share one parameter space.
            Pieces[p].Lo[d] = breaks[d][span];
            Pieces[p].Hi[d] = breaks[d][span + 1];
        }
        Pieces[p].Spline = std::move(patches[p]);
    }
    return true;
}

void SampleOnGrid(const SplinePiece &Piece, const int Counts[tensor::kMaxDims], SampleGrid &Out)
{
    const tensor::Spline &s = Piece.Spline;
    // The basis of every grid line is computed once; a point then costs one
    // contraction of the mesh.
    std::vector<tensor::DirSample> basis[tensor::kMaxDims];
    for (int d = 0; d < tensor::kMaxDims; ++d) {
        // Directions the spline lacks get a single grid line, which lets the same triple loop
        // serve curves, surfaces and trivariates.
        Out.Counts[d] = d < s.Dims ? std::max(2, Counts[d]) : 1;
        Out.Params[d].resize(static_cast<size_t>(Out.Counts[d]));
        basis[d].resize(static_cast<size_t>(Out.Counts[d]));
        for (int i = 0; i < Out.Counts[d]; ++i) {
            tensor::DirSample &sample = basis[d][static_cast<size_t>(i)];
            if (d >= s.Dims) {
                Out.Params[d][0] = 0.0;
                tensor::UnitSample(sample);
                continue;
            }
            // The last parameter is the end itself, free of rounding.
            const double t = i + 1 == Out.Counts[d] ? Piece.Hi[d]
                                                    : Piece.Lo[d] + (Piece.Hi[d] - Piece.Lo[d]) *
                                                                        i / (Out.Counts[d] - 1);
            // Stored in the freeform's parameters; LocalParam translates it for the basis only. A
            // piece from 0 to 1 with three samples gets 0, 0.5 and 1.
            Out.Params[d][static_cast<size_t>(i)] = t;
            const tensor::Direction &dir = s.Dir[d];
            tensor::SampleDirection(tensor::DirKind::BSpline, dir.KV.data(), dir.Length, dir.Order,
                                    false, s.Stride(d), LocalParam(Piece, d, t), 0, sample);
        }
    }
    double *coords[CAGD_MAX_PT_SIZE];
    for (int c = 0; c < s.Size(); ++c)
        coords[c] = const_cast<double *>(s.Coords[c].data());
    const bool rational = CAGD_IS_RATIONAL_PT(s.PType);
    // Points with fewer than three coordinates are filled up with zeros, so a planar curve lies at
    // z = 0.
    const int spatial = std::min(3, CAGD_NUM_OF_PT_COORD(s.PType));
    Out.Points.resize(static_cast<size_t>(Out.Counts[0]) * Out.Counts[1] * Out.Counts[2]);
    double value[CAGD_MAX_PT_SIZE];
    for (int k = 0; k < Out.Counts[2]; ++k)
        for (int j = 0; j < Out.Counts[1]; ++j)
            for (int i = 0; i < Out.Counts[0]; ++i) {
                tensor::Contract(coords, s.Size(), basis[0][static_cast<size_t>(i)], false,
                                 basis[1][static_cast<size_t>(j)], false,
                                 basis[2][static_cast<size_t>(k)], false, value);
                std::array<double, 3> &p = Out.Points[static_cast<size_t>(Out.Index(i, j, k))];
                // A zero weight is replaced by 1 to avoid dividing by zero. For a rational spline
                // the coordinates follow the weight: the values 2, 4, 6, 8 become the point (2, 3,
                // 4).
                const double w = rational && value[0] != 0.0 ? value[0] : 1.0;
                for (int c = 0; c < 3; ++c)
                    p[c] = c < spatial ? value[c + (rational ? 1 : 0)] / w : 0.0;
            }
}

} // namespace vorn::prsr::formats::fem
