// The hierarchy window's event handlers: hovering, selecting, renaming in
// place, keys, mouse buttons and double clicks, dragging and dropping.
#include <wx/app.h>

#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreeEditRules.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspViewFrame.h"

namespace
{

// Button codes of the input-state report.
enum ButtonCode : int {
    // The values are distinct powers of two, but ButtonCodeOf reports exactly one of them for each
    // event and never a combination.
    kLeftDown = 1,
    kLeftUp = 2,
    kMiddleDown = 4,
    kMiddleUp = 8,
    kRightDown = 16,
    kRightUp = 32,
    kOtherMouse = 64
};

// Tells presses and releases apart by event type, not by which buttons are held. A move, a wheel
// turn or a double click matches none of the tests and gives kOtherMouse.
int ButtonCodeOf(const wxMouseEvent &Event)
{
    if (Event.LeftDown())
        return kLeftDown;
    if (Event.LeftUp())
        return kLeftUp;
    if (Event.MiddleDown())
        return kMiddleDown;
    if (Event.MiddleUp())
        return kMiddleUp;
    if (Event.RightDown())
        return kRightDown;
    if (Event.RightUp())
        return kRightUp;
    return kOtherMouse;
}

void RefreshAll()
{
    VrnDspGetFrameHooks().RefreshAllViews();
}

std::string WithoutActiveMark(std::string Text)
{
    // The search restarts at the beginning after each erase, so a mark that forms when the text on
    // both sides closes up is removed too. The loop ends only because each pass shortens the text,
    // so the mark must not be empty.
    const std::string mark = kVrnDspActiveMark;
    for (size_t at = Text.find(mark); at != std::string::npos; at = Text.find(mark))
        Text.erase(at, mark.size());
    return Text;
}

// The first leaf stands for a folder with children.
const VrnDspDbObjectClass *TransformJudge(const VrnDspDbObjectClass *Object)
{
    // Follows the first child at each level until an object has no children. A folder without
    // children is its own judge, and a null object gives null.
    while (Object != nullptr && !Object->Children.empty())
        Object = Object->Children.front();
    return Object;
}

} // namespace

wxColour VrnDspHierarchyWindowClass::HoverColour() const
{
    // The colour is read from the panel settings on each call. The fixed light blue serves only
    // while there is no database.
    const VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return wxColour(150, 240, 255);
    const VrnDspRGBColorStruct &colour = db->ConfigPanelSettings.HighlightColor[0];
    return wxColour(colour.Red, colour.Green, colour.Blue);
}

void VrnDspHierarchyWindowClass::ClearHover()
{
    // The hovered item may have been deleted since it was coloured, so its id is checked against
    // the live items before the control is asked to touch it. HoveredItem itself keeps its value.
    if (HoveredItem.IsOk() && IsLiveItem(HoveredItem.GetID()))
        SetItemBackgroundColour(HoveredItem, *wxWHITE);
}

bool VrnDspHierarchyWindowClass::InTransformSet(const VrnDspDbObjectClass *Object) const
{
    // Only the first leaf counts for a folder: if its first leaf has a TransformMode of 0, the
    // folder is outside the set whatever its other children have.
    const VrnDspDbObjectClass *judge = TransformJudge(Object);
    return judge != nullptr && judge->TransformMode != 0;
}

void VrnDspHierarchyWindowClass::ToggleTransform(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    // Switching off passes no object, while switching on passes the one that was clicked.
    // ShiftDown is the state stored by the last key or mouse event, so the handler must store the
    // modifiers before it calls this.
    if (InTransformSet(Object))
        VrnDspGetObjectCommandHost().SetTransformObject(false, false, nullptr, true);
    else
        VrnDspGetObjectCommandHost().SetTransformObject(true, !ShiftDown, Object, true);
    Refresh();
}

void VrnDspHierarchyWindowClass::OnItemGetTooltip(wxTreeEvent &Event)
{
    const wxTreeItemId item = Event.GetItem();
    VrnDspDbObjectClass *object = GetItemObject(item);
    if (object == nullptr) {
        Event.SetToolTip(wxString());
        return;
    }
    // The tooltip request doubles as the hover signal. An item that already has the hover colour
    // is skipped, so repeated requests over one item do not highlight its object again. An object
    // that is not selectable gets its tooltip text but no colour.
    const wxColour hover = HoverColour();
    if (object->Selectable && GetItemBackgroundColour(item) != hover) {
        // The old item has to be whitened before HoveredItem is overwritten, or it would keep the
        // hover colour.
        ClearHover();
        HoveredItem = item;
        SetItemBackgroundColour(item, hover);
        VrnDspGetObjectCommandHost().HighlightInActiveWindow(object, true);
    }
    Event.SetToolTip(VrnDspUtf8ToWx(object->GetInfoText().c_str()));
}

