// The explosion and the melting driven through playback steps on the
// headless harness: the motion at a step against the closed forms, the
// object put back exactly at the end time, and the directions read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KelmoDllAnimationsEffects.h"
#include "KelmoPluginHarness.h"
#include "VrnDspBsList.h"
#include "attr.h"
#include "cagd.h"
#include "prim.h"
#include "vp.h"

namespace
{

using Points = std::vector<std::array<double, 3>>;

// The vertices of every polygon of a polygon object, in order.
Points VerticesOf(const VPObjectStruct *Obj)
{
    Points pts;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return pts;
}

std::string Saved(const VPObjectStruct *Obj, const std::string &Path)
{
    EXPECT_TRUE(VPPutObjectToFile3(Path.c_str(), Obj, 0));
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Animations : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    // Obj (taken over) into the scene and selected: what the functions pick.
    VPObjectStruct *AddSelected(VPObjectStruct *Obj)
    {
        const std::string name = Host.AddObject(Obj);
        VPObjectStruct *scene = Host.SceneObject(name);
        VrnDspBsList<VPObjectStruct *> picked;
        picked.Append(scene);
        KelmoMdlrDllSelectObjects(nullptr, 0, &picked, nullptr);
        return scene;
    }
    // A unit cube at (1, 2, 3): every coordinate of it is non-zero, so the
    // melting factors differ from vertex to vertex.
    static VPObjectStruct *Cube()
    {
        const double corner[3] = {1, 2, 3};
        return PrimGenBOXObject(corner, 1, 1, 1);
    }
    void Start(const char *StrId) { ASSERT_TRUE(Host.Run(StrId, "", {})); }
    // A playback from 0 to 2 at Current.
    void Step(double Current) { Host.AnimationStep(0.0, 2.0, 0.1, Current); }

    KelmoPluginHarness Host;
};

TEST_F(Animations, ExplosionMovesFacesAlongTheirNormalsAndRestoresTheCubeExactly)
{
    VPObjectStruct *cube = AddSelected(Cube());
    AttrIDSetObjectRealAttrib(cube, kAnimExplodeSizeAttr, 3.0);
    const std::string tmp = ::testing::TempDir();
    const std::string before = Saved(cube, tmp + "explode_before.vtd");
    const Points start = VerticesOf(cube);
    Start("VRN_MDLR_EXPLOSION_ANIMATION");

    // The views draw the cube from a cache: each step asks for it again.
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(nullptr, cube);
    ASSERT_NE(props, nullptr);
    bool rebuild = false;
    ASSERT_TRUE(KelmoMdlrDllSetOGLProp(nullptr, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &rebuild));
    Step(0.5); // b = 1/4, c = b * Size = 0.75
    ASSERT_TRUE(KelmoMdlrDllGetOGLProp(nullptr, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &rebuild));
    EXPECT_TRUE(rebuild);
    const Points moved = VerticesOf(cube);
    ASSERT_EQ(moved.size(), start.size());
    size_t i = 0;
    for (const VPPolygonStruct *pl = cube->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const double *n = pl->Plane;
        // A cube face's normal: a unit axis direction.
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12);
        const VPVertexStruct *v = pl->PVertex;
        do {
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(moved[i][k], start[i][k] - 0.75 * n[k], 1e-12) << i;
            i++;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }

    Step(2.0);
    EXPECT_EQ(VerticesOf(cube), start);
    EXPECT_EQ(Saved(cube, tmp + "explode_after.vtd"), before);
    // The callback removed itself: later steps move nothing.
    Step(1.0);
    EXPECT_EQ(VerticesOf(cube), start);
}

TEST_F(Animations, ExplosionOfAListMovesItsPolygonsByTheDefaultSizeAndLeavesACurveAlone)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, Cube());
    CagdCrvStruct *line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, line->KnotVector);
    for (int i = 0; i < 2; i++)
        for (int k = 1; k <= 3; k++)
            line->Points[k][i] = i + k;
    VPListObjectAppend(list, VPGenCRVObject(line));
    VPObjectStruct *scene = AddSelected(list);
    VPObjectStruct *cube = VPListObjectGet(scene, 0);
    const CagdCrvStruct *crv = VPListObjectGet(scene, 1)->U.Crvs;
    const Points start = VerticesOf(cube);
    Start("VRN_MDLR_EXPLOSION_ANIMATION");

    Step(1.0); // b = 1/2, size 1 (no attribute 302)
    const Points moved = VerticesOf(cube);
    size_t i = 0;
    for (const VPPolygonStruct *pl = cube->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (int j = 0; j < VPVrtxListLen(pl->PVertex); j++, i++)
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(moved[i][k], start[i][k] - 0.5 * pl->Plane[k], 1e-12);
    for (int j = 0; j < 2; j++)
        for (int k = 1; k <= 3; k++)
            EXPECT_EQ(crv->Points[k][j], j + k);
    Step(2.0);
    EXPECT_EQ(VerticesOf(cube), start);
}

