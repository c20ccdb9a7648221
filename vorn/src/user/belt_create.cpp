// A belt around a cyclic sequence of circles, each run clockwise (positive
// radius) or counter-clockwise (negative), as a belt runs around pulleys.
//
// With the signed radius r_i and the unit left normal n of the straight run
// from circle i to circle j, the run leaves circle i at c_i + r_i n and meets
// circle j at c_j + r_j n; it is tangent to both when n . (c_j - c_i) =
// r_i - r_j, and runs forward when n is turned from the centre line to its
// left. Adding the same d to every signed radius keeps every n: the belt's
// offsets by d to the left are the belts of the radii r_i + d, so the band's
// two borders come out of the same construction.
#include <cmath>
#include <vector>

#include "cagd.h"
#include "user.h"
#include "common/exception_guard.h"

namespace {

struct Circle {
    double X, Y, R; // R signed: positive clockwise
};

struct Run {
    double Nx, Ny; // unit left normal of the straight run
};

// Left normal angle of each run i -> i + 1 (cyclic); false when two circles
// are too close for a tangent of the asked sense.
bool Runs(const std::vector<Circle> &C, std::vector<Run> &Out)
{
    const size_t n = C.size();
    for (size_t i = 0; i < n; ++i) {
        const Circle &a = C[i], &b = C[(i + 1) % n];
        const double dx = b.X - a.X, dy = b.Y - a.Y, d = std::hypot(dx, dy);
        if (d <= 0.0)
            return false;
        const double s = (a.R - b.R) / d;
        if (std::fabs(s) >= 1.0)
            return false;
        const double ux = dx / d, uy = dy / d, k = std::sqrt(1.0 - s * s);
        Out.push_back({s * ux - k * uy, s * uy + k * ux});
    }
    return true;
}

// The arc about Centre of signed radius R that the normal angle sweeps from
// Phi0 by Sweep (radians, any sign), as a curve from its start to its end.
CagdCrvStruct *Arc(double X, double Y, double R, double Phi0, double Sweep)
{
    const double centre[3] = {X, Y, 0.0};
    // A negative radius puts the point opposite the normal.
    const double psi0 = (Phi0 + (R < 0.0 ? M_PI : 0.0)) * 180.0 / M_PI, sweep = Sweep * 180.0 / M_PI;
    if (sweep >= 0.0)
        return CagdCrvCreateArc(centre, std::fabs(R), psi0, psi0 + sweep);
    CagdCrvStruct *ccw = CagdCrvCreateArc(centre, std::fabs(R), psi0 + sweep, psi0);
    CagdCrvStruct *cw = ccw != nullptr ? CagdCrvReverse(ccw) : nullptr;
    CagdCrvFree(ccw);
    return cw;
}

// The closed belt of the circles (signed radii R + Offset) as one curve.
CagdCrvStruct *Belt(const std::vector<Circle> &C, const std::vector<Run> &Runs, double Offset)
{
    const size_t n = C.size();
    CagdCrvStruct *chain = nullptr, *last = nullptr;
    auto append = [&](CagdCrvStruct *Crv) {
        if (Crv == nullptr)
            return false;
        (last == nullptr ? chain : last->Pnext) = Crv;
        last = Crv;
        return true;
    };
    bool ok = true;
    for (size_t i = 0; i < n && ok; ++i) {
        const Circle &a = C[i], &b = C[(i + 1) % n];
        const Run &in = Runs[(i + n - 1) % n], &out = Runs[i];
        // Around circle i from the run that arrives to the run that leaves,
        // in its own sense; a run that leaves where the last arrived has no arc.
        const double phiIn = std::atan2(in.Ny, in.Nx), phiOut = std::atan2(out.Ny, out.Nx);
        double sweep = a.R > 0.0 ? -std::remainder(phiIn - phiOut - M_PI, 2.0 * M_PI) - M_PI
                                 : std::remainder(phiOut - phiIn - M_PI, 2.0 * M_PI) + M_PI;
        if (std::fabs(sweep) >= 2.0 * M_PI - 1e-12)
            sweep = 0.0;
        const double r = a.R + Offset;
        if (std::fabs(sweep) * std::fabs(r) > 1e-12)
            ok = append(Arc(a.X, a.Y, r, phiIn, sweep));
        const double rb = b.R + Offset;
        const double p0[3] = {a.X + r * out.Nx, a.Y + r * out.Ny, 0.0};
        const double p1[3] = {b.X + rb * out.Nx, b.Y + rb * out.Ny, 0.0};
        ok = ok && append(CagdMergePtPt2(p0, p1));
    }
    CagdCrvStruct *merged = ok ? CagdMergeCrvList(chain, false) : nullptr;
    CagdCrvFreeList(chain);
    return merged;
}

double Cross(double Ax, double Ay, double Bx, double By)
{
    return Ax * By - Ay * Bx;
}

// Whether two straight runs of the belt cross (at points inside both).
bool RunsCross(const std::vector<Circle> &C, const std::vector<Run> &Runs, size_t I, size_t J)
{
    const size_t n = C.size();
    auto ends = [&](size_t K, double *P) {
        const Circle &a = C[K], &b = C[(K + 1) % n];
        P[0] = a.X + a.R * Runs[K].Nx;
        P[1] = a.Y + a.R * Runs[K].Ny;
        P[2] = b.X + b.R * Runs[K].Nx;
        P[3] = b.Y + b.R * Runs[K].Ny;
    };
    double p[4], q[4];
    ends(I, p);
    ends(J, q);
    const double d1 = Cross(p[2] - p[0], p[3] - p[1], q[0] - p[0], q[1] - p[1]);
    const double d2 = Cross(p[2] - p[0], p[3] - p[1], q[2] - p[0], q[3] - p[1]);
    const double d3 = Cross(q[2] - q[0], q[3] - q[1], p[0] - q[0], p[1] - q[1]);
    const double d4 = Cross(q[2] - q[0], q[3] - q[1], p[2] - q[0], p[3] - q[1]);
    return d1 * d2 < 0.0 && d3 * d4 < 0.0;
}

} // namespace

