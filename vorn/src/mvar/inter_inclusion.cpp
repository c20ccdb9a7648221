// Point inclusion: in a closed planar curve by the parity of the crossings of
// a ray in a generic direction (tangential touches do not count), and in a
// trivariate by whether some parameter maps onto the point.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "mvar/inter_common.h"
#include "symb.h"
#include "triv.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace {

// A direction no axis-aligned or diagonal geometry shares.
constexpr double kRayX = 0.8314696123025452, kRayY = 0.5555702330196022;

// The trivariate's coordinates X_c and weight W as grids, so that the
// conditions X_c - P_c W = 0 of any point P are a combination of them.
struct TVForm {
    TrivTVStruct *TV = nullptr; // a copy: the form is only used for the same geometry
    Grid X[3], W;
};

bool BuildForm(const TrivTVStruct *TV, TVForm &Out)
{
    MVPtr mv(MvarCnvrtTVToMV(TV));
    Grid g;
    if (mv == nullptr || !ToGrid(mv.get(), nullptr, g))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(mv->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(mv->PType);
    if (coords < 3) {
        VornTrivFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return false;
    }
    for (int c = 0; c < 3; ++c)
        Out.X[c] = ExtractCoord(g, c + (rational ? 1 : 0));
    if (rational)
        Out.W = ExtractCoord(g, 0);
    else {
        Out.W = Out.X[0];
        std::fill(Out.W.Data.begin(), Out.W.Data.end(), 1.0); // a constant, of the same orders
    }
    return true;
}

std::mutex PrepLock;
std::map<const TrivTVStruct *, TVForm> &Preps()
{
    static std::map<const TrivTVStruct *, TVForm> preps;
    return preps;
}

void FreeForm(TVForm &F)
{
    TrivTVFree(F.TV);
    F.TV = nullptr;
}

bool Inside(const TVForm &F, const double *Pt)
{
    zeros::System s = NewSystem(1e-3, 1e-10);
    for (int c = 0; c < 3; ++c)
        if (!zeros::AddGrid(s, AddScalars(F.X[c], F.W, -Pt[c]), zeros::Kind::Equal))
            return false;
    return !zeros::SolvePoints(s).empty();
}

} // namespace

extern "C" {

int SymbCrvPointInclusion(const CagdCrvStruct *Crv, const double *Pt, double Tol)
try {
    double t0, t1;
    if (Crv == nullptr || Pt == nullptr || !CrvDomain(Crv, t0, t1)) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return 0;
    }
    const double tol = Tol > 0.0 ? Tol : 1e-8;
    double a[3], b[3];
    if (!CrvPoint(Crv, t0, a) || !CrvPoint(Crv, t1, b) || std::hypot(a[0] - b[0], a[1] - b[1]) > tol) {
        VornSymbFatalError(CAGD_ERR_WRONG_CRV); // not closed
        return 0;
    }
    // On the curve (within Tol, in the XY plane) counts as inside.
    const double p[3] = {Pt[0], Pt[1], 0.0};
    CrvPtr flat(CagdCoerceCrvTo(Crv, CAGD_IS_RATIONAL_PT(Crv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    if (flat == nullptr)
        return 0;
    double q0[3];
    if (CrvPoint(flat.get(), SymbDistCrvPoint(flat.get(), nullptr, p, TRUE, 1e-3, 0), q0) &&
        std::hypot(q0[0] - p[0], q0[1] - p[1]) <= tol)
        return 1;
    // The line through Pt along the ray: n . (C - P) = 0, n its normal.
    const double line[3] = {-kRayY, kRayX, kRayY * Pt[0] - kRayX * Pt[1]};
    CagdPtStruct *roots = SymbLclDistCrvLine(Crv, line, 1e-3, TRUE, FALSE);
    int crossings = 0;
    std::vector<double> seen;
    for (const CagdPtStruct *r = roots; r != nullptr; r = r->Pnext) {
        double t = r->Pt[0];
        if (t1 - t <= 1e-9 * (t1 - t0))
            t = t0; // the end of a closed curve is its start
        if (std::any_of(seen.begin(), seen.end(), [&](double s) { return std::fabs(s - t) <= 1e-9 * (t1 - t0); }))
            continue;
        seen.push_back(t);
        double q[3];
        CrvPoint(Crv, t, q);
        if ((q[0] - p[0]) * kRayX + (q[1] - p[1]) * kRayY < 0.0)
            continue; // behind the point
        // A crossing when the signed distance changes sign across the root.
        const double h = 1e-6 * (t1 - t0);
        auto side = [&](double s) {
            double c[3];
            if (s < t0)
                s = t1 - (t0 - s);
            if (s > t1)
                s = t0 + (s - t1);
            CrvPoint(Crv, s, c);
            return line[0] * c[0] + line[1] * c[1] + line[2];
        };
        if (side(t - h) * side(t + h) < 0.0)
            ++crossings;
    }
    CagdPtFreeList(roots);
    return crossings % 2;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivTVPointInclusion(const TrivTVStruct *TV, const double *Pt)
try {
    if (TV == nullptr || Pt == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(PrepLock);
        auto it = Preps().find(TV);
        if (it != Preps().end() && TrivTVsSame(it->second.TV, TV, 1e-300))
            return Inside(it->second, Pt) ? 1 : 0;
    }
    TVForm form;
    return BuildForm(TV, form) && Inside(form, Pt) ? 1 : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivTVPointInclusionPrep(const TrivTVStruct *TV, int Mode)
try {
    if (TV == nullptr || Mode <= 0) {
        VornTrivFatalError(TV == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    TVForm form;
    if (!BuildForm(TV, form) || (form.TV = TrivTVCopy(TV)) == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(PrepLock);
    auto it = Preps().find(TV);
    if (it != Preps().end())
        FreeForm(it->second);
    Preps()[TV] = std::move(form);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivTVPointInclusionFree(const TrivTVStruct *TV, int Mode)
try {
    (void)Mode;
    std::lock_guard<std::mutex> lock(PrepLock);
    auto it = Preps().find(TV);
    if (it == Preps().end())
        return FALSE;
    FreeForm(it->second);
    Preps().erase(it);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
