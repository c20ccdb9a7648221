/*
 * Rebuilds the parameters of an object from the coding string stored on it, then either reopens
 * its creator's panel or runs the creator again. An edit goes from coding to function table row,
 * to a call record with local data, to decoded parameters, and from there to the panel or the
 * plug-in. The same local data can also be filled from a list of kernel values, which is how a new
 * coding string is written without running the creator. Local data must exist before any parameter
 * is stored, since the holders live in it. A failed step ends the work early and the record is
 * released with it.
 */
#include "VrnMdlrEdit.h"

#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include "KelmoMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrScriptCall.h"
#include "vp.h"

namespace
{

// A call record on the heap, released (and freed) unless handed on.
struct OwnedRecord {
    // VrnMdlrFreeFuncInfo clears only what the record holds; the struct itself goes with this
    // pointer, after the destructor body has run.
    std::unique_ptr<VrnMdlrFuncInfoStruct> Record = std::make_unique<VrnMdlrFuncInfoStruct>();
    OwnedRecord(int FuncId, const char *ResultName)
    {
        VrnMdlrInitFuncInfo(Record.get(), FuncId, ResultName);
    }
    ~OwnedRecord()
    {
        // Record is null here once Release has handed it to a panel, which then frees it.
        if (Record != nullptr)
            VrnMdlrFreeFuncInfo(Record.get());
    }
    VrnMdlrFuncInfoStruct *Release() { return Record.release(); }
};

// The kind mask strips the other bits of the parameter word, so a table is recognised whatever
// flags accompany its kind.
bool HasPointTable(const VrnMdlrFuncTableStruct &Row)
{
    for (int i = 0; i < Row.NumParams; i++) {
        const VrnMdlrExprType word = Row.ParamObjType[i] & VRN_MDLR_KIND_MASK;
        if (word == VRN_MDLR_PT_VEC_TABLE_EXPR || word == VRN_MDLR_CTLPT_TABLE_EXPR ||
            word == VRN_MDLR_2D_TABLE_EXPR)
            return true;
    }
    return false;
}

// Gives true when there is nothing to ask: no database, snapping off, or no point table among the
// parameters. The user is asked only when all three hold, and then the answer decides.
bool GridSnappingAllowed(const VrnMdlrFuncTableStruct &Row)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || !db->GridShadowSettings.SnapToGrid || !HasPointTable(Row))
        return true;
    return VrnDspAskConfirm("Grid snapping is active and will be snapping\n"
                            "parameters in this geometry you edit.\n"
                            "Press 'OK' to continue, 'Cancel' to abort.",
                            false);
}

// Both results count: the guard tells whether the call ran to its end, and succeeded what the
// function reported. An aborted call leaves succeeded false. The arguments ask for no redraw, a
// busy cursor and no menu widget.
bool InvokeGuarded(int FuncId, VrnMdlrFuncInfoStruct *FI)
{
    bool succeeded = false;
    return VrnMdlrCallGuarded(FI->FuncTbl, [&] {
               succeeded = VrnMdlrInvokeFunc(FuncId, FI, false, true, 0);
           }) &&
           succeeded;
}

// ---- the values of a parameter list

const VPObjectStruct *Entry(const VPObjectStruct *List, int Index)
{
    // Anything that is not a list gives null, so callers can pass a value straight in and test
    // only the entry.
    return List != nullptr && List->ObjType == VP_OBJ_LIST_OBJ
               ? VPListObjectGet(const_cast<VPObjectStruct *>(List), Index)
               : nullptr;
}

double NumberOf(const VPObjectStruct *Obj, double Fallback)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_NUMERIC ? Obj->U.R : Fallback;
}

char *StringCopy(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_STRING && Obj->U.Str != nullptr
               ? VornStrdup(Obj->U.Str)
               : nullptr;
}

// Takes ownership of Text, which may be null. Text must not point into the old string, because
// that is freed first.
void ReplaceString(char **Holder, char *Text)
{
    VornFree(*Holder);
    *Holder = Text;
}

