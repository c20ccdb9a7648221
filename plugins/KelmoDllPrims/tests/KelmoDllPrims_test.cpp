// The primitives plug-in on the headless host: its menu widgets and the
// type/fineness panel against the kernel's settings, and each constructor's
// checks and geometry against values computed here (bounding boxes, radii,
// vertex orders, polygon counts).
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "geom.h"
#include "prim.h"

namespace
{

// Runs the plug-in's functions from coded parameter strings and compares kernel settings, logged
// texts and scene objects with values worked out by hand. The kernel's settings are global and
// outlast a host, so LoadedHost puts the primitive type back to polygons at both ends of its life,
// and tests that clear the rational flag set it again themselves. Fixture tests share one host for
// the whole test, while the table tests load a new one for each case, so that scene and log hold
// that case alone.
[[maybe_unused]] std::vector<std::string> BaseNames(const KelmoPluginHarness &Host)
{
    return KelmoHarnessBaseNames(Host);
}

// Every text logged at any level (status texts included).
std::vector<std::string> AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessAllTexts(Host, 10);
}

// Searches for a part of the text, so prefixes and line ends do not matter. Tests also use it the
// other way round, to show that a refusal was not reported.
bool Logged(const KelmoPluginHarness &Host, const std::string &Part)
{
    for (const std::string &text : AllMessages(Host))
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

// Reads a setting through its setter, which returns the value in force when called. The second
// call writes that value back, so the setting ends unchanged even if the query itself replaced it.
int KernelSetting(int (*Setter)(int))
{
    const int value = Setter(VORN_QUERY_INT_VALUE);
    Setter(value);
    return value;
}

// Copies the vertices out in list order, so tests can compare them with plain arrays. Obj must be
// a polygonal object, since U.Pl is read without a check of its type, and each polygon needs at
// least one vertex.
std::vector<std::vector<std::array<double, 3>>> Polygons(const VPObjectStruct *Obj)
{
    std::vector<std::vector<std::array<double, 3>>> polygons;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<std::array<double, 3>> vertices;
        const VPVertexStruct *v = pl->PVertex;
        // The body runs before the test because in a circular list the first vertex is also the
        // end mark. The null test ends open lists, so both forms are read once through.
        do {
            vertices.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        polygons.push_back(vertices);
    }
    return polygons;
}

// A harness with the plug-in loaded and the kernel making polygons. One at a
// time: each installs the host's services for its lifetime.
class LoadedHost
{
  public:
    LoadedHost()
    {
        // The result is kept for the caller to check, since a fatal gtest assertion cannot be used
        // in a constructor.
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    }
    // Runs before the Host member is destroyed and undoes a type a test has set, such as surfaces,
    // which would otherwise carry over into the next test.
    ~LoadedHost() { PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS); }
    // The only object the scene holds, or null.
    const VPObjectStruct *Made() const
    {
        const std::vector<std::string> names = Host.SceneNames();
        // Several objects also give null, so a test that checks for null fails on a surplus object
        // as well as on a missing one.
        return names.size() == 1 ? Host.SceneObject(names[0]) : nullptr;
    }
    KelmoPluginHarness Host;
    bool Loaded = false;
};

// Holds the host by pointer so that it is created in SetUp and gone after TearDown, before the
// next test makes its own.
class PrimsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Fixture = std::make_unique<LoadedHost>();
        // A fatal failure here keeps the test body from running, so the tests need not check the
        // load again.
        ASSERT_TRUE(Fixture->Loaded) << ::testing::PrintToString(AllMessages(Fixture->Host));
    }
    void TearDown() override { Fixture.reset(); }
    const VPObjectStruct *Made() const { return Fixture->Made(); }
    std::unique_ptr<LoadedHost> Fixture;
};

VrnDspActionArgStruct Query()
{
    VrnDspActionArgStruct arg{};
    arg.Query = true;
    return arg;
}

// T decides how many bytes are written and must match what the widget reads: int32_t for the
// fineness, uint8_t for the rational flag. Query stays false from the zero initialization, which
// makes this a set request.
template <typename T> VrnDspActionArgStruct Apply(T Value)
{
    VrnDspActionArgStruct arg{};
    std::memcpy(arg.Value, &Value, sizeof(Value));
    return arg;
}

