// Moving frames, scales and placement of swept cross sections.
#include "common/sweep_frame.h"

#include <algorithm>
#include <cmath>

#include "common/bsp_basis.h"
#include "common/knot_vectors.h"
#include "common/spline_fit.h"

namespace vorn::sweep
{

namespace
{

// Steps of the rotation-minimising table. It holds one entry more, so that both ends of the axis
// domain are stored.
constexpr int kTableSize = 512;

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const double *a, const double *b, double *out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalize(double *v)
{
    const double len = std::sqrt(Dot(v, v));
    // The negated comparison also rejects a NaN length. On failure V keeps its values.
    if (!(len > 1e-300))
        return false;
    for (int k = 0; k < 3; ++k)
        v[k] /= len;
    return true;
}

// The part of V orthogonal to unit T, normalised; false when V is parallel.
bool Orthogonal(const double *V, const double *T, double *Out)
{
    // With V = (3, 4, 0) and T = (1, 0, 0), d is 3, the remainder is (0, 4, 0) and Out becomes (0,
    // 1, 0). T must be a unit vector, or the remainder is not orthogonal to it.
    const double d = Dot(V, T);
    for (int k = 0; k < 3; ++k)
        Out[k] = V[k] - d * T[k];
    return Normalize(Out);
}

// t in the axis domain mapped onto Crv's domain.
double MapParam(const CagdCrvStruct *Crv, double t, double T0, double T1)
{
    double a, b;
    CagdCrvDomain(Crv, &a, &b);
    // An affine map: for an axis over [0, 2] and a curve over [0, 1], t = 0.5 gives 0.25. An empty
    // axis domain gives the curve's start instead of a division by zero.
    return T1 > T0 ? a + (b - a) * (t - T0) / (T1 - T0) : a;
}

// One double-reflection step of a rotation-minimising frame from (x0, t0, n0)
// to (x1, t1): Wang, Juettler, Zheng and Liu's method.
void DoubleReflection(const double *X0, const double *T0, const double *N0, const double *X1,
                      const double *T1, double *N1)
{
    double v1[3], nl[3], tl[3];
    for (int k = 0; k < 3; ++k)
        v1[k] = X1[k] - X0[k];
    const double c1 = Dot(v1, v1);
    // Coincident points define no mirror plane, so the first reflection is skipped and the frame
    // goes on to the second one unchanged.
    if (!(c1 > 0.0)) {
        std::copy(N0, N0 + 3, nl);
        std::copy(T0, T0 + 3, tl);
    } else {
        // Reflects normal and tangent in the plane halfway between X0 and X1. Dividing by the
        // squared length c1 makes a normalised v1 unnecessary.
        const double rn = 2.0 / c1 * Dot(v1, N0), rt = 2.0 / c1 * Dot(v1, T0);
        for (int k = 0; k < 3; ++k) {
            nl[k] = N0[k] - rn * v1[k];
            tl[k] = T0[k] - rt * v1[k];
        }
    }
    double v2[3];
    for (int k = 0; k < 3; ++k)
        v2[k] = T1[k] - tl[k];
    const double c2 = Dot(v2, v2);
    // The second reflection carries the reflected tangent tl onto T1, and the normal goes with it.
    // When the two tangents already agree there is nothing to reflect, and r = 0 leaves nl as it
    // is.
    const double r = c2 > 0.0 ? 2.0 / c2 * Dot(v2, nl) : 0.0;
    for (int k = 0; k < 3; ++k)
        N1[k] = nl[k] - r * v2[k];
    // Keep it exactly orthogonal and unit despite rounding.
    double fixed[3];
    if (Orthogonal(N1, T1, fixed))
        std::copy(fixed, fixed + 3, N1);
}

} // namespace

FrameKind FrameKindOf(const void *Frame, int Kind)
{
    // A null Frame wins over whatever Kind says. Otherwise 2 and 0 are special, and every other
    // value counts as an up vector.
    if (Frame == nullptr)
        return FrameKind::Minimal;
    return Kind == 2 ? FrameKind::Curve : Kind == 0 ? FrameKind::Fixed : FrameKind::UpVector;
}

Setup SetupOf(const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv, double Scale,
              const void *Frame, int Kind)
{
    Setup s;
    s.Axis = Axis;
    s.ScaleCrv = ScaleCrv;
    s.Scale = Scale;
    s.Kind = FrameKindOf(Frame, Kind);
    // Kind alone decides how the untyped pointer is read, so it must match what Frame points to.
    // Curves are kept by pointer and must outlive the sweep, while a vector is copied into Vec.
    if (s.Kind == FrameKind::Curve)
        s.FrameCrv = static_cast<const CagdCrvStruct *>(Frame);
    else if (Frame != nullptr)
        std::copy(static_cast<const double *>(Frame), static_cast<const double *>(Frame) + 3,
                  s.Vec);
    return s;
}

bool Sweeper::Tangent(double t, double T[3]) const
{
    if (!CagdCrvTangentToData(S.Axis, t, TRUE, T))
        return false;
    if (Normalize(T))
        return true;
    // A vanishing derivative (a cusp-free degenerate span): look a little aside.
    const double h = 1e-7 * (T1 - T0);
    // The probe steps forward, except at the domain's end, where it steps back; over [0, 1] the
    // step is 1e-7. If the derivative vanishes there too, the caller gets false.
    return CagdCrvTangentToData(S.Axis, std::clamp(t + (t < T1 ? h : -h), T0, T1), TRUE, T) &&
           Normalize(T);
}

double Sweeper::ScaleAt(double t) const
{
    if (S.ScaleCrv == nullptr)
        return S.Scale;
    double buf[CAGD_MAX_PT_SIZE];
    // When the scale curve cannot be evaluated, the constant scale stands alone; otherwise the two
    // are multiplied.
    if (!CagdCrvEvalToData(S.ScaleCrv, MapParam(S.ScaleCrv, t, T0, T1), buf))
        return S.Scale;
    // A rational value has its weight in slot 0 and the homogeneous coordinate in slot 1, so it
    // needs the division; a polynomial one has the coordinate in slot 0.
    const bool rational = CAGD_IS_RATIONAL_PT(S.ScaleCrv->PType);
    return S.Scale * (rational ? buf[1] / buf[0] : buf[0]);
}

// Must succeed before Placement is called: it sets T0 and T1 and, for the Minimal kind, fills the
// table that Placement starts from.
bool Sweeper::Init(const Setup &Setup_, ReportFunc Report)
{
    S = Setup_;
    if (S.Axis == nullptr || (S.Kind == FrameKind::Curve && S.FrameCrv == nullptr)) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (!CagdCrvDomain(S.Axis, &T0, &T1))
        return false;
    // The other kinds derive their frame from the axis and Vec or FrameCrv at each call, so they
    // need no table.
    if (S.Kind != FrameKind::Minimal)
        return true;
    // The table of rotation-minimising normals.
    Params.resize(kTableSize + 1);
    Normals.resize(kTableSize + 1);
    double x0[3], t0[3], n0[3];
    if (!CagdCrvEvalToE3(S.Axis, T0, x0) || !Tangent(T0, t0)) {
        Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return false;
    }
    const double xAxis[3] = {1, 0, 0}, yAxis[3] = {0, 1, 0};
    // X serves as the start direction unless it lies within about 2.6 degrees of the tangent
    // (cosine above 0.999), where its orthogonal part would be badly conditioned. Y is then nearly
    // perpendicular to the tangent, so it cannot fail as well.
    if (!Orthogonal(xAxis, t0, n0) || std::fabs(Dot(xAxis, t0)) > 0.999)
        Orthogonal(yAxis, t0, n0);
    Params[0] = T0;
    std::copy(n0, n0 + 3, Normals[0].begin());
    for (int i = 1; i <= kTableSize; ++i) {
        const double t = T0 + (T1 - T0) * i / kTableSize;
        double x1[3], t1[3], n1[3];
        if (!CagdCrvEvalToE3(S.Axis, t, x1) || !Tangent(t, t1)) {
            Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
            return false;
        }
        // Each normal follows from the one before, so the entries are filled in order and the
        // point, tangent and normal are carried forward at the end of each pass.
        DoubleReflection(x0, t0, n0, x1, t1, n1);
        Params[static_cast<size_t>(i)] = t;
        std::copy(n1, n1 + 3, Normals[static_cast<size_t>(i)].begin());
        std::copy(x1, x1 + 3, x0);
        std::copy(t1, t1 + 3, t0);
        std::copy(n1, n1 + 3, n0);
    }
    return true;
}

bool Sweeper::Placement(double t, double A[3], double M[3][3], double &Scale) const
{
    double T[3], N[3];
    if (!CagdCrvEvalToE3(S.Axis, t, A) || !Tangent(t, T))
        return false;
    switch (S.Kind) {
    case FrameKind::Minimal: {
        // From the table entry at or before t, one reflection step to t.
        const size_t i =
            std::min(static_cast<size_t>(std::max(0.0, (t - T0) / (T1 - T0) * kTableSize)),
                     static_cast<size_t>(kTableSize));
        // Entry i is clamped to the table for t outside the domain. Over [0, 1], t = 0.3 gives
        // 153.6 and so entry 153. Init has already evaluated the axis and tangent there, so the
        // results are not checked again.
        double xi[3], ti[3];
        CagdCrvEvalToE3(S.Axis, Params[i], xi);
        Tangent(Params[i], ti);
        DoubleReflection(xi, ti, Normals[i].data(), A, T, N);
        break;
    }
    case FrameKind::Fixed: {
        double t0[3], x0[3];
        CagdCrvEvalToE3(S.Axis, T0, x0);
        if (!Tangent(T0, t0) || !Orthogonal(S.Vec, t0, N))
            return false;
        // The start tangent replaces the local one, so all three frame vectors stay constant; just
        // A and the scale still depend on t.
        std::copy(t0, t0 + 3, T);
        break;
    }
    case FrameKind::UpVector:
        // Fails wherever the axis runs parallel to the up vector, since no normal can be derived
        // there.
        if (!Orthogonal(S.Vec, T, N))
            return false;
        break;
    case FrameKind::Curve: {
        double f[3];
        // The frame curve's value is read as a direction, not as a position; its part along T is
        // dropped, and a value parallel to T fails.
        if (!CagdCrvEvalToE3(S.FrameCrv, MapParam(S.FrameCrv, t, T0, T1), f) ||
            !Orthogonal(f, T, N))
            return false;
        break;
    }
    }
    double B[3];
    // The order T x N makes (N, B, T) right-handed: T = (0, 0, 1) and N = (1, 0, 0) give B = (0,
    // 1, 0).
    Cross(T, N, B);
    for (int k = 0; k < 3; ++k) {
        M[0][k] = N[k];
        M[1][k] = B[k];
        M[2][k] = T[k];
    }
    Scale = ScaleAt(t);
    return true;
}

void BlendSections(const std::vector<double *const *> &Points, CagdPointType PType, int NumPts,
                   const std::vector<double> &Params, double t, std::vector<double> &Out)
{
    Out.assign(static_cast<size_t>(NumPts) * CAGD_MAX_PT_SIZE, 0.0);
    const size_t n = Points.size();
    size_t k = 0;
    // Stops at the last interval, so that also serves a t beyond it. For sections at 0, 1 and 2, t
    // = 1.5 gives k = 1 and f = 0.5.
    while (k + 2 < n && t > Params[k + 1])
        ++k;
    // Needs at least one section, as n - 1 would wrap around for none. With a single one k2 equals
    // k, f is 0 and the section is copied.
    const size_t k2 = std::min(k + 1, n - 1);
    const double span = n > 1 ? Params[k2] - Params[k] : 0.0;
    const double f = span > 0.0 ? std::clamp((t - Params[k]) / span, 0.0, 1.0) : 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    for (int j = 0; j < NumPts; ++j) {
        double *slot = Out.data() + static_cast<size_t>(j) * CAGD_MAX_PT_SIZE;
        // A polynomial section has its weight slot set to 1 and its entry 0 is not read; for a
        // rational one the loop starts at 0 and overwrites the slot with the blended weight.
        slot[0] = 1.0;
        for (int c = rational ? 0 : 1; c <= last; ++c)
            slot[c] = (1.0 - f) * Points[k][c][j] + f * Points[k2][c][j];
    }
}

void Place(const double *C, CagdPointType PType, const double A[3], const double M[3][3],
           double Scale, double AxisWeight, double Out[4])
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int dim = CAGD_NUM_OF_PT_COORD(PType);
    const double w = rational ? C[0] : 1.0;
    // Missing coordinates stay zero, so a planar section lies in the plane of N and B. Coordinates
    // past the third are ignored.
    double x[3] = {0, 0, 0};
    for (int k = 0; k < std::min(dim, 3); ++k)
        x[k] = C[k + 1]; // homogeneous: w times the local coordinate
    // A is multiplied by w because x already contains it. With w = 2, x = (2, 0, 0), A = (5, 0,
    // 0), N = (1, 0, 0), scale 3 and axis weight 1, the result is weight 2 and first coordinate
    // 16, which is 8 = 5 + 3 * 1 after division.
    Out[0] = AxisWeight * w;
    for (int k = 0; k < 3; ++k)
        Out[k + 1] =
            AxisWeight * (w * A[k] + Scale * (x[0] * M[0][k] + x[1] * M[1][k] + x[2] * M[2][k]));
}

