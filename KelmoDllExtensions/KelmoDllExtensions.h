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
#include "VrnDspBsList.h"
#include "VrnMdlrDefs.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"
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

// ---- Every other service, in the order of the service table. Each takes
// the calling function's record first and gives its failure value (false, 0,
// -1 for an id or an index, null) when the program does not serve it.
// KelmoMdlrDllGetListGridCellValue writes at most 512 bytes into Buffer.

// Script code and interpreters.
KELMO_DLL_API void KelmoMdlrDllAppendScriptCode(VrnMdlrFuncInfoStruct *FI, const char *Text);
KELMO_DLL_API int KelmoMdlrDllRegisterInterpFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrInterpFuncType Callback, const char *Name, const char *Prompt, const char *Extension, uint64_t Flag);

// Reports of computed values.
KELMO_DLL_API void KelmoMdlrDllReportNumericRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, double Value);
KELMO_DLL_API void KelmoMdlrDllReportVectorRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, const double *Vector);
KELMO_DLL_API void KelmoMdlrDllReportCtlptRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, int PointType, const double *Coords);

// Menu controls of functions without an icon.
KELMO_DLL_API void KelmoMdlrDllSetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId, const VrnDspActionArgStruct *Value);
KELMO_DLL_API bool KelmoMdlrDllGetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId, VrnDspActionArgStruct *Value);
KELMO_DLL_API bool KelmoMdlrDllEnableModelingFuncMenu(VrnMdlrFuncInfoStruct *FI, const char *StrId, bool Enable);

// Parameters and the panel's controls.
KELMO_DLL_API bool KelmoMdlrDllGetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int Unused);
KELMO_DLL_API VrnMdlrLclDataClass *KelmoMdlrDllGetInputParameters(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API bool KelmoMdlrDllSetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value);
KELMO_DLL_API bool KelmoMdlrDllSetInputParameters(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API bool KelmoMdlrDllEnableInputParameter(VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex);
KELMO_DLL_API bool KelmoMdlrDllSetIntInputDomain(VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int SubIndex);
KELMO_DLL_API bool KelmoMdlrDllSetRealInputDomain(VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index, int SubIndex);
KELMO_DLL_API void KelmoMdlrDllChangeButtonText(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text);
KELMO_DLL_API void KelmoMdlrDllSetParamButtonColor(VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue);

// Scene queries.
KELMO_DLL_API char **KelmoMdlrDllGetSceneObjectNames(VrnMdlrFuncInfoStruct *FI, int TypeMask);
KELMO_DLL_API CagdCrvStruct *KelmoMdlrDllFetchCurveList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);
KELMO_DLL_API CagdSrfStruct *KelmoMdlrDllFetchSurfaceList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllFetchObjectList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);

// List grids and panel controls.
KELMO_DLL_API void KelmoMdlrDllSetListGridParams(VrnMdlrFuncInfoStruct *FI, int Index, int Which, const wchar_t *Titles, int Flag);
KELMO_DLL_API void KelmoMdlrDllGetListGridCellValue(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column, char *Buffer);
KELMO_DLL_API void KelmoMdlrDllSetListEntryColor(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Red, int Green, int Blue);
KELMO_DLL_API void KelmoMdlrDllSetListPrintfFormatStr(VrnMdlrFuncInfoStruct *FI, int Index, const char *Format);
KELMO_DLL_API void KelmoMdlrDllSetListTitle(VrnMdlrFuncInfoStruct *FI, int Index, int Which, int Position, const char *Text);
KELMO_DLL_API void KelmoMdlrDllSetListSemanticSize(VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns);
KELMO_DLL_API void *KelmoMdlrDllSetPanelExtraData(VrnMdlrFuncInfoStruct *FI, void *Data);
KELMO_DLL_API void KelmoMdlrDllSetSelectionParamData(VrnMdlrFuncInfoStruct *FI, int Index, int Selected, const char *Items, const char *Extra);
KELMO_DLL_API void KelmoMdlrDllRefreshPanelParams(VrnMdlrFuncInfoStruct *FI, int Index, const char *Options, int Selected);

// Files.
KELMO_DLL_API char **KelmoMdlrDllGetAllFilesNamesInDirectory(VrnMdlrFuncInfoStruct *FI, const char *Directory, const char *Patterns, int Flags);

