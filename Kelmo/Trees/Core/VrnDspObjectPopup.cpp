// The popup menu of objects as data: which entries are offered for which
// kinds of object and from which window.
#include <cmath>

#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspMenuConfig.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreeItemInfo.h"
#include "vp.h"

namespace
{

// What the builders need to know about the main target.
struct PopupContext {
    VrnDBClass *Db = nullptr;
    // The first target. With several targets it stands for all of them, which AcceptsSeveral makes
    // possible by requiring one class.
    VrnDspDbObjectClass *Object = nullptr;
    int Window = -2; // key bindings shown beside the entries
    int Origin = 0;
    bool Multi = false;
    // Set for a single item that can be moved as one; it decides between a Show/Hide toggle and
    // both entries, and which transform entries appear.
    bool Transformable = false;
};

// The parameters attribute on the kernel object decides. With it, EditMenu offers editing and
// reevaluation, and AcceptsSeveral counts a folder as a created one.
bool HasCoding(const VrnDspDbObjectClass *Object)
{
    return Object->KernelObj != nullptr &&
           AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS) != nullptr;
}

// Asked beside IsFolder, so that a list object gets the folder entries even when it has no
// children in the tree.
bool IsList(const VrnDspDbObjectClass *Object)
{
    return Object->KernelObj != nullptr && Object->KernelObj->ObjType == VP_OBJ_LIST_OBJ;
}

// An empty container counts as a folder, and so does an object with children that is not marked as
// a container.
bool IsFolder(const VrnDspDbObjectClass *Object)
{
    return !Object->Children.empty() || Object->IsContainer;
}

// Compares with the root of the object's own scene, active or not, whereas KindEntries looks for
// the active scene's root.
bool IsGeomRootOfAScene(const VrnDspDbObjectClass *Object)
{
    const VrnDspDbObjectSceneClass *scene = VrnDspSceneOf(const_cast<VrnDspDbObjectClass *>(Object));
    return scene != nullptr && scene->GeomRoot.get() == Object;
}

// False when no scene is active, since Object is not null once the builder has filled the context.
bool IsActiveScene(const PopupContext &C)
{
    return C.Object == C.Db->GetActiveScene();
}

// Matches the folder that holds cameras or lights, not a single camera or light; the builder gives
// it a short menu of its own.
bool IsCameraOrLightContainer(const VrnDspDbObjectClass *Object)
{
    return Object->IsContainer &&
           (Object->Kind == kVrnDspDbKindCamera || Object->Kind == kVrnDspDbKindLight);
}

// Each element may be off by 1e-5, so rounding does not matter: 1.000001 on the diagonal still
// passes as 1, while 1.0001 does not.
bool IsUnit(const VornHmgnMatType Matrix)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (std::fabs(Matrix[i][j] - (i == j ? 1.0 : 0.0)) > 1e-5)
                return false;
    return true;
}

void Add(VrnDspMenuEntries &Menu, const PopupContext &C, int Id, const char *Label,
         bool Enabled = true)
{
    VrnDspAppendCommand(Menu, Id, Label, C.Window, Enabled);
}

