// "Param form" and "Set Axes" on the headless host.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "cagd.h"
#include "mvar.h"
#include "vp.h"

namespace
{

// Messages of every level, scripts' prints included, then the status texts.
std::string AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessJoinedTexts(Host, 4);
}

// Param form's coding with the given W, X, Y, Z texts (dimension 3).
std::string PolyForm(const std::string &W, const std::string &X, const std::string &Y,
                     const std::string &Z, int Weights = 0)
{
    // Texts are inserted without escaping, so they must not contain a double quote. PolyForm("",
    // "x", "v", "u") starts G"PolyForm";I3;B0;G"";G"x";G"v";G"u"; and the empty texts follow.
    std::string coding = "G\"PolyForm\";I3;B" + std::to_string(Weights) + ";G\"" + W + "\";G\"" +
                         X + "\";G\"" + Y + "\";G\"" + Z + "\";";
    // Six empty texts for axes 4 to 9, which makes ten texts in all with W, X, Y and Z.
    for (int i = 4; i <= 9; i++)
        coding += "G\"\";";
    return coding;
}

std::string SetAxes(const std::string &Object, int Axis, const std::string &Name,
                    const std::string &Value)
{
    // SetAxes("C", 4, "f", "u*2") gives G"SetFields";O"C";I4;G"f";G"u*2"; with the object's name
    // under O and the axis number under I.
    return "G\"SetFields\";O\"" + Object + "\";I" + std::to_string(Axis) + ";G\"" + Name +
           "\";G\"" + Value + "\";";
}

// Each instance loads the plugin into a host of its own, so results and messages are looked up
// without those of another case. The constructor uses EXPECT because the ASSERT macros return from
// the function, which a constructor cannot do with a value.
struct AlgebraicHost {
    AlgebraicHost() { EXPECT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    KelmoPluginHarness Host;
};

// Euclidean point of a surface at (u, v).
void SrfPoint(const CagdSrfStruct *Srf, double U, double V, double P[3])
{
    // A rational point comes back as weight first, then coordinates multiplied by it, hence the
    // shift by one and the division. A failed ASSERT ends only this helper and leaves P unwritten.
    double buf[CAGD_MAX_PT_SIZE] = {};
    ASSERT_TRUE(CagdSrfEvalToData(Srf, U, V, buf));
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    for (int c = 0; c < 3; c++)
        P[c] = rational ? buf[c + 1] / buf[0] : buf[c];
}

TEST(ParamFormTest, DefaultsGiveTheParaboloidOverMinusOneToOne)
{
    AlgebraicHost h;
    // The empty coding passes no parameters, so the handler works from its defaults.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_PARAM_POLY_FORMS", "")) << AllMessages(h.Host);
    const VPObjectStruct *obj = h.Host.Result("PolyForm");
    ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
    ASSERT_EQ(obj->ObjType, VP_OBJ_SURFACE);
    const CagdSrfStruct *srf = obj->U.Srfs;
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(srf->PType));
    double u0, u1, v0, v1;
    CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
    // The bounds start far outside the expected range, so the first sample replaces them.
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    // Dividing by 4 puts the first and last samples exactly on the domain's ends, which the checks
    // for -1 and 1 need.
    for (int i = 0; i <= 4; i++)
        for (int j = 0; j <= 4; j++) {
            double p[3];
            SrfPoint(srf, u0 + (u1 - u0) * i / 4, v0 + (v1 - v0) * j / 4, p);
            EXPECT_NEAR(p[2], p[0] * p[0] + p[1] * p[1], 1e-12) << i << " " << j;
            xMin = std::min(xMin, p[0]);
            xMax = std::max(xMax, p[0]);
            yMin = std::min(yMin, p[1]);
            yMax = std::max(yMax, p[1]);
        }
    EXPECT_NEAR(xMin, -1, 1e-12);
    EXPECT_NEAR(xMax, 1, 1e-12);
    EXPECT_NEAR(yMin, -1, 1e-12);
    EXPECT_NEAR(yMax, 1, 1e-12);
}

