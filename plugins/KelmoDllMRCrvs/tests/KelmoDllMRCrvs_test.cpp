// MR Curve Edit on the headless harness: its panel driven as the frame
// drives it, control points and curve points dragged by synthetic mouse
// events through the real handler stacks, keys offered to its key handler.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KelmoDllMRCrvs.h"
#include "KelmoHarnessCurves.h"
#include "KelmoHarnessPluginTest.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrHostWords.h"
#include "cagd_knot_kind.h"
#include "geom.h"
#include "symb.h"
#include "trim.h"

namespace
{

constexpr int kCtrl = 2;
constexpr int kParamCurve = 1, kParamCtlPt = 2, kParamOrder = 4, kParamEndCond = 5;

class MRCrvsTest : public KelmoHarnessPluginTest
{
  protected:
    // A planar curve in z = 0 whose points lie in the harness's view square.
    std::string AddCurve(int Length, int Order, bool Bezier, const double *Knots = nullptr)
    {
        CagdCrvStruct *crv = Bezier ? BzrCrvNew(Length, CAGD_PT_E3_TYPE)
                                    : BspPeriodicCrvNew(Length, Order, FALSE, CAGD_PT_E3_TYPE);
        if (!Bezier) {
            if (Knots != nullptr)
                std::copy(Knots, Knots + Length + Order, crv->KnotVector);
            else
                BspKnotUniformOpen(Length, Order, crv->KnotVector);
        }
        for (int i = 0; i < Length; i++) {
            crv->Points[1][i] = -0.8 + 1.6 * i / (Length - 1);
            crv->Points[2][i] = i % 2 == 0 ? -0.3 : 0.3;
        }
        return Host.AddObject(VPGenCRVObject(crv));
    }
    KelmoHarnessPanel *OpenOn(const std::string &Curve, bool CtlPt)
    {
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_MR_CRV_EDIT", "G\"Edited\";");
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return nullptr;
        panel->SetInteger(kParamCtlPt, CtlPt ? 1 : 0);
        EXPECT_TRUE(panel->SetText(kParamCurve, Curve));
        return panel;
    }
    VrnMdlrMRCrvLclClass *Data() { return VrnMdlrMRCrvLocal(Host.Record()); }
    const CagdCrvStruct *Result()
    {
        return KelmoHarnessCurveOf(Host.Result("Edited"));
    }
    // A Ctrl-drag from (X0, Y0) to (X1, Y1) in the harness's top view.
    void Drag(double X0, double Y0, double X1, double Y1)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, X0, Y0, kCtrl));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, (X0 + X1) / 2, (Y0 + Y1) / 2, kCtrl));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, X1, Y1, kCtrl));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, X1, Y1, kCtrl));
    }

    // The trough x = 2u - 1, y = x^2, z = 2v.
    static CagdSrfStruct *NewTrough()
    {
        CagdSrfStruct *trough = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
        const double xs[3] = {-1, 0, 1}, ys[3] = {1, -1, 1};
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 3; i++) {
                trough->Points[1][i + 3 * j] = xs[i];
                trough->Points[2][i + 3 * j] = ys[i];
                trough->Points[3][i + 3 * j] = 2.0 * j;
            }
        return trough;
    }
    // A zigzag uv curve from u = U0 on the surface Srf (shown as SrfName),
    // opened for editing; null when the panel does not edit it on the surface.
    KelmoHarnessPanel *OpenOnCurveOnSurface(const CagdSrfStruct *Srf, const std::string &SrfName,
                                            double U0, bool CtlPt)
    {
        CagdCrvStruct *uv = BspPeriodicCrvNew(5, 4, FALSE, CAGD_PT_E2_TYPE);
        BspKnotUniformOpen(5, 4, uv->KnotVector);
        for (int i = 0; i < 5; i++) {
            uv->Points[1][i] = U0 + 0.05 * i;
            uv->Points[2][i] = i % 2 == 0 ? 0.3 : 0.5;
        }
        VPObjectStruct *crvObj = VPGenCRVObject(SymbComposeSrfCrv(Srf, uv, 0, 0));
        AttrIDSetObjectObjAttrib(crvObj, kMRAttrUVCurve, VPGenCRVObject(uv), false);
        VrnDspSetObjParamString(crvObj, SrfName.c_str(), false);
        KelmoHarnessPanel *panel = OpenOn(Host.AddObject(crvObj), CtlPt);
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr || Data()->UVCurve == nullptr) {
            ADD_FAILURE() << "not edited on the surface";
            return nullptr;
        }
        return panel;
    }
    // Control point 2's image on the surface.
    void ImageOfControlPoint2(double Out[3])
    {
        CagdCrvStruct *image = VrnMdlrMRCrvSurfaceImage(Host.Record());
        ASSERT_NE(image, nullptr);
        for (int k = 0; k < 3; k++)
            Out[k] = image->Points[k + 1][2];
        CagdCrvFree(image);
    }
    // Where a drag starts: control point 2's image, or the curve's middle.
    void DragStart(bool CtlPt, double Out[3])
    {
        if (CtlPt) {
            ImageOfControlPoint2(Out);
            return;
        }
        double t0, t1;
        ASSERT_TRUE(CagdCrvDomain(Data()->Curve, &t0, &t1));
        CagdCrvEvalToE3(Data()->Curve, (t0 + t1) / 2, Out);
    }
    // Where the dragged point ended: control point 2's image (which must
    // still be the selected one), or the curve's point at the dragged parameter.
    void DragEnd(bool CtlPt, double Out[3])
    {
        if (CtlPt) {
            ASSERT_EQ(Data()->Selected, 2);
            ImageOfControlPoint2(Out);
            return;
        }
        CagdCrvEvalToE3(Data()->Curve, Data()->MRParam, Out);
    }
    // A Ctrl-drag from From to To in the view that takes (x, y, z) to
    // (y, z - 1, x / 2): the pointer (a, b) stands over (x, a, b + 1). The
    // view's pick reports Picked at PickAt with PickUV, or nothing.
    void CtrlDragSeenAlongX(const double From[3], const double To[3],
                            VPObjectStruct *Picked = nullptr, const double PickAt[3] = nullptr,
                            const double PickUV[2] = nullptr)
    {
        const VornHmgnMatType view = {{0, 0, 0.5, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 1}};
        VrnMdlrMouseEventStruct ev{};
        std::memcpy(ev.ViewMat, view, sizeof(view));
        ev.Modifiers = kCtrl;
        ev.PObj = Picked;
        if (Picked != nullptr) {
            for (int k = 0; k < 3; k++)
                ev.Coord[k] = PickAt[k];
            ev.UV[0] = static_cast<float>(PickUV[0]);
            ev.UV[1] = static_cast<float>(PickUV[1]);
        }
        const std::pair<int, const double *> steps[] = {{VRN_MDLR_MOUSE_LEFT_DOWN, From},
                                                        {VRN_MDLR_MOUSE_OTHER, To},
                                                        {VRN_MDLR_MOUSE_LEFT_UP, To}};
        for (const auto &[type, at] : steps) {
            ev.Type = type;
            ev.WinX = at[1];
            ev.WinY = at[2] - 1;
            ASSERT_TRUE(Host.Mouse(ev)) << "event " << type << " not consumed";
        }
    }
    // The dragged point ended at To; the edit is then cancelled.
    void ExpectDraggedTo(bool CtlPt, const double To[3], KelmoHarnessPanel *Panel)
    {
        double moved[3];
        ASSERT_NO_FATAL_FAILURE(DragEnd(CtlPt, moved));
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(moved[k], To[k], 1e-4) << "coordinate " << k;
        Panel->Press(VRN_MDLR_EVENT_CANCEL);
        Host.Close();
    }
};

