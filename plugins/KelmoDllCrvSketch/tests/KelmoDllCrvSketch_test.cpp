// Curve sketching on the headless harness: the fit's control-point counts,
// strokes over the seam of a closed surface, polygonal objects and object
// changes mid-stroke, the Ctrl state machine driven by synthetic mouse
// events, the attributes a commit stores, editing a sketched curve, and the
// spatial handler fed with kind-3 generic events.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllCrvSketch.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspObjDependency.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "cagd_closed_srf.h"
#include "geom.h"
#include "prim.h"
#include "trim.h"

namespace
{

class CrvSketchTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    void OpenSketch(const std::string &Coding = "G\"Sk\";I4;E1;R0.2;R0;P1502;")
    {
        ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_SKTCH", Coding, {VRN_MDLR_EVENT_INTERMEDIATE}));
    }
    VrnMdlrCrvSketchLclClass *Data()
    {
        return dynamic_cast<VrnMdlrCrvSketchLclClass *>(Host.Record()->_LclData);
    }
    std::string AddBox()
    {
        const double corner[3] = {-1, -1, -1};
        return Host.AddObject(PrimGenBOXObject(corner, 2, 2, 1));
    }
    std::string AddCylinder()
    {
        const double centre[3] = {0, 0, 0};
        return Host.AddObject(VPGenSRFObject(CagdPrimCylinderSrf(centre, 1.0, 2.0, TRUE, 0)));
    }
    bool Send(int Type, int Modifiers, VPObjectStruct *Obj, const double Pt[3],
              const double *UV = nullptr, double WinX = 0, double WinY = 0)
    {
        VrnMdlrMouseEventStruct ev{};
        ev.WinX = WinX;
        ev.WinY = WinY;
        for (int c = 0; c < 3; c++)
            ev.Coord[c] = ev.ScaledCoord[c] = Pt[c];
        if (UV != nullptr) {
            ev.UV[0] = static_cast<float>(UV[0]);
            ev.UV[1] = static_cast<float>(UV[1]);
        }
        for (int r = 0; r < 4; r++)
            ev.ViewMat[r][r] = 1;
        ev.PObj = Obj;
        ev.Type = Type;
        ev.Modifiers = Modifiers;
        return Host.Mouse(ev);
    }
    // A stroke of N points along a wave over Obj, pressed and released.
    void Stroke(VPObjectStruct *Obj, int N)
    {
        const double start[3] = {-0.9, 0, 0};
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, Obj, start));
        for (int i = 0; i < N; i++) {
            const double p[3] = {-0.9 + 1.8 * i / (N - 1), 0.5 * std::sin(i * 0.3), 0.1 * i};
            ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, Obj, p));
        }
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, Obj, start));
    }
    // A point of the cylinder and its parameters, at fractions (a, b) of the domain.
    void OnCylinder(const std::string &Name, double A, double B, double Pt[3], double UV[2])
    {
        const CagdSrfStruct *srf = Host.SceneObject(Name)->U.Srfs;
        double u0, u1, v0, v1;
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        UV[0] = u0 + (u1 - u0) * A;
        UV[1] = v0 + (v1 - v0) * B;
        CagdSrfEvalToE3(srf, UV[0], UV[1], Pt);
    }
    // Ctrl held, pressed at fractions (A, B) of the cylinder Name's domain
    // and moved through N points from there in steps of (DA, DB); released
    // at the last one when Release.
    void DragOnCylinder(const std::string &Name, double A, double B, double DA, double DB, int N,
                        bool Release)
    {
        VPObjectStruct *srf = Host.SceneObject(Name);
        double p[3], uv[2];
        OnCylinder(Name, A, B, p, uv);
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, srf, p, uv));
        for (int i = 0; i < N; i++) {
            OnCylinder(Name, A + DA * i, B + DB * i, p, uv);
            ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, srf, p, uv));
        }
        if (Release) {
            ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, srf, p, uv));
        }
    }
    const VPObjectStruct *Result(const char *Name) { return Host.Result(Name); }
    // OK, then the result "Sk" into *Crv: its kept points are as many as
    // Expected and each is one of them (the list's order is the fit's
    // business).
    void CommitAndExpectPoints(const std::vector<std::vector<double>> &Expected,
                               const VPObjectStruct **Crv)
    {
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
        const VPObjectStruct *crv = Result("Sk");
        ASSERT_NE(crv, nullptr);
        *Crv = crv;
        const VPObjectStruct *pts = AttrIDGetObjectObjAttrib(crv, kSketchAttrPoints);
        ASSERT_NE(pts, nullptr);
        ASSERT_EQ(VPListObjectLength(pts), static_cast<int>(Expected.size()));
        for (int i = 0; i < VPListObjectLength(pts); i++) {
            const double *q = VPListObjectGet(pts, i)->U.Pt;
            double nearest = 1e30;
            for (const std::vector<double> &e : Expected)
                nearest = std::min(nearest, std::hypot(q[0] - e[0], q[1] - e[1], q[2] - e[2]));
            EXPECT_LT(nearest, 1e-6)
                << "point " << i << " at " << q[0] << " " << q[1] << " " << q[2];
        }
    }
    bool Said(const std::string &Text) { return KelmoHarnessOnStatus(Host, Text); }
    KelmoPluginHarness Host;
};

