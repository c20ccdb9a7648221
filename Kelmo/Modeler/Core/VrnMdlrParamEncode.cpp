// Writing the parameter coding of a call.
#include <cstdio>
#include <cstring>
#include <string>

#include "KelmoMdlrDllListVals.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"

namespace
{

// Sixteen significant digits keep 0.1 as "0.1", where seventeen would write 0.10000000000000001.
std::string Number(double Value)
{
    return VrnDspFormatText("%.16g", Value);
}

// The counterpart of ReadQuoted with escapes on: a"b is written as "a\"b" and comes back
// unchanged. Table entries must not go through here, because their reader takes backslashes
// literally.
std::string Quoted(const std::string &Text)
{
    return "\"" + VrnMdlrEscapeText(Text.c_str()) + "\"";
}

// Paths are stored with '/' only, so dir\a.txt becomes dir/a.txt and no backslash is left to
// escape. A null path gives an empty text.
std::string ForwardSlashes(const char *Text)
{
    std::string path = Text != nullptr ? Text : "";
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// An entry of a string or object table, written without escapes: one that
// holds a quote would end the entry early, so it is left out with a warning.
bool AppendPlainEntry(std::string &Out, const char *Entry, const char *StrId)
{
    const char *text = Entry != nullptr ? Entry : "";
    if (std::strchr(text, '"') != nullptr) {
        KelmoLogWarnPrintf("Table entry \"%s\" of function \"%s\" holds a double quote and is not "
                           "stored.\n",
                           text, StrId != nullptr ? StrId : "");
        return false;
    }
    Out += "\"";
    Out += text;
    Out += "\"";
    return true;
}

std::string ControlPoint(const CagdCtlPtStruct &Point)
{
    const int type = static_cast<int>(Point.PtType);
    const bool rational = (type & 1) != 0;
    // Reverses the type formula of ReadControlPoint: 1105 is odd, so rational, and (5 >> 1) + 1 =
    // 3 gives "P3 ". The plain type 1102 gives "E2 ".
    const int count = ((type - 1100) >> 1) + 1;
    std::string text = VrnDspFormatText("%c%d ", rational ? 'P' : 'E', count);
    for (int i = rational ? 0 : 1; i <= count; i++) {
        if (i > (rational ? 0 : 1))
            text += " ";
        text += Number(Point.Coords[i]);
    }
    return text;
}

std::string TableItem(KelmoMdlrDllListValsClass *Table, const char *StrId)
{
    const char letter = VrnMdlrTableLetter(Table->GetType());
    std::string entries;
    int written = 0;
    for (int i = 0; i < Table->GetLength(); i++) {
        std::string entry;
        switch (letter) {
        case 'N': entry = Number(Table->GetNumber(i)); break;
        case 'V': {
            const double *point = Table->GetPtVec(i);
            entry = Number(point[0]) + " " + Number(point[1]) + " " + Number(point[2]);
            break;
        }
        case 'P': entry = ControlPoint(*Table->GetCtlPt(i)); break;
        default:
            // A refused entry is left out altogether, so the entries after it move up by one index
            // when the table is read back.
            if (!AppendPlainEntry(entry, Table->GetString(i), StrId))
                continue;
            break;
        }
        entries += ",";
        entries += entry;
        // Counts what was really written, not the table's length, because the reader expects
        // exactly as many entries as the count says. Of three entries with one refused, the item
        // starts with "LS2" in a table of letter 'S'. The count is therefore put in front only
        // after the loop.
        written++;
    }
    return std::string("L") + letter + std::to_string(written) + entries + ";";
}

// An empty table such as "LN0;" keeps the parameter's place. Items carry no index and are matched
// by order, so leaving one out would shift the later ones.
std::string MissingTableItem(VrnMdlrExprType Word)
{
    return std::string("L") + VrnMdlrTableLetter(Word) + "0;";
}

// Two entries give, for example, "c2,255 0 0,0 0 255;". Only Map is written; the reader fills both
// Map and Copy from it and marks each entry as set.
std::string ColorMapItem(const VrnMdlrColorMapParam &Param)
{
    std::string text = "c" + std::to_string(Param.Map.GetNumItems());
    for (uint32_t i = 0; i < Param.Map.GetNumItems(); i++) {
        const VrnMdlrColorEntryStruct &entry = Param.Map[i];
        text += VrnDspFormatText(",%d %d %d", entry.Red, entry.Green, entry.Blue);
    }
    return text + ";";
}

// States 1, 0, 1 give "C101;". The reader takes one digit per state with no separator, so each
// state must lie between 0 and 9. Without options the item is "C;", which changes nothing when
// read.
std::string CheckGroupItem(const VrnMdlrCheckGroupParam &Param)
{
    std::string text = "C";
    for (int i = 0; i < Param.NumMultiOptions && Param.Options != nullptr; i++)
        text += std::to_string(static_cast<int>(Param.Options[i]));
    return text + ";";
}

std::string WideText(const wchar_t *Text)
{
    return Text != nullptr ? VrnDspWideToUtf8(Text) : std::string();
}

// The item of a parameter whose holder is Value.
std::string Item(VrnMdlrParamKind Kind, void *Value, const char *StrId)
{
    using K = VrnMdlrParamKind;
    switch (Kind) {
    case K::Number: return "R" + Number(*static_cast<double *>(Value)) + ";";
    case K::AnimPlayer: return "A" + Number(*static_cast<double *>(Value)) + ";";
    case K::PointVector: {
        const double *v = static_cast<double *>(Value);
        return "V" + Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]) + ";";
    }
    case K::Integer:
    case K::Boolean:
    case K::SrfDir:
    case K::TrivDir:
    case K::MvarDir:
    case K::EndCond:
    case K::Parameterize:
        // The letter comes from the same kind table that VrnMdlrSetParamDefault checks against
        // when the item is read.
        return VrnMdlrKindInfo(Kind).Letter + std::to_string(*static_cast<int *>(Value)) + ";";
    case K::Select:
    case K::Hierarchy:
        return VrnMdlrKindInfo(Kind).Letter +
               std::to_string(static_cast<VrnMdlrSelectionParam *>(Value)->Selected) + ";";
    case K::String: {
        const char *text = *static_cast<char **>(Value);
        // A null string becomes "NONE", which CopyOrNull turns back into null. An empty string
        // stays empty, so the two remain distinct.
        return "G" + Quoted(text != nullptr ? text : "NONE") + ";";
    }
    case K::WideString: return "U" + Quoted(WideText(*static_cast<wchar_t **>(Value))) + ";";
    case K::Font: {
        const char *text = *static_cast<char **>(Value);
        return "t" + Quoted(text != nullptr ? text : "") + ";";
    }
    case K::File:
        // The leading ',' makes the reader take the whole path, commas and all.
        return "f" + Quoted("," + ForwardSlashes(static_cast<VrnMdlrFileParam *>(Value)->FileName)) +
               ";";
    case K::Directory: return "d" + Quoted(ForwardSlashes(*static_cast<char **>(Value))) + ";";
    case K::ColorMap: return ColorMapItem(*static_cast<VrnMdlrColorMapParam *>(Value));
    case K::MultiSelect: return CheckGroupItem(*static_cast<VrnMdlrCheckGroupParam *>(Value));
    case K::Object: {
        const char *name = static_cast<VrnMdlrObjectParam *>(Value)->Name;
        // Both a null and an empty name are written as "NONE", the name for which no dependency is
        // recorded.
        return "O" + Quoted(name != nullptr && name[0] != '\0' ? name : "NONE") + ";";
    }
    case K::Table: return TableItem(static_cast<KelmoMdlrDllListValsClass *>(Value), StrId);
    case K::Unknown:
    case K::ObjListGrid: return "UNKNOWN;";
    // The remaining kinds write no item, so the decoder must not use one up for them either.
    default: return "";
    }
}

} // namespace

