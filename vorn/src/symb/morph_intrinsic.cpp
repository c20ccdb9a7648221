// Morphing that blends the shapes of the control polygons rather than their
// points: the lengths of the edges and the angles at the corners (in the XY
// plane) pass linearly from one curve to the other, so that intermediate
// curves keep their proportions instead of collapsing where the two turn
// differently. A closed control polygon is kept closed by spreading the gap
// along it.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

double Wrap(double a)
{
    while (a > M_PI)
        a -= 2 * M_PI;
    while (a <= -M_PI)
        a += 2 * M_PI;
    return a;
}

CagdCrvStruct *IntrinsicBlend(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double t)
{
    CrvPtr out(SymbTwoCrvsMorphing(C1, C2, t)); // weights, z, knots blended linearly
    if (!out)
        return nullptr;
    const int n = C1->Length;
    if (n < 2)
        return out.release();
    std::vector<double> x(static_cast<size_t>(n)), y(x);
    double p1[3], p2[3];
    const auto edge = [](const CagdCrvStruct *C, int i, double &Len, double &Ang) {
        double a[3], b[3];
        CagdCoerceToE3(a, C->Points, i, C->PType);
        CagdCoerceToE3(b, C->Points, i + 1, C->PType);
        Len = std::hypot(b[0] - a[0], b[1] - a[1]);
        Ang = std::atan2(b[1] - a[1], b[0] - a[0]);
    };
    CagdCoerceToE3(p1, C1->Points, 0, C1->PType);
    CagdCoerceToE3(p2, C2->Points, 0, C2->PType);
    x[0] = (1 - t) * p1[0] + t * p2[0];
    y[0] = (1 - t) * p1[1] + t * p2[1];
    double prev1 = 0.0, prev2 = 0.0, dir = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        double l1, l2, a1, a2;
        edge(C1, i, l1, a1);
        edge(C2, i, l2, a2);
        if (i == 0) {
            dir = a1 + t * Wrap(a2 - a1);
        } else {
            // The corner's turn, blended.
            const double turn1 = Wrap(a1 - prev1), turn2 = Wrap(a2 - prev2);
            dir += (1 - t) * turn1 + t * turn2;
        }
        prev1 = a1, prev2 = a2;
        const double len = (1 - t) * l1 + t * l2;
        x[static_cast<size_t>(i + 1)] = x[static_cast<size_t>(i)] + len * std::cos(dir);
        y[static_cast<size_t>(i + 1)] = y[static_cast<size_t>(i)] + len * std::sin(dir);
    }
    // A closed polygon stays closed: the gap spread along its length.
    double e1[3], e2[3];
    CagdCoerceToE3(e1, C1->Points, n - 1, C1->PType);
    const bool closed1 = std::hypot(e1[0] - p1[0], e1[1] - p1[1]) <= 1e-12 * (1 + std::hypot(p1[0], p1[1]));
    CagdCoerceToE3(e2, C2->Points, n - 1, C2->PType);
    const bool closed2 = std::hypot(e2[0] - p2[0], e2[1] - p2[1]) <= 1e-12 * (1 + std::hypot(p2[0], p2[1]));
    if (closed1 && closed2) {
        const double gx = x.back() - x.front(), gy = y.back() - y.front();
        std::vector<double> along(static_cast<size_t>(n), 0.0);
        for (int i = 1; i < n; ++i)
            along[static_cast<size_t>(i)] = along[static_cast<size_t>(i - 1)] +
                                             std::hypot(x[static_cast<size_t>(i)] - x[static_cast<size_t>(i - 1)],
                                                        y[static_cast<size_t>(i)] - y[static_cast<size_t>(i - 1)]);
        for (int i = 1; i < n; ++i) {
            const double f = along.back() > 0.0 ? along[static_cast<size_t>(i)] / along.back() : 0.0;
            x[static_cast<size_t>(i)] -= f * gx;
            y[static_cast<size_t>(i)] -= f * gy;
        }
    }
    const bool rational = IsRational(out->PType);
    for (int i = 0; i < n; ++i) {
        const double w = rational ? out->Points[0][i] : 1.0;
        out->Points[1][i] = w * x[static_cast<size_t>(i)];
        if (NumCoords(out->PType) > 1)
            out->Points[2][i] = w * y[static_cast<size_t>(i)];
    }
    return out.release();
}

} // namespace

extern "C" {

CagdCrvStruct *SymbTwoCrvsMorphingCornerCut(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double t,
                                            VornBType Intrinsic, VornBType AllSteps)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    const auto one = [&](double s) {
        return Intrinsic ? IntrinsicBlend(Crv1, Crv2, s) : SymbTwoCrvsMorphing(Crv1, Crv2, s);
    };
    if (!AllSteps)
        return one(t);
    if (!(t > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The sequence from the first curve to the second in steps of t.
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (int k = 0;; ++k) {
        const double s = std::min(1.0, k * t);
        CagdCrvStruct *c = one(s);
        if (c == nullptr) {
            CagdCrvFreeList(head);
            return nullptr;
        }
        *tail = c;
        tail = &c->Pnext;
        if (s >= 1.0 || k > 100000)
            break;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
