// Loading and exporting with the parameter blocks.
#include "VrnDspFileTypeIO.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "attr.h"
#include "geom.h"

namespace
{

// Attributes the G-code writer reads from the object it writes.
constexpr VornAttrIDType kAttrNCBridgeFeedRate = 444;
constexpr VornAttrIDType kAttrNCFeedRate = 454;
constexpr VornAttrIDType kAttrNCXYBridgeGap = 455;
constexpr VornAttrIDType kAttrNCZBridgeGap = 456;
constexpr VornAttrIDType kAttrNCRetractZ = 460;
constexpr VornAttrIDType kAttrNCReverseZ = 461;
constexpr VornAttrIDType kAttrNCTolerance = 462;

// "Part.STL" gives "stl". A null path, a name without a dot, and a dot that belongs to a
// directory, as in "v1.2/part", all give an empty string.
std::string LowerExtension(const char *Path)
{
    const std::string name = Path != nullptr ? Path : "";
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The pair's block when it is of this code, else the format's current block.
template <typename Block>
const Block &SaveBlock(const VrnDspFileTypeParamsStruct *Pair, int Code, const Block &Current)
{
    // Params does not tell its own type, so the cast is valid only after FileType has matched the
    // block asked for. The result is a reference into the pair or to the current block, not a
    // copy, so its source must outlive its use.
    if (Pair != nullptr && Pair->FileType == Code && Pair->Params != nullptr)
        return *static_cast<const Block *>(Pair->Params);
    return Current;
}

// Hands a load block to the kernel's reader defaults; the block's rescale flag.
bool ApplyLoadBlock(const VrnDspFileTypeParamsStruct *Pair)
{
    // Without a block no reader default is set here and no rescaling is asked for.
    if (Pair == nullptr || Pair->Params == nullptr)
        return false;
    // FileType alone decides what Params is cast to, so a pair whose code and block disagree would
    // be read as the wrong structure. A new type needs a case with its matching load block.
    switch (Pair->FileType) {
    case VRN_DSP_FILE_TYPE_STL: {
        const auto &block = *static_cast<const VrnDspLoadSTLFileParamsStruct *>(Pair->Params);
        VPSTLLoadFileSetDefaultParameters(block.BinaryFile, block.EndianSwap, block.FlipNormals,
                                          TRUE);
        return block.Rescale;
    }
    case VRN_DSP_FILE_TYPE_IGES: {
        const auto &block = *static_cast<const VrnDspLoadIGESFileParamsStruct *>(Pair->Params);
        VPIgesLoadFileSetDefaultParameters(block.ClipTrimmedSrfs, block.DumpAll,
                                           block.IgnoreGrouping, block.ConvertApprox, TRUE,
                                           TRUE);
        return block.Rescale;
    }
    case VRN_DSP_FILE_TYPE_OBJ: {
        const auto &block = *static_cast<const VrnDspLoadOBJFileParamsStruct *>(Pair->Params);
        VPOBJLoadFileSetDefaultParameters(TRUE, FALSE, block.IgnoreFullTransp,
                                          block.ForceSmoothing);
        return block.Rescale;
    }
    case VRN_DSP_FILE_TYPE_NC: {
        const auto &block = *static_cast<const VrnDspLoadNCFileParamsStruct *>(Pair->Params);
        VPNCGCodeLoadFileSetDefaultParameters(block.ArcCentersRelative, TRUE);
        return block.Rescale;
    }
    default:
        return false;
    }
}

bool ExportNC(const VPObjectStruct *Obj, const char *Path, const VrnDspSaveNCFileParamsStruct &Block,
              double Tolerance)
{
    // The settings travel as attributes of the object written: a copy, so the
    // caller's object keeps its own.
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    // Nothing has been allocated yet at this point, so there is nothing to free.
    if (copy == nullptr)
        return false;
    AttrIDSetObjectRealAttrib(copy, kAttrNCXYBridgeGap, Block.XYBridgeGap);
    AttrIDSetObjectRealAttrib(copy, kAttrNCZBridgeGap, Block.ZBridgeGap);
    AttrIDSetObjectRealAttrib(copy, kAttrNCRetractZ, Block.RetractZLevel);
    // This setting is stored as an integer attribute, unlike the real-valued ones around it.
    AttrIDSetObjectIntAttrib(copy, kAttrNCReverseZ, Block.ReverseZ ? 1 : 0);
    AttrIDSetObjectRealAttrib(copy, kAttrNCFeedRate, Block.FeedRate);
    AttrIDSetObjectRealAttrib(copy, kAttrNCBridgeFeedRate, Block.BridgeRelFeedRate);
    // The tolerance comes from the caller, not from the parameter block.
    AttrIDSetObjectRealAttrib(copy, kAttrNCTolerance, Tolerance);
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    // The result is held in a variable so the copy is freed whether or not the writing succeeded.
    const bool written = VPNCGCodeSaveFile(copy, unit, Path, TRUE,
                                           Block.Units == kVrnDspNCUnitsMillimeter,
                                           Block.OutputType) != FALSE;
    VPFreeObject(copy);
    return written;
}

} // namespace

// The record borrows the text of Block.RealFormat, so the block must stay alive and unchanged
// until the record has been used.
VPSTLSaveParamsStruct VrnDspSTLSaveRecord(const VrnDspSaveSTLFileParamsStruct &Block)
{
    VPSTLSaveParamsStruct record{};
    record.BinarySTL = Block.BinaryFile;
    record.EndianSwap = 0;
    record.ReverseOrientation = Block.ReverseOrientation;
    record.RegularTriangles = Block.RegularTriangles;
    record.MultipleObjects = Block.MultipleObjects;
    record.RealFormat = Block.RealFormat.c_str();
    record.Messages = 1;
    return record;
}

VPInpSaveParamsStruct VrnDspINPSaveRecord(const VrnDspSaveINPFileParamsStruct &Block)
{
    // Zeroing the record also supplies the terminator of RealFormat, because the copy below writes
    // only the characters.
    VPInpSaveParamsStruct record{};
    record.USamples = Block.USamples;
    record.VSamples = Block.VSamples;
    record.WSamples = Block.WSamples;
    record.Tolerance = Block.Tolerance;
    record.BezierOnly = Block.BezierOnly;
    // The record's buffer keeps its last byte for the terminator.
    const size_t length = std::min(Block.RealFormat.size(), sizeof(record.RealFormat) - 1);
    std::memcpy(record.RealFormat, Block.RealFormat.data(), length);
    record.Messages = 1;
    return record;
}

VPMshSaveParamsStruct VrnDspMSHSaveRecord(const VrnDspSaveMSHFileParamsStruct &Block)
{
    VPMshSaveParamsStruct record{};
    record.USamples = Block.USamples;
    record.VSamples = Block.VSamples;
    record.WSamples = Block.WSamples;
    record.Tolerance = Block.Tolerance;
    record.BezierOnly = Block.BezierOnly;
    // A borrowed pointer, unlike the copied text in the INP record: the block has to outlive this
    // record.
    record.RealFormat = Block.RealFormat.c_str();
    record.MixedElements = Block.MixedElements;
    record.Quads = Block.Quads;
    record.Messages = 1;
    return record;
}

// FileName and Title point at Path and FontName at the block's string, so both arguments must
// outlive the record.
VPEPSSaveParamsStruct VrnDspEPSSaveRecord(const VrnDspSaveEPSFileParamsStruct &Block,
                                          const char *Path)
{
    VPEPSSaveParamsStruct record{};
    record.FileName = Path;
    record.FontName = Block.FontName.c_str();
    // The path serves as the title until a caller puts its own in place.
    record.Title = Path;
    record.BackGround = Block.BackGround;
    record.ColorPS = Block.ColorPS;
    record.BBoxClip = Block.BBoxClip;
    record.WidenEnds = Block.WidenEnds;
    record.WidenEndLength = Block.WidenEndLength;
    record.WidenEndWidthScale = Block.WidenEndWidthScale;
    record.BGColor[0] = Block.BGColorR;
    record.BGColor[1] = Block.BGColorG;
    record.BGColor[2] = Block.BGColorB;
    // The order is both minima first, then both maxima.
    record.BBox[0] = Block.BBoxXMin;
    record.BBox[1] = Block.BBoxYMin;
    record.BBox[2] = Block.BBoxXMax;
    record.BBox[3] = Block.BBoxYMax;
    record.LineWidth = Block.LineWidth;
    record.PointScale = Block.PointScale;
    record.DepthCue = Block.DepthCue;
    record.DepthCueGray = Block.DepthCueGray;
    record.ZMin = Block.ZMin;
    record.ZMax = Block.ZMax;
    record.PrintSize = Block.PrintSize;
    record.PointStyle = Block.PointStyle;
    return record;
}

// Moves the box centre to the origin and scales all axes alike, so the longest side becomes 2 and
// proportions are kept. A box of 10 x 4 x 2 from the origin has centre (5, 2, 1) and scale 2 / 10
// = 0.2, and ends as [-1, 1] x [-0.4, 0.4] x [-0.2, 0.2]. False means the object was not
// transformed.
bool VrnDspRefitToUnitCube(VPObjectStruct *Obj)
{
    GMBBBboxStruct box;
    if (Obj == nullptr || GMBBComputeBboxObject(Obj, &box, FALSE) == nullptr || box.Dim <= 0)
        return false;
    double centre[3] = {0.0, 0.0, 0.0};
    double largest = 0.0;
    // Axes beyond the third are ignored, and axes the box does not have keep centre 0, so nothing
    // moves along them.
    for (int axis = 0; axis < std::min(box.Dim, 3); axis++) {
        // A minimum above the maximum marks a box without extent to fit; returning here comes
        // before any change to the object.
        if (box.Min[axis] > box.Max[axis])
            return false;
        centre[axis] = 0.5 * (box.Min[axis] + box.Max[axis]);
        largest = std::max(largest, box.Max[axis] - box.Min[axis]);
    }
    VornHmgnMatType move, scale, both;
    MatGenMatTrans(-centre[0], -centre[1], -centre[2], move);
    // A single point has a largest side of 0; scale 1 avoids the division and the point is only
    // moved to the origin.
    MatGenMatUnifScale(largest > 0.0 ? 2.0 / largest : 1.0, scale);
    // The translation is in the object's original units, so it has to take effect before the
    // scaling. Scaled first, the example's box would be 2 wide and still be shifted by 5.
    MatMultTwo4by4(both, move, scale);
    GMTransformObjectInPlace(Obj, both);
    return true;
}

// Sets the reader's defaults, reads the file and then refits the result if the block asks for it.
// A failed read is passed on as null.
VPObjectStruct *VrnDspReadDataFile(const char *Path, const VrnDspFileTypeParamsStruct *Pair)
{
    if (Path == nullptr)
        return nullptr;
    const bool rescale = ApplyLoadBlock(Pair);
    const char *names[] = {Path};
    VPObjectStruct *loaded = VPGetDataFiles(names, 1, TRUE, FALSE);
    // The order of the tests matters: the refit runs only on a loaded object with the flag set,
    // and the message appears only when the refit really took place.
    if (loaded != nullptr && rescale && VrnDspRefitToUnitCube(loaded)) {
        // An object without a name is reported by its path.
        const char *name = loaded->ObjName != nullptr ? loaded->ObjName : Path;
        KelmoLogPrintMsg(
            VrnDspFormatText("Loaded object \"%s\" was refitted to domain [-1, 1]^3.\n", name)
                .c_str(),
            kKelmoLogInfo);
    }
    return loaded;
}

// The path's extension picks the writer, and the pair only supplies settings. With a pair for EPS
// and the path "part.stl", the STL writer runs with the current STL block. Null Obj or Path
// returns false without a log entry.
bool VrnDspExportWithParams(const VPObjectStruct *Obj, const char *Path,
                            const VrnDspFileTypeParamsStruct *Pair, double NCTolerance,
                            const char *Title)
{
    if (Obj == nullptr || Path == nullptr)
        return false;
    const std::string extension = LowerExtension(Path);
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    if (extension == "stl") {
        const auto &block = SaveBlock(Pair, VRN_DSP_FILE_TYPE_STL, VrnDspSaveSTLFileParams);
        // The record points into the block, which is a reference to longer-lived data and not a
        // local copy, so the pointer holds through the save call.
        const VPSTLSaveParamsStruct record = VrnDspSTLSaveRecord(block);
        return VPSTLSaveFile(Obj, unit, Path, &record) != FALSE;
    }
    if (extension == "obj") {
        const auto &block = SaveBlock(Pair, VRN_DSP_FILE_TYPE_OBJ, VrnDspSaveOBJFileParams);
        return VPOBJSaveFile(Obj, Path, TRUE, block.SaveAsTriangles ? 2 : 1,
                             block.UniqueVertices) != FALSE;
    }
    // The only branch that uses NCTolerance; the three extensions share one writer.
    if (extension == "nc" || extension == "cnc" || extension == "gcode")
        return ExportNC(Obj, Path, SaveBlock(Pair, VRN_DSP_FILE_TYPE_NC, VrnDspSaveNCFileParams),
                        NCTolerance);
    if (extension == "ps" || extension == "eps") {
        const auto &block = SaveBlock(Pair, VRN_DSP_FILE_TYPE_EPS, VrnDspSaveEPSFileParams);
        // Not const like the other records, because a given Title replaces the path set as
        // default.
        VPEPSSaveParamsStruct record = VrnDspEPSSaveRecord(block, Path);
        if (Title != nullptr)
            record.Title = Title;
        return VPEPSSaveFile(Obj, unit, &record) != FALSE;
    }
    if (extension == "inp") {
        const auto &block = SaveBlock(Pair, VRN_DSP_FILE_TYPE_INP, VrnDspSaveINPFileParams);
        const VPInpSaveParamsStruct record = VrnDspINPSaveRecord(block);
        return VPInpSaveFile(Obj, Path, &record) != FALSE;
    }
    if (extension == "msh") {
        const auto &block = SaveBlock(Pair, VRN_DSP_FILE_TYPE_MSH, VrnDspSaveMSHFileParams);
        const VPMshSaveParamsStruct record = VrnDspMSHSaveRecord(block);
        return VPMshSaveFile(Obj, Path, &record) != FALSE;
    }
    // Reached for an unknown extension and also for a path without one; nothing is written.
    KelmoLogPrintMsg(
        VrnDspFormatText("No export parameters for the file \"%s\".\n", Path).c_str(),
        kKelmoLogError);
    return false;
}
