// The KelmoMdlrDll functions that pass their arguments on unchanged: each
// reaches its slot of the program's service table, or reports that the
// program does not serve it and gives its failure value.
#include "KelmoDllExtensions.h"
#include "KelmoDllExtensionsTable.h"

void KelmoMdlrDllAppendScriptCode(VrnMdlrFuncInfoStruct *FI, const char *Text)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::AppendScriptCode>(FI, kVrnMdlrSlotAppendScriptCode, "KelmoMdlrDllAppendScriptCode"))
        service(FI, Text);
}

int KelmoMdlrDllRegisterInterpFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrInterpFuncType Callback, const char *Name, const char *Prompt, const char *Extension, uint64_t Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::RegisterInterpFunc>(FI, kVrnMdlrSlotRegisterInterpFunc, "KelmoMdlrDllRegisterInterpFunc");
    return service != nullptr ? service(FI, Callback, Name, Prompt, Extension, Flag) : -1;
}

void KelmoMdlrDllReportNumericRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, double Value)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::ReportNumericRetValue>(FI, kVrnMdlrSlotReportNumericRetValue, "KelmoMdlrDllReportNumericRetValue"))
        service(FI, Name, Value);
}

void KelmoMdlrDllReportVectorRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, const double *Vector)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::ReportVectorRetValue>(FI, kVrnMdlrSlotReportVectorRetValue, "KelmoMdlrDllReportVectorRetValue"))
        service(FI, Name, Vector);
}

void KelmoMdlrDllReportCtlptRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, int PointType, const double *Coords)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::ReportCtlptRetValue>(FI, kVrnMdlrSlotReportCtlptRetValue, "KelmoMdlrDllReportCtlptRetValue"))
        service(FI, Name, PointType, Coords);
}

void KelmoMdlrDllSetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId, const VrnDspActionArgStruct *Value)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetModelingFuncMenuValue>(FI, kVrnMdlrSlotSetModelingFuncMenuValue, "KelmoMdlrDllSetModelingFuncMenuValue"))
        service(FI, StrId, Value);
}

bool KelmoMdlrDllGetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId, VrnDspActionArgStruct *Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetModelingFuncMenuValue>(FI, kVrnMdlrSlotGetModelingFuncMenuValue, "KelmoMdlrDllGetModelingFuncMenuValue");
    return service != nullptr ? service(FI, StrId, Value) : false;
}

bool KelmoMdlrDllEnableModelingFuncMenu(VrnMdlrFuncInfoStruct *FI, const char *StrId, bool Enable)
{
    auto service = KelmoDllExtService<VrnMdlrService::EnableModelingFuncMenu>(FI, kVrnMdlrSlotEnableModelingFuncMenu, "KelmoMdlrDllEnableModelingFuncMenu");
    return service != nullptr ? service(FI, StrId, Enable) : false;
}

bool KelmoMdlrDllGetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int Unused)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetInputParameter>(FI, kVrnMdlrSlotGetInputParameter, "KelmoMdlrDllGetInputParameter");
    return service != nullptr ? service(FI, Index, Value, Unused) : false;
}

VrnMdlrLclDataClass *KelmoMdlrDllGetInputParameters(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetInputParameters>(FI, kVrnMdlrSlotGetInputParameters, "KelmoMdlrDllGetInputParameters");
    return service != nullptr ? service(FI) : nullptr;
}

bool KelmoMdlrDllSetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetInputParameter>(FI, kVrnMdlrSlotSetInputParameter, "KelmoMdlrDllSetInputParameter");
    return service != nullptr ? service(FI, Index, Value) : false;
}

bool KelmoMdlrDllSetInputParameters(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetInputParameters>(FI, kVrnMdlrSlotSetInputParameters, "KelmoMdlrDllSetInputParameters");
    return service != nullptr ? service(FI) : false;
}

bool KelmoMdlrDllEnableInputParameter(VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex)
{
    auto service = KelmoDllExtService<VrnMdlrService::EnableInputParameter>(FI, kVrnMdlrSlotEnableInputParameter, "KelmoMdlrDllEnableInputParameter");
    return service != nullptr ? service(FI, Enable, Index, SubIndex) : false;
}

bool KelmoMdlrDllSetIntInputDomain(VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int SubIndex)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetIntInputDomain>(FI, kVrnMdlrSlotSetIntInputDomain, "KelmoMdlrDllSetIntInputDomain");
    return service != nullptr ? service(FI, Minimum, Maximum, Index, SubIndex) : false;
}

bool KelmoMdlrDllSetRealInputDomain(VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index, int SubIndex)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetRealInputDomain>(FI, kVrnMdlrSlotSetRealInputDomain, "KelmoMdlrDllSetRealInputDomain");
    return service != nullptr ? service(FI, Minimum, Maximum, Index, SubIndex) : false;
}

void KelmoMdlrDllChangeButtonText(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::ChangeButtonText>(FI, kVrnMdlrSlotChangeButtonText, "KelmoMdlrDllChangeButtonText"))
        service(FI, Index, Text);
}

void KelmoMdlrDllSetParamButtonColor(VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetParamButtonColor>(FI, kVrnMdlrSlotSetParamButtonColor, "KelmoMdlrDllSetParamButtonColor"))
        service(FI, Index, Red, Green, Blue);
}

char **KelmoMdlrDllGetSceneObjectNames(VrnMdlrFuncInfoStruct *FI, int TypeMask)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetSceneObjectNames>(FI, kVrnMdlrSlotGetSceneObjectNames, "KelmoMdlrDllGetSceneObjectNames");
    return service != nullptr ? service(FI, TypeMask) : nullptr;
}

CagdCrvStruct *KelmoMdlrDllFetchCurveList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names)
{
    auto service = KelmoDllExtService<VrnMdlrService::FetchCurveList>(FI, kVrnMdlrSlotFetchCurveList, "KelmoMdlrDllFetchCurveList");
    return service != nullptr ? service(FI, Title, Names) : nullptr;
}

CagdSrfStruct *KelmoMdlrDllFetchSurfaceList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names)
{
    auto service = KelmoDllExtService<VrnMdlrService::FetchSurfaceList>(FI, kVrnMdlrSlotFetchSurfaceList, "KelmoMdlrDllFetchSurfaceList");
    return service != nullptr ? service(FI, Title, Names) : nullptr;
}

