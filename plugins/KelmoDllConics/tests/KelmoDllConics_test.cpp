// The conics plug-in on the headless harness: registration, the pick and
// plane rules, dragging by synthetic mouse events, and every constructor's
// geometry checked against closed forms computed here.
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllConics.h"
#include "KelmoHarnessCurves.h"
#include "KelmoHarnessEvents.h"
#include "KelmoHarnessPluginTest.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessCodes.h"
#include "KelmoHarnessGroups.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

using Pt = std::array<double, 3>;

// Looks results up by the name a test gave them. A test runs a function through Host with a coded
// parameter string, then fetches the curve here and measures it; a refused request shows as a null
// Obj together with a status text.
class ConicsTest : public KelmoHarnessPluginTest
{
  protected:
    // The scene object a result named Name became (the scene may add a
    // unique suffix and change the case), or null.
    const VPObjectStruct *Obj(const std::string &Name)
    {
        return KelmoHarnessSceneResult(Host, Name);
    }
    const CagdCrvStruct *Curve(const std::string &Name)
    {
        return KelmoHarnessCurveOf(Obj(Name));
    }
    // The curves of a list result, in order.
    std::vector<const CagdCrvStruct *> Curves(const std::string &Name)
    {
        std::vector<const CagdCrvStruct *> out;
        const VPObjectStruct *obj = Obj(Name);
        // A missing result, or one that is a single object and not a list, gives an empty vector,
        // so the size checks in the tests fail instead of reading through a null pointer.
        if (obj == nullptr || !VP_IS_OLST_OBJ(obj))
            return out;
        // The loop ends at the first null item, which marks the end of the list; items that are
        // not curves are skipped and so are not counted.
        for (int i = 0; const VPObjectStruct *item = VPListObjectGet(obj, i); i++)
            if (VP_IS_CRV_OBJ(item))
                out.push_back(item->U.Crvs);
        return out;
    }
    // Returns the name the scene gave the line, which Ref then codes as a curve parameter.
    std::string AddLine(const Pt &A, const Pt &B)
    {
        return Host.AddObject(VPGenCRVObject(KelmoHarnessLine(A, B)));
    }
};

// These build the parameter string, in panel order with the name first. Parameters left off at the
// end keep their panel defaults, which is why some tests run a function with Named alone.
constexpr auto &V = KelmoHarnessCodePoint;
constexpr auto &R = KelmoHarnessCodeNumber;
constexpr auto &Named = KelmoHarnessCodeText;
constexpr auto &Ref = KelmoHarnessCodeObject;

// Samples of a curve (or a chain of curves) over its domain.
std::vector<Pt> Samples(const CagdCrvStruct *Crv, int N = 200)
{
    // N counts for each curve of the chain, not for the whole. A null curve gives no samples, and
    // the measures built on this then return 0, so a test has to check for null first.
    std::vector<Pt> out;
    for (; Crv != nullptr; Crv = Crv->Pnext)
        for (double t : KelmoHarnessEvenParams(Crv, N)) {
            Pt p{};
            CagdCrvEvalToE3(Crv, t, p.data());
            out.push_back(p);
        }
    return out;
}

// End chooses the end of the domain, else its start; for an arc these are the two points it was
// asked to join.
Pt At(const CagdCrvStruct *Crv, bool End)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    Pt p{};
    CagdCrvEvalToE3(Crv, End ? t1 : t0, p.data());
    return p;
}

double Dist2D(const Pt &A, const Pt &B)
{
    // Height is left out on purpose of the measure: the plane test checks z by itself.
    return std::hypot(A[0] - B[0], A[1] - B[1]);
}

// The largest deviation of the samples from the circle (C, r).
double OffCircle(const CagdCrvStruct *Crv, const Pt &C, double R)
{
    // Looks both inside and outside the circle. It tells only that the curve lies on it, not how
    // much of it is covered: a short arc scores as well as a full circle.
    double worst = 0;
    for (const Pt &p : Samples(Crv))
        worst = std::fmax(worst, std::fabs(Dist2D(p, C) - R));
    return worst;
}

// Signed turning of the curve: the sum of cross products of successive
// sample chords (positive counter-clockwise).
double Turning(const CagdCrvStruct *Crv)
{
    const std::vector<Pt> s = Samples(Crv);
    double sum = 0;
    // Three successive samples give one term: chords (1, 0) then (0, 1) give 1 * 1 - 0 * 0 = 1, a
    // left turn. Writing i + 1 < size() keeps the unsigned arithmetic from wrapping when there are
    // no samples.
    for (size_t i = 1; i + 1 < s.size(); i++) {
        const double ux = s[i][0] - s[i - 1][0], uy = s[i][1] - s[i - 1][1];
        const double vx = s[i + 1][0] - s[i][0], vy = s[i + 1][1] - s[i][1];
        sum += ux * vy - uy * vx;
    }
    return sum;
}

// The row counts are part of the check, so adding a tool to a group means changing its number
// here. The lambda returns an empty text for a good row and a complaint for one without an icon.
TEST_F(ConicsTest, ThreeGroupsRegisterCirclesFirstWithSevenSixAndFourRows)
{
    EXPECT_EQ(KelmoHarnessGroupsInOrder(
                  Host,
                  {{&kConicsCirclesGroup, 7}, {&kConicsArcsGroup, 6}, {&kConicsEllipsesGroup, 4}},
                  [](const VrnMdlrFuncTableStruct &Row) {
                      return Row.Icon != nullptr ? std::string() : std::string("no icon");
                  }),
              "");
}

