// Loading geometry files into the active scene and exporting objects by
// extension: names, counts and boxes of what arrives, and the geometry that
// comes back from each format the kernel can read again.
#include "SceneFilesTestSupport.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbNames.h"
#include "cagd.h"
#include "geom.h"
#include "vp_formats.h"

namespace
{

// An aggregate, so expected boxes can be written in place as {{min}, {max}}.
struct Box {
    double Min[3];
    double Max[3];
};

Box BoxOf(const VPObjectStruct *Object)
{
    GMBBBboxStruct box;
    // The cast is there because the kernel function takes a non-const pointer.
    GMBBComputeBboxObject(const_cast<VPObjectStruct *>(Object), &box, FALSE);
    Box result{};
    for (int i = 0; i < 3; ++i) {
        result.Min[i] = box.Min[i];
        result.Max[i] = box.Max[i];
    }
    return result;
}

// A tolerance of 0.0 asks for exact equality, which the tests use for the kernel's own formats;
// formats that may round get a small allowance.
void ExpectBox(const VPObjectStruct *Object, const Box &Expected, double Tolerance)
{
    const Box box = BoxOf(Object);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.Min[i], Expected.Min[i], Tolerance) << "axis " << i;
        EXPECT_NEAR(box.Max[i], Expected.Max[i], Tolerance) << "axis " << i;
    }
}

// Walks nested lists and adds up the polygons of the leaves. Curves, surfaces and other leaves
// count as 0, so a result of 1 does not rule out such objects beside the polygon.
int PolygonCount(const VPObjectStruct *Object)
{
    if (Object->ObjType == VP_OBJ_LIST_OBJ) {
        int count = 0;
        // The loop has no length to go by: it ends when the list returns null for the index past
        // its last element.
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(Object, i); ++i)
            count += PolygonCount(element);
        return count;
    }
    return Object->ObjType == VP_OBJ_POLY ? VPPolyListLen(Object->U.Pl) : 0;
}

// Binary STL is an 80-byte header, a 32-bit count and 50 bytes per facet (normal 12, corners 36,
// attribute 2), here 80 + 4 + 4 * 50 = 284 bytes. Numbers are copied in the machine's byte order,
// which fits the format on little-endian machines.
std::string BinaryStlTetrahedron()
{
    const float corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    // Corners run counter-clockwise seen from outside: face 0, 2, 1 has its normal towards -z. The
    // stored normals are zero, so the winding is what tells the outside.
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    // A header of blanks cannot be taken for the word "solid" that opens a text STL file.
    std::string bytes(80, ' ');
    const uint32_t count = 4;
    bytes.append(reinterpret_cast<const char *>(&count), 4);
    for (const auto &face : faces) {
        const float normal[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char *>(normal), 12);
        for (int corner : face)
            bytes.append(reinterpret_cast<const char *>(corners[corner]), 12);
        bytes.append(2, '\0');
    }
    return bytes;
}

// Both facets are needed for the expected box: y = 1 occurs just in the first and z = 5 just in
// the second, so losing either one fails the test.
constexpr const char *kTextStl = "solid wedge\n"
                                 " facet normal 0 0 -1\n  outer loop\n"
                                 "   vertex -1 -1 0\n   vertex 1 1 0\n   vertex 1 -1 0\n"
                                 "  endloop\n endfacet\n"
                                 " facet normal 0 0 1\n  outer loop\n"
                                 "   vertex -1 -1 0\n   vertex 1 -1 0\n   vertex 0 0 5\n"
                                 "  endloop\n endfacet\n"
                                 "endsolid wedge\n";

// A unit cube of six quads with normals and texture coordinates.
constexpr const char *kObjCube = "o cube\n"
                                 "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                 "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                                 "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                 "vn 0 0 -1\nvn 0 0 1\nvn 0 -1 0\nvn 1 0 0\nvn 0 1 0\nvn -1 0 0\n"
                                 "f 1/1/1 4/4/1 3/3/1 2/2/1\n"
                                 "f 5/1/2 6/2/2 7/3/2 8/4/2\n"
                                 "f 1/1/3 2/2/3 6/3/3 5/4/3\n"
                                 "f 2/1/4 3/2/4 7/3/4 6/4/4\n"
                                 "f 3/1/5 4/2/5 8/3/5 7/4/5\n"
                                 "f 4/1/6 1/2/6 5/3/6 8/4/6\n";

