// What an item of the hierarchy and dependency trees knows of its object, and
// the rules that turn an object into an item: the image by kind, the greyed
// text of hidden objects, and how an item finds its object again. Items keep
// a name, not a pointer to the object, so an item never points at an object
// that is gone: the object is looked up each time it is needed.
#ifndef VRN_DSP_TREE_ITEM_INFO_H
#define VRN_DSP_TREE_ITEM_INFO_H

#include <string>

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;

// Fixed images of the tree's image list, in list order; function icons follow.
enum VrnDspTreeImage : int {
    kVrnDspImageNone = -1,
    kVrnDspImageGeometry = 0,     // geometry without creating function
    kVrnDspImageScriptObject = 1, // made by a script assignment
    kVrnDspImageScene = 2,
    kVrnDspImageGeomRoot = 3,
    kVrnDspImageFolder = 4, // 5 when expanded
    kVrnDspImageFolderOpen = 5,
    kVrnDspImageLight = 6,
    kVrnDspImageCamera = 7,
    kVrnDspImageGrid = 8, // 9 when expanded
    kVrnDspImageAxes = 9,
    kVrnDspFirstFunctionImage = 10
};
inline constexpr int kVrnDspFixedImageCount = 10;

// Text colours: hidden objects grey, visible ones black.
inline constexpr unsigned char kVrnDspHiddenGrey = 180;

// Names of the fixed items.
inline constexpr const char *kVrnDspGridItemName = "Grid/Shadows";
inline constexpr const char *kVrnDspAxesItemName = "Axes";
inline constexpr const char *kVrnDspGeometryItemName = "Geometry";
inline constexpr const char *kVrnDspCamerasItemName = "Cameras";
inline constexpr const char *kVrnDspLightsItemName = "Lights";
inline constexpr const char *kVrnDspActiveMark = " (Active)";

struct VrnDspTreeItemInfo {
    // Position of the item's image in the function-icon registry; -1 for a
    // fixed image.
    int FunctionImageSlot = -1;
    int Kind = 0;
    // Not renamed or dragged: Axes, Geometry, Cameras, Lights, Grid/Shadows.
    bool Fixed = false;
    std::string Name;
    // The scene that holds the object (the first scene on its parent chain).
    VrnDspDbObjectSceneClass *Scene = nullptr;
    // The object itself when it has no kernel object (folders, containers).
    VrnDspDbObjectClass *FolderObject = nullptr;

    // The record of an item made now for Object under that name.
    static VrnDspTreeItemInfo For(VrnDspDbObjectClass *Object, const std::string &Name, int Kind,
                                  bool Fixed);
};

// The object an item's record names, or null: the Geometry root for
// "Geometry"; the scene's geometry, lights and cameras by name (every scene
// without a scene); the axes; the grid (its geometry rebuilt); else the
// folder object when it still exists. A failure shows "Failed to find object
// named ..." in the status bar.
VrnDspDbObjectClass *VrnDspResolveTreeItem(const VrnDspTreeItemInfo &Info, VrnDBClass *Db);

// True when Object belongs to the database now (a scene, anything under one,
// the axes, the grid, the selection folder or the transform-set root).
bool VrnDspDbHoldsObject(VrnDBClass *Db, const VrnDspDbObjectClass *Object);

// The scene that holds Object (Object itself for a scene), or null.
VrnDspDbObjectSceneClass *VrnDspSceneOf(VrnDspDbObjectClass *Object);

// A tree "container": it has children, is flagged a container, or wraps a list.
bool VrnDspIsTreeContainer(const VrnDspDbObjectClass *Object);

// The function id named by the kernel object's parameter coding, -1 when it
// has none or the function is not registered.
int VrnDspCodingFunctionId(const VrnDspDbObjectClass *Object);

#endif
