// Representation changes of surface and trivariate records, run on the shared
// tensor-product working form one direction at a time.
#include <utility>
#include <vector>

#include "chain_build.h"
#include "coerce_repr.h"
#include "common/tensor_spline.h"

namespace vorn::vp {

namespace {

namespace tensor = vorn::tensor;

struct Piece {
    tensor::Spline S;
    tensor::Basis B;
};

// Direction d read as periodic when its floating form closes up exactly on
// every line of the mesh; S is unchanged otherwise.
bool Rewrap(tensor::Spline &S, int d)
{
    tensor::Direction &dir = S.Dir[d];
    if (dir.Periodic)
        return true;
    if (!KnotsArePeriodic(dir.KV.data(), dir.Length, dir.Order))
        return false;
    const int size = S.Size();
    const double *coords[CAGD_MAX_PT_SIZE];
    for (int l = 0; l < S.NumLines(d); ++l) {
        const int start = S.LineStart(d, l);
        for (int c = 0; c < size; ++c)
            coords[c] = S.Coords[c].data() + start;
        if (!PointsRepeat(coords, size, dir.Length, dir.Order, S.Stride(d)))
            return false;
    }
    tensor::Spline out = tensor::Spline::ShapeOf(S);
    out.Dir[d].Length = dir.Length - dir.Order + 1;
    out.Dir[d].Periodic = true;
    out.Allocate();
    const int period = out.Dir[d].Length;
    tensor::ForEachLine(S, out, d, [&](const double *const *In, int InStride,
                                       double *const *Out, int OutStride) {
        for (int c = 0; c < size; ++c)
            for (int i = 0; i < period; ++i)
                Out[c][i * OutStride] = In[c][i * InStride];
    });
    S = std::move(out);
    return true;
}

bool MakeAllOpen(tensor::Spline &S)
{
    for (int d = 0; d < S.Dims; ++d)
        if (!tensor::MakeOpen(S, d))
            return false;
    return true;
}

bool ToBezierPieces(tensor::Spline &S, std::vector<Piece> &Out)
{
    if (!MakeAllOpen(S))
        return false;
    std::vector<double> breaks[tensor::kMaxDims];
    for (int d = 0; d < S.Dims; ++d)
        breaks[d] = tensor::DomainBreaks(S.Dir[d]);
    std::vector<tensor::Spline> patches;
    if (!tensor::ToPatches(S, breaks, patches))
        return false;
    for (tensor::Spline &p : patches)
        Out.push_back({std::move(p), tensor::Basis::Bezier});
    return true;
}

// S (already in the working form) in representation Code as pieces in order.
bool ToPieces(tensor::Spline &S, int Code, std::vector<Piece> &Out, const char *&Why)
{
    switch (Code) {
    case CAGD_BEZIER_TYPE:
        return ToBezierPieces(S, Out);
    case CAGD_POWER_TYPE:
        if (!ToBezierPieces(S, Out))
            return false;
        if (Out.size() != 1) {
            Why = "more than one polynomial piece";
            return false;
        }
        Out[0].B = tensor::Basis::Power;
        return true;
    case CAGD_BSPLINE_TYPE:
        break;
    case CAGD_KV_FLOAT_TYPE: // an open knot vector is a floating one already
        for (int d = 0; d < S.Dims; ++d)
            tensor::Unwrap(S, d);
        break;
    case CAGD_KV_OPEN_TYPE:
        if (!MakeAllOpen(S))
            return false;
        break;
    case CAGD_KV_PERIODIC_TYPE: {
        // Directions that close up become periodic, the others keep their ends.
        bool any = false;
        for (int d = 0; d < S.Dims; ++d)
            any = Rewrap(S, d) || any;
        if (!any) {
            Why = kNotPeriodicCompatible;
            return false;
        }
        break;
    }
    default:
        Why = "not a freeform representation";
        return false;
    }
    Out.push_back({std::move(S), tensor::Basis::BSpline});
    return true;
}

// One record through the working form: read with From, changed to Code, and
// each resulting piece written back with To, all reporting through Report.
template <typename T>
T *TensorToRepr(const T *Record, int Code, const char *&Why,
                bool (*From)(const T *, tensor::Spline &, tensor::ReportFunc),
                T *(*To)(const tensor::Spline &, tensor::Basis, tensor::ReportFunc),
                tensor::ReportFunc Report, void (*FreeList)(T *))
{
    tensor::Spline s;
    std::vector<Piece> pieces;
    if (!From(Record, s, Report) || !ToPieces(s, Code, pieces, Why))
        return nullptr;
    ChainBuilder<T> chain;
    for (const Piece &p : pieces) {
        T *piece = To(p.S, p.B, Report);
        if (piece == nullptr) {
            FreeList(chain.Head);
            return nullptr;
        }
        chain.Append(piece);
    }
    return chain.Head;
}

} // namespace

CagdSrfStruct *SrfToRepr(const CagdSrfStruct *Srf, int Code, const char *&Why)
{
    return TensorToRepr(Srf, Code, Why, tensor::FromSrf, tensor::ToSrf, VornCagdFatalError,
                        CagdSrfFreeList);
}

TrivTVStruct *TVToRepr(const TrivTVStruct *TV, int Code, const char *&Why)
{
    return TensorToRepr(TV, Code, Why, tensor::FromTV, tensor::ToTV, VornTrivFatalError,
                        TrivTVFreeList);
}

} // namespace vorn::vp