bool SetCheckGroup(VrnMdlrCheckGroupParam *Group, const VPObjectStruct *Value)
{
    // All values are checked before the first one is written, so a refused list leaves the group
    // as it was.
    if (Value == nullptr || Value->ObjType != VP_OBJ_LIST_OBJ)
        return false;
    const int count = VPListObjectLength(const_cast<VPObjectStruct *>(Value));
    for (int n = 0; n < count; n++) {
        const VPObjectStruct *number = Entry(Value, n);
        // A state is one digit in the text: anything else is refused.
        if (number == nullptr || number->ObjType != VP_OBJ_NUMERIC || number->U.R < 0 ||
            number->U.R > 9)
            return false;
    }
    // Each value replaces the character after the next colon. With the values 1, 0 the text
    // "a:0,b:1" becomes "a:1,b:0". Spare values are dropped when the colons run out, and with too
    // few values the later states stay.
    char *colon = Group->Names;
    for (int n = 0; n < count && colon != nullptr; n++) {
        if ((colon = std::strchr(colon, ':')) == nullptr)
            break;
        // Fractions are cut off, so 2.7 is stored as 2; the range check above keeps the result a
        // single digit.
        const int state = static_cast<int>(Entry(Value, n)->U.R);
        // A colon that ends the text has no state character, and writing there would overwrite the
        // terminator.
        if (colon[1] != '\0')
            colon[1] = static_cast<char>('0' + state);
        if (n < Group->NumMultiOptions && Group->Options != nullptr)
            Group->Options[n] = static_cast<uint8_t>(state);
        // Steps past this colon, or the next search would find the same one again.
        colon++;
    }
    return true;
}

// Control-point and 2D tables both take control-point objects only; the other table types follow
// the general rule for parameters.
bool TableAccepts(VrnMdlrExprType TableType, const VPObjectStruct *Item)
{
    const VrnMdlrExprType type = TableType & VRN_MDLR_KIND_MASK;
    if (type == VRN_MDLR_CTLPT_TABLE_EXPR || type == VRN_MDLR_2D_TABLE_EXPR)
        return Item != nullptr && Item->ObjType == VP_OBJ_CTLPT;
    return VrnMdlrParamAcceptsObject(TableType, Item);
}

void SetTable(KelmoMdlrDllListValsClass *Table, VrnMdlrExprType Word, const VPObjectStruct *Value)
{
    // The table's own type wins over the word of the function table, which serves only while the
    // table has none. It is read before Reset so that both passes below judge the items alike.
    const VrnMdlrExprType type = Table->GetType() != VRN_MDLR_NO_EXPR ? Table->GetType() : Word;
    int accepted = 0;
    const int count =
        Value != nullptr && Value->ObjType == VP_OBJ_LIST_OBJ
            ? VPListObjectLength(const_cast<VPObjectStruct *>(Value))
            : 0;
    // The first pass only counts, because the table must be sized before its slots are filled. A
    // value that is no list counts as zero items and empties the table.
    for (int k = 0; k < count; k++)
        accepted += TableAccepts(type, Entry(Value, k)) ? 1 : 0;
    Table->Reset(accepted, VRN_MDLR_NO_EXPR);
    const char letter = VrnMdlrTableLetter(Table->GetType());
    // slot moves only for accepted items, so the table has no gaps. If the third of five items is
    // refused, four slots are made and the last two items land in slots 2 and 3.
    for (int k = 0, slot = 0; k < count; k++) {
        const VPObjectStruct *item = Entry(Value, k);
        if (!TableAccepts(type, item))
            continue;
        switch (letter) {
        case 'N': Table->SetNumber(slot, item->U.R); break;
        case 'V': Table->SetPtVec(slot, item->U.Pt); break;
        case 'P': Table->SetCtlPt(slot, &item->U.CtlPt); break;
        case 'S': Table->SetString(slot, item->U.Str); break;
        // Under any other letter the table holds the items' names, with the empty text for an
        // unnamed one.
        default: Table->SetString(slot, item->ObjName != nullptr ? item->ObjName : ""); break;
        }
        slot++;
    }
}

