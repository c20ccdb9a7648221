// The cursors of spatial multi-mouse input: loading the cursor pictures and
// the subtitle table from the auxiliary folder, which cursor and subtitle
// each hand gets, and the display that shows them.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDspDbCameraParams.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrSpatialCursors.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace
{

// The fixture writes a small auxiliary folder, with a cursor list, a subtitle rectangle and a
// subtitle table, and the cursor class loads it from there. The display test then builds a raw
// event payload, passes it to Show, and checks two results: the cursor and subtitle pointers
// written back into the payload, and the temporary display object in the scene database.
// CameraView supplies a fixed view, so positions and scale can be worked out by hand. kTexture is
// the attribute id under which the texture paths are stored.
constexpr int kTexture = 521;

// Placed at the origin, so a coordinate read from a copy later is exactly the shift that was
// applied to it.
VPObjectStruct *Point(const char *Name)
{
    const double at[3] = {0.0, 0.0, 0.0};
    return VPGenPtObject(Name, at, nullptr);
}

// The view of a camera at (0, 0, 2) looking at the origin, with the unit view matrix.
class CameraView : public VrnMdlrViewHost
{
  public:
    bool HasViewWindow() override { return true; }
    bool GetViewMatrix(double Matrix[16]) override
    {
        VornHmgnMatType unit;
        MatGenUnitMat(unit);
        std::memcpy(Matrix, unit, sizeof(unit));
        return true;
    }
    bool GetCamera(VrnDspCameraParamsStruct *Camera) override
    {
        *Camera = {};
        // The eye's distance of 2 from the origin enters the subtitle scale checked in the display
        // test.
        Camera->EyePos[2] = 2.0;
        return true;
    }
    bool SuppressesDepthBox() override { return NoBox; }
    // Tests flip this between two calls of Show to compare the display with and without the boxes.
    bool NoBox = false;
};

class SpatialCursorsTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Registered, &Registered, VrnMdlrServiceTable());
        std::filesystem::create_directories(Folder.Path + "/SpatialMMouse");
        // Six cursors; the first names a texture, the last is a list whose member does.
        VPObjectStruct *cursors = VPGenLISTObject(nullptr);
        // C0 to C4 fill places 0 to 4, and the nested list takes place 5. It shows that texture
        // paths are also completed inside lists.
        for (int i = 0; i < 5; i++)
            VPListObjectAppend(cursors, Point(("C" + std::to_string(i)).c_str()));
        AttrIDSetObjectStrAttrib(VPListObjectGet(cursors, 0), kTexture, "Pics/c0.png");
        VPObjectStruct *nested = VPGenLISTObject(nullptr);
        VPListObjectAppend(nested, Point("C5"));
        AttrIDSetObjectStrAttrib(VPListObjectGet(nested, 0), kTexture, "Pics/c5.png");
        VPListObjectAppend(cursors, nested);
        Write(kVrnMdlrCursorListFile, cursors);
        Write(kVrnMdlrSubtitleRectFile, Point("Rect"));
        // An entry is BEGIN, a name, a number and END, each in quotes. Open becomes subtitle 0 and
        // Fist subtitle 1, an order the tests rely on.
        Table("Subtitles \"BEGIN\" \"Open\" \"0.5\" \"END\"\n"
              "  \"BEGIN\" \"Fist\" \"1.5\" \"END\"\n");
        // Props borrows the characters of AuxDir, which must therefore stay unchanged while the
        // properties are set.
        Props.AuxiliaryDir = AuxDir.c_str();
        VrnMdlrSetSystemProps(&Props);
        VrnMdlrSetViewHost(&View);
    }
    // The view and the properties are members registered by address, so both are withdrawn before
    // they are destroyed.
    void TearDown() override
    {
        VrnMdlrSetViewHost(nullptr);
        VrnMdlrSetSystemProps(nullptr);
    }
    // Frees Object after writing it, so the caller must not use it again.
    void Write(const char *Relative, VPObjectStruct *Object)
    {
        ASSERT_TRUE(VPPutObjectToFile3((Folder.Path + "/" + Relative).c_str(), Object, 0));
        VPFreeObject(Object);
    }
    // Replaces the whole table. The temporary stream closes at the end of the statement, so a load
    // right after it reads the complete text.
    void Table(const std::string &Text)
    {
        std::ofstream(Folder.Path + "/" + kVrnMdlrSubtitleTableFile) << Text;
    }
    std::string Texture(const VPObjectStruct *Object) const
    {
        const char *texture = AttrIDGetObjectStrAttrib(Object, kTexture);
        return texture != nullptr ? texture : "";
    }
    // Looks for Text anywhere inside a logged error, so a caller label in front does not matter.
    bool Logged(const char *Text) const
    {
        for (const std::string &error : Errors())
            if (error.find(Text) != std::string::npos)
                return true;
        return false;
    }

    TempFolder Folder;
    // Initialised from Folder.Path, so it must stay declared after Folder.
    std::string AuxDir = Folder.Path;
    VrnMdlrSystemPropsStruct Props{};
    CameraView View;
    VrnMdlrFuncInfoStruct Record{};
    bool Registered = false;
};

