// Pictures out of the views: frame images (single and numbered), movies of
// the active view, and the offscreen window plug-ins render on.
#include "RenderGuiSupport.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/image.h>
#include <wx/utils.h>

#include "AviReader.h"
#include "FfprobeCheck.h"
#include "OglOffscreenWindow.h"
#include "VrnDspAviRecorder.h"

namespace
{

class FrameOutput : public ViewGuiTest
{
  protected:
    void SetUp() override
    {
        ViewGuiTest::SetUp();
        if (IsSkipped())
            return;
        View->SetActive(false);
        Sphere = AddSphere(0.0, 0.0, 0.0, 0.3, 0, 0, 255);
    }
    // Makes the view's client area Width x Height.
    void ResizeView(int NewWidth, int NewHeight)
    {
        const wxSize wanted(NewWidth, NewHeight);
        Frame->SetClientSize(Frame->GetClientSize() + wanted - View->GetClientSize());
        // The toolkit applies a resize asynchronously; a loaded machine may need a while.
        for (int i = 0; i < 200 && View->GetClientSize() != wanted; ++i) {
            Flush();
            wxMilliSleep(10);
        }
        ASSERT_EQ(View->GetClientSize(), wanted);
    }
    // A new colour for the sphere, so that every frame differs.
    void Recolour(unsigned char Red)
    {
        Sphere->OglProps.Edit().FFaceClr.Red = Red;
        Sphere->DrawState.LstNeedsUpd = true;
    }
    // Whether an AVI frame (BGR rows bottom-up, FrameWidth wide) shows, in
    // its top-left Columns x Rows, the picture read back from the view.
    bool FrameShowsPicture(const std::vector<uint8_t> &Movie, int FrameWidth, int FrameHeight,
                           int Columns, int Rows) const
    {
        for (int y = 0; y < Rows; y++)
            for (int x = 0; x < Columns; x++) {
                const size_t m = (static_cast<size_t>(FrameHeight - 1 - y) * FrameWidth + x) * 3;
                const Rgb expected = At(x, y);
                if (Movie[m] != expected.B || Movie[m + 1] != expected.G ||
                    Movie[m + 2] != expected.R)
                    return false;
            }
        return true;
    }

    VrnDspDbObjectClass *Sphere = nullptr;
    TempFolder Folder;
};

TEST_F(FrameOutput, NumberedImagesTakeTheNumberBeforeTheExtension)
{
    struct Case {
        const char *Base;
        int Index;
        const char *Written;
    };
    const Case cases[] = {
        {"shot.png", 7, "shot0007.png"},
        {"shot", 12, "shot0012.ppm"},
        {"shot.png", 12345, "shot12345.png"},
        // Only a dot of the file's own name counts, not one of its folder.
        {"takes.v2/shot", 3, "takes.v2/shot0003.ppm"},
    };
    std::filesystem::create_directories(Folder.Path + "/takes.v2");
    RenderAndGrab();
    for (const Case &c : cases) {
        const std::string base = Folder.Path + "/" + c.Base;
        EXPECT_TRUE(View->SaveFrameIndexed(base.c_str(), c.Index)) << c.Base;
        const std::string written = Folder.Path + "/" + c.Written;
        ASSERT_TRUE(std::filesystem::exists(written)) << written;
        wxImage image(wxString::FromUTF8(written));
        ASSERT_TRUE(image.IsOk()) << written;
        EXPECT_EQ(image.GetWidth(), 400);
        EXPECT_EQ(image.GetHeight(), 300);
        // Saved top row first: the sphere's centre where the view shows it.
        const Rgb centre = At(200, 150);
        EXPECT_EQ(image.GetRed(200, 150), centre.R);
        EXPECT_EQ(image.GetBlue(200, 150), centre.B);
    }
}

TEST_F(FrameOutput, AViewWidthIsRoundedDownToAMultipleOfFour)
{
    ResizeView(403, 200);
    const std::string path = Folder.Path + "/narrow.png";
    ASSERT_TRUE(View->SaveFrameImage(path.c_str()));
    wxImage image(wxString::FromUTF8(path));
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 400);
    EXPECT_EQ(image.GetHeight(), 200);
}