TEST(ParamFormTest, TheHighestVariableSetsTheKindAndAWeightTextMakesItRational)
{
    {
        AlgebraicHost h;
        // x is the fourth variable (u to z are a to f).
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_PARAM_POLY_FORMS", PolyForm("", "x", "v", "u")));
        const VPObjectStruct *obj = h.Host.Result("PolyForm");
        ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
        ASSERT_EQ(obj->ObjType, VP_OBJ_MULTIVAR);
        // Only u, v and x occur in the texts, yet the dimension is 4: the highest variable counts,
        // not how many are used.
        EXPECT_EQ(obj->U.MultiVars->Dim, 4);
    }
    {
        AlgebraicHost h;
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_PARAM_POLY_FORMS", PolyForm("", "u", "2*u", "u^3")));
        const VPObjectStruct *obj = h.Host.Result("PolyForm");
        ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
        ASSERT_EQ(obj->ObjType, VP_OBJ_CURVE);
    }
    {
        AlgebraicHost h;
        // The Weights box is off: it only unlocks the W control.
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_PARAM_POLY_FORMS", PolyForm("2", "u", "v", "u*v")));
        const VPObjectStruct *obj = h.Host.Result("PolyForm");
        ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
        ASSERT_EQ(obj->ObjType, VP_OBJ_SURFACE);
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(obj->U.Srfs->PType));
        double p[3];
        SrfPoint(obj->U.Srfs, 1, 1, p); // the corner u = v = 1 of [-1, 1]^2
        // The weight text is the constant 2, so x = u / w = 1 / 2.
        EXPECT_NEAR(p[0], 0.5, 1e-12);
        EXPECT_NEAR(p[2], 0.5, 1e-12); // u v / w
    }
}

TEST(ParamFormTest, AnEmptyXTextMakesNothing)
{
    AlgebraicHost h;
    // Y and Z hold usable texts, so the empty X alone causes the refusal.
    h.Host.Run("VRN_MDLR_PARAM_POLY_FORMS", PolyForm("", "", "v", "u"));
    EXPECT_EQ(h.Host.Result("PolyForm"), nullptr);
    EXPECT_NE(AllMessages(h.Host).find(
                  "Result is empty - no expressions were parsed successfully."),
              std::string::npos);
}

// A cubic B-spline curve in E3 (or P3 with weights 1, 2, 3, 2, 1) of five
// control points.
CagdCrvStruct *FiveCtlPts(bool Rational)
{
    CagdCrvStruct *crv = BspCrvNew(5, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 4, crv->KnotVector);
    const double w[5] = {1, 2, 3, 2, 1};
    for (int i = 0; i < 5; i++) {
        const double weight = Rational ? w[i] : 1;
        // Only the rational type has a weight row at index 0; the coordinates start at index 1 for
        // both types.
        if (Rational)
            crv->Points[0][i] = weight;
        // Coordinates are stored multiplied by the weight. Point 2 has weight 3 and x = 2, so its
        // stored x is 6.
        crv->Points[1][i] = i * weight;
        crv->Points[2][i] = (i % 2) * weight;
        crv->Points[3][i] = 0.5 * i * i * weight;
    }
    return crv;
}

// Greville nodes of the open uniform cubic of length 5: knots 0 0 0 0 .5 1 1 1 1.
const double kNodes[5] = {0, 1.0 / 6, 0.5, 5.0 / 6, 1};