// A payload of hands: (code, x, y, z) each.
struct Hand {
    int Code;
    double X, Y, Z;
};
// Lays the hands out as parallel arrays with strides of 4 bytes for codes, 24 for positions and 8
// for angles. Hand 2 thus has its code 8 bytes, its position 48 and its angle 16 bytes past the
// start of each array. The buffer starts zeroed, so a pointer slot that nobody writes reads back
// as null.
std::vector<unsigned char> Payload(const std::vector<Hand> &Hands, bool LeftHanded = false)
{
    std::vector<unsigned char> payload(2000, 0);
    for (size_t i = 0; i < Hands.size(); i++) {
        const int32_t code = Hands[i].Code;
        std::memcpy(&payload[kVrnMdlrSpatialCodes + 4 * i], &code, 4);
        const double at[3] = {Hands[i].X, Hands[i].Y, Hands[i].Z};
        std::memcpy(&payload[kVrnMdlrSpatialPositions + 24 * i], at, sizeof(at));
        const double angle = 90.0;
        std::memcpy(&payload[kVrnMdlrSpatialAngles + 8 * i], &angle, 8);
    }
    // Entries marked as no hand are counted too, because the count covers places in the arrays.
    const int32_t count = static_cast<int32_t>(Hands.size());
    std::memcpy(&payload[kVrnMdlrSpatialHandCount], &count, 4);
    payload[kVrnMdlrSpatialLeftHanded] = LeftHanded ? 1 : 0;
    return payload;
}

// Reads the 8-byte pointer slot of one hand. Copying the bytes avoids assuming that the offset is
// aligned for a pointer.
VPObjectStruct *PointerAt(const std::vector<unsigned char> &Payload, size_t Offset, int Hand)
{
    VPObjectStruct *object = nullptr;
    std::memcpy(&object, &Payload[Offset + 8 * static_cast<size_t>(Hand)], sizeof(object));
    return object;
}

// Cursors come in pairs, and the parity picks one within the pair: code 3 gives 4 or 5, the other
// codes 0 or 1, or 2 or 3. In part names an even hand is the right one and an odd hand the left,
// swapped for a left-handed user. The number is the hand divided by 2, plus 1, so hand 3 becomes
// LEFT_2.
TEST(SpatialCursorNames, CursorIndexAndSidesOfTheHands)
{
    const int expected[][2] = {{0, 1}, {0, 1}, {2, 3}, {4, 5}, {2, 3}, {2, 3},
                               {2, 3}, {0, 1}, {2, 3}, {2, 3}, {0, 1}};
    for (int code = 0; code <= 10; code++)
        for (int parity : {0, 1})
            EXPECT_EQ(VrnMdlrSpatialCursorIndex(code, parity), expected[code][parity]) << code;
    EXPECT_EQ(VrnMdlrSpatialPartName("CUR", 0, false), "CUR_RIGHT_1");
    EXPECT_EQ(VrnMdlrSpatialPartName("CUR", 1, false), "CUR_LEFT_1");
    EXPECT_EQ(VrnMdlrSpatialPartName("CUR", 0, true), "CUR_LEFT_1") << "a left-handed user";
    EXPECT_EQ(VrnMdlrSpatialPartName("CUR", 1, true), "CUR_RIGHT_1");
    EXPECT_EQ(VrnMdlrSpatialPartName("CUR", 3, false), "CUR_LEFT_2");
}

