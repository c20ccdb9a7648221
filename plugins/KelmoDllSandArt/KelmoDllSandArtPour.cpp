// Pouring: the mouse handler turns Ctrl and the left button into spatial
// multi-mouse events of the panel's own (the drop thread re-sends them
// while the button rests); the generic-event handler takes those and the
// tracked hands' events, shows the cursors, and drops, undoes or redoes at
// the panel's rate.
#include <cstring>
#include <memory>

#include "KelmoDllSandArt.h"
#include "Shared/SandArtHands.h"
#include "VrnMdlrInputEvents.h"
#include "geom.h"

namespace
{

constexpr int kAlt = 1, kCtrl = 2, kShift = 4;
constexpr int kLeftDown = 1, kLeftUp = 2, kOther = 64;
constexpr int kModeNone = 0, kModeDrop = 1, kModeUndo = 2, kModeRedo = 3;

VrnMdlrSandArtLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? dynamic_cast<VrnMdlrSandArtLclClass *>(FI->_LclData) : nullptr;
}

int CodeOf(int Mode)
{
    switch (Mode) {
    case kModeDrop:
        return VRN_MDLR_SPATIAL_DROP;
    case kModeUndo:
        return VRN_MDLR_SPATIAL_THUMB_DOWN;
    case kModeRedo:
        return VRN_MDLR_SPATIAL_THUMB_UP;
    default:
        return VRN_MDLR_SPATIAL_OPEN;
    }
}

// The point of the plane z = 0 under the pointer: on the view's ray (the
// picked point may lie on other geometry, or on nothing), else the host's.
void PlanePoint(const VrnMdlrMouseEventStruct &Event, double Point[3])
{
    VornHmgnMatType matrix, inverse;
    std::memcpy(matrix, Event.ViewMat, sizeof(matrix));
    if (MatInverseMatrix(matrix, inverse)) {
        const double nearEnd[3] = {Event.WinX, Event.WinY, -1.0}, farEnd[3] = {Event.WinX, Event.WinY, 1.0};
        double from[3], to[3], direction[3];
        MatMultPtby4by4(from, nearEnd, inverse);
        MatMultPtby4by4(to, farEnd, inverse);
        for (int i = 0; i < 3; i++)
            direction[i] = to[i] - from[i];
        const double plane[4] = {0, 0, 1, 0};
        if (GMPointFromLinePlane(from, direction, plane, Point, nullptr)) {
            Point[2] = 0;
            return;
        }
    }
    std::memcpy(Point, Event.Coord, 3 * sizeof(double));
    Point[2] = 0;
}

void Send(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    Data->Pour.SetMouseEvent(Data->MouseEvent);
    SandArtPushEvent(FI, Data->MouseEvent);
}

} // namespace

int SandArtMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrSandArtLclClass *data = DataOf(fi);
    if (data == nullptr)
        return 0;
    VrnMdlrSpatialMMouseEventStruct &m = data->MouseEvent;
    m.NumOfEvents = 1;
    m.FuncInfo = fi;
    m.SourceData = data->SourceMark();
    PlanePoint(*Event, m.Pos[0]);
    m.EventCode[0] = VRN_MDLR_SPATIAL_EMPTY;
    m.LeftHanded = 0;
    if ((Event->Modifiers & kCtrl) == 0)
        return 0;
    const int mode = data->Pour.DropMode.load();
    switch (Event->Type) {
    case kLeftDown: {
        const int next = (Event->Modifiers & kShift) != 0 ? kModeUndo
                         : (Event->Modifiers & kAlt) != 0 ? kModeRedo
                                                          : kModeDrop;
        m.EventCode[0] = CodeOf(next);
        data->Pour.DropMode.store(next);
        Send(fi, data);
        return 1;
    }
    case kLeftUp:
        if (mode == kModeNone)
            return 0;
        m.EventCode[0] = VRN_MDLR_SPATIAL_OPEN;
        data->Pour.DropMode.store(kModeNone);
        data->Pour.SetMouseEvent(m);
        SandArtRemoveCursors(fi, data);
        KelmoMdlrDllRedrawScreen(fi);
        return 1;
    case kOther:
        if (mode == kModeNone)
            return 0;
        m.EventCode[0] = CodeOf(mode);
        Send(fi, data);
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
    SandArtShowCursors(fi, data, p, points);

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
                return 0;
            if (undo)
                SandArtUndo(fi, data);
            else
                SandArtRedo(fi, data);
            data->LastDropTime = now;
        }
        return 1;
    }
    if (period > now - data->LastDropTime)
        return 0;
    for (int i = 0; i < hands; i++)
        if (drops(i))
            SandArtDropAt(fi, data, points[i][0], points[i][1]);
    KelmoMdlrDllRedrawScreen(fi);
    data->LastDropTime = now;
    return 1;
}
