/*
 * Fills a wxTreeCtrl with the graph that VrnDspBuildDependencyTree returns and turns mouse and key
 * input on its entries into commands on the objects behind them. Rebuild throws the old items away
 * and AddNode recurses over the new nodes, so an item id is good only until the next Rebuild;
 * expanded entries are carried across as object pointers in ExpandedObjects. Going from an object
 * to its entry is a search (FindObjectItem), going back reads the item's data (GetObjectAt). Icons
 * are copied from the hierarchy window, whose items also supply the icon slot of each object.
 */
#include "VrnDspDependencyWindow.h"

#include <wx/imaglist.h>

#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTreeBranches.h"
#include "VrnDspTreeItemStyles.h"
#include "VrnDspTreeIcons.h"
#include "VrnDspTreeItemInfo.h"
#include "VrnDspUtf8Wx.h"

namespace
{

VrnDspDependencyWindowClass *DependencyWindow = nullptr;

constexpr long kDependencyStyle =
    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_ROW_LINES | wxTR_HIDE_ROOT;

wxColour HighlightColour()
{
    const VrnDBClass *db = VrnDspGetDB();
    // Without a database there are no settings to read, so a fixed light blue is used.
    if (db == nullptr)
        return wxColour(150, 240, 255);
    const VrnDspRGBColorStruct &colour = db->ConfigPanelSettings.HighlightColor[0];
    return wxColour(colour.Red, colour.Green, colour.Blue);
}

} // namespace

VrnDspDependencyWindowClass *VrnDspGetDependencyWindow()
{
    return DependencyWindow;
}

VrnDspDependencyWindowClass::VrnDspDependencyWindowClass(wxWindow *Parent, const wxPoint &Position,
                                                         const wxSize &Size)
    : wxTreeCtrl(Parent, wxID_ANY, Position, Size, kDependencyStyle, wxDefaultValidator,
                 "Dependency graph")
{
    DependencyWindow = this;
    // wxEventTypeTag gives the run-time event type the class that Bind needs, so one handler
    // serves all these mouse events.
    for (wxEventType type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &VrnDspDependencyWindowClass::OnMouseEvent, this);
    // A key skipped as a key-down event arrives again as a character event, so the handler has to
    // let it through both times.
    Bind(wxEVT_KEY_DOWN, &VrnDspDependencyWindowClass::OnKeyDown, this);
    Bind(wxEVT_CHAR, &VrnDspDependencyWindowClass::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &VrnDspDependencyWindowClass::OnItemGetTooltip, this);
    Rebuild(false);
}

VrnDspDependencyWindowClass::~VrnDspDependencyWindowClass()
{
    // A window built later may have taken the pointer over; only the one still registered clears
    // it.
    if (DependencyWindow == this)
        DependencyWindow = nullptr;
}

// Image 0 is the window's own icon and the hierarchy's function images follow in their order, so
// function slot s becomes image s + 1. Made anew on each Rebuild, because the hierarchy may have
// gained function icons since. Without a hierarchy window only image 0 exists.
void VrnDspDependencyWindowClass::MakeImageList()
{
    auto *images = new wxImageList(kVrnDspTreeIconSize, kVrnDspTreeIconSize, true);
    images->Add(wxBitmap(VrnDspDependencyIcon()));
    if (VrnDspHierarchyWindowClass *hierarchy = VrnDspGetHierarchyWindow())
        if (wxImageList *source = hierarchy->GetImageList())
            for (int i = kVrnDspFirstFunctionImage; i < source->GetImageCount(); i++)
                images->Add(wxBitmap(VrnDspTreeSizedIcon(source->GetBitmap(i).ConvertToImage())));
    // AssignImageList hands the list to the tree, which deletes it.
    AssignImageList(images);
}

// The slot was stored when the hierarchy item was made: slot 4 gives image 5 here. An object with
// no live hierarchy item, or whose item has a negative slot, gets image 0.
int VrnDspDependencyWindowClass::ImageOf(const VrnDspDbObjectClass *Object) const
{
    const VrnDspHierarchyWindowClass *hierarchy = VrnDspGetHierarchyWindow();
    if (hierarchy == nullptr || Object == nullptr || !hierarchy->IsLiveItem(Object->TreeItem))
        return 0;
    const VrnDspHierarchyInfoClass *info = hierarchy->GetItemInfo(wxTreeItemId(Object->TreeItem));
    return info != nullptr && info->Info.FunctionImageSlot >= 0 ? info->Info.FunctionImageSlot + 1
                                                                : 0;
}

