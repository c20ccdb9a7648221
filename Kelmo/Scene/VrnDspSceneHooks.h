// What the scene database needs of the parts of the program that sit above
// it or beside it: the main frame and its views, the hierarchy and dependency
// windows, the interpreter, the modelling-function host and the renderer.
// Each is an interface whose default does nothing (or answers "no"), so the
// database works, and is tested, before those parts exist. They install their
// implementation once they are built; the scene code never includes them.
#ifndef VRN_DSP_SCENE_HOOKS_H
#define VRN_DSP_SCENE_HOOKS_H

#include <string>

#include "misc.h"

struct VPObjectStruct;
class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;

// An item of the hierarchy tree window; null is "no item".
using VrnDspTreeItemId = void *;

// The rendering cache of a scene object (owned by the object; built by the
// renderer on the first draw).
class VrnDspDbRenderCacheBase
{
  public:
    virtual ~VrnDspDbRenderCacheBase() = default;
};

// The hierarchy tree window and the dependency tree window.
class VrnDspSceneTreeHooks
{
  public:
    virtual ~VrnDspSceneTreeHooks() = default;
    // Adds the object's item, and its children's, under Parent (appended, or at
    // Index when Index >= 0); FunctionId chooses the icon.
    virtual VrnDspTreeItemId AddObject(VrnDspDbObjectClass * /*Object*/, VrnDspTreeItemId /*Parent*/,
                                       int /*FunctionId*/, int /*Index*/ = -1)
    {
        return nullptr;
    }
    // One item labelled with the object's display name, without its children.
    virtual VrnDspTreeItemId InsertItem(VrnDspDbObjectClass * /*Object*/, VrnDspTreeItemId /*Parent*/)
    {
        return nullptr;
    }
    virtual void SelectItem(VrnDspTreeItemId /*Item*/) {}
    virtual void SortChildren(VrnDspTreeItemId /*Item*/) {}
    // Collapses the other scenes' items and marks the active one.
    virtual void SetActiveScene(VrnDspDbObjectClass * /*Scene*/) {}
    // Visibility shown in the tree (grey text for hidden objects).
    virtual void UpdateVisibility(VrnDspDbObjectClass * /*Object*/) {}
    virtual void RebuildDependencyWindow() {}
    // Styles the object's line in the hierarchy (the tree's root for an
    // object without a line): 1 its subtree collapsed (first byte non-zero)
    // or expanded; 2 text colour from three bytes; 3 weight bold or normal,
    // 4 italic or normal, from the first byte; 5 point size from an int;
    // 6 the subtree bold or not (first byte), only for objects with
    // children or containers. Recursive carries 2 to 5 to the subtree.
    virtual void StyleObjectItem(VrnDspDbObjectClass * /*Object*/, int /*Property*/,
                                 const void * /*Value*/, bool /*Recursive*/)
    {
    }
};

// The main frame, its views and panels.
class VrnDspSceneFrameHooks
{
  public:
    virtual ~VrnDspSceneFrameHooks() = default;
    virtual void RefreshAllViews() {}
    // Text for status-bar field 0 (also logged at level 6 by the frame).
    virtual void StatusMessage(const char * /*Text*/) {}
    // While a loader builds many objects the frame does not redraw.
    virtual bool RedrawSuspended() { return false; }
    virtual void SetRedrawSuspended(bool /*Suspended*/) {}
    // The axes are shown or hidden; the frame updates the axes object and panel.
    virtual void SetAxesShown(bool /*Shown*/) {}
    // The precise-transformation panel, when open, re-reads the selection.
    virtual void RefreshTransformPanel() {}
    // Deselecting an object for transformation writes its matrix into the script.
    virtual void RecordObjectMatrix(VrnDspDbObjectClass * /*Object*/) {}
    // The active view window (the first marked active, else the first one):
    // its view matrix and its window display properties; false when there is
    // no view window.
    virtual bool ActiveView(VornHmgnMatType /*ViewMatrix*/, VrnDspOglWindowPropsClass ** /*Props*/)
    {
        return false;
    }
    // A scene becomes the frame's active scene (the frame does the rest of the switch).
    virtual void MakeActiveScene(VrnDspDbObjectClass * /*Scene*/) {}
};

// The script interpreter.
class VrnDspSceneInterpHooks
{
  public:
    virtual ~VrnDspSceneInterpHooks() = default;
    // Names of the interpreter's system variables (VIEW_MAT ...) keep their name.
    virtual bool IsSystemVariable(const char * /*Name*/) { return false; }
};

