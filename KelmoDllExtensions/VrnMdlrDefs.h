// The records that the program and its plug-ins share: a plug-in's
// function-table row, the parameter type word, the call record with which
// the program calls a modelling function, and the value record of a menu
// control. These are an interface between separately built libraries:
// field order and widths are fixed (x86-64, natural alignment) and checked
// below.
#ifndef VRN_MDLR_DEFS_H
#define VRN_MDLR_DEFS_H

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "VrnDspBasicDefs.h"
#include "VrnDspBsList.h"
#include "vp.h"

// The interface version a plug-in passes when it registers a group; the
// program asks before it accepts a group of any other version.
inline constexpr int VRN_MDLR_INTERFACE_VERSION = 1082;
// Function ids: commands of the program lie below, modelling functions
// receive ids from here up in registration order.
inline constexpr int VRN_MDLR_FIRST_FUNC_ID = 11000;
inline constexpr int VRN_MDLR_MAX_PARAMS = 40;

// ---- The parameter type word.
// Bits 0-17 accept kernel object types 1-18 (bit T-1 for type T), bit 18 a
// wide string, bit 19 a table; bits 24-31 hold a widget kind, bits 32-39
// control modifiers, bit 42 means no type.
using VrnMdlrExprType = uint64_t;

inline constexpr VrnMdlrExprType VRN_MDLR_POLY_EXPR = 0x1;
inline constexpr VrnMdlrExprType VRN_MDLR_NUMERIC_EXPR = 0x2;
inline constexpr VrnMdlrExprType VRN_MDLR_POINT_EXPR = 0x4;
inline constexpr VrnMdlrExprType VRN_MDLR_VECTOR_EXPR = 0x8;
inline constexpr VrnMdlrExprType VRN_MDLR_PT_VEC_EXPR = 0xc;
inline constexpr VrnMdlrExprType VRN_MDLR_CURVE_EXPR = 0x40;
inline constexpr VrnMdlrExprType VRN_MDLR_SURFACE_EXPR = 0x80;
inline constexpr VrnMdlrExprType VRN_MDLR_STRING_EXPR = 0x100;
inline constexpr VrnMdlrExprType VRN_MDLR_LIST_EXPR = 0x200;
inline constexpr VrnMdlrExprType VRN_MDLR_CTLPT_EXPR = 0x400;
inline constexpr VrnMdlrExprType VRN_MDLR_TRIVAR_EXPR = 0x1000;
inline constexpr VrnMdlrExprType VRN_MDLR_GEOMETRY_EXPR = 0x3dac1;
inline constexpr VrnMdlrExprType VRN_MDLR_UNICODE_STRING_EXPR = 0x40000;
inline constexpr VrnMdlrExprType VRN_MDLR_TABLE_EXPR = 0x80000;
inline constexpr VrnMdlrExprType VRN_MDLR_NUMERIC_TABLE_EXPR = 0x80002;
inline constexpr VrnMdlrExprType VRN_MDLR_PT_VEC_TABLE_EXPR = 0x8000c;
inline constexpr VrnMdlrExprType VRN_MDLR_STRING_TABLE_EXPR = 0x80100;
inline constexpr VrnMdlrExprType VRN_MDLR_CTLPT_TABLE_EXPR = 0x80400;
inline constexpr VrnMdlrExprType VRN_MDLR_2D_TABLE_EXPR = 0xa0000;
inline constexpr VrnMdlrExprType VRN_MDLR_NO_EXPR = 0x40000000000;
// What the program keeps of a type word before it classifies a parameter.
inline constexpr VrnMdlrExprType VRN_MDLR_KIND_MASK = 0xff0fffff;