// The panels whose local data is a points or curves template: after the
// name, their points (with their starting places) or curves, then a signed
// radius, a box and a tolerance where they have them, each with its own
// label, tool tip and default.
TEST_F(ConicsTest, PointAndTangentPanelsKeepTheirRowsAndDefaults)
{
    struct Param {
        VrnMdlrExprType Type;
        const char *Name, *Help;
        double Default; // points and curves: unused
    };
    const char *kArcCw = "The arc turns clockwise from start to end";
    const char *kRatCircle = "A precise rational circle, else a polynomial approximation";
    const char *kRatEllipse = "A precise rational ellipse, else a polynomial approximation";
    // Params follow the panel's order without the name. Starts is indexed by the same i, which
    // works because the points come before the other parameters in each of these panels.
    const struct Case {
        const char *Id;
        std::vector<Param> Params;
        std::vector<Pt> Starts;
    } cases[] = {
        {"VRN_MDLR_CRV_START_END_CNTR_ARC",
         {{kPt, "Start point", "Start of the arc", 0},
          {kPt, "End Point", "End of the arc", 0},
          {kPt, "Center point", "Center of the arc", 0},
          {kBool, "Clockwise Arc", kArcCw, 1}},
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"VRN_MDLR_CRV_START_END_RAD_ARC",
         {{kPt, "Start point", "Start of the arc", 0},
          {kPt, "End point", "End of the arc", 0},
          {kReal, "Radius", "Radius of the arc; its sign chooses the side of the center", 1},
          {kBool, "Clockwise Arc", kArcCw, 1}},
         {{-1, 0, 0}, {1, 0, 0}}},
        {"VRN_MDLR_CRV_3PTS_ARC",
         {{kPt, "Start point", "Start of the arc", 0},
          {kPt, "End point", "End of the arc", 0},
          {kPt, "Point on arc", "A point the arc passes through", 0}},
         {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}},
        {"VRN_MDLR_CRV_2TAN_CRVS_RAD_ARC",
         {{kCrv, "1st curve", "First tangent curve", 0},
          {kCrv, "2nd curve", "Second tangent curve", 0},
          {kReal, "Radius", "Radius of the arcs", 1},
          {kBool, "Clockwise", "The arcs turn clockwise from the first curve to the second", 1},
          {kReal, "Subdivision\nTolerance", "Subdivision tolerance of the solver", 0.01}},
         {}},
        {"VRN_MDLR_CRV_3PTS_CIRCLE",
         {{kPt, "1st Point", "First point on the circle", 0},
          {kPt, "2nd Point", "Second point on the circle", 0},
          {kPt, "3rd Point", "Third point on the circle", 0},
          {kBool, "Rational\ncircle", kRatCircle, 0}},
         {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}},
        {"VRN_MDLR_CRV_2PTS_DIAM_CIRCLE",
         {{kPt, "1st Point", "One end of the diameter", 0},
          {kPt, "2nd Point", "The other end of the diameter", 0},
          {kBool, "Rational\ncircle", kRatCircle, 0}},
         {{1, 0, 0}, {0, 1, 0}}},
        {"VRN_MDLR_CRV_2PTS_RAD_CIRCLE",
         {{kPt, "1st Point", "First point on the circle", 0},
          {kPt, "2nd Point", "Second point on the circle", 0},
          {kReal, "Radius", "The radius; its sign chooses the side of the center", 1},
          {kBool, "Rational\ncircle", kRatCircle, 0}},
         {{1, 0, 0}, {0, 1, 0}}},
        {"VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE",
         {{kCrv, "1st Curve", "First tangent curve", 0},
          {kCrv, "2nd Curve", "Second tangent curve", 0},
          {kReal, "Radius", "The circles' radius", 1},
          {kBool, "Ratio.\ncirc", "Precise rational circles, else polynomial approximations", 0},
          {kReal, "Subdiv.\nTol", "Subdivision tolerance of the solver", 0.01}},
         {}},
        {"VRN_MDLR_CRV_3TAN_CRVS_CIRCLE",
         {{kCrv, "1st Curve", "First tangent curve", 0},
          {kCrv, "2nd Curve", "Second tangent curve", 0},
          {kCrv, "3rd Curve", "Third tangent curve", 0},
          {kBool, "Rational\ncircle", "Precise rational circles, else polynomial approximations",
           0}},
         {}},
        {"VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE",
         {{kPt, "1st point", "First point on the ellipse", 0},
          {kPt, "2nd point", "Second point on the ellipse", 0},
          {kPt, "3rd point", "Third point on the ellipse", 0},
          {kBool, "Rational\nEllipse", kRatEllipse, 0}},
         {{0, 0.5, 0}, {-0.5, 0, 0}, {0.5, 0, 0}}},
        {"VRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE",
         {{kPt, "1st point", "First point on the ellipse", 0},
          {kPt, "2nd point", "Second point on the ellipse", 0},
          {kPt, "3rd point", "Third point on the ellipse", 0},
          {kPt, "4th point", "Fourth point on the ellipse", 0},
          {kBool, "Rational\nEllipse", kRatEllipse, 0}},
         {{0, 0.5, 0}, {-1, 0.1, 0}, {1, 0, 0}, {0.1, -0.5, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Id);
        const VrnMdlrFuncTableStruct *row = Host.Row(c.Id);
        ASSERT_NE(row, nullptr);
        // The extra one is the name in slot 0, and it is also why parameter i of the table is
        // compared with slot i + 1 below.
        ASSERT_EQ(row->NumParams, 1 + static_cast<int>(c.Params.size()));
        EXPECT_STREQ(row->ParamName[0], "Name");
        ASSERT_TRUE(Host.Open(c.Id, Named("Defaults")));
        // The defaults are read straight from the opened function's local data, before any run
        // could change them.
        void **places = Host.Record()->_LclData->ParamPtr;
        for (size_t i = 0; i < c.Params.size(); i++) {
            const Param &p = c.Params[i];
            const size_t at = i + 1;
            EXPECT_EQ(row->ParamObjType[at], p.Type) << at;
            EXPECT_STREQ(row->ParamName[at], p.Name) << at;
            EXPECT_STREQ(row->ParamHelp[at], p.Help) << at;
            if (p.Type == kPt) {
                const auto *v = static_cast<const double *>(places[at]);
                // Exact comparison is right here: these are stored starting values, not computed
                // ones. The at() call throws if a point parameter has no starting place in the
                // table.
                EXPECT_EQ((Pt{v[0], v[1], v[2]}), c.Starts.at(i)) << at;
            } else if (p.Type == kReal) {
                EXPECT_EQ(*static_cast<const double *>(places[at]), p.Default) << at;
            } else if (p.Type == kBool) {
                // A box is stored as an int, so it must be read as one before it is compared with
                // the table's double.
                EXPECT_EQ(*static_cast<const int *>(places[at]), p.Default) << at;
            }
        }
        Host.Close();
    }
}

TEST_F(ConicsTest, PickRulesTieToTheLaterPointAndToTheEarlierTableRow)
{
    const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {1, 5, 0}, d[3] = {9, 9, 0};
    struct Case {
        Pt Pos;
        std::vector<const double *> Points;
        int Expected;
    };
    // For (1, 2.5, 0) the squared distances to a and b are 1 + 6.25 = 7.25 and to c 6.25, so the
    // third point wins.
    const Case cases[] = {
        {{1, 0, 0}, {a, b}, 2},       // equal: the later
        {{0.5, 0, 0}, {a, b}, 1},     {{1.5, 0, 0}, {a, b}, 2},
        {{1, 0, 0}, {a, b, c}, 2},    // a and b tie, c farther
        {{1, 2.5, 0}, {a, b, c}, 3},  {{0, 0.1, 0}, {a, b, c}, 1},
        {{1, 0, 0}, {a, b, c, d}, 2}, {{8, 8, 0}, {a, b, c, d}, 4},
    };
    for (const Case &k : cases)
        EXPECT_EQ(VrnMdlrConicsPickOf(k.Pos.data(), k.Points.data(), static_cast<int>(k.Points.size())),
                  k.Expected)
            << k.Pos[0] << " " << k.Pos[1];
    const double table[] = {0, 0, 0, 2, 0, 0, 5, 5, 0};
    const double mid[3] = {1, 0, 0}, far[3] = {5, 4, 0};
    // The middle point is at distance 1 from rows 0 and 1, and here the earlier row wins, against
    // the later one in the cases above. An empty table has no row to give, hence -1.
    EXPECT_EQ(VrnMdlrConicsPickRow(mid, table, 3), 0);
    EXPECT_EQ(VrnMdlrConicsPickRow(far, table, 3), 2);
    EXPECT_EQ(VrnMdlrConicsPickRow(mid, table, 0), -1);
}

TEST_F(ConicsTest, PlaneRulesPutTheDefiningPointsInOnePlane)
{
    // Through the functions, so that each uses its own rule.
    struct Case {
        const char *StrId;
        std::vector<Pt> Points;
        double Z;
    };
    // Where all heights differ, the arc takes the second point's height and the circle and ellipse
    // the third's. Where two agree, the odd one leads: 0, 0, 5 gives 5 and 3, 0, 0 gives 3.
    const Case cases[] = {
        {"VRN_MDLR_CRV_3PTS_ARC", {{1, 0, 0}, {-1, 0, 1}, {0, 1, 2}}, 1},
        {"VRN_MDLR_CRV_3PTS_CIRCLE", {{1, 0, 0}, {0, 1, 1}, {-1, 0, 2}}, 2},
        {"VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE", {{0, 0.5, 0}, {-0.5, 0, 1}, {0.5, 0, 2}}, 2},
        {"VRN_MDLR_CRV_3PTS_ARC", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 5}}, 5},
        {"VRN_MDLR_CRV_3PTS_CIRCLE", {{1, 0, 0}, {0, 1, 0}, {-1, 0, 5}}, 5},
        {"VRN_MDLR_CRV_START_END_CNTR_ARC", {{1, 0, 3}, {0, 1, 0}, {0, 0, 0}}, 3},
    };
    // Every case gets its own name, so the lookup cannot find the curve of the case before it.
    int index = 0;
    for (const Case &c : cases) {
        const std::string name = "Z" + std::to_string(index++);
        std::string coding = Named(name);
        for (const Pt &p : c.Points)
            coding += V(p);
        ASSERT_TRUE(Host.Run(c.StrId, coding)) << name;
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        for (const Pt &p : Samples(crv, 10))
            EXPECT_NEAR(p[2], c.Z, 1e-12) << name;
    }
}

