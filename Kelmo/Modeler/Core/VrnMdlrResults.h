// Results of modelling functions and their temporary display. While a
// function's panel is open its results are shown as temporary objects
// (drawn, tagged with the function's id, in no scene and no tree); on OK or
// Apply, or for a call without a panel, they become scene objects that carry
// the call's parameter coding. The kernel object handed over belongs to the
// host from then on. GUI thread only.
#ifndef VRN_MDLR_RESULTS_H
#define VRN_MDLR_RESULTS_H

#include "VrnMdlrDefs.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;

// Kernel attributes of temporary objects: the id of the function that shows
// it, that id again on parameter previews (never promoted to results), and
// the mark of list-grid previews (their kernel object is never freed here).
inline constexpr int VRN_DSP_ATTR_TEMP_KEEP_OUT = 16;
inline constexpr int VRN_DSP_ATTR_TEMP_OWNER = 17;
// A point's radius: a circle facing the viewer is shown around it.
inline constexpr int VRN_DSP_ATTR_POINT_RADIUS = 529;

// Function-id markers handed instead of a registered id.
inline constexpr int kVrnMdlrScriptAssignmentId = 1000000000;
inline constexpr int kVrnMdlrNewObjectId = 1000000001;

// The services of the family (their slots' signatures).
void VrnMdlrInsertModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace,
                                  bool Plain, int LineWidth, bool ClearTemporaries,
                                  bool PropagateNames);
bool VrnMdlrInsertModelingNewObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
bool VrnMdlrDeleteModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
void VrnMdlrAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, bool Preview, VPObjectStruct *Obj,
                                 bool Rebuild, int LineWidth, int Colour, bool ControlMesh);
bool VrnMdlrRemoveTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free);
int VrnMdlrClearThisModelingFuncTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free);
void VrnMdlrClearTempDisplayObjs(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrIsTempDisplayEmpty(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrQuickOkApply(VrnMdlrFuncInfoStruct *FI, bool Flag);

// Inserts Obj into the scene (or replaces the object of that name in its
// place): the scene object made, or null (nothing changed) when Obj is
// already in the scene. FuncId may be one of the markers above.
VrnDspDbObjectClass *VrnMdlrInsertResultObject(VPObjectStruct *Obj, int FuncId, bool Hide,
                                               const char *Name);

// Turns the function's temporary objects (other than previews) into
// results; true when at least one was promoted.
bool VrnMdlrPromoteTempObjects(VrnMdlrFuncInfoStruct *FI);

// While a record is capturing, the objects its function inserts as new
// results are kept in the record's Results (with their coding) instead of
// entering the scene: how a script calls a modelling function.
void VrnMdlrSetCapturingResults(VrnMdlrFuncInfoStruct *FI, bool Capturing);
// The newest result a capturing record made, now the caller's, or null. The
// results still held are freed when capturing ends.
VPObjectStruct *VrnMdlrTakeCapturedResult(const VrnMdlrFuncInfoStruct *FI);

#endif
