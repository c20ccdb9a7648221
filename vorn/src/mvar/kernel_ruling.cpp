// Kernel-based ruled surfaces and Boolean sums: the plain construction is
// refined until it has inner control points, those are pulled toward a point
// of the kernel of the bounded region, and the Jacobian is checked through
// the control coefficients of the normal field, refining further while its
// sign is not proved. A star-shaped region is thus filled without folding.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel_point.h"
#include "kernel_settings.h"
#include "mvar.h"
#include "symb.h"
#include "common/exception_guard.h"

using vorn::kernel::Pt2;

namespace
{

const char *const kSrfName = "MvarCreatePlnrKrnlSrf";

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// The Euclidean position of an evaluated point (stored coordinates, the
// weight first when rational).
void EvalE3(const CagdSrfStruct *Srf, double u, double v, double Out[3])
{
    Out[0] = Out[1] = Out[2] = 0.0;
    const double *p = CagdSrfEval(Srf, u, v);
    if (p == nullptr)
        return;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = std::min(3, CAGD_NUM_OF_PT_COORD(Srf->PType));
    for (int k = 0; k < n; ++k)
        Out[k] = rational ? p[k + 1] / p[0] : p[k];
}

// The boundary loop of Srf, each side sampled Samples times, running with u
// at v-min, v at u-max, back along v-max and down u-min: counter-clockwise in
// the parameter square, so its image turns the way the Jacobian's sign says.
std::vector<Pt2> BoundaryLoop(const CagdSrfStruct *Srf, int Samples)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<Pt2> loop;
    loop.reserve(4 * static_cast<size_t>(Samples));
    auto add = [&](double u, double v) {
        double p[3];
        EvalE3(Srf, u, v, p);
        const Pt2 q = {p[0], p[1]};
        if (loop.empty() || loop.back() != q)
            loop.push_back(q);
    };
    for (int i = 0; i < Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        add(u0 + t * (u1 - u0), v0);
    }
    for (int i = 0; i < Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        add(u1, v0 + t * (v1 - v0));
    }
    for (int i = 0; i < Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        add(u1 - t * (u1 - u0), v1);
    }
    for (int i = 0; i < Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        add(u0, v1 - t * (v1 - v0));
    }
    while (loop.size() > 1 && loop.back() == loop.front())
        loop.pop_back();
    return loop;
}

// The z of a surface lying in a plane z = constant, or false.
bool PlaneHeight(const CagdSrfStruct *Srf, double &Z)
{
    const int n = Srf->ULength * Srf->VLength;
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < n; ++i) {
        double p[3];
        CagdCoerceToE3(p, Srf->Points, i, Srf->PType);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    const double size = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    Z = 0.5 * (lo[2] + hi[2]);
    return std::isfinite(size) && hi[2] - lo[2] <= 1e-9 * std::max(size, 1.0);
}

// The middle of the widest knot interval of direction U (else V).
double WidestMidKnot(const CagdSrfStruct *Srf, bool U)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    return U ? vorn::kernel::WidestIntervalMiddle(Srf->UKnotVector, Srf->ULength + Srf->UOrder,
                                                  u0, u1)
             : vorn::kernel::WidestIntervalMiddle(Srf->VKnotVector, Srf->VLength + Srf->VOrder,
                                                  v0, v1);
}

// One refinement step in direction U (else V): a raised degree or a knot.
SrfPtr RefineOnce(const CagdSrfStruct *Srf, bool U, bool KnotInsertion)
{
    const CagdSrfDirType dir = U ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
    if (!KnotInsertion)
        return SrfPtr(CagdSrfDegreeRaise(Srf, dir));
    const double t = WidestMidKnot(Srf, U);
    return SrfPtr(CagdSrfRefineAtParams(Srf, dir, FALSE, &t, 1));
}

// Pulls the inner control points (not on the boundary rows and columns)
// toward (Kx, Ky, Z) by Ratio, keeping their weights.
void PullInnerPoints(CagdSrfStruct *Srf, const double K[3], double Ratio)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int j = 1; j + 1 < Srf->VLength; ++j)
        for (int i = 1; i + 1 < Srf->ULength; ++i) {
            const int idx = j * Srf->ULength + i;
            const double w = rational ? Srf->Points[0][idx] : 1.0;
            for (int k = 0; k < coords && k < 3; ++k) {
                const double p = Srf->Points[k + 1][idx] / w;
                Srf->Points[k + 1][idx] = w * (p + Ratio * (K[k] - p));
            }
        }
}

// +1 or -1 when the Jacobian of the planar Srf provably keeps the sign
// Expected (strictly unless Singular), 0 when not proved, -2 on failure.
int JacobianProved(const CagdSrfStruct *Srf, double Expected, bool Singular)
{
    SrfPtr normal(SymbSrfNormalSrf(Srf));
    if (!normal)
        return -2;
    const int n = normal->ULength * normal->VLength;
    const double *w = CAGD_IS_RATIONAL_PT(normal->PType) ? normal->Points[0] : nullptr;
    const double *z = normal->Points[3];
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(z[i]));
    if (!(scale > 0.0))
        return 0;
    const double tol = 1e-10 * scale;
    for (int i = 0; i < n; ++i) {
        if (w != nullptr && !(w[i] > 0.0))
            return 0;
        const double s = Expected * z[i];
        if (Singular ? s < -tol : s <= tol)
            return 0;
    }
    return 1;
}

