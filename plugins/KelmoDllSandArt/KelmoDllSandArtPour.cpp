// Pouring: the mouse handler turns Ctrl and the left button into spatial
// multi-mouse events of the panel's own (the drop thread re-sends them
// while the button rests); the generic-event handler takes those and the
// tracked hands' events, shows the cursors, and drops, undoes or redoes at
// the panel's rate.
#include <cstring>
#include <memory>

#include "KelmoDllSandArt.h"
#include "Shared/SandArtDropRecord.h"
#include "Shared/SandArtHands.h"
#include "Shared/SandArtPourMouse.h"
#include "VrnMdlrInputEvents.h"
#include "geom.h"

int SandArtMouseCB(VrnMdlrMouseEventStruct *Event)
{
    return SandArtPourMouseHandler<VrnMdlrSandArtLclClass, SandArtRemoveCursors, 1>(Event);
}

void SandArtDropAt(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, double X, double Y)
{
    VrnMdlrSandArtGridClass &grid = *Data->Grid;
    VrnMdlrSandArtMaskClass *mask = Data->CurrentMask;
    if (mask == nullptr)
        return;
    auto record = std::make_unique<VrnMdlrSandArtUndoStruct>();
    grid.PointToVertex(X, Y, &record->Col, &record->Row);
    SandArtStartRecord(*record, mask, *Data);
    grid.DropMask(*mask, record->Col, record->Row, record->OpType, record->HeightScale, Data->MaskColor,
                  record->DropColors.empty() ? nullptr : record->DropColors.data(), nullptr);
    Data->Model = grid.UpdateGeometry(FI, Data->Model, Data->UseColors());
    if (grid.GetMinHeight() < Data->LowestHeight) {
        SandArtHide(FI, Data->Walls);
        SandArtBuildWalls(Data, grid.GetMinHeight() - Data->WallsDelta);
        SandArtShowTempObjects(FI, Data);
        Data->LowestHeight = grid.GetMinHeight();
    }
    if (Data->Undo.Push(std::move(record), Data->CurrentMask))
        KelmoMdlrDllEnableInputParameter(FI, false, kSandRedo, -1);
}

int SandArtGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct p;
    VrnMdlrFuncInfoStruct *fi = nullptr;
    auto *data = SandArtPourEventData<VrnMdlrSandArtLclClass>(Event, p, fi);
    if (data == nullptr || data->Grid == nullptr)
        return 0;
    const SandArtEventTaken taken(data->Pour);
    const double halfW = data->Grid->GetXSize() / 2.0, halfH = data->Grid->GetYSize() / 2.0;
    const int hands = SandArtHandCount(p);
    double points[VRN_MDLR_SPATIAL_MAX_ENTRIES][3] = {};
    bool placed[VRN_MDLR_SPATIAL_MAX_ENTRIES] = {};
    SandArtPlaceHands(fi, p, hands, data->SourceMark(), data->DeviceScale, points, placed);
    // One draw for the cursors and what the event did.
    SandArtShowCursors(fi, data, p, points, false);
    auto drawn = [fi](int Consumed) {
        KelmoMdlrDllRedrawScreen(fi);
        return Consumed;
    };

    bool undo = false, redo = false;
    SandArtHandGestures(p, hands, data->DropOn, undo, redo);
    auto drops = [&](int i) {
        return p.EventCode[i] != VRN_MDLR_SPATIAL_EMPTY && data->DropOn[i] == 1 && placed[i] &&
               points[i][0] >= -halfW && points[i][0] <= halfW && points[i][1] >= -halfH && points[i][1] <= halfH;
    };
    bool active = false;
    for (int i = 0; i < hands; i++)
        active = active || drops(i);
    // The drop thread re-sends every period; a tenth of it is left for the
    // time the events wait in the queue, so that they are not refused.
    const double now = SandArtNow();
    const double period = 0.9 / SandArtDropsPerSecond(data->DropsPerSecond);
    if (!active) {
        if (undo || redo) {
            // Undo and redo keep to the drop rate too, so that a held
            // gesture takes back one drop per period.
            if (period > now - data->LastDropTime)
                return drawn(0);
            if (undo)
                SandArtUndo(fi, data);
            else
                SandArtRedo(fi, data);
            data->LastDropTime = now;
        }
        return drawn(1);
    }
    if (period > now - data->LastDropTime)
        return drawn(0);
    for (int i = 0; i < hands; i++)
        if (drops(i))
            SandArtDropAt(fi, data, points[i][0], points[i][1]);
    data->LastDropTime = now;
    return drawn(1);
}
