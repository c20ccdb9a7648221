/*
 * Turns a tree of menu entries into a wxMenu, walking the entries in order and recursing for each
 * submenu. Item and submenu titles go through one helper, so both are converted and escaped alike.
 */
#include "VrnDspObjectMenuWx.h"

#include <wx/control.h>

#include "VrnDspUtf8Wx.h"

namespace
{

// Labels are shown as written: an "&" in one is no mnemonic.
wxString LabelOf(const VrnDspMenuEntry &Entry)
{
    return wxControl::EscapeMnemonics(VrnDspUtf8ToWx(Entry.Label.c_str()));
}

void Fill(wxMenu &Menu, const VrnDspMenuEntries &Entries)
{
    for (const VrnDspMenuEntry &entry : Entries) {
        if (entry.Separator) {
            Menu.AppendSeparator();
        } else if (entry.IsSubmenu()) {
            auto *submenu = new wxMenu;
            Fill(*submenu, entry.Submenu);
            // AppendSubMenu gives the raw pointer to Menu, which deletes it along with itself, so
            // nothing here may free it.
            Menu.AppendSubMenu(submenu, LabelOf(entry));
        } else {
            wxMenuItem *item = Menu.Append(entry.Id, LabelOf(entry));
            item->Enable(entry.Enabled);
        }
    }
}

} // namespace

std::unique_ptr<wxMenu> VrnDspMakeToolkitMenu(const VrnDspMenuEntries &Entries)
{
    auto menu = std::make_unique<wxMenu>();
    Fill(*menu, Entries);
    return menu;
}