TEST(SetAxesTest, AFieldOfTheParameterFillsTheFourthAxisAndKeepsTheRest)
{
    for (const bool rational : {false, true}) {
        AlgebraicHost h;
        CagdCrvStruct *source = FiveCtlPts(rational);
        // The host gets a copy, so source stays unchanged for the comparison and is freed here.
        const std::string name = h.Host.AddObject(VPGenCRVObject(CagdCrvCopy(source)));
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_SET_AXES_FIELDS", SetAxes(name, 4, "f", "u*2")))
            << AllMessages(h.Host);
        const VPObjectStruct *obj = h.Host.Result("SetFields");
        ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
        ASSERT_EQ(obj->ObjType, VP_OBJ_CURVE);
        const CagdCrvStruct *crv = obj->U.Crvs;
        EXPECT_EQ(crv->PType, rational ? CAGD_PT_P4_TYPE : CAGD_PT_E4_TYPE);
        for (int i = 0; i < 5; i++) {
            const double weight = rational ? source->Points[0][i] : 1;
            // The field is taken at the node of each control point and stored multiplied by the
            // weight. For point 1 the node 1/6 gives 1/3, stored as 2/3 under the weight 2.
            EXPECT_NEAR(crv->Points[4][i], 2 * kNodes[i] * weight, 1e-12) << i;
            // The comparison is exact because the old axes must be carried over, not recomputed.
            // In the rational case it includes the weights.
            for (int c = rational ? 0 : 1; c <= 3; c++)
                EXPECT_EQ(crv->Points[c][i], source->Points[c][i]) << i << " " << c;
        }
        CagdCrvFree(source);
    }
}

TEST(SetAxesTest, XYZAreThePointOfTheGeometryAtTheNode)
{
    AlgebraicHost h;
    CagdCrvStruct *source = FiveCtlPts(false);
    const std::string name = h.Host.AddObject(VPGenCRVObject(CagdCrvCopy(source)));
    // Axis 3 overwrites z with x * y, the axis count staying 3.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_SET_AXES_FIELDS", SetAxes(name, 3, "g", "X*Y+Z")));
    const VPObjectStruct *obj = h.Host.Result("SetFields");
    ASSERT_NE(obj, nullptr) << AllMessages(h.Host);
    EXPECT_EQ(obj->U.Crvs->PType, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 5; i++) {
        double p[CAGD_MAX_PT_SIZE];
        // X, Y and Z stand for the curve's point at the node, not for the control point. Control
        // point 1 is (1, 1, 0.5) and would give 1.5, which the curve at 1/6 does not.
        CagdCrvEvalToData(source, kNodes[i], p);
        EXPECT_NEAR(obj->U.Crvs->Points[3][i], p[0] * p[1] + p[2], 1e-12) << i;
    }
    CagdCrvFree(source);
}

TEST(SetAxesTest, RefusalsSayWhy)
{
    // The innermost call makes the last vertex. The next two lines move the second vertex to x = 1
    // and the third to y = 1, which spans a triangle.
    VPVertexStruct *v = VPAllocVertex2(VPAllocVertex2(VPAllocVertex2(nullptr)));
    v->Pnext->Coord[0] = 1;
    v->Pnext->Pnext->Coord[1] = 1;
    // Each row has one reason to be refused: a polygon with a valid field, a curve with a bad
    // text, a curve without a name. The second message quotes the text in capitals although it was
    // given in lower case.
    const struct {
        bool Polygon;
        const char *Name, *Value, *Message;
    } cases[] = {
        {true, "f", "1", "Result is empty - failed to update axis/field."},
        {false, "f", "sin x", "Failed to parse a meaningful field out of \"SIN X\"."},
        {false, "", "1", "A field name must be specified."},
    };
    VPPolygonStruct *triangle = VPAllocPolygon(0, v, nullptr);
    for (const auto &c : cases) {
        AlgebraicHost h;
        // The triangle serves as a template and is copied for the host, so it can be freed once
        // after the loop.
        VPObjectStruct *obj = c.Polygon ? VPGenPOLYObject(VPCopyPolygonList(triangle))
                                        : VPGenCRVObject(FiveCtlPts(false));
        const std::string name = h.Host.AddObject(obj);
        h.Host.Run("VRN_MDLR_SET_AXES_FIELDS", SetAxes(name, 4, c.Name, c.Value));
        EXPECT_EQ(h.Host.Result("SetFields"), nullptr) << c.Message;
        EXPECT_NE(AllMessages(h.Host).find(c.Message), std::string::npos) << AllMessages(h.Host);
    }
    VPFreePolygonList(triangle);
}

} // namespace
