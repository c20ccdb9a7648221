/*
 * Turns finished modelling calls into script text and collects it in one static buffer. For an
 * ordinary call, the coding string is read from the inserted object's attribute, decoded into the
 * call's local parameters, and each parameter is then written as a script argument according to
 * its kind. A menu control's call has no such object, so its single argument comes from the raw
 * bytes the menu passed. Text stays in the buffer, together with what plug-ins append, until it is
 * taken.
 */
#include "VrnMdlrScriptGen.h"

#include <cstring>
#include <vector>

#include "KelmoMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRegistry.h"

namespace
{

std::string &Buffer()
{
    static std::string buffer;
    return buffer;
}

std::string G(double Value)
{
    return VrnDspFormatText("%g", Value);
}

// A script string: quoted, with the quotes and backslashes inside escaped
// so that the interpreter reads the text back unchanged.
std::string ScriptString(const char *Text)
{
    return "\"" + VrnMdlrEscapeText(Text != nullptr ? Text : "") + "\"";
}

// The separator goes between items, so an empty list gives an empty text.
std::string Joined(const std::vector<std::string> &Items, const char *Separator)
{
    std::string text;
    for (size_t i = 0; i < Items.size(); i++)
        text += (i > 0 ? Separator : "") + Items[i];
    return text;
}

// Two or more points are wrapped in "list( ... )", while a single point stands alone as a bare
// ctlpt. An empty table does not get here, because TableArgument has already answered it with
// nil().
std::string ControlPoints(KelmoMdlrDllListValsClass &Table)
{
    const int count = Table.GetLength();
    std::string text = count >= 2 ? "list(" : "";
    for (int k = 0; k < count; k++) {
        const CagdCtlPtStruct &point = *Table.GetCtlPt(k);
        const int type = static_cast<int>(point.PtType);
        const bool rational = (type & 1) != 0;
        // Type numbers run in pairs from 1100, the odd one of a pair being rational. 1104 gives (4
        // >> 1) + 1 = 3 and is written E3; 1105 also gives 3 but is written P3.
        const int coords = ((type - 1100) >> 1) + 1;
        std::vector<std::string> values;
        // A rational point starts at Coords[0] and so writes one value more than its dimension:
        // four for P3, three (from Coords[1]) for E3.
        for (int i = rational ? 0 : 1; i <= coords; i++)
            values.push_back(G(point.Coords[i]));
        text += VrnDspFormatText(" ctlpt( %c%d, ", rational ? 'P' : 'E', coords) +
                Joined(values, ", ") + (k + 1 < count ? " )," : " ) ");
    }
    if (count >= 2)
        text += " )";
    return text;
}

// The table's letter decides how its rows are read, so each accessor is used with the row type it
// belongs to. Control points return early because they build their own list text.
std::string TableArgument(KelmoMdlrDllListValsClass &Table)
{
    if (Table.GetLength() == 0)
        return "nil()";
    std::vector<std::string> items;
    switch (VrnMdlrTableLetter(Table.GetType())) {
    case 'N':
        for (int k = 0; k < Table.GetLength(); k++)
            items.push_back(G(Table.GetNumber(k)));
        break;
    case 'V':
        for (int k = 0; k < Table.GetLength(); k++) {
            const double *v = Table.GetPtVec(k);
            items.push_back(
                VrnDspFormatText(" vector( %s, %s, %s )", G(v[0]).c_str(), G(v[1]).c_str(),
                                 G(v[2]).c_str()));
        }
        break;
    case 'P': return ControlPoints(Table);
    case 'S':
        for (int k = 0; k < Table.GetLength(); k++)
            items.push_back(ScriptString(Table.GetString(k)));
        break;
    // Names from the remaining tables are written without quotes, so the script reads them as
    // identifiers and not as strings. A null name still takes its place in the list, as an empty
    // item.
    default:
        for (int k = 0; k < Table.GetLength(); k++) {
            const char *name = Table.GetString(k);
            items.push_back(name != nullptr ? name : "");
        }
        break;
    }
    return "list( " + Joined(items, ", ") + " )";
}

std::string CheckGroupArgument(const VrnMdlrCheckGroupParam &Group)
{
    std::vector<std::string> states;
    // A digit directly after a colon is taken as a state, and other colons are passed over. Names
    // of "A:1:B:0" give "list( 1, 0 )", and null Names give a list without items.
    for (const char *c = Group.Names; c != nullptr && (c = std::strchr(c, ':')) != nullptr; c++)
        if (c[1] >= '0' && c[1] <= '9')
            states.push_back(std::string(1, c[1]));
    return "list( " + Joined(states, ", ") + " )";
}

// The argument of parameter Index, or false when it gives none.
bool Argument(const VrnMdlrFuncTableStruct &Row, int Index, void *Value, std::string *Out)
{
    using K = VrnMdlrParamKind;
    const VrnMdlrExprType word = Row.ParamObjType[Index];
    const K kind = VrnMdlrClassifyParam(word);
    // The result name is left out because the line already carries it to the left of "=". The
    // casts below rely on Value pointing to the storage that belongs to the parameter's kind.
    if (Value == nullptr || VrnMdlrIsNameParam(&Row, Index))
        return false;
    switch (kind) {
    case K::Number: *Out = G(*static_cast<double *>(Value)); return true;
    case K::PointVector: {
        const double *v = static_cast<double *>(Value);
        // Points and vectors share one kind here, so the masked type word is needed to tell which
        // constructor to write.
        const char *form = (word & VRN_MDLR_KIND_MASK) == VRN_MDLR_POINT_EXPR ? "point" : "vector";
        *Out = VrnDspFormatText("%s( %s, %s, %s )", form, G(v[0]).c_str(), G(v[1]).c_str(),
                                G(v[2]).c_str());
        return true;
    }
    case K::String:
    case K::Directory:
    case K::Font: *Out = ScriptString(*static_cast<char **>(Value)); return true;
    case K::WideString: {
        const wchar_t *text = *static_cast<wchar_t **>(Value);
        *Out = ScriptString(text != nullptr ? VrnDspWideToUtf8(text).c_str() : "");
        return true;
    }
    case K::Select:
    case K::Hierarchy:
        *Out = std::to_string(static_cast<VrnMdlrSelectionParam *>(Value)->Selected);
        return true;
    case K::Boolean: *Out = *static_cast<int *>(Value) != 0 ? "true" : "false"; return true;
    case K::File: *Out = ScriptString(static_cast<VrnMdlrFileParam *>(Value)->FileName); return true;
    case K::MultiSelect:
        *Out = CheckGroupArgument(*static_cast<VrnMdlrCheckGroupParam *>(Value));
        return true;
    // An object is written as its bare name, a reference to a script variable. An empty choice, or
    // the name "NONE", becomes false, so the argument keeps its position in the call.
    case K::Object: {
        const char *name = static_cast<VrnMdlrObjectParam *>(Value)->Name;
        *Out = name == nullptr || name[0] == '\0' || std::strcmp(name, "NONE") == 0 ? "false"
                                                                                   : name;
        return true;
    }
    case K::Table: *Out = TableArgument(*static_cast<KelmoMdlrDllListValsClass *>(Value)); return true;
    // The integer kinds without a case of their own are written as plain numbers; other kinds give
    // no argument.
    default:
        if (VrnMdlrKindIsInteger(kind)) {
            *Out = std::to_string(*static_cast<int *>(Value));
            return true;
        }
        return false;
    }
}

// Finds the coding string stored on the named object. The first scene that has the name decides:
// if its object has no kernel object the result is null, and later scenes are not tried.
const char *CodingOf(const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Name == nullptr)
        return nullptr;
    for (const auto &scene : db->Scenes)
        if (VrnDspDbObjectClass *found = scene->FindObject(Name, false))
            return found->KernelObj != nullptr
                       ? AttrIDGetObjectStrAttrib(found->KernelObj, VRN_DSP_ATTR_PARAMS)
                       : nullptr;
    return nullptr;
}