// The name an object parameter takes from a value object: the first quoted
// text of its own coding (its maker's name item), else its name.
char *ObjectName(const VPObjectStruct *Value)
{
    // The result is a new string that the caller must free or hand on; null comes back only when
    // there is no value.
    if (Value == nullptr)
        return nullptr;
    const char *coding = AttrIDGetObjectStrAttrib(Value, VRN_DSP_ATTR_PARAMS);
    if (coding != nullptr) {
        std::vector<std::string> names = VrnDspDbQuotedNames(coding);
        if (!names.empty())
            return VornStrdup(names[0].c_str());
    }
    return VornStrdup(Value->ObjName != nullptr ? Value->ObjName : "");
}

// Only a check group can refuse its value. For the other kinds a missing or mismatched value is no
// error: numbers, points and selections keep what they had, while texts become null and tables
// become empty.
bool SetValue(VrnMdlrParamKind Kind, VrnMdlrExprType Word, void *Holder, const VPObjectStruct *Value)
{
    using K = VrnMdlrParamKind;
    switch (Kind) {
    case K::Number:
    case K::AnimPlayer: {
        double *number = static_cast<double *>(Holder);
        *number = NumberOf(Value, *number);
        return true;
    }
    case K::PointVector:
        if (Value != nullptr && (Value->ObjType == VP_OBJ_POINT || Value->ObjType == VP_OBJ_VECTOR))
            std::memcpy(Holder, Value->U.Pt, 3 * sizeof(double));
        return true;
    case K::Select:
    case K::Hierarchy:
        // A selection keeps its current index unless a number is given; fractions are cut off.
        if (Value != nullptr && Value->ObjType == VP_OBJ_NUMERIC)
            static_cast<VrnMdlrSelectionParam *>(Holder)->SetIndex(static_cast<int>(Value->U.R));
        return true;
    case K::String:
    case K::Font:
    case K::Directory: ReplaceString(static_cast<char **>(Holder), StringCopy(Value)); return true;
    case K::WideString: {
        wchar_t **wide = static_cast<wchar_t **>(Holder);
        // The old text goes first and the holder is set to null, so a value that is not a string
        // leaves no dangling pointer.
        VornFree(*wide);
        *wide = nullptr;
        if (Value != nullptr && Value->ObjType == VP_OBJ_STRING && Value->U.Str != nullptr) {
            const std::wstring text = VrnDspUtf8ToWide(Value->U.Str);
            *wide = static_cast<wchar_t *>(VornMalloc((text.size() + 1) * sizeof(wchar_t)));
            // The extra element copies the terminating null as well.
            std::memcpy(*wide, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        }
        return true;
    }
    case K::File: {
        // The copy stays owned here and is freed after the call; it is null when the value is no
        // string.
        char *path = StringCopy(Value);
        static_cast<VrnMdlrFileParam *>(Holder)->SetFileName(path);
        VornFree(path);
        return true;
    }
    case K::MultiSelect: return SetCheckGroup(static_cast<VrnMdlrCheckGroupParam *>(Holder), Value);
    case K::Table: SetTable(static_cast<KelmoMdlrDllListValsClass *>(Holder), Word, Value); return true;
    case K::Object: {
        auto *object = static_cast<VrnMdlrObjectParam *>(Holder);
        ReplaceString(&object->Name, ObjectName(Value));
        // The pointer belonged to the former name. A script call binds the new object afterwards,
        // in VrnMdlrSetParamsFromValues.
        object->Obj = nullptr;
        return true;
    }
    default:
        // Kinds that are not integers fall through here unchanged and still count as set.
        if (VrnMdlrKindIsInteger(Kind) && Value != nullptr && Value->ObjType == VP_OBJ_NUMERIC)
            *static_cast<int *>(Holder) = static_cast<int>(Value->U.R);
        return true;
    }
}

// The object is looked up again: the call may have replaced it.
VrnDspDbObjectClass *FindByName(const std::string &Name)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && !Name.empty() ? db->FindObjectByName(Name.c_str(), false, false, false)
                                          : nullptr;
}

} // namespace

