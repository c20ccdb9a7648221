// Each parameter block reaches the kernel's reader or writer: a real file is
// written or read with a setting changed, and the file or the object shows it.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspFileTypeIO.h"
#include "cagd.h"
#include "geom.h"
#include "prim.h"

namespace
{

// Runs the kernel's real readers and writers on files in a temporary folder and checks that the
// parameter blocks reach them. A test changes a field in a global block, exports or reads through
// the dialog layer, and then looks at the file's text or the resulting object. The block is given
// by an explicit pair or, when the pair is null, found for the path's extension. Both the blocks
// and the reader defaults kept inside the kernel are restored after each test, since a load
// changes the latter for later loads.
class FormatFiles : public ::testing::Test
{
  protected:
    void SetUp() override { VrnDspResetAllFileTypeParams(); }
    void TearDown() override
    {
        VrnDspResetAllFileTypeParams();
        // The kernel keeps the reader defaults a load set: put its own back.
        VPSTLLoadFileSetDefaultParameters(0, 0, 0, 1);
        VPOBJLoadFileSetDefaultParameters(1, 0, 1, 0);
        VPNCGCodeLoadFileSetDefaultParameters(0, 1);
        VPIgesLoadFileSetDefaultParameters(0, 0, 0, 0, 1, 1);
        for (VPObjectStruct *object : Made)
            VPFreeObject(object);
    }

    std::string PathOf(const char *Name) const { return Folder.Path + "/" + Name; }

    static std::string Read(const std::string &Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static int Count(const std::string &Text, const std::string &Piece)
    {
        int count = 0;
        // The search resumes one character after the last hit, so overlapping occurrences would be
        // counted separately.
        for (size_t at = Text.find(Piece); at != std::string::npos; at = Text.find(Piece, at + 1))
            count++;
        return count;
    }
    static void Write(const std::string &Path, const std::string &Text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a reader opens it.
        std::ofstream(Path, std::ios::binary) << Text;
    }

    // Registers an object to be freed at teardown and passes it through. Null is allowed, so the
    // result of a read that is expected to fail can be wrapped too. An object must be registered
    // once, or it would be freed twice.
    VPObjectStruct *Keep(VPObjectStruct *Object)
    {
        if (Object != nullptr)
            Made.push_back(Object);
        return Object;
    }
    // The unit cube at the origin as six quads.
    VPObjectStruct *Box()
    {
        const VornVecType corner = {0, 0, 0};
        return Keep(PrimGenBOXObject(corner, 1, 1, 1));
    }
    // The square [0, 3] x [0, 2] as a bilinear surface.
    VPObjectStruct *Plane()
    {
        return Keep(VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 3, 2, 0)));
    }
    static VPObjectStruct *Line(double X0, double X1)
    {
        CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
        BspKnotUniformOpen(2, 2, crv->KnotVector);
        // The point arrays are indexed by coordinate, with X at 1, Y at 2 and Z at 3, so the loop
        // below zeroes Y and Z.
        crv->Points[1][0] = X0;
        crv->Points[1][1] = X1;
        for (int coord = 2; coord <= 3; coord++)
            crv->Points[coord][0] = crv->Points[coord][1] = 0.0;
        // The curve is not registered here: a caller either wraps it in Keep or appends it to a
        // list.
        return VPGenCRVObject(crv);
    }

    TempFolder Folder;
    InstalledRecordingFrame Log;
    std::vector<VPObjectStruct *> Made;
};

// Readers may wrap geometry in nested lists, so this goes down the first members until something
// else turns up, and gives null unless that is a polygon object.
const VPPolygonStruct *FirstPolygon(const VPObjectStruct *Object)
{
    while (Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ)
        Object = VPListObjectGet(Object, 0);
    return Object != nullptr && Object->ObjType == VP_OBJ_POLY ? Object->U.Pl : nullptr;
}

