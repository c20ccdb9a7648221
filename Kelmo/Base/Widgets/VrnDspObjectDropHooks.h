// Where object names dragged from the scene tree may be dropped: object
// pickers and lists of curves, surfaces or trivariates. The windows that
// hold pickers and lists sit below the tree's drop targets, so they ask
// here; the program installs the makers of the real targets at start-up.
// Without makers nothing takes drops. GUI thread only.
#ifndef VRN_DSP_OBJECT_DROP_HOOKS_H
#define VRN_DSP_OBJECT_DROP_HOOKS_H

#include <functional>
#include <string>

class wxWindow;
class VrnDspWxHierarchyToolBarClass;

struct VrnDspObjectDropMakers {
    // A dropped name chooses the picker's entry of that name.
    std::function<void(VrnDspWxHierarchyToolBarClass *Picker)> OnPicker;
    // A dropped name of an object of the list's kind (1 curves, 2 surfaces,
    // 3 trivariates) is handed to AppendRow.
    std::function<void(wxWindow *List, int Kind,
                       std::function<void(const std::string &)> AppendRow)>
        OnList;
};

void VrnDspSetObjectDropMakers(VrnDspObjectDropMakers Makers);
void VrnDspAddPickerDropTarget(VrnDspWxHierarchyToolBarClass *Picker);
void VrnDspAddListDropTarget(wxWindow *List, int Kind,
                             std::function<void(const std::string &)> AppendRow);

#endif
