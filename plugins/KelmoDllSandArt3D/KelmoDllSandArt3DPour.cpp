// Pouring onto the mesh: the mouse handler turns Ctrl and the left button
// into spatial multi-mouse events of the panel's own (the drop thread
// re-sends them while the button rests); the generic-event handler takes
// those and the tracked hands' events, snaps a stroke's drops to where it
// began, drops at the mesh vertex under each hand and at its mirror image,
// and undoes or redoes at the panel's rate.
#include <cmath>
#include <cstring>
#include <memory>

#include "KelmoDllSandArt3D.h"
#include "Shared/SandArtDropRecord.h"
#include "Shared/SandArtHands.h"
#include "Shared/SandArtPourMouse.h"
#include "VrnMdlrInputEvents.h"
#include "geom.h"

namespace
{

int Inverse(int Operation)
{
    return Operation == 0 ? 1 : (Operation == 1 ? 0 : -1);
}

// The surface mirrors with the plane a record was dropped with.
void UsePlaneOf(VrnMdlrSandArt3DLclClass *Data, const VrnMdlrSandArt3DUndoStruct &R)
{
    if (R.Plane)
        Data->Surface->SetMirrorPlane((*R.Plane)[0], (*R.Plane)[1], (*R.Plane)[2], (*R.Plane)[3]);
    else
        Data->Surface->ClearMirrorPlane();
}

bool CanDrop(const VrnMdlrSandArt3DLclClass *Data)
{
    return Data->Surface != nullptr && Data->Surface->HasGrid() && Data->Model != nullptr;
}

} // namespace

int SandArt3DMouseCB(VrnMdlrMouseEventStruct *Event)
{
    // On release the host ends its own handling of the drag too.
    return SandArtPourMouseHandler<VrnMdlrSandArt3DLclClass, SandArt3DRemoveCursors, 0>(Event);
}

void SandArt3DDropAt(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data, double X, double Y)
{
    VrnMdlrSandArt3DMaskClass *mask = Data->CurrentMask;
    if (mask == nullptr || !CanDrop(Data))
        return;
    VrnMdlrSandArt3DSurfaceClass &surface = *Data->Surface;
    auto record = std::make_unique<VrnMdlrSandArt3DUndoStruct>();
    surface.PointToVertex(X, Y, &record->Col, &record->Row);
    record->MirrorCol = record->MirrorRow = -1;
    if (Data->Plane != nullptr && Data->MirrorPlane) {
        const double p[3] = {X, Y, 0};
        SandArt3DReflectPoint(Data->MirrorPlane->data(), p, Data->MirrorPoint);
        surface.PointToVertex(Data->MirrorPoint[0], Data->MirrorPoint[1], &record->MirrorCol, &record->MirrorRow);
        record->Plane = Data->MirrorPlane;
    }
    SandArtStartRecord(*record, mask, *Data);
    UsePlaneOf(Data, *record);
    surface.DropMask(*mask, record->Col, record->Row, record->OpType, record->HeightScale, Data->MaskColor,
                     record->DropColors.empty() ? nullptr : record->DropColors.data(), nullptr);
    Data->Model = surface.ApplyDrop(FI, Data->Model, *mask, record->Col, record->Row, record->MirrorCol,
                                    &record->Moved);
    if (Data->Undo.Push(std::move(record), Data->CurrentMask))
        KelmoMdlrDllEnableInputParameter(FI, false, kSand3DRedo, -1);
}

void SandArt3DUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    VrnMdlrSandArt3DUndoStruct *r = Data->Undo.Undo();
    if (r == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        return;
    }
    KelmoMdlrDllEnableInputParameter(FI, true, kSand3DRedo, -1);
    if (r->Mask == nullptr || !CanDrop(Data))
        return;
    UsePlaneOf(Data, *r);
    Data->Surface->DropMask(*r->Mask, r->Col, r->Row, Inverse(r->OpType), r->HeightScale, r->Color, nullptr,
                            r->DropColors.empty() ? nullptr : r->DropColors.data());
    Data->Model = Data->Surface->ApplyDrop(FI, Data->Model, *r->Mask, r->Col, r->Row, r->MirrorCol);
    // The heights exactly as before the drop (adding and taking off a
    // height need not give the same double back).
    Data->Surface->RestoreHeights(Data->Model, r->Moved);
    KelmoMdlrDllRedrawScreen(FI);
}

