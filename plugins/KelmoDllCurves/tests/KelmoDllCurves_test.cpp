// The curve plug-in on the headless harness: registration, the constructors
// checked against geometry computed here, their messages, and the dragging
// of control points by synthetic mouse events.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllCurves.h"
#include "CurvesTestFixture.h"
#include "KelmoHarnessGroups.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// Checks the plug-in's registration and its curve constructors, then its handling of mouse and
// hand input. Constructor tests build a coded parameter string, run a function by its id and
// examine the curve or the status text that results. DragTest instead fills a call record by hand
// and feeds mouse events to the Bezier panel's handler, reading the effect from the panel's data.
// The last test opens real panels and sends them hand events, so the point table, the toggles and
// the Apply request are followed through to the finished curve.
class CurvesTest : public CurvesFixture
{
};

// Codes points as a list parameter: two points give LP2,E3 0 0 0,E3 1 0 0; with the closing
// semicolon included, so the next parameter can follow directly.
std::string CtlPts(const std::vector<std::array<double, 3>> &Pts)
{
    std::string s = "LP" + std::to_string(Pts.size());
    for (const auto &p : Pts) {
        // A double printed with %.17g takes at most 24 characters, so three of them with the
        // prefix and blanks come to 78 and fit. Seventeen digits also bring back the same double
        // when read.
        char item[96];
        std::snprintf(item, sizeof(item), ",E3 %.17g %.17g %.17g", p[0], p[1], p[2]);
        s += item;
    }
    return s + ";";
}

TEST_F(CurvesTest, FourGroupsRegisterInOrderWithAscendingIds)
{
    // Every row's parameter 0 is the result's name.
    const auto nameFirst = [](const VrnMdlrFuncTableStruct &Row) {
        const bool name = Row.ParamName[0] != nullptr &&
                          std::strcmp(Row.ParamName[0], "Name") == 0 &&
                          Row.ParamObjType[0] == VRN_MDLR_STRING_EXPR;
        // An empty string means the row is in order; any other text is the complaint. The group
        // check below reports in the same way, which is why it is compared with "".
        return name ? std::string() : std::string("parameter 0 is not Name");
    };
    // The numbers are the rows expected in each group, so adding or removing a function means
    // changing its group's count here.
    EXPECT_EQ(KelmoHarnessGroupsInOrder(Host,
                                        {{&kCrvCreateGroup, 7},
                                         {&kCrvEditGroup, 12},
                                         {&kCrvEvalGroup, 8},
                                         {&kCrvSymbGroup, 10}},
                                        nameFirst),
              "");
}

