// The surface under the pointer by its geometry, for handlers that work in a
// surface's parameters.
#ifndef VRN_DSP_PICK_SURFACE_H
#define VRN_DSP_PICK_SURFACE_H

class VrnDBClass;
struct VrnDspPickRecordStruct;

// The surface nearest the viewer that the record's ray meets, among the
// objects the database's PickObject would test, by the surfaces' own
// geometry with their matrices, whatever they show: Record becomes a pick of
// that point with its (u, v). False, Record untouched, when the ray meets none.
bool VrnDspPickSurfaceUnderRay(VrnDBClass &Db, VrnDspPickRecordStruct *Record);

// The (u, v) of the surface point that a pick hit along the lines a surface
// is drawn with, which carry none: the hit surface's point nearest to the
// hit. False, Record untouched, when the hit is not on a surface or trimmed
// surface, or no nearest point is found.
bool VrnDspPickSurfaceParamsOfHit(VrnDspPickRecordStruct *Record);

#endif