SrfPtr BaseSurface(const MvarPlnrKrnlSrfInptStruct *In, int Kind)
{
    switch (Kind) {
    case 1:
        return SrfPtr(CagdBoolSumSrf2(In->Crvs[0], In->Crvs[1], In->Crvs[2], In->Crvs[3]));
    case 2:
        return SrfPtr(CagdOneSidedBoolSumSrf(In->Crvs[0], In->Crvs[1]));
    default:
        return SrfPtr(CagdRuledSrf(In->Crvs[0], In->Crvs[1], 2, 2));
    }
}

CagdSrfStruct *CreatePlnrKrnlSrf(const MvarPlnrKrnlSrfInptStruct *In, int Kind, bool Verbose)
{
    if (In == nullptr) {
        VornFatalErrorPrintf("%s: no input record\n", kSrfName);
        return nullptr;
    }
    if (Kind < 1 || Kind > 3) {
        VornFatalErrorPrintf("%s: unknown kind %d (1 four-sided Boolean sum, 2 two-sided "
                             "Boolean sum, 3 ruling)\n",
                             kSrfName, Kind);
        return nullptr;
    }
    const int needed = Kind == 1 ? 4 : 2;
    for (int i = 0; i < needed; ++i)
        if (In->Crvs[i] == nullptr) {
            VornFatalErrorPrintf("%s: boundary curve %d is missing\n", kSrfName, i + 1);
            return nullptr;
        }
    if (!vorn::kernel::CheckSettings(kSrfName, In->DistRatio, In->Limit, In->Method, In->SubEps))
        return nullptr;
    SrfPtr srf = BaseSurface(In, Kind);
    if (!srf)
        return nullptr;
    if (srf->UPeriodic || srf->VPeriodic) {
        VornFatalErrorPrintf("%s: periodic boundary curves are not supported\n", kSrfName);
        return nullptr;
    }
    double z;
    if (!PlaneHeight(srf.get(), z)) {
        VornFatalErrorPrintf("%s: the boundary must lie in a plane z = constant\n", kSrfName);
        return nullptr;
    }
    const int samples = std::clamp(static_cast<int>(std::ceil(1.0 / In->SubEps)), 8, 2000);
    std::vector<Pt2> loop = BoundaryLoop(srf.get(), samples);
    const double area2 = vorn::kernel::SignedArea2(loop);
    if (loop.size() < 3 || area2 == 0.0) {
        VornFatalErrorPrintf("%s: the boundary encloses no area\n", kSrfName);
        return nullptr;
    }
    const double expected = area2 > 0.0 ? 1.0 : -1.0;
    if (expected < 0.0)
        std::reverse(loop.begin(), loop.end());
    Pt2 centre;
    if (!vorn::kernel::PolygonKernelCentre(loop, centre)) {
        VornFatalErrorPrintf("%s: no kernel point\n", kSrfName);
        return nullptr;
    }
    const double k[3] = {centre[0], centre[1], z};
    if (Verbose)
        VornInformationMsgPrintf("%s: kernel point (%g, %g, %g)\n", kSrfName, k[0], k[1], k[2]);
    const bool knots = In->Method != 0;
    // Every direction needs a control point off the boundary to pull.
    for (bool u : {true, false})
        while (srf && (u ? srf->ULength : srf->VLength) < 3)
            srf = RefineOnce(srf.get(), u, knots);
    const vorn::kernel::RefineLoop refineLoop = {kSrfName, "surface", In->Limit, Verbose};
    SrfPtr proved = vorn::kernel::RefineUntilProved(
        std::move(srf), refineLoop,
        [&](const CagdSrfStruct *S) {
            SrfPtr pulled(CagdSrfCopy(S));
            if (pulled)
                PullInnerPoints(pulled.get(), k, In->DistRatio);
            return pulled;
        },
        [&](const CagdSrfStruct *S) { return JacobianProved(S, expected, In->Singular != 0); },
        [&](const CagdSrfStruct *S) {
            SrfPtr refined = RefineOnce(S, true, knots);
            return refined ? RefineOnce(refined.get(), false, knots) : nullptr;
        },
        [](const CagdSrfStruct *S) {
            return std::to_string(S->ULength) + " x " + std::to_string(S->VLength);
        });
    return proved.release();
}

} // namespace

extern "C" {

MvarPlnrKrnlSrfInptStruct *MvarPlnrKrnlSrfInptStructAlloc(void)
{
    auto *in =
        static_cast<MvarPlnrKrnlSrfInptStruct *>(VornMalloc(sizeof(MvarPlnrKrnlSrfInptStruct)));
    if (in == nullptr)
        return nullptr;
    for (CagdCrvStruct *&c : in->Crvs)
        c = nullptr;
    vorn::kernel::SetDefaultSettings(in);
    return in;
}

void MvarPlnrKrnlSrfInptStructFree(MvarPlnrKrnlSrfInptStruct *Input)
try {
    if (Input == nullptr)
        return;
    for (CagdCrvStruct *c : Input->Crvs)
        if (c != nullptr)
            CagdCrvFree(c);
    VornFree(Input);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

CagdSrfStruct *MvarCreatePlnrKrnlSrf(const MvarPlnrKrnlSrfInptStruct *Input, int Kind,
                                     VornBType Verbose)
try {
    try {
        return CreatePlnrKrnlSrf(Input, Kind, Verbose != FALSE);
    } catch (...) {
        VornFatalErrorPrintf("%s: out of memory\n", kSrfName);
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
