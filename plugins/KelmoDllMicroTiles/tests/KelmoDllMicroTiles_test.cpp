// The micro-tile panels on the headless host: per-face records kept while
// other faces are shown and all of them reaching the tile, "All", uniform
// tables, controls enabled only where they apply, and the builders' texts.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoHarnessPanel.h"
#include "KelmoPluginHarness.h"
#include "triv.h"

namespace
{

enum Cross { kFace = 1, kOuter = 2, kInner = 3, kBoundary = 6, kUniform = 7, kShape = 8, kCenter = 9 };
enum Faces { kUMin = 0, kUMax = 1, kVMin = 2, kAll = 6 };

class MicroTiles : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    // A parameter's holder in the open panel's local data.
    template <class T> T *Holder(KelmoHarnessPanel *Panel, int Index)
    {
        return static_cast<T *>(Panel->Record()->LclData()->ParamPtr[Index]);
    }

    KelmoPluginHarness Host;
};

void CollectTVs(const VPObjectStruct *Obj, std::vector<const TrivTVStruct *> &TVs)
{
    if (Obj == nullptr)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            CollectTVs(m, TVs);
    }
    else if (VP_IS_TRIVAR_OBJ(Obj))
        TVs.push_back(Obj->U.Trivars);
}

// The largest distance from the face's middle of the tile's points on the
// plane x = X (sampled on the trivariates' boundaries): the arm's radius.
double ArmRadiusOnPlaneX(const VPObjectStruct *Tile, double X)
{
    std::vector<const TrivTVStruct *> tvs;
    CollectTVs(Tile, tvs);
    double radius = 0;
    for (const TrivTVStruct *tv : tvs) {
        double d[6];
        TrivTVDomain(tv, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
        for (int i = 0; i <= 8; i++)
            for (int j = 0; j <= 8; j++)
                for (int k = 0; k <= 8; k += 8) {
                    const double *p = TrivTVEval(tv, d[0] + (d[1] - d[0]) * i / 8,
                                                 d[2] + (d[3] - d[2]) * j / 8,
                                                 d[4] + (d[5] - d[4]) * k / 8);
                    const bool rational = tv->PType == CAGD_PT_P3_TYPE;
                    const double w = rational ? p[0] : 1.0;
                    const double *c = rational ? p + 1 : p;
                    if (std::fabs(c[0] / w - X) < 1e-9)
                        radius = std::max(radius, std::hypot(c[1] / w - 0.5, c[2] / w - 0.5));
                }
    }
    return radius;
}

TEST_F(MicroTiles, EveryFunctionMakesItsTileWithTheDefaults)
{
    const char *rows[][2] = {{"VRN_MDLR_MICRO_3D_CROSS_TILE", "CrossTile3D"},
                             {"VRN_MDLR_BIFURCATE_1TO2_TILE", "BifrctTile"},
                             {"VRN_MDLR_MICRO_Z_SPRING_TILE", "ZSpringTile"},
                             {"VRN_MDLR_MICRO_DIAG_TILE", "DiagTile"},
                             {"VRN_MDLR_MICRO_AUXETIC_TILE", "AuxeticTile"},
                             {"VRN_MDLR_MICRO_BISTABLE_TILE", "BiStableTile"},
                             {"VRN_MDLR_SHEAR_TWIST_TILE", "TwistShearTile"},
                             {"VRN_MDLR_MICRO_BENDING_TILE", "BendingTile"},
                             {"VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D", "BiStableCollapse2D"}};
    for (const auto &row : rows) {
        ASSERT_NE(Host.Row(row[0]), nullptr) << row[0];
        EXPECT_NE(Host.Row(row[0])->Icon, nullptr) << row[0];
        KelmoHarnessPanel *panel = Host.OpenPanel(row[0]);
        ASSERT_NE(panel, nullptr) << row[0];
        EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_OK)) << row[0];
        std::vector<const TrivTVStruct *> tvs;
        CollectTVs(Host.Result(row[1]), tvs);
        EXPECT_FALSE(tvs.empty()) << row[0];
        Host.Close();
    }
    EXPECT_TRUE(Host.StatusTexts().empty()) << ::testing::PrintToString(Host.StatusTexts());
}

