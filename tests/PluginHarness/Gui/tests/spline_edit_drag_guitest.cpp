// The spline editors on the real frame: a Ctrl+Shift drag in the view, by
// pixels, moves a shown control point of the edited trivariate or surface
// to the pointer (a rational one keeping its weight), and a shown knot along
// its axis (snapping onto a near knot, or passing it into a sorted table);
// the pick filters come back after the release, and a plain drag is left to
// the view.
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrParamValues.h"
#include "triv.h"

namespace
{

constexpr int kLength = 4;
// The panel's control-point table keeps six significant digits.
constexpr double kTableDigits = 1e-5;

// The box [-0.5, 0.5]^3 with 4 x 4 x 4 points, of order 4 in U and V and 2
// in W (two interior W knots, 1/3 and 2/3).
TrivTVStruct *Box()
{
    TrivTVStruct *tv = TrivBspTVNew(kLength, kLength, kLength, 4, 4, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(kLength, 4, tv->UKnotVector);
    BspKnotUniformOpen(kLength, 4, tv->VKnotVector);
    BspKnotUniformOpen(kLength, 2, tv->WKnotVector);
    for (int w = 0, i = 0; w < kLength; w++)
        for (int v = 0; v < kLength; v++)
            for (int u = 0; u < kLength; u++, i++) {
                tv->Points[1][i] = u / 3.0 - 0.5;
                tv->Points[2][i] = v / 3.0 - 0.5;
                tv->Points[3][i] = w / 3.0 - 0.5;
            }
    return tv;
}

// A rational 5 x 4 patch of order 3 (U knots 0 0 0 1/3 2/3 1 1 1) whose
// weights are 2 and 1/2 in a checker, so that a point written without its
// weight lands elsewhere.
CagdSrfStruct *RationalPatch()
{
    constexpr int uLength = 5;
    CagdSrfStruct *srf = BspSrfNew(uLength, kLength, 3, 3, CAGD_PT_P3_TYPE);
    BspKnotUniformOpen(uLength, 3, srf->UKnotVector);
    BspKnotUniformOpen(kLength, 3, srf->VKnotVector);
    for (int v = 0, i = 0; v < kLength; v++)
        for (int u = 0; u < uLength; u++, i++) {
            const double w = (u + v) % 2 == 0 ? 2.0 : 0.5;
            srf->Points[0][i] = w;
            srf->Points[1][i] = w * (u / 4.0 - 0.5);
            srf->Points[2][i] = w * (v / 3.0 - 0.5);
            srf->Points[3][i] = w * 0.2 * std::sin(u + v);
        }
    return srf;
}

CagdSrfStruct *Patch()
{
    CagdSrfStruct *srf = BspSrfNew(kLength, kLength, 3, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(kLength, 3, srf->UKnotVector);
    BspKnotUniformOpen(kLength, 3, srf->VKnotVector);
    for (int v = 0, i = 0; v < kLength; v++)
        for (int u = 0; u < kLength; u++, i++) {
            srf->Points[1][i] = u / 3.0 - 0.5;
            srf->Points[2][i] = v / 3.0 - 0.5;
            srf->Points[3][i] = 0.2 * std::sin(u + v);
        }
    return srf;
}

class SplineEditDragTest : public KelmoPluginGuiTest
{
  protected:
    std::string Names() const
    {
        std::string names;
        for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->GeomRoot->Children)
            if (child != nullptr && child->KernelObj != nullptr &&
                child->KernelObj->ObjName != nullptr)
                names += std::string(child->KernelObj->ObjName) + " ";
        names += "| temporary:";
        for (const auto &object : Frame->Database().TempDisplayObjects)
            if (object->KernelObj != nullptr && object->KernelObj->ObjName != nullptr)
                names += std::string(" ") + object->KernelObj->ObjName;
        return names;
    }
    VPObjectStruct *Shown(const char *Name) const
    {
        for (const auto &object : Frame->Database().TempDisplayObjects)
            if (object->KernelObj != nullptr && object->KernelObj->ObjName != nullptr &&
                std::string(object->KernelObj->ObjName) == Name)
                return object->KernelObj;
        return nullptr;
    }
    std::pair<uint32_t, uint32_t> PickFilters() const
    {
        return {Frame->Database().ConfigPanelSettings.SelectableObjectKinds,
                Frame->Database().ConfigPanelSettings.SelectableGeometryKinds};
    }
    // The filters before the editor's panel opened.
    std::pair<uint32_t, uint32_t> HostFilters;
    VrnDspPanelMdlrFuncClass *OpenEditor(const char *Function)
    {
        HostFilters = PickFilters();
        return OpenPanel(Function);
    }

    // Where the shown knot axis Line (a segment) runs at F, 0 at its start
    // and 1 at its end.
    static wxPoint OnAxis(gr::OglWindow *View, const CagdCrvStruct *Line, double F)
    {
        double p[3];
        for (int c = 0; c < 3; c++)
            p[c] = Line->Points[c + 1][0] + F * (Line->Points[c + 1][1] - Line->Points[c + 1][0]);
        return PixelOf(View, p);
    }
    // The shown knot axis (a segment), and where to press to take the knot
    // at 1/3 along it: the middle of the knot mark drawn nearest that place,
    // which must lie nearer to it than halfway to 2/3.
    void KnotAtAThird(gr::OglWindow *View, const CagdCrvStruct **Axis, wxPoint *Press) const
    {
        const VPObjectStruct *axis = Shown("KnotAxis"), *marks = Shown("KnotSeq");
        ASSERT_NE(axis, nullptr) << Names();
        ASSERT_NE(marks, nullptr) << Names();
        ASSERT_TRUE(VP_IS_CRV_OBJ(axis));
        *Axis = axis->U.Crvs;
        const wxPoint third = OnAxis(View, *Axis, 1 / 3.0);
        const wxPoint twoThirds = OnAxis(View, *Axis, 2 / 3.0);
        double best = 1e30;
        for (const VPPolygonStruct *pl = marks->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *a = pl->PVertex, *b = a != nullptr ? a->Pnext : nullptr;
            if (b == nullptr)
                continue;
            const double mid[3] = {(a->Coord[0] + b->Coord[0]) / 2, (a->Coord[1] + b->Coord[1]) / 2,
                                   (a->Coord[2] + b->Coord[2]) / 2};
            const wxPoint at = PixelOf(View, mid);
            const double d = std::hypot(at.x - third.x, at.y - third.y);
            if (d < best) {
                best = d;
                *Press = at;
            }
        }
        ASSERT_LT(best, std::hypot(twoThirds.x - third.x, twoThirds.y - third.y) / 2)
            << "no knot mark near 1/3 on the axis";
    }
    // Edit Surface opened on Srf, put into the scene as "Patch"; null
    // without the plug-in or its panel.
    VrnDspPanelMdlrFuncClass *EditSurface(CagdSrfStruct *Srf)
    {
        if (!LoadPlugin(KELMO_SURFACES_PLUGIN))
            return nullptr;
        const std::string name = AddToScene(VPGenSRFObject(Srf), "Patch");
        VrnDspPanelMdlrFuncClass *panel = OpenEditor("VRN_MDLR_SRF_EDIT_SRF");
        if (panel != nullptr)
            SetControl(panel, 1, VrnMdlrObjectParam(nullptr, name.c_str()));
        return panel;
    }
    // The surface the editor shows as its result, or null.
    const CagdSrfStruct *EditedSurface() const
    {
        const VPObjectStruct *srf = Named("EditSrf");
        return srf != nullptr && VP_IS_SRF_OBJ(srf) ? srf->U.Srfs : nullptr;
    }

    // Drags the shown control point drawn nearest to the view's upper right
    // quarter to the middle of its lower left one, then checks that exactly
    // that point of the result Points (N of them, E3) moved, that it was
    // under the press and is now under the pointer, and that the view shows
    // the change, kept as screenshot Shot. Fetch gives the result's points.
    // For a Rational table the points are homogeneous and the moved one
    // must keep its weight.
    void DragAControlPoint(double *const *Before, int N,
                           const std::function<double *const *()> &Fetch, const std::string &Shot,
                           bool Rational = false)
    {
        const auto at = [Rational](double *const *P, int I, int C) {
            return Rational ? P[C][I] / P[0][I] : P[C][I];
        };
        gr::OglWindow *view = Frame->FindOglWindow(true);
        ASSERT_NE(view, nullptr);
        const wxSize size = view->GetClientSize();
        const wxPoint corner(3 * size.x / 4, size.y / 4);
        int nearest = -1;
        double best = 1e30;
        for (int i = 0; i < N; i++) {
            const double p[3] = {at(Before, i, 1), at(Before, i, 2), at(Before, i, 3)};
            const wxPoint shown = PixelOf(view, p);
            const double d = std::hypot(shown.x - corner.x, shown.y - corner.y);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        ASSERT_GE(nearest, 0);
        const double from3[3] = {at(Before, nearest, 1), at(Before, nearest, 2),
                                 at(Before, nearest, 3)};
        const wxPoint from = PixelOf(view, from3), to(size.x / 4, 3 * size.y / 4);
        const KelmoViewPicture before = GrabView();
        // The pointer comes to the point with Ctrl+Shift held, then presses.
        DragAlong(view, {from, (from + to) / 2, to}, wxMOD_CONTROL | wxMOD_SHIFT);
        // Back to the host's own filters, as before the editor narrowed them.
        EXPECT_EQ(PickFilters(), HostFilters) << "pick filters (kind, geometry) not restored";
        double *const *after = Fetch();
        ASSERT_NE(after, nullptr);
        int moved = -1, count = 0;
        for (int i = 0; i < N; i++)
            if (std::fabs(at(after, i, 1) - at(Before, i, 1)) +
                    std::fabs(at(after, i, 2) - at(Before, i, 2)) +
                    std::fabs(at(after, i, 3) - at(Before, i, 3)) >
                kTableDigits) {
                moved = i;
                count++;
            }
        ASSERT_EQ(count, 1) << "one control point follows the pointer; " << Names();
        if (Rational) {
            EXPECT_NEAR(after[0][moved], Before[0][moved], kTableDigits) << "the weight changed";
        }
        const double now[3] = {at(after, moved, 1), at(after, moved, 2), at(after, moved, 3)};
        const double was[3] = {at(Before, moved, 1), at(Before, moved, 2), at(Before, moved, 3)};
        const wxPoint wasAt = PixelOf(view, was), nowAt = PixelOf(view, now);
        std::ostringstream diag;
        diag << "nearest " << nearest << " moved " << moved << " from " << from.x << "," << from.y
             << " to " << to.x << "," << to.y << " was " << wasAt.x << "," << wasAt.y << " now "
             << nowAt.x << "," << nowAt.y << " size " << size.x << "," << size.y << " now3 "
             << now[0] << "," << now[1] << "," << now[2];
        EXPECT_LE(std::abs(wasAt.x - from.x) + std::abs(wasAt.y - from.y), 3)
            << diag.str() << "the moved point was not the one under the press";
        EXPECT_LE(std::abs(nowAt.x - to.x) + std::abs(nowAt.y - to.y), 3)
            << "the point is not under the pointer";
        const KelmoViewPicture shown = GrabView();
        EXPECT_GT(ChangedPixels(before, shown, 0), 300) << "the view did not change";
        KeepScreenshot(shown, Shot);
    }
};

const TrivTVStruct *TVOf(const VPObjectStruct *Object)
{
    return Object != nullptr && VP_IS_TRIVAR_OBJ(Object) ? Object->U.Trivars : nullptr;
}

TEST_F(SplineEditDragTest, ATrivariatesControlPointAndWKnotFollowACtrlShiftDrag)
{
    ASSERT_TRUE(LoadPlugin(KELMO_TRIVARS_PLUGIN));
    TrivTVStruct *box = Box();
    const std::string name = AddToScene(VPGenTRIVARObject(box), "Box");
    VrnDspPanelMdlrFuncClass *panel = OpenEditor("VRN_MDLR_TRIVAR_EDIT_TV");
    ASSERT_NE(panel, nullptr);
    const VrnMdlrObjectParam object(nullptr, name.c_str());
    SetControl(panel, 1, object);
    const std::string result = "EditTV";
    const auto points = [&]() -> double *const * {
        const TrivTVStruct *tv = TVOf(Named(result));
        return tv != nullptr ? tv->Points : nullptr;
    };
    ASSERT_NE(points(), nullptr) << "no result named " << result << ": " << Names();
    DragAControlPoint(box->Points, kLength * kLength * kLength, points, "spline_edit_trivar_point_drag");

    // W under general end conditions with its knots shown: the knot at 1/3
    // is taken by its mark, follows the pointer along the axis to the
    // middle, and snaps onto 2/3 when let go just past it.
    SetControl(panel, 14, 0);
    SetControl(panel, 15, 1);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    const CagdCrvStruct *line = nullptr;
    wxPoint press;
    ASSERT_NO_FATAL_FAILURE(KnotAtAThird(view, &line, &press));
    const auto onAxis = [&](double F) { return OnAxis(view, line, F); };
    const wxPoint middle = onAxis(0.5), past = onAxis(2 / 3.0 + 0.01);
    ASSERT_GT(std::abs(past.x - middle.x), 20) << "the axis is too short on the screen";
    const auto wKnots = [&] {
        const TrivTVStruct *tv = TVOf(Named(result));
        return tv != nullptr ? std::vector<double>(tv->WKnotVector, tv->WKnotVector + 6)
                             : std::vector<double>();
    };
    // Held at the middle to read the knot under way, then on past 2/3.
    SendMouse(view, wxEVT_MOTION, press, false, true, true);
    SendMouse(view, wxEVT_LEFT_DOWN, press, true, true, true);
    SendMouse(view, wxEVT_MOTION, middle, true, true, true);
    std::vector<double> knots = wKnots();
    ASSERT_EQ(knots.size(), 6u);
    EXPECT_NEAR(knots[2], 0.5, 0.02) << "the knot does not follow the pointer";
    SendMouse(view, wxEVT_MOTION, past, true, true, true);
    SendMouse(view, wxEVT_LEFT_UP, past, false, true, true);
    knots = wKnots();
    ASSERT_EQ(knots.size(), 6u);
    // Snapped: the two interior knots are one value (the table keeps six
    // digits of 2/3).
    EXPECT_EQ(knots[2], knots[3]);
    EXPECT_NEAR(knots[2], 2 / 3.0, 1e-6);
    EXPECT_EQ(knots[1], 0);
    EXPECT_EQ(knots[4], 1);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(SplineEditDragTest, ASurfacesControlPointFollowsACtrlShiftDrag)
{
    CagdSrfStruct *patch = Patch();
    VrnDspPanelMdlrFuncClass *panel = EditSurface(patch);
    ASSERT_NE(panel, nullptr);
    const auto points = [&]() -> double *const * {
        return EditedSurface() != nullptr ? EditedSurface()->Points : nullptr;
    };
    ASSERT_NE(points(), nullptr) << Names();
    DragAControlPoint(patch->Points, kLength * kLength, points, "spline_edit_surface_point_drag");

    // Without Ctrl+Shift the same press and motion over a shown point are
    // not the editor's: the table stays and the host's filters are in force.
    gr::OglWindow *view = Frame->FindOglWindow(true);
    std::vector<double> table(points()[1], points()[1] + kLength * kLength);
    const double *const *now = points();
    const double first[3] = {now[1][0], now[2][0], now[3][0]};
    const wxPoint from = PixelOf(view, first), to = from + wxPoint(120, 40);
    DragAlong(view, {from, (from + to) / 2, to}, 0);
    EXPECT_EQ(PickFilters(), HostFilters) << "pick filters narrowed without Ctrl+Shift";
    ASSERT_NE(points(), nullptr);
    EXPECT_EQ(std::vector<double>(points()[1], points()[1] + kLength * kLength), table)
        << "a plain drag moved a control point";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(SplineEditDragTest, ARationalSurfacesPointKeepsItsWeightAndAKnotPassesItsNeighbour)
{
    CagdSrfStruct *patch = RationalPatch();
    VrnDspPanelMdlrFuncClass *panel = EditSurface(patch);
    ASSERT_NE(panel, nullptr);
    const auto points = [&]() -> double *const * {
        return EditedSurface() != nullptr ? EditedSurface()->Points : nullptr;
    };
    ASSERT_NE(points(), nullptr) << Names();
    DragAControlPoint(patch->Points, 5 * kLength, points, "spline_edit_rational_point_drag",
                      true);

    // U general with its knots shown: the knot at 1/3 is taken by its mark
    // and dragged past 2/3 to 0.85, then on to 0.9. The table stays sorted
    // and the drag keeps to the dragged knot, so 2/3 survives.
    SetControl(panel, 6, 0);
    SetControl(panel, 7, 1);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    const CagdCrvStruct *line = nullptr;
    wxPoint press;
    ASSERT_NO_FATAL_FAILURE(KnotAtAThird(view, &line, &press));
    const auto onAxis = [&](double F) { return OnAxis(view, line, F); };
    const auto uKnots = [&] {
        const CagdSrfStruct *srf = EditedSurface();
        return srf != nullptr ? std::vector<double>(srf->UKnotVector, srf->UKnotVector + 8)
                              : std::vector<double>();
    };
    // Every redraw replaces the shown axis: take its pixels first.
    const wxPoint middle = onAxis(0.5), past = onAxis(0.85), beyond = onAxis(0.9);
    DragAlong(view, {press, middle, past, beyond}, wxMOD_CONTROL | wxMOD_SHIFT);
    const std::vector<double> knots = uKnots();
    ASSERT_EQ(knots.size(), 8u);
    for (int i : {0, 1, 2})
        EXPECT_EQ(knots[i], 0);
    EXPECT_NEAR(knots[3], 2 / 3.0, 1e-6) << "the passed knot was lost";
    EXPECT_NEAR(knots[4], 0.9, 0.02) << "the dragged knot is not at the pointer";
    for (int i : {5, 6, 7})
        EXPECT_EQ(knots[i], 1);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
