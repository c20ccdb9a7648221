// The signature of each service in the program's service table. The program
// stores its services under these types and the plug-in API library calls
// them through the same types, so both sides agree at compile time. Every
// service takes the caller's call record first (null where the call has
// none); printf-style requests arrive as finished texts.
#ifndef VRN_MDLR_SERVICE_TYPES_H
#define VRN_MDLR_SERVICE_TYPES_H

#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrDefs.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"
#include "VrnMdlrServiceSlots.h"

namespace VrnMdlrService
{

using Register = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupName, const char *const *GroupIcon, int Version);
using PrintLine = void (*)(VrnMdlrFuncInfoStruct *FI, int Level, const char *Text);
using StatusPrintf = void (*)(VrnMdlrFuncInfoStruct *FI, int Field, const char *Text);
using AppendScriptCode = void (*)(VrnMdlrFuncInfoStruct *FI, const char *Text);
using InterpPrintf = void (*)(VrnMdlrFuncInfoStruct *FI, int Kind, const char *Text);
using RegisterInterpFunc = int (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrInterpFuncType Callback, const char *Name, const char *Prompt, const char *Extension, uint64_t Flag);
using ReportNumericRetValue = void (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, double Value);
using ReportVectorRetValue = void (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const double *Vector);
using ReportCtlptRetValue = void (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, int PointType, const double *Coords);
using SetModelingFuncMenuValue = void (*)(VrnMdlrFuncInfoStruct *FI, const char *StrId, const VrnDspActionArgStruct *Value);
using GetModelingFuncMenuValue = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *StrId, VrnDspActionArgStruct *Value);
using EnableModelingFuncMenu = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *StrId, bool Enable);
using GetInputParameter = bool (*)(VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int Unused);
using GetInputParameters = VrnMdlrLclDataClass *(*)(VrnMdlrFuncInfoStruct *FI);
using SetInputParameter = bool (*)(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value);
using SetInputParameters = bool (*)(VrnMdlrFuncInfoStruct *FI);
using EnableInputParameter = bool (*)(VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex);
using SetIntInputDomain = bool (*)(VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int SubIndex);
using SetRealInputDomain = bool (*)(VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index, int SubIndex);
using ChangeButtonText = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text);
using SetParamButtonColor = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue);
using GetSceneObjectNames = char **(*)(VrnMdlrFuncInfoStruct *FI, int TypeMask);
using FetchCurveList = CagdCrvStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);
using FetchSurfaceList = CagdSrfStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);
using FetchObjectList = VPObjectStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names);
using SetListGridParams = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Which, const wchar_t *Titles, int Flag);
using GetListGridCellValue = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column, char *Buffer);
using SetListEntryColor = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Red, int Green, int Blue);
using SetListPrintfFormatStr = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, const char *Format);
using SetListTitle = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Which, int Position, const char *Text);
using SetListSemanticSize = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns);
using SetPanelExtraData = void *(*)(VrnMdlrFuncInfoStruct *FI, void *Data);
using SetSelectionParamData = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, int Selected, const char *Items, const char *Extra);
using RefreshPanelParams = void (*)(VrnMdlrFuncInfoStruct *FI, int Index, const char *Options, int Selected);
using GetAllFilesNamesInDirectory = char **(*)(VrnMdlrFuncInfoStruct *FI, const char *Directory, const char *Patterns, int Flags);
using SetObjectVisible = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
using SetObjectSaveable = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable, bool WithChildren);
using SetObjectSelectable = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable, bool WithChildren);
using EditObjectGeometry = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Flag1, int Flag2, int Flag3);
using SyncOGLPropsVornObj = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using SetObjectName = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
using SetObjHierarchyName = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
using SetObjHierarchyProp = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Property, const void *Value, bool Flag);
using GetObjectMatrix = double *(*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using SetObjectMatrix = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const double *Matrix, bool Flag);
using GetObjectWrapper = VrnDspDbObjectClass *(*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using GetKelmoSystemProps = VrnMdlrSystemPropsStruct *(*)(VrnMdlrFuncInfoStruct *FI);
using GetObjectOGLProps = VrnDspOglObjectPropsClass *(*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using GetDefaultOGLProps = VrnDspOglObjectPropsClass *(*)(VrnMdlrFuncInfoStruct *FI);
using SetTextureFromImage = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const unsigned char *Pixels, int Width, int Height, bool Alpha, const double *TextureScale, int Flags);
using GetWindowOGLProps = VrnDspOglWindowPropsClass *(*)(VrnMdlrFuncInfoStruct *FI, int *Width, int *Height);
using GetConfigProps = VrnDspConfigPanelPropsStruct *(*)(VrnMdlrFuncInfoStruct *FI);
using GetGridShadowProps = VrnDspGridShadowPropsStruct *(*)(VrnMdlrFuncInfoStruct *FI);
using GetMouseSenseProps = VrnDspMouseSensePropsStruct *(*)(VrnMdlrFuncInfoStruct *FI);
using GetObjectPanelFuncInfo = VrnMdlrFuncInfoStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name);
using GetPanelCommonState = VrnMdlrPanelCommonStateStruct *(*)(VrnMdlrFuncInfoStruct *FI);
using ShowObject = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
using AddTempDisplayObject = void (*)(VrnMdlrFuncInfoStruct *FI, bool Preview, VPObjectStruct *Obj, bool Rebuild, int LineWidth, int Colour, bool ControlMesh);
using RemoveTempDisplayObject = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free);
using ClearThisModelingFuncTempDisplayObjs = int (*)(VrnMdlrFuncInfoStruct *FI, bool Free);
using IsTempDisplayEmpty = bool (*)(VrnMdlrFuncInfoStruct *FI);
using ClearTempDisplayObjs = void (*)(VrnMdlrFuncInfoStruct *FI);
using FFWeight2CircRadius = double (*)(VrnMdlrFuncInfoStruct *FI, double Weight);
using CircRadius2FFWeight = double (*)(VrnMdlrFuncInfoStruct *FI, double Radius);
using TempObjTransform = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On, VrnMdlrTransformUpdateStruct *Update, bool Select);
using GetObjByName = VPObjectStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name, int Flags, bool Raw);
using GetObjPolyForm = VPObjectStruct *(*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using InsertModelingFuncObj = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace, bool Plain, int LineWidth, bool ClearTemporaries, bool PropagateNames);
using DeleteModelingFuncObj = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using InsertModelingNewObj = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using GetSceneGeometryObjects = void (*)(VrnMdlrFuncInfoStruct *FI, VrnDspBsList<VPObjectStruct *> *List, bool Raw, bool RootOnly, bool LeavesOnly);
using GetSceneBBox = GMBBBboxStruct *(*)(VrnMdlrFuncInfoStruct *FI, int Flag);
using InsertOneDependency = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *DependentName);
using RenameObject = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName, bool Flag);
using SaveFile = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *FileName, int Mode, bool ActiveSceneOnly, bool ByPrefix);
using LoadFile = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *FileName);
using SetTestingSaveFilePath = void (*)(VrnMdlrFuncInfoStruct *FI, const char *Path);
using GetTestingSaveFilePath = const char *(*)(VrnMdlrFuncInfoStruct *FI);
using GetTempFileName = char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name);
using SetUniqueName = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *BaseName);
using PushKeyEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrKeyEventFuncType Callback, void *UserData);
using PopKeyEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI);
using PushMouseEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventFuncType Callback, int EventMask, int Kind, void *UserData);
using PopMouseEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI);
using PushGenericEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventFuncType Callback, bool Keep, VrnMdlrFuncInfoStruct *Owner, int CursorKind, double CursorSize);
using PopGenericEventFunc = void (*)(VrnMdlrFuncInfoStruct *FI);
using RegisterGenericEventProcessorFunc = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventProcessorType Processor, int Kind);
using GeometricObjectSelection = VrnMdlrPickResultStruct (*)(VrnMdlrFuncInfoStruct *FI, double X, double Y, int Flag);
using HighlightObject = void (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On);
using PickGeomObjTypeMask = int (*)(VrnMdlrFuncInfoStruct *FI, int Mask);
using PickKelmoObjTypeMask = int (*)(VrnMdlrFuncInfoStruct *FI, int Mask);
using PickGeometry = VPObjectStruct *(*)(VrnMdlrFuncInfoStruct *FI, int AttributeId);
using RegisterIdleFunc = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrIdleFuncType Callback, bool Remove, void *UserData);
using PopupMenu = int (*)(VrnMdlrFuncInfoStruct *FI, const char *Labels, int X, int Y);
using PopupGetString = char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial);
using PushGenericEvent = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventStruct *Event);
using QuickOkApply = bool (*)(VrnMdlrFuncInfoStruct *FI, bool Flag);
using HandleMMouseSecondaryEventModifier = double (*)(VrnMdlrFuncInfoStruct *FI, const double *Payload, int Index, bool *Started, double *Reference, int ParamIndex, bool NonNegative);
using SetCursorPosition = bool (*)(VrnMdlrFuncInfoStruct *FI, int X, int Y);
using GetCursorPosition = void (*)(VrnMdlrFuncInfoStruct *FI, int *X, int *Y);
using SetCursorShape = void (*)(VrnMdlrFuncInfoStruct *FI, int Shape);
using CaptureCursorFocus = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, bool Capture);
using Obj2ScrnCoords = bool (*)(VrnMdlrFuncInfoStruct *FI, const double *Point, double *Screen, bool Normalised);
using Scrn2ObjCoords = bool (*)(VrnMdlrFuncInfoStruct *FI, const double *Screen, double *Point);
using GetViewDir = bool (*)(VrnMdlrFuncInfoStruct *FI, double *Direction);
using SetViewDir = bool (*)(VrnMdlrFuncInfoStruct *FI, const double *Direction);
using GetViewMat = bool (*)(VrnMdlrFuncInfoStruct *FI, double *Matrix);
using SetViewMat = bool (*)(VrnMdlrFuncInfoStruct *FI, const double *Matrix);
using GetProjMat = bool (*)(VrnMdlrFuncInfoStruct *FI, double *Matrix);
using HasViewWindow = bool (*)(VrnMdlrFuncInfoStruct *FI);
using AddCamera = const char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera);
using SetViewCamera = const char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name, int Steps);
using GetCameraProps = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspCameraParamsStruct *Camera);
using GetCrntViewCameraProps = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnDspCameraParamsStruct *Camera);
using SetCrntViewCameraProps = bool (*)(VrnMdlrFuncInfoStruct *FI, const VrnDspCameraParamsStruct *Camera);
using SetCameraProps = const char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera, int Steps);
using AddLight = const char *(*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light);
using GetLightProps = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspLightParamsStruct *Light);
using SetLightProps = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light);
using ClearObjectMark = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using RedrawScreen = void (*)(VrnMdlrFuncInfoStruct *FI);
using RequestIntermediateUpdate = void (*)(VrnMdlrFuncInfoStruct *FI, bool Clear);
using EnableIntermediateUpdate = int (*)(VrnMdlrFuncInfoStruct *FI, int Value);
using EnableIntermediateRefresh = int (*)(VrnMdlrFuncInfoStruct *FI, int Value);
using EnablePanelUpdate = bool (*)(VrnMdlrFuncInfoStruct *FI, int Value);
using ActivateAnimation = bool (*)(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
using SetAnimationUpdateFunc = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrAnimationUpdateFuncType Callback, bool Add);
using CreateNewOffscreenWindow = void *(*)(VrnMdlrFuncInfoStruct *FI);
using ReleaseOffscreenWindow = bool (*)(VrnMdlrFuncInfoStruct *FI, void *Window);
using SelectObjects = void (*)(VrnMdlrFuncInfoStruct *FI, int Mode, VrnDspBsList<VPObjectStruct *> *Objects, VrnDspBsList<VPPolygonStruct *> *Polygons);
using GetAsyncInputConfirm = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Line1, const char *Line2);
using ShowErrorDialog = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Text);
using GetAsyncInputEditStr = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Title, wchar_t **Text);
using GetAsyncInputDirName = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Message, char **Path);
using GetAsyncInputSymbol = bool (*)(VrnMdlrFuncInfoStruct *FI, int *Code, char **Font);
using GetAsyncInputFileName = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Wildcard, char **Path);
using GetAsyncInputReal = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Value);
using GetAsyncInputPoint = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Point);
using GetAsyncInputColor = bool (*)(VrnMdlrFuncInfoStruct *FI, unsigned char *Red, unsigned char *Green, unsigned char *Blue, int ParamIndex);
using GetAsyncInputColorMap = bool (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrColorMapList *ColorMap);
using GetMapColorRGBFromFloat = const unsigned char *(*)(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, double T);
using GetMapColorBarAsPolys = VPObjectStruct *(*)(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, int Count);
using CallFunctionById = void (*)(VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName, bool NoButtons);
using GetFuncTableByFuncId = VrnMdlrFuncTableStruct *(*)(VrnMdlrFuncInfoStruct *FI, int FuncId);
using GetFuncTableByStrId = VrnMdlrFuncTableStruct *(*)(VrnMdlrFuncInfoStruct *FI, const char *StrId);
using VerifyCurveDomain = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdCrvStruct *Curve, double T, bool Strict);
using VerifySurfaceDomain = bool (*)(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdSrfStruct *Surface, double U, double V, bool Strict);
using ParseExplicitPolyForm = MvarMVStruct *(*)(VrnMdlrFuncInfoStruct *FI, int Dimension, const char *Text);
using CreateAndRunNewThread = VrnMdlrThread *(*)(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadFuncType Callback);
using CreateAndRunNewThreadWithParams = VrnMdlrThread *(*)(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadDataFuncType Callback, void *UserData);
using TestThreadDestroy = bool (*)(VrnMdlrFuncInfoStruct *FI);
using StopThread = void (*)(VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread);
using TriggerModelingFunc = void (*)(VrnMdlrFuncInfoStruct *FI, int Event);
using TriggerActiveModelingFunc = int (*)(VrnMdlrFuncInfoStruct *FI, int Event);

} // namespace VrnMdlrService

// The slot's service as its own type (no check that the slot holds one).
template <typename Service>
Service VrnMdlrServiceAs(VrnMdlrServiceFn Slot)
{
    return reinterpret_cast<Service>(Slot);
}
// A service stored in a slot.
template <typename Service>
VrnMdlrServiceFn VrnMdlrServiceSlotOf(Service Function)
{
    return reinterpret_cast<VrnMdlrServiceFn>(Function);
}

#endif