TEST_F(SpatialCursorsTest, CursorTexturesBecomeFullPaths)
{
    VrnMdlrSpatialCursorsClass cursors;
    ASSERT_TRUE(cursors.LoadCursors(&Record));
    ASSERT_EQ(VPListObjectLength(cursors.Cursors()), 6);
    EXPECT_EQ(Texture(VPListObjectGet(cursors.Cursors(), 0)), Folder.Path + "/Pics/c0.png");
    const VPObjectStruct *nested = VPListObjectGet(cursors.Cursors(), 5);
    EXPECT_EQ(Texture(VPListObjectGet(nested, 0)), Folder.Path + "/Pics/c5.png");
    EXPECT_EQ(Texture(VPListObjectGet(cursors.Cursors(), 1)), "") << "no texture, none added";

    std::filesystem::remove(Folder.Path + "/" + kVrnMdlrCursorListFile);
    // The same object loaded successfully before, yet a reload without the file must report
    // failure.
    EXPECT_FALSE(cursors.LoadCursors(&Record));
    EXPECT_TRUE(Logged("Cursors file not found.\n"));
}

TEST_F(SpatialCursorsTest, SubtitleTableGivesOneSubtitlePerPair)
{
    VrnMdlrSpatialCursorsClass cursors;
    ASSERT_TRUE(cursors.LoadSubtitles(&Record));
    ASSERT_EQ(VPListObjectLength(cursors.Subtitles()), 2);
    const VPObjectStruct *fist = VPListObjectGet(cursors.Subtitles(), 1);
    EXPECT_STREQ(VPGetObjectName(fist), "Fist");
    EXPECT_EQ(fist->U.Pt[1], -1.5) << "moved down by its number";
    // The path is built from the entry's name. The test never creates that picture, so loading the
    // table does not require it to exist.
    EXPECT_EQ(Texture(fist), Folder.Path + "/SpatialMMouse/Subtitles/Fist.ppm");

    // The rectangle file is still in place during this loop, so the table alone causes these
    // failures.
    for (const char *broken : {"Subtitles \"Open\" \"0.5\" \"END\"\n",            // no BEGIN
                               "Subtitles \"BEGIN\" \"Open\" \"0\" \"END\"\n",    // number 0
                               "Subtitles \"BEGIN\" \"Open\" \"0.5\"\n"}) {     // ends inside
        Table(broken);
        EXPECT_FALSE(cursors.LoadSubtitles(&Record)) << broken;
    }
    std::filesystem::remove(Folder.Path + "/" + kVrnMdlrSubtitleRectFile);
    EXPECT_FALSE(cursors.LoadSubtitles(&Record));
    // The last broken table is still there, so the false result alone would not show that the
    // missing rectangle was noticed; the logged text does.
    EXPECT_TRUE(Logged("Subtitles file not found.\n"));
}

