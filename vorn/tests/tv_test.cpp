// Trivariates: evaluation against the tensor-product definitions, iso-surfaces
// and boundary surfaces, and the operations that keep the volume unchanged.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Absolute bound on point distance for the parametrized tests; the Bezier and bent-cube tests use
// tighter literals.
constexpr double kTol = 1e-12;

// Evaluates T and projects the result to a plain 3D point, so rational and polynomial volumes can
// be compared directly. When the evaluator refuses the parameters it returns false and leaves Out
// unwritten, so callers check the result before reading it.
bool TVE3(const TrivTVStruct *T, double u, double v, double w, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(T, u, v, w, buf))
        return false;
    // A rational result carries its weight in buf[0] and weighted coordinates in buf[1..3]; a
    // polynomial one starts with the coordinates at buf[0]. This differs from the Points arrays,
    // where x, y and z sit at 1 to 3 in both cases.
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    for (int c = 0; c < 3; ++c)
        Out[c] = rational ? buf[c + 1] / buf[0] : buf[c];
    return true;
}

// The reference: sum over the mesh of the products of the three bases.
void RefTVEval(const TrivTVStruct *T, double u, double v, double w, double Out[3])
{
    const bool bsp = T->GType == TRIV_TVBSPLINE_TYPE, rational = CAGD_IS_RATIONAL_PT(T->PType);
    const std::vector<double> bu =
        RefBasis(bsp, T->UKnotVector, T->ULength, T->UOrder, T->UPeriodic, u);
    const std::vector<double> bv =
        RefBasis(bsp, T->VKnotVector, T->VLength, T->VOrder, T->VPeriodic, v);
    const std::vector<double> bw =
        RefBasis(bsp, T->WKnotVector, T->WLength, T->WOrder, T->WPeriodic, w);
    double h[4] = {0, 0, 0, 0};
    for (int k = 0; k < T->WLength; ++k)
        for (int j = 0; j < T->VLength; ++j)
            for (int i = 0; i < T->ULength; ++i) {
                const double b = bu[static_cast<size_t>(i)] * bv[static_cast<size_t>(j)] *
                                 bw[static_cast<size_t>(k)];
                const int idx = TRIV_MESH_UVW(T, i, j, k);
                // h[0] gathers the denominator. With no weights each control point counts as 1, so
                // h[0] is the sum of the basis products and the one division below serves both
                // kinds. Points[1..3] are summed without a weight factor because rational control
                // points are stored already multiplied by it.
                h[0] += b * (rational ? T->Points[0][idx] : 1.0);
                for (int c = 1; c <= 3; ++c)
                    h[c] += b * T->Points[c][idx];
            }
    for (int c = 0; c < 3; ++c)
        Out[c] = h[c + 1] / h[0];
}

struct Box {
    double Min[3], Max[3];
    // Maps a fraction f of the domain in direction d to a parameter: on [2, 4], f = 0.25 gives
    // 2.5.
    double At(int d, double f) const { return Min[d] + f * (Max[d] - Min[d]); }
};

Box DomainOf(const TrivTVStruct *T)
{
    Box b;
    // A non-fatal check, since the ASSERT macros can only be used in functions returning void.
    EXPECT_TRUE(TrivTVDomain(T, &b.Min[0], &b.Max[0], &b.Min[1], &b.Max[1], &b.Min[2], &b.Max[2]));
    return b;
}

// Largest distance between Piece over its domain and Orig over Sub, on matching grids.
double MaxDeviationOver(const TrivTVStruct *Piece, const TrivTVStruct *Orig, const Box &Sub,
                        int N = 7)
{
    // Piece is sampled over its own domain and Orig over Sub, paired by equal fractions, so the
    // two parameter ranges need not have the same numbers.
    const Box pd = DomainOf(Piece);
    double worst = 0.0;
    for (int k = 0; k < N; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                // N must be at least 2, as N - 1 divides. The default 7 gives fractions 0, 1/6,
                // ... 1, so both ends of each direction are sampled.
                const double f[3] = {static_cast<double>(i) / (N - 1),
                                     static_cast<double>(j) / (N - 1),
                                     static_cast<double>(k) / (N - 1)};
                double p[3], q[3];
                // A failed evaluation yields infinity, which fails the callers' EXPECT_LT whatever
                // their tolerance.
                if (!TVE3(Piece, pd.At(0, f[0]), pd.At(1, f[1]), pd.At(2, f[2]), p) ||
                    !TVE3(Orig, Sub.At(0, f[0]), Sub.At(1, f[1]), Sub.At(2, f[2]), q))
                    return INFINITY;
                worst = std::max(worst, Dist(p, q));
            }
    return worst;
}