TEST_F(MicroTiles, CrossFacesKeepTheirOwnRecordsAndAllReachTheTile)
{
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_MICRO_3D_CROSS_TILE");
    ASSERT_NE(panel, nullptr);
    // A new panel: every face holds the defaults; VMin greys the centre's y.
    for (int f = kUMin; f < kAll; f++) {
        ASSERT_TRUE(panel->SetInteger(kFace, f));
        EXPECT_DOUBLE_EQ(panel->Number(kOuter), 0.1) << f;
        EXPECT_DOUBLE_EQ(panel->Number(kInner), 0.0) << f;
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(panel->Enabled(kCenter, k), k != f / 2) << f << " " << k;
    }
    // An edit under UMin stays there when UMax is shown.
    ASSERT_TRUE(panel->SetInteger(kFace, kUMin));
    ASSERT_TRUE(panel->SetNumber(kOuter, 0.2));
    ASSERT_TRUE(panel->SetInteger(kFace, kUMax));
    EXPECT_DOUBLE_EQ(panel->Number(kOuter), 0.1);
    ASSERT_TRUE(panel->SetInteger(kFace, kUMin));
    EXPECT_DOUBLE_EQ(panel->Number(kOuter), 0.2);
    // Both records reach the builder: the arms differ on the two faces.
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *tile = Host.Result("CrossTile3D");
    ASSERT_NE(tile, nullptr) << ::testing::PrintToString(Host.StatusTexts());
    EXPECT_NEAR(ArmRadiusOnPlaneX(tile, 0), 0.2, 1e-9);
    EXPECT_NEAR(ArmRadiusOnPlaneX(tile, 1), 0.1, 1e-9);
    // All copies the panel into every record.
    ASSERT_TRUE(panel->SetInteger(kFace, kAll));
    ASSERT_TRUE(panel->SetNumber(kOuter, 0.05));
    for (int k = 0; k < 3; k++)
        EXPECT_TRUE(panel->Enabled(kCenter, k));
    for (int f : {kUMin, kUMax, kVMin}) {
        ASSERT_TRUE(panel->SetInteger(kFace, f));
        EXPECT_DOUBLE_EQ(panel->Number(kOuter), 0.05) << f;
    }
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    tile = Host.Result("CrossTile3D");
    EXPECT_NEAR(ArmRadiusOnPlaneX(tile, 0), 0.05, 1e-9);
    EXPECT_NEAR(ArmRadiusOnPlaneX(tile, 1), 0.05, 1e-9);
}

