// The writer's side of the spatial multi-mouse payload
// (VrnMdlrSpatialMMouseEvent.h): every gesture code, the generic event kinds
// of the exchange, which slot a tracked hand takes, and the writers of the
// fields the readers there read (screen, world and snapped positions, the
// angle, the object under a hand, the sender's data word).
#ifndef VRN_MDLR_SPATIAL_MMOUSE_SLOTS_H
#define VRN_MDLR_SPATIAL_MMOUSE_SLOTS_H

#include <cstdint>
#include <cstring>

#include "VrnMdlrSpatialMMouseEvent.h"

// Generic event kinds: a poll of the hands, the same with a confirmed
// Apply/Cancel/OK in slot 0, and the announcement of the constraint bytes
// (8 data bytes: their address).
inline constexpr int VRN_MDLR_SPATIAL_KIND_POLL = 3;
inline constexpr int VRN_MDLR_SPATIAL_KIND_CONFIRMED = 4;
inline constexpr int VRN_MDLR_SPATIAL_KIND_STATE = 8;

// Every gesture code a slot may hold (the readers' header names a few).
enum VrnMdlrSpatialCode : int32_t {
    VRN_MDLR_SPATIAL_CODE_NONE = 0,       // a hand, no posture recognised
    VRN_MDLR_SPATIAL_CODE_SELECT = 1,     // closed within 5 polls of an open palm
    VRN_MDLR_SPATIAL_CODE_PRESELECT = 2,  // open palm down (and its countdown)
    VRN_MDLR_SPATIAL_CODE_POINT = 3,      // index finger only; the angle holds its direction
    VRN_MDLR_SPATIAL_CODE_APPLY = 4,      // swipe toward the user's left (mirrored left-handed)
    VRN_MDLR_SPATIAL_CODE_CANCEL = 5,     // swipe toward the user's right
    VRN_MDLR_SPATIAL_CODE_OK = 6,         // key tap
    VRN_MDLR_SPATIAL_CODE_CLOSED = 7,     // closed palm down, not after an open palm
    VRN_MDLR_SPATIAL_CODE_TILT_IN = 8,    // open, palm turned inward
    VRN_MDLR_SPATIAL_CODE_TILT_OUT = 9,   // open, palm turned outward
    VRN_MDLR_SPATIAL_CODE_EMPTY = 16      // no hand in the slot
};

// The slot of the Nth (from 0) right or left hand a frame lists: right hands
// take the even slots, left hands the odd ones; -1 past the fifth of a side.
inline int VrnMdlrSpatialSlotOfHand(bool Left, int Nth)
{
    if (Nth < 0 || Nth >= VRN_MDLR_SPATIAL_MAX_ENTRIES / 2)
        return -1;
    return 2 * Nth + (Left ? 1 : 0);
}

// The payload slot of a device slot: a left-handed first user has the two
// hands of slots 0 and 1 swapped, so slot 0 is always the dominant hand.
inline int VrnMdlrSpatialPayloadSlot(int DeviceSlot, bool LeftHanded)
{
    return LeftHanded && (DeviceSlot == 0 || DeviceSlot == 1) ? 1 - DeviceSlot : DeviceSlot;
}

// Offsets inside the payload of the fields kept in the writer areas.
inline constexpr size_t VRN_MDLR_SPATIAL_SCRX_AT = 240;
inline constexpr size_t VRN_MDLR_SPATIAL_SCRY_AT = 320;
inline constexpr size_t VRN_MDLR_SPATIAL_WORLD_AT = 400;
inline constexpr size_t VRN_MDLR_SPATIAL_SNAPPED_AT = 640;
inline constexpr size_t VRN_MDLR_SPATIAL_ANGLE_AT = 880;
inline constexpr size_t VRN_MDLR_SPATIAL_PICK_AT = 1160;
inline constexpr size_t VRN_MDLR_SPATIAL_PICK_SIZE = 72;
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, WriterFields1) == VRN_MDLR_SPATIAL_SCRX_AT);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, WriterFields2) == VRN_MDLR_SPATIAL_PICK_AT);

inline unsigned char *VrnMdlrSpatialBytes(VrnMdlrSpatialMMouseEventStruct &Event)
{
    return reinterpret_cast<unsigned char *>(&Event);
}

inline void VrnMdlrSpatialSetScreen(VrnMdlrSpatialMMouseEventStruct &Event, int Slot, double X,
                                    double Y)
{
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_SCRX_AT + 8 * Slot, &X, sizeof(X));
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_SCRY_AT + 8 * Slot, &Y, sizeof(Y));
}
inline void VrnMdlrSpatialSetWorld(VrnMdlrSpatialMMouseEventStruct &Event, int Slot,
                                   const double P[3])
{
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_WORLD_AT + 24 * Slot, P,
                3 * sizeof(double));
}
inline void VrnMdlrSpatialSetSnapped(VrnMdlrSpatialMMouseEventStruct &Event, int Slot,
                                     const double P[3])
{
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_SNAPPED_AT + 24 * Slot, P,
                3 * sizeof(double));
}
inline void VrnMdlrSpatialSetAngle(VrnMdlrSpatialMMouseEventStruct &Event, int Slot, double Deg)
{
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_ANGLE_AT + 8 * Slot, &Deg,
                sizeof(Deg));
}
// The 72-byte pick entry of a slot, as the host's object selection gives it.
inline void VrnMdlrSpatialSetPick(VrnMdlrSpatialMMouseEventStruct &Event, int Slot,
                                  const void *Pick72)
{
    std::memcpy(VrnMdlrSpatialBytes(Event) + VRN_MDLR_SPATIAL_PICK_AT +
                    VRN_MDLR_SPATIAL_PICK_SIZE * Slot,
                Pick72, VRN_MDLR_SPATIAL_PICK_SIZE);
}

// The sender's data word (the word the host later replaces by each
// receiver's call record): the sender's local data while the kind's
// processor runs.
inline void *VrnMdlrSpatialSenderData(const VrnMdlrSpatialMMouseEventStruct &Event)
{
    void *data = nullptr;
    std::memcpy(&data, &Event.FuncInfo, sizeof(data));
    return data;
}
inline void VrnMdlrSpatialSetSenderData(VrnMdlrSpatialMMouseEventStruct &Event, const void *Data)
{
    std::memcpy(&Event.FuncInfo, &Data, sizeof(Data));
}
inline void VrnMdlrSpatialSetUIState(VrnMdlrSpatialMMouseEventStruct &Event, const void *State)
{
    Event.SourceData = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(State));
}

#endif
