// The cursors of spatial multi-mouse input (hand tracking): for every hand of
// a generic event of kind 3 or 4, a 3D cursor that faces the viewer, with a
// subtitle naming the hand's gesture and a depth box when the receiving
// handler asks for them. Cursor pictures, the subtitle rectangle and the
// subtitle table are read once from the auxiliary folder; the display is a
// temporary object of its own (function id 1), so it never enters the scene.
#ifndef VRN_MDLR_SPATIAL_CURSORS_H
#define VRN_MDLR_SPATIAL_CURSORS_H

#include <cstddef>
#include <string>

#include "VrnMdlrInputStacks.h"
#include "VrnMdlrSpatialMMouseEvent.h"

struct VPObjectStruct;

// Byte offsets in the spatial payload that the host reads or writes, as the
// shared record lays them out.
inline constexpr size_t kVrnMdlrSpatialPositions = offsetof(VrnMdlrSpatialMMouseEventStruct, WriterFields1) + 160;
inline constexpr size_t kVrnMdlrSpatialAngles = offsetof(VrnMdlrSpatialMMouseEventStruct, WriterFields1) + 640;
inline constexpr size_t kVrnMdlrSpatialCodes = offsetof(VrnMdlrSpatialMMouseEventStruct, EventCode);
inline constexpr size_t kVrnMdlrSpatialCursorObjs = offsetof(VrnMdlrSpatialMMouseEventStruct, Cursor);
inline constexpr size_t kVrnMdlrSpatialSubtitleObjs = offsetof(VrnMdlrSpatialMMouseEventStruct, Subtitle);
inline constexpr size_t kVrnMdlrSpatialHandCount = offsetof(VrnMdlrSpatialMMouseEventStruct, NumOfEvents);
inline constexpr size_t kVrnMdlrSpatialLeftHanded = offsetof(VrnMdlrSpatialMMouseEventStruct, LeftHanded);
inline constexpr int kVrnMdlrSpatialMaxHands = VRN_MDLR_SPATIAL_MAX_ENTRIES;
inline constexpr int kVrnMdlrSpatialNoHand = VRN_MDLR_SPATIAL_EMPTY;

// The files below the auxiliary folder.
inline constexpr const char *kVrnMdlrCursorListFile = "SpatialMMouse/CursorListRunTime.vtd";
inline constexpr const char *kVrnMdlrSubtitleRectFile = "SpatialMMouse/SubtitleRectangle.vtd";
inline constexpr const char *kVrnMdlrSubtitleTableFile = "SpatialMMouse/SpatialMMouseConfig.cfg";
inline constexpr const char *kVrnMdlrCursorDisplayName = "SPATIAL_MMOUSE_CURSOR_LIST";
// The function id the cursor display is tagged with (no registered function has it).
inline constexpr int kVrnMdlrCursorDisplayFuncId = 1;

// The cursor a hand gets by its event code and its parity (0 or 1).
int VrnMdlrSpatialCursorIndex(int Code, int Parity);
// "<Base>_LEFT_<n>" or "<Base>_RIGHT_<n>" for hand Hand (n = Hand / 2 + 1).
std::string VrnMdlrSpatialPartName(const char *Base, int Hand, bool LeftHanded);

class VrnMdlrSpatialCursorsClass : public VrnMdlrSpatialCursorHost
{
  public:
    ~VrnMdlrSpatialCursorsClass() override;

    // Loads cursors and subtitles (with Receiver's record for messages) and
    // makes the depth box, once; false, to be tried again, when a file is missing.
    bool Prepare(VrnMdlrFuncInfoStruct *Receiver) override;
    // Gives every hand its cursor and subtitle in the payload; for a kind of
    // 1 to 4 shows them at Size.
    void Show(unsigned char *Payload, int CursorKind, double Size) override;

    // The steps, each usable alone.
    bool LoadCursors(VrnMdlrFuncInfoStruct *FI);
    bool LoadSubtitles(VrnMdlrFuncInfoStruct *FI);
    void AssignCursors(unsigned char *Payload) const;
    // A new display list of the payload's hands (the caller owns it).
    VPObjectStruct *BuildDisplay(const unsigned char *Payload, int CursorKind, double Size) const;
    // Replaces the previous cursor display with Display (taken over).
    void ShowDisplay(VPObjectStruct *Display) const;

    const VPObjectStruct *Cursors() const { return CursorList; }
    const VPObjectStruct *Subtitles() const { return SubtitleList; }

  private:
    std::string AuxiliaryPath(const char *Relative) const;
    VPObjectStruct *CursorList = nullptr;
    VPObjectStruct *SubtitleList = nullptr;
    VPObjectStruct *DepthBox = nullptr;
    bool Ready = false;
};

#endif