VrnDspActionArgStruct ApplyText(const char16_t *Text)
{
    VrnDspActionArgStruct arg{};
    // The added 1 copies the terminator too. The text with its terminator has to fit in Value, as
    // nothing here checks the length.
    std::memcpy(arg.Value, Text, (std::char_traits<char16_t>::length(Text) + 1) * sizeof(char16_t));
    return arg;
}

// The order of the list is part of the test: row i must have the first row's Id plus i, so adding
// or moving a row in the plug-in's table means changing this list as well.
TEST_F(PrimsTest, RegistersThirteenRowsWithConsecutiveIdsAndWidgetKinds)
{
    const char *ids[] = {"VRN_MDLR_PRIM_MENU_TYPE",   "VRN_MDLR_PRIM_MENU_SRF_RATIONAL",
                         "VRN_MDLR_PRIM_MENU_FINENESS", "VRN_MDLR_PRIM_TYPE_FINENESS",
                         "VRN_MDLR_PRIM_POINT",       "VRN_MDLR_PRIM_POLY",
                         "VRN_MDLR_PRIM_BOX",         "VRN_MDLR_PRIM_GBOX",
                         "VRN_MDLR_PRIM_SPHERE",      "VRN_MDLR_PRIM_CYLINDER",
                         "VRN_MDLR_PRIM_CONE",        "VRN_MDLR_PRIM_CON2",
                         "VRN_MDLR_PRIM_TORUS"};
    const VrnMdlrFuncTableStruct *first = Fixture->Host.Row(ids[0]);
    ASSERT_NE(first, nullptr);
    for (unsigned i = 0; i < 13; i++) {
        const VrnMdlrFuncTableStruct *row = Fixture->Host.Row(ids[i]);
        ASSERT_NE(row, nullptr) << ids[i];
        EXPECT_EQ(row->Id, first->Id + i) << ids[i];
        // The three menu rows come first and have widget kinds 4, 2 and 6; the panel and the
        // constructors have kind 0. The next check pairs this with the icon, which only the menu
        // rows lack.
        EXPECT_EQ(VrnMdlrMenuWidgetKindOf(*row), i == 0 ? 4 : i == 1 ? 2 : i == 2 ? 6 : 0);
        EXPECT_EQ(row->Icon == nullptr, i < 3) << ids[i];
    }
}