TEST_F(CrvSketchTest, AccuracySetsTheNumberOfControlPoints)
{
    const std::string box = AddBox();
    struct Case {
        const char *Accuracy;
        int Expected;
    };
    for (const Case &c : {Case{"1.0", 50}, Case{"0.2", 10}, Case{"0.01", 4}}) {
        OpenSketch(std::string("G\"Sk\";I4;E1;R") + c.Accuracy + ";R0;P1502;");
        Stroke(Host.SceneObject(box), 50);
        const CagdCrvStruct *fitted = Data()->Sketch.FittedCurves();
        ASSERT_NE(fitted, nullptr) << c.Accuracy;
        EXPECT_EQ(fitted->Length, c.Expected) << c.Accuracy;
        EXPECT_EQ(Data()->Sketch.ParamCurves(), nullptr);
        Host.Close();
    }
}

TEST_F(CrvSketchTest, StateMachineFollowsCtrlPressMotionReleaseAndWarp)
{
    const std::string box = AddBox();
    OpenSketch();
    VPObjectStruct *obj = Host.SceneObject(box);
    const double p[3] = {0.1, 0.2, 0};
    EXPECT_EQ(Data()->State, kSketchIdle);
    // Motion without Ctrl is not this function's and adds nothing.
    EXPECT_FALSE(Send(VRN_MDLR_MOUSE_OTHER, 0, obj, p));
    // Ctrl on nothing named: consumed, no change.
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, nullptr, p));
    EXPECT_EQ(Data()->State, kSketchIdle);
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->State, kSketchDrawing);
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->Sketch.Points().size(), 1u);
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->State, kSketchEnded);
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->Sketch.Points().size(), 1u);
    EXPECT_TRUE(Send(kSketchMouseWarp, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->State, kSketchResumable);
    EXPECT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, obj, p));
    EXPECT_EQ(Data()->State, kSketchDrawing);
    // A release without Ctrl still ends the stroke (the stack offers the
    // handler Ctrl events only, so it is called as a wider stack would).
    VrnMdlrMouseEventStruct up{};
    up.Type = VRN_MDLR_MOUSE_LEFT_UP;
    up.Data = Host.Record();
    EXPECT_FALSE(VrnMdlrCrvSketchMouseCB(&up));
    EXPECT_EQ(Data()->State, kSketchEnded);
}