TEST_F(CurvesTest, EveryRowsDefaultsReadBackThroughItsParameterPlaces)
{
    struct Case {
        const char *StrId;
        int Param;
        double Expected;
        bool IsInt;
    };
    // Param is the parameter's place counted from 0, the result's name, so the first value after
    // the name is 1. IsInt must agree with the type the function keeps there.
    const Case cases[] = {
        {"VRN_MDLR_CRV_BSPLINE", 2, 4, true},      {"VRN_MDLR_CRV_BSPLINE", 3, 1, true},
        {"VRN_MDLR_CRV_INTERPOL", 1, 3, true},     {"VRN_MDLR_CRV_INTERPOL", 2, 100, true},
        {"VRN_MDLR_CRV_INTERPOL", 4, 1501, true},  {"VRN_MDLR_CRV_SPIRAL", 1, 3.0, false},
        {"VRN_MDLR_CRV_SPIRAL", 2, 0.5, false},    {"VRN_MDLR_CRV_SPIRAL", 3, 100, true},
        {"VRN_MDLR_CRV_HELIX", 2, 0.5, false},     {"VRN_MDLR_CRV_HELIX", 3, 0.05, false},
        {"VRN_MDLR_CRV_EDIT_CRV", 2, 4, true},     {"VRN_MDLR_CRV_EDIT_CRV", 3, 0, true},
        {"VRN_MDLR_CRV_REPARAM", 3, 1.0, false},   {"VRN_MDLR_CRV_REFINE", 4, 1, true},
        {"VRN_MDLR_CRV_FROM_SRF", 3, 1301, true},  {"VRN_MDLR_CRV_OFFSET", 2, 0.1, false},
        {"VRN_MDLR_CRV_OFFSET", 4, 1, true},       {"VRN_MDLR_CRV_MERGE", 10, 0.1, false},
        {"VRN_MDLR_CRV_EVAL_INTER", 3, 1e-6, false}, {"VRN_MDLR_CRV_EVAL_BLEND", 3, 0.5, false},
    };
    for (const Case &c : cases) {
        VrnMdlrFuncTableStruct *row = Host.Row(c.StrId);
        ASSERT_NE(row, nullptr) << c.StrId;
        VrnMdlrFuncInfoStruct fi{};
        fi.FuncTbl = row;
        // The event asks the function only to make its local data, so the defaults can be read
        // without a panel and before any coding has changed them.
        fi.Event = VRN_MDLR_EVENT_CREATE_LOCAL_DATA;
        row->ModelingFunc(&fi);
        ASSERT_NE(fi._LclData, nullptr) << c.StrId;
        // The place is an untyped pointer into the function's data, so the table's IsInt decides
        // how it is read. A wrong flag would reinterpret the bytes rather than convert the number.
        void *place = fi._LclData->ParamPtr[c.Param];
        ASSERT_NE(place, nullptr) << c.StrId << " " << c.Param;
        const double value = c.IsInt ? *static_cast<int *>(place) : *static_cast<double *>(place);
        EXPECT_DOUBLE_EQ(value, c.Expected) << c.StrId << " " << c.Param;
        EXPECT_STREQ(fi._LclData->GetName(), row->DefaultName);
        // This record was made here and not by the host, so the local data it received is deleted
        // here too.
        delete fi._LclData;
    }
}

TEST_F(CurvesTest, HermiteEndsAndEndDerivativesAreTheFourParameters)
{
    // The rows give the start, the end, the start derivative and the end derivative, in the order
    // of the coded parameters. The second case uses three dimensions and unequal values, so
    // swapped parameters show.
    const double cases[][4][3] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, -1, 0}},
        {{-1, 2, 3}, {4, 0.5, -2}, {0, 0, 5}, {3, -2, 1}},
    };
    int index = 0;
    for (const auto &c : cases) {
        const std::string name = "H" + std::to_string(index++);
        char coding[512];
        std::snprintf(coding, sizeof(coding), "G\"%s\";V%g %g %g;V%g %g %g;V%g %g %g;V%g %g %g;",
                      name.c_str(), c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1],
                      c[2][2], c[3][0], c[3][1], c[3][2]);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_HERMITE", coding));
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr);
        // Ends and central-difference derivatives, computed here.
        const double h = 1e-6;
        double p0[3], p1[3], a[3], b[3];
        CagdCrvEvalToE3(crv, 0, p0);
        CagdCrvEvalToE3(crv, 1, p1);
        for (int j = 0; j < 3; j++) {
            EXPECT_NEAR(p0[j], c[0][j], 1e-12);
            EXPECT_NEAR(p1[j], c[1][j], 1e-12);
        }
        // The differences are one-sided so that the evaluation stays inside [0, 1]. Their error is
        // about h/2 times the second derivative: at most 52 in these cases, hence 2.6e-5, within
        // the 1e-4 allowed.
        CagdCrvEvalToE3(crv, h, a);
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR((a[j] - p0[j]) / h, c[2][j], 1e-4);
        // At the far end the step goes backwards, so the difference is the end minus the earlier
        // point, which keeps the sign of the direction of travel.
        CagdCrvEvalToE3(crv, 1 - h, b);
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR((p1[j] - b[j]) / h, c[3][j], 1e-4);
    }
}

TEST_F(CurvesTest, TooFewControlPointsGiveTheInsufficientMessageWithTheirNumbers)
{
    Host.Run("VRN_MDLR_CRV_BEZIER", "G\"B1\";" + CtlPts({{0, 0, 0}}));
    EXPECT_TRUE(Said("Insufficient number of control points (1), expects at least 2."));
    EXPECT_EQ(Obj("B1"), nullptr);
    // A B-spline needs at least as many points as its order: I4 with three points falls one short,
    // whereas the Bezier above has a fixed minimum of 2.
    Host.Run("VRN_MDLR_CRV_BSPLINE", "G\"S1\";" + CtlPts({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}) + "I4;E1;");
    EXPECT_TRUE(Said("Insufficient number of control points (3), expects at least 4."));
    EXPECT_EQ(Obj("S1"), nullptr);
}

