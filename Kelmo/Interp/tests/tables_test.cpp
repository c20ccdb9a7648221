// The function and constant tables: sizes, token order, look-up, the rows the
// interpreter treats by name, and the answer of rows not available yet.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "VornFuncTables.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"

namespace {

struct TableCase {
    const VornInptPrsrFuncTableStruct *Rows;
    int Size;
    int FirstToken;
    const char *FirstName;
    const char *LastName;
    VornParamTypeMask EveryReturn; // 0: rows differ
};

const TableCase kTables[] = {
    {NumFuncTable, 30, 100, "ACOS", "TVOLUME", TYPE_MASK_NUMERIC},
    {ObjFuncTable, 485, 200, "POINT", "GEODESICDIST", 0},
    {GenFuncTable, 41, 800, "EXIT", "VERIFYSTATE", TYPE_MASK_NONE},
};

std::string LastNonFatal;
void RecordNonFatal(const char *Message)
{
    LastNonFatal = Message;
}

} // namespace

TEST(FuncTables, SizesTokensAndRowOrder)
{
    for (const TableCase &Table : kTables) {
        SCOPED_TRACE(Table.FirstName);
        EXPECT_STREQ(Table.Rows[0].Name, Table.FirstName);
        EXPECT_STREQ(Table.Rows[Table.Size - 1].Name, Table.LastName);
        for (int i = 0; i < Table.Size; ++i) {
            const VornInptPrsrFuncTableStruct &Row = Table.Rows[i];
            EXPECT_EQ(Row.Token, Table.FirstToken + i) << Row.Name;
            EXPECT_EQ(VornFuncTableRow(Row.Token), &Row) << Row.Name;
            EXPECT_TRUE((Row.NumParams >= 0 && Row.NumParams <= 12) || Row.NumParams == 127)
                << Row.Name;
            EXPECT_NE(Row.Handler, nullptr) << Row.Name;
            EXPECT_NE(Row.HandlerName, nullptr) << Row.Name;
            if (Table.EveryReturn != 0) {
                EXPECT_EQ(Row.ReturnType, Table.EveryReturn) << Row.Name;
            }
        }
    }
    EXPECT_EQ(NumFuncTable[29].Token, 129);
    EXPECT_EQ(ObjFuncTable[484].Token, 684);
    EXPECT_EQ(GenFuncTable[40].Token, 840);
    EXPECT_EQ(VornFuncTableRow(130), nullptr);
    EXPECT_EQ(VornFuncTableRow(685), nullptr);
    EXPECT_EQ(VornFuncTableRow(841), nullptr);
    EXPECT_EQ(VornFuncTableRow(1000), nullptr);
}

TEST(FuncTables, NoNameOccursTwiceAnywhere)
{
    std::set<std::string> Names = {"FUNCTION", "PROCEDURE"};
    for (const TableCase &Table : kTables)
        for (int i = 0; i < Table.Size; ++i)
            EXPECT_TRUE(Names.insert(Table.Rows[i].Name).second) << Table.Rows[i].Name;
    for (const VornInptPrsrConstTableStruct &Row : ConstantTable)
        EXPECT_TRUE(Names.insert(Row.Name).second) << Row.Name;
    EXPECT_EQ(Names.size(), 2u + 30 + 485 + 41 + 90);
}

