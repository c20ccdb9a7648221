// Widgets of the settings helpers on a real display (run under Xvfb).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include "RecordingFrameServices.h"
#include "VrnDspColourUtils.h"
#include "VrnDspJogScrollBar.h"
#include "VrnDspSnapping.h"
#include "WidgetsGuiSupport.h"

namespace
{

// Drives the jog scroll bar and colour swatch helpers with real toolkit objects and checks what
// they leave behind. The scroll tests hand the helpers a bar, a label and caller-owned last
// position and value, then read all of these back; a second test passes null widgets and reads the
// messages from a recording frame. The swatch tests turn the returned bitmap into an image and
// judge it by its pixels. The two suites add nothing to their base and only group the tests.
class JogScrollBarGui : public WxGuiSuite
{
};
class ColourSwatchGui : public WxGuiSuite
{
};

// Counts the pixels whose red channel lies in [Low, High]: the label's
// anti-aliased strokes are told from the swatch by their brightness.
int CountRedBetween(const wxImage &Image, int Low, int High)
{
    int count = 0;
    for (int y = 0; y < Image.GetHeight(); y++)
        for (int x = 0; x < Image.GetWidth(); x++)
            if (Image.GetRed(x, y) >= Low && Image.GetRed(x, y) <= High)
                count++;
    return count;
}

} // namespace

TEST_F(JogScrollBarGui, PullingTheThumbUpdatesValueLabelAndPosition)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "jog");
    auto *bar = new wxScrollBar(frame, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    bar->SetScrollbar(kVrnDspJogRestPosition, 1, kVrnDspJogRange, 1);
    auto *label = new wxStaticText(frame, wxID_ANY, "");
    int last = kVrnDspJogRestPosition;
    double value = 2.0;

    bar->SetThumbPosition(22);
    VrnDspScrollUpdate(bar, label, &last, &value, "%.3f", 0.1, 0.0, 100.0);
    // From the rest position to 22 the value gains three factors of 1.1: 2.0 * 1.331 = 2.662.
    EXPECT_DOUBLE_EQ(value, 2.0 * 1.1 * 1.1 * 1.1);
    EXPECT_EQ(label->GetLabel(), "2.662");
    EXPECT_EQ(last, 22);

    // The same position again only rewrites the label.
    VrnDspScrollUpdate(bar, label, &last, &value, "%.1f", 0.1, 0.0, 100.0);
    EXPECT_DOUBLE_EQ(value, 2.0 * 1.1 * 1.1 * 1.1);
    EXPECT_EQ(label->GetLabel(), "2.7");

    VrnDspScrollReset(bar, &last);
    EXPECT_EQ(bar->GetThumbPosition(), kVrnDspJogRestPosition);
    EXPECT_EQ(last, kVrnDspJogRestPosition);
    // Destroying the frame also destroys its children, so the bar and label need no delete of
    // their own.
    frame->Destroy();
}

TEST_F(JogScrollBarGui, MissingWidgetsAreReported)
{
    // Must be in place before the calls below, since their messages are read back from it.
    InstalledRecordingFrame log;
    int last = 0;
    double value = 1.0;
    VrnDspScrollUpdate(nullptr, nullptr, &last, &value, "%g", 0.1, 0.0, 2.0);
    VrnDspScrollReset(nullptr, &last);
    const std::vector<std::string> errors = log.Frame.TextsAt(2);
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "VrnDspScrollUpdate: NULL Parameters.\n");
    EXPECT_EQ(errors[1], "VrnDspScrolledUpdate: NULL ScrollBar.\n");
    EXPECT_EQ(value, 1.0);
}

TEST_F(ColourSwatchGui, SwatchIsFilledAndLabelledInAReadableColour)
{
    const unsigned char blue[3] = {0, 0, 255};
    const wxImage dark = VrnDspMakeColorBitmap("XY", blue, 40, 20).ConvertToImage();
    ASSERT_EQ(dark.GetWidth(), 40);
    ASSERT_EQ(dark.GetHeight(), 20);
    EXPECT_EQ(dark.GetBlue(0, 0), 255);
    EXPECT_EQ(dark.GetRed(39, 19), 0);
    // Pure blue has red 0, so pixels of 200 or more can come only from the label.
    EXPECT_GT(CountRedBetween(dark, 200, 255), 0) << "a white label on blue";

    const unsigned char yellow[3] = {255, 255, 0};
    const wxImage light = VrnDspMakeColorBitmap("High1", yellow, 40, 20).ConvertToImage();
    EXPECT_GT(CountRedBetween(light, 0, 60), 0) << "a black label on yellow";

    const wxImage plain = VrnDspMakeColorBitmap(nullptr, yellow, 10, 10).ConvertToImage();
    // Without a label all 10 * 10 = 100 pixels keep the full red of yellow.
    EXPECT_EQ(CountRedBetween(plain, 255, 255), 100);
    EXPECT_EQ(plain.GetBlue(5, 5), 0);
}

TEST_F(ColourSwatchGui, ColourDialogDataIsOneObjectPreparedForTheColour)
{
    const unsigned char red[3] = {255, 0, 0};
    wxColourData &first = VrnDspGetColorDialogData(red);
    EXPECT_TRUE(first.GetChooseFull());
    EXPECT_EQ(first.GetColour(), wxColour(255, 0, 0, 255));
    EXPECT_EQ(first.GetCustomColour(8), wxColour(128, 0, 0));
    const unsigned char grey[3] = {10, 10, 10};
    // Both calls return the same object, so the checks on red had to come before this one: first
    // now holds grey.
    EXPECT_EQ(&VrnDspGetColorDialogData(grey), &first);
    EXPECT_EQ(first.GetColour(), wxColour(10, 10, 10, 255));
}
