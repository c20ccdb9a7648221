// The hands of a sand-art panel on screen: where a hand's device position
// meets the plane z = 0, the hand line (a white segment from the hand down
// to the plane), the open-hand cursor read from the data folder, and the
// lists of hand cursors and gesture subtitles shown for one spatial
// multi-mouse event.
#ifndef SAND_ART_HANDS_H
#define SAND_ART_HANDS_H

#include <cstdint>

#include "KelmoDllExtensions.h"
#include "VrnMdlrSpatialMMouseEvent.h"

inline constexpr int kSandAttrUnselectable = 25;
inline constexpr const char *kSandCursorListName = "UI_CURSOR_LIST";
inline constexpr const char *kSandSubtitleListName = "UI_SUBTITLE_LIST";
inline constexpr const char *kSandCursorFile = "SandArt/3D_OpenHandCursor.vtd";

// The plane point of hand Hand, whose Pos holds device coordinates: the
// view's centre on z = 0 plus DeviceScale x the camera distance times the
// device offset turned into the view. False when the view gives no answer.
bool SandArtDeviceToPlane(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event, int Hand,
                          double DeviceScale, double Point[3]);

// The hands one spatial event carries (its count held to 0 .. the record's
// size).
int SandArtHandCount(const VrnMdlrSpatialMMouseEventStruct &Event);
// Where each of the first Hands hands is on the plane: the panel's own
// events (SourceData OwnMark) carry plane points; a hand tracker's without
// a spatial interface device coordinates; with one (another mark in the
// word) world positions. Placed[i] is false where the view gave no answer.
void SandArtPlaceHands(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event, int Hands,
                       uint64_t OwnMark, double DeviceScale, double Points[][3], bool Placed[]);
// Each hand's gesture: grab and drop switch its drop on, open and empty
// off, and the thumbs off too, asking for undo (down) or redo (up).
void SandArtHandGestures(const VrnMdlrSpatialMMouseEventStruct &Event, int Hands, int DropOn[], bool &Undo,
                         bool &Redo);

// A white polyline from (0, 0, 0) to (0, 0, -Height) (the caller's).
VPObjectStruct *SandArtBuildHandLine(double Height);
// The hand line stretched in Z to the new hand height HandZ (nothing while
// either height is 0); LastHandZ becomes HandZ.
void SandArtRescaleHandLine(VPObjectStruct *&HandLine, double &LastHandZ, double HandZ);
// The cursor geometry of the auxiliary data folder (the caller's), or null
// with "Cursor file not found." (level 2).
VPObjectStruct *SandArtLoadCursorFile(VrnMdlrFuncInfoStruct *FI, const char *RelativePath = kSandCursorFile);

// The side names of hand Hand: entry 0 is the right hand, others the left,
// the other way round in a left-handed record.
bool SandArtIsRightHand(const VrnMdlrSpatialMMouseEventStruct &Event, int Hand);

// What the lists are built from.
struct SandArtHandsView {
    const VPObjectStruct *CursorGeom; // open-hand geometry, or null
    const VPObjectStruct *HandLine;   // or null
    double CursorScale;
    double HandZ;
    const double (*Points)[3]; // each hand's plane point
};

// For gestures 2, 8 and 9 the hand's cursor becomes the open hand (mirrored
// for the other side); the new object replaces Cursor[Hand], the caller's.
VPObjectStruct *SandArtMakeOpenHandCursor(const VrnMdlrSpatialMMouseEventStruct &Event, int Hand,
                                          const VPObjectStruct *CursorGeom);
// The cursor list: for each hand its cursor (facing the viewer's X, tilted
// for thumb gestures, scaled with the camera distance) and its hand line;
// null when a hand has no cursor (the open hand stands in when the host
// has no cursor set and the cursor file was read).
VPObjectStruct *SandArtBuildCursorList(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event,
                                       const SandArtHandsView &View);
// The subtitle list, likewise (hands without a subtitle are left out).
VPObjectStruct *SandArtBuildSubtitleList(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event,
                                         const SandArtHandsView &View);

#endif