VPObjectStruct *KelmoMdlrDllFetchObjectList(VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names)
{
    auto service = KelmoDllExtService<VrnMdlrService::FetchObjectList>(FI, kVrnMdlrSlotFetchObjectList, "KelmoMdlrDllFetchObjectList");
    return service != nullptr ? service(FI, Title, Names) : nullptr;
}

void KelmoMdlrDllSetListGridParams(VrnMdlrFuncInfoStruct *FI, int Index, int Which, const wchar_t *Titles, int Flag)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetListGridParams>(FI, kVrnMdlrSlotSetListGridParams, "KelmoMdlrDllSetListGridParams"))
        service(FI, Index, Which, Titles, Flag);
}

void KelmoMdlrDllGetListGridCellValue(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column, char *Buffer)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::GetListGridCellValue>(FI, kVrnMdlrSlotGetListGridCellValue, "KelmoMdlrDllGetListGridCellValue"))
        service(FI, Index, Row, Column, Buffer);
}

void KelmoMdlrDllSetListEntryColor(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Red, int Green, int Blue)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetListEntryColor>(FI, kVrnMdlrSlotSetListEntryColor, "KelmoMdlrDllSetListEntryColor"))
        service(FI, Index, Row, Red, Green, Blue);
}

void KelmoMdlrDllSetListPrintfFormatStr(VrnMdlrFuncInfoStruct *FI, int Index, const char *Format)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetListPrintfFormatStr>(FI, kVrnMdlrSlotSetListPrintfFormatStr, "KelmoMdlrDllSetListPrintfFormatStr"))
        service(FI, Index, Format);
}

void KelmoMdlrDllSetListTitle(VrnMdlrFuncInfoStruct *FI, int Index, int Which, int Position, const char *Text)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetListTitle>(FI, kVrnMdlrSlotSetListTitle, "KelmoMdlrDllSetListTitle"))
        service(FI, Index, Which, Position, Text);
}

void KelmoMdlrDllSetListSemanticSize(VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetListSemanticSize>(FI, kVrnMdlrSlotSetListSemanticSize, "KelmoMdlrDllSetListSemanticSize"))
        service(FI, Index, Rows, Columns);
}

void *KelmoMdlrDllSetPanelExtraData(VrnMdlrFuncInfoStruct *FI, void *Data)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetPanelExtraData>(FI, kVrnMdlrSlotSetPanelExtraData, "KelmoMdlrDllSetPanelExtraData");
    return service != nullptr ? service(FI, Data) : nullptr;
}

void KelmoMdlrDllSetSelectionParamData(VrnMdlrFuncInfoStruct *FI, int Index, int Selected, const char *Items, const char *Extra)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetSelectionParamData>(FI, kVrnMdlrSlotSetSelectionParamData, "KelmoMdlrDllSetSelectionParamData"))
        service(FI, Index, Selected, Items, Extra);
}

void KelmoMdlrDllRefreshPanelParams(VrnMdlrFuncInfoStruct *FI, int Index, const char *Options, int Selected)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::RefreshPanelParams>(FI, kVrnMdlrSlotRefreshPanelParams, "KelmoMdlrDllRefreshPanelParams"))
        service(FI, Index, Options, Selected);
}

char **KelmoMdlrDllGetAllFilesNamesInDirectory(VrnMdlrFuncInfoStruct *FI, const char *Directory, const char *Patterns, int Flags)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAllFilesNamesInDirectory>(FI, kVrnMdlrSlotGetAllFilesNamesInDirectory, "KelmoMdlrDllGetAllFilesNamesInDirectory");
    return service != nullptr ? service(FI, Directory, Patterns, Flags) : nullptr;
}

bool KelmoMdlrDllSetObjectVisible(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetObjectVisible>(FI, kVrnMdlrSlotSetObjectVisible, "KelmoMdlrDllSetObjectVisible");
    return service != nullptr ? service(FI, Obj, Visible) : false;
}

bool KelmoMdlrDllSetObjectSaveable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable, bool WithChildren)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetObjectSaveable>(FI, kVrnMdlrSlotSetObjectSaveable, "KelmoMdlrDllSetObjectSaveable");
    return service != nullptr ? service(FI, Obj, Saveable, WithChildren) : false;
}

bool KelmoMdlrDllSetObjectSelectable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable, bool WithChildren)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetObjectSelectable>(FI, kVrnMdlrSlotSetObjectSelectable, "KelmoMdlrDllSetObjectSelectable");
    return service != nullptr ? service(FI, Obj, Selectable, WithChildren) : false;
}

bool KelmoMdlrDllEditObjectGeometry(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Flag1, int Flag2, int Flag3)
{
    auto service = KelmoDllExtService<VrnMdlrService::EditObjectGeometry>(FI, kVrnMdlrSlotEditObjectGeometry, "KelmoMdlrDllEditObjectGeometry");
    return service != nullptr ? service(FI, Obj, Flag1, Flag2, Flag3) : false;
}

void KelmoMdlrDllSyncOGLPropsVornObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SyncOGLPropsVornObj>(FI, kVrnMdlrSlotSyncOGLPropsVornObj, "KelmoMdlrDllSyncOGLPropsVornObj"))
        service(FI, Obj);
}

void KelmoMdlrDllSetObjectName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetObjectName>(FI, kVrnMdlrSlotSetObjectName, "KelmoMdlrDllSetObjectName"))
        service(FI, Obj, Name);
}

void KelmoMdlrDllSetObjHierarchyName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetObjHierarchyName>(FI, kVrnMdlrSlotSetObjHierarchyName, "KelmoMdlrDllSetObjHierarchyName"))
        service(FI, Obj, Name);
}

void KelmoMdlrDllSetObjHierarchyProp(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Property, const void *Value, bool Flag)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetObjHierarchyProp>(FI, kVrnMdlrSlotSetObjHierarchyProp, "KelmoMdlrDllSetObjHierarchyProp"))
        service(FI, Obj, Property, Value, Flag);
}

