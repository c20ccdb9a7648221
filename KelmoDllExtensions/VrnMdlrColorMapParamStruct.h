// The colour-map value of a plug-in's colour-map parameter under the name
// plug-ins use: the host's holder of two colour lists (the host evaluates
// the first), made from up to two colours and grown by appending.
#ifndef VRN_MDLR_COLOR_MAP_PARAM_STRUCT_H
#define VRN_MDLR_COLOR_MAP_PARAM_STRUCT_H

#include "VrnMdlrParamValues.h"

struct VrnMdlrColorMapParamStruct : VrnMdlrColorMapParam {
    // Lists of capacity 5 (white slots); each given colour (null: none)
    // appended to both, First before Second.
    explicit VrnMdlrColorMapParamStruct(const VrnMdlrColorParamStruct *First = nullptr,
                                        const VrnMdlrColorParamStruct *Second = nullptr)
    {
        if (First != nullptr)
            AppendColor(*First);
        if (Second != nullptr)
            AppendColor(*Second);
    }
    VrnMdlrColorMapParamStruct(const VrnMdlrColorMapParamStruct &) = delete;
    VrnMdlrColorMapParamStruct &operator=(const VrnMdlrColorMapParamStruct &) = delete;

    // Appends to one list (its capacity doubled, new slots white, when full);
    // the list's new count.
    static uint32_t AppendColor(VrnMdlrColorMapList &List, const VrnMdlrColorParamStruct &Color)
    {
        List.Append(Color);
        return List.GetNumItems();
    }
    // Appends to the first list, then to the second.
    void AppendColor(const VrnMdlrColorParamStruct &Color)
    {
        AppendColor(Map, Color);
        AppendColor(Copy, Color);
    }
};
// The host reads the value through its base (a parameter's ParamPtr).
static_assert(sizeof(VrnMdlrColorMapParamStruct) == sizeof(VrnMdlrColorMapParam));
static_assert(sizeof(VrnMdlrColorMapParamStruct) == 32);

#endif