// Widget kinds (bits 24-31).
inline constexpr VrnMdlrExprType VRN_MDLR_SELECT_EXPR = 0x1000000;
inline constexpr VrnMdlrExprType VRN_MDLR_FILENAME_EXPR = 0x2000000;
inline constexpr VrnMdlrExprType VRN_MDLR_DIRECTORY_EXPR = 0x3000000;
inline constexpr VrnMdlrExprType VRN_MDLR_FONTNAME_EXPR = 0x4000000;
inline constexpr VrnMdlrExprType VRN_MDLR_COLOR_MAP_EXPR = 0x5000000;
inline constexpr VrnMdlrExprType VRN_MDLR_INTEGER_EXPR = 0x6000000;
inline constexpr VrnMdlrExprType VRN_MDLR_BOOLEAN_EXPR = 0x7000000;
inline constexpr VrnMdlrExprType VRN_MDLR_SRF_DIR_EXPR = 0x8000000;
inline constexpr VrnMdlrExprType VRN_MDLR_TRIV_DIR_EXPR = 0x9000000;
inline constexpr VrnMdlrExprType VRN_MDLR_MVAR_DIR_EXPR = 0xa000000;
inline constexpr VrnMdlrExprType VRN_MDLR_END_COND_EXPR = 0xb000000;
inline constexpr VrnMdlrExprType VRN_MDLR_PARAMETERIZE_EXPR = 0xc000000;
inline constexpr VrnMdlrExprType VRN_MDLR_SEPARATOR_EXPR = 0xd000000;
inline constexpr VrnMdlrExprType VRN_MDLR_TITLE_EXPR = 0xe000000;
inline constexpr VrnMdlrExprType VRN_MDLR_BUTTON_EXPR = 0xf000000;
inline constexpr VrnMdlrExprType VRN_MDLR_MULTI_SELECT_EXPR = 0x10000000;
inline constexpr VrnMdlrExprType VRN_MDLR_HIERARCHY_SELECT_EXPR = 0x11000000;
inline constexpr VrnMdlrExprType VRN_MDLR_ANIM_PLAYER_EXPR = 0x12000000;
inline constexpr VrnMdlrExprType VRN_MDLR_OBJ_LIST_GRID_EXPR = 0x13000000;

// ---- Flags of a function-table row with an icon (VrnMdlrFuncFlags).
using VrnMdlrFuncFlags = uint32_t;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_HIDE_PARAMS = 0x1;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_HIDE_PARAMS_ON = 0x2;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_WXYZ = 0x4;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_WXYZ_ON = 0x8;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_UPDATE = 0x10;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_UPDATE_ON = 0x20;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_INTERMEDIATE = 0x40;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_REFRESH_RERUN = 0x80;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NO_OK = 0x100;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NO_APPLY = 0x200;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NO_CANCEL = 0x400;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NEGATE = 0x1000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NEGATE_ON = 0x2000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_SETTINGS = 0x4000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_SETTINGS2 = 0x8000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_COMMIT = 0x10000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NO_CTL_MESH = 0x20000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_UNDO = 0x40000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_NO_RESET = 0x80000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_POINT_SIZE = 0x100000;
inline constexpr VrnMdlrFuncFlags VRN_MDLR_FLAG_KEEP_TEMPS = 0x200000;

// In a row without an icon the low 16 bits of the flags are the kind of
// menu control it is (the kinds of the program's menu entries).
enum VrnMdlrMenuWidgetKind : int {
    VRN_MDLR_MENU_REGULAR = 0,
    VRN_MDLR_MENU_CHECKBOX = 2,
    VRN_MDLR_MENU_RADIOBOX = 3,
    VRN_MDLR_MENU_SELECTION = 4,
    VRN_MDLR_MENU_TEXT = 5,
    VRN_MDLR_MENU_INTEGER = 6,
    VRN_MDLR_MENU_REAL = 7,
    VRN_MDLR_MENU_VECTOR = 8,
    VRN_MDLR_MENU_SEPARATOR = 1000,
    VRN_MDLR_MENU_TAB = 1001,
    VRN_MDLR_MENU_MENU = 1002,
    VRN_MDLR_MENU_GRID = 1003
};

// ---- Event codes of a call.
enum VrnMdlrEventType : int {
    VRN_MDLR_EVENT_INITIAL = 0,
    VRN_MDLR_EVENT_CREATE_LOCAL_DATA = 1,
    VRN_MDLR_EVENT_INTERMEDIATE = 2,
    VRN_MDLR_EVENT_QUIET = 3,
    VRN_MDLR_EVENT_UNDO = 4,
    VRN_MDLR_EVENT_RESET_PARAMS = 5,
    VRN_MDLR_EVENT_OK = 6,
    VRN_MDLR_EVENT_APPLY = 7,
    VRN_MDLR_EVENT_CANCEL = 8
};
// A function reports failure by leaving a status of this or more.
inline constexpr int VRN_MDLR_STATUS_FAILED = 99;

struct VrnMdlrFuncInfoStruct;
using VrnMdlrModelingFuncType = void (*)(VrnMdlrFuncInfoStruct *FI);