double *KelmoMdlrDllGetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjectMatrix>(FI, kVrnMdlrSlotGetObjectMatrix, "KelmoMdlrDllGetObjectMatrix");
    return service != nullptr ? service(FI, Obj) : nullptr;
}

bool KelmoMdlrDllSetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const double *Matrix, bool Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetObjectMatrix>(FI, kVrnMdlrSlotSetObjectMatrix, "KelmoMdlrDllSetObjectMatrix");
    return service != nullptr ? service(FI, Obj, Matrix, Flag) : false;
}

VrnDspDbObjectClass *KelmoMdlrDllGetObjectWrapper(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjectWrapper>(FI, kVrnMdlrSlotGetObjectWrapper, "KelmoMdlrDllGetObjectWrapper");
    return service != nullptr ? service(FI, Obj) : nullptr;
}

VrnMdlrSystemPropsStruct *KelmoMdlrDllGetKelmoSystemProps(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetKelmoSystemProps>(FI, kVrnMdlrSlotGetKelmoSystemProps, "KelmoMdlrDllGetKelmoSystemProps");
    return service != nullptr ? service(FI) : nullptr;
}

VrnDspOglObjectPropsClass *KelmoMdlrDllGetObjectOGLProps(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjectOGLProps>(FI, kVrnMdlrSlotGetObjectOGLProps, "KelmoMdlrDllGetObjectOGLProps");
    return service != nullptr ? service(FI, Obj) : nullptr;
}

VrnDspOglObjectPropsClass *KelmoMdlrDllGetDefaultOGLProps(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetDefaultOGLProps>(FI, kVrnMdlrSlotGetDefaultOGLProps, "KelmoMdlrDllGetDefaultOGLProps");
    return service != nullptr ? service(FI) : nullptr;
}

bool KelmoMdlrDllSetTextureFromImage(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const unsigned char *Pixels, int Width, int Height, bool Alpha, const double *TextureScale, int Flags)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetTextureFromImage>(FI, kVrnMdlrSlotSetTextureFromImage, "KelmoMdlrDllSetTextureFromImage");
    return service != nullptr ? service(FI, Obj, Pixels, Width, Height, Alpha, TextureScale, Flags) : false;
}

VrnDspOglWindowPropsClass *KelmoMdlrDllGetWindowOGLProps(VrnMdlrFuncInfoStruct *FI, int *Width, int *Height)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetWindowOGLProps>(FI, kVrnMdlrSlotGetWindowOGLProps, "KelmoMdlrDllGetWindowOGLProps");
    return service != nullptr ? service(FI, Width, Height) : nullptr;
}

VrnDspConfigPanelPropsStruct *KelmoMdlrDllGetConfigProps(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetConfigProps>(FI, kVrnMdlrSlotGetConfigProps, "KelmoMdlrDllGetConfigProps");
    return service != nullptr ? service(FI) : nullptr;
}

VrnDspGridShadowPropsStruct *KelmoMdlrDllGetGridShadowProps(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetGridShadowProps>(FI, kVrnMdlrSlotGetGridShadowProps, "KelmoMdlrDllGetGridShadowProps");
    return service != nullptr ? service(FI) : nullptr;
}

VrnDspMouseSensePropsStruct *KelmoMdlrDllGetMouseSenseProps(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetMouseSenseProps>(FI, kVrnMdlrSlotGetMouseSenseProps, "KelmoMdlrDllGetMouseSenseProps");
    return service != nullptr ? service(FI) : nullptr;
}

VrnMdlrFuncInfoStruct *KelmoMdlrDllGetObjectPanelFuncInfo(VrnMdlrFuncInfoStruct *FI, const char *Name)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjectPanelFuncInfo>(FI, kVrnMdlrSlotGetObjectPanelFuncInfo, "KelmoMdlrDllGetObjectPanelFuncInfo");
    return service != nullptr ? service(FI, Name) : nullptr;
}

VrnMdlrPanelCommonStateStruct *KelmoMdlrDllGetPanelCommonState(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetPanelCommonState>(FI, kVrnMdlrSlotGetPanelCommonState, "KelmoMdlrDllGetPanelCommonState");
    return service != nullptr ? service(FI) : nullptr;
}

bool KelmoMdlrDllShowObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible)
{
    auto service = KelmoDllExtService<VrnMdlrService::ShowObject>(FI, kVrnMdlrSlotShowObject, "KelmoMdlrDllShowObject");
    return service != nullptr ? service(FI, Obj, Visible) : false;
}

void KelmoMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Rebuild, int LineWidth, int Colour, bool ControlMesh)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::AddTempDisplayObject>(FI, kVrnMdlrSlotAddTempDisplayObject, "KelmoMdlrDllAddTempDisplayObject"))
        service(FI, false, Obj, Rebuild, LineWidth, Colour, ControlMesh);
}

bool KelmoMdlrDllRemoveTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free)
{
    auto service = KelmoDllExtService<VrnMdlrService::RemoveTempDisplayObject>(FI, kVrnMdlrSlotRemoveTempDisplayObject, "KelmoMdlrDllRemoveTempDisplayObject");
    return service != nullptr ? service(FI, Obj, Free) : false;
}

int KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free)
{
    auto service = KelmoDllExtService<VrnMdlrService::ClearThisModelingFuncTempDisplayObjs>(FI, kVrnMdlrSlotClearThisModelingFuncTempDisplayObjs, "KelmoMdlrDllClearThisModelingFuncTempDisplayObjs");
    return service != nullptr ? service(FI, Free) : 0;
}

bool KelmoMdlrDllIsTempDisplayEmpty(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::IsTempDisplayEmpty>(FI, kVrnMdlrSlotIsTempDisplayEmpty, "KelmoMdlrDllIsTempDisplayEmpty");
    return service != nullptr ? service(FI) : true;
}

void KelmoMdlrDllClearTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free)
{
    (void)Free;
    if (auto service = KelmoDllExtService<VrnMdlrService::ClearTempDisplayObjs>(FI, kVrnMdlrSlotClearTempDisplayObjs, "KelmoMdlrDllClearTempDisplayObjs"))
        service(FI);
}

