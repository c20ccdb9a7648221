// Offset curves (130) and surfaces (140) have no exact B-spline form: they
// are approximated by cubic Hermite pieces (values and derivatives of the
// exact offset, Bezier pieces joined at the base's knots and at halvings of
// them) until every piece is within the file's resolution of the exact
// offset at its inner test points.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Bounds of the work on one offset: pieces of a curve, patches of a surface.
constexpr size_t kMostPieces = 4096;
constexpr size_t kMostPatches = 4096;

using PointFn = std::function<Vec3(double)>;
using SurfaceFn = std::function<Vec3(double, double)>;

double Distance(const Vec3 &A, const Vec3 &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

// The distinct knots of a direction inside [Low, High], ends included.
std::vector<double> Breaks(const double *Knots, int Length, int Order, double Low, double High)
{
    std::vector<double> breaks{Low};
    // Starting at index Order skips the knots that an open-ended vector repeats at its start, and
    // stopping at Length skips those at its end. The strict comparison drops repeated knots: with
    // order 4 and knots 0 0 0 0 1 1 2 2 2 2 the result over [0, 2] is {0, 1, 2}. A null Knots
    // leaves just {Low, High}, a single piece.
    for (int i = Order; Knots != nullptr && i < Length; ++i)
        if (Knots[i] > breaks.back() && Knots[i] < High)
            breaks.push_back(Knots[i]);
    breaks.push_back(High);
    return breaks;
}

// Keeps the old breaks and adds the middle of each interval, so n intervals become 2n: {0, 1, 3}
// gives {0, 0.5, 1, 2, 3}. Breaks must not be empty.
std::vector<double> Halved(const std::vector<double> &Breaks)
{
    std::vector<double> out{Breaks.front()};
    for (size_t i = 1; i < Breaks.size(); ++i) {
        out.push_back(0.5 * (Breaks[i - 1] + Breaks[i]));
        out.push_back(Breaks[i]);
    }
    return out;
}

// Derivative of F at T by central differences inside [Low, High].
Vec3 Derivative(const PointFn &F, double T, double Low, double High)
{
    // The step scales with the interval, and clamping to its ends turns the central difference
    // into a one-sided one there: at T = 2 in [2, 4] the samples are 2 and 2.00002. Dividing by b
    // - a rather than 2h keeps both cases right, but High must lie above Low.
    const double h = 1e-5 * (High - Low);
    const double a = std::max(Low, T - h), b = std::min(High, T + h);
    const Vec3 p = F(a), q = F(b);
    return {(q[0] - p[0]) / (b - a), (q[1] - p[1]) / (b - a), (q[2] - p[2]) / (b - a)};
}

// Interpolates F at the breaks and matches its one-sided slopes there. Breaks needs at least two
// increasing values.
OwnedCrv HermiteCurve(const PointFn &F, const std::vector<double> &Breaks)
{
    const size_t pieces = Breaks.size() - 1;
    // Neighbouring cubic pieces share their joint point, hence 3 * pieces + 1 points: two pieces
    // take 7. CubicPieceKnots then writes 4 + 3 + 4 = 11 knots, which is the 7 points plus the
    // order 4.
    OwnedCrv crv(BspCrvNew(static_cast<int>(3 * pieces + 1), 4, CAGD_PT_E3_TYPE));
    if (crv == nullptr)
        FailAt(0, "not enough memory for an offset curve");
    CubicPieceKnots(Breaks, crv->KnotVector);
    for (size_t i = 0; i <= pieces; ++i) {
        const double t = Breaks[i];
        const Vec3 p = F(t);
        // One-sided at the joints: the offset may turn a corner there.
        const Vec3 before = i > 0 ? Derivative(F, t, Breaks[i - 1], t) : Vec3{};
        const Vec3 after = i < pieces ? Derivative(F, t, t, Breaks[i + 1]) : Vec3{};
        for (int c = 0; c < 3; ++c) {
            // Point 3i is the joint itself, with its handles at 3i - 1 and 3i + 1. Coordinates
            // start at Points[1], as index 0 is the weight slot, unused by this point type.
            crv->Points[c + 1][3 * i] = p[static_cast<size_t>(c)];
            // A cubic Bezier handle lies a third of the piece's width along the derivative. For a
            // piece of width 3 that ends at value 7 with slope 2, the handle is 7 - 2 * 3 / 3 = 5.
            // The first joint has no piece before it and the last none after it.
            if (i > 0)
                crv->Points[c + 1][3 * i - 1] =
                    p[static_cast<size_t>(c)] - before[static_cast<size_t>(c)] *
                                                    (t - Breaks[i - 1]) / 3.0;
            if (i < pieces)
                crv->Points[c + 1][3 * i + 1] =
                    p[static_cast<size_t>(c)] + after[static_cast<size_t>(c)] *
                                                    (Breaks[i + 1] - t) / 3.0;
        }
    }
    return crv;
}

// The approximation with the fewest halvings that is within Tolerance, or
// the finest one within the bound of pieces.
OwnedCrv ApproximateCurve(const PointFn &F, std::vector<double> Breaks, double Tolerance)
{
    for (;;) {
        OwnedCrv crv = HermiteCurve(F, Breaks);
        double worst = 0;
        for (size_t i = 0; i + 1 < Breaks.size(); ++i)
            for (double f : {0.25, 0.5, 0.75}) {
                // The piece ends are interpolated, so the error is measured between them, at the
                // quarter points.
                const double t = Breaks[i] + f * (Breaks[i + 1] - Breaks[i]);
                Vec3 approx;
                CagdCrvEvalToE3(crv.get(), t, approx.data());
                worst = std::max(worst, Distance(approx, F(t)));
            }
        // Giving up on the bound returns the current curve even if it misses Tolerance. Starting
        // from one piece, the last try has 2048 pieces, because 2 * 2049 breaks exceeds 4096.
        if (worst <= Tolerance || 2 * Breaks.size() > kMostPieces)
            return crv;
        // All pieces are halved, not just the bad ones, so the next round starts over with twice
        // as many.
        Breaks = Halved(Breaks);
    }
}

// The tensor-product counterpart of HermiteCurve: bicubic patches on the grid U x V, with 3 * nu +
// 1 by 3 * nv + 1 control points. Both break lists need at least two increasing values.
OwnedSrf HermiteSurface(const SurfaceFn &F, const std::vector<double> &U,
                        const std::vector<double> &V)
{
    const size_t nu = U.size() - 1, nv = V.size() - 1;
    const size_t lengthU = 3 * nu + 1, lengthV = 3 * nv + 1;
    OwnedSrf srf(BspSrfNew(static_cast<int>(lengthU), static_cast<int>(lengthV), 4, 4,
                           CAGD_PT_E3_TYPE));
    if (srf == nullptr)
        FailAt(0, "not enough memory for an offset surface");
    CubicPieceKnots(U, srf->UKnotVector);
    CubicPieceKnots(V, srf->VKnotVector);
    // Every patch corner gets its value, its two derivatives and the twist,
    // one-sided towards the patch, so that kinks at the joints stay.
    for (size_t j = 0; j <= nv; ++j)
        for (size_t i = 0; i <= nu; ++i)
            for (int su = -1; su <= 1; su += 2)
                for (int sv = -1; sv <= 1; sv += 2) {
                    // The signs su and sv pick one of the up to four patches that meet at this
                    // corner; those outside the grid are skipped.
                    if ((su < 0 && i == 0) || (su > 0 && i == nu) || (sv < 0 && j == 0) ||
                        (sv > 0 && j == nv))
                        continue;
                    const double u = U[i], v = V[j];
                    // The widths are signed: towards the lower neighbour du is negative, and so is
                    // hu. The quotient ou is still the derivative in +u, while ou * du points into
                    // the patch. With U = {2, 4}, the corner at 4 has du = -2 and samples at
                    // 3.99998.
                    const double du = (su > 0 ? U[i + 1] : U[i - 1]) - u;
                    const double dv = (sv > 0 ? V[j + 1] : V[j - 1]) - v;
                    const double hu = 1e-5 * du, hv = 1e-5 * dv;
                    const Vec3 p = F(u, v), pu = F(u + hu, v), pv = F(u, v + hv),
                               puv = F(u + hu, v + hv);
                    for (int c = 0; c < 3; ++c) {
                        const size_t k = static_cast<size_t>(c);
                        const double ou = (pu[k] - p[k]) / hu, ov = (pv[k] - p[k]) / hv;
                        // The mixed second difference estimates the twist d2F/dudv from the same
                        // four samples, all of them inside the patch.
                        const double ouv = (puv[k] - pu[k] - pv[k] + p[k]) / (hu * hv);
                        // Index of the control column next to the corner on the patch's side: for
                        // i = 1 it is 2 when su is -1 and 4 when su is +1. Line b does the same
                        // for rows.
                        const size_t a = 3 * i + (su > 0 ? 1 : 0) - (su < 0 ? 1 : 0);
                        const size_t b = 3 * j + (sv > 0 ? 1 : 0) - (sv < 0 ? 1 : 0);
                        // Points are stored with u running fastest, so column a of row b is at b *
                        // lengthU + a.
                        const size_t corner = 3 * j * lengthU + 3 * i;
                        // The corner and the edge points beside it are written again by the other
                        // patches that share them. The values agree, since they depend on the same
                        // samples of F. The inner point set last belongs to this patch alone.
                        srf->Points[c + 1][corner] = p[k];
                        srf->Points[c + 1][3 * j * lengthU + a] = p[k] + ou * du / 3.0;
                        srf->Points[c + 1][b * lengthU + 3 * i] = p[k] + ov * dv / 3.0;
                        srf->Points[c + 1][b * lengthU + a] =
                            p[k] + ou * du / 3.0 + ov * dv / 3.0 + ouv * du * dv / 9.0;
                    }
                }
    return srf;
}

OwnedSrf ApproximateSurface(const SurfaceFn &F, std::vector<double> U, std::vector<double> V,
                            double Tolerance)
{
    // Works as in ApproximateCurve, with both directions refined together.
    for (;;) {
        OwnedSrf srf = HermiteSurface(F, U, V);
        double worst = 0;
        for (size_t j = 0; j + 1 < V.size(); ++j)
            for (size_t i = 0; i + 1 < U.size(); ++i)
                for (const auto &[fu, fv] : {std::pair{0.5, 0.5}, {0.5, 0.0}, {0.0, 0.5}}) {
                    // The tests are the patch centre and the middles of its two low edges; an edge
                    // between two patches is covered as the low edge of the later one.
                    const double u = U[i] + fu * (U[i + 1] - U[i]);
                    const double v = V[j] + fv * (V[j + 1] - V[j]);
                    Vec3 approx;
                    CagdSrfEvalToE3(srf.get(), u, v, approx.data());
                    worst = std::max(worst, Distance(approx, F(u, v)));
                }
        // Halving both directions makes four times as many patches. From a single patch the last
        // try is 64 x 64 = 4096, and it is returned even if it misses Tolerance.
        if (worst <= Tolerance || 4 * (U.size() - 1) * (V.size() - 1) > kMostPatches)
            return srf;
        U = Halved(U);
        V = Halved(V);
    }
}

// The file's resolution, but no finer than rounding allows for the size of
// the control points Points (Count of them, of point type PType) and the
// offset Distance.
double OffsetTolerance(double Resolution, double *const *Points, int Count, CagdPointType PType,
                       double Distance)
{
    // The limits start inside out, so the first point sets both of them.
    double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < Count; ++i) {
        double e3[3];
        CagdCoerceToE3(e3, Points, i, PType);
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], e3[c]);
            high[c] = std::max(high[c], e3[c]);
        }
    }
    const double size = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]) +
                        std::fabs(Distance);
    // The floor is relative to the extent: for a size of 1000 the tolerance is at least 1e-7.
    // Without it a very fine Resolution would force halving down to the bound on rounding noise
    // alone.
    return std::max(Resolution, 1e-10 * size);
}

} // namespace

