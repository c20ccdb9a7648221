// The glyphs that draw cameras and lights: read from the objects folder, or
// a cone (camera) or a sphere (light) when the file cannot be read.
#ifndef VRN_DSP_DB_CAMERA_GLYPH_H
#define VRN_DSP_DB_CAMERA_GLYPH_H

struct VPObjectStruct;

// A new glyph owned by the caller, instances resolved and polygons convex.
VPObjectStruct *VrnDspDbLoadCameraGlyph();
VPObjectStruct *VrnDspDbLoadLightGlyph();

#endif
