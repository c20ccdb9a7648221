// Many small curves drawn from shared batches: the same pixels as drawn
// object by object, and a change redraws the object by rebuilding only the
// batch that holds it.
#include "RenderGuiSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ObjectBatches.h"
#include "cagd.h"
#include "geom.h"

namespace
{

// A grid of Columns x Rows short segments over [-1.5, 1.5] x [-1.1, 1.1],
// each a two-point curve (drawn as its polyline's edges, in the wire
// colour); its colour follows its row, its width its column.
constexpr int kColumns = 50, kRows = 30;
constexpr double kCellX = 3.0 / kColumns, kCellY = 2.2 / kRows;

const unsigned char kRowColours[3][3] = {{255, 60, 60}, {60, 255, 60}, {250, 250, 80}};

class BatchedCurvesGui : public ViewGuiTest
{
  protected:
    void SetUp() override
    {
        ViewGuiTest::SetUp();
        if (IsSkipped())
            return;
        SavedThreshold = gr::ObjectBatchingThreshold();
        Db->ConfigPanelSettings.HighlightSelection = 1;
        for (int row = 0; row < kRows; row++)
            for (int column = 0; column < kColumns; column++) {
                const double x = -1.5 + kCellX * column, y = -1.1 + kCellY * row;
                VrnDspDbObjectClass *curve = AddGeometry(Geometry(), Segment(x, y));
                VrnDspOglObjectPropsClass &p = curve->OglProps.Edit();
                const unsigned char *rgb = kRowColours[row % 3];
                p.WireClr.Red = rgb[0], p.WireClr.Green = rgb[1], p.WireClr.Blue = rgb[2];
                p.LineWidth.Value = column % 2 == 0 ? 1 : 3;
                Curves.push_back(curve);
            }
    }
    void TearDown() override
    {
        gr::SetObjectBatchingThreshold(SavedThreshold);
        ViewGuiTest::TearDown();
    }

    // A segment in the lower part of the cell whose corner is (X, Y).
    static VPObjectStruct *Segment(double X, double Y)
    {
        CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
        BspKnotUniformOpen(2, 2, crv->KnotVector);
        SetEnds(crv, X, Y);
        return VPGenCRVObject(crv);
    }
    static void SetEnds(CagdCrvStruct *Crv, double X, double Y)
    {
        Crv->Points[1][0] = X, Crv->Points[2][0] = Y, Crv->Points[3][0] = 0.0;
        Crv->Points[1][1] = X + 0.6 * kCellX, Crv->Points[2][1] = Y + 0.3 * kCellY;
        Crv->Points[3][1] = 0.0;
    }
    // The window pixel of the middle of the segment at cell corner (X, Y).
    wxPoint Middle(double X, double Y) { return Project(X + 0.3 * kCellX, Y + 0.15 * kCellY, 0.0); }
    // Whether a pixel within one of P has the colour.
    bool ColourNear(const wxPoint &P, Rgb Colour) const
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (Near(At(P.x + dx, P.y + dy), Colour, 12))
                    return true;
        return false;
    }
    // Renders a frame drawn object by object, then the same frame batched,
    // and returns how many pixels differ; Batched counts the objects one
    // batched frame drew from batches.
    size_t DifferingPixels(uint64_t *Batched)
    {
        gr::SetObjectBatchingThreshold(SIZE_MAX);
        RenderAndGrab();
        const std::vector<unsigned char> single = Pixels;
        gr::SetObjectBatchingThreshold(0);
        const gr::ObjectBatchCounts before = gr::GetObjectBatchCounts();
        View->Render();
        *Batched = gr::GetObjectBatchCounts().ObjectsDrawnBatched - before.ObjectsDrawnBatched;
        RenderAndGrab();
        EXPECT_EQ(single.size(), Pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < std::min(single.size(), Pixels.size()); i += 3)
            differing += std::memcmp(&single[i], &Pixels[i], 3) != 0 ? 1 : 0;
        return differing;
    }

    std::vector<VrnDspDbObjectClass *> Curves;
    VrnDspDbObjectClass *Box = nullptr;
    size_t SavedThreshold = 0;
};

