// The records the program hands to the mouse and keyboard handlers that a
// modelling function pushes (their layouts are shared with the plug-ins).
#ifndef VRN_MDLR_INPUT_EVENTS_H
#define VRN_MDLR_INPUT_EVENTS_H

#include <cstddef>
#include <cstdint>

struct VPObjectStruct;
struct VPPolygonStruct;

// One mouse event of a view window, with what lies under the pointer.
struct VrnMdlrMouseEventStruct {
    double WinX, WinY;     // the pointer: -1 to 1, x to the right, y upwards
    double Coord[3];       // the picked point; with nothing picked, the point on z = 0
    double ScaledCoord[3]; // Coord times the general mouse-sensitivity factor
    float UV[3];           // parameters of the picked point (1 for a curve, 2 for a surface, 3 for a trivariate), else 0
    VPObjectStruct *PObj;  // the picked kernel object (the scene's own), or null
    VPPolygonStruct *PPoly; // the picked polygon, or null
    double ViewMat[4][4];    // the window's projection times view (row vectors)
    double InvViewMat[4][4]; // its inverse, meaningful only when InvViewMatValid is 1
    uint8_t InvViewMatValid;
    int32_t Modifiers; // the event class: Alt 1, Ctrl 2, Shift 4, Tab held 8
    int32_t Type;      // one bit: 1 left down, 2 left up, 4/8 middle down/up, 16/32 right down/up, 64 other
    void *Window;      // the view window the event came from
    void *Data;        // the user data of the handler being called
    void *Reserved;    // always null
};

static_assert(offsetof(VrnMdlrMouseEventStruct, Coord) == 16);
static_assert(offsetof(VrnMdlrMouseEventStruct, UV) == 64);
static_assert(offsetof(VrnMdlrMouseEventStruct, PObj) == 80);
static_assert(offsetof(VrnMdlrMouseEventStruct, ViewMat) == 96);
static_assert(offsetof(VrnMdlrMouseEventStruct, InvViewMatValid) == 352);
static_assert(offsetof(VrnMdlrMouseEventStruct, Modifiers) == 356);
static_assert(offsetof(VrnMdlrMouseEventStruct, Window) == 368);
static_assert(sizeof(VrnMdlrMouseEventStruct) == 392);

// One key pressed in a view window (or the hierarchy window).
struct VrnMdlrKeyEventStruct {
    int32_t KeyCode;   // as the key bindings normalise it: letters lower case, specials 158-172, F1-F12 138-149
    uint16_t UniChar;  // the key's Unicode character, 0 when none
    int32_t Modifiers; // Alt 1, Ctrl 2, Shift 4, Tab held 8
    void *Data;        // the user data of the handler being called
};

static_assert(offsetof(VrnMdlrKeyEventStruct, UniChar) == 4);
static_assert(offsetof(VrnMdlrKeyEventStruct, Modifiers) == 8);
static_assert(offsetof(VrnMdlrKeyEventStruct, Data) == 16);

// Byte offsets in the payload of generic events of kinds 3 and 4 (spatial
// multi-mouse input) that the program writes.
inline constexpr size_t VRN_MDLR_SPATIAL_RECEIVER_OFFSET = 1896; // the receiver's call record
inline constexpr int VRN_MDLR_GENERIC_EVENT_KINDS = 300;         // kinds 0 to 299 have processors

#endif
