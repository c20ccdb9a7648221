// Look-ups on the function and constant tables, and the generic handler of
// rows whose built-ins are not there yet.
#include <cstring>

#include "VornFuncTables.h"
#include "VornFuncTrampoline.h"
#include "VornInterpErrors.h"

namespace {

// Finds table rows by token and tokens or constants by name, and answers for built-ins that have
// no handler. Token look-up picks a range and indexes straight into it, while name look-up scans
// the tables one after another. The placeholder handlers take no arguments, so they learn which
// built-in was called from a row pointer shared across the file, which has to be set before the
// handler runs.
struct TableRange {
    const VornInptPrsrFuncTableStruct *Rows;
    int Size;
    VornInptToken First;
};

// In the order names are looked up.
const TableRange kTables[] = {
    {NumFuncTable, VORN_NUM_FUNC_TABLE_SIZE, VORN_TKN_NUM_FUNC_FIRST},
    {ObjFuncTable, VORN_OBJ_FUNC_TABLE_SIZE, VORN_TKN_OBJ_FUNC_FIRST},
    {GenFuncTable, VORN_GEN_FUNC_TABLE_SIZE, VORN_TKN_GEN_FUNC_FIRST},
};

// Borrowed, not owned, and left at the last row set after a call ends. While it is null the report
// prints "?" as the name.
const VornInptPrsrFuncTableStruct *RunningRow = nullptr;

void ReportNotAvailable()
{
    VornNonFatalError("%s: not available yet", RunningRow != nullptr ? RunningRow->Name : "?");
}

} // namespace

const VornInptPrsrFuncTableStruct *VornFuncTableRow(VornInptToken Token)
{
    const TableRange *Table = nullptr;
    if (VornIsNumFuncToken(Token))
        Table = &kTables[0];
    else if (VornIsObjFuncToken(Token))
        Table = &kTables[1];
    else if (VornIsGenFuncToken(Token))
        Table = &kTables[2];
    if (Table == nullptr)
        return nullptr;
    // With a First of 100, token 113 gives index 13, and token 130 gives 30, which is past the 30
    // numeric rows and yields null. Only the upper end is tested here; the lower end rests on the
    // range tests above.
    const int Index = Token - Table->First;
    return Index < Table->Size ? &Table->Rows[Index] : nullptr;
}

VornInptToken VornFuncTableLookup(const char *Name)
{
    for (const TableRange &Table : kTables)
        for (int i = 0; i < Table.Size; ++i)
            if (std::strcmp(Table.Rows[i].Name, Name) == 0)
                return Table.Rows[i].Token;
    return VORN_TKN_NONE;
}

const VornInptPrsrConstTableStruct *VornConstantLookup(const char *Name)
{
    for (const VornInptPrsrConstTableStruct &Row : ConstantTable)
        if (std::strcmp(Row.Name, Name) == 0)
            return &Row;
    return nullptr;
}

bool VornFuncRowIsAvailable(const VornInptPrsrFuncTableStruct *Row)
{
    const VornFuncHandlerType Handler = Row->Handler;
    // Works because H<> stores the address of the same template instantiation, so equal addresses
    // mean a placeholder. Control statements stored through HDirect count as available.
    return Handler != &VornFuncTrampoline<&VornNumFuncNotAvailable> &&
           Handler != &VornFuncTrampoline<&VornObjFuncNotAvailable> &&
           Handler != &VornFuncTrampoline<&VornGenFuncNotAvailable>;
}

void VornSetRunningFuncRow(const VornInptPrsrFuncTableStruct *Row)
{
    RunningRow = Row;
}

double VornNumFuncNotAvailable()
{
    ReportNotAvailable();
    // Zero is also a valid result, so a caller that must tell the two apart has to ask
    // VornFuncRowIsAvailable.
    return 0.0;
}

VPObjectStruct *VornObjFuncNotAvailable()
{
    ReportNotAvailable();
    return nullptr;
}

void VornGenFuncNotAvailable()
{
    ReportNotAvailable();
}