// Two kinds of failure differ here: malformed values end in P.Fail, which does not return, while
// valid input that cannot be converted is noted and gives null. The fields must be read in this
// order, since the cursor just moves forward.
OwnedCrv IgesReader::OffsetCurve(int Index, ParamCursor &P)
{
    P.Need(14, "an offset curve");
    const int baseIndex = Resolve(P.Pointer("the base curve pointer"), P);
    const long long flag = P.Int("the offset distance flag");
    const long long functionPointer = P.Pointer("the distance function pointer");
    const long long coordinate = P.Int("the distance function coordinate");
    const long long taper = P.Int("the tapered offset type");
    const double d1 = P.Real("the first offset distance");
    const double td1 = P.Real("where the first distance applies");
    const double d2 = P.Real("the second offset distance");
    const double td2 = P.Real("where the second distance applies");
    Vec3 normal;
    for (double &c : normal)
        c = P.Real("the plane normal");
    double t1 = P.Real("the start parameter");
    double t2 = P.Real("the end parameter");
    if (flag < 1 || flag > 3)
        P.Fail("unknown offset distance flag " + std::to_string(flag));
    const double length = std::hypot(normal[0], normal[1], normal[2]);
    // Blank fields read as 0, so a normal left blank stops here too, before the division by its
    // length.
    if (!(length > 0))
        P.Fail("the plane normal of an offset curve is zero");
    OwnedCrv base = Curve(baseIndex);
    if (base == nullptr) {
        NoteUnsupported(Index, "an offset of an unsupported curve");
        return nullptr;
    }
    OwnedCrv function;
    if (flag == 3) {
        if (coordinate < 1 || coordinate > 3)
            P.Fail("invalid distance function coordinate " + std::to_string(coordinate));
        function = Curve(Resolve(functionPointer, P));
        if (function == nullptr) {
            NoteUnsupported(Index, "an offset distance of an unsupported curve");
            return nullptr;
        }
    }
    // With flag 2, any other taper value is taken as a taper along the parameter.
    if (flag == 2 && taper == 1) {
        NoteUnsupported(Index, "an offset tapered along the arc length");
        return nullptr;
    }
    double b0, b1;
    CagdCrvDomain(base.get(), &b0, &b1);
    // The range is cut to the base's domain, and an empty or reversed one means the whole domain.
    // Two blank parameters on a domain [0, 5] give t1 = t2 = 0 and therefore 0 to 5.
    t1 = std::max(t1, b0);
    t2 = std::min(t2, b1);
    if (!(t2 > t1)) {
        t1 = b0;
        t2 = b1;
    }
    const Vec3 v = {normal[0] / length, normal[1] / length, normal[2] / length};
    // The lambda captures plain pointers, so base and function must outlive it. Both are locals
    // that last until ApproximateCurve has returned. functionCrv is null unless flag is 3.
    const CagdCrvStruct *baseCrv = base.get(), *functionCrv = function.get();
    // Positive distances lie along T x V: outwards of a curve turning
    // counter-clockwise about V.
    const PointFn offset = [=](double T) {
        double d = d1;
        // Linear in the parameter: distances 1 at 0 and 3 at 4 give 1.5 at T = 1. Beyond td1 and
        // td2 the line is extended, and equal positions would divide by zero, so d1 is kept.
        if (flag == 2 && td2 != td1)
            d = d1 + (d2 - d1) * (T - td1) / (td2 - td1);
        if (flag == 3) {
            double f[3];
            CagdCrvEvalToE3(functionCrv, T, f);
            d = f[coordinate - 1];
        }
        Vec3 p, tangent;
        CagdCrvEvalToE3(baseCrv, T, p.data());
        // TRUE asks for a unit tangent; with a unit v across it, side has length 1 and d is a true
        // distance. For tangent (1, 0, 0) and v (0, 0, 1), side is (0, -1, 0).
        CagdCrvTangentToData(baseCrv, T, TRUE, tangent.data());
        const Vec3 side = {tangent[1] * v[2] - tangent[2] * v[1],
                           tangent[2] * v[0] - tangent[0] * v[2],
                           tangent[0] * v[1] - tangent[1] * v[0]};
        return Vec3{p[0] + d * side[0], p[1] + d * side[1], p[2] + d * side[2]};
    };
    const std::vector<double> breaks = Breaks(base->KnotVector, base->Length, base->Order, t1, t2);
    if (breaks.size() > kMostPieces) {
        NoteUnsupported(Index, "an offset of a curve of too many pieces");
        return nullptr;
    }
    return ApproximateCurve(offset, breaks,
                            OffsetTolerance(global_.Resolution, base->Points, base->Length,
                                            base->PType, std::max(std::fabs(d1), std::fabs(d2))));
}

