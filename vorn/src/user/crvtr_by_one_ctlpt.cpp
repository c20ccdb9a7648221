// How far one control point of a planar curve may move before the curve's
// curvature changes sign somewhere. Moving the point by d adds R(t) d to the
// curve (R the point's basis function, rational or not), so the numerator of
// the signed curvature, C' x C'', is a(t) + b(t) d.x + c(t) d.y: linear in d.
// Every parameter t then allows a half-plane of moves, and the moves that
// keep the curvature's sign are the intersection of those half-planes with
// the box of moves asked about: a convex polygon.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "user.h"
#include "common/exception_guard.h"

namespace
{

constexpr int kMovesOnly = 1, kControlPointPositions = 2;

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;

using XY = std::array<double, 2>;

// C' x C'' of Crv at the samples.
bool CurvatureNumerators(const CagdCrvStruct *Crv, const std::vector<double> &Ts, std::vector<double> &Out)
{
    CrvPtr d1(CagdCrvDerive(Crv));
    CrvPtr d2(d1 ? CagdCrvDerive(d1.get()) : nullptr);
    if (!d2)
        return false;
    Out.clear();
    for (const double t : Ts) {
        double p[3], q[3];
        CagdCrvEvalToE3(d1.get(), t, p);
        CagdCrvEvalToE3(d2.get(), t, q);
        Out.push_back(p[0] * q[1] - p[1] * q[0]);
    }
    return true;
}

// Crv with control point Index moved by (Dx, Dy) in Euclidean space.
CrvPtr Moved(const CagdCrvStruct *Crv, int Index, double Dx, double Dy)
{
    CrvPtr copy(CagdCrvCopy(Crv));
    if (!copy)
        return copy;
    const double w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][Index] : 1.0;
    copy->Points[1][Index] += w * Dx;
    copy->Points[2][Index] += w * Dy;
    return copy;
}

// The convex polygon Poly clipped to A + B x + C y >= 0.
std::vector<XY> Clip(const std::vector<XY> &Poly, double A, double B, double C)
{
    std::vector<XY> out;
    const auto f = [&](const XY &p) { return A + B * p[0] + C * p[1]; };
    for (size_t i = 0; i < Poly.size(); ++i) {
        const XY &p = Poly[i], &q = Poly[(i + 1) % Poly.size()];
        const double fp = f(p), fq = f(q);
        if (fp >= 0.0)
            out.push_back(p);
        if ((fp >= 0.0) != (fq >= 0.0)) {
            const double s = fp / (fp - fq);
            out.push_back({p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])});
        }
    }
    return out;
}

} // namespace

extern "C" {

VPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *Crv, int CtlPtIdx, double Min, double Max,
                                       double SubdivTol, double NumericTol, int Operation)
try {
    if (Crv == nullptr || CAGD_NUM_OF_PT_COORD(Crv->PType) < 2 || CtlPtIdx < 0 || CtlPtIdx >= Crv->Length) {
        VornFatalError("UserCrvCrvtrByOneCtlPt: a planar curve and the index of one of its control points are "
                       "expected\n");
        return nullptr;
    }
    if (!(Min < Max) || !std::isfinite(Min) || !std::isfinite(Max) || !(SubdivTol > 0.0) ||
        !(NumericTol >= 0.0)) {
        VornFatalError("UserCrvCrvtrByOneCtlPt: the range needs Min < Max and the tolerances must be positive\n");
        return nullptr;
    }
    if (Operation != kMovesOnly && Operation != kControlPointPositions) {
        VornFatalError("UserCrvCrvtrByOneCtlPt: the operation must be 1 (moves) or 2 (positions)\n");
        return nullptr;
    }
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const int samples = static_cast<int>(std::clamp(std::ceil(1.0 / SubdivTol), 16.0, 4096.0));
    std::vector<double> ts;
    for (int k = 0; k <= samples; ++k)
        ts.push_back(t0 + (t1 - t0) * k / samples);
    CrvPtr alongX = Moved(Crv, CtlPtIdx, 1.0, 0.0), alongY = Moved(Crv, CtlPtIdx, 0.0, 1.0);
    std::vector<double> a, ax, ay;
    if (!alongX || !alongY || !CurvatureNumerators(Crv, ts, a) || !CurvatureNumerators(alongX.get(), ts, ax) ||
        !CurvatureNumerators(alongY.get(), ts, ay))
        return nullptr;
    // The sign to keep: the one the curve's curvature mostly has.
    double total = 0.0;
    for (const double v : a)
        total += v;
    const double sign = total >= 0.0 ? 1.0 : -1.0;
    std::vector<XY> region = {{Min, Min}, {Max, Min}, {Max, Max}, {Min, Max}};
    for (size_t k = 0; k < ts.size() && !region.empty(); ++k) {
        const double b = ax[k] - a[k], c = ay[k] - a[k];
        if (std::fabs(b) + std::fabs(c) <= NumericTol) {
            if (sign * a[k] < -NumericTol)
                region.clear(); // no move changes the sign here, and it is wrong already
            continue;
        }
        region = Clip(region, sign * a[k], sign * b, sign * c);
    }
    if (region.size() < 3)
        return nullptr;
    double base[3] = {0.0, 0.0, 0.0};
    if (Operation == kControlPointPositions) {
        const double w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][CtlPtIdx] : 1.0;
        for (int c = 0; c < std::min(CAGD_NUM_OF_PT_COORD(Crv->PType), 3); ++c)
            base[c] = Crv->Points[c + 1][CtlPtIdx] / w;
    }
    VPVertexStruct *verts = nullptr;
    for (auto it = region.rbegin(); it != region.rend(); ++it) {
        verts = VPAllocVertex2(verts);
        verts->Coord[0] = base[0] + (*it)[0];
        verts->Coord[1] = base[1] + (*it)[1];
        verts->Coord[2] = base[2];
    }
    return VPGenPOLYObject(VPAllocPolygon(0, verts, nullptr));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
