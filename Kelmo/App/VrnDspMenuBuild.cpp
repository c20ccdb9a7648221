// Menus from the configured-menu tree: the drop-down menus of the menu tab's
// Menu entries and the configured part of object popup menus.
#include <wx/control.h>
#include <wx/menu.h>

#include "VrnDspBindings.h"
#include "VrnDspLog.h"
#include "VrnDspMenuTabHost.h"
#include "VrnDspMenuTabPages.h"
#include "VrnMdlrParamKinds.h"

namespace
{

constexpr int kDefaultIconSize = 16;

std::string DescriptionOf(int ActionId)
{
    std::optional<std::string> description = VrnDspConfigGetActionDescription(ActionId);
    return description ? *description : "???";
}

// The item's text: the name with the key binding, where one applies.
std::string ItemLabel(const VrnDspMenuEntryStruct &Entry, bool ForObject, int WindowType)
{
    // A configured name is shown as written: an "&" in it is no mnemonic.
    std::string label = wxControl::EscapeMnemonics(wxString::FromUTF8(Entry.Name)).utf8_string();
    // In an ordinary menu the entry's own binding is shown. In an object menu that binding merely
    // says that one is wanted; the text comes from the binding found for the action in WindowType.
    if (Entry.KeyBinding) {
        if (!ForObject) {
            label += VrnDspKeyBindingSuffix(*Entry.KeyBinding);
        } else if (std::optional<VrnDspActionStruct> action = VrnDspConfigGetActionName(Entry.Action)) {
            if (std::optional<VrnDspKeyBindingLine> binding =
                    VrnDspConfigFindKeyBinding(action->Name.c_str(), WindowType))
                label += VrnDspKeyBindingSuffix(*binding);
        }
    }
    return VrnDspMenuItemLabel(label);
}

// An empty menu gives false; the count test also keeps count - 1 from wrapping round.
bool EndsWithSeparator(const wxMenu &Menu)
{
    const size_t count = Menu.GetMenuItemCount();
    return count > 0 && Menu.FindItemByPosition(count - 1)->IsSeparator();
}

bool HasNonSeparatorItem(const wxMenu &Menu)
{
    for (const wxMenuItem *item : Menu.GetMenuItems())
        if (!item->IsSeparator())
            return true;
    return false;
}

// The caller must append the item, which passes it to the menu. An icon that is not valid leaves
// the item with text alone.
wxMenuItem *NewItem(wxMenu *Menu, int Id, const std::string &Label, int IconAction, int IconSize,
                    wxMenu *Submenu = nullptr)
{
    auto *item = new wxMenuItem(Menu, Id, wxString::FromUTF8(Label.c_str()), wxString(),
                                wxITEM_NORMAL, Submenu);
    const wxBitmap icon = VrnDspGetMenuTabHost().GetActionIcon(IconAction, IconSize);
    if (icon.IsOk())
        item->SetBitmap(icon);
    return item;
}

} // namespace

// Appends the list from First to Menu, following Next for siblings and calling itself for Child. A
// non-null Object makes it an object menu, where regular entries whose function does not accept
// the object are left out and separators are thinned.
void VrnDspBuildMenu(wxMenu *Menu, const VrnDspMenuEntryStruct *First, const VPObjectStruct *Object,
                     int WindowType)
{
    const bool forObject = Object != nullptr;
    for (const VrnDspMenuEntryStruct *entry = First; entry != nullptr; entry = entry->Next.get()) {
        if (entry->Name.empty()) {
            KelmoLogErrPrintf("Empty menu entry, action \"%s\" ignored.\n",
                              DescriptionOf(entry->Action).c_str());
            return;
        }
        const std::string label = ItemLabel(*entry, forObject, WindowType);
        // A Size of 24 counts just when WindowType is -1; otherwise, or with a Size below 1, icons
        // are 16.
        const int iconSize = WindowType == -1 && entry->Size >= 1 ? entry->Size : kDefaultIconSize;
        switch (entry->Kind) {
        case kVrnDspMenuRegular:
            if (!forObject || VrnMdlrFunctionAcceptsObject(entry->Action, Object))
                Menu->Append(NewItem(Menu, entry->Action, label, entry->Action, iconSize));
            break;
        case kVrnDspMenuSeparator:
            // Refused entries may leave separators at the start or side by side, so an object menu
            // drops these.
            if (!forObject || (Menu->GetMenuItemCount() > 0 && !EndsWithSeparator(*Menu)))
                Menu->AppendSeparator();
            break;
        // These kinds add no item of their own, but a Child they have can still become a submenu
        // below.
        case kVrnDspMenuWidget:
        case kVrnDspMenuCheckBox:
        case kVrnDspMenuRadioBox:
        case kVrnDspMenuSelection:
        case kVrnDspMenuText:
        case kVrnDspMenuInteger:
        case kVrnDspMenuReal:
        case kVrnDspMenuVector:
        case kVrnDspMenuTab:
        case kVrnDspMenuMenu:
        case kVrnDspMenuGrid:
            break;
        default:
            KelmoLogErrPrintf("Undefined menu type, menu \"%s\".\n", entry->Name.c_str());
            break;
        }
        if (!entry->Child)
            continue;
        auto *submenu = new wxMenu();
        VrnDspBuildMenu(submenu, entry->Child.get(), Object, WindowType);
        // The submenu has not been appended, so no menu owns it and it must be deleted here.
        if (!HasNonSeparatorItem(*submenu)) {
            delete submenu;
            continue;
        }
        // If A, a separator and B are listed and B is refused, the separator is left last and is
        // removed here.
        if (forObject && EndsWithSeparator(*submenu))
            submenu->Destroy(submenu->FindItemByPosition(submenu->GetMenuItemCount() - 1));
        const VrnDspMenuEntryStruct *iconEntry = VrnDspMenuIconEntry(entry->Child.get());
        Menu->Append(NewItem(Menu, entry->Action, label,
                             iconEntry != nullptr ? iconEntry->Action : -1, iconSize, submenu));
    }
}