TEST_F(MRCrvsTest, RowAndDefaultsAreThoseOfTheTable)
{
    const VrnMdlrFuncTableStruct *row = Host.Row("VRN_MDLR_MR_CRV_EDIT");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->MenuLabel, "MR Curve Edit");
    EXPECT_EQ(row->NumParams, 7);
    EXPECT_EQ(row->Flags, 0x140022u);
    ASSERT_NE(row->Icon, nullptr);
    EXPECT_STREQ(row->Icon[0], "32 32 5 1");
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_MR_CRV_EDIT");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Data()->Order, 4);
    EXPECT_EQ(Data()->EndCond, 1);
    EXPECT_EQ(Data()->Support, 50);
    EXPECT_EQ(Data()->CtlPtEdit, 0);
    double lo = 0, hi = 0;
    EXPECT_TRUE(panel->Range(6, -1, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 100);
}

TEST_F(MRCrvsTest, ABezierComesBackABezierUnlessAPointWasAdded)
{
    const std::string bzr = AddCurve(4, 4, true);
    KelmoHarnessPanel *panel = OpenOn(bzr, true);
    EXPECT_TRUE(Said("Bezier curve converted to a B-spline curve."));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->GType, CAGD_CBEZIER_TYPE);
    EXPECT_EQ(Result()->Length, 4);

    // Select the second point (at (-0.8 + 1.6/3, 0.3)), then 'A'.
    ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, -0.8 + 1.6 / 3, 0.3, kCtrl));
    ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, -0.8 + 1.6 / 3, 0.3, kCtrl));
    EXPECT_EQ(Data()->Selected, 1);
    EXPECT_TRUE(Host.Key('a'));
    EXPECT_EQ(Data()->Curve->Length, 5);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->GType, CAGD_CBSPLINE_TYPE);
    EXPECT_EQ(Result()->Length, 5);
}

