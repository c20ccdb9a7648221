// The hierarchy tree window: one item per scene, per folder and per scene
// object, plus the axes and Grid/Shadows. The user selects objects, renames
// them in place, reorders siblings (Shift+Up, Shift+Down), drags objects
// between folders, toggles visibility and the transform set by double
// clicks, and runs bound keys and the popup menu on the selection. One
// instance lives in the frame's explorer pane (VrnDspGetHierarchyWindow).
//
// Items find their objects by name (VrnDspTreeItemInfo); an object keeps its
// item id in TreeItem, which the window clears when the item goes.
#ifndef VRN_DSP_HIERARCHY_WINDOW_H
#define VRN_DSP_HIERARCHY_WINDOW_H

#include <string>
#include <unordered_set>

#include <wx/treectrl.h>

#include "VrnDspDbObject.h"
#include "VrnDspFunctionImages.h"
#include "VrnDspTreeItemInfo.h"
#include "VrnDspWidgets.h"

inline constexpr int kVrnDspHierarchyWindowId = 6000;
inline constexpr long kVrnDspHierarchyStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT |
                                              wxTR_MULTIPLE | wxTR_EDIT_LABELS | wxTR_ROW_LINES |
                                              wxTR_HIDE_ROOT;

// The data of every item of the hierarchy and dependency windows.
class VrnDspHierarchyInfoClass : public wxTreeItemData
{
  public:
    explicit VrnDspHierarchyInfoClass(VrnDspTreeItemInfo Data) : Info(std::move(Data)) {}
    // The object the item names now, or null (VrnDspResolveTreeItem).
    VrnDspDbObjectClass *GetObject() const;

    VrnDspTreeItemInfo Info;
};

class VrnDspHierarchyWindowClass : public wxTreeCtrl, public VrnDspWxTextBasedWindowClass
{
  public:
    explicit VrnDspHierarchyWindowClass(wxWindow *Parent);
    ~VrnDspHierarchyWindowClass() override;

    using VrnDspWxTextBasedWindowClass::SetBackgroundColour;
    using wxTreeCtrl::SetBackgroundColour;

    // ---- items
    // Adds the object's item (and its children's) under Parent (the kind's
    // default folder of the active scene when not ok), at Index or appended.
    wxTreeItemId AddObject(VrnDspDbObjectClass *Object, wxTreeItemId Parent, int FunctionId,
                           int Index = -1);
    wxTreeItemId InsertObjectItem(wxTreeItemId Parent, const std::string &Name, bool Fixed,
                                  VrnDspDbObjectClass *Object, int Kind, bool AtFront,
                                  int FunctionId, int Index);
    // Adds the object under the item of NewParent.
    wxTreeItemId MoveItem(VrnDspDbObjectClass *Object, VrnDspDbObjectClass *NewParent);
    void SetActiveScene(VrnDspDbObjectClass *Scene);
    void SetItemName(VrnDspDbObjectClass *Object, const std::string &Name);
    // Deletes the object's item (and its subtree's).
    void DeleteItem(VrnDspDbObjectClass *Object);
    // Deletes an item with its children; objects forget the items that went.
    void RemoveItem(wxTreeItemId Item);
    // Exchanges two sibling items of one kind and their objects.
    void SwapItems(wxTreeItemId A, wxTreeItemId B);
    // Grey text for hidden objects, for the object and its subtree (and its
    // enclosing folders, which showing an object shows).
    void UpdateVisibility(VrnDspDbObjectClass *Object);
    // The object's live item, else its nearest ancestor's; not ok when none.
    wxTreeItemId ItemOf(const VrnDspDbObjectClass *Object) const;
    bool IsLiveItem(void *Item) const { return Item != nullptr && LiveItems.count(Item) != 0; }
    // Expands or collapses the object's item (the root's children for none)
    // and every item below it.
    void ExpandObjectItems(VrnDspDbObjectClass *Object, bool Expand);
    // The background of the object's item (or nearest ancestor's) when it differs.
    void SetObjectItemBackground(const VrnDspDbObjectClass *Object, const wxColour &Colour);
    // Items for every scene of the database, for a window made after them.
    void AddDatabaseScenes();

    // ---- selection and commands
    // The objects of the selected items in tree order (null for an item
    // without object); the list is overwritten by the next call.
    const VrnDspDbObjectList &GetSelectedObjects();
    VrnDspDbObjectClass *GetItemObject(wxTreeItemId Item) const;
    VrnDspHierarchyInfoClass *GetItemInfo(wxTreeItemId Item) const;
    void RunCommandOnSelection(int CommandId);
    // The image of a function's icon for such an object, registering the
    // icons when Register is set and they are new; 0 when it has none.
    int GetFunctionImage(int FunctionId, bool HasParameters, bool Container, bool Register = true);
    // The function-icon registry (the dependency window copies its images).
    const VrnDspFunctionImages &FunctionImages() const { return FunctionIcons; }
    // The item that the next mouse event over an empty selection selects.
    void SetPendingSelection(wxTreeItemId Item);

    wxTreeItemId GetRootItemId() const { return RootItem; }
    wxTreeItemId GetGridItem() const { return GridItem; }
    wxTreeItemId GetAxesItem() const { return AxesItem; }
    wxTreeItemId GetHoveredItem() const { return HoveredItem; }

    // ---- event handlers (also called by tests with made events)
    void OnItemGetTooltip(wxTreeEvent &Event);
    void OnSelChanging(wxTreeEvent &Event);
    void OnSelChanged(wxTreeEvent &Event);
    void OnBeginLabelEdit(wxTreeEvent &Event);
    void OnEndLabelEdit(wxTreeEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnMouseEvent(wxMouseEvent &Event);
    void OnBeginDrag(wxTreeEvent &Event);
    void OnEndDrag(wxTreeEvent &Event);
    void OnItemExpandedOrCollapsed(wxTreeEvent &Event);

  private:
    void OnItemDeleted(wxTreeEvent &Event);
    void SetHiddenColour(wxTreeItemId Item, bool Hidden);
    void TrackItem(wxTreeItemId Item);
    void ForgetDeadItems();
    wxTreeItemId SceneFolderItem(int Kind) const;
    void CheckPosition(const VrnDspDbObjectClass *Object, wxTreeItemId Parent,
                       const std::string &Name);
    wxTreeItemId AddSceneItem(VrnDspDbObjectClass *Scene, int Index);
    void ExpandAncestors(wxTreeItemId Item);
    void SelectDatabaseSelection();
    bool InTransformSet(const VrnDspDbObjectClass *Object) const;
    void ToggleTransform(VrnDspDbObjectClass *Object);
    int CollapseLimit() const;
    wxColour HoverColour() const;
    void ClearHover();

    // Pending selection: the item the next mouse event selects.
    wxTreeItemId PendingItem;
    bool SelectionPending = false;
    wxTreeItemId CurrentItem;
    wxTreeItemId HoveredItem;
    VrnDspDbObjectList SelectedObjects;
    int64_t PendingId = -1;
    wxArrayTreeItemIds DraggedItems;
    wxTreeItemId RootItem;
    VrnDspDbObjectClass *ActiveScene = nullptr;
    wxTreeItemId AxesItem;
    wxTreeItemId GridItem;
    VrnDspFunctionImages FunctionIcons;
    bool ShiftDown = false;
    bool ControlDown = false;
    bool AltDown = false;
    bool SuppressLabelEdit = false;
    std::unordered_set<void *> LiveItems;
};

// The frame's hierarchy window, or null when there is none.
VrnDspHierarchyWindowClass *VrnDspGetHierarchyWindow();

#endif
