// The commands that act on one target object through the frame's windows:
// playing its animation, its render options, its place in the hierarchy
// (expanded down to it, or its subtree expanded or collapsed), the help of
// the current function panel, shaded drawing switched by one key, and
// emptying the active scene for tests.
#include "GlHeaders.h"

#include "VrnDspCommandTable.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameObjects.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspShadingToggle.h"
#include "VrnDspTreePanes.h"
#include "VrnMdlrHelpPages.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// The object's hierarchy item (the root for an object without one) with
// everything below it expanded or collapsed.
void ExpandObjectSubtree(VrnDspFrameClass &Frame, VrnDspDbObjectClass *Object, bool Expand)
{
    VrnDspHierarchyWindowClass *tree =
        Frame.TreePanes() != nullptr ? Frame.TreePanes()->Hierarchy() : nullptr;
    if (tree == nullptr || Object == nullptr)
        return;
    wxTreeItemId item = tree->ItemOf(Object);
    if (!item.IsOk())
        item = tree->GetRootItem();
    VrnDspExpandTreeItem(&Frame, kVrnDspHierarchyWindowId, item, Expand);
}

// Deletes the active scene's objects, first one first, as a test run
// starts from an empty scene. An object the database keeps ends the loop.
void ClearActiveScene(VrnDBClass &Db)
{
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    if (scene == nullptr)
        return;
    std::vector<VrnDspDbObjectClass *> &objects = scene->GeomRoot->Children;
    while (!objects.empty()) {
        VrnDspDbObjectClass *first = objects.front();
        Db.DeleteObject(first, true, true);
        if (!objects.empty() && objects.front() == first)
            return;
    }
}

} // namespace

VrnDspDbObjectClass *VrnDspSingleCommandTarget(VrnDBClass &Db, const char *Message)
{
    if (Db.HighlightedObject != nullptr)
        return Db.HighlightedObject;
    const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
    if (selected.size() == 1)
        return selected.front();
    if (Message != nullptr)
        KelmoLogPrintMsg(Message, kKelmoLogError);
    return nullptr;
}

VrnDspDbObjectClass *VrnDspCommandTargetOrFolder(VrnDBClass &Db)
{
    if (Db.HighlightedObject != nullptr)
        return Db.HighlightedObject;
    const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
    if (selected.empty())
        return nullptr;
    if (selected.size() == 1)
        return selected.front();
    return Db.FillSelectionFolder(selected);
}

void VrnDspFrameClass::InstallObjectCommands()
{
    VrnDspSetCommandHandler(kVrnDspCmdClearActiveScene, [this] {
        ClearActiveScene(Db);
        RefreshAll();
    });
    VrnDspSetCommandHandler(kVrnDspCmdAnimate, [this] {
        if (VrnDspDbObjectClass *target = VrnDspCommandTargetOrFolder(Db))
            Anim->PrepareAnimationPlay(target);
    });
    VrnDspSetCommandHandler(kVrnDspCmdRenderOptions, [this] {
        if (VrnDspDbObjectClass *target = VrnDspCommandTargetOrFolder(Db))
            VrnDspOpenObjectPanel(target, kVrnDspCmdRenderOptions);
    });
    VrnDspSetCommandHandler(kVrnDspCmdExpandDownToObject, [this] {
        if (VrnDspDbObjectClass *target = VrnDspSingleCommandTarget(
                Db, "Please select single object to expand its hierarchy.\n"))
            VrnDspExpandHierarchyToName(this, target->GetName());
    });
    VrnDspSetCommandHandler(kVrnDspCmdExpandAll, [this] {
        ExpandObjectSubtree(*this, VrnDspCommandTargetOrFolder(Db), true);
    });
    VrnDspSetCommandHandler(kVrnDspCmdCollapseAll, [this] {
        ExpandObjectSubtree(*this, VrnDspCommandTargetOrFolder(Db), false);
    });
    VrnDspSetCommandHandler(kVrnDspCmdToggleShading, [this] {
        if (VrnDspToggleShading(Db).has_value())
            RefreshAll();
    });
    VrnDspSetCommandHandler(kVrnDspCmdFunctionPanelHelp, [this] {
        // The current panel's function, else the last one opened; with
        // neither the help reports that it has no page.
        const VrnDspPanelMdlrFuncClass *panel = GetCurrentPanel();
        const VrnMdlrFuncTableStruct *row = panel != nullptr ? panel->FuncTable() : nullptr;
        VrnMdlrShowFuncHelp(row != nullptr ? static_cast<int>(row->Id) : LastFunctionId);
    });
}