TEST_F(MRCrvsTest, ControlPointDragMovesThePointAndUndoBringsItBack)
{
    const std::string crv = AddCurve(6, 4, false);
    KelmoHarnessPanel *panel = OpenOn(crv, true);
    ASSERT_NE(Data()->Curve, nullptr);
    const double x0 = Data()->Curve->Points[1][2], y0 = Data()->Curve->Points[2][2];
    Drag(x0, y0, 0.1, 0.7);
    EXPECT_NEAR(Data()->Curve->Points[1][2], 0.1, 1e-12);
    EXPECT_NEAR(Data()->Curve->Points[2][2], 0.7, 1e-12);
    // The other points stayed.
    EXPECT_NEAR(Data()->Curve->Points[1][3], -0.8 + 1.6 * 3 / 5, 1e-12);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_UNDO));
    EXPECT_NEAR(Data()->Curve->Points[1][2], x0, 1e-12);
    EXPECT_NEAR(Data()->Curve->Points[2][2], y0, 1e-12);
    // A press beside every point selects nothing and is not consumed.
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0.9, 0.9, kCtrl));
    EXPECT_EQ(Data()->Selected, -1);
}

TEST_F(MRCrvsTest, TheUndoStackKeepsElevenSteps)
{
    const std::string crv = AddCurve(6, 4, false);
    KelmoHarnessPanel *panel = OpenOn(crv, true);
    // Twelve drags of point 0, each to a new x: each press pushes a copy.
    double x = Data()->Curve->Points[1][0], y = Data()->Curve->Points[2][0];
    for (int i = 1; i <= 12; i++) {
        Drag(x, y, x, y + 0.01);
        y += 0.01;
    }
    EXPECT_EQ(Host.Record()->UndoList.GetNumItems(), 11u);
    for (int i = 0; i < 11; i++)
        ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_UNDO));
    EXPECT_FALSE(Said("Undo list is empty."));
    // Eleven steps back from twelve moves: the state after the first move.
    EXPECT_NEAR(Data()->Curve->Points[2][0], -0.3 + 0.01, 1e-12);
    panel->Press(VRN_MDLR_EVENT_UNDO);
    EXPECT_TRUE(Said("Undo list is empty."));
}

TEST_F(MRCrvsTest, KeyEditsAndTheirRefusals)
{
    const std::string crv = AddCurve(4, 4, false);
    OpenOn(crv, true);
    EXPECT_TRUE(Host.Key('d'));
    EXPECT_TRUE(Said("No control point selected to delete."));
    ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, -0.8, -0.3, kCtrl));
    ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, -0.8, -0.3, kCtrl));
    ASSERT_EQ(Data()->Selected, 0);
    EXPECT_TRUE(Host.Key('d'));
    EXPECT_TRUE(Said("A curve must have at least Order control points."));
    EXPECT_EQ(Data()->Curve->Length, 4);
    EXPECT_TRUE(Host.Key('b'));
    EXPECT_TRUE(Said("Cannot add a point before first one."));
    EXPECT_EQ(Data()->Curve->Length, 4);
    // 'A' inserts a point after the selected one; the knots stay uniform
    // open as the end conditions say, and the ends stay where they were.
    EXPECT_TRUE(Host.Key('a'));
    ASSERT_EQ(Data()->Curve->Length, 5);
    EXPECT_EQ(BspIsKnotUniform(5, 4, Data()->Curve->KnotVector), 1);
    EXPECT_NEAR(Data()->Curve->Points[1][0], -0.8, 1e-12);
    EXPECT_NEAR(Data()->Curve->Points[1][4], 0.8, 1e-12);
    // Now 'D' may delete, and other keys are not this function's.
    EXPECT_TRUE(Host.Key('d'));
    EXPECT_EQ(Data()->Curve->Length, 4);
    EXPECT_FALSE(Host.Key('x'));
}