TEST(FuncTables, NameLookupIsExactAndSearchesTheTablesInOrder)
{
    const struct {
        const char *Name;
        VornInptToken Token;
    } Cases[] = {
        {"ACOS", 100}, {"COS", 104},  {"TVOLUME", 129},     {"POINT", 200},
        {"NIL", 380},  {"MVEXPLICIT", 586}, {"GEODESICDIST", 684}, {"EXIT", 800},
        {"IF", 810},   {"VERIFYSTATE", 840}, {"cos", 0},     {"PI", 0},
        {"FUNCTION", 0}, {"COSX", 0},  {"", 0},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(VornFuncTableLookup(Case.Name), Case.Token) << Case.Name;
}

TEST(FuncTables, ConstantsKeepTheirOrderAndValues)
{
    EXPECT_STREQ(ConstantTable[0].Name, "PI");
    EXPECT_DOUBLE_EQ(ConstantTable[0].Value, 3.141592653589793);
    EXPECT_STREQ(ConstantTable[89].Name, "DEBUG_EXE");
    EXPECT_EQ(ConstantTable[89].Value, 0.0);
    EXPECT_EQ(VornConstantLookup("LINUX")->Value, 12.0);
    EXPECT_EQ(VornConstantLookup("KV_DISC_OPEN")->Value, -10003.0);
    EXPECT_EQ(VornConstantLookup("pi"), nullptr);
    // En is 1100 + 2(n - 1); Pn one more.
    for (int n = 1; n <= 9; ++n) {
        const std::string Digit = std::to_string(n);
        EXPECT_EQ(VornConstantLookup(("E" + Digit).c_str())->Value, 1100 + 2 * (n - 1));
        EXPECT_EQ(VornConstantLookup(("P" + Digit).c_str())->Value, 1101 + 2 * (n - 1));
    }
}

TEST(FuncTables, RowsWithCallingRulesOfTheirOwn)
{
    std::set<std::string> Variable;
    int NoParams = 0;
    for (const VornInptPrsrFuncTableStruct &Row : ObjFuncTable) {
        if (Row.NumParams == VORN_VAR_FUNC_PARAMS && VornFuncRowIsAvailable(&Row))
            Variable.insert(Row.Name);
        NoParams += Row.NumParams == 0;
    }
    // The variable rows whose handlers exist are available; the kinds of all
    // five are variable lists.
    for (const char *Name : {"CTLPT", "GBOX", "LIST", "COMPOSE", "CONTOUR"})
        EXPECT_EQ(VornFuncTableRow(VornFuncTableLookup(Name))->NumParams, VORN_VAR_FUNC_PARAMS)
            << Name;
    EXPECT_EQ(Variable, (std::set<std::string>{"COMPOSE", "CONTOUR", "CTLPT", "GBOX", "LIST"}));
    EXPECT_EQ(NoParams, 1); // NIL

    const VornInptPrsrFuncTableStruct *Parabolic = VornFuncTableRow(545);
    EXPECT_STREQ(Parabolic->Name, "SPARABOLC");
    EXPECT_EQ(Parabolic->NumParams, 5);
    EXPECT_EQ(Parabolic->ParamTypes[5], TYPE_MASK_NUMERIC); // beyond the count: not used

    const VornInptPrsrFuncTableStruct *State = VornFuncTableRow(554);
    EXPECT_EQ(State->ParamTypes[0], TYPE_MASK_STRING);
    EXPECT_EQ(State->ParamTypes[1], TYPE_MASK_NUMERIC | TYPE_MASK_VECTOR | TYPE_MASK_STRING);
    EXPECT_EQ(VornFuncTableRow(428)->NumParams, 12); // TVTTFILLET
    EXPECT_EQ(VornFuncTableRow(817)->ParamTypes[0], 0x3fecdu); // COLOR: any geometry
    EXPECT_EQ(VornFuncTableRow(810)->NumParams, VORN_VAR_FUNC_PARAMS); // IF
}

TEST(FuncTables, EveryRowIsBoundAndTheNotAvailableAnswerNamesItsRow)
{
    for (const char *Name : {"ACOS", "LN", "RANDOM", "POINT", "VECTOR", "PLANE", "LOAD", "COERCE",
                             "VORNSTATE", "MVEXPLICIT", "EXIT", "RESET", "INCLUDE", "SAVE",
                             "FNFREE", "IF", "FOR", "WHILE", "PRINTF", "ERROR", "EXEC",
                             "VERIFYSTATE"})
        EXPECT_TRUE(VornFuncRowIsAvailable(VornFuncTableRow(VornFuncTableLookup(Name)))) << Name;

    // Rows bound to kernel functions that were there before their handlers.
    for (const char *Name :
         {"DSTPTLN", "DSTPTPLN", "PLN3PTS", "PTLNPLN", "PPINTER", "CRC2CRVTAN", "CRVC1RND",
          "HERMITE", "SIMPJACOB", "TVZRJACOB", "FFPOLES", "TVLOAD", "ALGSUM", "SWUNGASUM",
          "SKEL2DINT", "CRVNET2TILE", "TILEPACK", "LOWBZRFIT", "ROTX", "ROTY", "ROTZ", "ROTVEC",
          "ROTZ2V2", "ROTZ2V", "ROTV2V", "TRANS", "SCALE", "CONVEX", "BZR2BSP", "EXAMPLEFUNC"})
        EXPECT_TRUE(VornFuncRowIsAvailable(VornFuncTableRow(VornFuncTableLookup(Name)))) << Name;
    // Every row of every table is bound to its handler.
    for (const TableCase &Table : kTables)
        for (int i = 0; i < Table.Size; ++i)
            EXPECT_TRUE(VornFuncRowIsAvailable(&Table.Rows[i])) << Table.Rows[i].Name;

    // The answer of a row without a handler reports under the running
    // row's name and gives the empty value of its kind.
    VornNonFatalHookType Previous = VornSetNonFatalHook(&RecordNonFatal);
    const struct {
        const char *Name;
    } Rows[] = {{"ZCOLLIDE"}, {"CRVCOVER"}, {"VERIFYSTATE"}};
    for (const auto &Case : Rows) {
        const VornInptPrsrFuncTableStruct *Row = VornFuncTableRow(VornFuncTableLookup(Case.Name));
        ASSERT_NE(Row, nullptr);
        VornSetRunningFuncRow(Row);
        LastNonFatal.clear();
        if (Row->Token < 200) {
            EXPECT_EQ(VornNumFuncNotAvailable(), 0.0);
        } else if (Row->Token < 800) {
            EXPECT_EQ(VornObjFuncNotAvailable(), nullptr);
        } else {
            VornGenFuncNotAvailable();
        }
        EXPECT_EQ(LastNonFatal, std::string(Case.Name) + ": not available yet");
    }
    VornSetRunningFuncRow(nullptr);
    VornSetNonFatalHook(Previous);
    InptPrsrFlushInput(0);
}

TEST(FuncTables, MaskToTypeNamesOnlySingleKnownBits)
{
    const struct {
        VornParamTypeMask Mask;
        int Type;
    } Cases[] = {
        {TYPE_MASK_POLY, 1},    {TYPE_MASK_NUMERIC, 2},  {TYPE_MASK_TRIVAR, 13},
        {TYPE_MASK_TRISRF, 15}, {TYPE_MASK_VMODEL, 18},  {TYPE_MASK_INSTANCE, 0},
        {TYPE_MASK_VXL_VMODEL, 0}, {TYPE_MASK_POINT | TYPE_MASK_VECTOR, 0}, {TYPE_MASK_ANY, 0},
        {TYPE_MASK_NONE, 0},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(VornParamTypeMaskToObjType(Case.Mask), Case.Type) << std::hex << Case.Mask;
}

namespace {

// The kind of value the evaluator hands a handler for a parameter of Mask
// (a number may also arrive by value, as the numeric functions take it).
std::string KindsFor(VornParamTypeMask Mask)
{
    if (Mask == TYPE_MASK_NUMERIC)
        return "nd";
    if (Mask == TYPE_MASK_POINT || Mask == TYPE_MASK_VECTOR ||
        Mask == (TYPE_MASK_POINT | TYPE_MASK_VECTOR) || Mask == TYPE_MASK_PLANE)
        return "n";
    if (Mask == TYPE_MASK_STRING)
        return "s";
    return "o";
}

} // namespace

// A handler that reads a point's coordinates as an object (or an object as
// a number) compiles, as every row keeps its handler behind one type, and
// then reads whatever memory lies there: each row's masks and its handler's
// parameter types are held against each other here.
TEST(FuncTables, EveryHandlerTakesWhatItsRowsMasksHandIt)
{
    std::string faults;
    for (const TableCase &Table : kTables)
        for (int i = 0; i < Table.Size; ++i) {
            const VornInptPrsrFuncTableStruct &Row = Table.Rows[i];
            VornFuncResult asked;
            Row.Handler(nullptr, &asked);
            if (asked.ParamKinds == nullptr || Row.NumParams == VORN_VAR_FUNC_PARAMS)
                continue; // run by the evaluator itself, or a list of any length
            const std::string kinds = asked.ParamKinds;
            if (static_cast<int>(kinds.size()) != Row.NumParams) {
                faults += std::string(Row.Name) + ": " + std::to_string(Row.NumParams) +
                          " parameters, handler takes " + std::to_string(kinds.size()) + "\n";
                continue;
            }
            for (int k = 0; k < Row.NumParams; ++k)
                if (KindsFor(Row.ParamTypes[k]).find(kinds[k]) == std::string::npos)
                    faults += std::string(Row.Name) + ": parameter " + std::to_string(k + 1) +
                              " is handed as '" + KindsFor(Row.ParamTypes[k]).substr(0, 1) +
                              "', the handler takes '" + kinds[k] + "'\n";
        }
    EXPECT_EQ(faults, "");
}