TEST_F(CurvesTest, BsplineKnotsFollowTheEndConditionsAndGeneralGivesFloat)
{
    const auto pts = CtlPts({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}});
    struct Case {
        int EndCond;
        bool Clamped;
    };
    // 1 is the clamped end condition and 2 the float one. General, 0, has no knot table to go by
    // in this constructor, so it is expected to give the same evenly spaced knots as float.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        const std::string name = "K" + std::to_string(c.EndCond);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_BSPLINE",
                             "G\"" + name + "\";" + pts + "I3;E" + std::to_string(c.EndCond) + ";"));
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        ASSERT_EQ(crv->Length, 6);
        const double *kv = crv->KnotVector;
        // Six points plus order 3 make nine knots.
        const int len = 9;
        if (c.Clamped) {
            // Knots never decrease, so equal first and third knots mean that all three are equal:
            // the multiplicity that order 3 needs for the curve to start at its first point. The
            // next line does the same for the end.
            EXPECT_EQ(kv[0], kv[2]);
            EXPECT_EQ(kv[len - 1], kv[len - 3]);
        } else {
            // Float: every span the same positive size.
            for (int i = 1; i < len; i++)
                EXPECT_NEAR(kv[i] - kv[i - 1], kv[1] - kv[0], 1e-12) << name;
            // Needed beside the loop, since a vector of nine equal knots would also have equal
            // spans.
            EXPECT_GT(kv[1] - kv[0], 0.0);
        }
    }
}

TEST_F(CurvesTest, InterpolationPassesThroughItsPointsOrFitsFewerControlPoints)
{
    std::vector<std::array<double, 3>> pts;
    for (int i = 0; i < 10; i++)
        pts.push_back({static_cast<double>(i), std::sin(i * 0.7), 0.1 * i * i});
    struct Case {
        int Percent, Length;
    };
    // Of the 10 points, 100 percent gives 10 control points and 50 percent gives 5. Ten percent
    // would give 1, too few for order 3, so the length is raised to 3.
    for (const Case c : {Case{100, 10}, Case{50, 5}, Case{10, 3}}) {
        const std::string name = "I" + std::to_string(c.Percent);
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_INTERPOL", "G\"" + name + "\";I3;I" +
                                                          std::to_string(c.Percent) +
                                                          ";B0;P1501;" + CtlPts(pts) + "B0;"));
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr) << name;
        EXPECT_EQ(crv->Length, c.Length) << name;
        // With fewer control points than data points the curve only fits the data and need not
        // meet it, so those cases end with the length check.
        if (c.Percent != 100)
            continue;
        // Through every point: the nearest of dense samples refined by
        // bisection on the squared distance lies on it.
        double tmin, tmax;
        CagdCrvDomain(crv, &tmin, &tmax);
        for (const auto &p : pts) {
            double best = 1e30, bestT = tmin;
            // The coarse pass finds the right neighbourhood among 2001 samples. The finer search
            // needs it because the distance to a point can have several minima along the whole
            // curve.
            for (int s = 0; s <= 2000; s++) {
                const double t = tmin + (tmax - tmin) * s / 2000;
                double q[3];
                CagdCrvEvalToE3(crv, t, q);
                const double d = std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
                if (d < best)
                    best = d, bestT = t;
            }
            // The bracket reaches one sample step to either side of the best one, cut off at the
            // domain's ends, where evaluation would otherwise leave the curve.
            double lo = std::max(tmin, bestT - (tmax - tmin) / 2000),
                   hi = std::min(tmax, bestT + (tmax - tmin) / 2000);
            // Each pass compares two inner points and drops the outer third beyond the farther
            // one. After 200 passes the bracket has shrunk by (2/3)^200, far below what a double
            // can resolve, so the loop needs no stopping test.
            for (int it = 0; it < 200; it++) {
                const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
                double q1[3], q2[3];
                CagdCrvEvalToE3(crv, m1, q1);
                CagdCrvEvalToE3(crv, m2, q2);
                const double d1 = std::hypot(q1[0] - p[0], q1[1] - p[1], q1[2] - p[2]);
                const double d2 = std::hypot(q2[0] - p[0], q2[1] - p[1], q2[2] - p[2]);
                (d1 < d2 ? hi : lo) = d1 < d2 ? m2 : m1;
                // Keeps the smallest distance met so far, the coarse one included, so rounding in
                // the last passes cannot make the answer worse.
                best = std::min({best, d1, d2});
            }
            EXPECT_LT(best, 1e-9) << p[0];
        }
    }
}