// ---- One row of a plug-in's function table. The table stays in the
// plug-in's memory; the program writes only the Id of each row.
struct VrnMdlrFuncTableStruct {
    uint32_t Id;
    const char *DefaultName;
    const char *const *Icon; // XPM lines; null for a menu control
    const char *StrId;       // "VRN_MDLR_..."
    const char *MenuLabel;
    const char *ToolTip;
    const char *Help;
    VrnMdlrModelingFuncType ModelingFunc;
    void *SpareFunc;
    VrnMdlrFuncFlags Flags;
    uint32_t FlagsHigh; // zero in every row
    VrnMdlrExprType ResultObjType;
    int32_t NumParams;
    int32_t Spare;
    VrnMdlrExprType ParamObjType[VRN_MDLR_MAX_PARAMS];
    const char *ParamName[VRN_MDLR_MAX_PARAMS];
    const char *ParamHelp[VRN_MDLR_MAX_PARAMS];
};

static_assert(offsetof(VrnMdlrFuncTableStruct, DefaultName) == 8);
static_assert(offsetof(VrnMdlrFuncTableStruct, StrId) == 24);
static_assert(offsetof(VrnMdlrFuncTableStruct, ModelingFunc) == 56);
static_assert(offsetof(VrnMdlrFuncTableStruct, Flags) == 72);
static_assert(offsetof(VrnMdlrFuncTableStruct, ResultObjType) == 80);
static_assert(offsetof(VrnMdlrFuncTableStruct, NumParams) == 88);
static_assert(offsetof(VrnMdlrFuncTableStruct, ParamObjType) == 96);
static_assert(offsetof(VrnMdlrFuncTableStruct, ParamName) == 416);
static_assert(offsetof(VrnMdlrFuncTableStruct, ParamHelp) == 736);
static_assert(sizeof(VrnMdlrFuncTableStruct) == 1056);
static_assert(sizeof(VrnMdlrExprType) == 8);

// The menu-control kind of a row: 0 for a row with an icon, else the low
// 16 bits of its flags.
inline int VrnMdlrMenuWidgetKindOf(const VrnMdlrFuncTableStruct &Row)
{
    return Row.Icon != nullptr ? 0 : static_cast<int>(Row.Flags & 0xffff);
}

// ---- The value record of a menu control: a query (the callee writes its
// current value or its choices) or a chosen value to apply. Value is read
// by the control's kind: 2 bool, 3 int32 index, 4 and 5 a text of at most
// 511 UTF-16 code units and a NUL (so that it fills the 1024 bytes exactly;
// a query of kind 4 stores instead a pointer to a null-ended array of
// wchar_t string pointers, the current one first), 6 int32, 7 double, 8 three
// doubles.
inline constexpr int VRN_DSP_ACTION_VALUE_SIZE = 1024;
inline constexpr int VRN_DSP_ACTION_MAX_TEXT = 511;

struct VrnDspActionArgStruct {
    bool Query;
    alignas(8) unsigned char Value[VRN_DSP_ACTION_VALUE_SIZE];
};

static_assert(offsetof(VrnDspActionArgStruct, Value) == 8);
static_assert(sizeof(VrnDspActionArgStruct) == 1032);

// ---- The program's system properties, handed to plug-ins: the point size
// of the calling function's panel, then paths (null when unknown).
struct VrnMdlrSystemPropsStruct {
    double PointSize;
    const char *ExecutablePath;
    const char *DataDir;
    const char *MainConfigFile;
    const char *GuiConfigFile;
    const char *AuxiliaryDir;
    const char *TestingPath;
    const char *ObjectsDir;
};

static_assert(sizeof(VrnMdlrSystemPropsStruct) == 64);

// ---- The call record. A record lives for one direct call, or as long as a
// function's parameter panel stays open. Fields after Status that a
// plug-in does not read are the program's own.
class VrnMdlrLclDataClass;