namespace
{

std::vector<double> SectionParams(const Sections &Sec, double T0, double T1)
{
    if (!Sec.Params.empty())
        return Sec.Params;
    const size_t n = Sec.Points.size();
    // A single section sits at T0 and the loop does not run, so n - 1 is never a zero divisor.
    // Three sections over [0, 1] get 0, 0.5 and 1.
    std::vector<double> p(n, T0);
    for (size_t k = 1; k < n; ++k)
        p[k] = T0 + (T1 - T0) * static_cast<double>(k) / static_cast<double>(n - 1);
    return p;
}

} // namespace

bool PlaceQuick(const Sweeper &Sw, const Sections &Sec, const CagdCrvStruct *OpenAxis,
                std::vector<double> *Mesh, ReportFunc Report)
{
    const int len = OpenAxis->Length, n = Sec.NumPts;
    const bool axisRational = CAGD_IS_RATIONAL_PT(OpenAxis->PType);
    const std::vector<double> params = SectionParams(Sec, Sw.T0, Sw.T1);
    for (int c = 0; c < 4; ++c)
        Mesh[c].assign(static_cast<size_t>(len * n), 0.0);
    std::vector<double> section;
    for (int i = 0; i < len; ++i) {
        // The clamp keeps rounding in the abscissa from pushing t outside the axis domain.
        const double t =
            std::clamp(GrevilleAbscissa(OpenAxis->KnotVector, OpenAxis->Order, i), Sw.T0, Sw.T1);
        double a[3], m[3][3], scale;
        if (!Sw.Placement(t, a, m, scale)) {
            Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
            return false;
        }
        double ctl[3];
        // The control point in Euclidean form takes the place of the axis point a from Placement.
        // Its weight is passed separately, and Place multiplies it back into all four coordinates.
        CagdCoerceToE3(ctl, OpenAxis->Points, i, OpenAxis->PType);
        const double w = axisRational ? OpenAxis->Points[0][i] : 1.0;
        BlendSections(Sec.Points, Sec.PType, n, params, t, section);
        for (int j = 0; j < n; ++j) {
            double out[4];
            Place(section.data() + static_cast<size_t>(j) * CAGD_MAX_PT_SIZE, Sec.PType, ctl, m,
                  scale, w, out);
            for (int c = 0; c < 4; ++c)
                Mesh[c][static_cast<size_t>(i * n + j)] = out[c];
        }
    }
    return true;
}