double KelmoMdlrDllFFWeight2CircRadius(VrnMdlrFuncInfoStruct *FI, double Weight)
{
    auto service = KelmoDllExtService<VrnMdlrService::FFWeight2CircRadius>(FI, kVrnMdlrSlotFFWeight2CircRadius, "KelmoMdlrDllFFWeight2CircRadius");
    return service != nullptr ? service(FI, Weight) : 0.0;
}

double KelmoMdlrDllCircRadius2FFWeight(VrnMdlrFuncInfoStruct *FI, double Radius)
{
    auto service = KelmoDllExtService<VrnMdlrService::CircRadius2FFWeight>(FI, kVrnMdlrSlotCircRadius2FFWeight, "KelmoMdlrDllCircRadius2FFWeight");
    return service != nullptr ? service(FI, Radius) : 0.0;
}

bool KelmoMdlrDllTempObjTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On, VrnMdlrTransformUpdateStruct *Update, bool Select)
{
    auto service = KelmoDllExtService<VrnMdlrService::TempObjTransform>(FI, kVrnMdlrSlotTempObjTransform, "KelmoMdlrDllTempObjTransform");
    return service != nullptr ? service(FI, Obj, On, Update, Select) : false;
}

VPObjectStruct *KelmoMdlrDllGetObjByName(VrnMdlrFuncInfoStruct *FI, const char *Name, int Flags, bool Raw)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjByName>(FI, kVrnMdlrSlotGetObjByName, "KelmoMdlrDllGetObjByName");
    return service != nullptr ? service(FI, Name, Flags, Raw) : nullptr;
}

VPObjectStruct *KelmoMdlrDllGetObjPolyForm(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetObjPolyForm>(FI, kVrnMdlrSlotGetObjPolyForm, "KelmoMdlrDllGetObjPolyForm");
    return service != nullptr ? service(FI, Obj) : nullptr;
}

void KelmoMdlrDllInsertModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace, bool Plain, int LineWidth, bool ClearTemporaries, bool PropagateNames)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::InsertModelingFuncObj>(FI, kVrnMdlrSlotInsertModelingFuncObj, "KelmoMdlrDllInsertModelingFuncObj"))
        service(FI, Obj, Replace, Plain, LineWidth, ClearTemporaries, PropagateNames);
}

bool KelmoMdlrDllDeleteModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::DeleteModelingFuncObj>(FI, kVrnMdlrSlotDeleteModelingFuncObj, "KelmoMdlrDllDeleteModelingFuncObj");
    return service != nullptr ? service(FI, Obj) : false;
}

bool KelmoMdlrDllInsertModelingNewObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::InsertModelingNewObj>(FI, kVrnMdlrSlotInsertModelingNewObj, "KelmoMdlrDllInsertModelingNewObj");
    return service != nullptr ? service(FI, Obj) : false;
}

void KelmoMdlrDllGetSceneGeometryObjects(VrnMdlrFuncInfoStruct *FI, VrnDspBsList<VPObjectStruct *> *List, bool Raw, bool RootOnly, bool LeavesOnly)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::GetSceneGeometryObjects>(FI, kVrnMdlrSlotGetSceneGeometryObjects, "KelmoMdlrDllGetSceneGeometryObjects"))
        service(FI, List, Raw, RootOnly, LeavesOnly);
}

GMBBBboxStruct *KelmoMdlrDllGetSceneBBox(VrnMdlrFuncInfoStruct *FI, int Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetSceneBBox>(FI, kVrnMdlrSlotGetSceneBBox, "KelmoMdlrDllGetSceneBBox");
    return service != nullptr ? service(FI, Flag) : nullptr;
}

bool KelmoMdlrDllInsertOneDependency(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *DependentName)
{
    auto service = KelmoDllExtService<VrnMdlrService::InsertOneDependency>(FI, kVrnMdlrSlotInsertOneDependency, "KelmoMdlrDllInsertOneDependency");
    return service != nullptr ? service(FI, ObjectName, DependentName) : false;
}

bool KelmoMdlrDllRenameObject(VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName, bool Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::RenameObject>(FI, kVrnMdlrSlotRenameObject, "KelmoMdlrDllRenameObject");
    return service != nullptr ? service(FI, OldName, NewName, Flag) : false;
}

bool KelmoMdlrDllSaveFile(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *FileName, int Mode, bool ActiveSceneOnly, bool ByPrefix)
{
    auto service = KelmoDllExtService<VrnMdlrService::SaveFile>(FI, kVrnMdlrSlotSaveFile, "KelmoMdlrDllSaveFile");
    return service != nullptr ? service(FI, ObjectName, FileName, Mode, ActiveSceneOnly, ByPrefix) : false;
}

bool KelmoMdlrDllLoadFile(VrnMdlrFuncInfoStruct *FI, const char *FileName)
{
    auto service = KelmoDllExtService<VrnMdlrService::LoadFile>(FI, kVrnMdlrSlotLoadFile, "KelmoMdlrDllLoadFile");
    return service != nullptr ? service(FI, FileName) : false;
}

void KelmoMdlrDllSetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI, const char *Path)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetTestingSaveFilePath>(FI, kVrnMdlrSlotSetTestingSaveFilePath, "KelmoMdlrDllSetTestingSaveFilePath"))
        service(FI, Path);
}

const char *KelmoMdlrDllGetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetTestingSaveFilePath>(FI, kVrnMdlrSlotGetTestingSaveFilePath, "KelmoMdlrDllGetTestingSaveFilePath");
    return service != nullptr ? service(FI) : nullptr;
}

char *KelmoMdlrDllGetTempFileName(VrnMdlrFuncInfoStruct *FI, const char *Name)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetTempFileName>(FI, kVrnMdlrSlotGetTempFileName, "KelmoMdlrDllGetTempFileName");
    return service != nullptr ? service(FI, Name) : nullptr;
}

bool KelmoMdlrDllSetUniqueName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *BaseName)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetUniqueName>(FI, kVrnMdlrSlotSetUniqueName, "KelmoMdlrDllSetUniqueName");
    return service != nullptr ? service(FI, Obj, BaseName) : false;
}

void KelmoMdlrDllPushKeyEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrKeyEventFuncType Callback, void *UserData)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PushKeyEventFunc>(FI, kVrnMdlrSlotPushKeyEventFunc, "KelmoMdlrDllPushKeyEventFunc"))
        service(FI, Callback, UserData);
}

void KelmoMdlrDllPopKeyEventFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PopKeyEventFunc>(FI, kVrnMdlrSlotPopKeyEventFunc, "KelmoMdlrDllPopKeyEventFunc"))
        service(FI);
}

void KelmoMdlrDllPushMouseEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventFuncType Callback, int EventMask, int Kind, void *UserData)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PushMouseEventFunc>(FI, kVrnMdlrSlotPushMouseEventFunc, "KelmoMdlrDllPushMouseEventFunc"))
        service(FI, Callback, EventMask, Kind, UserData);
}

void KelmoMdlrDllPopMouseEventFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PopMouseEventFunc>(FI, kVrnMdlrSlotPopMouseEventFunc, "KelmoMdlrDllPopMouseEventFunc"))
        service(FI);
}

void KelmoMdlrDllPushGenericEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventFuncType Callback, bool Keep, VrnMdlrFuncInfoStruct *Owner, int CursorKind, double CursorSize)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PushGenericEventFunc>(FI, kVrnMdlrSlotPushGenericEventFunc, "KelmoMdlrDllPushGenericEventFunc"))
        service(FI, Callback, Keep, Owner, CursorKind, CursorSize);
}

void KelmoMdlrDllPopGenericEventFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::PopGenericEventFunc>(FI, kVrnMdlrSlotPopGenericEventFunc, "KelmoMdlrDllPopGenericEventFunc"))
        service(FI);
}

void KelmoMdlrDllRegisterGenericEventProcessorFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventProcessorType Processor, int Kind)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::RegisterGenericEventProcessorFunc>(FI, kVrnMdlrSlotRegisterGenericEventProcessorFunc, "KelmoMdlrDllRegisterGenericEventProcessorFunc"))
        service(FI, Processor, Kind);
}

VrnMdlrPickResultStruct KelmoMdlrDllGeometricObjectSelection(VrnMdlrFuncInfoStruct *FI, double X, double Y, int Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::GeometricObjectSelection>(FI, kVrnMdlrSlotGeometricObjectSelection, "KelmoMdlrDllGeometricObjectSelection");
    return service != nullptr ? service(FI, X, Y, Flag) : VrnMdlrPickResultStruct{};
}

void KelmoMdlrDllHighlightObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::HighlightObject>(FI, kVrnMdlrSlotHighlightObject, "KelmoMdlrDllHighlightObject"))
        service(FI, Obj, On);
}

int KelmoMdlrDllPickGeomObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask)
{
    auto service = KelmoDllExtService<VrnMdlrService::PickGeomObjTypeMask>(FI, kVrnMdlrSlotPickGeomObjTypeMask, "KelmoMdlrDllPickGeomObjTypeMask");
    return service != nullptr ? service(FI, Mask) : 0;
}

int KelmoMdlrDllPickKelmoObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask)
{
    auto service = KelmoDllExtService<VrnMdlrService::PickKelmoObjTypeMask>(FI, kVrnMdlrSlotPickKelmoObjTypeMask, "KelmoMdlrDllPickKelmoObjTypeMask");
    return service != nullptr ? service(FI, Mask) : 0;
}

VPObjectStruct *KelmoMdlrDllPickGeometry(VrnMdlrFuncInfoStruct *FI, int AttributeId)
{
    auto service = KelmoDllExtService<VrnMdlrService::PickGeometry>(FI, kVrnMdlrSlotPickGeometry, "KelmoMdlrDllPickGeometry");
    return service != nullptr ? service(FI, AttributeId) : nullptr;
}

void KelmoMdlrDllRegisterIdleFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrIdleFuncType Callback, bool Remove, void *UserData)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::RegisterIdleFunc>(FI, kVrnMdlrSlotRegisterIdleFunc, "KelmoMdlrDllRegisterIdleFunc"))
        service(FI, Callback, Remove, UserData);
}

int KelmoMdlrDllPopupMenu(VrnMdlrFuncInfoStruct *FI, const char *Labels, int X, int Y)
{
    auto service = KelmoDllExtService<VrnMdlrService::PopupMenu>(FI, kVrnMdlrSlotPopupMenu, "KelmoMdlrDllPopupMenu");
    return service != nullptr ? service(FI, Labels, X, Y) : -1;
}

char *KelmoMdlrDllPopupGetString(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial)
{
    auto service = KelmoDllExtService<VrnMdlrService::PopupGetString>(FI, kVrnMdlrSlotPopupGetString, "KelmoMdlrDllPopupGetString");
    return service != nullptr ? service(FI, Message, Initial) : nullptr;
}

bool KelmoMdlrDllPushGenericEvent(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventStruct *Event)
{
    auto service = KelmoDllExtService<VrnMdlrService::PushGenericEvent>(FI, kVrnMdlrSlotPushGenericEvent, "KelmoMdlrDllPushGenericEvent");
    return service != nullptr ? service(FI, Event) : false;
}

bool KelmoMdlrDllQuickOkApply(VrnMdlrFuncInfoStruct *FI, bool Flag)
{
    auto service = KelmoDllExtService<VrnMdlrService::QuickOkApply>(FI, kVrnMdlrSlotQuickOkApply, "KelmoMdlrDllQuickOkApply");
    return service != nullptr ? service(FI, Flag) : false;
}

double KelmoMdlrDllHandleMMouseSecondaryEventModifier(VrnMdlrFuncInfoStruct *FI, const double *Payload, int Index, bool *Started, double *Reference, int ParamIndex, bool NonNegative)
{
    auto service = KelmoDllExtService<VrnMdlrService::HandleMMouseSecondaryEventModifier>(FI, kVrnMdlrSlotHandleMMouseSecondaryEventModifier, "KelmoMdlrDllHandleMMouseSecondaryEventModifier");
    return service != nullptr ? service(FI, Payload, Index, Started, Reference, ParamIndex, NonNegative) : 0.0;
}

