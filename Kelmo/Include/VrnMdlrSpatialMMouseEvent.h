// The payload of generic events of kinds 3 and 4 (spatial multi-mouse input:
// up to ten tracked hands per event). It is copied byte for byte into the
// generic event record, so its layout is fixed and checked below.
#ifndef VRN_MDLR_SPATIAL_MMOUSE_EVENT_H
#define VRN_MDLR_SPATIAL_MMOUSE_EVENT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

struct VPObjectStruct;
struct VrnMdlrFuncInfoStruct;

inline constexpr int VRN_MDLR_SPATIAL_MAX_ENTRIES = 10;
// Gesture codes the readers act on; 16 marks an empty slot.
inline constexpr int32_t VRN_MDLR_SPATIAL_GRAB = 1;
inline constexpr int32_t VRN_MDLR_SPATIAL_OPEN = 2;
inline constexpr int32_t VRN_MDLR_SPATIAL_DROP = 7;
inline constexpr int32_t VRN_MDLR_SPATIAL_THUMB_UP = 8;
inline constexpr int32_t VRN_MDLR_SPATIAL_THUMB_DOWN = 9;
inline constexpr int32_t VRN_MDLR_SPATIAL_EMPTY = 16;

struct VrnMdlrSpatialMMouseEventStruct {
    // Device coordinates when SourceData is zero; plane points in a sand-art
    // panel's own events (see SourceData).
    double Pos[VRN_MDLR_SPATIAL_MAX_ENTRIES][3];
    unsigned char WriterFields1[720]; // the writer's screen/world positions and angles
    int32_t EventCode[VRN_MDLR_SPATIAL_MAX_ENTRIES];
    VPObjectStruct *Cursor[VRN_MDLR_SPATIAL_MAX_ENTRIES];   // filled by the host
    VPObjectStruct *Subtitle[VRN_MDLR_SPATIAL_MAX_ENTRIES]; // filled by the host
    unsigned char WriterFields2[720];
    int32_t NumOfEvents;
    // Zero: Pos holds device coordinates. Non-zero, two uses: the spatial
    // user interface's constraint bytes (VrnMdlrSpatialUIStateOf), the hands
    // then in world coordinates (VrnMdlrSpatialWorld); or, in the events a
    // sand-art panel sends itself, the address of that panel's local data,
    // Pos then holding plane points. A receiver takes Pos as plane points
    // only when the word is its own address.
    uint64_t SourceData;
    VrnMdlrFuncInfoStruct *FuncInfo; // the receiver's call record, stored by the host
    uint8_t LeftHanded;
};

static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, Pos) == 0);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, EventCode) == 960);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, Cursor) == 1000);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, Subtitle) == 1080);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, NumOfEvents) == 1880);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, SourceData) == 1888);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, FuncInfo) == 1896);
static_assert(offsetof(VrnMdlrSpatialMMouseEventStruct, LeftHanded) == 1904);
static_assert(sizeof(VrnMdlrSpatialMMouseEventStruct) == 1912);

// Readers of the fields that consumers of pointing hands use: the world and
// grid-snapped positions of a slot and its angle (inside WriterFields1), and the spatial user
// interface's constraint bytes (axis, grid, 2D), whose address travels in the
// word at 1888 (null until that interface announced itself).
inline void VrnMdlrSpatialWorld(const VrnMdlrSpatialMMouseEventStruct &Event, int Slot, double Out[3])
{
    std::memcpy(Out, Event.WriterFields1 + 160 + 24 * Slot, 3 * sizeof(double));
}
inline void VrnMdlrSpatialSnapped(const VrnMdlrSpatialMMouseEventStruct &Event, int Slot,
                                  double Out[3])
{
    std::memcpy(Out, Event.WriterFields1 + 400 + 24 * Slot, 3 * sizeof(double));
}
// A slot's turn about the viewing direction, degrees (inside WriterFields1).
inline double VrnMdlrSpatialAngle(const VrnMdlrSpatialMMouseEventStruct &Event, int Slot)
{
    double angle = 0.0;
    std::memcpy(&angle, Event.WriterFields1 + 640 + 8 * Slot, sizeof(double));
    return angle;
}
inline const uint8_t *VrnMdlrSpatialUIStateOf(const VrnMdlrSpatialMMouseEventStruct &Event)
{
    return reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(Event.SourceData));
}

// A slot's window position (before the world positions in WriterFields1),
// and the object under it (the first word of its 72-byte selection entry in
// WriterFields2), null when none.
inline void VrnMdlrSpatialScreen(const VrnMdlrSpatialMMouseEventStruct &Event, int Slot, double &X,
                                 double &Y)
{
    std::memcpy(&X, Event.WriterFields1 + 8 * Slot, sizeof(double));
    std::memcpy(&Y, Event.WriterFields1 + 80 + 8 * Slot, sizeof(double));
}
inline VPObjectStruct *VrnMdlrSpatialPicked(const VrnMdlrSpatialMMouseEventStruct &Event, int Slot)
{
    VPObjectStruct *obj = nullptr;
    std::memcpy(&obj, Event.WriterFields2 + 72 * Slot, sizeof(obj));
    return obj;
}

#endif