// Reads the value as the type the widget kind implies, so Kind must match the control that filled
// the bytes. An unknown kind gives an empty text.
std::string MenuValue(const VrnDspActionArgStruct &Arg, int Kind)
{
    const unsigned char *value = Arg.Value;
    switch (Kind) {
    case VRN_MDLR_MENU_CHECKBOX: return value[0] != 0 ? "true" : "false";
    case VRN_MDLR_MENU_RADIOBOX:
    case VRN_MDLR_MENU_INTEGER: {
        int32_t number = 0;
        // The value is a run of bytes with no promised alignment, so numbers are copied out and
        // not read through a cast pointer.
        std::memcpy(&number, value, sizeof number);
        return std::to_string(number);
    }
    case VRN_MDLR_MENU_REAL: {
        double number = 0.0;
        std::memcpy(&number, value, sizeof number);
        return G(number);
    }
    case VRN_MDLR_MENU_VECTOR: {
        double v[3];
        std::memcpy(v, value, sizeof v);
        return VrnDspFormatText("vector( %s, %s, %s )", G(v[0]).c_str(), G(v[1]).c_str(),
                                G(v[2]).c_str());
    }
    case VRN_MDLR_MENU_SELECTION:
    case VRN_MDLR_MENU_TEXT: {
        std::wstring text;
        // The text is held in 16-bit units. It ends at a zero unit or at the limit, so a text that
        // fills the whole space needs no terminator.
        for (int i = 0; i < VRN_DSP_ACTION_MAX_TEXT; i++) {
            char16_t unit = 0;
            std::memcpy(&unit, value + 2 * i, sizeof unit);
            if (unit == 0)
                break;
            text += static_cast<wchar_t>(unit);
        }
        return ScriptString(VrnDspWideToUtf8(text).c_str());
    }
    default: return std::string();
    }
}

} // namespace