// Every value a face's record keeps, numbers and point coordinates alike,
// is the shown face's own: another face shows its own, and the first comes
// back when its face is shown again.
TEST_F(MicroTiles, EachFaceRecordKeepsEveryValueOfItsPanel)
{
    enum Kind { Number, Integer, Coordinate };
    struct Value {
        Kind How;
        int Index, Coordinate;
        double Set;
    };
    struct Case {
        const char *Row;
        std::vector<Value> Values;
    };
    const Case cases[] = {{"VRN_MDLR_MICRO_3D_CROSS_TILE",
                           {{Number, kOuter, 0, 0.21},
                            {Number, kInner, 0, 0.03},
                            {Number, 4, 0, 0.9}, // y scale
                            {Integer, 5, 0, 0},  // circular
                            {Number, kShape, 0, 0.4},
                            {Coordinate, kCenter, 1, 0.3},
                            {Coordinate, kCenter, 2, 0.7},
                            {Coordinate, 11, 0, 2}, // helix
                            {Coordinate, 11, 1, 0.5},
                            {Coordinate, 11, 2, 0.1}}},
                          {"VRN_MDLR_BIFURCATE_1TO2_TILE",
                           {{Number, kOuter, 0, 0.21},
                            {Number, kInner, 0, 0.03},
                            {Number, 4, 0, 0.9},
                            {Integer, 5, 0, 0}}},
                          {"VRN_MDLR_MICRO_AUXETIC_TILE",
                           {{Integer, 2, 0, 0},     // has out joint
                            {Number, 3, 0, 0.25},   // joint diameter
                            {Number, 4, 0, 0.3}}}}; // Poisson ratio
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Row);
        KelmoHarnessPanel *panel = Host.OpenPanel(c.Row);
        ASSERT_NE(panel, nullptr);
        auto shown = [&](const Value &V) {
            switch (V.How) {
            case Number:
                return panel->Number(V.Index);
            case Integer:
                return static_cast<double>(panel->Integer(V.Index));
            case Coordinate:
                break;
            }
            return panel->Coordinate(V.Index, V.Coordinate);
        };
        ASSERT_TRUE(panel->SetInteger(kFace, 0));
        for (const Value &v : c.Values) {
            const bool set = v.How == Number ? panel->SetNumber(v.Index, v.Set)
                             : v.How == Integer
                                 ? panel->SetInteger(v.Index, static_cast<int>(v.Set))
                                 : panel->SetCoordinate(v.Index, v.Coordinate, v.Set);
            ASSERT_TRUE(set) << v.Index << " " << v.Coordinate;
        }
        ASSERT_TRUE(panel->SetInteger(kFace, 1));
        for (const Value &v : c.Values)
            EXPECT_NE(shown(v), v.Set) << v.Index << " " << v.Coordinate;
        ASSERT_TRUE(panel->SetInteger(kFace, 0));
        for (const Value &v : c.Values)
            EXPECT_DOUBLE_EQ(shown(v), v.Set) << v.Index << " " << v.Coordinate;
        Host.Close();
    }
}

TEST_F(MicroTiles, UniformBoundaryCopiesTheFirstValueAndGreysTheRest)
{
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_MICRO_3D_CROSS_TILE");
    ASSERT_NE(panel, nullptr);
    for (int i = 1; i <= 3; i++)
        EXPECT_FALSE(panel->Enabled(kBoundary, i)) << i;
    EXPECT_FALSE(panel->Enabled(kShape)); // no skin on the shown face
    auto *table = Holder<KelmoMdlrDllListValsClass>(panel, kBoundary);
    double *values = table->GetCtlPt(0)->Coords + 1;
    values[0] = 0.05;
    ASSERT_TRUE(panel->SetInteger(kUniform, 1)); // the flag's change re-runs
    for (int i = 1; i <= 3; i++)
        EXPECT_DOUBLE_EQ(values[i], 0.05) << i;
    EXPECT_TRUE(panel->Enabled(kShape));
    ASSERT_TRUE(panel->SetInteger(kUniform, 0));
    for (int i = 1; i <= 3; i++)
        EXPECT_TRUE(panel->Enabled(kBoundary, i)) << i;
    // The face's record got the skin: the tile has a slab on UMin.
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *tile = Host.Result("CrossTile3D");
    EXPECT_NEAR(ArmRadiusOnPlaneX(tile, 0), std::sqrt(0.5), 1e-9);
}

TEST_F(MicroTiles, FirstRunSetsEachPanelsRanges)
{
    // Whole parameters, one entry of a vector and an integer, on three panels.
    struct Case {
        const char *Row;
        int Index, Entry;
        double Lo, Hi;
    };
    const Case cases[] = {
        {"VRN_MDLR_SHEAR_TWIST_TILE", 3, -1, 0.01, 1},
        {"VRN_MDLR_SHEAR_TWIST_TILE", 6, -1, 0.00001, 0.49999},
        {"VRN_MDLR_MICRO_3D_CROSS_TILE", 11, 1, -2, 2},
        {"VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D", 5, -1, 0, 10}, // an integer: the whole
        {"VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D", 7, -1, 0.00001, 5},
    };
    for (const Case &c : cases) {
        KelmoHarnessPanel *panel = Host.OpenPanel(c.Row);
        ASSERT_NE(panel, nullptr) << c.Row;
        double lo = 0, hi = 0;
        ASSERT_TRUE(panel->Range(c.Index, c.Entry, lo, hi)) << c.Row << " " << c.Index;
        EXPECT_DOUBLE_EQ(lo, c.Lo) << c.Row << " " << c.Index;
        EXPECT_DOUBLE_EQ(hi, c.Hi) << c.Row << " " << c.Index;
        Host.Close();
    }
}