// Appends one entry and recurses into the node's parameters, so an object used in several nodes
// gets an entry for each. Node.Object must not be null. The tree owns the item data.
void VrnDspDependencyWindowClass::AddNode(wxTreeItemId Parent, const VrnDspDependencyNode &Node)
{
    VrnDspDbObjectClass *object = Node.Object;
    const std::string name = object->GetName();
    auto *data = new VrnDspHierarchyInfoClass(
        VrnDspTreeItemInfo::For(object, name, kVrnDspDbKindGeometry, true));
    const wxTreeItemId item =
        AppendItem(Parent, VrnDspUtf8ToWx(name.c_str()), ImageOf(object), -1, data);
    SetItemTextColour(item, object->IsVisible() ? *wxBLACK
                                                : wxColour(kVrnDspHiddenGrey, kVrnDspHiddenGrey,
                                                           kVrnDspHiddenGrey));
    for (const VrnDspDependencyNode &parameter : Node.Parameters)
        AddNode(item, parameter);
    // Runs after the recursion, so the first leaf reached takes HighlightedItem and no later item
    // finds it equal to the root: with A made from B, B's entry gets it, not A's.
    if (HighlightedItem == RootItem)
        HighlightedItem = item;
}

void VrnDspDependencyWindowClass::Rebuild(bool KeepExpanded)
{
    // Has to come before DeleteAllItems, since the expanded state lives in the items themselves.
    if (KeepExpanded)
        RememberExpandedTopLevelObjects();
    MakeImageList();
    DeleteAllItems();
    RootItem = AddRoot("Root");
    // The old ids died with their items. The root stands for no highlighted entry and is passed
    // over wherever a highlight is cleared.
    HighlightedItem = RootItem;
    CurrentItem.Unset();
    for (const VrnDspDependencyNode &node : VrnDspBuildDependencyTree(VrnDspGetDB()))
        AddNode(RootItem, node);
    if (KeepExpanded)
        RestoreExpandedObjects();
    else
        ExpandedObjects.clear();
}

// Depth-first search by pointer comparison that tests an entry before what lies below it. An
// object with several entries yields the first one met, so an entry under the last result wins
// over one under the first. A null object or a tree without a root gives an invalid id.
wxTreeItemId VrnDspDependencyWindowClass::FindObjectItem(const VrnDspDbObjectClass *Object,
                                                         wxTreeItemId Start) const
{
    if (Object == nullptr)
        return wxTreeItemId();
    const wxTreeItemId from = Start.IsOk() ? Start : RootItem;
    if (!from.IsOk())
        return wxTreeItemId();
    for (wxTreeItemId child = GetLastChild(from); child.IsOk(); child = GetPrevSibling(child)) {
        if (GetObjectAt(child) == Object)
            return child;
        const wxTreeItemId below = FindObjectItem(Object, child);
        if (below.IsOk())
            return below;
    }
    return wxTreeItemId();
}

// Null for an invalid item, for an item without data such as the root, and when the stored info
// resolves to no object.
VrnDspDbObjectClass *VrnDspDependencyWindowClass::GetObjectAt(wxTreeItemId Item) const
{
    if (!Item.IsOk())
        return nullptr;
    const auto *info = dynamic_cast<VrnDspHierarchyInfoClass *>(GetItemData(Item));
    return info != nullptr ? info->GetObject() : nullptr;
}

void VrnDspDependencyWindowClass::EditObjectAt(const wxPoint &Point)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(Point, flags);
    // When HitTest finds no item, GetObjectAt returns null, so the message covers that case too.
    VrnDspDbObjectClass *object = GetObjectAt(item);
    if (object == nullptr) {
        KelmoLogPrintMsg("Failed to find object to edit its geometry.\n", kKelmoLogWarning);
        return;
    }
    VrnDspGetModelerHooks().OpenCreatorForEditing(object);
}

void VrnDspDependencyWindowClass::PopupMenuAt(const wxPoint &Point)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(Point, flags);
    if (!item.IsOk() || GetItemData(item) == nullptr)
        return;
    // Set first, so that the entry is already current while the menu is up.
    CurrentItem = item;
    if (VrnDspDbObjectClass *object = GetObjectAt(item))
        VrnDspShowObjectPopupMenu(kVrnDspPopupFromDependency, object, {});
}

void VrnDspDependencyWindowClass::SetObjectItemBackground(const VrnDspDbObjectClass *Object,
                                                          const wxColour &Colour)
{
    VrnDspSetTreeItemMark(*this, FindObjectItem(Object), Colour);
}

void VrnDspDependencyWindowClass::ExpandObjectEntry(const VrnDspDbObjectClass *Object)
{
    const wxTreeItemId item = FindObjectItem(Object);
    if (item.IsOk())
        Expand(item);
}

void VrnDspDependencyWindowClass::RememberExpandedObject(VrnDspDbObjectClass *Object)
{
    const wxTreeItemId item = FindObjectItem(Object);
    // Looks only at the entry the search meets first; restoring likewise expands the first one met
    // in the new tree.
    if (item.IsOk() && IsExpanded(item))
        ExpandedObjects.push_back(Object);
}

void VrnDspDependencyWindowClass::RememberExpandedTopLevelObjects()
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    if (scene == nullptr)
        return;
    // Goes through the geometry root's direct children, not the tree's items; an object without an
    // entry is passed over.
    for (VrnDspDbObjectClass *object : scene->GeomRoot->Children)
        RememberExpandedObject(object);
}

void VrnDspDependencyWindowClass::RestoreExpandedObjects()
{
    VrnDBClass *db = VrnDspGetDB();
    // The list holds bare pointers, so each is checked against the database before use. Emptying
    // it afterwards lets the next Rebuild start afresh.
    for (VrnDspDbObjectClass *object : ExpandedObjects)
        if (VrnDspDbHoldsObject(db, object))
            ExpandObjectEntry(object);
    ExpandedObjects.clear();
}

