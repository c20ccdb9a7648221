// "Vol. Vis. properties" on the headless host: the range it shows and uses,
// the coordinate it clamps, its messages, the slicing plane and the colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "KelmoHarnessPanel.h"
#include "KelmoHarnessTexts.h"
#include "attr.h"
#include "geom.h"

namespace
{

using Field = std::function<void(double X, double Y, double Z, double *Out)>;

// A linear Bezier trivariate over the unit cube with the field at its corners.
TrivTVStruct *Corners(CagdPointType PType, const Field &Fn)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, PType);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                double out[CAGD_MAX_PT_SIZE] = {};
                Fn(i, j, k, out);
                for (int c = 0; c < CAGD_NUM_OF_PT_COORD(PType); c++)
                    tv->Points[c + 1][TRIV_MESH_UVW(tv, i, j, k)] = out[c];
            }
    return tv;
}

struct VisScene {
    VisScene()
    {
        EXPECT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Cube = Add(Corners(CAGD_PT_E3_TYPE, [](double x, double y, double z, double *o) {
                       o[0] = x;
                       o[1] = y;
                       o[2] = z;
                   }),
                   "Cube");
    }
    std::string Add(TrivTVStruct *TV, const char *Name)
    {
        return Host.AddObject(WithName(VPGenTRIVARObject(TV), Name));
    }
    // The property 2 + 3 x (from 2 to 5 over the cube).
    std::string LinearX() { return Add(Corners(CAGD_PT_E1_TYPE, [](double x, double, double, double *o) { o[0] = 2 + 3 * x; }), "PropX"); }
    KelmoHarnessPanel *Open(const std::string &Prop, const std::string &Rest = "")
    {
        return Host.OpenPanel("VRN_MDLR_VOLUMETRIC_VISUAL",
                              "G\"Vis\";O\"" + Cube + "\";O\"" + Prop + "\";" + Rest);
    }
    KelmoPluginHarness Host;
    std::string Cube;
};

// The colour of the vertex whose x is nearest X.
std::array<int, 3> ColourAtX(const VPObjectStruct *Poly, double X)
{
    std::array<int, 3> best = {-1, -1, -1};
    double bestD = 1e300;
    for (const VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            int r, g, b;
            if (AttrIDGetRGBColor(v->Attr, &r, &g, &b) && std::fabs(v->Coord[0] - X) < bestD) {
                bestD = std::fabs(v->Coord[0] - X);
                best = {r, g, b};
            }
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return best;
}

const VPObjectStruct *TempNamed(const KelmoPluginHarness &Host, const char *Name)
{
    for (const VPObjectStruct *obj : Host.TempDisplayObjects())
        if (obj->ObjName != nullptr && strcasecmp(obj->ObjName, Name) == 0)
            return obj; // the host keeps names upper-case
    return nullptr;
}

// The function's result: inserted (after OK or Apply) or shown by an update.
const VPObjectStruct *Shown(const KelmoPluginHarness &Host)
{
    const VPObjectStruct *inserted = Host.Result("Vis");
    return inserted != nullptr ? inserted : TempNamed(Host, "Vis");
}

const std::array<int, 3> kFirst = {120, 60, 255}, kSecond = {255, 125, 20};

void ExpectColour(const std::array<int, 3> &Got, const std::array<int, 3> &Want, const char *What)
{
    for (size_t i = 0; i < 3; i++)
        EXPECT_NEAR(Got[i], Want[i], 1) << What << " channel " << i;
}

TEST(VolumeVisualisationTest, RangeComesFromThePropertyUnlessTyped)
{
    VisScene s;
    const std::string prop = s.LinearX();
    KelmoHarnessPanel *panel = s.Open(prop);
    ASSERT_NE(panel, nullptr);
    // The first update writes the property's x range, and colours by it.
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 0), 2);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 5);
    ASSERT_NE(Shown(s.Host), nullptr) << AllMessages(s.Host);
    ExpectColour(ColourAtX(Shown(s.Host), 0), kFirst, "x = 0");
    ExpectColour(ColourAtX(Shown(s.Host), 1), kSecond, "x = 1");
    EXPECT_FALSE(s.Host.IsVisible(s.Cube));
    // A typed maximum stays for its own update; another control recomputes.
    ASSERT_TRUE(panel->SetCoordinate(4, 1, 3.5));
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 3.5);
    ExpectColour(ColourAtX(Shown(s.Host), 0.5), kSecond, "typed: x = 0.5 is the top");
    ASSERT_TRUE(panel->SetNumber(10, 0.3));
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 5);
    // Apply uses the range shown.
    ASSERT_TRUE(panel->SetCoordinate(4, 1, 3.5));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    ASSERT_NE(s.Host.Result("Vis"), nullptr);
    ExpectColour(ColourAtX(s.Host.Result("Vis"), 0.75), kSecond, "Apply with max 3.5");
    EXPECT_EQ(AllMessages(s.Host).find("singular"), std::string::npos);
}

