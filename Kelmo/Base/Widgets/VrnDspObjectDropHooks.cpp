/*
 * Keeps the installed makers in one function-local object and hands each request to the matching
 * one. A null control or an empty maker makes the request do nothing.
 */
#include "VrnDspObjectDropHooks.h"

#include <utility>

namespace
{

VrnDspObjectDropMakers &Makers()
{
    static VrnDspObjectDropMakers makers;
    return makers;
}

} // namespace

void VrnDspSetObjectDropMakers(VrnDspObjectDropMakers NewMakers)
{
    // Affects later requests; controls registered earlier are not visited again.
    Makers() = std::move(NewMakers);
}

void VrnDspAddPickerDropTarget(VrnDspWxHierarchyToolBarClass *Picker)
{
    if (Picker != nullptr && Makers().OnPicker)
        Makers().OnPicker(Picker);
}

void VrnDspAddListDropTarget(wxWindow *List, int Kind,
                             std::function<void(const std::string &)> AppendRow)
{
    if (List != nullptr && Makers().OnList)
        Makers().OnList(List, Kind, std::move(AppendRow));
}
