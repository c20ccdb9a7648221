// The key-frame list of the transform panel: one row per key frame.
#include <cstdio>

#include "VrnDspListGridModel.h"

// Brings the row count to the number of frames first, then rewrites the titles and cells from the
// frames, so a reused row keeps no old numbers.
void VrnDspListGridModel::LoadKeyFrames(const std::vector<VrnDspKeyFrameRow> &Frames)
{
    if (ListKind != VrnDspListKind::KeyFrames)
        return;
    const int wanted = static_cast<int>(Frames.size());
    // Rows come and go at the top, as the toolkit grid's do.
    while (RowCount() > wanted) {
        // Cells and States change together, so that one row index fits both.
        Cells.erase(Cells.begin());
        States.erase(States.begin());
    }
    while (RowCount() < wanted) {
        Cells.insert(Cells.begin(), std::vector<std::string>(Cols));
        States.insert(States.begin(), std::vector<VrnDspCellState>(Cols, VrnDspCellState::Loaded));
    }
    Selected.clear();
    if (Pick > RowCount())
        Pick = RowCount();
    RowNames.assign(Frames.size(), std::string());
    for (int row = 0; row < wanted; row++) {
        const VrnDspKeyFrameRow &frame = Frames[static_cast<size_t>(row)];
        char title[64];
        std::snprintf(title, sizeof title, "%.2lf", frame.Time);
        RowNames[static_cast<size_t>(row)] = title;
        const double values[7] = {frame.Rotation[0],    frame.Rotation[1],    frame.Rotation[2],
                                  frame.Translation[0], frame.Translation[1], frame.Translation[2],
                                  frame.Scale};
        // Bounded twice: by the grid's columns and by the seven values at hand.
        for (int col = 0; col < Cols && col < 7; col++) {
            WriteNumber(row, col, values[col], "%.4lf");
            ValidateCell(row, col, false);
        }
    }
    // With 3 rows left an active frame of 5 becomes 2; an emptied list gives -1, meaning no row.
    if (ActiveFrame > RowCount() - 1)
        ActiveFrame = RowCount() - 1;
}

void VrnDspListGridModel::ClickKeyFrame(int Row, int Modifiers)
{
    if (ListKind != VrnDspListKind::KeyFrames || Row < 0 || Row >= RowCount())
        return;
    // Set before the owner is told, so its handler already finds the new active frame. ClickBusy
    // covers just that call and is cleared before the cells are refreshed.
    ActiveFrame = Row;
    ClickBusy = true;
    if (Owner != nullptr)
        Owner->SetChangedWidget(Row, VRN_DSP_LIST_ROW_SELECTED, Modifiers);
    ClickBusy = false;
    RefreshCells();
}
