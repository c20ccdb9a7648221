// What the mechanism cases cannot see: HOBERMAN's argument messages on the
// standard error stream, and STEWARTPL's triangles against the solver's
// positions, the last position first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestFixture.h"
#include "mvar.h"
#include "mvar_stewart.h"

namespace {

class BindMechanisms : public InterpTest
{
};

TEST_F(BindMechanisms, ScissorArgumentsAreRefusedOnTheErrorStream)
{
    const struct {
        const char *Args, *Message;
    } cases[] = {
        {"0, 0.1, 12, 0, vector(2, 2, 0), 0.015", "Pin extension must be larger than pin diameter.\n"},
        {"0, 0.1, 0.4, 0, vector(0.015, 0.02, 0.017), 0.015", "Number of scissors must be positive.\n"},
        {"0, 0.1, 12, 0, vector(0.015, 0.02, 0.017), -1", "Thickness must be positive.\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        Run(std::string("h = hoberman(circle(vector(0, 0, 0), 1), ") + c.Args + ", 0.6, 0, 0, 0.0005);\n");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Message) << c.Args;
        EXPECT_EQ(VornDBFindObject("H"), nullptr);
    }
}

TEST_F(BindMechanisms, PlatformTrianglesAreTheSolverPositionsLastFirst)
{
    const double s = std::sqrt(3.0) / 2;
    const double base[9] = {0, 1, 0, -s, -0.5, 0, s, -0.5, 0};
    const double rods[6] = {1.2, 1.7, 1.4, 1.9, 1.3, 1.6}, edges[3] = {1.1, 1.6, 1.35};
    MvarPtStruct *sols = MvarStewartPlatform2Solve(base, rods, edges, nullptr, 0.01, 1e-10);
    std::vector<const MvarPtStruct *> order;
    for (const MvarPtStruct *p = sols; p != nullptr; p = p->Pnext)
        order.insert(order.begin(), p);
    ASSERT_GE(order.size(), 2u);
    Run("s = stewartpl(list(vector(0, 1, 0), vector(-sqrt(3) / 2, -0.5, 0), vector(sqrt(3) / 2, -0.5, 0)),\n"
        "              list(1.2, 1.7, 1.4, 1.9, 1.3, 1.6), vector(1.1, 1.6, 1.35), list(0.01, 1e-10, 0));\n");
    const VPObjectStruct *tri = VornDBFindObject("S");
    ASSERT_TRUE(tri != nullptr && VP_IS_POLY_OBJ(tri));
    size_t k = 0;
    for (const VPPolygonStruct *pl = tri->U.Pl; pl != nullptr; pl = pl->Pnext, ++k) {
        ASSERT_LT(k, order.size());
        const VPVertexStruct *v = pl->PVertex;
        for (int j = 0; j < 3; ++j, v = v->Pnext) {
            ASSERT_NE(v, nullptr);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(v->Coord[c], order[k]->Pt[3 * j + c], 1e-12) << k << " " << j;
        }
    }
    EXPECT_EQ(k, order.size());
    MvarPtFreeList(sols);
}

} // namespace
