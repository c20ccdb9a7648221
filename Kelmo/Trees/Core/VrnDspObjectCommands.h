// Object commands: what a key binding, menu or popup entry does to a list of
// target objects (the first is the main target). The dispatcher runs the
// commands it owns and hands every other id to the frame's action path;
// the popup menus of objects are built here as data, shown through the
// host, and the chosen entry runs on the popup's targets.
#ifndef VRN_DSP_OBJECT_COMMANDS_H
#define VRN_DSP_OBJECT_COMMANDS_H

#include "VrnDspDbObject.h"
#include "VrnDspObjectMenu.h"

class VrnDBClass;

// Command ids of the object commands.
enum VrnDspObjectCommandId : int {
    kVrnDspCmdOptionPanel = 175,
    kVrnDspCmdShow = 204,
    kVrnDspCmdHide = 205,
    kVrnDspCmdPrintSummary = 207,
    kVrnDspCmdPrintDetails = 208,
    kVrnDspCmdTransform2D = 209,
    kVrnDspCmdTransform3D = 210,
    kVrnDspCmdTransformParent2D = 211,
    kVrnDspCmdTransformParent3D = 212,
    kVrnDspCmdTransformGrandparent2D = 213,
    kVrnDspCmdTransformGrandparent3D = 214,
    kVrnDspCmdStopTransform = 215,
    kVrnDspCmdResetTransform = 216,
    kVrnDspCmdApplyTransform = 217,
    kVrnDspCmdCopyTransform = 218,
    kVrnDspCmdPasteTransform = 219,
    kVrnDspCmdAnimate = 220,
    kVrnDspCmdRecenter = 221,
    kVrnDspCmdEditGeometry = 222,
    kVrnDspCmdReevaluate = 223,
    kVrnDspCmdReevaluateAll = 224,
    kVrnDspCmdRenderOptions = 225,
    kVrnDspCmdSave = 226,
    kVrnDspCmdSaveAs = 227,
    kVrnDspCmdRename = 228,
    kVrnDspCmdSort = 229,
    kVrnDspCmdCut = 230,
    kVrnDspCmdCopy = 231,
    kVrnDspCmdPaste = 232,
    kVrnDspCmdDelete = 233,
    kVrnDspCmdDuplicate = 234,
    kVrnDspCmdCopyGraphics = 235,
    kVrnDspCmdPasteGraphics = 236,
    kVrnDspCmdOglPanel = 237,
    kVrnDspCmdPopupMenu = 238,
    kVrnDspCmdExpandAll = 240,
    kVrnDspCmdCollapseAll = 241,
    kVrnDspCmdDependencyExpandAll = 242,
    kVrnDspCmdDependencyCollapseAll = 243,
    kVrnDspCmdDependencyClose = 244,
    kVrnDspCmdNewSubFolder = 248,
    kVrnDspCmdSetAddFolder = 249,
    kVrnDspCmdSetActiveScene = 250,
    kVrnDspCmdSavePolygons = 251,
    kVrnDspCmdSaveObjects = 252,
    kVrnDspCmdSelectionFirst = 253,
    kVrnDspCmdGroupSelection = 254,
    kVrnDspCmdSelectionLast = 255,
    kVrnDspCmdClearSelections = 256,
    kVrnDspCmdSelectView = 258,
    kVrnDspCmdStoreView = 259,
    kVrnDspCmdNewCamera = 260,
    kVrnDspCmdAnimManagerObject = 261,
    kVrnDspCmdAnimManagerAll = 262,
    kVrnDspCmdAnimManagerProps = 263
};

// The object command dispatcher: shows the command's description in the
// status bar, runs the commands of ids 175 to 255 it owns on Objects and
// passes every other id to the frame's action path.
void VrnDspDoObjectAction(int Id, const VrnDspDbObjectList &Objects);

// Opens the object's panel (175 its kind's options, 225 its render
// options), after taking the object, or its selected descendants, out of
// the object selection; then renders every window once.
void VrnDspOpenObjectPanel(VrnDspDbObjectClass *Object, int Id);

// The popup menu of Objects (or of Object alone when Objects is empty) from
// Origin (VrnDspPopupOrigin), as data. False, with the reason logged, when no
// menu is offered for these objects.
bool VrnDspBuildObjectPopupMenu(int Origin, VrnDspDbObjectClass *Object,
                                const VrnDspDbObjectList &Objects, VrnDspMenuEntries &Menu);
// Builds the menu, pops it up through the host and runs the chosen entry on
// the targets.
void VrnDspShowObjectPopupMenu(int Origin, VrnDspDbObjectClass *Object,
                               const VrnDspDbObjectList &Objects);

// What a chosen popup entry does to the popup's targets.
void VrnDspRunPopupObjectCommand(int Id, const VrnDspDbObjectList &Targets);

#endif
