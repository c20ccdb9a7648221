// The services plug-ins call to ask the scene and the program (their slots'
// signatures): scene names and geometry, objects fetched by name, folder
// listings, loading and saving, temporary file names, settings records.
#ifndef VRN_MDLR_SCENE_QUERIES_H
#define VRN_MDLR_SCENE_QUERIES_H

#include "VrnDspBsList.h"
#include "VrnMdlrDefs.h"
#include "VrnMdlrRecords.h"

class KelmoMdlrDllListValsClass;
class VrnDspOglWindowPropsClass;
struct VrnDspConfigPanelPropsStruct;
struct VrnDspGridShadowPropsStruct;
struct VrnDspMouseSensePropsStruct;
struct GMBBBboxStruct;

// The frame's system properties (null: a record of the host's own, empty).
void VrnMdlrSetSystemProps(VrnMdlrSystemPropsStruct *Props);

// Null-terminated arrays of owned copies (the kernel's allocator).
char **VrnMdlrGetSceneObjectNames(VrnMdlrFuncInfoStruct *FI, int TypeMask);
// With '|' the pattern text lists extensions ("*.vrn|*.vtd"); without, it is
// one shell pattern. Flags: 1 files, 2 descend into folders, 4 hidden ones.
char **VrnMdlrGetAllFilesNamesInDirectory(VrnMdlrFuncInfoStruct *FI, const char *Directory,
                                          const char *Patterns, int Flags);

// Copies in world coordinates; null, reported with Title, when a name is not
// such an object (an empty last name of an object list is passed over).
CagdCrvStruct *VrnMdlrFetchCurveList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                     KelmoMdlrDllListValsClass *Names);
CagdSrfStruct *VrnMdlrFetchSurfaceList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                       KelmoMdlrDllListValsClass *Names);
VPObjectStruct *VrnMdlrFetchObjectList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                       KelmoMdlrDllListValsClass *Names);

VrnMdlrSystemPropsStruct *VrnMdlrGetKelmoSystemProps(VrnMdlrFuncInfoStruct *FI);
VrnDspOglWindowPropsClass *VrnMdlrGetWindowOGLProps(VrnMdlrFuncInfoStruct *FI, int *Width,
                                                    int *Height);
VrnDspConfigPanelPropsStruct *VrnMdlrGetConfigProps(VrnMdlrFuncInfoStruct *FI);
VrnDspGridShadowPropsStruct *VrnMdlrGetGridShadowProps(VrnMdlrFuncInfoStruct *FI);
VrnDspMouseSensePropsStruct *VrnMdlrGetMouseSenseProps(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrGetSceneGeometryObjects(VrnMdlrFuncInfoStruct *FI, VrnDspBsList<VPObjectStruct *> *List,
                                    bool Raw, bool RootOnly, bool LeavesOnly);
GMBBBboxStruct *VrnMdlrGetSceneBBox(VrnMdlrFuncInfoStruct *FI, int Flag);

bool VrnMdlrSaveFile(VrnMdlrFuncInfoStruct *FI, const char *ObjectName, const char *FileName,
                     int Mode, bool ActiveSceneOnly, bool ByPrefix);
bool VrnMdlrLoadFile(VrnMdlrFuncInfoStruct *FI, const char *FileName);
void VrnMdlrSetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI, const char *Path);
const char *VrnMdlrGetTestingSaveFilePath(VrnMdlrFuncInfoStruct *FI);
// A new empty file named after Name (its folder, or the temporary folder,
// its stem and a unique part, then its extension), made exclusively; the
// owned name, or null.
char *VrnMdlrGetTempFileName(VrnMdlrFuncInfoStruct *FI, const char *Name);

#endif
