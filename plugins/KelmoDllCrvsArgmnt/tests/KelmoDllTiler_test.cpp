// The semi-regular tiler: its panel rules alone, then on the headless host
// (what it packs over the box or the duplications, and how its choices and
// box follow one another).
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllTilerRules.h"
#include "KelmoHarnessPanel.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "TilesWithinSquare.h"
#include "attr_object_get.h"
#include "geom.h"
#include "user_tile_pack.h"

namespace
{

enum Param { kType = 1, kGeom = 2, kDups = 3, kBoxMin = 7, kBoxMax = 8, kRect = 9, kMerge = 11 };

TEST(TilerRules, GeomChoiceFollowsIntoTheDualListAndBackKeepingTheKind)
{
    struct Case {
        const char *Text;
        bool Dual;
        int Index;
        bool WantDual;
        int WantIndex;
        bool Switches;
    } cases[] = {
        {"848 Dual", false, 1, true, 2, true},   // surface stays surface
        {"848 Dual", false, 2, true, 3, true},   // trivariate stays trivariate
        {"1246 Dual", false, 0, true, 0, true},  // a curve stays the first curve kind
        {"848 Primal", true, 2, false, 1, true},
        {"848 Primal", true, 0, false, 0, true},
        {"4346 Dual", true, 3, true, 3, false},  // already dual: nothing changes
        {"4346 Primal", false, 1, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " from " + std::to_string(c.Index));
        const KelmoTiler::GeomChoice next = KelmoTiler::SwitchGeomChoice(c.Text, c.Dual, c.Index);
        EXPECT_EQ(next.DualMode, c.WantDual);
        EXPECT_EQ(next.Index, c.WantIndex);
        EXPECT_EQ(next.Options.empty(), !c.Switches);
        if (c.Switches) {
            EXPECT_EQ(next.Options,
                      c.WantDual ? KelmoTiler::kDualGeomOptions : KelmoTiler::kPrimalGeomOptions);
        }
    }
}

TEST(TilerRules, BoxTopIsTheTileHeightForTrivariatesOnly)
{
    EXPECT_EQ(KelmoTiler::BoxTopZ(false, 2, false, true, 0.15), 0.15);
    EXPECT_EQ(KelmoTiler::BoxTopZ(true, 3, false, true, 0.15), 0.15);
    EXPECT_EQ(KelmoTiler::BoxTopZ(true, 3, true, true, 0.15), 1.0);
    EXPECT_EQ(KelmoTiler::BoxTopZ(true, 3, true, false, 0.15), 0.15);
    EXPECT_EQ(KelmoTiler::BoxTopZ(false, 1, false, true, 0.15), 0.0);
    EXPECT_EQ(KelmoTiler::BoxTopZ(true, 2, true, true, 0.15), 0.0);
    EXPECT_FALSE(KelmoTiler::RectangularAllowed(false, 2));
    EXPECT_FALSE(KelmoTiler::RectangularAllowed(true, 1));
    EXPECT_TRUE(KelmoTiler::RectangularAllowed(true, 2));
}

class SemiRegTilerTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    KelmoHarnessPanel *Open()
    {
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_SEMI_REG_TILER", "");
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // The packed copies of the result.
    static int Copies(const VPObjectStruct *Result) { return VPListObjectLength(Result); }
    KelmoPluginHarness Host;
};

TEST_F(SemiRegTilerTest, DefaultPacksWholeUnitsInsideTheBox)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *result = Host.Result("SemiRegTile");
    ASSERT_NE(result, nullptr);
    ASSERT_GT(Copies(result), 0);
    ExpectWithinSquare(result, 1.0);
    // Every copy is one 4.8.8 unit: an octagon and a square.
    EXPECT_EQ(VPListObjectLength(VPListObjectGet(result, 0)), 2);
}

TEST_F(SemiRegTilerTest, ZeroBoxPacksTheDuplicationBlockWithoutClipping)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    for (int c = 0; c < 2; c++) {
        panel->SetCoordinate(kBoxMin, c, 0.0);
        panel->SetCoordinate(kBoxMax, c, 0.0);
    }
    panel->SetInteger(kDups, 3);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *result = Host.Result("SemiRegTile");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Copies(result), 7 * 7);
}

