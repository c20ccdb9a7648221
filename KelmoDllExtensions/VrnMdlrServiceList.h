// The plug-in boundary, spelled once: one row per service of the program's
// service table, in slot order. The slot enum, the slot names, each slot's
// signature, the KelmoMdlrDll declarations plug-ins call and the forwarders
// of the API library are all generated from this list, so they cannot drift
// apart. The order is a contract between separately built libraries: rows
// are only ever appended.
//
//   X(Name, Return, Failure, (Parameters), (Arguments))
//       a service whose KelmoMdlrDll function passes its arguments on
//       unchanged; Failure is what it gives when the program does not serve
//       the slot (empty for void).
//   OWN(Name, Return, (Parameters))
//       a slot whose KelmoMdlrDll function is written by hand (printf-style
//       texts, registration without a call record, a changed argument list).
//
// Every service takes the caller's call record first. Unless a note says
// otherwise a service runs on the GUI thread only, returns nothing the
// caller must free, and leaves the caller's objects the caller's.
#ifndef VRN_MDLR_SERVICE_LIST_H
#define VRN_MDLR_SERVICE_LIST_H

#define VRN_MDLR_SERVICE_LIST(X, OWN) \
    OWN(Register, bool, (VrnMdlrFuncInfoStruct *FI, VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupName, const char *const *GroupIcon, int Version)) \
    OWN(PrintLine, void, (VrnMdlrFuncInfoStruct *FI, int Level, const char *Text)) \
    OWN(StatusPrintf, void, (VrnMdlrFuncInfoStruct *FI, int Field, const char *Text)) \
    /* Script code and interpreters. */ \
    X(AppendScriptCode, void, , (VrnMdlrFuncInfoStruct *FI, const char *Text), (FI, Text)) \
    OWN(InterpPrintf, void, (VrnMdlrFuncInfoStruct *FI, int Kind, const char *Text)) \
    X(RegisterInterpFunc, int, -1, (VrnMdlrFuncInfoStruct *FI, VrnMdlrInterpFuncType Callback, const char *Name, const char *Prompt, const char *Extension, uint64_t Flag), (FI, Callback, Name, Prompt, Extension, Flag)) \
    /* Reports of computed values. */ \
    X(ReportNumericRetValue, void, , (VrnMdlrFuncInfoStruct *FI, const char *Name, double Value), (FI, Name, Value)) \
    X(ReportVectorRetValue, void, , (VrnMdlrFuncInfoStruct *FI, const char *Name, const double *Vector), (FI, Name, Vector)) \
    X(ReportCtlptRetValue, void, , (VrnMdlrFuncInfoStruct *FI, const char *Name, int PointType, const double *Coords), (FI, Name, PointType, Coords)) \
    /* Menu controls of functions without an icon. */ \
    X(SetModelingFuncMenuValue, void, , (VrnMdlrFuncInfoStruct *FI, const char *StrId, const VrnDspActionArgStruct *Value), (FI, StrId, Value)) \
    X(GetModelingFuncMenuValue, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *StrId, VrnDspActionArgStruct *Value), (FI, StrId, Value)) \
    X(EnableModelingFuncMenu, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *StrId, bool Enable), (FI, StrId, Enable)) \
    /* Parameters and the panel's controls. */ \
    X(GetInputParameter, bool, false, (VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int Unused), (FI, Index, Value, Unused)) \
    X(GetInputParameters, VrnMdlrLclDataClass *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(SetInputParameter, bool, false, (VrnMdlrFuncInfoStruct *FI, int Index, const void *Value), (FI, Index, Value)) \
    X(SetInputParameters, bool, false, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(EnableInputParameter, bool, false, (VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex), (FI, Enable, Index, SubIndex)) \
    X(SetIntInputDomain, bool, false, (VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int SubIndex), (FI, Minimum, Maximum, Index, SubIndex)) \
    X(SetRealInputDomain, bool, false, (VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index, int SubIndex), (FI, Minimum, Maximum, Index, SubIndex)) \
    X(ChangeButtonText, void, , (VrnMdlrFuncInfoStruct *FI, int Index, const char *Text), (FI, Index, Text)) \
    X(SetParamButtonColor, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue), (FI, Index, Red, Green, Blue)) \
    /* Scene queries. */ \
    /* GetSceneObjectNames: a null-ended array of names; the caller frees each name and the array with VornFree. */ \
    X(GetSceneObjectNames, char **, nullptr, (VrnMdlrFuncInfoStruct *FI, int TypeMask), (FI, TypeMask)) \
    X(FetchCurveList, CagdCrvStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names), (FI, Title, Names)) \
    X(FetchSurfaceList, CagdSrfStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names), (FI, Title, Names)) \
    X(FetchObjectList, VPObjectStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Title, KelmoMdlrDllListValsClass *Names), (FI, Title, Names)) \
    /* List grids and panel controls. */ \
    X(SetListGridParams, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Which, const wchar_t *Titles, int Flag), (FI, Index, Which, Titles, Flag)) \
    /* GetListGridCellValue: writes at most 512 bytes into Buffer. */ \
    X(GetListGridCellValue, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column, char *Buffer), (FI, Index, Row, Column, Buffer)) \
    X(SetListEntryColor, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Red, int Green, int Blue), (FI, Index, Row, Red, Green, Blue)) \
    X(SetListPrintfFormatStr, void, , (VrnMdlrFuncInfoStruct *FI, int Index, const char *Format), (FI, Index, Format)) \
    X(SetListTitle, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Which, int Position, const char *Text), (FI, Index, Which, Position, Text)) \
    X(SetListSemanticSize, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns), (FI, Index, Rows, Columns)) \
    X(SetPanelExtraData, void *, nullptr, (VrnMdlrFuncInfoStruct *FI, void *Data), (FI, Data)) \
    X(SetSelectionParamData, void, , (VrnMdlrFuncInfoStruct *FI, int Index, int Selected, const char *Items, const char *Extra), (FI, Index, Selected, Items, Extra)) \
    X(RefreshPanelParams, void, , (VrnMdlrFuncInfoStruct *FI, int Index, const char *Options, int Selected), (FI, Index, Options, Selected)) \
    /* Files. */ \
    /* GetAllFilesNamesInDirectory: a null-ended array of paths; the caller frees each and the array with VornFree. */ \
    X(GetAllFilesNamesInDirectory, char **, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Directory, const char *Patterns, int Flags), (FI, Directory, Patterns, Flags)) \
    /* Scene objects. */ \
    X(SetObjectVisible, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible), (FI, Obj, Visible)) \
    X(SetObjectSaveable, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable, bool WithChildren), (FI, Obj, Saveable, WithChildren)) \
    X(SetObjectSelectable, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable, bool WithChildren), (FI, Obj, Selectable, WithChildren)) \
    X(EditObjectGeometry, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Flag1, int Flag2, int Flag3), (FI, Obj, Flag1, Flag2, Flag3)) \
    X(SyncOGLPropsVornObj, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    X(SetObjectName, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name), (FI, Obj, Name)) \
    X(SetObjHierarchyName, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name), (FI, Obj, Name)) \
    X(SetObjHierarchyProp, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Property, const void *Value, bool Flag), (FI, Obj, Property, Value, Flag)) \
    /* GetObjectMatrix: a buffer of the host that the next call overwrites; null for a unit matrix. */ \
    X(GetObjectMatrix, double *, nullptr, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* SetObjectMatrix: the host copies the 16 doubles. */ \
    X(SetObjectMatrix, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const double *Matrix, bool Flag), (FI, Obj, Matrix, Flag)) \
    X(GetObjectWrapper, VrnDspDbObjectClass *, nullptr, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* System properties and settings records. */ \
    /* GetKelmoSystemProps: the host's record; read it, never free it. */ \
    X(GetKelmoSystemProps, VrnMdlrSystemPropsStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(GetObjectOGLProps, VrnDspOglObjectPropsClass *, nullptr, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    X(GetDefaultOGLProps, VrnDspOglObjectPropsClass *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(SetTextureFromImage, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const unsigned char *Pixels, int Width, int Height, bool Alpha, const double *TextureScale, int Flags), (FI, Obj, Pixels, Width, Height, Alpha, TextureScale, Flags)) \
    X(GetWindowOGLProps, VrnDspOglWindowPropsClass *, nullptr, (VrnMdlrFuncInfoStruct *FI, int *Width, int *Height), (FI, Width, Height)) \
    X(GetConfigProps, VrnDspConfigPanelPropsStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(GetGridShadowProps, VrnDspGridShadowPropsStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(GetMouseSenseProps, VrnDspMouseSensePropsStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    /* Panels. */ \
    X(GetObjectPanelFuncInfo, VrnMdlrFuncInfoStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name), (FI, Name)) \
    X(GetPanelCommonState, VrnMdlrPanelCommonStateStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    /* Objects shown and temporary display. */ \
    X(ShowObject, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible), (FI, Obj, Visible)) \
    /* AddTempDisplayObject: the host takes Obj over (frees it when the temporary display is cleared). */ \
    OWN(AddTempDisplayObject, void, (VrnMdlrFuncInfoStruct *FI, bool Preview, VPObjectStruct *Obj, bool Rebuild, int LineWidth, int Colour, bool ControlMesh)) \
    /* RemoveTempDisplayObject: with Free the host frees Obj; without, Obj is the caller's again. */ \
    X(RemoveTempDisplayObject, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free), (FI, Obj, Free)) \
    X(ClearThisModelingFuncTempDisplayObjs, int, 0, (VrnMdlrFuncInfoStruct *FI, bool Free), (FI, Free)) \
    X(IsTempDisplayEmpty, bool, true, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    OWN(ClearTempDisplayObjs, void, (VrnMdlrFuncInfoStruct *FI)) \
    /* Control-point weights. */ \
    X(FFWeight2CircRadius, double, 0.0, (VrnMdlrFuncInfoStruct *FI, double Weight), (FI, Weight)) \
    X(CircRadius2FFWeight, double, 0.0, (VrnMdlrFuncInfoStruct *FI, double Radius), (FI, Radius)) \
    /* Scene objects. */ \
    X(TempObjTransform, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On, VrnMdlrTransformUpdateStruct *Update, bool Select), (FI, Obj, On, Update, Select)) \
    /* GetObjByName: the scene's own object (or the host's cached transformed copy): never free it. */ \
    X(GetObjByName, VPObjectStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name, int Flags, bool Raw), (FI, Name, Flags, Raw)) \
    /* GetObjPolyForm: a new object the caller frees with VPFreeObject. */ \
    X(GetObjPolyForm, VPObjectStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* Results. */ \
    /* InsertModelingFuncObj: the host takes Obj over, also when it refuses it. */ \
    X(InsertModelingFuncObj, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace, bool Plain, int LineWidth, bool ClearTemporaries, bool PropagateNames), (FI, Obj, Replace, Plain, LineWidth, ClearTemporaries, PropagateNames)) \
    X(DeleteModelingFuncObj, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* InsertModelingNewObj: the host takes Obj over when it returns true. */ \
    X(InsertModelingNewObj, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* Scene queries and files. */ \
    X(GetSceneGeometryObjects, void, , (VrnMdlrFuncInfoStruct *FI, VrnDspBsList<VPObjectStruct *> *List, bool Raw, bool RootOnly, bool LeavesOnly), (FI, List, Raw, RootOnly, LeavesOnly)) \
    X(GetSceneBBox, GMBBBboxStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, int Flag), (FI, Flag)) \
    X(InsertOneDependency, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *DependentName), (FI, ObjectName, DependentName)) \
    X(RenameObject, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName, bool Flag), (FI, OldName, NewName, Flag)) \
    X(SaveFile, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *FileName, int Mode, bool ActiveSceneOnly, bool ByPrefix), (FI, ObjectName, FileName, Mode, ActiveSceneOnly, ByPrefix)) \
    X(LoadFile, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *FileName), (FI, FileName)) \
    X(SetTestingSaveFilePath, void, , (VrnMdlrFuncInfoStruct *FI, const char *Path), (FI, Path)) \
    /* GetTestingSaveFilePath: the host's text, valid until the next SetTestingSaveFilePath. */ \
    X(GetTestingSaveFilePath, const char *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    /* GetTempFileName: a new name the caller frees with VornFree; null on failure. */ \
    X(GetTempFileName, char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name), (FI, Name)) \
    /* Names. */ \
    X(SetUniqueName, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *BaseName), (FI, Obj, BaseName)) \
    /* Input-handler stacks and generic events. */ \
    X(PushKeyEventFunc, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrKeyEventFuncType Callback, void *UserData), (FI, Callback, UserData)) \
    X(PopKeyEventFunc, void, , (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(PushMouseEventFunc, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventFuncType Callback, int EventMask, int Kind, void *UserData), (FI, Callback, EventMask, Kind, UserData)) \
    X(PopMouseEventFunc, void, , (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(PushGenericEventFunc, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventFuncType Callback, bool Keep, VrnMdlrFuncInfoStruct *Owner, int CursorKind, double CursorSize), (FI, Callback, Keep, Owner, CursorKind, CursorSize)) \
    X(PopGenericEventFunc, void, , (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(RegisterGenericEventProcessorFunc, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventProcessorType Processor, int Kind), (FI, Processor, Kind)) \
    /* Picking. */ \
    X(GeometricObjectSelection, VrnMdlrPickResultStruct, VrnMdlrPickResultStruct{}, (VrnMdlrFuncInfoStruct *FI, double X, double Y, int Flag), (FI, X, Y, Flag)) \
    X(HighlightObject, void, , (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On), (FI, Obj, On)) \
    X(PickGeomObjTypeMask, int, 0, (VrnMdlrFuncInfoStruct *FI, int Mask), (FI, Mask)) \
    X(PickKelmoObjTypeMask, int, 0, (VrnMdlrFuncInfoStruct *FI, int Mask), (FI, Mask)) \
    X(PickGeometry, VPObjectStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, int AttributeId), (FI, AttributeId)) \
    /* Idle functions. */ \
    X(RegisterIdleFunc, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrIdleFuncType Callback, bool Remove, void *UserData), (FI, Callback, Remove, UserData)) \
    /* Popup menus and prompts. */ \
    X(PopupMenu, int, -1, (VrnMdlrFuncInfoStruct *FI, const char *Labels, int X, int Y), (FI, Labels, X, Y)) \
    /* PopupGetString: a new text (empty on Cancel, never null) the caller frees with VornFree. */ \
    X(PopupGetString, char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial), (FI, Message, Initial)) \
    /* Generic events. */ \
    /* PushGenericEvent: safe on worker threads; the host takes Event over (new-allocated) and deletes it. */ \
    X(PushGenericEvent, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventStruct *Event), (FI, Event)) \
    /* Results. */ \
    X(QuickOkApply, bool, false, (VrnMdlrFuncInfoStruct *FI, bool Flag), (FI, Flag)) \
    /* Multi-mouse input. */ \
    X(HandleMMouseSecondaryEventModifier, double, 0.0, (VrnMdlrFuncInfoStruct *FI, const double *Payload, int Index, bool *Started, double *Reference, int ParamIndex, bool NonNegative), (FI, Payload, Index, Started, Reference, ParamIndex, NonNegative)) \
    /* Cursors and views. */ \
    X(SetCursorPosition, bool, false, (VrnMdlrFuncInfoStruct *FI, int X, int Y), (FI, X, Y)) \
    X(GetCursorPosition, void, , (VrnMdlrFuncInfoStruct *FI, int *X, int *Y), (FI, X, Y)) \
    X(SetCursorShape, void, , (VrnMdlrFuncInfoStruct *FI, int Shape), (FI, Shape)) \
    X(CaptureCursorFocus, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, bool Capture), (FI, Event, Capture)) \
    X(Obj2ScrnCoords, bool, false, (VrnMdlrFuncInfoStruct *FI, const double *Point, double *Screen, bool Normalised), (FI, Point, Screen, Normalised)) \
    X(Scrn2ObjCoords, bool, false, (VrnMdlrFuncInfoStruct *FI, const double *Screen, double *Point), (FI, Screen, Point)) \
    X(GetViewDir, bool, false, (VrnMdlrFuncInfoStruct *FI, double *Direction), (FI, Direction)) \
    X(SetViewDir, bool, false, (VrnMdlrFuncInfoStruct *FI, const double *Direction), (FI, Direction)) \
    X(GetViewMat, bool, false, (VrnMdlrFuncInfoStruct *FI, double *Matrix), (FI, Matrix)) \
    X(SetViewMat, bool, false, (VrnMdlrFuncInfoStruct *FI, const double *Matrix), (FI, Matrix)) \
    X(GetProjMat, bool, false, (VrnMdlrFuncInfoStruct *FI, double *Matrix), (FI, Matrix)) \
    X(HasViewWindow, bool, false, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    /* Cameras and lights. */ \
    /* AddCamera: the camera's name in a buffer the next call overwrites. */ \
    X(AddCamera, const char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera), (FI, Name, Camera)) \
    X(SetViewCamera, const char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name, int Steps), (FI, Name, Steps)) \
    X(GetCameraProps, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspCameraParamsStruct *Camera), (FI, Name, Camera)) \
    X(GetCrntViewCameraProps, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnDspCameraParamsStruct *Camera), (FI, Camera)) \
    X(SetCrntViewCameraProps, bool, false, (VrnMdlrFuncInfoStruct *FI, const VrnDspCameraParamsStruct *Camera), (FI, Camera)) \
    X(SetCameraProps, const char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspCameraParamsStruct *Camera, int Steps), (FI, Name, Camera, Steps)) \
    X(AddLight, const char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light), (FI, Name, Light)) \
    X(GetLightProps, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspLightParamsStruct *Light), (FI, Name, Light)) \
    X(SetLightProps, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Name, const VrnDspLightParamsStruct *Light), (FI, Name, Light)) \
    /* Scene objects. */ \
    X(ClearObjectMark, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    /* Redraws and intermediate updates. */ \
    X(RedrawScreen, void, , (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(RequestIntermediateUpdate, void, , (VrnMdlrFuncInfoStruct *FI, bool Clear), (FI, Clear)) \
    X(EnableIntermediateUpdate, int, 0, (VrnMdlrFuncInfoStruct *FI, int Value), (FI, Value)) \
    X(EnableIntermediateRefresh, int, 0, (VrnMdlrFuncInfoStruct *FI, int Value), (FI, Value)) \
    X(EnablePanelUpdate, bool, false, (VrnMdlrFuncInfoStruct *FI, int Value), (FI, Value)) \
    /* Animation. */ \
    X(ActivateAnimation, bool, false, (VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj), (FI, Obj)) \
    X(SetAnimationUpdateFunc, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnMdlrAnimationUpdateFuncType Callback, bool Add), (FI, Callback, Add)) \
    /* Offscreen windows. */ \
    X(CreateNewOffscreenWindow, void *, nullptr, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(ReleaseOffscreenWindow, bool, false, (VrnMdlrFuncInfoStruct *FI, void *Window), (FI, Window)) \
    /* Selection. */ \
    X(SelectObjects, void, , (VrnMdlrFuncInfoStruct *FI, int Mode, VrnDspBsList<VPObjectStruct *> *Objects, VrnDspBsList<VPPolygonStruct *> *Polygons), (FI, Mode, Objects, Polygons)) \
    /* Dialogs and colour maps. */ \
    X(GetAsyncInputConfirm, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Line1, const char *Line2), (FI, Line1, Line2)) \
    X(ShowErrorDialog, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Text), (FI, Text)) \
    /* GetAsyncInputEditStr: on OK *Text is a new text the caller frees with VornFree. */ \
    X(GetAsyncInputEditStr, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Title, wchar_t **Text), (FI, Title, Text)) \
    X(GetAsyncInputDirName, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Message, char **Path), (FI, Message, Path)) \
    X(GetAsyncInputSymbol, bool, false, (VrnMdlrFuncInfoStruct *FI, int *Code, char **Font), (FI, Code, Font)) \
    X(GetAsyncInputFileName, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Wildcard, char **Path), (FI, Message, Wildcard, Path)) \
    X(GetAsyncInputReal, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Value), (FI, Title, Message, Value)) \
    X(GetAsyncInputPoint, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message, double *Point), (FI, Title, Message, Point)) \
    X(GetAsyncInputColor, bool, false, (VrnMdlrFuncInfoStruct *FI, unsigned char *Red, unsigned char *Green, unsigned char *Blue, int ParamIndex), (FI, Red, Green, Blue, ParamIndex)) \
    X(GetAsyncInputColorMap, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnMdlrColorMapList *ColorMap), (FI, ColorMap)) \
    /* GetMapColorRGBFromFloat: three bytes in a buffer the next call overwrites. */ \
    X(GetMapColorRGBFromFloat, const unsigned char *, nullptr, (VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, double T), (FI, ColorMap, T)) \
    /* GetMapColorBarAsPolys: a new object the caller frees with VPFreeObject. */ \
    X(GetMapColorBarAsPolys, VPObjectStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *ColorMap, int Count), (FI, ColorMap, Count)) \
    /* Function control. */ \
    X(CallFunctionById, void, , (VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName, bool NoButtons), (FI, FuncId, ResultName, NoButtons)) \
    X(GetFuncTableByFuncId, VrnMdlrFuncTableStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, int FuncId), (FI, FuncId)) \
    X(GetFuncTableByStrId, VrnMdlrFuncTableStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, const char *StrId), (FI, StrId)) \
    /* Domains and explicit forms. */ \
    X(VerifyCurveDomain, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdCrvStruct *Curve, double T, bool Strict), (FI, Name, Curve, T, Strict)) \
    X(VerifySurfaceDomain, bool, false, (VrnMdlrFuncInfoStruct *FI, const char *Name, const CagdSrfStruct *Surface, double U, double V, bool Strict), (FI, Name, Surface, U, V, Strict)) \
    /* ParseExplicitPolyForm: a new multivariate the caller frees with MvarMVFree. */ \
    X(ParseExplicitPolyForm, MvarMVStruct *, nullptr, (VrnMdlrFuncInfoStruct *FI, int Dimension, const char *Text), (FI, Dimension, Text)) \
    /* Worker threads. */ \
    /* CreateAndRunNewThread: the host owns the thread; stop it with StopThread. */ \
    X(CreateAndRunNewThread, VrnMdlrThread *, nullptr, (VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadFuncType Callback), (FI, Joinable, Callback)) \
    X(CreateAndRunNewThreadWithParams, VrnMdlrThread *, nullptr, (VrnMdlrFuncInfoStruct *FI, bool Joinable, VrnMdlrThreadDataFuncType Callback, void *UserData), (FI, Joinable, Callback, UserData)) \
    /* TestThreadDestroy: safe on worker threads: true when the worker should end. */ \
    X(TestThreadDestroy, bool, false, (VrnMdlrFuncInfoStruct *FI), (FI)) \
    X(StopThread, void, , (VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread), (FI, Thread)) \
    /* Function control. */ \
    X(TriggerModelingFunc, void, , (VrnMdlrFuncInfoStruct *FI, int Event), (FI, Event)) \
    X(TriggerActiveModelingFunc, int, 0, (VrnMdlrFuncInfoStruct *FI, int Event), (FI, Event)) \
    /* Display properties by member name ("FFaceClr", "LstNeedsUpd", "SbtrctBlnd" ...): Kind is */ \
    /* VRN_MDLR_OGL_PROP_BOOL (a bool), _INT (int32), _REAL (double) or _COLOR (a 5-byte */ \
    /* VrnDspRGBColorStruct) and must be the member's; an unknown name or another kind gives */ \
    /* false and a warning. Value is the caller's. */ \
    X(GetOGLProp, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props, const char *Name, int Kind, void *Value), (FI, Props, Name, Kind, Value)) \
    X(SetOGLProp, bool, false, (VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props, const char *Name, int Kind, const void *Value), (FI, Props, Name, Kind, Value)) \
    /* Script code and interpreters. */ \
    /* InterpKeepAnswering: for an interpreter a plug-in registered, while it runs a text the */ \
    /* program handed it: lets the program answer its windows (paints, the pointer, the abort */ \
    /* key) when it has not for a few tens of milliseconds; true once the user has asked the */ \
    /* running script to stop (Shift+F12), and from then on until the run ends. */ \
    X(InterpKeepAnswering, bool, false, (VrnMdlrFuncInfoStruct *FI), (FI))

#endif