bool PlaceFitted(const Sweeper &Sw, const Sections &Sec, int Order, double Tol,
                 std::vector<double> &KV, int &Len, std::vector<double> *Mesh, ReportFunc Report)
{
    const int n = Sec.NumPts;
    const std::vector<double> params = SectionParams(Sec, Sw.T0, Sw.T1);
    constexpr int kMaxLen = 4096;
    // A spline needs at least as many points as its order. Each further round rebuilds samples,
    // knots and fit from scratch with twice the points.
    int len = std::max(Order, 4);
    std::vector<double> section;
    while (true) {
        // The exact tracks (homogeneous, the weight constant along each) at
        // four samples per span of the current knots.
        const int numSamples = std::max(4 * len, 64);
        std::vector<double> t(static_cast<size_t>(numSamples + 1));
        // Column 4 * j + c holds homogeneous coordinate c of section point j, one entry per
        // sample, so that a single factorisation serves all the tracks.
        std::vector<std::vector<double>> cols(static_cast<size_t>(4 * n),
                                              std::vector<double>(t.size()));
        for (int s = 0; s <= numSamples; ++s) {
            t[static_cast<size_t>(s)] = Sw.T0 + (Sw.T1 - Sw.T0) * s / numSamples;
            double a[3], m[3][3], scale;
            if (!Sw.Placement(t[static_cast<size_t>(s)], a, m, scale)) {
                Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
                return false;
            }
            BlendSections(Sec.Points, Sec.PType, n, params, t[static_cast<size_t>(s)], section);
            for (int j = 0; j < n; ++j) {
                double out[4];
                // Here a is the Euclidean point on the axis itself, so no axis weight is left to
                // apply.
                Place(section.data() + static_cast<size_t>(j) * CAGD_MAX_PT_SIZE, Sec.PType, a, m,
                      scale, 1.0, out);
                for (int c = 0; c < 4; ++c)
                    cols[static_cast<size_t>(4 * j + c)][static_cast<size_t>(s)] = out[c];
            }
        }
        KV.assign(static_cast<size_t>(len + Order), 0.0);
        BspKnotUniformOpen(len, Order, KV.data());
        BspKnotAffineTrans(KV.data(), len + Order, Sw.T0, Sw.T1);
        std::vector<std::vector<double>> pts;
        // With the ends clamped, the first and last mesh rows take the exact tracks at T0 and T1.
        if (!fit::FitColumns(KV.data(), len, Order, t, cols, true, pts)) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return false;
        }
        // The largest Euclidean error of any track at the samples.
        double worst = 0.0, basis[CAGD_MAX_ORDER];
        for (size_t s = 0; s < t.size(); ++s) {
            // Only Order basis functions are nonzero at t[s], belonging to control points span -
            // Order + 1 to span; for order 4 and span 5 these are 2 to 5.
            const int span = bsp::FindSpan(KV.data(), len, Order, t[s]);
            bsp::BasisFuncs(KV.data(), Order, span, t[s], basis);
            for (int j = 0; j < n; ++j) {
                // Dividing the homogeneous difference by the track's weight turns it into a
                // Euclidean one, so that Tol is a plain distance.
                const double w = cols[static_cast<size_t>(4 * j)][s];
                double d2 = 0.0;
                for (int c = 1; c < 4; ++c) {
                    double v = 0.0;
                    for (int q = 0; q < Order; ++q)
                        v += basis[q] * pts[static_cast<size_t>(4 * j + c)]
                                           [static_cast<size_t>(span - Order + 1 + q)];
                    const double d = (v - cols[static_cast<size_t>(4 * j + c)][s]) / w;
                    d2 += d * d;
                }
                worst = std::max(worst, d2);
            }
        }
        // The maximum is kept squared, hence the root. At the size limit the last fit is accepted
        // whatever its error, so a true result does not prove that Tol was met. Order 5 goes 5,
        // 10, ... and stops at 2560 points.
        if (std::sqrt(worst) <= Tol || 2 * len > kMaxLen) {
            Len = len;
            for (int c = 0; c < 4; ++c) {
                Mesh[c].assign(static_cast<size_t>(len * n), 0.0);
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < len; ++i)
                        Mesh[c][static_cast<size_t>(i * n + j)] =
                            pts[static_cast<size_t>(4 * j + c)][static_cast<size_t>(i)];
            }
            return true;
        }
        len *= 2;
    }
}

double SquaredPlacementError(const Sweeper &Sw, double t, const double Local[3], const double P[3])
{
    double a[3], m[3][3], scale;
    if (!Sw.Placement(t, a, m, scale))
        return 0.0;
    double d[3];
    for (int k = 0; k < 3; ++k)
        d[k] = P[k] - a[k];
    // Compares distances from the axis point, so a rotation about the tangent does not count. For
    // Local = (3, 4, 0) and scale 1, a point in the normal plane 6 away instead of 5 gives 1.
    const double radial = std::sqrt(Dot(d, d)) - std::fabs(scale) * std::sqrt(Dot(Local, Local));
    const double along = Dot(d, m[2]) - scale * Local[2];
    return radial * radial + along * along;
}

} // namespace vorn::sweep