class GeometryLoad : public SceneFilesTest
{
  protected:
    // Loads into the active scene as plain geometry; null Params leave the choice of format
    // options to the loader.
    bool Load(const std::string &Path, const VrnDspFileTypeParamsStruct *Params = nullptr)
    {
        return VrnDspDbLoadFile(Db.get(), Path.c_str(), kVrnDspDbKindGeometry,
                                kVrnDspLoadToActiveScene, nullptr, Params);
    }
    // The child added last to the geometry root. The list must not be empty, so call it after a
    // load or insert that succeeded.
    VrnDspDbObjectClass *Last() { return Geometry()->Children.back(); }
};

// The three files go into one database, so the final count of 3 also shows that no load replaced
// an earlier object or spread over several top-level ones.
TEST_F(GeometryLoad, ForeignFilesArriveWithNamesCountsAndBoxes)
{
    WriteBytes(File("tetra.stl"), BinaryStlTetrahedron());
    WriteBytes(File("wedge.stl"), kTextStl);
    WriteBytes(File("cube.obj"), kObjCube);

    ASSERT_TRUE(Load(File("tetra.stl")));
    EXPECT_EQ(PolygonCount(Last()->KernelObj), 4);
    ExpectBox(Last()->KernelObj, {{0, 0, 0}, {2, 3, 4}}, 1e-6);
    EXPECT_TRUE(Log.HasText("Read geometry file \"" + File("tetra.stl") + "\".\n"));

    ASSERT_TRUE(Load(File("wedge.stl")));
    EXPECT_EQ(PolygonCount(Last()->KernelObj), 2);
    ExpectBox(Last()->KernelObj, {{-1, -1, 0}, {1, 1, 5}}, 1e-9);
    // A prefix test: rfind from position 0 matches at the start or not at all. The id after "_@"
    // depends on the counter and is left open.
    EXPECT_EQ(Last()->GetName().rfind("wedge_@", 0), 0u) << Last()->GetName();

    ASSERT_TRUE(Load(File("cube.obj")));
    EXPECT_EQ(PolygonCount(Last()->KernelObj), 6);
    ExpectBox(Last()->KernelObj, {{0, 0, 0}, {1, 1, 1}}, 1e-9);
    EXPECT_NE(Last()->GetName().find("cube"), std::string::npos) << Last()->GetName();
    // Quads stay quads, with their normals and texture coordinates.
    const VPObjectStruct *cube = Last()->KernelObj;
    // The loader may wrap the mesh in lists, so go down to the first leaf before reading vertices.
    while (cube->ObjType == VP_OBJ_LIST_OBJ)
        cube = VPListObjectGet(cube, 0);
    const VPVertexStruct *first = cube->U.Pl->PVertex;
    int corners = 0;
    const VPVertexStruct *v = first;
    // The vertex list may be closed into a ring or end in null, and the loop stops at both. Had
    // the cube been split into triangles, there would be 3 corners here and 12 polygons above.
    do {
        ++corners;
        v = v->Pnext;
    } while (v != nullptr && v != first);
    EXPECT_EQ(corners, 4);
    EXPECT_NE(first->Tags & VP_VRTX_NORMAL_TAG, 0);
    EXPECT_NE(AttrIDGetUVAttrib(first->Attr, VORN_ATTR_ID_VERTEX_UV), nullptr);

    EXPECT_EQ(Geometry()->Children.size(), 3u);
}

