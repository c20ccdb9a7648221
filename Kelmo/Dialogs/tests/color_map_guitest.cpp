// The colour-map editor on a display: dragging across the colour image
// samples its colours, the bar shows the map (read back from the screen),
// "Skip every" thins it, Cancel puts the maps back, and the colour-map button
// keeps the editing result.
#include <filesystem>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/spinctrl.h>

#include "DialogsGuiSupport.h"
#include "VrnDspWxColorMap.h"

namespace
{

// Mouse input is made up and handled within the call, so the real pointer plays no part. The
// comparison of the bar, however, reads real screen pixels and needs the editor visible.
class ColorMapEditor : public DialogsGuiSuite
{
  protected:
    // X and Y are client coordinates of Window. LeftDown is the button state the event reports, so
    // that a motion can be sent as part of a drag.
    static void Mouse(wxWindow *Window, wxEventType Type, int X, int Y, bool LeftDown)
    {
        wxMouseEvent event(Type);
        event.m_x = X;
        event.m_y = Y;
        event.m_leftDown = LeftDown;
        event.SetEventObject(Window);
        Window->GetEventHandler()->ProcessEvent(event);
    }
    // Drags with the left button along the image row Y from X0 to X1.
    static void Drag(VrnDspWxDlgMapColorClass &Editor, int Y, int X0, int X1)
    {
        const int left = VrnDspWxDlgMapColorClass::kImageLeft;
        const int top = VrnDspWxDlgMapColorClass::kImageTop;
        // The press clears earlier samples, so each drag starts a new map. The motions include
        // both ends: 0 to 200 sends 201 of them.
        Mouse(&Editor, wxEVT_LEFT_DOWN, left + X0, top + Y, true);
        for (int x = X0; x <= X1; x++)
            Mouse(&Editor, wxEVT_MOTION, left + x, top + Y, true);
        Mouse(&Editor, wxEVT_LEFT_UP, left + X1, top + Y, false);
    }
    // What the screen shows of a client rectangle of Window.
    static wxImage Shot(wxWindow *Window, const wxRect &Client)
    {
        // A screen DC is addressed in screen coordinates, so the client corner has to be converted
        // first.
        const wxPoint origin = Window->ClientToScreen(Client.GetTopLeft());
        wxBitmap shot(Client.width, Client.height);
        {
            // The inner block destroys the memory DC before the bitmap is converted, since a
            // bitmap should not be read while it is still selected into a DC.
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, Client.width, Client.height, &screen, origin.x, origin.y);
        }
        return shot.ConvertToImage();
    }
};