TEST_F(MRCrvsTest, PanelCorrectionsOfModeOrderAndEndConditions)
{
    // An order-2 curve cannot be edited multi-resolution.
    const std::string line = AddCurve(5, 2, false);
    KelmoHarnessPanel *panel = OpenOn(line, false);
    EXPECT_TRUE(Said("MR editing is supported for quadratic curves and above only."));
    EXPECT_EQ(Data()->CtlPtEdit, 1);
    EXPECT_EQ(panel->Integer(kParamCtlPt), 1);
    EXPECT_TRUE(panel->Enabled(3));
    EXPECT_FALSE(panel->Enabled(6));

    // Order above the length becomes the length.
    panel->SetInteger(kParamOrder, 9);
    EXPECT_TRUE(Said("Curve new order cannot be larger than curve length."));
    EXPECT_EQ(Data()->Order, 5);
    EXPECT_EQ(Data()->Curve->Order, 5);
    Host.Close();

    // General knots, then a lower order: open end conditions.
    const double knots[] = {0, 0, 0, 0, 0.1, 0.7, 1, 1, 1, 1};
    const std::string general = AddCurve(6, 4, false, knots);
    panel = OpenOn(general, true);
    EXPECT_EQ(Data()->EndCond, 0);
    panel->SetInteger(kParamOrder, 3);
    EXPECT_EQ(Data()->EndCond, 1);
    EXPECT_EQ(Data()->Curve->Order, 3);
    EXPECT_EQ(BspIsKnotUniform(6, 3, Data()->Curve->KnotVector), 1);
    // Periodic end conditions make a periodic curve of the same points.
    panel->SetInteger(kParamEndCond, 3);
    EXPECT_TRUE(Data()->Curve->Periodic);
    EXPECT_EQ(Data()->Curve->Length, 6);
}

TEST_F(MRCrvsTest, SupportKeysStepAndStopAtTheirLimits)
{
    const std::string crv = AddCurve(8, 4, false);
    KelmoHarnessPanel *panel = OpenOn(crv, false);
    panel->SetInteger(6, 100);
    EXPECT_TRUE(Host.Key(VRN_MDLR_KEY_UP));
    EXPECT_EQ(Data()->Support, 100);
    panel->SetInteger(6, 5);
    EXPECT_TRUE(Host.Key(VRN_MDLR_KEY_DOWN, 0, kCtrl));
    EXPECT_EQ(Data()->Support, 1);
    EXPECT_TRUE(Host.Key(VRN_MDLR_KEY_UP, 0, kCtrl));
    EXPECT_EQ(Data()->Support, 11);
    EXPECT_TRUE(Host.Key(VRN_MDLR_KEY_UP));
    EXPECT_EQ(Data()->Support, 12);
    EXPECT_FALSE(Host.Key('a'));
}