TEST_F(ConicsTest, CtrlShiftDragMovesThePickedPointAndOtherClicksAreLeftToTheView)
{
    // The program's own default kind mask lets temporaries through.
    ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_3PTS_CIRCLE", Named("Dr")));
    const int kinds = KelmoMdlrDllPickKelmoObjTypeMask(Host.Record(), VRN_MDLR_PICK_QUERY_KIND);
    Host.Close();
    // The mask is set while no panel is open, so that the function opened next starts from one
    // that lets temporaries through. That is the state in which the drag has to take them out by
    // itself.
    KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kinds | VRN_MDLR_KIND_TEMPORARY);
    ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_3PTS_CIRCLE", Named("Dr")));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *data = dynamic_cast<VrnMdlrCrv3PtsCircleLclClass *>(Host.Record()->_LclData);
    ASSERT_NE(data, nullptr);
    VPObjectStruct *picked = VPGenPTObject(&data->P[0][0], &data->P[0][1], &data->P[0][2]);
    // Sends one event and returns whether the function used it. False means the event was left to
    // the view.
    const auto send = [&](int Type, int Mods, const Pt &At, VPObjectStruct *Obj) {
        VrnMdlrMouseEventStruct event = KelmoHarnessPointerEvent(Type, Mods, Obj, At);
        return Host.Mouse(event);
    };
    const int both = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    // Each of these lacks one thing a drag needs: the second modifier key, an object under the
    // pointer, or a press that came before. The check of P2 afterwards shows that the stray motion
    // wrote nothing.
    EXPECT_FALSE(send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, {1, 0, 0}, picked));
    EXPECT_FALSE(send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_SHIFT, {1, 0, 0}, picked));
    EXPECT_FALSE(send(VRN_MDLR_MOUSE_LEFT_DOWN, both, {1, 0, 0}, nullptr));
    EXPECT_FALSE(send(VRN_MDLR_MOUSE_LEFT_UP, both, {1, 0, 0}, nullptr)); // no drag to end
    EXPECT_FALSE(send(VRN_MDLR_MOUSE_OTHER, both, {3, 3, 0}, nullptr));
    EXPECT_EQ(data->P[1][0], 0.0);

    // The squared distances from (0.1, 0.9) are 1.62 to P1, 0.02 to P2 and 2.02 to P3. The object
    // passed in sits at P1, so this also shows that the position decides and not the object.
    ASSERT_TRUE(send(VRN_MDLR_MOUSE_LEFT_DOWN, both, {0.1, 0.9, 0}, picked)); // nearest: P2
    EXPECT_EQ(data->PickedParam, 2);
    // While dragging, the point under the pointer (a temporary) is not hit.
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(Host.Record(), VRN_MDLR_PICK_QUERY_KIND) &
                  VRN_MDLR_KIND_TEMPORARY,
              0);
    ASSERT_TRUE(send(VRN_MDLR_MOUSE_OTHER, both, {0, -0.5, 0}, nullptr));
    EXPECT_EQ(data->P[1][1], -0.5);
    // The release ends the drag where it happens: the view may have merged
    // the last motion into it.
    ASSERT_TRUE(send(VRN_MDLR_MOUSE_LEFT_UP, both, {0, -1, 0}, nullptr));
    EXPECT_EQ(data->P[1][1], -1.0);
    EXPECT_EQ(data->PickedParam, -1);
    // The moved point reaches the result on the next run: P1, P3 on the
    // x axis and P2 at (0, -1) give the unit circle about the origin.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const CagdCrvStruct *crv = Curve("Dr");
    ASSERT_NE(crv, nullptr);
    // The tolerance is wide because the panel's default is the polynomial circle, which only
    // approximates the true one.
    EXPECT_LT(OffCircle(crv, {0, 0, 0}, 1.0), 1e-3);
    Host.Close();
    // Puts the program-wide mask back as it was, so that the setting does not outlast this test.
    KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kinds);
    VPFreeObject(picked);
}