// Goes through the three widgets in both directions, comparing the kernel's value with the one a
// query returns, since the two may differ.
TEST_F(PrimsTest, MenuWidgetsReadAndSetTheSettingsAndTheKernel)
{
    // Right after loading: fineness 16, rational 1.
    VrnDspActionArgStruct fineness = Query();
    ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", fineness));
    int32_t value = 0;
    std::memcpy(&value, fineness.Value, sizeof(value));
    EXPECT_EQ(value, 16);
    VrnDspActionArgStruct rational = Query();
    ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_SRF_RATIONAL", rational));
    EXPECT_EQ(rational.Value[0], 1);

    // A fineness reaches the kernel even: 17 gives 16, 3 gives 2.
    for (auto [set, resolution] : {std::pair{17, 16}, {3, 2}, {40, 40}}) {
        VrnDspActionArgStruct arg = Apply<int32_t>(set);
        ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", arg));
        EXPECT_EQ(KernelSetting(PrimSetResolution), resolution) << set;
        VrnDspActionArgStruct back = Query();
        Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", back);
        std::memcpy(&value, back.Value, sizeof(value));
        // The query returns the number as set, not the one the kernel got: after 17 it gives 17
        // while the resolution is 16.
        EXPECT_EQ(value, set);
    }

    VrnDspActionArgStruct off = Apply<uint8_t>(0);
    ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_SRF_RATIONAL", off));
    EXPECT_EQ(KernelSetting(PrimSetSurfacePrimitiveRational), 0);
    // Restores the kernel's flag directly, because it would stay 0 for the tests that follow.
    PrimSetSurfacePrimitiveRational(1);

    // The type by its text; a text that is none of the seven gives 0.
    for (auto [text, type] : {std::pair<const char16_t *, int>{u"Model", 2},
                              {u"Singular VModel", 6}, {u"Nonsense", 0}, {u"Surface", 1},
                              {u"Surfac", 0}}) {
        VrnDspActionArgStruct arg = ApplyText(text);
        ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_TYPE", arg));
        // The unknown texts come after types 6 and 1, so a widget that merely ignored them would
        // leave the old type and fail here. Surfac shows that the beginning of a name is not
        // enough.
        EXPECT_EQ(KernelSetting(PrimSetGeneratePrimType), type);
    }
    VrnDspActionArgStruct choices = Query();
    ASSERT_TRUE(Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_TYPE", choices));
    const wchar_t *const *names = nullptr;
    // For a query the widget stores the address of its name list in Value, so the bytes are copied
    // into a pointer and not into text.
    std::memcpy(&names, choices.Value, sizeof(names));
    ASSERT_NE(names, nullptr);
    int count = 0;
    // The list has no count and ends with a null pointer.
    while (names[count] != nullptr)
        count++;
    EXPECT_EQ(count, 7);
    // A name's place in the list is its type number, so Singular Trivariate has to be at 4.
    EXPECT_EQ(std::wstring(names[4]), L"Singular Trivariate");

    // Called without a value record the widgets do nothing (and do not crash).
    PrimSetResolution(20);
    EXPECT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_MENU_FINENESS", "", {0}));
    EXPECT_EQ(KernelSetting(PrimSetResolution), 20);
}

// The coding selects type 1, fineness 9 and rational off. Fineness 9 reaches the kernel as 8,
// although the panel disables that field for types other than 0.
TEST_F(PrimsTest, TypeFinenessPanelSetsTheKernelAndReportsTheType)
{
    ASSERT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_TYPE_FINENESS", "s1;I9;B0;", {VRN_MDLR_EVENT_APPLY}));
    EXPECT_EQ(KernelSetting(PrimSetGeneratePrimType), 1);
    EXPECT_EQ(KernelSetting(PrimSetResolution), 8);
    EXPECT_EQ(KernelSetting(PrimSetSurfacePrimitiveRational), 0);
    EXPECT_TRUE(Logged(Fixture->Host, "PrimType = 1"));
    // Its values are the plug-in's settings: the menu widget reads them back.
    VrnDspActionArgStruct fineness = Query();
    Fixture->Host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", fineness);
    int32_t value = 0;
    std::memcpy(&value, fineness.Value, sizeof(value));
    EXPECT_EQ(value, 9);
    PrimSetSurfacePrimitiveRational(1);
}

// One coded call and the text it must log; the coding lists the parameters in panel order,
// starting with the name where there is one.
struct RefusedCase {
    const char *StrId;
    const char *Coding;
    const char *Message; // null: built
};

// Each refused row has one bad value among good ones, so the message names the check that caught
// it. The one row without a message shows that a negative box width is accepted.
TEST(PrimsTableTest, ConstructorChecksReportTheirMessagesAndBuildNothing)
{
    // Zero is judged with a tolerance: a height of 1e-15 counts as zero length, and (1, 0, 0) and
    // (1, 0, 0.000001) count as collinear. Wording and full stops differ between the solids, and
    // the texts here keep those differences.
    const RefusedCase cases[] = {
        {"VRN_MDLR_PRIM_BOX", "G\"B\";V0 0 0;R1;R0;R1;B0;",
         "One or more of the dimensions are zero length. Ignored"},
        {"VRN_MDLR_PRIM_BOX", "G\"B\";V0 0 0;R-1;R2;R1;B0;", nullptr},
        {"VRN_MDLR_PRIM_GBOX", "G\"G\";V0 0 0;V1 0 0;V1 0 0.000001;V0 0 1;B0;",
         "Two of the vectors are collinear.  Ignored"},
        {"VRN_MDLR_PRIM_GBOX", "G\"G\";V0 0 0;V1 0 0;V0 1 0;V0 0 0;B0;",
         "One or more of the vectors are zero length.  Ignored"},
        {"VRN_MDLR_PRIM_SPHERE", "G\"S\";V0 0 0;R0;I16;B0;",
         "Radius specified is zero or negative.  Ignored"},
        {"VRN_MDLR_PRIM_CYLINDER", "G\"C\";V0 0 0;V0 0 0;R1;B1;B1;I16;B0;",
         "Height specified is zero length.  Ignored."},
        {"VRN_MDLR_PRIM_CYLINDER", "G\"C\";V0 0 0;V0 0 1;R0;B1;B1;I16;B0;",
         "Radius specified is non-positive.  Ignored"},
        {"VRN_MDLR_PRIM_CONE", "G\"C\";V0 0 0;V0 0 0;R1;B1;I16;B0;",
         "Height specified is zero length.  Ignored"},
        {"VRN_MDLR_PRIM_CONE", "G\"C\";V0 0 0;V0 0 1;R-1;B1;I16;B0;",
         "Radius specified is non-positive.  Ignored"},
        {"VRN_MDLR_PRIM_CON2", "G\"T\";V0 0 0;V0 0 1e-15;R1;R1;B1;B1;I16;B0;",
         "Height specified is zero length.  Ignored"},
        {"VRN_MDLR_PRIM_CON2", "G\"T\";V0 0 0;V0 0 1;R0;R1;B1;B1;I16;B0;",
         "Bottom radius specified is zero or negative.  Ignored"},
        {"VRN_MDLR_PRIM_CON2", "G\"T\";V0 0 0;V0 0 1;R1;R0;B1;B1;I16;B0;",
         "Top radius specified is zero or negative.  Ignored"},
        {"VRN_MDLR_PRIM_TORUS", "G\"T\";V0 0 0;V0 0 0;R1;R0.2;I16;B0;",
         "Normal specified is zero length.  Ignored"},
        {"VRN_MDLR_PRIM_TORUS", "G\"T\";V0 0 0;V0 0 1;R0;R0.2;I16;B0;",
         "Major radius specified is zero or negative.  Ignored"},
        {"VRN_MDLR_PRIM_TORUS", "G\"T\";V0 0 0;V0 0 1;R1;R0;I16;B0;",
         "Minor radius specified is zero or negative.  Ignored"},
        {"VRN_MDLR_PRIM_POLY", "G\"P\";B0;LV2,0 0 0,1 0 0;B0;",
         "Incorrect number of points (2), expecting at least 3."},
        {"VRN_MDLR_PRIM_POLY", "G\"P\";B1;LV1,0 0 0;B0;",
         "Incorrect number of points (1), expecting at least 2."},
        {"VRN_MDLR_PRIM_POINT", "G\"POINT\";LP0;", "No control point to build."},
    };
    for (const RefusedCase &c : cases) {
        // A new host for each row starts with an empty scene, which the object counts below depend
        // on.
        LoadedHost loaded;
        KelmoPluginHarness &host = loaded.Host;
        ASSERT_TRUE(loaded.Loaded);
        ASSERT_TRUE(host.Run(c.StrId, c.Coding)) << c.Coding;
        const std::vector<std::string> messages = AllMessages(host);
        if (c.Message == nullptr) {
            EXPECT_EQ(host.SceneNames().size(), 1u) << c.Coding;
            continue;
        }
        EXPECT_TRUE(host.SceneNames().empty()) << c.Coding;
        // A logged text may have something in front of the message and one newline behind it, so
        // its end is compared. The size test stands first, which keeps an empty text from reaching
        // back().
        bool found = false;
        for (const std::string &text : messages)
            // The whole message, so a missing or extra full stop shows.
            found = found || (text.size() >= std::strlen(c.Message) &&
                              text.compare(text.size() - std::strlen(c.Message) -
                                               (text.back() == '\n' ? 1 : 0),
                                           std::strlen(c.Message), c.Message) == 0);
        EXPECT_TRUE(found) << c.Coding << "\n" << ::testing::PrintToString(messages);
    }
}

// A negative dimension extends the box to the other side of its corner: from x = 1 a width of -2
// covers -1 to 1. The other axes of that row end at 2 + 0.5 = 2.5 and 3 + 4 = 7.
TEST(PrimsTableTest, BoxesCoverTheirCornerAndDimensions)
{
    struct Case {
        const char *Coding;
        double Min[3], Max[3];
    } cases[] = {
        {"G\"Box\";V0 0 0;R1;R1;R1;B0;", {0, 0, 0}, {1, 1, 1}},
        {"G\"Box\";V1 2 3;R-2;R0.5;R4;B0;", {-1, 2, 3}, {1, 2.5, 7}},
    };
    for (const Case &c : cases) {
        LoadedHost loaded;
        KelmoPluginHarness &host = loaded.Host;
        ASSERT_TRUE(loaded.Loaded);
        ASSERT_TRUE(host.Run("VRN_MDLR_PRIM_BOX", c.Coding));
        // The name is given as Box and found as BOX, so the expected name is in capitals.
        ASSERT_EQ(BaseNames(host), std::vector<std::string>{"BOX"});
        const VPObjectStruct *box = host.Result("BOX");
        GMBBBboxStruct bbox;
        ASSERT_NE(GMBBComputeBboxObject(box, &bbox, false), nullptr);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(bbox.Min[i], c.Min[i], 1e-12) << c.Coding;
            EXPECT_NEAR(bbox.Max[i], c.Max[i], 1e-12) << c.Coding;
        }
        // Without the triangles flag each side of the box stays one polygon.
        EXPECT_EQ(Polygons(box).size(), 6u);
    }
}