bool VrnMdlrEditObjectByCreator(VrnDspDbObjectClass *Object, int Status, bool InPanel,
                                bool UserInitiated)
{
    // Only a geometry object with a kernel object can carry a usable coding; every other case ends
    // in the same warning.
    const char *coding = Object != nullptr && Object->Kind == kVrnDspDbKindGeometry &&
                                 Object->KernelObj != nullptr
                             ? AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS)
                             : nullptr;
    if (coding == nullptr) {
        KelmoLogWarnPrintf("Object parameters unavailable - cannot edit the object.\n");
        return false;
    }
    std::string strId;
    const bool hasStrId = VrnMdlrCodingStrId(coding, &strId);
    // strId stays empty when the coding names no creator, and the warning then shows an empty
    // name.
    const VrnMdlrFuncTableStruct *row = hasStrId ? VrnMdlrGetFuncTableByStrId(strId.c_str()) : nullptr;
    if (row == nullptr) {
        KelmoLogWarnPrintf("Failed to fetch object's creator function \"%s\" - cannot edit the "
                           "object.\n",
                           strId.c_str());
        return false;
    }
    const int funcId = static_cast<int>(row->Id);
    // A copy of the name is kept because the object may be gone after the creator has run, and it
    // is then looked up by this name.
    const std::string name = Object->GetName();
    // Passing a name marks the record as an edit: it starts with the intermediate event and has a
    // ResultName, which lets VrnMdlrCreateFuncPanel open it beside another panel of the same
    // function.
    OwnedRecord record(funcId, name.c_str());
    if (!VrnMdlrMakeLocalData(record.Record.get()))
        return false;
    // Decoding starts behind the first ';' of the coding: of "a;b" the decoder gets "b".
    if (!VrnMdlrDecodeParams(std::strchr(coding, ';') + 1, record.Record.get(), row)) {
        KelmoLogWarnPrintf("Failed to fetch object's parameters, in function \"%s\" - cannot edit "
                           "the object.\n",
                           strId.c_str());
        return false;
    }
    // Set after VrnMdlrInitFuncInfo, which puts 0 and 1 in these two fields.
    record.Record->Status = Status;
    record.Record->UserInitiated = UserInitiated ? 1 : 0;
    // Asked before BeingEdited is set, so a refusal leaves the object unmarked.
    if (!GridSnappingAllowed(*row))
        return false;

    VrnMdlrCallHost &host = VrnMdlrGetCallHost();
    if (InPanel) {
        // The flag stays while the panel is open (its Ok or Cancel clears
        // it); a panel that did not open, or a direct call, leaves the object
        // free to be edited again.
        Object->BeingEdited = true;
        bool opened = false;
        if (row->NumParams > 0) {
            // The raw pointer lends the record to the panel code. Ownership moves only once the
            // panel is open; otherwise the destructor of record still frees it.
            VrnMdlrFuncInfoStruct *handed = record.Record.get();
            opened = VrnMdlrCreateFuncPanel(funcId, nullptr, name.c_str(), handed, true, false);
            if (opened) {
                record.Release(); // the panel owns it now
                host.AddRecentlyUsedIcon(funcId);
            }
        } else {
            // A function without parameters has no panel to show, so it runs at once on a fresh
            // record instead of the decoded one. Its result is not passed on, and opened stays
            // false so that the flag is cleared below.
            VrnMdlrScopedFuncInfo direct(funcId, nullptr);
            InvokeGuarded(funcId, direct.Get());
        }
        if (!opened)
            if (VrnDspDbObjectClass *still = FindByName(name))
                still->BeingEdited = false;
        host.SetLastFunction(funcId);
        // With InPanel the answer is true even when no panel opened.
        return true;
    }
    // Replaces the intermediate event from the record's set-up, which VrnMdlrInvokeFunc would skip
    // while intermediate updates are off.
    record.Record->Event = VRN_MDLR_EVENT_OK;
    return InvokeGuarded(funcId, record.Record.get());
}

