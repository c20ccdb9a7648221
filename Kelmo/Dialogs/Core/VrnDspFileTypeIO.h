// Loading and exporting with the parameter blocks: what the scene database's
// loader and exporter do with the file dialog's pair. The blocks reach the
// kernel's readers (through their load-default setters, then the kernel's
// data-file reader) and writers (through their save records).
#ifndef VRN_DSP_FILE_TYPE_IO_H
#define VRN_DSP_FILE_TYPE_IO_H

#include "VrnDspFileTypeParams.h"
#include "vp.h"

// The default tolerance of the G-code writer's curve conversion (the scene
// database's setting until it has one).
inline constexpr double kVrnDspNCDefaultTolerance = 0.01;

// Hands the pair's load block (STL, IGES, OBJ, G-code; none for another code
// or a null pair) to the kernel's load defaults, reads the file through the
// kernel, and refits the result to [-1, 1]^3 when the block asks for it.
// Null when the kernel read nothing (it has reported why).
VPObjectStruct *VrnDspReadDataFile(const char *Path, const VrnDspFileTypeParamsStruct *Pair);

// Writes Obj to Path in the format its extension names (stl, obj, nc, cnc,
// gcode, ps, eps, inp, msh; any case) with the pair's save block when the
// pair's code is the format's, else with the format's current block. Obj is
// not changed. False (reported) for another extension or a failed write.
// Title, when given, is the name a PostScript file shows (Path by default:
// a caller writing through a temporary file passes the real name).
bool VrnDspExportWithParams(const VPObjectStruct *Obj, const char *Path,
                            const VrnDspFileTypeParamsStruct *Pair,
                            double NCTolerance = kVrnDspNCDefaultTolerance,
                            const char *Title = nullptr);

// Moves and scales Obj (uniformly, in place) so that its box is centred at
// the origin and its largest side spans [-1, 1]. False for an empty box.
bool VrnDspRefitToUnitCube(VPObjectStruct *Obj);

// The kernel records the save blocks fill, as the writers get them. The
// record of MSH and EPS points into the block's text: the block must outlive it.
VPSTLSaveParamsStruct VrnDspSTLSaveRecord(const VrnDspSaveSTLFileParamsStruct &Block);
VPInpSaveParamsStruct VrnDspINPSaveRecord(const VrnDspSaveINPFileParamsStruct &Block);
VPMshSaveParamsStruct VrnDspMSHSaveRecord(const VrnDspSaveMSHFileParamsStruct &Block);
VPEPSSaveParamsStruct VrnDspEPSSaveRecord(const VrnDspSaveEPSFileParamsStruct &Block,
                                          const char *Path);

#endif