std::string VrnMdlrEscapeText(const char *Text)
{
    std::string escaped;
    for (const char *c = Text != nullptr ? Text : ""; *c != '\0'; c++) {
        // Both characters need the backslash: a quote would end the text early, and a bare
        // backslash would be dropped by the reader.
        if (*c == '"' || *c == '\\')
            escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

char *VrnMdlrEscapeString(const char *Text)
{
    return VornStrdup(VrnMdlrEscapeText(Text).c_str());
}

std::string VrnMdlrEncodeParamsText(VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    if (row == nullptr)
        return std::string();
    std::string text = std::string("F") + (row->StrId != nullptr ? row->StrId : "") + ";";
    VrnMdlrLclDataClass *local = FI->_LclData;
    for (int i = 0; i < VRN_MDLR_MAX_PARAMS; i++) {
        void *value = local != nullptr ? local->ParamPtr[i] : nullptr;
        const VrnMdlrExprType word = row->ParamObjType[i];
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(word);
        // Only kind None ends the list. A parameter that merely lacks its holder writes its
        // placeholder, if its kind has one, and the loop goes on, which keeps later items in their
        // order.
        if (value == nullptr) {
            if (kind == VrnMdlrParamKind::None)
                break;
            if (kind == VrnMdlrParamKind::Table)
                text += MissingTableItem(word);
            else if (const char *missing = VrnMdlrKindInfo(kind).MissingItem)
                text += missing;
            continue;
        }
        text += Item(kind, value, row->StrId);
    }
    // Must come before the options item is written, since the states printed there are the ones
    // this call takes from the panel. Without a panel the states already in the record are
    // written.
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        VrnMdlrApplyFuncFlags(FI, panel, row->Flags);
    // The fields and their order must match ReadOptions, which accepts the item only when all six
    // values read. The size is written with %g, so with six significant digits.
    text += VrnDspFormatText("X%d,%d,%d,%d,%d, %g;", FI->UpdateState, FI->HideParamsState,
                             FI->NegateState, FI->WXYZState, FI->HasPointSize != 0 ? 1 : 0,
                             FI->PointSize);
    return text;
}

std::string VrnMdlrEncodeParamItem(VrnMdlrFuncInfoStruct *FI, int Index)
{
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    if (row == nullptr || Index < 0 || Index >= row->NumParams)
        return std::string();
    void *value = FI->_LclData != nullptr ? FI->_LclData->ParamPtr[Index] : nullptr;
    const VrnMdlrExprType word = row->ParamObjType[Index];
    const VrnMdlrParamKind kind = VrnMdlrClassifyParam(word);
    // Makes the same choice between value, empty table and placeholder as VrnMdlrEncodeParamsText,
    // so the text of one parameter equals its part of the whole coding. The two must be changed
    // together.
    if (value != nullptr)
        return Item(kind, value, row->StrId);
    if (kind == VrnMdlrParamKind::Table)
        return MissingTableItem(word);
    const char *missing = VrnMdlrKindInfo(kind).MissingItem;
    return missing != nullptr ? missing : "";
}

char *VrnMdlrEncodeParams(VrnMdlrFuncInfoStruct *FI)
{
    return VornStrdup(VrnMdlrEncodeParamsText(FI).c_str());
}