TEST_F(FormatFiles, STLSaveBlockDecidesBinaryAndTheRealFormat)
{
    VrnDspFileTypeParamsStruct pair{&VrnDspSaveSTLFileParams, VRN_DSP_FILE_TYPE_STL};
    VrnDspSaveSTLFileParams.RealFormat = "%.2f";
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("box.stl").c_str(), &pair));
    const std::string text = Read(PathOf("box.stl"));
    // Six quads become two triangles each, as STL holds nothing but triangles.
    EXPECT_EQ(Count(text, "facet normal"), 12);
    EXPECT_NE(text.find("vertex 1.00 "), std::string::npos);
    // No number with six decimals may remain, which shows that the default "%.6f" was not used
    // anywhere for a 1.
    EXPECT_EQ(text.find("1.000000"), std::string::npos);

    VrnDspSaveSTLFileParams.BinaryFile = true;
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("binary.stl").c_str(), &pair));
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes per triangle: 84 + 12 * 50 =
    // 684 bytes.
    EXPECT_EQ(Read(PathOf("binary.stl")).size(), 84u + 12u * 50u);
}

TEST_F(FormatFiles, STLLoadBlockFlipsTrianglesAndRefits)
{
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("box.stl").c_str(), nullptr));
    VrnDspFileTypeParamsStruct pair;
    VrnDspSetFileType(pair, PathOf("box.stl"), kVrnDspFileDialogOpen);

    // Folds the first polygon's normal into one number with weights 1, 2 and 4. A normal along any
    // axis gives a non-zero value whose sign flips with it: (0, -1, 0) gives -2 and its reverse
    // gives 2.
    auto firstNormalZ = [&] {
        VPObjectStruct *loaded = Keep(VrnDspReadDataFile(PathOf("box.stl").c_str(), &pair));
        const VPPolygonStruct *polygon = FirstPolygon(loaded);
        EXPECT_NE(polygon, nullptr);
        return polygon != nullptr ? polygon->Plane[0] + 2 * polygon->Plane[1] + 4 * polygon->Plane[2]
                                  : 0.0;
    };
    // The pair holds the address of the global block, so a field changed after SetFileType still
    // counts in the next read.
    VrnDspLoadSTLFileParams.FlipNormals = true;
    const double flipped = firstNormalZ();
    VrnDspLoadSTLFileParams.FlipNormals = false;
    const double kept = firstNormalZ();
    EXPECT_NE(flipped, 0.0);
    EXPECT_DOUBLE_EQ(flipped, -kept);

    VrnDspLoadSTLFileParams.Rescale = true;
    VPObjectStruct *refitted = Keep(VrnDspReadDataFile(PathOf("box.stl").c_str(), &pair));
    GMBBBboxStruct box;
    GMBBComputeBboxObject(refitted, &box, FALSE);
    // The cube from 0 to 1 must end up centred and filling -1 to 1 along each axis.
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_NEAR(box.Min[axis], -1.0, 1e-12);
        EXPECT_NEAR(box.Max[axis], 1.0, 1e-12);
    }
    // One text at level 0 in total, so the two earlier reads without refitting announced nothing.
    ASSERT_EQ(Log.Frame.TextsAt(0).size(), 1u);
    EXPECT_NE(Log.Frame.TextsAt(0)[0].find("was refitted to domain [-1, 1]^3.\n"),
              std::string::npos);
}

TEST_F(FormatFiles, OBJSaveBlockDecidesTrianglesAndSharedVertices)
{
    VrnDspFileTypeParamsStruct pair{&VrnDspSaveOBJFileParams, VRN_DSP_FILE_TYPE_OBJ};
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("tri.obj").c_str(), &pair));
    // The settings add up from file to file: first the default triangles, then quads, then quads
    // with shared vertices.
    VrnDspSaveOBJFileParams.SaveAsTriangles = false;
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("quad.obj").c_str(), &pair));
    VrnDspSaveOBJFileParams.UniqueVertices = true;
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("unique.obj").c_str(), &pair));
    EXPECT_EQ(Count(Read(PathOf("tri.obj")), "\nf "), 12);
    const std::string quads = Read(PathOf("quad.obj"));
    EXPECT_EQ(Count(quads, "\nf "), 6);
    // Without sharing, six quads write four vertices each, 24 lines; with sharing, the cube's 8
    // corners remain.
    EXPECT_EQ(Count(quads, "\nv "), 24);
    EXPECT_EQ(Count(Read(PathOf("unique.obj")), "\nv "), 8);
}