// Indexed by the same d as Box and the uvw arrays: 0 is u, 1 is v, 2 is w.
const CagdSrfDirType kDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

TEST(TVEval, BezierMatchesTheBernsteinTensorFormula)
{
    for (bool rational : {false, true}) {
        SCOPED_TRACE(rational);
        TV tv(TrivBzrTVNew(2, 3, 4, rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
        ASSERT_TRUE(tv);
        std::mt19937 rng(9);
        // 24 is the mesh size, 2 * 3 * 4; it has to follow the lengths passed to TrivBzrTVNew.
        FillRandomPoints(tv->Points, 24, rational, rng);
        for (double u : {0.0, 0.3, 1.0})
            for (double v : {0.25, 0.8})
                for (double w : {0.0, 0.6, 1.0}) {
                    double got[3], want[3];
                    ASSERT_TRUE(TVE3(tv.get(), u, v, w, got));
                    RefTVEval(tv.get(), u, v, w, want);
                    EXPECT_LT(Dist(got, want), 1e-13);
                }
        const double *buf = TrivTVEval(tv.get(), 0.5, 0.5, 0.5);
        ASSERT_NE(buf, nullptr);
    }
}

// Order is the order in u; the fixture derives the v order from it and keeps w at 3.
struct TVCase {
    int Order;
    bool Rational;
    EndCond End;
};

class TVInvariance : public ::testing::TestWithParam<TVCase>
{
  protected:
    void SetUp() override
    {
        const TVCase c = GetParam();
        // The u and v orders add up to 6, so Order 2 gives orders 2, 4, 3 and lengths 4, 5, 4.
        // Each length exceeds its order, so no direction is a single Bezier span. An Order above 4
        // would leave v with an order below 2.
        const int orders[3] = {c.Order, 6 - c.Order, 3},
                  lengths[3] = {orders[0] + 2, orders[1] + 1, 4};
        // The seed depends on the order alone, which makes every run repeat the same volume for a
        // case.
        tv = RandomBspTV(orders, lengths, c.Rational, c.End, 500u + static_cast<unsigned>(c.Order));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use tv
        // without checking it.
        ASSERT_TRUE(tv);
        dom = DomainOf(tv.get());
    }
    TV tv;
    Box dom;
};

TEST_P(TVInvariance, EvaluationMatchesTheReference)
{
    for (double fu : {0.0, 0.45, 1.0})
        for (double fv : {0.0, 0.7, 1.0})
            for (double fw : {0.1, 1.0}) {
                const double u = dom.At(0, fu), v = dom.At(1, fv), w = dom.At(2, fw);
                double got[3], want[3];
                ASSERT_TRUE(TVE3(tv.get(), u, v, w, got));
                RefTVEval(tv.get(), u, v, w, want);
                EXPECT_LT(Dist(got, want), kTol);
            }
}

TEST_P(TVInvariance, IsoSurfacesAndMeshLayers)
{
    for (int d = 0; d < 3; ++d)
        for (double f : {0.0, 0.4, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "dir " << d << " at " << f);
            const double t = dom.At(d, f);
            Srf iso(TrivSrfFromTV(tv.get(), t, kDirs[d], FALSE));
            ASSERT_TRUE(iso);
            // The surface runs along the two remaining directions in order.
            const int a = d == 0 ? 1 : 0, b = d == 2 ? 1 : 2;
            for (double fa : {0.0, 0.3, 1.0})
                for (double fb : {0.0, 0.55, 1.0}) {
                    // uvw[d] is fixed and the other two vary: for d = 1 the surface is evaluated
                    // at (u, w) and the volume at (u, t, w).
                    double uvw[3];
                    uvw[d] = t;
                    uvw[a] = dom.At(a, fa);
                    uvw[b] = dom.At(b, fb);
                    double onSrf[3], onTV[3];
                    ASSERT_TRUE(SrfE3(iso.get(), uvw[a], uvw[b], onSrf));
                    ASSERT_TRUE(TVE3(tv.get(), uvw[0], uvw[1], uvw[2], onTV));
                    EXPECT_LT(Dist(onSrf, onTV), kTol);
                }
        }
    // With other end conditions the last mesh layer need not lie on the boundary, so the
    // comparison below holds for open ends only.
    if (GetParam().End != EndCond::Open)
        return;
    // An open trivariate interpolates its outer layers.
    Srf layer(TrivSrfFromMesh(tv.get(), tv->WLength - 1, CAGD_CONST_W_DIR));
    Srf face(TrivSrfFromTV(tv.get(), dom.Max[2], CAGD_CONST_W_DIR, FALSE));
    ASSERT_TRUE(layer && face);
    EXPECT_LT(MaxDeviation(face.get(), layer.get()), kTol);
}

TEST_P(TVInvariance, RefinementSubdivisionAndRegions)
{
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        // 0.3 is given twice, so refinement must also cope with a repeated knot.
        const double knots[] = {dom.At(d, 0.3), dom.At(d, 0.3), dom.At(d, 0.81)};
        TV refined(TrivTVRefineAtParams(tv.get(), kDirs[d], FALSE, knots, 3));
        ASSERT_TRUE(refined);
        EXPECT_LT(MaxDeviationOver(refined.get(), tv.get(), dom), kTol);

        const double t = dom.At(d, 0.37);
        TV pieces(TrivTVSubdivAtParam(tv.get(), t, kDirs[d]));
        ASSERT_TRUE(pieces && pieces->Pnext);
        // The pieces are expected in parameter order, the lower one first and the upper one at
        // Pnext; both boxes meet at t and keep the full range in the other directions.
        Box lo = dom, hi = dom;
        lo.Max[d] = t;
        hi.Min[d] = t;
        EXPECT_LT(MaxDeviationOver(pieces.get(), tv.get(), lo), kTol);
        EXPECT_LT(MaxDeviationOver(pieces->Pnext, tv.get(), hi), kTol);

        TV region(TrivTVRegionFromTV(tv.get(), dom.At(d, 0.15), dom.At(d, 0.65), kDirs[d]));
        ASSERT_TRUE(region);
        Box sub = dom;
        sub.Min[d] = dom.At(d, 0.15);
        sub.Max[d] = dom.At(d, 0.65);
        EXPECT_LT(MaxDeviationOver(region.get(), tv.get(), sub), kTol);

        TV raised(TrivTVDegreeRaise(tv.get(), kDirs[d]));
        ASSERT_TRUE(raised);
        const int orders[3] = {raised->UOrder, raised->VOrder, raised->WOrder};
        const int before[3] = {tv->UOrder, tv->VOrder, tv->WOrder};
        EXPECT_EQ(orders[d], before[d] + 1);
        EXPECT_LT(MaxDeviationOver(raised.get(), tv.get(), dom), kTol);
    }
}

TEST_P(TVInvariance, DerivativesMatchCentralDifferences)
{
    // The truncation error shrinks with h squared, about 1e-10, while rounding grows as 1/h, about
    // 1e-11; both stay well under the 1e-6 bound below.
    const double h = 1e-5;
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        TV deriv(TrivTVDerive(tv.get(), kDirs[d]));
        ASSERT_TRUE(deriv);
        // Sample at knot-span midpoints, away from breaks where low orders jump.
        const double *kvs[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
        const int orders[3] = {tv->UOrder, tv->VOrder, tv->WOrder};
        double mid[3];
        // Knots order - 1 and order bound the first span of the domain; for order 3 that is the
        // mean of knots 2 and 3.
        for (int e = 0; e < 3; ++e)
            mid[e] = 0.5 * (kvs[e][orders[e] - 1] + kvs[e][orders[e]]);
        double plus[3] = {mid[0], mid[1], mid[2]}, minus[3] = {mid[0], mid[1], mid[2]};
        plus[d] += h;
        minus[d] -= h;
        double p[3], q[3], exact[3], fd[3];
        ASSERT_TRUE(TVE3(tv.get(), plus[0], plus[1], plus[2], p));
        ASSERT_TRUE(TVE3(tv.get(), minus[0], minus[1], minus[2], q));
        ASSERT_TRUE(TVE3(deriv.get(), mid[0], mid[1], mid[2], exact));
        for (int c = 0; c < 3; ++c)
            fd[c] = (p[c] - q[c]) / (2 * h);
        const double zero[3] = {0, 0, 0};
        // The bound grows with the derivative's length: for length 50 it is 5.1e-5.
        EXPECT_LT(Dist(fd, exact), 1e-6 * (1.0 + Dist(exact, zero)));
    }
}

// Each end condition is run once polynomial and once rational, with u orders 2, 3 and 4 spread
// among them.
INSTANTIATE_TEST_SUITE_P(
    Trivariates, TVInvariance,
    ::testing::Values(TVCase{2, false, EndCond::Open}, TVCase{3, true, EndCond::Open},
                      TVCase{4, false, EndCond::Float}, TVCase{2, true, EndCond::Float},
                      TVCase{3, false, EndCond::Periodic}, TVCase{4, true, EndCond::Periodic}),
    [](const ::testing::TestParamInfo<TVCase> &Info) {
        return "Order" + std::to_string(Info.param.Order) +
               (Info.param.Rational ? "Rational" : "Poly") + EndCondName(Info.param.End);
    });

TEST(TVIso, BoundarySurfacesLieOnTheFacesAndFaceOutward)
{
    // A bent unit cube: (u, v, w) -> (u, v, w + 0.2 u v), positive Jacobian.
    TV tv(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(tv);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int idx = TRIV_MESH_UVW(tv.get(), i, j, k);
                tv->Points[1][idx] = i;
                tv->Points[2][idx] = j;
                // Only the edge i = j = 1 is lifted, to 0.2 and 1.2; trilinear blending of the
                // corners then gives w + 0.2 u v exactly.
                tv->Points[3][idx] = k + 0.2 * i * j;
            }
    CagdSrfStruct *faces[6];
    ASSERT_TRUE(TrivBndrySrfsFromTV(tv.get(), faces));
    // Ownership passes to held before any further ASSERT can leave the test; faces stays as a
    // plain view of the same surfaces.
    Srf held[6];
    for (int f = 0; f < 6; ++f)
        held[f].reset(faces[f]);
    // Faces are expected as minimum then maximum for u, v and w, so f / 2 is the direction and f %
    // 2 the side: f = 3 is v = 1.
    const double outward[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                  {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        double n[3], p[3];
        ASSERT_TRUE(CagdSrfNormalToData(faces[f], 0.5, 0.5, TRUE, n));
        // The threshold leaves room for the bent w faces: at the middle of the top a unit normal
        // has z = 1 / sqrt(1.02), about 0.99.
        EXPECT_GT(n[0] * outward[f][0] + n[1] * outward[f][1] + n[2] * outward[f][2], 0.5);
        // Every point of the face is on the volume's face f.
        ASSERT_TRUE(SrfE3(faces[f], 0.3, 0.8, p));
        const int d = f / 2;
        const double bound = f % 2;
        // The u and v faces stay flat, so one coordinate is constant; on the w faces the bend is
        // subtracted first to recover w.
        if (d < 2)
            EXPECT_NEAR(p[d], bound, 1e-14);
        else
            EXPECT_NEAR(p[2] - 0.2 * p[0] * p[1], bound, 1e-14);
    }
    // Without orientation the iso-surface keeps the trivariate's own order.
    Srf plain(TrivSrfFromTV(tv.get(), 0.0, CAGD_CONST_U_DIR, FALSE));
    ASSERT_TRUE(plain);
    double a[3], b[3];
    ASSERT_TRUE(SrfE3(plain.get(), 0.25, 0.75, a));
    double v[3];
    ASSERT_TRUE(TVE3(tv.get(), 0.0, 0.25, 0.75, v));
    EXPECT_LT(Dist(a, v), 1e-14);
    // The plain surface's v and w directions have a cross product along +x, into the volume. The
    // outward face therefore runs its first parameter backwards, and 0.25 there is 0.75 here.
    ASSERT_TRUE(SrfE3(faces[0], 0.75, 0.75, b));
    EXPECT_LT(Dist(b, v), 1e-14);
}

} // namespace
