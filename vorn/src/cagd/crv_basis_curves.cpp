// Curves that draw a knot vector: each B-spline basis function as a planar
// curve (t, N_i(t)), and the line segment between two points.
#include <cmath>

#include "cagd.h"
#include "common/exception_guard.h"

extern "C" {

CagdCrvStruct *BspGenBasisFuncsAsCurves(int Order, int Len, const double *KV)
try {
    if (KV == nullptr || Order < 1 || Order > CAGD_MAX_ORDER || Len < Order) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    for (int i = 0; i + 1 < Len + Order; ++i)
        if (!(KV[i] <= KV[i + 1])) {
            VornCagdFatalError(CAGD_ERR_INVALID_KV);
            return nullptr;
        }
    // Greville abscissae reproduce t exactly, so x(t) = t and y(t) = N_i(t).
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (int b = 0; b < Len; ++b) {
        CagdCrvStruct *crv = BspCrvNew(Len, Order, CAGD_PT_E2_TYPE);
        if (crv == nullptr) {
            CagdCrvFreeList(head);
            return nullptr;
        }
        BspKnotCopy(crv->KnotVector, KV, Len + Order);
        for (int j = 0; j < Len; ++j) {
            double x = 0.0;
            if (Order > 1) {
                for (int k = j + 1; k < j + Order; ++k)
                    x += KV[k];
                x /= Order - 1;
            } else {
                x = KV[j];
            }
            crv->Points[1][j] = x;
            crv->Points[2][j] = j == b ? 1.0 : 0.0;
        }
        if (tail != nullptr)
            tail->Pnext = crv;
        else
            head = crv;
        tail = crv;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspGenKnotsGeometryAsCurves(int Order, int Len, const double *KV, double Gap)
try {
    if (KV == nullptr || Order < 1 || Len < Order || !(Gap > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // One vertical mark per knot below the axis y = 0, repeated knots
    // stacked Gap apart so that their multiplicity shows.
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    int multiplicity = 0;
    for (int i = 0; i < Len + Order; ++i) {
        multiplicity = i > 0 && KV[i] == KV[i - 1] ? multiplicity + 1 : 0;
        const double top[3] = {KV[i], -Gap * multiplicity, 0.0};
        const double bottom[3] = {KV[i], -Gap * (multiplicity + 0.6), 0.0};
        CagdCrvStruct *mark = CagdMergePtPt2(top, bottom);
        if (mark == nullptr) {
            CagdCrvFreeList(head);
            return nullptr;
        }
        if (tail != nullptr)
            tail->Pnext = mark;
        else
            head = mark;
        tail = mark;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