void VrnDspHierarchyWindowClass::OnSelChanging(wxTreeEvent &Event)
{
    // Only an object that exists and is not selectable blocks the change; an item without an
    // object may be selected.
    const VrnDspDbObjectClass *object = GetItemObject(Event.GetItem());
    if (object != nullptr && !object->Selectable) {
        KelmoLogErrPrintf("Object \"%s\" is disabled.\n", object->GetName().c_str());
        Event.Veto();
        return;
    }
    Event.Skip();
}

void VrnDspHierarchyWindowClass::OnSelChanged(wxTreeEvent &Event)
{
    Event.Skip();
    VrnDBClass *db = VrnDspGetDB();
    if (!Event.GetItem().IsOk() || db == nullptr)
        return;
    // Both lists are copied because the loops below change the database's selection, and the
    // window's own list is overwritten by the next GetSelectedObjects call.
    const VrnDspDbObjectList inTree = GetSelectedObjects();
    const VrnDspDbObjectList inDatabase = db->GetSelectedObjects();
    // Brings the database's selection into line with the tree's by differences only. With A and B
    // selected in the tree and B and C in the database, A is added, C is removed and B is left
    // alone. Containers selected in the tree are not added.
    for (VrnDspDbObjectClass *object : inTree)
        if (object != nullptr && !VrnDspIsTreeContainer(object) &&
            !db->ObjectSelection->ContainsObject(object))
            db->ObjectSelection->AddObject(object, object->Kind == kVrnDspDbKindGeometry);
    for (VrnDspDbObjectClass *object : inDatabase)
        if (std::find(inTree.begin(), inTree.end(), object) == inTree.end())
            db->ObjectSelection->RemoveObjectTree(object);
    RefreshAll();
}

void VrnDspHierarchyWindowClass::OnBeginLabelEdit(wxTreeEvent &Event)
{
    // A one-shot flag, set by a double click on a label in OnMouseEvent. It stops that click from
    // also opening the rename editor, and is cleared here so that the next edit is allowed.
    if (SuppressLabelEdit) {
        SuppressLabelEdit = false;
        Event.Veto();
        return;
    }
    const wxTreeItemId item = Event.GetItem();
    const VrnDspHierarchyInfoClass *info = GetItemInfo(item);
    if (info == nullptr || info->Info.Fixed) {
        KelmoLogErrPrintf("Rename: rename of \"%s\" is not allowed.\n",
                          info != nullptr ? info->Info.Name.c_str() : "this object");
        Event.Veto();
        return;
    }
    std::string label = GetItemText(item).utf8_string();
    // A scene is edited without its active mark, which is no part of its name.
    if (info->Info.Kind == kVrnDspDbKindScene)
        label = WithoutActiveMark(label);
    if (label.empty()) {
        Event.Veto();
        return;
    }
    // The item may now show a text other than the object's name, so an edit that ends without a
    // rename has to put the name back. PendingId carries the id over to OnEndLabelEdit, where
    // VrnDspEditedName needs it.
    const VrnDspLabelEdit edit = VrnDspStartLabelEdit(label);
    PendingId = edit.PendingId;
    SetItemText(item, VrnDspUtf8ToWx(edit.Shown.c_str()));
}