TEST_F(CrvSketchTest, CommitOnASurfaceStoresPointsParametersAndDependency)
{
    const std::string cyl = AddCylinder();
    OpenSketch();
    VPObjectStruct *srf = Host.SceneObject(cyl);
    ASSERT_NO_FATAL_FAILURE(DragOnCylinder(cyl, 0.2, 0.2, 0.02, 0.05, 12, true));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *crv = Result("Sk");
    ASSERT_NE(crv, nullptr);
    const VPObjectStruct *pts = AttrIDGetObjectObjAttrib(crv, kSketchAttrPoints);
    const VPObjectStruct *uvPts = AttrIDGetObjectObjAttrib(crv, kSketchAttrUVPoints);
    ASSERT_NE(pts, nullptr);
    ASSERT_NE(uvPts, nullptr);
    EXPECT_EQ(VPListObjectLength(pts), 12);
    EXPECT_EQ(VPListObjectLength(uvPts), 12);
    EXPECT_NE(AttrIDGetObjectObjAttrib(crv, kSketchAttrUVCurves), nullptr);
    ASSERT_NE(VrnDspGetObjParamString(crv, true), nullptr);
    EXPECT_EQ(std::string(VrnDspGetObjParamString(crv, true)), cyl);
    // Listed under the curve's scene name, the name the surface's update looks for.
    EXPECT_STREQ(VrnDspGetObjDependency(srf), ("\"" + std::string(crv->ObjName) + "\"").c_str());
    // The curve lies on the cylinder.
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 40; i++) {
        double q[3];
        CagdCrvEvalToE3(crv->U.Crvs, t0 + (t1 - t0) * i / 40, q);
        EXPECT_NEAR(std::hypot(q[0], q[1]), 1.0, 1e-6);
    }
}

// A surface shown by its isolines is picked at the isoline nearest the
// pointer, which may lie on its back: the stroke takes the front point under
// the pointer all the same. The unit view looks along +z, so the front of the
// unit sphere under (x, y) is (x, y, -sqrt(1 - x^2 - y^2)).
TEST_F(CrvSketchTest, AStrokeOverASphereTakesItsFrontPointsWhateverLineThePickFound)
{
    const double origin[3] = {0, 0, 0};
    const std::string ball = Host.AddObject(VPGenSRFObject(CagdPrimSphereSrf(origin, 1.0, TRUE)));
    VPObjectStruct *srf = Host.SceneObject(ball);
    OpenSketch();
    const double y = 0.2;
    std::vector<std::vector<double>> front;
    const double back0[3] = {-0.5, y, std::sqrt(1 - 0.25 - y * y)};
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, srf, back0, nullptr, -0.5, y));
    for (int i = 0; i <= 10; i++) {
        const double x = -0.5 + 0.1 * i;
        const double z = std::sqrt(1 - x * x - y * y);
        // The pick's point (and parameters) from a line on the back.
        const double back[3] = {x, y, z};
        const double backUV[2] = {0.9, 0.9};
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, srf, back, backUV, x, y));
        front.push_back({x, y, -z});
    }
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, srf, back0, nullptr, 0.5, y));
    const VPObjectStruct *crv = nullptr;
    ASSERT_NO_FATAL_FAILURE(CommitAndExpectPoints(front, &crv));
    // Fitted in the sphere's parameters: the curve keeps to its front.
    EXPECT_NE(VrnDspGetObjParamString(crv, true), nullptr);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 20; i++) {
        double q[3];
        CagdCrvEvalToE3(crv->U.Crvs, t0 + (t1 - t0) * i / 20, q);
        EXPECT_NEAR(std::hypot(q[0], q[1], q[2]), 1.0, 1e-3);
        EXPECT_LT(q[2], 0) << "the curve passes the sphere's back";
    }
}