struct VrnMdlrFuncInfoStruct {
    int32_t Event;
    int32_t FuncId;
    VrnMdlrFuncTableStruct *FuncTbl;
    int32_t IntermediateWidgetMinor; // -1 when none
    int32_t IntermediateWidgetMajor; // -1 when none
    int32_t ChangedValue;
    int32_t RunCount;
    int32_t Status;
    int32_t ChangedData;
    uint8_t ResultOption;
    int32_t NegateState; // 0 not offered, 1 offered and off, 2 on
    int32_t UpdateState;
    int32_t HideParamsState;
    int32_t WXYZState;
    uint8_t HasPointSize;
    uint8_t UserInitiated;
    uint8_t QuickOk;
    double PointSize;
    int32_t TempColorMode;
    void *Panel;
    char *ResultName;
    uint64_t Spare;
    VrnDspActionArgStruct *MenuValue;
    int32_t PostAction;
    char *InsertedName;
    VrnDspBsList<VPObjectStruct *> UndoList; // the panel run's undo stack: owned copies
    uint8_t UndoEnabled;
    void *MouseFunc;
    void *KeyFunc;
    void *GenericFunc;
    uint8_t KeepGenericFunc;
    VrnMdlrLclDataClass *_LclData;

    // Without an argument: the local data (which must exist). With one: stores
    // it as the local data, which must not exist yet, and returns it.
    VrnMdlrLclDataClass *LclData(VrnMdlrLclDataClass *Data = kGetLclData)
    {
        if (Data != kGetLclData) {
            assert(_LclData == nullptr);
            _LclData = Data;
        }
        assert(_LclData != nullptr);
        return _LclData;
    }

    // The undo stack of one panel run keeps at most 11 copies: a push that
    // finds more than 10 frees the oldest first. Returns the new count.
    uint32_t PushUndoObj(const VPObjectStruct *Obj)
    {
        if (Obj == nullptr)
            return UndoList.GetNumItems();
        if (UndoList.GetNumItems() > kMaxUndoKept)
            VPFreeObject(UndoList.Delete(0));
        UndoList.Append(VPCopyObject(nullptr, Obj, false));
        return UndoList.GetNumItems();
    }
    // The newest copy, now the caller's (without the link to a scene
    // object), or null when the stack is empty.
    VPObjectStruct *PopUndoObj()
    {
        VPObjectStruct **slot = UndoList.Pop();
        if (slot == nullptr)
            return nullptr;
        VrnDspClearObjWrapperAttr(*slot);
        return *slot;
    }
    uint32_t PushUndo(const VPObjectStruct *Obj) { return PushUndoObj(Obj); }
    VPObjectStruct *PopUndo() { return PopUndoObj(); }

    // The panel was opened on an existing result of this function (to edit
    // it): the record carries that result's name.
    bool HasResultName() const { return ResultName != nullptr && ResultName[0] != '\0'; }
    bool IsGeomEditing() const { return HasResultName(); }

  private:
    static constexpr uint32_t kMaxUndoKept = 10;
    static inline VrnMdlrLclDataClass *const kGetLclData =
        reinterpret_cast<VrnMdlrLclDataClass *>(0xffffff1);
};

static_assert(offsetof(VrnMdlrFuncInfoStruct, FuncTbl) == 8);
static_assert(offsetof(VrnMdlrFuncInfoStruct, IntermediateWidgetMinor) == 16);
static_assert(offsetof(VrnMdlrFuncInfoStruct, RunCount) == 28);
static_assert(offsetof(VrnMdlrFuncInfoStruct, Status) == 32);
static_assert(offsetof(VrnMdlrFuncInfoStruct, ResultOption) == 40);
static_assert(offsetof(VrnMdlrFuncInfoStruct, NegateState) == 44);
static_assert(offsetof(VrnMdlrFuncInfoStruct, HasPointSize) == 60);
static_assert(offsetof(VrnMdlrFuncInfoStruct, PointSize) == 64);
static_assert(offsetof(VrnMdlrFuncInfoStruct, Panel) == 80);
static_assert(offsetof(VrnMdlrFuncInfoStruct, ResultName) == 88);
static_assert(offsetof(VrnMdlrFuncInfoStruct, MenuValue) == 104);
static_assert(offsetof(VrnMdlrFuncInfoStruct, InsertedName) == 120);
static_assert(offsetof(VrnMdlrFuncInfoStruct, UndoList) == 128);
static_assert(offsetof(VrnMdlrFuncInfoStruct, UndoEnabled) == 144);
static_assert(offsetof(VrnMdlrFuncInfoStruct, MouseFunc) == 152);
static_assert(offsetof(VrnMdlrFuncInfoStruct, KeepGenericFunc) == 176);
static_assert(offsetof(VrnMdlrFuncInfoStruct, _LclData) == 184);
static_assert(sizeof(VrnMdlrFuncInfoStruct) == 192);

#endif