// One curve and one surface are written from the same list as IGES and as kernel text, then both
// files are compared with the box of that list.
TEST_F(GeometryLoad, IgesAndKernelFilesArriveWhole)
{
    VPObjectStruct *parts = VPGenListObject("parts", nullptr, nullptr);
    // Order 3 with three control points, a quadratic Bezier curve. Points is indexed by coordinate
    // first and control point second, with x, y and z in rows 1 to 3.
    CagdCrvStruct *arc = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double arcPoints[3][3] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            arc->Points[c + 1][i] = arcPoints[i][c];
    VPListObjectAppend(parts, VPGenCrvObject("arc", arc, nullptr));
    VPListObjectAppend(parts,
                       VPGenSrfObject("sheet", CagdPrimPlaneSrf(0.0, 0.0, 2.0, 1.0, 0.5), nullptr));
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    ASSERT_TRUE(VPIgesSaveFile(parts, unit, File("parts.igs").c_str(), FALSE));
    ASSERT_TRUE(VPPutObjectToFile3(File("parts.vtd").c_str(), parts, 0));
    // Taken before the list is freed, as both loads below are checked against it.
    const Box expected = BoxOf(parts);
    VPFreeObject(parts);

    ASSERT_TRUE(Load(File("parts.igs")));
    VrnDspDbObjectClass *iges = Last();
    ASSERT_EQ(iges->KernelObj->ObjType, VP_OBJ_LIST_OBJ);
    int curves = 0, surfaces = 0;
    // The order of the children is not checked for IGES. Each comparison adds 0 or 1, and a plane
    // that returns as a trimmed surface counts as a surface too.
    for (VrnDspDbObjectClass *child : iges->Children) {
        curves += child->KernelObj->ObjType == VP_OBJ_CURVE;
        surfaces += child->KernelObj->ObjType == VP_OBJ_SURFACE ||
                    child->KernelObj->ObjType == VP_OBJ_TRIMSRF;
    }
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(surfaces, 1);
    ExpectBox(iges->KernelObj, expected, 1e-9);

    ASSERT_TRUE(Load(File("parts.vtd")));
    VrnDspDbObjectClass *vtd = Last();
    ASSERT_EQ(vtd->Children.size(), 2u);
    EXPECT_EQ(vtd->Children[0]->GetName().rfind("arc_@", 0), 0u);
    EXPECT_EQ(vtd->Children[1]->GetName().rfind("sheet_@", 0), 0u);
    // Kernel text has to give back the same numbers, hence no tolerance, against 1e-9 for the IGES
    // file.
    ExpectBox(vtd->KernelObj, expected, 0.0);
    // VrnDspDbSaveAgain falls back on this path while nothing has been saved.
    EXPECT_EQ(Db->LastLoadedPath, File("parts.vtd"));
}

// Exported to each format and loaded again, an object comes back as it was,
// within what the format keeps.
TEST_F(GeometryLoad, ExportsComeBackWithTheSameGeometry)
{
    // The corners span 0 to 2 in x and y at z = 0, and the move by (1, 2, 3) is kept in the
    // object's matrix. The expected box from (1, 2, 3) to (3, 4, 3) is met just when the export
    // applies that matrix.
    VrnDspDbObjectClass *part = Insert(MakeTriangle("Part", 2.0));
    const double by[3] = {1.0, 2.0, 3.0};
    const double centre[3] = {0.0, 0.0, 0.0};
    part->Transform(kVrnDspTransformTranslate, by, centre, 0.0);
    const Box expected{{1, 2, 3}, {3, 4, 3}};
    struct Case {
        const char *Name;
        double Tolerance;
    };
    // STL stores single-precision numbers and gets the widest tolerance; the kernel's own formats,
    // compressed or not, must match exactly.
    const Case readable[] = {{"part.vtd", 0.0}, {"part.vbd", 0.0}, {"part.stl", 1e-6},
                             {"part.obj", 1e-9}, {"part.igs", 1e-9}, {"part.vtd.gz", 0.0}};
    for (const Case &format : readable) {
        SCOPED_TRACE(format.Name);
        ASSERT_TRUE(VrnDspDbExport(part, File(format.Name).c_str(), nullptr));
        // Each load adds another object to the scene, so Last() is the one from the format under
        // test and the exported part stays untouched.
        ASSERT_TRUE(Load(File(format.Name)));
        EXPECT_EQ(PolygonCount(Last()->KernelObj), 1);
        ExpectBox(Last()->KernelObj, expected, format.Tolerance);
    }
    // Formats the kernel writes but does not read: a complete file each.
    const std::pair<const char *, const char *> writeOnly[] = {
        {"part.wrl", "#VRML V2.0"}, {"part.msh", "$MeshFormat"}, {"part.inp", "*NODE"},
        {"part.eps", "%!PS-Adobe"}};
    // With no reader to go back through, the check is that the export reports success and that the
    // format's opening marker is somewhere in the file.
    for (const auto &[name, start] : writeOnly) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(VrnDspDbExport(part, File(name).c_str(), nullptr));
        EXPECT_NE(ReadBytes(File(name)).find(start), std::string::npos);
    }
    // An unknown (or compressed-only) extension is written as kernel text.
    EXPECT_TRUE(VrnDspDbExport(part, File("part.Z").c_str(), nullptr));
    EXPECT_NE(ReadBytes(File("part.Z.vtd")).find("[OBJECT"), std::string::npos);
    // A copy of the matrix is applied, the object keeps its own.
    EXPECT_DOUBLE_EQ(part->Matrix[3][0], 1.0);
    // The export must not leave display properties behind on the object's own kernel data.
    EXPECT_EQ(AttrIDGetObjectStrAttrib(part->KernelObj, VRN_DSP_ATTR_OGL_PROPS), nullptr);
}

