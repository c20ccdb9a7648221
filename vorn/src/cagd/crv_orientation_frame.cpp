// The rotation-minimising frame along a curve by double reflection.
#include <algorithm>
#include <cmath>

#include "cagd_crv_frame.h"
#include "common/exception_guard.h"

namespace
{

// Carries a normal along the curve from the start of its domain to a parameter, twisting as little
// as possible, and returns it with the tangent there. The walk takes uniform steps, reflecting the
// normal from sample to sample, and ends with a shorter step to the parameter itself. With
// Precompute the walk covers the whole domain and leaves its samples in a buffer for the caller.
// Later calls that pass this buffer with Precompute off start from a stored sample, so the buffer
// has to come from the same curve.
struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

Vec3 operator-(Vec3 A, Vec3 B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
Vec3 operator*(double S, Vec3 A) { return {S * A.X, S * A.Y, S * A.Z}; }
double Dot(Vec3 A, Vec3 B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
Vec3 Cross(Vec3 A, Vec3 B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
// A zero vector comes back unchanged, which lets the caller detect a degenerate normal by its
// length.
Vec3 Unit(Vec3 A)
{
    const double len = std::sqrt(Dot(A, A));
    return len > 0 ? (1.0 / len) * A : A;
}

struct Sample {
    Vec3 Pos, Tan;
    bool Ok;
};

// Ok demands both evaluations and a tangent longer than 1e-12, since a vanishing tangent gives no
// plane for the normal.
Sample At(const CagdCrvStruct *Crv, double t)
{
    Sample s{};
    double pt[3], tan[3];
    s.Ok = CagdCrvEvalToE3(Crv, t, pt) && CagdCrvTangentToData(Crv, t, true, tan);
    s.Pos = {pt[0], pt[1], pt[2]};
    s.Tan = {tan[0], tan[1], tan[2]};
    s.Ok = s.Ok && Dot(s.Tan, s.Tan) > 1e-24;
    return s;
}

// The normal at B carried from the normal R at A by two reflections.
Vec3 Reflect(const Sample &A, Vec3 R, const Sample &B)
{
    // The first reflection, across the plane halfway between the two points, is skipped when they
    // coincide because it divides by the squared distance.
    const Vec3 v1 = B.Pos - A.Pos;
    const double c1 = Dot(v1, v1);
    Vec3 rL = R, tL = A.Tan;
    if (c1 > 1e-30) {
        rL = rL - (2 / c1 * Dot(v1, R)) * v1;
        tL = tL - (2 / c1 * Dot(v1, A.Tan)) * v1;
    }
    // The second reflection takes the reflected tangent onto B's tangent, given equal lengths, and
    // is not needed if they already agree.
    const Vec3 v2 = B.Tan - tL;
    const double c2 = Dot(v2, v2);
    if (c2 > 1e-30)
        rL = rL - (2 / c2 * Dot(v2, rL)) * v2;
    // Keep it exactly orthogonal to the tangent against drift.
    return Unit(rL - Dot(rL, B.Tan) * B.Tan);
}

// Crossing with the axis where T is smallest avoids a near-zero product: T = (1, 0, 0) picks Z and
// gives (0, -1, 0).
Vec3 StartNormal(Vec3 T)
{
    const double a[3] = {std::fabs(T.X), std::fabs(T.Y), std::fabs(T.Z)};
    Vec3 axis{0, 0, 1};
    if (a[1] < a[2] && a[1] <= a[0])
        axis = {0, 1, 0};
    else if (a[0] < a[2] && a[0] < a[1])
        axis = {1, 0, 0};
    return Unit(Cross(T, axis));
}

constexpr int kStepsPerSpan = 16;

} // namespace

VornBType CagdCrvOrientationFrame(const CagdCrvStruct *Crv, double t, double Tangent[3],
                                  double Normal[3], double **Nrmls, int *NumNrmls,
                                  VornBType Precompute)
try {
    double t0, t1;
    if (Crv == nullptr || !CagdCrvDomain(Crv, &t0, &t1))
        return false;
    t = std::clamp(t, t0, t1);
    // The count grows with the number of control points: Length 10 gives 160 steps, Length 4 or
    // less gives 64.
    const int steps = std::max(64, kStepsPerSpan * Crv->Length);
    const double dt = (t1 - t0) / steps;

    const bool haveBuffer = Nrmls != nullptr && *Nrmls != nullptr && NumNrmls != nullptr &&
                            *NumNrmls > 0 && !Precompute;
    double from = t0;
    Vec3 normal;
    if (haveBuffer) {
        const double *buf = *Nrmls;
        // The index assumes the uniform spacing of the precomputing walk; the loop below steps
        // back if rounding chose a sample beyond t.
        int i = std::clamp(static_cast<int>((t - t0) / (dt > 0 ? dt : 1)), 0, *NumNrmls - 1);
        while (i > 0 && buf[4 * i] > t)
            i--;
        from = buf[4 * i];
        normal = {buf[4 * i + 1], buf[4 * i + 2], buf[4 * i + 3]};
    } else {
        Sample s = At(Crv, t0);
        if (!s.Ok)
            return false;
        normal = StartNormal(s.Tan);
        double *buf = nullptr;
        if (Precompute && Nrmls != nullptr && NumNrmls != nullptr) {
            buf = static_cast<double *>(VornMalloc(sizeof(double) * 4 * (steps + 1)));
            buf[0] = t0, buf[1] = normal.X, buf[2] = normal.Y, buf[3] = normal.Z;
        }
        // Propagate over the whole domain when sampling, else up to t.
        const double until = buf != nullptr ? t1 : t;
        int i = 0;
        for (; i < steps && t0 + (i + 1) * dt <= until; i++) {
            const Sample next = At(Crv, t0 + (i + 1) * dt);
            // A bad sample is passed over: the old normal is kept and the next reflection starts
            // from the last good sample.
            if (next.Ok) {
                normal = Reflect(s, normal, next);
                s = next;
            }
            if (buf != nullptr) {
                double *slot = buf + 4 * (i + 1);
                slot[0] = t0 + (i + 1) * dt, slot[1] = normal.X, slot[2] = normal.Y,
                slot[3] = normal.Z;
            }
        }
        if (buf != nullptr) {
            *Nrmls = buf;
            *NumNrmls = i + 1;
            // The buffer now exists and Precompute is off, so this call takes the lookup branch
            // and recurses no further.
            return CagdCrvOrientationFrame(Crv, t, Tangent, Normal, Nrmls, NumNrmls, false);
        }
        from = t0 + i * dt;
    }
    const Sample a = At(Crv, from), b = At(Crv, t);
    if (!b.Ok)
        return false;
    // Without a usable earlier sample, or already at t, the normal is just projected square to the
    // tangent.
    if (a.Ok && from < t)
        normal = Reflect(a, normal, b);
    else
        normal = Unit(normal - Dot(normal, b.Tan) * b.Tan);
    // The normal has length one or nearly zero here, so 0.5 separates the two cases.
    if (Dot(normal, normal) < 0.5)
        return false;
    Tangent[0] = b.Tan.X, Tangent[1] = b.Tan.Y, Tangent[2] = b.Tan.Z;
    Normal[0] = normal.X, Normal[1] = normal.Y, Normal[2] = normal.Z;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
