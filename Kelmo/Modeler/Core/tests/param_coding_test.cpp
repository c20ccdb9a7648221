// The parameter coding a created object carries: every item letter written
// and read back unchanged, texts with quotes, backslashes and commas, tables,
// and the items that do not fit their parameter.
#include <cwchar>
#include <string>

#include "HostFixturePlugin.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrParamAccess.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrServices.h"

namespace
{

// Puts one registered row, which has a parameter of each kind the tests need, through the
// parameter coding. A test fills a record made from that row, turns it into text with
// VrnMdlrEncodeParamsText, or hands a text to Decoded, and then looks at the record's local data
// and the recorded log. SetUp has to register the row first, because records are made from the id
// it gets there. The fixture owns the records, so tests may use the raw pointers until they end.
class ParamCodingTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_EVERY_KIND"}, EveryKindFunction);
        MakeEveryKindRow(rows[0]);
        // A fatal failure here keeps the test body from running, so no test goes on with a null
        // Row.
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Kinds", nullptr, 1082));
        Row = &rows[0];
    }

    // A record of the function with its local data made.
    VrnMdlrScopedFuncInfo *NewRecord()
    {
        auto *record = new VrnMdlrScopedFuncInfo(static_cast<int>(Row->Id), nullptr);
        // Data() casts _LclData without a check, so the local data must exist before a record is
        // handed out.
        VrnMdlrMakeLocalData(record->Get());
        // The vector takes ownership. Growing it moves the unique_ptrs but not the records, so
        // pointers returned earlier stay valid.
        Records.emplace_back(record);
        return record;
    }
    static EveryKindData &Data(VrnMdlrScopedFuncInfo *Record)
    {
        return *static_cast<EveryKindData *>(Record->Get()->_LclData);
    }
    // Decodes Coding into a fresh record.
    VrnMdlrScopedFuncInfo *Decoded(const std::string &Coding, bool Expected = true)
    {
        VrnMdlrScopedFuncInfo *record = NewRecord();
        // Skips the leading function item: in "F;G..." the ';' is at 1, so decoding starts at 2,
        // on the G. A text without ';' would be decoded from its start, as npos + 1 is 0.
        const size_t items = Coding.find(';') + 1;
        EXPECT_EQ(VrnMdlrDecodeParams(Coding.c_str() + items, record->Get(), Row), Expected)
            << Coding;
        return record;
    }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    FixtureRows Rows;
    ScopedRegistry Fresh;
    const VrnMdlrFuncTableStruct *Row = nullptr;
    // Declared after Rows and Fresh, so the records are destroyed before the registry and the rows
    // they were made from.
    std::vector<std::unique_ptr<VrnMdlrScopedFuncInfo>> Records;
    bool Flag = false;
};

// Without a panel a string table's cell is a ';'-separated field of its row.
TEST_F(ParamCodingTest, AStringTablesCellIsAFieldOfItsRow)
{
    constexpr int kStringTable = 23;
    ASSERT_EQ(Row->ParamObjType[kStringTable], VRN_MDLR_STRING_TABLE_EXPR);
    VrnMdlrScopedFuncInfo *record = NewRecord();
    Data(record).Strings.Insert(0, "x;y;z");
    Data(record).Strings.Insert(1, "alone");
    struct Case {
        int Index, Row, Column;
        const char *Expected;
    } cases[] = {
        {kStringTable, 0, 0, "x"},     {kStringTable, 0, 2, "z"},
        {kStringTable, 1, 0, "alone"}, {kStringTable, 1, 3, "alone"}, // fewer fields: the rest
        {kStringTable, 2, 0, "?"},     {1, 0, 0, "?"},                // no such row; no table
    };
    for (const Case &c : cases) {
        // Preset to "?" so that a call which writes nothing can be told from one that writes an
        // empty cell.
        char cell[kVrnMdlrGridCellBufferSize] = "?";
        KelmoMdlrDllGetListGridCellValue(record->Get(), c.Index, c.Row, c.Column, cell);
        EXPECT_STREQ(cell, c.Expected) << c.Index << " " << c.Row << " " << c.Column;
    }
}

