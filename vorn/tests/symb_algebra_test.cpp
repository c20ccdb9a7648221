// Symbolic products, sums and differences of curves and surfaces checked
// against the same operation on evaluated points.
#include <array>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

using Vec3 = std::array<double, 3>;

// Checks that a symbolic product, dot product, cross product, sum or difference of two curves or
// surfaces evaluates to the same operation done on the operands' own points. Apply gives the
// expected point, CrvOp and SrfOp call the matching library routine, and the tests run AllOps
// through them at random parameters. The operands must share one domain first, so the second is
// remapped onto the first. Further curve tests cover knot multiplicity, result kind and order, and
// refused input.
enum class Op { Mult, Dot, Cross, Add, Sub };

// The operation on two Euclidean points, as the symbolic result should give it.
Vec3 Apply(Op O, const double a[3], const double b[3])
{
    switch (O) {
    case Op::Mult:
        return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
    case Op::Dot:
        // A dot product is a scalar; evaluated as a 3D point it is expected in x, with y and z
        // zero.
        return {a[0] * b[0] + a[1] * b[1] + a[2] * b[2], 0.0, 0.0};
    case Op::Cross:
        return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    case Op::Add:
        return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    case Op::Sub:
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }
    return {};
}

// Returns a new curve that the caller must take over, or null when the library refuses the
// operands. Each case has to match the one in Apply, or the test compares two different
// operations.
CagdCrvStruct *CrvOp(Op O, const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    switch (O) {
    case Op::Mult:
        return SymbCrvMult(A, B);
    case Op::Dot:
        return SymbCrvDotProd(A, B);
    case Op::Cross:
        return SymbCrvCrossProd(A, B);
    case Op::Add:
        return SymbCrvAdd(A, B);
    case Op::Sub:
        return SymbCrvSub(A, B);
    }
    return nullptr;
}

CagdSrfStruct *SrfOp(Op O, const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    switch (O) {
    case Op::Mult:
        return SymbSrfMult(A, B);
    case Op::Dot:
        return SymbSrfDotProd(A, B);
    case Op::Cross:
        return SymbSrfCrossProd(A, B);
    case Op::Add:
        return SymbSrfAdd(A, B);
    case Op::Sub:
        return SymbSrfSub(A, B);
    }
    return nullptr;
}

// The loops run over this list, so an operation added to Op goes untested until it is listed here
// as well as in Apply, CrvOp and SrfOp.
const Op AllOps[] = {Op::Mult, Op::Dot, Op::Cross, Op::Add, Op::Sub};

struct CrvCase {
    int OrderA, LengthA, OrderB, LengthB;
    bool RationalA, RationalB;
    EndCond End;
};

// Empty because it only ties the CrvCase parameter to the suite name used by TEST_P.
class SymbCrvAlgebra : public ::testing::TestWithParam<CrvCase>
{
};

TEST_P(SymbCrvAlgebra, EvaluatesToTheOperationOnPointsAtRandomParameters)
{
    const CrvCase c = GetParam();
    Crv a = RandomBspCrv(c.OrderA, c.LengthA, c.RationalA, c.End, 11);
    Crv b = RandomBspCrv(c.OrderB, c.LengthB, c.RationalB, c.End, 23);
    double t0, t1;
    Domain(a.get(), t0, t1);
    // Random knots leave the two curves with different domains, which the operations refuse, so b
    // is mapped onto a's range before anything is computed.
    ASSERT_TRUE(CagdCrvSetDomain(b.get(), t0, t1));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> param(t0, t1);
    for (Op op : AllOps) {
        Crv r(CrvOp(op, a.get(), b.get()));
        ASSERT_TRUE(r) << static_cast<int>(op);
        for (int i = 0; i < 100; ++i) {
            const double t = param(rng);
            double pa[3], pb[3], pr[3];
            ASSERT_TRUE(EvalE3(a.get(), t, pa) && EvalE3(b.get(), t, pb) && EvalE3(r.get(), t, pr));
            const Vec3 expect = Apply(op, pa, pb);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(pr[k], expect[k], 1e-12) << "op " << static_cast<int>(op) << " t " << t;
        }
    }
}

// The rational flags take all four combinations, and open, floating and periodic ends occur. For
// polynomials the product order is OrderA + OrderB - 1, so the first case gives 6 and the last 7.
INSTANTIATE_TEST_SUITE_P(Cases, SymbCrvAlgebra,
                         ::testing::Values(CrvCase{4, 7, 3, 5, false, false, EndCond::Open},
                                           CrvCase{4, 7, 4, 9, true, false, EndCond::Open},
                                           CrvCase{3, 6, 5, 8, true, true, EndCond::Float},
                                           CrvCase{4, 8, 3, 6, false, true, EndCond::Periodic},
                                           CrvCase{2, 4, 6, 6, false, false, EndCond::Open}));