void VrnDspHierarchyWindowClass::OnEndLabelEdit(wxTreeEvent &Event)
{
    // The tree never changes a label itself: the database renames the object
    // and the item shows the object's new name.
    Event.Veto();
    // Taken and reset before any early return, so that a cancelled or failed edit cannot pass its
    // id on to the next rename.
    const int64_t pendingId = PendingId;
    PendingId = -1;
    const wxTreeItemId item = Event.GetItem();
    VrnDspDbObjectClass *object = GetItemObject(item);
    VrnDBClass *db = VrnDspGetDB();
    if (!item.IsOk() || object == nullptr || db == nullptr) {
        KelmoLogPrintMsg("Rename: no object selected to rename.\n", kKelmoLogError);
        return;
    }
    // Escape: the name as it was, without a word.
    if (Event.IsEditCancelled()) {
        SetItemName(object, object->GetName());
        return;
    }
    std::string label = Event.GetLabel().utf8_string();
    if (object->Kind == kVrnDspDbKindScene)
        label = WithoutActiveMark(label);
    if (label.empty()) {
        VrnDspGetFrameHooks().StatusMessage("Rename: cannot rename object to an empty name.");
        SetItemName(object, object->GetName());
        return;
    }
    // An unchanged name causes no rename in the database; the item's text is still reset because
    // OnBeginLabelEdit may have replaced it.
    const std::string name = VrnDspEditedName(object, label, pendingId);
    if (name == object->GetName())
        SetItemName(object, object->GetName());
    else
        db->RenameObject(object, name.c_str(), false);
}

void VrnDspHierarchyWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    // Stored in members because later steps outside this handler, such as ToggleTransform, read
    // them.
    ShiftDown = Event.ShiftDown();
    ControlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    wxArrayTreeItemIds selected;
    const size_t count = GetSelections(selected);
    // Skip hands the key to the tree control. The returns further down that do not call it consume
    // the key.
    if (count == 0) {
        Event.Skip();
        return;
    }
    const int key = Event.GetKeyCode();
    // Navigation and reordering apply to a single selected item only. With several selected, the
    // arrow keys go on to the handlers and bindings below like other keys.
    if (count == 1) {
        const wxTreeItemId item = selected[0];
        CurrentItem = item;
        const bool plain = !ShiftDown && !ControlDown && !AltDown;
        const bool shiftOnly = ShiftDown && !ControlDown && !AltDown;
        if (key == WXK_SHIFT || key == WXK_ALT || key == WXK_CONTROL ||
            (plain && (key == WXK_UP || key == WXK_DOWN || key == WXK_LEFT || key == WXK_RIGHT ||
                       key == WXK_PAGEUP || key == WXK_PAGEDOWN))) {
            Event.Skip();
            return;
        }
        if (shiftOnly && (key == WXK_UP || key == WXK_DOWN)) {
            // The first sibling has no previous one and the last no next one. The key is then
            // consumed without any change.
            const wxTreeItemId other =
                key == WXK_UP ? GetPrevSibling(item) : GetNextSibling(item);
            if (other.IsOk())
                SwapItems(item, other);
            return;
        }
    }
    // A negative result means the key has no code to look up, and it is dropped here.
    const int normalised = VrnDspNormalizeKeyCode(key);
    if (normalised < 0)
        return;
    const int modifiers = (AltDown ? kVrnDspModAlt : 0) | (ControlDown ? kVrnDspModControl : 0) |
                          (ShiftDown ? kVrnDspModShift : 0);
    // The frame's keyboard handlers come first; a key that one of them claims never reaches the
    // hierarchy's bindings.
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        if (frame->Input().CallKeyboardHandlers(normalised, key, modifiers))
            return;
    const VrnDspConfigClass *config = VrnDspGetConfig();
    if (config == nullptr) {
        RunCommandOnSelection(kVrnDspUnboundAction);
        return;
    }
    // The second lookup uses the code of the lower-case letter: for 'G' it is 71 - 65 + 97 = 103,
    // which is 'g'.
    int action =
        config->GetKeyAction(kVrnDspWindowHierarchy, ShiftDown, ControlDown, AltDown, false, normalised);
    // Shift with a letter: the letter's own binding when Shift+letter has none.
    if (action == kVrnDspUnboundAction && ShiftDown && normalised >= 'A' && normalised <= 'Z')
        action = config->GetKeyAction(kVrnDspWindowHierarchy, ShiftDown, ControlDown, AltDown, false,
                                      normalised - 'A' + 'a');
    RunCommandOnSelection(action);
}

void VrnDspHierarchyWindowClass::SelectDatabaseSelection()
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // TreeItem is a plain stored pointer, so it is checked against the live items before it is
    // used as an item id. Scenes are left out.
    for (VrnDspDbObjectClass *object : db->GetSelectedObjects())
        if (object != nullptr && object->Kind != kVrnDspDbKindScene &&
            IsLiveItem(object->TreeItem))
            SelectItem(wxTreeItemId(object->TreeItem));
}