bool VrnMdlrUpdateObjParams(VPObjectStruct *Obj, const VPObjectStruct *Values, const char *StrId)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(StrId);
    if (row == nullptr || Obj == nullptr)
        return false;
    // The values go into a temporary record, and Obj is written only after all of them were
    // accepted.
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    VrnMdlrFuncInfoStruct *record = scoped.Get();
    // This can succeed without making local data; VrnMdlrSetParamsFromValues then gives false.
    if (!VrnMdlrMakeLocalData(record))
        return false;
    record->Event = VRN_MDLR_EVENT_OK;
    std::vector<const VPObjectStruct *> values;
    const int count = Values != nullptr && Values->ObjType == VP_OBJ_LIST_OBJ
                          ? VPListObjectLength(const_cast<VPObjectStruct *>(Values))
                          : 0;
    for (int k = 0; k < count; k++)
        values.push_back(Entry(Values, k));
    if (!VrnMdlrSetParamsFromValues(record, Obj->ObjName, values))
        return false;
    const std::string coding = VrnMdlrEncodeParamsText(record);
    AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_PARAMS, coding.c_str());
    return true;
}

// Works directly on the holders, so on false the parameters before the refused one already have
// their new values.
bool VrnMdlrSetParamsFromValues(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                const std::vector<const VPObjectStruct *> &Values)
{
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    VrnMdlrLclDataClass *local = FI->_LclData;
    if (local == nullptr || row == nullptr)
        return false;
    // Counts values apart from parameters, since the name parameter uses none. With the name first
    // and the values 5 and 7, parameter 1 gets 5 and parameter 2 gets 7.
    size_t next = 0;
    for (int i = 0; i < row->NumParams; i++) {
        if (VrnMdlrIsNameParam(row, i)) {
            if (local->HasFuncName && Name != nullptr) {
                VornFree(local->Name);
                local->SetName(Name);
            }
            continue;
        }
        // A list that is too short gives null for the rest, which SetValue treats as a missing
        // value.
        const VPObjectStruct *value = next < Values.size() ? Values[next] : nullptr;
        // Moves on even for parameters skipped below, so the list needs an entry for a colour map
        // or a kind without a value too.
        next++;
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(row->ParamObjType[i]);
        void *holder = local->ParamPtr[i];
        if (holder == nullptr || VrnMdlrKindHasNoValue(kind) || kind == VrnMdlrParamKind::ColorMap)
            continue;
        if (!SetValue(kind, row->ParamObjType[i], holder, value))
            return false;
        // Must follow SetValue, which has just cleared the object pointer.
        if (kind == VrnMdlrParamKind::Object && VrnMdlrInScriptCall(FI))
            VrnMdlrBindScriptObject(FI, holder, value);
    }
    return true;
}

VrnMdlrFuncInfoStruct *VrnMdlrFindPanelRecordOfName(const char *Name)
{
    if (Name == nullptr || Name[0] == '\0')
        return nullptr;
    for (VrnMdlrPanelInterface *panel : VrnMdlrOpenPanels()) {
        VrnMdlrFuncInfoStruct *record = panel->Record();
        if (record == nullptr || !VrnMdlrIsNameParam(record->FuncTbl, 0) ||
            record->_LclData == nullptr || record->_LclData->ParamPtr[0] == nullptr)
            continue;
        void *holder = record->_LclData->ParamPtr[0];
        // Fetches the control's text into the record first, so the comparison sees what the panel
        // holds now; the record's local data changes by it.
        panel->GetParamControl(0, holder);
        const char *text = *static_cast<char **>(holder);
        // An empty or overlong text never matches.
        if (text != nullptr && text[0] != '\0' && std::strlen(text) <= kVrnMdlrMaxQuotedText &&
            strcasecmp(text, Name) == 0)
            return record;
    }
    return nullptr;
}