// The modelling-function host.
class VrnDspSceneModelerHooks
{
  public:
    virtual ~VrnDspSceneModelerHooks() = default;
    // Runs the object's creating function again; false when it cannot.
    virtual bool EditObjectByCreator(VrnDspDbObjectClass * /*Object*/, int /*Level*/) { return false; }
    // Opens the object's creating function in its panel with the parameters
    // the object was made with, for the user to edit; false when it cannot.
    virtual bool OpenCreatorForEditing(VrnDspDbObjectClass * /*Object*/) { return false; }
    // An open modelling-function panel whose first parameter "name" holds the
    // object's display name is refreshed (parameters copied back, updated as
    // after a change). False when no such panel is open.
    virtual bool RefreshOpenPanelOf(VrnDspDbObjectClass * /*Object*/) { return false; }
    // Whether a parameter of the registered function takes the kernel object.
    virtual bool FunctionAcceptsObject(int /*FunctionId*/, const VPObjectStruct * /*Object*/)
    {
        return false;
    }
    // A modelling function was chosen from the object's popup menu: its open
    // panel takes the object's name in its object parameters.
    virtual void FillPanelObjectParams(int /*FunctionId*/, VrnDspDbObjectClass * /*Object*/) {}
    // Removes a modelling-list transformation; true when there was one.
    virtual bool RemoveModelingListXform(VPObjectStruct * /*KernelObject*/) { return false; }
    // The menu name of a registered function string id, or "" when unknown.
    virtual std::string FunctionMenuName(const char * /*StringId*/) { return std::string(); }
    // Inserts a new result object as a modelling function's result, taking
    // KernelObject over; SceneObject is the object it was made from, or null.
    // Without a host the object is freed.
    virtual void InsertResultObject(VPObjectStruct *KernelObject, int FunctionId,
                                    VrnDspDbObjectClass *SceneObject);
};

// Selection, polygon selection and visibility storage of the database
// (selection lists and highlight live with the selection code).
class VrnDspSceneSelectionHooks
{
  public:
    virtual ~VrnDspSceneSelectionHooks() = default;
    virtual bool IsSelected(const VrnDspDbObjectClass * /*Object*/) { return false; }
    // Takes the object and its descendants out of the object selection.
    virtual void RemoveFromSelection(VrnDspDbObjectClass * /*Object*/) {}
    // Takes the object's polygons out of the polygon selection.
    virtual void RemovePolygonsOf(VrnDspDbObjectClass * /*Object*/) {}
    // Stores the visibility for the object and its subtree and updates the
    // tree. The default stores it only (VrnDspDbStoreVisibility).
    virtual void PropagateVisibility(VrnDspDbObjectClass *Object, bool Visible);
};

// The renderer's graphics resources.
class VrnDspSceneGraphicsHooks
{
  public:
    virtual ~VrnDspSceneGraphicsHooks() = default;
    virtual void DeleteDisplayList(int /*List*/) {}
    virtual void DeleteTexture(int /*TextureName*/) {}
};

// The installed hooks; each getter returns a do-nothing default until
// something is installed. Installing null restores the default. The caller
// keeps ownership of what it installs.
VrnDspSceneTreeHooks &VrnDspGetTreeHooks();
VrnDspSceneFrameHooks &VrnDspGetFrameHooks();
VrnDspSceneInterpHooks &VrnDspGetInterpHooks();
VrnDspSceneModelerHooks &VrnDspGetModelerHooks();
VrnDspSceneGraphicsHooks &VrnDspGetGraphicsHooks();
VrnDspSceneSelectionHooks &VrnDspGetSelectionHooks();
void VrnDspSetTreeHooks(VrnDspSceneTreeHooks *Hooks);
void VrnDspSetFrameHooks(VrnDspSceneFrameHooks *Hooks);
void VrnDspSetInterpHooks(VrnDspSceneInterpHooks *Hooks);
void VrnDspSetModelerHooks(VrnDspSceneModelerHooks *Hooks);
void VrnDspSetGraphicsHooks(VrnDspSceneGraphicsHooks *Hooks);
void VrnDspSetSelectionHooks(VrnDspSceneSelectionHooks *Hooks);

// The scene database of the frame, or null before the frame exists. The frame
// (and tests) install it; the installer keeps ownership.
VrnDBClass *VrnDspGetDB();
void VrnDspSetDB(VrnDBClass *Database);

#endif
