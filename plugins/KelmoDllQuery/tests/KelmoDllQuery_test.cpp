// The query functions on the headless harness: what each reports on the
// status line and the result object it inserts, against values known in
// closed form.
#include <cmath>
#include <string>
#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "cagd.h"
#include "prim.h"

namespace
{

// GoogleTest builds a new fixture for each test, so every test has its own Host and the short
// result names cannot clash between tests.
class QueryTest : public testing::Test
{
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a plug-in
    // that did not load.
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    // The scene object a result named Name became (the scene may add its
    // unique id "_@..." and change the case), or null.
    const VPObjectStruct *Result(const std::string &Name)
    {
        for (const std::string &scene : Host.SceneNames()) {
            // A scene name "A_@12" is cut to "A". Without the mark, find gives npos and substr
            // keeps the whole name.
            const std::string base = scene.substr(0, scene.find("_@"));
            if (strcasecmp(base.c_str(), Name.c_str()) == 0)
                return Host.SceneObject(scene);
        }
        return nullptr;
    }
    double Number(const std::string &Name)
    {
        const VPObjectStruct *obj = Result(Name);
        // NaN compares false with everything, so a missing or non-numeric result fails EXPECT_NEAR
        // and EXPECT_LE instead of passing by chance.
        return obj != nullptr && obj->ObjType == VP_OBJ_NUMERIC ? obj->U.R : NAN;
    }
    bool Said(const std::string &Text) { return KelmoHarnessOnStatus(Host, Text); }
    std::string Query(const char *StrId, const std::string &ResultName, const std::string &Object)
    {
        // For the result "A" the argument text is G"A";O"name"; with the object's scene name. Run
        // is expected to succeed for unsuitable geometry too: the invalid cases below also come
        // through here, so true does not mean that a result was inserted.
        EXPECT_TRUE(Host.Run(StrId, "G\"" + ResultName + "\";O\"" + Object + "\";"));
        return ResultName;
    }
    // An open polyline through Pts.
    static VPObjectStruct *Polyline(std::initializer_list<std::array<double, 3>> Pts)
    {
        // The tail points at the link to fill next, first head and then each vertex's Pnext, so
        // the points keep their order and the first one needs no special case.
        VPVertexStruct *head = nullptr, **tail = &head;
        for (const auto &p : Pts) {
            *tail = VPAllocVertex2(nullptr);
            for (int k = 0; k < 3; k++)
                (*tail)->Coord[k] = p[k];
            tail = &(*tail)->Pnext;
        }
        VPObjectStruct *obj = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
        // The length check in QueryMeasure looks for this mark, and the area and volume checks
        // refuse an object that has it.
        VP_SET_POLYLINE_OBJ(obj);
        return obj;
    }
    std::string UnitCube()
    {
        const double origin[3] = {0, 0, 0};
        return Host.AddObject(PrimGenBOXObject(origin, 1, 1, 1));
    }
    KelmoPluginHarness Host;
};

// The mesh is flat-sided, so the values are exact but for rounding: six faces of area 1, and 1 x 1
// x 1 for the volume.
TEST_F(QueryTest, UnitCubeMeshHasAreaSixAndVolumeOne)
{
    const std::string cube = UnitCube();
    Query("VRN_MDLR_QUERY_AREA", "A", cube);
    Query("VRN_MDLR_QUERY_VOLUME", "V", cube);
    EXPECT_NEAR(Number("A"), 6.0, 1e-9);
    EXPECT_NEAR(Number("V"), 1.0, 1e-9);
    EXPECT_TRUE(Said("Evaluated area: 6.000000."));
    EXPECT_TRUE(Said("Evaluated volume: 1.000000."));
}

// The polyline is open, so the way back from (3,1,0) to the origin is not counted; with it the
// length would be about 7.16.
TEST_F(QueryTest, PolylineLengthIsReportedAndInserted)
{
    // Edges 3 and 1 (0,0,0) - (3,0,0) - (3,1,0): length 4.
    const std::string line = Host.AddObject(Polyline({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}));
    Query("VRN_MDLR_QUERY_LENGTH", "Length", line);
    EXPECT_TRUE(Said("Evaluated length: 4.000000."));
    EXPECT_NEAR(Number("Length"), 4.0, 1e-12);
}

TEST_F(QueryTest, CurveIsMeasuredOnPolylinesMadeForIt)
{
    // A circle that was never drawn: its polylines are made first; an
    // inscribed polyline is a little shorter than 2 pi.
    const double centre[3] = {0, 0, 0};
    const std::string circle = Host.AddObject(VPGenCRVObject(BspCrvCreateCircle(centre, 1)));
    Query("VRN_MDLR_QUERY_LENGTH", "L", circle);
    // The tolerance is 0.1 percent, about 0.0063 on 6.2832. It bounds how far the polyline may
    // fall short, while the next check allows no excess beyond rounding.
    EXPECT_NEAR(Number("L"), 2 * M_PI, 2 * M_PI * 1e-3);
    EXPECT_LE(Number("L"), 2 * M_PI + 1e-12);
}

TEST_F(QueryTest, FreeformSphereAreaAndVolumeComeFromItsPolygons)
{
    const double centre[3] = {0, 0, 0};
    const std::string sphere =
        Host.AddObject(VPGenSRFObject(CagdPrimSphereSrf(centre, 1, TRUE)));
    Query("VRN_MDLR_QUERY_AREA", "SA", sphere);
    Query("VRN_MDLR_QUERY_VOLUME", "SV", sphere);
    // Polygons only approximate the sphere, so one percent is allowed: about 0.126 on an area of
    // 12.566, and 0.042 on a volume of 4.189.
    EXPECT_NEAR(Number("SA"), 4 * M_PI, 4 * M_PI * 0.01);
    EXPECT_NEAR(Number("SV"), 4 * M_PI / 3, 4 * M_PI / 3 * 0.01);
    // Turned inside out by its parametrisation, it encloses the same volume.
    CagdSrfStruct *outward = CagdPrimSphereSrf(centre, 1, TRUE);
    // Reversing one parameter direction flips the surface's orientation and with it the sign of
    // the summed volume, which the function must drop.
    const std::string inverted =
        Host.AddObject(VPGenSRFObject(CagdSrfReverseDir(outward, CAGD_CONST_U_DIR)));
    // The reversed surface is separate from its source, which is still the test's to free.
    CagdSrfFree(outward);
    Query("VRN_MDLR_QUERY_VOLUME", "IV", inverted);
    EXPECT_NEAR(Number("IV"), 4 * M_PI / 3, 4 * M_PI / 3 * 0.01);
}

TEST_F(QueryTest, PolygonRepresentationOfAFreeformIsPolygonsOwnedByIt)
{
    const double centre[3] = {0, 0, 0};
    // This sphere is never given to the host's scene, so the test owns it and can free it to check
    // what goes with it.
    VPObjectStruct *sphere = VPGenSRFObject(CagdPrimSphereSrf(centre, 1, TRUE));
    VPObjectStruct *polys = KelmoMdlrDllGenPolygonRepresentation(nullptr, sphere);
    ASSERT_NE(polys, nullptr);
    EXPECT_EQ(polys->ObjType, VP_OBJ_POLY);
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(polys));
    // Made once: the second call hands back the same cached form.
    EXPECT_EQ(KelmoMdlrDllGenPolygonRepresentation(nullptr, sphere), polys);
    // After this polys dangles; freeing it as well would release it twice.
    VPFreeObject(sphere); // frees the cached polygons with it (checked under ASan)
}