void VrnDspHierarchyWindowClass::OnMouseEvent(wxMouseEvent &Event)
{
    // The tree control handles every mouse event after this one.
    Event.Skip();
    ShiftDown = Event.ShiftDown();
    ControlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->ShowInputState(ShiftDown, ControlDown, AltDown, false, ButtonCodeOf(Event));
    VrnDBClass *db = VrnDspGetDB();
    // Handled before the focus and selection steps, so a pointer on its way out neither takes the
    // focus nor selects anything.
    if (Event.Leaving()) {
        ClearHover();
        VrnDspGetObjectCommandHost().HighlightInActiveWindow(nullptr, false);
        return;
    }
    wxArrayTreeItemIds selected;
    const size_t count = GetSelections(selected);
    // An empty tree takes over the database's selection. The return matters: count is still 0
    // here, so going on would reach the fallback below, which can select the active scene.
    if (Event.Entering() && count == 0 && db != nullptr && !db->GetSelectedObjects().empty()) {
        SelectDatabaseSelection();
        return;
    }
    // Key events go to the focused window, so the bound keys work as soon as the pointer moves
    // over the tree.
    if (FindFocus() != this)
        SetFocus();
    if (count == 0) {
        // A pending item is used once, and only if it still lives; otherwise the active scene's
        // item is selected.
        if (SelectionPending && PendingItem.IsOk() && IsLiveItem(PendingItem.GetID())) {
            SelectionPending = false;
            SelectItem(PendingItem);
        } else if (db != nullptr && db->GetActiveScene() != nullptr &&
                   IsLiveItem(db->GetActiveScene()->TreeItem)) {
            SelectItem(wxTreeItemId(db->GetActiveScene()->TreeItem));
        }
        // A press on an item still goes on: a right click must open the
        // popup even when nothing was selected before it.
        if (!Event.ButtonDown() || GetSelections(selected) == 0)
            return;
    }
    // There is at least one entry here: either count was not 0, or the second GetSelections call
    // refilled the array and found something.
    CurrentItem = selected[0];
    int flags = 0;
    const wxTreeItemId hit = HitTest(Event.GetPosition(), flags);
    VrnDspDbObjectClass *object = hit.IsOk() ? GetItemObject(hit) : nullptr;
    const bool onIcon = (flags & wxTREE_HITTEST_ONITEMICON) != 0;
    const bool onLabel = (flags & wxTREE_HITTEST_ONITEMLABEL) != 0;

    // A double click on the icon, or with Control held, toggles the transform. On the label alone
    // it hides a visible object or shows a hidden one, but for an object in the transform set it
    // ends the transform and leaves the visibility as it is.
    if (Event.ButtonDClick() && object != nullptr && (onIcon || onLabel)) {
        if (onIcon || ControlDown) {
            ToggleTransform(object);
        } else {
            if (InTransformSet(object))
                VrnDspGetObjectCommandHost().SetTransformObject(false, false, nullptr, true);
            else
                VrnDspGetObjectCommandHost().ShowObject(object, !object->IsVisible());
            RefreshAll();
            SuppressLabelEdit = true;
        }
    }
    // This tests whether the button is held, so it is also true for moves during a press. The
    // comparison with the active scene keeps those events from activating the same scene again.
    if (Event.LeftIsDown() && onLabel && object != nullptr &&
        object->Kind == kVrnDspDbKindScene && db != nullptr && object != db->GetActiveScene())
        object->MakeActiveScene();
    if (Event.RightDown() && hit.IsOk()) {
        if (object == nullptr || !object->Selectable) {
            KelmoLogErrPrintf("Object \"%s\" is unselectable.\n",
                              object != nullptr ? object->GetName().c_str() : "??");
            return;
        }
        // A right click on a selected item keeps the whole selection, so the command runs on all
        // of it. A click on another item first makes that item the selection.
        if (!IsSelected(hit)) {
            UnselectAll();
            SelectItem(hit);
            if (db != nullptr)
                db->ObjectSelection->AddObject(object, object->Kind == kVrnDspDbKindGeometry);
            RefreshAll();
        }
        const VrnDspConfigClass *config = VrnDspGetConfig();
        const int action = config != nullptr
                               ? config->GetKeyAction(kVrnDspWindowHierarchy, ShiftDown, ControlDown,
                                                      AltDown, false, kVrnDspKeyMouseRight)
                               : kVrnDspUnboundAction;
        // A right click that nothing is bound to opens the objects' popup
        // menu, as a user expects of a tree.
        RunCommandOnSelection(action != kVrnDspUnboundAction ? action : kVrnDspCmdPopupMenu);
    }
}