extern "C" {

VPObjectStruct *UserBeltCreate(const VPVertexStruct *Circs, double BeltThickness, double BoundingArcs,
                               int Reserved, int *Intersects, const char **Error)
try {
    (void)BoundingArcs;
    (void)Reserved;
    if (Intersects != nullptr)
        *Intersects = 0;
    const char *dummy = nullptr;
    const char *&error = Error != nullptr ? *Error : dummy;
    error = nullptr;
    std::vector<Circle> circles;
    for (const VPVertexStruct *v = Circs; v != nullptr; v = v->Pnext) {
        if (!std::isfinite(v->Coord[0]) || !std::isfinite(v->Coord[1]) || !std::isfinite(v->Coord[2]) ||
            v->Coord[2] == 0.0) {
            error = "Belt circles need finite centres and non-zero radii";
            return nullptr;
        }
        circles.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        if (v->Pnext == Circs)
            break; // a ring
    }
    if (circles.size() < 2) {
        error = "At least two circles are needed for a belt";
        return nullptr;
    }
    if (!std::isfinite(BeltThickness) || BeltThickness < 0.0) {
        error = "The belt thickness must not be negative";
        return nullptr;
    }
    std::vector<Run> runs;
    if (!Runs(circles, runs)) {
        error = "Two consecutive circles are too close for a belt between them";
        return nullptr;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    CagdCrvStruct *mid = Belt(circles, runs, 0.0);
    if (list == nullptr || mid == nullptr) {
        VPFreeObject(list);
        CagdCrvFree(mid);
        error = "Failed to construct the belt curves";
        return nullptr;
    }
    VPObjectStruct *midObj = VPGenCrvObject("Belt", mid, nullptr);
    VPListObjectAppend(list, midObj);
    if (BeltThickness > 0.0) {
        const char *names[2] = {"BeltLeft", "BeltRight"};
        const double offsets[2] = {0.5 * BeltThickness, -0.5 * BeltThickness};
        for (int k = 0; k < 2; ++k) {
            CagdCrvStruct *side = Belt(circles, runs, offsets[k]);
            if (side == nullptr) {
                VPFreeObject(list);
                error = "Failed to construct the belt curves";
                return nullptr;
            }
            VPListObjectAppend(list, VPGenCrvObject(names[k], side, nullptr));
        }
    }
    if (Intersects != nullptr) {
        const size_t n = runs.size();
        for (size_t i = 0; i < n && *Intersects == 0; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (RunsCross(circles, runs, i, j)) {
                    *Intersects = 1;
                    break;
                }
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