TEST_F(QueryTest, ScriptLineMeasuresItsOwnObjectAndSaysWhyItFails)
{
    // A script variable is no scene object: the call is handed the object.
    VPObjectStruct *length = Host.RunScript(
        "P = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 3, 4, 0)));\nL = Kelmo_Length(P);\n", "L");
    // Fatal, because the lines below dereference the result.
    ASSERT_NE(length, nullptr) << ::testing::PrintToString(Host.Messages(5));
    ASSERT_EQ(length->ObjType, VP_OBJ_NUMERIC);
    // A Bezier curve with two control points is the straight segment between them, so its polyline
    // has the exact length, sqrt(9 + 16) = 5, and the tolerance can be tight.
    EXPECT_NEAR(length->U.R, 5.0, 1e-9);
    // The script's result is handed over to the test, which has to free it.
    VPFreeObject(length);

    // A point has no length: the line passes on the function's reason.
    EXPECT_EQ(Host.RunScript("Q = point(1, 2, 3);\nB = Kelmo_Length(Q);\n", "B"), nullptr);
    // The reason may stand in any of the messages returned, with other text around it, so each one
    // is searched for the wording.
    bool reason = false;
    for (const std::string &text : Host.Messages(5))
        reason = reason || text.find("Kelmo_Length: Invalid geometry to use in query computation.") !=
                               std::string::npos;
    EXPECT_TRUE(reason) << ::testing::PrintToString(Host.Messages(5));
}

// Kind selects the object to query; in the loop below, whatever is not "mesh" or "point" gets the
// polyline.
struct InvalidCase {
    const char *StrId;
    const char *Kind; // "mesh", "polyline", "point"
    const char *Message;
};