TEST_F(ConicsTest, TwoTrackedHandsSetTheDiameterCirclesPoints)
{
    // The final B1 asks for the rational circle, whose exactness the narrow 1e-12 bound at the end
    // depends on.
    ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", Named("Hands") + V({1, 0, 0}) + V({0, 1, 0}) + "B1;"));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *data = dynamic_cast<VrnMdlrCrv2PtsDiamCircleLclClass *>(Host.Record()->_LclData);
    ASSERT_NE(data, nullptr);
    const auto event = [&](int Code0, int Code1, const Pt &A, const Pt &B) {
        // Everything not written below stays zero, so the points are taken from the hands' world
        // positions and not from the cursor entries.
        VrnMdlrSpatialMMouseEventStruct payload{};
        payload.EventCode[0] = Code0;
        payload.EventCode[1] = Code1;
        payload.FuncInfo = Host.Record();
        // The world positions of the two cursors.
        std::memcpy(payload.WriterFields1 + 160, A.data(), sizeof(double) * 3);
        // The second position follows the first directly: 160 plus three doubles of 8 bytes is
        // 184.
        std::memcpy(payload.WriterFields1 + 184, B.data(), sizeof(double) * 3);
        Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload)));
    };
    event(1, 3, {5, 5, 0}, {6, 6, 0}); // one hand only: nothing moves
    EXPECT_EQ(data->P[0][0], 1.0);
    event(3, 3, {-2, 1, 0}, {2, 1, 0});
    EXPECT_EQ(data->P[0][0], -2.0);
    EXPECT_EQ(data->P[1][0], 2.0);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    ASSERT_NE(Curve("Hands"), nullptr);
    // The hands at (-2, 1) and (2, 1) are the ends of the diameter, so the centre is their
    // midpoint (0, 1) and the radius is 2.
    EXPECT_LT(OffCircle(Curve("Hands"), {0, 1, 0}, 2), 1e-12);
    Host.Close();
}

TEST_F(ConicsTest, ArcFromStartEndAndCentreTurnsAsItsBoxSaysAndRefusesUnequalRadii)
{
    // Only the name is given, so this arc uses the panel's defaults: the same three points as the
    // next run, but with the clockwise box on.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_START_END_CNTR_ARC", Named("Acw")));
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_START_END_CNTR_ARC",
                         Named("Accw") + V({1, 0, 0}) + V({0, 1, 0}) + V({0, 0, 0}) + "B0;"));
    const CagdCrvStruct *cw = Curve("Acw"), *ccw = Curve("Accw");
    ASSERT_NE(cw, nullptr);
    ASSERT_NE(ccw, nullptr);
    // Both arcs lie on the same circle and share their ends, so these checks cannot tell them
    // apart. Only the sign of the turning below does.
    for (const CagdCrvStruct *arc : {cw, ccw}) {
        EXPECT_LT(OffCircle(arc, {0, 0, 0}, 1.0), 1e-12);
        EXPECT_LT(Dist2D(At(arc, false), {1, 0, 0}), 1e-12);
        EXPECT_LT(Dist2D(At(arc, true), {0, 1, 0}), 1e-12);
    }
    // Clockwise from (1, 0) to (0, 1) passes (-1, 0): three quarters.
    EXPECT_LT(Turning(cw), 0);
    EXPECT_GT(Turning(ccw), 0);
    // The centre is left at its default, the origin, so the start is at distance 1 and the end at
    // distance 2. No circular arc can join them.
    Host.Run("VRN_MDLR_CRV_START_END_CNTR_ARC", Named("Abad") + V({1, 0, 0}) + V({0, 2, 0}));
    EXPECT_TRUE(Said("A request to create not circular arc ignored."));
    EXPECT_EQ(Obj("Abad"), nullptr);
}

