// The services plug-ins call on the scene objects of their kernel objects
// (their slots' signatures): flags, names, matrices, display properties,
// look-ups by name, polygon forms, dependencies, marks and selections.
#ifndef VRN_MDLR_SCENE_OBJECTS_H
#define VRN_MDLR_SCENE_OBJECTS_H

#include "VrnDspBsList.h"
#include "VrnMdlrRecords.h"

class VrnDspDbObjectClass;
class VrnDspOglObjectPropsClass;

bool VrnMdlrSetObjectVisible(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
bool VrnMdlrSetObjectSaveable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable,
                              bool WithChildren);
bool VrnMdlrSetObjectSelectable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable,
                                bool WithChildren);
// False, reported, for an object outside the scene.
bool VrnMdlrEditObjectGeometry(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int InitialStatus,
                               int InPanel, int UserInitiated);
void VrnMdlrSyncOGLPropsVornObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
// Names are sanitised: characters other than letters, digits, '@', '_' and
// '-' become '_'; an empty name is "???". A hierarchy name also names the
// members of a list "<name>_<position>", recursively.
void VrnMdlrSetObjectName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
void VrnMdlrSetObjHierarchyName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
// Styles the object's line in the hierarchy window (the tree hooks' codes).
void VrnMdlrSetObjHierarchyProp(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int Property,
                                const void *Value, bool Flag);
// The world matrix in a buffer the next call overwrites; null for a unit
// matrix or an object outside the scene.
double *VrnMdlrGetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
bool VrnMdlrSetObjectMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const double *Matrix,
                            bool Multiply);
VrnDspDbObjectClass *VrnMdlrGetObjectWrapper(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
VrnDspOglObjectPropsClass *VrnMdlrGetObjectOGLProps(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
// A display property by member name, of Kind (VRN_MDLR_OGL_PROP_*); false with
// a warning for an unknown name or another kind.
bool VrnMdlrGetOGLProp(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props,
                       const char *Name, int Kind, void *Value);
bool VrnMdlrSetOGLProp(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props,
                       const char *Name, int Kind, const void *Value);
VrnDspOglObjectPropsClass *VrnMdlrGetDefaultOGLProps(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrShowObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible);
// Flags tried in order, the first hit wins: 0x2 geometry (a moved object as
// its transformed copy unless Raw), 0x8 a camera, 0x10 a light, 0x20
// geometry as it is, 0x800 the temporary display objects.
VPObjectStruct *VrnMdlrGetObjByName(VrnMdlrFuncInfoStruct *FI, const char *Name, int Flags, bool Raw);
VPObjectStruct *VrnMdlrGetObjPolyForm(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
bool VrnMdlrInsertOneDependency(VrnMdlrFuncInfoStruct *FI, const char *ObjectName,
                                const char *DependentName);
bool VrnMdlrRenameObject(VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName,
                         bool WithChildren);
bool VrnMdlrSetUniqueName(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *BaseName);
void VrnMdlrHighlightObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On);
// The object on or off for interactive transformation, the transform panel
// brought to the front when Select; Update (may be null) hears of every move
// and of the end. False when it is no scene object.
bool VrnMdlrTempObjTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On,
                             VrnMdlrTransformUpdateStruct *Update, bool Select);
// The update records FI handed over are called no more (FI is released).
void VrnMdlrForgetTransformUpdates(const VrnMdlrFuncInfoStruct *FI);
// The record of the open panel whose name parameter holds Name (any case).
VrnMdlrFuncInfoStruct *VrnMdlrGetObjectPanelFuncInfo(VrnMdlrFuncInfoStruct *FI, const char *Name);
bool VrnMdlrClearObjectMark(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
// Both lists empty: every selection is emptied; mode 0 adds the objects
// (found by name in the active scene) to the object selection, mode 1
// selects polygon i of object i.
void VrnMdlrSelectObjects(VrnMdlrFuncInfoStruct *FI, int Mode,
                          VrnDspBsList<VPObjectStruct *> *Objects,
                          VrnDspBsList<VPPolygonStruct *> *Polygons);

#endif
