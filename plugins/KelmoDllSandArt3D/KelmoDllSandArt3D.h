// Sand art on a mesh: one modelling function, "Sand Art 3D". The user picks
// an object; a copy remeshed to short triangles becomes the sand body,
// drops push its vertices up or down and colour them, a symmetry plane
// repeats every drop at its mirror image, and OK inserts the sculpted mesh.
#ifndef KELMO_DLL_SAND_ART_3D_H
#define KELMO_DLL_SAND_ART_3D_H

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoDllSandArt3DMask.h"
#include "KelmoDllSandArt3DSurface.h"
#include "Shared/SandArtPouring.h"
#include "Shared/SandArtUndoStack.h"
#include "VrnDspColor.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrSpatialMMouseEvent.h"

inline constexpr const char *kSandArt3DTextureFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|"
    "PPM file (*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|All files (*.*)|*.*";
inline constexpr const char *kSandArt3DMaskFolder = "/SandArt3D/Masks";
inline constexpr const char *kSandArt3DMaskPatterns = "*.rle|*.ppm|*.gif|*.jpeg|*.png";
inline constexpr const char *kSandArt3DCursorFile = "SandArt3D/3D_OpenHandCursor.vtd";
inline constexpr const char *kSandArt3DDefaultMask = "nose1";
inline constexpr const char *kSandArt3DModelName = "SandArt3DInitialObject";

// Parameters by index.
enum SandArt3DParam {
    kSand3DName = 0,
    kSand3DEdgeLength = 1,
    kSand3DInitialObject = 2,
    kSand3DTransform = 3,
    kSand3DSetPlane = 4,
    kSand3DHidePlane = 5,
    kSand3DMask = 6,
    kSand3DOperation = 7,
    kSand3DDropsPerSecond = 8,
    kSand3DParams = 9,
    kSand3DSnap = 10,
    kSand3DTexture = 11,
    kSand3DMaskColor = 12,
    kSand3DObjectColor = 13,
    kSand3DUndo = 14,
    kSand3DRedo = 15,
    kSand3DOriginalColor = 16,
    kSand3DSubtitles = 17,
    kSand3DCursorScale = 18,
    kSand3DClear = 19
};

// Kernel attributes the function writes.
inline constexpr int kSand3DAttrTempPreview = 92;
inline constexpr int kSand3DAttrTexture = 521;
inline constexpr int kSand3DAttrBackColour = 204;
inline constexpr int kSand3DAttrTransparency = 620;

// One drop, kept for undo and redo: where it fell, its mirror (-1, -1 when
// none), the symmetry plane in force, and the heights it changed.
struct VrnMdlrSandArt3DUndoStruct {
    VrnMdlrSandArt3DMaskClass *Mask; // shared (see SandArtUndoStack)
    int OpType;
    float HeightScale;
    int Col, Row;
    int MirrorCol, MirrorRow;
    std::optional<std::array<double, 4>> Plane;
    VrnDspRGBColorStruct Color;
    std::vector<unsigned char> DropColors; // 5 bytes a mask pixel; empty when none saved
    std::vector<SandArt3DMovedVertex> Moved;
};