void SandArt3DRedo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    VrnMdlrSandArt3DUndoStruct *r = Data->Undo.Redo();
    if (r == nullptr)
        return;
    if (r->Mask != nullptr && CanDrop(Data)) {
        UsePlaneOf(Data, *r);
        Data->Surface->DropMask(*r->Mask, r->Col, r->Row, r->OpType, r->HeightScale, r->Color, nullptr, nullptr);
        Data->Model = Data->Surface->ApplyDrop(FI, Data->Model, *r->Mask, r->Col, r->Row, r->MirrorCol);
        KelmoMdlrDllRedrawScreen(FI);
    }
    if (!Data->Undo.CanRedo())
        KelmoMdlrDllEnableInputParameter(FI, false, kSand3DRedo, -1);
}

void SandArt3DClearUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    Data->Undo.Clear(Data->CurrentMask);
    KelmoMdlrDllEnableInputParameter(FI, false, kSand3DRedo, -1);
}

int SandArt3DGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct p;
    VrnMdlrFuncInfoStruct *fi = nullptr;
    auto *data = SandArtPourEventData<VrnMdlrSandArt3DLclClass>(Event, p, fi);
    if (data == nullptr)
        return 0;
    const SandArtEventTaken taken(data->Pour);
    const int hands = SandArtHandCount(p);
    double points[VRN_MDLR_SPATIAL_MAX_ENTRIES][3] = {};
    bool placed[VRN_MDLR_SPATIAL_MAX_ENTRIES] = {};
    SandArtPlaceHands(fi, p, hands, data->SourceMark(), data->DeviceScale, points, placed);
    SandArt3DShowCursors(fi, data, p, points);

    bool undo = false, redo = false;
    SandArtHandGestures(p, hands, data->DropOn, undo, redo);
    // A hand whose drop is off drops nothing, wherever it is.
    auto drops = [&](int i) {
        return p.EventCode[i] != VRN_MDLR_SPATIAL_EMPTY && data->DropOn[i] == 1 && placed[i];
    };
    int first = -1;
    for (int i = 0; i < hands && first < 0; i++)
        if (drops(i))
            first = i;
    const double now = SandArtNow();
    const double period = 0.9 / SandArtDropsPerSecond(data->DropsPerSecond);
    if (first < 0) {
        data->StrokeCount = 0;
        if (undo || redo) {
            if (period > now - data->LastDropTime)
                return 0;
            if (undo)
                SandArt3DUndo(fi, data);
            else
                SandArt3DRedo(fi, data);
            data->LastDropTime = now;
        }
        return 1;
    }
    if (++data->StrokeCount == 1) {
        data->StrokeStart[0] = points[first][0];
        data->StrokeStart[1] = points[first][1];
    }
    if (period > now - data->LastDropTime)
        return 0;
    for (int i = 0; i < hands; i++) {
        if (!drops(i))
            continue;
        double *at = points[i];
        // Within the snapping distance of the stroke's start the drop stays
        // there; beyond it the start follows the hand.
        const double d = std::hypot(at[0] - data->StrokeStart[0], at[1] - data->StrokeStart[1]);
        if (data->SnapDistance > d) {
            at[0] = data->StrokeStart[0];
            at[1] = data->StrokeStart[1];
        } else {
            data->StrokeStart[0] = at[0];
            data->StrokeStart[1] = at[1];
        }
        std::memcpy(data->WorkPoint, at, sizeof(data->WorkPoint));
        SandArt3DDropAt(fi, data, at[0], at[1]);
    }
    KelmoMdlrDllRedrawScreen(fi);
    data->LastDropTime = now;
    return 1;
}
