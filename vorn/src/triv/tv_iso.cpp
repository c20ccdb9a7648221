// Surfaces out of trivariates: iso-surfaces, layers of the control mesh and
// the six boundary surfaces. The surface's u and v are the two remaining
// directions in order: (v, w) for a constant u, (u, w) for v, (u, v) for w.
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/tensor_eval.h"
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

namespace
{

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// The two directions a surface of the fixed direction d runs along.
void SurfaceDirs(int Fixed, int &First, int &Second)
{
    First = Fixed == 0 ? 1 : 0;
    Second = Fixed == 2 ? 1 : 2;
}

// A surface of the trivariate's kind with the structure of directions A, B.
CagdSrfStruct *NewSurfaceAlong(const TrivTVStruct *TV, int A, int B)
{
    const DirView a = TVDir(TV, A), b = TVDir(TV, B);
    CagdSrfStruct *srf = nullptr;
    switch (TV->GType) {
    case TRIV_TVBEZIER_TYPE:
        srf = BzrSrfNew(a.Length, b.Length, TV->PType);
        break;
    case TRIV_TVPOWER_TYPE:
        srf = PwrSrfNew(a.Length, b.Length, TV->PType);
        break;
    default:
        srf = BspPeriodicSrfNew(a.Length, b.Length, a.Order, b.Order, a.Periodic, b.Periodic,
                                TV->PType);
        if (srf != nullptr) {
            std::copy(a.KV, a.KV + CAGD_SRF_UKV_LEN(srf), srf->UKnotVector);
            std::copy(b.KV, b.KV + CAGD_SRF_VKV_LEN(srf), srf->VKnotVector);
        }
        break;
    }
    if (srf == nullptr)
        VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
    return srf;
}

// Fills Srf (of directions A, B) with the weighted sum over the Count points
// of the fixed direction at mesh offsets Offsets[i] with weights Weights[i].
void FillSurface(const TrivTVStruct *TV, int A, int B, const int *Offsets, const double *Weights,
                 int Count, CagdSrfStruct *Srf)
{
    const int strideA = TVStride(TV, A), strideB = TVStride(TV, B);
    const int first = CAGD_IS_RATIONAL_PT(TV->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(TV->PType); ++c)
        for (int j = 0; j < Srf->VLength; ++j)
            for (int i = 0; i < Srf->ULength; ++i) {
                const double *base = TV->Points[c] + i * strideA + j * strideB;
                double sum = 0.0;
                for (int k = 0; k < Count; ++k)
                    sum += Weights[k] * base[Offsets[k]];
                Srf->Points[c][j * Srf->ULength + i] = sum;
            }
}

// With positive Jacobian, S_a x S_b points along +d for u and w and along -d
// for v; the faces at the other end need flipping to face out.
bool NeedsFlip(int Fixed, bool AtMax)
{
    return Fixed == 1 ? AtMax : !AtMax;
}

CagdSrfStruct *IsoSurface(const TrivTVStruct *TV, double t, int Fixed, bool OrientBoundary)
{
    if (!ClampTVParam(TV, Fixed, t))
        return nullptr;
    const tensor::DirKind kind = TV->GType == TRIV_TVBEZIER_TYPE  ? tensor::DirKind::Bezier
                                 : TV->GType == TRIV_TVPOWER_TYPE ? tensor::DirKind::Power
                                                                  : tensor::DirKind::BSpline;
    const DirView dir = TVDir(TV, Fixed);
    tensor::DirSample sample;
    if (!tensor::SampleDirection(kind, dir.KV, dir.Length, dir.Order, dir.Periodic,
                                 TVStride(TV, Fixed), t, 0, sample)) {
        VornTrivFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return nullptr;
    }
    int a, b;
    SurfaceDirs(Fixed, a, b);
    SrfPtr srf(NewSurfaceAlong(TV, a, b));
    if (!srf)
        return nullptr;
    FillSurface(TV, a, b, sample.Index, sample.Basis, sample.Order, srf.get());
    if (!OrientBoundary)
        return srf.release();
    double min[3], max[3];
    TVDomain(TV, min, max);
    const double tol =
        CAGD_PARAM_TOL * std::max({1.0, std::fabs(min[Fixed]), std::fabs(max[Fixed])});
    const bool atMin = t <= min[Fixed] + tol, atMax = t >= max[Fixed] - tol;
    if ((atMin || atMax) && NeedsFlip(Fixed, atMax))
        return CagdSrfReverse(srf.get());
    return srf.release();
}

} // namespace

extern "C" {

CagdSrfStruct *TrivSrfFromTV(const TrivTVStruct *TV, double t, CagdSrfDirType Dir,
                             VornBType OrientBoundary)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int fixed = TVDirIndex(Dir);
    if (fixed < 0)
        return nullptr;
    return IsoSurface(TV, t, fixed, OrientBoundary != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *TrivSrfFromMesh(const TrivTVStruct *TV, int Index, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int fixed = TVDirIndex(Dir);
    if (fixed < 0)
        return nullptr;
    if (Index < 0 || Index >= TVDir(TV, fixed).Length) {
        VornTrivFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    int a, b;
    SurfaceDirs(fixed, a, b);
    CagdSrfStruct *srf = NewSurfaceAlong(TV, a, b);
    if (srf == nullptr)
        return nullptr;
    const int offset = Index * TVStride(TV, fixed);
    const double one = 1.0;
    FillSurface(TV, a, b, &offset, &one, 1, srf);
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivBndrySrfsFromTV(const TrivTVStruct *TV, CagdSrfStruct *Srfs[6])
try {
    if (Srfs == nullptr) {
        VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    for (int f = 0; f < 6; ++f)
        Srfs[f] = nullptr;
    if (!CheckTV(TV))
        return FALSE;
    double min[3], max[3];
    TVDomain(TV, min, max);
    SrfPtr held[6];
    for (int f = 0; f < 6; ++f) {
        const int d = f / 2;
        held[f].reset(IsoSurface(TV, f % 2 == 0 ? min[d] : max[d], d, true));
        if (!held[f])
            return FALSE;
    }
    for (int f = 0; f < 6; ++f)
        Srfs[f] = held[f].release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
