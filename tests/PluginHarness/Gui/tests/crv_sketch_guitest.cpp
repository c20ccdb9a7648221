// Crv Sketch on the real frame: a Ctrl drag over a shown unit sphere (drawn
// by its isolines, the scene's camera shown in front of it) draws a curve
// through the sphere's front points under the pointer, and when the sphere
// changes (its radius doubled in place) the update of its dependents re-runs
// the sketch so that the curve lies on the new sphere; the same stroke in a
// perspective view, over a sphere moved by its object matrix, and by a
// hand's (spatial) events, takes the front points too. Screenshots kept.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "cagd.h"
#include "geom.h"
#include "vg.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// The points of the stroke as the committed curve keeps them.
constexpr int kSketchedPointsAttr = 526;
// The view command that switches the view to a perspective projection.
constexpr int kPerspectiveAction = 150;

// The newest curve of the scene, or null.
VPObjectStruct *NewestCurve(VrnDspDbObjectSceneClass *Scene)
{
    VPObjectStruct *found = nullptr;
    for (VrnDspDbObjectClass *child : Scene->GeomRoot->Children)
        if (child->KernelObj != nullptr && VP_IS_CRV_OBJ(child->KernelObj))
            found = child->KernelObj;
    return found;
}

// The view's depth of a world point: smaller is nearer the viewer.
double DepthOf(gr::OglWindow *View, const double Point[3])
{
    double out[3] = {0, 0, 0};
    View->WorldToScreen(Point, out, true);
    return out[2];
}

// The largest distance of the curve's samples from the sphere of radius R
// about Centre (the origin without one).
double OffSphere(const VPObjectStruct *Curve, double R, const double *Centre = nullptr)
{
    const double origin[3] = {0, 0, 0};
    const double *c = Centre != nullptr ? Centre : origin;
    double worst = 0, t0 = 0, t1 = 0;
    if (!CagdCrvDomain(Curve->U.Crvs, &t0, &t1))
        return 1e30;
    for (int i = 0; i <= 100; i++) {
        double p[3];
        CagdCrvEvalToE3(Curve->U.Crvs, t0 + (t1 - t0) * i / 100, p);
        worst = std::max(worst, std::fabs(std::hypot(p[0] - c[0], p[1] - c[1], p[2] - c[2]) - R));
    }
    return worst;
}