TEST_F(ConicsTest, TwoPointArcCentresFollowTheSignedRadius)
{
    struct Case {
        double Radius;
        Pt Centre;
    };
    const double h = std::sqrt(3.0);
    // The chord is 2 long. With radius 2 the centre is sqrt(4 - 1) = sqrt(3) from its midpoint,
    // above for a positive radius and below for a negative one. With radius 1 that offset is 0, so
    // both signs share the origin.
    const Case cases[] = {{1, {0, 0, 0}}, {-1, {0, 0, 0}}, {2, {0, h, 0}}, {-2, {0, -h, 0}}};
    int index = 0;
    for (const Case &c : cases) {
        const std::string name = "A2r" + std::to_string(index++);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_START_END_RAD_ARC",
                             Named(name) + V({-1, 0, 0}) + V({1, 0, 0}) + R(c.Radius)));
        const CagdCrvStruct *arc = Curve(name);
        ASSERT_NE(arc, nullptr) << name;
        EXPECT_LT(OffCircle(arc, c.Centre, std::fabs(c.Radius)), 1e-12) << name;
        EXPECT_LT(Dist2D(At(arc, false), {-1, 0, 0}), 1e-12) << name;
        EXPECT_LT(Dist2D(At(arc, true), {1, 0, 0}), 1e-12) << name;
    }
    // Half the chord is 1, so 0.9 cannot reach both points: 0.81 - 1 is negative and has no square
    // root.
    Host.Run("VRN_MDLR_CRV_START_END_RAD_ARC", Named("Small") + V({-1, 0, 0}) + V({1, 0, 0}) + R(0.9));
    EXPECT_TRUE(Said("A request to create arc with too small radius 0.900000 ignored."));
    EXPECT_EQ(Obj("Small"), nullptr);
    Host.Run("VRN_MDLR_CRV_START_END_RAD_ARC", Named("Same") + V({1, 0, 0}) + V({1, 0, 0}));
    EXPECT_TRUE(Said("Start and end points identical, request ignored."));
}

TEST_F(ConicsTest, ThreePointArcPassesItsMiddlePointTurningByTheCrossSign)
{
    struct Case {
        Pt Mid;
        bool CounterClockwise;
    };
    int index = 0;
    // From (1, 0) to (-1, 0) the way over (0, 1) turns left and the way under (0, -1) turns right,
    // so the middle point alone fixes the direction.
    for (const Case &c : {Case{{0, 1, 0}, true}, Case{{0, -1, 0}, false}}) {
        const std::string name = "A3" + std::to_string(index++);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_3PTS_ARC", Named(name) + V({1, 0, 0}) + V({-1, 0, 0}) + V(c.Mid)));
        const CagdCrvStruct *arc = Curve(name);
        ASSERT_NE(arc, nullptr);
        EXPECT_LT(OffCircle(arc, {0, 0, 0}, 1.0), 1e-12);
        double nearest = 1e30;
        // The half circle is about 3.14 long, so 1000 samples lie some 0.003 apart and one of them
        // must come within 0.01 of the middle point.
        for (const Pt &p : Samples(arc, 1000))
            nearest = std::fmin(nearest, Dist2D(p, c.Mid));
        EXPECT_LT(nearest, 1e-2) << name;
        EXPECT_EQ(Turning(arc) > 0, c.CounterClockwise) << name;
    }
}

TEST_F(ConicsTest, TangentArcsTouchBothCurvesAndNoSolutionSaysNothing)
{
    // Both lines run at least 2 past the origin on each side, so the tangent points at distance
    // 0.5 exist in every direction.
    const std::string x = AddLine({-2, 0, 0}, {3, 0, 0}), y = AddLine({0, -2, 0}, {0, 3, 0});
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_2TAN_CRVS_RAD_ARC", Named("Tan") + Ref(x) + Ref(y) + R(0.5)));
    const std::vector<const CagdCrvStruct *> arcs = Curves("Tan");
    // One circle in each quadrant: four arcs.
    ASSERT_EQ(arcs.size(), 4u);
    for (const CagdCrvStruct *arc : arcs) {
        const Pt a = At(arc, false), b = At(arc, true);
        EXPECT_NEAR(a[1], 0.0, 1e-6); // starts on the x axis
        EXPECT_NEAR(b[0], 0.0, 1e-6); // ends on the y axis
        // The centre (|x| = |y| = 0.5) is 0.5 from both lines.
        const Pt centre = {a[0], b[1], 0};
        // The tangent point on the x axis lies straight below or above the centre and gives its x;
        // the one on the y axis gives its y in the same way.
        EXPECT_NEAR(std::fabs(centre[0]), 0.5, 1e-6);
        EXPECT_NEAR(std::fabs(centre[1]), 0.5, 1e-6);
        EXPECT_LT(OffCircle(arc, centre, 0.5), 1e-6);
    }
    // The number of status texts is taken before the run, since an unchanged number is the only
    // sign that nothing was said. The run itself still succeeds.
    const size_t said = Host.StatusTexts().size();
    const std::string far = AddLine({10, 10, 0}, {11, 10, 0});
    // The lines are 10 apart in y, and a circle of radius 0.5 spans only 1, so no circle can touch
    // both.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_2TAN_CRVS_RAD_ARC", Named("Nothing") + Ref(x) + Ref(far) + R(0.5)));
    EXPECT_EQ(Obj("Nothing"), nullptr);
    EXPECT_EQ(Host.StatusTexts().size(), said);
}

