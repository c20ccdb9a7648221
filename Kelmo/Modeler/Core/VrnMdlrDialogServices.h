// The questions plug-ins ask the user through the program's prompts, and
// their colour maps (the services' slot signatures). In test mode the
// prompts take queued answers and never wait.
#ifndef VRN_MDLR_DIALOG_SERVICES_H
#define VRN_MDLR_DIALOG_SERVICES_H

#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"

// OK/Cancel confirmation of two lines; true on OK.
bool VrnMdlrGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *FI, const char *First, const char *Second);
// The entered text as a new string; the empty text (never null) on Cancel.
char *VrnMdlrPopupGetString(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial);
// Three bytes of the map's colour at T (a buffer the next call overwrites),
// or null for an empty map or T outside [0, 1].
const unsigned char *VrnMdlrGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *FI,
                                                    const VrnMdlrColorMapList *ColorMap, double T);
// Count quadrilaterals tiling the unit square, coloured by the map at each
// vertex's x; null, with an error, for an empty map.
VPObjectStruct *VrnMdlrGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *FI,
                                             const VrnMdlrColorMapList *ColorMap, int Count);

#endif