TEST_F(MRCrvsTest, MultiResolutionDragMovesThePickedCurvePointByTheDrag)
{
    const std::string crv = AddCurve(12, 4, false);
    KelmoHarnessPanel *panel = OpenOn(crv, false);
    for (int support : {1, 35, 100}) {
        panel->SetInteger(6, support);
        ASSERT_NE(Data()->Decomp, nullptr);
        double p[3];
        CagdCrvEvalToE3(Data()->Curve, 0.4, p);
        CagdCrvStruct *before = CagdCrvCopy(Data()->Curve);
        ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, p[0], p[1], kCtrl));
        const double t = Data()->MRParam;
        EXPECT_NEAR(t, 0.4, 0.01);
        ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, p[0] + 0.05, p[1] + 0.1, kCtrl));
        ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, p[0] + 0.1, p[1] + 0.2, kCtrl));
        ASSERT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, p[0] + 0.1, p[1] + 0.2, kCtrl));
        double a[3], b[3];
        CagdCrvEvalToE3(before, t, a);
        CagdCrvEvalToE3(Data()->Curve, t, b);
        EXPECT_NEAR(b[0] - a[0], 0.1, 1e-9) << support;
        EXPECT_NEAR(b[1] - a[1], 0.2, 1e-9) << support;
        EXPECT_NEAR(b[2] - a[2], 0.0, 1e-9) << support;
        // A small support leaves the far end; the full support moves it.
        double e0[3], e1[3];
        CagdCrvEvalToE3(before, 1.0, e0);
        CagdCrvEvalToE3(Data()->Curve, 1.0, e1);
        if (support == 1) {
            EXPECT_NEAR(e1[1], e0[1], 1e-12);
        } else if (support == 100) {
            EXPECT_GT(std::fabs(e1[1] - e0[1]), 1e-3);
        }
        CagdCrvFree(before);
        // The region of the edit is shown while the panel previews.
        panel->Press(VRN_MDLR_EVENT_INTERMEDIATE);
        bool region = false;
        for (VPObjectStruct *obj : Host.TempDisplayObjects())
            region = region || (obj->ObjName != nullptr && std::string(obj->ObjName) == "MRRegion");
        EXPECT_TRUE(region) << support;
    }
}

TEST_F(MRCrvsTest, ACurveOnACylinderIsEditedInItsParameterSpaceAndStaysOnIt)
{
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *cyl = CagdPrimCylinderSrf(centre, 1.0, 2.0, TRUE, 0);
    ASSERT_NE(cyl, nullptr);
    const std::string srfName = Host.AddObject(VPGenSRFObject(cyl));
    VPObjectStruct *srfObj = Host.SceneObject(srfName);
    ASSERT_NE(srfObj, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(srfObj->U.Srfs, &u0, &u1, &v0, &v1);

    // A cubic in the parameter space and its image on the cylinder.
    CagdCrvStruct *uv = BspPeriodicCrvNew(5, 4, FALSE, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(5, 4, uv->KnotVector);
    for (int i = 0; i < 5; i++) {
        uv->Points[1][i] = u0 + (u1 - u0) * (0.1 + 0.15 * i);
        uv->Points[2][i] = v0 + (v1 - v0) * (i % 2 == 0 ? 0.3 : 0.6);
    }
    VPObjectStruct *crvObj = VPGenCRVObject(SymbComposeSrfCrv(srfObj->U.Srfs, uv, 0, 0));
    AttrIDSetObjectObjAttrib(crvObj, kMRAttrUVCurve, VPGenCRVObject(CagdCrvCopy(uv)), false);
    VrnDspSetObjParamString(crvObj, srfName.c_str(), false);
    const std::string crvName = Host.AddObject(crvObj);

    KelmoHarnessPanel *panel = OpenOn(crvName, true);
    ASSERT_NE(Data()->UVCurve, nullptr);
    ASSERT_NE(Data()->SurfaceName, nullptr);
    // Pick control point 2 at its image on the surface, drag it in (u, v).
    CagdCrvStruct *image = VrnMdlrMRCrvSurfaceImage(Host.Record());
    ASSERT_NE(image, nullptr);
    VrnMdlrMouseEventStruct ev{};
    for (int c = 0; c < 3; c++)
        ev.Coord[c] = image->Points[c + 1][2];
    CagdCrvFree(image);
    for (int r = 0; r < 4; r++)
        ev.ViewMat[r][r] = 1;
    ev.Modifiers = kCtrl;
    ev.Type = VRN_MDLR_MOUSE_LEFT_DOWN;
    ASSERT_TRUE(Host.Mouse(ev));
    ASSERT_EQ(Data()->Selected, 2);
    ev.Type = VRN_MDLR_MOUSE_OTHER;
    ev.PObj = srfObj;
    const double newU = u0 + (u1 - u0) * 0.45, newV = v0 + (v1 - v0) * 0.7;
    ev.UV[0] = static_cast<float>(newU);
    ev.UV[1] = static_cast<float>(newV);
    ASSERT_TRUE(Host.Mouse(ev));
    ev.Type = VRN_MDLR_MOUSE_LEFT_UP;
    ASSERT_TRUE(Host.Mouse(ev));
    EXPECT_NEAR(Data()->UVCurve->Points[1][2], static_cast<float>(newU), 1e-12);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));

    const VPObjectStruct *result = Host.Result("Edited");
    ASSERT_NE(result, nullptr);
    const VPObjectStruct *uvAttr = AttrIDGetObjectObjAttrib(result, kMRAttrUVCurve);
    ASSERT_NE(uvAttr, nullptr);
    EXPECT_NEAR(uvAttr->U.Crvs->Points[1][2], static_cast<float>(newU), 1e-12);
    ASSERT_NE(VrnDspGetObjParamString(result, true), nullptr);
    EXPECT_EQ(std::string(VrnDspGetObjParamString(result, true)), srfName);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(result->U.Crvs, &t0, &t1));
    for (int i = 0; i <= 50; i++) {
        double p[3];
        CagdCrvEvalToE3(result->U.Crvs, t0 + (t1 - t0) * i / 50, p);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-6) << i;
        EXPECT_GE(p[2], -1e-9);
        EXPECT_LE(p[2], 2.0 + 1e-9);
    }
    CagdCrvFree(uv);
}