void VrnDspDependencyWindowClass::ExpandObjectItems(const VrnDspDbObjectClass *Object, bool Expand)
{
    const wxTreeItemId item = FindObjectItem(Object);
    // An object without an entry also falls back to the root, so the call then acts on the whole
    // tree.
    VrnDspExpandTreeBranch(*this, item.IsOk() ? item : RootItem, Expand);
}

void VrnDspDependencyWindowClass::OnMouseEvent(wxMouseEvent &Event)
{
    ShiftDown = Event.ShiftDown();
    ControlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    if (Event.Leaving()) {
        // Only the colour is reset, HighlightedItem stays. OnItemGetTooltip compares colours, so
        // coming back to the same entry highlights it again.
        if (HighlightedItem.IsOk() && HighlightedItem != RootItem)
            SetItemBackgroundColour(HighlightedItem, *wxWHITE);
        VrnDspGetObjectCommandHost().HighlightInActiveWindow(nullptr, false);
        Event.Skip();
        return;
    }
    if (FindFocus() != this)
        SetFocus();
    CurrentItem = GetFocusedItem().IsOk() ? GetFocusedItem() : GetSelection();
    // HitTest is asked only which part was hit; the entry acted on is CurrentItem. The icon and
    // label branches return without Skip, which keeps the tree's own double-click action from
    // running. A double click elsewhere falls through to the tree.
    if (Event.ButtonDClick() && CurrentItem.IsOk()) {
        int flags = 0;
        HitTest(Event.GetPosition(), flags);
        if ((flags & wxTREE_HITTEST_ONITEMICON) != 0) {
            if (VrnDspDbObjectClass *object = GetObjectAt(CurrentItem))
                VrnDspGetModelerHooks().OpenCreatorForEditing(object);
            else
                KelmoLogPrintMsg("Failed to find object to edit its geometry.\n", kKelmoLogWarning);
            Update();
            return;
        }
        if ((flags & wxTREE_HITTEST_ONITEMLABEL) != 0) {
            VrnDspDbObjectClass *object = GetObjectAt(CurrentItem);
            // An object with a non-zero TransformMode keeps its visibility, though the views are
            // refreshed all the same.
            if (object != nullptr && object->TransformMode == 0)
                object->SetVisible(object->IsVisible() ? 0 : 1, false);
            VrnDspGetFrameHooks().RefreshAllViews();
            return;
        }
    }
    if (Event.RightDown()) {
        int flags = 0;
        const wxTreeItemId item = HitTest(Event.GetPosition(), flags);
        // Selecting first makes the menu belong to the entry under the pointer; a press that hits
        // no item uses the existing selection.
        if (item.IsOk()) {
            SelectItem(item);
            Update();
        }
        const wxTreeItemId selected = GetSelection();
        if (VrnDspDbObjectClass *object = GetObjectAt(selected))
            VrnDspShowObjectPopupMenu(kVrnDspPopupFromDependency, object, {});
        CurrentItem = selected;
        return;
    }
    Event.Skip();
}

void VrnDspDependencyWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    CurrentItem = GetSelection();
    if (!CurrentItem.IsOk())
        return;
    ShiftDown = Event.ShiftDown();
    ControlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    const int key = Event.GetKeyCode();
    // Modifier keys pass by themselves, arrows and page keys only without a modifier: Up moves the
    // selection, Shift+Up is consumed here.
    const bool plain = !ShiftDown && !ControlDown && !AltDown;
    // Only moving the selection reaches the tree.
    if (key == WXK_SHIFT || key == WXK_ALT || key == WXK_CONTROL ||
        (plain && (key == WXK_UP || key == WXK_DOWN || key == WXK_LEFT || key == WXK_RIGHT ||
                   key == WXK_PAGEUP || key == WXK_PAGEDOWN)))
        Event.Skip();
}

// The tooltip request doubles as the hover signal: it sets the text, moves the coloured mark and
// highlights the object in the active view.
void VrnDspDependencyWindowClass::OnItemGetTooltip(wxTreeEvent &Event)
{
    const wxTreeItemId item = Event.GetItem();
    const wxColour highlight = HighlightColour();
    VrnDspDbObjectClass *object = GetObjectAt(item);
    if (object != nullptr)
        Event.SetToolTip(VrnDspUtf8ToWx(object->GetInfoText().c_str()));
    // The background colour itself records that the entry is highlighted; without this test each
    // request would highlight the object again.
    if (!item.IsOk() || GetItemBackgroundColour(item) == highlight)
        return;
    // Clearing comes first: if the old entry is this same one, whitened when the pointer left, the
    // opposite order would leave it white.
    if (HighlightedItem.IsOk() && HighlightedItem != RootItem)
        SetItemBackgroundColour(HighlightedItem, *wxWHITE);
    HighlightedItem = item;
    SetItemBackgroundColour(item, highlight);
    VrnDspGetObjectCommandHost().HighlightInActiveWindow(object, true);
}
