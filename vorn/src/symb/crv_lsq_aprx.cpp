// Least-squares approximation of points to a tolerance: the smallest
// B-spline (by bisection on its number of points) whose distance to every
// point at its parameter stays within the tolerance.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/spline_fit.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// The points with consecutive duplicates (closer than DupTol) left out.
struct Data {
    // List and Coords describe the same kept points in the same order. The struct owns List and
    // frees it on destruction, so it must be passed by reference and not copied.
    CagdCtlPtStruct *List = nullptr;
    int Dim = 0, Count = 0;
    std::vector<double> Coords[CAGD_MAX_PT_COORD];
    ~Data() { CagdCtlPtFreeList(List); }
};

bool ReadData(const CagdCtlPtStruct *PtList, double DupTol, Data &D)
{
    // The widest point type in the list sets the dimension, so mixed types can be compared in one
    // space.
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext)
        D.Dim = std::max(D.Dim, NumCoords(p->PtType));
    if (D.Dim == 0)
        return false;
    const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, D.Dim);
    CagdCtlPtStruct **tail = &D.List;
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        double e[CAGD_MAX_PT_SIZE];
        CagdCoercePointsTo(e, euclid, p->Coords, p->PtType);
        if (D.Count > 0) {
            double d2 = 0.0;
            for (int c = 0; c < D.Dim; ++c)
                d2 += (e[c + 1] - D.Coords[c].back()) * (e[c + 1] - D.Coords[c].back());
            // The distance is taken to the last point kept, not the last one read. With DupTol 0.1
            // and points at 0, 0.06 and 0.12, the second is dropped and the third stays.
            if (std::sqrt(d2) <= DupTol)
                continue;
        }
        CagdCtlPtStruct *copy = CagdCtlPtCopy(p);
        if (copy == nullptr)
            return false;
        *tail = copy;
        tail = &copy->Pnext;
        for (int c = 0; c < D.Dim; ++c)
            D.Coords[c].push_back(e[c + 1]);
        ++D.Count;
    }
    return D.Count >= 2;
}

double MaxError(const CagdCrvStruct *Crv, const Data &D, const std::vector<double> &Params)
{
    double worst = 0.0, pt[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < D.Count; ++i) {
        // An infinite error makes a curve that cannot be evaluated fail any finite tolerance.
        if (!CagdCrvEvalToData(Crv, Params[static_cast<size_t>(i)], pt))
            return INFINITY;
        double d2 = 0.0;
        for (int c = 0; c < D.Dim; ++c)
            d2 += (pt[c] - D.Coords[c][static_cast<size_t>(i)]) *
                  (pt[c] - D.Coords[c][static_cast<size_t>(i)]);
        worst = std::max(worst, std::sqrt(d2));
    }
    return worst;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvLstSqrAprxPlln(const CagdCtlPtStruct *PtList, double Tolerance, int Order,
                                     double DupTol, VornBType EndPtInterp,
                                     CagdParametrizationType ParamType, VornBType SmallestSize)
try {
    Data d;
    if (!ReadData(PtList, DupTol, d) || Order < 1) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    const double *rows[CAGD_MAX_PT_COORD];
    for (int c = 0; c < d.Dim; ++c)
        rows[c] = d.Coords[c].data();
    // The errors are measured at these parameters, so they are made with the same ParamType that
    // the fit is given.
    const std::vector<double> params = vorn::fit::ParamsOfPoints(rows, d.Count, d.Dim, ParamType);
    // When the smallest size already passes, good - bad is 1 and the bisection below has nothing
    // to do, because bad starts one below minLen.
    const int minLen = std::min(Order, d.Count);
    const auto fitOf = [&](int len, double &err) {
        CagdCrvStruct *crv = BspCrvInterpPts2(d.List, Order, len, ParamType, FALSE, EndPtInterp);
        err = crv != nullptr ? MaxError(crv, d, params) : INFINITY;
        return crv;
    };
    double err = INFINITY;
    // Grow by doubling until the tolerance holds (the interpolant always does).
    int good = d.Count, bad = minLen - 1, len = minLen;
    CrvPtr best;
    // For order 4 and 100 points the sizes tried are 4, 8, 16, 32 and 64. If 16 fails and 32
    // passes, the bisection works between those two.
    while (len < d.Count) {
        CrvPtr crv(fitOf(len, err));
        if (crv && err <= Tolerance) {
            good = len;
            best = std::move(crv);
            break;
        }
        bad = len;
        len = std::min(d.Count, 2 * len);
    }
    // No smaller size passed, so the curve with as many control points as data points is taken,
    // without a further test against Tolerance.
    if (!best) {
        best.reset(fitOf(d.Count, err));
        good = d.Count;
    }
    // Then the smallest size between the last failure and the first success.
    while (SmallestSize && good - bad > 1) {
        // Through this loop best, when set, is the fit of size good, so both must change together.
        const int mid = (good + bad) / 2;
        double midErr = INFINITY;
        CrvPtr crv(fitOf(mid, midErr));
        if (crv && midErr <= Tolerance) {
            good = mid;
            best = std::move(crv);
        } else {
            bad = mid;
        }
    }
    // The error is measured again on the curve returned, because err still belongs to the fit
    // found before the bisection.
    if (best)
        AttrIDSetRealAttrib(&best->Attr, VORN_ATTR_ID_FIT_ERROR, MaxError(best.get(), d, params));
    return best.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
