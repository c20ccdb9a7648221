/*
 * Finds the highest row among the shown bars, then lays out the hidden, selected bars from the
 * next row on.
 */
#include "VrnDspToolBarRows.h"

void VrnDspPlaceToolBars(std::vector<VrnDspToolBarPlace> &Bars, int RowLimit)
{
    int row = 0;
    bool anyShown = false;
    for (const VrnDspToolBarPlace &bar : Bars)
        if (bar.Shown) {
            row = anyShown && bar.Row < row ? row : bar.Row;
            anyShown = true;
        }
    row = anyShown ? row + 1 : 0;
    int position = 0;
    for (VrnDspToolBarPlace &bar : Bars) {
        if (bar.Shown || !bar.Selected)
            continue;
        // With RowLimit 100, lengths 60 and 40 do not share a row: reaching the limit already
        // counts as full.
        if (position + bar.Length >= RowLimit) {
            position = 0;
            row++;
        }
        bar.Row = row;
        bar.Position = position;
        position += bar.Length;
        bar.Shown = true;
    }
}