TEST_F(FormatFiles, OBJLoadBlockForcesSmoothNormals)
{
    // Two triangles that meet at a right angle along the edge from vertex 1 to 2. The file has no
    // normals, so a normal tag on a vertex can come only from the smoothing setting.
    Write(PathOf("corner.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 4 2\n");
    VrnDspFileTypeParamsStruct pair;
    VrnDspSetFileType(pair, PathOf("corner.obj"), kVrnDspFileDialogOpen);
    auto normalTagged = [&] {
        VPObjectStruct *loaded = Keep(VrnDspReadDataFile(PathOf("corner.obj").c_str(), &pair));
        const VPPolygonStruct *polygon = FirstPolygon(loaded);
        return polygon != nullptr && (polygon->PVertex->Tags & VP_VRTX_NORMAL_TAG) != 0;
    };
    EXPECT_FALSE(normalTagged());
    VrnDspLoadOBJFileParams.ForceSmoothing = true;
    EXPECT_TRUE(normalTagged());
}

TEST_F(FormatFiles, IGESLoadBlockDecidesGrouping)
{
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPListObjectAppend(group, Line(0, 1));
    VPListObjectAppend(group, Line(1, 2));
    VPSetObjectName(group, "GROUP");
    // The outermost list alone is registered; the group and the lines hang below it.
    VPObjectStruct *all = Keep(VPGenLISTObject(nullptr));
    VPListObjectAppend(all, group);
    VPListObjectAppend(all, Line(2, 3));
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    // Written by the kernel directly, because IGES has no parameter block for saving.
    ASSERT_TRUE(VPIgesSaveFile(all, unit, PathOf("group.igs").c_str(), FALSE));

    VrnDspFileTypeParamsStruct pair;
    VrnDspSetFileType(pair, PathOf("group.igs"), kVrnDspFileDialogOpen);
    ASSERT_EQ(pair.FileType, VRN_DSP_FILE_TYPE_IGES);
    // The depth of nested lists down the first members.
    auto depth = [](const VPObjectStruct *Object) {
        int levels = 0;
        for (; Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ;
             Object = VPListObjectGet(Object, 0))
            levels++;
        return levels;
    };
    VPObjectStruct *flat = Keep(VrnDspReadDataFile(PathOf("group.igs").c_str(), &pair));
    ASSERT_NE(flat, nullptr);
    // Grouping is ignored by default: the two curves of the group and the single one come back as
    // three members of one list.
    EXPECT_EQ(VPListObjectLength(flat), 3);
    EXPECT_EQ(depth(flat), 1);
    VrnDspLoadIGESFileParams.IgnoreGrouping = false;
    VPObjectStruct *grouped = Keep(VrnDspReadDataFile(PathOf("group.igs").c_str(), &pair));
    // The file was made from lists two deep, and the reader may add levels of its own, so this
    // asks for at least three.
    EXPECT_GE(depth(grouped), 3);
}

TEST_F(FormatFiles, NCLoadBlockDecidesHowArcCentresRead)
{
    // Centre (0, 0) read relative to the start (1, 0); read absolutely the
    // radii at start and end disagree and the file is refused.
    Write(PathOf("arc.nc"), "G21 G90\nG1 X1 Y0 F100\nG3 X-1 Y0 I-1 J0\n");
    VrnDspFileTypeParamsStruct pair;
    VrnDspSetFileType(pair, PathOf("arc.nc"), kVrnDspFileDialogOpen);
    // Centres are absolute by default, so (-1, 0) is 2 away from the start (1, 0) and 0 from the
    // end (-1, 0). Read relative, the centre is (0, 0) and both radii are 1.
    EXPECT_EQ(Keep(VrnDspReadDataFile(PathOf("arc.nc").c_str(), &pair)), nullptr);
    VrnDspLoadNCFileParams.ArcCentersRelative = true;
    EXPECT_NE(Keep(VrnDspReadDataFile(PathOf("arc.nc").c_str(), &pair)), nullptr);
}

TEST_F(FormatFiles, NCSaveBlockReachesTheWriterWithoutChangingTheObject)
{
    VPObjectStruct *path = Keep(Line(0, 10));
    ASSERT_TRUE(VrnDspExportWithParams(path, PathOf("mm.nc").c_str(), nullptr));
    // With a null pair the save block is found from the extension, and nc and gcode share it, so
    // these changes affect the second file.
    VrnDspSaveNCFileParams.Units = kVrnDspNCUnitsInches;
    VrnDspSaveNCFileParams.OutputType = 1;
    ASSERT_TRUE(VrnDspExportWithParams(path, PathOf("inch.gcode").c_str(), nullptr));
    const std::string mm = Read(PathOf("mm.nc"));
    const std::string inches = Read(PathOf("inch.gcode"));
    // G21 selects millimetres and G20 inches; M3 must appear only with output type 1.
    EXPECT_NE(mm.find("G21"), std::string::npos);
    EXPECT_EQ(mm.find("M3"), std::string::npos);
    EXPECT_NE(inches.find("G20"), std::string::npos);
    EXPECT_NE(inches.find("M3"), std::string::npos);
    // The path had no attributes before the exports, so none may be left on it by handing settings
    // to the writer.
    EXPECT_EQ(path->Attr, nullptr);
}

TEST_F(FormatFiles, EPSBlockReachesTheWriter)
{
    VrnDspSaveEPSFileParams.PrintSize = 2.0;
    VrnDspSaveEPSFileParams.BackGround = true;
    // Channels are given from 0 to 255 and written from 0 to 1, so 255 turns into the 1 in the
    // fill below.
    VrnDspSaveEPSFileParams.BGColorR = 255;
    VrnDspSaveEPSFileParams.BGColorG = 0;
    VrnDspSaveEPSFileParams.BGColorB = 0;
    VrnDspFileTypeParamsStruct pair{&VrnDspSaveEPSFileParams, VRN_DSP_FILE_TYPE_EPS};
    ASSERT_TRUE(VrnDspExportWithParams(Box(), PathOf("box.eps").c_str(), &pair));
    const std::string page = Read(PathOf("box.eps"));
    // Two inches (144 points) and the line width around them.
    EXPECT_NE(page.find("%%BoundingBox: 0 0 145 145\n"), std::string::npos);
    EXPECT_NE(page.find("/PolyFill { 1 0 0 } def"), std::string::npos);
    EXPECT_NE(page.find("%%Title: " + PathOf("box.eps")), std::string::npos);
}

TEST_F(FormatFiles, INPAndMSHBlocksDecideSamplesFormatsAndElements)
{
    // The grid is uneven so that the element count shows both numbers arriving: (4 - 1) * (3 - 1)
    // = 6 quads.
    VrnDspSaveINPFileParams.USamples = 4;
    VrnDspSaveINPFileParams.VSamples = 3;
    VrnDspSaveINPFileParams.RealFormat = "%.3f";
    ASSERT_TRUE(VrnDspExportWithParams(Plane(), PathOf("plane.inp").c_str(), nullptr));
    const std::string inp = Read(PathOf("plane.inp"));
    EXPECT_NE(inp.find("3.000"), std::string::npos);
    EXPECT_EQ(inp.find("3.000000"), std::string::npos);

    ASSERT_TRUE(VrnDspExportWithParams(Plane(), PathOf("quads.msh").c_str(), nullptr));
    VrnDspSaveMSHFileParams.Quads = false;
    ASSERT_TRUE(VrnDspExportWithParams(Plane(), PathOf("triangles.msh").c_str(), nullptr));
    auto elementCount = [](const std::string &Text) {
        // Skips the ten characters of "$Elements" and its line break; the number that follows is
        // the element count.
        std::istringstream in(Text.substr(Text.find("$Elements\n") + 10));
        int count = 0;
        in >> count;
        return count;
    };
    // With the default sampling the square is a single quad, and switching quads off splits it
    // into two triangles.
    EXPECT_EQ(elementCount(Read(PathOf("quads.msh"))), 1);
    EXPECT_EQ(elementCount(Read(PathOf("triangles.msh"))), 2);
    // The INP samples made a 4 x 3 grid of nodes: 6 quads.
    EXPECT_EQ(Count(inp.substr(inp.find("*ELEMENT")), "\n"), 1 + 6);
}

TEST_F(FormatFiles, AnExtensionWithoutParametersIsRefused)
{
    // The vtd extension is a known file filter but has no parameter block, so this export path
    // returns false and reports it once at level 2.
    EXPECT_FALSE(VrnDspExportWithParams(Box(), PathOf("box.vtd").c_str(), nullptr));
    EXPECT_EQ(Log.Frame.TextsAt(2).size(), 1u);
}

} // namespace