// Made of blocks with separate conditions. A single geometry leaf without parameters, for example,
// gets Animation Manager, Rename, Cut, Copy, Duplicate and the two graphics entries; Paste is
// added for folders and list objects only.
VrnDspMenuEntries EditMenu(const PopupContext &C)
{
    VrnDspMenuEntries menu;
    const VrnDspDbObjectClass *o = C.Object;
    const bool geometry = o->Kind == kVrnDspDbKindGeometry;
    if (geometry && HasCoding(o)) {
        if (!C.Multi)
            Add(menu, C, kVrnDspCmdEditGeometry, "Geometry");
        Add(menu, C, kVrnDspCmdReevaluate, "Reevaluate Geometry");
        VrnDspAppendSeparator(menu);
    }
    if (geometry && !C.Multi) {
        Add(menu, C, kVrnDspCmdAnimManagerObject, "Animation Manager");
        VrnDspAppendSeparator(menu);
    }
    // The camera and light folders skip this block, which leaves Paste as the one entry of their
    // Edit menu.
    if (!IsActiveScene(C) && !IsCameraOrLightContainer(o)) {
        if (!C.Multi) {
            Add(menu, C, kVrnDspCmdRename, "Rename");
            VrnDspAppendSeparator(menu);
        }
        if (geometry) {
            Add(menu, C, kVrnDspCmdCut, "Cut");
            Add(menu, C, kVrnDspCmdCopy, "Copy");
            Add(menu, C, kVrnDspCmdDuplicate, "Duplicate");
        } else if (o->Kind == kVrnDspDbKindCamera || o->Kind == kVrnDspDbKindLight) {
            Add(menu, C, kVrnDspCmdCopy, "Copy");
            Add(menu, C, kVrnDspCmdDelete, "Delete");
            Add(menu, C, kVrnDspCmdDuplicate, "Duplicate");
        }
        if (geometry && !C.Multi) {
            VrnDspAppendSeparator(menu);
            Add(menu, C, kVrnDspCmdCopyGraphics, "Copy Object Graphics");
            Add(menu, C, kVrnDspCmdPasteGraphics, "Paste Object Graphics",
                C.Db->DisplayStateSource != nullptr);
        }
    }
    // Keeps Paste off a single camera or light, even one with children that IsFolder would accept.
    const bool cameraOrLight =
        !o->IsContainer && (o->Kind == kVrnDspDbKindCamera || o->Kind == kVrnDspDbKindLight);
    if ((IsFolder(o) || IsList(o)) && !cameraOrLight) {
        const auto &buffer = C.Db->CopyBuffer;
        // Paste stays visible but is greyed when the buffer is empty or starts with another kind.
        // A buffer that begins with geometry enables it on a geometry folder and greys it on the
        // camera folder; only the first buffered object is compared.
        Add(menu, C, kVrnDspCmdPaste, "Paste", !buffer.empty() && buffer.front()->Kind == o->Kind);
    }
    return menu;
}

// A transformable target gets entries that depend on its transform mode; other targets get the
// start, stop, reset and apply entries together. Re-center and Animate close the menu unless a
// branch returns earlier.
VrnDspMenuEntries TransformationMenu(const PopupContext &C)
{
    VrnDspMenuEntries menu;
    const VrnDspDbObjectClass *o = C.Object;
    const bool geometry = o->Kind == kVrnDspDbKindGeometry;
    if (C.Transformable) {
        // While a transform is running, stopping it is the only choice offered, without Re-center
        // and Animate.
        if (o->TransformMode != 0) {
            Add(menu, C, kVrnDspCmdStopTransform, "Stop Transform");
            return menu;
        }
        Add(menu, C, kVrnDspCmdTransform3D, "3D Transform Object");
        Add(menu, C, kVrnDspCmdTransform2D, "2D Transform Object");
        if (!C.Multi) {
            VrnDspAppendSeparator(menu);
            Add(menu, C, kVrnDspCmdTransformParent3D, "3D Transform Parent");
            Add(menu, C, kVrnDspCmdTransformParent2D, "2D Transform Parent");
            Add(menu, C, kVrnDspCmdTransformGrandparent3D, "3D Transform Grandparent");
            Add(menu, C, kVrnDspCmdTransformGrandparent2D, "2D Transform Grandparent");
        }
        // Cameras and lights can be moved, but resetting, applying, copying and pasting an object
        // transform is offered here for geometry only.
        if (geometry) {
            VrnDspAppendSeparator(menu);
            Add(menu, C, kVrnDspCmdResetTransform, "Reset Object Transform");
            Add(menu, C, kVrnDspCmdApplyTransform, "Apply Object Transform");
            if (!C.Multi) {
                VrnDspAppendSeparator(menu);
                Add(menu, C, kVrnDspCmdCopyTransform, "Copy Object Transform");
                // Greyed while the copied matrix is the unit matrix, which holds before the first
                // copy and also after copying a unit transform.
                Add(menu, C, kVrnDspCmdPasteTransform, "Paste Object Transform",
                    !IsUnit(VrnDspCopiedObjectTransform()));
            }
        }
    } else if (o->Kind == kVrnDspDbKindScene) {
        return menu;
    } else {
        // The transform mode is not consulted for a target that is not transformable as one, so
        // starting and stopping are offered side by side.
        Add(menu, C, kVrnDspCmdTransform3D, "3D Transform Object");
        Add(menu, C, kVrnDspCmdTransform2D, "2D Transform Object");
        Add(menu, C, kVrnDspCmdStopTransform, "Stop Transform");
        VrnDspAppendSeparator(menu);
        Add(menu, C, kVrnDspCmdResetTransform, "Reset Object Transform");
        Add(menu, C, kVrnDspCmdApplyTransform, "Apply Object Transform");
    }
    VrnDspAppendSeparator(menu);
    Add(menu, C, kVrnDspCmdRecenter, "Re-center");
    VrnDspAppendSeparator(menu);
    Add(menu, C, kVrnDspCmdAnimate, "Animate");
    return menu;
}