TEST(VolumeVisualisationTest, CoordinatesAreClampedAndColourModeSpansTheColourCoordinates)
{
    VisScene s;
    // Three coordinates (x, y, 10 z): coordinate 5 is lowered to 3.
    const std::string three = s.Add(Corners(CAGD_PT_E3_TYPE, [](double x, double y, double z, double *o) {
                                        o[0] = x;
                                        o[1] = y;
                                        o[2] = 10 * z;
                                    }),
                                    "Three");
    KelmoHarnessPanel *panel = s.Open(three, "I5;");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(AllMessages(s.Host).find("Property coordinates requested (5) is above dimension of "
                                       "property object [1..3]. Used 3 instead.\n"),
              std::string::npos)
        << AllMessages(s.Host);
    EXPECT_EQ(panel->Integer(3), 3);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 10);
    s.Host.Close();

    // Coordinate 0: coordinates 1 to 3 of three, 4 to 6 of six; no colour bar.
    const std::string six = s.Add(Corners(CAGD_PT_E6_TYPE, [](double x, double y, double, double *o) {
                                      o[0] = o[1] = o[2] = -50;
                                      o[3] = 0.2 + 0.5 * x;
                                      o[4] = 0.1 + y;
                                      o[5] = 0.4;
                                  }),
                                  "Six");
    const struct {
        std::string Prop;
        double Min, Max;
    } cases[] = {{three, 0, 10}, {six, 0.1, 1.1}};
    for (const auto &c : cases) {
        panel = s.Open(c.Prop, "I0;");
        ASSERT_NE(panel, nullptr);
        EXPECT_DOUBLE_EQ(panel->Coordinate(4, 0), c.Min) << c.Prop;
        EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), c.Max) << c.Prop;
        EXPECT_EQ(panel->Integer(11), 0);
        EXPECT_FALSE(panel->Enabled(11));
        s.Host.Close();
    }
}

TEST(VolumeVisualisationTest, SingularAndEmptyMapMessages)
{
    VisScene s;
    const std::string flat = s.Add(Corners(CAGD_PT_E3_TYPE, [](double, double, double, double *o) {
                                       o[0] = o[1] = o[2] = 0.5;
                                   }),
                                   "Flat");
    ASSERT_NE(s.Open(flat), nullptr);
    EXPECT_NE(AllMessages(s.Host).find("Property values are (almost) singular.\n"),
              std::string::npos);
    s.Host.Close();
    // Displacements take no range: no such message (a constant shift is fine).
    VisScene d;
    const std::string shift = d.Add(Corners(CAGD_PT_E3_TYPE, [](double, double, double, double *o) {
                                        o[0] = o[1] = o[2] = 0.5;
                                    }),
                                    "Shift");
    ASSERT_NE(d.Open(shift, "I1;V0 1 0;c2,120 60 255,255 125 20;s4;T1301;R2;"), nullptr);
    EXPECT_EQ(AllMessages(d.Host).find("singular"), std::string::npos) << AllMessages(d.Host);
    const VPObjectStruct *moved = Shown(d.Host);
    ASSERT_NE(moved, nullptr) << AllMessages(d.Host);
    ASSERT_EQ(moved->ObjType, VP_OBJ_TRIVAR);
    const TVPt corner = At(moved->U.Trivars, 1, 1, 1);
    EXPECT_LT(Dist(corner, {2, 2, 2}), 1e-12); // moved by twice the property
    d.Host.Close();

    VisScene e;
    const std::string prop = e.LinearX();
    ASSERT_NE(e.Open(prop, "I1;V0 1 0;c0;"), nullptr);
    EXPECT_NE(AllMessages(e.Host).find("Color Map is empty. Please select colors first.\n"),
              std::string::npos)
        << AllMessages(e.Host);
    EXPECT_EQ(e.Host.Result("Vis"), nullptr);
}