TEST_F(BatchedCurvesGui, ABatchedFrameHasThePixelsOfAFrameDrawnObjectByObject)
{
    // Objects drawn alone beside the batches: a selected curve (selection
    // colour and width), one moved by its matrix, one hidden.
    VrnDspDbObjectClass *selected = Curves[7 * kColumns + 11];
    selected->Selected = true;
    VrnDspDbObjectClass *moved = Curves[12 * kColumns + 20];
    VornHmgnMatType shift;
    MatGenMatTrans(0.0, 0.5 * kCellY, 0.0, shift);
    moved->SetMatrix(shift, false);
    Curves[20 * kColumns + 30]->OglProps.Edit().Visible.Value = 0;
    // Small lit meshes behind the curves, batched with them.
    Box = AddBox(-1.0, -0.6, -0.6, 0.4, 200, 40, 200);
    AddBox(0.2, 0.1, -0.6, 0.4, 40, 200, 200);

    uint64_t batched = 0;
    EXPECT_EQ(DifferingPixels(&batched), 0u);
    Screenshot("batched_curves");
    EXPECT_EQ(batched, Curves.size() - 3 + 2) << "the selected, moved and hidden curves are not batched";
    // The first box's top between two rows of curves.
    const wxPoint top = Project(-1.5 + 12.3 * kCellX, -1.1 + 11.7 * kCellY, -0.2);
    const Rgb face = At(top.x, top.y);
    EXPECT_TRUE(face.R > 120 && face.B > 120 && face.G < 100) << face;

    // The frame is the scene: each row colour, and the selection's colour.
    for (int row = 0; row < 3; row++) {
        const unsigned char *rgb = kRowColours[row];
        const double x = -1.5 + kCellX, y = -1.1 + kCellY * row; // a width-3 column
        EXPECT_TRUE(ColourNear(Middle(x, y), {rgb[0], rgb[1], rgb[2]})) << "row " << row;
    }
    EXPECT_TRUE(ColourNear(Middle(-1.5 + 20 * kCellX, -1.1 + 12.5 * kCellY), {255, 60, 60}))
        << "the moved curve is drawn where its matrix puts it";
}

TEST_F(BatchedCurvesGui, AChangedCurveIsRedrawnByRebuildingOnlyItsBatch)
{
    Box = AddBox(-1.0, -0.6, -0.6, 0.4, 200, 40, 200);
    gr::SetObjectBatchingThreshold(0);
    RenderAndGrab();
    const gr::ObjectBatchCounts settled = gr::GetObjectBatchCounts();
    RenderAndGrab();
    EXPECT_EQ(gr::GetObjectBatchCounts().RunsBuilt, settled.RunsBuilt) << "nothing changed";

    // Curve 1201 (row 24, a width-3 column) moves up into the free half of its cell.
    const int row = 24, column = 1;
    VrnDspDbObjectClass *curve = Curves[row * kColumns + column];
    const double x = -1.5 + kCellX * column, y = -1.1 + kCellY * row;
    const wxPoint before = Middle(x, y), after = Middle(x, y + 0.55 * kCellY);
    const Rgb red = {255, 60, 60};
    ASSERT_TRUE(ColourNear(before, red));
    ASSERT_FALSE(ColourNear(after, red));
    SetEnds(curve->KernelObj->U.Crvs, x, y + 0.55 * kCellY);
    curve->GetSetLstNeedsUpd(1);
    RenderAndGrab();
    const gr::ObjectBatchCounts moved = gr::GetObjectBatchCounts();
    EXPECT_FALSE(ColourNear(before, red));
    EXPECT_TRUE(ColourNear(after, red));
    EXPECT_EQ(moved.RunsBuilt - settled.RunsBuilt, 1u);
    EXPECT_EQ(moved.ObjectsBuilt - settled.ObjectsBuilt, Curves.size() + 1 - gr::kObjectsPerBatchRun)
        << "only the second batch, which holds the curve and the box, is rebuilt";

    // A face colour changed in place, with no rebuild asked for, shows as
    // it does when each object is drawn alone (the box is in the second batch).
    const wxPoint top = Project(-1.5 + 12.3 * kCellX, -1.1 + 11.7 * kCellY, -0.2);
    const Rgb face = At(top.x, top.y);
    EXPECT_TRUE(face.R > 120 && face.B > 120 && face.G < 100) << face;
    Box->OglProps.Edit().FFaceClr.Red = 20, Box->OglProps.Edit().FFaceClr.Green = 250;
    Box->OglProps.Edit().FFaceClr.Blue = 20;
    RenderAndGrab();
    const Rgb green = At(top.x, top.y);
    EXPECT_TRUE(green.G > 120 && green.R < 100 && green.B < 100) << green;
    EXPECT_EQ(gr::GetObjectBatchCounts().RunsBuilt - moved.RunsBuilt, 1u);

    uint64_t batched = 0;
    EXPECT_EQ(DifferingPixels(&batched), 0u);
    EXPECT_EQ(batched, Curves.size() + 1);
}