TEST_F(CurvesTest, ApproximationsNeedTwiceTheSamplesAndHelixLiesOnItsCylinder)
{
    // Three turns of 10 control points make 30, so the limit is 60 samples: 59 is refused here and
    // 60 accepted below, which pins the comparison to its exact edge.
    Host.Run("VRN_MDLR_CRV_SPIRAL", "G\"Sp59\";R3;R0.5;I59;I10;");
    EXPECT_TRUE(Said("Sampling should be twice (or more) as large compared to the # of ctl pts."));
    EXPECT_EQ(Obj("Sp59"), nullptr);
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_SPIRAL", "G\"Sp60\";R3;R0.5;I60;I10;"));
    EXPECT_NE(Curve("Sp60"), nullptr) << testing::PrintToString(Host.StatusTexts())
                                      << testing::PrintToString(Host.SceneNames());

    // Three turns, radius 0.5 and a rise of 0.05 a turn give a height of 3 * 0.05 = 0.15, the
    // upper bound used below.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_HELIX", "G\"Hx\";R3;R0.5;R0.05;I100;I10;"));
    const CagdCrvStruct *helix = Curve("Hx");
    ASSERT_NE(helix, nullptr);
    for (const auto &p : CurvePoints(helix, 200)) {
        // The curve is an approximation of the sampled helix, so it is allowed to leave the
        // cylinder by 0.01, and likewise the height range at both ends.
        EXPECT_NEAR(std::hypot(p[0], p[1]), 0.5, 0.01);
        EXPECT_GE(p[2], -0.01);
        EXPECT_LE(p[2], 0.15 + 0.01);
    }
}

TEST_F(CurvesTest, FailedApproximationsKeepTheirMessagesVerbatim)
{
    // The first parameter of -1 makes the approximation fail in both runs. The two functions
    // answer with different texts, and these are compared as they stand.
    Host.Run("VRN_MDLR_CRV_SINE", "G\"Si\";R-1;I100;I10;");
    EXPECT_TRUE(Said("Failed to create spiral."));
    Host.Run("VRN_MDLR_CRV_HELIX", "G\"Hx\";R-1;R0.5;R0.05;I100;I10;");
    EXPECT_TRUE(Said("CHelix to create spiral."));
}

TEST_F(CurvesTest, AMixedTableIsReadWithTheFirstPointsType)
{
    // The first point is E2, so the curve is E2. The E3 point in the middle contributes its first
    // two coordinates, 1 and 2, and its 7 is dropped.
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_BEZIER", "G\"Mx\";LP3,E2 0 0,E3 1 2 7,E2 3 0;"));
    const CagdCrvStruct *crv = Curve("Mx");
    ASSERT_NE(crv, nullptr) << testing::PrintToString(Host.StatusTexts())
                            << testing::PrintToString(Host.Messages(2))
                            << testing::PrintToString(Host.Messages(1))
                            << testing::PrintToString(Host.Messages(0));
    EXPECT_EQ(crv->PType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(crv->Points[1][1], 1.0);
    EXPECT_EQ(crv->Points[2][1], 2.0);
}

