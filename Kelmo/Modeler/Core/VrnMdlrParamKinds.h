// What a parameter's type word means to the host: the kind of value it
// holds (and so the value holder its ParamPtr entry points at), the letter
// of its item in the parameter coding, the names and defaults that messages
// about a wrong item give, and which kernel objects it accepts.
#ifndef VRN_MDLR_PARAM_KINDS_H
#define VRN_MDLR_PARAM_KINDS_H

#include <cstdint>

#include "VrnMdlrDefs.h"

struct VPObjectStruct;

// The kinds of parameter value, by the type word masked with
// VRN_MDLR_KIND_MASK. The holder each entry of ParamPtr points at:
//   Number, AnimPlayer: double          PointVector: double[3]
//   Integer, Boolean, SrfDir, TrivDir, MvarDir, EndCond, Parameterize: int
//   String, Font, Directory: char *     WideString: wchar_t *
//   Select, Hierarchy: VrnMdlrOptionsParamStruct    File: VrnMdlrFileParamStruct
//   ColorMap: VrnMdlrColorMapParam      MultiSelect: VrnMdlrCheckGroupParam
//   Table: KelmoMdlrDllListValsClass    Object: VrnMdlrObjectParam
// Separator, Title and Button hold no value; ObjListGrid is refused in
// function panels; Unknown fits none of these; None is the zero word.
enum class VrnMdlrParamKind {
    None,
    Number,
    PointVector,
    String,
    WideString,
    Select,
    File,
    Directory,
    Font,
    ColorMap,
    Integer,
    Boolean,
    SrfDir,
    TrivDir,
    MvarDir,
    EndCond,
    Parameterize,
    Separator,
    Title,
    Button,
    MultiSelect,
    Hierarchy,
    AnimPlayer,
    ObjListGrid,
    Table,
    Object,
    Unknown
};

VrnMdlrParamKind VrnMdlrClassifyParam(VrnMdlrExprType Word);

// Parameters without a value (and without a coding item).
bool VrnMdlrKindHasNoValue(VrnMdlrParamKind Kind);
// Kinds whose holder is a plain int.
bool VrnMdlrKindIsInteger(VrnMdlrParamKind Kind);

// The item letter of a kind ('\0' for none), the name of the kind and the
// text of its default in the message about a wrong item, and the item
// written when the parameter has no value holder (null: nothing written).
struct VrnMdlrParamKindInfo {
    char Letter;
    const char *Name;
    const char *DefaultText;
    const char *MissingItem;
};
const VrnMdlrParamKindInfo &VrnMdlrKindInfo(VrnMdlrParamKind Kind);

// The second letter of a table item, chosen by the table's type word: N
// numbers, V points and vectors, S strings, P control points (also the 2D
// table), O anything else (object names).
char VrnMdlrTableLetter(VrnMdlrExprType TableType);

// True when parameter Index of Row is the result-name parameter: parameter 0
// whose name is "name" in any letter case (options after '|' left out).
bool VrnMdlrIsNameParam(const VrnMdlrFuncTableStruct *Row, int Index);

// Whether a parameter of that type word takes the object: type T (1 to 18)
// needs bit T-1, except that a number fits any widget kind 0x01-0x0f too.
bool VrnMdlrParamAcceptsObject(VrnMdlrExprType Word, const VPObjectStruct *Object);
// Whether one of the parameters of the registered function FunctionId takes
// the object (false for an id that is no registered function).
bool VrnMdlrFunctionAcceptsObject(int FunctionId, const VPObjectStruct *Object);
// 1 << (T-1) for kernel object types 1 to 18, 2 for any other.
uint32_t VrnDspObjectTypeToMask(int ObjectType);

#endif