class VrnMdlrSandArt3DLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrSandArt3DLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrSandArt3DLclClass() override;

    // Parameters.
    double TargetEdgeLength = 0.1;
    VrnMdlrObjParamStruct InitialObject;
    int HidePlane = 0;
    double GridRes[3] = {50, 50, 50};
    VrnMdlrOptionsParamStruct MaskName{"", -1};
    VrnMdlrOptionsParamStruct OperationType;
    int DropsPerSecond = 10;
    double SandArtParams[3] = {1, 1, 1}; // InputScale, HandZ, MaskHeightScale
    double SnapDistance = 0;
    VrnMdlrFileParamStruct Texture{kSandArt3DTextureFilter, ""};
    int UseOriginalMaskColor = 0;
    int ShowSubtitles = 0;
    double CursorScale = 1.0;
    int SurfaceSize = 2;

    // The mesh and the plane are the panel's (attribute 92) while shown;
    // the host frees the hands' lists.
    VPObjectStruct *HandLine = nullptr;
    VPObjectStruct *Model = nullptr;
    VPObjectStruct *CursorGeom = nullptr;
    VPObjectStruct *CursorList = nullptr;
    VPObjectStruct *SubtitleList = nullptr;
    VPObjectStruct *Plane = nullptr;
    bool ColorsStripped = false;
    double DeviceScale = 1.0;
    VrnMdlrSandArt3DMaskClass *CurrentMask = nullptr; // shared with undo records
    std::unique_ptr<VrnMdlrSandArt3DSurfaceClass> Surface;
    VrnDspRGBColorStruct MaskColor{200, 0, 0, 0, 1};
    VrnDspRGBColorStruct ObjectColor{255, 255, 255, 0, 1};
    VrnDspRGBColorStruct SurfaceColor{255, 255, 255, 0, 1};
    int OpType = 0;
    std::optional<std::array<double, 16>> PlaneMatrix;
    std::optional<std::array<double, 16>> ObjectMatrix;
    std::optional<std::array<double, 4>> MirrorPlane;
    // The scene result the panel was reopened on; empty for a new one.
    std::string EditedName;
    SandArtUndoStack<VrnMdlrSandArt3DUndoStruct> Undo;
    bool TextureOn = false;
    double LastHandZ = 1.0;
    double LastDropTime = 0;
    int DropOn[VRN_MDLR_SPATIAL_MAX_ENTRIES] = {};
    std::vector<std::string> MaskFiles;
    double WorkPoint[3] = {0, 0, 0};
    int StrokeCount = 0;
    std::array<double, 2> StrokeStart{0, 0}; // one record, reused by every stroke
    double MirrorPoint[3] = {0, 0, 0};
    double PlaneCentre[3] = {0, 0, 0}; // the plane's middle where it was made
    // The records handed to the host's interactive transformations.
    VrnMdlrTransformUpdateStruct ObjectUpdate{nullptr, nullptr};
    VrnMdlrTransformUpdateStruct PlaneUpdate{nullptr, nullptr};
    bool InTransformUpdate = false;
    // Shared with the drop thread.
    SandArtPourState Pour;
    VrnMdlrSpatialMMouseEventStruct MouseEvent{};

    bool HasTexture() const { return Texture.FileName != nullptr && *Texture.FileName != '\0'; }
    uint64_t SourceMark() const { return reinterpret_cast<uintptr_t>(this); }
};

// "Sand Art 3D".
void SandArt3DModelingFunc(VrnMdlrFuncInfoStruct *FI);
// Input (KelmoDllSandArt3DPour.cpp).
int SandArt3DMouseCB(VrnMdlrMouseEventStruct *Event);
int SandArt3DGenericEventCB(VrnMdlrGenericEventStruct *Event);
// One drop at the plane point (X, Y) with its mirror and undo record.
void SandArt3DDropAt(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data, double X, double Y);
void SandArt3DUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data);
void SandArt3DRedo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data);
void SandArt3DClearUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data);
// The mirror image of P in the plane (a, b, c, d) with (a, b, c) of unit length.
void SandArt3DReflectPoint(const double Plane[4], const double P[3], double Out[3]);

// Interactive transformations of the mesh and the plane (stage 0 while
// dragged, 1 when done).
void SandArt3DObjectTransformCB(VrnMdlrFuncInfoStruct *FI, int Stage);
void SandArt3DPlaneTransformCB(VrnMdlrFuncInfoStruct *FI, int Stage);

// Display (KelmoDllSandArt3DShow.cpp).
void SandArt3DShowTempObjects(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data);
// Takes an object the panel keeps off the display (ending its interactive
// transformation first); it stays the panel's.
void SandArt3DHide(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
void SandArt3DEndTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
void SandArt3DShowCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data,
                          const VrnMdlrSpatialMMouseEventStruct &Event, const double (*Points)[3]);
void SandArt3DRemoveCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data);
// The symmetry plane's equation from Plane under PlaneMatrix.
void SandArt3DUpdateMirrorPlane(VrnMdlrSandArt3DLclClass *Data);
// The remeshing of a polygon object in place: convex pieces, triangles,
// edges at most EdgeLength long (when positive), blended normals.
void SandArt3DRemesh(VPObjectStruct *Obj, double EdgeLength);
// Attaches Model to the surface; a refusal is printed (level 2).
bool SandArt3DAttach(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data, bool SetColors);

#endif