bool KelmoMdlrDllSetCursorPosition(VrnMdlrFuncInfoStruct *FI, int X, int Y)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetCursorPosition>(FI, kVrnMdlrSlotSetCursorPosition, "KelmoMdlrDllSetCursorPosition");
    return service != nullptr ? service(FI, X, Y) : false;
}

void KelmoMdlrDllGetCursorPosition(VrnMdlrFuncInfoStruct *FI, int *X, int *Y)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::GetCursorPosition>(FI, kVrnMdlrSlotGetCursorPosition, "KelmoMdlrDllGetCursorPosition"))
        service(FI, X, Y);
}

void KelmoMdlrDllSetCursorShape(VrnMdlrFuncInfoStruct *FI, int Shape)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SetCursorShape>(FI, kVrnMdlrSlotSetCursorShape, "KelmoMdlrDllSetCursorShape"))
        service(FI, Shape);
}

void KelmoMdlrDllCaptureCursorFocus(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, bool Capture)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::CaptureCursorFocus>(FI, kVrnMdlrSlotCaptureCursorFocus, "KelmoMdlrDllCaptureCursorFocus"))
        service(FI, Event, Capture);
}

bool KelmoMdlrDllObj2ScrnCoords(VrnMdlrFuncInfoStruct *FI, const double *Point, double *Screen, bool Normalised)
{
    auto service = KelmoDllExtService<VrnMdlrService::Obj2ScrnCoords>(FI, kVrnMdlrSlotObj2ScrnCoords, "KelmoMdlrDllObj2ScrnCoords");
    return service != nullptr ? service(FI, Point, Screen, Normalised) : false;
}

bool KelmoMdlrDllScrn2ObjCoords(VrnMdlrFuncInfoStruct *FI, const double *Screen, double *Point)
{
    auto service = KelmoDllExtService<VrnMdlrService::Scrn2ObjCoords>(FI, kVrnMdlrSlotScrn2ObjCoords, "KelmoMdlrDllScrn2ObjCoords");
    return service != nullptr ? service(FI, Screen, Point) : false;
}

bool KelmoMdlrDllGetViewDir(VrnMdlrFuncInfoStruct *FI, double *Direction)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetViewDir>(FI, kVrnMdlrSlotGetViewDir, "KelmoMdlrDllGetViewDir");
    return service != nullptr ? service(FI, Direction) : false;
}

bool KelmoMdlrDllSetViewDir(VrnMdlrFuncInfoStruct *FI, const double *Direction)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetViewDir>(FI, kVrnMdlrSlotSetViewDir, "KelmoMdlrDllSetViewDir");
    return service != nullptr ? service(FI, Direction) : false;
}

bool KelmoMdlrDllGetViewMat(VrnMdlrFuncInfoStruct *FI, double *Matrix)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetViewMat>(FI, kVrnMdlrSlotGetViewMat, "KelmoMdlrDllGetViewMat");
    return service != nullptr ? service(FI, Matrix) : false;
}

bool KelmoMdlrDllSetViewMat(VrnMdlrFuncInfoStruct *FI, const double *Matrix)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetViewMat>(FI, kVrnMdlrSlotSetViewMat, "KelmoMdlrDllSetViewMat");
    return service != nullptr ? service(FI, Matrix) : false;
}

bool KelmoMdlrDllGetProjMat(VrnMdlrFuncInfoStruct *FI, double *Matrix)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetProjMat>(FI, kVrnMdlrSlotGetProjMat, "KelmoMdlrDllGetProjMat");
    return service != nullptr ? service(FI, Matrix) : false;
}

bool KelmoMdlrDllHasViewWindow(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::HasViewWindow>(FI, kVrnMdlrSlotHasViewWindow, "KelmoMdlrDllHasViewWindow");
    return service != nullptr ? service(FI) : false;
}

const char *KelmoMdlrDllAddCamera(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera)
{
    auto service = KelmoDllExtService<VrnMdlrService::AddCamera>(FI, kVrnMdlrSlotAddCamera, "KelmoMdlrDllAddCamera");
    return service != nullptr ? service(FI, Name, Camera) : nullptr;
}

const char *KelmoMdlrDllSetViewCamera(VrnMdlrFuncInfoStruct *FI, const char *Name, int Steps)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetViewCamera>(FI, kVrnMdlrSlotSetViewCamera, "KelmoMdlrDllSetViewCamera");
    return service != nullptr ? service(FI, Name, Steps) : nullptr;
}

bool KelmoMdlrDllGetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspCameraParamsStruct *Camera)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetCameraProps>(FI, kVrnMdlrSlotGetCameraProps, "KelmoMdlrDllGetCameraProps");
    return service != nullptr ? service(FI, Name, Camera) : false;
}

bool KelmoMdlrDllGetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, VrnDspCameraParamsStruct *Camera)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetCrntViewCameraProps>(FI, kVrnMdlrSlotGetCrntViewCameraProps, "KelmoMdlrDllGetCrntViewCameraProps");
    return service != nullptr ? service(FI, Camera) : false;
}

bool KelmoMdlrDllSetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, const VrnDspCameraParamsStruct *Camera)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetCrntViewCameraProps>(FI, kVrnMdlrSlotSetCrntViewCameraProps, "KelmoMdlrDllSetCrntViewCameraProps");
    return service != nullptr ? service(FI, Camera) : false;
}

const char *KelmoMdlrDllSetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera, int Steps)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetCameraProps>(FI, kVrnMdlrSlotSetCameraProps, "KelmoMdlrDllSetCameraProps");
    return service != nullptr ? service(FI, Name, Camera, Steps) : nullptr;
}

const char *KelmoMdlrDllAddLight(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light)
{
    auto service = KelmoDllExtService<VrnMdlrService::AddLight>(FI, kVrnMdlrSlotAddLight, "KelmoMdlrDllAddLight");
    return service != nullptr ? service(FI, Name, Light) : nullptr;
}

bool KelmoMdlrDllGetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspLightParamsStruct *Light)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetLightProps>(FI, kVrnMdlrSlotGetLightProps, "KelmoMdlrDllGetLightProps");
    return service != nullptr ? service(FI, Name, Light) : false;
}

bool KelmoMdlrDllSetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetLightProps>(FI, kVrnMdlrSlotSetLightProps, "KelmoMdlrDllSetLightProps");
    return service != nullptr ? service(FI, Name, Light) : false;
}