// A Bezier panel's call record made by hand, so that its mouse handler can
// be driven with synthetic events.
class DragTest : public CurvesTest
{
  protected:
    // Follows the order in which a panel comes to life: local data first, then the points, then an
    // intermediate call. The handler under test depends on the results of all three.
    void SetUp() override
    {
        CurvesTest::SetUp();
        Fi.FuncTbl = Host.Row("VRN_MDLR_CRV_BEZIER");
        ASSERT_NE(Fi.FuncTbl, nullptr);
        Fi.FuncId = static_cast<int>(Fi.FuncTbl->Id);
        Fi.Event = VRN_MDLR_EVENT_CREATE_LOCAL_DATA;
        VrnMdlrCrvBezier(&Fi);
        // The handler's state lives in this class, so the cast is checked here; a record holding
        // another class stops the test before any event is sent.
        Data = dynamic_cast<VrnMdlrCrvCreateBezierLclClass *>(Fi._LclData);
        ASSERT_NE(Data, nullptr);
        // Three points on the X axis at 0, 1 and 2, each appended at the current length.
        // Everything else in the point is zero, so a moved point is easy to recognise.
        for (const double x : {0.0, 1.0, 2.0}) {
            CagdCtlPtStruct p{};
            p.PtType = CAGD_PT_E3_TYPE;
            p.Coords[1] = x;
            Data->CtlPts->Insert(Data->CtlPts->GetLength(), &p);
        }
        Fi.Event = VRN_MDLR_EVENT_INTERMEDIATE;
        VrnMdlrCrvBezier(&Fi); // the first call saves the masks
        SavedGeom = KelmoMdlrDllPickGeomObjTypeMask(&Fi, VRN_MDLR_PICK_QUERY_GEOM);
        // A left press starts a drag only when the picked object is a point list. Its contents are
        // not looked at, since the nearest point is sought in the panel's table, so an empty list
        // is enough.
        Polygon = VPGenPOINTLISTObject(nullptr);
    }
    void TearDown() override
    {
        VPFreeObject(Polygon);
        delete Fi._LclData;
        // What the host frees with a record it made: the intermediate call
        // names its inserted result here.
        VornFree(Fi.InsertedName);
    }
    // Delivers one event the way a view would, with the record in Data and the polygon as the
    // picked object. The answer is nonzero when the handler used the event; Z stays 0.
    int Send(int Type, int Modifiers, double X, double Y)
    {
        VrnMdlrMouseEventStruct event{};
        event.Type = Type;
        event.Modifiers = Modifiers;
        event.Coord[0] = X;
        event.Coord[1] = Y;
        event.PObj = Polygon;
        event.Data = &Fi;
        return VrnMdlrCrvBezierMouseCB(&event);
    }
    VrnMdlrFuncInfoStruct Fi{};
    VrnMdlrCrvCreateBezierLclClass *Data = nullptr;
    VPObjectStruct *Polygon = nullptr;
    int SavedGeom = 0;
};

TEST_F(DragTest, CtrlShiftPressMotionReleaseMovesTheNearestPointAndRestoresTheMasks)
{
    const int both = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    // The squared distances from (1.1, 0.1) to the three points are 1.22, 0.02 and 0.82, so index
    // 1 is picked. The press itself moves nothing.
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, both, 1.1, 0.1));
    EXPECT_TRUE(Data->Dragging);
    EXPECT_EQ(Data->PickedIndex, 1);
    // While dragging, curves cannot be picked.
    EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(&Fi, VRN_MDLR_PICK_QUERY_GEOM),
              Data->PickFilters.Geom() & ~kCrvCurveGeomBit);
    // A motion event puts the point at the event's position, not at an offset from where it was
    // grabbed, so the table must hold exactly 5 and 6.
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, both, 5, 6));
    EXPECT_EQ(Data->CtlPts->GetCtlPt(1)->Coords[1], 5.0);
    EXPECT_EQ(Data->CtlPts->GetCtlPt(1)->Coords[2], 6.0);
    // The release ends the drag where it happens: the view may have merged
    // the last motion into it.
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, both, 7, 8));
    EXPECT_EQ(Data->CtlPts->GetCtlPt(1)->Coords[1], 7.0);
    EXPECT_EQ(Data->CtlPts->GetCtlPt(1)->Coords[2], 8.0);
    // After the release both pick masks must be back at the saved values. Otherwise curves would
    // stay unpickable in the panel once a drag was over.
    EXPECT_FALSE(Data->Dragging);
    EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(&Fi, VRN_MDLR_PICK_QUERY_GEOM), Data->PickFilters.Geom());
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(&Fi, VRN_MDLR_PICK_QUERY_KIND), Data->PickFilters.Kind());
}