// The sphere of radius 0.8 about (2, 0.5, 0.1): a unit sphere about the
// origin whose object matrix turns it a quarter about x, scales it and moves
// it. The pick's points are on its back (as from an isoline there): every
// kept point is the moved sphere's front point under the pointer, the curve
// keeps to that front, and the sphere lists it.
TEST_F(CrvSketchTest, AStrokeOverAMovedSphereTakesTheFrontPointsOfWhereItIsShown)
{
    const double origin[3] = {0, 0, 0}, centre[3] = {2, 0.5, 0.1}, radius = 0.8;
    const std::string ball = Host.AddObject(VPGenSRFObject(CagdPrimSphereSrf(origin, 1.0, TRUE)));
    VPObjectStruct *srf = Host.SceneObject(ball);
    VornHmgnMatType turn, scale, move, turned, matrix;
    MatGenMatRotX1(M_PI / 2, turn);
    MatGenMatUnifScale(radius, scale);
    MatGenMatTrans(centre[0], centre[1], centre[2], move);
    MatMultTwo4by4(turned, turn, scale);
    MatMultTwo4by4(matrix, turned, move);
    ASSERT_TRUE(KelmoMdlrDllSetObjectMatrix(Host.Record(), srf, &matrix[0][0], false));
    OpenSketch();
    const double y = 0.8;
    auto depth = [&](double x) {
        return std::sqrt(radius * radius - (x - centre[0]) * (x - centre[0]) -
                         (y - centre[1]) * (y - centre[1]));
    };
    std::vector<std::vector<double>> front;
    const double back0[3] = {1.5, y, centre[2] + depth(1.5)};
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, srf, back0, nullptr, 1.5, y));
    for (int i = 0; i <= 10; i++) {
        const double x = 1.5 + 0.1 * i;
        const double back[3] = {x, y, centre[2] + depth(x)};
        const double backUV[2] = {0.9, 0.9};
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, srf, back, backUV, x, y));
        front.push_back({x, y, centre[2] - depth(x)});
    }
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, srf, back0, nullptr, 2.5, y));
    const VPObjectStruct *crv = nullptr;
    ASSERT_NO_FATAL_FAILURE(CommitAndExpectPoints(front, &crv));
    EXPECT_NE(VrnDspGetObjParamString(crv, true), nullptr) << "not fitted on the sphere";
    // Listed on the scene's sphere itself, not on a moved copy of it.
    EXPECT_STREQ(VrnDspGetObjDependency(Host.SceneObject(ball)),
                 ("\"" + std::string(crv->ObjName) + "\"").c_str());
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 20; i++) {
        double q[3];
        CagdCrvEvalToE3(crv->U.Crvs, t0 + (t1 - t0) * i / 20, q);
        EXPECT_NEAR(std::hypot(q[0] - centre[0], q[1] - centre[1], q[2] - centre[2]), radius, 2e-3)
            << i;
        EXPECT_LT(q[2], centre[2]) << "the curve passes the sphere's back";
    }
}

// A unit sphere trimmed to the half of its v domain that lies above z = 0:
// the eye ray (along +z) first meets the trimmed-away lower half, so every
// point is taken where it meets the kept half, on the far side. The pick's
// points lie near, not under, the pointer, as a line's would.
TEST_F(CrvSketchTest, AStrokeOverATrimmedSphereTakesPointsOnlyOnItsKeptPart)
{
    const double origin[3] = {0, 0, 0};
    CagdSrfStruct *sphere = CagdPrimSphereSrf(origin, 1.0, TRUE);
    double u0, u1, v0, v1;
    CagdSrfDomain(sphere, &u0, &u1, &v0, &v1);
    const double vm = (v0 + v1) / 2;
    // Which half of v is above z = 0 (the same at every u).
    double lower[3], upper[3], lowerElsewhere[3];
    CagdSrfEvalToE3(sphere, (u0 + u1) / 2, (v0 + vm) / 2, lower);
    CagdSrfEvalToE3(sphere, (u0 + u1) / 2, (vm + v1) / 2, upper);
    CagdSrfEvalToE3(sphere, u0 + (u1 - u0) / 5, (v0 + vm) / 2, lowerElsewhere);
    ASSERT_LT(lower[2] * upper[2], 0) << "the sphere's v does not run from pole to pole along z";
    ASSERT_GT(lower[2] * lowerElsewhere[2], 0);
    const double keptLo = lower[2] > 0 ? v0 : vm, keptHi = lower[2] > 0 ? vm : v1;
    // The loop around the kept half: a closed polyline in (u, v).
    const double loop[5][2] = {{u0, keptLo}, {u1, keptLo}, {u1, keptHi}, {u0, keptHi}, {u0, keptLo}};
    CagdCrvStruct *uv = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(5, 2, uv->KnotVector);
    for (int i = 0; i < 5; i++) {
        uv->Points[1][i] = loop[i][0];
        uv->Points[2][i] = loop[i][1];
    }
    const std::string name =
        Host.AddObject(VPGenTRIMSRFObject(TrimSrfNew2(sphere, uv, TRUE)));
    VPObjectStruct *srf = Host.SceneObject(name);
    ASSERT_NE(srf, nullptr);
    OpenSketch();
    const double y = 0.2;
    std::vector<std::vector<double>> kept;
    const double p0[3] = {-0.5, y, 0};
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, srf, p0, nullptr, -0.5, y));
    for (int i = 0; i <= 10; i++) {
        const double x = -0.5 + 0.1 * i;
        const double z = std::sqrt(1 - x * x - y * y);
        const double near[3] = {x + 0.02, y, std::sqrt(1 - (x + 0.02) * (x + 0.02) - y * y)};
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, srf, near, nullptr, x, y));
        kept.push_back({x, y, z});
    }
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, srf, p0, nullptr, 0.5, y));
    const VPObjectStruct *crv = nullptr;
    ASSERT_NO_FATAL_FAILURE(CommitAndExpectPoints(kept, &crv));
    const VPObjectStruct *params = AttrIDGetObjectObjAttrib(crv, kSketchAttrUVPoints);
    ASSERT_NE(params, nullptr);
    for (int i = 0; i < VPListObjectLength(params); i++) {
        const double v = VPListObjectGet(params, i)->U.Pt[1];
        EXPECT_TRUE(v >= keptLo - 1e-9 && v <= keptHi + 1e-9) << "parameters " << i << " trimmed away";
    }
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 20; i++) {
        double q[3];
        CagdCrvEvalToE3(crv->U.Crvs, t0 + (t1 - t0) * i / 20, q);
        EXPECT_NEAR(std::hypot(q[0], q[1], q[2]), 1.0, 1e-3) << i;
        EXPECT_GT(q[2], 0) << "the curve passes the trimmed-away half";
    }
}