TEST_F(ConicsTest, BiArcsStayWithinTheirToleranceOfTheCurve)
{
    CagdCrvStruct *crv = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double pts[4][2] = {{0, 0}, {1, 2}, {3, -2}, {4, 0}};
    // For this point type the coordinates x, y and z are in rows 1 to 3 of Points; row 0 is for
    // the weights of a rational curve.
    for (int i = 0; i < 4; i++)
        crv->Points[1][i] = pts[i][0], crv->Points[2][i] = pts[i][1], crv->Points[3][i] = 0;
    const std::vector<Pt> truth = Samples(crv, 400);
    const std::string name = Host.AddObject(VPGenCRVObject(crv));
    const double tol = 0.01;
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_PIECEWISE_BIARCS", Named("Bi") + Ref(name) + R(tol) + R(360)));
    const std::vector<const CagdCrvStruct *> arcs = Curves("Bi");
    // The control points swing to one side and then to the other, so the curve bends both ways. A
    // single arc bends one way only.
    ASSERT_GE(arcs.size(), 2u);
    std::vector<Pt> approx;
    for (const CagdCrvStruct *arc : arcs)
        for (const Pt &p : Samples(arc, 200))
            approx.push_back(p);
    for (const Pt &p : truth) {
        double nearest = 1e30;
        for (const Pt &q : approx)
            nearest = std::fmin(nearest, Dist2D(p, q));
        // The distance is taken to the nearest sample of the arcs, which can be a little farther
        // than the arc itself. The extra 5% makes room for that.
        EXPECT_LT(nearest, tol * 1.05);
    }
}

TEST_F(ConicsTest, CircleConstructorsMeetTheirClosedForms)
{
    struct Case {
        const char *StrId;
        std::string Params;
        Pt Centre;
        double Radius;
    };
    // For the diameter circle the midpoint is (0.5, 0.5) and the radius half of sqrt(2), which is
    // sqrt(0.5). With radius 1 through the same points the centre is 0.7071 from the midpoint, at
    // (1, 1) or (0, 0) by the sign.
    const Case cases[] = {
        {"VRN_MDLR_CRV_3PTS_CIRCLE", V({1, 0, 0}) + V({0, 1, 0}) + V({-1, 0, 0}) + "B1;", {0, 0, 0}, 1},
        {"VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", V({1, 0, 0}) + V({0, 1, 0}) + "B1;", {0.5, 0.5, 0}, std::sqrt(0.5)},
        {"VRN_MDLR_CRV_2PTS_RAD_CIRCLE", V({1, 0, 0}) + V({0, 1, 0}) + R(1) + "B1;", {1, 1, 0}, 1},
        {"VRN_MDLR_CRV_2PTS_RAD_CIRCLE", V({1, 0, 0}) + V({0, 1, 0}) + R(-1) + "B1;", {0, 0, 0}, 1},
        {"VRN_MDLR_CRV_CNTR_RAD_CIRCLE", V({2, -1, 0}) + R(3) + "B1;", {2, -1, 0}, 3},
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string name = "C" + std::to_string(index++);
        ASSERT_TRUE(Host.Run(c.StrId, Named(name) + c.Params)) << name;
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(crv->PType)) << name;
        EXPECT_LT(OffCircle(crv, c.Centre, c.Radius), 1e-12) << name;
    }
    // Polynomial circles are within their approximation (0.03%).
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_3PTS_CIRCLE", Named("Poly")));
    ASSERT_NE(Curve("Poly"), nullptr);
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(Curve("Poly")->PType));
    // The lower bound matters too: a deviation near 1e-12 would mean that the exact circle had
    // been built although the box was off.
    const double off = OffCircle(Curve("Poly"), {0, 0, 0}, 1);
    EXPECT_LT(off, 3e-4);
    EXPECT_GT(off, 1e-12);
}

TEST_F(ConicsTest, CircleRefusalsLeaveTheSceneAlone)
{
    struct Case {
        const char *StrId;
        std::string Params;
        const char *Message;
    };
    // The first case has a chord of 3 and a radius of 1, less than the 1.5 needed. The last
    // three-point case is on one line, through which no circle passes. Messages are matched by
    // their exact wording, so a changed text has to be changed here as well.
    const Case cases[] = {
        {"VRN_MDLR_CRV_2PTS_RAD_CIRCLE", V({0, 0, 0}) + V({3, 0, 0}) + R(1),
         "A request to create circle with too small radius 1.000000 ignored."},
        {"VRN_MDLR_CRV_2PTS_RAD_CIRCLE", V({0, 0, 0}) + V({1, 0, 0}) + R(0),
         "A request to creat a zero radius circle ignored."},
        {"VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", V({1, 1, 0}) + V({1, 1, 0}),
         "A request to create a zero radius circle ignored."},
        {"VRN_MDLR_CRV_3PTS_CIRCLE", V({1, 1, 0}) + V({1, 1, 0}) + V({0, 0, 0}),
         "Two (or more) points are identical.  Ignored."},
        {"VRN_MDLR_CRV_3PTS_CIRCLE", V({0, 0, 0}) + V({1, 0, 0}) + V({2, 0, 0}),
         "Failed to create requested circle."},
        {"VRN_MDLR_CRV_CNTR_RAD_CIRCLE", V({0, 0, 0}) + R(0),
         "A request to create a zero radius circle ignored."},
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string name = "Bad" + std::to_string(index++);
        Host.Run(c.StrId, Named(name) + c.Params);
        EXPECT_TRUE(Said(c.Message)) << name << ": " << c.Message;
        EXPECT_EQ(Obj(name), nullptr) << name;
    }
}

