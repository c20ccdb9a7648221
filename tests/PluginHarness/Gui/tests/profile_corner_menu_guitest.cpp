// Crv Profile on the real frame: a Ctrl+Shift right click on a corner of a
// triangle profile opens that corner's menu, and its "Fillet" rounds that
// corner only, which the view's pixels and the shown curve both show.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspTestMode.h"
#include "cagd.h"
#include "vp.h"

namespace
{

constexpr int kFillet = 2;     // the corner's fillet flag
constexpr int kFilletItem = 1; // "Fillet" in the corner menu
constexpr int kFrame = 4;

// A 3-4-5 right triangle about the origin: the right angle at A, the
// sharp (about 36.87 degrees) corner at B.
const double A[3] = {-0.6, -0.45, 0}, B[3] = {0.6, -0.45, 0}, C[3] = {-0.6, 0.45, 0};

class ProfileCornerMenuGuiTest : public KelmoPluginGuiTest
{
  protected:
    // The line through P and Q, reaching 0.2 beyond both, so that
    // neighbouring sides cross.
    std::string Side(const double P[3], const double Q[3], const char *Name)
    {
        const double len = std::hypot(Q[0] - P[0], Q[1] - P[1]), over = 0.2 / len;
        VornPointType from, to;
        for (int j = 0; j < 3; j++) {
            from[j] = P[j] - over * (Q[j] - P[j]);
            to[j] = Q[j] + over * (Q[j] - P[j]);
        }
        return AddToScene(VPGenCRVObject(CagdMergePtPt2(from, to)), Name);
    }
    // The least distance from P to the curve, densely sampled and at every
    // knot (where a sharp corner sits).
    static double DistanceTo(const CagdCrvStruct *Crv, const double P[3])
    {
        double t0 = 0, t1 = 1, best = 1e30;
        CagdCrvDomain(Crv, &t0, &t1);
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        std::vector<double> params;
        for (int i = 0; i <= 20000; i++)
            params.push_back(t0 + (t1 - t0) * i / 20000.0);
        for (int i = 0; Crv->KnotVector != nullptr && i < Crv->Length + Crv->Order; i++)
            if (Crv->KnotVector[i] >= t0 && Crv->KnotVector[i] <= t1)
                params.push_back(Crv->KnotVector[i]);
        for (const double t : params) {
            const double *r = CagdCrvEval(Crv, t);
            // A rational point comes weight first, a plain one coordinates first.
            const double w = rational ? r[0] : 1.0, x = r[rational ? 1 : 0] / w,
                         y = r[rational ? 2 : 1] / w;
            best = std::min(best, std::hypot(x - P[0], y - P[1]));
        }
        return best;
    }
};

TEST_F(ProfileCornerMenuGuiTest, CtrlShiftRightClickOnACornerOpensItsMenuAndFilletRoundsIt)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PROFILE_PLUGIN));
    LookDown();
    const std::string bottom = Side(A, B, "BOTTOM"), slope = Side(B, C, "SLOPE"),
                      left = Side(C, A, "LEFT");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CRV_PROFILE");
    ASSERT_NE(panel, nullptr);
    const char *name = "TRI"; // a text control is set from the held string
    SetControl(panel, 0, name);
    const double radius = 0.15;
    SetControl(panel, 2, radius);
    ASSERT_TRUE(SetTable(panel, 1, 2, [&](KelmoMdlrDllListValsClass &List) {
        List.Reset(3, VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR);
        List.SetString(0, bottom.c_str());
        List.SetString(1, slope.c_str());
        List.SetString(2, left.c_str());
    }));
    const VPObjectStruct *sharp = Named("TRI");
    ASSERT_NE(sharp, nullptr) << Status();
    ASSERT_TRUE(VP_IS_CRV_OBJ(sharp));
    for (const double *corner : {A, B, C})
        ASSERT_LT(DistanceTo(sharp->U.Crvs, corner), 1e-6) << "the profile misses a corner";

    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture before = GrabView();
    ASSERT_GT(before.Width, 100);
    KeepScreenshot(before, "profile_corner_sharp");

    // Ctrl+Shift and the right button on corner B; the menu's answer queued.
    VrnDspTestMode::ClearAnswers();
    VrnDspTestMode::QueueAnswer(std::to_string(kFilletItem));
    const wxPoint at = PixelOf(view, B);
    ASSERT_TRUE(at.x > 0 && at.x < before.Width && at.y > 0 && at.y < before.Height);
    Click(view, at, wxMOD_CONTROL | wxMOD_SHIFT, wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(VrnDspTestMode::TakeAnswer().has_value()) << "no menu took the answer";
    const KelmoViewPicture after = GrabView();
    KeepScreenshot(after, "profile_corner_filleted");

    // Only B's flags changed, to a fillet.
    auto *flags = Holder<KelmoMdlrDllListValsClass>(panel, 6);
    auto *vertices = Holder<KelmoMdlrDllListValsClass>(panel, 5);
    ASSERT_NE(flags, nullptr);
    ASSERT_NE(vertices, nullptr);
    ASSERT_EQ(flags->GetLength(), 3);
    for (int i = 0; i < 3; i++) {
        const CagdCtlPtStruct *p = vertices->GetCtlPt(i);
        const bool atB = std::hypot(p->Coords[1] - B[0], p->Coords[2] - B[1]) < 1e-6;
        EXPECT_EQ(static_cast<int>(flags->GetNumber(i)), atB ? kFillet : 0) << "vertex " << i;
    }

    // The shown curve: A and C kept, B cut by an arc of the radius tangent
    // to both sides. With the half angle h at B (tan h = 1/3), the arc
    // touches each side r / tan h = 3r from B and passes r / sin h - r from
    // it (sin h = 1 / sqrt(10)).
    const VPObjectStruct *round = Named("TRI");
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(VP_IS_CRV_OBJ(round));
    const CagdCrvStruct *crv = round->U.Crvs;
    EXPECT_LT(DistanceTo(crv, A), 1e-6);
    EXPECT_LT(DistanceTo(crv, C), 1e-6);
    EXPECT_NEAR(DistanceTo(crv, B), radius * (std::sqrt(10.0) - 1), 1e-4);
    // Each side: on the curve past the foot of the arc, and short of the
    // foot off it by the arc's offset there (the centre lies r from the side,
    // above the foot).
    const double delta = 0.05;
    for (const double *side : {A, C}) {
        const double len = std::hypot(side[0] - B[0], side[1] - B[1]);
        const double dir[2] = {(side[0] - B[0]) / len, (side[1] - B[1]) / len};
        const double past[3] = {B[0] + (3 * radius + delta) * dir[0],
                                B[1] + (3 * radius + delta) * dir[1], 0};
        const double shortOf[3] = {B[0] + (3 * radius - delta) * dir[0],
                                   B[1] + (3 * radius - delta) * dir[1], 0};
        EXPECT_LT(DistanceTo(crv, past), 1e-4) << "towards (" << side[0] << ", " << side[1] << ")";
        EXPECT_NEAR(DistanceTo(crv, shortOf), std::hypot(delta, radius) - radius, 1e-4)
            << "towards (" << side[0] << ", " << side[1] << ")";
    }

    // In the view: the bottom side's stretch between the arc and B is gone,
    // the arc's middle is drawn, and the bottom side far from B is as it was.
    const double cut[3] = {B[0] - radius, B[1], 0};
    const double h = std::atan(1.0 / 3.0), reach = radius / std::sin(h) - radius;
    const double bisector[2] = {-1 - 0.8, 0.6}; // the two sides' directions from B, summed
    const double norm = std::hypot(bisector[0], bisector[1]);
    const double middle[3] = {B[0] + reach * bisector[0] / norm, B[1] + reach * bisector[1] / norm,
                              0};
    const double far[3] = {0.5 * (A[0] + B[0]) - 0.2, B[1], 0};
    // (Boxes of 5 pixels about each place, off the view's frame.)
    const auto changedAt = [&](const double P[3]) {
        return ChangedPixels(before, after,
                             Around(PixelOf(view, P), 2).Intersect(before.Inside(kFrame)));
    };
    EXPECT_GT(changedAt(cut), 0) << "the cut stretch is still drawn";
    EXPECT_GT(changedAt(middle), 0) << "no arc drawn";
    EXPECT_EQ(changedAt(far), 0);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
