// The scissor structure function on the headless host: the panel's type
// choice and what it enables, the pin check, and a ring around the unit
// circle built by each type with the panel's hole diameter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "KelmoHarnessPanel.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "cagd.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

constexpr int kType = 2, kNumScissors = 4, kRefine = 5, kRoundRad = 9;

struct HobermanHost {
    HobermanHost()
    {
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        const double centre[3] = {0.0, 0.0, 0.0};
        Circle = Host.AddObject(VPGenCRVObject(BspCrvCreateCircle(centre, 1.0)));
    }
    bool SaidOnStatus(const std::string &Text) const { return KelmoHarnessOnStatus(Host, Text); }
    KelmoPluginHarness Host;
    bool Loaded = false;
    std::string Circle;
};

std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
{
    std::vector<const VPObjectStruct *> out;
    for (int i = 0; List != nullptr && VP_IS_OLST_OBJ(List) && VPListObjectGet(List, i) != nullptr; i++)
        out.push_back(VPListObjectGet(List, i));
    return out;
}

// The vertices of the I-th polyline of a polyline object, its closing
// repeat left out.
std::vector<Pt> Polyline(const VPObjectStruct *Obj, int I)
{
    std::vector<Pt> out;
    const VPPolygonStruct *pl = Obj->U.Pl;
    for (int i = 0; pl != nullptr && i < I; i++)
        pl = pl->Pnext;
    if (pl == nullptr)
        return out;
    for (const VPVertexStruct *v = pl->PVertex; v != nullptr && (out.empty() || v != pl->PVertex); v = v->Pnext)
        out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    if (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

Pt Centre(const std::vector<Pt> &Pts)
{
    Pt c{0, 0, 0};
    for (const Pt &p : Pts)
        for (int k = 0; k < 3; k++)
            c[k] += p[k] / Pts.size();
    return c;
}

// Every polygon vertex of a result, however deep its lists go.
void Vertices(const VPObjectStruct *Obj, std::vector<Pt> &Out)
{
    if (Obj == nullptr)
        return;
    if (VP_IS_OLST_OBJ(Obj)) {
        for (const VPObjectStruct *m : Members(Obj))
            Vertices(m, Out);
        return;
    }
    if (!VP_IS_POLY_OBJ(Obj))
        return;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            Out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            if (v->Pnext == pl->PVertex)
                break;
        }
}

// The largest distance from a vertex turned by Angle about the z axis to the
// nearest vertex of the unturned set.
double FarthestAfterTurn(const std::vector<Pt> &Pts, double Angle)
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    double worst = 0.0;
    for (const Pt &p : Pts) {
        const Pt q{c * p[0] - s * p[1], s * p[0] + c * p[1], p[2]};
        double nearest = 1e30;
        for (const Pt &o : Pts)
            nearest = std::min(nearest, std::hypot(q[0] - o[0], q[1] - o[1], q[2] - o[2]));
        worst = std::max(worst, nearest);
    }
    return worst;
}

TEST(Hoberman, ThePanelEnablesRoundingOnlyForConstantAngleAndRefusesNoScissors)
{
    HobermanHost h;
    ASSERT_TRUE(h.Loaded);
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_HOBERMAN_2D");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Integer(kType), 1);
    EXPECT_TRUE(panel->Enabled(kRoundRad));
    ASSERT_TRUE(panel->SetInteger(kType, 0));
    EXPECT_FALSE(panel->Enabled(kRoundRad));
    ASSERT_TRUE(panel->SetInteger(kType, 1));
    EXPECT_TRUE(panel->Enabled(kRoundRad));

    double lo = 0, hi = 0;
    ASSERT_TRUE(panel->Range(kNumScissors, -1, lo, hi));
    EXPECT_EQ(lo, 1.0);
    ASSERT_TRUE(panel->Range(kRefine, -1, lo, hi));
    EXPECT_EQ(lo, 0.0);
    ASSERT_TRUE(panel->Range(kRoundRad, 0, lo, hi));
    EXPECT_EQ(lo, 0.0);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST(Hoberman, APinAsThickAsItsHeadIsToldAndBuildsNothing)
{
    HobermanHost h;
    ASSERT_TRUE(h.Loaded);
    const size_t before = h.Host.SceneNames().size();
    h.Host.Run("VRN_MDLR_HOBERMAN_2D", {{"Curve", h.Circle}, {"Pins Holes Diams", Pt{0.02, 0.02, 0.017}}});
    EXPECT_TRUE(h.SaidOnStatus("Hoberman: Pin extension must be larger than pin diameter."));
    EXPECT_EQ(h.Host.Result("Hoberman"), nullptr);
    EXPECT_EQ(h.Host.SceneNames().size(), before);
}

TEST(Hoberman, EachTypeBuildsOneRingNamedAfterNameWithThePanelsHoles)
{
    struct Case {
        int Type;
        const char *Name;
    } cases[] = {{0, "RadRing"}, {1, "AngleRing"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        HobermanHost h;
        ASSERT_TRUE(h.Loaded);
        const size_t before = h.Host.SceneNames().size();
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_HOBERMAN_2D", {{"Name", c.Name},
                                                         {"Curve", h.Circle},
                                                         {"Hober Type", c.Type},
                                                         {"Num Of Scissors", 12},
                                                         {"Pins Holes Diams", Pt{0.015, 0.03, 0.02}}}));
        EXPECT_EQ(h.Host.SceneNames().size(), before + 1);
        const VPObjectStruct *res = h.Host.Result(c.Name);
        ASSERT_NE(res, nullptr);
        const auto links = Members(Members(res)[0]);
        ASSERT_EQ(links.size(), 24u);
        const VPObjectStruct *cut = Members(links[0])[1];
        ASSERT_TRUE(VP_IS_POLYLINE_OBJ(cut));
        // Holes 1..3 of the first link: its two ends and its pivot.
        for (int i = 1; i <= 3; i++) {
            const auto hole = Polyline(cut, i);
            const Pt o = Centre(hole);
            for (const Pt &p : hole)
                EXPECT_NEAR(std::hypot(p[0] - o[0], p[1] - o[1]), 0.01, 1e-12);
        }
        // An angulated link pivots in the middle of the strip (default
        // offset 0.1); a straight one where the links cross, nearer the
        // inner edge of this ring.
        const Pt pivot = Centre(Polyline(cut, 2));
        const double r = std::hypot(pivot[0], pivot[1]);
        if (c.Type == 1)
            EXPECT_NEAR(r, 1.05, 1e-9);
        else
            EXPECT_GT(std::fabs(r - 1.05), 1e-3);
        // Twelve scissors around a circle: a twelfth of a turn about its
        // centre maps the whole ring (links, holes and pins) onto itself,
        // and a turn by half that does not.
        std::vector<Pt> all;
        Vertices(res, all);
        ASSERT_GT(all.size(), 24u * 4u);
        const double tol = 0.0005; // the row's default Tol.
        EXPECT_LT(FarthestAfterTurn(all, M_PI / 6.0), tol);
        EXPECT_GT(FarthestAfterTurn(all, M_PI / 12.0), 10 * tol);
    }
}

} // namespace
