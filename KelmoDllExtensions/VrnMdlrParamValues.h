// The value holders of parameters that are more than a number, a point or a
// text: a plug-in's local data holds one per such parameter and points its
// ParamPtr entry at it; the program's panel, parameter coding and script
// lines read and write them in place. Texts are owned and made with the
// kernel's allocator (VornStrdup), so either side may replace them.
#ifndef VRN_MDLR_PARAM_VALUES_H
#define VRN_MDLR_PARAM_VALUES_H

#include <cstddef>
#include <cstdint>

#include "VrnDspBsList.h"
#include "misc.h"

// A choice (VRN_MDLR_SELECT_EXPR) or a hierarchy picker
// (VRN_MDLR_HIERARCHY_SELECT_EXPR).
struct VrnMdlrSelectionParam {
    char *Items = nullptr;        // the choices, separated by ';'
    char *SelectedText = nullptr; // the chosen item's text, a cache (null: not made)
    char *IconFolder = nullptr;   // the item icons of a hierarchy picker, or null
    int32_t Index = 0;            // the chosen item, from 0
    uint8_t ItemsChanged = 0;     // the plug-in changed Items; the panel rebuilds its items

    VrnMdlrSelectionParam() = default;
    VrnMdlrSelectionParam(const VrnMdlrSelectionParam &) = delete;
    VrnMdlrSelectionParam &operator=(const VrnMdlrSelectionParam &) = delete;
    ~VrnMdlrSelectionParam()
    {
        VornFree(Items);
        VornFree(SelectedText);
        VornFree(IconFolder);
    }
    // A different index drops the cached text.
    void SetIndex(int NewIndex)
    {
        if (NewIndex != Index) {
            VornFree(SelectedText);
            SelectedText = nullptr;
        }
        Index = NewIndex;
    }
};

// A file name (VRN_MDLR_FILENAME_EXPR): the file dialog's filter and the path.
struct VrnMdlrFileParam {
    char *Filter = nullptr;
    char *Path = nullptr;

    VrnMdlrFileParam() = default;
    VrnMdlrFileParam(const VrnMdlrFileParam &) = delete;
    VrnMdlrFileParam &operator=(const VrnMdlrFileParam &) = delete;
    ~VrnMdlrFileParam()
    {
        VornFree(Filter);
        VornFree(Path);
    }
};

// One entry of a colour map: red, green, blue, a spare byte and a flag that
// the entry is set (5 bytes).
struct VrnMdlrColorEntryStruct {
    uint8_t Red = 255;
    uint8_t Green = 255;
    uint8_t Blue = 255;
    uint8_t Spare = 0;
    uint8_t IsSet = 1;
};
static_assert(sizeof(VrnMdlrColorEntryStruct) == 5);

using VrnMdlrColorMapList = VrnDspBsList<VrnMdlrColorEntryStruct>;

// A colour map (VRN_MDLR_COLOR_MAP_EXPR): the map in use and a second copy
// kept beside it (the colours sampled while it was edited).
struct VrnMdlrColorMapParam {
    VrnMdlrColorMapList Map;
    VrnMdlrColorMapList Copy;
};

// A group of check boxes (VRN_MDLR_MULTI_SELECT_EXPR). Text lists the items,
// columns separated by ';' and items by ','; the character after each ':' is
// that item's state digit. States has room for Count + 1 bytes: one state
// (0 or 1) per item, then the end mark 255.
struct VrnMdlrCheckGroupParam {
    int32_t Count = 0;
    char *Text = nullptr;
    uint8_t *States = nullptr; // owned, made with VornMalloc

    VrnMdlrCheckGroupParam() = default;
    VrnMdlrCheckGroupParam(const VrnMdlrCheckGroupParam &) = delete;
    VrnMdlrCheckGroupParam &operator=(const VrnMdlrCheckGroupParam &) = delete;
    ~VrnMdlrCheckGroupParam()
    {
        VornFree(Text);
        VornFree(States);
    }
};
inline constexpr uint8_t VRN_MDLR_CHECK_GROUP_END = 255;

// An object parameter (any type word with a geometry bit and no table bit):
// the object's name ("NONE" or null: no object) and, once the program read
// the parameter, the object (for curve, surface and trivariate parameters
// their kernel geometry record instead). The object belongs to the scene.
struct VrnMdlrObjectParam {
    char *Name = nullptr;
    void *Object = nullptr;

    VrnMdlrObjectParam() = default;
    VrnMdlrObjectParam(const VrnMdlrObjectParam &) = delete;
    VrnMdlrObjectParam &operator=(const VrnMdlrObjectParam &) = delete;
    ~VrnMdlrObjectParam() { VornFree(Name); }
};
static_assert(offsetof(VrnMdlrObjectParam, Object) == 8);

#endif
