// Knot removal on curves and surfaces: every interior knot copy removed that
// leaves the freeform within a tolerance (a running bound of the removals'
// errors), or only the copies whose removal is exact (cleaning).
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/tensor_knot_removal.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;
namespace tensor = vorn::tensor;

namespace
{

// Removes copies of interior knots of every direction while the errors spent
// stay within Budget (the bound of how far the freeform moves).
void RemoveWithin(Spline &S, double Budget)
{
    double spent = 0.0;
    bool removed = true;
    while (removed) {
        removed = false;
        for (int d = 0; d < S.Dims; ++d) {
            tensor::Direction &dir = S.Dir[d];
            // The distinct interior knots, cheapest removal first.
            std::vector<double> knots;
            for (int i = dir.Order; i < dir.Length; ++i)
                if (knots.empty() || dir.KV[static_cast<size_t>(i)] != knots.back())
                    knots.push_back(dir.KV[static_cast<size_t>(i)]);
            double bestErr = INFINITY, bestKnot = 0.0;
            for (double t : knots) {
                Spline trial = S;
                double err = INFINITY;
                tensor::RemoveKnotOnce(trial, d, t, INFINITY, &err);
                if (err < bestErr)
                    bestErr = err, bestKnot = t;
            }
            if (!knots.empty() && spent + bestErr <= Budget &&
                tensor::RemoveKnotOnce(S, d, bestKnot, INFINITY)) {
                spent += bestErr;
                removed = true;
            }
        }
    }
}

// A B-spline in open form: the work of both removals.
template <class ToSpline, class FromSpline, class Rec>
Rec *Removal(const Rec *R, double Budget, bool Relative, ToSpline To, FromSpline From)
{
    Spline s;
    if (!To(R, s))
        return nullptr;
    for (int d = 0; d < s.Dims; ++d)
        if (!tensor::MakeOpen(s, d)) {
            Report(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
    RemoveWithin(s, Relative ? Budget * tensor::CoordScale(s) : Budget);
    return From(s, false);
}

} // namespace

extern "C" {

CagdCrvStruct *SymbRmKntBspCrvRemoveKnots(const CagdCrvStruct *Crv, double Tolerance)
try {
    return Removal(Crv, std::max(Tolerance, 0.0), false, CrvToSpline, SplineToCrv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbRmKntBspCrvCleanKnots(const CagdCrvStruct *Crv)
try {
    return Removal(Crv, 1e-12, true, CrvToSpline, SplineToCrv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbRmKntBspSrfRemoveKnots(const CagdSrfStruct *Srf, double Tolerance)
try {
    return Removal(Srf, std::max(Tolerance, 0.0), false, SrfToSpline, SplineToSrf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbRmKntBspSrfCleanKnots(const CagdSrfStruct *Srf)
try {
    return Removal(Srf, 1e-12, true, SrfToSpline, SplineToSrf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
