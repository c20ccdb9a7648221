#include "SandArtPourMouse.h"

#include <cstring>

#include "geom.h"

namespace
{

constexpr int kAlt = 1, kCtrl = 2, kShift = 4;
constexpr int kLeftDown = 1, kLeftUp = 2, kOther = 64;
constexpr int kModeNone = 0, kModeDrop = 1, kModeUndo = 2, kModeRedo = 3;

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

// A move while an event of the panel's still waits only updates the record
// the thread re-sends.
SandArtMouseStep Send(VrnMdlrFuncInfoStruct *FI, SandArtPourState &Pour, const VrnMdlrSpatialMMouseEventStruct &Record)
{
    Pour.SetMouseEvent(Record);
    SandArtQueueEvent(FI, Pour, Record);
    return SandArtMouseStep::Sent;
}

// The hand opens: the drop thread sends nothing more.
void Stop(SandArtPourState &Pour, VrnMdlrSpatialMMouseEventStruct &Record)
{
    Record.EventCode[0] = VRN_MDLR_SPATIAL_OPEN;
    Pour.SetDropMode(kModeNone);
    Pour.SetMouseEvent(Record);
}

} // namespace

void SandArtPlanePointUnder(const VrnMdlrMouseEventStruct &Event, double Point[3])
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

SandArtMouseStep SandArtTranslateMouse(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct &Event,
                                       SandArtPourState &Pour, VrnMdlrSpatialMMouseEventStruct &Record,
                                       uint64_t SourceMark)
{
    Record.NumOfEvents = 1;
    Record.FuncInfo = FI;
    Record.SourceData = SourceMark;
    SandArtPlanePointUnder(Event, Record.Pos[0]);
    Record.EventCode[0] = VRN_MDLR_SPATIAL_EMPTY;
    Record.LeftHanded = 0;
    const int mode = Pour.DropMode.load();
    const bool ctrl = (Event.Modifiers & kCtrl) != 0;
    // Ctrl starts a pour; the pour then lasts while the button is held,
    // whatever keys are let go meanwhile (Ctrl often goes first): its moves
    // and its release are the panel's.
    switch (Event.Type) {
    case kLeftDown: {
        if (!ctrl) {
            // The last release was lost: the pour ends, the press is the host's.
            if (mode != kModeNone)
                Stop(Pour, Record);
            return SandArtMouseStep::Ignored;
        }
        const int next = (Event.Modifiers & kShift) != 0 ? kModeUndo
                         : (Event.Modifiers & kAlt) != 0 ? kModeRedo
                                                         : kModeDrop;
        Record.EventCode[0] = CodeOf(next);
        // A thread event lost without being taken must not stop a new pour.
        Pour.ThreadEventQueued.store(false);
        Pour.SetDropMode(next);
        return Send(FI, Pour, Record);
    }
    case kLeftUp:
        if (mode == kModeNone)
            return SandArtMouseStep::Ignored;
        Stop(Pour, Record);
        return SandArtMouseStep::Released;
    case kOther:
        if (mode == kModeNone)
            return SandArtMouseStep::Ignored;
        Record.EventCode[0] = CodeOf(mode);
        return Send(FI, Pour, Record);
    default:
        return SandArtMouseStep::Ignored;
    }
}