VrnDspMenuEntries PrintingMenu(const PopupContext &C)
{
    VrnDspMenuEntries menu;
    // The two labels differ in their capitals: the first runs the summary command, the second the
    // details command.
    Add(menu, C, kVrnDspCmdPrintSummary, "Print object to Screen");
    Add(menu, C, kVrnDspCmdPrintDetails, "PRINT OBJECT to Screen");
    return menu;
}

void SaveEntries(VrnDspMenuEntries &Menu, const PopupContext &C)
{
    Add(Menu, C, kVrnDspCmdSave, "Save");
    Add(Menu, C, kVrnDspCmdSaveAs, "Save As...");
}

void VisibilityEntries(VrnDspMenuEntries &Menu, const PopupContext &C)
{
    const VrnDspDbObjectClass *o = C.Object;
    const bool scene = o->Kind == kVrnDspDbKindScene;
    // A single transformable object gets just the opposite of its present state. Folders and
    // multiple targets get both entries, because one object's state does not speak for all that is
    // affected.
    if (!C.Multi && C.Transformable) {
        if (o->IsVisible())
            Add(Menu, C, kVrnDspCmdHide, "Hide");
        else
            Add(Menu, C, kVrnDspCmdShow, "Show");
        VrnDspAppendSeparator(Menu);
    } else if (!scene) {
        Add(Menu, C, kVrnDspCmdShow, "Show");
        Add(Menu, C, kVrnDspCmdHide, "Hide");
        VrnDspAppendSeparator(Menu);
    }
    if (!scene) {
        Add(Menu, C, kVrnDspCmdRenderOptions, "Render Options");
        VrnDspAppendSeparator(Menu);
    }
    SaveEntries(Menu, C);
    // The selections belong to the database, not to the target, so these entries can appear on an
    // object that is not selected itself.
    const bool polygons = C.Db->PolygonSelection->Count() > 0;
    const bool objects = C.Db->ObjectSelection->Count() > 0 && !IsActiveScene(C);
    if (polygons)
        Add(Menu, C, kVrnDspCmdSavePolygons, "Save Selected Polys as New Obj");
    if (objects)
        Add(Menu, C, kVrnDspCmdSaveObjects, "Save Selected Objs as New Obj");
    if (polygons || objects)
        Add(Menu, C, kVrnDspCmdClearSelections, "Clear Selections");
}

// The configured menus (menu-tab pages and their menus) as submenus. For an
// object with geometry only the modelling functions one of whose parameters
// takes it are offered (commands are not); separators never double and a
// submenu neither ends with one nor stays without an item.
void ConfiguredEntries(const VrnDspMenuEntryStruct *Entry, const PopupContext &C,
                       VrnDspMenuEntries &Menu)
{
    const VPObjectStruct *geometry = C.Object->KernelObj;
    // Next links the entries of one level, and Child opens the level below, handled by the
    // recursive call.
    for (; Entry != nullptr; Entry = Entry->Next.get()) {
        if (Entry->WindowType == kVrnDspMenuWindowAntNest)
            continue;
        // An empty name ends this level altogether, while an Ant Nest entry is stepped over
        // together with its submenu.
        if (Entry->Name.empty())
            return;
        const std::string label = VrnDspMenuItemLabel(Entry->Name);
        if (Entry->Kind == kVrnDspMenuSeparator) {
            // Written only after an item, so leading and repeated separators disappear even when
            // the entries between them were left out. A trailing one can still remain here; the
            // caller removes it when the level is complete.
            if (!Menu.empty() && !Menu.back().Separator)
                VrnDspAppendSeparator(Menu);
        } else if (Entry->Kind == kVrnDspMenuRegular && Entry->Action >= 0 &&
                   (geometry == nullptr ||
                    VrnDspGetModelerHooks().FunctionAcceptsObject(Entry->Action, geometry))) {
            Add(Menu, C, Entry->Action, label.c_str());
        }
        if (!Entry->Child)
            continue;
        VrnDspMenuEntries items;
        ConfiguredEntries(Entry->Child.get(), C, items);
        // For a separator, function A, a separator and function B, where B does not accept the
        // object, the level holds A and a separator at this point, and A alone after the loop.
        while (!items.empty() && items.back().Separator)
            items.pop_back();
        if (!items.empty())
            VrnDspAppendSubmenu(Menu, label, std::move(items));
    }
}