// The surface under a committed sketch changes (its radius doubled in
// place): the update of its dependents re-runs the sketch, whose curve then
// lies on the new surface, drawn from the same parameter points.
TEST_F(CrvSketchTest, ACommittedCurveFollowsItsSurfaceWhenTheSurfaceChanges)
{
    const std::string cyl = AddCylinder();
    OpenSketch();
    ASSERT_NO_FATAL_FAILURE(DragOnCylinder(cyl, 0.3, 0.2, 0.03, 0.05, 12, true));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    Host.Close();
    ASSERT_NE(Result("Sk"), nullptr);
    const std::string listed = "\"" + std::string(Result("Sk")->ObjName) + "\"";

    // x and y of every control point doubled (weights kept): radius 2.
    CagdSrfStruct *surface = Host.SceneObject(cyl)->U.Srfs;
    for (int i = 0; i < surface->ULength * surface->VLength; i++)
        for (int c = 1; c <= 2; c++)
            surface->Points[c][i] *= 2;
    ASSERT_TRUE(Host.UpdateDependents(cyl));

    const VPObjectStruct *crv = Result("Sk");
    ASSERT_NE(crv, nullptr);
    ASSERT_TRUE(VP_IS_CRV_OBJ(crv));
    // The re-run replaced the curve under its name and listed it no second time.
    EXPECT_EQ("\"" + std::string(crv->ObjName) + "\"", listed);
    EXPECT_STREQ(VrnDspGetObjDependency(Host.SceneObject(cyl)), listed.c_str());
    EXPECT_EQ(VPListObjectLength(AttrIDGetObjectObjAttrib(crv, kSketchAttrUVPoints)), 12);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 40; i++) {
        double q[3];
        CagdCrvEvalToE3(crv->U.Crvs, t0 + (t1 - t0) * i / 40, q);
        EXPECT_NEAR(std::hypot(q[0], q[1]), 2.0, 1e-6) << i;
        EXPECT_GE(q[2], -1e-9);
        EXPECT_LE(q[2], 2.0 + 1e-9);
    }
}

