// CDIVIDE and SDIVIDE through the interpreter: the pieces evaluate to the
// argument on the mapped parameters and carry the argument's attributes.
#include <gtest/gtest.h>

#include <cmath>

#include "InterpTestFixture.h"

namespace {

class BindDivide : public InterpTest
{
  protected:
    // Distance in E3. Both points come from CagdCrvEvalToE3, so plane, space and rational curves
    // compare alike.
    double Dist(const double *a, const double *b)
    {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                         (a[2] - b[2]) * (a[2] - b[2]));
    }
};

TEST_F(BindDivide, CurvePiecesFollowTheCurveAndKeepItsAttributes)
{
    // A plane polynomial Bezier curve, a rational one with unequal weights, and a periodic
    // B-spline, whose domain is read from the curve rather than assumed to be 0 to 1.
    const struct {
        const char *Script;
        double t;
    } Cases[] = {
        {"c = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 3, 3), ctlpt(E2, 4, 0)));", 0.3},
        {"c = cbezier(list(ctlpt(P3, 1, 0, 0, 0), ctlpt(P3, 0.5, 1, 1, 0), ctlpt(P3, 2, 4, 0, 2)));",
         0.55},
        {"c = cbspline(4, list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 2, 0), ctlpt(E3, 2, -1, 1), "
         "ctlpt(E3, 3, 0, 2), ctlpt(E3, 4, 2, 1), ctlpt(E3, 5, 0, 0)), list(KV_PERIODIC));",
         0.41},
    };
    for (const auto &c : Cases) {
        Run(std::string(c.Script) + "\n");
        VPObjectStruct *crv = VornDBFindObject("C");
        ASSERT_NE(crv, nullptr) << c.Script;
        // The attribute is set on the stored object itself, and before the division, so that
        // CDIVIDE finds it on its argument.
        AttrIDSetObjectIntAttrib(crv, 7, 5);
        Run("d = cdivide(c, " + std::to_string(c.t) + ");\n");
        VPObjectStruct *d = VornDBFindObject("D");
        ASSERT_TRUE(d != nullptr && d->ObjType == VP_OBJ_LIST_OBJ) << c.Script;
        ASSERT_EQ(VPListObjectLength(d), 2);
        double t0, t1;
        ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
        // The script receives the parameter as six-decimal text; parsing the same text back gives
        // the cut that the division was asked for.
        const double cut = std::stod(std::to_string(c.t));
        for (int side = 0; side < 2; ++side) {
            const VPObjectStruct *piece = VPListObjectGet(d, side);
            EXPECT_EQ(AttrIDGetObjectIntAttrib(piece, 7), 5);
            double a, b;
            ASSERT_TRUE(CagdCrvDomain(piece->U.Crvs, &a, &b));
            // The first piece covers the curve from its start to the cut, the second from the cut
            // to its end.
            const double from = side == 0 ? t0 : cut, to = side == 0 ? cut : t1;
            for (int i = 0; i <= 50; ++i) {
                // Equal fractions of the piece's domain and of its part of the curve are compared,
                // so the test holds whatever domain a piece has. On the first curve, side 1 with i
                // = 25 gives t = 0.3 + 0.7 x 0.5 = 0.65. Both ends are included, so the pieces are
                // also checked to meet at the cut.
                const double s = a + (b - a) * i / 50.0, t = from + (to - from) * i / 50.0;
                double p[3], q[3];
                ASSERT_TRUE(CagdCrvEvalToE3(piece->U.Crvs, s, p));
                ASSERT_TRUE(CagdCrvEvalToE3(crv->U.Crvs, t, q));
                EXPECT_LT(Dist(p, q), 1e-12) << c.Script << " side " << side << " at " << t;
            }
        }
    }
}

} // namespace