// Two different refusals: a folder fails with a log line, whereas an object marked not saveable
// reports success though nothing is written. For the second, the missing file is the real check.
TEST_F(GeometryLoad, ExportRefusals)
{
    VrnDspDbObjectClass *folder = Db->ActiveScene->Cameras.get();
    EXPECT_FALSE(VrnDspDbExport(folder, File("x.stl").c_str(), nullptr));
    EXPECT_TRUE(Log.HasText("Cannot export a hierarchy or a folder to \"" + File("x.stl") + "\".\n"));
    VrnDspDbObjectClass *kept = Insert(MakeTriangle("Kept", 1.0));
    kept->SetSaveable(0, false);
    EXPECT_TRUE(VrnDspDbExport(kept, File("kept.stl").c_str(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(File("kept.stl")));
}

// Two old spellings, "_#00123" and "_000124", must become "_@" with six digits. With the counter
// at 200, id 123 moves to 201 and 124 to 202, both by 78, which keeps the distance between them.
TEST_F(GeometryLoad, OldNumberingStringsAndUnnamedObjectsAreCleaned)
{
    VPObjectStruct *list = VPGenListObject(nullptr, nullptr, nullptr);
    VPListObjectAppend(list, MakeTriangle("Cube_#00123", 1.0));
    VPListObjectAppend(list, MakeTriangle("Ball_000124", 1.0));
    VPListObjectAppend(list, VPGenStrObject("note", "text", nullptr));
    // Both old spellings of id 123 stand inside a parameter string, so the references must follow
    // the renamed object: each becomes "Cube_@000201".
    AttrIDSetObjectStrAttrib(VPListObjectGet(list, 1), VRN_DSP_ATTR_PARAMS,
                             "FBall;\"Cube_#00123\";\"Cube_000123\"");
    // A dot and a backslash in the folder name and two dots in the file name: the object name must
    // still come out as "cube", without folder parts or the ".old" piece.
    const std::string folder = Folder.Path + "/a.b\\c";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/cube.old.vtd";
    ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), list, 0));
    VPFreeObject(list);

    VrnDspDbSetIdCounter(200);
    ASSERT_TRUE(Load(path));
    VrnDspDbObjectClass *loaded = Last();
    EXPECT_EQ(loaded->GetName().rfind("cube_@", 0), 0u) << loaded->GetName();
    ASSERT_EQ(loaded->Children.size(), 3u);
    // Ids at or below the counter move above it, all by the same step.
    EXPECT_EQ(loaded->Children[0]->GetName(), "Cube_@000201");
    EXPECT_EQ(loaded->Children[1]->GetName(), "Ball_@000202");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(loaded->Children[1]->KernelObj, VRN_DSP_ATTR_PARAMS),
                 "FBall;\"Cube_@000201\";\"Cube_@000201\"");
    EXPECT_EQ(loaded->Children[2]->KernelObj->ObjType, VP_OBJ_NUMERIC);
    // The counter must have passed the highest id given out, or the next new object would share an
    // id with a loaded one.
    EXPECT_GT(VrnDspDbSetIdCounter(0), 202);
    // Two objects carry old names, yet the warning is expected once for the file rather than once
    // per object.
    int warnings = 0;
    for (const auto &line : Log.Lines)
        warnings += line.first.rfind("Old object numbering convention found", 0) == 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Log.HasText("String object type \"note\" detected and ignored (forced to "
                            "numeric type).\n"));
}

