// The value holders of parameters that are more than a number, a point or a
// text: a plug-in's local data holds one per such parameter and points its
// ParamPtr entry at it; the program's panel, parameter coding and script
// lines read and write them in place. Texts are owned and made with the
// kernel's allocator (VornStrdup), so either side may replace them.
#ifndef VRN_MDLR_PARAM_VALUES_H
#define VRN_MDLR_PARAM_VALUES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VrnDspBsList.h"
#include "VrnDspColor.h"
#include "misc.h"
#include "vp.h"

// A choice (VRN_MDLR_SELECT_EXPR) or a hierarchy picker
// (VRN_MDLR_HIERARCHY_SELECT_EXPR).
struct VrnMdlrOptionsParamStruct {
    char *Options = nullptr;    // the choices, separated by ';'
    char *Text = nullptr;       // the chosen item's text, a cache (null: not made)
    char *IconFolder = nullptr; // the item icons of a hierarchy picker, or null
    int32_t Selected = 0;       // the chosen item, from 0
    uint8_t OptionsChanged = 0; // the plug-in changed Options; the panel rebuilds its items

    VrnMdlrOptionsParamStruct() = default;
    VrnMdlrOptionsParamStruct(const char *OptionText, int SelectedIndex)
        : Options(OptionText != nullptr ? VornStrdup(OptionText) : nullptr), Selected(SelectedIndex)
    {
    }
    VrnMdlrOptionsParamStruct(const VrnMdlrOptionsParamStruct &) = delete;
    VrnMdlrOptionsParamStruct &operator=(const VrnMdlrOptionsParamStruct &) = delete;
    ~VrnMdlrOptionsParamStruct()
    {
        VornFree(Options);
        VornFree(Text);
        VornFree(IconFolder);
        Options = Text = IconFolder = nullptr;
    }
    int GetSelected() const { return Selected; }
    // A different index drops the cached text.
    void SetIndex(int NewIndex)
    {
        if (NewIndex != Selected) {
            VornFree(Text);
            Text = nullptr;
        }
        Selected = NewIndex;
    }
};
static_assert(offsetof(VrnMdlrOptionsParamStruct, Selected) == 24);
using VrnMdlrSelectionParam = VrnMdlrOptionsParamStruct;

// A file name (VRN_MDLR_FILENAME_EXPR): the file dialog's filter, the
// plug-in's constant (never freed here), and the name, owned and never null
// ("" for none).
struct VrnMdlrFileParamStruct {
    const char *Filter = nullptr;
    char *FileName = VornStrdup("");

    VrnMdlrFileParamStruct() = default;
    VrnMdlrFileParamStruct(const char *FilterText, const char *Name) : Filter(FilterText)
    {
        SetFileName(Name);
    }
    VrnMdlrFileParamStruct(const VrnMdlrFileParamStruct &) = delete;
    VrnMdlrFileParamStruct &operator=(const VrnMdlrFileParamStruct &) = delete;
    ~VrnMdlrFileParamStruct()
    {
        VornFree(FileName);
        FileName = nullptr;
    }
    // A copy of Name, or "" for null.
    void SetFileName(const char *Name)
    {
        char *copy = VornStrdup(Name != nullptr ? Name : "");
        VornFree(FileName);
        FileName = copy;
    }
    const char *GetFileName() const { return FileName; }
};
using VrnMdlrFileParam = VrnMdlrFileParamStruct;

// One entry of a colour map (the shared 5-byte colour; white until set).
struct VrnMdlrColorParamStruct : VrnDspRGBColorStruct {
    using VrnDspRGBColorStruct::VrnDspRGBColorStruct;
    void SetWhite() { *this = VrnMdlrColorParamStruct(255, 255, 255, 0, 1); }
};
static_assert(sizeof(VrnMdlrColorParamStruct) == 5);
using VrnMdlrColorEntryStruct = VrnMdlrColorParamStruct;

using VrnMdlrColorMapList = VrnDspBsList<VrnMdlrColorEntryStruct>;

// A colour map (VRN_MDLR_COLOR_MAP_EXPR): the map in use and a second copy
// kept beside it (the colours sampled while it was edited).
struct VrnMdlrColorMapParam {
    VrnMdlrColorMapList Map;
    VrnMdlrColorMapList Copy;
};

// A group of check boxes (VRN_MDLR_MULTI_SELECT_EXPR). Names lists the items,
// columns separated by ';' and items by ','; the character after each ':' is
// that item's state digit. Options holds NumMultiOptions + 1 bytes, zeroed:
// one state (0 or 1) per item, then the end mark 255 the host writes.
struct VrnMdlrMultiOptionsStruct {
    int32_t NumMultiOptions = 0;
    char *Names = nullptr;
    uint8_t *Options = nullptr; // owned, made with VornMalloc

    VrnMdlrMultiOptionsStruct() = default;
    VrnMdlrMultiOptionsStruct(const char *NameText, int Count)
        : NumMultiOptions(Count > 0 ? Count : 0),
          Names(NameText != nullptr ? VornStrdup(NameText) : nullptr),
          Options(static_cast<uint8_t *>(VornMalloc(static_cast<size_t>(NumMultiOptions) + 1)))
    {
        std::memset(Options, 0, static_cast<size_t>(NumMultiOptions) + 1);
        Options[NumMultiOptions] = 255;
    }
    VrnMdlrMultiOptionsStruct(const VrnMdlrMultiOptionsStruct &) = delete;
    VrnMdlrMultiOptionsStruct &operator=(const VrnMdlrMultiOptionsStruct &) = delete;
    ~VrnMdlrMultiOptionsStruct()
    {
        VornFree(Names);
        VornFree(Options);
        Names = nullptr;
        Options = nullptr;
    }
};
using VrnMdlrCheckGroupParam = VrnMdlrMultiOptionsStruct;
inline constexpr uint8_t VRN_MDLR_CHECK_GROUP_END = 255;

// An object parameter (any type word with a geometry bit and no table bit):
// the object's name ("NONE" or null: no object) and, once the program read
// the parameter, the object (for curve, surface and trivariate parameters
// their kernel geometry record instead). The object belongs to the scene.
struct VrnMdlrObjParamStruct {
    char *Name = nullptr;
    void *Obj = nullptr;

    VrnMdlrObjParamStruct() = default;
    VrnMdlrObjParamStruct(void *Object, const char *ObjName)
        : Name(ObjName != nullptr ? VornStrdup(ObjName) : nullptr), Obj(Object)
    {
    }
    VrnMdlrObjParamStruct(const VrnMdlrObjParamStruct &) = delete;
    VrnMdlrObjParamStruct &operator=(const VrnMdlrObjParamStruct &) = delete;
    ~VrnMdlrObjParamStruct()
    {
        VornFree(Name);
        Name = nullptr;
    }
    void *GetObj() const { return Obj; }
    void SetName(const char *NewName)
    {
        VornFree(Name);
        Name = NewName != nullptr ? VornStrdup(NewName) : nullptr;
    }
    // Without a name, an object is named by its own name ("" when it has none).
    void Set(VPObjectStruct *Object, const char *NewName)
    {
        if (Object != nullptr && NewName == nullptr)
            NewName = Object->ObjName != nullptr ? Object->ObjName : "";
        SetName(NewName);
        Obj = Object;
    }
};
static_assert(offsetof(VrnMdlrObjParamStruct, Obj) == 8);
using VrnMdlrObjectParam = VrnMdlrObjParamStruct;

#endif