// The smallest box of a temporary surface's control points.
bool SrfBox(const VPObjectStruct *Obj, double Min[3], double Max[3])
{
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_SURFACE || Obj->U.Srfs == nullptr)
        return false;
    const CagdSrfStruct *srf = Obj->U.Srfs;
    for (int c = 0; c < 3; c++)
        Min[c] = 1e300, Max[c] = -1e300;
    for (int i = 0; i < srf->ULength * srf->VLength; i++)
        for (int c = 0; c < 3; c++) {
            Min[c] = std::min(Min[c], srf->Points[c + 1][i]);
            Max[c] = std::max(Max[c], srf->Points[c + 1][i]);
        }
    return true;
}

// The z extent of a shown polygon object's vertices.
std::array<double, 2> ZExtent(const VPObjectStruct *Poly)
{
    std::array<double, 2> z = {1e300, -1e300};
    for (const std::array<double, 3> &p : KelmoHarnessVertices(Poly))
        z = {std::min(z[0], p[2]), std::max(z[1], p[2])};
    return z;
}

TEST(VolumeVisualisationTest, ModeSwitchOnThePanelChangesWhatIsDrawn)
{
    VisScene s;
    const std::string prop = s.LinearX();
    KelmoHarnessPanel *panel = s.Open(prop, "I1;V0 1 0;c2,120 60 255,255 125 20;");
    ASSERT_NE(panel, nullptr);
    constexpr int kMode = 6;
    // Boundary surfaces: the whole cube's height.
    ASSERT_NE(Shown(s.Host), nullptr) << AllMessages(s.Host);
    std::array<double, 2> z = ZExtent(Shown(s.Host));
    EXPECT_NEAR(z[0], 0, 1e-12);
    EXPECT_NEAR(z[1], 1, 1e-12);
    // Planar Section chosen on the panel: the plane three times as wide as
    // the cube at its mid height, the section in it.
    ASSERT_TRUE(panel->SetInteger(kMode, 2));
    EXPECT_EQ(panel->Integer(kMode), 2);
    double lo[3], hi[3];
    ASSERT_TRUE(SrfBox(TempNamed(s.Host, "Plane"), lo, hi)) << AllMessages(s.Host);
    const double wantLo[3] = {-1, -1, 0.5}, wantHi[3] = {2, 2, 0.5};
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(lo[c], wantLo[c], 1e-12) << c;
        EXPECT_NEAR(hi[c], wantHi[c], 1e-12) << c;
    }
    ASSERT_NE(Shown(s.Host), nullptr) << AllMessages(s.Host);
    z = ZExtent(Shown(s.Host));
    EXPECT_NEAR(z[0], 0.5, 1e-12);
    EXPECT_NEAR(z[1], 0.5, 1e-12);
    // Back to boundary surfaces: the plane goes, the boundary comes back.
    ASSERT_TRUE(panel->SetInteger(kMode, 0));
    EXPECT_EQ(TempNamed(s.Host, "Plane"), nullptr);
    ASSERT_NE(Shown(s.Host), nullptr) << AllMessages(s.Host);
    z = ZExtent(Shown(s.Host));
    EXPECT_NEAR(z[0], 0, 1e-12);
    EXPECT_NEAR(z[1], 1, 1e-12);
}

TEST(VolumeVisualisationTest, PlanarSectionCutsAtThePlaneAndCancelShowsTheModel)
{
    VisScene s;
    const std::string prop = s.LinearX();
    // Planar Section from the first update: the plane comes up with the panel.
    KelmoHarnessPanel *panel = s.Open(prop, "I1;V0 1 0;c2,120 60 255,255 125 20;s2;");
    ASSERT_NE(panel, nullptr);
    // The plane is made at the cube's mid height: the section lies at
    // z = 0.5, coloured by x.
    ASSERT_TRUE(panel->SetNumber(10, 0.2));
    const VPObjectStruct *section = Shown(s.Host);
    ASSERT_NE(section, nullptr) << AllMessages(s.Host);
    for (const VPPolygonStruct *pl = section->U.Pl; pl != nullptr; pl = pl->Pnext)
        EXPECT_NEAR(pl->PVertex->Coord[2], 0.5, 1e-12);
    ExpectColour(ColourAtX(section, 1), kSecond, "slice at x = 1");
    EXPECT_FALSE(s.Host.IsVisible(s.Cube));
    ASSERT_NE(TempNamed(s.Host, "Plane"), nullptr); // kept while under transformation
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_EQ(TempNamed(s.Host, "Plane"), nullptr);
    EXPECT_TRUE(s.Host.IsVisible(s.Cube));
}

} // namespace