class CrvSketchGuiTest : public KelmoPluginGuiTest
{
  protected:
    // The first hand's event of code Code at world point Pos, pushed as a
    // spatial device pushes it.
    void Hand(int Code, const double Pos[3])
    {
        VrnMdlrSpatialMMouseEventStruct payload{};
        for (int c = 0; c < 3; c++)
            payload.Pos[0][c] = Pos[c];
        payload.EventCode[0] = Code;
        payload.NumOfEvents = 1;
        VrnMdlrInputServices::PushGenericEvent(
            nullptr, new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload)));
        Flush();
    }
    // The curve's kept points all on the sphere of radius R about Origin and
    // nearer the viewer than its centre.
    void ExpectFrontPoints(const VPObjectStruct *Curve, const double Origin[3], double R)
    {
        gr::OglWindow *view = Frame->FindOglWindow(true);
        ASSERT_NE(view, nullptr);
        const VPObjectStruct *points = AttrIDGetObjectObjAttrib(Curve, kSketchedPointsAttr);
        ASSERT_NE(points, nullptr);
        const int count = VPListObjectLength(points);
        EXPECT_GE(count, 10);
        const double centreDepth = DepthOf(view, Origin);
        for (int i = 0; i < count; i++) {
            const double *q = VPListObjectGet(points, i)->U.Pt;
            EXPECT_NEAR(std::hypot(q[0] - Origin[0], q[1] - Origin[1], q[2] - Origin[2]), R, 1e-3)
                << "point " << i;
            EXPECT_LT(DepthOf(view, q), centreDepth) << "point " << i << " is on the sphere's back";
        }
    }
    // The unit sphere about the origin, named "Ball"; its scene name.
    std::string AddBall()
    {
        const double origin[3] = {0, 0, 0};
        return AddToScene(VPGenSRFObject(CagdPrimSphereSrf(origin, 1.0, TRUE)), "Ball");
    }
    // The sketch panel, opened once the view has drawn; null (a failure)
    // otherwise.
    VrnDspPanelMdlrFuncClass *OpenSketchPanel()
    {
        VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CRV_SKTCH");
        EXPECT_NE(panel, nullptr);
        int width = 0, height = 0;
        if (panel != nullptr && ViewPixels(&width, &height).empty()) {
            ADD_FAILURE() << "the view drew nothing";
            return nullptr;
        }
        return panel;
    }
    // A Ctrl drag of 17 points along an arch within half the outline of the
    // sphere of radius R about Centre (the unit sphere about the origin by
    // default), then OK: the curve committed, or null. Every point kept must
    // be the sphere's front point under the pointer: on the sphere and nearer
    // the viewer than its centre, never a point of its back or of another
    // object in front of it.
    const VPObjectStruct *SketchOverTheBall(VrnDspPanelMdlrFuncClass *Panel,
                                            const double *Centre = nullptr, double R = 1.0)
    {
        gr::OglWindow *view = Frame->FindOglWindow(true);
        if (view == nullptr)
            return nullptr;
        const double zero[3] = {0, 0, 0};
        const double *origin = Centre != nullptr ? Centre : zero;
        // The outline is at least as far from the centre's pixel as the
        // farthest image of the six axis points.
        const wxPoint centre = PixelOf(view, origin);
        double radius = 0;
        for (int axis = 0; axis < 6; axis++) {
            double p[3] = {origin[0], origin[1], origin[2]};
            p[axis % 3] += axis < 3 ? R : -R;
            const wxPoint at = PixelOf(view, p);
            radius = std::max(radius, std::hypot(at.x - centre.x, at.y - centre.y));
        }
        EXPECT_GT(radius, 40) << "the sphere is too small in the view";
        const int reach = static_cast<int>(radius / 2);
        // Pressed at the arch's start, then moved over all 17 points
        // (the first again), let go at the last.
        std::vector<wxPoint> path{wxPoint(centre.x - reach, centre.y)};
        for (int step = 0; step <= 16; step++) {
            const double s = step / 16.0;
            path.emplace_back(centre.x - reach + static_cast<int>(2 * reach * s),
                              centre.y - static_cast<int>(reach * 0.6 * std::sin(M_PI * s)));
        }
        DragAlong(view, path, wxMOD_CONTROL);
        Press(Panel, VRN_MDLR_EVENT_OK);

        const VPObjectStruct *curve = NewestCurve(Frame->Database().GetActiveScene());
        if (curve == nullptr)
            return nullptr;
        EXPECT_LT(OffSphere(curve, R, origin), 1e-3);
        ExpectFrontPoints(curve, origin, R);
        return curve;
    }
};

TEST_F(CrvSketchGuiTest, ACtrlDragOverASphereDrawsOnItAndTheCurveFollowsTheSphere)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CRV_SKETCH_PLUGIN));
    const std::string sphere = AddBall();
    VrnDspPanelMdlrFuncClass *panel = OpenSketchPanel();
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *curve = SketchOverTheBall(panel);
    ASSERT_NE(curve, nullptr) << "no curve was committed";
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    const char *under = VrnDspGetObjParamString(curve, true);
    ASSERT_NE(under, nullptr);
    EXPECT_STREQ(under, sphere.c_str());
    KeepScreenshot(GrabView(), "crv_sketch_on_sphere");

    // The sphere's x, y and z doubled (weights kept), then its dependents
    // updated as after an edit.
    VrnDspDbObjectClass *ball =
        Frame->Database().FindObjectByName(sphere.c_str(), true, false, false);
    ASSERT_NE(ball, nullptr);
    CagdSrfStruct *srf = ball->KernelObj->U.Srfs;
    for (int i = 0; i < srf->ULength * srf->VLength; i++)
        for (int c = 1; c <= 3; c++)
            srf->Points[c][i] *= 2;
    // Drawn anew, its cached isolines too, as a replaced object is.
    VGActiveListFreePolyIsoAttribute(ball->KernelObj, TRUE, TRUE, FALSE, TRUE);
    ball->FreeDisplayLists();
    ball->UpdateBBox();
    ASSERT_TRUE(ball->UpdateDependents(0));
    Flush();
    curve = NewestCurve(scene);
    ASSERT_NE(curve, nullptr);
    EXPECT_LT(OffSphere(curve, 2.0), 1e-3) << "the curve did not follow its sphere";
    KeepScreenshot(GrabView(), "crv_sketch_after_sphere_change");
}

