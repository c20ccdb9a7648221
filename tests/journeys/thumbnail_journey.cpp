// A scene saved by the program shows its picture as the file's thumbnail:
// a red box drawn shaded, saved as a ".ktd" file through File > Save As,
// then kelmo-thumbnailer run on the file as the desktop runs it. The PNG
// has the stored picture's size and its pixels, and shows the box's red.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "JourneyRenderOptions.h"
#include "JourneySupport.h"

namespace
{

// The stored picture: the icon attribute's hexadecimal text read here on
// its own, decoded by libjpeg as the thumbnailer decodes it (floating-point
// inverse DCT); RGB rows top to bottom.
struct StoredPicture {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
};

std::optional<StoredPicture> ReadStoredPicture(const std::string &SceneFile)
{
    std::ifstream in(SceneFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string scene = text.str();
    const std::string start = "[VORN_IMG_ICON \"";
    const size_t from = scene.find(start);
    if (from == std::string::npos)
        return std::nullopt;
    const size_t to = scene.find('"', from + start.size());
    const std::string hex = scene.substr(from + start.size(), to - from - start.size());
    std::vector<unsigned char> jpeg;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        jpeg.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    if (jpeg.empty())
        return std::nullopt;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    StoredPicture picture{static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
    picture.Rgb.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);
    while (info.output_components == 3 && info.output_scanline < info.output_height) {
        JSAMPROW row = picture.Rgb.data() + static_cast<size_t>(info.output_scanline) * picture.Width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    const bool rgb = info.output_components == 3;
    if (rgb)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb ? std::optional<StoredPicture>(picture) : std::nullopt;
}

} // namespace

TEST(ThumbnailJourney, SavedSceneShowsItsStoredPictureThroughTheThumbnailer)
{
    TempFolder files;
    const std::string script = files.Path + "/box.vrn";
    const std::string saved = files.Path + "/red box.ktd";
    std::ofstream(script) << "b = box(vector(-1, -1, -1), 2, 2, 2);\ncolor(b, 4);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.ItemStartingWith("B_@") != nullptr;
    });
    const JourneyWidget *created = started.ItemStartingWith("B_@");
    ASSERT_NE(created, nullptr) << started.Raw();

    // Shaded, through the render options, so the picture shows faces.
    JourneyWidgetMap panel = JourneyOpenRenderOptions(journey, created->Text);
    const JourneyWidget *solid = panel.Find("window", "Solid", "wxCheckBox");
    ASSERT_NE(solid, nullptr) << panel.Raw();
    const JourneyWidget *view = panel.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << panel.Raw();
    const JourneyWidget viewPlace = *view;
    const wxImage wires = journey.WaitForSteadyPixels(viewPlace);
    panel = JourneyTickSolid(journey, *solid);
    ASSERT_TRUE(JourneySolidTicked(panel)) << panel.Raw();
    JourneyWaitUntil([&] { return JourneyChangedPixels(wires, journey.Pixels(viewPlace)) > 1000; },
                     KelmoJourney::kStepSeconds);
    journey.WaitForSteadyPixels(viewPlace);

    // File > Save As, the path typed into the file dialog.
    panel = journey.Map();
    const JourneyWidget *saveAs = panel.Find("tool", "Save the current scene as a Geometry File");
    ASSERT_NE(saveAs, nullptr) << panel.Raw();
    journey.X().Click(saveAs->CentreX(), saveAs->CentreY());
    const XDisplay::WindowId dialog = JourneyWaitForOtherWindow(journey);
    ASSERT_NE(dialog, 0u) << journey.Program().Err();
    EXPECT_TRUE(JourneyTypeIntoDialog(journey, dialog, saved));
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return std::filesystem::exists(saved) && journey.OtherWindows().empty(); },
        KelmoJourney::kStepSeconds))
        << journey.Program().Err();
    std::string failure;
    ASSERT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;

    // The desktop's call: -s SIZE INPUT OUTPUT.
    const std::string png = files.Path + "/thumbnail.png";
    ChildProgram thumbnailer(KELMO_THUMBNAILER, {"-s", "256", saved, png}, {}, files.Path);
    ASSERT_TRUE(thumbnailer.Started());
    ASSERT_EQ(thumbnailer.WaitForExit(KelmoJourney::kStepSeconds), 0) << thumbnailer.Err();
    std::filesystem::create_directories(KELMO_SCREENSHOT_DIR);
    std::filesystem::copy_file(png, KELMO_SCREENSHOT_DIR "/journey_thumbnail.png",
                               std::filesystem::copy_options::overwrite_existing);

    const std::optional<StoredPicture> stored = ReadStoredPicture(saved);
    ASSERT_TRUE(stored);
    wxImage thumbnail;
    ASSERT_TRUE(thumbnail.LoadFile(png, wxBITMAP_TYPE_PNG));
    ASSERT_EQ(thumbnail.GetWidth(), stored->Width);
    ASSERT_EQ(thumbnail.GetHeight(), stored->Height);
    // The program stores 256 x 256 by default (ThumbnailProperties).
    EXPECT_EQ(stored->Width, 256);
    // The toolkit drops an alpha channel that is opaque throughout.
    const bool alpha = thumbnail.HasAlpha();
    long red = 0;
    for (int y = 0; y < stored->Height; y++)
        for (int x = 0; x < stored->Width; x++) {
            const unsigned char *want = &stored->Rgb[(static_cast<size_t>(y) * stored->Width + x) * 3];
            ASSERT_TRUE(thumbnail.GetRed(x, y) == want[0] && thumbnail.GetGreen(x, y) == want[1] &&
                        thumbnail.GetBlue(x, y) == want[2] && (!alpha || thumbnail.GetAlpha(x, y) == 255))
                << "pixel " << x << ", " << y;
            red += want[0] > 120 && want[0] > 2 * want[1] && want[0] > 2 * want[2];
        }
    // The box fills the cropped picture: much of it is the box's red.
    EXPECT_GT(red, stored->Width * stored->Height / 5) << red;
}