TEST_F(ConicsTest, LeastSquaresCircleFitsNoisySamplesWithinTheNoise)
{
    // The fixed seed makes the noise the same on each run, so the bound below does not pass or
    // fail by chance.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.01, 0.01);
    // The coding of a point list is LV, the number of points, then a comma and three coordinates
    // for each. The 40 here must match the loop.
    std::string table = "LV40";
    for (int i = 0; i < 40; i++) {
        const double a = 2 * M_PI * i / 40;
        // With %.17g a double survives the trip through text unchanged. One item needs at most
        // about 53 characters, well within the buffer.
        char item[96];
        std::snprintf(item, sizeof(item), ",%.17g %.17g 0", 3 + 2 * std::cos(a) + noise(random),
                      -1 + 2 * std::sin(a) + noise(random));
        table += item;
    }
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_LEAST_SQR_CIRCLE", Named("Fit") + "B1;" + table + ";"));
    ASSERT_NE(Curve("Fit"), nullptr);
    // The fitted circle is within the noise of the true one everywhere.
    EXPECT_LT(OffCircle(Curve("Fit"), {3, -1, 0}, 2), 0.01);
    // Three points on one line have no best circle of finite radius, so the function has to
    // refuse.
    Host.Run("VRN_MDLR_CRV_LEAST_SQR_CIRCLE", Named("Line") + "B1;LV3,0 0 0,1 0 0,2 0 0;");
    EXPECT_TRUE(Said("failed to create requested circle."));
    EXPECT_EQ(Obj("Line"), nullptr);
}

TEST_F(ConicsTest, TangentCirclesTouchTheirCurvesAndRationalCurvesAreRefused)
{
    // The 3-4-5 triangle's sides: its incircle has centre (1, 1), radius 1.
    const std::string a = AddLine({-1, 0, 0}, {5, 0, 0}), b = AddLine({0, -1, 0}, {0, 4, 0}),
                      c = AddLine({5, -0.75, 0}, {-1, 3.75, 0});
    // The third line runs through (4, 0) and (0, 3), so it is 3x + 4y = 12. Its distance from (1,
    // 1) is |3 + 4 - 12| / 5 = 1, the same as that of the two axes.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_3TAN_CRVS_CIRCLE", Named("In") + Ref(a) + Ref(b) + Ref(c) + "B1;"));
    // Other circles also touch the three lines, so the result may hold several; it is enough that
    // one of them is the incircle.
    bool incircle = false;
    for (const CagdCrvStruct *crv : Curves("In"))
        incircle = incircle || OffCircle(crv, {1, 1, 0}, 1) < 1e-6;
    EXPECT_TRUE(incircle);
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE", Named("T2") + Ref(a) + Ref(b) + R(0.5) + "B1;"));
    const std::vector<const CagdCrvStruct *> circles = Curves("T2");
    ASSERT_EQ(circles.size(), 4u);
    for (const CagdCrvStruct *crv : circles) {
        // A circle of radius 0.5 touching both axes: centre at (+-0.5, +-0.5).
        const Pt s = At(crv, false);
        // Used only in the failure message. The check itself tries each of the four possible
        // centres.
        const Pt centre = {s[0] - 0.5, s[1], 0};
        bool found = false;
        for (double cx : {-0.5, 0.5})
            for (double cy : {-0.5, 0.5})
                found = found || OffCircle(crv, {cx, cy, 0}, 0.5) < 1e-6;
        EXPECT_TRUE(found) << centre[0];
    }
    const double origin[3] = {0, 0, 0};
    const std::string rational = Host.AddObject(VPGenCRVObject(BspCrvCreateCircle(origin, 1)));
    const size_t said = Host.StatusTexts().size();
    // The rational curve comes first in this run and second in the next, so the refusal is shown
    // not to depend on its place. Each run must say exactly one text, hence the count of two more.
    Host.Run("VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE", Named("RatT") + Ref(rational) + Ref(a) + R(0.5));
    Host.Run("VRN_MDLR_CRV_3TAN_CRVS_CIRCLE", Named("RatT3") + Ref(a) + Ref(rational) + Ref(b));
    EXPECT_EQ(Host.StatusTexts().size(), said + 2);
    EXPECT_TRUE(Said("Only polynomial curves are supported.  Aborted due to a detected Rational curve."));
    EXPECT_EQ(Obj("RatT"), nullptr);
    EXPECT_EQ(Obj("RatT3"), nullptr);
    Host.Run("VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE", Named("Tol0") + Ref(a) + Ref(b) + R(0.5) + "B0;R0;");
    EXPECT_TRUE(Said("Tolerance must be positive.  Ignored"));
}

// The conic equation's value at every sample, relative to the coefficients.
double ConicResidual(const CagdCrvStruct *Crv, const double K[6])
{
    // K holds the factors of x^2, xy, y^2, x, y and 1 in this order. The value is returned
    // unscaled; a caller whose points lie far out has to divide it by a scale.
    double worst = 0;
    for (const Pt &p : Samples(Crv)) {
        const double x = p[0], y = p[1];
        worst = std::fmax(worst, std::fabs(K[0] * x * x + K[1] * x * y + K[2] * y * y + K[3] * x +
                                           K[4] * y + K[5]));
    }
    return worst;
}

