// Reading a parameter coding back into a call record, and the dependencies
// a created object has on the objects its parameters name.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KelmoMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspDbNames.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"
#include "vp.h"

namespace
{

// The item letters that the decoder takes. Any other letter makes VrnMdlrDecodeParams log a
// warning and step over the item. 'X' is not among them because the decoding loop stops at that
// letter before looking here.
constexpr const char *kItemLetters = "RAVIMBSTEPsHGUtfdcCOL";

// Reads a quoted text at P (which must be at the opening quote). With
// Escapes a backslash takes the next character literally. P ends after the
// closing quote. False for a missing quote or a text that is too long.
bool ReadQuoted(const char *&P, std::string &Out, bool Escapes)
{
    Out.clear();
    if (*P != '"')
        return false;
    const char *c = P + 1;
    for (; *c != '\0' && *c != '"'; c++) {
        // The test of the next character keeps a backslash at the very end of the text from moving
        // c past the terminator; such a backslash is taken as it stands.
        if (Escapes && *c == '\\' && c[1] != '\0')
            c++;
        // The limit counts characters after unescaping, so an escaped quote counts once. A text of
        // 511 characters is accepted and one of 512 fails. P has not moved on a failure.
        if (Out.size() >= kVrnMdlrMaxQuotedText)
            return false;
        Out += *c;
    }
    if (*c != '"')
        return false;
    P = c + 1;
    return true;
}

// The position after the ';' that ends the item starting at Item, or null
// when there is none. Quoted texts may hold ';' (escaped quotes too, except
// in tables, whose entries take no escapes).
const char *ItemEnd(const char *Item)
{
    // A table entry may end in a backslash, as in LS1,"a\"; where the last quote closes the entry.
    // Taking that backslash as an escape would hide the closing quote, and the ';' would then seem
    // to lie inside a text.
    const bool escapes = *Item != 'L';
    bool quoted = false;
    for (const char *c = Item; *c != '\0'; c++) {
        if (quoted && escapes && *c == '\\' && c[1] != '\0')
            c++;
        else if (*c == '"')
            quoted = !quoted;
        else if (*c == ';' && !quoted)
            return c + 1;
    }
    return nullptr;
}

// The encoder writes a null string as "NONE", and this turns it back into null. Any other text, an
// empty one included, becomes a new kernel string that the holder owns.
char *CopyOrNull(const std::string &Text)
{
    return Text == "NONE" ? nullptr : VornStrdup(Text.c_str());
}

// Frees the text held so far and takes over Text, which must therefore be a kernel string of its
// own and not the one already in the holder.
void ReplaceString(char **Holder, char *Text)
{
    VornFree(*Holder);
    *Holder = Text;
}

// The value of a parameter whose item did not fit its kind.
void SetDefault(VrnMdlrParamKind Kind, void *Value)
{
    using K = VrnMdlrParamKind;
    if (Value == nullptr)
        return;
    switch (Kind) {
    case K::Number:
    case K::AnimPlayer: *static_cast<double *>(Value) = 0.0; break;
    case K::PointVector: {
        double *v = static_cast<double *>(Value);
        v[0] = v[1] = v[2] = 0.0;
        break;
    }
    case K::String:
    case K::Font:
    case K::Directory: ReplaceString(static_cast<char **>(Value), nullptr); break;
    case K::WideString: {
        wchar_t **text = static_cast<wchar_t **>(Value);
        VornFree(*text);
        *text = nullptr;
        break;
    }
    case K::Select:
    case K::Hierarchy: static_cast<VrnMdlrSelectionParam *>(Value)->SetIndex(0); break;
    case K::File: static_cast<VrnMdlrFileParam *>(Value)->SetFileName(nullptr); break;
    case K::ColorMap: {
        auto *maps = static_cast<VrnMdlrColorMapParam *>(Value);
        // Map and Copy are emptied together, as ReadColorMap also fills them together, so that the
        // two lists hold the same entries.
        maps->Map.DeleteAll(false);
        maps->Copy.DeleteAll(false);
        break;
    }
    case K::MultiSelect: {
        auto *group = static_cast<VrnMdlrCheckGroupParam *>(Value);
        for (int i = 0; i < group->NumMultiOptions && group->Options != nullptr; i++)
            group->Options[i] = 0;
        // The states are also kept as characters in Names, one after each ':', so both places are
        // reset: "x:1y:1" becomes "x:0y:0". The inner test keeps the terminator from being
        // overwritten when the text ends in ':'.
        for (char *c = group->Names; c != nullptr && (c = std::strchr(c, ':')) != nullptr; c++)
            if (c[1] != '\0')
                c[1] = '0';
        break;
    }
    case K::Table: static_cast<KelmoMdlrDllListValsClass *>(Value)->Reset(0, VRN_MDLR_NO_EXPR); break;
    case K::Object: {
        auto *object = static_cast<VrnMdlrObjectParam *>(Value);
        ReplaceString(&object->Name, nullptr);
        // The pointer belonged to the old name, so it is dropped along with it.
        object->Obj = nullptr;
        break;
    }
    default:
        // The remaining integer kinds share an int holder. For a kind that is not an integer
        // nothing is written, because the type of its holder is not known here.
        if (VrnMdlrKindIsInteger(Kind))
            *static_cast<int *>(Value) = 0;
        break;
    }
}

// The digits of a check-group item: each replaces the state character after
// the matching ':' of the text, and the state itself.
void ReadCheckGroup(const char *Digits, VrnMdlrCheckGroupParam *Group)
{
    // Options and the text are followed separately, each within its own length. With Digits "10;"
    // and Names "x:0y:1" the states become 1 and 0 and the text "x:1y:0". Surplus digits are
    // ignored, and states without a digit keep their value. Once no ':' is left, colon stays null.
    char *colon = Group->Names;
    for (int n = 0; Digits[n] >= '0' && Digits[n] <= '9'; n++) {
        if (n < Group->NumMultiOptions && Group->Options != nullptr)
            Group->Options[n] = static_cast<uint8_t>(Digits[n] - '0');
        if (colon != nullptr && (colon = std::strchr(colon, ':')) != nullptr) {
            if (colon[1] != '\0')
                colon[1] = Digits[n];
            // Steps past the ':' just handled; otherwise the next search would find the same one
            // again.
            colon++;
        }
    }
}

bool ReadColorMap(const char *P, VrnMdlrColorMapParam *Maps)
{
    int count = 0;
    if (std::sscanf(P, "%d", &count) != 1) {
        KelmoLogErrPrintf("Length of color map list expected and was not found.\n");
        return false;
    }
    // The old entries go only after the count has been read, so an item without a count leaves the
    // map as it was. A failure further on leaves the entries read up to then.
    Maps->Map.DeleteAll(false);
    Maps->Copy.DeleteAll(false);
    for (int i = 0; i < count; i++) {
        P = std::strchr(P, ',');
        unsigned red = 0, green = 0, blue = 0;
        // P moves past the comma before reading, so the next search finds the following entry. In
        // "2,255 0 0,0 0 255;" the two searches stop before 255 0 0 and 0 0 255.
        if (P == nullptr || std::sscanf(++P, "%u %u %u", &red, &green, &blue) != 3)
            return false;
        VrnMdlrColorEntryStruct entry;
        entry.Red = static_cast<uint8_t>(red);
        entry.Green = static_cast<uint8_t>(green);
        entry.Blue = static_cast<uint8_t>(blue);
        entry.IsSet = 1;
        Maps->Map.Append(entry);
        Maps->Copy.Append(entry);
    }
    return true;
}

bool ReadControlPoint(const char *P, CagdCtlPtStruct *Point)
{
    char letter = '\0';
    int count = 0;
    // Coordinates are stored up to index count itself, so count must stay below CAGD_MAX_PT_SIZE.
    if (std::sscanf(P, "%c%d", &letter, &count) != 2 || (letter != 'E' && letter != 'P') ||
        count < 1 || count >= CAGD_MAX_PT_SIZE)
        return false;
    const bool rational = letter == 'P';
    std::memset(Point, 0, sizeof(*Point));
    // Point types go up in pairs from 1100, the even one plain and the odd one rational: E2 gives
    // 1098 + 4 = 1102 and P3 gives 1099 + 6 = 1105. ControlPoint in the encoder does the reverse,
    // so the two formulas must change together.
    Point->PtType = static_cast<CagdPointType>((rational ? 1099 : 1098) + 2 * count);
    const char *c = std::strchr(P, ' ');
    // Coords[0] is present only in a rational point. "P2 1 0.5 0.25" fills indices 0 to 2, while
    // "E2 0.5 0.25" fills 1 and 2 and leaves index 0 at the zero set above.
    for (int i = rational ? 0 : 1; i <= count; i++) {
        if (c == nullptr || std::sscanf(++c, "%lf", &Point->Coords[i]) != 1)
            return false;
        c = std::strchr(c, ' ');
    }
    return true;
}

// Reads a table item ("L", the second letter, the count, the entries); P is
// at the second letter.
bool ReadTable(const char *P, KelmoMdlrDllListValsClass *Table)
{
    const char letter = *P++;
    int count = 0;
    if (std::sscanf(P, "%d", &count) != 1 || count < 0) {
        KelmoLogErrPrintf("Length of an object list item expected and was not found.\n");
        return false;
    }
    const char holderLetter = VrnMdlrTableLetter(Table->GetType());
    // Four letters stand for quoted entries, and a generic table takes any of them. Number, vector
    // and control point tables need exactly their own letter.
    const bool strings = letter == 'S' || letter == 'F' || letter == 'G' || letter == 'O';
    const bool fits = strings ? Table->IsGenericTable() : letter == holderLetter;
    // The table gets its full length first, since the loop stores entries by index. When the item
    // does not fit, the table is left empty.
    Table->Reset(fits ? count : 0, VRN_MDLR_NO_EXPR);
    std::string text;
    for (int i = 0; i < count; i++) {
        // For numbers P still stands at the start of the last value, so this finds the next
        // separator. After a quoted entry ReadQuoted has moved P past the closing quote, so a
        // comma inside the entry is not mistaken for a separator.
        P = std::strchr(P, ',');
        if (P == nullptr)
            return false;
        P++;
        // Entries of a table that does not fit are passed over without being stored, and the item
        // still counts as read, so decoding goes on with the next parameter.
        if (!fits)
            continue;
        if (letter == 'N') {
            double value = 0.0;
            if (std::sscanf(P, "%lf", &value) != 1)
                return false;
            Table->SetNumber(i, value);
        } else if (letter == 'V') {
            double point[3];
            if (std::sscanf(P, "%lf %lf %lf", &point[0], &point[1], &point[2]) != 3)
                return false;
            Table->SetPtVec(i, point);
        } else if (letter == 'P') {
            if (!ReadControlPoint(P, Table->GetCtlPt(i)))
                return false;
        } else {
            if (!ReadQuoted(P, text, false))
                return false;
            Table->SetString(i, text.c_str());
        }
    }
    return true;
}

// Reads the value of an item of letter Letter (at Item) into Value.
bool ReadItem(VrnMdlrParamKind Kind, const char *Item, void *Value)
{
    using K = VrnMdlrParamKind;
    const char *p = Item + 1;
    std::string text;
    // The casts follow the item's letter and not Kind, so the letter must already match the type
    // of the holder. VrnMdlrDecodeParams makes sure of this by calling VrnMdlrSetParamDefault
    // first.
    switch (Item[0]) {
    case 'R':
    case 'A': return std::sscanf(p, "%lf", static_cast<double *>(Value)) == 1;
    case 'V': {
        double *v = static_cast<double *>(Value);
        return std::sscanf(p, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3;
    }
    case 'I':
    case 'M':
    case 'S':
    case 'T':
    case 'E':
    case 'P': return std::sscanf(p, "%d", static_cast<int *>(Value)) == 1;
    case 'B': {
        int flag = 0;
        if (std::sscanf(p, "%d", &flag) != 1)
            return false;
        *static_cast<int *>(Value) = flag != 0 ? 1 : 0;
        return true;
    }
    case 's':
    case 'H': {
        int index = 0;
        if (std::sscanf(p, "%d", &index) != 1)
            return false;
        static_cast<VrnMdlrSelectionParam *>(Value)->SetIndex(index);
        return true;
    }
    case 'G':
    case 't':
    case 'd':
        if (!ReadQuoted(p, text, true))
            return false;
        ReplaceString(static_cast<char **>(Value), CopyOrNull(text));
        return true;
    case 'U': {
        if (!ReadQuoted(p, text, true))
            return false;
        wchar_t **wide = static_cast<wchar_t **>(Value);
        const std::wstring converted = VrnDspUtf8ToWide(text.c_str());
        VornFree(*wide);
        *wide = static_cast<wchar_t *>(VornMalloc((converted.size() + 1) * sizeof(wchar_t)));
        std::memcpy(*wide, converted.c_str(), (converted.size() + 1) * sizeof(wchar_t));
        return true;
    }
    case 'f': {
        if (!ReadQuoted(p, text, true))
            return false;
        // Everything up to the first comma is dropped. The encoder's ",a,b.txt" gives "a,b.txt",
        // and a text such as "x,dir/b.txt" gives "dir/b.txt". Only a text without a comma is
        // compared with "NONE".
        if (size_t comma = text.find(','); comma != std::string::npos)
            text.erase(0, comma + 1);
        else if (text == "NONE")
            text.clear();
        static_cast<VrnMdlrFileParam *>(Value)->SetFileName(text.c_str());
        return true;
    }
    case 'c': return ReadColorMap(p, static_cast<VrnMdlrColorMapParam *>(Value));
    case 'C': ReadCheckGroup(p, static_cast<VrnMdlrCheckGroupParam *>(Value)); return true;
    case 'O': {
        if (!ReadQuoted(p, text, true))
            return false;
        auto *object = static_cast<VrnMdlrObjectParam *>(Value);
        // The name is stored as written, even "NONE", which VrnMdlrAddParamDependencies later
        // skips. Obj is cleared because it may point to the object of the former name.
        ReplaceString(&object->Name, VornStrdup(text.c_str()));
        object->Obj = nullptr;
        return true;
    }
    case 'L': return Kind != K::Table || ReadTable(p, static_cast<KelmoMdlrDllListValsClass *>(Value));
    default: return true;
    }
}

// The label shown in messages is the parameter name up to its last '|': "Radius|x" gives "Radius".
// A name without a bar is used whole, and a null name gives an empty label.
std::string LabelOf(const char *ParamName)
{
    std::string label = ParamName != nullptr ? ParamName : "";
    if (size_t bar = label.rfind('|'); bar != std::string::npos)
        label.erase(bar);
    return label;
}

bool ReadOptions(const char *P, VrnMdlrFuncInfoStruct *FI)
{
    int update = 0, hide = 0, negate = 0, wxyz = 0, pointSize = 0;
    double size = 1.0;
    // All six values must be read before any field changes, so a damaged item leaves the record
    // untouched and the caller falls back to the function's flags. The space the encoder puts
    // before the size is skipped by %lf.
    if (std::sscanf(P, "X%d,%d,%d,%d,%d,%lf", &update, &hide, &negate, &wxyz, &pointSize, &size) !=
        6)
        return false;
    FI->UpdateState = update;
    FI->HideParamsState = hide;
    FI->NegateState = negate;
    FI->WXYZState = wxyz;
    FI->HasPointSize = pointSize != 0 ? 1 : 0;
    FI->PointSize = size;
    return true;
}

} // namespace

// Only compares and reports; no parameter is changed here. The default named in the message is
// written by SetDefault, which VrnMdlrDecodeParams calls when this returns false.
bool VrnMdlrSetParamDefault(VrnMdlrExprType Word, const char *Label, char Letter, char *Expected)
{
    const VrnMdlrParamKind kind = VrnMdlrClassifyParam(Word);
    const VrnMdlrParamKindInfo &info = VrnMdlrKindInfo(kind);
    if (Expected != nullptr)
        *Expected = info.Letter;
    if (info.Letter == '\0' || info.Letter == Letter)
        return true;
    KelmoLogErrPrintf("A ktd file was loaded with a non-%s parameter when expecting one. A "
                      "default value of %s was set for the parameter: %s.\n",
                      info.Name, info.DefaultText, Label != nullptr ? Label : "");
    return false;
}

bool VrnMdlrDecodeParams(const char *Text, VrnMdlrFuncInfoStruct *FI,
                         const VrnMdlrFuncTableStruct *Row)
{
    if (Text == nullptr || Row == nullptr)
        return false;
    const char *p = Text;
    VrnMdlrLclDataClass *local = FI->_LclData;
    // The options item ends the parameters: a coding written before the
    // function gained parameters keeps its options.
    for (int i = 0; i < Row->NumParams && p != nullptr &&
                    std::strlen(p) > 1 && p[0] != 'X';
         i++) {
        const VrnMdlrExprType word = Row->ParamObjType[i];
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(word);
        // Such a parameter uses up no item, so p stays where it is for the next parameter. Moving
        // it here would shift all the values that follow.
        if (VrnMdlrKindHasNoValue(kind))
            continue;
        void *value = local != nullptr ? local->ParamPtr[i] : nullptr;
        // The loop condition guarantees that p[0] is not the terminator, which strchr would
        // otherwise find in the list. After the warning the parameter keeps the value it had.
        if (std::strchr(kItemLetters, p[0]) == nullptr) {
            KelmoLogWarnPrintf("Undefined dependency string coding '%c' detected and ignored\n",
                               p[0]);
        } else if (!VrnMdlrSetParamDefault(word, LabelOf(Row->ParamName[i]).c_str(), p[0],
                                           nullptr)) {
            // An item of another kind is not fatal: the parameter gets its default and decoding
            // continues. An item of the right kind whose value does not read ends the decoding
            // instead, before the options are reached.
            SetDefault(kind, value);
        } else if (value != nullptr && kind != VrnMdlrParamKind::Unknown &&
                   kind != VrnMdlrParamKind::None && !ReadItem(kind, p, value)) {
            return false;
        }
        p = ItemEnd(p);
    }
    // Without a readable options item the states come from the function's own flags. The decoding
    // succeeds in both cases.
    if (p != nullptr && p[0] == 'X' && ReadOptions(p, FI))
        return true;
    VrnMdlrApplyFuncFlags(FI, VrnMdlrPanelOf(FI), Row->Flags);
    return true;
}

void VrnMdlrAddParamDependencies(VPObjectStruct *Result, const VrnMdlrFuncInfoStruct *FI)
{
    VrnDBClass *db = VrnDspGetDB();
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    if (db == nullptr || row == nullptr || FI->_LclData == nullptr)
        return;
    const char *resultName = Result != nullptr ? VrnDspDbKernelObjName(Result) : "";
    for (int i = 0; i < VRN_MDLR_MAX_PARAMS; i++) {
        void *value = FI->_LclData->ParamPtr[i];
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(row->ParamObjType[i]);
        if (value == nullptr) {
            // These kinds may have no holder in the middle of the list, so the search goes on past
            // them. For other kinds a null holder marks the end of the parameters.
            if (VrnMdlrKindHasNoValue(kind) || kind == VrnMdlrParamKind::AnimPlayer)
                continue;
            break;
        }
        if (kind == VrnMdlrParamKind::Table) {
            auto *table = static_cast<KelmoMdlrDllListValsClass *>(value);
            // Only tables of letter 'O' name objects; the entries of other tables are plain values
            // or texts and create no dependency.
            if (VrnMdlrTableLetter(table->GetType()) != 'O')
                continue;
            for (int k = 0; k < table->GetLength(); k++)
                if (const char *name = table->GetString(k))
                    db->AddDependent(name, resultName);
        } else if (kind == VrnMdlrParamKind::Object) {
            const char *name = static_cast<VrnMdlrObjectParam *>(value)->Name;
            if (name != nullptr && std::strcmp(name, "NONE") != 0)
                db->AddDependent(name, resultName);
        }
    }
}

bool VrnMdlrCodingStrId(const char *Coding, std::string *StrId)
{
    if (Coding == nullptr || Coding[0] != 'F')
        return false;
    const char *end = std::strchr(Coding, ';');
    // For "Fabc;R1;" the ';' is at index 4, so the length is 4 - 1 = 3 and the id is "abc".
    // Without a ';' the whole rest of the text is the id. StrId is written only on success.
    const size_t length = end != nullptr ? static_cast<size_t>(end - Coding - 1) : std::strlen(Coding + 1);
    if (length > kVrnMdlrMaxQuotedText)
        return false;
    StrId->assign(Coding + 1, length);
    return true;
}
