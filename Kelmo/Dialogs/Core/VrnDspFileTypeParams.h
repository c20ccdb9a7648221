// The per-format load and save parameter blocks, process-wide: one current
// instance that the parameter dialogs edit and that loading and exporting
// read, and one default instance that "Reset" copies over it and that never
// changes. Nothing stores them in a file: each run starts with the defaults.
// Text members are the block's own (a copy of a block copies its text).
//
// The file dialog keeps a pair (block, code) that says which format and
// direction a chosen file has; the rules that fill it live here too.
#ifndef VRN_DSP_FILE_TYPE_PARAMS_H
#define VRN_DSP_FILE_TYPE_PARAMS_H

#include <optional>
#include <string>
#include <vector>

enum VrnDspFileTypeCode : int {
    VRN_DSP_FILE_TYPE_NONE = 0,
    VRN_DSP_FILE_TYPE_STL = 3,
    VRN_DSP_FILE_TYPE_IGES = 4,
    VRN_DSP_FILE_TYPE_OBJ = 5,
    VRN_DSP_FILE_TYPE_NC = 8,
    VRN_DSP_FILE_TYPE_MSH = 9,
    VRN_DSP_FILE_TYPE_INP = 10,
    VRN_DSP_FILE_TYPE_EPS = 11
};

// The chosen file's format: the current block of that format and direction,
// which the pair does not own; (null, 0) when none.
struct VrnDspFileTypeParamsStruct {
    void *Params = nullptr;
    int FileType = VRN_DSP_FILE_TYPE_NONE;
};

struct VrnDspLoadIGESFileParamsStruct {
    bool Rescale = false;
    bool ClipTrimmedSrfs = false;
    bool DumpAll = false;
    bool IgnoreGrouping = true;
    bool ConvertApprox = false;
};

struct VrnDspLoadSTLFileParamsStruct {
    bool Rescale = false;
    bool FlipNormals = true;
    bool BinaryFile = false;
    bool EndianSwap = false;
};

// The real-number format that text writers start with.
inline constexpr const char *kVrnDspDefaultRealFormat = "%.6f";

struct VrnDspSaveSTLFileParamsStruct {
    bool MultipleObjects = true;
    bool RegularTriangles = true;
    bool ReverseOrientation = true;
    bool BinaryFile = false;
    std::string RealFormat = kVrnDspDefaultRealFormat;
};

struct VrnDspLoadOBJFileParamsStruct {
    bool Rescale = false;
    bool ForceSmoothing = false;
    bool IgnoreFullTransp = true;
};

struct VrnDspSaveOBJFileParamsStruct {
    bool UniqueVertices = false;
    bool SaveAsPolygons = true;
    bool SaveAsTriangles = true;
};

struct VrnDspLoadNCFileParamsStruct {
    bool Rescale = false;
    bool ArcCentersRelative = false;
    bool ReverseZ = true;
    double DefFeedRate = 10.0;
    double DefSpindleSpeed = 0.1;
    double DefToolNumber = 1.0;
};

// Units and output types of the G-code writer.
inline constexpr int kVrnDspNCUnitsMillimeter = 0;
inline constexpr int kVrnDspNCUnitsInches = 1;

struct VrnDspSaveNCFileParamsStruct {
    bool ReverseZ = true;
    bool RetractUpFast = true;
    double XYBridgeGap = 0.1;
    double FeedRate = 10.0;
    double ZBridgeGap = 5.0;
    double BridgeRelFeedRate = 0.25;
    double RetractZLevel = 50.0;
    int Units = kVrnDspNCUnitsMillimeter;
    int OutputType = 0; // 0 CNC machining, 1 laser cutting, 2 3D printing
};

// The kernel's infinity value: the depth-cue range that means "the objects' own".
inline constexpr double kVrnDspKernelInfinity = 2.3197171528332553e25;

struct VrnDspSaveEPSFileParamsStruct {
    std::string FontName = "Times-Roman";
    bool BackGround = false;
    bool ColorPS = false;
    bool BBoxClip = false;
    bool WidenEnds = false;
    bool DepthCue = true;
    bool DepthCueGray = false;
    int BGColorR = 200;
    int BGColorG = 150;
    int BGColorB = 215;
    double BBoxXMin = 0.0;
    double BBoxYMin = 0.0;
    double BBoxXMax = 1.0;
    double BBoxYMax = 1.0;
    double ZMin = -kVrnDspKernelInfinity;
    double ZMax = kVrnDspKernelInfinity;
    double WidenEndLength = 0.1;
    double WidenEndWidthScale = 2.0;
    double LineWidth = 0.004;
    double PointScale = 0.01;
    double PrintSize = 7.0; // inches
    int PointStyle = 1;     // 0 cross, 1 full circle, 2 hollow circle
};

