// Trivariate evaluation on the headless host against the closed forms of
// the field x^2 + y^2 + z^2 (an exact Bezier trivariate).
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "attr.h"

namespace
{

// Runs the plug-in's evaluation functions on a field whose derivatives and iso-surface curvatures
// are known in closed form, and compares the results with those values. EvalScene loads the
// plug-in first, then adds the field that SquaredDistance builds, and its Run turns a position
// string into a function call. Run reuses the result name E, so the tests finish with one result
// before they request the next.
constexpr int kLabelAttr = 565; // the label of result list elements

// f(u, v, w) = u^2 + v^2 + w^2 over [0, 1]^3: t^2 has the quadratic Bezier
// coefficients 0, 0, 1.
TrivTVStruct *SquaredDistance()
{
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE);
    const double a[3] = {0, 0, 1};
    // The Bernstein polynomials sum to 1 in each direction, so adding the coefficients of the
    // three squares gives the sum exactly: the corner i = j = k = 2 gets 3, which is f(1, 1, 1).
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                tv->Points[1][TRIV_MESH_UVW(tv, i, j, k)] = a[i] + a[j] + a[k];
    return tv;
}

std::string Label(const VPObjectStruct *Obj)
{
    const char *s = AttrIDGetObjectStrAttrib(Obj, kLabelAttr);
    // A missing label becomes an empty string, since a std::string must not be built from a null
    // pointer.
    return s != nullptr ? s : "";
}

struct EvalScene {
    EvalScene()
    {
        EXPECT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Field = Host.AddObject(WithName(VPGenTRIVARObject(SquaredDistance()), "Field"));
    }
    const VPObjectStruct *Run(const char *StrId, const std::string &At)
    {
        Host.Run(StrId, "G\"E\";O\"" + Field + "\";V" + At + ";");
        return Host.Result("E");
    }
    KelmoPluginHarness Host;
    std::string Field;
};

TEST(TrivarEvaluationTest, GradientHessianAndCurvatureOfTheSquaredDistance)
{
    for (const TVPt p : {TVPt{0.3, 0.4, 0.5}, TVPt{0.9, 0.1, 0.2}}) {
        // A new scene for each point keeps a result of the first point from passing for one of the
        // second.
        EvalScene s;
        // to_string writes six decimals, enough for these one-decimal coordinates.
        const std::string at = std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                               std::to_string(p[2]);
        const VPObjectStruct *g = s.Run("VRN_MDLR_TRIVAR_EVAL_GRADIENT", at);
        ASSERT_NE(g, nullptr) << AllMessages(s.Host);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(g->U.Vec[c], 2 * p[static_cast<size_t>(c)], 1e-10);

        const VPObjectStruct *h = s.Run("VRN_MDLR_TRIVAR_EVAL_HESSIAN", at);
        ASSERT_NE(h, nullptr) << AllMessages(s.Host);
        ASSERT_EQ(VPListObjectLength(h), 9);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                // The list is read row by row: i = 1, j = 2 is element 5 with the label "12".
                const VPObjectStruct *e = VPListObjectGet(h, 3 * i + j);
                EXPECT_NEAR(e->U.R, i == j ? 2 : 0, 1e-10);
                EXPECT_EQ(Label(e), std::to_string(i) + std::to_string(j));
            }

        // The iso-surface through p is the sphere of radius |p|.
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const VPObjectStruct *k = s.Run("VRN_MDLR_TRIVAR_EVAL_CRVTR", at);
        ASSERT_NE(k, nullptr) << AllMessages(s.Host);
        ASSERT_EQ(VPListObjectLength(k), 4);
        const char *labels[4] = {"1k", "2k", "1dir", "2dir"};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(Label(VPListObjectGet(k, i)), labels[i]);
        // The sign depends on which way the normal points, so only the magnitude is compared. For
        // (0.3, 0.4, 0.5), r squared is 0.5 and both curvatures are about 1.41421.
        EXPECT_NEAR(std::fabs(VPListObjectGet(k, 0)->U.R), 1 / r, 1e-8);
        EXPECT_NEAR(std::fabs(VPListObjectGet(k, 1)->U.R), 1 / r, 1e-8);
        // The principal directions are tangent to the sphere.
        for (int i = 2; i < 4; i++) {
            // Every tangent direction of a sphere is principal, so no particular vector can be
            // expected. The test asks only for a zero dot product with p, which is along the
            // normal.
            const double *d = VPListObjectGet(k, i)->U.Vec;
            EXPECT_NEAR(d[0] * p[0] + d[1] * p[1] + d[2] * p[2], 0, 1e-8);
        }
    }
}