bool KelmoMdlrDllClearObjectMark(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::ClearObjectMark>(FI, kVrnMdlrSlotClearObjectMark, "KelmoMdlrDllClearObjectMark");
    return service != nullptr ? service(FI, Obj) : false;
}

void KelmoMdlrDllRedrawScreen(VrnMdlrFuncInfoStruct *FI)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::RedrawScreen>(FI, kVrnMdlrSlotRedrawScreen, "KelmoMdlrDllRedrawScreen"))
        service(FI);
}

void KelmoMdlrDllRequestIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, bool Clear)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::RequestIntermediateUpdate>(FI, kVrnMdlrSlotRequestIntermediateUpdate, "KelmoMdlrDllRequestIntermediateUpdate"))
        service(FI, Clear);
}

int KelmoMdlrDllEnableIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, int Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::EnableIntermediateUpdate>(FI, kVrnMdlrSlotEnableIntermediateUpdate, "KelmoMdlrDllEnableIntermediateUpdate");
    return service != nullptr ? service(FI, Value) : 0;
}

int KelmoMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoStruct *FI, int Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::EnableIntermediateRefresh>(FI, kVrnMdlrSlotEnableIntermediateRefresh, "KelmoMdlrDllEnableIntermediateRefresh");
    return service != nullptr ? service(FI, Value) : 0;
}

bool KelmoMdlrDllEnablePanelUpdate(VrnMdlrFuncInfoStruct *FI, int Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::EnablePanelUpdate>(FI, kVrnMdlrSlotEnablePanelUpdate, "KelmoMdlrDllEnablePanelUpdate");
    return service != nullptr ? service(FI, Value) : false;
}

bool KelmoMdlrDllActivateAnimation(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    auto service = KelmoDllExtService<VrnMdlrService::ActivateAnimation>(FI, kVrnMdlrSlotActivateAnimation, "KelmoMdlrDllActivateAnimation");
    return service != nullptr ? service(FI, Obj) : false;
}

bool KelmoMdlrDllSetAnimationUpdateFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrAnimationUpdateFuncType Callback, bool Add)
{
    auto service = KelmoDllExtService<VrnMdlrService::SetAnimationUpdateFunc>(FI, kVrnMdlrSlotSetAnimationUpdateFunc, "KelmoMdlrDllSetAnimationUpdateFunc");
    return service != nullptr ? service(FI, Callback, Add) : false;
}

void *KelmoMdlrDllCreateNewOffscreenWindow(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::CreateNewOffscreenWindow>(FI, kVrnMdlrSlotCreateNewOffscreenWindow, "KelmoMdlrDllCreateNewOffscreenWindow");
    return service != nullptr ? service(FI) : nullptr;
}

bool KelmoMdlrDllReleaseOffscreenWindow(VrnMdlrFuncInfoStruct *FI, void *Window)
{
    auto service = KelmoDllExtService<VrnMdlrService::ReleaseOffscreenWindow>(FI, kVrnMdlrSlotReleaseOffscreenWindow, "KelmoMdlrDllReleaseOffscreenWindow");
    return service != nullptr ? service(FI, Window) : false;
}

void KelmoMdlrDllSelectObjects(VrnMdlrFuncInfoStruct *FI, int Mode, VrnDspBsList<VPObjectStruct *> *Objects, VrnDspBsList<VPPolygonStruct *> *Polygons)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::SelectObjects>(FI, kVrnMdlrSlotSelectObjects, "KelmoMdlrDllSelectObjects"))
        service(FI, Mode, Objects, Polygons);
}

bool KelmoMdlrDllGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *FI, const char *Line1, const char *Line2)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputConfirm>(FI, kVrnMdlrSlotGetAsyncInputConfirm, "KelmoMdlrDllGetAsyncInputConfirm");
    return service != nullptr ? service(FI, Line1, Line2) : false;
}

bool KelmoMdlrDllShowErrorDialog(VrnMdlrFuncInfoStruct *FI, const char *Text)
{
    auto service = KelmoDllExtService<VrnMdlrService::ShowErrorDialog>(FI, kVrnMdlrSlotShowErrorDialog, "KelmoMdlrDllShowErrorDialog");
    return service != nullptr ? service(FI, Text) : false;
}

bool KelmoMdlrDllGetAsyncInputEditStr(VrnMdlrFuncInfoStruct *FI, const char *Title, wchar_t **Text)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputEditStr>(FI, kVrnMdlrSlotGetAsyncInputEditStr, "KelmoMdlrDllGetAsyncInputEditStr");
    return service != nullptr ? service(FI, Title, Text) : false;
}

bool KelmoMdlrDllGetAsyncInputDirName(VrnMdlrFuncInfoStruct *FI, const char *Message, char **Path)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputDirName>(FI, kVrnMdlrSlotGetAsyncInputDirName, "KelmoMdlrDllGetAsyncInputDirName");
    return service != nullptr ? service(FI, Message, Path) : false;
}

bool KelmoMdlrDllGetAsyncInputSymbol(VrnMdlrFuncInfoStruct *FI, int *Code, char **Font)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputSymbol>(FI, kVrnMdlrSlotGetAsyncInputSymbol, "KelmoMdlrDllGetAsyncInputSymbol");
    return service != nullptr ? service(FI, Code, Font) : false;
}

bool KelmoMdlrDllGetAsyncInputFileName(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Wildcard, char **Path)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputFileName>(FI, kVrnMdlrSlotGetAsyncInputFileName, "KelmoMdlrDllGetAsyncInputFileName");
    return service != nullptr ? service(FI, Message, Wildcard, Path) : false;
}

bool KelmoMdlrDllGetAsyncInputReal(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Value)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputReal>(FI, kVrnMdlrSlotGetAsyncInputReal, "KelmoMdlrDllGetAsyncInputReal");
    return service != nullptr ? service(FI, Title, Message, Value) : false;
}

bool KelmoMdlrDllGetAsyncInputPoint(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Point)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputPoint>(FI, kVrnMdlrSlotGetAsyncInputPoint, "KelmoMdlrDllGetAsyncInputPoint");
    return service != nullptr ? service(FI, Title, Message, Point) : false;
}

