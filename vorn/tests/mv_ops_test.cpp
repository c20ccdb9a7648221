// Multivariate mathematics: evaluation against the surface and trivariate
// evaluators, operations that must keep the function (subdivision, regions,
// refinement, degree raising, reversal), derivatives against difference
// quotients, products and composition against pointwise arithmetic, and the
// changes of dimension.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"

using vorn_test::EvalEuclid;
using vorn_test::MaxAbsDiff;
using vorn_test::MV;

namespace {

// The tests build random multivariates, surfaces or trivariates from fixed seeds, run a kernel
// operation on them and compare Euclidean values at random parameters, so a result may have a
// different control mesh as long as it describes the right function. Values come from EvalEuclid,
// which gives an empty vector when evaluation fails, and MaxAbsDiff turns an empty vector or a
// size mismatch into 1e300, so both fail the tolerance check. Results go straight into MV owners
// that free whole lists. Where refusals are tested, CapturedMessages is declared just before the
// bad calls.
TEST(MvEval, AgreesWithSurfaceAndTrivariateEvaluation)
{
    using vorn_test::EndCond;
    for (EndCond end : {EndCond::Open, EndCond::Float, EndCond::Periodic}) {
        vorn_test::Srf srf = vorn_test::RandomBspSrf(4, 3, 7, 6, true, end, 11);
        MV mv(MvarCnvrtSrfToMV(srf.get()));
        ASSERT_TRUE(mv);
        // Parameters are drawn from the domain of the converted multivariate, so the conversion
        // must also keep the surface's domain and its u, v order.
        for (const auto &p : vorn_test::RandomParams(mv.get(), 20, 3)) {
            double e3[3];
            ASSERT_TRUE(CagdSrfEvalToE3(srf.get(), p[0], p[1], e3));
            EXPECT_LT(MaxAbsDiff(EvalEuclid(mv.get(), p.data()), {e3[0], e3[1], e3[2]}), 1e-12)
                << vorn_test::EndCondName(end);
        }
    }
    // Orders and lengths differ in all three directions, so a conversion that mixed up two
    // directions could not pass unnoticed.
    const int orders[3] = {3, 2, 4}, lengths[3] = {5, 4, 6};
    vorn_test::TV tv = vorn_test::RandomBspTV(orders, lengths, true, EndCond::Open, 5);
    MV mv(MvarCnvrtTVToMV(tv.get()));
    ASSERT_TRUE(mv);
    for (const auto &p : vorn_test::RandomParams(mv.get(), 20, 4)) {
        // This evaluator leaves homogeneous values, with the weight in buf[0], so the division
        // that EvalEuclid does for the multivariate is done by hand here.
        double buf[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(tv.get(), p[0], p[1], p[2], buf));
        EXPECT_LT(MaxAbsDiff(EvalEuclid(mv.get(), p.data()),
                             {buf[1] / buf[0], buf[2] / buf[0], buf[3] / buf[0]}),
                  1e-12);
    }
}

// Operations that return the same function (over a mapped domain where it
// changes): each row gives the result and the map from its parameters back
// to the source's.
struct SameFunctionCase {
    std::string Name;
    // Returns a new record that the caller must own; the loop below wraps it in an MV.
    std::function<MvarMVStruct *(const MvarMVStruct *)> Op;
    // Edits the vector in place. It arrives holding the result's parameters and leaves holding the
    // source's, so an empty body means both share one parametrization.
    std::function<void(std::vector<double> &)> ToSource;
};

TEST(MvOps, KeepTheFunction)
{
    const int orders[3] = {4, 3, 2}, lengths[3] = {6, 3, 4};
    // The rational B-spline and the polynomial Bezier run through the same rows. For the Bezier
    // the orders are passed as lengths too, since RandomMV sizes it from Lengths.
    MV bsp = vorn_test::RandomMV(3, orders, lengths, CAGD_PT_P3_TYPE, false, 21);
    MV bzr = vorn_test::RandomMV(3, orders, orders, CAGD_PT_E2_TYPE, true, 22);
    ASSERT_TRUE(bsp && bzr);
    // The repeated 0.2 makes the refinement insert a double knot as well as a simple one.
    const double knots[3] = {0.2, 0.2, 0.7};
    const int raised[3] = {6, 3, 4};
    // The reversal row relies on both sources spanning [0, 1]: a result parameter of 0.3 in
    // direction 2 reads the source at 0.7. Another domain would need lo + hi - x.
    const std::vector<SameFunctionCase> cases = {
        {"refine", [&](const MvarMVStruct *M) { return MvarMVRefineAtParams(M, 0, FALSE, knots, 3); },
         [](std::vector<double> &) {}},
        {"raise", [&](const MvarMVStruct *M) { return MvarMVDegreeRaiseN(M, raised); },
         [](std::vector<double> &) {}},
        {"raise one", [](const MvarMVStruct *M) { return MvarMVDegreeRaise(M, 2); },
         [](std::vector<double> &) {}},
        {"region", [](const MvarMVStruct *M) { return MvarMVRegionFromMV(M, 0.25, 0.75, 1); },
         [](std::vector<double> &) {}},
        {"reverse dir", [](const MvarMVStruct *M) { return MvarMVReverseDir(M, 2); },
         [](std::vector<double> &P) { P[2] = 1.0 - P[2]; }},
        {"exchange", [](const MvarMVStruct *M) { return MvarMVReverse(M, 0, 2); },
         [](std::vector<double> &P) { std::swap(P[0], P[2]); }},
    };
    for (const MvarMVStruct *src : {bsp.get(), bzr.get()})
        for (const SameFunctionCase &row : cases) {
            SCOPED_TRACE(row.Name + (src == bsp.get() ? " (B-spline)" : " (Bezier)"));
            MV out(row.Op(src));
            ASSERT_TRUE(out);
            // Sampling uses the result's domain, not the source's, because the B-spline region
            // only covers 0.25 to 0.75 in direction 1.
            for (auto p : vorn_test::RandomParams(out.get(), 25, 7)) {
                std::vector<double> q = p;
                // For example, 0.2 on the Bezier piece is 0.25 + 0.5 * 0.2 = 0.35 on the source.
                // The B-spline region keeps the source's parameters and must not be mapped.
                if (row.Name == "region" && src->GType == MVAR_BEZIER_TYPE)
                    q[1] = 0.25 + 0.5 * q[1]; // a Bezier region is again over [0, 1]
                row.ToSource(q);
                EXPECT_LT(MaxAbsDiff(EvalEuclid(out.get(), p.data()), EvalEuclid(src, q.data())),
                          1e-12);
            }
        }
}

TEST(MvOps, SubdivisionPiecesCoverTheSource)
{
    const int orders[2] = {3, 4}, lengths[2] = {5, 7};
    MV src = vorn_test::RandomMV(2, orders, lengths, CAGD_PT_P2_TYPE, false, 31);
    // Both pieces come back as one chain, and the single owner frees them together.
    MV pieces(MvarMVSubdivAtParam(src.get(), 0.4, 1));
    ASSERT_TRUE(pieces && pieces->Pnext);
    for (const MvarMVStruct *piece : {pieces.get(), pieces->Pnext}) {
        double lo[2], hi[2];
        ASSERT_TRUE(MvarMVDomain(piece, lo, hi, -1));
        // The order of the chain matters: the first piece must end at the cut and the second must
        // start there.
        EXPECT_DOUBLE_EQ(piece == pieces.get() ? hi[1] : lo[1], 0.4);
        for (const auto &p : vorn_test::RandomParams(piece, 20, 8))
            EXPECT_LT(MaxAbsDiff(EvalEuclid(piece, p.data()), EvalEuclid(src.get(), p.data())), 1e-12);
    }
    vorn_test::CapturedMessages messages;
    // Two refusals: 1.0 is the end of the domain, which leaves nothing to split off, and direction
    // 2 does not exist when the directions are 0 and 1. Both must return null and report one
    // message.
    EXPECT_EQ(MvarMVSubdivAtParam(src.get(), 1.0, 1), nullptr);
    EXPECT_EQ(MvarMVSubdivAtParam(src.get(), 0.5, 2), nullptr);
    EXPECT_EQ(messages.Messages.size(), 2u);
}

// Central difference of the Euclidean value along Dir.
std::vector<double> DifferenceQuotient(const MvarMVStruct *M, std::vector<double> P, int Dir)
{
    // The truncation error shrinks with h squared while rounding grows as 1 / h; at 1e-6 both stay
    // well below the 1e-6 tolerance used by the caller. P must lie at least h inside the domain
    // along Dir.
    const double h = 1e-6;
    std::vector<double> a = P, b = P;
    a[Dir] -= h;
    b[Dir] += h;
    std::vector<double> fa = EvalEuclid(M, a.data()), fb = EvalEuclid(M, b.data());
    for (size_t i = 0; i < fa.size(); ++i)
        fa[i] = (fb[i] - fa[i]) / (2 * h);
    return fa;
}

TEST(MvOps, DerivativesMatchDifferenceQuotients)
{
    const int orders[3] = {4, 3, 3}, lengths[3] = {6, 4, 3};
    // The rational types exercise the quotient rule, which the polynomial E3 case does not need;
    // P1 also gives a scalar for the gradient check.
    for (CagdPointType pType : {CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE, CAGD_PT_P1_TYPE}) {
        MV src = vorn_test::RandomMV(3, orders, lengths, pType, false, 41);
        for (int dir = 0; dir < 3; ++dir) {
            MV deriv(MvarMVDerive(src.get(), dir));
            ASSERT_TRUE(deriv);
            for (auto p : vorn_test::RandomParams(src.get(), 10, 9)) {
                // Maps [0, 1] onto [0.02, 0.98], far more than the step h away from either end.
                for (double &x : p)
                    x = 0.02 + 0.96 * x; // keep the difference quotient inside
                EXPECT_LT(MaxAbsDiff(EvalEuclid(deriv.get(), p.data()),
                                     DifferenceQuotient(src.get(), p, dir)),
                          1e-6);
                if (pType == CAGD_PT_P1_TYPE) {
                    double grad[3];
                    ASSERT_TRUE(MvarMVEvalGradient(src.get(), p.data(), grad));
                    // Both sides are analytic here, so the tolerance can be much tighter than
                    // against the difference quotient.
                    EXPECT_NEAR(grad[dir], EvalEuclid(deriv.get(), p.data())[0], 1e-9);
                }
            }
        }
    }
}

TEST(MvProducts, AgreeWithPointwiseArithmetic)
{
    // The differing lengths give the factors different interior knots, so the binary operations
    // cannot simply combine control points one by one.
    const int orders[2] = {3, 4}, lengthsA[2] = {5, 6}, lengthsB[2] = {4, 4};
    MV scalar = vorn_test::RandomMV(2, orders, lengthsA, CAGD_PT_P1_TYPE, false, 51);
    MV a = vorn_test::RandomMV(2, orders, lengthsB, CAGD_PT_P3_TYPE, false, 52);
    MV b = vorn_test::RandomMV(2, orders, lengthsA, CAGD_PT_E3_TYPE, false, 53);
    MV bezier = vorn_test::RandomMV(2, orders, orders, CAGD_PT_E3_TYPE, true, 54);
    // Note the operand order: sub is b - a and cross is a x bezier, which pairs a B-spline with a
    // Bezier. The expected values below follow the same order.
    MV mult(MvarMVMult(scalar.get(), a.get())), add(MvarMVAdd(a.get(), b.get())),
        sub(MvarMVSub(b.get(), a.get())), dot(MvarMVDotProd(a.get(), b.get())),
        cross(MvarMVCrossProd(a.get(), bezier.get())), scaled(MvarMVScalarScale(a.get(), 2.5));
    const double vec[3] = {1.0, -2.0, 0.5};
    MV vdot(MvarMVVecDotProd(a.get(), vec));
    ASSERT_TRUE(mult && add && sub && dot && cross && scaled && vdot);
    for (const auto &p : vorn_test::RandomParams(a.get(), 30, 10)) {
        const std::vector<double> s = EvalEuclid(scalar.get(), p.data());
        const std::vector<double> va = EvalEuclid(a.get(), p.data()), vb = EvalEuclid(b.get(), p.data()),
                                  vz = EvalEuclid(bezier.get(), p.data());
        std::vector<double> m(3), sum(3), diff(3), cr(3), sc(3);
        double d = 0.0, vd = 0.0;
        for (int i = 0; i < 3; ++i) {
            m[i] = s[0] * va[i];
            sum[i] = va[i] + vb[i];
            diff[i] = vb[i] - va[i];
            sc[i] = 2.5 * va[i];
            d += va[i] * vb[i];
            vd += vec[i] * va[i];
        }
        cr = {va[1] * vz[2] - va[2] * vz[1], va[2] * vz[0] - va[0] * vz[2], va[0] * vz[1] - va[1] * vz[0]};
        EXPECT_LT(MaxAbsDiff(EvalEuclid(mult.get(), p.data()), m), 1e-12);
        EXPECT_LT(MaxAbsDiff(EvalEuclid(add.get(), p.data()), sum), 1e-12);
        EXPECT_LT(MaxAbsDiff(EvalEuclid(sub.get(), p.data()), diff), 1e-12);
        EXPECT_LT(MaxAbsDiff(EvalEuclid(cross.get(), p.data()), cr), 1e-12);
        EXPECT_LT(MaxAbsDiff(EvalEuclid(scaled.get(), p.data()), sc), 1e-12);
        EXPECT_NEAR(EvalEuclid(dot.get(), p.data())[0], d, 1e-12);
        EXPECT_NEAR(EvalEuclid(vdot.get(), p.data())[0], vd, 1e-12);
    }
    // A product of Bezier factors stays one Bezier piece.
    MV sq(MvarMVDotProd(bezier.get(), bezier.get()));
    ASSERT_TRUE(sq);
    EXPECT_EQ(sq->GType, MVAR_BEZIER_TYPE);
    // Degrees add under multiplication: 2 + 2 = 4 gives order 5, and 3 + 3 = 6 gives order 7 in
    // the other direction.
    EXPECT_EQ(sq->Orders[0], 5);
    EXPECT_EQ(sq->Orders[1], 7);
}

TEST(MvCompose, EqualsEvaluationThroughTheMap)
{
    const int orders[2] = {3, 4};
    MV outer = vorn_test::RandomMV(2, orders, orders, CAGD_PT_P3_TYPE, true, 61);
    // A map into [0, 1]^2: a rational B-spline of three directions.
    const int mapOrders[3] = {2, 3, 2}, mapLengths[3] = {3, 4, 2};
    MV map = vorn_test::RandomMV(3, mapOrders, mapLengths, CAGD_PT_P2_TYPE, false, 62);
    // Squeezes the Euclidean control values from [-1, 1] into [0.05, 0.95] and multiplies the
    // weight back in. With weight 2 and a stored 1.6, the value 0.8 becomes 0.86 and is stored as
    // 1.72. As the weights are positive, the whole map stays inside the control values' range and
    // so inside the outer domain.
    for (int i = 0; i < MVAR_CTL_MESH_LENGTH(map.get()); ++i)
        for (int c = 1; c <= 2; ++c)
            map->Points[c][i] = map->Points[0][i] * (0.5 + 0.45 * map->Points[c][i] / map->Points[0][i]);
    MV composed(MvarMVCompose(outer.get(), map.get(), nullptr, TRUE));
    ASSERT_TRUE(composed);
    // The result takes its directions from the map, not from the two-directional outer function.
    EXPECT_EQ(composed->Dim, 3);
    for (const auto &p : vorn_test::RandomParams(map.get(), 25, 11)) {
        std::vector<double> st = EvalEuclid(map.get(), p.data());
        EXPECT_LT(MaxAbsDiff(EvalEuclid(composed.get(), p.data()), EvalEuclid(outer.get(), st.data())),
                  1e-11);
    }
    // A map that leaves the domain is refused when asked to check.
    map->Points[1][0] = 3.0 * map->Points[0][0];
    vorn_test::CapturedMessages messages;
    // The changed corner control point has Euclidean value 3, and the open ends make the map reach
    // it at (0, 0, 0), so the map really leaves [0, 1].
    EXPECT_EQ(MvarMVCompose(outer.get(), map.get(), nullptr, TRUE), nullptr);
    EXPECT_FALSE(messages.Messages.empty());
}

TEST(MvDims, IsoLayerPromotionAndScalars)
{
    const int orders[3] = {3, 3, 2}, lengths[3] = {4, 5, 3};
    MV src = vorn_test::RandomMV(3, orders, lengths, CAGD_PT_P2_TYPE, false, 71);
    MV iso(MvarMVFromMV(src.get(), 0.3, 1));
    MV layer(MvarMVFromMesh(src.get(), 0, 2));
    MV promoted(MvarPromoteMVToMV(src.get(), 1));
    // The source's three directions become 2 to 4 of five, leaving 0 and 1 as the new ones.
    MV promoted2(MvarPromoteMVToMV2(src.get(), 5, 2));
    MV weight(MvarMVScalarOfCoord(src.get(), 0));
    ASSERT_TRUE(iso && layer && promoted && promoted2 && weight);
    EXPECT_EQ(iso->Dim, 2);
    EXPECT_EQ(promoted->Dim, 4);
    EXPECT_EQ(promoted2->Dim, 5);
    for (const auto &p : vorn_test::RandomParams(src.get(), 20, 12)) {
        const std::vector<double> value = EvalEuclid(src.get(), p.data());
        const double isoParams[2] = {p[0], p[2]};
        const double full[3] = {p[0], 0.3, p[2]};
        EXPECT_LT(MaxAbsDiff(EvalEuclid(iso.get(), isoParams), EvalEuclid(src.get(), full)), 1e-12);
        // Promotion at 1 pushes the old directions 1 and 2 up by one. The value must not depend on
        // the new parameter, so 0.77 is arbitrary.
        const double lifted[4] = {p[0], 0.77, p[1], p[2]};
        EXPECT_LT(MaxAbsDiff(EvalEuclid(promoted.get(), lifted), value), 1e-12);
        const double lifted2[5] = {0.1, 0.9, p[0], p[1], p[2]};
        EXPECT_LT(MaxAbsDiff(EvalEuclid(promoted2.get(), lifted2), value), 1e-12);
        double buf[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(MvarMVEvalToData(src.get(), p.data(), buf));
        // The weight is compared with the undivided buf[0], because EvalEuclid of the source would
        // already have divided it out.
        EXPECT_NEAR(EvalEuclid(weight.get(), p.data())[0], buf[0], 1e-12);
    }
    // The first layer across the open direction 2 is the face at its start.
    for (const auto &p : vorn_test::RandomParams(layer.get(), 10, 13)) {
        const double face[3] = {p[0], p[1], 0.0};
        EXPECT_LT(MaxAbsDiff(EvalEuclid(layer.get(), p.data()), EvalEuclid(src.get(), face)), 1e-12);
    }
    vorn_test::CapturedMessages messages;
    // All three arguments are just out of range: layer 3 of a direction with layers 0 to 2, three
    // directions starting at 2 in a space of only four, and derivative direction 3 of 0 to 2.
    EXPECT_EQ(MvarMVFromMesh(src.get(), 3, 2), nullptr);
    EXPECT_EQ(MvarPromoteMVToMV2(src.get(), 4, 2), nullptr);
    EXPECT_EQ(MvarMVDerive(src.get(), 3), nullptr);
    EXPECT_EQ(messages.Messages.size(), 3u);
}

} // namespace