void VrnMdlrAppendScriptCode(const char *Text)
{
    if (Text != nullptr)
        Buffer() += Text;
}

std::string VrnMdlrTakeScriptCode()
{
    std::string text;
    // Swapping with an empty string hands the text over and empties the buffer in one step.
    text.swap(Buffer());
    return text;
}

std::string VrnMdlrScriptFunctionName(const VrnMdlrFuncTableStruct *Row)
{
    if (Row != nullptr && VrnMdlrIsNameParam(Row, 0) && Row->DefaultName != nullptr)
        return Row->DefaultName;
    return std::string();
}

// An unknown function or a null record adds nothing and gives no message; the warning below is for
// a call whose parameters could not be recovered.
void VrnMdlrGenScriptCall(int FuncId, VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr || FI == nullptr)
        return;
    const char *coding = CodingOf(FI->InsertedName);
    // The parameters start after the first ';' of the coding string. The tests that follow must
    // keep their order, since decoding needs both that position and the local data.
    const char *items = coding != nullptr ? std::strchr(coding, ';') : nullptr;
    if (items == nullptr || FI->_LclData == nullptr ||
        !VrnMdlrDecodeParams(items + 1, FI, row)) {
        KelmoLogWarnPrintf("Failed to fetch object's parameters, in function \"%s\" - cannot "
                           "generate script command.\n",
                           row->StrId != nullptr ? row->StrId : "");
        return;
    }
    // Decoding comes first because the arguments are read from the local parameter pointers. A
    // parameter that gives no argument is dropped without a placeholder, and the later ones move
    // up.
    std::vector<std::string> arguments;
    for (int i = 0; i < row->NumParams; i++) {
        std::string argument;
        if (Argument(*row, i, FI->_LclData->ParamPtr[i], &argument))
            arguments.push_back(argument);
    }
    // With the default name "Box", an inserted object "Box1" and arguments 2 and true, the text is
    // "Box1 = Kelmo_Box( 2, true )". A NegateState of 2 puts '-' before "Kelmo_". No line end is
    // added.
    Buffer() += VrnDspFormatText(FI->NegateState == 2 ? "%s = -Kelmo_%s( %s )" : "%s = Kelmo_%s( %s )",
                                 FI->InsertedName, VrnMdlrScriptFunctionName(row).c_str(),
                                 Joined(arguments, ", ").c_str());
}

// The call is named by the row's menu label, not by its default name, and nothing is assigned, so
// the text has no "=" part.
void VrnMdlrGenScriptMenuCall(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr || FI == nullptr || FI->MenuValue == nullptr)
        return;
    Buffer() += VrnDspFormatText("Kelmo_%s( %s )", row->MenuLabel != nullptr ? row->MenuLabel : "",
                                 MenuValue(*FI->MenuValue, MenuWidgetKind).c_str());
}

// A MenuWidgetKind of 0 means an ordinary call. Even when the call itself adds nothing, text that
// was already in the buffer is returned and removed.
std::string VrnMdlrTakeScriptCall(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind)
{
    if (MenuWidgetKind != 0)
        VrnMdlrGenScriptMenuCall(FuncId, FI, MenuWidgetKind);
    else
        VrnMdlrGenScriptCall(FuncId, FI);
    return VrnMdlrTakeScriptCode();
}
