// A rational surface trimmed into the parts between its poles: where the
// weight keeps one sign and every coordinate stays within a bound, so the
// trimming curves run where the surface leaves that bound on its way to a
// pole (the pole curves themselves when there is no bound).
#include <algorithm>
#include <cmath>
#include <memory>

#include "srf_silhouette.h"
#include "symb.h"
#include "grid_regions.h"
#include "common/exception_guard.h"

extern "C" {

TrimSrfStruct *MvarSrfSplitPoleParams(const CagdSrfStruct *Srf, double SubdivTol,
                                      double NumericTol, double MaxCoord)
try {
    (void) NumericTol; // the crossings are refined to double precision anyway
    if (Srf == nullptr)
        return nullptr;
    if (!CAGD_IS_RATIONAL_PT(Srf->PType))
        return TrimSrfNew(CagdSrfCopy(Srf), nullptr, FALSE);
    // The homogeneous coordinates as scalar surfaces: evaluating them never
    // meets the zero weight the surface itself refuses at a pole.
    CagdSrfStruct *ws = nullptr, *xs = nullptr, *ys = nullptr, *zs = nullptr;
    if (!SymbSrfSplitScalar(Srf, &ws, &xs, &ys, &zs))
        return nullptr;
    struct Free {
        void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
    };
    const std::unique_ptr<CagdSrfStruct, Free> w(ws), x(xs), y(ys), z(zs);
    const CagdSrfStruct *xyz[3] = {x.get(), y.get(), z.get()};
    const auto valueAt = [](const CagdSrfStruct *S, double U, double V) {
        double p[CAGD_MAX_PT_SIZE] = {};
        CagdSrfEvalToData(S, U, V, p);
        return p[0];
    };
    const int n = static_cast<int>(std::clamp(1.0 / std::max(SubdivTol, 1e-6), 8.0, 512.0));
    TrimSrfStruct *result = nullptr, **tail = &result;
    for (const double sign : {1.0, -1.0}) {
        // sign w c - max |X_i| >= 0 exactly where sign w > 0 and every
        // |x_i| = |X_i / w| <= c.
        const auto field = [&](double U, double V) {
            const double wv = valueAt(w.get(), U, V);
            if (!(MaxCoord > 0))
                return sign * wv;
            double m = 0;
            for (const CagdSrfStruct *c : xyz)
                if (c != nullptr)
                    m = std::max(m, std::fabs(valueAt(c, U, V)));
            return sign * wv * MaxCoord - m;
        };
        *tail = vorn::user::TrimmedRegionsOf(Srf, field, n);
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
