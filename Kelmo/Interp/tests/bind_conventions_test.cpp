// The conventions every geometry built-in shares: integers from script
// numbers and the freeform-to-polygon settings read from script variables.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "InterpTestFixture.h"
#include "VornBindConventions.h"
#include "VornFFToPolysParams.h"

namespace {

TEST(BindRound, HalvesGoAwayFromZeroAndOutOfRangeClamps)
{
    // The halves rule out other roundings: to-even would give 2 for 2.5, and floor(x + 0.5) would
    // give -2 for -2.5 and 0 for -0.5. Values beyond the int range stop at its ends, and NAN gives
    // 0.
    const struct {
        double In;
        int Out;
    } Cases[] = {{2.5, 3},   {-2.5, -3}, {0.4, 0},  {0.49, 0},       {-0.5, -1},
                 {-0.49, 0}, {1.5, 2},   {2.49, 2}, {1e20, INT_MAX}, {-1e20, INT_MIN},
                 {NAN, 0}};
    for (const auto &c : Cases)
        EXPECT_EQ(VornBindRound(c.In), c.Out) << c.In;
    // Truncation drops the fraction toward zero, so -2.9 gives -2 where a floor would give -3.
    EXPECT_EQ(VornBindTrunc(2.9), 2);
    EXPECT_EQ(VornBindTrunc(-2.9), -2);
}

class FFToPolys : public InterpTest
{
  protected:
    // Runs the script first, then clears the host, so that the messages a test reads afterwards
    // come from GetFFToPolysParams alone. The state is passed in uninitialised: every field a test
    // checks has to be filled by that call.
    VPFFCState Settings(const char *Script, double Tolerance, int Polygons)
    {
        Run(Script);
        Host.Clear();
        VPFFCState state;
        GetFFToPolysParams(&state, Tolerance, Polygons);
        return state;
    }
};

TEST_F(FFToPolys, UniformFinenessDirectionCountsAndCurveSampling)
{
    // With the optimal method off, the fineness is 2 x resolution x tolerance, rounded and held at
    // 2 or more: 5 and 0.26 give 2.6, hence 3, while 0.4 and 1.0 give 0.8, hence 2. The isolines
    // are half the resolution, truncated, with the same minimum.
    const struct {
        double Resolution, Tolerance, FineNess;
        int Isolines;
    } Cases[] = {
        {5, 1.0, 10, 2},    // 2 x 5; 5 x 0.5 = 2.5 truncated
        {0.4, 1.0, 2, 2},   // at least 2
        {20, 1.0, 40, 10},  //
        {5, 0.5, 5, 2},     // scaled by the tolerance
        {5, 0.26, 3, 2},    // 2.6 rounded
        {5, 1e30, 10, 2},   // an unbounded tolerance leaves it unscaled
    };
    for (const auto &c : Cases) {
        const std::string script = "resolution = " + std::to_string(c.Resolution) +
                                   ";\npoly_approx_opt = 0;\n";
        VPFFCState s = Settings(script.c_str(), c.Tolerance, 1);
        EXPECT_DOUBLE_EQ(s.FineNess, c.FineNess) << c.Resolution << " " << c.Tolerance;
        EXPECT_EQ(s.NumOfIsolines[0], c.Isolines);
        EXPECT_EQ(s.NumOfIsolines[2], c.Isolines);
        // The curve sampling takes the resolution as it stands, neither scaled by the tolerance
        // nor raised to 2: 0.4 stays 0.4.
        EXPECT_DOUBLE_EQ(s.CrvApproxTolSamples, c.Resolution);
        EXPECT_EQ(s.CrvApproxMethod, 0);
        EXPECT_EQ(s.OptimalPolygons, 0);
        EXPECT_EQ(s.ComputeNrml, 1);
        EXPECT_EQ(s.DrawFFGeom, 1);
        EXPECT_EQ(s.DrawFFMesh, 0);
        EXPECT_EQ(s.DumpObjsAsPolylines, 0);
        // The script sets neither FLAT4PLY nor POLY_APPROX_UV, so silence at level 1 also needs
        // both to hold numbers already.
        EXPECT_EQ(Host.TextAt(1), "");
    }
}

TEST_F(FFToPolys, OptimalTakesTheResolutionAsTolerance)
{
    // The fineness stays 20 here, not doubled to 40. A poly_approx_uv of 0.6 must still switch UV
    // on, which truncating it to an int would lose. Polygons is 0, which turns the polyline output
    // on.
    VPFFCState s = Settings("resolution = 20;\npoly_approx_opt = 1;\nflat4ply = 1;\n"
                            "poly_approx_uv = 0.6;\n",
                            1.0, 0);
    EXPECT_DOUBLE_EQ(s.FineNess, 20);
    EXPECT_EQ(s.CrvApproxMethod, 1);
    EXPECT_EQ(s.OptimalPolygons, 1);
    EXPECT_EQ(s.FourPerFlat, 1);
    EXPECT_EQ(s.ComputeUV, 1);
    EXPECT_EQ(s.DumpObjsAsPolylines, 1);
}

TEST_F(FFToPolys, MissingVariablesAreReportedInOrderAndDefaulted)
{
    // The variables exist but hold strings, which counts as missing. RESOLUTION is looked up twice
    // and so reported twice, the second time after POLY_APPROX_OPT.
    VPFFCState s = Settings("resolution = \"fine\";\npoly_approx_opt = \"x\";\nflat4ply = "
                            "\"y\";\npoly_approx_uv = \"z\";\n",
                            1.0, 1);
    EXPECT_EQ(Host.TextAt(1), "No numeric object name RESOLUTION is defined"
                              "No numeric object name POLY_APPROX_OPT is defined"
                              "No numeric object name RESOLUTION is defined"
                              "No numeric object name FLAT4PLY is defined"
                              "No numeric object name POLY_APPROX_UV is defined");
    // The resolution falls back to 20 and the optimal method to off: 2 x 20 gives 40, and half of
    // 20 gives 10 isolines.
    EXPECT_DOUBLE_EQ(s.FineNess, 40);
    EXPECT_DOUBLE_EQ(s.CrvApproxTolSamples, 20);
    EXPECT_EQ(s.NumOfIsolines[1], 10);
    EXPECT_EQ(s.FourPerFlat, 0);
    EXPECT_EQ(s.ComputeUV, 0);
}

} // namespace