// The displacement of the melting at fractions b1, b2, ... of one playback:
// each step adds factor * Dir * b^3, factor from the place at the start.
TEST_F(Animations, MeltingAccumulatesFactorTimesCubeOfFractionAndRestoresEveryVertex)
{
    VPObjectStruct *cube = AddSelected(Cube());
    AttrIDSetObjectStrAttrib(cube, kAnimMeltDirAttr, "0 2 0"); // blanks between the numbers
    const Points start = VerticesOf(cube);
    Start("VRN_MDLR_MELTING_ANIMATION");

    // A second start before the end keeps the first places and does not
    // register the step twice (a double step would move twice as far).
    Step(1.0);
    Start("VRN_MDLR_MELTING_ANIMATION");
    Step(1.5);
    const double drift = std::pow(0.5, 3) + std::pow(0.75, 3);
    const double k = 1.0; // frequency 1 (no attribute 415) over the unit extent
    const Points moved = VerticesOf(cube);
    for (size_t i = 0; i < start.size(); i++) {
        const auto &p = start[i];
        const double f = std::sin(k * p[0]) * std::cos(k * p[1]) * std::sin(k * p[2]);
        const double factor = f * f + 0.1;
        EXPECT_NEAR(moved[i][0], p[0], 1e-12);
        EXPECT_NEAR(moved[i][1], p[1] + factor * 2 * drift, 1e-12) << i;
        EXPECT_NEAR(moved[i][2], p[2], 1e-12);
    }

    Step(2.0);
    EXPECT_EQ(VerticesOf(cube), start);
    for (const VPPolygonStruct *pl = cube->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (int a : {kAnimMeltFactorAttr, kAnimMeltOrigXAttr, kAnimMeltOrigXAttr + 2})
            EXPECT_EQ(AttrIDFindAttribute(pl->PVertex->Attr, a), nullptr) << a;
}

TEST(AnimationEffects, MeltingDirectionTexts)
{
    struct Case {
        const char *Text;
        double Dir[3];
    };
    const Case cases[] = {
        {"1, 0, 0", {1, 0, 0}},   {"-2.5, 3, 4", {-2.5, 3, 4}}, {"0 1 0", {0, 1, 0}},
        {"1;0;0", {0, 0, 1}},     {"1, 2", {0, 0, 1}},          {"", {0, 0, 1}},
        {nullptr, {0, 0, 1}},
    };
    for (const Case &c : cases) {
        double dir[3] = {7, 7, 7};
        AnimMeltingDir(c.Text, dir);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(dir[k], c.Dir[k]) << (c.Text != nullptr ? c.Text : "(none)");
    }
}

TEST(AnimationEffects, PlaybackWithoutTimingOrAtItsEndRestores)
{
    const double corner[3] = {0, 0, 0};
    VPObjectStruct *box = PrimGenBOXObject(corner, 2, 2, 2);
    const Points start = VerticesOf(box);
    ExplodeObject(box, 1.0, true, nullptr);
    const VrnMdlrAnimTimingStruct mid{1.0, 1.0 + 4.0, 0.1, 2.0};
    ExplodeObject(box, 1.0, false, &mid);
    EXPECT_NE(VerticesOf(box), start);
    ExplodeObject(box, 1.0, false, nullptr);
    EXPECT_EQ(VerticesOf(box), start);
    EXPECT_EQ(AttrIDGetRefPtrAttrib(box->U.Pl->Attr, kAnimOrigVrtcsAttr), nullptr);

    // A single point has no extent: its factor is 0.1, no division by zero.
    double pt[3] = {0.5, 0.5, 0.5};
    VPVertexStruct *v = VPAllocVertex2(nullptr);
    for (int k = 0; k < 3; k++)
        v->Coord[k] = pt[k];
    VPObjectStruct *dot = VPGenPOINTLISTObject(VPAllocPolygon(0, v, nullptr));
    const double up[3] = {0, 0, 1};
    MeltObject(dot, 1.0, up, true, nullptr);
    EXPECT_EQ(AttrIDGetRealAttrib(v->Attr, kAnimMeltFactorAttr), 0.1);
    VPFreeObject(dot);
    VPFreeObject(box);
}

} // namespace
