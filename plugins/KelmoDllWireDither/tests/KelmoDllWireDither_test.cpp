// The wire dither on the headless host: two 32 x 32 pictures written here,
// knitted into lines by the panel's OK; what a call without a panel, empty
// paths and a folder as target write (nothing).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KelmoPluginHarness.h"
#include "img_prcss.h"
#include "vp.h"

namespace
{

bool Exists(const std::string &Path)
{
    struct stat st;
    return stat(Path.c_str(), &st) == 0;
}

// A picture: a dark disc on white (first) or a dark bar (second).
std::string WritePicture(const std::string &Path, bool Disc)
{
    VornImgPrcssImgStruct img{32, 32, 3, nullptr};
    std::vector<unsigned char> px(32 * 32 * 3);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const bool dark = Disc ? (x - 16) * (x - 16) + (y - 16) * (y - 16) < 100 : x > 10 && x < 20;
            for (int c = 0; c < 3; c++)
                px[static_cast<size_t>((y * 32 + x) * 3 + c)] = dark ? 20 : 240;
        }
    img.Pixels = px.data();
    EXPECT_TRUE(VornImgPrcssWriteImg(&img, Path.c_str()));
    return Path;
}

struct DitherHost {
    DitherHost()
    {
        char pattern[] = "/tmp/wire_dither_XXXXXX";
        Dir = mkdtemp(pattern);
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        Image1 = WritePicture(Dir + "/one.png", true);
        Image2 = WritePicture(Dir + "/two.png", false);
    }
    ~DitherHost()
    {
        for (const char *name : {"/one.png", "/two.png", "/p1.png", "/p2.png", "/p1.ppm"})
            std::remove((Dir + name).c_str());
        rmdir((Dir + "/folder.png").c_str());
        rmdir(Dir.c_str());
    }

    std::string Coding(const std::string &Img1, const std::string &Img2, const std::string &P1,
                       const std::string &P2, int Lines = 200, int Method = 0)
    {
        std::string why;
        const std::string c = Host.Coding("VRN_MDLR_WIRE_DITHER",
                                          {{"Name", "Wires"},
                                           {"Load Image 1", Img1},
                                           {"Load Image 2", Img2},
                                           {"Method", Method},
                                           {"#Lines", Lines},
                                           {"# Pins", 32},
                                           {"Projection 1", P1},
                                           {"Projection 2", P2}},
                                          &why);
        EXPECT_FALSE(c.empty()) << why;
        return c;
    }

    bool BlendOn(VPObjectStruct *Obj)
    {
        // Any open record serves the display-property services.
        Host.Open("VRN_MDLR_WIRE_DITHER", "");
        VrnMdlrFuncInfoStruct *fi = Host.Record();
        VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(fi, Obj);
        bool on = false;
        const bool read = props != nullptr &&
                          KelmoMdlrDllGetOGLProp(fi, props, "SbtrctBlnd", VRN_MDLR_OGL_PROP_BOOL, &on);
        Host.Close();
        return read && on;
    }

    KelmoPluginHarness Host;
    bool Loaded = false;
    std::string Dir, Image1, Image2;
};

int PolylineCount(const VPObjectStruct *Obj)
{
    int n = 0;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext)
        n++;
    return n;
}

TEST(WireDither, OkOfThePanelKnitsTheLinesDrawnSubtractivelyAndWritesBothProjections)
{
    DitherHost h;
    ASSERT_TRUE(h.Loaded);
    const std::string p1 = h.Dir + "/p1.png", p2 = h.Dir + "/p2.png";
    KelmoHarnessPanel *panel =
        h.Host.OpenPanel("VRN_MDLR_WIRE_DITHER", h.Coding(h.Image1, h.Image2, p1, p2));
    ASSERT_NE(panel, nullptr);
    // The first run sets the controls up and computes nothing.
    EXPECT_EQ(h.Host.Result("Wires"), nullptr);
    EXPECT_FALSE(Exists(p1));
    double lo = -1, hi = -1;
    ASSERT_TRUE(panel->Range(4, -1, lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 30000);
    ASSERT_TRUE(panel->Range(7, -1, lo, hi));
    EXPECT_EQ(hi, 512);
    // "# Pins" only for the combinatorial methods.
    EXPECT_TRUE(panel->Enabled(7));
    const struct {
        int Method;
        bool Pins;
    } methods[] = {{2, false}, {1, true}, {3, false}, {0, true}};
    for (const auto &m : methods) {
        ASSERT_TRUE(panel->SetInteger(3, m.Method));
        EXPECT_EQ(panel->Enabled(7), m.Pins) << m.Method;
    }
    EXPECT_EQ(h.Host.Result("Wires"), nullptr); // changes compute nothing either
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));

    VPObjectStruct *wires = h.Host.Result("Wires");
    ASSERT_NE(wires, nullptr);
    ASSERT_TRUE(VP_IS_POLYLINE_OBJ(wires));
    EXPECT_EQ(PolylineCount(wires), 200);
    EXPECT_TRUE(h.BlendOn(wires));
    for (const std::string &p : {p1, p2}) {
        VornImgPrcssImgStruct *back = VornImgPrcssReadImg(p.c_str());
        ASSERT_NE(back, nullptr) << p;
        EXPECT_EQ(back->Width, 32);
        EXPECT_EQ(back->Height, 32);
        VornImgPrcssDeleteImg(back);
    }
}

TEST(WireDither, CallsWithoutAPanelAndEmptyPathsWriteNoFile)
{
    DitherHost h;
    ASSERT_TRUE(h.Loaded);
    const std::string p1 = h.Dir + "/p1.png", p2 = h.Dir + "/p1.ppm";
    // A call from a stored coding (no panel, the program re-evaluating a
    // result or a scene file naming paths): the lines, but no file.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_WIRE_DITHER", h.Coding(h.Image1, h.Image2, p1, p2, 20, 2)));
    VPObjectStruct *wires = h.Host.Result("Wires");
    ASSERT_NE(wires, nullptr);
    EXPECT_EQ(PolylineCount(wires), 20);
    EXPECT_FALSE(Exists(p1));
    EXPECT_FALSE(Exists(p2));

    // Both images empty: nothing to dither, nothing inserted.
    const size_t before = h.Host.SceneNames().size();
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_WIRE_DITHER", h.Coding("", "", p1, p2, 20));
    ASSERT_NE(panel, nullptr);
    panel->Press(VRN_MDLR_EVENT_OK);
    EXPECT_EQ(h.Host.SceneNames().size(), before);
    EXPECT_FALSE(Exists(p1));

    // Empty projection paths are skipped; a folder as target is refused and
    // stays a folder, while the other projection is still written.
    const std::string folder = h.Dir + "/folder.png";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    panel = h.Host.OpenPanel("VRN_MDLR_WIRE_DITHER", h.Coding(h.Image1, "", folder, p2, 10));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(Exists(p2));
    bool said = false;
    for (const std::string &t : h.Host.StatusTexts())
        said = said || t.find("folder.png") != std::string::npos;
    EXPECT_TRUE(said);

    // An empty projection path is no file to write and no failure.
    std::remove(p2.c_str());
    const size_t texts = h.Host.StatusTexts().size();
    panel = h.Host.OpenPanel("VRN_MDLR_WIRE_DITHER", h.Coding(h.Image1, h.Image2, "", p2, 10));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    EXPECT_TRUE(Exists(p2));
    for (size_t i = texts; i < h.Host.StatusTexts().size(); i++)
        EXPECT_EQ(h.Host.StatusTexts()[i].find("Failed"), std::string::npos) << h.Host.StatusTexts()[i];
    h.Host.Close();
}

} // namespace
