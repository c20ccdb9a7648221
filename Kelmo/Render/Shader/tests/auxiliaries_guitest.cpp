// What the shader renderer draws around the objects: the gradient
// background, the border by window state, the grid and picked polygons.
#include "ShaderGuiSupport.h"

#include <set>

#include "VrnDspSelectionList.h"

namespace
{

class ShaderAuxiliaries : public ShaderViewTest
{
  protected:
    // The columns along row Y whose pixel has Colour (within Tolerance).
    std::set<int> ColumnsOf(int Y, Rgb Colour, int Tolerance) const
    {
        std::set<int> columns;
        for (int x = 4; x < Width - 4; x++)
            if (Near(At(x, Y), Colour, Tolerance))
                columns.insert(x);
        return columns;
    }
};

TEST_F(ShaderAuxiliaries, TheGradientBackgroundHasItsFourCornerColours)
{
    VrnDspOglWindowPropsClass &props = View->Props();
    props.GradientBgClr.Value = 1;
    props.BgClr.Red = 250, props.BgClr.Green = 250, props.BgClr.Blue = 0;
    props.TopRightBgClr.Red = 250, props.TopRightBgClr.Green = 0, props.TopRightBgClr.Blue = 0;
    props.BotLeftBgClr.Red = 0, props.BotLeftBgClr.Green = 250, props.BotLeftBgClr.Blue = 0;
    props.BotRightBgClr.Red = 0, props.BotRightBgClr.Green = 0, props.BotRightBgClr.Blue = 250;
    RenderAndGrab();
    Screenshot("gradient_background");
    // A few pixels in from each corner (the border covers the edge itself);
    // the gradient changes by under a step per pixel.
    EXPECT_TRUE(Near(At(5, 5), {250, 250, 0}, 8)) << At(5, 5);
    EXPECT_TRUE(Near(At(394, 5), {250, 0, 0}, 8)) << At(394, 5);
    EXPECT_TRUE(Near(At(5, 294), {0, 250, 0}, 8)) << At(5, 294);
    EXPECT_TRUE(Near(At(394, 294), {0, 0, 250}, 8)) << At(394, 294);
    // Half way along the top edge: the mean of its two corners, as the
    // colours were picked (not as linear light).
    EXPECT_TRUE(Near(At(200, 5), {250, 125, 0}, 8)) << At(200, 5);
}

TEST_F(ShaderAuxiliaries, TheBorderColourFollowsTheWindowState)
{
    RenderAndGrab();
    EXPECT_TRUE(Near(At(0, 150), {0, 255, 255}, 1)) << "inactive " << At(0, 150);
    View->SetActive(true);
    RenderAndGrab();
    EXPECT_TRUE(Near(At(0, 150), {0, 0, 255}, 1)) << "active " << At(0, 150);
    // A drag in progress turns it red.
    Mouse(wxEVT_LEFT_DOWN, 200, 150, true);
    Mouse(wxEVT_MOTION, 202, 150, true);
    ASSERT_TRUE(View->IsDragging());
    RenderAndGrab();
    EXPECT_TRUE(Near(At(0, 150), {255, 0, 0}, 1)) << "dragging " << At(0, 150);
    Mouse(wxEVT_LEFT_UP, 202, 150);
}

TEST_F(ShaderAuxiliaries, GridLinesStandWhereTheFixedFunctionRendererDrawsThem)
{
    // The XY plane faces the viewer; the planes themselves are fully
    // transparent, so the lines keep their colour.
    VrnDspGridShadowPropsStruct &grid = Db->GridShadowSettings;
    grid.ShowXYPlane = 1;
    grid.FixedSize = 1;
    grid.FixedPlaneSize = 1.5;
    grid.PlanesTransparency = 1.0;
    grid.DrawGridLines = 1;
    grid.TranslationSnapStep = 0.25;
    grid.HighlightEveryNthLine = 4;
    grid.GridLineColor = {255, 255, 0, 255, 1};
    const Rgb yellow = {255, 255, 0};
    // A row half way between two lines across.
    const int row = Project(0.0, 0.125, 0.0).y;
    ReopenView(false);
    RenderAndGrab();
    const std::set<int> fixedLines = ColumnsOf(row, yellow, 2);
    ReopenView(true);
    RenderAndGrab();
    Screenshot("grid");
    const std::set<int> shaderLines = ColumnsOf(row, yellow, 2);
    EXPECT_GT(shaderLines.size(), 10u);
    int unmatched = 0;
    for (int x : shaderLines)
        unmatched += fixedLines.count(x) + fixedLines.count(x - 1) + fixedLines.count(x + 1) == 0;
    EXPECT_EQ(unmatched, 0);
    EXPECT_EQ(fixedLines.size(), shaderLines.size());
    // The major lines (every fourth, one unit apart) are three pixels wide,
    // the others one.
    auto widthAround = [&](double X) {
        const int centre = Project(X, 0.0, 0.0).x;
        int width = 0;
        for (int x = centre - 3; x <= centre + 3; x++)
            width += Near(At(x, row), yellow, 2) ? 1 : 0;
        return width;
    };
    EXPECT_EQ(widthAround(0.0), 3);
    EXPECT_EQ(widthAround(1.0), 3);
    EXPECT_EQ(widthAround(0.25), 1);
    EXPECT_EQ(widthAround(0.5), 1);
    ASSERT_NE(Renderer(), nullptr);
    EXPECT_EQ(Renderer()->GridRenderer().Rebuilds(), 1);
    RenderAndGrab();
    EXPECT_EQ(Renderer()->GridRenderer().Rebuilds(), 1) << "an unchanged grid keeps its buffers";
}

TEST_F(ShaderAuxiliaries, APickedPolygonIsFilledOrOutlined)
{
    VrnDspDbObjectClass *box = AddBox(-0.5, -0.5, -0.5, 1.0, 255, 0, 0);
    const VrnDspRGBColorStruct selection = Db->ConfigPanelSettings.SelectionColor[0];
    const Rgb marked = {selection.Red, selection.Green, selection.Blue};
    const wxPoint centre = Project(0.0, 0.0, 0.5), edge = Project(-0.5, 0.0, 0.5);
    RenderAndGrab();
    ASSERT_FALSE(Near(At(centre.x, centre.y), marked, 30)) << "the selection colour stands out";
    Mouse(wxEVT_MOTION, centre.x, centre.y);
    View->ExecuteViewAction(kVrnDspActionSinglePolygonSelection);
    ASSERT_EQ(Db->PolygonSelection->Count(), 1u);
    RenderAndGrab();
    Screenshot("picked_polygon_filled");
    EXPECT_TRUE(Near(At(centre.x, centre.y), marked, 3)) << At(centre.x, centre.y);
    // Not solid: the outline of the polygon only.
    box->OglProps.Edit().DrwSolid.Value = 0;
    box->OglProps.Edit().DrwWrfrm.Value = 1;
    box->DrawState.LstNeedsUpd = true;
    RenderAndGrab();
    Screenshot("picked_polygon_outlined");
    EXPECT_FALSE(Near(At(centre.x, centre.y), marked, 30)) << At(centre.x, centre.y);
    bool outlined = false;
    for (int dx = -2; dx <= 2; dx++)
        outlined = outlined || Near(At(edge.x + dx, edge.y), marked, 3);
    EXPECT_TRUE(outlined);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