// A curve on the near sheet of a parabolic trough (x, y, z) = (t, t^2, 2v),
// t = 2u - 1, seen from -x: a surface drawn by its isolines is picked at a
// line on its far sheet, or between lines at nothing, yet a control point or
// a curve point dragged over it goes where the pointer meets the near sheet,
// (-sqrt(y), y, z).
TEST_F(MRCrvsTest, ADragOnASurfaceFollowsItsNearSideWhateverThePickFound)
{
    const std::string srfName = Host.AddObject(VPGenSRFObject(NewTrough()));
    const CagdSrfStruct *srf = Host.SceneObject(srfName)->U.Srfs;
    // A line of constant u on the far sheet, where the pick finds the surface.
    const double backUV[2] = {0.9, 0.5};
    double back[3];
    CagdSrfEvalToE3(srf, backUV[0], backUV[1], back);
    ASSERT_NEAR(back[0], 0.8, 1e-12);
    // Seen along x (CtrlDragSeenAlongX) the near side is x < 0.
    auto nearPoint = [](double Y, double Z) {
        return std::array<double, 3>{-std::sqrt(Y), Y, Z};
    };
    struct Case {
        bool CtlPt;
        bool PickOnBack; // else the pick finds nothing
    };
    for (const Case &c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.CtlPt ? "control point" : "multi-resolution") +
                     (c.PickOnBack ? ", picked on the back" : ", nothing picked"));
        KelmoHarnessPanel *panel = OpenOnCurveOnSurface(srf, srfName, 0.15, c.CtlPt);
        ASSERT_NE(panel, nullptr);

        double from[3];
        ASSERT_NO_FATAL_FAILURE(DragStart(c.CtlPt, from));
        ASSERT_LT(from[0], 0) << "the curve is not on the near side";
        const std::array<double, 3> to = nearPoint(from[1] + 0.15, from[2] + 0.2);
        ASSERT_NO_FATAL_FAILURE(CtrlDragSeenAlongX(
            from, to.data(), c.PickOnBack ? Host.SceneObject(srfName) : nullptr, back, backUV));
        ExpectDraggedTo(c.CtlPt, to.data(), panel);
    }
}