// An id above the counter is free and is kept; one at or below it may be in use and has to move.
// The first load therefore keeps 9000000 and lifts the counter beyond it, which makes the second
// load of the same file collide.
TEST_F(GeometryLoad, IdsFarAboveTheCounterAreKeptAndHugeSpansRefused)
{
    VPObjectStruct *far = MakeTriangle("Far_@9000000", 1.0);
    ASSERT_TRUE(VPPutObjectToFile3(File("far.vtd").c_str(), far, 0));
    VPFreeObject(far);
    VrnDspDbSetIdCounter(100);
    ASSERT_TRUE(Load(File("far.vtd")));
    EXPECT_EQ(Last()->GetName(), "Far_@9000000");
    EXPECT_GT(VrnDspDbSetIdCounter(0), 9000000);
    // Loaded again, the same name now collides and moves above the counter.
    ASSERT_TRUE(Load(File("far.vtd")));
    EXPECT_NE(Last()->GetName(), "Far_@9000000");
    EXPECT_GT(Last()->UniqueId, 9000000);

    VPObjectStruct *wide = VPGenListObject("wide", nullptr, nullptr);
    VPListObjectAppend(wide, MakeTriangle("A_@000001", 1.0));
    // This id still fits in 64 bits, so reading the number is not the problem. Id 1 lies below the
    // counter and would have to move, and with the shared step the far id would move as well.
    VPListObjectAppend(wide, MakeTriangle("B_@99999999999999999", 1.0));
    ASSERT_TRUE(VPPutObjectToFile3(File("wide.vtd").c_str(), wide, 0));
    VPFreeObject(wide);
    // The two earlier loads are in this count; the refused file must not add even its first
    // triangle.
    const size_t before = Geometry()->Children.size();
    EXPECT_FALSE(Load(File("wide.vtd")));
    EXPECT_EQ(Geometry()->Children.size(), before);
}

// A list named CAMERAS goes to the scene's camera folder. "FRONT" meets the existing "Front"
// despite the different case and updates it, so there are 2 cameras and not 3, the first with its
// eye at x = 7.
TEST_F(GeometryLoad, CamerasLightsAndAxesFiles)
{
    AddCamera(Scene, "Front", 0.0);
    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    params.EyePos[0] = 7.0;
    VPObjectStruct *cameras = VPGenListObject("CAMERAS", nullptr, nullptr);
    VPListObjectAppend(cameras, VrnDspCameraParamsToPointObject(params, "FRONT", false));
    VPListObjectAppend(cameras, VrnDspCameraParamsToPointObject(params, "Side", false));
    ASSERT_TRUE(VPPutObjectToFile3(File("cams.vtd").c_str(), cameras, 0));
    VPFreeObject(cameras);
    ASSERT_TRUE(Load(File("cams.vtd")));
    ASSERT_EQ(Scene->Cameras->Children.size(), 2u);
    auto *front = dynamic_cast<VrnDspDbObjectCameraClass *>(Scene->Cameras->Children[0]);
    ASSERT_NE(front, nullptr);
    EXPECT_DOUBLE_EQ(front->Params.EyePos[0], 7.0);

    VPObjectStruct *axes = VPGenListObject("Axes", nullptr, nullptr);
    VPListObjectAppend(axes, MakeSegment("X", 1.0));
    ASSERT_TRUE(VPPutObjectToFile3(File("axes.vtd").c_str(), axes, 0));
    VPFreeObject(axes);
    ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), File("axes.vtd").c_str(), kVrnDspDbKindAxes,
                                 kVrnDspLoadToActiveScene, nullptr, nullptr));
    // Kept to compare pointers: loading the same axes file again must leave this very object as
    // the current axes, with AxesVariants still at one entry.
    VrnDspDbObjectClass *first = Db->Axes;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(VrnDspDbLoadFile(Db.get(), File("axes.vtd").c_str(), kVrnDspDbKindAxes,
                                 kVrnDspLoadToActiveScene, nullptr, nullptr));
    EXPECT_EQ(Db->Axes, first);
    EXPECT_EQ(Db->AxesVariants.size(), 1u);
}

