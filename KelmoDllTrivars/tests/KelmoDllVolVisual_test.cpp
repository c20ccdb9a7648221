// "Vol. Vis. properties" on the headless host: the range it shows and uses,
// the coordinate it clamps, its messages, the slicing plane and the colours.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "KelmoHarnessPanel.h"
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

TEST(VolumeVisualisationTest, PlanarSectionCutsAtThePlaneAndCancelShowsTheModel)
{
    VisScene s;
    const std::string prop = s.LinearX();
    // Planar Section from the first update: the plane comes up with the panel.
    KelmoHarnessPanel *panel = s.Open(prop, "I1;V0 1 0;c2,120 60 255,255 125 20;s2;");
    ASSERT_NE(panel, nullptr);
    // The plane is made at the cube's mid height (the headless host keeps no
    // transformation tool, so the update's insertion takes it off the
    // display): the section lies at z = 0.5, coloured by x.
    ASSERT_TRUE(panel->SetNumber(10, 0.2));
    const VPObjectStruct *section = Shown(s.Host);
    ASSERT_NE(section, nullptr) << AllMessages(s.Host);
    for (const VPPolygonStruct *pl = section->U.Pl; pl != nullptr; pl = pl->Pnext)
        EXPECT_NEAR(pl->PVertex->Coord[2], 0.5, 1e-12);
    ExpectColour(ColourAtX(section, 1), kSecond, "slice at x = 1");
    EXPECT_FALSE(s.Host.IsVisible(s.Cube));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_EQ(TempNamed(s.Host, "Plane"), nullptr);
    EXPECT_TRUE(s.Host.IsVisible(s.Cube));
}

} // namespace