TEST_F(MicroTiles, DependentControlsFollowTheirSwitches)
{
    KelmoHarnessPanel *bistable = Host.OpenPanel("VRN_MDLR_MICRO_BISTABLE_TILE");
    ASSERT_NE(bistable, nullptr);
    ASSERT_TRUE(bistable->SetNumber(2, 0.1));
    double lo = 0, hi = 0;
    ASSERT_TRUE(bistable->Range(4, -1, lo, hi));
    EXPECT_DOUBLE_EQ(hi, 0.099995);
    EXPECT_TRUE(bistable->Enabled(3));
    ASSERT_TRUE(bistable->SetInteger(1, 1)); // 3D has no horizontal gap
    EXPECT_FALSE(bistable->Enabled(3));
    Host.Close();

    KelmoHarnessPanel *collapse = Host.OpenPanel("VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D");
    ASSERT_NE(collapse, nullptr);
    EXPECT_FALSE(collapse->Enabled(6));
    EXPECT_FALSE(collapse->Enabled(7));
    ASSERT_TRUE(collapse->SetInteger(5, 1));
    EXPECT_TRUE(collapse->Enabled(6));
    EXPECT_TRUE(collapse->Enabled(7));
}

TEST_F(MicroTiles, BuilderTextsFollowEachRowsRule)
{
    // A Z spring that does not fit: no tile and no message.
    KelmoHarnessPanel *spring = Host.OpenPanel("VRN_MDLR_MICRO_Z_SPRING_TILE");
    ASSERT_NE(spring, nullptr);
    ASSERT_TRUE(spring->SetCoordinate(2, 1, 0.95));
    EXPECT_TRUE(spring->Press(VRN_MDLR_EVENT_OK));
    EXPECT_EQ(Host.Result("ZSpringTile"), nullptr);
    EXPECT_TRUE(Host.StatusTexts().empty());

    // A diagonal tile whose builder warns still inserts its tile.
    KelmoHarnessPanel *diag = Host.OpenPanel("VRN_MDLR_MICRO_DIAG_TILE");
    ASSERT_NE(diag, nullptr);
    Holder<KelmoMdlrDllListValsClass>(diag, 3)->SetNumber(1, -0.1);
    ASSERT_TRUE(diag->SetNumber(1, 0.2));
    const std::vector<std::string> texts = Host.StatusTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("both signs"), std::string::npos) << texts.back();
    EXPECT_TRUE(diag->Press(VRN_MDLR_EVENT_OK));
    EXPECT_NE(Host.Result("DiagTile"), nullptr);
    Host.Close();

    // Negative space: the result is the tile and the rest of the cube; with
    // a skin it cannot be built and the kernel's text shows.
    KelmoHarnessPanel *cross = Host.OpenPanel("VRN_MDLR_MICRO_3D_CROSS_TILE");
    ASSERT_NE(cross, nullptr);
    ASSERT_TRUE(cross->SetInteger(10, 1));
    ASSERT_TRUE(cross->Press(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *both = Host.Result("CrossTile3D");
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->ObjType, VP_OBJ_LIST_OBJ);
    for (int k = 0; k < 2; k++) {
        std::vector<const TrivTVStruct *> tvs;
        CollectTVs(VPListObjectGet(both, k), tvs);
        EXPECT_FALSE(tvs.empty()) << k;
    }
    EXPECT_EQ(VPListObjectGet(both, 2), nullptr);
    const size_t before = Host.StatusTexts().size();
    // Uniform boundary is on: the first value reaches all four corners.
    Holder<KelmoMdlrDllListValsClass>(cross, kBoundary)->GetCtlPt(0)->Coords[1] = 0.05;
    ASSERT_TRUE(cross->SetNumber(kOuter, 0.12));
    ASSERT_GT(Host.StatusTexts().size(), before);
    EXPECT_NE(Host.StatusTexts().back().find("negative space"), std::string::npos)
        << Host.StatusTexts().back();
}

} // namespace