// Only the absence of the two refusal texts is checked here; the test says nothing about the shape
// that is built from such directions.
TEST_F(PrimsTest, GeneralBoxOfParallelButUnequalDirectionsPassesTheChecks)
{
    // (1, 0, 0) and (2, 0, 0) differ by more than the collinearity tolerance.
    ASSERT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_GBOX", "G\"G\";V0 0 0;V1 0 0;V2 0 0;V0 0 1;B0;"));
    EXPECT_FALSE(Logged(Fixture->Host, "collinear"));
    EXPECT_FALSE(Logged(Fixture->Host, "zero length"));
}

// The sphere has its centre at (1, -1, 0.5) and radius 2, so each vertex is measured from there;
// the last flag of the coding asks for triangles.
TEST_F(PrimsTest, PolygonalSphereVerticesLieOnItAndTrianglesOnlyLeavesTriangles)
{
    ASSERT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_SPHERE", "G\"Ball\";V1 -1 0.5;R2;I12;B1;"));
    const VPObjectStruct *sphere = Made();
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(sphere->ObjType, VP_OBJ_POLY);
    const auto polygons = Polygons(sphere);
    // Without a lower bound on the count, an empty list would pass the loop below with nothing
    // checked.
    ASSERT_GT(polygons.size(), 20u);
    for (const auto &polygon : polygons) {
        EXPECT_EQ(polygon.size(), 3u);
        for (const auto &v : polygon)
            EXPECT_NEAR(std::hypot(v[0] - 1, v[1] + 1, v[2] - 0.5), 2.0, 1e-9);
    }
    // The sphere passes on its own fineness parameter; 12 is even and arrives unchanged.
    EXPECT_EQ(KernelSetting(PrimSetResolution), 12);
}

