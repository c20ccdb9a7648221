// Narrowest cones of vectors in any dimension (the point of the hull of the
// unit vectors nearest the origin, by Wolfe's active-set method), and
// smallest circles of planar curves (points added where a curve reaches
// farthest from the current circle's centre).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <Eigen/Dense>

#include "geom_hulls.h"
#include "misc.h"
#include "mvar_min_span.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace vorn_mvar_min_span
{

using Vec = Eigen::VectorXd;

// Appends one unit-length copy per input vector to Out. Fails on a null array, an empty count, a
// vector of another dimension or a zero vector; Out may then hold the vectors before the failing
// one, so use it only on success. With Normalized set the vectors are taken as they are, and their
// length is checked only for being positive.
bool UnitVectors(const MvarVecStruct *Vecs, VornBType Normalized, int N, int Dim,
                 std::vector<Vec> &Out)
{
    if (Vecs == nullptr || N < 1)
        return false;
    for (int i = 0; i < N; i++) {
        if (Vecs[i].Dim != Dim)
            return false;
        Vec v = Eigen::Map<const Vec>(Vecs[i].Vec, Dim);
        const double len = v.norm();
        if (len <= 0.0)
            return false;
        Out.push_back(Normalized ? v : Vec(v / len));
    }
    return true;
}

// The point of the convex hull of U nearest the origin (Wolfe 1976).
Vec NearestHullPoint(const std::vector<Vec> &U)
{
    const int n = static_cast<int>(U.size());
    const double eps = 1e-13;
    // lambda[r] is the weight of U[set[r]], and x is the weighted mean of those points. The two
    // arrays must stay parallel; the search starts at the first vector with the full weight.
    std::vector<int> set = {0};
    std::vector<double> lambda = {1.0};
    Vec x = U[0];
    for (int outer = 0; outer < 10 * n + 50; outer++) {
        // The point with the smallest dot product lies farthest back towards the origin along x,
        // so it is the one that can shorten x most directly.
        int j = 0;
        for (int i = 1; i < n; i++)
            if (x.dot(U[i]) < x.dot(U[j]))
                j = i;
        // If no point has a dot product with x below |x|^2, the whole hull lies beyond the plane
        // through x perpendicular to x, so x is nearest. A point already in the set would only
        // repeat a row of the system below, so that ends the search as well.
        if (x.dot(U[j]) >= x.squaredNorm() - eps ||
            std::find(set.begin(), set.end(), j) != set.end())
            break;
        set.push_back(j);
        // Entering with weight zero leaves x unchanged until the inner loop redistributes the
        // weights.
        lambda.push_back(0.0);
        for (int minor = 0; minor < n + 5; minor++) {
            // The nearest point of the affine hull of the set.
            const int m = static_cast<int>(set.size());
            // Lagrange conditions for the shortest combination whose weights sum to 1: the Gram
            // matrix of the set bordered by ones, with the multiplier as last unknown. For (1, 0)
            // and (0, 1) the weights are 0.5 and 0.5, giving the point (0.5, 0.5).
            Eigen::MatrixXd a = Eigen::MatrixXd::Zero(m + 1, m + 1);
            Eigen::VectorXd b = Eigen::VectorXd::Zero(m + 1);
            for (int r = 0; r < m; r++) {
                for (int c = 0; c < m; c++)
                    a(r, c) = U[set[r]].dot(U[set[c]]);
                a(r, m) = a(m, r) = 1.0;
            }
            b(m) = 1.0;
            // This decomposition also yields a least-squares solution when the set is affinely
            // dependent and the matrix singular.
            const Eigen::VectorXd mu = a.completeOrthogonalDecomposition().solve(b);
            bool inside = true;
            for (int r = 0; r < m; r++)
                inside = inside && mu(r) > eps;
            if (inside) {
                for (int r = 0; r < m; r++)
                    lambda[r] = mu(r);
            } else {
                // Step from lambda towards mu until a weight reaches zero.
                double theta = 1.0;
                // The smallest ratio stops the step at the first weight to vanish, so none turns
                // negative. A weight going from 0.6 to -0.2 gives theta = 0.6 / 0.8 = 0.75, and
                // 0.25 * 0.6 - 0.75 * 0.2 = 0.
                for (int r = 0; r < m; r++)
                    if (mu(r) <= eps && lambda[r] - mu(r) > 0.0)
                        theta = std::min(theta, lambda[r] / (lambda[r] - mu(r)));
                for (int r = 0; r < m; r++)
                    lambda[r] = (1.0 - theta) * lambda[r] + theta * mu(r);
            }
            std::vector<int> keptSet;
            std::vector<double> keptLambda;
            // Points whose weight vanished leave the set, so the next pass solves a smaller
            // system.
            for (int r = 0; r < m; r++)
                if (lambda[r] > eps) {
                    keptSet.push_back(set[r]);
                    keptLambda.push_back(lambda[r]);
                }
            set.swap(keptSet);
            lambda.swap(keptLambda);
            // Dropping small weights can leave a sum slightly off 1; dividing by it keeps x in the
            // hull.
            double sum = 0.0;
            for (double l : lambda)
                sum += l;
            x = Vec::Zero(U[0].size());
            for (size_t r = 0; r < set.size(); r++)
                x += lambda[r] / sum * U[set[r]];
            // Only an all-positive solution is the minimum over the current set; after a shortened
            // step the reduced set has to be solved again.
            if (inside)
                break;
        }
    }
    return x;
}

struct FreeCrv {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using OwnCrv = std::unique_ptr<CagdCrvStruct, FreeCrv>;
struct FreePts {
    void operator()(CagdPtStruct *P) const { CagdPtFreeList(P); }
};

// The point of the curve's XY projection farthest from C, and its distance.
double Farthest(const CagdCrvStruct *Crv, const double C[2], double Tol, double Far[2])
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    // The distance peaks at an end of the domain or where the curve's offset from C is
    // perpendicular to its derivative. The ends are listed first, so they still give an answer if
    // the zero search cannot be set up.
    std::vector<double> params = {t0, t1};
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    // The planar copy keeps Z out of the dot product, matching the XY distance measured below.
    OwnCrv moved(CagdCoerceCrvTo(Crv, rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    if (moved != nullptr) {
        for (int i = 0; i < moved->Length; i++) {
            const double w = rational ? moved->Points[0][i] : 1.0;
            // Rational coordinates are stored multiplied by their weight, so the shift is too: x =
            // 3 with w = 2 is stored as 6, and moving by 1 gives 6 - 2 = 4 = 2 * (3 - 1).
            moved->Points[1][i] -= C[0] * w;
            moved->Points[2][i] -= C[1] * w;
        }
        OwnCrv deriv(CagdCrvDerive(moved.get()));
        OwnCrv dot(deriv != nullptr ? SymbCrvDotProd(moved.get(), deriv.get()) : nullptr);
        std::unique_ptr<CagdPtStruct, FreePts> zeros(
            dot != nullptr ? SymbCrvZeroSet(dot.get(), 1, Tol, TRUE) : nullptr);
        for (const CagdPtStruct *z = zeros.get(); z != nullptr; z = z->Pnext)
            params.push_back(z->Pt[0]);
    }
    // Starting below zero lets a distance of 0 count, so Far is set even for a curve that stays on
    // C.
    double best = -1.0;
    for (double t : params) {
        double p[3];
        CagdCrvEvalToE3(Crv, t, p);
        const double d = std::hypot(p[0] - C[0], p[1] - C[1]);
        if (d > best) {
            best = d;
            Far[0] = p[0];
            Far[1] = p[1];
        }
    }
    return best;
}

} // namespace vorn_mvar_min_span

extern "C" {

// Allocates the vectors and all their coordinates as two blocks, the coordinates zeroed. Each
// vector points at its own slice: with Dim 2 the third starts at offset 4. Release the array
// through MvarVecArrayFree, never a single vector's coordinates.
MvarVecStruct *MvarVecArrayNew(int Size, int Dim)
try {
    if (Size < 1 || Dim < 1) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    auto *vecs = static_cast<MvarVecStruct *>(VornMalloc(sizeof(MvarVecStruct) * Size));
    auto *coords = static_cast<double *>(VornMalloc(sizeof(double) * Size * Dim));
    if (vecs == nullptr || coords == nullptr) {
        VornFree(vecs);
        VornFree(coords);
        return nullptr;
    }
    std::fill(coords, coords + static_cast<size_t>(Size) * Dim, 0.0);
    for (int i = 0; i < Size; i++)
        vecs[i] = {nullptr, nullptr, Dim, coords + static_cast<size_t>(i) * Dim};
    return vecs;
} catch (...) {
    // Exceptions must not cross the C interface; the caller gets null instead.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Vecs must be the start of the array, because its first vector holds the address of the shared
// coordinate block. That block goes first, while Vecs can still be read.
void MvarVecArrayFree(MvarVecStruct *Vecs, int Size)
try {
    if (Vecs == nullptr || Size < 1)
        return;
    VornFree(Vecs[0].Vec); // one block holds every vector's coordinates
    VornFree(Vecs);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The new cone owns a one-vector array as its axis. That axis is zero, so it gives no direction
// until one of the spanning functions below fills it.
MvarNormalConeStruct *MvarNormalConeNew(int Dim)
try {
    MvarVecStruct *axis = MvarVecArrayNew(1, Dim);
    if (axis == nullptr)
        return nullptr;
    auto *cone = static_cast<MvarNormalConeStruct *>(VornMalloc(sizeof(MvarNormalConeStruct)));
    if (cone == nullptr) {
        // No cone owns the axis yet, so it has to be released here.
        MvarVecArrayFree(axis, 1);
        return nullptr;
    }
    *cone = {nullptr, nullptr, axis, 1.0};
    return cone;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void MvarNormalConeFree(MvarNormalConeStruct *Cone)
try {
    if (Cone == nullptr)
        return;
    MvarVecArrayFree(Cone->ConeAxis, 1);
    VornFree(Cone);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The direction of the hull point nearest the origin is the axis with the largest possible
// smallest cosine. For (1, 0) and (0, 1) that point is (0.5, 0.5) and the cosine 0.707, a
// half-angle of 45 degrees. Dimensions must match the cone's axis; on FALSE the cone is left as it
// was.
VornBType MvarMinSpanCone(const MvarVecStruct *Vecs, VornBType VecsNormalized, int NumOfVecs,
                          MvarNormalConeStruct *Cone)
try {
    using namespace vorn_mvar_min_span;
    if (Cone == nullptr || Cone->ConeAxis == nullptr)
        return FALSE;
    const int dim = Cone->ConeAxis->Dim;
    std::vector<Vec> unit;
    if (!UnitVectors(Vecs, VecsNormalized, NumOfVecs, dim, unit))
        return FALSE;
    const Vec p = NearestHullPoint(unit);
    const double dist = p.norm();
    // The hull reaches the origin, so no open half-space holds all the vectors and there is no
    // direction to normalize.
    if (dist <= 1e-12)
        return FALSE;
    const Vec axis = p / dist;
    // Every vector lies within the cone; the cosine is the smallest one met.
    double cosine = 1.0;
    for (const Vec &u : unit)
        cosine = std::min(cosine, axis.dot(u));
    std::copy(axis.data(), axis.data() + dim, Cone->ConeAxis->Vec);
    Cone->ConeAngleCosine = std::clamp(cosine, -1.0, 1.0);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType MvarMinSpanConeAvg(const MvarVecStruct *Vecs, VornBType VecsNormalized, int NumOfVecs,
                             MvarNormalConeStruct *Cone)
try {
    using namespace vorn_mvar_min_span;
    if (Cone == nullptr || Cone->ConeAxis == nullptr)
        return FALSE;
    const int dim = Cone->ConeAxis->Dim;
    std::vector<Vec> unit;
    if (!UnitVectors(Vecs, VecsNormalized, NumOfVecs, dim, unit))
        return FALSE;
    Vec mean = Vec::Zero(dim);
    for (const Vec &u : unit)
        mean += u;
    // mean still holds the plain sum, whose length can reach NumOfVecs, so the threshold scales
    // with it. Opposite vectors cancel and leave no axis.
    if (mean.norm() <= 1e-12 * NumOfVecs)
        return FALSE;
    const Vec axis = mean.normalized();
    double cosine = 1.0;
    for (const Vec &u : unit)
        cosine = std::min(cosine, axis.dot(u));
    std::copy(axis.data(), axis.data() + dim, Cone->ConeAxis->Vec);
    Cone->ConeAngleCosine = std::clamp(cosine, -1.0, 1.0);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Fits a circle to sampled points, adds each curve's farthest point that lies outside, and fits
// again until none does. Works on the XY projection of the whole list; the outputs are written
// only on success.
VornBType MvarMinSpanCirc(const CagdCrvStruct *Crvs, double Center[2], double *Radius,
                          double SubdivTol, double NumericTol)
try {
    using namespace vorn_mvar_min_span;
    if (Crvs == nullptr || Center == nullptr || Radius == nullptr)
        return FALSE;
    if (SubdivTol <= 0.0)
        SubdivTol = 0.05;
    if (NumericTol <= 0.0)
        NumericTol = 1e-6;
    // The default 0.05 gives 20 intervals per curve, 0.5 is lifted to 16. Clamping before the cast
    // keeps a tiny tolerance from overflowing the int.
    const int samples = static_cast<int>(std::clamp(std::ceil(1.0 / SubdivTol), 16.0, 2000.0));
    std::vector<std::array<double, 2>> pts;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        for (int i = 0; i <= samples; i++) {
            double p[3];
            CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / samples, p);
            pts.push_back({p[0], p[1]});
        }
    }
    double centre[2], radius = 0.0;
    for (int round = 0; round < 100; round++) {
        // The data pointer is fetched anew each round, since adding points may move the vector's
        // storage.
        if (!GMMinSpanCirc(reinterpret_cast<const double(*)[2]>(pts.data()),
                           static_cast<int>(pts.size()), centre, &radius))
            return FALSE;
        bool grew = false;
        for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
            double far[2];
            // All curves in a round are measured against the same circle, so each adds at most one
            // point before the next fit.
            if (Farthest(c, centre, std::min(SubdivTol, 1e-3), far) > radius + NumericTol) {
                pts.push_back({far[0], far[1]});
                grew = true;
            }
        }
        if (!grew)
            break;
    }
    // The radius reaches the farthest point of every curve, so the circle
    // holds them all even where the rounds ran out before NumericTol.
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        double far[2];
        radius = std::max(radius, Farthest(c, centre, std::min(SubdivTol, 1e-3), far));
    }
    Center[0] = centre[0];
    Center[1] = centre[1];
    *Radius = radius;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