TEST_F(BatchedCurvesGui, AFrameReadsOnlyTheDisplayRecordsChangedSinceTheLastAndStillSeesSelections)
{
    gr::SetObjectBatchingThreshold(0);
    RenderAndGrab();
    const gr::ObjectBatchCounts settled = gr::GetObjectBatchCounts();
    RenderAndGrab();
    EXPECT_EQ(gr::GetObjectBatchCounts().RecordsRead, settled.RecordsRead) << "nothing changed";

    const int row = 24, column = 1; // a red curve of width 3
    VrnDspDbObjectClass *curve = Curves[row * kColumns + column];
    const wxPoint middle = Middle(-1.5 + kCellX * column, -1.1 + kCellY * row);
    const Rgb red = {255, 60, 60}, blue = {40, 40, 255};
    ASSERT_TRUE(ColourNear(middle, red));
    // Edited in place, with no change mark: its record alone is read again.
    VrnDspOglObjectPropsClass &p = curve->OglProps.Edit();
    p.WireClr.Red = blue.R, p.WireClr.Green = blue.G, p.WireClr.Blue = blue.B;
    const uint64_t before = gr::GetObjectBatchCounts().RecordsRead;
    RenderAndGrab();
    EXPECT_TRUE(ColourNear(middle, blue));
    // The render and the read-back's frame: the second reads nothing.
    EXPECT_EQ(gr::GetObjectBatchCounts().RecordsRead - before, 1u);

    // The selection lives on the object, not in its record: a selected
    // curve leaves its batch at once (drawn alone, as the selection is),
    // and goes back when it is deselected.
    curve->Selected = true;
    uint64_t batched = 0;
    EXPECT_EQ(DifferingPixels(&batched), 0u);
    EXPECT_EQ(batched, Curves.size() - 1);
    curve->Selected = false;
    EXPECT_EQ(DifferingPixels(&batched), 0u);
    EXPECT_EQ(batched, Curves.size());
}

TEST_F(BatchedCurvesGui, ADragOfTheViewRedrawsTheCheckedFrameAndTheReleaseChecksEveryObjectAgain)
{
    gr::SetObjectBatchingThreshold(0);
    const int row = 24, column = 1; // a red curve of width 3
    VrnDspDbObjectClass *curve = Curves[row * kColumns + column];
    const wxPoint middle = Middle(-1.5 + kCellX * column, -1.1 + kCellY * row);
    const Rgb red = {255, 60, 60}, blue = {40, 40, 255};
    // The button pressed in an empty corner and the pointer moved: the view
    // is dragged (no binding turns it here, so the picture stays).
    Mouse(wxEVT_MOTION, 4, 4);
    Mouse(wxEVT_LEFT_DOWN, 4, 4, true);
    Mouse(wxEVT_MOTION, 6, 4, true);
    ASSERT_TRUE(View->IsDragging());
    RenderAndGrab();
    const std::vector<unsigned char> dragged = Pixels;
    ASSERT_TRUE(ColourNear(middle, red));

    // A colour changed in place, which no change mark reports, waits for the
    // end of the drag; a move, which the scene's change count reports, shows
    // at once.
    curve->OglProps.Edit().WireClr.Red = blue.R, curve->OglProps.Edit().WireClr.Green = blue.G;
    curve->OglProps.Edit().WireClr.Blue = blue.B;
    RenderAndGrab();
    EXPECT_EQ(Pixels, dragged) << "the drag's frames draw the checked frame again";
    VrnDspDbObjectClass *moved = Curves[12 * kColumns + 20];
    const wxPoint movedFrom = Middle(-1.5 + 20 * kCellX, -1.1 + 12 * kCellY);
    const wxPoint movedTo = Middle(-1.5 + 20 * kCellX, -1.1 + 12.5 * kCellY);
    ASSERT_TRUE(ColourNear(movedFrom, red) && !ColourNear(movedTo, red));
    VornHmgnMatType shift;
    MatGenMatTrans(0.0, 0.5 * kCellY, 0.0, shift);
    moved->SetMatrix(shift, false);
    Mouse(wxEVT_MOTION, 8, 4, true);
    RenderAndGrab();
    EXPECT_TRUE(ColourNear(movedTo, red)) << "a moved curve is drawn where its matrix puts it";
    EXPECT_FALSE(ColourNear(movedFrom, red));
    EXPECT_TRUE(ColourNear(middle, blue)) << "the frame after a reported change checks every object";

    // Hidden in place during the drag: shown until the release, then gone,
    // and the frame after the release is the one drawn object by object.
    curve->OglProps.Edit().Visible.Value = 0;
    Mouse(wxEVT_MOTION, 10, 4, true);
    RenderAndGrab();
    EXPECT_TRUE(ColourNear(middle, blue));
    Mouse(wxEVT_LEFT_UP, 10, 4);
    ASSERT_FALSE(View->IsDragging());
    RenderAndGrab();
    EXPECT_FALSE(ColourNear(middle, blue)) << "the frame after the release checks every object";
    uint64_t batched = 0;
    EXPECT_EQ(DifferingPixels(&batched), 0u);
    EXPECT_EQ(batched, Curves.size() - 2) << "the hidden and the moved curve are not batched";
}

} // namespace