// Several objects: all geometry (no Geometry root) and all of one class.
bool AcceptsSeveral(const VrnDspDbObjectList &Objects)
{
    // Each object raises exactly one of the three counts, so the objects are of one class just
    // when one count reaches the total. Two leaves and one plain folder give 2, 0 and 1 against a
    // total of 3 and are refused. Folders with parameters are counted apart from plain ones
    // because their Edit menu differs.
    int leaves = 0, createdFolders = 0, folders = 0;
    for (const VrnDspDbObjectClass *object : Objects) {
        if (object->Kind != kVrnDspDbKindGeometry || IsGeomRootOfAScene(object)) {
            KelmoLogPrintMsg("Popup menu of multiple objects is supported only if all objects are "
                             "of geometry type.\n",
                             kKelmoLogWarning);
            return false;
        }
        if (object->Children.empty() && !object->IsContainer)
            leaves++;
        else if (HasCoding(object))
            createdFolders++;
        else
            folders++;
    }
    const int total = static_cast<int>(Objects.size());
    if (leaves != total && createdFolders != total && folders != total) {
        KelmoLogPrintMsg("Popup menu of multiple objects is supported only if all objects are "
                         "either leafs or folders.\n",
                         kKelmoLogWarning);
        return false;
    }
    return true;
}

// Appends the last part of the menu, which depends on the target's kind. Geometry may get folder
// entries, then either the entries for the active scene as a whole or the configured functions;
// other kinds get a short fixed group.
void KindEntries(VrnDspMenuEntries &Menu, const PopupContext &C)
{
    const VrnDspDbObjectClass *o = C.Object;
    switch (o->Kind) {
    case kVrnDspDbKindGeometry:
        if ((IsFolder(o) || IsList(o)) && !C.Multi) {
            VrnDspAppendSeparator(Menu);
            Add(Menu, C, kVrnDspCmdNewSubFolder, "Create Sub Folder");
            Add(Menu, C, kVrnDspCmdSetAddFolder, "Set Geometry Add Folder");
            // The two trees have their own expand and collapse commands, so the origin chooses the
            // ids behind the same labels. From a view or a script window there is no tree to act
            // on and neither group is added.
            if (C.Origin == kVrnDspPopupFromHierarchy) {
                VrnDspAppendSeparator(Menu);
                Add(Menu, C, kVrnDspCmdExpandAll, "Expand All Levels");
                Add(Menu, C, kVrnDspCmdCollapseAll, "Collapse All Levels");
                VrnDspAppendSeparator(Menu);
                Add(Menu, C, kVrnDspCmdSort, "Sort Items alphabetically");
            } else if (C.Origin == kVrnDspPopupFromDependency) {
                VrnDspAppendSeparator(Menu);
                Add(Menu, C, kVrnDspCmdDependencyExpandAll, "Expand All Levels");
                Add(Menu, C, kVrnDspCmdDependencyCollapseAll, "Collapse All Levels");
                VrnDspAppendSeparator(Menu);
                Add(Menu, C, kVrnDspCmdDependencyClose, "Close");
            }
        }
        // Several objects stop here: neither the scene entries nor the configured functions are
        // offered for them.
        if (C.Multi)
            return;
        // The active scene's root gets entries for the whole scene in place of the configured
        // functions. The root of another scene falls through to the configured ones.
        if (C.Db->GetActiveScene() != nullptr && o == C.Db->GetActiveScene()->GeomRoot.get()) {
            VrnDspAppendSeparator(Menu);
            Add(Menu, C, kVrnDspCmdAnimManagerAll, "Display Animatable Objects Graph");
            VrnDspAppendSeparator(Menu);
            Add(Menu, C, kVrnDspCmdReevaluateAll, "Reevaluate All");
        } else if (const VrnDspConfigClass *config = VrnDspGetConfig()) {
            // Collected apart from Menu, so that the separator before the group is added only when
            // some entry is left, and so that the doubling test in ConfiguredEntries starts from
            // an empty level.
            VrnDspMenuEntries configured;
            ConfiguredEntries(config->MenuTree(), C, configured);
            while (!configured.empty() && configured.back().Separator)
                configured.pop_back();
            if (!configured.empty()) {
                VrnDspAppendSeparator(Menu);
                Menu.insert(Menu.end(), configured.begin(), configured.end());
            }
        }
        return;
    case kVrnDspDbKindCamera:
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdSelectView, "Select View");
        Add(Menu, C, kVrnDspCmdStoreView, "Store View");
        Add(Menu, C, kVrnDspCmdOptionPanel, "Camera Options");
        return;
    case kVrnDspDbKindLight:
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdOptionPanel, "Light Options");
        return;
    case kVrnDspDbKindAxes:
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdOptionPanel, "Axes Options");
        return;
    case kVrnDspDbKindScene:
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdSetActiveScene, "Set As Active Scene");
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdAnimManagerProps, "Animation Manager");
        VrnDspAppendSeparator(Menu);
        Add(Menu, C, kVrnDspCmdDelete, "Delete Scene");
        return;
    default:
        KelmoLogPrintMsg("Object does not support popup menu.\n", kKelmoLogError);
        return;
    }
}

} // namespace