OwnedSrf IgesReader::OffsetSurface(int Index, ParamCursor &P, NativeMap *Map)
{
    P.Need(5, "an offset surface");
    Vec3 indicator;
    for (double &c : indicator)
        c = P.Real("the offset indicator");
    double distance = P.Real("the offset distance");
    const int baseIndex = Resolve(P.Pointer("the base surface pointer"), P);
    OwnedSrf base = Surface(baseIndex, nullptr, Map);
    if (base == nullptr) {
        NoteUnsupported(Index, "an offset of an unsupported surface");
        return nullptr;
    }
    double u0, u1, v0, v1;
    CagdSrfDomain(base.get(), &u0, &u1, &v0, &v1);
    // The offset goes along the normal dS/du x dS/dv; an indicator that
    // clearly points against the normal in the middle of the surface turns
    // it (one across the normal says nothing).
    Vec3 middle;
    // The unit normal at the middle of the parameter domain stands for the whole surface.
    CagdSrfNormalToData(base.get(), 0.5 * (u0 + u1), 0.5 * (v0 + v1), TRUE, middle.data());
    const double size = std::hypot(indicator[0], indicator[1], indicator[2]);
    // The dot product is size times the cosine of the angle, so the sign turns beyond 120 degrees.
    // Normal (0, 0, 1) with indicator (0, 0, -2) gives -2 < -1 and flips the distance. A zero
    // indicator gives 0 < 0 and changes nothing.
    if (middle[0] * indicator[0] + middle[1] * indicator[1] + middle[2] * indicator[2] <
        -0.5 * size)
        distance = -distance;
    const CagdSrfStruct *baseSrf = base.get();
    const SurfaceFn offset = [=](double U, double V) {
        Vec3 p, n{0, 0, 0};
        CagdSrfEvalToE3(baseSrf, U, V, p.data());
        CagdSrfNormalToData(baseSrf, U, V, TRUE, n.data());
        return Vec3{p[0] + distance * n[0], p[1] + distance * n[1], p[2] + distance * n[2]};
    };
    const std::vector<double> breaksU =
        Breaks(base->UKnotVector, base->ULength, base->UOrder, u0, u1);
    const std::vector<double> breaksV =
        Breaks(base->VKnotVector, base->VLength, base->VOrder, v0, v1);
    // Patches are counted as intervals, one fewer than the breaks in each direction: 3 by 4 breaks
    // make 6. Checking here keeps the first approximation within the bound.
    if ((breaksU.size() - 1) * (breaksV.size() - 1) > kMostPatches) {
        NoteUnsupported(Index, "an offset of a surface of too many patches");
        return nullptr;
    }
    return ApproximateSurface(offset, breaksU, breaksV,
                              OffsetTolerance(global_.Resolution, base->Points,
                                              base->ULength * base->VLength, base->PType,
                                              distance));
}

} // namespace vorn::prsr::formats::iges