// Scene objects.
KELMO_DLL_API bool KelmoMdlrDllSetObjectVisible(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
KELMO_DLL_API bool KelmoMdlrDllSetObjectSaveable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable, bool WithChildren);
KELMO_DLL_API bool KelmoMdlrDllSetObjectSelectable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable, bool WithChildren);
KELMO_DLL_API bool KelmoMdlrDllEditObjectGeometry(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Flag1, int Flag2, int Flag3);
KELMO_DLL_API void KelmoMdlrDllSyncOGLPropsVornObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
KELMO_DLL_API void KelmoMdlrDllSetObjectName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
KELMO_DLL_API void KelmoMdlrDllSetObjHierarchyName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
KELMO_DLL_API void KelmoMdlrDllSetObjHierarchyProp(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Property, const void *Value, bool Flag);
KELMO_DLL_API double *KelmoMdlrDllGetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
KELMO_DLL_API bool KelmoMdlrDllSetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const double *Matrix, bool Flag);
KELMO_DLL_API VrnDspDbObjectClass *KelmoMdlrDllGetObjectWrapper(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

// System properties and settings records.
KELMO_DLL_API VrnMdlrSystemPropsStruct *KelmoMdlrDllGetKelmoSystemProps(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API VrnDspOglObjectPropsClass *KelmoMdlrDllGetObjectOGLProps(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
KELMO_DLL_API VrnDspOglObjectPropsClass *KelmoMdlrDllGetDefaultOGLProps(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API bool KelmoMdlrDllSetTextureFromImage(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const unsigned char *Pixels, int Width, int Height, bool Alpha, const double *TextureScale, int Flags);
KELMO_DLL_API VrnDspOglWindowPropsClass *KelmoMdlrDllGetWindowOGLProps(VrnMdlrFuncInfoStruct *FI, int *Width, int *Height);
KELMO_DLL_API VrnDspConfigPanelPropsStruct *KelmoMdlrDllGetConfigProps(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API VrnDspGridShadowPropsStruct *KelmoMdlrDllGetGridShadowProps(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API VrnDspMouseSensePropsStruct *KelmoMdlrDllGetMouseSenseProps(VrnMdlrFuncInfoStruct *FI);

// Panels.
KELMO_DLL_API VrnMdlrFuncInfoStruct *KelmoMdlrDllGetObjectPanelFuncInfo(VrnMdlrFuncInfoStruct *FI, const char *Name);
KELMO_DLL_API VrnMdlrPanelCommonStateStruct *KelmoMdlrDllGetPanelCommonState(VrnMdlrFuncInfoStruct *FI);

// Objects shown and temporary display.
KELMO_DLL_API bool KelmoMdlrDllShowObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
KELMO_DLL_API void KelmoMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Rebuild, int LineWidth, int Colour, bool ControlMesh);
KELMO_DLL_API bool KelmoMdlrDllRemoveTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free);
KELMO_DLL_API int KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free);
KELMO_DLL_API bool KelmoMdlrDllIsTempDisplayEmpty(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllClearTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free);

// Control-point weights.
KELMO_DLL_API double KelmoMdlrDllFFWeight2CircRadius(VrnMdlrFuncInfoStruct *FI, double Weight);
KELMO_DLL_API double KelmoMdlrDllCircRadius2FFWeight(VrnMdlrFuncInfoStruct *FI, double Radius);

// Scene objects.
// On puts the scene object of Obj under interactive transformation with the
// transform panel (shown when Select), which calls Update (may be null) after
// every move and when it closes; off ends the transformation.
KELMO_DLL_API bool KelmoMdlrDllTempObjTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On, VrnMdlrTransformUpdateStruct *Update, bool Select);
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllGetObjByName(VrnMdlrFuncInfoStruct *FI, const char *Name, int Flags, bool Raw);
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllGetObjPolyForm(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

// Results.
KELMO_DLL_API void KelmoMdlrDllInsertModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace, bool Plain, int LineWidth, bool ClearTemporaries, bool PropagateNames);
KELMO_DLL_API bool KelmoMdlrDllDeleteModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
KELMO_DLL_API bool KelmoMdlrDllInsertModelingNewObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

// Scene queries and files.
KELMO_DLL_API void KelmoMdlrDllGetSceneGeometryObjects(VrnMdlrFuncInfoStruct *FI, VrnDspBsList<VPObjectStruct *> *List, bool Raw, bool RootOnly, bool LeavesOnly);
KELMO_DLL_API GMBBBboxStruct *KelmoMdlrDllGetSceneBBox(VrnMdlrFuncInfoStruct *FI, int Flag);
KELMO_DLL_API bool KelmoMdlrDllInsertOneDependency(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *DependentName);
KELMO_DLL_API bool KelmoMdlrDllRenameObject(VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName, bool Flag);
KELMO_DLL_API bool KelmoMdlrDllSaveFile(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *FileName, int Mode, bool ActiveSceneOnly, bool ByPrefix);
KELMO_DLL_API bool KelmoMdlrDllLoadFile(VrnMdlrFuncInfoStruct *FI, const char *FileName);
KELMO_DLL_API void KelmoMdlrDllSetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI, const char *Path);
KELMO_DLL_API const char *KelmoMdlrDllGetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API char *KelmoMdlrDllGetTempFileName(VrnMdlrFuncInfoStruct *FI, const char *Name);

// Names.
KELMO_DLL_API bool KelmoMdlrDllSetUniqueName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *BaseName);

