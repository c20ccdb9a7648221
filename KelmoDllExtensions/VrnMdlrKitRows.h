// A plug-in's function rows written once: one row per parameter (type word,
// name, tool tip, default) and one per function, from which the table the
// program reads (its parallel type, name and help arrays and the parameter
// count) is made at compile time. VrnMdlrRegisterGroup registers a group of
// such rows with its icon and the interface version.
#ifndef VRN_MDLR_KIT_ROWS_H
#define VRN_MDLR_KIT_ROWS_H

#include <array>
#include <cstddef>

#include "KelmoDllExtensionsApi.h"
#include "VrnMdlrDefs.h"

// The object kinds VrnMdlrDefs.h leaves unnamed (bit T-1 for kernel
// object type T), so that rows name every type word.
inline constexpr VrnMdlrExprType VRN_MDLR_PLANE_EXPR = 0x10;
inline constexpr VrnMdlrExprType VRN_MDLR_MATRIX_EXPR = 0x20;
inline constexpr VrnMdlrExprType VRN_MDLR_TRIMSRF_EXPR = 0x800;
inline constexpr VrnMdlrExprType VRN_MDLR_INSTANCE_EXPR = 0x2000;
inline constexpr VrnMdlrExprType VRN_MDLR_TRISRF_EXPR = 0x4000;
inline constexpr VrnMdlrExprType VRN_MDLR_MODEL_EXPR = 0x8000;
inline constexpr VrnMdlrExprType VRN_MDLR_MULTIVAR_EXPR = 0x10000;
inline constexpr VrnMdlrExprType VRN_MDLR_VMODEL_EXPR = 0x20000;
// Any shape: polygons, points, vectors, curves, surfaces, control points,
// trimmed surfaces, trivariates, triangular surfaces, models, multivariates
// and volumetric models (not lists, numbers or texts).
inline constexpr VrnMdlrExprType VRN_MDLR_ANY_SHAPE_EXPR =
    VRN_MDLR_POLY_EXPR | VRN_MDLR_PT_VEC_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR |
    VRN_MDLR_CTLPT_EXPR | VRN_MDLR_TRIMSRF_EXPR | VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR |
    VRN_MDLR_MODEL_EXPR | VRN_MDLR_MULTIVAR_EXPR | VRN_MDLR_VMODEL_EXPR;
// Any object of the kernel's first 17 types.
inline constexpr VrnMdlrExprType VRN_MDLR_ANY_OBJECT_EXPR = 0x1ffff;

// The default of a parameter, typed by how it is written: a number (2.5), an
// integer (3), a boolean (true), a text ("Name") or a choice
// (VrnMdlrChoices{"A;B;C", 1}). A parameter without one (objects, tables,
// buttons) leaves it out.
struct VrnMdlrChoices {
    const char *Items; // separated by ';'
    int Selected;
};

struct VrnMdlrDefault {
    enum class Kind { None, Number, Integer, Boolean, Text, Choice };

    constexpr VrnMdlrDefault() = default;
    constexpr VrnMdlrDefault(double Value) : Is(Kind::Number), Number(Value) {}
    constexpr VrnMdlrDefault(int Value) : Is(Kind::Integer), Integer(Value) {}
    constexpr VrnMdlrDefault(bool Value) : Is(Kind::Boolean), Integer(Value ? 1 : 0) {}
    constexpr VrnMdlrDefault(const char *Value) : Is(Kind::Text), Text(Value) {}
    constexpr VrnMdlrDefault(VrnMdlrChoices Value)
        : Is(Kind::Choice), Integer(Value.Selected), Text(Value.Items)
    {
    }

    Kind Is = Kind::None;
    double Number = 0;
    int Integer = 0;
    const char *Text = nullptr;
};

// One parameter: {type word, name, tool tip, default}.
struct VrnMdlrParam {
    VrnMdlrExprType Type;
    const char *Name;
    const char *Help;
    VrnMdlrDefault Default = {};
};

// Parameter 0 of most functions: the result's name.
inline constexpr VrnMdlrParam VrnMdlrNameParam = {VRN_MDLR_STRING_EXPR, "Name", "Function Name"};

// The parameters of an operation on two objects of kind Type: the result's
// name, then the two operands.
constexpr std::array<VrnMdlrParam, 3> VrnMdlrNameAndTwo(VrnMdlrExprType Type, const char *First,
                                                        const char *FirstHelp, const char *Second,
                                                        const char *SecondHelp)
{
    return {{VrnMdlrNameParam,
             {Type, First, FirstHelp},
             {Type, Second, SecondHelp}}};
}

// One function: its string id, labels and help, icon (null for a menu
// control, whose kind then goes in Flags), handler, named flags, result type
// and default result name (which needs a string parameter 0).
struct VrnMdlrFunction {
    const char *StrId;
    const char *MenuLabel;
    const char *ToolTip;
    const char *Help;
    const char *const *Icon;
    VrnMdlrModelingFuncType Func;
    VrnMdlrFuncFlags Flags = 0;
    VrnMdlrExprType Result = VRN_MDLR_NO_EXPR;
    const char *DefaultName = nullptr;
};

// A function's table row and the parameter rows it was made from.
struct VrnMdlrKitRow {
    VrnMdlrFuncTableStruct Row;
    const VrnMdlrParam *Params;
};

