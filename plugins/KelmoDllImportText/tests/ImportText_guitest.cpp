// The real program with the shipped plug-ins: "Import/overlay text" opened
// from the "Import" page, a rectangle dragged with Ctrl in the view and
// "Kelmo" typed into the panel's text show letters inside the rectangle; a
// click on the text's last letter moves the cursor's underline there.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

struct Box {
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1, Count = 0;
    void Add(int X, int Y)
    {
        X0 = std::min(X0, X), Y0 = std::min(Y0, Y), X1 = std::max(X1, X), Y1 = std::max(Y1, Y);
        Count++;
    }
    int CentreX() const { return (X0 + X1) / 2; }
};

// Pixels that differ from Before inside the rectangle (X0, Y0)-(X1, Y1),
// Margin pixels in from its sides (where its outline is drawn).
Box ChangedInside(const wxImage &Before, const wxImage &After, int X0, int Y0, int X1, int Y1,
                  int Margin)
{
    Box box;
    for (int y = Y0 + Margin; y <= Y1 - Margin; y++)
        for (int x = X0 + Margin; x <= X1 - Margin; x++)
            if (std::abs(Before.GetRed(x, y) - After.GetRed(x, y)) +
                    std::abs(Before.GetGreen(x, y) - After.GetGreen(x, y)) +
                    std::abs(Before.GetBlue(x, y) - After.GetBlue(x, y)) >
                60)
                box.Add(x, y);
    return box;
}

// Pixels lit (bright) in After that were dark in Before: what a redraw added.
Box Lit(const wxImage &Before, const wxImage &After)
{
    Box box;
    const auto bright = [](const wxImage &I, int X, int Y) {
        return I.GetRed(X, Y) + I.GetGreen(X, Y) > 300;
    };
    for (int y = 0; y < After.GetHeight(); y++)
        for (int x = 0; x < After.GetWidth(); x++)
            if (bright(After, x, y) && !bright(Before, x, y))
                box.Add(x, y);
    return box;
}

} // namespace

TEST(ImportTextJourney, TypedTextShowsInADraggedRectangleAndAClickMovesTheCursor)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Import");
    const JourneyWidget *page = map.Find("tab", "Import");
    ASSERT_NE(page, nullptr) << map.Raw();
    journey.X().Click(page->CentreX(), page->CentreY());
    const std::string help =
        "Text can be overlaid onto:\n"
        "1. A rectangle sized by the user using ctrl-click-and-drag in the graphics window.\n"
        "2. A general simple closed 2D shape sketched using shift-click-and-drag in the "
        "graphics window.\n"
        "3. An existing 3D geometry (selected surface).\n"
        "Text can be imported from a text (*.txt) file or typed freely once a region is "
        "selected.\n"
        "Text can be edited at any time: arrow keys move the cursor, arrow keys with Shift "
        "jump whole words, Enter forces a line break, ^a and ^e go to the beginning and "
        "end of the line, Home and End to the beginning and end of the text, ^s inserts a "
        "special (math) character, a left click on a character moves the cursor there, "
        "and Ctrl-Shift-left-click-and-drag selects a region of the text, after which "
        "changes of the font properties affect only that region.";
    map = journey.WaitForSteadyWidget("tool", help);
    const JourneyWidget *tool = map.Find("tool", help);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    const JourneyWidget viewBox = *view;
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Font Size", "wxStaticText") != nullptr;
    });
    ASSERT_NE(map.Find("window", "Font Size", "wxStaticText"), nullptr) << map.Raw();
    const wxImage empty = journey.WaitForSteadyPixels(viewBox);

    // The rectangle in view pixels, dragged with Ctrl.
    const int x0 = viewBox.Width / 5, y0 = viewBox.Height / 4, x1 = viewBox.Width * 4 / 5,
              y1 = viewBox.Height * 3 / 4;
    journey.X().Drag(viewBox.X + x0, viewBox.Y + y0, viewBox.X + x1, viewBox.Y + y1, 1, 12, "ctrl");
    journey.WaitForSteadyPixels(viewBox);
    map = journey.Map();
    const JourneyWidget *textBox = map.Find("window", "Text", "wxTextCtrl");
    ASSERT_NE(textBox, nullptr) << map.Raw();
    journey.X().Click(textBox->CentreX(), textBox->CentreY());
    journey.X().Key("a", "ctrl");
    // Each key re-lays the text and the panel shows the text again: the next
    // key waits for that.
    const std::string word = "Kelmo";
    for (size_t n = 1; n <= word.size(); n++) {
        journey.X().Type(word.substr(n - 1, 1));
        const std::string shown = word.substr(0, n);
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            return Map.Find("window", shown, "wxTextCtrl") != nullptr;
        });
        ASSERT_NE(map.Find("window", shown, "wxTextCtrl"), nullptr) << map.Raw();
    }
    journey.X().Key("Tab");
    Box text;
    JourneyWaitUntil(
        [&] {
            text = ChangedInside(empty, journey.Pixels(viewBox), x0, y0, x1, y1, 4);
            return text.Count > 60;
        },
        3 * KelmoJourney::kStepSeconds);
    const wxImage typed = journey.WaitForSteadyPixels(viewBox);
    journey.Shot("import_text_typed");
    text = ChangedInside(empty, typed, x0, y0, x1, y1, 4);
    ASSERT_GT(text.Count, 60);
    // Set from the rectangle's top left, a line of "KelmoText" across part of it.
    EXPECT_LT(text.Y0 - y0, (y1 - y0) / 4);
    EXPECT_LT(text.X0 - x0, (x1 - x0) / 4);
    EXPECT_GT(text.X1 - text.X0, 10);

    // A click on the last letter: the cursor's underline leaves the start
    // of the text and is drawn anew under that letter.
    const int clickX = text.X1 - 1;
    journey.X().Click(viewBox.X + clickX, viewBox.Y + (text.Y0 + text.Y1) / 2);
    Box added, removed;
    JourneyWaitUntil(
        [&] {
            const wxImage now = journey.Pixels(viewBox);
            added = Lit(typed, now);
            removed = Lit(now, typed);
            return added.Count > 0 && removed.Count > 0;
        },
        KelmoJourney::kStepSeconds);
    journey.Shot("import_text_clicked");
    ASSERT_GT(added.Count, 0);
    ASSERT_GT(removed.Count, 0);
    EXPECT_LT(removed.CentreX(),
              text.X0 + (text.X1 - text.X0) / 3); // it stood under the first letter
    EXPECT_NEAR(added.CentreX(), clickX, (text.X1 - text.X0) / 8 + 2);
    EXPECT_GE(added.Y0, (text.Y0 + text.Y1) / 2); // under the letters, not above

    // The pointer is into the map: it has to outlive the click.
    const JourneyWidgetMap closing = journey.Map();
    if (const JourneyWidget *cancel = closing.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
