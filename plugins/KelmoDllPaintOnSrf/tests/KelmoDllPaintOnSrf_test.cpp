// The painter on the headless harness: selection, a Ctrl stroke over the
// shown piece, reset, load, and the files OK writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KelmoPluginHarness.h"
#include "cagd.h"
#include "img_rgb.h"
#include "vp.h"

namespace
{

// Drives the plug-in through its events and judges it by what it shows, the messages it gives and
// the files it leaves. Painter's constructor loads the plug-in, opens the dialog on a unit plane
// and sends a first intermediate event, recording success in Loaded and Opened for the tests to
// assert. A test then sends strokes or presses a widget, sends OK and reads the files back. The
// fixture gives every test its own directory.
std::string AllMessages(const KelmoPluginHarness &Host)
{
    std::string all;
    // Messages are grouped by level, so the text does not show the order in which they were given.
    for (int level = 0; level < 3; level++)
        for (const std::string &text : Host.Messages(level))
            all += std::to_string(level) + ": " + text + "\n";
    return all;
}

const std::string kAuxiliary = std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary";

class Painter
{
  public:
    // A plane [0, 1]^2 selected for painting with a Width x Height texture
    // named TextureName.
    Painter(const std::string &TextureName, int Width = 64, int Height = 64)
    {
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        VPObjectStruct *plane = VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
        plane->ObjName = VornStrdup("Canvas");
        // The host returns the name the object goes by; that name, not "Canvas", is used in the
        // coding and in later queries.
        Plane = Host.AddObject(plane);
        // One entry for each parameter that is not a button, in table order: name, geometry,
        // texture file, width, height, alpha, mask and the two mask scales.
        const std::string coding = "G\"Painted\";O\"" + Plane + "\";f\"" + TextureName + "\";I" +
                                   std::to_string(Width) + ";I" + std::to_string(Height) +
                                   ";R255;H0;R1;R1;";
        Opened = Host.Open("VRN_MDLR_PAINT_ON_SRF", coding);
        if (!Opened)
            return;
        // Static, so the characters handed to the host's properties outlive this constructor.
        static std::string aux;
        aux = kAuxiliary;
        KelmoMdlrDllGetKelmoSystemProps(Host.Record())->AuxiliaryDir = aux.c_str();
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    }
    // The first object on temporary display, or null when nothing is shown. Mouse() asks again for
    // every event instead of keeping a pointer that a redraw could replace.
    VPObjectStruct *Piece() const
    {
        const auto shown = Host.TempDisplayObjects();
        return shown.empty() ? nullptr : shown.front();
    }
    bool Mouse(int Type, double U, double V, int Modifiers = 2)
    {
        VrnMdlrMouseEventStruct e = {};
        e.Type = Type;
        e.Modifiers = Modifiers;
        e.UV[0] = static_cast<float>(U);
        e.UV[1] = static_cast<float>(V);
        e.PObj = Piece();
        return Host.Mouse(e);
    }
    // A horizontal Ctrl stroke at height V from U0 to U1.
    void Stroke(double V, double U0, double U1, int Modifiers = 2)
    {
        Mouse(1, U0, V, Modifiers);
        // Nine positions including both ends. From 0.2 to 0.8 they are 0.075 apart, about 19
        // pixels on a 256-pixel texture.
        for (int i = 0; i <= 8; i++)
            Mouse(64, U0 + (U1 - U0) * i / 8, V, Modifiers);
        Mouse(2, U1, V, Modifiers);
    }
    KelmoPluginHarness Host;
    std::string Plane;
    bool Loaded = false, Opened = false;
};

struct Image {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
    int Red(int X, int Y) const { return Rgb[3 * static_cast<size_t>(X + Y * Width)]; }
};

// Reads with the kernel directly, not with PaintLoadTexture, whose rounding to multiples of 4
// would hide a wrong size in the file. An unreadable file gives a 0 x 0 image, so the size checks
// fail before a pixel is touched.
Image ReadImage(const std::string &File)
{
    Image img;
    int maxX = -1, maxY = -1;
    unsigned char *rgb = VrnImgReadImage2(File.c_str(), &maxX, &maxY, nullptr);
    if (rgb == nullptr)
        return img;
    img.Width = maxX + 1;
    img.Height = maxY + 1;
    img.Rgb.assign(rgb, rgb + 3 * static_cast<size_t>(img.Width) * img.Height);
    VornFree(rgb);
    return img;
}

class PainterFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Named after the running test, so tests run side by side do not share files.
        Dir = std::filesystem::temp_directory_path() /
              ("kelmo_paint_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::filesystem::path Dir;
};

TEST_F(PainterFiles, ACtrlStrokePaintsUnderItAndOkWritesTextureAndGeometry)
{
    // A 256-pixel texture: the 25-pixel brush covers about 12 pixels each side.
    Painter p((Dir / "paint.png").string(), 256, 256);
    ASSERT_TRUE(p.Loaded && p.Opened) << AllMessages(p.Host);
    ASSERT_NE(p.Piece(), nullptr) << AllMessages(p.Host);
    EXPECT_FALSE(p.Host.IsVisible(p.Plane)); // the input hides while painting
    p.Stroke(0.5, 0.2, 0.8);
    p.Stroke(0.9, 0.2, 0.8, 0); // without Ctrl nothing is painted
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_OK));
    const Image img = ReadImage((Dir / "paint_1.png").string());
    ASSERT_EQ(img.Width, 256) << AllMessages(p.Host);
    ASSERT_EQ(img.Height, 256);
    // Row 128 from u 0.2 to 0.8 in the mask colour (black), the rest white.
    for (int x = 51; x <= 204; x++)
        EXPECT_EQ(img.Red(x, 128), 0) << x;
    // The stroke spans columns 51 to 204 and the brush adds about 12, so columns 20 and 240 lie
    // outside it, as do rows 80 and 176, which are 48 away. Row 230 is where the stroke without
    // Ctrl ran: 0.9 * 256 = 230.4.
    for (const auto &[x, y] : {std::pair{20, 128}, std::pair{240, 128}, std::pair{128, 80},
                               std::pair{128, 176}, std::pair{128, 230}})
        EXPECT_EQ(img.Red(x, y), 255) << x << "," << y;
    // The geometry reads back naming its texture.
    VPObjectStruct *geometry = p.Host.ReadFile((Dir / "paint.vtd").string());
    ASSERT_NE(geometry, nullptr);
    const char *texture = AttrIDGetObjectStrAttrib(geometry, 521);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::string(texture), (Dir / "paint_1.png").string());
    // Freed after the last use of texture, which belongs to the geometry's attributes.
    VPFreeObject(geometry);
    // The files are reported with their full paths.
    EXPECT_NE(AllMessages(p.Host).find((Dir / "paint.vtd").string()), std::string::npos);
}