constexpr VrnMdlrKitRow VrnMdlrRowOf(const VrnMdlrFunction &F, const VrnMdlrParam *Params,
                                     int Count)
{
    VrnMdlrFuncTableStruct row{};
    row.DefaultName = F.DefaultName;
    row.Icon = F.Icon;
    row.StrId = F.StrId;
    row.MenuLabel = F.MenuLabel;
    row.ToolTip = F.ToolTip;
    row.Help = F.Help;
    row.ModelingFunc = F.Func;
    row.Flags = F.Flags;
    row.ResultObjType = F.Result;
    row.NumParams = Count;
    row.Spare = 2;
    for (int i = 0; i < Count; i++) {
        row.ParamObjType[i] = Params[i].Type;
        row.ParamName[i] = Params[i].Name;
        row.ParamHelp[i] = Params[i].Help;
    }
    return {row, Params};
}

// The row of a function with the parameters Params (at most 40).
template <size_t N>
constexpr VrnMdlrKitRow VrnMdlrRow(const VrnMdlrFunction &F, const VrnMdlrParam (&Params)[N])
{
    static_assert(N <= VRN_MDLR_MAX_PARAMS, "a function has at most 40 parameters");
    return VrnMdlrRowOf(F, Params, static_cast<int>(N));
}

// The row of a function whose parameters are a local data class's fields
// (VrnMdlrParamsOf, VrnMdlrKitData.h).
template <size_t N>
constexpr VrnMdlrKitRow VrnMdlrRow(const VrnMdlrFunction &F,
                                   const std::array<VrnMdlrParam, N> &Params)
{
    static_assert(N <= VRN_MDLR_MAX_PARAMS, "a function has at most 40 parameters");
    return VrnMdlrRowOf(F, N ? Params.data() : nullptr, static_cast<int>(N));
}

// The row of a function without parameters.
constexpr VrnMdlrKitRow VrnMdlrRow(const VrnMdlrFunction &F)
{
    return VrnMdlrRowOf(F, nullptr, 0);
}

// What the rows of a group share, said once for the group: their flags and
// result type.
struct VrnMdlrRowStyle {
    VrnMdlrFuncFlags Flags = 0;
    VrnMdlrExprType Result = VRN_MDLR_NO_EXPR;
};

// The parameters of a function that has none.
inline constexpr std::array<VrnMdlrParam, 0> VrnMdlrNoParams{};

// A function's row in the group style Style, from its own words only, always
// in this order and laid out as four lines: string id and menu label; tool
// tip; icon (null for a menu control), handler, default result name (null
// for none) and parameter rows (an array, VrnMdlrParamsOf<Data>,
// VrnMdlrNameAndTwo(...) or VrnMdlrNoParams); last the help, the longest.
template <class Params>
constexpr VrnMdlrKitRow VrnMdlrRow(const VrnMdlrRowStyle &Style, const char *StrId,
                                   const char *MenuLabel, const char *ToolTip,
                                   const char *const *Icon, VrnMdlrModelingFuncType Func,
                                   const char *DefaultName, const Params &Rows, const char *Help)
{
    return VrnMdlrRow(VrnMdlrFunction{StrId, MenuLabel, ToolTip, Help, Icon, Func, Style.Flags,
                                      Style.Result, DefaultName},
                      Rows);
}

// Empty when the default fits the parameter's type word; else why not.
KELMO_DLL_API const char *VrnMdlrDefaultFault(const VrnMdlrParam &Param);

// Checks and registers a group (the rows are copied into a table the
// library keeps for the program's lifetime) with the interface version: a
// parameter whose default does not fit its type refuses the whole group
// with a message naming the group, the row and the parameter. The program
// checks the rest (two functions of one string id among them). False when
// refused here or by the program.
KELMO_DLL_API bool VrnMdlrRegisterRows(const VrnMdlrKitRow *Rows, int NumRows,
                                       const char *GroupName, const char *const *GroupIcon);

template <size_t N>
bool VrnMdlrRegisterGroup(const VrnMdlrKitRow (&Rows)[N], const char *GroupName,
                          const char *const *GroupIcon = nullptr)
{
    return VrnMdlrRegisterRows(Rows, static_cast<int>(N), GroupName, GroupIcon);
}

// A group's rows with its name and icon, for a plug-in of several groups,
// each in a file of its own: that file defines the group, the export
// registers it and the plug-in's tests read its rows.
struct VrnMdlrKitGroup {
    const VrnMdlrKitRow *Rows;
    int NumRows;
    const char *Name;
    const char *const *Icon;
};

template <size_t N>
constexpr VrnMdlrKitGroup VrnMdlrGroup(const VrnMdlrKitRow (&Rows)[N], const char *Name,
                                       const char *const *Icon = nullptr)
{
    return {Rows, static_cast<int>(N), Name, Icon};
}

inline bool VrnMdlrRegisterGroup(const VrnMdlrKitGroup &Group)
{
    return VrnMdlrRegisterRows(Group.Rows, Group.NumRows, Group.Name, Group.Icon);
}

// The parameter rows of a table row a kit group registered, or null (a
// table of another making).
KELMO_DLL_API const VrnMdlrParam *VrnMdlrParamRows(const VrnMdlrFuncTableStruct *Row);

#endif
