// SAVE and LOAD of the foreign formats from scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BaseTestSupport.h"
#include "InterpTestFixture.h"
#include "VornFFToPolysParams.h"
#include "VornSaveLoadForeign.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "prim.h"

namespace fs = std::filesystem;

namespace {

// Checks SAVE and LOAD of foreign geometry formats by running short scripts. Each fixture test
// starts with a box linked into the object database as B; a script writes it into a temporary
// folder and, in some tests, loads it back under another name. The tests then look at the written
// bytes, or fetch the loaded object from the database and measure it. Messages can land in the
// host's text or in its status lines, so searches go over both. The last test needs no fixture and
// calls the VRML resolution function directly.
std::string ReadFile(const fs::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds up polygons through nested lists by recursion: a list with two polygon objects of 6 each
// gives 12. Null and objects of other kinds count as 0, so a load that gave the wrong kind of
// object shows up as a wrong count.
int CountPolygons(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return 0;
    if (Obj->ObjType == VP_OBJ_POLY)
        return VPPolyListLen(Obj->U.Pl);
    int count = 0;
    // The list has no length check here; the loop ends at the first null that VPListObjectGet
    // returns. The cast only satisfies its non-const parameter, nothing is changed.
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(const_cast<VPObjectStruct *>(Obj), i); ++i)
            count += CountPolygons(m);
    return count;
}

class ForeignSaveLoad : public InterpTest
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        const VornVecType origin = {0, 0, 0};
        // The three sizes differ, and the size of 3 along z is what the round-trip test measures
        // after loading.
        VPObjectStruct *box = PrimGenBOXObject(origin, 1, 2, 3);
        VPSetObjectName(box, "B");
        VornDBLinkObject(box);
        // Gives up only the local hold: the tests still find B in the database after this, so the
        // link must come first.
        VPFreeObject(box);
    }
    std::string Path(const std::string &Name) const
    {
        return (fs::path(Folder.Path) / Name).string();
    }
    // Joins the output text and the status lines, because a message may go to either. Tests use it
    // for failure output and also to search for expected warnings.
    std::string All() const
    {
        std::string all = Host.AllText();
        for (const std::string &s : Host.Status)
            all += s;
        return all;
    }

    TempFolder Folder;
};

TEST_F(ForeignSaveLoad, PolygonFormatsRoundTripThroughScripts)
{
    for (const char *extension : {"stl", "obj"}) {
        const std::string file = Path(std::string("box.") + extension);
        Run("save(\"" + file + "\", b);\nc = load(\"" + file + "\");\n");
        VPObjectStruct *c = VornDBFindObject("C");
        ASSERT_NE(c, nullptr) << extension << ": " << All();
        // Six rectangles, as triangles in STL.
        EXPECT_EQ(CountPolygons(c), std::string(extension) == "stl" ? 12 : 6) << extension;
        GMBBBboxStruct box;
        GMBBComputeBboxObject(c, &box, FALSE);
        // The height comes from the box made in SetUp. The tolerance leaves room for coordinates
        // rounded on their way through the file.
        EXPECT_NEAR(box.Max[2] - box.Min[2], 3, 1e-5) << extension;
    }
}

// The kernel reads a binary file asked for as text on its own; a text file
// forced to binary fails and is read again as text, with the warning.
TEST_F(ForeignSaveLoad, StlOfTheOtherFormIsReadWithAWarning)
{
    const std::string file = Path("text.stl");
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    VPSTLSaveParamsStruct params = {};
    ASSERT_TRUE(VPSTLSaveFile(VornDBFindObject("B"), unit, file.c_str(), &params));
    // The load defaults are global, so they are copied here before the next line changes them.
    const VPSTLLoadParamsStruct saved = VPSTLLoadDfltParams;
    VPSTLLoadFileSetDefaultParameters(1, 0, 0, 0);
    Run("c = load(\"" + file + "\");\n");
    // Restored before the first assertion below, since a failing ASSERT leaves the test at once
    // and would pass the changed defaults on to later tests.
    VPSTLLoadDfltParams = saved;
    VPObjectStruct *c = VornDBFindObject("C");
    ASSERT_NE(c, nullptr) << All();
    EXPECT_EQ(CountPolygons(c), 12);
    EXPECT_NE(All().find("Loaded STL is a text file and loaded as such"), std::string::npos)
        << All();
}

TEST_F(ForeignSaveLoad, OtherWritersMakeTheirFiles)
{
    // Each marker is a piece of text the format must contain. The upper case WRL also shows that
    // the extension is matched whatever its case.
    struct Case {
        const char *File;
        const char *Marker;
    } cases[] = {{"b.WRL", "#VRML V2.0 utf8"}, {"b.msh", "$MeshFormat"}, {"b.inp", "*NODE"},
                 {"b.igs", "S0000001"},      {"b.nc", "G21"}};
    for (const Case &c : cases) {
        Run("save(\"" + Path(c.File) + "\", b);\n");
        const std::string text = ReadFile(Path(c.File));
        EXPECT_NE(text.find(c.Marker), std::string::npos) << c.File << ": " << All();
    }
    // A G-code object that asks for inches (attribute 463 = 0).
    AttrIDSetObjectIntAttrib(VornDBFindObject("B"), 463, 0);
    // The attribute stays on B, so it is set only after the loop, where b.nc must still give G21,
    // the G-code word for millimetres. G20 is the word for inches.
    Run("save(\"" + Path("inch.gcode") + "\", b);\n");
    EXPECT_NE(ReadFile(Path("inch.gcode")).find("G20"), std::string::npos);
}

TEST_F(ForeignSaveLoad, IgesKeepsACurve)
{
    CagdCrvStruct *circle = BspCrvCreateUnitCircle();
    VPObjectStruct *crv = VPGenCRVObject(circle);
    VPSetObjectName(crv, "CIRC");
    VornDBLinkObject(crv);
    VPFreeObject(crv);
    const std::string file = Path("circ.iges");
    Run("save(\"" + file + "\", circ);\nd = load(\"" + file + "\");\n");
    VPObjectStruct *d = VornDBFindObject("D");
    ASSERT_NE(d, nullptr) << All();
    // A load may give the curve itself or a list around it, so the first member is taken in the
    // second case.
    const VPObjectStruct *loaded = d->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectGet(d, 0) : d;
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->ObjType, VP_OBJ_CURVE);
    EXPECT_TRUE(CagdCrvsSame(loaded->U.Crvs, VornDBFindObject("CIRC")->U.Crvs, 1e-6));
}

TEST_F(ForeignSaveLoad, SaveKeepsTheConversionStateAndRefusesCompressedNames)
{
    // Copied by value: a kept pointer could show the state as it is after the save, and the
    // comparison would then prove nothing.
    const VPFFCState before = *VPFreeForm2PolysSetCState(nullptr);
    Run("save(\"" + Path("b.stl") + "\", b);\n");
    const VPFFCState after = *VPFreeForm2PolysSetCState(nullptr);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
    Run("save(\"" + Path("b.obj.gz") + "\", b);\n");
    EXPECT_NE(All().find("SAVE: Compressed file"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("b.obj.gz")));
}

TEST(VornVrmlResolution, EvenAndAtLeastTwo)
{
    // Odd or fractional values go down to the even number below, as 21 gives 20 and 4.5 gives 4,
    // and anything lower than 2 becomes 2, as -7 does.
    struct Case {
        double Resolution;
        int Expected;
    } cases[] = {{2, 2}, {3, 2}, {4.5, 4}, {20, 20}, {21, 20}, {-7, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(VornVrmlResolution(c.Resolution), c.Expected) << c.Resolution;
}

} // namespace