TEST_F(SpatialCursorsTest, HandsGetTheirCursorsAndTheDisplayPlacesThem)
{
    ScopedSceneDb db;
    VrnMdlrSpatialCursorsClass cursors;
    ASSERT_TRUE(cursors.Prepare(&Record));
    // Hand 0 has code 3 and even parity, hence cursor 4; hand 2 has code 1, hence cursor 0. The
    // gap between them shows that an absent hand does not shift the ones after it.
    std::vector<unsigned char> payload =
        Payload({{3, 1.0, 2.0, 3.0}, {kVrnMdlrSpatialNoHand, 0, 0, 0}, {1, -1.0, 0.0, 0.0}});
    cursors.Show(payload.data(), 4, 0.5);
    // The payload receives the address of the loaded cursor itself, not of a copy, so it is valid
    // only as long as the cursor object keeps its lists.
    EXPECT_EQ(PointerAt(payload, kVrnMdlrSpatialCursorObjs, 0), VPListObjectGet(cursors.Cursors(), 4));
    EXPECT_EQ(PointerAt(payload, kVrnMdlrSpatialSubtitleObjs, 0), nullptr)
        << "the table has no subtitle for code 3";
    EXPECT_EQ(PointerAt(payload, kVrnMdlrSpatialCursorObjs, 1), nullptr) << "no hand";
    EXPECT_EQ(PointerAt(payload, kVrnMdlrSpatialCursorObjs, 2), VPListObjectGet(cursors.Cursors(), 0));
    EXPECT_EQ(PointerAt(payload, kVrnMdlrSpatialSubtitleObjs, 2),
              VPListObjectGet(cursors.Subtitles(), 1)) << "the event code indexes the subtitles";

    ASSERT_EQ(db.Db->TempDisplayObjects.size(), 1u);
    VPObjectStruct *display = db.Db->TempDisplayObjects.front()->KernelObj;
    EXPECT_EQ(std::string(VPGetObjectName(display)).rfind(kVrnMdlrCursorDisplayName, 0), 0u);
    // Hand 0: cursor and box; hand 2: cursor, subtitle and box. The display
    // tags the names with their ids.
    const std::vector<std::string> expected = {
        "SPATIAL_MMOUSE_CURSOR_RIGHT_1_", "SPATIAL_MMOUSE_CURSOR_BOX_RIGHT_1_",
        "SPATIAL_MMOUSE_CURSOR_RIGHT_2_", "SPATIAL_MMOUSE_SUBTITLE_RIGHT_2_",
        "SPATIAL_MMOUSE_CURSOR_BOX_RIGHT_2_"};
    // Two parts for hand 0 and three for hand 2. The last hand is still called RIGHT_2, since its
    // number comes from its place in the payload and not from a count of the hands present.
    ASSERT_EQ(VPListObjectLength(display), static_cast<int>(expected.size()));
    for (int i = 0; i < VPListObjectLength(display); i++)
        EXPECT_EQ(std::string(VPGetObjectName(VPListObjectGet(display, i))).rfind(expected[i], 0), 0u)
            << VPGetObjectName(VPListObjectGet(display, i));
    const VPObjectStruct *cursor = VPListObjectGet(display, 0);
    EXPECT_NEAR(cursor->U.Pt[0], 1.0, 1e-12) << "the cursor sits at its hand";
    EXPECT_NEAR(cursor->U.Pt[1], 2.0, 1e-12);
    EXPECT_NEAR(cursor->U.Pt[2], 3.0, 1e-12);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(cursor, 25), 1) << "cursors cannot be picked";
    // The subtitle 1.5 below its hand, scaled by size x distance / sqrt(3).
    const double scale = 0.5 * 2.0 / std::sqrt(3.0);
    const VPObjectStruct *subtitle = VPListObjectGet(display, 3);
    EXPECT_NEAR(subtitle->U.Pt[0], -1.0, 1e-9);
    // The scale is 0.5 x 2 / 1.732, about 0.577, which puts the subtitle about 0.866 below the
    // hand. The 2 is the eye's distance from the origin; from this hand at (-1, 0, 0) it would be
    // the root of 5.
    EXPECT_NEAR(subtitle->U.Pt[1], -1.5 * scale, 1e-7); // the divisor is sqrt(3) in floats

    // A view that suppresses the depth box gets the cursor and subtitle only.
    View.NoBox = true;
    cursors.Show(payload.data(), 4, 0.5);
    // Fetched afresh, because Show has replaced the display and the earlier pointer may no longer
    // be valid.
    display = db.Db->TempDisplayObjects.front()->KernelObj;
    // The five parts from before, less one box for each of the two hands.
    ASSERT_EQ(VPListObjectLength(display), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(std::string(VPGetObjectName(VPListObjectGet(display, i))).find("_BOX_"),
                  std::string::npos);

    // A new event replaces the display; one without hands empties it.
    payload = Payload({{kVrnMdlrSpatialNoHand, 0, 0, 0}});
    cursors.Show(payload.data(), 1, 0.5);
    // The display object itself stays registered and merely has no parts, so the old cursors
    // vanish from view.
    ASSERT_EQ(db.Db->TempDisplayObjects.size(), 1u);
    EXPECT_EQ(VPListObjectLength(db.Db->TempDisplayObjects.front()->KernelObj), 0);
}

} // namespace
