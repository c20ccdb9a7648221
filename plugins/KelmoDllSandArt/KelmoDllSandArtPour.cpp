// Pouring: the mouse handler turns Ctrl and the left button into spatial
// multi-mouse events of the panel's own (the drop thread re-sends them
// while the button rests); the generic-event handler takes those and the
// tracked hands' events, shows the cursors, and drops, undoes or redoes at
// the panel's rate.
#include <cstring>
#include <memory>

#include "KelmoDllSandArt.h"
#include "Shared/SandArtHands.h"
#include "Shared/SandArtPourMouse.h"
#include "VrnMdlrInputEvents.h"
#include "geom.h"

namespace
{

VrnMdlrSandArtLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? dynamic_cast<VrnMdlrSandArtLclClass *>(FI->_LclData) : nullptr;
}

} // namespace

int SandArtMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrSandArtLclClass *data = DataOf(fi);
    if (data == nullptr)
        return 0;
    switch (SandArtTranslateMouse(fi, *Event, data->Pour, data->MouseEvent, data->SourceMark())) {
    case SandArtMouseStep::Sent:
        return 1;
    case SandArtMouseStep::Released:
        SandArtRemoveCursors(fi, data);
        KelmoMdlrDllRedrawScreen(fi);
        return 1;
    default:
        return 0;
    }
}

void SandArtDropAt(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, double X, double Y)
{
    VrnMdlrSandArtGridClass &grid = *Data->Grid;
    VrnMdlrSandArtMaskClass *mask = Data->CurrentMask;
    if (mask == nullptr)
        return;
    auto record = std::make_unique<VrnMdlrSandArtUndoStruct>();
    grid.PointToVertex(X, Y, &record->Col, &record->Row);
    record->Mask = mask;
    record->OpType = Data->OpType;
    record->HeightScale = static_cast<float>(Data->SandArtParams[2]);
    record->Color = Data->MaskColor;
    if (Data->MaskColor.IsSet && mask->GetYRes() >= 0) {
        const size_t pixels = static_cast<size_t>(mask->GetXRes() + 1) * static_cast<size_t>(mask->GetYRes() + 1);
        record->DropColors.resize(5 * pixels);
        const VrnDspRGBColorStruct white(255, 255, 255, 0, 1);
        for (size_t i = 0; i < pixels; i++)
            std::memcpy(record->DropColors.data() + 5 * i, &white, 5);
    }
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
    if (Event->Type != kSandGenericKind)
        return 0;
    VrnMdlrSpatialMMouseEventStruct p;
    std::memcpy(&p, Event->Data, sizeof(p));
    VrnMdlrFuncInfoStruct *fi = p.FuncInfo != nullptr ? p.FuncInfo : Event->FuncInfo;
    VrnMdlrSandArtLclClass *data = DataOf(fi);
    if (data == nullptr || data->Grid == nullptr)
        return 0;
    const SandArtEventTaken taken(data->Pour);
    const double halfW = data->Grid->GetXSize() / 2.0, halfH = data->Grid->GetYSize() / 2.0;
    const int hands = p.NumOfEvents < 0 ? 0
                                        : (p.NumOfEvents > VRN_MDLR_SPATIAL_MAX_ENTRIES ? VRN_MDLR_SPATIAL_MAX_ENTRIES
                                                                                       : p.NumOfEvents);
    // Where each hand is on the plane: the panel's own events carry plane
    // points; a hand tracker's without a spatial interface device
    // coordinates; with one (another mark in the word) world positions.
    double points[VRN_MDLR_SPATIAL_MAX_ENTRIES][3] = {};
    bool placed[VRN_MDLR_SPATIAL_MAX_ENTRIES] = {};
    for (int i = 0; i < hands; i++) {
        if (p.SourceData == data->SourceMark()) {
            std::memcpy(points[i], p.Pos[0], sizeof(points[i]));
            placed[i] = true;
        } else if (p.SourceData != 0) {
            VrnMdlrSpatialWorld(p, i, points[i]);
            placed[i] = true;
        } else {
            placed[i] = SandArtDeviceToPlane(fi, p, i, data->DeviceScale, points[i]);
        }
    }
    // One draw for the cursors and what the event did.
    SandArtShowCursors(fi, data, p, points, false);
    auto drawn = [fi](int Consumed) {
        KelmoMdlrDllRedrawScreen(fi);
        return Consumed;
    };

    bool undo = false, redo = false;
    for (int i = 0; i < hands; i++) {
        switch (p.EventCode[i]) {
        case VRN_MDLR_SPATIAL_GRAB:
        case VRN_MDLR_SPATIAL_DROP:
            data->DropOn[i] = 1;
            break;
        case VRN_MDLR_SPATIAL_OPEN:
        case VRN_MDLR_SPATIAL_EMPTY:
            data->DropOn[i] = 0;
            break;
        case VRN_MDLR_SPATIAL_THUMB_DOWN:
            data->DropOn[i] = 0;
            undo = true;
            break;
        case VRN_MDLR_SPATIAL_THUMB_UP:
            data->DropOn[i] = 0;
            redo = true;
            break;
        default:
            break;
        }
    }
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
