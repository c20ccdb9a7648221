// The gradient background of a menu-tab tool bar, painted into a bitmap.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

#include "AuiTBArt.h"
#include "WxGuiSuite.h"

namespace
{

using ToolBarArt = WxGuiSuite;

// The art's background on a 120 x 20 bitmap, as an image.
wxImage Paint(wxAuiToolBarArt &Art)
{
    wxBitmap bitmap(120, 20, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        Art.DrawBackground(dc, nullptr, wxRect(0, 0, 120, 20));
    }
    return bitmap.ConvertToImage();
}

TEST_F(ToolBarArt, GradientRunsFromTheStartColourLeftToTheEndColourRight)
{
    AuiTBArt art;
    art.SetColours(*wxRED, *wxBLUE);
    const wxImage image = Paint(art);
    // The edge pixels are the first and last steps of the gradient.
    EXPECT_NEAR(image.GetRed(0, 10), 255, 3);
    EXPECT_NEAR(image.GetBlue(0, 10), 0, 3);
    EXPECT_NEAR(image.GetRed(119, 10), 0, 3);
    EXPECT_NEAR(image.GetBlue(119, 10), 255, 3);
    // Half way both colours are mixed.
    EXPECT_NEAR(image.GetRed(60, 10), 127, 8);
    EXPECT_NEAR(image.GetBlue(60, 10), 127, 8);
}

TEST_F(ToolBarArt, CloneStartsFromTheDefaultGrey)
{
    AuiTBArt art;
    art.SetColours(*wxRED, *wxRED);
    std::unique_ptr<wxAuiToolBarArt> clone(art.Clone());
    const wxImage image = Paint(*clone);
    for (int x : {0, 119}) {
        EXPECT_EQ(image.GetRed(x, 5), 192);
        EXPECT_EQ(image.GetGreen(x, 5), 192);
        EXPECT_EQ(image.GetBlue(x, 5), 192);
    }
}

} // namespace