// Settles the targets first, then describes the main one in a context, and lets its kind choose
// the parts to append. Folders of cameras or lights and the grid leave early with menus of their
// own.
bool VrnDspBuildObjectPopupMenu(int Origin, VrnDspDbObjectClass *Object,
                                const VrnDspDbObjectList &Objects, VrnDspMenuEntries &Menu)
{
    // Cleared before the first test, so a refusal leaves no entries of an earlier menu behind.
    Menu.clear();
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectList targets;
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        targets.push_back(object);
    }
    // Object counts only when the list yields nothing, be it empty or starting with null.
    if (targets.empty() && Object != nullptr)
        targets.push_back(Object);
    if (db == nullptr || targets.empty())
        return false;
    PopupContext c;
    c.Db = db;
    c.Origin = Origin;
    c.Window = VrnDspPopupBindingWindow(Origin);
    c.Multi = targets.size() > 1;
    // Has to pass before the first target is taken as the pattern for the rest; the reason for a
    // refusal is logged in there.
    if (c.Multi && !AcceptsSeveral(targets))
        return false;
    c.Object = targets.front();
    const VrnDspDbObjectClass *o = c.Object;
    // A leaf with a kernel object qualifies, and so does an object with NamesSubtree set, even if
    // it has children. A plain folder does not.
    c.Transformable =
        (o->KernelObj != nullptr && o->Children.empty() && !o->IsContainer) || o->NamesSubtree;

    if (IsCameraOrLightContainer(o)) {
        if (o->Kind == kVrnDspDbKindCamera) {
            Add(Menu, c, kVrnDspCmdNewCamera, "Store View in New Camera");
            VrnDspAppendSeparator(Menu);
        }
        SaveEntries(Menu, c);
        VrnDspAppendSubmenu(Menu, "Edit", EditMenu(c));
        VrnDspAppendSeparator(Menu);
        VrnDspAppendSubmenu(Menu, "Printing", PrintingMenu(c));
        return true;
    }
    if (o->Kind == kVrnDspDbKindGrid) {
        Add(Menu, c, kVrnDspCmdOptionPanel, "Grid/Shadow Options");
        return true;
    }
    if (o->Kind == kVrnDspDbKindTransformSet)
        return true;
    // Scenes and axes go without Edit and Transformation and start with Printing.
    if (o->Kind == kVrnDspDbKindGeometry || o->Kind == kVrnDspDbKindCamera ||
        o->Kind == kVrnDspDbKindLight) {
        VrnDspAppendSubmenu(Menu, "Edit", EditMenu(c));
        VrnDspAppendSeparator(Menu);
        VrnDspAppendSubmenu(Menu, "Transformation", TransformationMenu(c));
        VrnDspAppendSeparator(Menu);
    }
    VrnDspAppendSubmenu(Menu, "Printing", PrintingMenu(c));
    VrnDspAppendSeparator(Menu);
    VisibilityEntries(Menu, c);
    KindEntries(Menu, c);
    return true;
}

// Nothing is popped up or run when the builder refuses. The chosen id goes to
// VrnDspRunPopupObjectCommand, not to VrnDspDoObjectAction.
void VrnDspShowObjectPopupMenu(int Origin, VrnDspDbObjectClass *Object,
                               const VrnDspDbObjectList &Objects)
{
    VrnDspMenuEntries menu;
    if (!VrnDspBuildObjectPopupMenu(Origin, Object, Objects, menu))
        return;
    // The builder returns only the menu, so the targets are gathered again. The rule must stay the
    // same as there, or the chosen entry would run on other objects than the menu was built for.
    VrnDspDbObjectList targets;
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        targets.push_back(object);
    }
    // Object cannot be null here: with no target in the list and a null Object the builder has
    // already returned false.
    if (targets.empty())
        targets.push_back(Object);
    const int chosen = VrnDspGetObjectCommandHost().PopupMenu(menu);
    // The host answers -1 when nothing was chosen, and the targets are then left alone.
    if (chosen >= 0)
        VrnDspRunPopupObjectCommand(chosen, targets);
}