TEST_F(PrimsTest, SurfaceSphereWithTrianglesOnlyIsInsertedWithTheMessage)
{
    // Has to come after SetUp, which selects polygons, and before the run, since the constructor
    // builds in the type set at that moment.
    PrimSetGeneratePrimType(PRIM_TYPE_SURFACE);
    ASSERT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_SPHERE", "G\"Ball\";V0 0 0;R1;I16;B1;"));
    const VPObjectStruct *sphere = Made();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->ObjType, VP_OBJ_SURFACE);
    EXPECT_TRUE(Logged(Fixture->Host, "Non polygonal object cannot be converted to triangles.  Request "
                             "ignored."));
}

// Bottom cap off and top cap on. The base is at z = -1 and the height is 2, so the cap has to lie
// at z = 1.
TEST_F(PrimsTest, CylinderWithOnlyTheTopCapHasOneCapAtTheTop)
{
    ASSERT_TRUE(Fixture->Host.Run("VRN_MDLR_PRIM_CYLINDER", "G\"C\";V0 0 -1;V0 0 2;R0.5;B0;B1;I17;B0;"));
    const VPObjectStruct *cylinder = Made();
    ASSERT_NE(cylinder, nullptr);
    const auto polygons = Polygons(cylinder);
    // Fineness 17 is resolution 16: 16 sides and one cap.
    EXPECT_EQ(polygons.size(), 17u);
    int caps = 0;
    // Side polygons have no more than four vertices while a cap has one for each side, so the
    // vertex count is enough to tell them apart.
    for (const auto &polygon : polygons)
        if (polygon.size() > 4) {
            caps++;
            for (const auto &v : polygon)
                EXPECT_NEAR(v[2], 1.0, 1e-12);
        }
    // Guards the height check above, which would pass unnoticed if no cap had been found.
    EXPECT_EQ(caps, 1);
}