TEST_F(DragTest, CtrlAloneStartsNothingAndRestoresTheMasks)
{
    // Both modifiers are required. With one missing the handler restores the masks and returns
    // before it looks at the event's type, so even a press exactly on a point does nothing.
    EXPECT_FALSE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, 1, 0));
    EXPECT_FALSE(Data->Dragging);
    EXPECT_EQ(Data->CtlPts->GetCtlPt(1)->Coords[1], 1.0);
    EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(&Fi, VRN_MDLR_PICK_QUERY_GEOM), Data->PickFilters.Geom());
}

} // namespace

namespace
{

// A hand event of kind 3: the first hand's code, world, grid-snapped and
// picked points, the picked object, and the spatial interface's toggles
// (null until that interface announced itself).
struct Hand {
    // The code decides what the event means in the test below: 3 places or moves a point, 4 asks
    // for Apply, and 1 stands for another code, which ends a run.
    int Code;
    std::array<double, 3> World, Snapped = {}, Picked = {};
    VPObjectStruct *PickedObj = nullptr;
    const uint8_t *Toggles = nullptr;
};

// Packs a Hand into the raw payload and sends it to the open panel. Fields not written here stay
// zero.
void Send(KelmoPluginHarness &Host, const Hand &H)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    payload.EventCode[0] = H.Code;
    payload.FuncInfo = Host.Record();
    // The payload keeps these values in plain byte blocks, so they are copied to fixed offsets:
    // world at 160 and snapped at 400 in the first block. Copying bytes also avoids any demand on
    // alignment.
    std::memcpy(payload.WriterFields1 + 160, H.World.data(), sizeof(double) * 3);
    std::memcpy(payload.WriterFields1 + 400, H.Snapped.data(), sizeof(double) * 3);
    // Copies the pointer itself, not the object behind it, so a null PickedObj arrives as a null
    // pointer.
    std::memcpy(payload.WriterFields2, &H.PickedObj, sizeof(H.PickedObj));
    std::memcpy(payload.WriterFields2 + 24, H.Picked.data(), sizeof(double) * 3);
    // The toggles travel as an address, so the array has to stay alive while the event is handled.
    payload.SourceData = reinterpret_cast<uintptr_t>(H.Toggles);
    Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload)));
}

// Reads the stored slots directly, which is the position only for polynomial points; the tables
// used here hold E3 points, with no weight to divide by.
std::array<double, 3> At(KelmoMdlrDllListValsClass *Table, int I)
{
    const CagdCtlPtStruct *p = Table->GetCtlPt(I);
    return {p->Coords[1], p->Coords[2], p->Coords[3]};
}

