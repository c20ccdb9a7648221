// What the mechanism cases cannot see: HOBERMAN's argument messages on the
// standard error stream, STEWARTPL's triangles against the solver's
// positions, the last position first, and GEAR2DSWEEP's state between steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterpTestFixture.h"
#include "VornBindMechanisms.h"
#include "VornInterpEntry.h"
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

TEST_F(BindMechanisms, GearSweepStateFollowsTheSteps)
{
    UserGr2DSwpStruct &state = VornBindGearSweepState();
    // An unknown step is refused but still recorded.
    Run("g = gear2dsweep(8, nil());\n");
    EXPECT_EQ(state.Operation, 8);
    EXPECT_EQ(VornDBFindObject("G"), nullptr);

    // Step 7 makes the next equations current and clears their fields: a
    // second step 7 frees them once and leaves nothing current.
    const int lengths[2] = {2, 2};
    MvarMVStruct *next[3];
    for (MvarMVStruct *&mv : next)
        mv = MvarBzrMVNew(2, lengths, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 3; i++)
        state.NextMVs[i] = next[i];
    Run("a = gear2dsweep(7, nil());\n");
    EXPECT_EQ(Number("A"), 1.0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(state.CrntMVs[i], next[i]);
        EXPECT_EQ(state.NextMVs[i], nullptr);
    }
    Run("a = gear2dsweep(7, nil());\n");
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(state.CrntMVs[i], nullptr);
        EXPECT_EQ(state.NextMVs[i], nullptr);
    }

    // Step 1 keeps neither its rack nor its result in the state; a reset
    // empties what a protocol left behind.
    Run("p = gear2dsweep(1, list(list(cbezier(list(ctlpt(E2, -0.1, 2.2), ctlpt(E2, 0.1, 1.8)))), 2));\n");
    ASSERT_NE(VornDBFindObject("P"), nullptr);
    EXPECT_EQ(state.Operation, 1);
    EXPECT_EQ(state.Obj1, nullptr);
    EXPECT_EQ(state.Obj2, nullptr);
    state.CrntMVs[0] = MvarBzrMVNew(2, lengths, CAGD_PT_E1_TYPE);
    VornReset();
    EXPECT_EQ(state.CrntMVs[0], nullptr);
    EXPECT_EQ(state.Operation, 0);
}

} // namespace
