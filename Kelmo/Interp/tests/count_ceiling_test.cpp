// Counts that size what a built-in makes are refused above the ceiling with a
// message naming the built-in, and nothing is made; a normal count still works.
// Before the ceiling, UVECSONSPR(1e12) crashed, UVECSONSPR(1e8) ran for
// minutes, and the others spent seconds to fail without a word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InterpTestFixture.h"
#include "VornBuiltinsSupport.h"
#include "attr.h"

namespace {

constexpr char kSetup[] =
    "c = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0), ctlpt(E2, 1, 1)));\n"
    "d = cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 1, 1)));\n"
    "p = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), false);\n"
    "s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0)),\n"
    "                 list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 1, 0.5))));\n"
    "q = list(point(0, 0, 0), point(1, 0, 0), point(1, 1, 0), point(0, 1, 1));\n";

class CountCeiling : public InterpTest
{
};

struct HugeCount {
    const char *Call;
    const char *Message; // expected in the output
};

TEST_F(CountCeiling, HugeCountsAreRefusedWithAMessageAndNothingIsMade)
{
    const HugeCount cases[] = {
        {"uvecsonspr(2^40)", "UVECSONSPR: 1.09951e+12 vectors is more than the ceiling"},
        {"uvecsonspr(1e8)", "UVECSONSPR: 1e+08 vectors is more than the ceiling"},
        {"ztextrude(c, 1e8, 1)", "ZTEXTRUDE: 1e+08 rows is more than the ceiling"},
        {"hausdrpts(c, d, list(10, 2^40))", "HAUSDRPTS: 1.09951e+12 samples is more than"},
        {"coverpt(p, 1e12, vector(0, 0, 1))", "COVERPT: 1e+12 points is more than the ceiling"},
        {"cinterp(c, 3, 1e8, PARAM_UNIFORM, false, false)",
         "CINTERP: 1e+08 control points is more than the ceiling"},
        // Before the ceiling these ran for minutes, or for seconds to make a
        // surface of ten million spans or to fail without a word.
        {"loffset(c, 0.5, 1e7, 10, 3)", "LOFFSET: 1e+07 samples is more than the ceiling"},
        {"loffset(c, 0.5, 100, 1e7, 3)", "LOFFSET: 1e+07 control points is more than"},
        {"cfncrvtr(c, 1e7, 3, 0)", "CFNCRVTR: 1e+07 samples is more than the ceiling"},
        {"swpsclsrf(c, d, 1, 1, 1e7, 0)", "SWPSCLSRF: 1e+07 refinements is more than"},
        {"swpsclsrf(c, d, 1, 1, -1e7, 0)", "SWPSCLSRF: 1e+07 refinements is more than"},
        {"swpscltv(s, d, 1, 1, 1e7, 0)", "SWPSCLTV: 1e+07 refinements is more than"},
        // Each size is small; their product is the mesh.
        {"tinterp(q, 2, 2, 2, 1000, 1000, 1000)", "TINTERP: 1e+09 control points is more than"},
        {"sinterp(s, list(3, 3, 1e4, 1e4, PARAM_UNIFORM))",
         "SINTERP: 1e+08 control points is more than"},
    };
    Run(kSetup);
    int i = 0;
    for (const HugeCount &c : cases) {
        SCOPED_TRACE(c.Call);
        const std::string name = "R" + std::to_string(i++);
        Host.Clear();
        Run(name + " = " + c.Call + ";\n");
        EXPECT_NE(Host.AllText().find(c.Message), std::string::npos) << Host.AllText();
        EXPECT_NE(Host.AllText().find("nothing is made"), std::string::npos);
        EXPECT_EQ(VornDBFindObject(name.c_str()), nullptr);
    }
}

TEST_F(CountCeiling, TheCeilingItselfIsAcceptedAndOneAboveIsNot)
{
    Run("r = uvecsonspr(" + std::to_string(kVornCountCeiling) + ");\n");
    VPObjectStruct *r = VornDBFindObject("R");
    ASSERT_NE(r, nullptr) << Host.AllText();
    EXPECT_EQ(VPListObjectLength(r), kVornCountCeiling + 1); // the count, then the vectors
    Host.Clear();
    Run("s = uvecsonspr(" + std::to_string(kVornCountCeiling + 1) + ");\n");
    EXPECT_EQ(VornDBFindObject("S"), nullptr);
    EXPECT_NE(Host.AllText().find("more than the ceiling"), std::string::npos) << Host.AllText();
}

TEST_F(CountCeiling, NormalCountsStillMakeTheirObjects)
{
    Run(kSetup);
    Run("v = uvecsonspr(10);\n"
        "o = loffset(c, 0.5, 50, 6, 3);\n"
        "w = swpsclsrf(c, d, 1, 1, -3, 0);\n"
        "z = ztextrude(c, 4, 1);\n"
        "h = hausdrpts(c, d, list(50, 50));\n"
        "k = coverpt(p, 40, vector(0, 0, 1));\n"
        "f = cinterp(c, 3, 6, PARAM_UNIFORM, false, false);\n");
    const std::string log = Host.AllText();

    VPObjectStruct *v = VornDBFindObject("V");
    ASSERT_NE(v, nullptr) << log;
    ASSERT_EQ(VPListObjectLength(v), 11);
    EXPECT_EQ(VPListObjectGet(v, 0)->U.R, 10.0);
    for (int i = 1; i <= 10; ++i) {
        const double *vec = VPListObjectGet(v, i)->U.Vec;
        EXPECT_NEAR(std::hypot(vec[0], vec[1], vec[2]), 1.0, 1e-12) << i;
    }

    VPObjectStruct *z = VornDBFindObject("Z");
    ASSERT_NE(z, nullptr) << log;
    ASSERT_EQ(z->ObjType, VP_OBJ_SURFACE);
    EXPECT_EQ(z->U.Srfs->VLength, 4);

    // C starts at (0, 0), a unit away from the segment D at height 1, and
    // comes no farther from it; D's farthest point (0, 1) is a unit from C.
    EXPECT_NEAR(Number("H"), 1.0, 0.02);

    VPObjectStruct *k = VornDBFindObject("K");
    ASSERT_NE(k, nullptr) << log;
    EXPECT_EQ(k->ObjType, VP_OBJ_POLY);

    VPObjectStruct *o = VornDBFindObject("O");
    ASSERT_NE(o, nullptr) << log;
    EXPECT_EQ(o->U.Crvs->Length, 6);
    VPObjectStruct *w = VornDBFindObject("W");
    ASSERT_NE(w, nullptr) << log;
    ASSERT_EQ(w->ObjType, VP_OBJ_SURFACE);
    // A negative refinement count asks for the error estimate as well.
    EXPECT_GT(AttrIDGetRealAttrib(w->Attr, VORN_ATTR_ID_SWEEP_SCALE_ERROR), -1.0) << log;
    EXPECT_LT(AttrIDGetRealAttrib(w->Attr, VORN_ATTR_ID_SWEEP_SCALE_ERROR), 1e29) << log;

    VPObjectStruct *f = VornDBFindObject("F");
    ASSERT_NE(f, nullptr) << log;
    ASSERT_EQ(f->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(f->U.Crvs->Length, 6);
    EXPECT_EQ(f->U.Crvs->Order, 3);
}

// RESOLUTION was clamped silently at 1e9, far past anything drawn: a
// mistyped exponent went unseen.
TEST_F(CountCeiling, ResolutionAboveTheCeilingIsRefusedAndKeepsItsValue)
{
    Run("resolution = 7;\n");
    const struct {
        const char *Value;
        const char *Message;
    } cases[] = {
        {"1e12", "RESOLUTION: 1e+12 is more than the ceiling of 4096; RESOLUTION stays 7."},
        {"4097", "RESOLUTION: 4097 is more than the ceiling of 4096; RESOLUTION stays 7."},
        {"2^2000", "RESOLUTION: inf is more than the ceiling of 4096; RESOLUTION stays 7."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        Host.Clear();
        Run(std::string("resolution = ") + c.Value + ";\n"
            "k = circpoly(vector(0, 0, 1), vector(0, 0, 0), 1);\n");
        EXPECT_NE(Host.AllText().find(c.Message), std::string::npos) << Host.AllText();
        EXPECT_EQ(Number("RESOLUTION"), 7.0);
        // The statement after the refused one builds with the kept value.
        VPObjectStruct *k = VornDBFindObject("K");
        ASSERT_NE(k, nullptr) << Host.AllText();
        EXPECT_EQ(VPVrtxListLen(k->U.Pl->PVertex), 6);
    }
    Host.Clear();
    Run("resolution = 4096;\n");
    EXPECT_EQ(Number("RESOLUTION"), 4096.0);
    EXPECT_EQ(Host.AllText().find("ceiling"), std::string::npos) << Host.AllText();
}

} // namespace