TEST_F(ColorMapEditor, DraggingSamplesTheImageAndTheBarShowsTheMap)
{
    VrnDspColorMapPairStruct maps;
    VrnDspWxDlgMapColorClass editor(Frame, &maps);
    ASSERT_TRUE(editor.HasImage()) << "color.png not found beside the program";
    EXPECT_EQ(editor.GetTitle(), "Color");
    // Loaded separately from the editor, by a path relative to the working directory, so that
    // samples can be compared with the file's own pixels.
    const wxImage image(wxString("../../../KelmoData/Auxiliary/color.png"));
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(editor.ImageSize(), image.GetSize());

    editor.Show();
    Drag(editor, 10, 0, 200);
    // The drag sends 201 motions, but the test does not fix how many of them give a sample; the
    // later checks work from the actual count.
    ASSERT_GT(maps.Samples.Count(), 10u);
    EXPECT_EQ(maps.Map.Count(), maps.Samples.Count());
    // The drag began at column 0 of row 10, so the first sample must be that pixel, with the
    // image's offset in the window taken off.
    const VrnDspRGBColorStruct first = maps.Samples[0];
    EXPECT_EQ((std::array<int, 3>{first.Red, first.Green, first.Blue}),
              (std::array<int, 3>{image.GetRed(0, 10), image.GetGreen(0, 10), image.GetBlue(0, 10)}));
    // Outside the image nothing is sampled.
    const uint32_t count = maps.Samples.Count();
    Mouse(&editor, wxEVT_MOTION, 5, 5, true);
    EXPECT_EQ(maps.Samples.Count(), count);

    // The bar on the screen: each column the map's colour at its position.
    const wxRect bar = editor.BarRect();
    wxImage shown;
    // Starts at the full width so that the loop is entered. Painting may reach the screen late, so
    // up to 40 shots are taken, each counted afresh, until one has no wrong column.
    int wrong = bar.width;
    for (int attempt = 0; attempt < 40 && wrong > 0; attempt++) {
        editor.Refresh();
        editor.Update();
        Flush();
        wxMilliSleep(50);
        Flush();
        shown = Shot(&editor, bar);
        wrong = 0;
        for (int j = 0; j < bar.width; j++) {
            // Dividing by the width less one maps the first column to 0 and the last to 1: in a
            // bar 101 wide, column 50 is at 0.5. A position without a colour counts as wrong.
            const std::optional<VrnDspRGB> colour = maps.Map.Eval(double(j) / (bar.width - 1));
            const int y = bar.height / 2;
            if (!colour || shown.GetRed(j, y) != (*colour)[0] ||
                shown.GetGreen(j, y) != (*colour)[1] || shown.GetBlue(j, y) != (*colour)[2])
                wrong++;
        }
    }
    // The picture is saved before the result is checked, so a failed run leaves it behind too. The
    // folder has to exist first.
    std::filesystem::create_directories(KELMO_DIALOGS_TEST_OUTPUT_DIR);
    Shot(&editor, wxRect(wxPoint(0, 0), editor.GetClientSize()))
        .SaveFile(KELMO_DIALOGS_TEST_OUTPUT_DIR "/color_map_editor.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(wrong, 0) << "columns of the bar that do not show the map";

    // "Skip every" 4 thins the map; clearing it restores every sample.
    auto *skip = Find<wxCheckBox>(&editor, VrnDspWxDlgMapColorClass::kSkipCheckId);
    auto *skipCount = Find<wxSpinCtrl>(&editor, VrnDspWxDlgMapColorClass::kSkipCountId);
    EXPECT_FALSE(skipCount->IsEnabled());
    Click(skip);
    EXPECT_TRUE(skipCount->IsEnabled());
    // One sample in four is dropped, and the division rounds down: of 201 samples 50 go and 151
    // stay. With a step of 2, 100 go and 101 stay.
    EXPECT_EQ(maps.Map.Count(), count - count / 4);
    SpinTo(skipCount, 2);
    EXPECT_EQ(maps.Map.Count(), count - count / 2);
    Click(skip);
    // This works because thinning changes Map and leaves Samples whole.
    EXPECT_EQ(maps.Map.Count(), count);

    // A press in the image starts over.
    Mouse(&editor, wxEVT_LEFT_DOWN, 40, 40, true);
    EXPECT_EQ(maps.Map.Count(), 0u);
    // Both are empty after the press, so the press itself takes no sample; the motions that follow
    // do.
    EXPECT_EQ(maps.Samples.Count(), 0u);
    editor.Hide();
}

TEST_F(ColorMapEditor, CancelPutsBackTheMapsItWasGivenAndOkKeepsTheEditing)
{
    const VrnDspRGBColorStruct before(1, 2, 3);
    for (const char *answer : {"Cancel", "OK"}) {
        VrnDspColorMapPairStruct maps;
        // One known colour in both maps marks the state that Cancel has to bring back. It is
        // stored before the editor is built, because the editor works directly on this pair.
        maps.Samples.Append(before);
        maps.Map.Append(before);
        VrnDspWxDlgMapColorClass editor(Frame, &maps);
        ASSERT_TRUE(editor.HasImage());
        editor.Show();
        Drag(editor, 10, 0, 200);
        Click(Find<wxCheckBox>(&editor, VrnDspWxDlgMapColorClass::kSkipCheckId));
        editor.Hide();
        // Read before ShowModal, since Cancel replaces the contents of the pair there.
        const uint32_t sampled = maps.Samples.Count();
        ASSERT_GT(sampled, 10u) << answer;
        // Skipping makes the two maps differ in length, so the checks below can tell whether each
        // was kept or restored.
        ASSERT_LT(maps.Map.Count(), sampled) << answer;

        Queue({answer});
        const bool ok = editor.ShowModal() == wxID_OK;
        EXPECT_EQ(ok, std::string(answer) == "OK");
        if (ok) {
            EXPECT_EQ(maps.Samples.Count(), sampled);
            EXPECT_LT(maps.Map.Count(), sampled);
        } else {
            // The first elements are read next, so an empty map must end the test here.
            ASSERT_EQ(maps.Samples.Count(), 1u);
            ASSERT_EQ(maps.Map.Count(), 1u);
            EXPECT_EQ(maps.Samples[0], before);
            EXPECT_EQ(maps.Map[0], before);
        }
    }
}

TEST_F(ColorMapEditor, TheButtonKeepsTheResultOfTheLastEditing)
{
    auto *button = new VrnDspWxColorMapButtonClass(Frame, VrnDspWxColorMapButtonClass::kControlId,
                                                   "Colors");
    // Before the first click the result already reads as cancelled, so a caller that looks too
    // early sees no accepted editing.
    EXPECT_EQ(button->Result, 5101);
    int panelSawClicks = 0;
    // Bound on the parent, which a button event reaches only if the button's own handler lets it
    // go on by calling Skip.
    Frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent &) { panelSawClicks++; },
                VrnDspWxColorMapButtonClass::kControlId);
    auto click = [button] {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    Queue({"OK"});
    click();
    EXPECT_EQ(button->Result, 5100);
    Queue({"Cancel"});
    click();
    EXPECT_EQ(button->Result, 5101);
    // The parent hears of the cancelled editing as well, so it has to look at Result to tell the
    // two apart.
    EXPECT_EQ(panelSawClicks, 2);
}

} // namespace
