// The plug-in API: the one header a plug-in includes besides the kernel's.
// A plug-in reaches the program only through the KelmoMdlrDll functions
// below; each takes the calling function's call record first and is served
// by the program's service of the same name. A function whose service the
// program does not serve reports "<function>: service not available" and
// returns its failure value (false, 0 or null).
//
// A plug-in exports exactly one function,
//     KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister();
// which registers its groups with KelmoMdlrDllRegister and returns true.
#ifndef KELMO_DLL_EXTENSIONS_H
#define KELMO_DLL_EXTENSIONS_H

#include "KelmoDllExtensionsApi.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspBsList.h"
#include "VrnMdlrDefs.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"
#include "VrnMdlrServiceList.h"
#include "VrnMdlrServiceSlots.h"

// ---- Set-up by the program (once, before the first plug-in loads): the two
// flags of the program and its service table of kVrnMdlrServiceCount slots.
// The table must stay alive until the process ends.
extern "C" KELMO_DLL_API void _KelmoMdlrDllExtensionsRegister(bool *Flag1, bool *Flag2,
                                                              const VrnMdlrServiceFn *ServiceTable);

// ---- Registration.
// Registers one group of rows (the table stays in the plug-in's memory; each
// row receives its function id). Version is VRN_MDLR_INTERFACE_VERSION; the
// program asks before it accepts another. False when the group was refused.
KELMO_DLL_API bool KelmoMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs,
                                        const char *GroupName, const char *const *GroupIcon,
                                        int Version);

// ---- Messages. Texts are formatted here; the program prefixes them with the
// calling function's menu label ("[label]: text").
// Level: 0 information, 1 warning, 2 error (the General Output).
KELMO_DLL_API void KelmoMdlrDllPrintf(VrnMdlrFuncInfoStruct *FI, int Level, const char *Format,
                                      ...) __attribute__((format(printf, 3, 4)));
// A status-bar text in field Field (0 for the operation report), also logged
// in the Status Output.
KELMO_DLL_API void KelmoMdlrDllStatusPrintf(VrnMdlrFuncInfoStruct *FI, int Field,
                                            const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
// Interpreter output: Kind 4 a warning, 5 an error, any other information.
KELMO_DLL_API void KelmoMdlrDllInterpPrintf(VrnMdlrFuncInfoStruct *FI, int Kind,
                                            const char *Format, ...)
    __attribute__((format(printf, 3, 4)));

// ---- Every other service, in the order of the service table: one
// declaration per row of VrnMdlrServiceList.h, which says for each what it
// returns, who owns it and which services are safe on worker threads. Each
// takes the calling function's record first and gives its failure value
// (false, 0, -1 for an id or an index, null) when the program does not
// serve it.
#define VRN_MDLR_DECLARE_ROW(Name, Return, Failure, Parameters, Arguments)                          \
    KELMO_DLL_API Return KelmoMdlrDll##Name Parameters;
#define VRN_MDLR_DECLARE_NONE(Name, Return, Parameters)
VRN_MDLR_SERVICE_LIST(VRN_MDLR_DECLARE_ROW, VRN_MDLR_DECLARE_NONE)
#undef VRN_MDLR_DECLARE_ROW
#undef VRN_MDLR_DECLARE_NONE

// Shows Obj as a temporary display object of the calling function (not as a
// preview); the host takes Obj over and frees it when the display is cleared.
KELMO_DLL_API void KelmoMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                                   bool Rebuild, int LineWidth, int Colour,
                                                   bool ControlMesh);
// Clears every temporary display object of the program (Free is the
// program's choice: it always frees what it took over).
KELMO_DLL_API void KelmoMdlrDllClearTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free);
// A polygonal form of the object. Surfaces, trimmed surfaces, trivariates,
// triangular surfaces, models and volumetric models give polygons (never
// polylines): their cached polygon form, else a tessellation made once and
// cached on Obj, which owns it. Other kinds give the display form the program
// cached on the object (through GetObjPolyForm), or null before it was drawn.
// The caller neither frees nor keeps the result.
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoStruct *FI,
                                                                   VPObjectStruct *Obj);

#endif