// Input-handler stacks and generic events.
KELMO_DLL_API void KelmoMdlrDllPushKeyEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrKeyEventFuncType Callback, void *UserData);
KELMO_DLL_API void KelmoMdlrDllPopKeyEventFunc(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllPushMouseEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventFuncType Callback, int EventMask, int Kind, void *UserData);
KELMO_DLL_API void KelmoMdlrDllPopMouseEventFunc(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllPushGenericEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventFuncType Callback, bool Keep, VrnMdlrFuncInfoStruct *Owner, int CursorKind, double CursorSize);
KELMO_DLL_API void KelmoMdlrDllPopGenericEventFunc(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllRegisterGenericEventProcessorFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventProcessorType Processor, int Kind);

// Picking.
KELMO_DLL_API VrnMdlrPickResultStruct KelmoMdlrDllGeometricObjectSelection(VrnMdlrFuncInfoStruct *FI, double X, double Y, int Flag);
KELMO_DLL_API void KelmoMdlrDllHighlightObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On);
KELMO_DLL_API int KelmoMdlrDllPickGeomObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask);
KELMO_DLL_API int KelmoMdlrDllPickKelmoObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask);
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllPickGeometry(VrnMdlrFuncInfoStruct *FI, int AttributeId);

// Idle functions.
KELMO_DLL_API void KelmoMdlrDllRegisterIdleFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrIdleFuncType Callback, bool Remove, void *UserData);

// Popup menus and prompts.
KELMO_DLL_API int KelmoMdlrDllPopupMenu(VrnMdlrFuncInfoStruct *FI, const char *Labels, int X, int Y);
KELMO_DLL_API char *KelmoMdlrDllPopupGetString(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial);

// Generic events.
KELMO_DLL_API bool KelmoMdlrDllPushGenericEvent(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventStruct *Event);

// Results.
KELMO_DLL_API bool KelmoMdlrDllQuickOkApply(VrnMdlrFuncInfoStruct *FI, bool Flag);

// Multi-mouse input.
KELMO_DLL_API double KelmoMdlrDllHandleMMouseSecondaryEventModifier(VrnMdlrFuncInfoStruct *FI, const double *Payload, int Index, bool *Started, double *Reference, int ParamIndex, bool NonNegative);

// Cursors and views.
KELMO_DLL_API bool KelmoMdlrDllSetCursorPosition(VrnMdlrFuncInfoStruct *FI, int X, int Y);
KELMO_DLL_API void KelmoMdlrDllGetCursorPosition(VrnMdlrFuncInfoStruct *FI, int *X, int *Y);
KELMO_DLL_API void KelmoMdlrDllSetCursorShape(VrnMdlrFuncInfoStruct *FI, int Shape);
KELMO_DLL_API void KelmoMdlrDllCaptureCursorFocus(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, bool Capture);
KELMO_DLL_API bool KelmoMdlrDllObj2ScrnCoords(VrnMdlrFuncInfoStruct *FI, const double *Point, double *Screen, bool Normalised);
KELMO_DLL_API bool KelmoMdlrDllScrn2ObjCoords(VrnMdlrFuncInfoStruct *FI, const double *Screen, double *Point);
KELMO_DLL_API bool KelmoMdlrDllGetViewDir(VrnMdlrFuncInfoStruct *FI, double *Direction);
KELMO_DLL_API bool KelmoMdlrDllSetViewDir(VrnMdlrFuncInfoStruct *FI, const double *Direction);
KELMO_DLL_API bool KelmoMdlrDllGetViewMat(VrnMdlrFuncInfoStruct *FI, double *Matrix);
KELMO_DLL_API bool KelmoMdlrDllSetViewMat(VrnMdlrFuncInfoStruct *FI, const double *Matrix);
KELMO_DLL_API bool KelmoMdlrDllGetProjMat(VrnMdlrFuncInfoStruct *FI, double *Matrix);
KELMO_DLL_API bool KelmoMdlrDllHasViewWindow(VrnMdlrFuncInfoStruct *FI);

// Cameras and lights.
KELMO_DLL_API const char *KelmoMdlrDllAddCamera(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera);
KELMO_DLL_API const char *KelmoMdlrDllSetViewCamera(VrnMdlrFuncInfoStruct *FI, const char *Name, int Steps);
KELMO_DLL_API bool KelmoMdlrDllGetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspCameraParamsStruct *Camera);
KELMO_DLL_API bool KelmoMdlrDllGetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, VrnDspCameraParamsStruct *Camera);
KELMO_DLL_API bool KelmoMdlrDllSetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, const VrnDspCameraParamsStruct *Camera);
KELMO_DLL_API const char *KelmoMdlrDllSetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera, int Steps);
KELMO_DLL_API const char *KelmoMdlrDllAddLight(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light);
KELMO_DLL_API bool KelmoMdlrDllGetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspLightParamsStruct *Light);
KELMO_DLL_API bool KelmoMdlrDllSetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light);