// Hands add the B-spline's front point and the interpolation's last one:
// the first code-3 event of a run inserts, the next ones move it; the point
// is the world position, the snapped one under the grid toggle, the picked
// one under the pick toggle when an object is picked. The periodic toggle
// sets the end condition; the Apply gesture makes the curve.
TEST_F(CurvesTest, HandsAddPointsWithTheSpatialTogglesAndApply)
{
    // Byte 0 is the periodic toggle, byte 1 the grid and byte 2 the pick toggle; each array
    // switches on at most one, so the effects are seen apart.
    const uint8_t none[3] = {0, 0, 0}, grid[3] = {0, 1, 0}, pick[3] = {0, 0, 1},
                  closed[3] = {1, 0, 0};
    // This object lies at the origin while the event's picked point is (9, 8, 7), so the result
    // shows that the event's point is used and not the object's own position.
    VPObjectStruct *under = VPGenPTObject(0, 0, 0);
    for (const char *function : {"VRN_MDLR_CRV_BSPLINE", "VRN_MDLR_CRV_INTERPOL"}) {
        SCOPED_TRACE(function);
        const bool bspline = std::string(function) == "VRN_MDLR_CRV_BSPLINE";
        const std::string pts = CtlPts({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}});
        ASSERT_TRUE(Host.Open(function, bspline ? "G\"Hand\";" + pts + "I4;E1;"
                                                : "G\"Hand\";I3;I100;B0;P1501;" + pts + "B0;"));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
        VrnMdlrLclDataClass *data = Host.Record()->_LclData;
        // The point table is parameter 1 of the B-spline but parameter 5 of the interpolation,
        // whose order, percentage and other settings come before it.
        auto *table = static_cast<KelmoMdlrDllListValsClass *>(data->ParamPtr[bspline ? 1 : 5]);
        // The B-spline takes the new point at index 0. The interpolation appends it after the four
        // given ones, at index 4, where it stays while the run goes on.
        const int end = bspline ? 0 : 4; // where the hand's point goes
        Send(Host, {3, {5, 6, 7}, {}, {}, nullptr, none});
        ASSERT_EQ(table->GetLength(), 5);
        EXPECT_EQ(At(table, end), (std::array<double, 3>{5, 6, 7}));
        // The world and snapped positions differ, and the table must hold the snapped one. The
        // length staying at 5 shows that a second code-3 event moves the point and adds none.
        Send(Host, {3, {1.4, 2.6, 0}, {1, 3, 0}, {}, nullptr, grid}); // moves it, snapped
        ASSERT_EQ(table->GetLength(), 5);
        EXPECT_EQ(At(table, end), (std::array<double, 3>{1, 3, 0}));
        Send(Host, {3, {1, 1, 1}, {}, {9, 8, 7}, under, pick});
        EXPECT_EQ(At(table, end), (std::array<double, 3>{9, 8, 7}));
        Send(Host, {3, {1, 1, 1}, {}, {9, 8, 7}, nullptr, pick}); // nothing picked: the world point
        EXPECT_EQ(At(table, end), (std::array<double, 3>{1, 1, 1}));
        Send(Host, {1, {0, 0, 0}, {}, {}, nullptr, none}); // another code ends the run
        // With a null toggle pointer the event must still be handled. As the first of a new run it
        // inserts again, which brings the table to 6 points.
        Send(Host, {3, {4, 4, 4}, {}, {}, nullptr, nullptr});
        ASSERT_EQ(table->GetLength(), 6);

        // The periodic toggle: on gives periodic, off undoes it; no interface state keeps it.
        const int *periodic = static_cast<int *>(data->ParamPtr[3]);
        Send(Host, {1, {0, 0, 0}, {}, {}, nullptr, closed});
        EXPECT_EQ(*periodic, bspline ? CAGD_END_COND_PERIODIC : 1);
        // The null pointer comes between on and off on purpose: it must not be read as a toggle
        // that is off, so the periodic setting stays.
        Send(Host, {1, {0, 0, 0}, {}, {}, nullptr, nullptr});
        EXPECT_EQ(*periodic, bspline ? CAGD_END_COND_PERIODIC : 1);
        Send(Host, {1, {0, 0, 0}, {}, {}, nullptr, none});
        EXPECT_EQ(*periodic, 0); // the B-spline's general (float) end conditions

        // Set to a value that is not the Apply event, so the check after the gesture cannot
        // succeed on something left from before.
        Host.Record()->PostAction = -1;
        Send(Host, {4, {0, 0, 0}, {}, {}, nullptr, none}); // the Apply gesture
        EXPECT_EQ(Host.Record()->PostAction, VRN_MDLR_EVENT_APPLY);
        // The gesture only leaves a request in the record; the call that makes the curve follows
        // separately and is issued here by the test.
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
        const CagdCrvStruct *made = Curve("Hand");
        ASSERT_NE(made, nullptr) << function;
        if (bspline) {
            // Four given points plus one from each of the two runs make six. The points at the
            // front are therefore the second run's and then the first run's.
            EXPECT_EQ(made->Length, 6);
            EXPECT_EQ(made->Points[1][0], 4.0); // the last run's point leads
        }
        // Closes this panel before the next round opens the other function's.
        Host.Close();
    }
    // Freed after the loop because both rounds send it as the picked object.
    VPFreeObject(under);
}

} // namespace