TEST_F(CrvSketchTest, AStrokeOverTheSeamFoldsIntoPiecesInsideTheDomain)
{
    const std::string cyl = AddCylinder();
    OpenSketch("G\"Seam\";I3;E1;R0.5;R0;P1502;");
    VPObjectStruct *srf = Host.SceneObject(cyl);
    const CagdSrfStruct *s = srf->U.Srfs;
    ASSERT_TRUE(CagdIsClosedSrf(s, CAGD_CONST_U_DIR));
    double u0, u1, v0, v1;
    CagdSrfDomain(s, &u0, &u1, &v0, &v1);
    double p[3], uv[2];
    OnCylinder(cyl, 0.8, 0.5, p, uv);
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, srf, p, uv));
    // From 0.8 of the way round over the seam to 0.2.
    for (int i = 0; i <= 20; i++) {
        const double a = std::fmod(0.8 + 0.02 * i, 1.0);
        OnCylinder(cyl, a, 0.3 + 0.02 * i, p, uv);
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, srf, p, uv));
    }
    const CagdCrvStruct *pieces = Data()->Sketch.ParamCurves();
    ASSERT_NE(pieces, nullptr);
    EXPECT_NE(pieces->Pnext, nullptr);
    int nPieces = 0;
    for (const CagdCrvStruct *c = pieces; c != nullptr; c = c->Pnext, nPieces++) {
        CagdBBoxStruct box;
        ASSERT_TRUE(CagdCrvBBox(c, &box));
        EXPECT_GE(box.Min[0], u0 - 1e-6);
        EXPECT_LE(box.Max[0], u1 + 1e-6);
    }
    int nFitted = 0;
    for (const CagdCrvStruct *c = Data()->Sketch.FittedCurves(); c != nullptr; c = c->Pnext)
        nFitted++;
    EXPECT_EQ(nFitted, nPieces);
}

TEST_F(CrvSketchTest, MovingOntoAnotherObjectFallsBackToASpaceFitWithoutDependency)
{
    const std::string cyl = AddCylinder();
    const std::string box = AddBox();
    OpenSketch();
    ASSERT_NO_FATAL_FAILURE(DragOnCylinder(cyl, 0.2, 0.2, 0.02, 0.05, 6, false));
    EXPECT_NE(Data()->Sketch.ParamCurves(), nullptr);
    for (int i = 0; i < 4; i++) {
        const double q[3] = {1.5 + 0.1 * i, 0, 0};
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, Host.SceneObject(box), q));
    }
    EXPECT_TRUE(Data()->Sketch.SurfaceChanged());
    EXPECT_EQ(Data()->Sketch.ParamCurves(), nullptr);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
    const VPObjectStruct *crv = Result("Sk");
    ASSERT_NE(crv, nullptr);
    EXPECT_NE(AttrIDGetObjectObjAttrib(crv, kSketchAttrPoints), nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(crv, kSketchAttrUVPoints), nullptr);
    EXPECT_EQ(VrnDspGetObjParamString(crv, true), nullptr);
    EXPECT_EQ(VrnDspGetObjDependency(Host.SceneObject(cyl)), nullptr);
    EXPECT_EQ(Data()->State, kSketchIdle);
}

TEST_F(CrvSketchTest, EditingACurveWhoseSurfaceIsGoneContinuesDirectly)
{
    // A sketched curve whose attribute 380 names no object.
    CagdCrvStruct *line = BspPeriodicCrvNew(4, 4, FALSE, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 4, line->KnotVector);
    for (int i = 0; i < 4; i++)
        line->Points[1][i] = i;
    VPObjectStruct *obj = VPGenCRVObject(line);
    VPObjectStruct *pts = VPGenLISTObject(nullptr);
    for (int i = 0; i < 5; i++) {
        const double x = i, y = 0, z = 0;
        VPListObjectInsert(pts, i, VPGenPTObject(&x, &y, &z));
    }
    VPListObjectInsert(pts, 5, nullptr);
    AttrIDSetObjectObjAttrib(obj, kSketchAttrPoints, pts, false);
    VrnDspSetObjParamString(obj, "NoSuchSurface", false);
    const std::string name = Host.AddObject(obj);
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_CRV_SKTCH", "G\"Ed\";");
    ASSERT_NE(panel, nullptr);
    // Reopen as editing that object: the record carries its name.
    Host.Close();
    VrnMdlrFuncTableStruct *row = Host.Row("VRN_MDLR_CRV_SKTCH");
    ASSERT_NE(row, nullptr);
    VrnMdlrFuncInfoStruct fi{};
    fi.FuncTbl = row;
    fi.Event = VRN_MDLR_EVENT_CREATE_LOCAL_DATA;
    row->ModelingFunc(&fi);
    fi.ResultName = VornStrdup(name.c_str());
    fi.Event = VRN_MDLR_EVENT_INTERMEDIATE;
    row->ModelingFunc(&fi);
    EXPECT_TRUE(Said("Curve is not found to be on a surface.  Editing will be direct."));
    auto *data = dynamic_cast<VrnMdlrCrvSketchLclClass *>(fi._LclData);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Sketch.Points().size(), 5u);
    // Loaded in the opposite order to the stored one.
    EXPECT_EQ(data->Sketch.Points().front()[0], 4.0);
    EXPECT_EQ(data->Sketch.Points().back()[0], 0.0);
    EXPECT_TRUE(data->Sketch.UVPoints().empty());
    VornFree(fi.ResultName);
    VornFree(fi.InsertedName); // the name of what the intermediate call inserted
    delete fi._LclData;
}

