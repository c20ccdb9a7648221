#include "VrnDspObjectMenuWx.h"

#include "VrnDspUtf8Wx.h"

namespace
{

void Fill(wxMenu &Menu, const VrnDspMenuEntries &Entries)
{
    for (const VrnDspMenuEntry &entry : Entries) {
        if (entry.Separator) {
            Menu.AppendSeparator();
        } else if (entry.IsSubmenu()) {
            auto *submenu = new wxMenu;
            Fill(*submenu, entry.Submenu);
            Menu.AppendSubMenu(submenu, VrnDspUtf8ToWx(entry.Label.c_str()));
        } else {
            wxMenuItem *item = Menu.Append(entry.Id, VrnDspUtf8ToWx(entry.Label.c_str()));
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
