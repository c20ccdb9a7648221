// The object command dispatcher and the panel opener.
#include "VrnDspObjectCommands.h"

#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreeItemInfo.h"

namespace
{

// Up to the first null, as every list of targets is read.
VrnDspDbObjectList Targets(const VrnDspDbObjectList &Objects)
{
    VrnDspDbObjectList targets;
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        targets.push_back(object);
    }
    return targets;
}

// The active scene and its Geometry root are never cut or copied as objects.
bool IsActiveSceneOrRoot(const VrnDBClass &Db, const VrnDspDbObjectClass *Object)
{
    const VrnDspDbObjectSceneClass *active = Db.GetActiveScene();
    return active != nullptr && (Object == active || Object == active->GeomRoot.get());
}

// Each object goes through the host by itself, and the views are refreshed once after the last,
// not once per object.
void ShowAll(const VrnDspDbObjectList &Objects, bool Visible)
{
    for (VrnDspDbObjectClass *object : Objects)
        VrnDspGetObjectCommandHost().ShowObject(object, Visible);
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Works through the copy buffer: the whole list is copied, then pasted into the parent of the
// first target. Objects must not be empty, which the dispatcher ensures by testing owned. A first
// target without a parent, or the active scene's Geometry root, has no place to paste into and is
// refused with a message.
void Duplicate(VrnDBClass &Db, const VrnDspDbObjectList &Objects)
{
    VrnDspDbObjectClass *first = Objects.front();
    if (!VrnDspDbObjectClass::IsSelectableTree(first)) {
        KelmoLogPrintMsg("Un selectable object cannot be duplicated.\n", kKelmoLogError);
        return;
    }
    Db.CopyToBuffer(Objects);
    const VrnDspDbObjectSceneClass *active = Db.GetActiveScene();
    if (first->Parent != nullptr && (active == nullptr || first != active->GeomRoot.get()))
        Db.Paste(first->Parent);
    else
        KelmoLogPrintMsg("Root object cannot be duplicated.\n", kKelmoLogError);
}

} // namespace

// Targets are read up to the first null. A command that lacks the database or the target it needs
// does nothing, while ids without a case go on to the host.
void VrnDspDoObjectAction(int Id, const VrnDspDbObjectList &Objects)
{
    if (std::optional<std::string> description = VrnDspConfigGetActionDescription(Id))
        if (!description->empty())
            VrnDspGetFrameHooks().StatusMessage(description->c_str());
    VrnDBClass *db = VrnDspGetDB();
    const VrnDspDbObjectList targets = Targets(Objects);
    VrnDspDbObjectClass *first = targets.empty() ? nullptr : targets.front();
    // True when there is a database and at least one target; the cases that use first or
    // dereference db test this, or the same conditions, beforehand.
    const bool owned = db != nullptr && first != nullptr;

    switch (Id) {
    case kVrnDspCmdOptionPanel:
        // The grid gets its panel even without a kernel object; other kinds need one.
        if (owned && (first->KernelObj != nullptr || first->Kind == kVrnDspDbKindGrid))
            VrnDspOpenObjectPanel(first, kVrnDspCmdOptionPanel);
        return;
    case kVrnDspCmdShow:
    case kVrnDspCmdHide:
        ShowAll(targets, Id == kVrnDspCmdShow);
        return;
    case kVrnDspCmdCut:
    case kVrnDspCmdCopy:
        if (!owned)
            return;
        if (IsActiveSceneOrRoot(*db, first) || !VrnDspDbObjectClass::IsSelectableTree(first)) {
            KelmoLogPrintMsg(Id == kVrnDspCmdCut ? "Un selectable object cannot be cut.\n"
                                                 : "Un selectable object cannot be copied.\n",
                             kKelmoLogError);
            return;
        }
        if (Id == kVrnDspCmdCut)
            db->Cut(targets);
        else
            db->CopyToBuffer(targets);
        return;
    case kVrnDspCmdPaste:
        if (owned)
            db->Paste(first);
        return;
    case kVrnDspCmdDelete:
        // Deleting a folder deletes what is below it: a later target that
        // went with an earlier one is not touched again.
        for (VrnDspDbObjectClass *object : targets)
            if (db != nullptr && VrnDspDbHoldsObject(db, object))
                db->DeleteObject(object, true, true);
        return;
    case kVrnDspCmdDuplicate:
        if (owned)
            Duplicate(*db, targets);
        return;
    case kVrnDspCmdOglPanel:
        // The targets are gathered under one object, so a single panel serves them all. The id
        // passed on is 225, not this command's 237, because the panel opener knows only 175 and
        // 225.
        if (db != nullptr && !targets.empty())
            VrnDspOpenObjectPanel(db->FillSelectionFolder(targets), kVrnDspCmdRenderOptions);
        return;
    case kVrnDspCmdPopupMenu:
        // With a null Object the menu comes from the targets alone; without targets the builder
        // refuses and nothing pops up.
        VrnDspShowObjectPopupMenu(kVrnDspPopupFromHierarchy, nullptr, targets);
        return;
    case kVrnDspCmdSelectionFirst:
    case kVrnDspCmdGroupSelection:
    case kVrnDspCmdSelectionLast:
        KelmoLogPrintMsg("Object selection not supported.\n", kKelmoLogError);
        return;
    default:
        // Ids listed in the enum but without a case above, such as Rename (228), take this way
        // too.
        VrnDspGetObjectCommandHost().ExecuteAction(Id);
        return;
    }
}

void VrnDspOpenObjectPanel(VrnDspDbObjectClass *Object, int Id)
{
    VrnDBClass *db = VrnDspGetDB();
    if (Object == nullptr || db == nullptr)
        return;
    db->ObjectSelection->RemoveObjectTree(Object);
    VrnDspObjectCommandHost &host = VrnDspGetObjectCommandHost();
    // Another id opens no panel, yet the object has left the selection by now and the windows are
    // still rendered.
    if (Id == kVrnDspCmdOptionPanel)
        host.OpenObjectPanel(Object->Kind, Object, Object->GetName());
    else if (Id == kVrnDspCmdRenderOptions)
        host.OpenRenderOptionsPanel(Object, Object->GetName());
    host.RenderAllWindows();
}
