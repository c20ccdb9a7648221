// The records and callbacks that the services take besides the call record:
// kernel and program records by name only (their layouts belong to the
// kernel's headers and to the program), and the few records a plug-in builds
// itself, whose layouts are fixed here.
#ifndef VRN_MDLR_RECORDS_H
#define VRN_MDLR_RECORDS_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VrnMdlrDefs.h"

// The kernel's records.
struct CagdCrvStruct;
struct CagdSrfStruct;
struct GMBBBboxStruct;
struct MvarMVStruct;
struct VPObjectStruct;
struct VPPolygonStruct;

// The program's records, handed out by address.
class VrnDspDbObjectClass;
class VrnDspOglObjectPropsClass;
class VrnDspOglWindowPropsClass;
struct VrnDspCameraParamsStruct;
struct VrnDspColorMapStruct;
struct VrnDspConfigPanelPropsStruct;
struct VrnDspGridShadowPropsStruct;
struct VrnDspLightParamsStruct;
struct VrnDspMouseSensePropsStruct;
struct VrnMdlrKeyEventStruct;
struct VrnMdlrMouseEventStruct;
class VrnMdlrThread;

// A generic event: built by a plug-in (with new), pushed to the program,
// which owns it from then on and deletes it after its last receiver.
inline constexpr int VRN_MDLR_GENERIC_EVENT_MAX_SIZE = 2000;

struct VrnMdlrGenericEventStruct {
    // DataSize bytes of Data are copied; at most VRN_MDLR_GENERIC_EVENT_MAX_SIZE - 1.
    VrnMdlrGenericEventStruct(int32_t Kind, const void *Data, int32_t DataSize)
        : Type(Kind)
    {
        assert(DataSize < VRN_MDLR_GENERIC_EVENT_MAX_SIZE);
        if (Data != nullptr && DataSize > 0)
            std::memcpy(this->Data, Data, static_cast<size_t>(DataSize));
    }

    int32_t Type;
    int32_t Reserved = -1;
    unsigned char Data[VRN_MDLR_GENERIC_EVENT_MAX_SIZE];
    VrnMdlrFuncInfoStruct *FuncInfo = nullptr; // the receiver's call record, set by the program
};

static_assert(offsetof(VrnMdlrGenericEventStruct, Data) == 8);
static_assert(offsetof(VrnMdlrGenericEventStruct, FuncInfo) == 2008);
static_assert(sizeof(VrnMdlrGenericEventStruct) == 2016);

// What a pick in the active view found; all zero when nothing was picked.
struct VrnMdlrPickResultStruct {
    VPObjectStruct *Object;   // the scene's own object, not a copy
    VPPolygonStruct *Polygon; // the picked polygon, or null
    uint8_t HasParameters;    // U, V, W hold the picked point's parameters
    double Point[3];
    double Parameters[3];
};

// The value kinds of a display property read or written by name.
inline constexpr int VRN_MDLR_OGL_PROP_BOOL = 1;
inline constexpr int VRN_MDLR_OGL_PROP_INT = 2;
inline constexpr int VRN_MDLR_OGL_PROP_REAL = 3;
inline constexpr int VRN_MDLR_OGL_PROP_COLOR = 4;

// Callbacks.
using VrnMdlrKeyEventFuncType = int (*)(VrnMdlrKeyEventStruct *Event);      // non-zero: consumed
using VrnMdlrMouseEventFuncType = int (*)(VrnMdlrMouseEventStruct *Event);  // non-zero: consumed
using VrnMdlrGenericEventFuncType = int (*)(VrnMdlrGenericEventStruct *Event);
using VrnMdlrGenericEventProcessorType = void (*)(VrnMdlrGenericEventStruct *Event);
using VrnMdlrIdleFuncType = void (*)(void *UserData);
// The timing of animation playback handed to each animation-step callback
// (null when the call is not made by playback).
struct VrnMdlrAnimTimingStruct {
    double Start;
    double End;
    double Step;
    double Current;
};
static_assert(offsetof(VrnMdlrAnimTimingStruct, End) == 8);
static_assert(offsetof(VrnMdlrAnimTimingStruct, Current) == 24);
// Called at each step of playback; true when it found what it animates.
using VrnMdlrAnimationUpdateFuncType = bool (*)(const VrnMdlrAnimTimingStruct *Timing, void *Unused);
using VrnMdlrInterpFuncType = void (*)(const char *Text, void *UserData);
using VrnMdlrThreadFuncType = void (*)();
using VrnMdlrThreadDataFuncType = void (*)(void *UserData);

// What a plug-in hands to TempObjTransform with an object it puts under
// interactive transformation: the program calls Callback (FuncInfo, 0) after
// every move of the object and (FuncInfo, 1) when the transformation ends.
// The plug-in keeps the record alive until then, or until FuncInfo is
// released (no call reaches it afterwards).
using VrnMdlrTransformUpdateFuncType = void (*)(VrnMdlrFuncInfoStruct *FI, int Stage);
struct VrnMdlrTransformUpdateStruct {
    VrnMdlrTransformUpdateFuncType Callback;
    VrnMdlrFuncInfoStruct *FuncInfo;
};

// The common options of an open function panel, as the panel shows them when
// a plug-in asks (a snapshot the panel owns; writing it changes nothing).
// An option the panel does not show reads as off.
struct VrnMdlrPanelCommonStateStruct {
    bool Update;
    bool HideParams;
    bool WXYZ;
    bool Negate;
    bool Show;
    double PointSize;
};

#endif
