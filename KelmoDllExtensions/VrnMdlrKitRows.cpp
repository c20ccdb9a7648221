// The registration of kit rows: checked, copied into a table kept for the
// program's lifetime (the program keeps pointers to its rows), and recorded
// so that local data can find each parameter's default.
#include "VrnMdlrKitRows.h"

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "KelmoDllExtensions.h"

namespace
{

// Rows[i] and Params[i] describe the same function, and NumRows bounds both arrays. Only the
// function rows are copied: Params keeps the caller's pointers, so the parameter rows must live as
// long as lookups can happen, as constants at file scope do.
struct KitTable {
    std::unique_ptr<VrnMdlrFuncTableStruct[]> Rows;
    std::unique_ptr<const VrnMdlrParam *[]> Params;
    int NumRows = 0;
};

// A deque adds at its end without moving the tables already there, so a KitTable pointer taken
// under Lock stays good after Lock is released, even while another group is being added.
struct KitTables {
    std::mutex Lock;
    std::deque<KitTable> Tables;
};

KitTables &Tables()
{
    static KitTables tables;
    return tables;
}

// The widget kind is compared as a whole value, not tested bit by bit. Bits 20 to 23 are in
// neither mask, so the checks below ignore them.
constexpr VrnMdlrExprType kWidgetBits = 0xff000000u;
// The kind's own bits: kernel object types, wide string and table.
constexpr VrnMdlrExprType kBaseBits = 0xfffff;

// A text widget counts whatever its base bits; without a widget, the base must be exactly one of
// the two string kinds, so a word combining a string with another kind fails.
bool IsText(VrnMdlrExprType Word)
{
    const VrnMdlrExprType widget = Word & kWidgetBits;
    const VrnMdlrExprType base = Word & kBaseBits;
    if (widget == VRN_MDLR_FILENAME_EXPR || widget == VRN_MDLR_DIRECTORY_EXPR ||
        widget == VRN_MDLR_FONTNAME_EXPR)
        return true;
    return widget == 0 && (base == VRN_MDLR_STRING_EXPR || base == VRN_MDLR_UNICODE_STRING_EXPR);
}

bool IsInteger(VrnMdlrExprType Word)
{
    const VrnMdlrExprType widget = Word & kWidgetBits;
    return widget == VRN_MDLR_INTEGER_EXPR || widget == VRN_MDLR_SRF_DIR_EXPR ||
           widget == VRN_MDLR_TRIV_DIR_EXPR || widget == VRN_MDLR_MVAR_DIR_EXPR ||
           widget == VRN_MDLR_END_COND_EXPR || widget == VRN_MDLR_PARAMETERIZE_EXPR;
}

int ChoiceCount(const char *Items)
{
    if (Items == nullptr || Items[0] == '\0')
        return 0;
    // Counts separators that have something after them: "A;B;C" gives 3, and "A;B;" gives 2
    // because the closing separator starts no item.
    int count = 1;
    for (const char *c = Items; *c != '\0'; c++)
        if (*c == ';' && c[1] != '\0')
            count++;
    return count;
}

} // namespace

const char *VrnMdlrDefaultFault(const VrnMdlrParam &Param)
{
    using Kind = VrnMdlrDefault::Kind;
    const VrnMdlrExprType word = Param.Type;
    const VrnMdlrExprType widget = word & kWidgetBits;
    const VrnMdlrExprType base = word & kBaseBits;
    const VrnMdlrDefault &value = Param.Default;
    switch (value.Is) {
    case Kind::None: return "";
    case Kind::Number:
        return widget == 0 && base == VRN_MDLR_NUMERIC_EXPR ? "" : "a number default on a parameter that is not a number";
    case Kind::Integer:
        return IsInteger(word) ? "" : "an integer default on a parameter that is not an integer";
    case Kind::Boolean:
        return widget == VRN_MDLR_BOOLEAN_EXPR ? "" : "a boolean default on a parameter that is not a check box";
    case Kind::Text:
        if (!IsText(word))
            return "a text default on a parameter that is not a text";
        return value.Text != nullptr ? "" : "a null text default";
    case Kind::Choice:
        if (widget != VRN_MDLR_SELECT_EXPR && widget != VRN_MDLR_HIERARCHY_SELECT_EXPR)
            return "a choice default on a parameter that is not a choice";
        // With "A;B;C" the indices 0 to 2 pass and 3 is refused; an empty list refuses every
        // index. A hierarchy choice skips this range check.
        if (widget == VRN_MDLR_SELECT_EXPR &&
            (value.Integer < 0 || value.Integer >= ChoiceCount(value.Text)))
            return "the chosen item is not one of the choices";
        return "";
    }
    return "an unknown default";
}

bool VrnMdlrRegisterRows(const VrnMdlrKitRow *Rows, int NumRows, const char *GroupName,
                         const char *const *GroupIcon)
{
    const char *group = GroupName != nullptr ? GroupName : "";
    // All rows are checked before anything is stored, so a refused group leaves no table behind. A
    // row with no parameters never reads its null Params.
    for (int i = 0; i < NumRows; i++) {
        const VrnMdlrFuncTableStruct &row = Rows[i].Row;
        const char *id = row.StrId != nullptr ? row.StrId : "";
        for (int p = 0; p < row.NumParams; p++) {
            const char *fault = VrnMdlrDefaultFault(Rows[i].Params[p]);
            if (fault[0] != '\0') {
                const char *name = row.ParamName[p] != nullptr ? row.ParamName[p] : "";
                KelmoMdlrDllPrintf(nullptr, 2,
                                   "Group \"%s\", row %d (%s), parameter %d \"%s\": %s; the "
                                   "group is not registered.\n",
                                   group, i, id, p, name, fault);
                return false;
            }
        }
    }
    KitTable *table = nullptr;
    {
        // The block releases the lock before the program is called: the mutex is not recursive, so
        // a lookup through VrnMdlrParamRows on this thread during registration would otherwise
        // deadlock.
        std::lock_guard<std::mutex> hold(Tables().Lock);
        table = &Tables().Tables.emplace_back();
        table->Rows = std::make_unique<VrnMdlrFuncTableStruct[]>(static_cast<size_t>(NumRows));
        table->Params = std::make_unique<const VrnMdlrParam *[]>(static_cast<size_t>(NumRows));
        table->NumRows = NumRows;
        for (int i = 0; i < NumRows; i++) {
            table->Rows[i] = Rows[i].Row;
            table->Params[i] = Rows[i].Params;
        }
    }
    // The program gets the copied rows, not the caller's, since VrnMdlrParamRows recognises a row
    // by its address in the copy. The table stays recorded even when this returns false.
    return KelmoMdlrDllRegister(table->Rows.get(), NumRows, GroupName, GroupIcon,
                                VRN_MDLR_INTERFACE_VERSION);
}

const VrnMdlrParam *VrnMdlrParamRows(const VrnMdlrFuncTableStruct *Row)
{
    std::lock_guard<std::mutex> hold(Tables().Lock);
    // Finds the table whose address range holds Row; its offset there indexes Params, so the third
    // row gives Params[2]. A copy of a row held elsewhere is not found, and local data made from
    // it gets no defaults.
    for (const KitTable &table : Tables().Tables)
        if (Row >= table.Rows.get() && Row < table.Rows.get() + table.NumRows)
            return table.Params[Row - table.Rows.get()];
    return nullptr;
}