// Scene objects.
KELMO_DLL_API bool KelmoMdlrDllClearObjectMark(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

// Redraws and intermediate updates.
KELMO_DLL_API void KelmoMdlrDllRedrawScreen(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllRequestIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, bool Clear);
KELMO_DLL_API int KelmoMdlrDllEnableIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, int Value);
KELMO_DLL_API int KelmoMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoStruct *FI, int Value);
KELMO_DLL_API bool KelmoMdlrDllEnablePanelUpdate(VrnMdlrFuncInfoStruct *FI, int Value);

// Animation.
KELMO_DLL_API bool KelmoMdlrDllActivateAnimation(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
KELMO_DLL_API bool KelmoMdlrDllSetAnimationUpdateFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrAnimationUpdateFuncType Callback, bool Add);

// Offscreen windows.
KELMO_DLL_API void *KelmoMdlrDllCreateNewOffscreenWindow(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API bool KelmoMdlrDllReleaseOffscreenWindow(VrnMdlrFuncInfoStruct *FI, void *Window);

// Selection.
// Both lists empty: every selection is cleared. Mode 0 adds the objects to
// the object selection; mode 1 selects polygon i of object i.
KELMO_DLL_API void KelmoMdlrDllSelectObjects(VrnMdlrFuncInfoStruct *FI, int Mode, VrnDspBsList<VPObjectStruct *> *Objects, VrnDspBsList<VPPolygonStruct *> *Polygons);

// Dialogs and colour maps.
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *FI, const char *Line1, const char *Line2);
KELMO_DLL_API bool KelmoMdlrDllShowErrorDialog(VrnMdlrFuncInfoStruct *FI, const char *Text);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputEditStr(VrnMdlrFuncInfoStruct *FI, const char *Title, wchar_t **Text);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputDirName(VrnMdlrFuncInfoStruct *FI, const char *Message, char **Path);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputSymbol(VrnMdlrFuncInfoStruct *FI, int *Code, char **Font);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputFileName(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Wildcard, char **Path);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputReal(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Value);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputPoint(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Point);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputColor(VrnMdlrFuncInfoStruct *FI, unsigned char *Red, unsigned char *Green, unsigned char *Blue, int ParamIndex);
KELMO_DLL_API bool KelmoMdlrDllGetAsyncInputColorMap(VrnMdlrFuncInfoStruct *FI, VrnMdlrColorMapList *ColorMap);
KELMO_DLL_API const unsigned char *KelmoMdlrDllGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, double T);
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, int Count);

// Function control.
KELMO_DLL_API void KelmoMdlrDllCallFunctionById(VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName, bool NoButtons);
KELMO_DLL_API VrnMdlrFuncTableStruct *KelmoMdlrDllGetFuncTableByFuncId(VrnMdlrFuncInfoStruct *FI, int FuncId);
KELMO_DLL_API VrnMdlrFuncTableStruct *KelmoMdlrDllGetFuncTableByStrId(VrnMdlrFuncInfoStruct *FI, const char *StrId);

// Domains and explicit forms.
KELMO_DLL_API bool KelmoMdlrDllVerifyCurveDomain(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdCrvStruct *Curve, double T, bool Strict);
KELMO_DLL_API bool KelmoMdlrDllVerifySurfaceDomain(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdSrfStruct *Surface, double U, double V, bool Strict);
KELMO_DLL_API MvarMVStruct *KelmoMdlrDllParseExplicitPolyForm(VrnMdlrFuncInfoStruct *FI, int Dimension, const char *Text);

// Worker threads.
KELMO_DLL_API VrnMdlrThread *KelmoMdlrDllCreateAndRunNewThread(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadFuncType Callback);
KELMO_DLL_API VrnMdlrThread *KelmoMdlrDllCreateAndRunNewThreadWithParams(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadDataFuncType Callback, void *UserData);
KELMO_DLL_API bool KelmoMdlrDllTestThreadDestroy(VrnMdlrFuncInfoStruct *FI);
KELMO_DLL_API void KelmoMdlrDllStopThread(VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread);

// Function control.
KELMO_DLL_API void KelmoMdlrDllTriggerModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event);
KELMO_DLL_API int KelmoMdlrDllTriggerActiveModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event);

// A polygonal form of the object for display (through GetObjPolyForm).
KELMO_DLL_API VPObjectStruct *KelmoMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoStruct *FI,
                                                                   VPObjectStruct *Obj);

#endif