TEST(TrivarEvaluationTest, PointsDomainAndTheFailureOutsideTheDomain)
{
    EvalScene s;
    const VPObjectStruct *pt = s.Run("VRN_MDLR_TRIVAR_EVAL", "0.5 0.5 1");
    ASSERT_NE(pt, nullptr) << AllMessages(s.Host);
    ASSERT_EQ(pt->ObjType, VP_OBJ_CTLPT);
    // 0.25 + 0.25 + 1, with w at the upper end of its domain.
    EXPECT_NEAR(pt->U.CtlPt.Coords[1], 1.5, 1e-12);
    // The message shows the point's own value (a scalar field's one coordinate).
    ASSERT_EQ(pt->U.CtlPt.PtType, CAGD_PT_E1_TYPE);
    char text[160];
    std::snprintf(text, sizeof text, "Evaluated position [ %f].", pt->U.CtlPt.Coords[1]);
    EXPECT_TRUE(Said(s.Host, text)) << text << "\n" << AllMessages(s.Host);

    const VPObjectStruct *domain = s.Run("VRN_MDLR_TRIVAR_EVAL_DOMAIN", "0 0 0");
    ASSERT_NE(domain, nullptr);
    const char *names[6] = {"UMin", "UMax", "VMin", "VMax", "WMin", "WMax"};
    ASSERT_EQ(VPListObjectLength(domain), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(Label(VPListObjectGet(domain, i)), names[i]);
        EXPECT_EQ(VPListObjectGet(domain, i)->U.R, i % 2);
    }
    EXPECT_TRUE(Said(s.Host, "Evaluated domain [0.000000  1.000000] x [0.000000  1.000000] x "
                             "[0.000000  1.000000]"))
        << AllMessages(s.Host);

    // A rational trivariate's point carries its weight first.
    TrivTVStruct *weighted = UnitBox();
    TrivTVStruct *p3 = TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_P3_TYPE);
    for (double *kv : {p3->UKnotVector, p3->VKnotVector, p3->WKnotVector})
        BspKnotUniformOpen(2, 2, kv);
    // Coordinates are stored already multiplied by the weight 2, so the Euclidean map is still the
    // identity of the unit box. Both meshes have 2 x 2 x 2 points, so one flat index serves both.
    for (int i = 0; i < 8; i++) {
        p3->Points[0][i] = 2;
        for (int c = 1; c <= 3; c++)
            p3->Points[c][i] = 2 * weighted->Points[c][i];
    }
    TrivTVFree(weighted);
    const std::string name = s.Host.AddObject(WithName(VPGenTRIVARObject(p3), "Weighted"));
    s.Host.Run("VRN_MDLR_TRIVAR_EVAL", "G\"W\";O\"" + name + "\";V0.25 0.5 0.75;");
    const VPObjectStruct *wp = s.Host.Result("W");
    ASSERT_NE(wp, nullptr) << AllMessages(s.Host);
    EXPECT_EQ(wp->U.CtlPt.PtType, CAGD_PT_P3_TYPE);
    EXPECT_NEAR(wp->U.CtlPt.Coords[0], 2, 1e-12);
    // At u = 0.25 the stored x is 0.5, and dividing by the weight 2 gives u back.
    EXPECT_NEAR(wp->U.CtlPt.Coords[1] / wp->U.CtlPt.Coords[0], 0.25, 1e-12);
    std::snprintf(text, sizeof text, "Evaluated position [%f %f %f %f]", wp->U.CtlPt.Coords[0],
                  wp->U.CtlPt.Coords[1], wp->U.CtlPt.Coords[2], wp->U.CtlPt.Coords[3]);
    EXPECT_TRUE(Said(s.Host, text)) << text << "\n" << AllMessages(s.Host);

    // u = 2 lies outside [0, 1]. The separate name Out ensures that no earlier result can be found
    // in its place.
    s.Host.Run("VRN_MDLR_TRIVAR_EVAL", "G\"Out\";O\"" + s.Field + "\";V2 0 0;");
    EXPECT_TRUE(Said(s.Host, "Failed to evaluate Trivar.")) << AllMessages(s.Host);
    EXPECT_EQ(s.Host.Result("Out"), nullptr);
}

} // namespace