// The host's panel has no choice controls here: the call is kept open and
// its choices are changed in place, as the panel's choice control does.
TEST_F(SemiRegTilerTest, DualTypeKeepsTheGeometryKindAndTrivariatesRaiseTheBox)
{
    ASSERT_TRUE(Host.Open("VRN_MDLR_SEMI_REG_TILER", ""));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    void **params = Host.Record()->_LclData->ParamPtr;
    auto *type = static_cast<VrnMdlrOptionsParamStruct *>(params[kType]);
    auto *geom = static_cast<VrnMdlrOptionsParamStruct *>(params[kGeom]);
    const double *top = static_cast<const double *>(params[kBoxMax]);
    auto change = [&](VrnMdlrOptionsParamStruct *Choice, int Major, int Index) {
        Choice->SetIndex(Index);
        Host.Record()->IntermediateWidgetMajor = Major;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    };
    change(geom, kGeom, 1);  // Bivariate Surface
    change(type, kType, 8);  // 848 Dual
    EXPECT_EQ(geom->GetSelected(), 2);
    EXPECT_EQ(std::string(geom->Options), KelmoTiler::kDualGeomOptions);
    change(type, kType, 0);  // back to 848 Primal
    EXPECT_EQ(geom->GetSelected(), 1);
    EXPECT_EQ(std::string(geom->Options), KelmoTiler::kPrimalGeomOptions);

    change(geom, kGeom, 2);  // Trivariate
    EXPECT_DOUBLE_EQ(top[2], 0.15);
    Host.Record()->IntermediateWidgetMajor = -1;
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *result = Host.Result("SemiRegTile");
    ASSERT_NE(result, nullptr);
    ASSERT_GT(Copies(result), 0);
    EXPECT_EQ(VPListObjectGet(VPListObjectGet(result, 0), 0)->ObjType, VP_OBJ_TRIVAR);
    change(geom, kGeom, 0);
    EXPECT_DOUBLE_EQ(top[2], 0.0);
    Host.Close();
}

TEST_F(SemiRegTilerTest, InvalidBoxBuildsNothing)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetCoordinate(kBoxMax, 0, -2.0);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    EXPECT_EQ(Host.Result("SemiRegTile"), nullptr);
    EXPECT_TRUE(KelmoHarnessOnStatus(Host, "BBox is not valid."));
}

TEST_F(SemiRegTilerTest, DualTypesPackTheirDualUnits)
{
    ASSERT_TRUE(Host.Open("VRN_MDLR_SEMI_REG_TILER", ""));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *type = static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->_LclData->ParamPtr[kType]);
    // 4.8.8's dual: four right triangles a unit, whatever the kind of curve.
    type->SetIndex(8);
    Host.Record()->IntermediateWidgetMajor = kType;
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    Host.Record()->IntermediateWidgetMajor = -1;
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *result = Host.Result("SemiRegTile");
    ASSERT_NE(result, nullptr);
    ASSERT_GT(Copies(result), 0);
    const VPObjectStruct *unit = VPListObjectGet(result, 0);
    ASSERT_EQ(VPListObjectLength(unit), 4);
    for (int i = 0; i < 4; i++) {
        const VPObjectStruct *face = VPListObjectGet(unit, i);
        ASSERT_EQ(face->ObjType, VP_OBJ_CURVE);
        EXPECT_EQ(AttrGetObjectIntAttrib(face, "NumSides"), 3);
    }
    Host.Close();
}

// Merge Neighbors on a rectangular dual macro-tile: 4.8.8's dual has three
// bands a copy (two faces joined across the octagon's top edge, two alone)
// and none runs on, so every face gets an id and a copy has three; the snub
// hexagonal dual has no marking function and nothing is marked.
TEST_F(SemiRegTilerTest, MergeNeighborsMarksTheDualBandsButNotThoseOf33336)
{
    struct Case {
        int Type, Merge, IdsPerCopy;
    };
    for (const Case c : {Case{8, 1, 3}, Case{8, 0, 0}, Case{13, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.Type << " merge " << c.Merge);
        ASSERT_TRUE(Host.Open("VRN_MDLR_SEMI_REG_TILER", ""));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
        void **params = Host.Record()->_LclData->ParamPtr;
        static_cast<VrnMdlrOptionsParamStruct *>(params[kType])->SetIndex(c.Type);
        Host.Record()->IntermediateWidgetMajor = kType;
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
        static_cast<VrnMdlrOptionsParamStruct *>(params[kGeom])->SetIndex(2); // Bivariate Surface
        *static_cast<int *>(params[kRect]) = 1;
        *static_cast<int *>(params[kMerge]) = c.Merge;
        // A 3 x 3 block of copies: a zero box packs the duplications.
        for (int k = 0; k < 3; k++)
            static_cast<double *>(params[kBoxMin])[k] = static_cast<double *>(params[kBoxMax])[k] = 0.0;
        *static_cast<int *>(params[kDups]) = 1;
        Host.Record()->IntermediateWidgetMajor = -1;
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
        const VPObjectStruct *result = Host.Result("SemiRegTile");
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(Copies(result), 9);
        std::set<int> ids;
        int marked = 0, faces = 0;
        for (int i = 0; const VPObjectStruct *copy = VPListObjectGet(result, i); i++)
            for (int k = 0; const VPObjectStruct *f = VPListObjectGet(copy, k); k++) {
                ASSERT_EQ(f->ObjType, VP_OBJ_SURFACE);
                faces++;
                const int id = AttrGetObjectIntAttrib(f, USER_TILE_MERGE_ID_ATTR);
                if (id != VORN_ATTR_MISSING_INT) {
                    marked++;
                    ids.insert(id);
                }
            }
        EXPECT_EQ(marked, c.IdsPerCopy > 0 ? faces : 0);
        EXPECT_EQ(static_cast<int>(ids.size()), c.IdsPerCopy * Copies(result));
        Host.Close();
    }
}

} // namespace