void VrnDspHierarchyWindowClass::OnBeginDrag(wxTreeEvent &Event)
{
    VrnDBClass *db = VrnDspGetDB();
    const wxTreeItemId item = Event.GetItem();
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    const VrnDspHierarchyInfoClass *parentInfo = parent.IsOk() ? GetItemInfo(parent) : nullptr;
    // True for a scene and for an item directly below a scene, false for an object inside a
    // scene's folder. The root test comes first, so the root's own parent is never asked for.
    const bool topTwoLevels =
        !parent.IsOk() || parent == RootItem ||
        (parentInfo != nullptr && parentInfo->Info.Kind == kVrnDspDbKindScene &&
         GetItemParent(parent) == RootItem);
    const VrnDspHierarchyInfoClass *info = GetItemInfo(item);
    if (db == nullptr || info == nullptr ||
        !VrnDspMayDrag(GetItemObject(item), info->Info.Fixed, topTwoLevels)) {
        KelmoLogPrintMsg("Drag: Cannot drag this object.\n", kKelmoLogWarning);
        return;
    }
    // The whole selection is dragged, or just the grabbed item when nothing is selected.
    DraggedItems.clear();
    GetSelections(DraggedItems);
    if (DraggedItems.empty())
        DraggedItems.push_back(item);
    VrnDspDbObjectList objects;
    for (const wxTreeItemId dragged : DraggedItems)
        if (VrnDspDbObjectClass *object = GetItemObject(dragged))
            objects.push_back(object);
    // The objects are copied when the drag starts, and OnEndDrag pastes without passing a list of
    // its own. Allow is needed as well, since wxWidgets refuses a drag unless the handler allows
    // it.
    db->CopyToBuffer(objects);
    Event.Allow();
}

void VrnDspHierarchyWindowClass::OnEndDrag(wxTreeEvent &Event)
{
    VrnDBClass *db = VrnDspGetDB();
    const wxTreeItemId item = Event.GetItem();
    if (!item.IsOk() || db == nullptr) {
        KelmoLogPrintMsg("Drag: Cannot drop object here.\n", kKelmoLogWarning);
        return;
    }
    // The items were recorded when the drag began and may have gone since, so dead ones are
    // dropped before their objects are looked up.
    VrnDspDbObjectList dragged;
    for (const wxTreeItemId draggedItem : DraggedItems)
        if (IsLiveItem(draggedItem.GetID()))
            if (VrnDspDbObjectClass *object = GetItemObject(draggedItem))
                dragged.push_back(object);
    const bool move = db->ConfigPanelSettings.MoveObjectOnDrag != 0;
    const wxTreeItemId parent = GetItemParent(item);
    const VrnDspDropDecision decision =
        VrnDspDecideDrop(*db, GetItemObject(item), parent.IsOk() ? GetItemObject(parent) : nullptr,
                         dragged, move);
    // A decision without a target is a refusal and carries the message to show.
    if (decision.Target == nullptr) {
        KelmoLogPrintMsg(decision.Refusal, kKelmoLogWarning);
        return;
    }
    // A move is a paste followed by deleting the originals, so nothing is deleted before the paste
    // has run. Each original is checked first, because deleting one may already have taken another
    // with it, as when a folder and its child were dragged together.
    db->Paste(decision.Target);
    if (move)
        for (VrnDspDbObjectClass *object : dragged)
            if (VrnDspDbHoldsObject(db, object))
                db->DeleteObject(object, true, true);
    // The deletions above may have removed the drop item itself.
    if (IsLiveItem(item.GetID()))
        SetItemBackgroundColour(item, *wxWHITE);
    RefreshAll();
}

void VrnDspHierarchyWindowClass::OnItemExpandedOrCollapsed(wxTreeEvent &Event)
{
    Event.Skip();
    const wxTreeItemId item = Event.GetItem();
    // Counts the levels below the root: a scene is 1, its folder 2 and an object in that folder 3,
    // so the lookup starts with the objects.
    int depth = 0;
    for (wxTreeItemId parent = item; parent.IsOk() && parent != RootItem;
         parent = GetItemParent(parent))
        depth++;
    // Items below the scenes' folders: only a missing object is reported.
    if (depth > 2)
        GetItemObject(item);
}