TEST_F(FrameOutput, ThreeRecordedFramesReadBackAsTheRenderedPictures)
{
    const std::string path = Folder.Path + "/movie.avi";
    // An earlier file of the name stays whole until the movie is complete.
    std::ofstream(path, std::ios::binary) << "earlier movie";
    const auto fileText = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    VrnDspAviRecorderStruct recorder;
    ASSERT_TRUE(recorder.Start(path.c_str())) << recorder.LastError;
    EXPECT_EQ(recorder.Recording, 1);
    std::vector<std::vector<unsigned char>> pictures;
    for (int i = 0; i < 3; i++) {
        Recolour(static_cast<unsigned char>(80 * i));
        View->SetMovieRecorder(&recorder);
        if (i == 2) {
            EXPECT_EQ(fileText(), "earlier movie") << "replaced before the movie was complete";
            recorder.StopAfterFrame = 1; // playback ended: this frame is the last
        }
        View->Render();
        RenderAndGrab();
        pictures.push_back(Pixels);
    }
    EXPECT_EQ(recorder.Recording, 0) << "stopped after the last frame";
    size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(Folder.Path))
        ++entries;
    EXPECT_EQ(entries, 1u) << "the movie's own file is left beside it";
    EXPECT_EQ(recorder.FrameIndex, 3);
    EXPECT_FALSE(recorder.Stop()) << "no movie is open any more";

    avi::AviMovie movie;
    std::string error;
    ASSERT_TRUE(avi::ReadAviFile(path, movie, &error)) << error;
    EXPECT_EQ(movie.Stream.Rate, 15u);
    EXPECT_EQ(movie.Stream.Scale, 1u);
    EXPECT_EQ(movie.Stream.Handler, avi::FourCC("MSVC"));
    EXPECT_EQ(movie.Main.TotalFrames, 3u);
    EXPECT_EQ(movie.Main.Width, 400u);
    EXPECT_EQ(movie.Main.Height, 300u);
    EXPECT_EQ(movie.Format.SizeImage, 400u * 300u * 3u);
    ASSERT_EQ(movie.Frames.size(), 3u);
    for (int i = 0; i < 3; i++) {
        Pixels = pictures[i];
        EXPECT_TRUE(FrameShowsPicture(movie.Frames[i], 400, 300, 400, 300)) << "frame " << i;
    }
    EXPECT_NE(movie.Frames[0], movie.Frames[2]);
    if (FfprobeInstalled())
        EXPECT_EQ(FfprobeVideoSummary(path), "400,300,15/1,3");
    else
        EXPECT_FALSE(FfprobeRequired()) << "ffprobe is not installed";
}

TEST_F(FrameOutput, AResizeDuringRecordingKeepsTheMoviesFrameSize)
{
    const std::string path = Folder.Path + "/resized.avi";
    VrnDspAviRecorderStruct recorder;
    ASSERT_TRUE(recorder.Start(path.c_str()));
    ResizeView(440, 320);
    RenderAndGrab();
    ASSERT_TRUE(recorder.AddFrame());
    const std::vector<unsigned char> larger = Pixels;
    ResizeView(360, 280);
    RenderAndGrab();
    ASSERT_TRUE(recorder.AddFrame());
    ASSERT_TRUE(recorder.Stop());

    avi::AviMovie movie;
    ASSERT_TRUE(avi::ReadAviFile(path, movie, nullptr));
    ASSERT_EQ(movie.Frames.size(), 2u);
    for (const auto &frame : movie.Frames)
        EXPECT_EQ(frame.size(), 400u * 300u * 3u);
    // The larger picture is cropped to the movie's size, its top-left kept.
    Width = 440, Height = 320, Pixels = larger;
    EXPECT_TRUE(FrameShowsPicture(movie.Frames[0], 400, 300, 400, 300));
    // The smaller one is padded with black on the right and at the bottom.
    ResizeView(360, 280);
    RenderAndGrab();
    EXPECT_TRUE(FrameShowsPicture(movie.Frames[1], 400, 300, 360, 280));
    const std::vector<uint8_t> &padded = movie.Frames[1];
    EXPECT_EQ(padded[0], 0) << "bottom-left corner: padding";
    EXPECT_EQ(padded[(static_cast<size_t>(300 - 1) * 400 + 399) * 3], 0) << "top-right: padding";
}

TEST_F(FrameOutput, AMovieThatCannotStartLeavesNothingOpen)
{
    VrnDspAviRecorderStruct recorder;
    EXPECT_FALSE(recorder.Start(nullptr));
    const std::string nowhere = Folder.Path + "/no/such/folder/movie.avi";
    EXPECT_FALSE(recorder.Start(nowhere.c_str()));
    EXPECT_EQ(recorder.Recording, 0);
    EXPECT_FALSE(recorder.AddFrame());
    EXPECT_FALSE(recorder.Stop());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(FrameOutput, AnOffscreenWindowRendersWithItsOwnContext)
{
    auto *offscreen = new gr::OglOffscreenWindow(Frame, wxPoint(0, 0), wxSize(4, 4));
    Flush();
    EXPECT_EQ(offscreen->GetName(), "OpenGL offscreen rendering window");
    ASSERT_NE(offscreen->Context(), nullptr);
    EXPECT_NE(offscreen->Context(), Frame->SharedContext()) << "not the views' context";
    ASSERT_TRUE(offscreen->MakeCurrent());
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    offscreen->Destroy();
    Flush();
    // The views still draw with their own context afterwards.
    RenderAndGrab();
    EXPECT_GT(At(200, 150).B, 150);
}

// A frame image saved over an earlier one that runs out of room (a file size
// cap, as on a full disk) reports the failure and keeps the earlier image
// byte for byte, with nothing left beside it.
TEST_F(FrameOutput, AFrameImageThatRunsOutOfRoomKeepsTheEarlierImage)
{
    const std::string target = Folder.Path + "/shot.png";
    const std::string earlier = "earlier image bytes";
    std::ofstream(target, std::ios::binary) << earlier;
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit capped = previous;
    capped.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    const bool saved = View->SaveFrameImage(target.c_str());
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(saved) << "the save reported success";
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
    size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(Folder.Path))
        ++entries;
    EXPECT_EQ(entries, 1u);
    // Without the cap the same save replaces the image.
    ASSERT_TRUE(View->SaveFrameImage(target.c_str()));
    EXPECT_TRUE(wxImage(wxString::FromUTF8(target)).IsOk());
}

} // namespace
