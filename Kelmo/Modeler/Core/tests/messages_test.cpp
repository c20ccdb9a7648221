// Values plug-ins report on the status line, the script code they add to the
// recorded script and the interpreters they register.
#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrMessages.h"
#include "VrnMdlrScriptGen.h"
#include "VrnMdlrServices.h"
#include "cagd.h"

namespace
{

// Registration needs a function to store; these tests check the numbering and the prompt and do
// not run it.
void RunNothing(const char *, void *) {}

class MessagesTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        // The KelmoMdlrDll calls go through the service table, so it must be handed over before a
        // test uses them. Both flag arguments can share one variable because the tests do not read
        // it.
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnDspSetBindingsFrame(&Frame);
    }
    void TearDown() override { VrnDspSetBindingsFrame(nullptr); }

    RecordingBindingsFrame Frame;
    bool Flag = false;
};

TEST_F(MessagesTest, ReportedValuesAreShownWithSixDecimals)
{
    KelmoMdlrDllReportNumericRetValue(nullptr, "Area", 2.5);
    const double vector[3] = {1, -2, 0.125};
    KelmoMdlrDllReportVectorRetValue(nullptr, "Normal", vector);
    // Coefficient 0 is the weight's place. A Euclidean E3 point has no weight, so the leading 0 is
    // skipped and 1, 2, 3 are shown.
    const double plain[4] = {0, 1, 2, 3};
    KelmoMdlrDllReportCtlptRetValue(nullptr, "Pt", CAGD_PT_E3_TYPE, plain);
    // P2 is rational, so here the weight 0.5 at index 0 is shown first, before the two weighted
    // coordinates.
    const double rational[3] = {0.5, 1, 2};
    KelmoMdlrDllReportCtlptRetValue(nullptr, "Wt", CAGD_PT_P2_TYPE, rational);
    EXPECT_EQ(Frame.StatusTexts,
              (std::vector<std::string>{"Area: 2.500000.",
                                        "Normal: [1.000000  -2.000000  0.125000].",
                                        "Pt [ 1.000000 2.000000 3.000000].",
                                        "Wt [0.500000 1.000000 2.000000]."}));
}

TEST_F(MessagesTest, ScriptCodeIsBufferedAndInterpretersNumberedFromTen)
{
    // Discards code left in the buffer earlier, as the comparison below expects just the two
    // appended lines.
    VrnMdlrTakeScriptCode();
    KelmoMdlrDllAppendScriptCode(nullptr, "a = 1;\n");
    KelmoMdlrDllAppendScriptCode(nullptr, "b = a + 1;\n");
    EXPECT_EQ(VrnMdlrTakeScriptCode(), "a = 1;\nb = a + 1;\n");
    // Taking the code also empties the buffer.
    EXPECT_EQ(VrnMdlrTakeScriptCode(), "");

    // Interpreters may already be registered, so the test compares with the count before and
    // requires only that the second id follows the first.
    const size_t before = VrnMdlrInterpreters().size();
    const int first = KelmoMdlrDllRegisterInterpFunc(nullptr, RunNothing, "Python", ">>> ", "py", 0);
    const int second = KelmoMdlrDllRegisterInterpFunc(nullptr, RunNothing, "Lua", "> ", "lua", 0);
    EXPECT_GE(first, kVrnMdlrFirstInterpreterId);
    EXPECT_EQ(second, first + 1);
    ASSERT_EQ(VrnMdlrInterpreters().size(), before + 2);
    EXPECT_STREQ(VrnMdlrInterpreters().back().Prompt, "> ");
}

} // namespace
