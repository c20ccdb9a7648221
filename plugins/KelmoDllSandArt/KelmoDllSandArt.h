// The planar sand art: one modelling function, "Sand Art", with which sand
// is poured onto a tray by the mouse (Ctrl and the left button) or tracked
// hands; its local data, and the units that pour, undo and show.
#ifndef KELMO_DLL_SAND_ART_H
#define KELMO_DLL_SAND_ART_H

#include <memory>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoDllSandArtGrid.h"
#include "Shared/SandArtMask.h"
#include "Shared/SandArtPouring.h"
#include "Shared/SandArtUndoStack.h"
#include "VrnDspColor.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrSpatialMMouseEvent.h"

inline constexpr const char *kSandArtTextureFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|"
    "PPM file (*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|All files (*.*)|*.*";
inline constexpr const char *kSandMaskFolder = "/SandArt/Masks";
inline constexpr const char *kSandMaskPatterns = "*.rle|*.ppm|*.gif|*.jpeg|*.png";

// Parameters by index.
enum SandArtParam {
    kSandName = 0,
    kSandGridSize = 1,
    kSandGridRes = 2,
    kSandMask = 3,
    kSandOperation = 4,
    kSandDropsPerSecond = 5,
    kSandParams = 6,
    kSandTexture = 7,
    kSandMaskColor = 8,
    kSandUndo = 9,
    kSandRedo = 10,
    kSandInsertTop = 11,
    kSandSubtitles = 12,
    kSandCursorScale = 13,
    kSandWallsDelta = 14,
    kSandClear = 15
};

// Kernel attributes of the model and walls.
inline constexpr int kSandAttrTempPreview = 92;
inline constexpr int kSandAttrTexture = 521;
inline constexpr int kSandAttrBackColour = 204;
inline constexpr int kSandAttrTextureName = 49;
inline constexpr int kSandAttrTextureRef = 51;

// One drop, kept for undo and redo.
struct VrnMdlrSandArtUndoStruct {
    VrnMdlrSandArtMaskClass *Mask; // shared (see SandArtUndoStack)
    int OpType;
    float HeightScale;
    int Col, Row;
    VrnDspRGBColorStruct Color;
    std::vector<unsigned char> DropColors; // 5 bytes a mask pixel; empty when none saved
};

class VrnMdlrSandArtLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrSandArtLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrSandArtLclClass() override;

    // Parameters.
    int GridSize = 2;
    double GridRes[3] = {50, 50, 50};
    VrnMdlrOptionsParamStruct MaskName{"", -1};
    VrnMdlrOptionsParamStruct OperationType;
    int DropsPerSecond = 10;
    double SandArtParams[3] = {1, 1, 1}; // InputScale, HandZ, MaskHeightScale
    VrnMdlrFileParamStruct Texture{kSandArtTextureFilter, ""};
    int ShowSubtitles = 0;
    double CursorScale = 1.0;
    double WallsDelta = 0.2;

    // Display objects the panel keeps (attribute 92: the host never frees
    // them), and the lists of the last hands' cursors, which it does.
    VPObjectStruct *HandLine = nullptr;
    VPObjectStruct *Walls = nullptr;
    VPObjectStruct *Model = nullptr;
    VPObjectStruct *CursorGeom = nullptr;
    VPObjectStruct *CursorList = nullptr;
    VPObjectStruct *SubtitleList = nullptr;
    bool ColorsStripped = false;
    double DeviceScale = 1.0;
    float LowestHeight = 0;
    std::unique_ptr<VrnMdlrSandArtGridClass> Grid;
    VrnMdlrSandArtMaskClass *CurrentMask = nullptr; // shared with undo records
    VrnDspRGBColorStruct MaskColor{200, 0, 0, 0, 1};
    VrnDspRGBColorStruct BaseColor{255, 255, 255, 0, 1};
    int OpType = 0;
    SandArtUndoStack<VrnMdlrSandArtUndoStruct> Undo;
    bool TextureOn = false;
    double LastHandZ = 1.0;
    double LastDropTime = 0;
    int DropOn[VRN_MDLR_SPATIAL_MAX_ENTRIES] = {};
    std::vector<std::string> MaskFiles;
    // Shared with the drop thread.
    SandArtPourState Pour;
    // The record the mouse handler fills (GUI thread), copied to Pour.
    VrnMdlrSpatialMMouseEventStruct MouseEvent{};

    bool UseColors() const
    {
        const char *file = Texture.FileName;
        return (file == nullptr || *file == '\0') && MaskColor.IsSet;
    }
    bool HasTexture() const { return Texture.FileName != nullptr && *Texture.FileName != '\0'; }
    // The panel's own mark on the events its mouse handler sends.
    uint64_t SourceMark() const { return reinterpret_cast<uintptr_t>(this); }
};

// "Sand Art".
void SandArtModelingFunc(VrnMdlrFuncInfoStruct *FI);
// The mouse handler (data: the call record) and the generic-event handler.
int SandArtMouseCB(VrnMdlrMouseEventStruct *Event);
int SandArtGenericEventCB(VrnMdlrGenericEventStruct *Event);

// Undo, redo and the records (KelmoDllSandArtUndo.cpp).
void SandArtUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data);
void SandArtRedo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data);
// Deletes every record (and the masks only they used), Redo disabled.
void SandArtClearUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data);

// Display (KelmoDllSandArtShow.cpp).
// Shows the hands' cursors (and subtitles) at Points; Redraw: the view too.
void SandArtShowCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data,
                        const VrnMdlrSpatialMMouseEventStruct &Event, const double (*Points)[3],
                        bool Redraw = true);
void SandArtRemoveCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data);
// The open box around the tray with its floor at FloorHeight (Walls replaced).
void SandArtBuildWalls(VrnMdlrSandArtLclClass *Data, double FloorHeight);
void SandArtShowTempObjects(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data);
// Takes an object the panel keeps off the display (it stays the panel's).
void SandArtHide(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
// "Insert Top Model": the sand above the tray as a new scene object.
void SandArtInsertTopModel(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, bool Texture, bool Colors);
// The part of O above the tray's plane, or null (the caller's).
VPObjectStruct *SandArtExtractTop(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, const VPObjectStruct *O);

// Stamps the current mask at the vertex under (X, Y), records it for undo,
// updates the shown model and walls (KelmoDllSandArtPour.cpp).
void SandArtDropAt(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, double X, double Y);

#endif
