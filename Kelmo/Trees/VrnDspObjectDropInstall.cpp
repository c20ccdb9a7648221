// The tree's drop targets offered to the pickers and lists of the panels.
#include "VrnDspDropTargets.h"
#include "VrnDspObjPicker.h"
#include "VrnDspObjectDropHooks.h"

void VrnDspInstallObjectDropTargets()
{
    VrnDspObjectDropMakers makers;
    makers.OnPicker = [](VrnDspWxHierarchyToolBarClass *Picker) {
        Picker->SetDropTarget(new VrnDspBsObjectDropTargetClass(Picker));
    };
    makers.OnList = [](wxWindow *List, int Kind,
                       std::function<void(const std::string &)> AppendRow) {
        List->SetDropTarget(new VrnDspBsObjectDropTargetClass(Kind, std::move(AppendRow)));
    };
    VrnDspSetObjectDropMakers(std::move(makers));
}
