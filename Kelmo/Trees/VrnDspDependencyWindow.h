// The dependency tree window: how the objects of the active scene were made
// from one another. Its top-level entries are the final results; under each
// stand the objects it was made from. Hovering highlights the object in the
// views, a double click on an entry's icon opens its creator for editing, on
// its label shows or hides the object, and a right click opens the object's
// popup menu. Rebuilt whenever dependencies or visibility change.
#ifndef VRN_DSP_DEPENDENCY_WINDOW_H
#define VRN_DSP_DEPENDENCY_WINDOW_H

#include <wx/treectrl.h>

#include "VrnDspDbObject.h"
#include "VrnDspDependencyTree.h"
#include "VrnDspWidgets.h"

class VrnDspDependencyWindowClass : public wxTreeCtrl, public VrnDspWxTextBasedWindowClass
{
  public:
    VrnDspDependencyWindowClass(wxWindow *Parent, const wxPoint &Position = wxDefaultPosition,
                                const wxSize &Size = wxDefaultSize);
    ~VrnDspDependencyWindowClass() override;

    using VrnDspWxTextBasedWindowClass::SetBackgroundColour;
    using wxTreeCtrl::SetBackgroundColour;

    // Fills the tree again from the active scene; KeepExpanded keeps the
    // top-level entries that were expanded.
    void Rebuild(bool KeepExpanded);
    // The entry of an object: the children of Start (the root when not ok)
    // from the last backwards, each followed by its own subtree.
    wxTreeItemId FindObjectItem(const VrnDspDbObjectClass *Object,
                                wxTreeItemId Start = wxTreeItemId()) const;
    VrnDspDbObjectClass *GetObjectAt(wxTreeItemId Item) const;
    // Opens the creator of the object at Point for editing.
    void EditObjectAt(const wxPoint &Point);
    // The popup menu of the object at Point.
    void PopupMenuAt(const wxPoint &Point);
    void SetObjectItemBackground(const VrnDspDbObjectClass *Object, const wxColour &Colour);
    void ExpandObjectEntry(const VrnDspDbObjectClass *Object);
    void RememberExpandedObject(VrnDspDbObjectClass *Object);
    void RememberExpandedTopLevelObjects();
    void RestoreExpandedObjects();
    // Expands or collapses an object's entry (the root for none) and all below it.
    void ExpandObjectItems(const VrnDspDbObjectClass *Object, bool Expand);

    void OnMouseEvent(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnItemGetTooltip(wxTreeEvent &Event);

  private:
    void AddNode(wxTreeItemId Parent, const VrnDspDependencyNode &Node);
    void MakeImageList();
    int ImageOf(const VrnDspDbObjectClass *Object) const;

    wxTreeItemId CurrentItem;
    wxTreeItemId HighlightedItem;
    wxTreeItemId RootItem;
    bool ShiftDown = false;
    bool ControlDown = false;
    bool AltDown = false;
    VrnDspDbObjectList ExpandedObjects;
};

// The dependency window while one is open, else null.
VrnDspDependencyWindowClass *VrnDspGetDependencyWindow();

#endif
