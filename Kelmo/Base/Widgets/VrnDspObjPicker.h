// The object picker: a one-tool tool bar that works as a drop-down. Its tool
// shows the chosen entry's label; clicking it opens either the objects menu
// (scene objects that a parameter accepts) or a choices menu built from a
// ";"-separated text (VrnDspObjPickerMenu.h). The chosen entry's id is kept
// as decimal text in the tool's long help, so the picker needs no other state.
#ifndef VRN_DSP_OBJ_PICKER_H
#define VRN_DSP_OBJ_PICKER_H

#include <cstdint>

#include <wx/menu.h>
#include <wx/toolbar.h>

struct VrnDspPickerMenu;

// A toolkit menu made from the plain menu: labels, ids, help texts, submenus,
// grey entries and icons (a failed icon read is logged). The caller owns it.
wxMenu *VrnDspMakePickerMenu(const VrnDspPickerMenu &Menu);

// Leaf entries of a menu, counted through submenus; no menu counts 1.
int VrnDspCountMenuLeafItems(const wxMenu *Menu);

class VrnDspWxHierarchyToolBarClass : public wxToolBar
{
  public:
    static constexpr int kToolId = 2000;

    // Choices: used by a choices picker only; DefaultName (may be null): the
    // entry an objects picker chooses when nothing is chosen. Unused is not read.
    VrnDspWxHierarchyToolBarClass(wxWindow *Parent, wxWindowID Id, const char *Choices,
                                  uint64_t Mask, int SelectedChoice, long Unused,
                                  const char *DefaultName);
    ~VrnDspWxHierarchyToolBarClass() override = default;

    // A new objects menu from the active scene, or null when it has no
    // geometry folder. Outside the constructor the chosen entry stays offered.
    wxMenu *BuildObjectsMenu(bool FromConstructor);
    // Takes ownership of Menu (null: nothing happens) and keeps the chosen
    // entry, or DefaultName when nothing is chosen.
    void SetObjectsMenu(wxMenu *Menu, const char *DefaultName);
    void SetChoicesMenu(const char *Choices, int SelectedId, const char *IconFolder);
    // Id -1 chooses nothing; an id that no entry has changes nothing.
    void SelectItem(int Id);
    void SelectItemByName(const wxString &Name);
    int FindItemByName(const wxString &Name) const;
    // The chosen entry's id, -1 when nothing is chosen.
    int GetSelectedItemId() const;
    // The chosen entry's label; "\n" when nothing is chosen.
    wxString GetObjectName() const;
    void RefreshObjectsMenu();
    int CountChoices() const;
    // Appends a choice with the next free id and chooses it.
    void AppendChoice(const wxString &Label);
    static wxMenu *FindSubmenuByLabel(wxMenu *Menu, const wxString &Label);

    wxMenu *GetDropDownMenu() const { return Menu; }
    uint64_t GetMask() const { return Mask; }
    bool IsObjectsPicker() const { return ObjectsPicker; }

  private:
    void OnCommand(wxCommandEvent &Event);
    void OnLeftDown(wxMouseEvent &Event);
    void HandOver(wxMenu *NewMenu);
    // The chosen entry's label, empty when nothing is chosen.
    wxString ChosenName() const;

    wxToolBarToolBase *DropDownTool = nullptr;
    // Owned by the tool once handed over.
    wxMenu *Menu = nullptr;
    uint64_t Mask;
    bool ObjectsPicker;

    wxDECLARE_EVENT_TABLE();
};

#endif