// The shown piece and the result draw both sides white, so the texture
// shows its own colours (back faces default to purple).
TEST_F(PainterFiles, ThePaintedPieceAndTheResultDrawWhiteFaces)
{
    Painter p((Dir / "white.png").string(), 32, 32);
    ASSERT_TRUE(p.Loaded && p.Opened) << AllMessages(p.Host);
    // Six numbers, the front colour and then the back colour.
    const auto faces = [&](VPObjectStruct *Obj) {
        std::vector<int> rgb;
        VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(p.Host.Record(), Obj);
        for (const char *side : {"FFaceClr", "BFaceClr"}) {
            VrnDspRGBColorStruct c{};
            // Black to begin with, so a property that cannot be read does not pass for white.
            c.Red = c.Green = c.Blue = 0;
            if (props != nullptr)
                KelmoMdlrDllGetOGLProp(p.Host.Record(), props, side, VRN_MDLR_OGL_PROP_COLOR, &c);
            rgb.insert(rgb.end(), {c.Red, c.Green, c.Blue});
        }
        return rgb;
    };
    const std::vector<int> white(6, 255);
    ASSERT_NE(p.Piece(), nullptr);
    EXPECT_EQ(faces(p.Piece()), white);
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_OK));
    VPObjectStruct *result = p.Host.Result("Painted");
    ASSERT_NE(result, nullptr) << AllMessages(p.Host);
    EXPECT_EQ(faces(result), white);
}

TEST_F(PainterFiles, ResetRoundsTheSizeUpToMultiplesOfFour)
{
    Painter p((Dir / "paint").string(), 61, 62);
    ASSERT_TRUE(p.Opened);
    // Widget 4 is "Reset Texture", counting the parameters from 0.
    p.Host.Record()->IntermediateWidgetMajor = 4;
    // The answer has to be waiting before the event is sent, because the question comes up during
    // that call.
    p.Host.Answer("Yes");
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    // Back to no widget, so that OK does not arrive with the button still marked as pressed.
    p.Host.Record()->IntermediateWidgetMajor = -1;
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_OK));
    const Image img = ReadImage((Dir / "paint_1.ppm").string());
    // 61 and 62 both round up to 64.
    EXPECT_EQ(img.Width, 64) << AllMessages(p.Host);
    EXPECT_EQ(img.Height, 64);
}

TEST_F(PainterFiles, AnUnreadableImageKeepsTheTexture)
{
    Painter p((Dir / "paint.xyz").string(), 32, 32);
    ASSERT_TRUE(p.Opened);
    // Painted before the failing load, so there is something to lose.
    p.Stroke(0.5, 0.2, 0.8);
    p.Host.Record()->IntermediateWidgetMajor = 2;
    p.Host.Answer((Dir / "missing.png").string());
    // The event itself succeeds although the load fails; the failure is told in a message.
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    EXPECT_NE(AllMessages(p.Host).find("Failed to load image"), std::string::npos);
    p.Host.Record()->IntermediateWidgetMajor = -1;
    ASSERT_TRUE(p.Host.Call(VRN_MDLR_EVENT_OK));
    const Image img = ReadImage((Dir / "paint_1.ppm").string()); // an unknown type is PPM
    ASSERT_EQ(img.Width, 32) << AllMessages(p.Host);
    // The stroke runs along row 0.5 * 32 = 16 from column 6 to 25, so the centre pixel lies on it.
    EXPECT_EQ(img.Red(16, 16), 0); // the stroke is still there
}

} // namespace