TEST_F(QueryTest, InvalidGeometryGivesTheFunctionsMessageAndNoResult)
{
    // The wording shows which check refused the object. A message naming the measure comes from
    // QueryMeasure, once a form was found that does not fit; "query computation" comes from
    // QueryPolyRepresentation, which has no form for a point.
    const InvalidCase cases[] = {
        {"VRN_MDLR_QUERY_LENGTH", "mesh", "Invalid geometry to use in length computation."},
        {"VRN_MDLR_QUERY_AREA", "polyline", "Invalid geometry to use in area computation."},
        {"VRN_MDLR_QUERY_VOLUME", "polyline", "Invalid geometry to use in volume computation."},
        {"VRN_MDLR_QUERY_LENGTH", "point", "Invalid geometry to use in query computation."},
        {"VRN_MDLR_QUERY_AREA", "point", "Invalid geometry to use in query computation."},
        {"VRN_MDLR_QUERY_VOLUME", "point", "Invalid geometry to use in query computation."},
    };
    const double origin[3] = {0, 0, 0};
    const std::string mesh = UnitCube();
    const std::string line = Host.AddObject(Polyline({{0, 0, 0}, {1, 0, 0}}));
    const std::string point = Host.AddObject(VPGenPTObject(&origin[0], &origin[1], &origin[2]));
    for (const InvalidCase &c : cases) {
        // All cases share one loop body, so the trace is what tells which of them failed.
        SCOPED_TRACE(std::string(c.StrId) + " on a " + c.Kind);
        const std::string &object =
            std::string(c.Kind) == "mesh" ? mesh : std::string(c.Kind) == "point" ? point : line;
        const size_t before = Host.SceneNames().size();
        Query(c.StrId, "Bad", object);
        EXPECT_TRUE(Said(c.Message));
        // The count would reveal a result inserted under some other name, which the lookup of
        // "Bad" alone would miss.
        EXPECT_EQ(Host.SceneNames().size(), before);
        EXPECT_EQ(Result("Bad"), nullptr);
    }
}

TEST_F(QueryTest, BoundingBoxIsSixNamedNumbersInOrder)
{
    const double corner[3] = {1, -2, 3};
    // A corner and three sizes: the far corner is (1 + 2, -2 + 4, 3 + 0.5) = (3, 2, 3.5).
    const std::string box = Host.AddObject(PrimGenBOXObject(corner, 2, 4, 0.5));
    const double origin[3] = {0, 0, 0};
    const std::string point = Host.AddObject(VPGenPTObject(&origin[0], &origin[1], &origin[2]));
    Query("VRN_MDLR_QUERY_BBOX", "B", box);
    const VPObjectStruct *list = Result("B");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ObjType, VP_OBJ_LIST_OBJ);
    const char *names[] = {"MinX", "MaxX", "MinY", "MaxY", "MinZ", "MaxZ"};
    // The list pairs minimum and maximum axis by axis, whereas the status text gives the whole
    // minimum corner and then the whole maximum one.
    const double values[] = {1, 3, -2, 2, 3, 3.5};
    for (int i = 0; i < 6; i++) {
        const VPObjectStruct *item = VPListObjectGet(list, i);
        ASSERT_NE(item, nullptr) << i;
        ASSERT_EQ(item->ObjType, VP_OBJ_NUMERIC);
        EXPECT_DOUBLE_EQ(item->U.R, values[i]);
        const char *label = AttrIDGetObjectStrAttrib(item, 565);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label, names[i]);
    }
    // Index 6 lies past the end, so the list holds exactly six members.
    EXPECT_EQ(VPListObjectGet(list, 6), nullptr);
    // The box is printed with %g, hence "1" and "3.5" here and not six decimals as for the other
    // measures.
    EXPECT_TRUE(Said("BBox: [1 -2 3] :: [3 2 3.5]."));

    // A point cannot be measured for length, yet it has a box.
    Query("VRN_MDLR_QUERY_BBOX", "PB", point);
    const VPObjectStruct *pointBox = Result("PB");
    ASSERT_NE(pointBox, nullptr);
    EXPECT_DOUBLE_EQ(VPListObjectGet(pointBox, 1)->U.R, 0.0);
}

TEST_F(QueryTest, NoObjectChosenDoesNothing)
{
    const size_t before = Host.SceneNames().size();
    // No object is named in the arguments. The return value is left unchecked, as the test is
    // about the scene staying unchanged.
    Host.Run("VRN_MDLR_QUERY_AREA", "");
    EXPECT_EQ(Host.SceneNames().size(), before);
}

} // namespace