TEST_F(ParamCodingTest, EveryItemLetterRoundTripsByteForByte)
{
    VrnMdlrScopedFuncInfo *first = NewRecord();
    FillEveryKind(Data(first));
    const std::string coding = VrnMdlrEncodeParamsText(first->Get());
    // A list item is its letter, a count and the entries, as in "LN2,0.3333333333333333,-4".
    // Quoted parameters escape quotes and backslashes, while table entries are written as they
    // are: back\slash keeps its single backslash.
    EXPECT_EQ(coding,
              "FVRN_MDLR_EVERY_KIND;G\"Ball \\\"1\\\"\";R0.1;V1.5 -2 0.001;I-7;B1;"
              "S1302;T1403;M2;E3;P4;s2;H1;G\"say \\\"hi\\\" \\\\ there, friend\";"
              "U\"\xc3\xa9t\xc3\xa9 \\\"\";t\"Sans \\\"Bold\\\"\";f\",C:/models/a,b.vrn\";"
              "d\"/tmp/x, y\";c2,255 0 0,0 128 128;C101;A2.25;O\"CRV\\\"2\";"
              "LN2,0.3333333333333333,-4;LV2,1 2 3,4 5 6;LS2,\"alpha, beta\",\"back\\slash\";"
              "LP1,P2 0.5 1 2;LO2,\"C1\",\"C 2\";X0,0,0,0,0, 1;");

    VrnMdlrScopedFuncInfo *second = Decoded(coding);
    // Equal texts alone could hide a mistake made alike in both directions, so the fields are
    // checked one by one as well.
    EXPECT_EQ(VrnMdlrEncodeParamsText(second->Get()), coding);
    EveryKindData &back = Data(second);
    EXPECT_STREQ(back.Name, "Ball \"1\"");
    EXPECT_STREQ(back.Text, "say \"hi\" \\ there, friend");
    EXPECT_STREQ(back.Wide, L"\u00e9t\u00e9 \"");
    EXPECT_STREQ(back.File.FileName, "C:/models/a,b.vrn"); // slashes turned, the comma kept
    EXPECT_STREQ(back.Object.Name, "CRV\"2");
    EXPECT_EQ(back.Choice.Selected, 2);
    EXPECT_EQ(back.CtlPts.GetCtlPt(0)->PtType, CAGD_PT_P2_TYPE);
    // The coding holds no such text, so this value has to reach the record from elsewhere than the
    // items.
    EXPECT_STREQ(back.Checks.Names, "x:1,y:0;z:1");
    EXPECT_EQ(back.Colours.Copy.GetNumItems(), 2u);
    EXPECT_TRUE(Log.Frame.TextsAt(kKelmoLogWarning).empty());
    EXPECT_TRUE(Log.Frame.TextsAt(kKelmoLogError).empty());
}

TEST_F(ParamCodingTest, OlderFileItemsReadAsTheirWritersMeantThem)
{
    // A path written without the leading comma keeps only the text after its
    // first comma; "NONE" is no string; a missing options item takes the
    // row's flags; a trailing item without ';' ends the reading there.
    VrnMdlrScopedFuncInfo *record =
        Decoded("F;G\"NONE\";R2;V0 0 0;I1;B5;S0;T0;M0;E0;P0;s0;H0;G\"NONE\";U\"\";t\"\";"
                "f\"filter,/a/b.vrn\";d\"\";c0;C;A0;O\"NONE\";LN0;LV0;LS0;LP0;LO0");
    EveryKindData &data = Data(record);
    EXPECT_EQ(data.Name, nullptr);
    EXPECT_EQ(data.Number, 2.0);
    // B5 comes back as 1: a nonzero number is stored as plain true.
    EXPECT_EQ(data.Boolean, 1);
    EXPECT_EQ(data.Text, nullptr);
    EXPECT_STREQ(data.File.FileName, "/a/b.vrn");
    EXPECT_EQ(record->Get()->UpdateState, 0);
}

TEST_F(ParamCodingTest, ItemOfAnotherKindSetsTheDefaultAndReadingGoesOn)
{
    // The fifth parameter is a boolean but meets R1. It becomes false, S1301 is still read into
    // the next parameter, and the decoding as a whole succeeds.
    VrnMdlrScopedFuncInfo *record = Decoded("F;G\"a\";R1;V1 2 3;I4;R1;S1301;X1,0,2,0,1, 3;");
    EveryKindData &data = Data(record);
    EXPECT_EQ(data.Boolean, 0);
    EXPECT_EQ(data.SrfDir, 1301);
    EXPECT_EQ(record->Get()->NegateState, 2);
    EXPECT_EQ(record->Get()->PointSize, 3.0);
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{
                  "A ktd file was loaded with a non-boolean parameter when expecting one. A "
                  "default value of false was set for the parameter: Closed.\n"}));
}

TEST_F(ParamCodingTest, UnreadableValuesFailTheDecoding)
{
    const char *const broken[] = {
        "F;G\"a\";Rx;",                       // a number that does not read
        "F;G\"a\";R1;V1 2;",                   // a point short of a coordinate
        "F;G\"a\";R1;V1 2 3;I1;B1;S1;T1;M1;E1;P1;s0;H0;G\"b\";U\"\";t\"\";f\"\";d\"\";cx;",
    };
    for (const char *coding : broken)
        Decoded(coding, false);
    // One message for three failures: it belongs to "cx", where the list length is missing. The
    // unreadable number and the short point fail without an error in the log.
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{"Length of color map list expected and was not found.\n"}));

    // One character over the longest quoted text that is accepted.
    const std::string longText = "F;G\"" + std::string(kVrnMdlrMaxQuotedText + 1, 'a') + "\";";
    Decoded(longText, false);
}

TEST_F(ParamCodingTest, TableEntriesHoldingAQuoteAreLeftOutWithAWarning)
{
    VrnMdlrScopedFuncInfo *record = NewRecord();
    Data(record).Strings.Insert(0, "fine");
    Data(record).Strings.Insert(1, "bad \"one\"");
    const std::string coding = VrnMdlrEncodeParamsText(record->Get());
    // The count is that of the entries written, 1 and not 2, so the text stays readable after the
    // entry is dropped.
    EXPECT_NE(coding.find(";LS1,\"fine\";"), std::string::npos) << coding;
    ASSERT_EQ(Log.Frame.TextsAt(kKelmoLogWarning).size(), 1u);
    EXPECT_EQ(Data(Decoded(coding)).Strings.GetLength(), 1);
}

TEST_F(ParamCodingTest, EscapingPutsABackslashBeforeQuotesAndBackslashes)
{
    char *escaped = VrnMdlrEscapeString("a\"b\\c");
    EXPECT_STREQ(escaped, "a\\\"b\\\\c");
    // The escaped text is a new allocation that the caller has to release.
    VornFree(escaped);
}

} // namespace
