// The object data base of scopes.
#include "InterpTestFixture.h"

namespace
{

// The count and the name list guard different mistakes: the walk along Pnext catches an extra
// object in the global scope, while the lookups catch a missing or renamed one. A new system
// variable therefore has to change both the number and the list.
TEST_F(InterpTest, StartHoldsTheTwelveSystemVariables)
{
    const char *names[] = {"VIEW_MAT",        "PRSP_MAT",       "RESOLUTION",     "DRAWCTLPT",
                           "FLAT4PLY",        "POLY_APPROX_OPT", "POLY_APPROX_UV", "POLY_APPROX_TRI",
                           "POLY_MERGE_COPLANAR", "MACHINE",    "AXES",           "USR_FN_LIST"};
    int count = 0;
    for (VPObjectStruct *obj = VornObjDB().Scopes[0]; obj != nullptr; obj = obj->Pnext)
        ++count;
    EXPECT_EQ(count, 12);
    for (const char *name : names) {
        EXPECT_NE(VornDBFindObject(name), nullptr) << name;
        EXPECT_TRUE(VornIsSystemVariable(name)) << name;
    }
    // Names match whatever their case: "machine" finds the entry listed as MACHINE.
    EXPECT_TRUE(VornIsSystemVariable("machine"));
    EXPECT_FALSE(VornIsSystemVariable("A"));
    EXPECT_EQ(Number("MACHINE"), 12.0);
    EXPECT_EQ(Number("RESOLUTION"), 20.0);
    EXPECT_EQ(Number("POLY_MERGE_COPLANAR"), 1.0);
    VPObjectStruct *perspective = VornDBFindObject("PRSP_MAT");
    EXPECT_EQ((*perspective->U.Mat)[2][3], -0.35);
    EXPECT_EQ((*perspective->U.Mat)[3][2], 0.35);
    VPObjectStruct *axes = VornDBFindObject("AXES");
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(axes));
    EXPECT_EQ(VPPolyListLen(axes->U.Pl), 4);
}

TEST_F(InterpTest, InnermostScopeWinsAndPopsFreeTheScope)
{
    Run("v = 1;");
    double inner = 2;
    // Named in upper case because script names are stored that way, so it really shadows the v set
    // by the script.
    VPObjectStruct *shadow = VPGenNumObject("V", &inner, nullptr);
    ASSERT_TRUE(VornDBPushScope(shadow));
    EXPECT_EQ(Number("V"), 2.0);
    VornDBPopScope();
    EXPECT_EQ(Number("V"), 1.0);
    VornDBPopScope(); // never below the global scope
    EXPECT_EQ(VornObjDB().NumScopes, 1);
}

TEST_F(InterpTest, HundredthScopeIsTheLastOne)
{
    // Starts at 1 because the global scope already takes one slot; after the loop the stack is
    // exactly full and the next push must be refused.
    for (int i = 1; i < kVornObjDBMaxScopes; ++i)
        ASSERT_TRUE(VornDBPushScope(nullptr)) << i;
    EXPECT_FALSE(VornDBPushScope(nullptr));
    EXPECT_EQ(Output(), "Error: Stack of Object DB is full.\n");
    while (VornObjDB().NumScopes > 1)
        VornDBPopScope();
}

TEST_F(InterpTest, UnlinkFindsTheObjectInAnyScope)
{
    Run("u = 1; w = 2;");
    VPObjectStruct *u = VornDBFindObject("U");
    // The empty scope on top means U now lives in an outer scope, so unlinking has to search
    // beyond the innermost one. W shares U's scope and must survive.
    VornDBPushScope(nullptr);
    EXPECT_TRUE(VornDBUnlinkObject(u));
    EXPECT_EQ(VornDBFindObject("U"), nullptr);
    EXPECT_NE(VornDBFindObject("W"), nullptr);
    VornDBPopScope();
}

} // namespace