// The trough seen along x as above, placed three ways: moved by (0.3, 0, 0.5)
// through its object matrix, where the curve lies on its near sheet; trimmed
// to its far sheet (u >= 0.5), where the curve lies and the ray first crosses
// the near sheet, which is cut away; and both. Each way the dragged point
// follows the pointer on the part shown.
TEST_F(MRCrvsTest, ADragOnAMovedOrTrimmedSurfaceFollowsThePartShown)
{
    struct Case {
        bool Trimmed;
        bool Moved;
        bool CtlPt;
    };
    for (const Case &c :
         {Case{false, true, true}, Case{false, true, false}, Case{true, false, true},
          Case{true, false, false}, Case{true, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.Trimmed ? "trimmed" : "") + (c.Moved ? " moved" : "") +
                     (c.CtlPt ? ", control point" : ", multi-resolution"));
        CagdSrfStruct *trough = NewTrough();
        // The shown sheet: x = Dx + Side * sqrt(y) for a pointer over (y, z).
        double shift[3] = {0, 0, 0}, side = -1, u0 = 0.15;
        if (c.Moved) {
            shift[0] = 0.3;
            shift[2] = 0.5;
        }
        VPObjectStruct *srfObj = nullptr;
        if (c.Trimmed) {
            const double loop[5][2] = {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 0}};
            CagdCrvStruct *uvLoop = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
            BspKnotUniformOpen(5, 2, uvLoop->KnotVector);
            for (int i = 0; i < 5; i++) {
                uvLoop->Points[1][i] = loop[i][0];
                uvLoop->Points[2][i] = loop[i][1];
            }
            srfObj = VPGenTRIMSRFObject(TrimSrfNew2(trough, uvLoop, TRUE));
            side = 1;
            u0 = 0.65;
        } else {
            srfObj = VPGenSRFObject(trough);
        }
        const std::string srfName = Host.AddObject(srfObj);
        VPObjectStruct *scene = Host.SceneObject(srfName);
        ASSERT_NE(scene, nullptr);
        if (c.Moved) {
            VornHmgnMatType move;
            MatGenMatTrans(shift[0], shift[1], shift[2], move);
            ASSERT_TRUE(KelmoMdlrDllSetObjectMatrix(Host.Record(), scene, &move[0][0], false));
        }
        const CagdSrfStruct *raw =
            VP_IS_TRIMSRF_OBJ(scene) ? scene->U.TrimSrfs->Srf : scene->U.Srfs;
        KelmoHarnessPanel *panel = OpenOnCurveOnSurface(raw, srfName, u0, c.CtlPt);
        ASSERT_NE(panel, nullptr);

        double from[3];
        ASSERT_NO_FATAL_FAILURE(DragStart(c.CtlPt, from));
        // Where it is shown: on the (moved) trough's near sheet, or on its far
        // sheet when trimmed.
        ASSERT_NEAR(from[0], shift[0] + side * std::sqrt(from[1] - shift[1]), 1e-9);
        const double toY = from[1] + 0.15, toZ = from[2] + 0.2;
        const double to[3] = {shift[0] + side * std::sqrt(toY - shift[1]), toY, toZ};
        ASSERT_NO_FATAL_FAILURE(CtrlDragSeenAlongX(from, to));
        ExpectDraggedTo(c.CtlPt, to, panel);
    }
}

TEST_F(MRCrvsTest, ACurveWhoseSurfaceWasDeletedEndsEditing)
{
    const double centre[3] = {0, 0, 0};
    const std::string srfName =
        Host.AddObject(VPGenSRFObject(CagdPrimCylinderSrf(centre, 1.0, 2.0, TRUE, 0)));
    CagdCrvStruct *uv = BspPeriodicCrvNew(4, 4, FALSE, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(4, 4, uv->KnotVector);
    for (int i = 0; i < 4; i++) {
        uv->Points[1][i] = 0.1 + 0.1 * i;
        uv->Points[2][i] = 0.5;
    }
    VPObjectStruct *crvObj =
        VPGenCRVObject(SymbComposeSrfCrv(Host.SceneObject(srfName)->U.Srfs, uv, 0, 0));
    AttrIDSetObjectObjAttrib(crvObj, kMRAttrUVCurve, VPGenCRVObject(uv), false);
    VrnDspSetObjParamString(crvObj, srfName.c_str(), false);
    const std::string crvName = Host.AddObject(crvObj);
    KelmoHarnessPanel *panel = OpenOn(crvName, true);
    ASSERT_NE(Data()->SurfaceName, nullptr);
    // The surface is renamed away: the next run finds no surface by that name.
    VPSetObjectName(Host.SceneObject(srfName), "Elsewhere");
    panel->Press(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_TRUE(Said("Failed to find geometry titled \"" + srfName + "\"."));
    EXPECT_EQ(Data()->Curve, nullptr);
}

} // namespace