// A unit sphere shown scaled by 0.7 and moved by (0.3, 0.2, 0) through its
// object matrix: the stroke takes the front points of the sphere where it is
// shown.
TEST_F(CrvSketchGuiTest, OverASphereMovedByItsMatrixTheStrokeTakesTheShownFrontPoints)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CRV_SKETCH_PLUGIN));
    const double centre[3] = {0.3, 0.2, 0}, radius = 0.7;
    const std::string sphere = AddBall();
    VrnDspDbObjectClass *ball = Frame->Database().FindObjectByName(sphere.c_str(), true, false, false);
    ASSERT_NE(ball, nullptr);
    VornHmgnMatType scale, move, matrix;
    MatGenMatUnifScale(radius, scale);
    MatGenMatTrans(centre[0], centre[1], centre[2], move);
    MatMultTwo4by4(matrix, scale, move);
    ball->SetMatrix(matrix, false);
    Flush();
    VrnDspPanelMdlrFuncClass *panel = OpenSketchPanel();
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *curve = SketchOverTheBall(panel, centre, radius);
    ASSERT_NE(curve, nullptr) << "no curve was committed";
    KeepScreenshot(GrabView(), "crv_sketch_on_moved_sphere");
}

// The same stroke through a perspective view, whose eye ray runs from the
// eye rather than along one direction.
TEST_F(CrvSketchGuiTest, InAPerspectiveViewTheStrokeTakesTheSpheresFrontPointsToo)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CRV_SKETCH_PLUGIN));
    AddBall();
    Frame->ExecuteAction(kPerspectiveAction, 0, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Props().Persp.Value, 1);
    VrnDspPanelMdlrFuncClass *panel = OpenSketchPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(SketchOverTheBall(panel), nullptr) << "no curve was committed";
    KeepScreenshot(GrabView(), "crv_sketch_in_perspective");
}

// A hand grabbing over the unit sphere and moving along an arch of points
// inside it, then letting go: the hand stands over the sphere as a pointer
// would, and the stroke takes the front points under it.
TEST_F(CrvSketchGuiTest, AHandStrokeOverASphereTakesItsFrontPoints)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CRV_SKETCH_PLUGIN));
    // Where the hands' cursors are read from, as the program's start-up
    // fills it; without them no spatial event is handed on.
    VrnMdlrGetKelmoSystemProps(nullptr)->AuxiliaryDir = KELMO_SPATIAL_AUXILIARY_DIR;
    const double origin[3] = {0, 0, 0};
    const std::string sphere = AddBall();
    VrnDspPanelMdlrFuncClass *panel = OpenSketchPanel();
    ASSERT_NE(panel, nullptr);
    constexpr int kGrab = 3, kOpen = 2;
    // Points inside the ball are seen inside its outline from any side.
    std::vector<std::array<double, 3>> path;
    for (int step = 0; step <= 16; step++) {
        const double s = step / 16.0;
        path.push_back({-0.5 + s, 0.3 * std::sin(M_PI * s), 0.1});
    }
    Hand(kGrab, path[0].data());
    for (const auto &p : path)
        Hand(kGrab, p.data());
    Hand(kOpen, path.back().data());
    Press(panel, VRN_MDLR_EVENT_OK);
    const VPObjectStruct *curve = NewestCurve(Frame->Database().GetActiveScene());
    ASSERT_NE(curve, nullptr) << "no curve was committed";
    const char *under = VrnDspGetObjParamString(curve, true);
    ASSERT_NE(under, nullptr) << "not sketched on the sphere";
    EXPECT_STREQ(under, sphere.c_str());
    EXPECT_LT(OffSphere(curve, 1.0), 1e-3);
    ExpectFrontPoints(curve, origin, 1.0);
    KeepScreenshot(GrabView(), "crv_sketch_by_hand");
}

} // namespace