TEST_F(ConicsTest, EllipsesMeetTheirEquationsAndPassTheirPoints)
{
    // The two numbers act as half axes: 2 along x and 1 along y, as the equation below shows.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_2DIAM_ELLIPSE", Named("E") + V({1, 2, 0}) + R(2) + R(1) + "B1;"));
    ASSERT_NE(Curve("E"), nullptr);
    // ((x - 1) / 2)^2 + (y - 2)^2 = 1 as A..F.
    const double e[6] = {0.25, 0, 1, -0.5, -4, 0.25 + 4 - 1};
    EXPECT_LT(ConicResidual(Curve("E"), e), 1e-9);

    // The first two sets are the panels' own starting points. The second is not listed in order
    // around its outline, so the function may not count on such an order. Both sets of four are
    // corners of a convex quadrilateral, as points on an ellipse must be.
    const std::vector<std::vector<Pt>> sets = {
        {{0, 0.5, 0}, {-0.5, 0, 0}, {0.5, 0, 0}},
        {{0, 0.5, 0}, {-1, 0.1, 0}, {1, 0, 0}, {0.1, -0.5, 0}},
        {{2, 1, 0}, {5, 2, 0}, {4, 6, 0}, {1, 4, 0}},
    };
    int index = 0;
    for (const auto &pts : sets) {
        const std::string name = "M" + std::to_string(index++);
        std::string coding = Named(name);
        for (const Pt &p : pts)
            coding += V(p);
        ASSERT_TRUE(Host.Run(pts.size() == 3 ? "VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE"
                                             : "VRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE",
                             coding + "B1;"));
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        // The distance is measured to the nearest sample, so the samples must be this dense: with
        // the usual 200 the gaps between them could exceed the 2e-3 bound on a correct ellipse.
        const std::vector<Pt> s = Samples(crv, 4000);
        for (const Pt &p : pts) {
            double nearest = 1e30;
            for (const Pt &q : s)
                nearest = std::fmin(nearest, Dist2D(p, q));
            EXPECT_LT(nearest, 2e-3) << name;
        }
    }
    // Least area: the equilateral triangle's ellipse is its circumcircle.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE",
                         Named("Eq") + V({1, 0, 0}) + V({-0.5, std::sqrt(0.75), 0}) +
                             V({-0.5, -std::sqrt(0.75), 0}) + "B1;"));
    ASSERT_NE(Curve("Eq"), nullptr);
    // The three points are at 0, 120 and 240 degrees on the unit circle about the origin, which is
    // therefore the circumcircle.
    EXPECT_LT(OffCircle(Curve("Eq"), {0, 0, 0}, 1), 1e-9);

    Host.Run("VRN_MDLR_CRV_2DIAM_ELLIPSE", Named("Zero") + V({0, 0, 0}) + R(2) + R(0));
    EXPECT_EQ(Obj("Zero"), nullptr);
    EXPECT_TRUE(Said("zero radius"));
    // Points on one line enclose no area, so there is no least-area ellipse to find.
    Host.Run("VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE", Named("Col") + V({0, 0, 0}) + V({1, 0, 0}) + V({2, 0, 0}));
    EXPECT_TRUE(Said("Failed to create ellipse."));
    EXPECT_EQ(Obj("Col"), nullptr);
}

TEST_F(ConicsTest, ConicsFromCoefficientsSatisfyTheirEquationAndHyperbolasSplitAtPoles)
{
    struct Case {
        double K[6];
        int Pieces;
    };
    // The sign of B^2 - 4AC gives the kind: 0.01 - 0.04 is negative for the ellipse, 4 and 16 are
    // positive for the hyperbolas, and 0 belongs to the parabola. Only the hyperbolas are expected
    // in more than one piece.
    const Case cases[] = {
        {{-0.1, -0.1, -0.1, 0.1, 0.1, 0}, 1},  // the defaults: an ellipse
        {{1, 0, -1, 0, 0, -1}, 3},             // x^2 - y^2 = 1
        {{1, 2, -3, 1, 0.5, -2}, 3},           // a rotated, shifted hyperbola
        {{1, 0, 0, 0, -1, 0}, 1},              // y = x^2
    };
    int index = 0;
    for (const Case &c : cases) {
        const std::string name = "K" + std::to_string(index++);
        std::string coding = Named(name);
        for (double k : c.K)
            coding += R(k);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_6COEFS_CONIC", coding)) << name;
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        int pieces = 0;
        // The pieces come as one curve object whose curves are chained by Pnext, not as a list
        // object, so Curves would find nothing here.
        for (const CagdCrvStruct *p = crv; p != nullptr; p = p->Pnext) {
            pieces++;
            // A pole inside a piece would make its evaluation divide by a weight of zero, so each
            // piece has to be free of them before it is sampled below.
            EXPECT_FALSE(CagdPointsHasPoles(p->Points, p->Length, 0.0)) << name;
        }
        EXPECT_EQ(pieces, c.Pieces) << name;
        double scale = 0;
        // Points of a hyperbola can lie far out, where the squared terms and their rounding errors
        // are large. Dividing by the largest 1 + x^2 + y^2 lets one bound serve all cases.
        for (const Pt &p : Samples(crv))
            scale = std::fmax(scale, 1 + p[0] * p[0] + p[1] * p[1]);
        EXPECT_LT(ConicResidual(crv, c.K) / scale, 1e-9) << name;
    }
    // This is x^2 + y^2 + 1 = 0, which no real point satisfies, so there is no curve to build.
    Host.Run("VRN_MDLR_CRV_6COEFS_CONIC", Named("None") + R(1) + R(0) + R(1) + R(0) + R(0) + R(1));
    EXPECT_TRUE(Said("Failed to create requested curve."));
}

} // namespace
