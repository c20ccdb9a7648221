// The mouse side of pouring, alike on the tray and on a mesh: Ctrl and the
// left button become spatial multi-mouse events of the panel's own (drop,
// with Shift undo, with Alt redo, release opens the hand), handed to the
// host and left in the pour state for the drop thread to re-send.
#ifndef SAND_ART_POUR_MOUSE_H
#define SAND_ART_POUR_MOUSE_H

#include <cstdint>
#include <cstring>

#include "SandArtPouring.h"
#include "VrnMdlrInputEvents.h"

// The event classes (modifier masks) a pouring panel's mouse handler takes:
// all of them, so that a release after Ctrl was let go still ends the pour.
inline constexpr int kSandPourMouseClasses = 15;

// What one mouse event did to the pouring.
enum class SandArtMouseStep {
    Ignored,  // not a pouring event: the host handles it
    Sent,     // a drop, undo or redo event went out
    Released, // the button came up: the caller removes its cursors
};

// The point of the plane z = 0 under the pointer (sand falls along z, so
// only x and y count): on the view's ray, since the picked point may lie on
// other geometry or on nothing; else the host's point.
void SandArtPlanePointUnder(const VrnMdlrMouseEventStruct &Event, double Point[3]);

// Fills Record (the panel's mouse record, marked with SourceMark) from
// Event and moves Pour's drop mode.
SandArtMouseStep SandArtTranslateMouse(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct &Event,
                                       SandArtPourState &Pour, VrnMdlrSpatialMMouseEventStruct &Record,
                                       uint64_t SourceMark);

// The mouse handler of a pouring panel whose local data is Data (the
// event's data is the call record): on release the cursors go, and the
// release returns ReleasedResult (1 keeps it from the host, 0 lets the host
// end its own handling of the drag too).
template <class Data, void (*RemoveCursors)(VrnMdlrFuncInfoStruct *, Data *), int ReleasedResult>
int SandArtPourMouseHandler(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = fi != nullptr ? dynamic_cast<Data *>(fi->_LclData) : nullptr;
    if (data == nullptr)
        return 0;
    switch (SandArtTranslateMouse(fi, *Event, data->Pour, data->MouseEvent, data->SourceMark())) {
    case SandArtMouseStep::Sent:
        return 1;
    case SandArtMouseStep::Released:
        RemoveCursors(fi, data);
        KelmoMdlrDllRedrawScreen(fi);
        return ReleasedResult;
    default:
        return 0;
    }
}

// The local data a pouring panel's generic event is for, with the event's
// spatial payload and the call record (the payload's, else the event's);
// null for another kind of event, or when the call has no data of that
// class.
template <class Data>
Data *SandArtPourEventData(const VrnMdlrGenericEventStruct *Event,
                           VrnMdlrSpatialMMouseEventStruct &Payload, VrnMdlrFuncInfoStruct *&FI)
{
    if (Event->Type != kSandGenericKind)
        return nullptr;
    std::memcpy(&Payload, Event->Data, sizeof(Payload));
    FI = Payload.FuncInfo != nullptr ? Payload.FuncInfo : Event->FuncInfo;
    return FI != nullptr ? dynamic_cast<Data *>(FI->_LclData) : nullptr;
}

#endif