struct VrnDspSaveINPFileParamsStruct {
    int USamples = 2;
    int VSamples = 2;
    int WSamples = 2;
    double Tolerance = 0.001;
    std::string RealFormat = kVrnDspDefaultRealFormat;
    bool BezierOnly = true;
};

struct VrnDspSaveMSHFileParamsStruct : VrnDspSaveINPFileParamsStruct {
    bool MixedElements = true;
    bool Quads = true;
};

// The current instances.
extern VrnDspLoadIGESFileParamsStruct VrnDspLoadIGESFileParams;
extern VrnDspLoadSTLFileParamsStruct VrnDspLoadSTLFileParams;
extern VrnDspSaveSTLFileParamsStruct VrnDspSaveSTLFileParams;
extern VrnDspLoadOBJFileParamsStruct VrnDspLoadOBJFileParams;
extern VrnDspSaveOBJFileParamsStruct VrnDspSaveOBJFileParams;
extern VrnDspLoadNCFileParamsStruct VrnDspLoadNCFileParams;
extern VrnDspSaveNCFileParamsStruct VrnDspSaveNCFileParams;
extern VrnDspSaveEPSFileParamsStruct VrnDspSaveEPSFileParams;
extern VrnDspSaveINPFileParamsStruct VrnDspSaveINPFileParams;
extern VrnDspSaveMSHFileParamsStruct VrnDspSaveMSHFileParams;
// The default instances.
extern const VrnDspLoadIGESFileParamsStruct VrnDspLoadIGESFileDefParams;
extern const VrnDspLoadSTLFileParamsStruct VrnDspLoadSTLFileDefParams;
extern const VrnDspSaveSTLFileParamsStruct VrnDspSaveSTLFileDefParams;
extern const VrnDspLoadOBJFileParamsStruct VrnDspLoadOBJFileDefParams;
extern const VrnDspSaveOBJFileParamsStruct VrnDspSaveOBJFileDefParams;
extern const VrnDspLoadNCFileParamsStruct VrnDspLoadNCFileDefParams;
extern const VrnDspSaveNCFileParamsStruct VrnDspSaveNCFileDefParams;
extern const VrnDspSaveEPSFileParamsStruct VrnDspSaveEPSFileDefParams;
extern const VrnDspSaveINPFileParamsStruct VrnDspSaveINPFileDefParams;
extern const VrnDspSaveMSHFileParamsStruct VrnDspSaveMSHFileDefParams;

// Copies every default instance over its current one (a fresh start).
void VrnDspResetAllFileTypeParams();

// ---- the file dialog's rules

// Direction bits of the file dialog's style word (the toolkit's open and save flags).
inline constexpr int kVrnDspFileDialogOpen = 0x0001;
inline constexpr int kVrnDspFileDialogSave = 0x0002;

// The text after the name's last "."; a name without "." is taken whole.
std::string VrnDspFileNameExtension(const std::string &FileName);
// The code that an extension names (compared exactly: lower case only); 0 for none.
int VrnDspFileTypeCodeOfExtension(const std::string &Extension);
// The current block of a code for loading or saving; null when the format has
// none in that direction.
void *VrnDspCurrentFileTypeBlock(int Code, bool Save);
// Points the pair at the current block that the file name's extension and the
// dialog's direction (Style) select; (null, 0) when they select none, so a
// name of another kind never carries the block of a name before it.
void VrnDspSetFileType(VrnDspFileTypeParamsStruct &Pair, const std::string &FileName, int Style);

// A path with every backslash replaced by a forward slash.
std::string VrnDspForwardSlashes(std::string Path);

// ---- the "File Options" button

// The extensions a save dialog's filter index stands for (the order of the
// geometry save wildcard), and those offered when an open dialog has no file
// name with an extension.
const std::vector<std::string> &VrnDspSaveFilterExtensions();
const std::vector<std::string> &VrnDspOpenChoiceExtensions();

// The extension "File Options" acts on: an open dialog's selected file name's
// (when it has a "."), else a save dialog's filter's (when the index is in
// the table). No value: the user must pick the file type first.
std::optional<std::string> VrnDspFileOptionsExtension(int Style, int FilterIndex,
                                                      const std::string &SelectedName);

// What "File Options" does for an extension: nothing (a dialog that neither
// opens nor saves), a message, or the parameter dialog of a format.
struct VrnDspFileOptionsAction {
    enum Kind { Nothing, Message, ParamsDialog } What = Nothing;
    std::string Text;  // the message
    int Code = VRN_DSP_FILE_TYPE_NONE;
    bool Save = false; // the save dialog of the format, else the load dialog
};
VrnDspFileOptionsAction VrnDspFileOptionsFor(const std::string &Extension, int Style);
// The log line after a parameter dialog: "Load Options STL File Done.\n" ...
std::string VrnDspFileOptionsLogLine(int Code, bool Save, bool Done);

#endif