// A kind-3 event of the first hand with code Code at Pos; Options is the
// spatial interface's state (byte 0 "closed").
void SendHand(KelmoPluginHarness &Host, VrnMdlrFuncInfoStruct *FI, int Code, const double Pos[3],
              const uint8_t *Options)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    for (int c = 0; c < 3; c++)
        payload.Pos[0][c] = Pos[c];
    payload.EventCode[0] = Code;
    payload.NumOfEvents = 1;
    payload.SourceData = reinterpret_cast<uintptr_t>(Options);
    payload.FuncInfo = FI;
    Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload)));
}

TEST_F(CrvSketchTest, SpatialClosedOptionSwitchesOnlyOpenAndPeriodic)
{
    struct Case {
        int From;
        uint8_t Closed;
        int To;
    };
    for (const Case &c : {Case{1, 1, 3}, Case{3, 0, 1}, Case{2, 1, 2}, Case{2, 0, 2}, Case{1, 0, 1}}) {
        OpenSketch("G\"Sp\";I4;E" + std::to_string(c.From) + ";R0.2;R0;P1502;");
        const uint8_t options[4] = {c.Closed, 0, 0, 0};
        const double pos[3] = {0, 0, 0};
        SendHand(Host, Host.Record(), 2, pos, options);
        EXPECT_EQ(Data()->EndCond, c.To) << c.From << " " << int(c.Closed);
        EXPECT_EQ(Data()->Sketch.EndCond(), c.To);
        Host.Close();
    }
}

TEST_F(CrvSketchTest, ARecordedHandStrokeDrawsTheSameCurveAsTheMouse)
{
    const std::string box = AddBox();
    std::vector<std::array<double, 3>> path;
    for (int i = 0; i < 20; i++)
        path.push_back({-0.8 + 0.08 * i, 0.3 * std::cos(i * 0.4), 0});
    // By mouse.
    OpenSketch("G\"ByMouse\";I4;E1;R0.5;R0;P1502;");
    VPObjectStruct *obj = Host.SceneObject(box);
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, obj, path[0].data()));
    for (const auto &p : path)
        ASSERT_TRUE(Send(VRN_MDLR_MOUSE_OTHER, VRN_MDLR_MOD_CTRL, obj, p.data()));
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_UP, VRN_MDLR_MOD_CTRL, obj, path.back().data()));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    Host.Close();
    // By hand: the stroke starts on the box (the harness's view picks
    // nothing, so the hand goes on over the object the stroke is on); an
    // open hand moves without drawing, a grab draws along the same path.
    OpenSketch("G\"ByHand\";I4;E1;R0.5;R0;P1502;");
    ASSERT_TRUE(Send(VRN_MDLR_MOUSE_LEFT_DOWN, VRN_MDLR_MOD_CTRL, obj, path[0].data()));
    SendHand(Host, Host.Record(), 2, path[0].data(), nullptr);
    EXPECT_TRUE(Data()->Sketch.Points().empty());
    SendHand(Host, Host.Record(), 3, path[0].data(), nullptr);
    for (const auto &p : path)
        SendHand(Host, Host.Record(), 3, p.data(), nullptr);
    SendHand(Host, Host.Record(), 2, path.back().data(), nullptr);
    EXPECT_EQ(Data()->State, kSketchEnded);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *mouse = Result("ByMouse"), *hand = Result("ByHand");
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(hand, nullptr);
    const CagdCrvStruct *a = mouse->U.Crvs, *b = hand->U.Crvs;
    ASSERT_EQ(a->Length, b->Length);
    for (int i = 0; i < a->Length; i++)
        for (int c = 1; c <= 3; c++)
            EXPECT_NEAR(a->Points[c][i], b->Points[c][i], 1e-12) << i;
}

} // namespace