TEST(SymbCrvAlgebraKnots, ProductKeepsTheOperandsContinuity)
{
    // Two cubics that are C2 at their two interior knots: the order-7 product
    // is C2 there too, so each knot appears 7 - 1 - 2 = 4 times.
    Crv a(BspCrvNew(6, 4, CAGD_PT_E2_TYPE)), b(BspCrvNew(6, 4, CAGD_PT_E2_TYPE));
    for (int i = 0; i < 6; ++i)
        for (int c = 1; c <= 2; ++c) {
            a->Points[c][i] = std::sin(i + c);
            b->Points[c][i] = std::cos(2 * i - c);
        }
    Crv r(SymbCrvMult(a.get(), b.get()));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Order, 7);
    // Length is the order plus the interior knots counted with multiplicity: 7 + 2 * 4 = 15.
    EXPECT_EQ(r->Length, 7 + 2 * 4);
    // A cubic with a double knot (C1) times one C2 there: C1, multiplicity 5.
    a->KnotVector[5] = a->KnotVector[4];
    Crv r2(SymbCrvMult(a.get(), b.get()));
    ASSERT_TRUE(r2);
    // The multiplicity is order - 1 - continuity, here 7 - 1 - 1 = 5; the less smooth operand
    // decides.
    EXPECT_EQ(BspKnotFindMult(r2->KnotVector, r2->Order, r2->Length, a->KnotVector[4]), 5);
}

TEST(SymbCrvAlgebraKinds, BezierOperandsGiveBezierAndScalarsScale)
{
    Crv a(BzrCrvNew(3, CAGD_PT_E3_TYPE)), s(BzrCrvNew(2, CAGD_PT_E1_TYPE));
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 3; ++c)
            a->Points[c][i] = i + 0.5 * c;
    s->Points[1][0] = 2.0;
    s->Points[1][1] = -1.0;
    Crv r(SymbCrvMult(s.get(), a.get()));
    ASSERT_TRUE(r);
    EXPECT_TRUE(CAGD_IS_BEZIER_CRV(r.get()));
    // Degrees add: 2 + 1 = 3, hence order 4.
    EXPECT_EQ(r->Order, 4);
    EXPECT_EQ(r->PType, CAGD_PT_E3_TYPE);
    for (double t : {0.0, 0.3, 1.0}) {
        double pa[3], pr[3];
        ASSERT_TRUE(EvalE3(a.get(), t, pa) && EvalE3(r.get(), t, pr));
        // The scalar's two coefficients 2 and -1 make this line; at t = 0.3 it is 1.4 - 0.3 = 1.1.
        const double scale = 2.0 * (1 - t) - t;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pr[k], scale * pa[k], 1e-14);
    }
    Crv half(SymbCrvScalarScale(a.get(), 0.5));
    ASSERT_TRUE(half);
    // A constant factor acts on the control points directly: the middle y is 1 + 0.5 * 2 = 2,
    // halved to 1.
    EXPECT_DOUBLE_EQ(half->Points[2][1], 0.5 * a->Points[2][1]);
}

TEST(SymbCrvAlgebraErrors, DifferentDomainsAreRefused)
{
    Crv a = RandomBspCrv(3, 5, false, EndCond::Open, 1);
    Crv b = RandomBspCrv(3, 5, false, EndCond::Open, 2);
    ASSERT_TRUE(CagdCrvSetDomain(a.get(), 0.0, 1.0) && CagdCrvSetDomain(b.get(), 0.0, 2.0));
    LibErrorRecorder errors;
    EXPECT_EQ(SymbCrvMult(a.get(), b.get()), nullptr);
    EXPECT_EQ(SymbCrvAdd(a.get(), nullptr), nullptr);
    // A fatal check, because the next lines index both entries; they are in call order.
    ASSERT_EQ(errors.Errors.size(), 2u);
    EXPECT_EQ(errors.Errors[0], (LibError{VORN_LIB_SYMB, CAGD_ERR_CRVS_INCOMPATIBLE}));
    EXPECT_EQ(errors.Errors[1], (LibError{VORN_LIB_SYMB, CAGD_ERR_UNDEF_CRV}));
}

TEST(SymbSrfAlgebra, EvaluatesToTheOperationOnPointsAtRandomParameters)
{
    struct Case {
        int UOrderA, VOrderA, UOrderB, VOrderB;
        bool RationalA, RationalB;
        EndCond End;
    } cases[] = {{3, 4, 4, 2, false, false, EndCond::Open},
                 {3, 3, 2, 4, true, false, EndCond::Float},
                 {4, 3, 3, 3, true, true, EndCond::Periodic}};
    for (const Case &c : cases) {
        // Grids of 6 x 5 and 5 x 6 points, with unequal orders in most operands, help a mix-up of
        // u and v to show.
        Srf a = RandomBspSrf(c.UOrderA, c.VOrderA, 6, 5, c.RationalA, c.End, 3);
        Srf b = RandomBspSrf(c.UOrderB, c.VOrderB, 5, 6, c.RationalB, c.End, 4);
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(a.get(), &u0, &u1, &v0, &v1));
        ASSERT_TRUE(CagdSrfSetDomain(b.get(), u0, u1, v0, v1));
        std::mt19937 rng(9);
        std::uniform_real_distribution<double> pu(u0, u1), pv(v0, v1);
        for (Op op : AllOps) {
            Srf r(SrfOp(op, a.get(), b.get()));
            ASSERT_TRUE(r) << static_cast<int>(op);
            for (int i = 0; i < 100; ++i) {
                // The declaration draws u before v, so the fixed seed gives a repeatable sequence
                // of pairs; the generator runs on from one operation to the next.
                const double u = pu(rng), v = pv(rng);
                double pa[3], pb[3], pr[3];
                ASSERT_TRUE(CagdSrfEvalToE3(a.get(), u, v, pa) &&
                            CagdSrfEvalToE3(b.get(), u, v, pb) &&
                            CagdSrfEvalToE3(r.get(), u, v, pr));
                const Vec3 expect = Apply(op, pa, pb);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(pr[k], expect[k], 1e-12) << "op " << static_cast<int>(op);
            }
        }
    }
}

} // namespace