// The two forms store their points differently: a polyline holds the last table point first, a
// polygon the first. Code that walks the vertices has to allow for this.
TEST(PrimsTableTest, PolygonRunsInTableOrderAndPolylineInReverse)
{
    {
        // The inner block ends this host's life before the second one is made, as only one may
        // exist at a time.
        LoadedHost loaded;
        ASSERT_TRUE(loaded.Host.Run("VRN_MDLR_PRIM_POLY", "G\"Line\";B1;LV2,1 2 3,4 5 6;B0;"));
        const VPObjectStruct *line = loaded.Made();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(line));
        const auto lineVertices = Polygons(line);
        ASSERT_EQ(lineVertices.size(), 1u);
        EXPECT_EQ(lineVertices[0], (std::vector<std::array<double, 3>>{{4, 5, 6}, {1, 2, 3}}));
    }
    LoadedHost loaded;
    ASSERT_TRUE(loaded.Host.Run("VRN_MDLR_PRIM_POLY", "G\"Tri\";B0;LV3,0 0 0,1 0 0,0 1 0;B0;"));
    // The polygon is fetched by its name in capitals, although the coding says Tri.
    const VPObjectStruct *triangle = loaded.Host.Result("TRI");
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(triangle));
    const auto polygon = Polygons(triangle);
    ASSERT_EQ(polygon.size(), 1u);
    EXPECT_EQ(polygon[0], (std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    // Counter-clockwise seen from +z: the plane's normal is +z.
    EXPECT_NEAR(triangle->U.Pl->Plane[2], 1.0, 1e-12);
}

// POINT12 loses its first five characters and keeps the rest, giving CTLPT12. PT is shorter than
// five and is replaced as a whole.
TEST(PrimsTableTest, ControlPointNamesReplaceTheFirstFiveCharacters)
{
    struct Case {
        const char *Coding, *Name;
    } cases[] = {{"G\"POINT\";LP1,E3 1 2 3;", "CTLPT"},
                 {"G\"POINT12\";LP1,E3 1 2 3;", "CTLPT12"},
                 {"G\"PT\";LP1,E3 1 2 3;", "CTLPT"}};
    for (const Case &c : cases) {
        LoadedHost loaded;
        KelmoPluginHarness &host = loaded.Host;
        ASSERT_TRUE(loaded.Loaded);
        ASSERT_TRUE(host.Run("VRN_MDLR_PRIM_POINT", c.Coding));
        ASSERT_EQ(BaseNames(host), std::vector<std::string>{c.Name}) << c.Coding;
        const VPObjectStruct *point = host.Result(c.Name);
        EXPECT_EQ(point->ObjType, VP_OBJ_CTLPT);
        // The third coordinate of the E3 point 1 2 3 is found at index 3 and not 2, as the
        // coordinates start at index 1.
        EXPECT_EQ(point->U.CtlPt.Coords[3], 3.0);
    }
    // The default table: one E3 point at the origin.
    LoadedHost loaded;
    ASSERT_TRUE(loaded.Host.Run("VRN_MDLR_PRIM_POINT", ""));
    ASSERT_EQ(BaseNames(loaded.Host), std::vector<std::string>{"CTLPT"});
}

} // namespace
