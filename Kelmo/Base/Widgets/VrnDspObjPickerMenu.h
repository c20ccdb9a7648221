// The menus of the object picker as plain data, built without the toolkit:
// the objects menu (the active scene's objects that a parameter accepts,
// nested lists as submenus, long lists split into range submenus of 50,
// constructor entries on top) and the choices menu (a ";"-separated text with
// "\" for submenu paths). VrnDspObjPickerToolBar turns them into toolkit menus.
#ifndef VRN_DSP_OBJ_PICKER_MENU_H
#define VRN_DSP_OBJ_PICKER_MENU_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VrnDspObjPickerSource;
class VrnDspPickerObject;

// Mask bits that belong to the picker; the low 32 bits are a parameter type word.
inline constexpr uint64_t kVrnDspPickerBlankFirst = 0x100000000ull;
inline constexpr uint64_t kVrnDspPickerNoConstructors = 0x200000000ull;
// The parameter type word without its modifier bits 20 to 23.
inline constexpr uint32_t kVrnDspPickerTypeBits = 0xff0fffffu;
// Kernel types that make a picker an objects picker rather than a choices picker.
inline constexpr uint32_t kVrnDspPickableTypes = 0x3dac1u;
inline constexpr uint32_t kVrnDspListTypeBit = 0x200u;
// Lists longer than this are split into range submenus.
inline constexpr int kVrnDspPickerRangeSize = 50;

struct VrnDspPickerMenu;

struct VrnDspPickerMenuItem {
    int Id = -1;
    std::string Label;
    // "1" for a constructor entry or a tab-marked choice, "0" for other
    // entries, empty for the group items of choices.
    std::string Help;
    // Hidden objects are offered in grey (180, 180, 180).
    bool Grey = false;
    // A choice's icon file (an existing "<folder>/<label>.xpm"), else empty.
    std::string IconPath;
    std::unique_ptr<VrnDspPickerMenu> Submenu;
};

struct VrnDspPickerMenu {
    std::vector<VrnDspPickerMenuItem> Items;

    // The first item with that label, searching submenus; null when none.
    const VrnDspPickerMenuItem *FindByLabel(const std::string &Label) const;
};

bool VrnDspIsObjectsPicker(uint64_t Mask);

// The objects menu for a mask, or null when the source has no geometry
// folder. A KeepName that is neither empty nor "\n" and matches no entry is
// offered at the end all the same (a chosen object stays choosable after it
// stopped matching or was deleted).
std::unique_ptr<VrnDspPickerMenu> VrnDspBuildObjectsMenu(uint64_t Mask,
                                                         const VrnDspObjPickerSource &Source,
                                                         const std::string &KeepName);

// Entries for members First to Last of Object (all of them, or the object
// itself, when it has none), ids from Id on; returns how many ids it used.
int VrnDspAddObjectRange(const VrnDspPickerObject &Object, int First, int Last,
                         VrnDspPickerMenu &Menu, int Id, uint32_t Type,
                         const VrnDspObjPickerSource &Source);

// The choices menu of a ";"-separated text; IconFolder may be empty.
VrnDspPickerMenu VrnDspBuildChoicesMenu(const std::string &Choices, const std::string &IconFolder);

#endif