// The tetrahedron is 2 by 3 by 4, so its longest side, along z, must shrink from 4 to 2. The log
// line is expected for the load that asked for rescaling and not for the one without parameters.
TEST_F(GeometryLoad, RescaleRefitsAndSaysSoOnlyThen)
{
    WriteBytes(File("tetra.stl"), BinaryStlTetrahedron());
    // A copy, so the shared default block stays unchanged for the plain load further down. It has
    // to live through the load, as the pair just points to it.
    VrnDspLoadSTLFileParamsStruct block = VrnDspLoadSTLFileDefParams;
    block.BinaryFile = true;
    block.Rescale = true;
    VrnDspFileTypeParamsStruct pair{&block, VRN_DSP_FILE_TYPE_STL};
    ASSERT_TRUE(Load(File("tetra.stl"), &pair));
    const Box box = BoxOf(Last()->KernelObj);
    EXPECT_NEAR(box.Max[2] - box.Min[2], 2.0, 1e-6);
    int refits = 0;
    for (const auto &line : Log.Lines)
        refits += line.first.find("was refitted to domain") != std::string::npos;
    EXPECT_EQ(refits, 1);
    ASSERT_TRUE(Load(File("tetra.stl")));
    // The log still holds the lines of the first load, so the count starts from zero over the
    // whole log and must come to 1 again.
    refits = 0;
    for (const auto &line : Log.Lines)
        refits += line.first.find("was refitted to domain") != std::string::npos;
    EXPECT_EQ(refits, 1);
}

// Covers an absent file, a damaged one, and a sound file that holds no scene when scenes alone are
// wanted. Each returns false, and the last has its own message that points to the geometry option.
TEST_F(GeometryLoad, MissingAndDamagedFilesLoadNothing)
{
    EXPECT_FALSE(Load(File("nowhere.vtd")));
    // Two of the three brackets are left open, so the text ends in the middle of an object.
    WriteBytes(File("bad.vtd"), "[OBJECT broken [POLYGON 3 [1 2 3]");
    EXPECT_FALSE(Load(File("bad.vtd")));
    EXPECT_TRUE(Log.HasText("Cannot open file at path \"" + File("bad.vtd") + "\".\n"));
    EXPECT_TRUE(Geometry()->Children.empty());
    WriteBytes(File("plain.vtd"), "[OBJECT plain [NUMBER 1.0]]\n");
    EXPECT_FALSE(VrnDspDbLoadFile(Db.get(), File("plain.vtd").c_str(), kVrnDspDbKindGeometry,
                                  kVrnDspLoadSceneFilesOnly, nullptr, nullptr));
    EXPECT_TRUE(Log.HasText("The input file \"" + File("plain.vtd") +
                            "\" contains no scenes, please use \"Load Geometry\" option.\n"));
}

// A compressed geometry file that decompresses past the kernel's limit adds
// nothing and says why; under the normal limit the same file loads.
TEST_F(GeometryLoad, AFileDecompressingPastTheLimitAddsNothing)
{
    VPObjectStruct *parts = VPGenListObject("parts", nullptr, nullptr);
    // Many nearly equal surfaces compress very well, which gives a small file with a large
    // content.
    for (int i = 0; i < 500; ++i)
        VPListObjectAppend(parts, VPGenSrfObject(("sheet" + std::to_string(i)).c_str(),
                                                 CagdPrimPlaneSrf(0.0, 0.0, 1.0, 1.0, 0.5),
                                                 nullptr));
    ASSERT_TRUE(VPPutObjectToFile3(File("parts.vtd.gz").c_str(), parts, 0));
    VPFreeObject(parts);
    // The file on disk is below the 16384-byte limit used next, so a refusal has to come from the
    // decompressed size and not from the file size.
    ASSERT_LT(std::filesystem::file_size(File("parts.vtd.gz")), 16u * 1024);

    const long long old = VPSetDecompressedLimit(16 * 1024);
    EXPECT_FALSE(Load(File("parts.vtd.gz")));
    // The limit applies beyond this one call, so it is put back straight after the load, ahead of
    // the ASSERT further down that could leave the test early.
    VPSetDecompressedLimit(old);
    EXPECT_TRUE(Geometry()->Children.empty());
    EXPECT_TRUE(Log.HasText(File("parts.vtd.gz") +
                            " decompresses to more than 16384 bytes; nothing is read\n"));

    // The same file under the normal limit: all 500 surfaces arrive, so the refusal was due to the
    // limit and not to a bad file.
    ASSERT_TRUE(Load(File("parts.vtd.gz")));
    EXPECT_EQ(Last()->Children.size(), 500u);
}

} // namespace