bool KelmoMdlrDllGetAsyncInputColor(VrnMdlrFuncInfoStruct *FI, unsigned char *Red, unsigned char *Green, unsigned char *Blue, int ParamIndex)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputColor>(FI, kVrnMdlrSlotGetAsyncInputColor, "KelmoMdlrDllGetAsyncInputColor");
    return service != nullptr ? service(FI, Red, Green, Blue, ParamIndex) : false;
}

bool KelmoMdlrDllGetAsyncInputColorMap(VrnMdlrFuncInfoStruct *FI, VrnMdlrColorMapList *ColorMap)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetAsyncInputColorMap>(FI, kVrnMdlrSlotGetAsyncInputColorMap, "KelmoMdlrDllGetAsyncInputColorMap");
    return service != nullptr ? service(FI, ColorMap) : false;
}

const unsigned char *KelmoMdlrDllGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, double T)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetMapColorRGBFromFloat>(FI, kVrnMdlrSlotGetMapColorRGBFromFloat, "KelmoMdlrDllGetMapColorRGBFromFloat");
    return service != nullptr ? service(FI, ColorMap, T) : nullptr;
}

VPObjectStruct *KelmoMdlrDllGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, int Count)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetMapColorBarAsPolys>(FI, kVrnMdlrSlotGetMapColorBarAsPolys, "KelmoMdlrDllGetMapColorBarAsPolys");
    return service != nullptr ? service(FI, ColorMap, Count) : nullptr;
}

void KelmoMdlrDllCallFunctionById(VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName, bool NoButtons)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::CallFunctionById>(FI, kVrnMdlrSlotCallFunctionById, "KelmoMdlrDllCallFunctionById"))
        service(FI, FuncId, ResultName, NoButtons);
}

VrnMdlrFuncTableStruct *KelmoMdlrDllGetFuncTableByFuncId(VrnMdlrFuncInfoStruct *FI, int FuncId)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetFuncTableByFuncId>(FI, kVrnMdlrSlotGetFuncTableByFuncId, "KelmoMdlrDllGetFuncTableByFuncId");
    return service != nullptr ? service(FI, FuncId) : nullptr;
}

VrnMdlrFuncTableStruct *KelmoMdlrDllGetFuncTableByStrId(VrnMdlrFuncInfoStruct *FI, const char *StrId)
{
    auto service = KelmoDllExtService<VrnMdlrService::GetFuncTableByStrId>(FI, kVrnMdlrSlotGetFuncTableByStrId, "KelmoMdlrDllGetFuncTableByStrId");
    return service != nullptr ? service(FI, StrId) : nullptr;
}

bool KelmoMdlrDllVerifyCurveDomain(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdCrvStruct *Curve, double T, bool Strict)
{
    auto service = KelmoDllExtService<VrnMdlrService::VerifyCurveDomain>(FI, kVrnMdlrSlotVerifyCurveDomain, "KelmoMdlrDllVerifyCurveDomain");
    return service != nullptr ? service(FI, Name, Curve, T, Strict) : false;
}

bool KelmoMdlrDllVerifySurfaceDomain(VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdSrfStruct *Surface, double U, double V, bool Strict)
{
    auto service = KelmoDllExtService<VrnMdlrService::VerifySurfaceDomain>(FI, kVrnMdlrSlotVerifySurfaceDomain, "KelmoMdlrDllVerifySurfaceDomain");
    return service != nullptr ? service(FI, Name, Surface, U, V, Strict) : false;
}

MvarMVStruct *KelmoMdlrDllParseExplicitPolyForm(VrnMdlrFuncInfoStruct *FI, int Dimension, const char *Text)
{
    auto service = KelmoDllExtService<VrnMdlrService::ParseExplicitPolyForm>(FI, kVrnMdlrSlotParseExplicitPolyForm, "KelmoMdlrDllParseExplicitPolyForm");
    return service != nullptr ? service(FI, Dimension, Text) : nullptr;
}

VrnMdlrThread *KelmoMdlrDllCreateAndRunNewThread(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadFuncType Callback)
{
    auto service = KelmoDllExtService<VrnMdlrService::CreateAndRunNewThread>(FI, kVrnMdlrSlotCreateAndRunNewThread, "KelmoMdlrDllCreateAndRunNewThread");
    return service != nullptr ? service(FI, Joinable, Callback) : nullptr;
}

VrnMdlrThread *KelmoMdlrDllCreateAndRunNewThreadWithParams(VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadDataFuncType Callback, void *UserData)
{
    auto service = KelmoDllExtService<VrnMdlrService::CreateAndRunNewThreadWithParams>(FI, kVrnMdlrSlotCreateAndRunNewThreadWithParams, "KelmoMdlrDllCreateAndRunNewThreadWithParams");
    return service != nullptr ? service(FI, Joinable, Callback, UserData) : nullptr;
}

bool KelmoMdlrDllTestThreadDestroy(VrnMdlrFuncInfoStruct *FI)
{
    auto service = KelmoDllExtService<VrnMdlrService::TestThreadDestroy>(FI, kVrnMdlrSlotTestThreadDestroy, "KelmoMdlrDllTestThreadDestroy");
    return service != nullptr ? service(FI) : false;
}

void KelmoMdlrDllStopThread(VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::StopThread>(FI, kVrnMdlrSlotStopThread, "KelmoMdlrDllStopThread"))
        service(FI, Thread);
}

void KelmoMdlrDllTriggerModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::TriggerModelingFunc>(FI, kVrnMdlrSlotTriggerModelingFunc, "KelmoMdlrDllTriggerModelingFunc"))
        service(FI, Event);
}

int KelmoMdlrDllTriggerActiveModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event)
{
    auto service = KelmoDllExtService<VrnMdlrService::TriggerActiveModelingFunc>(FI, kVrnMdlrSlotTriggerActiveModelingFunc, "KelmoMdlrDllTriggerActiveModelingFunc");
    return service != nullptr ? service(FI, Event) : 0;
}

VPObjectStruct *KelmoMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    return KelmoMdlrDllGetObjPolyForm(FI, Obj);
}
